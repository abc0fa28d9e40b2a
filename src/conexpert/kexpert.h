// The construction expert's knowledge of the task figure, read from the
// deduction table (zeile), the configuration facts and the admitted
// construction operations (kon_regeln), without measuring: the degrees of
// freedom of a construction, the category of a locus or of a construction
// step, whether a relation is provable and by which rules, and whether a
// length, an angle or a distance is computable from the points constructed so
// far.
//
// Every question here is pure: it writes no fact and shows nothing. Each gives
// at most one answer; the first rule that finds its evidence commits, and no
// later line, point or rule is tried.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "common/term.h"

namespace contutor {

// The proof-rule names behind a statement of the deduction table: the
// statement's own rule, then the chains of its premises in premise order
// (repeats kept); empty for a given.
using Chain = std::vector<std::string>;

// ---- Degrees of freedom and categories -------------------------------------------
// The free choices of the current construction: +2 for each free point, +1
// for each point on an object, -1 for each norm step; of OBJECTS, the same.
int degrFreed();
int degrFreed(const FactTable<fact::obj>& objects);
// The category word of a locus term (h, par, hg on a ray h(..), kr, k, ortho,
// paral, ms, thales, fasskr); none for any other term.
std::optional<std::string> katort(const Term& locus);
// The category word of a construction step by its construction term: the
// operation word under which the step is admitted, judged and listed; none for
// a term that no step of that kind yields (g, s, poly, names, numbers, ...).
std::optional<std::string> katRegel(const Term& term);
// WORD is in the list of the first kon_regeln fact.
bool zugel(const std::string& word);

// ---- Provable relations and rule chains ----------------------------------------
// The chain of the first line of the table, any level, whose statement is
// identical (the prover's id, RELATION first) to RELATION; none when no line is.
std::optional<Chain> bewbar(const Term& relation);
// False when no line of the table can be identical to RELATION: no relation of
// its kind with the same fixed parts (the prover's identity key) is held.
bool bewbar_candidates(const Term& relation);
// Tests: bewbar scans the whole table, as the plain walk does.
void set_plain_table_scan(bool on);
// The chain of STATEMENT: empty when a given (level 0, no premises) is
// identical to it; else the rule of the first identical line of level 1 or
// more followed by the chains of its premises; empty when no line is. A line
// already on the path that leads to it contributes nothing, so a table whose
// derivations run in a cycle still gives a finite chain.
Chain rules(const Term& statement);
// The chains of PREMISES joined in their order.
Chain rulesvor(const std::vector<Term>& premises);

// ---- Computable magnitudes ----------------------------------------------------
// A value found for a magnitude and the rules behind it.
struct Computed {
  Term value;
  Chain chain;
};
// The computing form: the value of MAGNITUDE (a segment s(A, B) for its
// length, an angle w(A, S, B)) from the first deduction line about it, or from
// a congruence with a segment or angle between KNOWN points (l(P, Q), the
// angle as stored), or from a bisector recorded in the table
// (prod(z(2.0), w(..)), prod(z(0.5), w(..))).
std::optional<Computed> berbar(const std::vector<Term>& known, const Term& magnitude);
// The checking form: whether the table gives MAGNITUDE the value VALUE. A
// number z(X) is compared with the first line about the magnitude whose value
// is a number (difference below 0.001); every other value must equal, term for
// term, what the congruence that commits yields. Gives the chain of the line
// used (empty after a congruence).
std::optional<Chain> berbar(const std::vector<Term>& known, const Term& magnitude, const Term& value);

// ---- Computable distances -------------------------------------------------------
// The distance of X from LINE g(P, Q): a given abst(X, G) of level 0 with G
// identical to LINE (the empty chain), else the first foot F of KOL_ND(P, Q)
// for which the perpendicular ortho_rel(LINE, g(X, F)) is provable and the
// length of s(X, F) computable (the perpendicular's chain, then the length's).
std::optional<Computed> berbarabst(const std::vector<Term>& points, const Term& x, const Term& line);
// Every point of every point row that holds P and Q, rows in table order and
// points in row order, a row once for each pair of an occurrence of P and one
// of Q. ON returns true to stop; kol_nd then returns true.
bool kol_nd(const Term& p, const Term& q, const std::function<bool(const Term&)>& on);

}  // namespace contutor
