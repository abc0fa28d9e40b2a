// The construction tutor's table: the state of the graded construction help
// (conhelp_facts).
#pragma once

#include "common/facts.h"

namespace fact {
// conhelp_facts
struct khelp { TARVEK_KIND(khelp, N, ty::i32(), ty::sobjlist()) int level = 0; terms points; TARVEK_FIELDS(level, points) };
TARVEK_FLAG(last_help)
struct deadend { TARVEK_KIND(deadend, N, ty::sobj()) Term t; TARVEK_FIELDS(t) };
TARVEK_FLAG(stop_pruefe)
// The point that the help's last level has the student place, in its picking
// dialogue: the help's step, which the judgement does not judge.
struct help_pick { TARVEK_KIND(help_pick, One, ty::str()) string name; TARVEK_FIELDS(name) };
// A step that the help's last level could not make on the student's figure,
// and the number of the note that said why.
struct unmakeable { TARVEK_KIND(unmakeable, N, ty::sobj(), ty::i32()) Term t; int no = 0; TARVEK_FIELDS(t, no) };
}  // namespace fact

struct ConhelpFacts {
  static constexpr std::string_view name = "conhelp_facts";
  static constexpr bool saved = false;
  FactTable<fact::khelp> khelp;
  FactTable<fact::last_help> last_help;
  FactTable<fact::deadend> deadend;
  FactTable<fact::stop_pruefe> stop_pruefe;
  FactTable<fact::unmakeable> unmakeable;
  FactTable<fact::help_pick> help_pick;
  TARVEK_SECTION(khelp, last_help, deadend, stop_pruefe, unmakeable, help_pick)
};

namespace contutor {
inline ConhelpFacts& conhelp_facts() { return layer_section<ConhelpFacts>(); }
}  // namespace contutor
