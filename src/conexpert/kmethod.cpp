#include "conexpert/kmethod.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/facts.h"
#include "conexpert/expert_state.h"
#include "conexpert/kexpert.h"
#include "conexpert/kidentity.h"
#include "conexpert/kloci.h"
#include "kernel/transf.h"
#include "prover/cfgindex.h"
#include "prover/figtests.h"
#include "prover/tables.h"
#include "conexpert/tables.h"

namespace contutor {

std::optional<Term> ray_start(const Term& l) {
  if (l.is(at::h, 2)) return l[0];
  if (l.is(at::hg, 2) && l[0].is(at::h, 2)) return l[0][0];
  return std::nullopt;
}

bool halbger(const Term& l, const Term& a) {
  const auto start = ray_start(l);
  return start && *start == a;
}

std::vector<Term> gegort(const std::vector<Term>& loci) {
  std::vector<Term> out;
  for (const Term& l : loci)
    for (const auto& o : facts().picture.obj)
      if (idOrt(l, o.def)) out.push_back(l);
  for (const Term& l : loci)
    for (const auto& f : contutor::locus_facts().locus)
      if (f.locus_ == l) out.push_back(l);
  return out;
}

bool selloci(const Term& p, const std::vector<Term>& loci,
             const std::function<bool(const Term& first, const Term& second)>& on) {
  auto compatible = [&](const Term& a, const Term& b) { return !unvertraegl(p, a, b); };
  const std::vector<Term> present = gegort(loci);
  for (const Term& l1 : present)
    for (const Term& l2 : gegort(loci))
      if (compatible(l1, l2)) return on(l1, l2);
  for (const Term& l1 : present)
    for (const Term& l2 : loci)
      if (compatible(l1, l2)) {
        add_locus(p, l2);
        if (on(l1, l2)) return true;
      }
  for (const Term& l1 : loci)
    for (const Term& l2 : loci)
      if (compatible(l1, l2)) {
        add_locus(p, l1);
        add_locus(p, l2);
        if (on(l1, l2)) return true;
      }
  return false;
}

namespace {

// The names that T uses.
void names_in(const Term& t, std::vector<std::string>& out, int depth = 0) {
  if (depth > 64 || !t.is_compound()) return;
  if (so::is_n(t)) {
    out.push_back(so::name_of(t));
    return;
  }
  for (const Term& x : t.items()) names_in(x, out, depth + 1);
}

// While it lives, the construction is the task's points alone, free, at the
// places the configuration gives them; the construction comes back at its end.
class TaskPoints {
 public:
  TaskPoints() : held_(std::move(facts().picture.obj)) {
    auto& objects = facts().picture.obj;
    objects.clear();
    for (const auto& p : prover::configuration_facts().punkt2)
      if (so::is_n(p.point)) objects.add({so::name_of(p.point), so::punkt(), p.coord});
  }
  ~TaskPoints() { facts().picture.obj = std::move(held_); }
  TaskPoints(const TaskPoints&) = delete;
  TaskPoints& operator=(const TaskPoints&) = delete;

 private:
  FactTable<fact::obj> held_;
};

// How far the crossing schnp(FIRST, SECOND) lies from P on the configuration's
// points; none where it cannot be found there.
std::optional<double> crossing_off(const Term& p, const Term& first, const Term& second) {
  const fact::punkt2* at =
      prover::configuration_facts().punkt2.find([&](const fact::punkt2& x) { return x.point == p; });
  double px = 0, py = 0, x = 0, y = 0;
  if (!at || !ao::match_p(at->coord, px, py)) return std::nullopt;
  const auto v = transform(so::schnp(first, second));
  if (!v || !ao::match_p(*v, x, y)) return std::nullopt;
  return std::hypot(x - px, y - py);
}

// The cut of the loci L1 and L2 of P in the order whose crossing lies nearer
// to P on the configuration's points, that is on the side of the task figure
// the expert works on; as given where both orders take one crossing, or
// where the loci name anything besides the task's points and numbers (a
// circle whose radius is a number of the task figure is measured with that
// number's value).
Term crossing_at(const Term& p, const Term& l1, const Term& l2) {
  std::vector<std::string> names;
  names_in(l1, names);
  names_in(l2, names);
  std::unordered_set<std::string> points;
  for (const auto& f : prover::configuration_facts().punkt2)
    if (so::is_n(f.point)) points.insert(so::name_of(f.point));
  for (const std::string& n : names)
    if (!points.contains(n) && !task_number(n)) return so::schnp(l1, l2);
  const Term m1 = task_numbers_as_values(l1, true), m2 = task_numbers_as_values(l2, true);
  const TaskPoints task;
  const auto given = crossing_off(p, m1, m2), swapped = crossing_off(p, m2, m1);
  if (given && swapped && *swapped + prover::cfgindex::kPlace < *given) return so::schnp(l2, l1);
  return so::schnp(l1, l2);
}

}  // namespace

std::optional<Term> meth(const Term& p, const Term& l1, const Term& l2) {
  if (!zugel("schnp")) return std::nullopt;
  const bool circle1 = l1.is(at::kr, 2), circle2 = l2.is(at::kr, 2);
  if (circle1 && circle2)
    return prover::ltripel(p, l1[0], l2[0]) ? so::schnp(l1, l2) : so::schnp(l2, l1);
  // A ray from X through the centre of a circle: the circle first when the
  // centre lies between X and P, so that P is the point beyond the centre.
  auto ray_through_centre = [&](const Term& ray, const Term& circle) {
    return ray.is(at::h, 2) && circle.is(at::kr, 2) && circle[0] == ray[1];
  };
  if (ray_through_centre(l1, l2))
    return prover::zw(l1[0], l2[0], p) ? so::schnp(l2, l1) : so::schnp(l1, l2);
  if (ray_through_centre(l2, l1))
    return prover::zw(l2[0], l1[0], p) ? so::schnp(l1, l2) : so::schnp(l2, l1);
  return crossing_at(p, l1, l2);
}

std::optional<Term> selterm(const Term& p, const std::vector<Term>& loci) {
  std::optional<Term> step;
  selloci(p, loci, [&](const Term& l1, const Term& l2) {
    if (auto t = meth(p, l1, l2)) step = so::equ(p, *t);
    return step.has_value();
  });
  return step;
}

namespace {

// The first pair [X, Y] of KNOWN (X before Y) that FITS; the fitting pair's
// rules go with it.
template <class F>
std::optional<Method> first_pair(const std::vector<Term>& known, F&& fits) {
  for (std::size_t i = 0; i < known.size(); ++i)
    for (std::size_t j = i + 1; j < known.size(); ++j)
      if (auto m = fits(known[i], known[j])) return m;
  return std::nullopt;
}

// A point at a computable distance on a ray from X, X taken in the order of
// KNOWN and the rays in the order of geomOrt, which does not depend on X: the
// loci are proposed once, and recorded as a walk of them for each X records
// them, up to the ray taken; a walk for a later X records only repeats.
std::optional<Method> point_on_ray(const Term& p, const std::vector<Term>& known,
                                   const std::vector<Proposal>& proposals) {
  std::size_t recorded = 0;
  auto record = [&](std::size_t upto) {
    for (; recorded < upto; ++recorded) add_ort_kompl(proposals[recorded].locus, proposals[recorded].rules);
  };
  // The first admitted ray from each start point.
  std::unordered_map<Term, std::size_t, TermHash> first_ray;
  for (std::size_t i = 0; i < proposals.size(); ++i)
    if (const auto start = ray_start(proposals[i].locus); start && proposals[i].admitted > 0)
      first_ray.emplace(*start, i);
  for (const Term& x : known) {
    const auto ray = first_ray.find(x);
    const auto length = ray == first_ray.end() ? std::nullopt : berbar(known, so::s(p, x));
    if (!length) {
      record(proposals.size());
      continue;
    }
    const Term& l = proposals[ray->second].locus;
    record(ray->second + 1);
    add_ort_kompl(so::pt(l, length->value), length->chain);
    return Method{so::equ(p, so::pt(l, length->value)), 0};
  }
  return std::nullopt;
}

std::optional<Method> point_method(const Term& p, const std::vector<Term>& known) {
  using namespace so;
  if (zugel("mp"))
    if (auto m = first_pair(known, [&](const Term& x, const Term& y) -> std::optional<Method> {
          if (!prover::zw(x, p, y)) return std::nullopt;
          auto chain = bewbar(kgr(s(x, p), s(y, p)));
          if (!chain) return std::nullopt;
          add_ort_kompl(mp(x, y), *chain);
          return Method{equ(p, mp(x, y)), 0};
        }))
      return m;
  if (zugel("ps"))
    if (auto m = first_pair(known, [&](const Term& x, const Term& y) -> std::optional<Method> {
          if (!prover::zw(p, x, y)) return std::nullopt;
          auto chain = bewbar(kgr(s(p, x), s(x, y)));
          if (!chain) return std::nullopt;
          add_ort_kompl(ps(x, y), *chain);
          return Method{equ(p, ps(x, y)), 0};
        }))
      return m;
  // The loci of P are proposed once and walked by each step that takes them;
  // the plain walk proposes them again for each.
  std::optional<std::vector<Proposal>> proposals;
  auto proposed = [&]() -> const std::vector<Proposal>& {
    if (!proposals) proposals = geomOrt_proposals(p, known);
    return *proposals;
  };
  const bool plain = plain_locus_walk();
  if (zugel("pt") && !plain) {
    if (auto m = point_on_ray(p, known, proposed())) return m;
  } else if (zugel("pt"))
    for (const Term& x : known) {
      std::optional<Method> found;
      geomOrt(p, known, [&](const Term& l) {
        if (!halbger(l, x)) return false;
        auto length = berbar(known, s(p, x));
        if (!length) return false;
        add_ort_kompl(pt(l, length->value), length->chain);
        found = Method{equ(p, pt(l, length->value)), 0};
        return true;
      });
      if (found) return found;
    }
  if (auto step = selterm(p, plain ? geomOrt_all(p, known) : geomOrt_all(proposed()))) return Method{*step, 0};
  if (zugel("punktauf")) {
    std::optional<Term> first;
    if (plain)
      geomOrt(p, known, [&](const Term& l) {
        first = l;
        return true;
      });
    else
      first = geomOrt_first(proposed());
    if (first) return Method{equ(p, punktauf(*first)), 1};
  }
  if (zugel("punkt")) return Method{equ(p, punkt()), 2};
  return std::nullopt;
}

}  // namespace

std::optional<Method> methode(const std::vector<Term>& goal, const std::vector<Term>& known) {
  abandon_on_escape();
  if (goal.size() == 2) {
    if (!known.empty() || !zugel("norm")) return std::nullopt;
    auto length = berbar({}, so::s(goal[0], goal[1]));
    if (!length) return std::nullopt;
    const Term step = so::norm(goal[0], goal[1], length->value);
    add_ort_kompl(step, length->chain);
    return Method{step, 3};
  }
  if (goal.size() != 1) return std::nullopt;
  return point_method(goal[0], known);
}

}  // namespace contutor
