// The names of the objects that constructing by pointing makes: the next
// free name of the generated series, the question for a name when the
// naming toggle of the button bar is down (for a point always in the
// construction tutor mode), and the program line a name gives a step.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/term.h"

namespace pick {

// The name of the object of the definition DEF: a pseudo name for a segment
// or a unit of length, a capital name for a point, a small one otherwise.
std::optional<std::string> getname(const Term& def);
// The program line of the object NAME whose definition reads TEXT: a pseudo
// name's line is the text alone.
std::string gettext(const std::string& name, const std::string& text);
// Whether NAME reads as a whole number (a pseudo name).
bool reads_as_int(const std::string& name);

std::optional<std::string> gross();
std::optional<std::string> klein();
std::optional<std::string> readname(int msg_nr, const Term& letter_case);
std::optional<std::string> gen_grkl(const Term& def);
// The generated series: A..Z, A1..Z1, ..., A9..Z9 (and the small letters).
std::vector<std::string> name_series(bool capital);
// Whether the naming toggle of the button bar (170) is down.
bool naming_toggle_down();

}  // namespace pick
