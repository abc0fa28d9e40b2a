/*
 * Answers geometric questions about the figure by searching the configuration facts and testing
 * coordinates. Betweenness goes through triples, which walks the point rows holding the given
 * points; the turning tests compare doubled_area with one threshold, and the angle tests further
 * down are composed from these and the joined-pair tests. Wanted points go to a callback, whose
 * true travels back up through the nested searches and ends them. Where two names share a place,
 * names are turned into the place's name before the rows are searched, since rows are compared
 * term by term.
 */
#include "prover/figtests.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "common/facts.h"
#include "prover/cfgindex.h"
#include "prover/forms.h"
#include "prover/identity.h"
#include "prover/recognise.h"
#include "prover/tables.h"

namespace prover {
namespace {

const FactTable<fact::punktreihe>& rows() { return prover::configuration_facts().punktreihe; }
const FactTable<fact::punkt2>& points2() { return prover::configuration_facts().punkt2; }


using cfgindex::rows_holding;

// The positions of a point in one row: its places in that row.
struct Span {
  const cfgindex::Place* b = nullptr;
  const cfgindex::Place* e = nullptr;
  bool empty() const { return b == e; }
};
// Binary search for the first place in the row, then a step over the places that follow it in the
// same row. The list must therefore be sorted by row; a row that lacks the point gives b == e.
[[gnu::always_inline]] inline Span in_row(const std::vector<cfgindex::Place>& pl, std::uint32_t row) {
  auto lo = std::lower_bound(pl.begin(), pl.end(), row, [](const cfgindex::Place& p, std::uint32_t r) { return p.row < r; });
  auto hi = lo;
  while (hi != pl.end() && hi->row == row) ++hi;
  return {pl.data() + (lo - pl.begin()), pl.data() + (hi - pl.begin())};
}

// Every three-point sub-list (i < j < k) of every point row, rows in table
// order and within a row in the order of the positions, whose points equal
// those of P, Q and R that are given (nullptr: any point). F(row, i, j, k)
// returns true to stop. Exactly one slot may be open.
template <class F>
bool triples(const Term* p, const Term* q, const Term* r, F&& f) {
  // The rows know each place by its place name.
  if (cfgindex::shared_places()) {
    if (p) p = &cfgindex::figure_name(*p);
    if (q) q = &cfgindex::figure_name(*q);
    if (r) r = &cfgindex::figure_name(*r);
  }
  static const std::vector<cfgindex::Place> none;
  const auto& pp = p ? cfgindex::places(*p) : none;
  const auto& qp = q ? cfgindex::places(*q) : none;
  const auto& rp = r ? cfgindex::places(*r) : none;
  // The rows of the given point with the fewest places, in table order.
  const std::vector<cfgindex::Place>* drive = nullptr;
  // Any given point would lead to the same solutions in the same order, because rows lacking
  // another given point are skipped; the shortest list only means fewer rows to look at. With no
  // given point drive would stay null, so at least one slot has to be filled.
  for (const auto* pl : {p ? &pp : nullptr, q ? &qp : nullptr, r ? &rp : nullptr})
    if (pl && (!drive || pl->size() < drive->size())) drive = pl;
  const auto& table = rows();
  for (std::size_t n = 0; n < drive->size();) {
    // A point that stands twice in a row has two places there; the inner loop passes them all so
    // that the row is worked through once.
    const std::uint32_t row_index = (*drive)[n].row;
    while (n < drive->size() && (*drive)[n].row == row_index) ++n;
    const std::vector<Term>& row = table[row_index].points;
    const std::size_t len = row.size();
    if (len < 3) continue;
    const Span ps = p ? in_row(pp, row_index) : Span{}, qs = q ? in_row(qp, row_index) : Span{},
               rs = r ? in_row(rp, row_index) : Span{};
    if ((p && ps.empty()) || (q && qs.empty()) || (r && rs.empty())) continue;
    if (!p) {
      // The open position is walked over the entire row as the outermost loop. In a row X, Y, Z, W
      // with Q = Z and R = W, i = 0 and i = 1 give X, then Y.
      for (std::size_t i = 0; i < len; ++i)
        for (auto j = qs.b; j != qs.e; ++j)
          if (j->pos > i)
            for (auto k = rs.b; k != rs.e; ++k)
              if (k->pos > j->pos && f(row, i, j->pos, k->pos)) return true;
    } else if (!q) {
      for (auto i = ps.b; i != ps.e; ++i)
        for (std::size_t j = i->pos + 1; j < len; ++j)
          for (auto k = rs.b; k != rs.e; ++k)
            if (k->pos > j && f(row, i->pos, j, k->pos)) return true;
    } else if (!r) {
      for (auto i = ps.b; i != ps.e; ++i)
        for (auto j = qs.b; j != qs.e; ++j)
          if (j->pos > i->pos)
            for (std::size_t k = j->pos + 1; k < len; ++k)
              if (f(row, i->pos, j->pos, k)) return true;
    } else {
      for (auto i = ps.b; i != ps.e; ++i)
        for (auto j = qs.b; j != qs.e; ++j)
          if (j->pos > i->pos)
            for (auto k = rs.b; k != rs.e; ++k)
              if (k->pos > j->pos && f(row, i->pos, j->pos, k->pos)) return true;
    }
  }
  return false;
}

using Row = std::vector<Term>;

bool holds(const Row& row, const Term& p) {
  for (const Term& t : row)
    if (t == p) return true;
  return false;
}

bool coords(const Term& p, double& x, double& y) { return cfgindex::position(p, x, y); }

// Triples whose doubled area stays within 0.1 of zero turn neither way. For (0,0), (10,0),
// (5,0.005) the area is 0.05, and -0.05 with two corners exchanged; neither is below -0.1, so the
// three count as lying on one line.
constexpr double kTurn = -0.1;
// The largest cosine of an angle that counts as right.
constexpr double kRightCosine = 1e-6;

// The punkt2 facts in table order, each with its coordinates.
template <class F>
bool each_point(F&& f) {
  const auto& t = points2();
  for (std::size_t i = 0; i < t.size(); ++i) {
    double x, y;
    if (!ao::match_p(t[i].coord, x, y)) continue;
    const Term p = t[i].point;
    if (f(p, x, y)) return true;
  }
  return false;
}

}  // namespace

// ---- Betweenness -------------------------------------------------------------------

bool zw_each(Pt a, Pt b, Pt c, Each<> on) {
  auto yes = [&](const Row&, std::size_t, std::size_t, std::size_t) { return on(); };
  return triples(&a, &b, &c, yes) || triples(&c, &b, &a, yes);
}
int zw_count(Pt a, Pt b, Pt c) {
  int n = 0;
  // The callback declines each solution, so the search runs to its end and n counts the finds in
  // both orders.
  zw_each(a, b, c, [&] { ++n; return false; });
  return n;
}
bool zw(Pt a, Pt b, Pt c) {
  return zw_each(a, b, c, [] { return true; });
}
bool zw_first(Pt b, Pt c, Each<Pt> a) {
  // In the second search the triple is (C, B, A), so the wanted point is read at the third
  // position instead of the first.
  return triples(nullptr, &b, &c, [&](const Row& r, std::size_t i, std::size_t, std::size_t) { return a(r[i]); }) ||
         triples(&c, &b, nullptr, [&](const Row& r, std::size_t, std::size_t, std::size_t k) { return a(r[k]); });
}
bool zw_middle(Pt a, Pt c, Each<Pt> b) {
  auto mid = [&](const Row& r, std::size_t, std::size_t j, std::size_t) { return b(r[j]); };
  return triples(&a, nullptr, &c, mid) || triples(&c, nullptr, &a, mid);
}
bool zw_third(Pt a, Pt b, Each<Pt> c) {
  return triples(&a, &b, nullptr, [&](const Row& r, std::size_t, std::size_t, std::size_t k) { return c(r[k]); }) ||
         triples(nullptr, &b, &a, [&](const Row& r, std::size_t i, std::size_t, std::size_t) { return c(r[i]); });
}

// ---- Incidence and collinearity -----------------------------------------------------

bool ident(const Term& statement) {
  Term x, y;
  if (!so::match_kgr(statement, x, y)) return false;
  // Two triangles are one only corner for corner: a triangle named in
  // another order pairs its corners differently, and that congruence says
  // something about the triangle's sides.
  if (x.is(at::dr, 3) && y.is(at::dr, 3))
    return cfgindex::same_point(x[0], y[0]) && cfgindex::same_point(x[1], y[1]) && cfgindex::same_point(x[2], y[2]);
  return id(x, y);
}

bool kol(const std::vector<Term>& given) {
  const bool shared = cfgindex::shared_places();
  std::vector<Term> placed;
  if (shared)
    for (const Term& p : given) placed.push_back(cfgindex::figure_name(p));
  const std::vector<Term>& points = shared ? placed : given;
  const auto& st = prover::configuration_facts().str;
  for (std::size_t i = 0; i < st.size(); ++i) {
    // Every point has to be an end of the same fact. Repeats are allowed: A, B, A passes on a fact
    // joining A and B, while three different points can pass only through a row.
    bool all = true;
    for (const Term& p : points)
      if (!(p == st[i].a) && !(p == st[i].b)) {
        all = false;
        break;
      }
    if (all) return true;
  }
  const auto& table = rows();
  // points.front() below needs a first point. An empty list holds if there is a str fact, since
  // the loop above then finds nothing against it, or otherwise if there is a row.
  if (points.empty()) return !table.empty();
  return rows_holding(points.front(), [&](std::uint32_t n) {
    for (const Term& p : points)
      if (!holds(table[n].points, p)) return false;
    return true;
  });
}

std::vector<Term> strmenge() {
  std::vector<Term> out;
  gen_str1([&](const Term& s) {
    out.push_back(s);
    return false;
  });
  return out;
}

bool ist_str(Pt given_a, Pt given_b) {
  const Term &a = cfgindex::figure_name(given_a), &b = cfgindex::figure_name(given_b);
  const auto& st = prover::configuration_facts().str;
  for (std::size_t i = 0; i < st.size(); ++i)
    if (st[i].a == a && st[i].b == b) return true;
  for (std::size_t i = 0; i < st.size(); ++i)
    if (st[i].a == b && st[i].b == a) return true;
  // A row that holds A would also hold this same point as B, so equal points must be turned away
  // before the row search.
  if (a == b) return false;
  const auto& table = rows();
  return rows_holding(a, [&](std::uint32_t n) { return holds(table[n].points, b); });
}

// Three successive corners are tested, first along A, B, C, D and then along D, C, B, A. For
// (0,0), (0,10), (10,10), (10,0) each of the three triples gives -100, so the first order holds. A
// point without a position fails both orders.
bool vierecktupel(Pt a, Pt b, Pt c, Pt d) {
  if (ltripel(a, b, c) && ltripel(b, c, d) && ltripel(c, d, a)) return true;
  return ltripel(d, c, b) && ltripel(c, b, a) && ltripel(b, a, d);
}

namespace {
// Equal points count as collinear even if no row holds them. intersect and wizerl_rest depend on
// this to reject lines or arms that share both their points.
bool kollinear_named(Pt a, Pt b, Pt c) {
  const auto& table = rows();
  if (rows_holding(a, [&](std::uint32_t n) { return holds(table[n].points, b) && holds(table[n].points, c); }))
    return true;
  return a == b || b == c || a == c;
}
}  // namespace

bool kollinear(Pt a, Pt b, Pt c) {
  // The rows know a place by its place name, and two names of one place are one point.
  if (!cfgindex::shared_places()) return kollinear_named(a, b, c);
  return kollinear_named(cfgindex::place_name(a), cfgindex::place_name(b), cfgindex::place_name(c));
}

bool on_one_line(Pt a, Pt b, Pt c) { return !ltripel(a, b, c) && !ltripel(c, b, a); }

bool four_corners(Pt a, Pt b, Pt c, Pt d) {
  using cfgindex::same_point;
  if (same_point(a, b) || same_point(a, c) || same_point(a, d) || same_point(b, c) || same_point(b, d) ||
      same_point(c, d))
    return false;
  // on_one_line also answers true when a point has no position, so a point without coordinates
  // makes the whole test fail.
  return !on_one_line(a, b, c) && !on_one_line(a, b, d) && !on_one_line(a, c, d) && !on_one_line(b, c, d);
}

// Two lines meet when a form of X and a form of Y start at the same point. For g(A, B) and g(C, A)
// the reversed form g(A, C) meets g(A, B) at A; the answer is then true unless kollinear finds A,
// B and C together, which would make the two one line.
bool intersect(const Term& x, const Term& y) {
  return id_forms(x, [&](const Term& fx) {
    Term p, q1;
    if (!so::match_g(fx, p, q1)) return false;
    return id_forms(y, [&](const Term& fy) {
      Term p2, q2;
      return so::match_g(fy, p2, q2) && cfgindex::same_point(p2, p) && !kollinear(p, q1, q2);
    });
  });
}

// ---- Orientation ------------------------------------------------------------------------

double doubled_area(double xa, double ya, double xb, double yb, double xc, double yc) {
  // The grouping first + (second + third) is part of the result: another order may round
  // differently and move a triple across the threshold.
  return (xa * yb - ya * xb) + ((xb * yc - yb * xc) + (xc * ya - yc * xa));
}

bool ltripel(Pt a, Pt b, Pt c) {
  double xa, ya, xb, yb, xc, yc;
  if (!coords(a, xa, ya) || !coords(b, xb, yb) || !coords(c, xc, yc)) return false;
  return doubled_area(xa, ya, xb, yb, xc, yc) < kTurn;
}
bool ltripel_third(Pt a, Pt b, Each<Pt> c) {
  double xa, ya, xb, yb;
  if (!coords(a, xa, ya) || !coords(b, xb, yb)) return false;
  // A and B need no exclusion, since either one taken as the candidate gives an area of zero.
  return each_point([&](const Term& p, double x, double y) {
    return doubled_area(xa, ya, xb, yb, x, y) < kTurn && c(p);
  });
}
bool ltripel_second(Pt a, Pt c, Each<Pt> b) {
  double xa, ya, xc, yc;
  if (!coords(a, xa, ya) || !coords(c, xc, yc)) return false;
  return each_point([&](const Term& p, double x, double y) {
    return doubled_area(xa, ya, x, y, xc, yc) < kTurn && b(p);
  });
}
bool ltripel_first(Pt b, Pt c, Each<Pt> a) {
  double xb, yb, xc, yc;
  if (!coords(b, xb, yb) || !coords(c, xc, yc)) return false;
  return each_point([&](const Term& p, double x, double y) {
    return doubled_area(x, y, xb, yb, xc, yc) < kTurn && a(p);
  });
}
bool ltripel_all(Each<Pt, Pt, Pt> abc) {
  return each_point([&](const Term& a, double xa, double ya) {
    return each_point([&](const Term& b, double xb, double yb) {
      return each_point([&](const Term& c, double xc, double yc) {
        return doubled_area(xa, ya, xb, yb, xc, yc) < kTurn && abc(a, b, c);
      });
    });
  });
}

bool gls_tripel(Pt a, Pt b, Pt c, Pt d, Pt e, Pt f) {
  if (ltripel(a, b, c) && ltripel(d, e, f)) return true;
  return ltripel(c, b, a) && ltripel(f, e, d);
}
bool gls_tripel_cf(Pt a, Pt b, Pt d, Pt e, Each<Pt, Pt> cf) {
  if (ltripel_third(a, b, [&](const Term& c) { return ltripel_third(d, e, [&](const Term& f) { return cf(c, f); }); }))
    return true;
  // In the reversed sense C has to make (C, B, A) turn, which is why ltripel_first gets B and A
  // exchanged.
  return ltripel_first(b, a, [&](const Term& c) { return ltripel_first(e, d, [&](const Term& f) { return cf(c, f); }); });
}
bool gls_tripel_f(Pt a, Pt b, Pt c, Pt d, Pt e, Each<Pt> f) {
  if (ltripel(a, b, c) && ltripel_third(d, e, f)) return true;
  return ltripel(c, b, a) && ltripel_first(e, d, f);
}

// ---- Direction, right angle, triangle --------------------------------------------------

bool vorzbed(double dx1, double dy1, double dx2, double dy2) {
  if (dx1 * dx2 > 0) return true;
  return dy1 * dy2 > 0;
}

bool glger(const Term& ray1, const Term& ray2) {
  Term a, b, c, d;
  if (!so::match_h(ray1, a, b) || !so::match_h(ray2, c, d)) return false;
  double xa, ya, xb, yb, xc, yc, xd, yd;
  if (!coords(a, xa, ya) || !coords(b, xb, yb)) return false;
  const double dx1 = xa - xb, dy1 = ya - yb;
  if (!coords(c, xc, yc) || !coords(d, xd, yd)) return false;
  const double dx2 = xc - xd, dy2 = yc - yd;
  const double p1 = dx1 * dy2, p2 = dy1 * dx2;
  if (p1 - p2 >= 0.1) return false;
  return vorzbed(dx1, dy1, dx2, dy2);
}

bool rechterwi(const Term& angle) {
  Term a, s, b;
  if (!so::match_w(angle, a, s, b)) return false;
  double xa, ya, xb, yb, xs, ys;
  if (!coords(a, xa, ya) || !coords(b, xb, yb) || !coords(s, xs, ys)) return false;
  // The legs must be long enough to tell a direction, and the angle's cosine
  // is measured on them: an absolute bound alone takes any angle between
  // legs short enough for right.
  const double la = std::hypot(xa - xs, ya - ys), lb = std::hypot(xb - xs, yb - ys);
  if (la <= cfgindex::kDecide || lb <= cfgindex::kDecide) return false;
  // The scalar product is bounded twice. With legs of 10 and 10 the cosine bound is 1e-6 * 100 =
  // 0.0001 and decides; once the product of the legs exceeds 10000, the absolute bound of 0.01 is
  // the tighter one.
  const double p = (xa - xs) * (xb - xs) + (ya - ys) * (yb - ys);
  return std::fabs(p) < 0.010000000000000002 && std::fabs(p) <= kRightCosine * la * lb;
}

bool apart(Pt a, Pt b) {
  const double d = cfgindex::distance(a, b);
  return d < 0 || d > cfgindex::kDecide;
}

namespace {
using cfgindex::distance;
// Lengths of one angle or triangle that the figure tells apart from a
// hair: each longer than kDecide and than kShape times the longest.
bool in_shape(std::initializer_list<double> lengths) {
  double longest = 0;
  for (double l : lengths) longest = std::max(longest, l);
  // Negative lengths stand for pairs without a position and are passed over; they never raise the
  // maximum either, which starts at 0.
  for (double l : lengths)
    if (l >= 0 && (l <= cfgindex::kDecide || l < cfgindex::kShape * longest)) return false;
  return true;
}
}  // namespace

bool decidable(const Term& statement) {
  if (!cfgindex::close_places()) return true;
  // The statements of the rules nest a few levels: relations of lines, of
  // magnitudes, of triangles.
  std::vector<const Term*> open = {&statement};
  while (!open.empty()) {
    const Term& t = *open.back();
    open.pop_back();
    if (!t.is_compound()) continue;
    if (t.is(at::w, 3)) {
      if (!in_shape({distance(t[1], t[0]), distance(t[1], t[2])})) return false;
    } else if (t.is(at::g, 2) || t.is(at::h, 2)) {
      if (!apart(t[0], t[1])) return false;
    } else if (t.is(at::dr, 3)) {
      if (!in_shape({distance(t[0], t[1]), distance(t[1], t[2]), distance(t[0], t[2])})) return false;
    } else if (t.functor() != at::s && t.functor() != at::n && open.size() < 64) {
      // Angles, lines, rays and triangles are judged as wholes above; other compounds are opened
      // to reach the shapes nested in them, as in a kgr of two w terms. Terms s and n are passed
      // over, so the distance between the ends of an s is not tested.
      for (const Term& item : t.items()) open.push_back(&item);
    }
  }
  return true;
}

// Three corners stand at three places that no row holds together. Where every
// point has a place of its own this is kol's verdict; two names of one place,
// or a name whose place a row knows by another, make no triangle.
namespace {
bool corners(Pt a, Pt b, Pt c) { return !kol({a, b, c}) && (!cfgindex::shared_places() || !kollinear(a, b, c)); }
}  // namespace

bool dreieck_each(Pt a, Pt b, Pt c, Each<> on) {
  // The nesting multiplies the ways: two for A-B, one for B-C and three for C-A run the innermost
  // callback 2 * 1 * 3 = 6 times as long as it returns false.
  return gen_str_each(a, b, [&] {
    return gen_str_each(b, c, [&] { return gen_str_each(c, a, [&] { return corners(a, b, c) && on(); }); });
  });
}
bool dreieck(Pt a, Pt b, Pt c) {
  return dreieck_each(a, b, c, [] { return true; });
}
bool dreieck_third(Pt a, Pt b, Each<Pt> c) {
  return gen_str_each(a, b, [&] {
    // Candidates are the partners of B, kept if they are joined to A as well. A itself drops out
    // in corners, because the fact or row that joins A and B also holds A, B, A.
    return gen_str_partners(b, [&](const Term& cand) {
      return gen_str_each(cand, a, [&] { return corners(a, b, cand) && c(cand); });
    });
  });
}

// ---- Angle decomposition ----------------------------------------------------------------

namespace {
// kollinear rejects arms that make one straight line on a row, and also Y and Z being the same
// point.
bool wizerl_rest(Pt s, Pt x, Pt y, Pt z) { return ist_str(s, x) && ist_str(s, z) && !kollinear(y, s, z); }
}  // namespace

bool wizerl(Pt s, Pt x, Pt y, Pt s2, Pt z) {
  if (!cfgindex::same_point(s2, s)) return false;
  // Y and Z must lie on opposite sides of the ray S-X. With S (0,0), X (10,0), Y (10,10) and Z
  // (10,-10), both (S, Y, X) and (S, X, Z) give -100, so the turning tests of this line hold; with
  // Y and Z exchanged those of the next line do.
  if (ltripel(s, y, x) && ltripel(s, x, z) && wizerl_rest(s, x, y, z)) return true;
  return ltripel(s, z, x) && ltripel(s, x, y) && wizerl_rest(s, x, y, z);
}
bool wizerl_z(Pt s, Pt x, Pt y, Pt s2, Each<Pt> z) {
  if (!cfgindex::same_point(s2, s)) return false;
  if (ltripel(s, y, x) &&
      ltripel_third(s, x, [&](const Term& cand) { return wizerl_rest(s, x, y, cand) && z(cand); }))
    return true;
  // (S, Y, X) and (S, X, Y) never both turn, so at most one of the two searches finds a candidate.
  return ltripel_second(s, x, [&](const Term& cand) {
    return ltripel(s, x, y) && wizerl_rest(s, x, y, cand) && z(cand);
  });
}
bool wizerl_x(Pt s, Pt y, Pt s2, Pt z, Each<Pt> x) {
  if (!cfgindex::same_point(s2, s)) return false;
  // X is generated as the third point of (S, Y, X) and must then turn with the other arm as well;
  // the second search exchanges the parts of Y and Z.
  if (ltripel_third(s, y, [&](const Term& cand) { return ltripel(s, cand, z) && wizerl_rest(s, cand, y, z) && x(cand); }))
    return true;
  return ltripel_third(s, z, [&](const Term& cand) { return ltripel(s, cand, y) && wizerl_rest(s, cand, y, z) && x(cand); });
}

// ---- Alternate and corresponding angles ---------------------------------------------------

namespace {
// Steps 3 and 4: S, B, T, D on one line, and the direction test.
bool transversal(Pt s, Pt b, Pt t, Pt d, bool alternate) {
  // For alternate angles the second ray is taken from D to T, so T to D runs against S to B; for
  // corresponding angles both run the same way. With S at 0, B at 10, T at 10 and D at 0 along one
  // line, the alternate direction test holds.
  return kol({s, b, t, d}) && glger(so::h(s, b), alternate ? so::h(d, t) : so::h(t, d));
}
bool pair_test(Pt a, Pt s, Pt b, Pt c, Pt t, Pt d, bool alternate) {
  return !cfgindex::same_point(s, t) && gls_tripel(a, s, b, c, t, d) && transversal(s, b, t, d, alternate);
}
bool pair_bd(Pt a, Pt s, Pt c, Pt t, Each<Pt, Pt> bd, bool alternate) {
  if (cfgindex::same_point(s, t)) return false;
  // A pair that fails transversal returns false from the callback, which moves the search on to
  // the next pair instead of ending it.
  return gls_tripel_cf(a, s, c, t, [&](const Term& b, const Term& d) { return transversal(s, b, t, d, alternate) && bd(b, d); });
}
bool pair_d(Pt a, Pt s, Pt b, Pt c, Pt t, Each<Pt> d, bool alternate) {
  if (cfgindex::same_point(s, t)) return false;
  return gls_tripel_f(a, s, b, c, t, [&](const Term& dd) { return transversal(s, b, t, dd, alternate) && d(dd); });
}
}  // namespace

bool wwpaar(Pt a, Pt s, Pt b, Pt c, Pt t, Pt d) { return pair_test(a, s, b, c, t, d, true); }
bool wwpaar_bd(Pt a, Pt s, Pt c, Pt t, Each<Pt, Pt> bd) { return pair_bd(a, s, c, t, bd, true); }
bool wwpaar_d(Pt a, Pt s, Pt b, Pt c, Pt t, Each<Pt> d) { return pair_d(a, s, b, c, t, d, true); }
bool stwpaar(Pt a, Pt s, Pt b, Pt c, Pt t, Pt d) { return pair_test(a, s, b, c, t, d, false); }
bool stwpaar_bd(Pt a, Pt s, Pt c, Pt t, Each<Pt, Pt> bd) { return pair_bd(a, s, c, t, bd, false); }
bool stwpaar_d(Pt a, Pt s, Pt b, Pt c, Pt t, Each<Pt> d) { return pair_d(a, s, b, c, t, d, false); }

}  // namespace prover
