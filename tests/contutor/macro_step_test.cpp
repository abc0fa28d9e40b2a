// The construction tutor on a macro call in a construction task: each point
// of the task that the call makes is judged as a typed step with the
// definition the macro gives it, and a point that is not right takes the
// whole call with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "box_log.h"
#include "common/factio.h"
#include "common/facts.h"
#include "construct/procedur.h"
#include "workspace/drawing.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "sample_tutor_task.h"
#include "tasks/student.h"
#include "tasks/tables.h"
#include "tutor_records.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using ttest::Record;

class MacroSteps : public SampleTutorTask {
 protected:
  void SetUp() override {
    SampleTutorTask::SetUp();
    if (HasFatalFailure()) return;
    fs::copy_file(fs::path(TARVEK_DATA) / "tasks" / "PARALLEL.KON", root / "TASKS" / "PARALLEL.KON",
                  fs::copy_options::skip_existing);
  }
  void TearDown() override {
    test_SetCommonDialogHook({});
    SampleTutorTask::TearDown();
  }
  // The macro NAME made on a construction of its own, no task loaded: the
  // free points FREE placed, then LINES typed; the objects HIDDEN hidden.
  void make_macro(const std::string& name, const std::vector<std::pair<std::string, Pnt>>& free, const Strings& lines,
                  const Strings& hidden) {
    test_ClearModalHooks();
    delall();
    facts().picture.aufg.clear();
    if (!window(winname::program)) command(163);
    ASSERT_TRUE(window(winname::program));
    for (const auto& [point, at] : free) {
      type_line(point + " = point");
      click(at.x, at.y);
    }
    for (const auto& line : lines) type_line(line);
    for (const auto& h : hidden) facts().picture.hidden.add({h});
    test_SetCommonDialogHook([name](const CommonRequest&) -> std::optional<CommonAnswer> {
      return CommonAnswer{(fs::current_path() / name).string(), 0, 0, {}};
    });
    ok_box();  // the macro is saved
    command(1034);
    test_SetCommonDialogHook({});
    ASSERT_TRUE(file_in_folder(fs::current_path(), name + ".MAC")) << name;
    test_ClearModalHooks();
    delall();
  }
  // TASK of LEVEL with the unit AB of UNIT typed and placed, then BEFORE typed.
  void start(int level, const std::string& task, int unit, const Strings& before) {
    ASSERT_NO_FATAL_FAILURE(take(level, task));
    log_boxes(boxes);
    tasks::tutorstep_facts().k_student.clear();
    if (!window(winname::program)) command(163);
    ASSERT_TRUE(window(winname::program));
    type_line("e = unit(A, B, " + std::to_string(unit) + ")");
    click(100, 300);
    click(100 + 26 * unit, 300);
    ASSERT_TRUE(obj("e"));
    for (const auto& line : before) type_line(line);
    boxes.clear();
  }
  Strings boxes;
};

using ttest::ended_score;

// A macro whose point the level's operations cannot build: refused as the
// typed cut would be, the call's objects and its program line gone, the step
// counted; the task ends below full score.
TEST_F(MacroSteps, APointOfAnOperationTheLevelDoesNotAdmitTakesTheCallWithIt) {
  ASSERT_NO_FATAL_FAILURE(make_macro("PM", {{"A", {100, 300}}, {"B", {256, 300}}},
                                     {"k = circle_r(A, 3)", "c = line(A, B)", "M = c & k"}, {"k", "c"}));
  ASSERT_NO_FATAL_FAILURE(start(1, "MIDPOINT", 6, {}));
  const Strings objects = names();
  const std::size_t steps = facts().picture.kschr.size();
  type_line("pm(A, B, M)");
  EXPECT_EQ(boxes, Strings{box(8037, {so::n("M"), so::n("Intersection point"), so::n("&")})});
  EXPECT_EQ(names(), objects);
  EXPECT_EQ(facts().picture.kschr.size(), steps);
  EXPECT_EQ(ttest::k_student_records().back(), (Record{"schnp", {"f3"}, {}}));
  type_line("M = midpoint(A, B)");
  ASSERT_TRUE(obj("M"));
  command(165);
  EXPECT_EQ(ended_score("MIDPOINT"), "67") << "2 steps right of 3";
}

// A macro that takes the wrong crossing for C is refused as the typed cut
// is and takes its objects with it; one that takes the right crossing is
// right, its circles not judged; the task ends solved with the wrong call
// counted.
TEST_F(MacroSteps, AMacroPointIsJudgedAsTheTypedStepWithItsDefinition) {
  const std::vector<std::pair<std::string, Pnt>> free = {{"B", {230, 300}}, {"D", {150, 200}}};
  ASSERT_NO_FATAL_FAILURE(make_macro("PCW", free, {"k3 = circle_r(D, 5)", "k4 = circle_r(B, 4)", "C = k4 & k3"},
                                     {"k3", "k4"}));
  ASSERT_NO_FATAL_FAILURE(make_macro("PCR", free, {"k3 = circle_r(D, 5)", "k4 = circle_r(B, 4)", "C = k3 & k4"},
                                     {"k3", "k4"}));
  ASSERT_NO_FATAL_FAILURE(
      start(6, "PARALLEL", 5, {"k1 = circle_r(A, 4)", "k2 = circle_r(B, 5)", "D = k1 & k2"}));
  const Term B = so::n("B"), C = so::n("C"), D = so::n("D");
  const Strings objects = names();
  type_line("pcw(B, D, C)");
  EXPECT_EQ(boxes, Strings{box(8033, {C, so::kr(B, so::z(4)), so::kr(D, so::z(5))})});
  EXPECT_EQ(names(), objects);
  EXPECT_EQ(ttest::k_student_records().back(), (Record{"schnp", {"p6"}, {}}));
  boxes.clear();
  type_line("pcr(B, D, C)");
  EXPECT_EQ(boxes, Strings{box(8032, {C, so::kr(D, so::z(5)), so::kr(B, so::z(4))})});
  ASSERT_TRUE(obj("C"));
  EXPECT_EQ(ttest::k_student_records().back(), (Record{"schnp", {"r"}, {}}));
  command(165);
  EXPECT_EQ(ended_score("PARALLEL"), "83") << "5 steps right of 6";
}

// A call that makes two points of the task, the first right and the second
// by an operation the level does not admit: the second takes the whole call
// with it, and the first, gone with it, is not counted right.
TEST_F(MacroSteps, APointGoneWithTheCallOfAWrongOneIsNotCounted) {
  ASSERT_NO_FATAL_FAILURE(make_macro("PDC", {{"A", {100, 300}}, {"B", {230, 300}}},
                                     {"k1 = circle_r(A, 4)", "k2 = circle_r(B, 5)", "D = k2 & k1",
                                      "M = midpoint(B, D)", "C = reflect(M, A)"},
                                     {"k1", "k2", "M"}));
  ASSERT_NO_FATAL_FAILURE(start(6, "PARALLEL", 5, {}));
  const Strings objects = names();
  const std::vector<Record> before = ttest::k_student_records();
  type_line("pdc(A, B, D, C)");
  EXPECT_EQ(names(), objects);
  std::vector<Record> expected = before;
  expected.push_back(Record{"ps", {"f3"}, {}});
  EXPECT_EQ(ttest::k_student_records(), expected);
}

// A call before the unit goes as every other step but the unit's points,
// whether or not it makes a point of the task; the points stay.
TEST_F(MacroSteps, ACallBeforeTheUnitGoes) {
  ASSERT_NO_FATAL_FAILURE(make_macro("KA", {{"A", {100, 300}}}, {"k = circle_r(A, 3)"}, {}));
  ASSERT_NO_FATAL_FAILURE(take(3, "ISOSCEL"));
  log_boxes(boxes);
  if (!window(winname::program)) command(163);
  type_line("A = point");
  click(100, 300);
  type_line("B = point");
  click(256, 300);
  const Strings objects = names();
  const std::size_t steps = facts().picture.kschr.size();
  type_line("ka(A, k)");
  EXPECT_EQ(boxes, Strings{box(8047)});
  EXPECT_EQ(names(), objects);
  EXPECT_EQ(facts().picture.kschr.size(), steps);
  EXPECT_EQ(ttest::k_student_records(), (std::vector<Record>{{"norm", {"p0"}, {}}}));
}

}  // namespace
