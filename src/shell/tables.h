// The shell's own table: the entries of the construction menus as the mode's
// menu bar was built (conmenu_facts), which the help looks its topics up in.
#pragma once

#include "common/facts.h"

namespace fact {
// conmenu_facts
struct konmenupct { TARVEK_KIND(konmenupct, N, ty::str(), ty::i32()) string key; int id = 0; TARVEK_FIELDS(key, id) };
}  // namespace fact

struct ConmenuFacts {
  static constexpr std::string_view name = "conmenu_facts";
  static constexpr bool saved = false;
  FactTable<fact::konmenupct> konmenupct;
  TARVEK_SECTION(konmenupct)
};

namespace shell {
inline ConmenuFacts& conmenu_facts() { return layer_section<ConmenuFacts>(); }
}  // namespace shell
