// The calls from the construction workspace up to the layers above it
// (construction input, tasks, construction tutor, tutorial authoring).
//
// The upper layer installs its function at start-up; until then each hook does
// its documented least, noted with the member.
#pragma once

#include <functional>

#include "common/facts.h"

struct WorkspaceHooks {
  // The construction help of the loaded construction task. Default: fails.
  std::function<bool()> k_hilfe;
  // Ends a rule demonstration. Default: removes `drule`, succeeds.
  std::function<bool()> reset_demorul;
  // Runs the typed command text of the program window. Default: fails, so the
  // editor inserts the line break itself.
  std::function<bool(Win prog_window)> get_Prog_Text;
  // Discards the typed-command input state. Default: nothing.
  std::function<void()> reset_keyinput;
  // Closes the tutorial editor, offering to save a changed page. Default: nothing.
  std::function<bool()> quit_tutor;
  // Marks the current task changed. Default: raises the flag `task_changed`.
  std::function<void()> set_task_changed;
};

WorkspaceHooks& workspace_hooks();

bool call_k_hilfe();
bool call_reset_demorul();
bool call_get_Prog_Text(Win prog_window);
void call_reset_keyinput();
bool call_quit_tutor();
void ws_task_changed();
