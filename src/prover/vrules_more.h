// The rules of the rule base after pgr_skd: perpendiculars, triangle
// congruences with their sides and angles, equal segments and equal angles.
// The rule base takes them in this order behind its own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "prover/vrules.h"

namespace prover {

// The rules from orth_par to wk_wk, by name, in the order of the rule base;
// a name with several alternatives stands once for each.
const std::vector<std::pair<std::string, RuleFn>>& congruence_rules();
const std::vector<std::pair<std::string, RuleFn>>& equality_rules();

// The triangle-congruence search of one pass at LEVEL, from the equal
// segments, then the equal angles of the lines of LEVEL: each pair of
// triangles whose congruence a criterion proves is one solution. Every
// criterion adds its lines only when its rule is admitted.
bool congruence_search(int level, Each<> solution);

// ---- the deduction table, as these rules read it -------------------------------------
namespace rules2 {
struct Line {
  int level;
  Term st, val;
};
Line line(std::size_t i);
std::size_t lines();

// Each line of exactly LEVEL in table order, as the walk began (lines added
// meanwhile have level LEVEL + 1); BODY returns true to stop the walk.
template <class Body>
bool each_line_at(int level, Body body) {
  const std::size_t n = lines();
  for (std::size_t i = 0; i < n; ++i) {
    const Line l = line(i);
    if (l.level == level && body(l)) return true;
  }
  return false;
}
}  // namespace rules2

}  // namespace prover
