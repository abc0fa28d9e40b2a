#include "contutor/kdemo.h"

#include "common/numtext.h"
#include "kernel/message.h"
#include "platform/window.h"
#include "prover/deduce.h"
#include "shell/ops.h"
#include "workspace/drawing.h"
#include "workspace/editor.h"

namespace contutor {

namespace {

// Message: the search has no (further) plan.
constexpr int kNoPlan = 2330;

// The wait cursor while the plan search runs; off on every way out.
class WaitCursor {
 public:
  WaitCursor() { on(); }
  ~WaitCursor() { off(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  void on() {
    if (!shown_) cursor_SetWait();
    shown_ = true;
  }
  void off() {
    if (shown_) cursor_Restore();
    shown_ = false;
  }

 private:
  bool shown_ = false;
};

std::vector<Term> sought_points() {
  std::vector<Term> points;
  for (const auto& p : facts().configuration.punkt2) points.push_back(p.point);
  return points;
}

std::string degrees_text() {
  const auto* d = facts().picture.taskdegree.get();
  return int_to_text(d ? d->d : 100);
}

}  // namespace

bool demonstrate(const PlannerFor& start) {
  if (!drawing_window_needed()) return true;
  WaitCursor wait;
  del_prog();
  // The drawing window is emptied and the task figure loaded again; when a
  // construction cannot be parked in its exchange file, nothing is deleted.
  if (!switch_context("aufgabe", "zeichnung")) return true;
  delall();
  if (!switch_context("zeichnung", "aufgabe")) return true;
  planboxlist().reset();
  facts().locus.clear();
  if (prover::konfig()) {
    Planner planner = start(sought_points());
    while (auto plan = planner.next_plan()) {
      const std::string degrees = degrees_text();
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

}  // namespace contutor
