#include "contutor/kgivens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "common/facts.h"
#include "contutor/kplace.h"
#include "conexpert/expert_state.h"
#include "kernel/transf.h"
#include "prover/tables.h"

namespace contutor::kontutor {

namespace {

struct Pos {
  double x = 0, y = 0;
};

double dist(Pos a, Pos b) { return std::hypot(b.x - a.x, b.y - a.y); }

// What a given is, measured: met, not met, or nothing to measure.
using Verdict = GivenVerdict;

Verdict verdict(bool met) { return met ? Verdict::met : Verdict::missed; }

// The positions of the point just made and of the drawn points, as a given
// asks for them.
class Figure {
 public:
  Figure(const Term& point, const Term& position, const std::vector<Term>& present, bool exact = false)
      : point_(point), position_(position), present_(present), exact_(exact) {}
  // Lengths and angles hold only within kExactGiven.
  bool exact() const { return exact_; }

  // A point of the task not drawn stands where the task figure placed on
  // the drawing has it, once the drawn points fix that place (kplace.h).
  void place_undrawn() { placed_ = true; }
  // Where a point of a given lies; none for a point not drawn (and not placed).
  std::optional<Pos> at(const Term& t) {
    Pos p;
    if (t == point_) {
      if (!ao::match_p(position_, p.x, p.y)) return std::nullopt;
      named_point_ = true;
      return p;
    }
    if (std::find(present_.begin(), present_.end(), t) == present_.end()) {
      if (!placed_) return std::nullopt;
      const auto place = task_place_on_drawing(t);
      if (!place || !place->fixed) return std::nullopt;
      std::string own;
      if (so::match_n(point_, own) &&
          std::find(place->built_from.begin(), place->built_from.end(), own) != place->built_from.end())
        moved_point_ = true;
      return Pos{place->x, place->y};
    }
    std::string name;
    if (!so::match_n(t, name)) return std::nullopt;
    const auto v = obj_value(name, at::p);
    if (!v || !ao::match_p(*v, p.x, p.y)) return std::nullopt;
    return p;
  }
  // The last given measured named the point just made.
  bool named_point() const { return named_point_; }
  // ... or a point placed by the task figure that is built from it.
  bool moved_by_point() const { return named_point_ || moved_point_; }
  void next_given() { named_point_ = moved_point_ = false; }

 private:
  const Term& point_;
  const Term& position_;
  const std::vector<Term>& present_;
  bool exact_ = false;
  bool placed_ = false;
  bool named_point_ = false, moved_point_ = false;
};

// The length of s(X, Y) in window units.
std::optional<double> length(Figure& fig, const Term& segment) {
  Term x, y;
  if (!so::match_s(segment, x, y)) return std::nullopt;
  const auto px = fig.at(x), py = fig.at(y);
  if (!px || !py) return std::nullopt;
  return dist(*px, *py);
}

// The angle w(A, S, B) in radians, with its shorter arm: a small angle error
// moves the end of that arm least, so the arm turns it into window units.
struct Angle {
  double radians = 0, arm = 0;
};
std::optional<Angle> angle(Figure& fig, const Term& w) {
  Term a, s, b;
  if (!so::match_w(w, a, s, b)) return std::nullopt;
  const auto pa = fig.at(a), ps = fig.at(s), pb = fig.at(b);
  if (!pa || !ps || !pb) return std::nullopt;
  const double ux = pa->x - ps->x, uy = pa->y - ps->y, vx = pb->x - ps->x, vy = pb->y - ps->y;
  return Angle{std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy), std::min(dist(*ps, *pa), dist(*ps, *pb))};
}

// The direction of the line g(X, Y) and the distance of its two points.
struct Direction {
  double dx = 0, dy = 0, len = 0;
};
std::optional<Direction> direction(Figure& fig, const Term& line) {
  Term x, y;
  if (!so::match_g(line, x, y)) return std::nullopt;
  const auto px = fig.at(x), py = fig.at(y);
  if (!px || !py) return std::nullopt;
  return Direction{py->x - px->x, py->y - px->y, dist(*px, *py)};
}

bool angle_met(const Angle& a, double radians) {
  // An arm of no length makes no angle of the task.
  return a.arm > kGivenTolerance && std::fabs(a.radians - radians) * a.arm <= kGivenTolerance;
}

bool exact_angle_met(const Angle& a, double degrees) {
  return a.arm > kGivenTolerance && std::fabs(a.radians * 180 / std::numbers::pi - degrees) <= kExactGiven;
}

// Two lines of the task, parallel or perpendicular: the cross or the dot
// product over the longer of the two pairs of points is how far the end of
// the shorter pair lies off the line of the task. Two points at one place
// make no line.
bool lines_met(const Direction& a, const Direction& b, bool perpendicular) {
  if (!(a.len > kGivenTolerance) || !(b.len > kGivenTolerance)) return false;
  const double off = perpendicular ? a.dx * b.dx + a.dy * b.dy : a.dx * b.dy - a.dy * b.dx;
  return std::fabs(off) / std::max(a.len, b.len) <= kGivenTolerance;
}

// The value of a magnitude's term: a number, a number drawn by its name (or,
// not drawn, the task figure's number of that name), a
// length l(X, Y) in units or an angle w(X, Y, Z) in degrees measured on the
// figure, and sums, differences, products, quotients, negatives and square
// roots of them. None for any other term, for a number not drawn and for
// points not drawn. Terms nest no deeper than a typed relation does.
constexpr int kMaxTermDepth = 32;
std::optional<double> value_of(Figure& fig, const Term& t, int depth = 0) {
  if (depth > kMaxTermDepth) return std::nullopt;
  double x = 0;
  if (so::match_z(t, x)) return x;
  std::string name;
  if (so::match_n(t, name)) {
    const auto v = obj_value(name, at::r);
    if (v && ao::match_r(*v, x)) return x;
    // A number of the task that the student's figure lacks: the student
    // cannot draw it under its name, and its value stands for it.
    if (!v && !facts().picture.obj.find_named(name, [](const fact::obj&) { return true; })) return task_number(name);
    return std::nullopt;
  }
  Term a, b, c;
  if (so::match_l(t, a, b)) {
    const auto d = length(fig, so::s(a, b));
    if (!d) return std::nullopt;
    return *d / get_streckf();
  }
  if (so::match_w(t, a, b, c)) {
    const auto w = angle(fig, t);
    if (!w) return std::nullopt;
    return w->radians * 180 / std::numbers::pi;
  }
  if (so::match_neg(t, a)) {
    const auto v = value_of(fig, a, depth + 1);
    if (!v) return std::nullopt;
    return -*v;
  }
  if (so::match_sqrt(t, a) || so::match_wurzel(t, a)) {
    const auto v = value_of(fig, a, depth + 1);
    if (!v || *v < 0) return std::nullopt;
    return std::sqrt(*v);
  }
  const bool sum = so::match_sum(t, a, b), dif = !sum && so::match_dif(t, a, b),
             prod = !sum && !dif && so::match_prod(t, a, b), quot = !sum && !dif && !prod && so::match_quot(t, a, b);
  if (!sum && !dif && !prod && !quot) return std::nullopt;
  const auto va = value_of(fig, a, depth + 1), vb = value_of(fig, b, depth + 1);
  if (!va || !vb) return std::nullopt;
  if (sum) return *va + *vb;
  if (dif) return *va - *vb;
  if (prod) return *va * *vb;
  if (std::fabs(*vb) < 1e-12) return std::nullopt;
  return *va / *vb;
}

// The sides of a triangle dr(X, Y, Z): XY, YZ, XZ.
std::optional<std::array<double, 3>> sides(Figure& fig, const Term& triangle) {
  Term x, y, z;
  if (!so::match_dr(triangle, x, y, z)) return std::nullopt;
  const auto a = length(fig, so::s(x, y)), b = length(fig, so::s(y, z)), c = length(fig, so::s(x, z));
  if (!a || !b || !c) return std::nullopt;
  return std::array<double, 3>{*a, *b, *c};
}

Verdict measure(Figure& fig, const Term& given) {
  Term lhs, rhs;
  if (so::match_equ(given, lhs, rhs)) {
    if (lhs.is(at::s, 2)) {
      const auto d = length(fig, lhs);
      if (!d) return Verdict::no_measure;
      const auto value = value_of(fig, rhs);
      if (!value) return Verdict::no_measure;
      if (fig.exact()) return verdict(std::fabs(*d / get_streckf() - *value) <= kExactGiven);
      return verdict(std::fabs(*d - *value * get_streckf()) <= kGivenTolerance);
    }
    if (lhs.is(at::w, 3)) {
      const auto a = angle(fig, lhs);
      if (!a) return Verdict::no_measure;
      const auto value = value_of(fig, rhs);
      if (!value) return Verdict::no_measure;
      if (fig.exact()) return verdict(exact_angle_met(*a, *value));
      return verdict(angle_met(*a, *value * std::numbers::pi / 180));
    }
    return Verdict::no_measure;
  }
  if (so::match_kgr(given, lhs, rhs)) {
    if (lhs.is(at::s, 2) && rhs.is(at::s, 2)) {
      const auto d1 = length(fig, lhs), d2 = length(fig, rhs);
      if (!d1 || !d2) return Verdict::no_measure;
      if (fig.exact()) return verdict(std::fabs(*d1 - *d2) / get_streckf() <= kExactGiven);
      return verdict(std::fabs(*d1 - *d2) <= kGivenTolerance);
    }
    if (lhs.is(at::w, 3) && rhs.is(at::w, 3)) {
      const auto a1 = angle(fig, lhs), a2 = angle(fig, rhs);
      if (!a1 || !a2) return Verdict::no_measure;
      const Angle first{a1->radians, std::min(a1->arm, a2->arm)};
      if (fig.exact()) return verdict(exact_angle_met(first, a2->radians * 180 / std::numbers::pi));
      return verdict(angle_met(first, a2->radians));
    }
    // Congruent triangles: the sides of the corners in the order written.
    if (lhs.is(at::dr, 3) && rhs.is(at::dr, 3)) {
      const auto t1 = sides(fig, lhs), t2 = sides(fig, rhs);
      if (!t1 || !t2) return Verdict::no_measure;
      bool met = true;
      for (std::size_t i = 0; i < 3; ++i) met = met && std::fabs((*t1)[i] - (*t2)[i]) <= kGivenTolerance;
      return verdict(met);
    }
    return Verdict::no_measure;
  }
  Term a, b, c, d;
  if (so::match_parallelogramm(given, a, b, c, d)) {
    // ABCD is a parallelogram when B - A = C - D, and no line holds its corners.
    const auto pa = fig.at(a), pb = fig.at(b), pc = fig.at(c), pd = fig.at(d);
    if (!pa || !pb || !pc || !pd) return Verdict::no_measure;
    const bool closes = dist(Pos{pb->x - pa->x + pd->x, pb->y - pa->y + pd->y}, *pc) <= kGivenTolerance;
    const double ux = pb->x - pa->x, uy = pb->y - pa->y, vx = pd->x - pa->x, vy = pd->y - pa->y;
    const double longer = std::max(std::hypot(ux, uy), std::hypot(vx, vy));
    const bool flat = !(longer > kGivenTolerance) || std::fabs(ux * vy - uy * vx) / longer <= kGivenTolerance;
    return verdict(closes && !flat);
  }
  const bool par = so::match_par_rel(given, lhs, rhs);
  if (par || so::match_ortho_rel(given, lhs, rhs)) {
    const auto d1 = direction(fig, lhs), d2 = direction(fig, rhs);
    if (!d1 || !d2) return Verdict::no_measure;
    return verdict(lines_met(*d1, *d2, !par));
  }
  return Verdict::no_measure;
}

// The task's points that GIVEN names, n(Name) found anywhere in it that the
// task figure has a place for, and whether it names POINT.
void task_points_of(const Term& given, const Term& point, std::vector<Term>& out, bool& names_point, int depth = 0) {
  if (depth > kMaxTermDepth) return;
  if (given == point) names_point = true;
  if (given.is(at::n, 1)) {
    if (prover::configuration_facts().punkt2.any([&](const fact::punkt2& p) { return p.point == given; }))
      out.push_back(given);
    return;
  }
  if (!given.is_compound() && !given.is_list()) return;
  for (const Term& t : given.items()) task_points_of(t, point, out, names_point, depth + 1);
}

// A given that names POINT and besides it only drawn points or points that
// the task figure placed on the drawing has, but has no measure here (a
// place that the drawn points do not fix yet is none): it ties the point to
// the figure without a verdict.
bool ties_unmeasured(const Term& given, const Term& point, const std::vector<Term>& present) {
  std::vector<Term> points;
  bool names_point = false;
  task_points_of(given, point, points, names_point);
  if (!names_point) return false;
  return std::all_of(points.begin(), points.end(), [&](const Term& t) {
    return t == point || std::find(present.begin(), present.end(), t) != present.end() ||
           task_place_on_drawing(t).has_value();
  });
}

// The task figure's place of a task point.
std::optional<Pos> task_place(const Term& point) {
  const fact::punkt2* p =
      prover::configuration_facts().punkt2.find([&](const fact::punkt2& x) { return x.point == point; });
  Pos at;
  if (!p || !ao::match_p(p->coord, at.x, at.y)) return std::nullopt;
  return at;
}

// POINT at AT lands on a drawn point of PRESENT that the task figure has at
// another place than POINT.
bool on_other_drawn_point(const Term& point, Pos at, const std::vector<Term>& present) {
  const auto own = task_place(point);
  for (const Term& t : present) {
    std::string name;
    if (t == point || !so::match_n(t, name)) continue;
    const auto v = obj_value(name, at::p);
    Pos q;
    if (!v || !ao::match_p(*v, q.x, q.y) || dist(at, q) > kGivenTolerance) continue;
    const auto theirs = task_place(t);
    if (!own || !theirs || dist(*own, *theirs) > kGivenTolerance) return true;
  }
  return false;
}

}  // namespace

PointVerdict measure_point(const Term& point, const std::vector<Term>& present) {
  std::string name;
  if (!so::match_n(point, name)) return PointVerdict::met;
  const auto position = obj_value(name, at::p);
  if (!position) return PointVerdict::met;
  return measure_point_at(point, *position, present);
}

PointVerdict measure_point_at(const Term& point, const Term& position, const std::vector<Term>& present) {
  Pos at;
  if (ao::match_p(position, at.x, at.y) && on_other_drawn_point(point, at, present)) return PointVerdict::missed;
  const fact::aufg* task = facts().picture.aufg.get();
  if (!task) return PointVerdict::met;
  Figure fig(point, position, present);
  fig.place_undrawn();
  bool unmeasured = false;
  for (const Term& given : task->givens) {
    fig.next_given();
    const Verdict v = measure(fig, given);
    if (v == Verdict::missed && fig.named_point()) return PointVerdict::missed;
    if (v == Verdict::no_measure && ties_unmeasured(given, point, present)) unmeasured = true;
  }
  return unmeasured ? PointVerdict::unmeasured : PointVerdict::met;
}

bool breaks_a_given(const Term& point, const std::vector<Term>& present) {
  std::string name;
  if (!so::match_n(point, name)) return false;
  const auto position = obj_value(name, at::p);
  const fact::aufg* task = facts().picture.aufg.get();
  if (!position || !task) return false;
  Figure fig(point, *position, present);
  fig.place_undrawn();
  for (const Term& given : task->givens) {
    fig.next_given();
    if (measure(fig, given) == Verdict::missed && fig.moved_by_point()) return true;
  }
  return false;
}

bool meets_givens(const Term& point, const std::vector<Term>& present) {
  return measure_point(point, present) != PointVerdict::missed;
}

bool meets_givens_at(const Term& point, const Term& position, const std::vector<Term>& present) {
  return measure_point_at(point, position, present) != PointVerdict::missed;
}

GivenVerdict measure_given_on_figure(const Term& given, bool exact) {
  std::vector<Term> points;
  for (const auto& o : facts().picture.obj) {
    Term p = so::n(o.name);
    if (o.val.is(at::p, 2) && std::find(points.begin(), points.end(), p) == points.end()) points.push_back(std::move(p));
  }
  // No point is the one just made: nil names none.
  const Term none = so::nil();
  Figure fig(none, none, points, exact);
  return measure(fig, given);
}

}  // namespace contutor::kontutor
