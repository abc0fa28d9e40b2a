// Replacing object names inside terms: templates made concrete, procedure and
// macro bodies instantiated, a renamed object carried into the definitions.
#pragma once

#include <string>
#include <vector>

#include "common/term.h"

// T with every object reference n(Name) whose Name is in NAMES replaced by the
// replacement at the position of its first occurrence (a name beyond the end
// of REPLACEMENTS stays). Construction terms, magnitudes and arithmetic are
// walked; relations, plan terms and kind words come back unchanged. A number
// z(X) is replaced only when NAMES and REPLACEMENTS hold one element each, the
// replacement is a number and the name reads as exactly X.
Term substterm(const Term& t, const std::vector<std::string>& names, const std::vector<Term>& replacements);
std::vector<Term> substTermliste(const std::vector<Term>& terms, const std::vector<std::string>& names,
                                 const std::vector<Term>& replacements);
