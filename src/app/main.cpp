// The program: every subsystem registers its commands and installs its hooks, then the shell starts
// the program.
#include "app/subsystems.h"
#include "platform/app.h"
#include "shell/startup.h"

namespace {
int run() {
  install_program();
  return shell::tarvek_main();
}
}  // namespace

int main(int argc, char** argv) { return platform_main(argc, argv, run); }
