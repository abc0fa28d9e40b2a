// A numbered question asked until its answer reads as an object term.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/term.h"

// Asks question MSG_NR of kind "f" until the answer can be read as an object
// term (a number, the name of a number object, an arithmetic term) and gives
// that term. Each repeated question shows the rejected answer as its default;
// the help button shows the help and asks again. A cancel gives n("esc"), and
// so does a question whose text is missing (it cannot be shown at all).
Term parsed_anfrage(int msg_nr, int help_nr, const std::vector<Term>& objects);
// One answer: the parsed term, or none. The name of an object whose value is
// no number is refused with message 1107.
std::optional<Term> check(const std::string& answer);
