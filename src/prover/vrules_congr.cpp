// Perpendiculars from parallels, right angles and equal adjacent angles; the
// triangle-congruence search and the sides and angles of congruent triangles.
#include <cmath>

#include "common/facts.h"
#include "prover/cfgindex.h"
#include "prover/deduce.h"
#include "prover/figtests.h"
#include "prover/forms.h"
#include "prover/identity.h"
#include "prover/rulehelp.h"
#include "prover/vrules_more.h"
#include "prover/tables.h"

namespace prover {

namespace rules2 {
Line line(std::size_t i) {
  const fact::zeile& z = facts().picture.zeile[i];
  return {z.level, z.statement, z.value};
}
std::size_t lines() { return facts().picture.zeile.size(); }
}  // namespace rules2

namespace {

using rules2::Line;
using rules2::line;
using so::dr;
using so::g;
using so::kgr;
using so::nil;
using so::ortho_rel;
using so::s;
using so::w;

bool kgr_of(const Term& t, Atom kind) { return t.is(at::kgr, 2) && t[0].is(kind) && t[1].is(kind); }

// ---- perpendiculars ------------------------------------------------------------------

bool r_orth_par(int level, Each<> sol) {
  const std::size_t n = rules2::lines();
  for (std::size_t i = 0; i < n; ++i) {
    const Line l1 = line(i);
    if (!l1.st.is(at::par_rel, 2)) continue;
    for (std::size_t j = 0; j < n; ++j) {
      const Line l2 = line(j);
      if (!l2.st.is(at::ortho_rel, 2) || max(l1.level, l2.level) > level) continue;
      Term x, y;
      if (!idbed2(l1.st[0], l1.st[1], l2.st[0], l2.st[1], x, y)) continue;
      assertzeile(level, "orth_par", ortho_rel(x, y), {l1.st, l2.st}, nil(), nil());
      if (sol()) return true;
    }
  }
  return false;
}

bool r_orth_w(int level, Each<> sol) {
  return rules2::each_line_at(level, [&](const Line& l) {
    double v = 0;
    if (!so::match_z(l.val, v) || v != 90.0 || !l.st.is(at::w, 3)) return false;
    assertzeile(level, "orth_w", ortho_rel(g(l.st[0], l.st[1]), g(l.st[1], l.st[2])), {l.st}, nil(), nil());
    return sol();
  });
}

bool r_orth_wk(int level, Each<> sol) {
  return rules2::each_line_at(level, [&](const Line& l) {
    if (!kgr_of(l.st, at::w)) return false;
    const Term &w1 = l.st[0], &w2 = l.st[1];
    if (!(w2[1] == w1[1])) return false;
    const Term& sv = w1[1];
    Term x, y, z;
    if (!idortho3(w1[0], sv, w1[2], w2[0], w2[2], x, y, z)) return false;
    assertzeile(level, "orth_wk", ortho_rel(g(x, y), g(z, sv)), {kgr(w(w1[0], sv, w1[2]), w(w2[0], sv, w2[2]))},
                nil(), nil());
    return sol();
  });
}

// ---- the congruence criteria ---------------------------------------------------------------

// Two sides and the angle opposite the first of them fix the triangle when
// that side is the longer one: the side OPPOSITE exceeds the side OTHER by a
// margin on the figure, or the angle is right. Otherwise a second triangle
// with the same three parts may exist.
bool opposite_side_longer(const Term& opposite_a, const Term& opposite_b, const Term& other_a,
                          const Term& other_b, const Term& angle) {
  if (rechterwi(angle)) return true;
  const double longer = cfgindex::distance(opposite_a, opposite_b), shorter = cfgindex::distance(other_a, other_b);
  return shorter > cfgindex::kDecide && longer > shorter * 1.001;
}

struct Criterion {
  const char* rule;
  std::vector<Term> tested;    // the further statements, in the order of their tests
  std::vector<Term> premises;  // in the order of the new line
  bool extra = true;           // a further test of the figure
};

// The first criterion that is admitted and whose statements are known adds
// STATEMENT under its rule name.
bool apply_first(int level, const Term& statement, const std::vector<Criterion>& criteria) {
  for (const Criterion& c : criteria) {
    if (!admitted(c.rule)) continue;
    bool known = true;
    for (const Term& t : c.tested)
      if (!geloest2(level, t)) {
        known = false;
        break;
      }
    if (!known || !c.extra) continue;
    assertzeile(level, c.rule, statement, c.premises, nil(), nil());
    return true;
  }
  return false;
}

// Triangles ABC and DEF with AB = DE (the starting line) and BC = EF known.
bool kgr11(int level, const Term& a, const Term& b, const Term& c, const Term& d, const Term& e, const Term& f) {
  const Term ab = kgr(s(a, b), s(d, e)), bc = kgr(s(b, c), s(e, f)), ca = kgr(s(c, a), s(f, d));
  const Term at_b = kgr(w(a, b, c), w(d, e, f)), at_a = kgr(w(c, a, b), w(f, d, e));
  return apply_first(level, kgr(dr(a, b, c), dr(d, e, f)),
                     {{"dk_sss", {ca}, {ab, bc, ca}},
                      {"dk_sws", {at_b}, {ab, at_b, bc}},
                      {"dk_ssw", {at_a, ortho_rel(g(a, c), g(a, b))}, {ab, bc, at_a}}});
}

// AB = DE and the angles at A and D. Angle, side, angle fixes no flat
// triangle (three points of a line the rows do not know, as a parallel
// through a point of the line itself makes): its angles are 0 and 180
// degrees whatever its sides. Sides with an angle fix a flat one as any.
bool kgr12(int level, const Term& a, const Term& b, const Term& c, const Term& d, const Term& e, const Term& f) {
  const Term ab = kgr(s(a, b), s(d, e)), at_a = kgr(w(c, a, b), w(f, d, e));
  const Term at_b = kgr(w(a, b, c), w(d, e, f)), ca = kgr(s(c, a), s(f, d)), cb = kgr(s(c, b), s(f, e));
  return apply_first(level, kgr(dr(a, b, c), dr(d, e, f)),
                     {{"dk_wsw", {at_b}, {ab, at_a, at_b}, !on_one_line(a, b, c)},
                      {"dk_sws", {ca}, {ab, at_a, ca}},
                      {"dk_ssw", {ortho_rel(g(a, c), g(a, b)), cb}, {ab, at_a, cb}}});
}

// AB = DE and the angles at C and F, opposite AB: a second pair of sides at C
// fixes the triangles only when AB is the longer of the two.
bool kgr13(int level, const Term& a, const Term& b, const Term& c, const Term& d, const Term& e, const Term& f) {
  const Term ab = kgr(s(a, b), s(d, e)), at_c = kgr(w(a, c, b), w(d, f, e));
  const Term ca = kgr(s(c, a), s(f, d)), cb = kgr(s(c, b), s(f, e));
  const Term angle = w(a, c, b);
  return apply_first(level, kgr(dr(a, b, c), dr(d, e, f)),
                     {{"dk_ssw", {ca}, {ab, at_c, ca}, opposite_side_longer(a, b, c, a, angle)},
                      {"dk_ssw", {cb}, {ab, at_c, cb}, opposite_side_longer(a, b, c, b, angle)}});
}

// The angles at S and T equal (the starting line) and SA = TD known.
bool kgr21(int level, const Term& a, const Term& sv, const Term& b, const Term& d, const Term& t, const Term& f) {
  const Term angle = kgr(w(a, sv, b), w(d, t, f));
  const Term as = kgr(s(a, sv), s(d, t)), sb = kgr(s(sv, b), s(t, f)), ab = kgr(s(a, b), s(d, f));
  const Term at_a = kgr(w(sv, a, b), w(t, d, f));
  return apply_first(level, kgr(dr(a, sv, b), dr(d, t, f)),
                     {{"dk_sws", {sb}, {as, angle, sb}},
                      {"dk_ssw", {ab, ortho_rel(g(sv, a), g(sv, b))}, {as, angle, ab}},
                      {"dk_wsw", {at_a}, {kgr(s(sv, a), s(t, d)), angle, at_a}, !on_one_line(a, sv, b)}});
}

// Triangles ABC and DEF from AB = DE: the first known further part chooses the case.
bool kgr1(int level, const Term& a, const Term& b, const Term& c, const Term& d, const Term& e, const Term& f) {
  if (geloest2(level, kgr(s(b, c), s(e, f)))) return kgr11(level, a, b, c, d, e, f);
  if (geloest2(level, kgr(w(c, a, b), w(f, d, e)))) return kgr12(level, a, b, c, d, e, f);
  if (geloest2(level, kgr(w(a, c, b), w(d, f, e)))) return kgr13(level, a, b, c, d, e, f);
  return false;
}

// Triangles ASB and DTF from the angles at S and T.
bool kgr2(int level, const Term& a, const Term& sv, const Term& b, const Term& d, const Term& t, const Term& f) {
  if (geloest2(level, kgr(s(sv, a), s(t, d)))) return kgr21(level, a, sv, b, d, t, f);
  if (geloest2(level, kgr(s(sv, b), s(t, f)))) return kgr22(level, a, sv, b, d, t, f);
  return false;
}

// The pair of triangles is new: not one triangle, and not yet stated congruent.
bool new_pair(const Term& t1, const Term& t2) { return notid(t1, t2) && !geloest(kgr(t1, t2)); }

bool from_segments(int level, Each<> sol) {
  return rules2::each_line_at(level, [&](const Line& l) {
    if (!l.st.is(at::kgr, 2) || !l.st[0].is(at::s, 2)) return false;
    const Term a = l.st[0][0], b = l.st[0][1];
    return id_forms(l.st[1], [&](const Term& y) {
      if (!y.is(at::s, 2)) return false;
      const Term d = y[0], e = y[1];
      return dreieck_third(a, b, [&](const Term& c) {
        return dreieck_third(d, e, [&](const Term& f) {
          if (!new_pair(dr(a, b, c), dr(d, e, f))) return false;
          return kgr1(level, a, b, c, d, e, f) && sol();
        });
      });
    });
  });
}

bool from_angles(int level, Each<> sol) {
  return rules2::each_line_at(level, [&](const Line& l) {
    if (!l.st.is(at::kgr, 2)) return false;
    const Term q = l.st[1];
    return gls_id_forms(l.st[0], [&](const Term& x) {
      if (!x.is(at::w, 3)) return false;
      const Term a = x[0], sv = x[1], b = x[2];
      return id_forms(q, [&](const Term& y) {
        if (!y.is(at::w, 3)) return false;
        const Term d = y[0], t = y[1], f = y[2];
        if (!ist_str(a, b) || !ist_str(d, f)) return false;
        if (!new_pair(dr(a, sv, b), dr(d, t, f))) return false;
        return kgr2(level, a, sv, b, d, t, f) && sol();
      });
    });
  });
}

bool any_admitted(std::initializer_list<const char*> names) {
  for (const char* r : names)
    if (admitted(r)) return true;
  return false;
}
bool has_rule_list() { return prover::prfrules_facts().bew_regeln.get() != nullptr; }

bool r_dk_sss(int level, Each<> sol) { return congruence_search(level, sol); }
bool r_dk_sws(int level, Each<> sol) {
  return has_rule_list() && !admitted("dk_sss") && congruence_search(level, sol);
}
bool r_dk_wsw(int level, Each<> sol) {
  return has_rule_list() && !any_admitted({"dk_sss", "dk_sws"}) && congruence_search(level, sol);
}
bool r_dk_ssw(int level, Each<> sol) {
  return has_rule_list() && !any_admitted({"dk_sss", "dk_sws", "dk_wsw"}) && congruence_search(level, sol);
}

// ---- sides and angles of congruent triangles ------------------------------------------------

bool triangle_parts(int level, Each<> sol, const char* rule, Term (*part)(const Term&, int)) {
  return rules2::each_line_at(level, [&](const Line& l) {
    if (!kgr_of(l.st, at::dr)) return false;
    for (int k = 0; k < 3; ++k)
      assertzeile(level, rule, kgr(part(l.st[0], k), part(l.st[1], k)), {l.st}, nil(), nil());
    return sol();
  });
}
// Sides AB, BC, CA; angles at B, C, A.
Term side(const Term& t, int k) { return s(t[k], t[(k + 1) % 3]); }
Term corner(const Term& t, int k) { return w(t[k], t[(k + 1) % 3], t[(k + 2) % 3]); }

bool r_sk_dk(int level, Each<> sol) { return triangle_parts(level, sol, "sk_dk", side); }
bool r_wk_dk(int level, Each<> sol) { return triangle_parts(level, sol, "wk_dk", corner); }

}  // namespace

bool congruence_search(int level, Each<> solution) {
  return from_segments(level, solution) || from_angles(level, solution);
}

const std::vector<std::pair<std::string, RuleFn>>& congruence_rules() {
  static const std::vector<std::pair<std::string, RuleFn>> r = {
      {"orth_par", r_orth_par}, {"orth_w", r_orth_w}, {"orth_wk", r_orth_wk}, {"dk_sss", r_dk_sss},
      {"dk_sws", r_dk_sws},     {"dk_wsw", r_dk_wsw}, {"dk_ssw", r_dk_ssw},   {"sk_dk", r_sk_dk},
      {"wk_dk", r_wk_dk},
  };
  return r;
}

}  // namespace prover
