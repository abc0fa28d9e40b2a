#include "contutor/kgivens.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "common/facts.h"
#include "kernel/transf.h"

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
  Figure(const Term& point, const Term& position, const std::vector<Term>& present)
      : point_(point), position_(position), present_(present) {}

  // Where a point of a given lies; none for a point not drawn.
  std::optional<Pos> at(const Term& t) {
    Pos p;
    if (t == point_) {
      if (!ao::match_p(position_, p.x, p.y)) return std::nullopt;
      named_point_ = true;
      return p;
    }
    if (std::find(present_.begin(), present_.end(), t) == present_.end()) return std::nullopt;
    std::string name;
    if (!so::match_n(t, name)) return std::nullopt;
    const auto v = obj_value(name, at::p);
    if (!v || !ao::match_p(*v, p.x, p.y)) return std::nullopt;
    return p;
  }
  // The last given measured named the point just made.
  bool named_point() const { return named_point_; }
  void next_given() { named_point_ = false; }

 private:
  const Term& point_;
  const Term& position_;
  const std::vector<Term>& present_;
  bool named_point_ = false;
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

// Two lines of the task, parallel or perpendicular: the cross or the dot
// product over the longer of the two pairs of points is how far the end of
// the shorter pair lies off the line of the task. Two points at one place
// make no line.
bool lines_met(const Direction& a, const Direction& b, bool perpendicular) {
  if (!(a.len > kGivenTolerance) || !(b.len > kGivenTolerance)) return false;
  const double off = perpendicular ? a.dx * b.dx + a.dy * b.dy : a.dx * b.dy - a.dy * b.dx;
  return std::fabs(off) / std::max(a.len, b.len) <= kGivenTolerance;
}

Verdict measure(Figure& fig, const Term& given) {
  Term lhs, rhs;
  double value = 0;
  if (so::match_equ(given, lhs, rhs) && so::match_z(rhs, value)) {
    if (lhs.is(at::s, 2)) {
      const auto d = length(fig, lhs);
      if (!d) return Verdict::no_measure;
      return verdict(std::fabs(*d - value * get_streckf()) <= kGivenTolerance);
    }
    if (lhs.is(at::w, 3)) {
      const auto a = angle(fig, lhs);
      if (!a) return Verdict::no_measure;
      return verdict(angle_met(*a, value * std::numbers::pi / 180));
    }
    return Verdict::no_measure;
  }
  if (so::match_kgr(given, lhs, rhs)) {
    if (lhs.is(at::s, 2) && rhs.is(at::s, 2)) {
      const auto d1 = length(fig, lhs), d2 = length(fig, rhs);
      if (!d1 || !d2) return Verdict::no_measure;
      return verdict(std::fabs(*d1 - *d2) <= kGivenTolerance);
    }
    if (lhs.is(at::w, 3) && rhs.is(at::w, 3)) {
      const auto a1 = angle(fig, lhs), a2 = angle(fig, rhs);
      if (!a1 || !a2) return Verdict::no_measure;
      return verdict(angle_met(Angle{a1->radians, std::min(a1->arm, a2->arm)}, a2->radians));
    }
    return Verdict::no_measure;
  }
  const bool par = so::match_par_rel(given, lhs, rhs);
  if (par || so::match_ortho_rel(given, lhs, rhs)) {
    const auto d1 = direction(fig, lhs), d2 = direction(fig, rhs);
    if (!d1 || !d2) return Verdict::no_measure;
    return verdict(lines_met(*d1, *d2, !par));
  }
  return Verdict::no_measure;
}

}  // namespace

bool meets_givens(const Term& point, const std::vector<Term>& present) {
  std::string name;
  if (!so::match_n(point, name)) return true;
  const auto position = obj_value(name, at::p);
  return !position || meets_givens_at(point, *position, present);
}

GivenVerdict measure_given_on_figure(const Term& given) {
  std::vector<Term> points;
  for (const auto& o : facts().picture.obj) {
    Term p = so::n(o.name);
    if (o.val.is(at::p, 2) && std::find(points.begin(), points.end(), p) == points.end()) points.push_back(std::move(p));
  }
  // No point is the one just made: nil names none.
  const Term none = so::nil();
  Figure fig(none, none, points);
  return measure(fig, given);
}

bool meets_givens_at(const Term& point, const Term& position, const std::vector<Term>& present) {
  const fact::aufg* task = facts().picture.aufg.get();
  if (!task) return true;
  Figure fig(point, position, present);
  for (const Term& given : task->givens) {
    fig.next_given();
    const Verdict v = measure(fig, given);
    if (v == Verdict::missed && fig.named_point()) return false;
  }
  return true;
}

}  // namespace contutor::kontutor
