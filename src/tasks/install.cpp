#include "tasks/install.h"

#include "shell/ops.h"
#include "tasks/loadtask.h"
#include "tasks/lsqdef.h"
#include "tasks/lsqwin.h"
#include "tasks/newtask.h"
#include "workspace/ownhandler.h"
#include "workspace/wshooks.h"

void tasks_install() {
  auto& o = shell::ops();
  o.newtask = tasks::newtask_cmd;
  o.loadtask = tasks::loadtask;
  o.savetask = tasks::savetask;
  o.savetask_as = tasks::savetask_as;
  o.win_aufgabe_Create = tasks::win_aufgabe_Create;
  o.win_konfiguration_Create = tasks::win_konfiguration_Create;
  o.def_lsq = tasks::def_lsq;
  workspace_hooks().savetask = tasks::savetask;
  workspace_hooks().set_task_changed = tasks::set_task_changed;
  // The picking dialogues of the workspace give these windows back their own handlers.
  register_own_handler("aufgabe", tasks::win_aufgabe_eh);
  register_own_handler("konfiguration", tasks::win_konfiguration_eh);
  register_own_handler("lsq", tasks::win_lsq_eh);
}
