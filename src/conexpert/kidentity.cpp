#include "conexpert/kidentity.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "conexpert/expert_state.h"
#include "conexpert/kexpert.h"
#include "kernel/transf.h"
#include "prover/figtests.h"
#include "prover/identity.h"
#include "prover/simplify.h"

namespace contutor {

namespace {

// Two current values below this apart are one. A size the student types is
// meant as it stands: 7.009 is not 7, nor 2.83 the root of 8; the bound only
// takes up the rounding of the arithmetic.
constexpr double kValueBound = 1e-6;
// A number this close to a measured object's value names it.
constexpr double kMeasureBound = 0.1;

constexpr int kMaxTermDepth = 32;

// T as task_numbers_as_values has it; none when T names no such number.
std::optional<Term> with_task_numbers(const Term& t, bool drawn_too = false, int depth = 0) {
  if (depth > kMaxTermDepth) return std::nullopt;
  if (so::is_n(t)) {
    const std::string& name = so::name_of(t);
    // Numbers are named in small letters, points in capitals.
    if (name.empty() || name[0] < 'a' || name[0] > 'z') return std::nullopt;
    if (!drawn_too && facts().picture.obj.find_named(name, [](const fact::obj&) { return true; })) return std::nullopt;
    const auto v = task_number(name);
    if (!v) return std::nullopt;
    return so::z(*v);
  }
  if (!t.is_compound()) return std::nullopt;
  // The arguments are copied only from the first that names a number on.
  const auto& items = t.items();
  std::vector<Term> args;
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto y = with_task_numbers(items[i], drawn_too, depth + 1);
    if (!y && args.empty()) continue;
    if (args.empty()) args.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(i));
    args.push_back(y ? std::move(*y) : items[i]);
  }
  if (args.empty()) return std::nullopt;
  return Term::compound(t.functor(), std::move(args));
}

// The current value of a size, a number of the task standing for its name.
std::optional<Term> size_value(const Term& t) {
  if (auto v = transform(t)) return v;
  if (auto named = with_task_numbers(t)) return transform(*named);
  return std::nullopt;
}

}  // namespace

bool idgroesse(const Term& a, const Term& b) {
  // Rule 1: the current values; B is evaluated only after A was.
  if (auto va = size_value(a)) {
    auto vb = size_value(b);
    double x, y;
    if (vb && ao::match_r(*va, x) && ao::match_r(*vb, y) && std::fabs(x - y) < kValueBound) return true;
  }
  // Rule 2: the normal form of A, B as it is.
  if (auto n = prover::vereinfache(a); n && *n == b) return true;
  double x;
  std::string name;
  Term p, q, r;
  if (so::match_z(a, x)) {  // rule 3: a measured object defined as B
    for (const auto& o : facts().picture.obj) {
      double v;
      if (ao::match_r(o.val, v) && std::fabs(x - v) < kMeasureBound && prover::id(b, o.def)) return true;
    }
  } else if (so::match_n(a, name)) {  // rule 4: the object named A is defined as B
    if (find_obj(name, [&](const fact::obj& o) { return prover::id(b, o.def); })) return true;
  } else if (so::match_z(b, x) && (so::match_l(a, p, q) || a.is(at::w, 3))) {  // rules 5 and 6
    const Term magnitude = a.is(at::l, 2) ? so::s(p, q) : a;
    if (berbar({}, magnitude, b)) return true;
  }
  if (prover::id(a, b)) return true;  // rule 7
  Term a1, b1;
  return so::match_neg(a, a1) && so::match_neg(b, b1) && prover::id(a1, b1);  // rule 8
}

Term task_numbers_as_values(const Term& t, bool drawn_too) { return with_task_numbers(t, drawn_too).value_or(t); }

// ---- Identity of loci -----------------------------------------------------------

namespace {

// The line of a perpendicular or a parallel: a ray h(A, B) stands for its
// line g(A, B).
Term line_of_ray(const Term& t) {
  Term a, b;
  return so::match_h(t, a, b) ? so::g(a, b) : t;
}

// The angle W measures a right angle now.
bool right_angle(const Term& w) {
  const auto v = transform(w);
  double x = 0;
  return v && ao::match_r(*v, x) && std::fabs(x - 90.0) < kValueBound;
}

}  // namespace

bool idOrt(const Term& first, const Term& second) {
  if (first == second) return true;  // rule 1
  if (!first.is_compound() || !second.is_compound() || first.functor() != second.functor() ||
      first.arity() != second.arity())
    return false;
  const Term& x = first;
  const Term& y = second;
  if ((x.is(at::h, 2) || x.is(at::g, 2))) return prover::id(x, y);                      // rules 2, 3
  // A perpendicular or parallel to a ray is the one to the ray's line.
  if (x.is(at::ortho, 2) || x.is(at::par, 2))
    return x[0] == y[0] && prover::id(line_of_ray(x[1]), line_of_ray(y[1]));  // rules 4, 5
  if (x.is(at::paral, 3)) return x[2] == y[2] && prover::id(so::h(x[0], x[1]), so::h(y[0], y[1]));  // rule 6
  if (x.is(at::kr, 2)) return x[0] == y[0] && idgroesse(x[1], y[1]);  // rule 7
  // Two circles about one centre through points that the task makes as far
  // from it are one circle.
  if (x.is(at::k, 2)) return x[0] == y[0] && (x[1] == y[1] || bewbar(so::kgr(so::s(x[0], x[1]), so::s(y[0], y[1]))));
  if (x.is(at::hg, 2)) {                                                // rule 8: rays as terms
    if (!x[0].is(at::h, 2) || !y[0].is(at::h, 2)) return false;
    return x[0][1] == y[0][1] && x[0][0] == y[0][0] && idgroesse(x[1], y[1]);
  }
  // rule 9; a perpendicular bisector, like a Thales circle, is the same whichever end comes first
  if (x.is(at::thales, 2) || x.is(at::ms, 2)) return prover::id(so::s(x[0], x[1]), so::s(y[0], y[1]));
  if (x.is(at::fasskr, 3)) {  // rule 10, then 11: the angles compared unchanged in both
    if (x[1] == y[1] && x[0] == y[0] && idgroesse(x[2], y[2])) return true;
    // The arc over BA is the mirror image of the arc over AB in the line AB,
    // the same circle only at a right angle, where both are its Thales circle.
    return x[0] == y[1] && x[1] == y[0] && right_angle(x[2]) && idgroesse(x[2], y[2]);
  }
  return false;
}

// ---- Incompatible loci ----------------------------------------------------------

namespace {

bool kol(std::initializer_list<Term> points) { return prover::kol(std::vector<Term>(points)); }

// The ray h(P, Q) that a turned ray hg(h(P, Q), W) turns.
bool turned(const Term& t, Term& p, Term& q, Term& w) {
  Term h;
  return so::match_hg(t, h, w) && so::match_h(h, p, q);
}

bool touches(const Term& m, const Term& x, const Term& c) {
  return bewbar(so::ortho_rel(so::g(m, x), so::g(c, x))).has_value();
}

// The table of incompatible pairs, FIRST and SECOND in this order.
bool unvertr(const Term& x, const Term& first, const Term& second) {
  Term a, b, c, d, p, q, w, p2, q2, w2, r, g, s, hh;
  if (so::match_h(first, a, b) && so::match_h(second, c, d)) return kol({a, b, c, d});  // 1
  if (so::match_g(first, a, b) && so::match_h(second, c, d)) return kol({a, b, c, d});  // 2
  if (turned(first, p, q, w)) {
    if (so::match_g(second, c, d) || so::match_h(second, c, d)) return kol({p, c, d});  // 3, 4
    if (turned(second, p2, q2, w2)) return p2 == p || kol({x, p, p2});                   // 5, 6
    if (so::match_ortho(second, r, g)) {
      if (r == p && so::match_g(g, c, d) && kol({p, c, d})) return true;  // 7
      double angle;
      return r == p && so::match_z(w, angle) && std::fabs(angle) == static_cast<double>(90) &&
             prover::id(g, so::g(p, q));  // 8
    }
    if (so::match_par(second, r, g)) return r == p;  // 9
    return false;
  }
  if (so::match_ortho(first, r, g)) {
    if (so::match_g(second, c, d) || so::match_h(second, c, d)) return kol({x, r, c, d});  // 10, 11
    if (so::match_ortho(second, s, hh)) return kol({x, r, s});                             // 12
    if (turned(second, p, q, w)) return kol({r, p, x});                                    // 13
    return false;
  }
  if (so::match_par(first, r, g)) {
    if (so::match_g(second, c, d) || so::match_h(second, c, d)) return kol({x, r, c, d});  // 14, 15
    return false;
  }
  Term m, l, n, l2;
  if (so::match_kr(first, m, l)) {
    if (so::match_k(second, n, q)) return n == m;                       // 16
    if (so::match_kr(second, n, l2)) return kol({x, m, n});             // 18
    if (so::match_g(second, c, d) || so::match_h(second, c, d)) return touches(m, x, c);  // 19, 20
    if (turned(second, p, q, w)) return touches(m, x, p);               // 21
    return false;
  }
  if (so::match_k(first, m, q) && so::match_kr(second, n, l)) return n == m;  // 17
  double angle;
  if (so::match_thales(first, a, b) && so::match_fasskr(second, c, d, w) && so::match_z(w, angle))
    return angle == 90.0 && ((c == a && d == b) || (c == b && d == a));  // 22: either way over AB
  return false;
}

}  // namespace

bool unvertraegl(const Term& point, const Term& first, const Term& second) {
  return idOrt(first, second) || unvertr(point, first, second) || unvertr(point, second, first);
}

}  // namespace contutor
