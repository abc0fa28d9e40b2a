// The ground floor of the prover's deduction table.
//
// The deduction table (zeile of the construction section) holds what the
// prover takes as true: level 0 the givens, written by assertgeg from a
// task's givens or by folgere from what the construction steps guarantee,
// each with a prot_rel record of its step; derived lines go in through
// assertzeile, unless geloest finds them settled. The configuration that
// folgere reads is built by konfig (konfig_build.h).
#pragma once

#include <string>
#include <vector>

#include "common/term.h"

namespace prover {

// ---- Deduction table ----------------------------------------------------------------
// Writes the given G as a level-0 line (an equation equ(M, V) split into
// statement M and value V), after removing every line identical to it.
void assertgeg(const Term& g);
// Appends zeile(LEVEL + 1, ...) unless geloest(STATEMENT) holds.
void assertzeile(int level, const std::string& rule, const Term& statement, const std::vector<Term>& premises,
                 const Term& aux, const Term& value);
// The statement needs no new line: a segment or angle congruent to itself, or
// identical to the statement of a line of the table, of any level.
bool geloest(const Term& statement);
// Some line of level at most MAX_LEVEL states STATEMENT: the identity test,
// the line's statement first, asked only of the lines whose statements share
// the key of STATEMENT (an index kept beside the table).
bool identical_line(const Term& statement, int max_level);

// The construction givens: clears the table and fills level 0 with what the
// construction guarantees. Expects konfig to have run just before. Fails when
// the figure has no object. ROWS adds the straight angle that a midpoint and
// a point along a ray through two points make on their row: the check of a
// construction's givens asks for them, the deduction from givens does not.
bool folgere(bool rows = false);
// The given that the construction of object O guarantees for the point P on
// it (one incidence), with its prot_rel fact; fails and writes nothing when
// the incidence gives none.
bool folg(const Term& p, const Term& o);
// A line term g(X, Y) for the line L of a parallel or perpendicular.
bool bestger(const Term& l, Term& g);
// The table holds a line whose statement the identity test identifies with STATEMENT.
bool aequzeile(const Term& statement);

}  // namespace prover
