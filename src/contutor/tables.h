// The construction tutor's tables: the loci of the construction expert
// (locus_facts) and the state of the graded construction help (conhelp_facts).
#pragma once

#include "common/facts.h"

namespace fact {
// locus_facts
struct locus { TARVEK_KIND(locus, N, ty::sobj(), ty::sobj()) Term point, locus_; TARVEK_FIELDS(point, locus_) };
struct ort_kompl { TARVEK_KIND(ort_kompl, N, ty::sobj(), ty::slist()) Term locus_; strings names; TARVEK_FIELDS(locus_, names) };
// conhelp_facts
struct khelp { TARVEK_KIND(khelp, N, ty::i32(), ty::sobjlist()) int level = 0; terms points; TARVEK_FIELDS(level, points) };
TARVEK_FLAG(last_help)
struct deadend { TARVEK_KIND(deadend, N, ty::sobj()) Term t; TARVEK_FIELDS(t) };
TARVEK_FLAG(stop_pruefe)
}  // namespace fact

struct LocusFacts {
  static constexpr std::string_view name = "locus_facts";
  static constexpr bool saved = false;
  FactTable<fact::locus> locus;
  FactTable<fact::ort_kompl> ort_kompl;
  TARVEK_SECTION(locus, ort_kompl)
};

struct ConhelpFacts {
  static constexpr std::string_view name = "conhelp_facts";
  static constexpr bool saved = false;
  FactTable<fact::khelp> khelp;
  FactTable<fact::last_help> last_help;
  FactTable<fact::deadend> deadend;
  FactTable<fact::stop_pruefe> stop_pruefe;
  TARVEK_SECTION(khelp, last_help, deadend, stop_pruefe)
};

namespace contutor {
inline LocusFacts& locus_facts() { return layer_section<LocusFacts>(); }
inline ConhelpFacts& conhelp_facts() { return layer_section<ConhelpFacts>(); }
}  // namespace contutor
