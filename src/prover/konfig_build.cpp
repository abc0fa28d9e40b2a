#include "prover/konfig_build.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "common/facts.h"
#include "prover/cfgindex.h"
#include "prover/figtests.h"
#include "prover/tables.h"

namespace prover {
namespace {

ConfigurationFacts& cf() { return prover::configuration_facts(); }

const fact::obj* first_named(const std::string& name) {
  return facts().picture.obj.find_named(name, [](const fact::obj&) { return true; });
}

bool holds(const std::vector<Term>& row, const Term& p) {
  for (const Term& t : row)
    if (t == p) return true;
  return false;
}

const FactTable<fact::obj>& objs() { return facts().picture.obj; }

void inz(const Term& p, const Term& o) { cf().inz.add({p, o}); }

// The object's point value, if it has one.
bool point_value(const fact::obj& o, double& x, double& y) { return ao::match_p(o.val, x, y); }

// A ray's base point and direction: the value of a ray object, or of h(A, B)
// from the positions of A and B.
bool ray_value(const Term& h, double& x0, double& y0, double& dx, double& dy) {
  std::string name;
  if (so::match_n(h, name)) {
    const fact::obj* o = objs().find_named(name, [](const fact::obj& f) { return f.val.is(at::h); });
    return o && ao::match_h(o->val, x0, y0, dx, dy);
  }
  Term a, b;
  if (!so::match_h(h, a, b)) return false;
  const auto pa = place_of(a), pb = place_of(b);
  if (!pa || !pb) return false;
  x0 = pa->first, y0 = pa->second;
  dx = pb->first - x0, dy = pb->second - y0;
  return true;
}

// Points on the line of a ray but not on the ray, each with its ray: the
// line holds them, the ray's start and the points entered on the ray, one
// row for each ray. The row holds names only, which vor can order.
void rows_of_ray_lines(const std::vector<std::pair<Term, Term>>& off_ray) {
  std::vector<Term> done;
  for (const auto& entry : off_ray) {
    const Term& h = entry.second;
    if (holds(done, h)) continue;
    done.push_back(h);
    std::vector<Term> row;
    auto add = [&](const Term& p) {
      if (so::is_n(p) && !holds(row, p)) row.push_back(p);
    };
    for (const auto& [p, other] : off_ray)
      if (other == h) add(p);
    if (auto s = bestanfpkt(h)) add(*s);
    const Term o = bestobj(h);
    for (const auto& f : cf().inz)
      if (f.object == o) add(f.point);
    if (row.size() >= 3) cf().punktreihe.add({row});
  }
}

}  // namespace

bool equal(const Term& a, const Term& b) { return a == b; }

std::optional<std::pair<double, double>> place_of(const Term& p) {
  std::string name;
  if (!so::match_n(p, name)) return std::nullopt;
  const fact::obj* o = objs().find_named(name, [](const fact::obj& f) { return f.val.is(at::p, 2); });
  double x, y;
  if (!o || !point_value(*o, x, y)) return std::nullopt;
  return std::make_pair(x, y);
}

bool before(const std::optional<std::pair<double, double>>& a, const std::optional<std::pair<double, double>>& b) {
  // Coordinates within kPlace of each other count as equal: a vertical line
  // whose points the evaluator leaves 1e-10 apart in x runs from top to bottom.
  using cfgindex::kPlace;
  if (!a || !b) return false;
  if (a->first < b->first - kPlace) return true;
  return std::fabs(a->first - b->first) <= kPlace && a->second < b->second - kPlace;
}

bool one_place(const Term& a, const Term& b) {
  double xa, ya, xb, yb;
  if (!cfgindex::position(a, xa, ya) || !cfgindex::position(b, xb, yb)) return false;
  return a == b || (cfgindex::shared_places() && cfgindex::place_name(a) == cfgindex::place_name(b));
}

bool vor(const Term& a, const Term& b) { return before(place_of(a), place_of(b)); }

// ---- konfig ------------------------------------------------------------------------------

bool konfig() {
  const auto& t = objs();
  if (t.empty()) return false;
  cf().clear();
  double x, y;
  Term a, b, w, h;
  // Points with a position of their own, and the incidences of bound points.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i].def.is(at::punkt, 0) && point_value(t[i], x, y)) assertpunkt(so::n(t[i].name), x, y);
  for (std::size_t i = 0; i < t.size(); ++i)
    if (so::match_anfp(t[i].def, h) && point_value(t[i], x, y)) {
      inz(so::n(t[i].name), h);
      assertpunkt(so::n(t[i].name), x, y);
    }
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i].def.is(at::krmp, 1) && point_value(t[i], x, y)) assertpunkt(so::n(t[i].name), x, y);
  for (std::size_t i = 0; i < t.size(); ++i)
    if (so::match_punktauf(t[i].def, h) && so::match_s(h, a, b) && point_value(t[i], x, y)) {
      inz(so::n(t[i].name), h);
      inz(a, h);
      inz(b, h);
      assertpunkt(so::n(t[i].name), x, y);
    }
  for (std::size_t i = 0; i < t.size(); ++i)
    if (so::match_punktauf(t[i].def, h) && point_value(t[i], x, y)) {
      inz(so::n(t[i].name), bestobj(h));
      assertpunkt(so::n(t[i].name), x, y);
    }
  for (std::size_t i = 0; i < t.size(); ++i)
    if (so::match_schnp(t[i].def, a, b) && point_value(t[i], x, y)) {
      const Term o1 = bestobj(a), o2 = bestobj(b);
      inz(so::n(t[i].name), o1);
      inz(so::n(t[i].name), o2);
      assertpunkt(so::n(t[i].name), x, y);
    }
  // A point at a distance on a ray lies on it unless the distance puts it
  // behind the start (or the figure does not tell); it then only shares the
  // ray's line.
  std::vector<std::pair<Term, Term>> off_ray;  // the point, its ray
  for (std::size_t i = 0; i < t.size(); ++i)
    if (so::match_pt(t[i].def, h, a) && point_value(t[i], x, y)) {
      if (side_on_ray(t[i]) == RaySide::on) inz(so::n(t[i].name), bestobj(h));
      else off_ray.push_back({so::n(t[i].name), h});
      assertpunkt(so::n(t[i].name), x, y);
    }
  // The defining points of lines, rays and circles.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (so::match_par(t[i].def, a, b)) inz(a, t[i].def);
  for (std::size_t i = 0; i < t.size(); ++i)
    if (so::match_ortho(t[i].def, a, b)) inz(a, t[i].def);
  for (std::size_t i = 0; i < t.size(); ++i)
    if (so::match_k(t[i].def, a, b) && so::is_n(a) && so::is_n(b)) inz(b, so::n(t[i].name));
  for (std::size_t i = 0; i < t.size(); ++i)
    if (so::match_g(t[i].def, a, b)) inz(a, t[i].def), inz(b, t[i].def);
  for (std::size_t i = 0; i < t.size(); ++i)
    if (so::match_h(t[i].def, a, b)) inz(a, t[i].def), inz(b, t[i].def);
  for (std::size_t i = 0; i < t.size(); ++i)
    if (so::match_hg(t[i].def, h, w) && so::match_h(h, a, b)) inz(a, t[i].def);
  // Rows of single construction steps.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (so::match_mp(t[i].def, a, b) && point_value(t[i], x, y)) {
      assertpunkt(so::n(t[i].name), x, y);
      cf().punktreihe.add({{a, so::n(t[i].name), b}});
    }
  for (std::size_t i = 0; i < t.size(); ++i)
    if (so::match_ps(t[i].def, a, b) && point_value(t[i], x, y)) {
      assertpunkt(so::n(t[i].name), x, y);
      cf().punktreihe.add({{b, a, so::n(t[i].name)}});
    }
  rows_of_ray_lines(off_ray);
  for (std::size_t i = 0; i < cf().inz.size(); ++i) {
    const fact::inz f = cf().inz[i];
    konfig2(f.point, f.object);
  }
  // Straight angles: two points on two turns of one ray about its start point
  // by angles that differ by a half turn. (Turns of two different rays are
  // opposite only when the two rays are, which the angles cannot tell.)
  struct Turned {
    Term point, start, through, angle;
  };
  std::vector<Turned> turned;
  for (const auto& f : cf().inz) {
    Term ray, s, x1, ang;
    if (so::match_hg(f.object, ray, ang) && so::match_h(ray, s, x1)) turned.push_back({f.point, s, x1, ang});
  }
  for (const Turned& t1 : turned) {
    if (t1.point == t1.start) continue;
    for (const Turned& t2 : turned) {
      if (!(t2.start == t1.start) || !(t2.through == t1.through) || t2.point == t1.start || t2.point == t1.point)
        continue;
      const auto v = number_difference(t1.angle, t2.angle);
      if (v && std::fabs(*v) == 180.0) cf().punktreihe.add({{t1.point, t1.start, t2.point}});
    }
  }
  genpunktreihe();
  reduzpunktreihe();
  for (std::size_t i = 0; i < t.size(); ++i)
    if (auto v = polygon(t[i].def)) {
      std::vector<Term> closed = *v;
      closed.push_back(closed.front());
      einsortpoly(closed);
    }
  return true;
}

void assertpunkt(const Term& p, double x, double y) {
  if (!cfgindex::has_position(p)) cf().punkt2.add({p, ao::p(x, y)});
}

Term bestobj(const Term& x) {
  std::string name;
  if (!so::match_n(x, name)) return x;
  const auto& objs = facts().picture.obj;
  for (Atom free : {at::gerade, at::halbgerade, at::kreis})
    if (objs.find_named(name, [&](const fact::obj& o) { return o.def.is(free, 0); })) return x;
  if (const fact::obj* o = first_named(name)) return o->def;
  return x;
}

bool konfig2(const Term& p, const Term& o) {
  Term a, b;
  if (!so::match_g(o, a, b) && !so::match_h(o, a, b)) return false;
  std::string np, na, nb;
  if (!so::match_n(a, na) || !so::match_n(b, nb) || !so::match_n(p, np) || np == na || np == nb) return false;
  cf().punktreihe.add({{p, a, b}});
  return true;
}

std::optional<std::vector<Term>> polygon(const Term& def) {
  Term a, b, c;
  if (so::match_s(def, a, b)) return std::vector<Term>{a, b};
  if (so::match_dr(def, a, b, c)) return std::vector<Term>{a, b, c};
  std::vector<Term> pts;
  if (so::match_poly(def, pts) && !pts.empty()) return pts;
  return std::nullopt;
}

std::optional<Term> anfpkt(const Term& v) {
  Term p, d;
  if (!ao::match_h(v, p, d)) return std::nullopt;
  const auto& objs = facts().picture.obj;
  for (std::size_t i = 0; i < objs.size(); ++i)
    if (objs[i].val == p) return so::n(objs[i].name);
  return std::nullopt;
}

std::optional<Term> bestanfpkt(const Term& x) {
  Term a, b, ray, w;
  if (so::match_h(x, a, b)) return a;
  if (so::match_hg(x, ray, w) && so::match_h(ray, a, b)) return a;
  std::string name;
  if (!so::match_n(x, name)) return std::nullopt;
  const fact::obj* o = first_named(name);
  if (!o) return std::nullopt;
  if (so::match_h(o->def, a, b)) return a;
  return anfpkt(o->val);
}

RaySide side_on_ray(const fact::obj& o) {
  Term h, len, t;
  if (!so::match_pt(o.def, h, len)) return RaySide::unknown;
  double x, y, x0, y0, dx, dy, c;
  if (point_value(o, x, y) && ray_value(h, x0, y0, dx, dy))
    return (x - x0) * dx + (y - y0) * dy < 0 ? RaySide::behind : RaySide::on;
  if (so::match_z(len, c)) return c < 0 ? RaySide::behind : RaySide::on;
  if (so::match_neg(len, t) && so::match_z(t, c)) return c > 0 ? RaySide::behind : RaySide::on;
  return RaySide::unknown;
}

Term distance_behind(const Term& l) {
  Term t;
  double c;
  if (so::match_z(l, c)) return so::z(-c);
  if (so::match_neg(l, t)) return t;
  return so::neg(l);
}

// ---- Rows and pairs of the incidences ------------------------------------------------

namespace {
bool circle_definition(const Term& o) {
  return o.is(at::k, 2) || o.is(at::kr, 2) || o.is(at::thales, 2) || o.is(at::fasskr, 3);
}
}  // namespace

bool istkreis(const Term& o) {
  std::string name;
  if (so::match_n(o, name)) {
    const fact::obj* f = first_named(name);
    return f && (f->val.is(at::k) || f->def.is(at::kreis, 0) || circle_definition(f->def));
  }
  return circle_definition(o);
}

namespace {
bool polygon_definition(const Term& o) {
  std::vector<Term> pts;
  return o.is(at::dr, 3) || (so::match_poly(o, pts) && pts.size() > 2);
}
}  // namespace

bool ist_vieleck(const Term& o) {
  std::string name;
  if (so::match_n(o, name)) {
    const fact::obj* f = first_named(name);
    std::vector<double> coords;
    return f && (polygon_definition(f->def) || (ao::match_polya(f->val, coords) && coords.size() > 4));
  }
  return polygon_definition(o);
}

bool str_in_punktr(const Term& a, const Term& b) {
  const auto& rows = cf().punktreihe;
  return cfgindex::rows_holding(a, [&](std::uint32_t r) { return holds(rows[r].points, b); });
}

void genpunktreihe() {
  // A later visit of an object builds the same point list and finds its row or
  // pair present, so each object is handled once, where it first occurs.
  std::vector<Term> objects;
  std::unordered_map<Term, std::vector<Term>, TermHash> points;
  const auto& inz = cf().inz;
  for (std::size_t i = 0; i < inz.size(); ++i) {
    auto [it, fresh] = points.try_emplace(inz[i].object);
    if (fresh) objects.push_back(inz[i].object);
    it->second.push_back(inz[i].point);
  }
  std::unordered_set<Term, TermHash> rows_seen, pairs_seen;
  for (const auto& r : cf().punktreihe) rows_seen.insert(Term::list(r.points));
  for (const auto& s : cf().str) pairs_seen.insert(Term::list({s.a, s.b}));
  for (const Term& o : objects) {
    if (istkreis(o) || ist_vieleck(o)) continue;
    const std::vector<Term>& pts = points[o];
    if (pts.size() >= 3) {
      if (rows_seen.insert(Term::list(pts)).second) cf().punktreihe.add({pts});
    } else if (pts.size() == 2) {
      const Term key = Term::list({pts[0], pts[1]});
      if (pairs_seen.count(key) || str_in_punktr(pts[0], pts[1]) || one_place(pts[0], pts[1])) continue;
      pairs_seen.insert(key);
      // Joined by the names the figure tests know them by, once.
      const Term a = cfgindex::figure_name(pts[0]), b = cfgindex::figure_name(pts[1]);
      if (cfgindex::shared_places() && ist_str(a, b)) continue;
      cf().str.add({a, b});
    }
  }
}

// ---- Merging and ordering ----------------------------------------------------------------

namespace {
// Where each point lies along the line of a row: its distance, along the
// line's direction, from the first point with a position (nothing without a
// position). The direction runs from left to right, or from top to bottom
// where the row's points differ in x by no more than kPlace; on such a
// direction this is the order of vor, kept also where a line leans by less
// than the tolerance could tell from upright.
std::vector<std::optional<double>> along_line(const std::vector<std::optional<std::pair<double, double>>>& at) {
  using cfgindex::kPlace;
  std::vector<std::optional<double>> out(at.size());
  const std::pair<double, double>* origin = nullptr;
  double dx = 0, dy = 0, far = -1;
  for (const auto& a : at) {
    if (!a) continue;
    if (!origin) origin = &*a;
    for (const auto& b : at) {
      if (!b) continue;
      const double d = std::hypot(b->first - a->first, b->second - a->second);
      if (d > far) far = d, dx = b->first - a->first, dy = b->second - a->second;
    }
  }
  if (!origin || far <= 0) {
    for (std::size_t i = 0; i < at.size(); ++i)
      if (at[i]) out[i] = 0.0;
    return out;
  }
  if (std::fabs(dx) <= kPlace ? dy < 0 : dx < 0) dx = -dx, dy = -dy;
  for (std::size_t i = 0; i < at.size(); ++i)
    if (at[i]) out[i] = ((at[i]->first - origin->first) * dx + (at[i]->second - origin->second) * dy) / far;
  return out;
}
}  // namespace

std::vector<Term> ordnepktr(const std::vector<Term>& list) {
  // Insertion from the last element to the first, each before the first
  // element it comes before along the line (by more than kPlace), with the
  // positions looked up once.
  std::vector<Term> distinct;
  std::vector<std::optional<std::pair<double, double>>> places;
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (!holds(distinct, *it)) distinct.push_back(*it), places.push_back(place_of(*it));
  const auto t = along_line(places);
  auto before_on_line = [](const std::optional<double>& a, const std::optional<double>& b) {
    return a && b && *a < *b - cfgindex::kPlace;
  };
  std::vector<Term> out;
  std::vector<std::optional<double>> at;
  for (std::size_t i = 0; i < distinct.size(); ++i) {
    const auto& here = t[i];
    std::size_t pos = 0;
    while (pos < out.size() && !before_on_line(here, at[pos])) ++pos;
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(pos), distinct[i]);
    at.insert(at.begin() + static_cast<std::ptrdiff_t>(pos), here);
  }
  return out;
}

namespace {

// P and Q, two different points, fix a line: they stand farther apart than
// cfgindex::kDecide (or one of them has no position to tell).
bool fix_a_line(const Term& p, const Term& q) { return !cfgindex::close_places() || apart(p, q); }

// Some of the points SHARED and P fix a line.
bool fixes_with(const std::vector<Term>& shared, const Term& p) {
  for (const Term& q : shared)
    if (fix_a_line(q, p)) return true;
  return false;
}

// Some two rows hold two different points of one line in common.
bool rows_share_two_points() {
  const auto& rows = cf().punktreihe;
  std::unordered_map<Term, std::vector<std::uint32_t>, TermHash> holding;
  std::vector<std::vector<Term>> shared(rows.size());  // per row: the points it shares with row R
  for (std::uint32_t r = 0; r < rows.size(); ++r) {
    std::vector<std::uint32_t> touched;
    std::vector<Term> seen;
    for (const Term& p : rows[r].points) {
      if (std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
      seen.push_back(p);
      auto& list = holding[p];
      for (std::uint32_t other : list) {
        if (shared[other].empty()) touched.push_back(other);
        if (fixes_with(shared[other], p)) return true;
        shared[other].push_back(p);
      }
      list.push_back(r);
    }
    for (std::uint32_t other : touched) shared[other].clear();
  }
  return false;
}

// One pass over the rows, as reduzpunktreihe describes it.
void merge_pass() {
  // The table during the pass, in table order: the rows not yet taken, (the
  // end marker,) the rows appended by the pass. A removed partner leaves a gap.
  struct Slot {
    std::vector<Term> points;
    bool gone = false;
  };
  std::vector<Slot> slots;
  std::unordered_map<Term, std::vector<std::uint32_t>, TermHash> holding;  // point -> slots, ascending
  auto distinct = [](const std::vector<Term>& pts) {
    std::vector<Term> out;
    out.reserve(pts.size());
    for (const Term& p : pts)
      if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    return out;
  };
  auto add_slot = [&](std::vector<Term> pts) {
    const auto id = static_cast<std::uint32_t>(slots.size());
    for (const Term& p : distinct(pts)) holding[p].push_back(id);
    slots.push_back({std::move(pts)});
  };
  for (const auto& r : cf().punktreihe) add_slot(r.points);
  const std::size_t untaken = slots.size();
  std::vector<std::vector<Term>> shared;  // per slot: the points of the row taken that it holds
  std::vector<std::uint32_t> touched;
  for (std::size_t next = 0; next < untaken; ++next) {
    if (slots[next].gone) continue;
    std::vector<Term> l = std::move(slots[next].points);
    slots[next].gone = true;
    // The partner: the first row in table order that holds two different
    // points of L that fix a line.
    std::uint32_t partner = std::numeric_limits<std::uint32_t>::max();
    shared.resize(slots.size());
    for (const Term& p : distinct(l)) {
      auto it = holding.find(p);
      if (it == holding.end()) continue;
      for (std::uint32_t id : it->second) {
        if (slots[id].gone) continue;
        if (shared[id].empty()) touched.push_back(id);
        if (id < partner && fixes_with(shared[id], p)) partner = id;
        shared[id].push_back(p);
      }
    }
    for (std::uint32_t id : touched) shared[id].clear();
    touched.clear();
    if (partner != std::numeric_limits<std::uint32_t>::max()) {
      l.insert(l.end(), slots[partner].points.begin(), slots[partner].points.end());
      slots[partner].gone = true;
    }
    add_slot(ordnepktr(l));
  }
  auto& rows = cf().punktreihe;
  rows.clear();
  for (std::size_t i = untaken; i < slots.size(); ++i)
    if (!slots[i].gone) rows.add({std::move(slots[i].points)});
}

}  // namespace

namespace {
// A name that stands a hair off its place's first name moves by that hair
// when a row takes the place name for it: the row keeps it only where no
// other place of the row is so near that the move could turn the direction
// between them, that is, where the hair is below kTurnable times the
// nearest distance.
using cfgindex::kTurnable;

// Without a position a distance counts as none.
double distance(const Term& p, const Term& q) { return std::max(0.0, cfgindex::distance(p, q)); }

// The place names of ROW (the points as they stand), without the place of a
// renamed point that the row cannot hold (see kTurnable).
std::vector<Term> row_of_places(const std::vector<Term>& row) {
  std::vector<Term> pts;
  for (const Term& p : row) pts.push_back(cfgindex::place_name(p));
  std::vector<Term> out;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const Term& q = pts[i];
    if (!(q == row[i]) && !holds(row, q)) {  // the row learns of a place it did not hold
      const double hair = distance(row[i], q);
      bool keep = true;
      for (const Term& r : pts)
        if (!(r == q) && distance(q, r) * kTurnable < hair) keep = false;
      if (!keep) continue;
    }
    out.push_back(q);
  }
  return out;
}

// A row names each place by its place name: two names of one place are one
// point on a line, never two. A row left with two places becomes the pair it
// joins, one left with one place goes.
void rows_by_place() {
  auto& rows = cf().punktreihe;
  bool renamed = false;
  for (const auto& r : rows)
    for (const Term& p : r.points)
      if (!(cfgindex::place_name(p) == p)) renamed = true;
  if (!renamed) return;
  std::vector<std::vector<Term>> kept, pairs;
  for (const auto& r : rows) {
    std::vector<Term> pts = row_of_places(r.points), distinct;
    for (const Term& p : pts)
      if (!holds(distinct, p)) distinct.push_back(p);
    if (distinct.size() >= 3) kept.push_back(std::move(pts));
    else if (distinct.size() == 2) pairs.push_back(std::move(distinct));
  }
  rows.clear();
  for (auto& pts : kept) rows.add({std::move(pts)});
  for (const auto& pair : pairs)
    if (!ist_str(pair[0], pair[1])) cf().str.add({pair[0], pair[1]});
}
}  // namespace

void reduzpunktreihe() {
  rows_by_place();
  do merge_pass();
  while (rows_share_two_points());
}

void einsortpoly(const std::vector<Term>& vertices) {
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
    if (!ist_str(vertices[i], vertices[i + 1]) && !one_place(vertices[i], vertices[i + 1]))
      cf().str.add({cfgindex::figure_name(vertices[i]), cfgindex::figure_name(vertices[i + 1])});
}

// ---- Straight angles ------------------------------------------------------------------------

namespace {
// A number as a factor or divisor: z(C), or z(C) with a minus sign as typed
// input reads it, neg(z(C)).
bool signed_number(const Term& t, double& c) {
  Term inner;
  if (so::match_z(t, c)) return true;
  if (so::match_neg(t, inner) && so::match_z(inner, c)) {
    c = 0 - c;
    return true;
  }
  return false;
}

// Adds FACTOR times T to the linear combination SUM (numbers under nil), the
// way the simplifier folds sums, differences, negations, products with a
// number and quotients by a number other than 0 (a number with a minus sign
// included); any other term counts as an unknown of its own.
void fold(const Term& t, double factor, std::vector<std::pair<Term, double>>& sum) {
  Term a, b;
  double c;
  auto add = [&](const Term& key, double v) {
    for (auto& [k, x] : sum)
      if (k == key) {
        x += v;
        return;
      }
    sum.emplace_back(key, v);
  };
  if (so::match_z(t, c)) add(so::nil(), factor * c);
  else if (so::match_neg(t, a)) fold(a, -factor, sum);
  else if (so::match_sum(t, a, b)) fold(a, factor, sum), fold(b, factor, sum);
  else if (so::match_dif(t, a, b)) fold(a, factor, sum), fold(b, -factor, sum);
  else if (so::match_prod(t, a, b) && signed_number(a, c)) fold(b, factor * c, sum);
  else if (so::match_prod(t, a, b) && signed_number(b, c)) fold(a, factor * c, sum);
  else if (so::match_quot(t, a, b) && signed_number(b, c) && c != 0) fold(a, factor / c, sum);
  else add(t, factor);
}
}  // namespace

std::optional<double> number_difference(const Term& w1, const Term& w2) {
  std::vector<std::pair<Term, double>> sum;
  fold(so::dif(w1, w2), 1.0, sum);
  double v = 0;
  for (const auto& [k, x] : sum) {
    if (k == so::nil()) v = x;
    else if (x != 0) return std::nullopt;
  }
  return v;
}

}  // namespace prover
