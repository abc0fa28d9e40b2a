// The construction tutor's step records (`k_student`) as the tests compare
// them: the step's kind, its reaction codes and the extra words.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "common/facts.h"
#include "tasks/tables.h"

namespace ttest {

struct Record {
  std::string kind;
  std::vector<std::string> codes, extra;
  bool operator==(const Record&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const Record& r) {
  o << r.kind << " [";
  for (const auto& c : r.codes) o << c << " ";
  o << "] [";
  for (const auto& e : r.extra) o << e << " ";
  return o << "]";
}

inline std::vector<Record> k_student_records() {
  std::vector<Record> out;
  for (const auto& r : tasks::tutorstep_facts().k_student) out.push_back({r.kind_, r.codes, r.extra});
  return out;
}

}  // namespace ttest
