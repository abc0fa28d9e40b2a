#include "prover/onfigure.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "common/facts.h"
#include "kernel/transf.h"
#include "prover/konfig_build.h"

namespace prover {
namespace {

using Pos = std::pair<double, double>;

std::optional<double> length(const Term& s) {
  if (!s.is(at::s, 2)) return std::nullopt;
  const auto a = place_of(s[0]), b = place_of(s[1]);
  const double unit = get_streckf();
  if (!a || !b || !(unit > 0)) return std::nullopt;
  return std::hypot(a->first - b->first, a->second - b->second) / unit;
}

// The unsigned angle in degrees, 0 to 180; nothing at a leg without length.
std::optional<double> angle(const Term& w) {
  if (!w.is(at::w, 3)) return std::nullopt;
  const auto a = place_of(w[0]), s = place_of(w[1]), b = place_of(w[2]);
  if (!a || !s || !b) return std::nullopt;
  const double ax = a->first - s->first, ay = a->second - s->second, bx = b->first - s->first,
               by = b->second - s->second;
  if ((ax == 0 && ay == 0) || (bx == 0 && by == 0)) return std::nullopt;
  return std::fabs(std::atan2(ax * by - ay * bx, ax * bx + ay * by)) * 180.0 / std::acos(-1.0);
}

std::optional<double> size(const Term& m) {
  if (m.is(at::s, 2)) return length(m);
  if (m.is(at::w, 3)) return angle(m);
  return std::nullopt;
}

// The value of a value term: numbers, monomials, a number object by its
// name, lengths l(X, Y) and angles w(X, Y, Z) measured, and sums,
// differences, products, quotients, negatives and roots of them. None for any
// other term, and for a term nested deeper than a value of the rules is.
constexpr int kMaxDepth = 32;
std::optional<double> value_of(const Term& t, int depth = 0) {
  if (depth > kMaxDepth) return std::nullopt;
  double x = 0;
  std::string name;
  if (so::match_z(t, x)) return x;
  if (so::match_pr(t, x, name)) {
    if (name.empty()) return x;
    const auto v = value_of(so::n(name), depth + 1);
    return v ? std::optional<double>(x * *v) : std::nullopt;
  }
  if (so::match_n(t, name)) {
    const auto v = obj_value(name, at::r);
    if (v && ao::match_r(*v, x)) return x;
    return std::nullopt;
  }
  Term a, b;
  if (so::match_l(t, a, b)) return length(so::s(a, b));
  if (t.is(at::w, 3)) return angle(t);
  if (so::match_neg(t, a)) {
    const auto v = value_of(a, depth + 1);
    return v ? std::optional<double>(-*v) : std::nullopt;
  }
  if (so::match_sqrt(t, a) || so::match_wurzel(t, a)) {
    const auto v = value_of(a, depth + 1);
    return v && *v >= 0 ? std::optional<double>(std::sqrt(*v)) : std::nullopt;
  }
  const bool sum = so::match_sum(t, a, b), dif = !sum && so::match_dif(t, a, b),
             prod = !sum && !dif && so::match_prod(t, a, b), quot = !sum && !dif && !prod && so::match_quot(t, a, b);
  if (!sum && !dif && !prod && !quot) return std::nullopt;
  const auto va = value_of(a, depth + 1), vb = value_of(b, depth + 1);
  if (!va || !vb || (quot && *vb == 0)) return std::nullopt;
  return sum ? *va + *vb : dif ? *va - *vb : prod ? *va * *vb : *va / *vb;
}

// The distance of point P from the line g(A, B), in units.
std::optional<double> distance(const Term& m) {
  Term p, g;
  if (!so::match_abst(m, p, g) || !g.is(at::g, 2)) return std::nullopt;
  const auto x = place_of(p), a = place_of(g[0]), b = place_of(g[1]);
  const double unit = get_streckf();
  if (!x || !a || !b || !(unit > 0)) return std::nullopt;
  const double dx = b->first - a->first, dy = b->second - a->second, d = std::hypot(dx, dy);
  if (d == 0) return std::nullopt;
  return std::fabs(dx * (x->second - a->second) - dy * (x->first - a->first)) / d / unit;
}

// A magnitude's own measure: a length, an angle, a distance from a line.
std::optional<double> magnitude(const Term& m) {
  if (m.is(at::abst, 2)) return distance(m);
  return size(m);
}

bool agree(double x, double y, bool is_angle) {
  auto close = [](double u, double v) { return std::fabs(u - v) <= 1e-6 * std::max(1e-6, std::fabs(u) + std::fabs(v)); };
  return close(x, y) || (is_angle && close(360 - x, y));
}

OnFigure verdict(const std::optional<double>& x, const std::optional<double>& y, bool is_angle) {
  if (!x || !y) return OnFigure::unknown;
  return agree(*x, *y, is_angle) ? OnFigure::holds : OnFigure::fails;
}

std::optional<Pos> direction(const Term& g) {
  if (!g.is(at::g, 2)) return std::nullopt;
  const auto a = place_of(g[0]), b = place_of(g[1]);
  if (!a || !b) return std::nullopt;
  const double dx = b->first - a->first, dy = b->second - a->second, d = std::hypot(dx, dy);
  if (d == 0) return std::nullopt;
  return Pos{dx / d, dy / d};
}

// ABCD is a parallelogram: B - A = C - D, and its corners lie on no line.
OnFigure parallelogram(const Term& a, const Term& b, const Term& c, const Term& d) {
  const auto pa = place_of(a), pb = place_of(b), pc = place_of(c), pd = place_of(d);
  if (!pa || !pb || !pc || !pd) return OnFigure::unknown;
  const double ux = pb->first - pa->first, uy = pb->second - pa->second, vx = pd->first - pa->first,
               vy = pd->second - pa->second;
  const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy), longer = std::max(lu, lv);
  if (!(std::min(lu, lv) > 0)) return OnFigure::fails;
  const double gap = std::hypot(pb->first - pa->first + pd->first - pc->first, pb->second - pa->second + pd->second - pc->second);
  const bool closes = gap <= 1e-6 * longer;
  const bool flat = std::fabs(ux * vy - uy * vx) <= 1e-6 * lu * lv;
  return closes && !flat ? OnFigure::holds : OnFigure::fails;
}

}  // namespace

OnFigure on_figure(const Term& relation) {
  Term x, y;
  if (so::match_kgr(relation, x, y)) {
    if (x.is(at::dr, 3) && y.is(at::dr, 3)) {
      OnFigure out = OnFigure::holds;
      for (int i = 0; i < 3; ++i) {
        const OnFigure v =
            verdict(length(so::s(x[i], x[(i + 1) % 3])), length(so::s(y[i], y[(i + 1) % 3])), false);
        if (v == OnFigure::fails) return v;
        if (v == OnFigure::unknown) out = v;
      }
      return out;
    }
    if (x.is(at::s, 2) && y.is(at::s, 2)) return verdict(length(x), length(y), false);
    if (x.is(at::w, 3) && y.is(at::w, 3)) return verdict(angle(x), angle(y), true);
    return OnFigure::unknown;
  }
  if (so::match_equ(relation, x, y)) return verdict(magnitude(x), value_of(y), x.is(at::w, 3));
  // A magnitude alone says the deduction knows its value: it holds where the
  // figure has it.
  if (relation.is(at::s, 2) || relation.is(at::l, 2) || relation.is(at::w, 3) || relation.is(at::abst, 2)) {
    const Term m = relation.is(at::l, 2) ? so::s(relation[0], relation[1]) : relation;
    return magnitude(m) ? OnFigure::holds : OnFigure::unknown;
  }
  Term a, b, c, d;
  if (so::match_parallelogramm(relation, a, b, c, d)) return parallelogram(a, b, c, d);
  if (so::match_mp(relation, x, y) && y.is(at::s, 2)) {
    // M is the midpoint of AB: as far from A as from B, and between them.
    const auto m = place_of(x), pa = place_of(y[0]), pb = place_of(y[1]);
    if (!m || !pa || !pb) return OnFigure::unknown;
    const double off = std::hypot(pa->first + pb->first - 2 * m->first, pa->second + pb->second - 2 * m->second);
    const double span = std::hypot(pa->first - pb->first, pa->second - pb->second);
    return span > 0 && off <= 1e-6 * span ? OnFigure::holds : OnFigure::fails;
  }
  if (relation.is(at::par_rel, 2) || relation.is(at::ortho_rel, 2)) {
    const auto d1 = direction(relation[0]), d2 = direction(relation[1]);
    if (!d1 || !d2) return OnFigure::unknown;
    const double v = relation.is(at::par_rel) ? d1->first * d2->second - d1->second * d2->first
                                              : d1->first * d2->first + d1->second * d2->second;
    return std::fabs(v) < 1e-6 ? OnFigure::holds : OnFigure::fails;
  }
  return OnFigure::unknown;
}

}  // namespace prover
