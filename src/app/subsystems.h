// Every subsystem above the shell installs its operations into the shell's
// registry (shell/ops.h) and the kernel's and its neighbours' hooks; the
// program does this once before the shell starts, and the tests of the whole
// program do it the same way.
#pragma once

void install_program();
