// The calls from the construction workspace up to the layers above it
// (construction input, tasks, construction tutor). The end of the tutorial
// editor is the shell's hook (shell/shellhooks.h).
//
// The upper layer installs its function at start-up; a hook nobody has
// installed does nothing, and where its caller needs an answer it gives the
// one noted with the member.
#pragma once

#include <functional>
#include <string>

#include "common/facts.h"

struct WorkspaceHooks {
  // The construction help of the loaded construction task. Not installed: fails.
  std::function<bool()> k_hilfe;
  // Ends a rule demonstration. Not installed: succeeds.
  std::function<bool()> reset_demorul;
  // Runs the typed command text of the program window. Not installed: fails,
  // so the editor inserts the line break itself.
  std::function<bool(Win prog_window)> get_Prog_Text;
  // Discards the typed-command input state.
  std::function<void()> reset_keyinput;
  // Removes the menu entry of the procedure (EXT ".PRZ") or macro (".MAC")
  // NAME that was just deleted, and rebuilds its menu.
  std::function<void(const std::string& name, const std::string& ext)> rem_Mp;
};

WorkspaceHooks& workspace_hooks();

bool call_k_hilfe();
bool call_reset_demorul();
// A rule demonstration that is on ends, the user's picture (or the task) back,
// before a way out asks about the construction; false: it could not end.
bool end_demonstration();
bool call_get_Prog_Text(Win prog_window);
void call_reset_keyinput();
void call_rem_Mp(const std::string& name, const std::string& ext);
