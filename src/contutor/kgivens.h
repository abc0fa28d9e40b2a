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

// POINT (n(Name)), drawn with a point value, meets every given of the task
// that names it and, besides it, only points of PRESENT: lengths, angles,
// equal lengths and angles, parallel and perpendicular lines, measured on the
// coordinates of the student's figure with its unit of length. A given that
// names a point not drawn, or one of a form that has no measure here, asks
// nothing; without such a given the point meets the task.
bool meets_givens(const Term& point, const std::vector<Term>& present);
// The same for POINT at POSITION (p(X, Y)), drawn or not.
bool meets_givens_at(const Term& point, const Term& position, const std::vector<Term>& present);

// GIVEN measured as above on the whole figure of the current drawing context:
// every drawn point, the context's unit of length. A given of a form that has
// no measure, or one that names a point the figure does not have, has no
// verdict.
enum class GivenVerdict { no_measure, met, missed };
GivenVerdict measure_given_on_figure(const Term& given);

}  // namespace contutor::kontutor
