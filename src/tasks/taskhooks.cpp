/*
 * Keeps one hook table, created on first use and shared by its callers; the wrappers test a hook
 * before they call it, because calling an empty std::function throws std::bad_function_call.
 */
#include "tasks/taskhooks.h"

TaskHooks& task_hooks() {
  static TaskHooks h;
  return h;
}

namespace taskhook {
bool set_StartGraph() { return task_hooks().set_StartGraph ? task_hooks().set_StartGraph() : true; }
bool run_exeplan_goal(const Term& r) { return task_hooks().run_exeplan_goal && task_hooks().run_exeplan_goal(r); }
bool run_exeplan_pred(const Term& r) { return task_hooks().run_exeplan_pred && task_hooks().run_exeplan_pred(r); }
bool exit_exeplan_goal() { return task_hooks().exit_exeplan_goal ? task_hooks().exit_exeplan_goal() : true; }
bool exit_exeplan_pred() { return task_hooks().exit_exeplan_pred ? task_hooks().exit_exeplan_pred() : true; }
}  // namespace taskhook
