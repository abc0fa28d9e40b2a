// Arcs of constant angle over a segment taken either way round: the arc over
// BA is the mirror image of the arc over AB, a locus of the task's point only
// on the side of the student's drawn points; the help and the
// demonstration's plans build the crossing on that side.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "conexpert/kdemo.h"
#include "arc_tasks.h"
#include "contutor/kgivens.h"
#include "contutor/kontutor.h"
#include "kernel/language.h"
#include "kernel/termtext.h"
#include "kernel/transf.h"
#include "prover/tables.h"
#include "tasks/student.h"
#include "tutor_records.h"

namespace {

using contutor::kontutor::bestterm;
using contutor::kontutor::GivenVerdict;
using contutor::kontutor::measure_given_on_figure;
using Strings = std::vector<std::string>;
using teacher::ArcTasks;

class ArcSides : public ArcTasks {
 protected:
  // Where the crossing POINT = FIRST & SECOND would lie on the drawing.
  std::pair<double, double> crossing(const std::string& first, const std::string& second) {
    double x = 0, y = 0;
    const auto v = transform(so::schnp(so::n(first), so::n(second)));
    EXPECT_TRUE(v && ao::match_p(*v, x, y)) << first << " & " << second;
    return {x, y};
  }
  // The cut C = FIRST & SECOND (typed, or pointed on FIRST, then SECOND, near
  // AT): right and kept exactly when it lies at AT, refused and removed
  // otherwise.
  void expect_cut_right_at(const std::string& point, const std::string& first, const std::string& second,
                           bool pointed, std::pair<double, double> at) {
    SCOPED_TRACE(point + " = " + first + " & " + second + (pointed ? ", pointed" : ", typed"));
    const auto [x, y] = crossing(first, second);
    const bool there = std::hypot(x - at.first, y - at.second) < 1e-6;
    const Term p = so::n(point), g1 = bestterm(so::n(first)), g2 = bestterm(so::n(second));
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(cut(point, first, second, pointed, at.first, at.second));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], box(there ? 8032 : 8033, {p, g1, g2}));
    EXPECT_EQ(ttest::k_student_records().back().codes.at(0), there ? "r" : "p6") << boxes[0];
    ASSERT_EQ(obj(point) != nullptr, there);
    if (!there) return;
    EXPECT_NEAR(pos(point).first, at.first, 1e-6);
    EXPECT_NEAR(pos(point).second, at.second, 1e-6);
  }
};

// A (100, 300) and B (256, 300): the apex C of ISOTOP seen from AB at 40
// degrees lies 3 / tan 20 units from the midpoint of AB, above it or below.
std::pair<double, double> isotop_apex(bool above) {
  const double h = 3 * 26 / std::tan(20 * std::acos(-1.0) / 180);
  return {178, above ? 300 - h : 300 + h};
}

// While only A and B are drawn, the arc over AB and the arc over BA are both
// right: the student chooses the side. The cut of either with the
// perpendicular bisector is right at its apex, typed or pointed in the order
// that takes it, and the other crossing (140 degrees) is refused.
TEST_F(ArcSides, OnAFreeFigureAnArcEitherWayRoundIsRightAndItsApexToo) {
  for (const char* arc : {"f = arc(B, A, 40)", "f = arc(A, B, 40)"}) {
    for (int way = 0; way < 3; ++way) {
      SCOPED_TRACE(arc);
      ASSERT_NO_FATAL_FAILURE(start("ISOTOP", 6, {"m = bisector(A, B)", arc}));
      EXPECT_EQ(ttest::k_student_records().back().codes.at(0), "r");
      const fact::obj* f = obj("f");
      double cx = 0, cy = 0;
      ASSERT_TRUE(f && ao::match_p(f->val[0], cx, cy));
      // The apex lies on the side of the arc's centre.
      const auto apex = isotop_apex(cy < 300);
      EXPECT_TRUE(through("f", apex.first, apex.second));
      if (way == 2) {
        const auto [x, y] = crossing("f", "m");
        const bool f_first = std::hypot(x - apex.first, y - apex.second) < 1e-6;
        expect_cut_right_at("C", f_first ? "f" : "m", f_first ? "m" : "f", true, apex);
      } else
        expect_cut_right_at("C", way == 0 ? "f" : "m", way == 0 ? "m" : "f", false, apex);
    }
  }
}

// With C drawn above AB, as the task has it, the arc over BA of 60 degrees
// lies below AB and holds no point of the task: it is refused. The arc over
// AB is right and cut with the bisector at the apex above AB.
TEST_F(ArcSides, OnAFixedFigureOnlyTheArcOnItsSideIsALocus) {
  const Strings triangle = {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k1 & k2", "m = bisector(A, B)"};
  ASSERT_NO_FATAL_FAILURE(start("APEX", 6, triangle));
  ASSERT_LT(pos("C").second, 300) << "C lies above AB";
  type_line("f = arc(B, A, 60)");
  EXPECT_EQ(boxes, Strings{box(8039, {so::fasskr(so::n("B"), so::n("A"), so::z(60))})});
  EXPECT_FALSE(obj("f"));
  EXPECT_EQ(ttest::k_student_records().back().codes.at(0), "f1");
  const std::pair<double, double> apex{178, 300 - 3 * 26 * std::sqrt(3.0)};
  for (const bool f_first : {true, false}) {
    ASSERT_NO_FATAL_FAILURE(start("APEX", 6, triangle));
    type_line("f = arc(A, B, 60)");
    ASSERT_TRUE(obj("f"));
    EXPECT_EQ(boxes, Strings{box(8020, {so::strl({"X"}), bestterm(so::n("f"))})});
    EXPECT_TRUE(through("f", apex.first, apex.second));
    expect_cut_right_at("X", f_first ? "f" : "m", f_first ? "m" : "f", false, apex);
  }
}

// An arc whose angle is typed as a term: over YB it holds X, A reflected in
// Y; over BY it is the mirror image in BY and no locus of X.
TEST_F(ArcSides, AnArcOfAnAngleTypedAsATermIsALocusOnlyOverItsOwnDirection) {
  const Strings triangle = {"k1 = circle_r(A, 4)", "k2 = circle_r(B, 4)", "Y = k1 & k2"};
  for (const bool over_yb : {false, true}) {
    SCOPED_TRACE(over_yb ? "over YB" : "over BY");
    ASSERT_NO_FATAL_FAILURE(start("MIDCIRC", 4, triangle));
    const auto [ax, ay] = pos("A");
    const auto [yx, yy] = pos("Y");
    ASSERT_LT(yy, ay) << "Y lies above AB";
    type_line(std::string("v = arc(") + (over_yb ? "Y, B" : "B, Y") + ", angle(B, Y, A) / 2)");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(obj("v") != nullptr, over_yb) << boxes[0];
    EXPECT_EQ(ttest::k_student_records().back().codes.at(0) == "r", over_yb) << boxes[0];
    if (!over_yb) continue;
    EXPECT_EQ(boxes[0], box(8020, {so::strl({"X"}), bestterm(so::n("v"))}));
    EXPECT_TRUE(through("v", 2 * yx - ax, 2 * yy - ay));
  }
}

// The help from an arc over BA drawn on a free figure builds C where it
// meets every given, as the crossing of drawn objects it names.
TEST_F(ArcSides, TheHelpFromAnArcOverBAMeetsTheGivens) {
  ASSERT_NO_FATAL_FAILURE(start("ISOTOP", 6, {"m = bisector(A, B)", "f = arc(B, A, 40)"}));
  ASSERT_NO_FATAL_FAILURE(expect_solved_by_the_help());
  const fact::obj* c = obj("C");
  ASSERT_TRUE(c);
  Term x, y;
  ASSERT_TRUE(so::match_schnp(c->def, x, y));
  EXPECT_TRUE(so::is_n(x) && obj(so::name_of(x)) && so::is_n(y) && obj(so::name_of(y))) << term_string(c->def);
}

// The help's arc drawn while the points lie on one line fixes the side, as a
// student's own arc or turned ray does: the student's arc over the other
// direction, on the other side, is no locus of the task's point and goes;
// the help's arc and the bisector then give the apex on the help's side.
TEST_F(ArcSides, TheHelpsArcFixesTheSideForTheStudentsNextArc) {
  ASSERT_NO_FATAL_FAILURE(start("ISOTOP", 6, {}, {"norm", "ms", "fasskr", "schnp"}));
  const auto drawn = [](const Atom& kind, int arity) {
    const fact::obj* o = facts().picture.obj.find([&](const fact::obj& x) { return x.def.is(kind, arity); });
    return o ? o->name : std::string();
  };
  for (int press = 0; press < 6 && drawn(at::fasskr, 3).empty(); ++press) help(1);
  const std::string helps = drawn(at::fasskr, 3), bisector = drawn(at::ms, 2);
  ASSERT_FALSE(helps.empty()) << testing::PrintToString(boxes);
  ASSERT_FALSE(bisector.empty()) << testing::PrintToString(boxes);
  Term a, b, w;
  ASSERT_TRUE(so::match_fasskr(obj(helps)->def, a, b, w));
  boxes.clear();
  const std::size_t records = ttest::k_student_records().size();
  type_line("g = arc(" + so::name_of(b) + ", " + so::name_of(a) + ", 40)");
  EXPECT_FALSE(obj("g")) << testing::PrintToString(boxes);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(ttest::is_box(boxes[0], 8039, 1)) << boxes[0];
  ASSERT_GT(ttest::k_student_records().size(), records);
  EXPECT_NE(ttest::k_student_records().back().codes.at(0), "r");
  double hx = 0, hy = 0;
  ASSERT_TRUE(ao::match_p(obj(helps)->val[0], hx, hy));
  const auto apex = isotop_apex(hy < 300);
  const auto [x, y] = crossing(helps, bisector);
  const bool helps_first = std::hypot(x - apex.first, y - apex.second) < 1e-6;
  expect_cut_right_at("C", helps_first ? helps : bisector, helps_first ? bisector : helps, false, apex);
  EXPECT_EQ(tasks::complness(), std::optional<int>(0));
  for (const Term& g : facts().picture.aufg.get()->givens)
    EXPECT_EQ(measure_given_on_figure(g), GivenVerdict::met) << rel_string(g);
}

// Each of these tasks is solved by the help alone from the unit.
TEST_F(ArcSides, EachTaskIsSolvedByTheHelpFromTheUnit) {
  const std::pair<const char*, int> units[] = {{"ISOTOP", 6}, {"APEX", 6}, {"MIDCIRC", 4}, {"TANGENT", 6}, {"TWOARC", 6}};
  for (const auto& [name, unit] : units) {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(start(name, unit, {}));
    ASSERT_NO_FATAL_FAILURE(expect_solved_by_the_help());
  }
}

// The demonstration's plans, shown one after another: the plan from the unit
// of index RUN runs; every plan's lines are kept, other boxes closed with OK.
class ArcPlans : public ArcSides {
 protected:
  void demonstrate(const std::string& task, std::size_t run, const Strings& ops = {}) {
    const auto* dw = facts().session.draw_window.get();
    if (dw && dw->win == winname::drawing && !facts().picture.obj.empty())
      test_PushModalHook([](Win dlg) { test_PressText(dlg, transl("no")); });
    load_task_file((folder / (task + ".KON")).string());
    ASSERT_TRUE(facts().picture.aufg.get()) << task;
    if (!ops.empty()) conops::conrules_facts().kon_regeln.set({ops});
    plans.clear();
    unit_plans = 0;
    test_SetModalHook([this, run](Win dlg) {
      if (Win list = win_GetCtlHandle(dlg, 192)) {
        plans.emplace_back();
        for (int i = 0; i < lbox_CountAll(list); ++i) plans.back().push_back(lbox_GetItem(list, i));
        if (plans.back().size() > 2 && plans.back()[2].rfind("unit(", 0) == 0 && unit_plans++ == run)
          return test_PressText(dlg, transl("run"));
        if (plans.size() > 6) return test_Close(dlg);
        return test_PressText(dlg, transl("more"));
      }
      test_PressText(dlg, "OK");
    });
    contutor::constr_Demo();  // the demonstration itself: no tutor command runs it
  }
  // The unit's two points clicked a unit's length apart.
  void place_unit(const Strings& plan) {
    static const std::regex unit(R"(^unit\((\w+),\s*(\w+),\s*([0-9,]+)\)$)");
    std::smatch m;
    ASSERT_GE(plan.size(), 3u);
    ASSERT_TRUE(std::regex_match(plan[2], m, unit)) << plan[2];
    std::string len = m[3];
    std::replace(len.begin(), len.end(), ',', '.');
    click(100, 300);
    click(100 + static_cast<int>(std::lround(26 * std::stod(len))), 300);
  }
  std::vector<Strings> plans;
  std::size_t unit_plans = 0;
};

// Every one of the first plans from the unit, run, builds each point of the
// task at a crossing that meets every given: the crossing of each cut is the
// one of the task figure. ISOTOP also without turned rays, which leaves the
// arcs and the bisector.
TEST_F(ArcPlans, EveryPlanRunBuildsTheCrossingsOfTheTask) {
  Strings no_rays = teacher::level_ops();
  std::erase(no_rays, "hg");
  const std::pair<const char*, Strings> tasks[] = {{"ISOTOP", {}}, {"ISOTOP", no_rays}, {"TANGENT", {}}, {"TWOARC", {}}};
  for (const auto& [task, ops] : tasks) {
    // TWOARC: every plan from the unit that the demonstration shows.
    const std::size_t runs = std::string(task) == "TWOARC" ? 7 : 3;
    for (std::size_t run = 0; run < runs; ++run) {
      SCOPED_TRACE(std::string(task) + " plan " + std::to_string(run + 1) + (ops.empty() ? "" : " without rays"));
      ASSERT_NO_FATAL_FAILURE(demonstrate(task, run, ops));
      if (unit_plans <= run) break;
      SCOPED_TRACE(testing::PrintToString(plans.back()));
      ASSERT_NO_FATAL_FAILURE(place_unit(plans.back()));
      // Each point at a place of its own: the two cuts of one pair of loci
      // are its two crossings.
      std::vector<std::pair<double, double>> places;
      for (const auto& p : prover::configuration_facts().punkt2) {
        ASSERT_TRUE(obj(so::name_of(p.point))) << so::name_of(p.point);
        const auto at = pos(so::name_of(p.point));
        for (const auto& other : places)
          EXPECT_GT(std::hypot(at.first - other.first, at.second - other.second), 1.0) << so::name_of(p.point);
        places.push_back(at);
      }
      for (const Term& g : facts().picture.aufg.get()->givens)
        EXPECT_EQ(measure_given_on_figure(g), GivenVerdict::met) << rel_string(g);
    }
  }
}

// The lines of a plan that cuts the same two loci twice name the crossing
// each makes: typed as listed in the tutor, after the unit, each builds its
// point, and each is right.
TEST_F(ArcPlans, APlanTypedAsListedBuildsEachPoint) {
  ASSERT_NO_FATAL_FAILURE(demonstrate("TANGENT", std::size_t(-1)));
  ASSERT_FALSE(plans.empty());
  const Strings plan = plans.front();
  SCOPED_TRACE(testing::PrintToString(plan));
  test_ClearModalHooks();
  answer_boxes();
  ASSERT_NO_FATAL_FAILURE(start("TANGENT", 6, {}));
  tasks::tutorstep_facts().k_student.clear();
  for (std::size_t i = 3; i < plan.size(); ++i) {
    boxes.clear();
    type_line(plan[i]);
    EXPECT_TRUE(obj(plan[i].substr(0, plan[i].find(' ')))) << plan[i] << ": " << testing::PrintToString(boxes);
  }
  for (const auto& r : ttest::k_student_records()) EXPECT_EQ(r.codes.at(0), "r") << r;
  EXPECT_EQ(tasks::complness(), std::optional<int>(0));
}

// TWOARC's plans cut a circle with an arc, each in the order whose crossing
// is D: every plan from the unit that the demonstration shows, typed as
// listed, is right line by line.
TEST_F(ArcPlans, EveryPlanOfACircleAndAnArcTypedAsListedIsRight) {
  ASSERT_NO_FATAL_FAILURE(demonstrate("TWOARC", std::size_t(-1)));
  const std::vector<Strings> shown = plans;
  std::size_t typed = 0;
  for (const Strings& plan : shown) {
    if (plan.size() < 3 || plan[2] != "unit(A,B,6)") continue;
    ++typed;
    SCOPED_TRACE(testing::PrintToString(plan));
    test_ClearModalHooks();
    answer_boxes();
    // The unit under a name that no line of the plan takes.
    ASSERT_NO_FATAL_FAILURE(take("TWOARC"));
    tasks::tutorstep_facts().k_student.clear();
    if (!window(winname::program)) command(163);
    type_line("u9 = unit(A, B, 6)");
    click(100, 300);
    click(256, 300);
    ASSERT_TRUE(obj("u9"));
    for (std::size_t i = 3; i < plan.size(); ++i) {
      boxes.clear();
      type_line(plan[i]);
      EXPECT_TRUE(obj(plan[i].substr(0, plan[i].find(' ')))) << plan[i] << ": " << testing::PrintToString(boxes);
    }
    for (const auto& r : ttest::k_student_records()) EXPECT_EQ(r.codes.at(0), "r") << r;
    EXPECT_EQ(tasks::complness(), std::optional<int>(0));
  }
  EXPECT_GT(typed, 1u);
}

}  // namespace
