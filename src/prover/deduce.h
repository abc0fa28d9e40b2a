// The prover's picture of the figure and the ground floor of its deduction
// table.
//
// konfig turns the construction objects into the configuration facts (every
// point with its position, the incidences of points with lines, rays,
// segments and circles, the point rows sorted along their lines, the joined
// pairs). The deduction table (zeile of the construction section) holds what
// the prover takes as true: level 0 the givens, written by assertgeg from a
// task's givens or by folgere from what the construction steps guarantee,
// each with a prot_rel record of its step; derived lines go in through
// assertzeile, unless geloest finds them settled.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/term.h"

namespace prover {

// ---- Configuration ----------------------------------------------------------------
// Rebuilds the section configuration_facts from the object table; fails, and
// changes nothing, when the table is empty.
bool konfig();

// Structural equality of two terms.
bool equal(const Term& a, const Term& b);
// A comes before B along a line: both are names of point objects, and A has
// the smaller x, or the same x and the smaller y.
bool vor(const Term& a, const Term& b);
// The position vor reads: the value of the first point object of that name.
std::optional<std::pair<double, double>> place_of(const Term& p);
// vor on two positions (false when either is missing).
bool before(const std::optional<std::pair<double, double>>& a, const std::optional<std::pair<double, double>>& b);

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
// the figure has no object.
bool folgere();
// The given that the construction of object O guarantees for the point P on
// it (one incidence), with its prot_rel fact; fails and writes nothing when
// the incidence gives none.
bool folg(const Term& p, const Term& o);
// A line term g(X, Y) for the line L of a parallel or perpendicular.
bool bestger(const Term& l, Term& g);
// The table holds a line whose statement the identity test identifies with STATEMENT.
bool aequzeile(const Term& statement);

}  // namespace prover
