// The calls from the construction input to the layers above it and to the
// services beside it that it reaches through a seam: the step judgement of the
// construction tutor, the task's changed mark, the switch of drawing context,
// and the loading and running of user procedures and macros.
//
// The owner of each service installs it at start-up; until then each hook does
// the documented least noted with its member.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "common/term.h"

struct ConstructHooks {
  // The construction tutor judges the step just made. Default: nothing.
  std::function<void()> pruefe_kschritt;
  // Marks the current task changed. Default: the flag task_changed is
  // removed and raised again.
  std::function<void()> set_task_changed;
  // Switches the drawing context from OLD to NEW (saving and loading the
  // exchange files). Default: nothing, succeeds (as in the full mode, which
  // has one drawing context).
  std::function<bool(const std::string& old_ctx, const std::string& new_ctx)> change_DrawWin;
  // Makes the procedure or macro NAME the one held in its section. Default:
  // true when the section's first definition bears that name (letter case
  // ignored), else false.
  std::function<bool(const std::string& name)> loadProcedure, loadMacro;
  // Runs the macro held in the macro section on the picked objects. Default:
  // fails.
  std::function<bool(const std::string& mode, const std::vector<Term>& objects, const std::vector<std::string>& names)>
      evalMac;

  // The windows and picture services that the rule demonstration uses.
  // Opens the program window with LINES (read-only for FLAG 1). Default: no
  // program window, fails.
  std::function<bool(int flag, const std::vector<std::string>& lines)> set_prog;
  // Closes the program window when it is open. Default: nothing.
  std::function<void()> close_prog;
  // Opens the note window at RECT. Default: no note window.
  std::function<void(Rct rect, int flag, const std::string& title, const std::string& text)> load_note;
  // Closes the note window without storing its text. Default: nothing.
  std::function<void()> destroy_note;
  // Reads a picture file into the construction section. Default: the file is
  // read as it stands; a damaged one fails with the facts before the damage.
  std::function<bool(const std::string& file)> consultBild;
  // Starts a new, unnamed picture. Default: the construction section and the
  // current files are emptied, the scale factor is set to 26 and the window
  // is redrawn.
  std::function<bool()> newpict;
  // Brings the proof window to the top. Default: the drawing window gets the
  // title of "drawing"; fails without it.
  std::function<bool()> graph_toTop;
};

ConstructHooks& construct_hooks();

void call_pruefe_kschritt();
void call_set_task_changed();
bool call_change_DrawWin(const std::string& old_ctx, const std::string& new_ctx);
bool call_loadProcedure(const std::string& name);
bool call_loadMacro(const std::string& name);
bool call_evalMac(const std::string& mode, const std::vector<Term>& objects, const std::vector<std::string>& names);
bool call_set_prog(int flag, const std::vector<std::string>& lines);
void call_close_prog();
void call_load_note(Rct rect, int flag, const std::string& title, const std::string& text);
void call_destroy_note();
bool call_consultBild(const std::string& file);
bool call_newpict();
bool call_graph_toTop();
