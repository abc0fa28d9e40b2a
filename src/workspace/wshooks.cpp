/*
 * Forwards calls through one shared hook table, testing each slot at call time, so an empty one
 * gives a fixed result instead of throwing std::bad_function_call.
 */
#include "workspace/wshooks.h"

WorkspaceHooks& workspace_hooks() {
  static WorkspaceHooks hooks;
  return hooks;
}

bool call_k_hilfe() { return workspace_hooks().k_hilfe ? workspace_hooks().k_hilfe() : false; }
bool call_reset_demorul() { return workspace_hooks().reset_demorul ? workspace_hooks().reset_demorul() : true; }
bool end_demonstration() {
  // Ending it clears the rule figure through the commands that call this.
  static bool ending = false;
  // A nested call reports success while the outer one is still at work, which stops the recursion.
  if (ending || !facts().session.drule.get()) return true;
  ending = true;
  // Resets the flag even if the hook throws; left set, it would make later calls return true
  // without ending anything.
  struct Done {
    ~Done() { ending = false; }
  } done;
  return call_reset_demorul();
}
bool call_get_Prog_Text(Win w) { return workspace_hooks().get_Prog_Text ? workspace_hooks().get_Prog_Text(w) : false; }
void call_reset_keyinput() {
  if (workspace_hooks().reset_keyinput) workspace_hooks().reset_keyinput();
}
void call_rem_Mp(const std::string& name, const std::string& ext) {
  if (workspace_hooks().rem_Mp) workspace_hooks().rem_Mp(name, ext);
}
