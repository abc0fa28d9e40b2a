// The teacher's construction tasks beside the sample course, loaded in the
// construction tutor from their sequence, and the measure of a typed given on
// the figure of a drawing context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "box_log.h"
#include "common/facts.h"
#include "contutor/kgivens.h"
#include "kernel/termtext.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "prover/tables.h"
#include "teacher_tasks.h"

namespace {

using contutor::kontutor::GivenVerdict;
using contutor::kontutor::measure_given_on_figure;
using Strings = std::vector<std::string>;

class TeacherTasks : public teacher::TeacherTutorTask {
 protected:
  void SetUp() override {
    TeacherTutorTask::SetUp();
    if (HasFatalFailure()) return;
    log_boxes(boxes);
  }
  // The task figure's place of POINT.
  static std::pair<double, double> at(const char* point) {
    for (const auto& p : prover::configuration_facts().punkt2)
      if (p.point == so::n(point)) {
        double x = 0, y = 0;
        EXPECT_TRUE(ao::match_p(p.coord, x, y));
        return {x, y};
      }
    ADD_FAILURE() << point << " is no point of the task";
    return {};
  }
  Strings boxes;
};

// Each task loads from the sequence with the level's operations and its
// givens; its figure is the one the teacher means (the crossing that the
// givens ask for, not the other one) and meets every given measured in the
// task-figure window.
TEST_F(TeacherTasks, EachTaskLoadsWithItsFigureMeetingItsGivens) {
  for (const auto& t : teacher::tasks()) {
    const std::string name = std::string(t.file).substr(0, std::string(t.file).find('.'));
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(take(name));
    EXPECT_EQ(facts().picture.aufg.get()->givens, t.givens);
    const auto* admitted = conops::conrules_facts().kon_regeln.get();
    ASSERT_TRUE(admitted);
    for (const auto& op : teacher::level_ops())
      EXPECT_NE(std::find(admitted->ops.begin(), admitted->ops.end(), op), admitted->ops.end()) << op;
    EXPECT_TRUE(facts().picture.obj.empty()) << "the student starts with an empty drawing";
    ASSERT_TRUE(change_DrawWin(winname::drawing, winname::task_figure));
    for (const Term& g : t.givens)
      EXPECT_EQ(measure_given_on_figure(g), GivenVerdict::met) << rel_string(g);
    EXPECT_EQ(measure_given_on_figure(course::L("A", "B", 1)), GivenVerdict::missed);
    ASSERT_TRUE(change_DrawWin(winname::task_figure, winname::drawing));
  }
  // The crossings of the figures lie where the teacher put them.
  take("SQUARE");
  EXPECT_LT(at("D").second, at("A").second - 100) << "D above AB";
  EXPECT_NEAR(at("C").first, at("B").first, 1e-6);
  take("REFLECT");
  EXPECT_NEAR(at("Q").first, at("P").first, 1e-6);
  EXPECT_NEAR(at("Q").second - at("A").second, at("A").second - at("P").second, 1e-6);
  take("INCENTRE");
  const double ia = std::atan2(at("A").second - at("I").second, at("I").first - at("A").first);
  const double ca = std::atan2(at("A").second - at("C").second, at("C").first - at("A").first);
  EXPECT_NEAR(ia * 2, ca, 1e-6) << "AI halves the angle at A, inside the triangle";
  take("CENTROID");
  EXPECT_NEAR(at("S").first, (at("A").first + at("B").first + at("C").first) / 3, 1e-6);
  EXPECT_NEAR(at("S").second, (at("A").second + at("B").second + at("C").second) / 3, 1e-6);
}

// A given typed by the teacher is measured on the figure of the drawing
// context: the student's unit AB of length 5 meets AB = 5, misses AB = 6,
// and a given with a point not drawn, or of no measured form, has no verdict.
TEST_F(TeacherTasks, AGivenIsMeasuredOnTheFigureOfTheDrawingContext) {
  take("SQUARE");
  command(163);  // the program window
  type_line("e = unit(A, B, 5)");
  click(100, 300);
  click(100 + 26 * 5, 300);
  ASSERT_TRUE(obj("e"));
  type_line("k = circle_r(A, 5)");
  type_line("o = perp(A, line(A, B))");
  type_line("D = k & o");
  ASSERT_TRUE(obj("D"));
  struct Case {
    Term given;
    GivenVerdict verdict;
  };
  const Case cases[] = {
      {course::L("A", "B", 5), GivenVerdict::met},
      {course::L("A", "B", 6), GivenVerdict::missed},
      {so::equ(course::W("D", "A", "B"), so::z(90)), GivenVerdict::met},
      {so::equ(course::W("D", "A", "B"), so::z(60)), GivenVerdict::missed},
      {so::kgr(course::S("A", "D"), course::S("A", "B")), GivenVerdict::met},
      {so::ortho_rel(course::G("A", "D"), course::G("A", "B")), GivenVerdict::met},
      {so::par_rel(course::G("A", "D"), course::G("A", "B")), GivenVerdict::missed},
      {course::L("B", "C", 5), GivenVerdict::no_measure},
      {so::kgr(course::S("A", "C"), course::S("A", "B")), GivenVerdict::no_measure},
  };
  for (const Case& c : cases) EXPECT_EQ(measure_given_on_figure(c.given), c.verdict) << rel_string(c.given);
}

}  // namespace
