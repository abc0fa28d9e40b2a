// The deduction driver: applies the admitted proof rules to the deduction
// table level by level, up to a depth or until a goal is deduced.
//
// The caller has cleared the table and put the givens in as level-0 lines.
// At each level the driver runs every admitted rule once, in the order of the
// admitted-rule list, over the lines of that level; each rule adds lines of
// the next level. While it runs the help line shows "Level:N  Rule:name".
// An Esc pressed during the run stops it at the start of the next level; a
// stop flag left set before the run stops it at its first level.
#pragma once

#include "common/term.h"

namespace prover {

enum class Ending {
  failed,    // no admitted-rule list, or a depth beyond 20 that nothing ended
  goal,      // the goal was deduced; its line now stands last, stating GOAL as given
  depth,     // the depth was reached (with a goal: after the note that it was not deduced)
  no_lines,  // without a goal: a level holds no line to work on
  escape,    // stopped by Esc (message 6108; the task is marked changed)
};

// GOAL is a relation, or nil for none; MAX_DEPTH is 0 to 20.
Ending v_expert(const Term& goal, int max_depth);

// The note shown when a goal is not deduced within the depth.
inline constexpr const char* kDepthNote = "Ziel in der gegebenen Tiefe nicht deduziert";

}  // namespace prover
