// The intersection point of two figure values of which one or both may be
// segments (polya values of exactly two vertices).
#pragma once

#include <optional>

#include "common/term.h"

// A segment's supporting line takes its place; the point is accepted only
// when it lies on the segment (endpoints included). For a segment and a
// circle the order of the arguments chooses which of two crossings is taken.
// Pairs without a segment are the answer of schnittp.
std::optional<Term> existschnp(const Term& first, const Term& second);
