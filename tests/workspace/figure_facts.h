// Small helpers of the workspace tests: a clean fact store and figures.
#pragma once

#include <string>
#include <vector>

#include "common/facts.h"
#include "common/term.h"

namespace ws1 {

// Empties every shared section and the workspace's private facts, and drops
// the modal hooks and the recorded tones: the state a test finds (TearDown).
void clear_all();
// clear_all, then the shipped English texts (SetUp).
void reset_all();

inline void add_obj(const std::string& name, const Term& def, const Term& val) {
  facts().picture.obj.add({name, def, val});
}
inline void add_step(const std::string& name, const std::string& text) {
  facts().picture.kschr.add({text, name, {name}});
}
inline void select(const std::string& name) { facts().session.selected.add({name}); }

std::vector<std::string> object_names();
std::vector<std::string> selected_names();
const fact::obj* find(const std::string& name);

}  // namespace ws1
