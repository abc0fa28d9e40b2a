/*
 * Puts the global fact stores that the workspace tests share into a known state, and reads names
 * back out of them in stored order so that a test can compare whole lists.
 */
#include "figure_facts.h"

#include "common/factio.h"
#include "platform/testhooks.h"
#include "workspace/loci.h"
#include "workspace/vary.h"

namespace ws1 {

void clear_all() {
  clear_all_facts();
  loci_facts().clear();
  vary_work().clear();
  vary_steps().clear();
  test_ClearModalHooks();
  test_ClearTones();
}

void reset_all() {
  clear_all();
  // The shipped texts, so that numbered messages show as the user sees them.
  consult_section(facts().language, std::filesystem::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES");
}

std::vector<std::string> object_names() {
  std::vector<std::string> out;
  for (const auto& o : facts().picture.obj) out.push_back(o.name);
  return out;
}

std::vector<std::string> selected_names() {
  std::vector<std::string> out;
  for (const auto& s : facts().session.selected) out.push_back(s.name);
  return out;
}

// Points into the store, so look the object up again after the picture changes.
const fact::obj* find(const std::string& name) {
  return facts().picture.obj.find([&](const fact::obj& o) { return o.name == name; });
}

}  // namespace ws1
