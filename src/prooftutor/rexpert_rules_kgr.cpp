// The rules for congruent segments kgr(s(A, B), s(C, D)) and congruent
// angles kgr(w(A, B, C), w(D, E, F)).
#include <optional>

#include "prooftutor/rexpert.h"
#include "prooftutor/rexpert_rules.h"
#include "prooftutor/rexpert_search.h"
#include "prover/cfgindex.h"
#include "prover/figtests.h"
#include "prover/identity.h"
#include "prover/recognise.h"

namespace prooftutor::rexpert::rules {

namespace {

using prover::cfgindex::same_point;

using so::kgr;
using so::s;
using so::w;

// ---- goal forms ---------------------------------------------------------------------------

// The goal, then, when its second side is a segment, with that segment reversed.
bool second_reversed(const Term& goal, Forms form) {
  if (form(goal)) return true;
  return goal.is(at::kgr, 2) && is_segment(goal[1]) && form(kgr(goal[0], s(goal[1][1], goal[1][0])));
}
bool id_by_id(const Term& goal, Forms form) { return kgr_forms(goal, Vary::id, Vary::id, form); }
bool gls_by_gls(const Term& goal, Forms form) { return kgr_forms(goal, Vary::gls, Vary::gls, form); }
// The same, then with the second angle named the other way round: <BAC and
// <CAD are corresponding angles of the triangles BAC and DAC.
bool gls_by_gls_either(const Term& goal, Forms form) {
  if (gls_by_gls(goal, form)) return true;
  if (!goal.is(at::kgr, 2) || !is_angle(goal[1])) return false;
  const Term& y = goal[1];
  return gls_by_gls(kgr(goal[0], w(y[2], y[1], y[0])), form);
}
bool gls_by_id(const Term& goal, Forms form) { return kgr_forms(goal, Vary::gls, Vary::id, form); }
bool gegs_by_gegs(const Term& goal, Forms form) { return kgr_forms(goal, Vary::gegs, Vary::gegs, form); }
bool same_by_gegs(const Term& goal, Forms form) { return kgr_forms(goal, Vary::same, Vary::gegs, form); }

// ---- congruent segments -------------------------------------------------------------------------

bool segments(const Term& f) { return kgr_of(f, at::s, 2); }

bool sk_dk(const Term& f, Lists out) {
  if (!segments(f)) return false;
  const Term &a = f[0][0], &b = f[0][1], &c = f[1][0], &d = f[1][1];
  return drpaar(a, b, c, d, [&](Pt x, Pt y) { return one(out, {kgr(so::dr(a, b, x), so::dr(c, d, y))}); });
}

bool sk_wk(const Term& f, Lists out) {
  if (!segments(f) || !same_point(f[1][0], f[0][0])) return false;
  const Term &a = f[0][0], &b = f[0][1], &d = f[1][1];
  const std::vector<Term> list = {kgr(w(a, b, d), w(b, d, a))};
  return prover::dreieck_each(a, b, d, [&] { return out(list); });
}

bool sk_pgr(const Term& f, Lists out) {
  if (!segments(f)) return false;
  const Term &a = f[0][0], &b = f[0][1], &c = f[1][0], &d = f[1][1];
  return prover::viereck(a, b, c, d) && one(out, {so::parallelogramm(a, b, c, d)});
}

// The halves A M and M D of a diagonal of a parallelogram A P D Q. M must be
// the point where the diagonals cross, on both of them.
bool sk_pgrmp(const Term& f, Lists out) {
  if (!segments(f) || !same_point(f[1][0], f[0][1])) return false;
  const Term &a = f[0][0], &m = f[0][1], &d = f[1][1];
  if (!prover::zw(a, m, d)) return false;
  return each_point([&](Pt p) {
    return each_point([&](Pt q) {
      return prover::viereck(a, p, d, q) && prover::zw(p, m, q) && one(out, {so::parallelogramm(a, p, d, q)});
    });
  });
}

bool sk_sz(const Term& f, Lists out) {
  if (!segments(f)) return false;
  const Term &a = f[0][0], &b = f[0][1], &c = f[1][0], &d = f[1][1];
  return prover::strzerl_be(a, b, c, d, [&](Pt x, Pt y) { return one(out, {kgr(s(a, x), s(c, y)), kgr(s(x, b), s(y, d))}); });
}

bool sk_mp(const Term& f, Lists out) {
  if (!segments(f) || !same_point(f[1][1], f[0][1])) return false;
  return one(out, {so::mp(f[0][1], s(f[0][0], f[1][0]))});
}

bool sk_sgl(const Term& f, Lists out) {
  return segments(f) && sgl(f[0], f[1]) && one(out, {f[0], f[1]});
}

bool sk_sk(const Term& f, Lists out) {
  if (!segments(f)) return false;
  return trstr(f[0], f[1], [&](const Term& m) { return one(out, {kgr(f[0], m), kgr(m, f[1])}); });
}

// ---- congruent angles ---------------------------------------------------------------------------

bool angles(const Term& f) { return kgr_of(f, at::w, 3); }

bool wk_dk(const Term& f, Lists out) {
  if (!angles(f)) return false;
  const Term &a = f[0][0], &b = f[0][1], &c = f[0][2], &d = f[1][0], &e = f[1][1], &ff = f[1][2];
  if (!prover::ist_str(a, c) || !prover::ist_str(d, ff) || prover::id(so::dr(a, b, c), so::dr(d, e, ff))) return false;
  return one(out, {kgr(so::dr(a, b, c), so::dr(d, e, ff))});
}

bool wk_sk(const Term& f, Lists out) {
  if (!angles(f)) return false;
  const Term &a = f[0][0], &b = f[0][1], &c = f[0][2];
  if (!same_point(f[1][0], b) || !same_point(f[1][1], c) || !same_point(f[1][2], a)) return false;
  return one(out, {kgr(s(a, b), s(a, c))});
}

bool wk_sw(const Term& f, Lists out) {
  if (!angles(f) || !same_point(f[1][1], f[0][1])) return false;
  const Term &a = f[0][0], &b = f[0][1], &c = f[0][2], &d = f[1][0], &ff = f[1][2];
  return prover::zw(a, b, d) && prover::zw(ff, b, c) && one(out, {});
}

bool wk_pgr(const Term& f, Lists out) {
  if (!angles(f)) return false;
  const Term &a = f[0][0], &b = f[0][1], &c = f[0][2], &e = f[1][1];
  if (!same_point(f[1][0], c) || !same_point(f[1][2], a)) return false;
  return one(out, {so::parallelogramm(a, b, c, e)});
}

bool wk_nw(const Term& f, Lists out) {
  if (!angles(f)) return false;
  const Term &a = f[0][0], &b = f[0][1], &c = f[0][2], &d = f[1][0], &e = f[1][1], &ff = f[1][2];
  return prover::zw_third(a, b, [&](Pt x) {
    return prover::zw_third(d, e, [&](Pt y) {
      const Term wx = w(c, b, x), wy = w(ff, e, y);
      return !prover::id(wx, wy) && one(out, {kgr(wx, wy)});
    });
  });
}

bool wk_ww(const Term& f, Lists out) {
  if (!angles(f)) return false;
  const Term &a = f[0][0], &b = f[0][1], &c = f[0][2], &d = f[1][0], &e = f[1][1], &ff = f[1][2];
  return prover::wwpaar(a, b, c, d, e, ff) && one(out, {so::par_rel(so::g(a, b), so::g(d, e))});
}

bool wk_stw(const Term& f, Lists out) {
  if (!angles(f)) return false;
  const Term &a = f[0][0], &b = f[0][1], &c = f[0][2], &d = f[1][0], &e = f[1][1], &ff = f[1][2];
  return prover::stwpaar(a, b, c, d, e, ff) && one(out, {so::par_rel(so::g(a, b), so::g(d, e))});
}

bool wk_dr(const Term& f, Lists out) {
  if (!angles(f)) return false;
  const Term &a = f[0][0], &b = f[0][1], &c = f[0][2], &d = f[1][0], &e = f[1][1], &ff = f[1][2];
  if (!prover::ist_str(a, c) || !prover::ist_str(d, ff)) return false;
  return one(out, {kgr(w(b, c, a), w(e, ff, d)), kgr(w(c, a, b), w(ff, d, e))});
}

// Which side of the line from S through R P lies on, by the prover's
// orientation test with its tolerance: 1 left, -1 right, 0 too close to tell.
int side(Pt s, Pt r, Pt p) {
  if (prover::ltripel(s, r, p)) return 1;
  if (prover::ltripel(s, p, r)) return -1;
  return 0;
}

// The parts A B X, X B C and D E Y, Y E F make up the angles alike: the free
// legs lie on one side of the splitting ray at both vertices (the angles are
// differences) or on opposite sides at both (sums), as the prover asks.
bool split_alike(Pt a, Pt b, Pt c, Pt x, Pt d, Pt e, Pt f, Pt y) {
  const int sa = side(b, x, a), sc = side(b, x, c), sd = side(e, y, d), sf = side(e, y, f);
  if (sa == 0 || sc == 0 || sd == 0 || sf == 0) return false;
  return (sa == sc) == (sd == sf);
}

bool wk_wz(const Term& f, Lists out) {
  if (!angles(f)) return false;
  const Term &a = f[0][0], &b = f[0][1], &c = f[0][2], &d = f[1][0], &e = f[1][1], &ff = f[1][2];
  std::optional<std::vector<Term>> first;
  nachbar(b, [&](Pt x) {
    return nachbar(e, [&](Pt y) {
      if (prover::kollinear(a, b, x) || prover::kollinear(d, e, y) || prover::kollinear(x, b, c) ||
          prover::kollinear(y, e, ff))
        return false;
      if (!split_alike(a, b, c, x, d, e, ff, y)) return false;
      first = {kgr(w(a, b, x), w(d, e, y)), kgr(w(x, b, c), w(y, e, ff))};
      return true;
    });
  });
  return first && out(*first);
}

bool wk_orth(const Term& f, Lists out) {
  if (!angles(f)) return false;
  const Term &a = f[0][0], &b = f[0][1], &c = f[0][2], &d = f[1][0], &e = f[1][1], &ff = f[1][2];
  return one(out, {so::ortho_rel(so::g(a, b), so::g(c, b)), so::ortho_rel(so::g(d, e), so::g(ff, e))});
}

bool wk_wgl(const Term& f, Lists out) { return angles(f) && sgl(f[0], f[1]) && one(out, {f[0], f[1]}); }

bool wk_wk(const Term& f, Lists out) {
  if (!angles(f)) return false;
  return trwi(f[0], f[1], [&](const Term& m) { return one(out, {kgr(f[0], m), kgr(m, f[1])}); });
}

}  // namespace

const std::vector<Rule>& congruence_rules() {
  static const std::vector<Rule> r = {
      {"sk_dk", second_reversed, sk_dk}, {"sk_wk", id_by_id, sk_wk},     {"sk_pgr", second_reversed, sk_pgr},
      {"sk_pgrmp", id_by_id, sk_pgrmp},  {"sk_sz", id_by_id, sk_sz},     {"sk_mp", id_by_id, sk_mp},
      {"sk_sgl", the_goal, sk_sgl},      {"sk_sk", the_goal, sk_sk},     {"wk_dk", gls_by_gls_either, wk_dk},
      {"wk_sk", id_by_id, wk_sk},        {"wk_pgr", id_by_id, wk_pgr},   {"wk_sw", same_by_gegs, wk_sw},
      {"wk_nw", gegs_by_gegs, wk_nw},    {"wk_ww", gegs_by_gegs, wk_ww}, {"wk_stw", gegs_by_gegs, wk_stw},
      {"wk_dr", gls_by_id, wk_dr},       {"wk_wz", same_by_gegs, wk_wz}, {"wk_orth", the_goal, wk_orth},
      {"wk_wgl", the_goal, wk_wgl},      {"wk_wk", the_goal, wk_wk},
  };
  return r;
}

}  // namespace prooftutor::rexpert::rules
