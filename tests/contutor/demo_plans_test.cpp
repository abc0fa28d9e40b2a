// The construction demonstration on a teacher's tasks: the plans it shows
// construct every point that the task fixes, and the first of them, run with
// its free points clicked, meets every given.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "conexpert/kdemo.h"
#include "common/facts.h"
#include "contutor/kgivens.h"
#include "kernel/language.h"
#include "kernel/termtext.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "cut_tasks.h"
#include "more_teacher_tasks.h"
#include "prover/tables.h"

namespace {

using Strings = std::vector<std::string>;
using contutor::kontutor::GivenVerdict;
using contutor::kontutor::measure_given_on_figure;

class DemoPlans : public teacher::MoreTeacherTasks {
 protected:
  // The plan dialogs answer "more" until the plan of index RUN, which runs,
  // or the plan of index LAST, which ends the demonstration; every plan's
  // title and lines are kept, other boxes closed with OK and their texts kept.
  void answer_plans(std::size_t run, std::size_t last) {
    test_SetModalHook([this, run, last](Win dlg) {
      if (Win list = win_GetCtlHandle(dlg, 192)) {
        titles.push_back(win_GetText(dlg));
        plans.emplace_back();
        for (int i = 0; i < lbox_CountAll(list); ++i) plans.back().push_back(lbox_GetItem(list, i));
        const std::size_t at = plans.size() - 1;
        if (at == last) return test_Close(dlg);
        test_PressText(dlg, transl(at == run ? "run" : "more"));
      } else {
        std::string text;
        for (const auto& t : test_Texts(dlg)) text += t;
        boxes.push_back(text);
        test_PressText(dlg, "OK");
      }
    });
  }
  // TASK loaded alone in the tutor (every operation admitted) and demonstrated.
  void demonstrate(const std::string& task, std::size_t run, std::size_t last) {
    // The drawing of a plan run before is not saved.
    const auto* dw = facts().session.draw_window.get();
    if (dw && dw->win == winname::drawing && !facts().picture.obj.empty())
      test_PushModalHook([](Win dlg) { test_PressText(dlg, transl("no")); });
    load_task_file((folder / (task + ".KON")).string());
    ASSERT_TRUE(facts().picture.aufg.get()) << task;
    answer_plans(run, last);
    contutor::constr_Demo();  // the demonstration itself: no tutor command runs it
  }
  std::vector<Strings> plans;
  Strings titles, boxes;
};

// The two points of each locus of a plan that is a Thales circle (over them)
// or an arc of 90 degrees (over them, either way round), by the locus's name.
std::map<std::string, std::set<std::string>> right_angle_loci(const Strings& plan) {
  std::map<std::string, std::set<std::string>> out;
  static const std::regex thales(R"(^(\w+) = thales\((\w+),(\w+)\)$)");
  static const std::regex arc(R"(^(\w+) = arc\((\w+),(\w+),90\)$)");
  for (const auto& line : plan) {
    std::smatch m;
    if (std::regex_match(line, m, thales) || std::regex_match(line, m, arc)) out[m[1]] = {m[2], m[3]};
  }
  return out;
}

// Every plan shown constructs the points the task fixes (no more degrees of
// freedom than the task figure's: no centroid placed freely or on a ray) and
// cuts no Thales circle with the arc of 90 degrees over the same segment,
// which is the same circle. The search is paced: the first six plans of each
// task are looked at.
TEST_F(DemoPlans, EveryPlanShownConstructsThePointsTheTaskFixes) {
  static const std::regex cut(R"(^\w+ = (\w+)&(\w+)$)");
  for (const char* task : {"CENTROID", "FOOT"}) {
    SCOPED_TRACE(task);
    plans.clear();
    titles.clear();
    boxes.clear();
    // The first plans: those that placed the centroid freely came first.
    ASSERT_NO_FATAL_FAILURE(demonstrate(task, std::size_t(-1), 5));
    ASSERT_FALSE(plans.empty());
    for (std::size_t i = 0; i < plans.size(); ++i) {
      SCOPED_TRACE(testing::PrintToString(plans[i]));
      EXPECT_EQ(titles[i], transl("df") + " = 3");
      const auto loci = right_angle_loci(plans[i]);
      for (const auto& line : plans[i]) {
        EXPECT_NE(line, "S = point");
        EXPECT_EQ(line.rfind("S = on(", 0), std::string::npos);
        std::smatch m;
        if (!std::regex_match(line, m, cut)) continue;
        const auto a = loci.find(m[1]), b = loci.find(m[2]);
        EXPECT_FALSE(a != loci.end() && b != loci.end() && a->second == b->second) << line << ": one circle";
      }
    }
  }
}

// In the tutor the command runs no plan demonstration: no plan is shown, the
// student's drawing and records stay as they were.
TEST_F(DemoPlans, TheCommandRunsNoDemonstrationInTheTutor) {
  load_task_file((folder / "CENTROID.KON").string());
  ASSERT_TRUE(facts().picture.aufg.get());
  const auto records = tasks::tutorstep_facts().b_student.all();
  const auto drawn = facts().picture.obj.all();
  answer_plans(0, std::size_t(-1));
  command(2042);
  EXPECT_TRUE(plans.empty()) << "a plan was shown";
  EXPECT_EQ(facts().session.draw_window.get()->win, winname::drawing);
  EXPECT_EQ(facts().picture.obj.size(), drawn.size());
  EXPECT_EQ(tasks::tutorstep_facts().b_student.size(), records.size());
}

// The first plan of each task, run with its free points clicked a unit's
// length apart, builds a figure that meets every given.
TEST_F(DemoPlans, TheFirstPlanRunMeetsEveryGiven) {
  for (const char* task : {"CENTROID", "FOOT"}) {
    SCOPED_TRACE(task);
    plans.clear();
    titles.clear();
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(demonstrate(task, 0, std::size_t(-1)));
    ASSERT_EQ(plans.size(), 1u);
    // The free points: the first two lines, the unit the third.
    static const std::regex unit(R"(^unit\((\w+),\s*(\w+),\s*([0-9,]+)\)$)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(plans[0].at(2), m, unit)) << plans[0].at(2);
    std::string len = m[3];
    std::replace(len.begin(), len.end(), ',', '.');
    click(100, 300);
    click(100 + static_cast<int>(std::lround(26 * std::stod(len))), 300);
    EXPECT_EQ(facts().session.draw_window.get()->win, winname::drawing);
    for (const auto& p : prover::configuration_facts().punkt2) {
      std::string name;
      ASSERT_TRUE(so::match_n(p.point, name));
      EXPECT_TRUE(obj(name)) << name << " was built";
    }
    const auto* a = facts().picture.aufg.get();
    ASSERT_TRUE(a);
    for (const Term& g : a->givens) EXPECT_EQ(measure_given_on_figure(g), GivenVerdict::met) << rel_string(g);
  }
}

// The tasks whose points lie on circles about one centre or at the task's
// numbers: the first plan, run, builds every point and meets every given.
class CutDemoPlans : public DemoPlans {
 protected:
  void SetUp() override {
    DemoPlans::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(add_tasks(teacher::cut_tasks()));
  }
};

TEST_F(CutDemoPlans, TheFirstPlanRunBuildsEveryPoint) {
  for (const char* task : {"LENGTH", "SIDES", "RING"}) {
    SCOPED_TRACE(task);
    plans.clear();
    titles.clear();
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(demonstrate(task, 0, std::size_t(-1)));
    ASSERT_EQ(plans.size(), 1u) << testing::PrintToString(boxes);
    SCOPED_TRACE(testing::PrintToString(plans[0]));
    // The task's numbers a, b and d are listed by their values, as typed they build.
    static const std::regex number_named(R"(,[abd]\)$)");
    for (const auto& line : plans[0]) EXPECT_FALSE(std::regex_search(line, number_named)) << line;
    static const std::regex unit(R"(^unit\((\w+),\s*(\w+),\s*([0-9,]+)\)$)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(plans[0].at(2), m, unit)) << plans[0].at(2);
    std::string len = m[3];
    std::replace(len.begin(), len.end(), ',', '.');
    click(100, 300);
    click(100 + static_cast<int>(std::lround(26 * std::stod(len))), 300);
    // A point the plan puts on a line or circle is clicked there: RING's
    // centre on the bisector, then C on the circle about it through A.
    auto placed = [&](const char* name) {
      const fact::obj* o = obj(name);
      return o && o->val.is(at::p, 2);
    };
    if (std::string(task) == "RING") {
      click(178, 360);
      ASSERT_TRUE(placed("U")) << testing::PrintToString(boxes);
      double ux = 0, uy = 0;
      ao::match_p(obj("U")->val, ux, uy);
      const double r = std::hypot(100 - ux, 300 - uy);
      click(static_cast<int>(std::lround(ux + r * std::cos(-1.0))), static_cast<int>(std::lround(uy + r * std::sin(-1.0))));
    }
    for (const auto& p : prover::configuration_facts().punkt2) {
      std::string name;
      ASSERT_TRUE(so::match_n(p.point, name));
      EXPECT_TRUE(placed(name.c_str())) << name << " was built: " << testing::PrintToString(boxes);
    }
    const auto* a = facts().picture.aufg.get();
    ASSERT_TRUE(a);
    for (const Term& g : a->givens) EXPECT_EQ(measure_given_on_figure(g), GivenVerdict::met) << rel_string(g);
  }
}

// The first plan of MIDPOINT and of LENGTH run, its free points clicked, then
// the list of consequences (2043) and its OK: the construction guarantees
// every given (the straight angle at a midpoint and on the ray of a point
// along it, a length equal to the task's number d by d's value), so nothing
// is left to prove.
TEST_F(CutDemoPlans, TheConsequencesOfAPlanRunHoldEveryGiven) {
  std::filesystem::copy_file(std::filesystem::path(TARVEK_DATA) / "tasks" / "MIDPOINT.KON", folder / "MIDPOINT.KON");
  const std::string all_proved = message_text("n", 8216, {}).value_or("<missing>");
  for (const char* task : {"MIDPOINT", "LENGTH"}) {
    SCOPED_TRACE(task);
    plans.clear();
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(demonstrate(task, 0, std::size_t(-1)));
    ASSERT_EQ(plans.size(), 1u) << testing::PrintToString(boxes);
    static const std::regex unit(R"(^unit\((\w+),\s*(\w+),\s*([0-9,]+)\)$)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(plans[0].at(2), m, unit)) << plans[0].at(2);
    std::string len = m[3];
    std::replace(len.begin(), len.end(), ',', '.');
    click(100, 300);
    click(100 + static_cast<int>(std::lround(26 * std::stod(len))), 300);
    for (const auto& line : plans[0])
      if (line.find(" = ") != std::string::npos) {
        ASSERT_TRUE(obj(line.substr(0, line.find(' ')))) << line;
      }
    boxes.clear();
    command(2043);
    Win list = 0;
    for (Win w : test_AllWindows())
      if (win_GetType(w) == w_modeless && win_GetText(w) == transl("consequences")) list = w;
    ASSERT_TRUE(list);
    test_PressId(list, 1);
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                            [&](const std::string& b) { return b.find(all_proved) != std::string::npos; }))
        << testing::PrintToString(boxes);
  }
}

}  // namespace

