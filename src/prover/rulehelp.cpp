#include "prover/rulehelp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "common/facts.h"
#include "prover/deduce.h"
#include "prover/figtests.h"
#include "prover/identity.h"
#include "prover/simplify.h"
#include "prover/tables.h"

namespace prover {

bool geloest2(int level, const Term& statement) {
  // A congruence of one segment or one angle with itself, however named.
  if (statement.is(at::kgr, 2) && (statement[0].is(at::s) || statement[0].is(at::w)) &&
      id(statement[0], statement[1]))
    return true;
  // A line of level LEVEL or below, looked up by the statement's identity key.
  return identical_line(statement, level);
}

bool notid(const Term& x, const Term& y) { return !id(x, y); }

bool equal_to_rounding(double x, double y) {
  // Relative to their size: sizes that differ by a thousandth, or two lengths
  // of a hair, differ.
  return std::fabs(x - y) <= 1e-12 * std::max(std::fabs(x), std::fabs(y));
}

bool gleichgross(const Term& x, const Term& y) {
  if (x == y) return true;
  double rx = 0, ry = 0;
  return so::match_z(x, rx) && so::match_z(y, ry) && equal_to_rounding(rx, ry);
}

bool same_size(const Term& x, const Term& y) {
  if (gleichgross(x, y)) return true;
  const auto a = vereinfache(x), b = vereinfache(y);
  return a && b && !(*a == so::nil()) && (gleichgross(*a, *b) || termaequ(*a, *b));
}

int max(int a, int b) { return a >= b ? a : b; }

bool SharedLeg::same_side() const { return side_p != LegSide::Undecided && side_p == side_q; }

bool SharedLeg::opposite_sides() const {
  return side_p != LegSide::Undecided && side_q != LegSide::Undecided && side_p != side_q;
}

namespace {

// The side of the line from S through R on which P lies, by the orientation
// test with its tolerance.
LegSide side_of(const Term& s, const Term& r, const Term& p) {
  if (ltripel(s, r, p)) return LegSide::Left;
  if (ltripel(s, p, r)) return LegSide::Right;
  return LegSide::Undecided;
}

}  // namespace

std::optional<SharedLeg> wk_wz(const Term& s, const Term& a, const Term& b, const Term& c, const Term& d) {
  // (shared leg of the first angle, of the second; free leg of the first, of the second)
  const Term* pairings[4][4] = {{&a, &c, &b, &d}, {&a, &d, &b, &c}, {&b, &c, &a, &d}, {&b, &d, &a, &c}};
  for (const auto& pr : pairings) {
    const Term &r1 = *pr[0], &r2 = *pr[1], &p = *pr[2], &q = *pr[3];
    if (!id(so::h(s, r1), so::h(s, r2)) || kollinear(s, p, q)) continue;
    return SharedLeg{p, q, r1, side_of(s, r1, p), side_of(s, r1, q)};
  }
  return std::nullopt;
}

bool admitted(std::string_view rule) {
  const fact::bew_regeln* f = prover::prfrules_facts().bew_regeln.get();
  if (!f) return false;
  for (const std::string& r : f->rules)
    if (r == rule) return true;
  return false;
}

bool skgr4(int level, const Term& a, const Term& b, const Term& c, const Term& d, const Term& e, const Term& f) {
  using so::kgr, so::s;
  const Term start = kgr(s(a, b), s(d, e));
  const Term ac = kgr(s(a, c), s(d, f));
  if (geloest2(level, ac)) {
    assertzeile(level, "sk_sz", kgr(s(b, c), s(e, f)), {start, ac}, so::nil(), so::nil());
    return true;
  }
  const Term bc = kgr(s(b, c), s(e, f));
  if (geloest2(level, bc)) {
    assertzeile(level, "sk_sz", ac, {start, bc}, so::nil(), so::nil());
    return true;
  }
  return false;
}

bool kgr22(int level, const Term& a, const Term& b, const Term& c, const Term& d, const Term& e, const Term& f) {
  using so::kgr, so::s, so::w;
  const Term triangles = kgr(so::dr(a, b, c), so::dr(d, e, f));
  const Term side = kgr(s(b, c), s(e, f));
  const Term angle_b = kgr(w(a, b, c), w(d, e, f));
  // A right angle at B with the hypotenuses AC and DF equal.
  const Term hypotenuse = kgr(s(a, c), s(d, f));
  if (admitted("dk_ssw") && geloest2(level, hypotenuse) &&
      geloest2(level, so::ortho_rel(so::g(b, a), so::g(b, c)))) {
    assertzeile(level, "dk_ssw", triangles, {side, angle_b, hypotenuse}, so::nil(), so::nil());
    return true;
  }
  // Angle, side, angle: the angles at C and F as well, of a triangle that is not flat.
  const Term angle_c = kgr(w(b, c, a), w(e, f, d));
  if (admitted("dk_wsw") && geloest2(level, angle_c) && !on_one_line(a, b, c)) {
    assertzeile(level, "dk_wsw", triangles, {side, angle_b, angle_c}, so::nil(), so::nil());
    return true;
  }
  return false;
}

}  // namespace prover
