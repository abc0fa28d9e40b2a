// The rules that give the size of an angle w(A, B, C) or the length of a
// segment s(A, B).
#include "prooftutor/rexpert_rules.h"
#include "prooftutor/rexpert_search.h"
#include "prover/cfgindex.h"
#include "prover/figtests.h"
#include "prover/identity.h"
#include "prover/recognise.h"
#include "prover/vrules.h"

namespace prooftutor::rexpert::rules {

namespace {

using prover::cfgindex::same_point;

using so::kgr;
using so::s;
using so::w;

// ---- angle sizes -------------------------------------------------------------------------

bool w_orth(const Term& f, Lists out) {
  return is_angle(f) && one(out, {so::ortho_rel(so::g(f[0], f[1]), so::g(f[1], f[2]))});
}

// The angle C B X beside A B C, X beyond B on the line from A.
bool w_nw(const Term& f, Lists out) {
  if (!is_angle(f)) return false;
  const Term &a = f[0], &b = f[1], &c = f[2];
  return prover::zw_third(a, b, [&](Pt x) { return one(out, {w(c, b, x)}); });
}

bool w_pgr(const Term& f, Lists out) {
  if (!is_angle(f)) return false;
  const Term &a = f[0], &b = f[1], &c = f[2];
  return each_point([&](Pt x) { return one(out, {so::parallelogramm(a, b, c, x), w(b, c, x)}); });
}

bool w_gw(const Term& f, Lists out) {
  if (!is_angle(f)) return false;
  const Term &a = f[0], &b = f[1], &c = f[2];
  return each_point([&](Pt x) {
    return prover::viereck(c, x, a, b) && one(out, {so::par_rel(so::g(c, x), so::g(b, a)), w(b, c, x)});
  });
}

// The vertical angle X B Y.
bool w_sw(const Term& f, Lists out) {
  if (!is_angle(f)) return false;
  const Term &a = f[0], &b = f[1], &c = f[2];
  return prover::zw_third(a, b, [&](Pt x) {
    return prover::zw_third(c, b, [&](Pt y) { return one(out, {w(x, b, y)}); });
  });
}

// An angle of a triangle: each leg leaves the vertex for a point of another
// place. An angle whose leg ends where it starts is none.
bool triangle_angle(const Term& f) {
  return is_angle(f) && !same_point(f[0], f[1]) && !same_point(f[2], f[1]) && prover::apart(f[0], f[1]) && prover::apart(f[2], f[1]);
}

bool w_dr(const Term& f, Lists out) {
  if (!triangle_angle(f) || !prover::ist_str(f[0], f[2]) || prover::kollinear(f[0], f[1], f[2])) return false;
  const Term &a = f[0], &b = f[1], &c = f[2];
  return one(out, {w(b, c, a), w(c, a, b)});
}

bool w_glschd(const Term& f, Lists out) {
  if (!triangle_angle(f) || !prover::ist_str(f[0], f[2]) || prover::kollinear(f[0], f[1], f[2])) return false;
  const Term &a = f[0], &b = f[1], &c = f[2];
  return one(out, {kgr(s(a, b), s(a, c)), w(c, a, b)});
}

// One section per rotation (P, Q, R) of the triangle, once for each way
// dreieck confirms it.
bool w_glsdr(const Term& f, Lists out) {
  if (!is_angle(f)) return false;
  const Term &a = f[0], &b = f[1], &c = f[2];
  auto section = [&](Pt p, Pt q, Pt r) {
    const std::vector<Term> list = {kgr(s(p, q), s(q, r)), kgr(s(q, r), s(r, p))};
    return prover::dreieck_each(p, q, r, [&] { return out(list); });
  };
  return section(a, b, c) || section(c, a, b) || section(b, c, a);
}

// The ray from S through X lies inside the angle Y S Z: the configuration's
// test, and the turns on the coordinates, which the configuration's test
// also passes for a ray in the vertically opposite angle.
bool ray_inside(Pt s, Pt x, Pt y, Pt z) { return prover::wizerl(s, x, y, s, z) && prover::inside_angle(s, y, x, z); }

bool w_wz(const Term& f, Lists out) {
  if (!is_angle(f)) return false;
  const Term &a = f[0], &b = f[1], &c = f[2];
  if (nachbar(b, [&](Pt x) { return ray_inside(b, x, a, c) && one(out, {w(a, b, x), w(x, b, c)}); })) return true;
  return nachbar(b, [&](Pt x) { return ray_inside(b, c, a, x) && one(out, {w(a, b, x), w(c, b, x)}); });
}

bool w_wh(const Term& f, Lists out) {
  if (!is_angle(f)) return false;
  const Term &a = f[0], &b = f[1], &c = f[2];
  return nachbar(b, [&](Pt x) { return ray_inside(b, c, a, x) && one(out, {kgr(f, w(c, b, x)), w(a, b, x)}); });
}

bool w_wk(const Term& f, Lists out) {
  if (!is_angle(f)) return false;
  return prover::gen_str_all([&](Pt p, Pt q) {
    return prover::gen_str_partners(p, [&](Pt r) {
      if (prover::kollinear(q, p, r)) return false;
      const Term partner = w(q, p, r);
      return !prover::id(partner, f) && one(out, {kgr(f, partner), partner});
    });
  });
}

// ---- segment lengths -----------------------------------------------------------------------

bool s_sk(const Term& f, Lists out) {
  if (!is_segment(f)) return false;
  return prover::gen_str_all([&](Pt x, Pt y) {
    const Term other = s(x, y);
    return !prover::id(other, f) && one(out, {kgr(f, other), other});
  });
}

bool s_sz(const Term& f, Lists out) {
  if (!is_segment(f)) return false;
  const Term &a = f[0], &b = f[1];
  return prover::zw_middle(a, b, [&](Pt x) { return one(out, {s(a, x), s(x, b)}); }) ||
         prover::zw_third(a, b, [&](Pt x) { return one(out, {s(a, x), s(b, x)}); }) ||
         prover::zw_first(a, b, [&](Pt x) { return one(out, {s(x, b), s(x, a)}); });
}

bool s_mp(const Term& f, Lists out) {
  if (!is_segment(f)) return false;
  const Term &a = f[0], &b = f[1];
  return prover::zw_third(a, b, [&](Pt x) { return one(out, {kgr(s(a, b), s(b, x)), s(a, x)}); });
}

}  // namespace

const std::vector<Rule>& size_rules() {
  static const std::vector<Rule> r = {
      {"w_orth", the_goal, w_orth},          {"w_nw", goal_then_swapped, w_nw},
      {"w_pgr", id_of_goal, w_pgr},          {"w_gw", id_of_goal, w_gw},
      {"w_sw", the_goal, w_sw},              {"w_dr", gls_of_goal, w_dr},
      {"w_glschd", gls_of_goal, w_glschd},   {"w_glsdr", gls_of_goal, w_glsdr},
      {"w_wz", goal_then_swapped, w_wz},     {"w_wh", goal_then_swapped, w_wh},
      {"w_wk", the_goal, w_wk},              {"s_sk", the_goal, s_sk},
      {"s_sz", the_goal, s_sz},              {"s_mp", id_of_goal, s_mp},
  };
  return r;
}

}  // namespace prooftutor::rexpert::rules
