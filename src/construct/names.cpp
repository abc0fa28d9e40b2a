/*
 * Accepts a new name once the object table's rules pass it and its tokens parse back to the same
 * plain name term.
 */
#include "construct/names.h"

#include "construct/parser.h"
#include "kernel/message.h"
#include "kernel/objtable.h"
#include "kernel/tools.h"

bool name_reads_back(const std::string& name) {
  std::optional<std::vector<std::string>> tokens = tokl(name);
  if (!tokens || tokens->empty()) return false;
  std::optional<Term> t = parse_argument(*tokens);
  return t && *t == so::n(name);
}

bool erlaubt_new_name(const Term& letter_case, const std::string& name) {
  if (!erlaubt(letter_case, name)) return false;
  // The cancel answer skips the read-back, so it raises no message here.
  if (name == "esc" || name_reads_back(name)) return true;
  nachricht(letter_case == so::gross() ? 1105 : 1106, 0, "", {so::n(name)});
  return false;
}
