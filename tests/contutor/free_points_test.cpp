// The construction tutor on the points a student places freely: the two
// points of the unit of length, drawn before it, and a point of the task
// placed freely.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "box_log.h"
#include "common/factio.h"
#include "common/facts.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "more_teacher_tasks.h"
#include "sample_tutor_task.h"
#include "tasks/student.h"
#include "tasks/tables.h"
#include "tutor_records.h"
#include "unit_tasks.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using ttest::Record;

class FreePoints : public SampleTutorTask {
 protected:
  void SetUp() override {
    SampleTutorTask::SetUp();
    if (HasFatalFailure()) return;
    fs::copy_file(fs::path(TARVEK_DATA) / "tasks" / "PARALLEL.KON", root / "TASKS" / "PARALLEL.KON",
                  fs::copy_options::skip_existing);
    log_boxes(boxes);
    command(163);  // the program window
  }
  // The task's score in the student record once the task is ended (165).
  std::string score(const std::string& task) {
    command(165);
    return ttest::ended_score(task);
  }
  Strings boxes;
};

// The two points of the unit may be placed before the unit is typed: they
// are neither refused nor counted, and the task scores as the same solution
// with the unit typed first.
TEST_F(FreePoints, TheUnitsPointsPlacedBeforeItStayAndCountForNothing) {
  struct Case {
    int level;
    const char* task;
    int unit;
    Strings solution;  // typed after the unit
  };
  const Case cases[] = {
      {1, "MIDPOINT", 6, {"M = midpoint(A, B)"}},
      {4, "PERPBIS", 6, {"M = midpoint(A, B)", "m = bisector(A, B)", "k = circle_r(M, 4)", "C = m & k"}},
      {6, "PARALLEL", 5,
       {"k1 = circle_r(A, 4)", "k2 = circle_r(B, 5)", "D = k1 & k2", "k3 = circle_r(D, 5)", "k4 = circle_r(B, 4)",
        "C = k3 & k4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    std::vector<Record> steps[2];
    std::string scores[2];
    for (bool points_first : {false, true}) {
      ASSERT_NO_FATAL_FAILURE(take(c.level, c.task));
      tasks::tutorstep_facts().k_student.clear();
      if (!window(winname::program)) command(163);
      ASSERT_TRUE(window(winname::program));
      boxes.clear();
      if (points_first) {
        type_line("A = point");
        click(100, 300);
        type_line("B = point");
        click(100 + 26 * c.unit, 300);
        EXPECT_EQ(boxes, Strings{});
        ASSERT_TRUE(obj("A") && obj("B"));
        EXPECT_TRUE(tasks::tutorstep_facts().k_student.empty());
        type_line("e = unit(A, B, " + std::to_string(c.unit) + ")");
      } else {
        type_line("e = unit(A, B, " + std::to_string(c.unit) + ")");
        click(100, 300);
        click(100 + 26 * c.unit, 300);
      }
      ASSERT_TRUE(obj("e"));
      EXPECT_EQ(boxes.at(0), box(8012, {so::norm(so::n("A"), so::n("B"), so::z(c.unit))}));
      for (const auto& line : c.solution) type_line(line);
      steps[points_first] = ttest::k_student_records();
      scores[points_first] = score(c.task);
    }
    EXPECT_EQ(steps[1], steps[0]);
    EXPECT_EQ(scores[1], scores[0]);
    EXPECT_EQ(scores[0], "100");
  }
}

// A teacher's task whose points are all fixed by two free points: a point of
// the task placed freely gives the figure more freedom than the task has.
class FixedPoints : public teacher::MoreTeacherTasks {
 protected:
  void SetUp() override {
    MoreTeacherTasks::SetUp();
    if (HasFatalFailure()) return;
    log_boxes(boxes);
  }
  // The unit AB of UNIT typed and placed from (100, 300) to the right, or
  // typed on A and B placed there first.
  void unit(int unit, bool points_first = false) {
    tasks::tutorstep_facts().k_student.clear();
    if (!window(winname::program)) command(163);
    ASSERT_TRUE(window(winname::program));
    boxes.clear();
    if (points_first) {
      free_point("A", 100, 300);
      free_point("B", 100 + 26 * unit, 300);
      EXPECT_EQ(boxes, Strings{}) << "the unit's points stay";
    }
    type_line("e = unit(A, B, " + std::to_string(unit) + ")");
    if (!points_first) {
      click(100, 300);
      click(100 + 26 * unit, 300);
    }
    ASSERT_TRUE(obj("e"));
    EXPECT_EQ(ttest::k_student_records(), (std::vector<Record>{{"norm", {"r"}, {}}}));
    boxes.clear();
  }
  void free_point(const std::string& name, int x, int y) {
    type_line(name + " = point");
    click(x, y);
  }
  std::string score(const std::string& task) {
    command(165);
    return ttest::ended_score(task, "TEACHER.SMK");
  }
  Strings boxes;
};

// The centroid placed freely, from the sequence's level or with the task
// loaded alone (every operation admitted): refused as too free, and once C, P
// and Q are drawn as a point that can be constructed; the task is not solved
// by it and ends below full score once S is constructed. The unit's own
// points, placed before it, are not too free.
TEST_F(FixedPoints, AFixedPointPlacedFreelyIsRefused) {
  const Term S = so::n("S");
  for (bool alone : {false, true}) {
    SCOPED_TRACE(alone ? "loaded alone" : "from the sequence");
    if (alone) {
      load_task_file((folder / "CENTROID.KON").string());
      ASSERT_TRUE(facts().picture.aufg.get());
    } else {
      ASSERT_NO_FATAL_FAILURE(take("CENTROID"));
    }
    ASSERT_NO_FATAL_FAILURE(unit(6, alone));
    free_point("S", 230, 250);
    EXPECT_EQ(boxes, Strings{box(8028, {S})});
    EXPECT_FALSE(obj("S"));
    EXPECT_EQ(ttest::k_student_records().back(), (Record{"punkt", {"p3"}, {}}));
    for (const char* line : {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k1 & k2", "P = midpoint(B, C)",
                             "Q = midpoint(A, C)"}) {
      type_line(line);
      EXPECT_EQ(ttest::k_student_records().back().codes, Strings{"r"}) << line;
    }
    boxes.clear();
    free_point("S", 230, 250);
    EXPECT_EQ(boxes, Strings{box(8026, {S})});
    EXPECT_FALSE(obj("S"));
    if (alone) continue;
    for (const char* line : {"r1 = ray(A, P)", "r2 = ray(B, Q)", "S = r1 & r2"}) type_line(line);
    ASSERT_TRUE(obj("S"));
    EXPECT_EQ(ttest::k_student_records().back(), (Record{"schnp", {"r"}, {}}));
    EXPECT_EQ(score("CENTROID"), "82") << "9 steps right of 11";
  }
}

// The orthocentre placed freely first would be measured against by the cut
// that makes C: refused, it leaves the right cut right.
TEST_F(FixedPoints, AFixedPointPlacedFreelyDoesNotBlockALaterRightCut) {
  ASSERT_NO_FATAL_FAILURE(take("ORTHO"));
  ASSERT_NO_FATAL_FAILURE(unit(6));
  free_point("H", 230, 250);
  EXPECT_EQ(boxes, Strings{box(8028, {so::n("H")})});
  EXPECT_FALSE(obj("H"));
  for (const char* line : {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k1 & k2"}) type_line(line);
  ASSERT_TRUE(obj("C"));
  EXPECT_EQ(ttest::k_student_records().back(), (Record{"schnp", {"r"}, {}}));
}

// A task with a free point of its own (MEDIANS: C): that point may be placed
// freely, a point the task builds from others (S) may not, though the
// figure's freedom would allow one more free point.
class OwnFreePoint : public teacher::UnitTasks {};

TEST_F(OwnFreePoint, OnlyTheTasksOwnFreePointsMayBePlacedFreely) {
  const Term C = so::n("C"), S = so::n("S");
  ASSERT_NO_FATAL_FAILURE(start("MEDIANS", 6, {}));
  type_line("S = point");
  click(200, 250);
  EXPECT_EQ(boxes, Strings{box(8028, {S})});
  EXPECT_FALSE(obj("S"));
  EXPECT_EQ(ttest::k_student_records().back(), (Record{"punkt", {"p3"}, {}}));
  boxes.clear();
  help(1);
  EXPECT_FALSE(boxes.empty());
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), box(8180)), 0) << "the help goes on from the unit";
  EXPECT_TRUE(obj("e"));
  boxes.clear();
  type_line("C = point");
  click(230, 250);
  EXPECT_EQ(boxes, Strings{box(8025, {C})});
  for (const char* line : {"P = midpoint(B, C)", "Q = midpoint(A, C)", "m1 = line(A, P)", "m2 = line(B, Q)", "S = m1 & m2"}) {
    type_line(line);
    EXPECT_TRUE(obj(std::string(line).substr(0, std::string(line).find(' ')))) << line;
  }
  EXPECT_EQ(tasks::complness(), 0);
  EXPECT_EQ(ttest::k_student_records().back(), (Record{"schnp", {"r"}, {}}));
}

}  // namespace
