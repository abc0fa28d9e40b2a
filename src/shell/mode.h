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

// The way out that asked may_forget_construction is certain: the answers
// about the student's attempt are carried out (recorded or dropped). False
// when a record was put off: the caller stops, the task stays.
bool way_out_certain();

// Takes down the surface of the current mode. Fails, having changed nothing,
// only when the tutorial editor stays open (close_tutorial) or the student's
// attempt keeps its task (way_out_certain).
bool resetTarvek();

// Whether the construction may be forgotten: asked before a restart of the
// mode takes it away. Unsaved work is offered for saving first; false when
// the user chose to save and did not (the construction stays as it is).
// Without the construction workspace there is nothing to lose.
bool may_forget_construction();

// The settings back to the defaults, with the language and the mode restarted.
bool resetSetup();

}  // namespace shell
