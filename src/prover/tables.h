// The prover's tables: the configurations of the figure (configuration_facts,
// which the proof commands can write out as a file) and the proof rules it may
// use (prfrules_facts).
#pragma once

#include "common/facts.h"

namespace fact {
// prfrules_facts
struct bew_regeln { TARVEK_KIND(bew_regeln, One, ty::slist()) strings rules; TARVEK_FIELDS(rules) };
// configuration_facts
struct inz { TARVEK_KIND(inz, N, ty::sobj(), ty::sobj()) Term point, object; TARVEK_FIELDS(point, object) };
struct punktreihe { TARVEK_KIND(punktreihe, N, ty::sobjlist()) terms points; TARVEK_FIELDS(points) };
struct str { TARVEK_KIND(str, N, ty::sobj(), ty::sobj()) Term a, b; TARVEK_FIELDS(a, b) };
struct punkt2 { TARVEK_KIND(punkt2, N, ty::sobj(), ty::aobj()) Term point, coord; TARVEK_FIELDS(point, coord) };
struct prot_rel { TARVEK_KIND(prot_rel, N, ty::sobj(), ty::sobj(), ty::sobj()) Term rel, object, def; TARVEK_FIELDS(rel, object, def) };
}  // namespace fact

struct PrfrulesFacts {
  static constexpr std::string_view name = "prfrules_facts";
  static constexpr bool saved = false;
  FactTable<fact::bew_regeln> bew_regeln;
  TARVEK_SECTION(bew_regeln)
};

struct ConfigurationFacts {
  static constexpr std::string_view name = "configuration_facts";
  static constexpr bool saved = true;
  FactTable<fact::inz> inz;
  FactTable<fact::punktreihe> punktreihe;
  FactTable<fact::str> str;
  FactTable<fact::punkt2> punkt2;
  FactTable<fact::prot_rel> prot_rel;
  TARVEK_SECTION(inz, punktreihe, str, punkt2, prot_rel)
};

namespace prover {
inline PrfrulesFacts& prfrules_facts() { return layer_section<PrfrulesFacts>(); }
inline ConfigurationFacts& configuration_facts() { return layer_section<ConfigurationFacts>(); }
// The proof rules the prover may use (the rule menus and the learning sequence set them).
inline void admit_proof_rules(const std::vector<std::string>& rules) { prfrules_facts().bew_regeln.set({rules}); }
// Forgets the configurations (a new task, the reset of the mode).
inline void clear_configuration() { configuration_facts().clear(); }
}  // namespace prover
