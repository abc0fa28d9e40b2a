// The drawing window through its handler: dragging every kind of base object,
// selection and stepping ending at a click, the Alt trace, and the keyboard
// table of runChar.
#include <gtest/gtest.h>

#include "kernel/hooks.h"
#include "platform/draw.h"
#include "platform/testhooks.h"
#include "platform/window.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "workspace/loci.h"
#include "workspace/drawing.h"
#include "workspace/vary.h"
#include "workspace/wshooks.h"
#include "figure_facts.h"
#include "kernel/winnames.h"

using namespace ws1;
using strings = std::vector<std::string>;

namespace {

// Drives win_zeichnung_eh with made-up mouse, key and size events and then checks the facts, the
// values of the figure and the state of the window. SetUp lays out fresh facts and a 640 by 480
// window that the tests share through the fixture. A drag has to arrive as press, move onto the
// object, move to the target, release, because the object is picked by the first move that hits
// one. Key tests either call runChar directly or pass a chr event through send. The replay test
// uses win_SendEvent instead, so that the handler the window has at that moment gets the event.
class DrawWin : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all();
    facts().config.sys.set({"tarvek"});
    facts().config.wincol.add({winname::drawing, 0xFFFFFF});
    facts().config.checkbstate.add({"capital_letters", 1});
    facts().config.checkbstate.add({"lower_letters", 1});
    facts().session.draw_window.set({winname::drawing});
    win_ = win_Create(w_toplevel, Rct{0, 0, 640, 480}, winname::drawing, 0, 0, win_zeichnung_eh);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a window
    // handle of 0.
    ASSERT_NE(win_, 0);
    boxes_ = 0;
    // Closes a modal box as soon as it opens, since nobody is there to answer it, and counts it.
    // Tests that expect a message compare boxes_ instead of reading the text.
    test_SetModalHook([this](Win dlg) {
      ++boxes_;
      test_Close(dlg);
    });
  }
  void TearDown() override {
    win_Destroy(win_);
    clear_all();
  }
  // Calls the handler directly, past the window's own dispatch, so the result is the handler's own
  // answer: true for an event it took, false for one it left.
  bool send(const Event& e) { return win_zeichnung_eh(win_, e); }
  // The place of the press does not choose the object; pick does. Callers may therefore press on
  // empty ground, but pick must lie close to the object. All four events must be taken, so a pick
  // that misses already fails at the first move.
  void drag(Pnt press, Pnt pick, Pnt to) {
    EXPECT_TRUE(send(ev::mousedown(press.x, press.y)));
    EXPECT_TRUE(send(ev::mousemove(pick.x, pick.y)));
    EXPECT_TRUE(send(ev::mousemove(to.x, to.y)));
    EXPECT_TRUE(send(ev::mouseup(to.x, to.y)));
  }

  Win win_ = 0;
  int boxes_ = 0;
};

TEST_F(DrawWin, CreateRegistersTheWindowAndItsStrip) {
  const auto& h = facts().window.w_handle;
  // SetUp never adds this fact itself, so finding it shows that creating the window registers it.
  EXPECT_TRUE(h.any([&](const fact::w_handle& f) { return f.name == winname::drawing && f.win == win_; }));
  const fact::w_handle* strip = h.find([](const fact::w_handle& f) { return f.name == winname::measure; });
  ASSERT_NE(strip, nullptr);
  // The strip is measured after a size event: it must lie at the top, 25 high and as wide as the
  // client area.
  send(ev::size(640, 480));
  Rct r = win_GetOuterRect(strip->win);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom - r.top, 25);
  EXPECT_EQ(r.right - r.left, win_GetClientRect(win_).right);
  EXPECT_TRUE(send(ev::closerequest()));  // refused with a short beep
  EXPECT_TRUE(win_IsValid(win_));
}

// One row of the drag table: the object's definition and starting value, the two pointer places
// after the press, and the value expected at the end.
struct DragCase {
  const char* what;
  Term def, val;
  Pnt pick, to;
  Term expected;
};

// A free point jumps to the pointer, while the other kinds shift by the pointer's way from pick to
// target. The point picked at (103,104) ends exactly at (150,161). The line picked at (105,300)
// and taken to (205,310) moves by (100,10), so its anchor goes from (100,100) to (200,110) and its
// direction stays (0,1).
TEST_F(DrawWin, DraggingEachKindOfBaseObject) {
  const DragCase cases[] = {
      {"free point", so::punkt(), ao::p(100, 100), {103, 104}, {150, 161}, ao::p(150, 161)},
      {"free line", so::gerade(), ao::g(100, 100, 0, 1), {105, 300}, {205, 310}, ao::g(200, 110, 0, 1)},
      {"free ray", so::halbgerade(), ao::h(100, 100, 100, 0), {130, 102}, {230, 152}, ao::h(200, 150, 100, 0)},
      {"free circle", so::kreis(), ao::k(100, 100, 50), {150, 100}, {250, 100}, ao::k(200, 100, 50)},
  };
  for (const auto& c : cases) {
    // Starts each row with a figure that holds just its own X. The reset also drops what SetUp and
    // the window's creation stored, so the two window facts are put back by hand.
    reset_all();
    facts().session.draw_window.set({winname::drawing});
    facts().window.w_handle.add({winname::drawing, win_});
    add_obj("X", c.def, c.val);
    drag({500, 400}, c.pick, c.to);
    EXPECT_EQ(find("X")->val, c.expected) << c.what << " " << find("X")->val.debug();
    // After the release nothing of the drag may remain: no status, no mouse capture, and the arrow
    // cursor again.
    EXPECT_TRUE(vary_work().vary_status.empty()) << c.what;
    EXPECT_EQ(win_GetCapture(), 0) << c.what;
    EXPECT_EQ(cursor_Get(win_), crs_arrow) << c.what;
  }
}

TEST_F(DrawWin, ATriangleVertexDraggedTakesItsCircumcentreAlong) {
  add_obj("A", so::punkt(), ao::p(100, 300));
  add_obj("B", so::punkt(), ao::p(300, 300));
  add_obj("C", so::punkt(), ao::p(200, 100));
  add_obj("m", so::ms(so::n("A"), so::n("B")), ao::g(200, 300, 0, 1));
  add_obj("M", so::mp(so::n("A"), so::n("C")), ao::p(150, 200));
  // C lands on the pointer at (200,50). M must be recomputed from it as the point halfway to A:
  // (100+200)/2 = 150 and (300+50)/2 = 175.
  drag({0, 0}, {201, 101}, {200, 50});
  EXPECT_EQ(find("C")->val, ao::p(200, 50));
  EXPECT_EQ(find("M")->val, ao::p(150, 175));
}

TEST_F(DrawWin, PickRulesAndRefusals) {
  add_obj("7", so::punkt(), ao::p(100, 100));             // a traced point: never grabbed
  add_obj("g1", so::gerade(), ao::g(100, 0, 0, 1));
  add_obj("A", so::punkt(), ao::p(300, 300));
  facts().picture.hidden.add({"A"});
  EXPECT_FALSE(send(ev::mousedown(10, 10, 0, mouse_right)));
  EXPECT_TRUE(send(ev::mousedown(10, 10)));
  EXPECT_FALSE(send(ev::mousedown(10, 10)));  // a press is pending
  EXPECT_FALSE(send(ev::mousemove(500, 10)));  // nothing hit: still pressed
  EXPECT_TRUE(send(ev::mousemove(101, 100)));  // the line, not the numeral point
  EXPECT_EQ(vary_work().varpoint.get()->name, "g1");
  // The capture is taken when an object is picked, not at the press.
  EXPECT_EQ(win_GetCapture(), win_);
  EXPECT_FALSE(send(ev::mousemove(101, 100)));  // same place: nothing to do
  EXPECT_TRUE(send(ev::mouseup(101, 100)));
  EXPECT_TRUE(send(ev::mousedown(0, 0)));
  EXPECT_TRUE(send(ev::mousemove(305, 300)));  // a hidden point is grabbed
  EXPECT_EQ(vary_work().varpoint.get()->name, "A");
  EXPECT_TRUE(send(ev::mouseup(305, 300)));
  EXPECT_TRUE(send(ev::mousedown(0, 0)));
  EXPECT_FALSE(send(ev::mouseup(0, 0)));  // nothing picked: fails, no state left
  EXPECT_TRUE(vary_work().vary_status.empty());
}

TEST_F(DrawWin, APointOnALineFollowsTheFootOfThePerpendicular) {
  // The line is y = 100, so the pointer at (80,160) has its foot at (80,100); the 60 units across
  // the line are lost.
  add_obj("g1", so::gerade(), ao::g(0, 100, 100, 0));
  add_obj("P", so::punktauf(so::n("g1")), ao::p(50, 100));
  drag({0, 0}, {52, 103}, {80, 160});
  EXPECT_EQ(find("P")->val, ao::p(80, 100)) << find("P")->val.debug();
}

TEST_F(DrawWin, ClickEndsSelectionFirstThenStepping) {
  add_obj("n", so::zahl(), ao::r(1));
  // No object of this name exists here; the test needs just a selection that is not empty.
  select("A");
  facts().session.vardif.set({"n", 1.0});
  EXPECT_TRUE(send(ev::mousedown(5, 5, mod_alt)));
  EXPECT_TRUE(facts().session.selected.empty());
  EXPECT_NE(facts().session.vardif.get(), nullptr);
  EXPECT_FALSE(facts().session.not_clear_screen.on());  // no trace starts
  send(ev::mouseup(5, 5));
  // With the selection gone, the same click now ends the stepping and also starts the trace.
  send(ev::mousedown(5, 5, mod_alt));
  EXPECT_EQ(facts().session.vardif.get(), nullptr);
  EXPECT_TRUE(facts().session.not_clear_screen.on());
}

TEST_F(DrawWin, AltDragHidesNamesUntilTheMouseUp) {
  facts().language.mess.add({"z", 1002, {}, "trace"});
  send(ev::mousedown(5, 5, mod_alt));
  // Looks the switch up anew at each call, so a change made by an event is seen. The result is
  // dereferenced untested, so pass only names that SetUp has added.
  auto state = [](const char* n) {
    return facts().config.checkbstate.find([&](const fact::checkbstate& c) { return c.name == n; })->state;
  };
  EXPECT_EQ(state("capital_letters"), 0);
  EXPECT_EQ(state("lower_letters"), 0);
  send(ev::mouseup(5, 5));
  EXPECT_EQ(state("capital_letters"), 1);
  EXPECT_EQ(state("lower_letters"), 1);
  EXPECT_FALSE(facts().session.not_clear_screen.on());
}

TEST_F(DrawWin, WhileALocusRunsOnlyEscGetsThrough) {
  loci_facts().locus_running.set({});
  add_obj("A", so::punkt(), ao::p(100, 100));
  EXPECT_TRUE(send(ev::mousedown(100, 100)));
  EXPECT_TRUE(vary_work().vary_status.empty());  // the click is ignored
  EXPECT_TRUE(send(ev::chr(k_right)));
  EXPECT_EQ(find("A")->val, ao::p(100, 100));  // so is the key
  // The inverting draw mode is what marks a running step here: Esc then raises the escape flag,
  // whereas in copy mode it ends the loci at once.
  win_SetDrawMode(win_, dm_not);
  EXPECT_TRUE(send(ev::chr(k_esc)));
  EXPECT_TRUE(facts().session.escape.on());
  win_SetDrawMode(win_, dm_copypen);
  test_ClearTones();
  EXPECT_TRUE(send(ev::chr(k_esc)));  // outside a running step: long beep, loci forgotten
  EXPECT_EQ(test_Tones(), (std::vector<Tone>{{1000, 500}}));
  EXPECT_FALSE(loci_facts().locus_running.on());
}

// ---- the keyboard table ------------------------------------------------------

TEST_F(DrawWin, ArrowKeysSteppingMarksLabelsThenTheView) {
  add_obj("A", so::punkt(), ao::p(100, 100));
  add_obj("n", so::zahl(), ao::r(1));
  facts().picture.angle.add({"angle_w", 50, -5, 5, 0, 0, 0});
  facts().picture.tpos.add({"A", 0, 0, 0, 0});
  facts().session.vardif.set({"n", 0.5});
  select("angle_w");
  // Stepping takes the up key even though a mark is selected: 1 + 0.5 = 1.5. The right key still
  // reaches the mark.
  EXPECT_TRUE(runChar(k_up));  // steps the number
  EXPECT_EQ(find("n")->val, ao::r(1.5));
  EXPECT_TRUE(runChar(k_right));  // moves the mark's text
  EXPECT_EQ(facts().picture.angle[0].a, -4);
  EXPECT_TRUE(runChar(k_pgup));
  EXPECT_EQ(facts().picture.angle[0].radius, 52);
  // Stepping has to end first, or the next up key would change the number instead of the label.
  facts().session.vardif.clear();
  facts().session.selected.clear();
  select("A");
  EXPECT_TRUE(runChar(k_up));  // moves the label
  EXPECT_EQ(facts().picture.tpos[0].d, 3.0);
  EXPECT_EQ(find("A")->val, ao::p(100, 100));
  EXPECT_TRUE(runChar(k_pgup));  // no mark: turns the view
  EXPECT_NE(find("A")->val, ao::p(100, 100));
  facts().session.selected.clear();
  // A copy taken after the turn, because A has already left (100,100) and the next key changes its
  // value again.
  const Term before = find("A")->val;
  EXPECT_TRUE(runChar(k_right));
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ao::match_p(before, x0, y0);
  ao::match_p(find("A")->val, x1, y1);
  EXPECT_EQ(x1 - x0, 20.0);
}

TEST_F(DrawWin, EscPrecedenceAndTheSingleStopFlag) {
  facts().session.vardif.set({"n", 1.0});
  facts().session.drule.set({"r1"});
  // The construction input's end of a rule demonstration, as it installs it.
  const WorkspaceHooks hooks = workspace_hooks();
  // Stands in for the real hook so that Esc has a demonstration to end; the saved table is put
  // back at the end of the test.
  workspace_hooks().reset_demorul = [] {
    facts().session.drule.clear();
    return true;
  };
  EXPECT_TRUE(runChar(k_esc));  // ends the demonstration only
  EXPECT_EQ(facts().session.drule.get(), nullptr);
  EXPECT_NE(facts().session.vardif.get(), nullptr);
  EXPECT_FALSE(facts().session.escape.on());
  EXPECT_TRUE(runChar(k_esc));  // ends the stepping
  EXPECT_EQ(facts().session.vardif.get(), nullptr);
  EXPECT_FALSE(facts().session.escape.on());
  // Nothing is left to end, so this press raises the escape flag. The next one must not add a
  // second fact.
  EXPECT_TRUE(runChar(k_esc));
  EXPECT_TRUE(runChar(k_esc));
  EXPECT_EQ(facts().session.escape.size(), 1u);
  workspace_hooks() = hooks;
}

TEST_F(DrawWin, KeysNoRuleTakesAndTheInfoMode) {
  for (int key : std::vector<int>{k_ctrl_left, k_ctrl_right, k_ctrl_home, k_ctrl_end, 97, 55, k_tab})
    EXPECT_FALSE(runChar(key)) << key;  // Tab: no command recorded yet
  facts().config.sys.set({"zivexpert"});
  EXPECT_FALSE(runChar(k_f2));
  EXPECT_TRUE(runChar(k_f6));
  EXPECT_TRUE(facts().session.enter_infomod.on());
  EXPECT_TRUE(runChar(11));  // Ctrl+K: switched off, with the note "out"
  EXPECT_FALSE(facts().session.enter_infomod.on());
  EXPECT_EQ(boxes_, 1);
}

TEST_F(DrawWin, FunctionKeysGoToTheHelpAndTheSaveOfTheMode) {
  const WorkspaceHooks hooks = workspace_hooks();
  const KernelHooks khooks = kernel_hooks();
  std::string called;
  // No row of the table expects a "help" text, so a key that went to a single help page would show
  // up as a mismatch.
  kernel_hooks().helpMp = [&](int id) {
    called = "help " + std::to_string(id);
    return true;
  };
  // The comma operator stores the name and then returns true, so the command reports success.
  shell::add_command(1013, [&] { return called = "savepict", true; });
  shell::add_command(1068, [&] { return called = "input_output", true; });
  workspace_hooks().k_hilfe = [&] { return called = "k_hilfe", true; };
  shell::add_command(2013, [&] { return called = "savetask", true; });
  // The id is captured by value, since the loop variable is gone by the time the command runs.
  for (int id : {1073, 2073, 3073, 4073})
    shell::add_command(id, [&called, id] { return called = "contents " + std::to_string(id), true; });
  // called is the text the reached hook or command leaves behind, empty when none was reached;
  // boxes counts the messages shown.
  struct Case {
    const char* mode;
    bool task;
    int key;
    bool handled;
    const char* called;
    int boxes;
  };
  const Case cases[] = {
      {"zivcon", true, k_f1, true, "k_hilfe", 0},     {"zivproof", true, k_f1, true, "", 1},
      // Outside a tutored task: the mode's help file at its contents, not the Tutorial entry's page.
      {"tarvek", true, k_f1, true, "contents 1073", 0},   {"zivexpert", false, k_f1, true, "contents 2073", 0},
      {"zivcon", false, k_f1, true, "contents 3073", 0},  {"zivproof", false, k_f1, true, "contents 4073", 0},
      {"tarvek", false, k_f2, true, "savepict", 0},   {"zivcon", true, k_f2, true, "savetask", 0},
      {"zivproof", true, k_f2, false, "", 0},         {"zivexpert", false, k_f3, true, "input_output", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.key));
    facts().config.sys.set({c.mode});
    if (c.task)
      facts().picture.aufg.set({{}, {}});
    else
      facts().picture.aufg.clear();
    called.clear();
    boxes_ = 0;
    EXPECT_EQ(send(ev::chr(c.key)), c.handled);
    EXPECT_EQ(called, c.called);
    EXPECT_EQ(boxes_, c.boxes);  // message 3110 of the proof tutor
  }
  shell::reset_commands();
  workspace_hooks() = hooks;
  kernel_hooks() = khooks;
}

TEST_F(DrawWin, EndThenHomeScalesBy1Point5Then0Point6667) {
  runChar(k_end);
  runChar(k_home);
  // The two factors do not cancel: 26 * 1.5 = 39, and 39 * 0.6667 = 26.0013. The product is
  // written in the order of the keys so that the exact comparison of doubles holds.
  EXPECT_EQ(facts().picture.streckfaktor.get()->f, 26.0 * 1.5 * 0.6667);
}

}  // namespace

TEST_F(DrawWin, AReplayInTheDrawingWindowAsksForEveryPointAndGivesTheWindowBack) {
  // The program as it starts: the drawing window's own handler is known, so a
  // borrowing dialogue can give it back.
  const ShellHooks shooks = shell::hooks();
  const KernelHooks hooks = kernel_hooks();
  workspace_install();
  facts().window.w_handle.add({winname::drawing, win_});
  facts().config.pen_basobj.set({Pen{1, 0, 0x0000FF}});
  facts().config.pen_conobj.set({Pen{1, 0, 0xFF0000}});
  facts().config.point_shape.set({"square"});
  add_obj("A", so::punkt(), ao::p(100, 100));
  add_obj("B", so::punkt(), ao::p(300, 100));
  // Returns while the replay still waits for its first click; the points are then asked for one by
  // one.
  ASSERT_TRUE(run_prog());
  EXPECT_TRUE(replay_waiting());
  // send would call the drawing handler itself and miss the replay, which has borrowed the window.
  win_SendEvent(win_, ev::mousedown(50, 60));
  EXPECT_TRUE(replay_waiting()) << "the replay must go on to B";
  win_SendEvent(win_, ev::mousedown(250, 260));
  EXPECT_FALSE(replay_waiting());
  EXPECT_EQ(find("A")->val, ao::p(50, 60));
  EXPECT_EQ(find("B")->val, ao::p(250, 260));
  // The window has its own handler again: a drag moves B.
  win_SendEvent(win_, ev::mousedown(0, 0));
  win_SendEvent(win_, ev::mousemove(251, 261));
  win_SendEvent(win_, ev::mousemove(280, 270));
  win_SendEvent(win_, ev::mouseup(280, 270));
  EXPECT_EQ(find("B")->val, ao::p(280, 270));
  // Puts the commands and both hook tables back, so that tests run later in the same process do
  // not see this installation.
  shell::reset_commands();
  shell::hooks() = shooks;
  kernel_hooks() = hooks;
}
