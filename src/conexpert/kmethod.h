// The construction expert's method choice: the one construction step it
// proposes for a sought point, or for the first pair of sought points, from
// the points known so far, with the degrees of freedom the step adds; and the
// choice of the two loci of an intersection step with the argument order
// that singles the point out.
//
// methode first looks for a pending Esc: it then ends the whole command
// (Abandoned, expert_state.h; run_abandonable then shows the note). The
// methods write the facts their readers rely on: ort_kompl for the unit
// step, midpoints, reflections and lengths on a ray, locus facts for the new
// loci of an intersection, besides the ort_kompl facts of every locus
// proposed on the way (kloci.h).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/term.h"

namespace contutor {

// The start point of a ray locus, h(A, ..) or hg(h(A, ..), ..); none for any
// other term.
std::optional<Term> ray_start(const Term& l);
// The locus L is a ray that starts at A.
bool halbger(const Term& l, const Term& a);

// The members of LOCI that are present, in two rounds: each member once for
// every object of the construction whose definition is the same locus
// (idOrt), then each member once for every locus fact that holds it term for
// term. Read when called: locus facts appended later are not seen.
std::vector<Term> gegort(const std::vector<Term>& loci);

// The candidate pairs of loci of P for an intersection, each compatible
// (unvertraegl fails): the first pair of two present loci, alone, writing
// nothing; else a present locus with any member (locus(P, second) appended
// before the pair is delivered); then any two members (locus(P, first) and
// locus(P, second) appended). ON returns true to stop.
bool selloci(const Term& p, const std::vector<Term>& loci,
             const std::function<bool(const Term& first, const Term& second)>& on);

// The intersection term of the loci L1 and L2 of P, its arguments ordered so
// that it yields P: two circles by the turn of P and their centres, a ray
// through the centre of a circle by whether the centre lies between the ray's
// start and P, any other pair in the order whose crossing is P on the
// configuration's points (as given where both orders give one point, or the
// loci name more than the task's points). None unless intersections are
// admitted.
std::optional<Term> meth(const Term& p, const Term& l1, const Term& l2);

// equ(P, schnp(..)) from the first candidate pair that meth accepts.
std::optional<Term> selterm(const Term& p, const std::vector<Term>& loci);

// A proposed step and the degrees of freedom it adds.
struct Method {
  Term term;
  int degrees = 0;
};

// The first method that applies to GOAL with the points KNOWN (in their
// order, the newest first in a plan): for a pair with nothing known the unit
// step norm(A, B, V) (3); for one point P, in this order, the midpoint, the
// reflection, a computable length on a ray from a known point, the
// intersection of two compatible loci (0 each), a point on its first locus
// (1), a free point (2); each only when the task admits its operation. None
// for any other goal. Throws Abandoned when the escape flag is set.
std::optional<Method> methode(const std::vector<Term>& goal, const std::vector<Term>& known);

}  // namespace contutor
