// The construction tutor's judgement of the points of a teacher's tasks,
// whose givens are of every form the relation notation writes: a crossing,
// a point along a ray and the help's points are right only where they meet
// the givens with the points drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "contutor/kgivens.h"
#include "contutor/kontutor.h"
#include "prover/tables.h"
#include "tasks/student.h"
#include "teacher_steps.h"
#include "tutor_records.h"

namespace {

using contutor::kontutor::bestterm;
using contutor::kontutor::GivenVerdict;
using contutor::kontutor::measure_given_on_figure;
using Strings = std::vector<std::string>;
using teacher::TeacherSteps;

struct Cut {
  Strings before;
  const char *point, *first, *second;
  bool right;
};

class TeacherCrossings : public TeacherSteps {
 protected:
  // The cut of the case after the unit and its lines: its answer, its record,
  // and the point kept or removed.
  void expect_cut(const std::string& task, int unit, const Cut& c, bool pointed = false, double x = 0, double y = 0) {
    SCOPED_TRACE(task + ": " + c.point + " = " + c.first + " & " + c.second + (pointed ? ", pointed" : ", typed"));
    ASSERT_NO_FATAL_FAILURE(start(task, unit, c.before));
    const Term p = so::n(c.point), g1 = bestterm(so::n(c.first)), g2 = bestterm(so::n(c.second));
    ASSERT_NO_FATAL_FAILURE(cut(c.point, c.first, c.second, pointed, x, y));
    EXPECT_EQ(boxes, Strings{box(c.right ? 8032 : 8033, {p, g1, g2})});
    ASSERT_FALSE(ttest::k_student_records().empty());
    EXPECT_EQ(ttest::k_student_records().back(), (ttest::Record{"schnp", {c.right ? "r" : "p6"}, {}}));
    EXPECT_EQ(obj(c.point) != nullptr, c.right);
  }
  // C is the fourth corner of the parallelogram ABCD.
  void expect_parallelogram() {
    ASSERT_TRUE(obj("C"));
    const auto [ax, ay] = pos("A");
    const auto [bx, by] = pos("B");
    const auto [cx, cy] = pos("C");
    const auto [dx, dy] = pos("D");
    EXPECT_NEAR(cx, dx + bx - ax, 1e-6);
    EXPECT_NEAR(cy, dy + by - ay, 1e-6);
  }
};

Strings parallel_d(Strings more, const char* d = "D = k1 & k2") {
  Strings out = {"k1 = circle_r(A, 4)", "k2 = circle_r(B, 5)", d};
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

// The parallelogram given as one decides which crossing is C: the other
// crossing of the two circles, the isosceles trapezoid and C on B are wrong,
// the fourth corner right, whichever way D was taken.
TEST_F(TeacherCrossings, AParallelogramGivenAsOneDecidesTheCrossing) {
  const Strings circles = parallel_d({"k3 = circle_r(D, 5)", "k4 = circle_r(B, 4)"});
  const Strings with_c = parallel_d({"c = parallel(D, line(A, B))", "k4 = circle_r(B, 4)"});
  const Strings with_b = parallel_d({"b = parallel(B, line(A, D))", "k3 = circle_r(D, 5)"});
  const Strings d_below = parallel_d({"k3 = circle_r(D, 5)", "k4 = circle_r(B, 4)"}, "D = k2 & k1");
  const Cut cuts[] = {
      {circles, "C", "k4", "k3", false}, {circles, "C", "k3", "k4", true},  {with_c, "C", "c", "k4", false},
      {with_c, "C", "k4", "c", true},    {with_b, "C", "k3", "b", false},   {with_b, "C", "b", "k3", true},
      {d_below, "C", "k3", "k4", false}, {d_below, "C", "k4", "k3", true},
  };
  for (const Cut& c : cuts) {
    expect_cut("PARALLEL", 5, c);
    if (c.right && obj("C")) expect_parallelogram();
  }
}

// The help's last level, with the sample course's operations, cuts the two
// circles at the fourth corner.
TEST_F(TeacherCrossings, TheHelpCutsAtTheCornerOfTheParallelogram) {
  for (const char* d : {"D = k1 & k2", "D = k2 & k1"}) {
    SCOPED_TRACE(d);
    ASSERT_NO_FATAL_FAILURE(
        start("PARALLEL", 5, parallel_d({"k3 = circle_r(D, 5)", "k4 = circle_r(B, 4)"}, d), teacher::sample_ops()));
    help(3);
    EXPECT_EQ(boxes.size(), 3u);
    expect_parallelogram();
    EXPECT_EQ(ttest::k_student_records().back(), (ttest::Record{"schnp", {"h3"}, {}}));
  }
}

// A given that ties C to the drawn points but has no measure on the drawing
// (a length equal to a number the student has not drawn) leaves the two
// crossings, which every measured given allows, undecided: the tutor says
// that it cannot tell, and counts the step neither right nor wrong. With the
// number drawn, the length decides.
TEST_F(TeacherCrossings, AGivenWithoutAMeasureDecidesNoCrossing) {
  const Strings circles = parallel_d({"k3 = circle_r(D, 5)", "k4 = circle_r(B, 4)"});
  auto with_diagonal = [] {
    fact::aufg task = *facts().picture.aufg.get();
    std::erase_if(task.givens, [](const Term& g) { return g.is(at::parallelogramm); });
    task.givens.push_back(so::equ(course::S("A", "C"), so::n("d")));
    facts().picture.aufg.set(task);
  };
  ASSERT_NO_FATAL_FAILURE(start("PARALLEL", 5, circles));
  with_diagonal();
  cut("C", "k3", "k4", false);
  EXPECT_EQ(boxes, Strings{box(8040, {so::n("C"), bestterm(so::n("k3")), bestterm(so::n("k4"))})});
  EXPECT_EQ(ttest::k_student_records().back(), (ttest::Record{"schnp", {"u"}, {}}));
  EXPECT_FALSE(obj("C"));
  // The diagonal of the parallelogram: AC² = 2 (AB² + AD²) - BD² = 57.
  for (const Cut& c : {Cut{circles, "C", "k3", "k4", true}, Cut{circles, "C", "k4", "k3", false}}) {
    ASSERT_NO_FATAL_FAILURE(start("PARALLEL", 5, c.before));
    with_diagonal();
    names = {"7.549834435"};
    type_line("d = number");
    ASSERT_TRUE(obj("d"));
    boxes.clear();
    cut(c.point, c.first, c.second, false);
    const Term g1 = bestterm(so::n(c.first)), g2 = bestterm(so::n(c.second));
    EXPECT_EQ(boxes, Strings{box(c.right ? 8032 : 8033, {so::n("C"), g1, g2})}) << c.first << " & " << c.second;
  }
}

// A crossing that lands on a drawn point is the other crossing, typed or
// pointed near the point the task means: in SQUARE (D taken below AB) the
// circles about D and B meet at C and at A, in REFLECT the circles about A and
// B through P meet at Q and at P. The other order of each cut is right.
TEST_F(TeacherCrossings, ACrossingOnADrawnPointIsTheOtherCrossing) {
  const Strings square = {"a = line(A, B)",      "o = perp(A, a)",      "k1 = circle_r(A, 5)", "D = o & k1",
                          "k2 = circle_r(B, 5)", "k3 = circle_r(D, 5)"};
  const Strings reflect = {"k1 = circle_r(A, 4)", "k2 = circle_r(B, 5)", "P = k1 & k2", "k3 = circle(A, P)",
                           "k4 = circle(B, P)"};
  for (bool pointed : {false, true}) {
    for (const Cut& c : {Cut{square, "C", "k3", "k2", false}, Cut{square, "C", "k2", "k3", true}}) {
      ASSERT_NO_FATAL_FAILURE(start("SQUARE", 5, c.before));
      const auto [bx, by] = pos("B");
      const auto [dx, dy] = pos("D");
      ASSERT_GT(dy, by) << "D lies below AB";
      expect_cut("SQUARE", 5, c, pointed, bx, dy);
      if (!obj("C")) continue;
      EXPECT_NEAR(pos("C").first, bx, 1e-6);
      EXPECT_NEAR(pos("C").second, dy, 1e-6);
    }
    // Pointed, a click on the circle about A through P takes the circle of
    // radius 4 drawn before it at the same place.
    const char *k3 = pointed ? "k1" : "k3", *k4 = pointed ? "k2" : "k4";
    for (const Cut& c : {Cut{reflect, "Q", k3, k4, false}, Cut{reflect, "Q", k4, k3, true}}) {
      ASSERT_NO_FATAL_FAILURE(start("REFLECT", 6, c.before));
      const auto [px, py] = pos("P");
      const auto [ax, ay] = pos("A");
      expect_cut("REFLECT", 6, c, pointed, px, 2 * ay - py);
      if (obj("Q")) {
        EXPECT_NEAR(pos("Q").second, 2 * ay - py, 1e-6);
      }
    }
  }
  // A task figure with Q at the place of P takes the crossing on P.
  ASSERT_NO_FATAL_FAILURE(start("REFLECT", 6, reflect));
  auto& rows = prover::configuration_facts().punkt2;
  const fact::punkt2* p = rows.find([](const fact::punkt2& x) { return x.point == so::n("P"); });
  ASSERT_TRUE(p);
  const Term at_p = p->coord;
  rows.remove_all([](const fact::punkt2& x) { return x.point == so::n("Q"); });
  rows.add({so::n("Q"), at_p});
  cut("Q", "k3", "k4", false);
  EXPECT_EQ(boxes, Strings{box(8032, {so::n("Q"), bestterm(so::n("k3")), bestterm(so::n("k4"))})});
}

// The givens of every form measured on the student's figure: congruent
// triangles side by side, a parallelogram, a length or an angle equal to a
// term of numbers and measures, or to a number not drawn (no measure).
TEST_F(TeacherCrossings, EveryFormOfAGivenIsMeasured) {
  ASSERT_NO_FATAL_FAILURE(start("PARALLEL", 5, parallel_d({"k3 = circle_r(D, 5)", "k4 = circle_r(B, 4)", "C = k3 & k4"})));
  ASSERT_TRUE(obj("C"));
  using course::N;
  using course::S;
  using course::W;
  struct Case {
    Term given;
    GivenVerdict verdict;
  };
  const Case cases[] = {
      {so::kgr(so::dr(N("A"), N("B"), N("D")), so::dr(N("C"), N("D"), N("B"))), GivenVerdict::met},
      {so::kgr(so::dr(N("A"), N("B"), N("D")), so::dr(N("D"), N("C"), N("B"))), GivenVerdict::missed},
      {so::parallelogramm(N("A"), N("B"), N("C"), N("D")), GivenVerdict::met},
      {so::parallelogramm(N("A"), N("B"), N("D"), N("C")), GivenVerdict::missed},
      {so::equ(S("C", "D"), so::l(N("A"), N("B"))), GivenVerdict::met},
      {so::equ(S("A", "C"), so::sqrt(so::z(57))), GivenVerdict::met},
      {so::equ(S("A", "C"), so::sum(so::z(7), so::z(0.5))), GivenVerdict::missed},
      {so::equ(W("B", "C", "D"), so::w(N("D"), N("A"), N("B"))), GivenVerdict::met},
      {so::equ(W("B", "C", "D"), so::dif(so::z(180), so::w(N("A"), N("B"), N("C")))), GivenVerdict::met},
      {so::equ(W("B", "C", "D"), so::z(90)), GivenVerdict::missed},
      {so::equ(S("A", "C"), N("d")), GivenVerdict::no_measure},
      {so::equ(W("B", "C", "D"), N("d")), GivenVerdict::no_measure},
  };
  for (const Case& c : cases) EXPECT_EQ(measure_given_on_figure(c.given), c.verdict) << rel_string(c.given);
}

}  // namespace

namespace {

const Strings kSquareBelow = {"a = line(A, B)", "o = perp(A, a)", "k1 = circle_r(A, 5)", "D = o & k1"};

// The student's square turns the other way round than the task's (D below
// AB): the turned ray at B is judged on the student's side, and a point
// along a ray is right only where it meets the givens.
TEST_F(TeacherCrossings, ATurnedRayIsJudgedOnTheSideOfTheDrawnPoints) {
  struct Case {
    const char* line;
    int no;  // the answer
  };
  const Term r = so::n("r"), C = so::n("C");
  ASSERT_NO_FATAL_FAILURE(start("SQUARE", 5, kSquareBelow));
  ASSERT_GT(pos("D").second, pos("A").second) << "D lies below AB";
  type_line("r = turn(ray(B, A), -90)");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(obj("r")) << "the ray turned away from D is wrong: " << boxes[0];
  EXPECT_NE(ttest::k_student_records().back().codes.at(0), "r");
  boxes.clear();
  type_line("r = turn(ray(B, A), 90)");
  EXPECT_EQ(boxes.size(), 1u);
  ASSERT_TRUE(obj("r")) << boxes.at(0);
  EXPECT_EQ(ttest::k_student_records().back().codes.at(0), "r") << boxes[0];
  boxes.clear();
  type_line("C = along(r, 5)");
  EXPECT_EQ(boxes, Strings{box(8013, {C, so::z(5), bestterm(r)})});
  ASSERT_TRUE(obj("C"));
  EXPECT_NEAR(pos("C").first, pos("B").first, 1e-6);
  EXPECT_NEAR(pos("C").second, pos("D").second, 1e-6);
  // Along the ray turned away from D, typed at once: no locus of C.
  ASSERT_NO_FATAL_FAILURE(start("SQUARE", 5, kSquareBelow));
  type_line("C = along(turn(ray(B, A), -90), 5)");
  EXPECT_EQ(boxes, Strings{box(8022, {C, so::hg(so::h(so::n("B"), so::n("A")), so::z(-90))})});
  EXPECT_FALSE(obj("C"));
  EXPECT_EQ(ttest::k_student_records().back(), (ttest::Record{"pt", {"p7"}, {}}));
}

// While the drawn points lie on one line, a turned ray either way round is
// right, and so is a point along it: the student chooses the side.
TEST_F(TeacherCrossings, WhileTheDrawnPointsLieOnALineATurnedRayIsRightEitherWayRound) {
  for (const char* angle : {"90", "-90"}) {
    SCOPED_TRACE(angle);
    ASSERT_NO_FATAL_FAILURE(start("SQUARE", 5, {}));
    type_line(std::string("r = turn(ray(A, B), ") + angle + ")");
    ASSERT_TRUE(obj("r")) << boxes.at(0);
    EXPECT_EQ(ttest::k_student_records().back().codes.at(0), "r") << boxes.at(0);
    type_line("D = along(r, 5)");
    ASSERT_TRUE(obj("D")) << boxes.back();
    EXPECT_EQ(ttest::k_student_records().back(), (ttest::Record{"pt", {"r"}, {}})) << boxes.back();
  }
}

// The help from a first step taken the other way round makes every further
// point on the student's side, meeting every given, and the task is complete.
TEST_F(TeacherCrossings, TheHelpFollowsTheSideOfTheDrawnPoints) {
  struct Case {
    const char* task;
    int unit;
    Strings before;
  };
  const Case cases[] = {
      {"SQUARE", 5, kSquareBelow},
      {"REFLECT", 6, {"k1 = circle_r(A, 4)", "k2 = circle_r(B, 5)", "P = k2 & k1"}},
      {"PARALLEL", 5, {"k1 = circle_r(A, 4)", "k2 = circle_r(B, 5)", "D = k2 & k1"}},
      {"INCENTRE", 6, {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k2 & k1"}},
      {"INCENTRE", 6, {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k1 & k2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    ASSERT_NO_FATAL_FAILURE(start(c.task, c.unit, c.before));
    for (int press = 0; press < 30 && tasks::complness() != std::optional<int>(0); ++press) help(1);
    EXPECT_EQ(tasks::complness(), std::optional<int>(0)) << testing::PrintToString(boxes);
    for (const Term& g : facts().picture.aufg.get()->givens) EXPECT_EQ(measure_given_on_figure(g), GivenVerdict::met) << rel_string(g);
  }
}

}  // namespace

namespace {

const Strings kCentroidCPQ = {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k1 & k2", "P = midpoint(B, C)",
                              "Q = midpoint(A, C)"};

// Lines through two points of the task are loci of the point where the
// task's rows put it on them: the medians meet at the centroid, as rays
// along them do; a line the point does not lie on leaves the cut wrong.
TEST_F(TeacherCrossings, LinesThroughPointsOfTheTaskAreLociWhereTheRowsPutThePoint) {
  auto with = [](Strings more) {
    Strings out = kCentroidCPQ;
    out.insert(out.end(), more.begin(), more.end());
    return out;
  };
  const Cut cuts[] = {
      {with({"m1 = line(A, P)", "m2 = line(B, Q)"}), "S", "m1", "m2", true},
      {with({"m1 = line(A, P)", "m2 = line(B, Q)"}), "S", "m2", "m1", true},
      {with({"m1 = ray(A, P)", "m2 = ray(B, Q)"}), "S", "m1", "m2", true},
      {with({"m1 = line(A, P)", "m2 = line(B, C)"}), "S", "m1", "m2", false},
      {with({"m1 = line(A, Q)", "m2 = line(B, Q)"}), "S", "m1", "m2", false},
  };
  // The foot of the perpendicular from C, on the line AB drawn as a line.
  const Strings foot = {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k1 & k2", "c = line(A, B)",
                        "p = perp(C, c)", "b = line(A, C)"};
  expect_cut("FOOT", 6, {foot, "F", "p", "c", true});
  expect_cut("FOOT", 6, {foot, "F", "c", "p", true});
  expect_cut("FOOT", 6, {foot, "F", "p", "b", false});
  for (const Cut& c : cuts) {
    expect_cut("CENTROID", 6, c);
    if (!c.right || !obj("S")) continue;
    const auto [ax, ay] = pos("A");
    const auto [bx, by] = pos("B");
    const auto [cx, cy] = pos("C");
    EXPECT_NEAR(pos("S").first, (ax + bx + cx) / 3, 1e-6);
    EXPECT_NEAR(pos("S").second, (ay + by + cy) / 3, 1e-6);
  }
}

// A line through points that the task does not have (the crossings of two
// circles about B and C, which make the perpendicular bisector of BC, at a
// level without circles through a point, which are then not judged) is no
// locus the tutor knows; its cut with BC lands on the midpoint P, every given
// about P met, and is right there: the task figure placed on A, B and C
// fixes P's place. The line or the segment through them alike.
TEST_F(TeacherCrossings, ALineThroughPointsTheTaskDoesNotHaveIsRightWhereItsCutIsThePoint) {
  Strings ops = teacher::level_ops();
  std::erase(ops, "k");
  for (const char* m : {"m = line(c1 & c2, c2 & c1)", "m = segment(c1 & c2, c2 & c1)"}) {
    SCOPED_TRACE(m);
    const Strings steps = {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k1 & k2", "c1 = circle(B, C)",
                           "c2 = circle(C, B)", m, "a = line(B, C)"};
    ASSERT_NO_FATAL_FAILURE(start("CENTROID", 6, steps, ops));
    ASSERT_TRUE(obj("m"));
    cut("P", "m", "a", false);
    EXPECT_EQ(boxes, Strings{box(8032, {so::n("P"), bestterm(so::n("m")), bestterm(so::n("a"))})});
    EXPECT_EQ(ttest::k_student_records().back(), (ttest::Record{"schnp", {"r"}, {}}));
    EXPECT_TRUE(obj("P"));
  }
}

}  // namespace

namespace {

// Each of the teacher's tasks is solved by the help alone from the unit AB:
// F1 until every point of the task is drawn, a goal point chosen by the
// first line of the help's list (in PARALLEL by the last: D before C); the
// figure meets every given, and every record after the unit's is the help's.
TEST_F(TeacherCrossings, EachTaskIsSolvedByTheHelpFromTheUnit) {
  const struct {
    const char* name;
    int unit;
    bool last_goal;
  } units[] = {{"SQUARE", 5, false}, {"REFLECT", 6, false}, {"CENTROID", 6, false}, {"INCENTRE", 6, false},
               {"FOOT", 6, false},     {"PARALLEL", 5, true}};
  ASSERT_EQ(std::size(units), teacher::tasks().size());
  for (const auto& [name, unit, last_goal] : units) {
    SCOPED_TRACE(name);
    last_row = last_goal;
    ASSERT_NO_FATAL_FAILURE(start(name, unit, {}));
    tasks::tutorstep_facts().k_student.clear();
    expect_solved_by_the_help(60);
  }
}

}  // namespace

namespace {

// A step the help knows that would miss a given on the student's figure (a
// given that the task figure itself misses, set for the test) is not made:
// the last level says so once, and the next requests do not show its hints
// again, recording nothing.
TEST_F(TeacherCrossings, AHelpPressThatCanMakeNothingSaysSoAndDoesNotRepeat) {
  ASSERT_NO_FATAL_FAILURE(start("SQUARE", 5, {"a = line(A, B)", "o = perp(A, a)", "k1 = circle_r(A, 5)", "D = k1 & o"}));
  fact::aufg task = *facts().picture.aufg.get();
  task.givens.push_back(so::equ(course::S("A", "C"), so::z(5)));
  facts().picture.aufg.set(task);
  tasks::tutorstep_facts().k_student.clear();
  help(3);
  ASSERT_EQ(boxes.size(), 3u) << testing::PrintToString(boxes);
  EXPECT_EQ(boxes.back(), box(8042, {}));
  EXPECT_FALSE(obj("C"));
  const auto records = ttest::k_student_records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].codes, Strings{"h1"});
  EXPECT_EQ(records[1].codes, Strings{"h2"});
  help(2);
  EXPECT_EQ(boxes, (Strings{boxes[0], boxes[1], box(8042, {}), box(8042, {}), box(8042, {})}));
  EXPECT_EQ(ttest::k_student_records().size(), 2u);
  EXPECT_FALSE(obj("C"));
}

}  // namespace
