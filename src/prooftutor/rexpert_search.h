// The small searches of the proof-rule expert: the points next to a point,
// the lines of the figure, a third segment or angle for the transitivity
// rules, equal values in the proof graph, what the deduction table and the
// proof graph say of a statement, and whether a premise is established.
//
// All of them read the configuration facts (str, punktreihe), the deduction
// lines, the proof-graph nodes and the relation table rel, and change nothing.
// Geometric terms are compared by the prover's identity, except where a
// comment says "as terms". The enumerating searches deliver their solutions
// to a callback that returns true to stop (prover/each.h), repeats kept.
#pragma once

#include <optional>
#include <vector>

#include "common/term.h"
#include "prover/each.h"

namespace prooftutor::rexpert {

using prover::Each;
using Pt = const Term&;

// The points right after P in ROW (each place of P, in row order), then the
// points right before it. Points are compared as terms.
bool nachbar3(const std::vector<Term>& row, Pt p, Each<Pt> q);
// The points joined to P: partners of str facts with P first, then with P
// second (table order), then the row neighbours of P on each point row.
bool nachbar(Pt p, Each<Pt> q);
// The lines of the figure: g(A, B) of every str fact, then g of the first two
// points of every point row that has two or more.
bool gerade(Each<const Term&> g);
// Every segment s(P, Q) of a joined pair (both orders) identical to neither
// S1 nor S2.
bool trstr(const Term& s1, const Term& s2, Each<const Term&> s);
// Every angle w(P2, P1, P3) between two joined pairs at P1 identical to
// neither W1 nor W2; the null angle and repeats included.
bool trwi(const Term& w1, const Term& w2, Each<const Term&> w);
// Nodes of the proof graph state M1 and M2 with one value that is not nil:
// the same term, or two terms of one normal form whose numbers are equal to
// the rounding of their arithmetic (termaequ), as the rules compare values.
bool sgl(const Term& m1, const Term& m2);

// The first deduction line with value V stating M, else the first node with
// value V stating M: whether M is established with that value (V nil: as a
// relation).
bool gelnz(const Term& m, const Term& v);
// The value of the first deduction line stating M, else of the first node
// stating M, nil included; nothing when neither states M.
std::optional<Term> gelnz_value(const Term& m);

// P is established: a rel fact states it, or a rel fact equ(A, _) has P as
// A, or P is a congruence of two identical sides.
bool prkon(const Term& p);
// Every premise is established, tested first to last; the empty list passes.
bool pruefekon(const std::vector<Term>& premises);

// Tests: prkon walks the whole relation table instead of its index.
void set_plain_rel_walk(bool plain);

}  // namespace prooftutor::rexpert
