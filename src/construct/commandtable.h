// The command table of constructing by pointing: the word of each built-in
// construction's menu entry, the kinds of the arguments it picks, and the
// template of the object it makes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/term.h"
#include "construct/picking.h"

namespace pick {

// One row of the command table.
struct CommandRow {
  std::string word;
  std::vector<Want> wants;
  Template templ;
};
// The rows of the built-in constructions (segment, unit length and the rest),
// in table order; the free objects and the polygon are no rows.
const std::vector<CommandRow>& construction_rows();

// The template of a construction on a line or ray rewritten for the line or
// ray through two points; none for the others.
std::optional<Template> replace(const Term& templ, const std::vector<std::string>& placeholders);

}  // namespace pick
