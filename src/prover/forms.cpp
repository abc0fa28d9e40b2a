/*
 * Lists the equivalent ways of writing a statement and compares statements by them. named_forms
 * rewrites a term by its kind and calls itself on the parts of a relation, so the forms of a
 * relation are combinations of the forms of its sides; named_gls_forms is a narrower counterpart
 * that keeps the sides of a congruence and the arms of an angle in place. both_names can run
 * either of them a second time on the figure's names. Forms go to the callback one by one, and its
 * true unwinds the whole recursion.
 */
#include "prover/forms.h"

#include "common/facts.h"
#include "prover/cfgindex.h"
#include "prover/figtests.h"
#include "prover/identity.h"
#include "prover/tables.h"

namespace prover {
namespace {

bool is_dr(const Term& t) { return t.is(at::dr, 3); }

bool named_forms(const Term& x, Each<const Term&> form);

bool row_holds(const std::vector<Term>& row, const Term& p) {
  for (const Term& t : row)
    if (t == p) return true;
  return false;
}

bool line_forms(const Term& a, const Term& b, Each<const Term&> form) {
  if (form(so::g(a, b)) || form(so::g(b, a))) return true;
  const auto& table = prover::configuration_facts().punktreihe;
  const Term &pa = cfgindex::figure_name(a), &pb = cfgindex::figure_name(b);
  return cfgindex::rows_holding(pa, [&](std::uint32_t n) {
    const std::vector<Term>& row = table[n].points;
    if (!row_holds(row, pb)) return false;
    for (std::size_t i = 0; i < row.size(); ++i)
      for (std::size_t j = 0; j < row.size(); ++j) {
        const Term& p = row[i];
        const Term& q = row[j];
        // Both orders of the given pair were delivered above. A row A, B, C therefore adds four
        // forms to the two of g(A, B): A-C, B-C, C-A and C-B.
        if (p == q || (p == pa && q == pb) || (p == pb && q == pa)) continue;
        if (form(so::g(p, q))) return true;
      }
    return false;
  });
}

// The second points of the forms of the ray h(S, A): A itself, the points
// beyond A seen from S, then the points between S and A.
bool ray_points(const Term& s, const Term& a, Each<const Term&> point) {
  // On a row S, M, A, B the ray h(S, A) gets A first, then B, then M.
  if (point(a)) return true;
  if (zw_third(s, a, point)) return true;
  return zw_middle(s, a, point);
}

bool angle_forms(const Term& a, const Term& s, const Term& b, bool swapped, Each<const Term&> form) {
  return ray_points(s, a, [&](const Term& a2) {
    return ray_points(s, b, [&](const Term& b2) { return form(swapped ? so::w(b2, s, a2) : so::w(a2, s, b2)); });
  });
}

// Rule 1: rel(P', Q'); rule 2: rel(Q', P'); the forms of P outermost in both.
template <class Build>
bool pair_forms(const Term& p, const Term& q, Build build, Each<const Term&> form) {
  for (bool swapped : {false, true}) {
    // The numbers of forms multiply: kgr(s(A, B), s(C, D)) has two forms on each side and two
    // orders of the sides, thus eight forms.
    bool stop = named_forms(p, [&](const Term& p2) {
      return named_forms(q, [&](const Term& q2) { return form(swapped ? build(q2, p2) : build(p2, q2)); });
    });
    if (stop) return true;
  }
  return false;
}

// The vertex orders of a triangle: the rotations, then the reversed orders.
constexpr int kOrders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}, {1, 0, 2}, {0, 2, 1}};

Term reorder(const Term& tri, const int* o) { return so::dr(tri[o[0]], tri[o[1]], tri[o[2]]); }

bool rotations4(const Term& a, const Term& b, const Term& c, const Term& d, Each<const Term&> form) {
  return form(so::parallelogramm(a, b, c, d)) || form(so::parallelogramm(b, c, d, a)) ||
         form(so::parallelogramm(c, d, a, b)) || form(so::parallelogramm(d, a, b, c));
}

// The forms of X as it names its points.
bool named_forms(const Term& x, Each<const Term&> form) {
  Term a, b, c, d;
  if (so::match_equ(x, a, b)) return named_forms(a, [&](const Term& m) { return form(so::equ(m, b)); });
  if (so::match_g(x, a, b)) return line_forms(a, b, form);
  if (so::match_s(x, a, b)) return form(so::s(a, b)) || form(so::s(b, a));
  if (so::match_l(x, a, b)) return form(so::l(a, b)) || form(so::l(b, a));
  if (so::match_w(x, a, b, c)) return angle_forms(a, b, c, false, form) || angle_forms(a, b, c, true, form);
  if (so::match_h(x, a, b)) return ray_points(a, b, [&](const Term& p) { return form(so::h(a, p)); });
  if (is_dr(x)) {
    for (const auto& o : kOrders)
      if (form(reorder(x, o))) return true;
    return false;
  }
  if (so::match_parallelogramm(x, a, b, c, d)) return rotations4(a, b, c, d, form) || rotations4(d, c, b, a, form);
  if (so::match_par_rel(x, a, b)) return pair_forms(a, b, [](const Term& p, const Term& q) { return so::par_rel(p, q); }, form);
  if (so::match_ortho_rel(x, a, b))
    return pair_forms(a, b, [](const Term& p, const Term& q) { return so::ortho_rel(p, q); }, form);
  if (so::match_mp(x, a, b)) return named_forms(b, [&](const Term& s2) { return form(so::mp(a, s2)); });
  if (so::match_kgr(x, a, b)) {
    if (is_dr(a)) {
      if (!is_dr(b)) return false;
      for (bool swapped : {false, true})
        for (const auto& o : kOrders) {
          // One order is applied to both triangles so that corners keep their partners: dr(A, B,
          // C) and dr(D, E, F) become dr(C, B, A) and dr(F, E, D) together. Six orders and two
          // arrangements of the sides give twelve forms.
          const Term t1 = reorder(a, o), t2 = reorder(b, o);
          if (form(swapped ? so::kgr(t2, t1) : so::kgr(t1, t2))) return true;
        }
      return false;
    }
    return pair_forms(a, b, [](const Term& p, const Term& q) { return so::kgr(p, q); }, form);
  }
  if (so::match_abst(x, a, b)) return named_forms(b, [&](const Term& g2) { return form(so::abst(a, g2)); });
  // A term of another kind has no forms at all, not even itself, so a par_rel or ortho_rel with
  // such a side has none either.
  return false;
}

// The forms of X as named, then, where a name of X stands at a place that
// the figure knows by another name, the forms of X named by the figure's
// names: a statement about either name of a place meets one about the other
// in these.
template <class Forms>
bool both_names(const Term& x, Forms forms, Each<const Term&> form) {
  if (forms(x, form)) return true;
  if (!cfgindex::shared_places()) return false;
  const Term placed = cfgindex::figure_form(x);
  // A placed term that still shares X's node is X unchanged, and a second pass would only repeat
  // the forms already delivered.
  return !placed.shares_node(x) && forms(placed, form);
}

bool named_gls_forms(const Term& x, Each<const Term&> form);

}  // namespace

bool id_forms(const Term& x, Each<const Term&> form) { return both_names(x, named_forms, form); }

long count_forms(const Term& x) {
  long n = 0;
  id_forms(x, [&](const Term&) {
    ++n;
    return false;
  });
  return n;
}

bool gls_id_forms(const Term& x, Each<const Term&> form) { return both_names(x, named_gls_forms, form); }

namespace {
bool named_gls_forms(const Term& x, Each<const Term&> form) {
  Term a, b, c, d, e, f;
  if (so::match_w(x, a, b, c)) return angle_forms(a, b, c, false, form);
  if (so::match_kgr(x, a, b) && a.is(at::w, 3))
    return named_gls_forms(a, [&](const Term& v1) {
      return named_gls_forms(b, [&](const Term& v2) { return form(so::kgr(v1, v2)); });
    });
  if (so::match_g(x, a, b)) return named_forms(x, form);
  if (so::match_kgr(x, a, b) && is_dr(a) && is_dr(b)) {
    // Only the first three orders, the rotations, are used here, so kOrders must keep them in
    // front.
    for (int r = 0; r < 3; ++r) {
      const int* o = kOrders[r];
      if (form(so::kgr(reorder(a, o), reorder(b, o)))) return true;
    }
    return false;
  }
  if (so::match_parallelogramm(x, a, b, c, d)) return rotations4(a, b, c, d, form);
  // The one form delivered leaves the first line alone and reverses the second: par_rel(g(A, B),
  // g(C, D)) gives par_rel(g(A, B), g(D, C)).
  if (so::match_par_rel(x, a, b) && so::match_g(a, c, d) && so::match_g(b, e, f)) return form(so::par_rel(a, so::g(f, e)));
  return false;
}
}  // namespace

bool gls_id_each(const Term& x, const Term& y, Each<> on) {
  if (x.is(at::g, 2)) {
    // The result of id_each is left aside; stopped holds the last answer of the callback, which is
    // what this function has to return.
    bool stopped = false;
    id_each(x, y, [&] { return stopped = on(); });
    return stopped;
  }
  // A form names the points as Y does, two names of one place alike.
  if (!cfgindex::shared_places()) return named_gls_forms(x, [&](const Term& f) { return f == y && on(); });
  const Term placed = cfgindex::figure_form(y);
  // A form matches Y as named or, failing that, when both agree in the figure's names. Y is
  // translated once ahead, the forms one at a time.
  return named_gls_forms(x, [&](const Term& f) { return (f == y || cfgindex::figure_form(f) == placed) && on(); });
}

bool gls_id(const Term& x, const Term& y) {
  if (x.is(at::g, 2)) return id(x, y);
  return gls_id_each(x, y, [] { return true; });
}

// An angle, or a congruence of two angles, yields itself and then its exchanged form: w(A, S, B)
// also gives w(B, S, A). Any other term yields nothing.
bool gegs_id(const Term& x, Each<const Term&> form) {
  Term a, b, c;
  if (so::match_kgr(x, a, b) && a.is(at::w, 3) && b.is(at::w, 3)) return form(x) || form(so::kgr(b, a));
  if (so::match_w(x, a, b, c)) return form(x) || form(so::w(c, b, a));
  return false;
}

}  // namespace prover
