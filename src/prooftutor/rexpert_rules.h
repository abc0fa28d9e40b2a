// Inside the proof-rule expert: the sections of the rules, each rule with
// the goal forms it works on and the premise lists it builds for one form,
// and the helpers the sections share. The families are in
// rexpert_rules_size.cpp (angle sizes and segment lengths),
// rexpert_rules_rel.cpp (parallels, perpendiculars, parallelograms, congruent
// triangles) and rexpert_rules_kgr.cpp (congruent segments and angles).
#pragma once

#include <vector>

#include "common/facts.h"
#include "common/term.h"
#include "prover/each.h"
#include "prover/tables.h"

namespace prooftutor::rexpert::rules {

using prover::Each;
using Pt = const Term&;
using Forms = Each<const Term&>;
using Lists = Each<const std::vector<Term>&>;

struct Rule {
  const char* name;
  bool (*genziel)(const Term& goal, Forms form);
  bool (*r_regel)(const Term& form, Lists premises);
};

const std::vector<Rule>& size_rules();
const std::vector<Rule>& relation_rules();
const std::vector<Rule>& congruence_rules();

// ---- goal forms -----------------------------------------------------------------
inline bool the_goal(const Term& goal, Forms form) { return form(goal); }
bool id_of_goal(const Term& goal, Forms form);
bool gls_of_goal(const Term& goal, Forms form);
// The goal, then, for an angle w(A, B, C), w(C, B, A).
bool goal_then_swapped(const Term& goal, Forms form);

// The variations of one side of a congruence.
enum class Vary { same, id, gls, gegs };
bool vary(Vary how, const Term& side, Forms form);
// MAKE(X1, Y1) for every X1 of X's variation and, within it, every Y1 of Y's.
bool pair_forms(const Term& x, const Term& y, Vary first, Vary second, Term (*make)(Term, Term), Forms form);
// kgr(X1, Y1) so; nothing when the goal is no congruence.
bool kgr_forms(const Term& goal, Vary first, Vary second, Forms form);

// ---- shapes ---------------------------------------------------------------------------
inline bool is_angle(const Term& t) { return t.is(at::w, 3); }
inline bool is_segment(const Term& t) { return t.is(at::s, 2); }
inline bool is_line(const Term& t) { return t.is(at::g, 2); }
// kgr of two terms of the functor F.
inline bool kgr_of(const Term& t, Atom f, std::size_t n) { return t.is(at::kgr, 2) && t[0].is(f, n) && t[1].is(f, n); }

// ---- searches -------------------------------------------------------------------------
// Every point of the figure, in the order of the coordinate table.
template <class F>
bool each_point(F&& f) {
  for (const fact::punkt2& p : prover::configuration_facts().punkt2)
    if (f(p.point)) return true;
  return false;
}

inline bool one(Lists out, std::vector<Term> premises) { return out(premises); }

}  // namespace prooftutor::rexpert::rules
