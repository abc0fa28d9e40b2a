// The construction demonstration on the fixture task T1 (a triangle over the
// segment AB) in the expert mode of the whole program, with plan searches
// given as data: the plans shown one after another, the end with message 2330,
// "run" in the drawing window, and the ends before anything is changed.

#include <filesystem>
#include <functional>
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
    // Something the student drew, which waits while the demonstration runs.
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
        test_PressText(dlg, test_FindCtl(dlg, "No") ? "No" : "OK");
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
  // window has its construction back. (Closing the last box may give the
  // drawing window the focus, which makes it the loaded construction again.)
  const bool task_loaded = facts().session.draw_window.get()->win == winname::task_figure;
  const PictureFacts task_figure = task_loaded ? facts().picture : parked("AUFGABE.HHH");
  const PictureFacts drawing = task_loaded ? parked("ZEICHNUN.HHH") : facts().picture;
  ASSERT_EQ(task_figure.obj.size(), 4u);
  EXPECT_EQ(task_figure.taskfr.get()->ops, (std::vector<std::string>{"kr", "schnp"}));
  ASSERT_EQ(drawing.obj.size(), 1u);
  EXPECT_EQ(drawing.obj[0].name, "X");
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
  // The plan, then the question about the unsaved X, answered No.
  ASSERT_EQ(titles.size(), 2u);
  const std::string asked = message_text("w", 1063, {so::n(transl("noname"))}).value_or("<missing>");
  EXPECT_NE(std::find(texts[1].begin(), texts[1].end(), asked), texts[1].end()) << testing::PrintToString(texts[1]);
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

namespace {

// The menu command on the sample task of a midpoint, every operation
// admitted, with the user's drawing window as the user left it: three points
// U, V and W placed and not saved, or nothing. The plan dialogs are answered
// by the case's act; every other box is answered from a plan.
class DemoKeepsTheDrawing : public TaskStage, public PlannedAnswers {
 protected:
  void SetUp() override {
    TaskStage::SetUp();
    if (HasFatalFailure()) return;
    fs::copy_file(fs::path(TARVEK_DATA) / "tasks" / "MIDPOINT.KON", root / "TASKS" / "MIDPOINT.KON");
    choose_file((root / "TASKS" / "MIDPOINT.KON").string());
    command(2012);
    test_SetCommonDialogHook({});
    command(2038);  // all operations admitted
    if (!window(winname::program)) command(163);
    ASSERT_EQ(facts().session.draw_window.get()->win, winname::drawing);
    answer_boxes();
  }
  void draw_uvw() {
    int x = 60;
    for (const char* n : {"U", "V", "W"}) {
      type_line(std::string(n) + " = point");
      click(x, 120);
      x += 50;
    }
    ASSERT_EQ(drawing(), (std::vector<std::string>{"U", "V", "W"}));
  }
  // The names of the drawing window's objects, loaded or parked.
  std::vector<std::string> drawing() {
    PictureFacts parked;
    const bool loaded = facts().session.draw_window.get()->win == winname::drawing;
    if (!loaded) {
      EXPECT_TRUE(consult_section(parked, root / "USER" / "ZEICHNUN.HHH").ok());
    }
    std::vector<std::string> out;
    for (const auto& o : (loaded ? facts().picture : parked).obj) out.push_back(o.name);
    std::sort(out.begin(), out.end());
    return out;
  }
  // 2042 with the first plan dialog answered by ACT.
  void demonstrate(const std::function<void(Win)>& act) {
    plans = 0;
    test_SetModalHook([this, act](Win dlg) {
      if (!win_GetCtlHandle(dlg, 192)) return reply(dlg);
      ++plans;
      act(dlg);
    });
    command(2042);
    test_SetModalHook([this](Win dlg) { reply(dlg); });
  }
  bool asked(int nr, const std::vector<Term>& objects = {}) {
    const std::string q = message_text("w", nr, objects).value_or("<missing>");
    return std::any_of(questions.begin(), questions.end(),
                       [&](const std::string& t) { return t.find(q) != std::string::npos; });
  }
  int plans = 0;
};

// Cancel and the close box give the drawing back as it was, unsaved, and
// leave the untouched task unchanged: a new task then asks about the drawing
// alone (6191), or about nothing without one.
TEST_F(DemoKeepsTheDrawing, CancelAndTheCloseBoxGiveTheDrawingBack) {
  const std::pair<const char*, std::function<void(Win)>> ways[] = {
      {"cancel", [](Win d) { test_PressText(d, transl("cancel")); }},
      {"the close box", [](Win d) { test_Close(d); }},
  };
  for (const bool with_drawing : {true, false})
    for (const auto& [way, act] : ways) {
      SCOPED_TRACE(std::string(way) + (with_drawing ? ", with a drawing" : ", without a drawing"));
      choose_file((root / "TASKS" / "MIDPOINT.KON").string());
      answers = {"No", "No"};
      command(2012);
      test_SetCommonDialogHook({});
      answers.clear();
      questions.clear();
      if (!window(winname::program)) command(163);
      if (with_drawing) {
        ASSERT_NO_FATAL_FAILURE(draw_uvw());
      }
      // A half-typed line of the program window comes back with the drawing.
      ASSERT_TRUE(window(winname::program));
      edit_FileEnd(window(winname::program));
      test_Type(window(winname::program), "X = po");
      const std::string text = program_text();
      demonstrate(act);
      EXPECT_EQ(plans, 1);
      EXPECT_EQ(drawing(), with_drawing ? (std::vector<std::string>{"U", "V", "W"}) : std::vector<std::string>{});
      EXPECT_FALSE(window(winname::program)) << "the drawing's program window opens over the task figure";
      win_SendEvent(zeichnung, ev::focus(true));
      ASSERT_EQ(facts().session.draw_window.get()->win, winname::drawing);
      EXPECT_EQ(program_text(), text);
      EXPECT_TRUE(questions.empty()) << testing::PrintToString(questions);
      if (with_drawing) answers = {"No"};
      command(168);
      EXPECT_TRUE(answers.empty()) << "the drawing was asked about";
      EXPECT_FALSE(asked(6190)) << testing::PrintToString(questions);
      EXPECT_EQ(asked(6191), with_drawing) << testing::PrintToString(questions);
    }
}

// Run asks about a drawing with unsaved work before the plan replaces it: No
// runs the plan, Yes saves the drawing first, Yes with the save dialog
// cancelled runs nothing and keeps the drawing. Without a drawing nothing is
// asked.
TEST_F(DemoKeepsTheDrawing, RunAsksBeforeThePlanReplacesTheDrawing) {
  const fs::path mine = root / "USER" / "MINE.PCT";
  struct Case {
    const char* what;
    bool with_drawing;
    std::vector<std::string> answers;
    std::optional<std::string> save_as;
    bool runs;
  };
  const Case cases[] = {
      {"no drawing", false, {}, std::nullopt, true},
      {"No", true, {"No"}, std::nullopt, true},
      {"Yes, saved", true, {"Yes"}, mine.string(), true},
      {"Yes, the save dialog cancelled", true, {"Yes"}, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    choose_file((root / "TASKS" / "MIDPOINT.KON").string());
    answers = {"No", "No"};
    command(2012);
    answers.clear();
    questions.clear();
    if (!window(winname::program)) command(163);
    if (c.with_drawing) {
      ASSERT_NO_FATAL_FAILURE(draw_uvw());
    }
    answers = c.answers;
    choose_file(c.save_as);
    demonstrate([](Win d) { test_PressText(d, transl("run")); });
    test_SetCommonDialogHook({});
    EXPECT_TRUE(answers.empty()) << "asked before the run";
    EXPECT_EQ(asked(1063, {so::n(transl("noname"))}), c.with_drawing) << testing::PrintToString(questions);
    const std::vector<std::string> now = drawing();
    if (c.runs) {
      EXPECT_EQ(facts().session.draw_window.get()->win, winname::drawing);
      EXPECT_EQ(now.size(), 4u) << testing::PrintToString(now);  // A, B, the unit and M
      EXPECT_TRUE(obj("M"));
    } else {
      EXPECT_EQ(now, (std::vector<std::string>{"U", "V", "W"}));
    }
    if (c.save_as) {
      PictureFacts saved;
      ASSERT_TRUE(consult_section(saved, mine).ok());
      std::vector<std::string> names;
      for (const auto& o : saved.obj) names.push_back(o.name);
      std::sort(names.begin(), names.end());
      EXPECT_EQ(names, (std::vector<std::string>{"U", "V", "W"}));
    }
  }
}

// A changed task is still asked about after a demonstration.
TEST_F(DemoKeepsTheDrawing, AChangedTaskIsStillAskedAbout) {
  auto& given = tasks::taskgiven_facts().given;
  ASSERT_FALSE(given.empty());
  (void)given.remove_first([](const auto&) { return true; });  // as the givens window's delete leaves it
  demonstrate([](Win d) { test_PressText(d, transl("cancel")); });
  answers = {"No"};
  command(168);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(asked(6190)) << testing::PrintToString(questions);
}

}  // namespace
