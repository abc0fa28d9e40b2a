// The program's start: the windowing layer prepared, the working folder
// settled, settings and language file loaded, then the task window of the
// current mode and the event loop until it is destroyed.
#pragma once

namespace shell {

// Settles the working folder, the scale factor, the settings and the
// language file; false when the language file cannot be loaded.
bool inittarvek();

// The program goal; gives the process's exit code.
int tarvek_main();

}  // namespace shell
