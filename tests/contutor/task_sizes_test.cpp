// The construction tutor on the sizes of a task: a number the task figure
// draws stands for its name, and a typed size, the unit's too, is compared by
// its value with the given one, which the teacher gives as exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cut_tasks.h"
#include "kernel/winnames.h"
#include "sample_tutor_task.h"
#include "tasks/givencheck.h"
#include "tasks/loadtask.h"
#include "workspace/drawing.h"
#include "tutor_records.h"

namespace {

using Strings = std::vector<std::string>;

struct Typed {
  std::string line;
  int no;  // the answer, with this many objects
  std::size_t objects;
  const char* code;
};

class TaskSizes : public teacher::CutTaskSteps {
 protected:
  // The lines typed one after another after the unit: each one's last box
  // and its record's code; a wrong one is removed again.
  void expect_typed(const std::string& task, int unit, const Strings& before, const std::vector<Typed>& lines) {
    ASSERT_NO_FATAL_FAILURE(start(task, unit, before));
    for (const Typed& t : lines) {
      SCOPED_TRACE(task + ": " + t.line);
      boxes.clear();
      type_line(t.line);
      ASSERT_FALSE(boxes.empty());
      EXPECT_TRUE(ttest::is_box(boxes.back(), t.no, t.objects)) << boxes.back();
      EXPECT_EQ(ttest::k_student_records().back().codes, Strings{t.code});
      const std::string made = t.line.substr(0, t.line.find(' '));
      EXPECT_EQ(obj(made) != nullptr, std::string(t.code) == "r");
    }
  }
};

// The task's numbers d (LENGTH) and a, b (SIDES) are the task's: their names
// are refused, their values right, as terms too, and other values wrong.
TEST_F(TaskSizes, ATasksNumberStandsForItsName) {
  ASSERT_NO_FATAL_FAILURE(start("LENGTH", 4, {"h = ray(A, B)"}));
  type_line("d = number");
  EXPECT_FALSE(obj("d"));
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.front(), box(1110, {so::n("d")}));
  ASSERT_NO_FATAL_FAILURE(expect_typed("LENGTH", 4, {"h = ray(A, B)"},
                                       {{"P = along(h, 7)", 8014, 2, "m2"},
                                        {"P = along(h, 15/2)", 8013, 3, "r"}}));
  ASSERT_NO_FATAL_FAILURE(expect_typed("LENGTH", 4, {"h = ray(A, B)"}, {{"P = along(h, 7.5)", 8013, 3, "r"}}));
  ASSERT_NO_FATAL_FAILURE(expect_typed("SIDES", 6, {},
                                       {{"k1 = circle_r(A, 4)", 8034, 2, "m3"},
                                        {"k1 = circle_r(A, 5)", 8020, 2, "r"},
                                        {"k2 = circle_r(B, 2*2)", 8020, 2, "r"},
                                        {"C = k1 & k2", 8032, 3, "r"}}));
}

// These tasks, with their numbers, sizes and turned rays, are solved by the
// help from the unit.
TEST_F(TaskSizes, TheTasksAreSolvedByTheHelpFromTheUnit) {
  for (const auto& [task, unit] :
       {std::pair{"LENGTH", 4}, std::pair{"SIDES", 6}, std::pair{"ROOT", 4}, std::pair{"ANGLES", 6}}) {
    SCOPED_TRACE(task);
    ASSERT_NO_FATAL_FAILURE(start(task, unit, {}));
    expect_solved_by_the_help();
  }
}

// A length given to seven decimals: the root typed as a term is right, the
// value rounded to four decimals wrong.
TEST_F(TaskSizes, ALengthIsComparedByItsValue) {
  ASSERT_NO_FATAL_FAILURE(expect_typed("ROOT", 4, {"h = ray(A, B)"},
                                       {{"P = along(h, 7.0711)", 8014, 2, "m2"},
                                        {"P = along(h, sqrt(50))", 8013, 3, "r"}}));
  ASSERT_NO_FATAL_FAILURE(expect_typed("ROOT", 4, {"h = ray(A, B)"}, {{"P = along(h, sqrt(2)*5)", 8013, 3, "r"}}));
  ASSERT_NO_FATAL_FAILURE(expect_typed("ROOT", 4, {"h = ray(A, B)"}, {{"P = along(h, 7.0710678)", 8013, 3, "r"}}));
}

// The givens window takes a length only as the figure has it to the rounding
// of the arithmetic: ROOT's AP rounded to four decimals is refused, to seven
// taken.
TEST_F(TaskSizes, TheGivensWindowTakesALengthOnlyAsTheFigureHasIt) {
  command(1082);  // the expert mode
  load_task_file((folder / "ROOT.KON").string());
  ASSERT_TRUE(change_DrawWin(winname::drawing, winname::task_figure));
  const Term ap = so::s(so::n("A"), so::n("P"));
  boxes.clear();
  EXPECT_FALSE(tasks::given_admissible(so::equ(ap, so::z(7.0711)), "AP = 7.0711"));
  EXPECT_EQ(boxes, Strings{box(6207, {so::n("AP = 7.0711")})});
  boxes.clear();
  EXPECT_TRUE(tasks::given_admissible(so::equ(ap, so::z(teacher::kRoot50)), "AP = 7.0710678"));
  EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes);
}

class UnitTerms : public SampleTutorTask {
 protected:
  void SetUp() override {
    SampleTutorTask::SetUp();
    if (HasFatalFailure()) return;
    log_boxes(boxes);
  }
  Strings boxes;
};

// The unit's length typed as a term of the task's length is right and keeps
// the construction; another length is wrong and takes it.
TEST_F(UnitTerms, TheUnitsLengthIsComparedByItsValue) {
  const Term A = so::n("A"), B = so::n("B");
  for (const char* len : {"6", "3*2", "12/2", "sqrt(36)", "6.001"}) {
    SCOPED_TRACE(len);
    ASSERT_NO_FATAL_FAILURE(take(1, "MIDPOINT"));
    if (!window(winname::program)) command(163);
    boxes.clear();
    type_line(std::string("e = unit(A, B, ") + len + ")");
    click(100, 300);
    click(256, 300);
    const bool right = std::string(len) != "6.001";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(ttest::k_student_records().back().codes, Strings{right ? "r" : "m1"});
    EXPECT_EQ(obj("e") != nullptr, right);
    if (!right) {
      EXPECT_EQ(boxes.back(), box(8009, {so::s(A, B), so::z(6.001)}));
    }
  }
}

}  // namespace
