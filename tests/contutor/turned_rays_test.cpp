// Turned rays while the drawn points lie on one line: the first ray right on
// either side fixes the side, and later rays follow it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/facts.h"
#include "tutor_records.h"
#include "unit_tasks.h"

namespace {

using Strings = std::vector<std::string>;
using ttest::Record;

class TurnedRays : public teacher::UnitTasks {};

// ANGLES, on the task figure's side and on the other: the ray at A is right
// either way; the ray at B turned to the other side is refused, the one on
// the same side is right and meets the first at C.
TEST_F(TurnedRays, TheFirstRayFixesTheSideOfTheNext) {
  struct Case {
    const char* side;
    const char* at_a;
    const char* away;  // the ray at B turned to the other side
    const char* along;
  };
  const Case cases[] = {
      {"the task figure's", "r1 = turn(ray(A, B), 50)", "r2 = turn(ray(B, A), 70)", "r2 = turn(ray(B, A), -70)"},
      {"the other", "r1 = turn(ray(A, B), -50)", "r2 = turn(ray(B, A), -70)", "r2 = turn(ray(B, A), 70)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    ASSERT_NO_FATAL_FAILURE(start("ANGLES", 6, {}));
    type_line(c.at_a);
    ASSERT_TRUE(obj("r1"));
    EXPECT_EQ(ttest::k_student_records().back().codes, Strings{"r"});
    type_line(c.away);
    EXPECT_FALSE(obj("r2"));
    EXPECT_EQ(ttest::k_student_records().back().kind, "hg");
    EXPECT_EQ(ttest::k_student_records().back().codes, Strings{"m4"});
    type_line(c.along);
    ASSERT_TRUE(obj("r2"));
    EXPECT_EQ(ttest::k_student_records().back().codes, Strings{"r"});
    boxes.clear();
    type_line("C = r1 & r2");
    ASSERT_TRUE(obj("C")) << ::testing::PrintToString(boxes);
    EXPECT_EQ(ttest::k_student_records().back(), (Record{"schnp", {"r"}, {}}));
  }
}

}  // namespace
