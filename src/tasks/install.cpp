#include "tasks/install.h"

#include "kernel/winnames.h"
#include "shell/commands.h"
#include "tasks/loadtask.h"
#include "tasks/lsqdef.h"
#include "tasks/lsqwin.h"
#include "tasks/newtask.h"
#include "workspace/ownhandler.h"
#include "workspace/wshooks.h"

void tasks_install() {
  using shell::add_command;
  add_command(2011, tasks::newtask_cmd);
  add_command(2012, tasks::loadtask, shell::reports_load_error);
  add_command(2013, tasks::savetask);
  add_command(2014, tasks::savetask_as);
  add_command(2061, tasks::def_lsq);
  shell::add_window(winname::task_figure, tasks::win_aufgabe_Create);
  shell::add_window(winname::givens, tasks::win_konfiguration_Create);
  // The picking dialogues of the workspace give these windows back their own handlers.
  register_own_handler(winname::task_figure, tasks::win_aufgabe_eh);
  register_own_handler(winname::givens, tasks::win_konfiguration_eh);
  register_own_handler(winname::sequence, tasks::win_lsq_eh);
}
