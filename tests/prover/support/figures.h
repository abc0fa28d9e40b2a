// Figures for the prover's tests and benchmark, built through the kernel:
// each object is stored with the value that transform computes, as a
// construction would store it. The reference figures are fixed; the
// generated ones are random triangles and quadrilaterals with midpoints,
// medians, bisectors, perpendiculars, parallels, circles and intersections.
//
// After building: prepare() runs the configuration builder and writes the
// construction givens as level-0 lines, then the figure's measured givens
// (true sizes of some segments and angles, true congruences) are added.
#pragma once

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/facts.h"
#include "kernel/transf.h"
#include "prover/deduce.h"
#include "prover/figtests.h"
#include "prover/konfig_build.h"
#include "prover/recognise.h"
#include "prover/vrules.h"
#include "prover/tables.h"

namespace figs {

using so::n;

// Givens that a generated figure asks for beyond its measured ones, added by add_measured.
inline std::vector<Term>& extra_givens() {
  static std::vector<Term> g;
  return g;
}

inline void clear() {
  extra_givens().clear();
  facts().picture.obj.clear();
  facts().picture.zeile.clear();
  facts().picture.streckfaktor.clear();
  prover::configuration_facts().inz.clear();
  prover::configuration_facts().punktreihe.clear();
  prover::configuration_facts().str.clear();
  prover::configuration_facts().punkt2.clear();
  prover::configuration_facts().prot_rel.clear();
  facts().session.escape.clear();
}

inline void pt(const std::string& name, double x, double y) {
  facts().picture.obj.add({name, so::punkt(), ao::p(x, y)});
}
// Stores NAME = DEF with its value; false (nothing stored) when it has none.
inline bool put(const std::string& name, const Term& def) {
  auto v = transform(def);
  if (!v) return false;
  facts().picture.obj.add({name, def, *v});
  return true;
}

// A point bound to the object ON, placed at (X, Y), as pointing stores it.
inline void on(const std::string& name, const std::string& object, double x, double y) {
  facts().picture.obj.add({name, so::punktauf(n(object)), ao::p(x, y)});
}

struct P {
  double x = 0, y = 0;
};
inline std::optional<P> pos(const Term& point) {
  if (!point.is(at::n, 1)) return std::nullopt;
  const std::string& name = point[0].as_string();
  for (const fact::obj& o : facts().picture.obj) {
    double x, y;
    if (o.name == name && ao::match_p(o.val, x, y)) return P{x, y};
  }
  return std::nullopt;
}
inline double dist(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }
// The unsigned angle at S between the rays to A and to B, in degrees.
inline double angle(P a, P s, P b) {
  double t = std::atan2(a.y - s.y, a.x - s.x) - std::atan2(b.y - s.y, b.x - s.x);
  t = std::fabs(std::remainder(t, 2 * std::acos(-1.0)));
  return t * 180.0 / std::acos(-1.0);
}
inline double unit() { return get_streckf(); }

// The measured size of a segment or an angle, as a given equation.
inline void given_length(const std::string& a, const std::string& b) {
  auto pa = pos(n(a)), pb = pos(n(b));
  if (pa && pb) prover::assertgeg(so::equ(so::s(n(a), n(b)), so::z(dist(*pa, *pb) / unit())));
}
inline void given_angle(const std::string& a, const std::string& s, const std::string& b) {
  auto pa = pos(n(a)), ps = pos(n(s)), pb = pos(n(b));
  if (pa && ps && pb) prover::assertgeg(so::equ(so::w(n(a), n(s), n(b)), so::z(angle(*pa, *ps, *pb))));
}
inline void given(const Term& relation) { prover::assertgeg(relation); }

// Configuration and construction givens.
inline bool prepare() {
  if (!prover::konfig()) return false;
  return prover::folgere();
}

// The admitted rules: the given names in the order of the full list.
inline void admit(const std::vector<std::string>& names) {
  std::vector<std::string> list;
  for (const std::string& r : prover::full_rule_list())
    for (const std::string& a : names)
      if (a == r) list.push_back(r);
  prover::prfrules_facts().bew_regeln.set({list});
}

// The rules of the first 27 places of the rule base.
inline std::vector<std::string> first_rules() {
  const auto& all = prover::rule_base_names();
  return std::vector<std::string>(all.begin(), all.begin() + 27);
}

// ---- reference figures ----------------------------------------------------------------

// A parallelogram ABCD from two parallels, with its diagonals meeting in M.
inline void parallelogram_with_diagonals() {
  clear();
  pt("A", 100, 300);
  pt("B", 320, 300);
  pt("D", 170, 150);
  put("a", so::g(n("A"), n("B")));
  put("d", so::g(n("A"), n("D")));
  put("c", so::par(n("D"), n("a")));
  put("b", so::par(n("B"), n("d")));
  put("C", so::schnp(n("c"), n("b")));
  put("e", so::g(n("A"), n("C")));
  put("f", so::g(n("B"), n("D")));
  put("M", so::schnp(n("e"), n("f")));
}

// A kite ABCD: D is the mirror image of B in the diagonal AC.
inline void kite() {
  clear();
  pt("A", 200, 80);
  pt("B", 320, 170);
  pt("C", 200, 380);
  put("e", so::g(n("A"), n("C")));
  put("o", so::ortho(n("B"), n("e")));
  put("M", so::schnp(n("o"), n("e")));
  put("D", so::ps(n("M"), n("B")));
  put("q", so::poly({n("A"), n("B"), n("C"), n("D")}));
  put("f", so::s(n("B"), n("D")));
}

// A triangle ABC with its three medians meeting in S.
inline void triangle_with_medians() {
  clear();
  pt("A", 80, 350);
  pt("B", 420, 380);
  pt("C", 260, 90);
  put("p", so::poly({n("A"), n("B"), n("C")}));
  put("D", so::mp(n("A"), n("C")));
  put("E", so::mp(n("B"), n("C")));
  put("F", so::mp(n("A"), n("B")));
  put("ma", so::g(n("A"), n("E")));
  put("mb", so::g(n("B"), n("D")));
  put("mc", so::g(n("C"), n("F")));
  put("S", so::schnp(n("ma"), n("mb")));
}

// The nine-point figure of a triangle: vertices, side midpoints, feet of the
// altitudes, orthocentre, midpoints of the segments from the orthocentre to
// the vertices, circumcentre and centroid: 15 points.
inline void nine_point() {
  clear();
  pt("A", 90, 380);
  pt("B", 470, 400);
  pt("C", 300, 90);
  put("a", so::g(n("B"), n("C")));
  put("b", so::g(n("C"), n("A")));
  put("c", so::g(n("A"), n("B")));
  put("Ma", so::mp(n("B"), n("C")));
  put("Mb", so::mp(n("C"), n("A")));
  put("Mc", so::mp(n("A"), n("B")));
  put("ha", so::ortho(n("A"), n("a")));
  put("hb", so::ortho(n("B"), n("b")));
  put("hc", so::ortho(n("C"), n("c")));
  put("Ha", so::schnp(n("ha"), n("a")));
  put("Hb", so::schnp(n("hb"), n("b")));
  put("Hc", so::schnp(n("hc"), n("c")));
  put("H", so::schnp(n("ha"), n("hb")));
  put("Na", so::mp(n("A"), n("H")));
  put("Nb", so::mp(n("B"), n("H")));
  put("Nc", so::mp(n("C"), n("H")));
  put("sa", so::ortho(n("Ma"), n("a")));
  put("sb", so::ortho(n("Mb"), n("b")));
  put("U", so::schnp(n("sa"), n("sb")));
  put("ma", so::g(n("A"), n("Ma")));
  put("mb", so::g(n("B"), n("Mb")));
  put("S", so::schnp(n("ma"), n("mb")));
}

// The reference figures by name.
struct Reference {
  const char* name;
  void (*build)();
};
inline const std::vector<Reference>& reference_figures() {
  static const std::vector<Reference> refs = {{"parallelogram", parallelogram_with_diagonals},
                                              {"kite", kite},
                                              {"medians", triangle_with_medians},
                                              {"nine-point", nine_point}};
  return refs;
}

// ---- generated figures ----------------------------------------------------------------

// Random corners that make a proper triangle: sides of 120 or more, angles of 20 degrees or more.
inline void triangle_corners(std::mt19937& rng, P& a, P& b, P& c) {
  std::uniform_real_distribution<double> u(60, 540);
  for (;;) {
    a = {u(rng), u(rng)}, b = {u(rng), u(rng)}, c = {u(rng), u(rng)};
    if (dist(a, b) < 120 || dist(b, c) < 120 || dist(c, a) < 120) continue;
    if (angle(b, a, c) < 20 || angle(a, b, c) < 20 || angle(a, c, b) < 20) continue;
    return;
  }
}

// A random figure: kind 0 a triangle with some of its midpoints, medians,
// altitudes, a bisector, a parallel and a circle; kind 1 a quadrilateral
// (parallelogram, rectangle, kite, reflected or general with its midpoints)
// with its diagonals. Some true sizes and congruences are added as givens
// after prepare(), by add_measured().
inline void random_figure(std::mt19937& rng, int kind) {
  clear();
  std::bernoulli_distribution coin(0.5);
  P a, b, c;
  triangle_corners(rng, a, b, c);
  pt("A", a.x, a.y);
  pt("B", b.x, b.y);
  pt("C", c.x, c.y);
  if (kind == 0) {
    put("c", so::g(n("A"), n("B")));
    put("a", so::g(n("B"), n("C")));
    put("b", so::g(n("C"), n("A")));
    bool mc = coin(rng), ma = coin(rng), mb = coin(rng);
    if (mc) put("Mc", so::mp(n("A"), n("B")));
    if (ma) put("Ma", so::mp(n("B"), n("C")));
    if (mb) put("Mb", so::mp(n("C"), n("A")));
    if (ma && mb && coin(rng)) {
      put("sa", so::g(n("A"), n("Ma")));
      put("sb", so::g(n("B"), n("Mb")));
      put("S", so::schnp(n("sa"), n("sb")));
    }
    if (coin(rng)) {
      put("hc", so::ortho(n("C"), n("c")));
      put("Hc", so::schnp(n("hc"), n("c")));
    }
    if (coin(rng)) {
      put("ha", so::ortho(n("A"), n("a")));
      put("Ha", so::schnp(n("ha"), n("a")));
    }
    if (coin(rng)) {  // the bisector at A through the midpoint of B and K, K on AC as far from A as B
      put("K", so::pt(so::h(n("A"), n("C")), so::l(n("A"), n("B"))));
      put("Mk", so::mp(n("B"), n("K")));
      put("wa", so::g(n("A"), n("Mk")));
      put("W", so::schnp(n("wa"), n("a")));
      extra_givens().push_back(so::kgr(so::w(n("B"), n("A"), n("W")), so::w(n("W"), n("A"), n("C"))));
      extra_givens().push_back(so::equ(so::w(n("B"), n("A"), n("C")), so::z(angle(b, a, c))));
    }
    if (coin(rng)) {  // the parallel to AB through C
      put("pc", so::par(n("C"), n("c")));
      if (mb) {
        put("pm", so::par(n("Mb"), n("c")));
        put("Q", so::schnp(n("pm"), n("a")));
      }
    }
    if (coin(rng)) {  // the equilateral triangle ABE on AB, from two circles
      put("k1", so::k(n("A"), n("B")));
      put("k2", so::k(n("B"), n("A")));
      put("E", so::schnp(n("k1"), n("k2")));
      put("e", so::poly({n("A"), n("B"), n("E")}));
    }
    if (coin(rng)) {  // the circle about A through B and its point on AC's line
      put("k", so::k(n("A"), n("B")));
      put("L", so::schnp(n("k"), n("b")));
    }
    if (coin(rng)) {  // the mirror image of C in AB's midpoint: a parallelogram ACBR
      if (!mc) put("Mc", so::mp(n("A"), n("B")));
      put("R", so::ps(n("Mc"), n("C")));
      put("q", so::poly({n("A"), n("C"), n("B"), n("R")}));
      put("d", so::s(n("C"), n("R")));
    }
    return;
  }
  // quadrilaterals on the corners A, B, D (the triangle's C renamed D)
  facts().picture.obj.remove_first([](const fact::obj& o) { return o.name == "C"; });
  pt("D", c.x, c.y);
  std::uniform_int_distribution<int> shape(0, 4);
  switch (shape(rng)) {
    case 0:  // parallelogram from two parallels
      put("a", so::g(n("A"), n("B")));
      put("d", so::g(n("A"), n("D")));
      put("c", so::par(n("D"), n("a")));
      put("b", so::par(n("B"), n("d")));
      put("C", so::schnp(n("c"), n("b")));
      break;
    case 1:  // parallelogram: C is the mirror image of A in the midpoint of BD
      put("M", so::mp(n("B"), n("D")));
      put("C", so::ps(n("M"), n("A")));
      put("q", so::poly({n("A"), n("B"), n("C"), n("D")}));
      break;
    case 2:  // rectangle ABCD with AD perpendicular to AB
      facts().picture.obj.remove_first([](const fact::obj& o) { return o.name == "D"; });
      put("a", so::g(n("A"), n("B")));
      put("d", so::ortho(n("A"), n("a")));
      put("b", so::ortho(n("B"), n("a")));
      put("k", so::k(n("A"), so::n("B")));
      put("D", so::schnp(n("k"), n("d")));
      put("c", so::par(n("D"), n("a")));
      put("C", so::schnp(n("c"), n("b")));
      break;
    case 3:  // kite ABDC: C is the mirror image of B in the line AD
      put("e", so::g(n("A"), n("D")));
      put("o", so::ortho(n("B"), n("e")));
      put("M", so::schnp(n("o"), n("e")));
      put("C", so::ps(n("M"), n("B")));
      put("q", so::poly({n("A"), n("B"), n("D"), n("C")}));
      break;
    default:  // a general quadrilateral with the midpoints of its sides
      pt("C", (a.x + b.x + c.x) / 3 + 40, (a.y + b.y + c.y) / 3 + 40);
      put("q", so::poly({n("A"), n("B"), n("C"), n("D")}));
      put("E", so::mp(n("A"), n("B")));
      put("F", so::mp(n("B"), n("C")));
      put("G", so::mp(n("C"), n("D")));
      put("H", so::mp(n("D"), n("A")));
      put("v", so::poly({n("E"), n("F"), n("G"), n("H")}));
      break;
  }
  if (coin(rng) && pos(n("C")) && pos(n("D"))) {
    put("e1", so::g(n("A"), n("C")));
    put("e2", so::g(n("B"), n("D")));
    if (!pos(n("M"))) put("X", so::schnp(n("e1"), n("e2")));
  }
}

// Two points of the figure at one place make it degenerate: its angles and
// orders there are not defined.
inline bool degenerate() {
  std::vector<P> ps;
  for (const fact::obj& o : facts().picture.obj) {
    double x, y;
    if (ao::match_p(o.val, x, y)) ps.push_back({x, y});
  }
  for (std::size_t i = 0; i < ps.size(); ++i)
    for (std::size_t j = i + 1; j < ps.size(); ++j)
      if (dist(ps[i], ps[j]) < 1) return true;
  return false;
}

// Two magnitudes made of the points X and of the points Y, one of X's within
// a hair (1e-2 px) of one of Y's that is another point: their sizes agree
// to about the square of that hair, beyond what a double tells apart,
// whether the construction makes them equal or not.
inline bool a_hair_moved(const std::vector<Term>& x, const std::vector<Term>& y) {
  for (const Term& p : x)
    for (const Term& q : y)
      if (!(p == q) && dist(*pos(p), *pos(q)) <= 1e-2) return true;
  return false;
}

// Some true sizes and congruences of the figure as further givens: lengths of
// joined pairs, angles between joined legs, congruences of equal segments
// and of equal angles, and the distance of a point from a line through the
// foot of its perpendicular. Sizes that differ by less than EQUAL times
// their sum count as equal; no length of SHORTEST px or less, no angle on a
// leg that short, and no angle of SMALLEST degrees or less, is given by its
// value.
inline void add_measured(std::mt19937& rng, double equal = 1e-7, double shortest = 0, double smallest = 0) {
  for (const Term& g : extra_givens()) given(g);
  std::vector<std::pair<Term, Term>> joined;
  prover::gen_str_all([&](const Term& a, const Term& b) {
    bool seen = false;
    for (const auto& [x, y] : joined)
      if ((x == a && y == b) || (x == b && y == a)) seen = true;
    if (!seen && pos(a) && pos(b)) joined.emplace_back(a, b);
    return false;
  });
  if (joined.empty()) return;
  std::uniform_int_distribution<int> count(0, 3);
  std::uniform_int_distribution<std::size_t> pick(0, joined.size() - 1);
  auto name = [](const Term& t) { return t[0].as_string(); };
  // Two given sizes are equal, or differ by more than the prover's comparison
  // passes over (points a hair apart make lengths and angles that differ by
  // less); and where SHORTEST is set, no two magnitudes that a hair's move of
  // a point makes one from the other get one value.
  using Given = std::pair<double, std::vector<Term>>;
  std::vector<Given> lengths_given, angles_given;
  auto apart_from = [equal, shortest](std::vector<Given>& given, double v, std::vector<Term> points) {
    for (const auto& [g, at] : given)
      if (std::fabs(g - v) <= 1e-9 * std::max(g, v) &&
          (std::fabs(g - v) >= equal * (g + v) || (shortest > 0 && a_hair_moved(at, points))))
        return false;
    given.emplace_back(v, std::move(points));
    return true;
  };
  for (int i = count(rng); i > 0; --i) {
    const auto& [a, b] = joined[pick(rng)];
    const double d = dist(*pos(a), *pos(b));
    if (d > shortest && apart_from(lengths_given, d, {a, b})) given_length(name(a), name(b));
  }
  // angles between two joined pairs with a common point
  std::vector<Term> angles;
  for (const auto& [a, b] : joined)
    for (const auto& [c, d] : joined) {
      Term legs[2][2] = {{a, b}, {b, a}};
      Term others[2][2] = {{c, d}, {d, c}};
      for (auto& l : legs)
        for (auto& o : others) {
          if (!(l[0] == o[0]) || l[1] == o[1]) continue;
          if (prover::kollinear(l[1], l[0], o[1])) continue;
          angles.push_back(so::w(l[1], l[0], o[1]));
        }
    }
  std::vector<std::pair<Term, Term>> equal_segments, equal_angles;
  for (std::size_t i = 0; i < joined.size(); ++i)
    for (std::size_t j = i + 1; j < joined.size(); ++j) {
      double x = dist(*pos(joined[i].first), *pos(joined[i].second));
      double y = dist(*pos(joined[j].first), *pos(joined[j].second));
      if (std::fabs(x - y) < equal * (x + y) &&
          (shortest == 0 || !a_hair_moved({joined[i].first, joined[i].second}, {joined[j].first, joined[j].second})))
        equal_segments.emplace_back(so::s(joined[i].first, joined[i].second),
                                    so::s(joined[j].first, joined[j].second));
    }
  auto size = [](const Term& w) { return angle(*pos(w[0]), *pos(w[1]), *pos(w[2])); };
  // An angle's size is read off its legs: on legs of SHORTEST px or less
  // the rounding of the points turns it too far to be a given.
  auto long_legs = [shortest](const Term& w) {
    return dist(*pos(w[1]), *pos(w[0])) > shortest && dist(*pos(w[1]), *pos(w[2])) > shortest;
  };
  for (std::size_t i = 0; i < angles.size(); ++i)
    for (std::size_t j = i + 1; j < angles.size(); ++j) {
      double x = size(angles[i]), y = size(angles[j]);
      if (x > 1 && std::fabs(x - y) < equal * (x + y) &&
          (shortest == 0 || (long_legs(angles[i]) && long_legs(angles[j]) &&
                             !a_hair_moved({angles[i][0], angles[i][1], angles[i][2]},
                                           {angles[j][0], angles[j][1], angles[j][2]}))))
        equal_angles.emplace_back(angles[i], angles[j]);
    }
  if (!angles.empty()) {
    std::uniform_int_distribution<std::size_t> w(0, angles.size() - 1);
    for (int i = count(rng); i > 0; --i) {
      const Term a = angles[w(rng)];
      if (size(a) < 179 && long_legs(a) && (smallest == 0 || (size(a) > smallest && 180 - size(a) > smallest)) &&
          apart_from(angles_given, size(a), {a[0], a[1], a[2]}))
        given_angle(name(a[0]), name(a[1]), name(a[2]));
    }
  }
  for (const auto* pairs : {&equal_segments, &equal_angles}) {
    if (pairs->empty()) continue;
    std::uniform_int_distribution<std::size_t> e(0, pairs->size() - 1);
    for (int i = count(rng); i > 0; --i) {
      const auto& [x, y] = (*pairs)[e(rng)];
      given(so::kgr(x, y));
    }
  }
  // the distance of a corner from the opposite side, where its foot is built
  const char* feet[][3] = {{"C", "A", "B"}, {"A", "B", "C"}};
  const char* foot_names[] = {"Hc", "Ha"};
  for (int i = 0; i < 2; ++i) {
    auto p = pos(n(feet[i][0])), f = pos(n(foot_names[i]));
    if (p && f && std::bernoulli_distribution(0.7)(rng))
      given(so::equ(so::abst(n(feet[i][0]), so::g(n(feet[i][1]), n(feet[i][2]))), so::z(dist(*p, *f) / unit())));
  }
}

}  // namespace figs
