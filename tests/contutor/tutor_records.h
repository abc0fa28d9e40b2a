// The construction tutor's step records (`k_student`) as the tests compare
// them: the step's kind, its reaction codes and the extra words.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/factio.h"
#include "common/facts.h"
#include "shell/folders.h"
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

// The score of TASK in the student record RECORD_FILE of the working
// folder, once the task has ended.
inline std::string ended_score(const std::string& task, const std::string& record_file = "COURSE.SMK") {
  EXPECT_FALSE(facts().picture.aufg.get()) << "the task ended";
  StudentrecordFacts record;
  EXPECT_TRUE(consult_section(record, std::filesystem::path(shell::workpath()) / record_file).ok());
  const auto* g = record.gsm.find([&](const fact::gsm& x) { return x.task == task; });
  return g ? g->score : "<none>";
}

}  // namespace ttest
