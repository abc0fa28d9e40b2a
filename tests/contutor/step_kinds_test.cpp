// Steps of particular kinds in the construction tutor, typed and pointed: an
// object of the task figure drawn as that figure has it, a perpendicular or a
// parallel to a drawn ray, measures that name a point twice, the task's
// number names answered to a tool's number question, a free point that lies
// on a locus of the task, a point placed before the unit that the unit does
// not take, and the cut tool's second click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "arc_tasks.h"
#include "box_log.h"
#include "cut_tasks.h"
#include "common/facts.h"
#include "contutor/kontutor.h"
#include "judged_tasks.h"
#include "kernel/winnames.h"
#include "sample_tutor_task.h"
#include "shell/shellhooks.h"
#include "tasks/tables.h"
#include "tutor_records.h"

namespace {

using contutor::kontutor::bestterm;
using Strings = std::vector<std::string>;
using ttest::Record;

class StepKinds : public teacher::JudgedTasks {
 protected:
  static std::vector<Record> records() { return ttest::k_student_records(); }
  // The construction tool WORD started with the program window closed, the
  // names NEW given to the objects it asks to be named.
  void tool(const std::string& word, const Strings& named = {}) {
    if (window(winname::program)) command(163);  // it would cover the drawing
    names = named;
    ASSERT_TRUE(shell::call(shell::hooks().runFig, word));
  }
  void click_at(const std::pair<double, double>& at) {
    click(static_cast<int>(std::lround(at.first)), static_cast<int>(std::lround(at.second)));
  }
  void open_program() {
    if (!window(winname::program)) command(163);
    ASSERT_TRUE(window(winname::program));
  }
  // The name of the construction's last object.
  static std::string last_name() {
    const auto& objs = facts().picture.obj;
    return objs.empty() ? std::string() : objs[objs.size() - 1].name;
  }
};

// ---- the task figure's own objects ---------------------------------------------------

// CIRC3, every point drawn: the circumcircle drawn as the task figure has
// it, through A, B or C, typed or with the circle tool, is not judged: no
// box, no record, and it stays. A circle the task figure lacks is refused.
// FOOT, every point drawn: the perpendicular from C drawn again is the task
// figure's p, whose line is the figure's named line c, and is not judged
// either.
TEST_F(StepKinds, ATaskFiguresOwnCircleOrLineIsNotJudged) {
  const Strings triangle = {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k1 & k2", "m1 = bisector(A, B)",
                            "m2 = bisector(B, C)", "U = m1 & m2"};
  for (const char* through : {"A", "B", "C"}) {
    SCOPED_TRACE(through);
    ASSERT_NO_FATAL_FAILURE(start("CIRC3", 6, triangle));
    const auto before = records();
    type_line(std::string("k = circle(U, ") + through + ")");
    EXPECT_EQ(boxes, Strings{});
    EXPECT_TRUE(obj("k"));
    EXPECT_EQ(records(), before);
  }
  ASSERT_NO_FATAL_FAILURE(start("CIRC3", 6, triangle));
  const auto before = records();
  ASSERT_NO_FATAL_FAILURE(tool("k"));
  click_at(pos("U"));
  click_at(pos("A"));
  EXPECT_EQ(boxes, Strings{});
  EXPECT_EQ(obj(last_name())->def, so::k(so::n("U"), so::n("A")));
  EXPECT_EQ(records(), before);
  open_program();
  type_line("q = circle(C, U)");
  EXPECT_EQ(boxes, Strings{box(8039, {so::k(so::n("C"), so::n("U"))})});
  EXPECT_FALSE(obj("q"));
  EXPECT_EQ(records().back().codes, Strings{"f1"});

  ASSERT_NO_FATAL_FAILURE(start("FOOT", 6,
                                {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k1 & k2", "c = line(A, B)",
                                 "p = perp(C, c)", "F = p & c"}));
  const auto foot = records();
  type_line("q = perp(C, c)");
  EXPECT_EQ(boxes, Strings{});
  EXPECT_TRUE(obj("q"));
  EXPECT_EQ(records(), foot);
}

// ---- perpendiculars and parallels to a ray --------------------------------------------

// FOOT: the perpendicular from C to the drawn ray AB, typed or with the
// tool, is the one to the line AB: a locus of F, right, without the box of
// an object of the wrong kind, and F its cut with the line is right.
// PARALLEL: the parallel through D to the ray AB likewise.
TEST_F(StepKinds, APerpendicularOrParallelToARayIsTheOneToItsLine) {
  const Strings triangle = {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k1 & k2", "h = ray(A, B)"};
  const Term A = so::n("A"), B = so::n("B"), C = so::n("C"), D = so::n("D");
  for (bool pointed : {false, true}) {
    SCOPED_TRACE(pointed ? "with the tool" : "typed");
    ASSERT_NO_FATAL_FAILURE(start("FOOT", 6, triangle));
    std::string p = "p";
    if (pointed) {
      ASSERT_NO_FATAL_FAILURE(tool("ortho"));
      click_at(pos("C"));
      click_at({340, 300});  // on the ray beyond B
      p = last_name();
      open_program();
    } else {
      type_line("p = perp(C, h)");
    }
    ASSERT_TRUE(obj(p)) << testing::PrintToString(boxes);
    EXPECT_EQ(obj(p)->def, so::ortho(C, so::n("h")));
    EXPECT_EQ(boxes, Strings{box(8020, {so::strl({"F"}), so::ortho(C, so::g(A, B))})});
    EXPECT_EQ(records().back(), (Record{"ortho", {"r"}, records().back().extra}));
    type_line("c = line(A, B)");
    type_line("F = " + p + " & c");
    ASSERT_TRUE(obj("F")) << testing::PrintToString(boxes);
    EXPECT_EQ(records().back().codes, Strings{"r"});
    EXPECT_EQ(tasks::complness(), std::optional<int>(0));
  }
  // A ray written into the step: in FOOT, and in PARALLEL, where no ray AB
  // stays drawn (no point of the task lies on it).
  ASSERT_NO_FATAL_FAILURE(start("FOOT", 6, {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k1 & k2"}));
  type_line("p = perp(C, ray(A, B))");
  ASSERT_TRUE(obj("p")) << testing::PrintToString(boxes);
  EXPECT_EQ(boxes, Strings{box(8020, {so::strl({"F"}), so::ortho(C, so::g(A, B))})});
  ASSERT_NO_FATAL_FAILURE(start("PARALLEL", 5, {"k1 = circle_r(A, 4)", "k2 = circle_r(B, 5)", "D = k1 & k2"}));
  type_line("c = parallel(D, ray(A, B))");
  ASSERT_TRUE(obj("c")) << testing::PrintToString(boxes);
  EXPECT_EQ(boxes, Strings{box(8020, {so::strl({"C"}), so::par(D, so::g(A, B))})});
  EXPECT_EQ(records().back().codes, Strings{"r"});
}

// In the free construction the perpendicular and the parallel to a drawn
// ray are drawn at once, without the box that the ray is no line, with the
// quick mode off as well (where an evaluation's complaints are shown).
TEST_F(StepKinds, InTheFreeConstructionAPerpendicularToARayIsDrawnWithoutABox) {
  command(1081);  // the free construction
  zeichnung = window(winname::drawing);
  ASSERT_TRUE(zeichnung);
  open_program();
  boxes.clear();
  for (const auto& [name, x, y] : {std::tuple{"A", 100, 300}, std::tuple{"B", 250, 300}, std::tuple{"C", 180, 200}}) {
    type_line(std::string(name) + " = point");
    click(x, y);
    ASSERT_TRUE(obj(name));
  }
  facts().session.quickmodus.lower();
  type_line("h = ray(A, B)");
  type_line("p = perp(C, h)");
  type_line("q = parallel(C, h)");
  EXPECT_EQ(boxes, Strings{});
  ASSERT_TRUE(obj("p") && obj("q"));
  double px, py, dx, dy;
  ASSERT_TRUE(ao::match_g(obj("p")->val, px, py, dx, dy));
  EXPECT_NEAR(dx, 0, 1e-9);
  ASSERT_TRUE(ao::match_g(obj("q")->val, px, py, dx, dy));
  EXPECT_NEAR(dy, 0, 1e-9);
  const std::size_t drawn = facts().picture.obj.size();
  ASSERT_NO_FATAL_FAILURE(tool("ortho"));
  click(180, 200);
  click(300, 300);
  EXPECT_EQ(boxes, Strings{});
  ASSERT_EQ(facts().picture.obj.size(), drawn + 1);
  EXPECT_EQ(obj(last_name())->def, so::ortho(so::n("C"), so::n("h")));
  ASSERT_NO_FATAL_FAILURE(tool("par"));
  click(180, 200);
  click(300, 300);
  EXPECT_EQ(boxes, Strings{});
  ASSERT_EQ(facts().picture.obj.size(), drawn + 2);
  EXPECT_EQ(obj(last_name())->def, so::par(so::n("C"), so::n("h")));
}

// ---- measures -------------------------------------------------------------------------

// TWOARC after the unit: an angle or a length that names a point twice stays
// drawn without a record; a length between two points is one right record,
// however often it is measured.
TEST_F(StepKinds, AMeasureWithARepeatedPointAddsNoRecord) {
  ASSERT_NO_FATAL_FAILURE(add_tasks(teacher::arc_tasks()));
  answer_boxes();
  ASSERT_NO_FATAL_FAILURE(start("TWOARC", 6, {}));
  const auto after_unit = records();
  // An angle at a point that is one of its ends has no value and is no step.
  for (const char* line : {"w1 = angle(A, B, A)", "w2 = angle(B, A, B)", "l0 = length(A, A)"}) {
    type_line(line);
    EXPECT_TRUE(obj(std::string(line).substr(0, 2))) << line << testing::PrintToString(boxes) << program_text();
    EXPECT_EQ(records(), after_unit) << line;
  }
  type_line("l1 = length(A, B)");
  type_line("l2 = length(B, A)");
  ASSERT_TRUE(obj("l1") && obj("l2"));
  ASSERT_EQ(records().size(), after_unit.size() + 1);
  EXPECT_EQ(records().back(), (Record{"l", {"r"}, {}}));
  EXPECT_EQ(boxes, Strings{});
}

// ---- the task's number names -------------------------------------------------------------

// The circle tool's number question answered with a number name of the task
// (LENGTH's d, SSSNUM's a and b) is refused as a typed line is: no object of
// that name, and the size the task names stays right later.
TEST_F(StepKinds, AToolsNumberQuestionRefusesTheTasksNumberNames) {
  ASSERT_NO_FATAL_FAILURE(add_tasks(teacher::cut_tasks()));
  answer_boxes();
  ASSERT_NO_FATAL_FAILURE(start("LENGTH", 4, {"h = ray(A, B)"}));
  ASSERT_NO_FATAL_FAILURE(tool("kr", {"d"}));
  click(100, 300);
  EXPECT_EQ(boxes, Strings{box(1110, {so::n("d")})});
  EXPECT_FALSE(obj("d"));
  open_program();
  type_line("P = along(h, 15/2)");
  ASSERT_TRUE(obj("P")) << testing::PrintToString(boxes);
  EXPECT_EQ(records().back().codes, Strings{"r"});
  for (const char* name : {"a", "b"}) {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(start("SSSNUM", 6, {}));
    ASSERT_NO_FATAL_FAILURE(tool("kr", {name}));
    click(100, 300);
    EXPECT_EQ(boxes, Strings{box(1110, {so::n(name)})});
    EXPECT_FALSE(obj(name));
    open_program();
    for (const char* line : {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k1 & k2"}) {
      type_line(line);
      ASSERT_TRUE(obj(std::string(line).substr(0, line[1] == ' ' ? 1 : 2))) << line << testing::PrintToString(boxes);
      EXPECT_EQ(records().back().codes, Strings{"r"}) << line;
    }
    EXPECT_EQ(tasks::complness(), std::optional<int>(0));
  }
}

// ---- free points on a locus ----------------------------------------------------------

// CONCEN's U and FREEON's C placed freely right after the unit: refused, and
// the box says that the point must lie on a line or circle of the task, not
// that it can be built from the points drawn.
TEST_F(StepKinds, AFreePointOnALocusIsToldToLieOnIt) {
  const struct {
    const char* task;
    const char* point;
  } cases[] = {{"CONCEN", "U"}, {"FREEON", "C"}};
  for (const auto& [task, point] : cases) {
    SCOPED_TRACE(task);
    ASSERT_NO_FATAL_FAILURE(start(task, 6, {}));
    type_line(std::string(point) + " = point");
    click(150, 200);
    EXPECT_EQ(boxes, Strings{box(8053, {so::n(point)})});
    EXPECT_FALSE(obj(point));
    EXPECT_EQ(records().back(), (Record{"punkt", {"p2"}, {}}));
  }
}

// ---- a point before the unit ------------------------------------------------------------

// ARCX: a third point placed first, typed or with the point tool, is
// removed alone once the unit comes on two other points; the unit is right,
// and the construction goes on from it.
TEST_F(StepKinds, APointPlacedBeforeTheUnitGoesAloneWhenTheUnitComes) {
  for (bool pointed : {false, true}) {
    SCOPED_TRACE(pointed ? "with the tool" : "typed");
    ASSERT_NO_FATAL_FAILURE(take("ARCX"));
    tasks::tutorstep_facts().k_student.clear();
    boxes.clear();
    if (pointed) {
      ASSERT_NO_FATAL_FAILURE(tool("punkt", {"C"}));
      click(300, 150);
    } else {
      open_program();
      type_line("C = point");
      click(300, 150);
    }
    ASSERT_TRUE(obj("C"));
    EXPECT_EQ(boxes, Strings{});
    EXPECT_EQ(records(), std::vector<Record>{});
    open_program();
    type_line("e = unit(A, B, 6)");
    click(100, 300);
    click(256, 300);
    EXPECT_EQ(boxes, (Strings{box(8054, {so::n("C")}), box(8012, {so::norm(so::n("A"), so::n("B"), so::z(6))})}));
    EXPECT_FALSE(obj("C"));
    ASSERT_TRUE(obj("e") && obj("A") && obj("B"));
    EXPECT_EQ(records(), (std::vector<Record>{{"norm", {"p0"}, {}}, {"norm", {"r"}, {}}}));
    for (const char* line : {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k1 & k2"}) type_line(line);
    EXPECT_TRUE(obj("C"));
    EXPECT_EQ(records().back().codes, Strings{"r"});
  }
}

// ---- the cut tool --------------------------------------------------------------------------

// FOOT: with the perpendicular picked first, the second click on the line AB
// near where the circle about A crosses it completes the cut with the
// perpendicular: F, right. With only the unit drawn besides the circles, a
// click beyond B after the circle about A takes the circle about B: the unit
// is no figure beyond its segment, nor is its line's crossing with the circle
// about B there a point to click. A click on a drawn crossing still makes it.
TEST_F(StepKinds, TheCutToolsSecondClickCompletesTheCutWithTheFirstFigure) {
  ASSERT_NO_FATAL_FAILURE(start("FOOT", 6,
                                {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k1 & k2", "c = line(A, B)",
                                 "p = perp(C, c)"}));
  ASSERT_NO_FATAL_FAILURE(tool("schnp", {"F"}));
  click(198, 272);
  click(226, 300);
  ASSERT_TRUE(obj("F")) << testing::PrintToString(boxes);
  EXPECT_EQ(boxes, Strings{box(8032, {so::n("F"), bestterm(so::n("p")), bestterm(so::n("c"))})});
  EXPECT_NEAR(pos("F").first, 100 + 26 * 3.75, 1e-6);
  EXPECT_NEAR(pos("F").second, 300, 1e-6);

  ASSERT_NO_FATAL_FAILURE(start("FOOT", 6, {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)"}));
  ASSERT_NO_FATAL_FAILURE(tool("schnp", {"C"}));
  click(100, 170);  // the top of the circle about A
  click(360, 300);
  ASSERT_TRUE(obj("C")) << testing::PrintToString(boxes);
  EXPECT_EQ(boxes, Strings{box(8032, {so::n("C"), bestterm(so::n("k1")), bestterm(so::n("k2"))})});
  EXPECT_LT(pos("C").second, 300);
  // Clicked first where the circle about B crosses the unit's line beyond B,
  // the circle is picked and no point is made there.
  ASSERT_NO_FATAL_FAILURE(start("FOOT", 6, {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)"}));
  ASSERT_NO_FATAL_FAILURE(tool("schnp", {"C"}));
  click(360, 300);
  EXPECT_FALSE(obj("C"));
  EXPECT_EQ(boxes, Strings{});
  click(100, 170);
  ASSERT_TRUE(obj("C")) << testing::PrintToString(boxes);
  EXPECT_NEAR(pos("C").first, 100 + 26 * 3.75, 1e-6);  // a crossing of the two circles

  ASSERT_NO_FATAL_FAILURE(start("FOOT", 6, {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)"}));
  ASSERT_NO_FATAL_FAILURE(tool("schnp", {"C"}));
  click(198, 214);  // the crossing above AB
  ASSERT_TRUE(obj("C")) << testing::PrintToString(boxes);
  EXPECT_EQ(records().back().codes, Strings{"r"});
}

}  // namespace

// ---- the sample course ------------------------------------------------------------------

namespace {

// CIRCUMC of the sample course: the circumcircle drawn last, typed or with
// the circle tool, is the task figure's own: no box, no record, and the
// score stays 100.
class SampleCircumcircle : public SampleTutorTask {
 protected:
  void SetUp() override {
    SampleTutorTask::SetUp();
    if (HasFatalFailure()) return;
    test_SetModalHook([this](Win dlg) {
      std::string text;
      for (const auto& t : test_Texts(dlg)) text += t;
      const auto layout = test_DialogLayout(dlg);
      if (!names.empty() && std::any_of(layout.begin(), layout.end(),
                                        [](const TestCtlLayout& c) { return c.kind == wc_edit; })) {
        test_Type(dlg, names.front());
        names.erase(names.begin());
      } else {
        boxes.push_back(text);
      }
      test_PressText(dlg, "OK");
    });
  }
  Strings boxes, names;
};

TEST_F(SampleCircumcircle, TheTaskFiguresCircumcircleDrawnLastKeepsTheScore) {
  for (bool pointed : {false, true}) {
    SCOPED_TRACE(pointed ? "with the tool" : "typed");
    ASSERT_NO_FATAL_FAILURE(take(4, "CIRCUMC"));
    if (!window(winname::program)) command(163);
    type_line("e = unit(A, B, 6)");
    click(100, 300);
    click(256, 300);
    for (const char* line : {"k1 = circle_r(A, 11/2)", "k2 = circle_r(B, 5)", "C = k1 & k2", "m1 = bisector(A, B)",
                             "m2 = bisector(B, C)", "U = m1 & m2"})
      type_line(line);
    ASSERT_TRUE(testfig::obj("U"));
    boxes.clear();
    const auto before = ttest::k_student_records();
    if (pointed) {
      command(163);
      ASSERT_TRUE(shell::call(shell::hooks().runFig, std::string("k")));
      double ux = 0, uy = 0;
      ASSERT_TRUE(ao::match_p(testfig::obj("U")->val, ux, uy));
      click(static_cast<int>(std::lround(ux)), static_cast<int>(std::lround(uy)));
      click(100, 300);
    } else {
      type_line("k = circle(U, A)");
    }
    const auto& objs = facts().picture.obj;
    ASSERT_FALSE(objs.empty());
    EXPECT_EQ(objs[objs.size() - 1].def, so::k(so::n("U"), so::n("A")));
    EXPECT_EQ(boxes, Strings{});
    EXPECT_EQ(ttest::k_student_records(), before);
    command(165);
    EXPECT_EQ(ttest::ended_score("CIRCUMC"), "100");
  }
}

}  // namespace
