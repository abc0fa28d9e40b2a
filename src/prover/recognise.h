// Recognisers of the figure: the joined point pairs, the segment
// decompositions that two point triples share, the vertical angles where two
// point rows cross, and the quadrilaterals of the figure. They read the
// configuration facts and write nothing; solutions come to a callback that
// returns true to stop (see each.h).
#pragma once

#include "common/term.h"
#include "prover/each.h"
#include "prover/figtests.h"

namespace prover {

// ---- Joined pairs ---------------------------------------------------------------
// The ways A and B are joined, in this order: each str(A, B), each str(B, A),
// each point row that holds both (A and B different). Repeats are kept.
bool gen_str_each(Pt a, Pt b, Each<> on);
int gen_str_count(Pt a, Pt b);
bool gen_str_partners(Pt a, Each<Pt> b);   // A given: every point joined to A
bool gen_str_to(Pt b, Each<Pt> a);         // B given: every A joined to B
bool gen_str_all(Each<Pt, Pt> ab);         // every joined pair (A, B)
bool gen_str1(Each<const Term&> segment);  // s(A, B) of every joined pair

// ---- Segment decompositions --------------------------------------------------------
// A, B, C and D, E, F lie on point rows with the same point between the other
// two: B and E, then C and F, then A and D.
bool strzerl_be(Pt a, Pt c, Pt d, Pt f, Each<Pt, Pt> be);  // B and E wanted
bool strzerl_cf(Pt a, Pt b, Pt d, Pt e, Each<Pt, Pt> cf);  // C and F wanted

// ---- Vertical angles and quadrilaterals ----------------------------------------------
// Every pair of vertical angles (W1, W2) where two point rows cross.
bool swpaar_nd(Each<const Term&, const Term&> pair);
// The two pairs of one crossing: (w(H1,S,H2), w(X,S,Y)), then (w(H1,S,Y), w(X,S,H2)).
bool swp(Pt h1, Pt h2, Pt x, Pt y, Pt s, Each<const Term&, const Term&> pair);
// A, B, C, D in this order are the vertices of a quadrilateral of the figure.
bool viereck(Pt a, Pt b, Pt c, Pt d);

}  // namespace prover
