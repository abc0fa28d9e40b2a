/*
 * Searches depth first for construction plans, with an explicit stack of frames instead of
 * recursion, so that one request can hand out a plan and the next can go on from the same stack. A
 * frame holds the points still open, the points known and the steps taken; the step that methode
 * proposes turns it into a child frame. next passes each complete plan through minimize and drops
 * those it refuses. developplan then turns a plan into named objects in construction order, and it
 * shares the name counter and the list of names to avoid with getname through planner_facts.
 */
#include "conexpert/kplan.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "common/numtext.h"
#include "conexpert/expert_state.h"
#include "conexpert/kmethod.h"
#include "kernel/message.h"
#include "kernel/objtable.h"
#include "kernel/termtext.h"
#include "platform/runinput.h"
#include "platform/window.h"
#include "prover/tables.h"

PlannerFacts& planner_facts() {
  static PlannerFacts f;
  return f;
}

namespace contutor {

namespace {

// LIST without the first element equal to X.
std::vector<Term> remove1(const Term& x, std::vector<Term> list) {
  auto it = std::find(list.begin(), list.end(), x);
  if (it != list.end()) list.erase(it);
  return list;
}

// The wait cursor and the held-back input of a paced search, for as long as
// one request runs.
class PacedRun {
 public:
  // The destructor undoes the two calls in reverse order. As it also runs when methode throws
  // Abandoned, the input and the cursor are given back on that way out too.
  explicit PacedRun(bool on) : on_(on) {
    if (!on_) return;
    cursor_SetWait();
    runinput::begin();
  }
  ~PacedRun() {
    if (!on_) return;
    runinput::end();
    cursor_Restore();
  }
  PacedRun(const PacedRun&) = delete;
  PacedRun& operator=(const PacedRun&) = delete;

 private:
  bool on_;
};

}  // namespace

std::vector<Term> configuration_points() {
  std::vector<Term> out;
  for (const auto& p : prover::configuration_facts().punkt2) out.push_back(p.point);
  return out;
}

// The root frame has no steps and no degrees. With nothing sought it counts as complete at once
// and yields one empty plan of degree 0.
PlanSearch::PlanSearch(std::vector<Term> sought, std::vector<Term> known, Pace pace) : pace_(pace) {
  ensure_taskdegree();
  Frame top;
  top.open = std::move(sought);
  top.known = std::move(known);
  stack_.push_back(std::move(top));
}

PlanSearch::~PlanSearch() {
  // An Esc that this search recorded and no request used up ends with it.
  if (recorded_escape_) facts().session.escape.clear();
}

void PlanSearch::pause_after(const Term& step) {
  using clock = std::chrono::steady_clock;
  const auto end = clock::now() + std::chrono::milliseconds(100);
  // The body runs at least once, so the input is polled after every paced step. An Esc does not
  // cut the wait short: it is only recorded here, and the next ask passes it on to methode.
  do {
    if (runinput::poll()) {
      facts().session.escape.raise();
      recorded_escape_ = true;
    }
    vpi_Sleep(1);
  } while (clock::now() < end);
  kurzanweisung(term_string(step));
}

std::optional<Method> PlanSearch::ask(const std::vector<Term>& goal, const std::vector<Term>& known) {
  // A pending Esc is used up by this request, wherever it came from.
  if (facts().session.escape.on()) recorded_escape_ = false;
  return methode(goal, known);
}

std::optional<Plan> PlanSearch::next_complete() {
  const bool paced = pace_ == Pace::paced;
  PacedRun run(paced);
  while (!stack_.empty()) {
    Frame& f = stack_.back();
    if (f.stage == Stage::complete) {
      // Alternatives: the complete plan, the first pair, the next point.
      if (f.open.empty()) {
        // The frame stays on the stack as done. The next request pops it and goes on with its
        // parent, whose i or j already points past the choice that led here.
        f.stage = Stage::done;
        remove_loci();
        return Plan{f.plan, f.degrees};
      }
      // Pairs are tried in the root frame alone, since every child frame has at least one step in
      // its plan.
      f.stage = f.plan.empty() && f.degrees == 0 ? Stage::pairs : Stage::points;
      if (planner_facts().stop.on()) f.stage = Stage::done;
      continue;
    }
    if (f.stage == Stage::pairs) {
      if (f.j >= f.open.size()) {
        // The pairs run with i below j, so each is asked in one order only. Three open points give
        // (0,1), (0,2), (1,2); then i + 1 reaches 3 and the frame moves on to single points, with
        // i starting again at 0. A single open point gives no pair.
        if (++f.i + 1 >= f.open.size()) {
          f.stage = Stage::points;
          f.i = 0;
          continue;
        }
        f.j = f.i + 1;
      }
      const Term a = f.open[f.i], b = f.open[f.j++];
      auto m = ask({a, b}, f.known);
      if (!m) continue;
      Frame child;
      child.open = remove1(b, remove1(a, f.open));
      child.known = {a, b};
      child.plan = {m->term};
      child.degrees = m->degrees;
      // The push may move the frames in memory and leave f dangling. So the points were copied out
      // of the frame before, and the loop fetches the top frame anew.
      stack_.push_back(std::move(child));
      continue;
    }
    if (f.stage == Stage::points) {
      if (f.i >= f.open.size() || planner_facts().stop.on()) {
        stack_.pop_back();
        continue;
      }
      const Term p = f.open[f.i++];
      auto m = ask({p}, f.known);
      if (!m) continue;
      ++point_steps_;
      if (paced) pause_after(m->term);
      Frame& parent = stack_.back();  // unchanged by the pause
      Frame child;
      child.open = remove1(p, parent.open);
      child.known = parent.known;
      // The newest point goes to the front, the order in which methode expects the known points,
      // while the plan grows at its end.
      child.known.insert(child.known.begin(), p);
      child.plan = parent.plan;
      child.plan.push_back(m->term);
      child.degrees = parent.degrees + m->degrees;
      stack_.push_back(std::move(child));
      continue;
    }
    stack_.pop_back();  // done
  }
  return std::nullopt;
}

std::optional<Plan> PlanSearch::next() {
  while (auto plan = next_complete())
    if (minimize(plan->degrees)) return plan;
  return std::nullopt;
}

// ---- development -------------------------------------------------------------

namespace {

// The generated name of the code: a..z, then a1..z1, a2..z2, ...
std::string name_of_code(int code) {
  // Code 97 is a and 122 is z; 123 has index 26 and gives a1, 149 has index 52 and gives a2. Codes
  // below a are not allowed for; getname never passes one.
  const int index = code - 'a';
  std::string name(1, static_cast<char>('a' + index % 26));
  if (index >= 26) name += int_to_text(index / 26);
  return name;
}

// The point names of the configuration and of the plan, which auxiliary
// names avoid as well.
std::vector<std::string> point_names(const std::vector<Term>& plan) {
  std::vector<std::string> out;
  auto add = [&](const Term& t) {
    if (so::is_n(t)) out.push_back(so::name_of(t));
  };
  for (const auto& p : prover::configuration_facts().punkt2) add(p.point);
  for (const Term& step : plan) {
    if (step.is(at::norm, 3)) {
      add(step[0]);
      add(step[1]);
    } else if (step.is(at::equ, 2)) {
      add(step[0]);
    }
  }
  return out;
}

}  // namespace

std::optional<Steps> developplan(const std::vector<Term>& plan) {
  auto& pf = planner_facts();
  std::vector<std::string> values;
  for (const auto& z : facts().picture.zeile)
    if (so::is_n(z.value)) values.push_back(so::name_of(z.value));
  pf.varlist.set({values});
  // Starting again below a for each plan makes the auxiliary names begin anew instead of running
  // on from the plan shown before.
  pf.na.set({96});
  const std::vector<std::string> points = point_names(plan);

  Steps out;
  // Index 0 is a valid find, so the largest size_t marks a miss.
  const std::size_t none = static_cast<std::size_t>(-1);
  // The object of LOCUS made earlier in this development (the newest first).
  auto earlier = [&](const Term& locus) {
    for (std::size_t k = out.size(); k-- > 0;)
      if (out[k].def == locus) return k;
    return none;
  };
  // The name of LOCUS: an earlier object's, or a new one's, whose record goes to ADDED.
  auto locus_name = [&](const Term& locus, Steps& added) {
    if (std::size_t k = earlier(locus); k != none) return out[k].name;
    std::string name = getname(points);
    added.push_back({name, locus, ao::nil()});
    return name;
  };
  // Example: norm(A, B, V) followed by equ(P, schnp(K, L)) becomes A, B, the unit step, a = K, b =
  // L, P = schnp(a, b), if a and b are free. A later step on K uses a again and makes no new
  // object.
  for (const Term& step : plan) {
    if (step.is(at::norm, 3) && so::is_n(step[0]) && so::is_n(step[1])) {
      out.push_back({so::name_of(step[0]), so::punkt(), ao::nil()});
      out.push_back({so::name_of(step[1]), so::punkt(), ao::nil()});
      out.push_back({genpsna(), step, ao::nil()});
      continue;
    }
    if (!step.is(at::equ, 2) || !so::is_n(step[0])) return std::nullopt;
    const std::string point = so::name_of(step[0]);
    const Term& c = step[1];
    Steps added;
    Term def = c;
    if (c.is(at::punktauf, 1)) {
      def = so::punktauf(so::n(locus_name(c[0], added)));
    } else if (c.is(at::schnp, 2)) {
      // Both loci are looked up among the objects made before this step.
      std::string n1 = locus_name(c[0], added);
      std::string n2 = locus_name(c[1], added);
      def = so::schnp(so::n(n1), so::n(n2));
    } else if (c.is(at::pt, 2)) {
      def = so::pt(so::n(locus_name(c[0], added)), c[1]);
    }
    // The new loci go in before the point, so that each object follows the ones its definition
    // names.
    out.insert(out.end(), added.begin(), added.end());
    out.push_back({point, def, ao::nil()});
  }
  return out;
}

std::string getname(const std::vector<std::string>& avoid) {
  auto& pf = planner_facts();
  const std::vector<std::string> listed = pf.varlist.get() ? pf.varlist.get()->names : std::vector<std::string>{};
  auto taken = [](const std::vector<std::string>& names, const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
  };
  for (;;) {
    // The counter moves on even when the name turns out to be taken. With a and b taken the first
    // call gives c and leaves 99 in na, so the next call starts at d.
    const int code = std::max(pf.na.get() ? pf.na.get()->code + 1 : 'a', static_cast<int>('a'));
    pf.na.set({code});
    std::string name = name_of_code(code);
    if (!taken(listed, name) && !taken(avoid, name)) return name;
  }
}

std::vector<Term> object_records(const Steps& steps) {
  std::vector<Term> out;
  for (const auto& o : steps) out.push_back(Term::compound(at::obj, {Term::string(o.name), o.def, o.val}));
  return out;
}

}  // namespace contutor
