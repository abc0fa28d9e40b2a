// The calls from the tasks up to the proof tutor, the proof window and the
// construction help.
//
// The proof window installs its functions when it is built; until then each
// hook does its documented least, noted with the member.
#pragma once

#include <functional>
#include <optional>

#include "common/term.h"

struct TaskHooks {
  // Draws the first proof graph of the loaded proof task. Default: nothing, succeeds.
  std::function<bool()> set_StartGraph;
  // Take the goal / premise the student entered for the current proof step.
  // Default: fails (no proof step waits for one).
  std::function<bool(const Term& relation)> run_exeplan_goal, run_exeplan_pred;
  // The goal / premise entry was cancelled. Default: nothing, succeeds.
  std::function<bool()> exit_exeplan_goal, exit_exeplan_pred;
  // Forgets the proof graph (a new task). Default: nothing.
  std::function<void()> clear_proof_graph;
  // Drops the proof graph's nodes of the removed given RELATION. Default: nothing.
  std::function<void(const Term& relation)> drop_given_nodes;
  // How far the student's proof is: 0 done, 1 a goal reached without its
  // value, 2 a node still open. Default: nothing.
  std::function<std::optional<int>()> proof_completeness;
  // Whether the given RELATION holds on the figure of the current drawing
  // context, measured with its unit of length; nothing when it has no measure.
  // Default: nothing.
  std::function<std::optional<bool>(const Term& relation)> given_met;
  // Forgets the state of the construction help and the loci and constructions
  // the expert found for the points of the task shown before (a construction
  // task is shown). Default: nothing.
  std::function<void()> clear_construction_help;
};

TaskHooks& task_hooks();

namespace taskhook {
bool set_StartGraph();
bool run_exeplan_goal(const Term& relation);
bool run_exeplan_pred(const Term& relation);
bool exit_exeplan_goal();
bool exit_exeplan_pred();
}  // namespace taskhook
