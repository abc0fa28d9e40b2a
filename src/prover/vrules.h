// The rule base of the prover: the proof rules by name, each a nest of walks
// over the deduction table and tests of the figure, and the helpers they
// share.
//
// regel(Rule, Level) runs the rule of that name over the lines of levels up to
// LEVEL; every premise combination that passes its tests is one solution,
// whose conclusions have gone to assertzeile (lines of level LEVEL + 1, unless
// settled) before the callback sees it. Solutions come in the order of the
// rule's enumerations, outermost first, each walk in table order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/term.h"
#include "prover/each.h"

namespace prover {

// The 50 rule names in the order of the rule base.
const std::vector<std::string>& rule_base_names();
// The full list of rules: the admitted-rule list when every rule is admitted.
const std::vector<std::string>& full_rule_list();

// Runs the rule RULE at LEVEL, calling SOLUTION after each solution; the
// callback returns true to stop the rule. Returns true when it was stopped.
// A name that no rule bears gives no solution.
bool regel(std::string_view rule, int level, Each<> solution);

// Tests: the pair rules combine again every pair of lines below the level
// (whose conclusions are settled), as the plain table walk does.
void set_plain_walk(bool plain);

// A rule of the rule base, as the rule table holds it.
using RuleFn = bool (*)(int level, Each<> solution);
// Adds a rule at the end of the rule base (rules built elsewhere); a name
// already present runs its earlier rule first and then this one.
void add_rule(std::string_view name, RuleFn rule);

// ---- pairing helpers ------------------------------------------------------------
// The side of kgr(A, B) that T is not: B when T is identical to A, else A
// when T is identical to B.
std::optional<Term> id_gr(const Term& t, const Term& a, const Term& b);
// The unordered pairs {A, B} and {C, D} are identical.
bool id_ger_paar(const Term& a, const Term& b, const Term& c, const Term& d);
// The pairs {A1, A2} and {B1, B2} share an element; X and Y are the other
// elements, of the first and of the second pair. idbed1 also requires that X
// and Y are not identical.
bool idbed1(const Term& a1, const Term& a2, const Term& b1, const Term& b2, Term& x, Term& y);
bool idbed2(const Term& a1, const Term& a2, const Term& b1, const Term& b2, Term& x, Term& y);
// The angles w(A, S, B) and w(C, S, D) share a leg and their other legs lie on
// opposite rays: X and Y span the line of those rays, Z is the shared leg's point.
bool idortho3(const Term& a, const Term& s, const Term& b, const Term& c, const Term& d, Term& x, Term& y,
              Term& z);

// ---- helpers of the segment-sum, centroid and angle rules -------------------------
// Rule s_sz's conclusion for segments AB and BC with values VAB and VBC: AC as
// their sum when B lies between A and C, as their difference when C lies
// between A and B. False, adding nothing, otherwise.
bool strz(int level, const Term& a, const Term& b, const Term& c, const Term& p1, const Term& p2, const Term& vab,
          const Term& vbc);
// The median step of rule s_schwp: from the first line of exactly LEVEL that
// records AM, else AS, else SM (A a corner, M the midpoint of the opposite
// side, S the centroid), the other two parts in the ratio 2:1.
bool s_schwp(int level, const Term& a, const Term& m, const Term& s);
// Rule w_gw's angle: in the quadrilateral ABCD with AB parallel to CD, the
// angle at the other end of side AD from the angle W.
std::optional<Term> w_gw(const Term& w, const Term& a, const Term& b, const Term& c, const Term& d);
// Rule w_wh's legs: of the angles w(A1, S, B1) and w(A2, S, B2), the legs X
// (of the first) and Y (of the second) other than the two legs that lie on
// one ray from S, when X and that ray lie on one side of the line S-Y.
bool w_wh(const Term& s, const Term& a1, const Term& b1, const Term& a2, const Term& b2, Term& x, Term& y);

// ---- figure tests the rules share --------------------------------------------------
// The ray S-P lies inside the angle between the arms S-A and S-Q, on the
// coordinates: the turns from SA to SP and from SP to SQ have one sense and
// add up to less than a half turn.
bool inside_angle(const Term& s, const Term& a, const Term& p, const Term& q);

}  // namespace prover
