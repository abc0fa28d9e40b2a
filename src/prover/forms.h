// The forms of a statement: the terms that state the same thing in the
// current configuration (a segment read from either end, a line through two
// other points of its row, a ray through another point of itself, an angle
// through other points of its legs, a triangle in any vertex order, ...).
//
// The forms come lazily, one at a time to a callback that returns true to
// stop, in a fixed order with the given term first; repeats are kept. Only
// lines, rays and angles read the point rows. Where a point of the term
// stands at a place that the figure knows by another name, the forms of the
// term named by the figure's names follow (id_forms, gls_id_forms).
#pragma once

#include "common/term.h"
#include "prover/each.h"

namespace prover {

// Every term identical to X: the enumerating form of the identity test.
bool id_forms(const Term& x, Each<const Term&> form);
// How many forms X has (walks them all).
long count_forms(const Term& x);

// The forms that keep the sense of rotation: an angle with other points of
// its legs (legs in order), an angle congruence of such angles, a line (as
// id_forms), a triangle congruence rotated cyclically, a parallelogram
// rotated cyclically, a parallel with the second line's points swapped.
bool gls_id_forms(const Term& x, Each<const Term&> form);
// Test form: once for each form of X equal to Y.
bool gls_id_each(const Term& x, const Term& y, Each<> on);
bool gls_id(const Term& x, const Term& y);

// An angle congruence kgr(W1, W2) of two angles: itself, then kgr(W2, W1);
// an angle w(A, S, B): itself, then w(B, S, A); nothing for any other term.
bool gegs_id(const Term& x, Each<const Term&> form);

}  // namespace prover
