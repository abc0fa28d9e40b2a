#include "prover/onfigure.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "common/facts.h"
#include "kernel/transf.h"
#include "prover/konfig_build.h"

namespace prover {
namespace {

using Pos = std::pair<double, double>;

std::optional<double> number(const Term& t) {
  double x;
  std::string name;
  if (so::match_z(t, x)) return x;
  if (so::match_pr(t, x, name)) return name.empty() ? std::optional<double>(x) : std::nullopt;
  Term a;
  if (so::match_neg(t, a)) {
    auto v = number(a);
    return v ? std::optional<double>(-*v) : std::nullopt;
  }
  return std::nullopt;
}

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
  if (so::match_equ(relation, x, y)) return verdict(size(x), number(y), x.is(at::w, 3));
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
