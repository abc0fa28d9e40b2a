#include "conexpert/kdemo.h"

#include <memory>

#include "common/numtext.h"
#include "conexpert/expert_state.h"
#include "conexpert/kplan.h"
#include "kernel/message.h"
#include "kernel/msgboxes.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "platform/window.h"
#include "prover/konfig_build.h"
#include "shell/commands.h"
#include "tasks/wayout.h"
#include "workspace/drawing.h"
#include "workspace/editor.h"

namespace contutor {

namespace {

// Message: the search has no (further) plan.
constexpr int kNoPlan = 2330;

std::string degrees_text() {
  const auto* d = facts().picture.taskdegree.get();
  return int_to_text(d ? d->d : 100);
}

}  // namespace

namespace {

bool demonstrate_plans(const PlannerFor& start);

}  // namespace

bool demonstrate(const PlannerFor& start) {
  if (!drawing_window_needed()) return true;
  // A demonstration alone is no change of the task: the frame and degrees it
  // leaves with the task figure are saved with the task, but not asked about.
  const bool task_unchanged = !tasks::task_changed();
  // The drawing's program window, a half-typed line too, waits with the drawing.
  keep_program_text(ProgramKeeper::demonstration);
  auto finish = [&] {
    // The user's drawing comes back unless a plan took its place.
    give_back_drawing(winname::task_figure);
    give_back_program_text(ProgramKeeper::demonstration);
    if (task_unchanged) tasks::mark_task_saved();
  };
  try {
    demonstrate_plans(start);
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return true;
}

namespace {

bool demonstrate_plans(const PlannerFor& start) {
  WaitCursor wait;
  // The task window keeps the focus while the demonstration runs: the drawing
  // window, given the focus, would load its own construction in place of the
  // task figure that the search and the frame work on.
  if (Win task = ui_window(winname::task)) win_SetFocus(task);
  del_prog();
  // The drawing window is emptied, its construction parked, and the task
  // figure loaded again; when a construction cannot be parked in its exchange
  // file, nothing is deleted.
  if (!switch_context(winname::task_figure, winname::drawing)) return true;
  park_drawing();
  delall();
  if (!switch_context(winname::drawing, winname::task_figure)) return true;
  planner_facts().clear();
  clear_locus_facts();
  if (prover::konfig()) {
    Planner planner = start(configuration_points());
    while (auto plan = planner.next_plan()) {
      const std::string degrees = degrees_text();
      planner_facts().na.clear();
      auto steps = planner.develop(*plan);
      if (!steps) continue;
      settaskframe(*steps);
      auto lines = plan_slist(*steps);
      if (!lines) continue;
      wait.off();
      switch (demoplan(degrees, *steps, *lines)) {
        case PlanAnswer::done:
        case PlanAnswer::end: return true;
        case PlanAnswer::next: break;
      }
      wait.on();
    }
  }
  wait.off();
  nachricht(kNoPlan, 0, "feedback");
  return true;
}

}  // namespace

bool constr_Demo() {
  run_abandonable([] {
    demonstrate([](const std::vector<Term>& sought) {
      auto search = std::make_shared<PlanSearch>(sought, std::vector<Term>{});
      Planner p;
      p.next_plan = [search]() -> std::optional<std::vector<Term>> {
        auto plan = search->next();
        if (!plan) return std::nullopt;
        return plan->steps;
      };
      p.develop = [](const std::vector<Term>& plan) { return developplan(plan); };
      return p;
    });
  });
  return true;
}

void contutor_install() {
  // In a tutor the plan would become the student's drawing, and its points the student's.
  shell::add_command(2042, [] {
    const fact::sys* s = facts().config.sys.get();
    if (s && (s->mode == modename::construction_tutor || s->mode == modename::proof_tutor)) {
      shortbeep();
      return true;
    }
    return constr_Demo();
  });
}

}  // namespace contutor
