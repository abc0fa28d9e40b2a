// The texts the user reads for terms and relations.
//
// term_string shows definitions, magnitudes and plan steps with the
// construction words of the language file (the names of the "con" rules); a
// form whose word is missing shows as "fehlt". rel_string shows relations in
// the compact point-name form of the proofs. Neither fails.
#pragma once

#include <string>
#include <vector>

#include "common/term.h"

std::string term_string(const Term& t);
std::vector<std::string> termlist_slist(const std::vector<Term>& terms);
// A relation or magnitude. A term that none of its forms fits is shown in a
// note titled "message" in its file form and gives "****".
std::string rel_string(const Term& t);
// The same, but the note of a term of no known form is not shown: its text is
// appended to HELD, for show_rel_notes once the caller may show it.
std::string rel_string(const Term& t, std::vector<std::string>& held);
void show_rel_notes(const std::vector<std::string>& held);
// The number text of a term text, with the decimal comma when the settings
// ask for it.
std::string number_text(double x);
// Whether term texts show numbers with the decimal comma now.
bool term_text_comma();
