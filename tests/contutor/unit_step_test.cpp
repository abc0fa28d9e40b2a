// The construction tutor around the unit of length: what may stand before
// it, the help's offer of it on points already drawn, and a unit the student
// makes while the help's own unit step waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "box_log.h"
#include "common/facts.h"
#include "construct/picking.h"
#include "contutor/tables.h"
#include "kernel/winnames.h"
#include "sample_tutor_task.h"
#include "shell/shellhooks.h"
#include "tasks/student.h"
#include "tasks/tables.h"
#include "tutor_records.h"
#include "unit_tasks.h"

namespace {

using Strings = std::vector<std::string>;
using ttest::Record;

constexpr int kUnitFirst = 8047;

class UnitFirstCourse : public LoggedSampleTask {
 protected:
  // A and B placed freely, B 80 window units right of A: AB is the task's
  // length on no unit of the course.
  void place_points() {
    type_line("A = point");
    click(100, 300);
    type_line("B = point");
    click(180, 300);
  }
};

// Before the unit only its two points stand: every other step goes alone,
// counted wrong, and the points stay; a figure without its unit solves
// nothing.
TEST_F(UnitFirstCourse, EveryStepButTheUnitsPointsWaitsForTheUnit) {
  struct Case {
    int level;
    const char* task;
    Strings steps;  // each refused; none needs another
  };
  const Case cases[] = {
      {3, "ISOSCEL", {"k1 = circle_r(A, 5)", "C = circle_r(A, 5) & circle_r(B, 5)", "l1 = length(A, B)"}},
      {4, "PERPBIS", {"M = midpoint(A, B)", "m = bisector(A, B)", "h = ray(A, B)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    ASSERT_NO_FATAL_FAILURE(take(c.level, c.task));
    if (!window(winname::program)) command(163);
    boxes.clear();
    place_points();
    EXPECT_EQ(boxes, Strings{});
    for (const std::string& line : c.steps) {
      SCOPED_TRACE(line);
      boxes.clear();
      tasks::tutorstep_facts().k_student.clear();
      type_line(line);
      EXPECT_EQ(boxes, Strings{box(kUnitFirst)});
      EXPECT_FALSE(obj(line.substr(0, line.find(' '))));
      EXPECT_TRUE(obj("A") && obj("B")) << "the unit's points stay";
      EXPECT_EQ(ttest::k_student_records(), (std::vector<Record>{{"norm", {"p0"}, {}}}));
    }
    EXPECT_EQ(tasks::complness(), 2);
  }
  // A number may stand before the unit; a third point is no point of it.
  boxes.clear();
  answer("3");
  type_line("z = number");
  EXPECT_TRUE(obj("z"));
  EXPECT_EQ(boxes, Strings{});
  type_line("C = point");
  click(140, 200);
  EXPECT_EQ(boxes, Strings{box(kUnitFirst)});
  EXPECT_FALSE(obj("C"));
}

// ISOSCEL's points all drawn while the judgement is off: without the unit
// the task is not complete; with it typed first, the same figure is.
TEST_F(UnitFirstCourse, AFigureWithoutItsUnitIsNoSolution) {
  const Strings solution = {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 5)", "C = k1 & k2"};
  facts().session.tutmodus.set({0});
  place_points();
  for (const auto& line : solution) type_line(line);
  ASSERT_TRUE(obj("C"));
  EXPECT_EQ(tasks::complness(), 2);
  facts().session.tutmodus.set({1});
  ASSERT_NO_FATAL_FAILURE(take(3, "ISOSCEL"));
  if (!window(winname::program)) command(163);
  type_line("e = unit(A, B, 6)");
  click(100, 300);
  click(256, 300);
  for (const auto& line : solution) type_line(line);
  ASSERT_TRUE(obj("C"));
  EXPECT_EQ(tasks::complness(), 0);
}

class UnitSteps : public teacher::UnitTasks {
 protected:
  void open_program() {
    if (!window(winname::program)) command(163);
    ASSERT_TRUE(window(winname::program));
  }
  // The point NAME placed with the point tool at (X, Y).
  void point_tool(const std::string& name, int x, int y) {
    if (window(winname::program)) command(163);  // it would cover the drawing
    names = {name};
    ASSERT_TRUE(shell::call(shell::hooks().runFig, std::string("punkt")));
    click(x, y);
    EXPECT_TRUE(names.empty()) << "the point was named";
  }
  static std::vector<Record> records() { return ttest::k_student_records(); }
};

// The teacher's tasks, the third point placed with the point tool: refused
// as every other step before the unit. F1 then offers the unit on the two
// points drawn, and the solution goes on from it.
TEST_F(UnitSteps, TheHelpOffersTheUnitOnThePointsDrawnForIt) {
  struct Case {
    const char* task;
    int unit;
    std::string list;  // the help's choice of units
    Strings solution;
  };
  const Case cases[] = {
      {"SQUARE", 5, "list: unit(A,B,5)",
       {"a = line(A, B)", "o = perp(A, a)", "k1 = circle_r(A, 5)", "D = k1 & o", "k2 = circle_r(B, 5)",
        "k3 = circle_r(D, 5)", "C = k3 & k2"}},
      {"CENTROID", 6, "list: unit(A,B,6)",
       {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k1 & k2", "P = midpoint(B, C)", "Q = midpoint(A, C)",
        "m1 = line(A, P)", "m2 = line(B, Q)", "S = m1 & m2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    ASSERT_NO_FATAL_FAILURE(take(c.task));
    ASSERT_NO_FATAL_FAILURE(open_program());
    type_line("A = point");
    click(100, 300);
    type_line("B = point");
    click(100 + 26 * c.unit, 300);
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(point_tool("C", 150, 200));
    EXPECT_EQ(boxes, Strings{box(kUnitFirst)});
    EXPECT_FALSE(obj("C"));
    EXPECT_TRUE(obj("A") && obj("B"));
    boxes.clear();
    tasks::tutorstep_facts().k_student.clear();
    help(2);
    EXPECT_EQ(boxes, (Strings{box(8101), c.list}));
    click(100, 300);
    click(100 + 26 * c.unit, 300);
    const fact::obj* unit = facts().picture.obj.find([](const fact::obj& o) { return o.def.is(at::norm, 3); });
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->def, so::norm(so::n("A"), so::n("B"), so::z(c.unit)));
    EXPECT_EQ(boxes.size(), 2u) << "the help's unit is not judged";
    EXPECT_EQ(records(), (std::vector<Record>{{"norm", {"h1"}, {}}, {"norm", {"h3"}, {}}}));
    ASSERT_NO_FATAL_FAILURE(open_program());
    for (const auto& line : c.solution) {
      type_line(line);
      EXPECT_TRUE(obj(line.substr(0, line.find(' ')))) << line;
    }
    EXPECT_EQ(tasks::complness(), 0);
  }
}

// While the help's own unit step waits for its points, the student makes a
// unit of another size: typed, with the unit tool, or after the "?" of the
// help's first box. It is judged as the student's own; the help's own unit,
// completed, is not.
TEST_F(UnitSteps, AUnitMadeWhileTheHelpsUnitWaitsIsJudged) {
  const Term ab = so::s(so::n("A"), so::n("B"));
  enum class Way { typed, tool, question, helps_own };
  for (Way way : {Way::typed, Way::tool, Way::question, Way::helps_own}) {
    SCOPED_TRACE(static_cast<int>(way));
    ASSERT_NO_FATAL_FAILURE(take("KITE"));
    ASSERT_NO_FATAL_FAILURE(open_program());
    boxes.clear();
    if (way == Way::question) {
      test_PushModalHook([](Win dlg) { test_PressText(dlg, "?"); });
      help(1);
    } else {
      help(2);
    }
    EXPECT_EQ(boxes.back(), "list: unit(A,B,6) unit(A,C,4) unit(A,D,4) unit(B,C,5) unit(B,D,5)");
    EXPECT_FALSE(contutor::conhelp_facts().stop_pruefe.empty());
    boxes.clear();
    if (way == Way::helps_own) {
      click(100, 300);
      click(256, 300);
      EXPECT_EQ(boxes, Strings{});
      EXPECT_TRUE(facts().picture.obj.any([](const fact::obj& o) { return o.def.is(at::norm, 3); }));
      EXPECT_TRUE(contutor::conhelp_facts().stop_pruefe.empty());
      continue;
    }
    if (way == Way::tool) {
      if (window(winname::program)) command(163);
      names = {"A", "B", "8"};  // the new points, then the length
      ASSERT_TRUE(shell::call(shell::hooks().runFig, std::string("norm")));
      click(100, 300);
      click(308, 300);
    } else {
      type_line("e = unit(A, B, 8)");
      click(100, 300);
      click(308, 300);
    }
    EXPECT_EQ(boxes, Strings{box(8009, {ab, so::z(8)})});
    EXPECT_EQ(records().back(), (Record{"norm", {"m1"}, {}}));
    EXPECT_TRUE(facts().picture.obj.empty()) << "a wrong unit takes the construction with it";
    EXPECT_TRUE(contutor::conhelp_facts().stop_pruefe.empty());
  }
}

// These tasks too are solved by the help alone from the unit: F1 until every
// point is drawn, a free point placed where the help's dialogue waits for it;
// every record after the unit's is the help's, or the right judgement of a
// point the student placed for it.
TEST_F(UnitSteps, EachTaskIsSolvedByTheHelpFromTheUnit) {
  const std::pair<const char*, int> units[] = {{"KITE", 6}, {"MEDIANS", 6}, {"ANGLES", 6}};
  ASSERT_EQ(std::size(units), teacher::unit_tasks().size());
  for (const auto& [name, unit] : units) {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(start(name, unit, {}));
    tasks::tutorstep_facts().k_student.clear();
    for (int press = 0; press < 60 && tasks::complness() != std::optional<int>(0); ++press) {
      help(1);
      if (!pick::dialogue().empty()) click(230, 250);
    }
    EXPECT_EQ(tasks::complness(), std::optional<int>(0)) << testing::PrintToString(boxes);
    for (const auto& r : records()) EXPECT_TRUE(r.codes.at(0) == "r" || r.codes.at(0).front() == 'h') << r;
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), box(8042, {})), 0) << testing::PrintToString(boxes);
  }
}

}  // namespace
