// The records of right steps in one attempt: a right step made again, after
// an undo, as a copy or as the same measure, counts once; a wrong step counts
// every time it is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "box_log.h"
#include "common/facts.h"
#include "kernel/winnames.h"
#include "sample_tutor_task.h"
#include "tasks/tables.h"
#include "tutor_records.h"
#include "unit_tasks.h"

namespace {

using Strings = std::vector<std::string>;
using ttest::Record;

// The right and wrong records of the attempt so far.
std::pair<long, long> counted() {
  const auto records = ttest::k_student_records();
  const long right = std::count_if(records.begin(), records.end(), [](const Record& r) { return r.codes == Strings{"r"}; });
  return {right, static_cast<long>(records.size()) - right};
}

using RightOnceCourse = LoggedSampleTask;

// ISOSCEL: the cut made and taken back twenty times, then made for good: one
// right cut. The wrong circle before stays counted.
TEST_F(RightOnceCourse, ACutMadeAgainAfterAnUndoCountsOnce) {
  type_line("e = unit(A, B, 6)");
  click(100, 300);
  click(256, 300);
  type_line("k1 = circle_r(A, 4)");
  EXPECT_FALSE(obj("k1"));
  type_line("k1 = circle_r(A, 5)");
  type_line("k2 = circle_r(B, 5)");
  for (int i = 0; i < 20; ++i) {
    boxes.clear();
    type_line("C = k1 & k2");
    EXPECT_EQ(boxes.size(), 1u) << "each time the box says it is right";
    ASSERT_TRUE(obj("C"));
    command(183);  // take back the last step
    ASSERT_FALSE(obj("C"));
  }
  type_line("C = k1 & k2");
  ASSERT_TRUE(obj("C"));
  EXPECT_EQ(counted(), (std::pair<long, long>{4, 1}));
  command(165);
  EXPECT_EQ(ttest::ended_score("ISOSCEL"), "80");
}

class RightOnceTeacher : public teacher::UnitTasks {};

// ANGLES: four wrong free points, each counted; twelve copies of the turned
// ray at A and twelve measures of AB, either way round, each counted once;
// then the solution.
TEST_F(RightOnceTeacher, CopiesAndRepeatedMeasuresCountOnceWrongStepsEveryTime) {
  ASSERT_NO_FATAL_FAILURE(start("ANGLES", 6, {}));
  for (int i = 0; i < 4; ++i) {
    type_line("C = point");
    click(230, 250);
    EXPECT_FALSE(obj("C"));
  }
  EXPECT_EQ(counted(), (std::pair<long, long>{1, 4}));
  for (int i = 1; i <= 12; ++i) {
    const std::string n = std::to_string(i);
    type_line("r" + n + " = turn(ray(A, B), 50)");
    EXPECT_TRUE(obj("r" + n));
    type_line("l" + n + (i % 2 ? " = length(A, B)" : " = length(B, A)"));
    EXPECT_TRUE(obj("l" + n));
  }
  EXPECT_EQ(counted(), (std::pair<long, long>{3, 4}));
  boxes.clear();
  type_line("s = turn(ray(B, A), -70)");
  type_line("C = r1 & s");
  ASSERT_TRUE(obj("C")) << ::testing::PrintToString(boxes);
  EXPECT_EQ(counted(), (std::pair<long, long>{5, 4}));
  command(165);
  EXPECT_EQ(ttest::ended_score("ANGLES", "TEACHER.SMK"), "56");
}

}  // namespace
