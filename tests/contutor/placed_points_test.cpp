// The construction tutor judges a task's point by the task figure placed on
// the student's points: a crossing at the place that figure gives, whatever
// lines or circles make it, a given that names a point not yet drawn, a free
// point where the figure built on it breaks a given, a point the task builds
// placed free as a plan of the expert places it, and the help's own picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/facts.h"
#include "conexpert/kdemo.h"
#include "conexpert/kplan.h"
#include "kernel/language.h"
#include "kernel/termtext.h"
#include "placed_tasks.h"
#include "prover/tables.h"
#include "unit_tasks.h"

namespace {

using ttest::Record;
using Strings = std::vector<std::string>;

class PlacedPoints : public teacher::PlacedTasks {
 protected:
  void SetUp() override {
    PlacedTasks::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(add_tasks(teacher::unit_tasks()));
    answer_boxes();
  }
  // LINE typed: the code of the record it added, "" for none.
  std::string typed(const std::string& line) {
    const std::size_t before = ttest::k_student_records().size();
    boxes.clear();
    type_line(line);
    const auto records = ttest::k_student_records();
    return records.size() > before ? records.back().codes.at(0) : "";
  }
  // NAME = point typed and clicked at (X, Y): the code of its record.
  std::string free_point(const std::string& name, int x, int y) {
    const std::size_t before = ttest::k_student_records().size();
    boxes.clear();
    type_line(name + " = point");
    click(x, y);
    const auto records = ttest::k_student_records();
    return records.size() > before ? records.back().codes.at(0) : "";
  }
  bool last_box_is(int no, std::size_t objects) { return !boxes.empty() && ttest::is_box(boxes.back(), no, objects); }
  // The help's pick clicked: on the line or circle drawn last, when the last
  // object is one (a point on an object), else at (160, 200).
  void place_on_last_locus() {
    const auto& objects = facts().picture.obj;
    const fact::obj& last = objects[objects.size() - 1];
    if (last.val.is(at::g) || last.val.is(at::h) || last.val.is(at::k)) {
      const Pnt at = near_on(last.name, 160, 200);
      return click(at.x, at.y);
    }
    click(160, 200);
  }
  // A place for the point NAME that a plan places free.
  static Pnt free_place(const std::string& name) {
    if (name == "C") return {170, 170};
    if (name == "P") return {240, 230};
    if (name == "Q") return {150, 230};
    return {200, 200};
  }
  // The lines of every plan that the demonstration lists for TASK, taken from
  // the sequence, the search unpaced.
  void list_plans(const std::string& task, std::vector<Strings>& plans) {
    ASSERT_NO_FATAL_FAILURE(take(task));
    test_SetModalHook([&plans](Win dlg) {
      if (Win list = win_GetCtlHandle(dlg, 192)) {
        plans.emplace_back();
        for (int i = 0; i < lbox_CountAll(list); ++i) plans.back().push_back(lbox_GetItem(list, i));
        test_PressText(dlg, transl("more"));
      } else {
        test_PressText(dlg, "OK");
      }
    });
    contutor::demonstrate([](const std::vector<Term>& sought) {
      auto search = std::make_shared<contutor::PlanSearch>(sought, std::vector<Term>{},
                                                           contutor::PlanSearch::Pace::unpaced);
      contutor::Planner p;
      p.next_plan = [search]() -> std::optional<std::vector<Term>> {
        auto plan = search->next();
        if (!plan) return std::nullopt;
        return plan->steps;
      };
      p.develop = [](const std::vector<Term>& plan) { return contutor::developplan(plan); };
      return p;
    });
  }
};

// A cut of two right loci that takes the crossing the task does not have is
// wrong where a given names a point not yet drawn (F, between C and D): that
// point is measured at its place in the task figure placed on A, B and C. The
// other order lands on D and is right; with the right D, the foot F is right.
TEST_F(PlacedPoints, ACrossingThatBreaksAGivenAboutAPointNotDrawnIsWrong) {
  const Strings before = {"k1 = circle_r(A, 4)", "k2 = circle_r(B, 5)", "C = k1 & k2",
                          "h = turn(ray(A, C), -(2 * (angle(B, A, C))))"};
  ASSERT_NO_FATAL_FAILURE(start("REFLPT", 6, before));
  EXPECT_EQ(ttest::k_student_records().back().codes, Strings{"r"}) << "the turned ray is right";
  // k2 & h: the crossing of the two that is not the task's D.
  EXPECT_EQ(typed("D = k2 & h"), "p6") << testing::PrintToString(boxes);
  EXPECT_TRUE(last_box_is(8033, 3)) << testing::PrintToString(boxes);
  EXPECT_FALSE(obj("D"));
  EXPECT_EQ(typed("D = h & k2"), "r") << testing::PrintToString(boxes);
  ASSERT_TRUE(obj("D"));
  EXPECT_EQ(typed("g = line(A, B)"), "");
  EXPECT_EQ(typed("p = perp(C, g)"), "r");
  EXPECT_EQ(typed("F = p & g"), "r") << testing::PrintToString(boxes);
  EXPECT_EQ(tasks::complness(), 0);
}

// Two circles whose givens allow either crossing: REFLECT's P taken at either
// place is right, the figure on its side.
TEST_F(PlacedPoints, ACrossingRightAtBothPlacesStaysRight) {
  for (const char* cut : {"P = k1 & k2", "P = k2 & k1"}) {
    SCOPED_TRACE(cut);
    ASSERT_NO_FATAL_FAILURE(start("REFLECT", 6, {"k1 = circle_r(A, 4)", "k2 = circle_r(B, 5)"}));
    EXPECT_EQ(typed(cut), "r") << testing::PrintToString(boxes);
    EXPECT_TRUE(obj("P"));
  }
}

// A crossing of lines or circles that the expert does not know as loci of
// the point, landing on the point's place with every given about it met, is
// right; one of the same kinds elsewhere is wrong; where the drawn points do
// not fix the point's place yet, the tutor says it cannot tell and counts
// nothing wrong.
TEST_F(PlacedPoints, ACrossingOfOtherLinesIsJudgedByThePlaceOfThePoint) {
  struct Case {
    const char* task;
    int unit;
    Strings before;
    const char* line;
    const char* code;
  };
  const Strings square = {"a = line(A, B)", "o = perp(A, a)", "k1 = circle_r(A, 5)", "D = k1 & o", "c = perp(B, a)"};
  Strings square_m = square;
  square_m.push_back("m = bisector(B, D)");
  // D on the other side of AB: the task figure is placed mirrored.
  Strings square_o = square;
  square_o[3] = "D = o & k1";
  const Case cases[] = {
      {"SQUARE", 5, square, "C = bisector(B, D) & perp(D, c)", "r"},
      {"SQUARE", 5, square_o, "C = bisector(B, D) & perp(D, c)", "r"},
      {"SQUARE", 5, square_m, "C = m & perp(D, c)", "r"},
      {"SQUARE", 5, square, "C = bisector(A, B) & perp(D, c)", "p6"},
      {"DIV13", 6, {}, "M = ray(B, A) & bisector(A, B)", "r"},
      {"DIV13", 6, {"M = midpoint(A, B)"}, "P = bisector(M, A) & ray(A, B)", "r"},
      {"DIV13", 6, {"M = midpoint(A, B)"}, "P = bisector(M, B) & ray(A, B)", "p6"},
      // C placed by the student fixes P; before it, nothing does.
      {"MEDIANS", 6, {}, "P = ray(A, B) & bisector(A, B)", "u"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.task) + ": " + c.line);
    ASSERT_NO_FATAL_FAILURE(start(c.task, c.unit, c.before));
    const std::string name(c.line, 1);
    EXPECT_EQ(typed(c.line), c.code) << testing::PrintToString(boxes);
    EXPECT_EQ(obj(name) != nullptr, std::string(c.code) == "r");
  }
  ASSERT_NO_FATAL_FAILURE(start("MEDIANS", 6, {}));
  EXPECT_EQ(free_point("C", 170, 170), "r");
  EXPECT_EQ(typed("P = ray(C, B) & bisector(B, C)"), "r") << testing::PrintToString(boxes);
  EXPECT_EQ(typed("Q = ray(A, C) & bisector(C, A)"), "r") << testing::PrintToString(boxes);
}

// A free point whose place makes the task figure built on it break a given
// (MIRRC's C beyond B: its foot H no longer between A and B) is refused with
// the note that it must stand elsewhere; over AB it is right, and the help
// finishes the task from it.
TEST_F(PlacedPoints, AFreePointThatBreaksAGivenMustStandElsewhere) {
  const Term C = so::n("C");
  ASSERT_NO_FATAL_FAILURE(start("MIRRC", 6, {}));
  EXPECT_EQ(free_point("C", 300, 150), "p3");
  EXPECT_EQ(boxes, Strings{box(8049, {C})});
  EXPECT_FALSE(obj("C"));
  EXPECT_EQ(free_point("C", 160, 200), "r");
  EXPECT_EQ(boxes, Strings{box(8025, {C})});
  expect_solved_by_the_help(30);
}

// The help's free pick beyond B is not taken: the same note, and the help has
// the point placed anew; placed over AB, the help goes on to the end.
TEST_F(PlacedPoints, TheHelpsFreePickDoesNotStandWhereAGivenBreaks) {
  const Term C = so::n("C");
  ASSERT_NO_FATAL_FAILURE(start("MIRRC", 6, {}));
  tasks::tutorstep_facts().k_student.clear();
  bool refused = false;
  expect_solved_by_the_help(30, [&] {
    if (!obj("C") && !refused) {
      boxes.clear();
      click(300, 150);
      refused = true;
      EXPECT_EQ(boxes, Strings{box(8049, {C})});
      EXPECT_FALSE(obj("C"));
    }
    click(160, 200);
  });
  EXPECT_TRUE(refused);
}

// E placed free, as a plan places it, and C built from it: every step right.
TEST_F(PlacedPoints, APointTheTaskBuildsPlacedFreeAsAPlanPlacesIt) {
  ASSERT_NO_FATAL_FAILURE(start("MIRRC", 6, {}));
  EXPECT_EQ(free_point("E", 170, 380), "r") << testing::PrintToString(boxes);
  for (const char* line : {"g = line(A, B)", "p = perp(E, g)", "H = p & g", "C = reflect(H, E)"}) {
    const std::string code = typed(line);
    EXPECT_TRUE(code == "r" || code.empty()) << line << ": " << code << " " << testing::PrintToString(boxes);
  }
  EXPECT_TRUE(obj("C"));
  EXPECT_EQ(tasks::complness(), 0);
}

// The points the help has the student place are the help's steps: their h3
// records alone, no judgement and no right record for the click. The
// student's own free point and point on an object are right.
TEST_F(PlacedPoints, TheHelpsPicksAreTheHelpsSteps) {
  for (const char* task : {"FREEON", "CONCEN"}) {
    SCOPED_TRACE(task);
    ASSERT_NO_FATAL_FAILURE(start(task, 6, {}));
    tasks::tutorstep_facts().k_student.clear();
    expect_solved_by_the_help(40, [this] { place_on_last_locus(); });
    for (const auto& r : ttest::k_student_records()) EXPECT_EQ(r.codes.at(0).substr(0, 1), "h") << r;
    EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [](const std::string& b) {
                return ttest::is_box(b, 8023, 2) || ttest::is_box(b, 8025, 1) || ttest::is_box(b, 8020, 2);
              }),
              0)
        << testing::PrintToString(boxes);
  }
  ASSERT_NO_FATAL_FAILURE(start("FREEON", 6, {"k = circle_r(A, 3)"}));
  const Pnt at = near_on("k", 160, 200);
  boxes.clear();
  type_line("C = on(k)");
  click(at.x, at.y);
  EXPECT_EQ(ttest::k_student_records().back(), (Record{"punktauf", {"r"}, {}})) << testing::PrintToString(boxes);
  EXPECT_EQ(free_point("D", 250, 150), "r");
  EXPECT_EQ(typed("M = midpoint(C, D)"), "r");
}

// Every plan that the demonstration lists for MEDIANS, TRIFREE and CENTFREE,
// typed line by line as listed in the tutor (its free points clicked), is
// right at each line and solves the task.
TEST_F(PlacedPoints, EveryPlanOfATaskWithAFreePointIsRightAsListed) {
  for (const char* task : {"MEDIANS", "TRIFREE", "CENTFREE"}) {
    SCOPED_TRACE(task);
    std::vector<Strings> plans;
    ASSERT_NO_FATAL_FAILURE(list_plans(task, plans));
    ASSERT_FALSE(plans.empty());
    // The plans are the task's own: each builds its last point.
    const std::string last = so::name_of(prover::configuration_facts().punkt2[prover::configuration_facts().punkt2.size() - 1].point);
    for (const Strings& plan : plans) EXPECT_TRUE(std::any_of(plan.begin(), plan.end(), [&](const std::string& l) {
      return l.rfind(last + " = ", 0) == 0;
    })) << testing::PrintToString(plan);
    answer_boxes();
    std::size_t typed_plans = 0;
    for (const Strings& plan : plans) {
      SCOPED_TRACE(testing::PrintToString(plan));
      // A plan that fixes the scale by a circle's radius and has no unit
      // cannot be worked in the tutor, where the unit comes first.
      if (plan.size() < 3 || plan[2].rfind("unit(", 0) != 0) continue;
      ++typed_plans;
      ASSERT_NO_FATAL_FAILURE(take(task));
      tasks::tutorstep_facts().k_student.clear();
      if (!window(winname::program)) command(163);
      static const std::regex free_line(R"(^(\w+) = point$)");
      for (const std::string& line : plan) {
        std::smatch m;
        boxes.clear();
        const std::size_t n = ttest::k_student_records().size();
        if (std::regex_match(line, m, free_line)) {
          const std::string name = m[1];
          const Pnt at = name == "A" ? Pnt{100, 300} : name == "B" ? Pnt{256, 300} : free_place(name);
          type_line(line);
          click(at.x, at.y);
        } else {
          type_line(line);
        }
        const auto records = ttest::k_student_records();
        for (std::size_t i = n; i < records.size(); ++i)
          EXPECT_EQ(records[i].codes.at(0), "r") << line << ": " << records[i] << " " << testing::PrintToString(boxes);
      }
      EXPECT_EQ(tasks::complness(), 0);
      for (const Term& g : facts().picture.aufg.get()->givens)
        EXPECT_EQ(contutor::kontutor::measure_given_on_figure(g), contutor::kontutor::GivenVerdict::met)
            << rel_string(g);
    }
    EXPECT_GE(typed_plans, 3u);
  }
}

}  // namespace
