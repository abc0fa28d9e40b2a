// The program: each subsystem above the shell installs its operations into
// the shell's registry (shell/ops.h) and the kernel's hooks, then the shell
// starts the program.
#include "platform/app.h"
#include "shell/startup.h"

int main(int argc, char** argv) { return platform_main(argc, argv, shell::tarvek_main); }
