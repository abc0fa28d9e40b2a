// Starting and resetting the modes on the task window.
#pragma once

namespace shell {

// Builds the help line, button bar, menu bar, construction menus, title,
// windows and state of the mode in the settings. Fails only when a step after
// the mode's point of no return fails.
bool startTarvek();

// Takes down the surface of the current mode; always succeeds.
bool resetTarvek();

// The settings back to the defaults, with the language and the mode restarted.
bool resetSetup();

}  // namespace shell
