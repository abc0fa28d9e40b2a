// The calls from the tasks up to the proof tutor and the proof window.
//
// The proof window installs its functions when it is built; until then each
// hook does its documented least, noted with the member.
#pragma once

#include <functional>

#include "common/term.h"

struct TaskHooks {
  // Draws the first proof graph of the loaded proof task. Default: nothing, succeeds.
  std::function<bool()> set_StartGraph;
  // Take the goal / premise the student entered for the current proof step.
  // Default: fails (no proof step waits for one).
  std::function<bool(const Term& relation)> run_exeplan_goal, run_exeplan_pred;
  // The goal / premise entry was cancelled. Default: nothing, succeeds.
  std::function<bool()> exit_exeplan_goal, exit_exeplan_pred;
};

TaskHooks& task_hooks();

namespace taskhook {
bool set_StartGraph();
bool run_exeplan_goal(const Term& relation);
bool run_exeplan_pred(const Term& relation);
bool exit_exeplan_goal();
bool exit_exeplan_pred();
}  // namespace taskhook
