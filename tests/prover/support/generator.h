// Random constructions for the soundness check, built step by step through
// the kernel as a user would build them: midpoints, lines, perpendicular feet,
// parallels (also through a point of the line itself), perpendiculars at a
// point of a line, circles through points of the figure and points on them,
// Thales circles, point reflections, apexes of isosceles triangles,
// parallelograms, turned rays, points at a length, parallels at a distance
// (either sign) and points bound to lines that other rows meet, so the
// builder merges rows late.
//
// Every step is written down as the code that builds it, so a figure that
// gives a false line can be pasted into a test as it stands.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "figures.h"
#include "prover/driver.h"
#include "soundness.h"

namespace gen {

using figs::n;

struct Builder {
  std::mt19937& rng;
  std::string log;  // the construction, one statement a line
  std::vector<std::string> points, lines, circles;
  int objects = 0;

  // A coordinate as written into the log: every digit, so a pasted figure is the same figure.
  static std::string exact(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
  }
  std::string fresh_point() const {
    std::string name(1, static_cast<char>('A' + points.size() % 26));
    if (points.size() >= 26) name += std::to_string(points.size() / 26);
    return name;
  }
  std::string fresh_object(const char* kind) { return kind + std::to_string(objects++); }
  const std::string& any(const std::vector<std::string>& v) {
    return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng)];
  }
  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
  bool coin(double p = 0.5) { return std::bernoulli_distribution(p)(rng); }

  static void remove(const std::string& name) {
    facts().picture.obj.remove_first([&](const fact::obj& o) { return o.name == name; });
  }
  // A new point must lie on the sheet and apart from the other points.
  bool well_placed(const std::string& name) const {
    auto p = figs::pos(n(name));
    if (!p || p->x < -100 || p->x > 800 || p->y < -100 || p->y > 700) return false;
    for (const std::string& q : points)
      if (q != name && figs::dist(*p, *figs::pos(n(q))) < 15) return false;
    return true;
  }
  bool point(const std::string& name, const Term& def) {
    if (!figs::put(name, def)) return false;
    if (!well_placed(name)) {
      remove(name);
      return false;
    }
    points.push_back(name);
    log += "put(\"" + name + "\", " + def.debug() + ");\n";
    return true;
  }
  bool free_point(double x, double y) {
    const std::string name = fresh_point();
    figs::pt(name, x, y);
    if (!well_placed(name)) {
      remove(name);
      return false;
    }
    points.push_back(name);
    log += "pt(\"" + name + "\", " + exact(x) + ", " + exact(y) + ");\n";
    return true;
  }
  // A point bound to the line or circle OBJECT at the place its value gives for T.
  bool bound_point(const std::string& object, double t) {
    const fact::obj* o = nullptr;
    for (const fact::obj& x : facts().picture.obj)
      if (x.name == object) o = &x;
    if (!o) return false;
    double x, y, dx, dy, r;
    if (ao::match_g(o->val, x, y, dx, dy)) {
      const double len = std::hypot(dx, dy);
      x += dx / len * t, y += dy / len * t;
    } else if (ao::match_k(o->val, x, y, r)) {
      x += r * std::cos(t / 60), y += r * std::sin(t / 60);
    } else {
      return false;
    }
    const std::string name = fresh_point();
    figs::on(name, object, x, y);
    if (!well_placed(name)) {
      remove(name);
      return false;
    }
    points.push_back(name);
    log += "on(\"" + name + "\", \"" + object + "\", " + exact(x) + ", " + exact(y) + ");\n";
    return true;
  }
  bool object(std::vector<std::string>& into, const char* kind, const Term& def) {
    const std::string name = fresh_object(kind);
    if (!figs::put(name, def)) return false;
    into.push_back(name);
    log += "put(\"" + name + "\", " + def.debug() + ");\n";
    return true;
  }
  bool line(const Term& def) { return object(lines, "l", def); }
  bool circle(const Term& def) { return object(circles, "k", def); }

  // Two different points of the figure.
  bool two(std::string& a, std::string& b) {
    if (points.size() < 2) return false;
    a = any(points);
    do b = any(points);
    while (b == a);
    return true;
  }
  double along() { return uniform(-220, 220); }

  // One construction step; false when it built no point.
  bool step() {
    std::string a, b, c;
    if (!two(a, b)) return false;
    do c = any(points);
    while (points.size() > 2 && (c == a || c == b));
    switch (std::uniform_int_distribution<int>(0, 19)(rng)) {
      case 0:
        return point(fresh_point(), so::mp(n(a), n(b)));
      case 1:  // a line of two points and a point bound to it
        return line(so::g(n(a), n(b))) && bound_point(lines.back(), along());
      case 2: {  // the foot of the perpendicular from C to AB
        if (!line(so::g(n(a), n(b))) || !line(so::ortho(n(c), n(lines.back())))) return false;
        const std::string ab = lines[lines.size() - 2], o = lines.back();
        return point(fresh_point(), so::schnp(n(o), n(ab)));
      }
      case 3: {  // the parallel to AB through C, with a point on it
        if (lines.empty() || coin()) {
          if (!line(so::g(n(a), n(b)))) return false;
        }
        const std::string l = lines.back();
        return line(so::par(n(c), n(l))) && bound_point(lines.back(), along());
      }
      case 4: {  // the parallel to AB through B itself, with a point on it
        if (!line(so::g(n(a), n(b)))) return false;
        const std::string l = lines.back();
        return line(so::par(n(b), n(l))) && bound_point(lines.back(), along());
      }
      case 5: {  // the perpendicular to AB at B, with a point on it
        if (!line(so::g(n(a), n(b)))) return false;
        const std::string l = lines.back();
        return line(so::ortho(n(b), n(l))) && bound_point(lines.back(), along());
      }
      case 6:  // the circle about A through B and a point on it
        return circle(so::k(n(a), n(b))) && bound_point(circles.back(), uniform(0, 377));
      case 7: {  // the circle about A through B meets the line AC
        if (!circle(so::k(n(a), n(b))) || !line(so::g(n(a), n(c)))) return false;
        return point(fresh_point(), so::schnp(n(lines.back()), n(circles.back())));
      }
      case 8:  // a point on the Thales circle over AB
        return circle(so::thales(n(a), n(b))) && bound_point(circles.back(), uniform(0, 377));
      case 9:  // the mirror image of B in A
        return point(fresh_point(), so::ps(n(a), n(b)));
      case 10:  // the apex of an isosceles triangle over AB, on its mid-perpendicular
        return line(so::ms(n(a), n(b))) && bound_point(lines.back(), along());
      case 11: {  // the fourth corner of the parallelogram A, B, C
        if (!point(fresh_point(), so::mp(n(a), n(c)))) return false;
        return point(fresh_point(), so::ps(n(points.back()), n(b)));
      }
      case 12: {  // the ray AB turned by an angle, a point on it at the length of AC
        const double w = std::round(uniform(-170, 170));
        return point(fresh_point(), so::pt(so::hg(so::h(n(a), n(b)), so::z(w)), so::l(n(a), n(c))));
      }
      case 13:  // a point on the ray AB at a length in units
        return point(fresh_point(), so::pt(so::h(n(a), n(b)), so::z(std::round(uniform(2, 12)))));
      case 14: {  // the parallel to AB at a distance of either sign, met by a line through C
        const double d = std::round(uniform(1, 6)) * (coin() ? -1 : 1);
        if (!line(so::paral(n(a), n(b), so::z(d)))) return false;
        const std::string p = lines.back();
        if (coin()) return bound_point(p, along());
        if (!line(so::g(n(c), n(a)))) return false;
        return point(fresh_point(), so::schnp(n(lines.back()), n(p)));
      }
      case 16: {  // where two lines of the figure meet
        if (lines.size() < 2) return false;
        const std::string l1 = any(lines), l2 = any(lines);
        return l1 != l2 && point(fresh_point(), so::schnp(n(l1), n(l2)));
      }
      case 17:  // the triangle A, B, C: its sides are joined
        if (points.size() < 3) return false;
        object(lines, "t", so::poly({n(a), n(b), n(c)}));
        lines.pop_back();  // no line to bind points to
        return false;
      case 18:  // a line of two points, for later steps
        line(so::g(n(a), n(b)));
        return false;
      default:  // a point bound to a line of the figure, which other rows may meet
        if (lines.empty()) return false;
        return bound_point(any(lines), along());
    }
  }
};

// A figure of POINTS points (at least 3): a triangle and random steps. Its
// construction is in LOG.
inline void random_construction(std::mt19937& rng, int points, std::string& log) {
  for (;;) {
    figs::clear();
    Builder b{rng, {}, {}, {}, {}};
    figs::P p, q, r;
    figs::triangle_corners(rng, p, q, r);
    b.free_point(p.x, p.y), b.free_point(q.x, q.y), b.free_point(r.x, r.y);
    for (int tries = 0; static_cast<int>(b.points.size()) < points && tries < 40 * points; ++tries) b.step();
    if (static_cast<int>(b.points.size()) >= points && !figs::degenerate()) {
      log = std::move(b.log);
      return;
    }
  }
}

// Givens beyond the measured ones: one length under a name for two equal
// segments, and the parallels among the joined pairs (their directions
// closer than 1e-9, or 100 times EQUAL where that is less). Where SHORTEST
// is set, no parallel of a side that short, and no name for two segments
// that a hair's move of a point makes one from the other.
inline void add_named_and_parallel(std::mt19937& rng, double equal = 1e-7, double shortest = 0) {
  std::vector<std::pair<Term, Term>> joined;
  prover::gen_str_all([&](const Term& a, const Term& b) {
    if (figs::pos(a) && figs::pos(b)) joined.emplace_back(a, b);
    return false;
  });
  auto dir = [](const std::pair<Term, Term>& s) {
    auto a = *figs::pos(s.first), b = *figs::pos(s.second);
    const double d = figs::dist(a, b);
    return figs::P{(b.x - a.x) / d, (b.y - a.y) / d};
  };
  int named = 0, parallels = 0;
  for (std::size_t i = 0; i < joined.size(); ++i)
    for (std::size_t j = i + 1; j < joined.size(); ++j) {
      const auto &s1 = joined[i], &s2 = joined[j];
      const figs::P d1 = dir(s1), d2 = dir(s2);
      if (named < 1 && !std::bernoulli_distribution(0.9)(rng)) {
        const double x = figs::dist(*figs::pos(s1.first), *figs::pos(s1.second));
        const double y = figs::dist(*figs::pos(s2.first), *figs::pos(s2.second));
        if (std::fabs(x - y) < equal * (x + y) &&
            (shortest == 0 || !figs::a_hair_moved({s1.first, s1.second}, {s2.first, s2.second}))) {
          figs::given(so::equ(so::s(s1.first, s1.second), so::pr(1.0, "a")));
          figs::given(so::equ(so::s(s2.first, s2.second), so::pr(1.0, "a")));
          ++named;
        }
      }
      const bool long_sides = shortest == 0 || (figs::dist(*figs::pos(s1.first), *figs::pos(s1.second)) > shortest &&
                                                figs::dist(*figs::pos(s2.first), *figs::pos(s2.second)) > shortest);
      if (parallels < 2 && long_sides && std::fabs(d1.x * d2.y - d1.y * d2.x) < std::min(1e-9, 100 * equal) &&
          !prover::on_one_line(s1.first, s1.second, s2.first) && std::bernoulli_distribution(0.5)(rng)) {
        figs::given(so::par_rel(so::g(s1.first, s1.second), so::g(s2.first, s2.second)));
        ++parallels;
      }
    }
}

// Steps that put a point a hair (1e-6 to 1e-2 px) from a point of the
// figure: along a ray from its start; the crossings, near that point, of a
// line through it with a circle drawn through the hair's point; the
// midpoint, the mirror image and the foot of the perpendicular on a line
// through the point; a point bound to such a line. Each step's new points
// may stand within 1e-6 of one another (one place) or just beyond.
struct HairBuilder : Builder {
  // A hair in px, spread evenly over the decades.
  double hair() { return std::pow(10.0, uniform(-6, -2)); }
  // A point that may stand near others.
  bool near_point(const std::string& name, const Term& def) {
    if (!figs::put(name, def)) return false;
    auto p = figs::pos(n(name));
    if (!p || p->x < -100 || p->x > 800 || p->y < -100 || p->y > 700) {
      remove(name);
      return false;
    }
    points.push_back(name);
    log += "put(\"" + name + "\", " + def.debug() + ");\n";
    return true;
  }
  bool near_on(const std::string& object, double x, double y) {
    const std::string name = fresh_point();
    figs::on(name, object, x, y);
    points.push_back(name);
    log += "on(\"" + name + "\", \"" + object + "\", " + exact(x) + ", " + exact(y) + ");\n";
    return true;
  }
  bool hair_step() {
    std::string a, b, c;
    if (!two(a, b)) return false;
    do c = any(points);
    while (c == a || c == b);
    const std::string j = fresh_point();
    if (!near_point(j, so::pt(so::h(n(a), n(b)), so::z(hair() / figs::unit())))) return false;
    switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
      case 0:  // only the hair along the ray
        return true;
      case 1: {  // the circle about C through J meets the line AB near A, or a line from A
        const std::string d = coin() ? b : any(points);
        if (d == a || !line(so::g(n(a), n(d))) || !circle(so::k(n(c), n(j)))) return false;
        const std::string l = lines.back(), k = circles.back();
        const bool first = near_point(fresh_point(), so::schnp(n(l), n(k)));
        const bool second = near_point(fresh_point(), so::schnp(n(k), n(l)));
        return first || second;
      }
      case 2:  // the midpoint of A and J
        return near_point(fresh_point(), so::mp(n(a), n(j)));
      case 3:  // A reflected in J
        return near_point(fresh_point(), so::ps(n(j), n(a)));
      case 4: {  // the foot of the perpendicular from J on a line through A
        if (!line(so::g(n(a), n(c))) || !line(so::ortho(n(j), n(lines.back())))) return false;
        const std::string ac = lines[lines.size() - 2], o = lines.back();
        return near_point(fresh_point(), so::schnp(n(o), n(ac)));
      }
      default: {  // a point bound to a line through A, a hair from A
        if (!line(so::g(n(a), n(c)))) return false;
        const fact::obj* o = nullptr;
        for (const fact::obj& x : facts().picture.obj)
          if (x.name == lines.back()) o = &x;
        double x, y, dx, dy;
        if (!o || !ao::match_g(o->val, x, y, dx, dy)) return false;
        auto pa = figs::pos(n(a));
        const double len = std::hypot(dx, dy), t = hair() * (coin() ? 1 : -1);
        return near_on(lines.back(), pa->x + dx / len * t, pa->y + dy / len * t);
      }
    }
  }
  // Triangles and segments of the figure's points, near ones among them.
  void sides() {
    for (int i = std::uniform_int_distribution<int>(1, 4)(rng); i > 0; --i) {
      std::string a, b, c;
      two(a, b);
      do c = any(points);
      while (c == a || c == b);
      if (coin(0.75)) object(lines, "t", so::poly({n(a), n(b), n(c)}));
      else object(lines, "s", so::s(n(a), n(b)));
      lines.pop_back();
    }
  }
};

// A figure of 3 to 6 points with one or two hair steps, further ordinary
// steps and triangles; its construction is in LOG.
inline void hair_construction(std::mt19937& rng, std::string& log) {
  for (;;) {
    figs::clear();
    HairBuilder b{{rng, {}, {}, {}, {}}};
    figs::P p, q, r;
    figs::triangle_corners(rng, p, q, r);
    b.free_point(p.x, p.y), b.free_point(q.x, q.y), b.free_point(r.x, r.y);
    const int points = std::uniform_int_distribution<int>(3, 6)(rng);
    for (int tries = 0; static_cast<int>(b.points.size()) < points && tries < 40 * points; ++tries) b.step();
    bool near = false;
    for (int i = std::uniform_int_distribution<int>(1, 2)(rng); i > 0; --i)
      for (int tries = 0; tries < 10; ++tries)
        if (b.hair_step()) {
          near = true;
          break;
        }
    if (!near) continue;
    for (int i = std::uniform_int_distribution<int>(0, 1)(rng), tries = 0; i > 0 && tries < 40; ++tries)
      if (b.step()) --i;
    b.sides();
    log = std::move(b.log);
    return;
  }
}

// Givens of the figure just prepared: its measured sizes and congruences,
// a named length and parallels. Sizes closer than EQUAL times their sum are
// equal: where points stand a hair apart, only what the construction makes
// equal, to its rounding, is. Values of lengths of SHORT px or less and of
// angles of SHORT degrees or less are not given.
inline void add_givens(std::mt19937& rng, std::string& construction, double equal = 1e-7, double short_ = 0) {
  const std::size_t construction_lines = facts().picture.zeile.size();
  figs::add_measured(rng, equal, short_, short_);
  add_named_and_parallel(rng, equal, short_);
  construction += "// the givens, after prepare():\n";
  const auto& table = facts().picture.zeile;
  for (std::size_t i = construction_lines; i < table.size(); ++i) {
    const fact::zeile& z = table[i];
    const Term relation = z.value == so::nil() ? z.statement : so::equ(z.statement, z.value);
    construction += "given(" + relation.debug() + ");\n";
  }
}

// The construction just built with its givens (see add_givens), deduced with
// every rule to depth 20.
inline void deduce_built(std::mt19937& rng, std::string& construction, double equal = 1e-7, double short_ = 0) {
  figs::prepare();
  add_givens(rng, construction, equal, short_);
  figs::admit(prover::full_rule_list());
  prover::v_expert(so::nil(), 20);
}

// The givens of a figure with points a hair apart: sizes equal within 1e-15
// of their sum, nothing measured on a length of 1 px or less.
inline constexpr double kHairEqual = 1e-15, kHairShort = 1;

// A construction with points a hair apart and its givens, deduced.
inline void deduce_hair(std::mt19937& rng, std::string& construction) {
  hair_construction(rng, construction);
  deduce_built(rng, construction, kHairEqual, kHairShort);
}

// A construction of POINTS points with its givens, deduced.
inline void deduce_random(std::mt19937& rng, int points, std::string& construction) {
  random_construction(rng, points, construction);
  deduce_built(rng, construction);
}

}  // namespace gen
