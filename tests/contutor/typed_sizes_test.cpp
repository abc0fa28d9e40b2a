// The construction tutor on sizes a student types: a length along a ray and
// a circle's radius are the task's only as they stand, not rounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "box_log.h"
#include "common/facts.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "more_teacher_tasks.h"
#include "tutor_records.h"

namespace {

using Strings = std::vector<std::string>;
using ttest::Record;

class TypedSizes : public teacher::MoreTeacherTasks {
 protected:
  void SetUp() override {
    MoreTeacherTasks::SetUp();
    if (HasFatalFailure()) return;
    log_boxes(boxes);
  }
  // TASK with the unit AB of UNIT placed from (100, 300) to the right.
  void start(const std::string& task, int unit) {
    ASSERT_NO_FATAL_FAILURE(take(task));
    tasks::tutorstep_facts().k_student.clear();
    if (!window(winname::program)) command(163);
    ASSERT_TRUE(window(winname::program));
    type_line("e = unit(A, B, " + std::to_string(unit) + ")");
    click(100, 300);
    click(100 + 26 * unit, 300);
    ASSERT_TRUE(obj("e"));
    boxes.clear();
  }
  Strings boxes;
};

// A length along a ray is right at the task's length, not a few thousandths
// off it; a radius the same.
TEST_F(TypedSizes, ALengthOrRadiusIsTheTasksOnlyAsItStands) {
  const Term A = so::n("A"), B = so::n("B"), P = so::n("P"), D = so::n("D");
  struct Case {
    const char* task;
    int unit;
    Strings before;
    std::string typed;
    const char* made;
    int no;  // the answer
    std::vector<Term> objects;
    const char* code;
  };
  const Term ray = so::h(A, B), turned = so::hg(so::h(A, B), so::z(90));
  const Case cases[] = {
      {"RAY", 4, {"h = ray(A, B)"}, "P = along(h, 7)", "P", 8013, {P, so::z(7), ray}, "r"},
      {"RAY", 4, {"h = ray(A, B)"}, "P = along(h, 7.009)", "P", 8014, {P, ray}, "m2"},
      {"RAY", 4, {"h = ray(A, B)"}, "P = along(h, 6.995)", "P", 8014, {P, ray}, "m2"},
      {"SQUARE", 5, {"r = turn(ray(A, B), 90)"}, "D = along(r, 5)", "D", 8013, {D, so::z(5), turned}, "r"},
      {"SQUARE", 5, {"r = turn(ray(A, B), 90)"}, "D = along(r, 5.009)", "D", 8014, {D, turned}, "m2"},
      {"SQUARE", 5, {}, "k = circle_r(B, 5)", "k", 8020, {so::strl({"C"}), so::kr(B, so::z(5))}, "r"},
      {"SQUARE", 5, {}, "k = circle_r(B, 5.009)", "k", 8034, {so::kr(B, so::z(5.009)), so::s(so::n("C"), B)}, "m3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_NO_FATAL_FAILURE(start(c.task, c.unit));
    for (const auto& line : c.before) type_line(line);
    boxes.clear();
    type_line(c.typed);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), box(c.no, c.objects));
    EXPECT_EQ(ttest::k_student_records().back().codes, Strings{c.code});
    EXPECT_EQ(obj(c.made) != nullptr, std::string(c.code) == "r");
  }
}

}  // namespace
