// The construction input's table: the construction rules the construction menus
// admit (conrules_facts).
#pragma once

#include "common/facts.h"

namespace fact {
// conrules_facts
struct kon_regeln { TARVEK_KIND(kon_regeln, One, ty::slist()) strings ops; TARVEK_FIELDS(ops) };
}  // namespace fact

struct ConrulesFacts {
  static constexpr std::string_view name = "conrules_facts";
  static constexpr bool saved = false;
  FactTable<fact::kon_regeln> kon_regeln;
  TARVEK_SECTION(kon_regeln)
};

namespace conops {
inline ConrulesFacts& conrules_facts() { return layer_section<ConrulesFacts>(); }
// The construction rules the construction menus admit (the learning sequence's level sets them).
inline void admit_construction_rules(const std::vector<std::string>& ops) { conrules_facts().kon_regeln.set({ops}); }
}  // namespace conops
