// The test of a name for a new object, shared by the typed and the pointing
// construction: the rules of the object table (a free name of the right
// letter case) and that a later program line can name the object.
#pragma once

#include <string>

#include "common/term.h"

// Whether NAME, written into a program line as an argument, reads back as the
// name itself: its tokens, read as one argument, give n(NAME). "A'" and "b1"
// do; "f(x)", "A B", "nan", and the typed words of the free kinds do not.
bool name_reads_back(const std::string& name);

// A name for a new object of LETTER_CASE (so::gross() for points, so::klein()
// otherwise): erlaubt decides first (the cancel answer "esc" passes, as there);
// a name that does not read back is then refused with message 1105 for a
// point and 1106 for any other object.
bool erlaubt_new_name(const Term& letter_case, const std::string& name);
