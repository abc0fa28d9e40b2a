// The construction expert's identities: of two magnitudes (idgroesse), of two
// loci (idOrt), and the test whether two loci of a point are useless together
// (unvertraegl).
//
// Four equalities meet here and stay apart: the structural equality of terms
// (names by their text, numbers exactly), the prover's identity of terms (id,
// read from the point rows), the identity of loci and the identity of
// magnitudes. The last is not symmetric: several of its rules look at the form
// of the first term only, and the identity of loci hands its magnitudes on in
// the order of its own arguments.
//
// Everything reads the construction loaded at the call and writes no fact.
#pragma once

#include "common/term.h"

namespace contutor {

// A and B denote the same magnitude: equal current values (up to the
// rounding of the arithmetic, 1e-6; a name of the task figure's numbers that
// the student's figure lacks has that number's value), the normal form of A
// equal to B, a number A near a measured object defined as B (below 0.1), a
// name A whose object is defined as B, a length or angle A that the
// deduction table gives the number B, or the prover's identity (also of two
// negations).
bool idgroesse(const Term& a, const Term& b);

// T with every name that the student's figure lacks and the task figure holds
// as a number written as that number's value: the student cannot draw the
// task's numbers under their names, so what the expert proposes from the
// deduction table is written with their values. With DRAWN_TOO, also where
// the current figure (the task figure) draws them.
Term task_numbers_as_values(const Term& t, bool drawn_too = false);

// FIRST and SECOND describe the same locus: equal terms, or for two terms of
// the same form the rule of that form (lines, rays, perpendiculars, parallels,
// parallels at a distance, circles with a radius, circles about one centre
// through points the deduction table makes as far from it, turned rays,
// Thales circles, perpendicular bisectors, arcs of constant angle over the
// same segment in the same direction, or in either at a right angle).
bool idOrt(const Term& first, const Term& second);

// The loci FIRST and SECOND of POINT cannot single it out together: they are
// identical, or run along one line or circle, or touch at the point.
bool unvertraegl(const Term& point, const Term& first, const Term& second);

}  // namespace contutor
