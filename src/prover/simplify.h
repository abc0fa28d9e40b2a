// The simplifier of value terms: the lengths and angle sizes that deduction
// lines record, built from numbers z(X), names n(Name), sum, dif, neg,
// products whose first factor is a number and quotients by a number.
//
// A value term is brought into a sum of monomials pr(C, Name) (a real
// coefficient times a name, the empty name for a pure number) in which like
// names are merged. The merging keeps the order in which names arrive except
// that a new name goes right after the first monomial, and it may leave a
// monomial of coefficient 0: the normal form of a normal form is not always
// the same term. Every test on reals is exact, but for termaequ's comparison
// of coefficients, which is to the rounding of their arithmetic.
//
// Each operation gives at most one answer and fails (nothing) for a term it
// cannot handle: a segment, an angle, a root, a double negation, a negated
// difference in the input, a product whose first factor is not a number, a
// quotient by something that is not a number, nil inside a term, and a
// quotient by the number 0.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/term.h"

namespace prover {

// The normal form: z(C), n(Name), n("-" + Name), prod(z(C), n(Name)), nil,
// or a left-nested chain of sum and dif whose right operands are monomials
// with positive coefficients. nil itself gives nil.
std::optional<Term> vereinfache(const Term& term);

// The two terms are the same sum of monomials up to order (two names of the
// same text always are), their coefficients equal to the rounding of their
// arithmetic (equal_to_rounding): 180 - 47.3 - 61.2 is 71.5. Monomials of
// coefficient 0 that merging left count.
bool termaequ(const Term& a, const Term& b);

// The short text of the normal form: 180-b-a, 0.5a+90, +b (a first
// monomial of coefficient 0 leaves the sign of the next). Fails for nil.
std::optional<std::string> normterm_string(const Term& term);

// The monomials of the term's normal form before it is written back, first
// monomial first (the list that termaequ and normterm_string compare and write).
std::optional<std::vector<Term>> monomials(const Term& term);

}  // namespace prover
