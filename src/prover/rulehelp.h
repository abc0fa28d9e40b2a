// Small helpers of the proof rules, and two steps of the rule base that derive
// a congruence from the deduction table: segment sums along two point rows
// (rule "sk_sz") and the closing cases of the triangle search from two equal
// angles (rules "dk_ssw" and "dk_wsw").
//
// None of them shows anything; only skgr4 and kgr22 change state, by the one
// deduction line they pass to assertzeile.
#pragma once

#include <optional>
#include <string_view>

#include "common/term.h"

namespace prover {

// STATEMENT is settled at LEVEL: a congruence of two identical segments or
// angles, or identical to the statement of a deduction line of level LEVEL or
// below. Lines added during the pass of LEVEL (level LEVEL + 1) do not count.
bool geloest2(int level, const Term& statement);

// X and Y are not identical.
bool notid(const Term& x, const Term& y);

// Two reals are equal to the rounding of the arithmetic that made them: they
// differ by no more than 1e-12 of the larger.
bool equal_to_rounding(double x, double y);

// Two values count as equal: the same term, or two numbers z(..) equal to
// the rounding of their arithmetic.
bool gleichgross(const Term& x, const Term& y);
// Two values are one size: equal as gleichgross takes them, or the same sum
// of monomials once simplified.
bool same_size(const Term& x, const Term& y);

// The larger of two levels.
int max(int a, int b);

// Where a free leg of two angles lies, seen along their shared leg from the
// vertex: to its left or right on the screen, or too close to the shared
// line to tell.
enum class LegSide { Left, Right, Undecided };

// The result of wk_wz: the free legs' points P (of the first angle) and Q (of
// the second), a point R of the shared leg (taken from the first angle), and
// the side of the shared leg on which each free leg lies.
struct SharedLeg {
  Term p, q, r;
  LegSide side_p = LegSide::Undecided, side_q = LegSide::Undecided;

  // Both sides known and equal: w(P, S, Q) is the difference of the two angles.
  bool same_side() const;
  // Both sides known and different: w(P, S, Q) is made of the two angles side by side.
  bool opposite_sides() const;
};

// For the angles w(A, S, B) and w(C, S, D) at one vertex S: the first pairing
// of legs, in the order A with C, A with D, B with C, B with D, whose rays are
// identical while the other two leg points are not collinear with S. Nothing
// when no pairing holds.
std::optional<SharedLeg> wk_wz(const Term& s, const Term& a, const Term& b, const Term& c, const Term& d);

// Rule "sk_sz" for AB = DE with C on the row of A and B and F on the row of D
// and E in the same arrangement: BC = EF from a settled AC = DF, else AC = DF
// from a settled BC = EF. Passes the conclusion to assertzeile (which keeps a
// settled one out) and succeeds; fails when neither premise is settled.
bool skgr4(int level, const Term& a, const Term& b, const Term& c, const Term& d, const Term& e, const Term& f);

// The triangle search from equal angles at B and E with BC = EF settled:
// triangles ABC and DEF are congruent by "dk_ssw" when AC = DF is settled and
// the angle at B is right, else by "dk_wsw" when the angles at C and F are
// equal; each only when its rule is admitted. Succeeds once it has passed the
// congruence to assertzeile; fails, adding nothing, otherwise.
bool kgr22(int level, const Term& a, const Term& b, const Term& c, const Term& d, const Term& e, const Term& f);

// RULE is among the admitted proof rules (the bew_regeln fact; none admitted without one).
bool admitted(std::string_view rule);

}  // namespace prover
