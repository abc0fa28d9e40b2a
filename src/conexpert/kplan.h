// The construction expert's planner: the search for whole construction plans
// of a task's points, with as few degrees of freedom as it finds, and the
// development of a plan into the construction objects that carry it out.
//
// PlanSearch is the search, kept open between requests: next() resumes after
// the plan it handed out last, so the plan dialog's "more" continues it. Every
// plan it hands out needs no more degrees than the one before; the limit
// taskdegree holds the degrees of the plan handed out last. A paced search
// (the demonstration) shows each single-point step in the help line and
// waits 100 ms after it, repainting the windows, with the wait cursor on and
// input held back; an Esc pressed meanwhile ends the search at its next
// method request (Abandoned, expert_state.h). An unpaced search does none of this.
//
// developplan names the auxiliary loci of a plan and lists the objects in
// construction order. The planner's own facts (the name counter, the names
// to avoid, the plan dialog's lines and answer) live in planner_facts().
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "common/term.h"
#include "conexpert/kmethod.h"

namespace kfact {
// The code of the last auxiliary name considered (96 before the first, "a").
struct na { TARVEK_KIND(na, fact::One, ty::i32()) int code = 0; TARVEK_FIELDS(code) };
// The names that auxiliary names avoid.
struct varlist { TARVEK_KIND(varlist, fact::One, ty::slist()) std::vector<std::string> names; TARVEK_FIELDS(names) };
// The plan dialog's lines while it is built, then its answer ("run", "more", "esc").
struct planboxlist { TARVEK_KIND(planboxlist, fact::One, ty::slist()) std::vector<std::string> lines; TARVEK_FIELDS(lines) };
// While it holds, the search finds nothing more.
TARVEK_FLAG(stop)
}  // namespace kfact

struct PlannerFacts {
  FactTable<kfact::na> na;
  FactTable<kfact::varlist> varlist;
  FactTable<kfact::planboxlist> planboxlist;
  FactTable<kfact::stop> stop;
  void clear() {
    na.clear();
    varlist.clear();
    planboxlist.clear();
    stop.clear();
  }
};
PlannerFacts& planner_facts();

namespace contutor {

// A plan: its steps in construction order (norm(A, B, V) first or none, then
// one equ(P, Construction) per further point) and the sum of their degrees.
struct Plan {
  std::vector<Term> steps;
  int degrees = 0;
};

// The points of the configuration (punkt2), in table order: what the
// demonstration plans.
std::vector<Term> configuration_points();

class PlanSearch {
 public:
  enum class Pace { paced, unpaced };
  // Stores the task's degrees as taskdegree when no limit exists
  // (ensure_taskdegree).
  PlanSearch(std::vector<Term> sought, std::vector<Term> known, Pace pace = Pace::paced);
  ~PlanSearch();
  PlanSearch(const PlanSearch&) = delete;
  PlanSearch& operator=(const PlanSearch&) = delete;

  // The next plan within the limit, which then holds its degrees; none when
  // the search is exhausted. Throws Abandoned on Esc.
  std::optional<Plan> next();
  // The next complete plan in search order, whatever its degrees; the locus
  // facts are removed for each.
  std::optional<Plan> next_complete();
  // The single-point steps found so far: a paced search pauses after each.
  std::size_t point_steps() const { return point_steps_; }

 private:
  enum class Stage { complete, pairs, points, done };
  struct Frame {
    std::vector<Term> open, known, plan;  // plan in construction order
    int degrees = 0;
    Stage stage = Stage::complete;
    std::size_t i = 0, j = 1;
  };
  void pause_after(const Term& step);
  std::optional<Method> ask(const std::vector<Term>& goal, const std::vector<Term>& known);
  std::vector<Frame> stack_;
  Pace pace_;
  bool recorded_escape_ = false;
  std::size_t point_steps_ = 0;
};

// A developed plan: the objects obj(Name, Def, nil) in construction order,
// loci named by generated names and points by their own.
using Steps = std::vector<fact::obj>;
// The objects of PLAN: the unit step gives its two free points and itself
// under the next pseudo name of the construction; a point on a locus, an
// intersection or a length on a ray first gives each locus that no earlier
// object of the development has as its definition (term for term), under the
// next name of a, b, ..., z, a1, ..., z1, a2, ... that is no value name of
// the deduction table and no point name of the configuration or the plan.
// None when a step has another form.
std::optional<Steps> developplan(const std::vector<Term>& plan);
// The next auxiliary name after the code held in na (advanced past every
// name it passes over): a..z, then a1..z1, a2..z2, ..., none of the names in
// varlist or in AVOID.
std::string getname(const std::vector<std::string>& avoid = {});
// The records obj(Name, Def, Val) of STEPS, as the construction stores them.
std::vector<Term> object_records(const Steps& steps);

}  // namespace contutor
