// The identity test of statements: whether two given terms name one and the
// same object, magnitude or statement of the current figure (segments named
// from either end, a line through two other points of its row, a triangle in
// any vertex order, a congruence with its shapes exchanged, ...).
//
// It reads only the point rows of the current configuration and writes
// nothing. Several readings of a pair can accept it: the test form delivers
// each success in turn, so that a caller that backtracks repeats its later
// steps once per success; the verdict form stops at the first.
#pragma once

#include <cstddef>
#include <functional>

#include "common/term.h"
#include "prover/each.h"

namespace prover {

// The verdict: X and Y name the same thing.
bool id(const Term& x, const Term& y);

// The test form: calls ON_SUCCESS once for each success, in the fixed order of
// the cases; ON_SUCCESS returns true to stop. Returns the number of successes
// delivered (the one that stopped included).
int id_each(const Term& x, const Term& y, const std::function<bool()>& on_success);

// The test form with the prover's plain callback (no allocation): returns true
// when ON stopped it, false when the successes ran out.
bool id_walk(const Term& x, const Term& y, Each<> on);

// A key that identical terms share, whatever the configuration: id(X, Y)
// implies id_key(X) == id_key(Y), in the asymmetric cases too. It reads no
// point row, so an index of statements by this key stays valid when the
// configuration is built again; terms with equal keys still need the test.
std::size_t id_key(const Term& x);

}  // namespace prover
