#pragma once
// Starts the windowing layer and runs its message loop until the main window closes.
int platform_run(int argc, char** argv);
// Prepares the windowing layer (the application object) and runs PROGRAM,
// which creates the task window and runs the event loop; gives its exit code.
int platform_main(int argc, char** argv, int (*program)());
// What platform_main sets up once the application object exists (the test
// programs call it too): no file dialog, not even one Qt opens by itself,
// deletes, renames or makes a file or folder.
void platform_setup();
