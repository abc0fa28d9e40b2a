// The soundness check of deduction lines: every line is checked on the
// figure's coordinates (equal lengths, equal angles, values of lengths and
// angles, parallels, perpendiculars, triangle congruences, parallelograms,
// distances). A line whose kind it cannot measure counts as unchecked.
#pragma once

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "figures.h"

namespace soundness {

using figs::P;

// The number a value term stands for: numbers and the arithmetic on them;
// nothing for names and other terms.
inline std::optional<double> number(const Term& t) {
  double x;
  std::string name;
  if (so::match_z(t, x)) return x;
  if (so::match_pr(t, x, name)) {
    if (name.empty()) return x;
    return std::nullopt;
  }
  if (t.arity() == 1 && t.is(at::neg)) {
    auto a = number(t[0]);
    if (!a) return std::nullopt;
    return -*a;
  }
  if (t.arity() != 2) return std::nullopt;
  if (!(t.is(at::sum) || t.is(at::dif) || t.is(at::prod) || t.is(at::quot))) return std::nullopt;
  auto a = number(t[0]);
  if (!a) return std::nullopt;
  auto b = number(t[1]);
  if (!b) return std::nullopt;
  if (t.is(at::sum)) return *a + *b;
  if (t.is(at::dif)) return *a - *b;
  if (t.is(at::prod)) return *a * *b;
  return *a / *b;
}

// The length of a segment in units of length, the size of an angle in degrees.
inline std::optional<double> measure(const Term& t) {
  if (t.is(at::s, 2)) {
    auto a = figs::pos(t[0]), b = figs::pos(t[1]);
    if (!a || !b) return std::nullopt;
    return figs::dist(*a, *b) / figs::unit();
  }
  if (t.is(at::w, 3)) {
    auto a = figs::pos(t[0]), s = figs::pos(t[1]), b = figs::pos(t[2]);
    if (!a || !s || !b) return std::nullopt;
    return figs::angle(*a, *s, *b);
  }
  return std::nullopt;
}

// X and Y agree to 1e-6 of their sum, or of FLOOR where their sum is
// smaller: lengths (kLengthFloor) are compared to their own size down to a
// hair, values and angles to 1e-6 at least.
inline bool near(double x, double y, double floor = 1.0) {
  return std::fabs(x - y) <= 1e-6 * std::max(floor, std::fabs(x) + std::fabs(y));
}
inline constexpr double kLengthFloor = 1e-6;

// The direction of a line g(P, Q) of two points, normalized.
inline std::optional<P> direction(const Term& g) {
  if (!g.is(at::g, 2)) return std::nullopt;
  auto a = figs::pos(g[0]), b = figs::pos(g[1]);
  if (!a || !b) return std::nullopt;
  double d = figs::dist(*a, *b);
  if (d == 0) return std::nullopt;
  return P{(b->x - a->x) / d, (b->y - a->y) / d};
}

enum class Verdict { unchecked, holds, fails };

inline Verdict both(const std::optional<double>& x, const std::optional<double>& y, double floor = 1.0,
                    double slack = 0) {
  if (!x || !y) return Verdict::unchecked;
  return near(*x, *y, floor) || std::fabs(*x - *y) <= slack ? Verdict::holds : Verdict::fails;
}

// A point built from points a hair apart is known to about kPlace px (the
// prover's one place): an angle read off legs that short, or a direction off
// two points that close, turns by that much over the length. The slack in
// degrees of the angle W, in the sine of the line G.
inline constexpr double kPlaceSlack = 1e-6;
inline double leg(const Term& a, const Term& b) {
  auto p = figs::pos(a), q = figs::pos(b);
  return p && q ? figs::dist(*p, *q) : 0;
}
// Of a length in units: its two ends' kPlace.
inline double length_slack(const Term& s) { return s.is(at::s, 2) ? 2 * kPlaceSlack / figs::unit() : 0; }
inline double angle_slack(const Term& w) {
  if (!w.is(at::w, 3)) return 0;
  const double shorter = std::min(leg(w[1], w[0]), leg(w[1], w[2]));
  return shorter > 0 ? kPlaceSlack / shorter * 180 / M_PI : 0;
}
inline double slack(const Term& magnitude) {
  return magnitude.is(at::s, 2) ? length_slack(magnitude) : angle_slack(magnitude);
}
inline double line_slack(const Term& g) {
  const double l = g.is(at::g, 2) ? leg(g[0], g[1]) : 0;
  return l > 0 ? kPlaceSlack / l : 0;
}
inline double floor_of(const Term& magnitude) { return magnitude.is(at::s, 2) ? kLengthFloor : 1.0; }

inline Verdict check(const Term& st, const Term& value) {
  if (st.is(at::s, 2) || st.is(at::w, 3)) {
    if (value == so::nil()) return Verdict::unchecked;
    return both(measure(st), number(value), floor_of(st), slack(st));
  }
  if (st.is(at::kgr, 2)) {
    const Term &x = st[0], &y = st[1];
    if (x.is(at::dr, 3) && y.is(at::dr, 3)) {
      for (int i = 0; i < 3; ++i) {
        const Term sx = so::s(x[i], x[(i + 1) % 3]), sy = so::s(y[i], y[(i + 1) % 3]);
        Verdict v = both(measure(sx), measure(sy), kLengthFloor, slack(sx) + slack(sy));
        if (v != Verdict::holds) return v;
      }
      return Verdict::holds;
    }
    return both(measure(x), measure(y), floor_of(x), slack(x) + slack(y));
  }
  if (st.is(at::par_rel, 2) || st.is(at::ortho_rel, 2)) {
    auto d1 = direction(st[0]), d2 = direction(st[1]);
    if (!d1 || !d2) return Verdict::unchecked;
    double v = st.is(at::par_rel) ? d1->x * d2->y - d1->y * d2->x : d1->x * d2->x + d1->y * d2->y;
    return std::fabs(v) < 1e-6 + line_slack(st[0]) + line_slack(st[1]) ? Verdict::holds : Verdict::fails;
  }
  if (st.is(at::parallelogramm, 4)) {
    std::optional<P> c[4];
    for (int i = 0; i < 4; ++i) {
      c[i] = figs::pos(st[i]);
      if (!c[i]) return Verdict::unchecked;
    }
    double ex = c[0]->x - c[1]->x + c[2]->x - c[3]->x, ey = c[0]->y - c[1]->y + c[2]->y - c[3]->y;
    double area = (c[1]->x - c[0]->x) * (c[3]->y - c[0]->y) - (c[1]->y - c[0]->y) * (c[3]->x - c[0]->x);
    return std::hypot(ex, ey) < 1e-6 * 600 && std::fabs(area) > 1e-6 ? Verdict::holds : Verdict::fails;
  }
  if (st.is(at::abst, 2)) {
    auto p = figs::pos(st[0]);
    auto d = direction(st[1]);
    auto v = number(value);
    if (!p || !d || !v) return Verdict::unchecked;
    auto q = figs::pos(st[1][0]);
    double dist = std::fabs((p->x - q->x) * d->y - (p->y - q->y) * d->x) / figs::unit();
    return near(dist, *v) ? Verdict::holds : Verdict::fails;
  }
  return Verdict::unchecked;
}

// The result of checking a deduction table.
struct Report {
  int lines = 0, checked = 0;
  std::map<std::string, int> fired;  // derived lines per rule
  std::vector<std::string> false_lines;
};

inline void check_table(Report& r) {
  for (const fact::zeile& z : facts().picture.zeile) {
    ++r.lines;
    if (z.level > 0) ++r.fired[z.rule];
    Verdict v = check(z.statement, z.value);
    if (v == Verdict::unchecked) continue;
    ++r.checked;
    if (v == Verdict::fails)
      r.false_lines.push_back(z.rule + " (level " + std::to_string(z.level) + "): " + z.statement.debug() +
                              " = " + z.value.debug() + " from " + Term::list(z.premises).debug());
  }
}

}  // namespace soundness
