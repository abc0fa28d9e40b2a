#include "tasks/install.h"

#include "kernel/winnames.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "tasks/loadtask.h"
#include "tasks/lsqdef.h"
#include "tasks/lsqwin.h"
#include "tasks/newtask.h"
#include "tasks/student.h"
#include "tasks/wayout.h"
#include "workspace/files.h"
#include "workspace/ownhandler.h"
#include "workspace/wshooks.h"
#include "construct/conhooks.h"
#include "tasks/tables.h"

void tasks_install() {
  using shell::add_command;
  add_command(2011, tasks::newtask_cmd);
  add_command(2012, tasks::loadtask, shell::reports_load_error);
  add_command(2013, tasks::savetask);
  add_command(2014, tasks::savetask_as);
  add_command(2061, tasks::def_lsq);
  shell::add_window(winname::task_figure, tasks::win_aufgabe_Create);
  shell::add_window(winname::givens, tasks::win_konfiguration_Create);
  auto& h = shell::hooks();
  // The picking dialogues of the workspace give these windows back their own handlers.
  register_own_handler(winname::task_figure, tasks::win_aufgabe_eh);
  register_own_handler(winname::givens, tasks::win_konfiguration_eh);
  register_own_handler(winname::sequence, tasks::win_lsq_eh);
  h.has_givens = [] { return !tasks::taskgiven_facts().given.empty(); };
  h.has_goal = [] { return !tasks::taskgiven_facts().goalobj.empty(); };
  construct_hooks().level_new_rules = []() -> std::optional<std::size_t> {
    const auto* le = tasks::lsqtask_facts().le_aufg.get();
    if (!le) return std::nullopt;
    const auto* l = tasks::lsq_facts().lsq.find([&](const fact::lsq& f) { return f.level == le->level; });
    if (!l) return std::nullopt;
    return l->new_ops.size();
  };
  // Every way out asks about the student's attempt, then the teacher's task,
  // then the constructions (the expert's task figure is the task's).
  h.leave_task = [] { return tasks::ask_as_new_task(); };
  h.save_unsaved = [] { return tasks::may_leave_task() && save_unsaved(!tasks::teacher_task()); };
  // The answers about the attempt are carried out once the way out is certain.
  h.settle_leaving = [] { return tasks::settle_asked_attempt(); };
  shell::on_mode_reset([] {
    tasks::taskgiven_facts().clear();
    // Settled by the way out; none may be counted in the next mode's task.
    tasks::tutorstep_facts().clear();
    tasks::forget_saved_task();
    tasks::lsq_facts().clear();
    tasks::studentrecord_facts().clear();
  });
}
