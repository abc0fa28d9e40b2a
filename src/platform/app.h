#pragma once
// Starts the windowing layer and runs its message loop until the main window closes.
int platform_run(int argc, char** argv);
