// Installs the task commands and windows in the shell's registry and the
// workspace's hooks.
#pragma once

void tasks_install();
