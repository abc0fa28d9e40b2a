// The program: each subsystem above the shell installs its operations into
// the shell's registry (shell/ops.h) and the kernel's hooks, then the shell
// starts the program.
#include "construct/keyinput.h"
#include "construct/ops.h"
#include "platform/app.h"
#include "shell/helpsvc.h"
#include "shell/langedit.h"
#include "shell/options.h"
#include "shell/ops.h"
#include "shell/platformtexts.h"
#include "shell/startup.h"
#include "workspace/files.h"
#include "workspace/main.h"

namespace {
int run() {
  install_file_commands();
  workspace_install();
  keyinput_install();
  conops::ops_install();
  shell::help_install();
  shell::langedit_install();
  shell::platform_texts_install();
  shell::setup_install();
  shell::ops().consultMac = [](const std::string& file) { return consultMac(file); };
  shell::ops().consultProz = [](const std::string& file) { return consultProz(file); };
  return shell::tarvek_main();
}
}  // namespace

int main(int argc, char** argv) { return platform_main(argc, argv, run); }
