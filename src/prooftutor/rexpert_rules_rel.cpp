// The rules for parallels, perpendiculars, parallelograms and congruent
// triangles.
#include "prooftutor/rexpert_rules.h"
#include "prooftutor/proof.h"
#include "prooftutor/rexpert_search.h"
#include "prover/cfgindex.h"
#include "prover/figtests.h"
#include "prover/forms.h"
#include "prover/identity.h"
#include "prover/recognise.h"
#include "prooftutor/tables.h"

namespace prooftutor::rexpert::rules {

namespace {

using so::g;
using so::kgr;
using so::s;
using so::w;

bool is_par(const Term& t) { return t.is(at::par_rel, 2); }
bool is_ortho(const Term& t) { return t.is(at::ortho_rel, 2); }
bool is_pgr(const Term& t) { return t.is(at::parallelogramm, 4); }
// A relation of two lines g(..), g(..).
bool of_lines(const Term& t) { return is_line(t[0]) && is_line(t[1]); }

// ---- goal forms ---------------------------------------------------------------------------

// par_rel(G1', G2') for every form of G1 and, within it, of G2; exchanged,
// par_rel(G2', G1') in the same nesting.
Term par_exchanged(Term g1, Term g2) { return so::par_rel(std::move(g2), std::move(g1)); }

bool par_forms_in_order(const Term& goal, Forms form, bool exchanged) {
  return pair_forms(goal[0], goal[1], Vary::id, Vary::id, exchanged ? par_exchanged : so::par_rel, form);
}

bool par_ww_forms(const Term& goal, Forms form) { return is_par(goal) && par_forms_in_order(goal, form, false); }

bool par_stw_forms(const Term& goal, Forms form) {
  return is_par(goal) && (par_forms_in_order(goal, form, false) || par_forms_in_order(goal, form, true));
}

bool orth_par_forms(const Term& goal, Forms form) {
  if (form(goal)) return true;
  return is_ortho(goal) && form(so::ortho_rel(goal[1], goal[0]));
}

// The three rotations of a congruence of two triangles, both turned alike.
bool triangle_rotations(const Term& goal, Forms form) {
  if (!kgr_of(goal, at::dr, 3)) return false;
  const Term &x = goal[0], &y = goal[1];
  for (int i = 0; i < 3; ++i) {
    const Term xr = so::dr(x[i], x[(i + 1) % 3], x[(i + 2) % 3]);
    const Term yr = so::dr(y[i], y[(i + 1) % 3], y[(i + 2) % 3]);
    if (form(kgr(xr, yr))) return true;
  }
  return false;
}

// ---- parallels and perpendiculars --------------------------------------------------------------

bool par_orth(const Term& f, Lists out) {
  if (!is_par(f)) return false;
  return gerade([&](const Term& h) { return one(out, {so::ortho_rel(f[0], h), so::ortho_rel(h, f[1])}); });
}

bool par_pgr(const Term& f, Lists out) {
  if (!is_par(f) || !of_lines(f)) return false;
  return one(out, {so::parallelogramm(f[0][0], f[0][1], f[1][0], f[1][1])});
}

bool par_ww(const Term& f, Lists out) {
  if (!is_par(f) || !of_lines(f)) return false;
  const Term &a = f[0][0], &b = f[0][1], &c = f[1][0], &d = f[1][1];
  return prover::wwpaar(a, b, d, c, d, b) && one(out, {kgr(w(a, b, d), w(c, d, b))});
}

bool par_stw(const Term& f, Lists out) {
  if (!is_par(f) || !of_lines(f)) return false;
  const Term &a = f[0][0], &b = f[0][1], &c = f[1][0], &d = f[1][1];
  return prover::stwpaar_d(a, b, d, c, d, [&](Pt x) { return one(out, {kgr(w(a, b, d), w(c, d, x))}); });
}

bool orth_par(const Term& f, Lists out) {
  if (!is_ortho(f)) return false;
  return gerade([&](const Term& h) { return one(out, {so::par_rel(f[0], h), so::ortho_rel(h, f[1])}); });
}

bool orth_w(const Term& f, Lists out) {
  if (!is_ortho(f) || !of_lines(f) || !(f[1][0] == f[0][1])) return false;
  const Term angle = w(f[0][0], f[0][1], f[1][1]);
  const Term right = so::z(90.0);
  for (const fact::knoten& k : proof::proofgraph_facts().knoten)
    if (proof::known_value(k) == right && prover::id(angle, k.rel) && one(out, {angle})) return true;
  return false;
}

bool orth_wk(const Term& f, Lists out) {
  if (!is_ortho(f) || !of_lines(f)) return false;
  const Term &a = f[0][0], &b = f[0][1], &c = f[1][0], &d = f[1][1];
  const std::vector<Term> list = {kgr(w(a, b, c), w(a, b, d))};
  return prover::zw_each(c, b, d, [&] { return out(list); });
}

// ---- parallelograms --------------------------------------------------------------------------

bool pgr_par(const Term& f, Lists out) {
  // As in the prover: parallels of one line, or a corner twice, make no
  // quadrilateral.
  if (!is_pgr(f) || !prover::four_corners(f[0], f[1], f[2], f[3])) return false;
  const Term &a = f[0], &b = f[1], &c = f[2], &d = f[3];
  return one(out, {so::par_rel(g(a, b), g(d, c)), so::par_rel(g(b, c), g(a, d))});
}

bool pgr_sk(const Term& f, Lists out) {
  if (!is_pgr(f) || !prover::viereck(f[0], f[1], f[2], f[3])) return false;
  const Term &a = f[0], &b = f[1], &c = f[2], &d = f[3];
  return one(out, {kgr(s(a, b), s(d, c)), kgr(s(a, d), s(b, c))});
}

bool pgr_skp(const Term& f, Lists out) {
  if (!is_pgr(f) || !prover::viereck(f[0], f[1], f[2], f[3])) return false;
  const Term &a = f[0], &b = f[1], &c = f[2], &d = f[3];
  return one(out, {kgr(s(a, b), s(d, c)), so::par_rel(g(a, b), g(d, c))});
}

bool pgr_skd(const Term& f, Lists out) {
  if (!is_pgr(f) || !prover::viereck(f[0], f[1], f[2], f[3])) return false;
  const Term &a = f[0], &b = f[1], &c = f[2], &d = f[3];
  return prover::zw_middle(a, c, [&](Pt m) {
    return prover::zw(b, m, d) && one(out, {kgr(s(a, m), s(c, m)), kgr(s(b, m), s(d, m))});
  });
}

// ---- congruent triangles ---------------------------------------------------------------------

// The sides and angles of the two triangles of a form kgr(dr(X1, X2, X3), dr(Y1, Y2, Y3)).
struct Pair {
  const Term &x, &y;
  Term side(int i, int j) const { return kgr(s(x[i], x[j]), s(y[i], y[j])); }
  Term angle(int i, int j, int k) const { return kgr(w(x[i], x[j], x[k]), w(y[i], y[j], y[k])); }
  Term right(const Term& t, int i, int j, int k) const { return so::ortho_rel(g(t[i], t[j]), g(t[j], t[k])); }
};

bool dk_sss(const Term& f, Lists out) {
  if (!kgr_of(f, at::dr, 3)) return false;
  const Pair p{f[0], f[1]};
  return one(out, {p.side(0, 1), p.side(1, 2), p.side(2, 0)});
}

bool dk_sws(const Term& f, Lists out) {
  if (!kgr_of(f, at::dr, 3)) return false;
  const Pair p{f[0], f[1]};
  return one(out, {p.side(0, 1), p.angle(0, 1, 2), p.side(1, 2)});
}

bool dk_wsw(const Term& f, Lists out) {
  // Angle, side, angle fixes no flat triangle, as in the prover.
  if (!kgr_of(f, at::dr, 3) || prover::on_one_line(f[0][0], f[0][1], f[0][2])) return false;
  const Pair p{f[0], f[1]};
  return one(out, {p.angle(0, 1, 2), p.side(1, 2), p.angle(1, 2, 0)});
}

// Two sides and the angle opposite the first of them fix a triangle when that
// side is the longer one, as the prover takes it: on the figure the side
// from A to B exceeds the side from C to D by a margin, or ANGLE is right.
bool opposite_side_longer(const Term& a, const Term& b, const Term& c, const Term& d, const Term& angle) {
  if (prover::rechterwi(angle)) return true;
  const double longer = prover::cfgindex::distance(a, b), shorter = prover::cfgindex::distance(c, d);
  return shorter > prover::cfgindex::kDecide && longer > shorter * 1.001;
}

// The right angle at the middle vertex with the hypotenuse and either leg;
// then that angle, oblique or right, with the side opposite it, the longer,
// and either other side.
bool dk_ssw(const Term& f, Lists out) {
  if (!kgr_of(f, at::dr, 3)) return false;
  const Pair p{f[0], f[1]};
  const Term r1 = p.right(p.x, 0, 1, 2), r2 = p.right(p.y, 0, 1, 2), hyp = p.side(0, 2);
  if (one(out, {r1, r2, hyp, p.side(0, 1)}) || one(out, {r1, r2, hyp, p.side(1, 2)})) return true;
  const Term& x = p.x;
  const Term angle = w(x[0], x[1], x[2]), equal = p.angle(0, 1, 2);
  if (opposite_side_longer(x[0], x[2], x[0], x[1], angle) && one(out, {hyp, equal, p.side(0, 1)})) return true;
  return opposite_side_longer(x[0], x[2], x[1], x[2], angle) && one(out, {hyp, equal, p.side(1, 2)});
}

}  // namespace

const std::vector<Rule>& relation_rules() {
  static const std::vector<Rule> r = {
      {"par_orth", the_goal, par_orth},      {"par_pgr", id_of_goal, par_pgr},
      {"par_ww", par_ww_forms, par_ww},      {"par_stw", par_stw_forms, par_stw},
      {"orth_par", orth_par_forms, orth_par}, {"orth_w", id_of_goal, orth_w},
      {"orth_wk", id_of_goal, orth_wk},      {"pgr_par", the_goal, pgr_par},
      {"pgr_sk", the_goal, pgr_sk},          {"pgr_skp", gls_of_goal, pgr_skp},
      {"pgr_skd", the_goal, pgr_skd},        {"dk_sss", the_goal, dk_sss},
      {"dk_sws", triangle_rotations, dk_sws}, {"dk_wsw", triangle_rotations, dk_wsw},
      {"dk_ssw", triangle_rotations, dk_ssw},
  };
  return r;
}

}  // namespace prooftutor::rexpert::rules
