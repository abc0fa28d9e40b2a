// The construction demonstration on the fixture task T1 (a triangle over the
// segment AB) in the expert mode of the whole program, with plan searches
// given as data: the plans shown one after another, the end with message 2330,
// "run" in the drawing window, and the ends before anything is changed.

#include <filesystem>
#include <memory>

#include "../tasks/task_stage.h"
#include "common/factio.h"
#include "common/numtext.h"
#include "conexpert/kdemo.h"
#include "kernel/language.h"
#include "kernel/winnames.h"
#include "plan_support.h"
#include "construct/tables.h"

namespace fs = std::filesystem;

namespace {

using contutor::Developed;

using plantest::N;
using plantest::O;

// The triangle ABC with AB = 4 and AC = BC = 3.
Developed triangle() { return plantest::triangle(so::z(4), so::z(3), so::z(3)); }
// All three points free.
Developed free_points() { return {O("A", so::punkt()), O("B", so::punkt()), O("C", so::punkt())}; }

class Demo : public TaskStage {
 protected:
  void SetUp() override {
    TaskStage::SetUp();
    if (HasFatalFailure()) return;
    choose_file((root / "TASKS" / "T1.KON").string());
    command(2012);
    ASSERT_EQ(facts().session.draw_window.get()->win, winname::drawing);
    // Something the student drew, which the demonstration deletes.
    facts().picture.obj.add({"X", so::punkt(), ao::p(10, 10)});
  }
  // A search that hands out PLANS in order, each with its degrees of freedom;
  // a plan is developed by looking it up.
  contutor::PlannerFor planner(std::vector<std::pair<Developed, int>> plans) {
    return [this, plans](const std::vector<Term>& points) {
      sought = points;
      ++started;
      auto at = std::make_shared<std::size_t>(0);
      contutor::Planner p;
      p.next_plan = [plans, at]() -> std::optional<std::vector<Term>> {
        if (*at >= plans.size()) return std::nullopt;
        facts().picture.taskdegree.set({plans[*at].second});
        return std::vector<Term>{so::z(static_cast<double>((*at)++))};
      };
      p.develop = [plans](const std::vector<Term>& plan) -> std::optional<Developed> {
        double i = 0;
        so::match_z(plan.front(), i);
        return plans[static_cast<std::size_t>(i)].first;
      };
      return p;
    };
  }
  // The plan dialogs are answered with BUTTONS in turn (keys of the
  // language file), every other box with OK; the titles are recorded.
  void answer_plans(std::vector<std::string> buttons) {
    test_SetModalHook([this, buttons, next = std::make_shared<std::size_t>(0)](Win dlg) {
      titles.push_back(win_GetText(dlg));
      texts.push_back(test_Texts(dlg));
      if (win_GetCtlHandle(dlg, 192) && *next < buttons.size())
        test_PressText(dlg, transl(buttons[(*next)++]));
      else
        test_PressText(dlg, "OK");
    });
  }
  bool box_shown(int nr) {
    const std::string t = *message_text("n", nr, {});
    for (const auto& box : texts)
      if (std::find(box.begin(), box.end(), t) != box.end()) return true;
    return false;
  }
  PictureFacts parked(const char* file) {
    PictureFacts p;
    EXPECT_TRUE(consult_section(p, root / "USER" / file).ok());
    return p;
  }
  std::string df(int d) { return transl("df") + " = " + int_to_text(d); }

  std::vector<Term> sought;
  int started = 0;
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> texts;
};

TEST_F(Demo, MoreShowsTheNextPlanUntilNoneIsLeft) {
  answer_plans({"more", "more"});
  EXPECT_TRUE(contutor::demonstrate(planner({{free_points(), 6}, {triangle(), 3}})));
  EXPECT_EQ(sought, (std::vector<Term>{N("A"), N("B"), N("C")}));
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_EQ(titles[0], df(6));
  EXPECT_EQ(titles[1], df(3));
  EXPECT_TRUE(box_shown(2330));
  // The task figure keeps the frame of the plan shown last; the drawing
  // window was emptied. (Closing the last box may give the drawing window
  // the focus, which makes it the loaded construction again.)
  const bool task_loaded = facts().session.draw_window.get()->win == winname::task_figure;
  const PictureFacts task_figure = task_loaded ? facts().picture : parked("AUFGABE.HHH");
  const PictureFacts drawing = task_loaded ? parked("ZEICHNUN.HHH") : facts().picture;
  ASSERT_EQ(task_figure.obj.size(), 4u);
  EXPECT_EQ(task_figure.taskfr.get()->ops, (std::vector<std::string>{"kr", "schnp"}));
  EXPECT_TRUE(drawing.obj.empty());
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

TEST_F(Demo, PlanWithoutFrameIsShownAfterABeep) {
  answer_plans({"cancel"});
  const Developed midpoint{O("A", so::mp(N("B"), N("C")))};
  EXPECT_TRUE(contutor::demonstrate(planner({{midpoint, 0}, {triangle(), 0}})));
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0], df(0));
  EXPECT_EQ(test_Tones(), (std::vector<Tone>{{1000, 500}}));
  EXPECT_FALSE(box_shown(2330));
  EXPECT_TRUE(helpline().empty());
}

TEST_F(Demo, RunBuildsThePlanInTheDrawingWindowAndClosesItWithNewSegmentNames) {
  facts().session.last_op.set({2042});  // as the menu command leaves it
  answer_plans({"run"});
  EXPECT_TRUE(contutor::demonstrate(planner({{triangle(), 3}, {free_points(), 3}})));
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(facts().session.draw_window.get()->win, winname::drawing);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "1", "d", "e", "C"}));
  // The user places A and B; the rest is constructed, and the figure's
  // segments are added under names of their own.
  click(100, 300);
  click(300, 300);
  ASSERT_TRUE(obj("C"));
  EXPECT_FALSE(obj("C")->val.is(at::nil, 0));
  const std::vector<std::string> all = names();
  EXPECT_GT(all.size(), 6u);
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
  // The task figure, parked with the plan's frame, is whole.
  const PictureFacts task_figure = parked("AUFGABE.HHH");
  EXPECT_EQ(task_figure.obj.size(), 4u);
  EXPECT_EQ(task_figure.taskfr.get()->ops, (std::vector<std::string>{"kr", "schnp"}));
}

TEST_F(Demo, EndsAtOnceWhileTheDrawingWindowIsClosed) {
  answer_plans({"run"});
  win_Destroy(zeichnung);
  EXPECT_TRUE(contutor::demonstrate(planner({{triangle(), 3}})));
  EXPECT_EQ(started, 0);
  EXPECT_TRUE(box_shown(2331));
  EXPECT_FALSE(box_shown(2330));
  EXPECT_EQ(titles.size(), 1u);
  EXPECT_TRUE(obj("X"));
}

TEST_F(Demo, EndsBeforeDeletingWhenTheTaskFigureCannotBeParked) {
  // The task figure is loaded and the working folder has gone.
  ASSERT_TRUE(contutor::switch_context(winname::drawing, winname::task_figure));
  ASSERT_EQ(names().size(), 4u);
  fs::remove_all(root / "USER");
  answer_plans({"run"});
  EXPECT_TRUE(contutor::demonstrate(planner({{triangle(), 3}})));
  EXPECT_EQ(started, 0);
  EXPECT_EQ(facts().session.draw_window.get()->win, winname::task_figure);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C", "a"}));
  EXPECT_FALSE(box_shown(2330));
}

}  // namespace
namespace {

// The menu command on the sample task of an equilateral triangle over AB = 5,
// with every construction operation admitted, while the drawing window has
// the focus.
class DemoCommand : public Demo {
 protected:
  void SetUp() override {
    TaskStage::SetUp();
    if (HasFatalFailure()) return;
    fs::copy_file(fs::path(TARVEK_DATA) / "tasks" / "EQUILAT.KON", root / "TASKS" / "EQUILAT.KON");
    choose_file((root / "TASKS" / "EQUILAT.KON").string());
    command(2012);
    command(2038);  // all operations admitted
    win_SetFocus(zeichnung);
  }
  std::vector<std::vector<std::string>> listed;
  void answer_plans(std::vector<std::string> buttons) {
    test_SetModalHook([this, buttons, next = std::make_shared<std::size_t>(0)](Win dlg) {
      titles.push_back(win_GetText(dlg));
      texts.push_back(test_Texts(dlg));
      if (Win list = win_GetCtlHandle(dlg, 192)) {
        listed.emplace_back();
        for (int i = 0; i < lbox_CountAll(list); ++i) listed.back().push_back(lbox_GetItem(list, i));
        test_PressText(dlg, transl(*next < buttons.size() ? buttons[(*next)++] : "more"));
      } else {
        test_PressText(dlg, "OK");
      }
    });
  }
};

TEST_F(DemoCommand, ShowsThePlansOfTheTaskAndRunsTheChosenOne) {
  answer_plans({"more", "run"});
  command(2042);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(titles[0], df(3));
  EXPECT_EQ(listed[0], (std::vector<std::string>{"A = point", "B = point", "unit(A,B,5)", "a = turn(ray(A,B),60)",
                                                 "C = along(a,5)"}));
  EXPECT_EQ(listed[1], (std::vector<std::string>{"A = point", "C = point", "unit(A,C,5)", "a = turn(ray(A,C),-60)",
                                                 "B = along(a,5)"}));
  // The drawing window holds the plan run (its unit step named by the task
  // figure's counter, advanced by each development), the task figure its frame.
  EXPECT_EQ(facts().session.draw_window.get()->win, winname::drawing);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "C", "3", "a", "B"}));
  const PictureFacts task_figure = parked("AUFGABE.HHH");
  ASSERT_TRUE(task_figure.taskfr.get());
  EXPECT_EQ(task_figure.taskfr.get()->ops, (std::vector<std::string>{"hg", "pt"}));
  EXPECT_EQ(task_figure.taskdegree.get()->d, 3);
  EXPECT_FALSE(box_shown(2330));
  // The user places A and C, and the replay constructs the rest.
  click(100, 300);
  click(230, 300);
  ASSERT_TRUE(obj("B"));
  double x = 0, y = 0;
  ASSERT_TRUE(ao::match_p(obj("B")->val, x, y));
  EXPECT_NEAR(x, 165, 0.5);
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

TEST_F(DemoCommand, MoreWalksThroughEveryPlanOfTheSearch) {
  answer_plans({});
  command(2042);
  EXPECT_EQ(listed.size(), 9u);
  for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(titles[i], df(3)) << i;
  EXPECT_TRUE(box_shown(2330));
}

TEST_F(DemoCommand, AnEscLeftFromBeforeTheCommandDoesNotStopIt) {
  answer_plans({"run"});
  facts().session.escape.raise();
  command(2042);
  EXPECT_FALSE(listed.empty());
  EXPECT_FALSE(facts().session.escape.on());
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

}  // namespace

namespace {

// Every construction task of the sample course, with its own operations
// admitted, gets plans from the demonstration; the first plan with three
// degrees of freedom (the unit step and intersections) runs in the drawing
// window and leaves with the task figure the frame that the task file holds.
class DemoSamples : public TaskStage {};

TEST_F(DemoSamples, EverySampleConstructionTaskGetsThePlanOfItsFrame) {
  int tasks = 0;
  for (const auto& e : fs::directory_iterator(fs::path(TARVEK_DATA) / "tasks")) {
    if (e.path().extension() != ".KON") continue;
    ++tasks;
    const std::string file = e.path().filename().string();
    SCOPED_TRACE(file);
    PictureFacts shipped;
    ASSERT_TRUE(consult_section(shipped, e.path()).ok());
    ASSERT_TRUE(shipped.taskfr.get());
    const fact::taskfr frame = *shipped.taskfr.get();
    fs::copy_file(e.path(), root / "TASKS" / file, fs::copy_options::overwrite_existing);
    choose_file((root / "TASKS" / file).string());
    // The frame the last run gave its task and the drawing of that run are
    // not saved.
    if (tasks > 1)
      for (int i = 0; i < 2; ++i) test_PushModalHook([](Win dlg) { test_PressText(dlg, transl("no")); });
    command(2012);
    test_ClearModalHooks();
    std::vector<std::string> ops = frame.ops;
    ops.insert(ops.begin(), {"norm", "punkt", "punktauf"});
    conops::conrules_facts().kon_regeln.set({ops});
    std::vector<std::string> lines;
    test_SetModalHook([&](Win dlg) {
      Win list = win_GetCtlHandle(dlg, 192);
      if (!list) return test_PressText(dlg, "OK");
      if (win_GetText(dlg) != transl("df") + " = 3") return test_PressText(dlg, transl("more"));
      for (int i = 0; i < lbox_CountAll(list); ++i) lines.push_back(lbox_GetItem(list, i));
      test_PressText(dlg, transl("run"));
    });
    command(2042);
    EXPECT_FALSE(lines.empty());
    EXPECT_EQ(facts().session.draw_window.get()->win, winname::drawing);
    EXPECT_EQ(names().size(), lines.size());
    PictureFacts task_figure;
    ASSERT_TRUE(consult_section(task_figure, root / "USER" / "AUFGABE.HHH").ok());
    ASSERT_TRUE(task_figure.taskfr.get());
    EXPECT_EQ(*task_figure.taskfr.get(), frame);
    EXPECT_TRUE(test_UnansweredDialogs().empty());
    test_ClearModalHooks();
  }
  EXPECT_GE(tasks, 1);
}

}  // namespace
