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
};

ConstructHooks& construct_hooks();

void call_pruefe_kschritt();
void call_set_task_changed();
bool call_change_DrawWin(const std::string& old_ctx, const std::string& new_ctx);
bool call_loadProcedure(const std::string& name);
bool call_loadMacro(const std::string& name);
bool call_evalMac(const std::string& mode, const std::vector<Term>& objects, const std::vector<std::string>& names);
