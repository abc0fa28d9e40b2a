// Every subsystem registers its commands in the shell's command registry
// (shell/commands.h) and installs its upward hooks (shell/shellhooks.h,
// kernel/hooks.h and the few others); the
// program does this once before the shell starts, and the tests of the whole
// program do it the same way.
#pragma once

void install_program();
