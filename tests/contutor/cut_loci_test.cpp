// The construction tutor on loci that were never drawn by name, or written
// otherwise: loci written into the cut, a procedure's cut and loci the help
// drew are judged as the same loci drawn and cut by name; circles about one
// centre through points the task makes as far from it are one locus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "common/factio.h"
#include "cut_tasks.h"
#include "sample_tutor_task.h"
#include "shell/folders.h"
#include "teacher_steps.h"
#include "tutor_records.h"
#include "workspace/tables.h"

namespace {

using Strings = std::vector<std::string>;
using ttest::Record;

struct Cut {
  const char* task;
  int unit;
  Strings before;
  std::string cut;
  bool right;
};

class CutSteps : public teacher::CutTaskSteps {
 protected:
  // The cut typed after the unit and the lines before it: right, kept and
  // recorded right, or wrong, removed and recorded wrong.
  void expect_cut(const Cut& c) {
    SCOPED_TRACE(std::string(c.task) + ": " + c.cut);
    ASSERT_NO_FATAL_FAILURE(start(c.task, c.unit, c.before));
    type_line(c.cut);
    const std::string p = c.cut.substr(0, c.cut.find(' '));
    ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
    EXPECT_TRUE(ttest::is_box(boxes.back(), c.right ? 8032 : 8033, 3)) << testing::PrintToString(boxes);
    EXPECT_EQ(ttest::k_student_records().back(), (Record{"schnp", {c.right ? "r" : "p6"}, {}}));
    EXPECT_EQ(obj(p) != nullptr, c.right);
  }
};

// Loci written into the cut: the crossing of the task's loci is right, that
// of loci which are none of the point wrong.
TEST_F(CutSteps, LociWrittenIntoTheCutAreJudgedAsDrawnOnes) {
  const Strings medians = {"C = circle_r(A, 5) & circle_r(B, 4)", "P = midpoint(B, C)", "Q = midpoint(A, C)"};
  const Cut cuts[] = {
      {"CENTROID", 6, {}, "C = circle_r(A, 5) & circle_r(B, 4)", true},
      {"CENTROID", 6, {}, "C = circle_r(A, 4) & circle_r(B, 5)", false},
      {"CENTROID", 6, medians, "S = ray(A, P) & ray(B, Q)", true},
      {"CENTROID", 6, medians, "S = ray(A, Q) & ray(B, P)", false},
      {"ANGLES", 6, {}, "C = turn(ray(A, B), 50) & turn(ray(B, A), -70)", true},
      {"ANGLES", 6, {}, "C = turn(ray(A, B), 40) & turn(ray(B, A), -70)", false},
  };
  for (const Cut& c : cuts) expect_cut(c);
}

// A procedure whose result is a cut of two circles, called for the point.
TEST_F(CutSteps, AProceduresCutIsJudgedAsItsLoci) {
  const Term X = so::n("X"), Y = so::n("Y");
  for (const auto& [file, name, first, second] :
       {std::tuple{"TRI.PRZ", "tri", 5.0, 4.0}, std::tuple{"IRT.PRZ", "irt", 4.0, 5.0}}) {
    ProcedureFacts sec;
    fact::proz8 r;
    r.name = name;
    r.param_kinds = {so::punkt(), so::punkt()};
    r.param_names = {"X", "Y"};
    r.result = so::schnp(so::kr(X, so::z(first)), so::kr(Y, so::z(second)));
    r.header = std::string(name) + "(X,Y)";
    sec.proz8.add(r);
    ASSERT_TRUE(save_section(sec, std::filesystem::path(shell::workpath()) / file).ok());
    expect_cut({"CENTROID", 6, {}, std::string("C = ") + name + "(A, B)", first == 5.0});
  }
}

// The help's circle for P in REFLECT, drawn after three presses, cut with
// the student's circle about B at Q.
TEST_F(CutSteps, ACircleTheHelpDrewIsALocusOfTheCut) {
  ASSERT_NO_FATAL_FAILURE(start("REFLECT", 6, {}, teacher::sample_ops()));
  help(3);
  const fact::obj* drawn = facts().picture.obj.find([](const fact::obj& o) { return o.def.is(at::kr, 2); });
  ASSERT_TRUE(drawn) << testing::PrintToString(boxes);
  const std::string helps = drawn->name;
  type_line("k2 = circle_r(B, 5)");
  boxes.clear();
  type_line("Q = k2 & " + helps);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(ttest::is_box(boxes.back(), 8032, 3)) << boxes.back();
  EXPECT_EQ(ttest::k_student_records().back(), (Record{"schnp", {"r"}, {}}));
  EXPECT_TRUE(obj("Q"));
}

// RING: C on the circle about U through A or through B, which the task
// makes as far from U, has no second locus: right either way, and the help
// finishes the task without a step it cannot make.
TEST_F(CutSteps, CirclesAboutOneCentreThroughPointsAsFarFromItAreOneLocus) {
  const Term C = so::n("C"), U = so::n("U");
  // The centre placed on the bisector, then C typed on a circle about it and
  // placed on that circle.
  auto centre = [&] {
    ASSERT_NO_FATAL_FAILURE(start("RING", 6, {"m1 = bisector(A, B)"}));
    type_line("U = on(m1)");
    click(178, 360);
    ASSERT_TRUE(obj("U")) << testing::PrintToString(boxes);
  };
  auto on_circle = [&](const std::string& line) {
    if (!line.empty()) type_line(line);
    const auto [ux, uy] = pos("U");
    const auto [ax, ay] = pos("A");
    const double r = std::hypot(ax - ux, ay - uy);
    click(static_cast<int>(std::lround(ux + r * std::cos(-1.0))), static_cast<int>(std::lround(uy + r * std::sin(-1.0))));
  };
  for (const char* through : {"A", "B"}) {
    SCOPED_TRACE(through);
    ASSERT_NO_FATAL_FAILURE(centre());
    on_circle(std::string("C = on(circle(U, ") + through + "))");
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), box(8023, {C, so::k(U, so::n(through))})) << testing::PrintToString(boxes);
    EXPECT_EQ(ttest::k_student_records().back(), (Record{"punktauf", {"r"}, {}}));
    EXPECT_TRUE(obj("C"));
  }
  ASSERT_NO_FATAL_FAILURE(centre());
  type_line("C = on(circle(A, U))");
  click(178, 360);
  EXPECT_EQ(boxes.back(), box(8030, {C, so::k(so::n("A"), U)}));
  EXPECT_FALSE(obj("C"));
  // By the help, the centre placed: where its last level waits for C's place,
  // C is clicked on the circle.
  ASSERT_NO_FATAL_FAILURE(centre());
  expect_solved_by_the_help(12, [&] { on_circle(""); });
  // From the unit: the help's free point is clicked where the student would.
  ASSERT_NO_FATAL_FAILURE(start("RING", 6, {}));
  expect_solved_by_the_help(20, [this] { click(160, 200); });
}

class SampleCuts : public SampleTutorTask {
 protected:
  void SetUp() override {
    SampleTutorTask::SetUp();
    if (HasFatalFailure()) return;
    log_boxes(boxes);
  }
  Strings boxes;
};

// The equilateral triangle's circles and the circumcentre's bisectors
// written into the cut.
TEST_F(SampleCuts, TheCoursesLociWrittenIntoTheCutAreRight) {
  struct Case {
    int level;
    const char* task;
    int unit;
    Strings before;
    std::string cut;
    bool right;
  };
  const Case cases[] = {
      {2, "EQUILAT", 5, {}, "C = circle(A, B) & circle(B, A)", true},
      {4, "CIRCUMC", 6, {"C = circle_r(A, 5.5) & circle_r(B, 5)"}, "U = bisector(A, B) & bisector(B, C)", true},
      {4, "CIRCUMC", 6, {"C = circle_r(A, 5.5) & circle_r(B, 5)"}, "U = bisector(A, B) & circle_r(A, 5)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cut);
    ASSERT_NO_FATAL_FAILURE(take(c.level, c.task));
    if (!window(winname::program)) command(163);
    type_line("e = unit(A, B, " + std::to_string(c.unit) + ")");
    click(100, 300);
    click(100 + 26 * c.unit, 300);
    for (const auto& line : c.before) type_line(line);
    ASSERT_TRUE(obj(c.before.empty() ? "e" : "C"));
    boxes.clear();
    type_line(c.cut);
    const std::string p = c.cut.substr(0, 1);
    ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
    EXPECT_TRUE(ttest::is_box(boxes.back(), c.right ? 8032 : 8033, 3)) << testing::PrintToString(boxes);
    EXPECT_EQ(ttest::k_student_records().back(), (Record{"schnp", {c.right ? "r" : "p6"}, {}}));
    EXPECT_EQ(obj(p) != nullptr, c.right);
  }
}

}  // namespace

namespace {

// The sample course's construction tasks, written as the course writer
// writes them, beside the teacher's (whose parallelogram they leave out).
class CourseByTheHelp : public teacher::TeacherSteps {
 protected:
  void SetUp() override {
    TeacherSteps::SetUp();
    if (HasFatalFailure()) return;
    std::vector<course::Task> sample;
    for (const auto& t : course::construction_tasks())
      if (std::string(t.file) != "PARALLEL.KON") sample.push_back(t);
    ASSERT_NO_FATAL_FAILURE(add_tasks(sample));
    answer_boxes();
  }
};

// Each of them, with the operations of its level and those before it, is
// solved by the help from the unit, every record the help's and no step
// left that it cannot make.
TEST_F(CourseByTheHelp, EveryTaskIsSolvedByTheHelpFromTheUnit) {
  const struct {
    const char* task;
    int level, unit;
  } tasks_[] = {{"MIDPOINT", 1, 6}, {"EQUILAT", 2, 5}, {"ISOSCEL", 3, 6}, {"PERPBIS", 4, 6},
                {"CIRCUMC", 4, 6},  {"RIGHTANG", 5, 6}, {"THALES", 5, 7}};
  for (const auto& [task, level, unit] : tasks_) {
    SCOPED_TRACE(task);
    std::vector<std::string> ops;
    for (int l = 0; l < level; ++l)
      ops.insert(ops.end(), course::construction_levels()[l].begin(), course::construction_levels()[l].end());
    ASSERT_NO_FATAL_FAILURE(start(task, unit, {}, ops));
    expect_solved_by_the_help();
  }
}

}  // namespace
