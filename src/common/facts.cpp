/*
 * Owns the shared store and the clear callbacks that layer sections enrol on first use.
 */
#include "common/facts.h"

#include <vector>

Facts& facts() {
  static Facts store;
  return store;
}

namespace {
// Built on first call, so it is ready even during static initialisation.
std::vector<void (*)()>& enrolled_sections() {
  static std::vector<void (*)()> clears;
  return clears;
}
}  // namespace

void detail::enrol_section(void (*clear)()) { enrolled_sections().push_back(clear); }

void clear_all_facts() {
  facts().each_section([](auto& s) { s.clear(); });
  for (auto* clear : enrolled_sections()) clear();
}
