// The construction expert's table: the loci it found for the sought points and
// the constructions it proposes for them (locus_facts).
#pragma once

#include "common/facts.h"

namespace fact {
// locus_facts
struct locus { TARVEK_KIND(locus, N, ty::sobj(), ty::sobj()) Term point, locus_; TARVEK_FIELDS(point, locus_) };
struct ort_kompl { TARVEK_KIND(ort_kompl, N, ty::sobj(), ty::slist()) Term locus_; strings names; TARVEK_FIELDS(locus_, names) };
}  // namespace fact

struct LocusFacts {
  static constexpr std::string_view name = "locus_facts";
  static constexpr bool saved = false;
  FactTable<fact::locus> locus;
  FactTable<fact::ort_kompl> ort_kompl;
  TARVEK_SECTION(locus, ort_kompl)
};

namespace contutor {
inline LocusFacts& locus_facts() { return layer_section<LocusFacts>(); }
}  // namespace contutor
