// Relations measured on the figure: lengths and angles between the positions
// of the figure's point objects, in the figure's unit of length and in
// degrees. A relation whose kind has no measure here, or whose points have
// no position, is unknown.
#pragma once

#include "common/term.h"

namespace prover {

enum class OnFigure { holds, fails, unknown };

// Equal segments, angles or triangles (side for side); a segment, an angle or
// a point's distance from a line equal to a value term (numbers, number
// objects by name, measured lengths and angles and the arithmetic of them); a
// magnitude alone (its value known), which holds where the figure has it; a
// parallelogram (B - A = C - D, its corners on no line); a midpoint; parallel
// and perpendicular lines of two points. Sizes agree to 1e-6 of their size;
// two angles also where one is the other's complement to a full turn.
OnFigure on_figure(const Term& relation);

}  // namespace prover
