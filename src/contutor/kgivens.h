// The task's givens measured on the student's figure: whether a point just
// made lies where the task wants it with respect to the points drawn before.
//
// Two loci of a point can meet twice, and a cut of two right loci may still
// take the crossing that the task does not mean. The expert's loci cannot
// tell the crossings apart; the givens can, once the points they tie the new
// point to are drawn.
#pragma once

#include <vector>

#include "common/term.h"

namespace contutor::kontutor {

// Window units within which a measured given counts as met: far below a
// pixel, far above the rounding of the evaluator and of a saved figure.
inline constexpr double kGivenTolerance = 1e-3;

// The verdict of the task's givens on POINT (n(Name)), drawn with a point
// value: every given that names it and, besides it, only points of PRESENT
// is measured on the coordinates of the student's figure with its unit of
// length: lengths and angles equal to a number, to a drawn number of that
// name (the task figure's number of a name the student's figure lacks) or
// to a term of them and of measured lengths and angles; equal lengths and
// angles; congruent triangles, side by side in the order of their corners; a
// parallelogram; parallel and perpendicular lines. A point of the task not
// drawn stands where the task figure placed on the drawing has it
// (kplace.h); a given that names one whose place the drawn points do not fix
// yet has no measure.
// - missed: a measured given is not met, or the point lands on a drawn point
//   that the task figure has at another place;
// - unmeasured: none is missed, but a given that ties the point to drawn
//   points has no measure here (a number not drawn, a term of another kind);
// - met: otherwise.
enum class PointVerdict { met, missed, unmeasured };
PointVerdict measure_point(const Term& point, const std::vector<Term>& present);
// The same for POINT at POSITION (p(X, Y)), drawn or not.
PointVerdict measure_point_at(const Term& point, const Term& position, const std::vector<Term>& present);
// POINT (n(Name)), drawn, makes a given of the task miss that names it or a
// point which the task figure placed on the drawing builds from it: with
// POINT free where it stands, the task figure cannot meet its givens.
bool breaks_a_given(const Term& point, const std::vector<Term>& present);
// The verdict is not missed.
bool meets_givens(const Term& point, const std::vector<Term>& present);
bool meets_givens_at(const Term& point, const Term& position, const std::vector<Term>& present);

// Units of length, or degrees, within which a length or angle that a teacher
// gives holds on the task figure: the tutor compares the sizes a student types
// with the given ones to the rounding of the arithmetic, so a given rounded
// further would refuse the exact size.
inline constexpr double kExactGiven = 1e-6;

// GIVEN measured as above on the whole figure of the current drawing context:
// every drawn point, the context's unit of length. A given of a form that has
// no measure, or one that names a point the figure does not have, has no
// verdict. With EXACT, a length or angle (equal to a value or to another)
// holds only within kExactGiven.
enum class GivenVerdict { no_measure, met, missed };
GivenVerdict measure_given_on_figure(const Term& given, bool exact = false);

}  // namespace contutor::kontutor
