// What the expert shows of a developed plan, in the expert mode of the whole
// program with the shipped language file: the listing, the task frame with its
// instruction, and the plan dialog answered through the modal hook.

#include <filesystem>

#include "../tasks/task_stage.h"
#include "conexpert/kplan.h"
#include "conexpert/kplanshow.h"
#include "kernel/language.h"
#include "kernel/objtable.h"
#include "kernel/winnames.h"
#include "plan_support.h"
#include "workspace/drawing.h"
#include "conexpert/tables.h"
#include "tasks/tables.h"

namespace {

using contutor::Developed;
using contutor::PlanAnswer;

using plantest::N;
using plantest::O;

// The plan of a triangle from its three sides: the unit step on A and B with
// the side c, then C on the circles about A and B.
Developed triangle() { return plantest::triangle(N("c"), N("b"), N("a")); }

// Fixture for the listing, the frame and the dialog. Its helpers write straight into the fact
// tables that settaskframe and demoplan work from, so a test sets up only the givens, chains or
// loaded figure that its case needs.
class PlanShow : public TaskStage {
 protected:
  // The task's givens of the form equ(X, n(Name)).
  void named_givens(std::vector<std::string> names) {
    // The names share one side, s(A,B), because only the name on the right matters here: three
    // names make three named givens, whatever they measure.
    for (const auto& n : names)
      tasks::taskgiven_facts().given.add({so::equ(so::s(N("A"), N("B")), N(n)), "AB = " + n});
  }
  // Adds without looking for an earlier entry, so one definition can be recorded several times
  // with different chains.
  void record(const Term& def, std::vector<std::string> chain) { contutor::locus_facts().ort_kompl.add({def, std::move(chain)}); }
  // Looks at the last tone only, and tests for an empty list first because back() needs an
  // element. A test that expects several beeps has to clear the tones in between, or an old beep
  // would pass for a new one.
  bool beeped() { return !test_Tones().empty() && test_Tones().back() == Tone{1000, 500}; }
  // Uses EXPECT because the ASSERT macros cannot stand in a function that returns a value. A
  // missing word is therefore reported, and the test goes on with whatever text w then holds.
  std::string word(const std::string& op) {
    std::string w;
    EXPECT_TRUE(construction_word(op, w)) << op;
    return w;
  }
  // The task figure is the loaded construction, as during a demonstration.
  void task_figure_loaded() {
    // A failed ASSERT leaves only this helper, not the calling test. P is the mark of the task
    // figure: the tests look for it afterwards to tell which construction is loaded.
    ASSERT_TRUE(contutor::switch_context(winname::drawing, winname::task_figure));
    facts().picture.obj.add({"P", so::punkt(), ao::p(50, 50)});
  }
};

// ---- Listing ----------------------------------------------------------------------

TEST_F(PlanShow, ListingShowsEachObjectWithItsConstructionWords) {
  const auto lines = contutor::plan_slist(triangle());
  ASSERT_TRUE(lines);
  const std::string pt = word("punkt"), kr = word("kr");
  // The unit step has a pseudo name, so its line starts with the construction word and shows no
  // name. An intersection puts its word between its two operands instead of in front of them.
  EXPECT_EQ(*lines, (std::vector<std::string>{"A = " + pt, "B = " + pt, word("norm") + "(A,B,c)",
                                              "d = " + kr + "(A,b)", "e = " + kr + "(B,a)",
                                              "C = d" + word("schnp") + "e"}));
  // An empty plan gives an empty listing, which is a result and not a failure.
  EXPECT_EQ(contutor::plan_slist({}), std::vector<std::string>{});
  // An object with a value is no object of a developed plan.
  Developed valued = triangle();
  // One object with a value, here the fourth of six, makes the whole listing fail; it is not just
  // left out.
  valued[3].val = ao::r(2);
  EXPECT_FALSE(contutor::plan_slist(valued));
}

// ---- Task frame ------------------------------------------------------------------

TEST_F(PlanShow, FrameOfTheTriangleLeavesOutTheUnitStep) {
  named_givens({"a", "b", "c"});
  // The deactivated rules are expected to reappear in the frame's own rule list.
  facts().session.deactiv_rules.set({{"gsw"}});
  ASSERT_TRUE(contutor::settaskframe(triangle()));
  const auto* fr = facts().picture.taskfr.get();
  ASSERT_TRUE(fr);
  EXPECT_EQ(fr->kind_, "aufg");
  EXPECT_EQ(fr->ops, (std::vector<std::string>{"kr", "schnp"}));
  EXPECT_EQ(fr->rules, std::vector<std::string>{"gsw"});
  // With the two points and the unit step left out, two circles and one intersection remain, so n1
  // is 3. No rule chain is recorded, so n2 is just the three named givens. The help line shows the
  // sum, 6.
  EXPECT_EQ(fr->n1, 3);
  EXPECT_EQ(fr->n2, 3);
  EXPECT_EQ(helpline(), *message_text("a", 2212, {so::n(word("kr") + ", " + word("schnp")), so::z(6)}));
  EXPECT_TRUE(test_Tones().empty());
}

TEST_F(PlanShow, FrameCountsOperationsMeasurementsAndRules) {
  const Term ray = so::h(N("A"), N("B")), angle = so::w(N("C"), N("D"), N("E"));
  struct Case {
    const char* what;
    Developed plan;
    // Entries put into ort_kompl before the frame is made. In the case of the recorded chain,
    // hg(ray, angle) comes first with an empty chain and then with R1 and R2, and the midpoint
    // brings R2 again: n2 is 2, and no "w" is added for the angle.
    std::vector<std::pair<Term, std::vector<std::string>>> recorded;
    std::vector<std::string> ops;
    // n1 counts uses, not different operations. With a turn by an angle, its negation, its double
    // and its half, the cases show one use for the turn and one for the measurement: one point and
    // three such turns give 1 + 3 + 3 = 7, though ops has three entries.
    int n1, n2;
  };
  const Case cases[] = {
      {"a turned ray needs the angle measured",
       {O("P", so::punkt()), O("a", so::hg(ray, angle))}, {}, {"punkt", "hg", "w"}, 3, 0},
      {"its negation, twice and half of it too",
       {O("P", so::punkt()), O("a", so::hg(ray, so::neg(angle))), O("b", so::hg(ray, so::prod(so::z(2.0), angle))),
        O("c", so::hg(ray, so::prod(so::z(0.5), angle)))},
       {}, {"punkt", "hg", "w"}, 7, 0},
      {"three times an angle is no measured angle",
       {O("P", so::punkt()), O("a", so::hg(ray, so::prod(so::z(3.0), angle)))}, {}, {"punkt", "hg"}, 2, 0},
      {"a recorded chain stands for the measurement and counts its rules once",
       {O("P", so::punkt()), O("a", so::hg(ray, angle)), O("Q", so::mp(N("P"), N("A")))},
       {{so::hg(ray, angle), {}}, {so::hg(ray, angle), {"R1", "R2"}}, {so::mp(N("P"), N("A")), {"R2"}}},
       {"punkt", "hg", "mp"}, 3, 2},
      {"a circle whose radius is a length needs the length measured",
       {O("P", so::punktauf(N("k"))), O("k", so::kr(N("A"), so::l(N("B"), N("C"))))}, {}, {"punktauf", "kr", "l"}, 3, 0},
      {"an operation stands at its last use and counts every use",
       {O("P", so::punkt()), O("k", so::k(N("P"), N("A"))), O("Q", so::schnp(N("k"), N("g"))), O("m", so::k(N("Q"), N("A")))},
       {}, {"punkt", "schnp", "k"}, 4, 0},
      {"a free point after the unit step is an operation",
       {O("A", so::punkt()), O("1", so::norm(N("A"), N("B"), so::z(4))), O("B", so::punkt())}, {},
       {"norm", "punkt"}, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Chains recorded for one case would otherwise still be there for the next.
    contutor::locus_facts().clear();
    for (const auto& [def, chain] : c.recorded) record(def, chain);
    // Has to be checked before the frame is read: a refused plan keeps the former frame, so the
    // lines below would compare the previous case's values.
    ASSERT_TRUE(contutor::settaskframe(c.plan));
    const auto* fr = facts().picture.taskfr.get();
    ASSERT_TRUE(fr);
    EXPECT_EQ(fr->ops, c.ops);
    EXPECT_EQ(fr->n1, c.n1);
    EXPECT_EQ(fr->n2, c.n2);
  }
  EXPECT_TRUE(test_Tones().empty());
}

TEST_F(PlanShow, PlanWithoutFrameBeepsAndKeepsTheFrameAndTheHelpLine) {
  // A frame and a help line that none of the plans below would produce, so that any overwriting
  // shows.
  facts().picture.taskfr.set({"aufg", {"k"}, {}, 2, 1});
  kurzanweisung("before");
  struct Case {
    const char* what;
    Developed plan;
  };
  const Case cases[] = {
      {"an empty plan", {}},
      {"no free choice", {O("M", so::mp(N("A"), N("B")))}},
      {"a line has no category", {O("P", so::punkt()), O("g", so::g(N("A"), N("P")))}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the beep of the previous case would satisfy beeped().
    test_ClearTones();
    EXPECT_FALSE(contutor::settaskframe(c.plan));
    EXPECT_TRUE(beeped());
    EXPECT_EQ(facts().picture.taskfr.get()->ops, std::vector<std::string>{"k"});
    EXPECT_EQ(helpline(), "before");
  }
  // An operation whose construction word the language file lacks: the same.
  facts().language.rule.remove_all([](const fact::rule& r) { return r.a == "con" && r.b == "schnp"; });
  test_ClearTones();
  // The triangle needs kr and schnp. Only schnp has lost its word, and that is enough to refuse
  // the whole frame.
  EXPECT_FALSE(contutor::settaskframe(triangle()));
  EXPECT_TRUE(beeped());
  EXPECT_EQ(facts().picture.taskfr.get()->ops, std::vector<std::string>{"k"});
  EXPECT_EQ(helpline(), "before");
}

// ifnorm compares the first three entries in plan order, so it needs the list with its
// repetitions: once reduced to different operations, the two points could no longer be recognised.
TEST_F(PlanShow, UnitStepIsLeftOutOnlyAtTheStart) {
  using V = std::vector<std::string>;
  EXPECT_EQ(contutor::ifnorm({"punkt", "punkt", "norm", "kr", "schnp"}), (V{"kr", "schnp"}));
  EXPECT_EQ(contutor::ifnorm({"punkt", "punkt", "norm"}), V{});
  // The unit step stands second here, so nothing is dropped, although the list holds two points
  // and a norm.
  EXPECT_EQ(contutor::ifnorm({"punkt", "norm", "punkt"}), (V{"punkt", "norm", "punkt"}));
  EXPECT_EQ(contutor::ifnorm({"kr", "punkt", "punkt", "norm"}), (V{"kr", "punkt", "punkt", "norm"}));
  EXPECT_EQ(contutor::ifnorm({"punkt", "punkt"}), (V{"punkt", "punkt"}));
}

// ---- Plan dialog ---------------------------------------------------------------

TEST_F(PlanShow, DialogHeightFollowsTheNumberOfLines) {
  // Up to 12 lines the heights fit 24 + 8 * n, as in 24 + 8 * 12 = 120. From 13 lines on the
  // height stays at 104, what ten lines would get, so a longer plan has a lower dialog than one of
  // 12 lines.
  const std::pair<int, int> cases[] = {{0, 24}, {1, 32}, {3, 48}, {12, 120}, {13, 104}, {40, 104}};
  for (auto [n, h] : cases) EXPECT_EQ(contutor::get_depth(n), h) << n;
}

TEST_F(PlanShow, DialogListsThePlanUnderItsDegreesAndHandsBackTheAnswer) {
  const std::vector<std::string> lines = *contutor::plan_slist(triangle());
  struct Case {
    const char* what;
    std::function<void(Win)> act;
    PlanAnswer answer;
    // Only the request for another plan keeps the help line; the three ways of ending clear it.
    bool help_cleared;
  };
  const Case cases[] = {
      {"more", [](Win d) { test_PressText(d, transl("more")); }, PlanAnswer::next, false},
      {"cancel", [](Win d) { test_PressText(d, transl("cancel")); }, PlanAnswer::done, true},
      {"Esc", [](Win d) { test_Key(d, k_esc); }, PlanAnswer::done, true},
      {"the close box", [](Win d) { test_Close(d); }, PlanAnswer::done, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    task_figure_loaded();
    kurzanweisung("frame");
    std::vector<std::string> listed, buttons;
    std::string title;
    int default_id = 0;
    // The hook must be in place before demoplan is called, since the modal dialog has to be
    // answered before the call returns. It reads title, buttons and lines first, because act
    // closes the dialog.
    test_PushModalHook([&](Win dlg) {
      title = win_GetText(dlg);
      for (const auto& ctl : test_Controls(dlg)) {
        if (ctl.kind == wc_pushbutton) buttons.push_back(ctl.text);
        if (ctl.is_default) default_id = ctl.id;
      }
      // If the list box is not found, the loop does not run, and the comparison with lines below
      // reports it.
      Win list = win_GetCtlHandle(dlg, 192);
      for (int i = 0; list && i < lbox_CountAll(list); ++i) listed.push_back(lbox_GetItem(list, i));
      c.act(dlg);
    });
    EXPECT_EQ(contutor::demoplan("3", triangle(), lines), c.answer);
    EXPECT_EQ(title, transl("df") + " = 3");
    EXPECT_EQ(buttons, (std::vector<std::string>{transl("run"), transl("cancel"), transl("more")}));
    // The test of a run below relies on this default, as it answers with Enter.
    EXPECT_EQ(default_id, 1);
    EXPECT_EQ(listed, lines);
    EXPECT_TRUE(planner_facts().planboxlist.empty());
    EXPECT_EQ(helpline().empty(), c.help_cleared);
    // The task figure stays loaded.
    EXPECT_EQ(facts().session.draw_window.get()->win, winname::task_figure);
    EXPECT_TRUE(obj("P"));
  }
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

TEST_F(PlanShow, RunReplaysThePlanInTheDrawingWindowWithPseudoNamesPastItsOwn) {
  task_figure_loaded();
  // The counter at 4 makes genpsna give "5" to the unit step. The replay then happens in the
  // drawing, whose next pseudo name must be past the one the plan brought along: "6", not a second
  // "5".
  facts().picture.pseudoname.set({4});
  Developed plan = triangle();
  plan[2].name = genpsna();  // "5", from the task figure's counter
  plan[2].def = so::norm(N("A"), N("B"), so::z(4));
  test_PushModalHook([](Win dlg) { test_Key(dlg, k_enter); });
  EXPECT_EQ(contutor::demoplan("3", plan, *contutor::plan_slist(plan)), PlanAnswer::done);
  EXPECT_EQ(facts().session.draw_window.get()->win, winname::drawing);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "5", "d", "e", "C"}));
  // The next pseudo name of the drawing is a new one.
  EXPECT_EQ(genpsna(), "6");
  // The replay asks for the first free point.
  EXPECT_NE(helpline().find('A'), std::string::npos) << helpline();
  EXPECT_TRUE(planner_facts().planboxlist.empty());
}

TEST_F(PlanShow, RunEndsTheDemonstrationWhenTheTaskFigureCannotBeParked) {
  task_figure_loaded();
  // Without this directory the task figure cannot be put away, so the change to the drawing fails
  // after "run" was pressed.
  std::filesystem::remove_all(root / "USER");
  // Two dialogs come up in turn: the pushed hook answers the plan dialog, the one set below it the
  // note.
  test_PushModalHook([](Win dlg) { test_PressText(dlg, transl("run")); });
  test_SetModalHook([](Win dlg) { test_PressText(dlg, "OK"); });  // the note "Path not found"
  EXPECT_EQ(contutor::demoplan("3", triangle(), *contutor::plan_slist(triangle())), PlanAnswer::end);
  // The failed change must leave the task figure loaded, with P as its only object and nothing of
  // the plan replayed.
  EXPECT_EQ(facts().session.draw_window.get()->win, winname::task_figure);
  EXPECT_EQ(names(), std::vector<std::string>{"P"});
}

TEST_F(PlanShow, ClosedDrawingWindowEndsTheDialogStepWithANote) {
  task_figure_loaded();
  win_Destroy(zeichnung);
  std::vector<std::string> note;
  test_PushModalHook([&](Win dlg) {
    note = test_Texts(dlg);
    test_PressText(dlg, "OK");
  });
  EXPECT_EQ(contutor::demoplan("3", triangle(), {"A = point"}), PlanAnswer::end);
  // Exactly one dialog, the note: the plan dialog itself does not open without the drawing window.
  ASSERT_EQ(test_ShownDialogs().size(), 1u);
  EXPECT_NE(std::find(note.begin(), note.end(), *message_text("n", 2331, {})), note.end());
  EXPECT_TRUE(planner_facts().planboxlist.empty());
}

}  // namespace

namespace {

// The plan dialog shows its buttons' texts whole and every line of a short
// plan, in both languages.
class PlanDialogTexts : public TaskStage, public ::testing::WithParamInterface<const char*> {
 protected:
  std::string texts_from() const override { return GetParam(); }
};

TEST_P(PlanDialogTexts, ButtonsAndLinesAreShownWhole) {
  ASSERT_TRUE(contutor::switch_context(winname::drawing, winname::task_figure));
  const std::vector<std::string> lines = *contutor::plan_slist(triangle());
  bool checked = false;
  test_PushModalHook([&](Win dlg) {
    for (const TestCtlLayout& c : test_DialogLayout(dlg)) {
      // A text fits if its width is at most this room. Lines of a list box need 4 more, so a room
      // of 100 takes a line of up to 96.
      const int room = c.text_room.right - c.text_room.left;
      for (const std::string& t : c.texts)
        EXPECT_LE(test_TextWidth(c.win, t) + (c.kind == wc_lbox ? 4 : 0), room) << "\"" << t << "\" is cut";
      if (c.kind == wc_lbox) {
        // The six lines of the triangle must be visible at once, without scrolling.
        EXPECT_GE(c.rows, static_cast<int>(lines.size()));
      }
    }
    // The checks run inside the hook, so if no dialog opened, none of them would run and the test
    // would pass. This flag, tested after the call, prevents that.
    checked = true;
    test_Key(dlg, k_esc);
  });
  contutor::demoplan("3", triangle(), lines);
  EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(Languages, PlanDialogTexts, ::testing::Values("LANGUS", "LANGDE"));

}  // namespace
