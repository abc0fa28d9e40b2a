// The proof-rule expert: for a goal of the proof tutor, every way in which an
// admitted proof rule derives it from established relations, and the value
// that a rule gives a length or an angle.
//
// konnektor tries the rules of the admitted list (bew_regeln) in list order,
// a name listed twice twice: for each rule it writes the rule name into the
// help line, asks the rule for the forms of the goal it works on (genziel),
// for each form for the premise lists that would prove it (r_regel), and
// delivers each list whose premises are all established (pruefekon) as
// kon(Rule, Goal, Premises), with the goal as it was passed. Rule by rule,
// form by form, list by list: nothing is sorted and no repeat removed.
// Without the task window's help line no rule is tried.
//
// The rules know the term forms w(A, B, C) (vertex in the middle), s(A, B),
// g(A, B), dr(A, B, C), kgr, ortho_rel, par_rel and parallelogramm; they copy
// point terms from the goal or take them from searches of the figure, and
// change nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/term.h"
#include "prooftutor/rexpert_search.h"

namespace prooftutor::rexpert {

// The connections of GOAL, one after another (see above).
bool konnektor(const Term& goal, Each<const Term&> kon);
// All of them, in order.
std::vector<Term> connections(const Term& goal);

// The goal forms of the rule named RULE (exact name); none for a name without sections.
bool genziel(std::string_view rule, const Term& goal, Each<const Term&> form);
// The premise lists of the rule for one goal form, before any premise check.
bool r_regel(std::string_view rule, const Term& form, Each<const std::vector<Term>&> premises);
// RULE has sections in the expert.
bool has_sections(std::string_view rule);
// The names of the rules with sections, family by family.
const std::vector<std::string>& rule_names();

// The pairs (C, F) for which C is joined to A and B, F to D and E, and A B C
// and D E F are two proper triangles that are not the same: C outer, F inner.
bool drpaar(Pt a, Pt b, Pt d, Pt e, Each<Pt, Pt> cf);

// The value a value rule gives: Aux the formula over the premises, Value the
// same over their known values, neither simplified. A rule or premise list
// without a formula beeps (1000 Hz, 500 ms) and gives nil, nil. Nothing only
// for "s_sz" when the list has the shape of a sum or difference but a
// segment has no known value (no beep).
struct Formula {
  Term aux, value;
};
std::optional<Formula> berechne(std::string_view rule, const std::vector<Term>& premises);

}  // namespace prooftutor::rexpert
