// The identity test with both terms given. Each family of statement kinds is a
// sequence of cases; a case that holds calls the continuation K once per way in
// which it holds, and the next case of the family is tried after it, so a
// caller that asks for every success sees them all, in the fixed order. K
// returns true to stop; every function here returns true when K stopped it.
#include "prover/identity.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/facts.h"
#include "prover/cfgindex.h"
#include "prover/each.h"
#include "prover/figtests.h"
#include "prover/forms.h"
#include "prover/tables.h"

namespace prover {
namespace {

using K = Each<>;
using cfgindex::same_point;

bool idk(const Term& x, const Term& y, K k);

// ---- Lines ----------------------------------------------------------------------

std::size_t occurrences(const std::vector<Term>& row, const Term& p) {
  std::size_t n = 0;
  for (const Term& t : row)
    if (t == p) ++n;
  return n;
}

// g(A, B) against g(C, D): the same two points in either order, or four points
// of one point row, C and D different and not a mere re-reading of A and B.
bool lines(const Term& ga, const Term& gb, const Term& gc, const Term& gd, K k) {
  // The rows know each place by its place name.
  const Term &a = cfgindex::figure_name(ga), &b = cfgindex::figure_name(gb), &c = cfgindex::figure_name(gc),
             &d = cfgindex::figure_name(gd);
  if (d == b && c == a && k()) return true;
  if (d == a && c == b && k()) return true;
  // The exclusions depend on the four points alone: when they fail, no row helps.
  if (c == d || (c == a && d == b) || (c == b && d == a)) return false;
  // The rows that hold A, in table order; one success for every combination
  // of matching entries of a row.
  return cfgindex::rows_holding(a, [&](std::uint32_t r) {
    const std::vector<Term>& row = prover::configuration_facts().punktreihe[r].points;
    std::size_t ways = occurrences(row, a);
    if (ways) ways *= occurrences(row, b);
    if (ways) ways *= occurrences(row, c);
    if (ways) ways *= occurrences(row, d);
    for (std::size_t i = 0; i < ways; ++i)
      if (k()) return true;
    return false;
  });
}

// ---- Segments, lengths, rays --------------------------------------------------------

// Two pairs of end points, first in the same order, then exchanged.
bool ends(const Term& x, const Term& y, K k) {
  if (same_point(x[0], y[0]) && same_point(x[1], y[1]) && k()) return true;
  return same_point(x[0], y[1]) && same_point(x[1], y[0]) && k();
}

// h(A, B) against h(C, D): one start, and the same second point or one second
// point between the start and the other on a point row.
bool rays(const Term& a, const Term& b, const Term& c, const Term& d, K k) {
  if (!same_point(a, c)) return false;
  if (same_point(b, d) && k()) return true;
  if (zw_each(a, b, d, k)) return true;
  return zw_each(a, d, b, k);
}

// ---- Angles ---------------------------------------------------------------------

// The leg of the vertex S through P matches the leg point R when R is the
// second point of a form of the ray h(S, P): R is P, or P lies between S and R,
// or R between S and P. The ray cases give exactly these successes, in the
// order of the forms, without building the forms.
bool leg(const Term& s, const Term& p, const Term& r, K k) { return rays(s, p, s, r, k); }

bool angles(const Term& x, const Term& y, K k) {
  const Term &a = x[0], &s = x[1], &b = x[2];
  const Term &c = y[0], &t = y[1], &d = y[2];
  if (!same_point(s, t)) return false;
  if (leg(s, a, c, [&] { return leg(s, b, d, k); })) return true;
  return leg(s, a, d, [&] { return leg(s, b, c, k); });
}

// ---- Triangles and triangle congruences ---------------------------------------------

// The six vertex orders: as named, the two rotations, the three reflections.
constexpr int kOrders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}, {1, 0, 2}, {0, 2, 1}};

// Y lists the vertices of X in the vertex order O.
bool in_order(const Term& x, const Term& y, const int (&o)[3]) {
  return same_point(y[2], x[o[2]]) && same_point(y[1], x[o[1]]) && same_point(y[0], x[o[0]]);
}

bool triangles(const Term& x, const Term& y, K k) {
  for (const auto& o : kOrders)
    if (in_order(x, y, o) && k()) return true;
  return false;
}

bool is_triangle(const Term& t) { return t.is(at::dr, 3); }

// kgr(T1, T2) against kgr(U1, U2), all four triangles: one reordering applied to
// both triangles at once, first in place (U1 from T1), then exchanged (U1 from T2).
bool triangle_congruences(const Term& x, const Term& y, K k) {
  for (const auto& o : kOrders)
    if (in_order(x[1], y[1], o) && in_order(x[0], y[0], o) && k()) return true;
  for (const auto& o : kOrders)
    if (in_order(x[0], y[1], o) && in_order(x[1], y[0], o) && k()) return true;
  return false;
}

// Two members compared pairwise in the same order, then crosswise.
bool pairwise(const Term& x1, const Term& x2, const Term& y1, const Term& y2, K k) {
  return idk(x1, y1, [&] { return idk(x2, y2, k); });
}

bool congruences(const Term& x, const Term& y, K k) {
  const Term &x1 = x[0], &x2 = x[1], &y1 = y[0], &y2 = y[1];
  if (is_triangle(x1) && is_triangle(x2) && is_triangle(y1) && is_triangle(y2) && triangle_congruences(x, y, k))
    return true;
  // Congruences of other shapes; a triangle as the first shape never gets here,
  // whatever the other shapes are.
  if (is_triangle(x1)) return false;
  if (pairwise(x1, x2, y1, y2, k)) return true;
  return pairwise(x1, x2, y2, y1, k);
}

// ---- Parallelograms ---------------------------------------------------------------

bool parallelograms(const Term& x, const Term& y, K k) {
  if (gls_id_each(x, y, k)) return true;
  return gls_id_each(so::parallelogramm(x[3], x[2], x[1], x[0]), y, k);
}

bool idk(const Term& x, const Term& y, K k) {
  if (!x.is_compound()) return false;
  const Atom f = x.functor();
  const std::size_t n = x.arity();
  // The parallelogram family leaves the kind of the second term to gls_id.
  if (f == at::parallelogramm && n == 4) return parallelograms(x, y, k);
  if (!y.is(f, n)) return false;
  if (f == at::equ && n == 2) return x[1] == y[1] && idk(x[0], y[0], k);
  if (f == at::g && n == 2) return lines(x[0], x[1], y[0], y[1], k);
  if ((f == at::s || f == at::l) && n == 2) return ends(x, y, k);
  if (f == at::w && n == 3) return angles(x, y, k);
  if (f == at::h && n == 2) return rays(x[0], x[1], y[0], y[1], k);
  if (f == at::dr && n == 3) return triangles(x, y, k);
  if ((f == at::par_rel || f == at::ortho_rel) && n == 2) {
    if (pairwise(x[0], x[1], y[0], y[1], k)) return true;
    return pairwise(x[0], x[1], y[1], y[0], k);
  }
  if (f == at::mp && n == 2) return same_point(x[0], y[0]) && idk(x[1], y[1], k);
  if (f == at::kgr && n == 2) return congruences(x, y, k);
  if (f == at::abst && n == 2) return same_point(x[0], y[0]) && idk(x[1], y[1], k);
  return false;
}

// ---- Keys ---------------------------------------------------------------------------

std::size_t combine(std::size_t h, std::size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

std::size_t unordered(std::size_t a, std::size_t b) { return a < b ? combine(a, b) : combine(b, a); }

// A point's key: that of its figure name, which two names of one place share;
// SHARED tells whether some place has two names (asked once for a statement).
std::size_t point_key(const Term& p, bool shared) {
  return shared ? cfgindex::detail::figure_name_of(p).hash() : p.hash();
}

// The points of a triangle or a parallelogram in any order.
std::size_t vertex_set(const Term& x, bool shared) {
  std::array<std::size_t, 4> h{};
  const std::size_t n = x.arity();
  for (std::size_t i = 0; i < n; ++i) h[i] = point_key(x[i], shared);
  std::sort(h.begin(), h.begin() + static_cast<std::ptrdiff_t>(n));
  std::size_t key = 0;
  for (std::size_t i = 0; i < n; ++i) key = combine(key, h[i]);
  return key;
}

// What each family keeps fixed: the value of an equation, the start of a ray,
// the vertex of an angle, the end points of a segment, the points of a
// triangle, the point of a midpoint or a distance; members compared by id give
// their own keys, in either order where the family exchanges them. A line can
// be named through any points of its row, so all lines share one key.
std::size_t key_of(const Term& x, bool shared) {
  if (!x.is_compound()) return x.hash();
  const Atom f = x.functor();
  const std::size_t n = x.arity();
  const std::size_t base = combine(0x51ed270b27cd5a1dULL, f.id());
  if (f == at::equ && n == 2) return combine(combine(base, key_of(x[0], shared)), x[1].hash());
  if (f == at::g && n == 2) return base;
  if ((f == at::s || f == at::l) && n == 2) return combine(base, unordered(point_key(x[0], shared), point_key(x[1], shared)));
  if (f == at::w && n == 3) return combine(base, point_key(x[1], shared));
  if (f == at::h && n == 2) return combine(base, point_key(x[0], shared));
  if ((f == at::dr && n == 3) || (f == at::parallelogramm && n == 4)) return combine(base, vertex_set(x, shared));
  if ((f == at::par_rel || f == at::ortho_rel || f == at::kgr) && n == 2)
    return combine(base, unordered(key_of(x[0], shared), key_of(x[1], shared)));
  if ((f == at::mp || f == at::abst) && n == 2) return combine(combine(base, point_key(x[0], shared)), key_of(x[1], shared));
  return x.hash();
}

}  // namespace

std::size_t id_key(const Term& x) { return key_of(x, cfgindex::shared_places()); }

int id_each(const Term& x, const Term& y, const std::function<bool()>& on_success) {
  int successes = 0;
  idk(x, y, [&] {
    ++successes;
    return on_success();
  });
  return successes;
}

bool id_walk(const Term& x, const Term& y, Each<> on) { return idk(x, y, on); }

bool id(const Term& x, const Term& y) {
  return idk(x, y, [] { return true; });
}

}  // namespace prover
