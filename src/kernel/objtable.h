// The object table of the construction (the obj facts of the picture section)
// and the naming of its objects.
//
// Objects stand in construction order: each after the objects it refers to.
// Names the user gives start with a capital letter A-Z for points and a small
// letter a-z for everything else; unnamed objects get the pseudo names "1",
// "2", ... from the counter pseudoname.
#pragma once

#include <string>
#include <vector>

#include "common/term.h"

// Appends one obj fact per record obj(Name, Def, Val) of OBJECTS, in order.
void assertObj(const std::vector<Term>& objects);
// Appends one kschr fact per record kschr(Line, Key, Names) of LINES, in order.
void assertProg(const std::vector<Term>& lines);

// Whether NAME may name a new object of the letter case CASE (so::gross() or
// so::klein()). A refusal is shown (messages 1104, 1110, 1105, 1106) and
// fails. The cancel answer "esc" is always accepted.
bool erlaubt(const Term& letter_case, const std::string& name);

// The next pseudo name; advances the counter.
std::string genpsna();
