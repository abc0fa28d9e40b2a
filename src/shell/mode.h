// Starting and resetting the modes on the task window.
#pragma once

namespace shell {

// Builds the help line, button bar, menu bar, construction menus, title,
// windows and state of the mode in the settings. Fails only when a step after
// the mode's point of no return fails.
bool startTarvek();

// Closes the tutorial editor when it is open, offering to save a changed
// page; false when the page could not be saved and the editor stays open with
// it: the caller then stops before it changes anything. True without one.
bool close_tutorial();

// Takes down the surface of the current mode. Fails, having changed nothing,
// only when the tutorial editor stays open (close_tutorial).
bool resetTarvek();

// Whether the construction may be forgotten: asked before a restart of the
// mode takes it away. Unsaved work is offered for saving first; false when
// the user chose to save and did not (the construction stays as it is).
// Without the construction workspace there is nothing to lose.
bool may_forget_construction();

// The settings back to the defaults, with the language and the mode restarted.
bool resetSetup();

}  // namespace shell
