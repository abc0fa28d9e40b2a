/*
 * Runs the message, instruction, question and choice services through modal dialogs that are
 * answered by script. A test queues its answers in a K1Dialogs before the call, then reads the
 * boxes recorded in shown. The fixture's hooks note help numbers and key codes instead of acting
 * on them, and a derived fixture adds a task window with a help line. The last two tests stand
 * alone and cover the note for terms that cannot be written, the beep and the cursor of a named
 * window.
 */
#include <gtest/gtest.h>

#include "dialog_answers.h"
#include "language_facts.h"
#include "kernel/hooks.h"
#include "kernel/message.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "platform/services.h"
#include "platform/toolbar.h"

namespace {

using namespace so;
using S = std::vector<std::string>;

// Message services through the real boxes, answered by the modal-dialog hook.
class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    k1_reset_facts();
    // Fresh hooks come first, since this assignment would also wipe the two recorders installed
    // below.
    kernel_hooks() = KernelHooks{};
    k1_mess("n", 10, {"%1"}, "Box of %1");
    k1_mess("a", 20, {"%1"}, "Point at %1");
    k1_mess("f", 30, {"%1"}, "Value of %1?");
    k1_mess("w", 40, {}, "Go on?");
    // These entries turn keys into captions. Keys without an entry, such as "retry" or "print",
    // appear on the buttons as they are.
    facts().language.lexicon.add(fact::lexicon{"hint", "Hint"});
    facts().language.lexicon.add(fact::lexicon{"yes", "Yes"});
    facts().language.lexicon.add(fact::lexicon{"no", "No"});
    facts().language.lexicon.add(fact::lexicon{"cancel", "Cancel"});
    facts().language.lexicon.add(fact::lexicon{"help", "Help"});
    kernel_hooks().helpMp = [this](int nr) {
      helps.push_back(nr);
      return true;
    };
    kernel_hooks().runChar = [this](int key) {
      keys.push_back(key);
      return true;
    };
  }
  // The recorders capture this, so they must be gone before the fixture object is destroyed.
  void TearDown() override { kernel_hooks() = KernelHooks{}; }
  std::vector<int> helps, keys;
};

TEST_F(Messages, BoxWithOkAlone) {
  K1Dialogs d;
  d.answer(K1Dialogs::press("OK"));
  // Help number 0 leaves out the "?" button, and the title key "hint" is shown through its lexicon
  // entry.
  EXPECT_TRUE(nachricht(10, 0, "hint", {n("A")}));
  ASSERT_EQ(d.shown.size(), 1u);
  EXPECT_EQ(d.shown[0].title, "Hint");
  EXPECT_TRUE(d.shown[0].has_text("Box of A"));
  EXPECT_EQ(d.shown[0].buttons(), (S{"OK"}));
  EXPECT_TRUE(helps.empty());
}

TEST_F(Messages, MissingOrFaultyTextShowsTheNoteInsteadOfTheBox) {
  // Message 1306 has no fact at all. Message 10 exists but has one placeholder, so neither zero
  // nor two objects fit it. Both cases end in a note box, and the call still returns true.
  for (auto objects : {std::vector<Term>{}, std::vector<Term>{n("A"), n("B")}}) {
    K1Dialogs d;
    d.answer(K1Dialogs::press("OK"));
    d.answer(K1Dialogs::press("OK"));
    EXPECT_TRUE(nachricht(1306, 0, "hint", objects));
    EXPECT_TRUE(nachricht(10, 0, "hint", objects));
    ASSERT_EQ(d.shown.size(), 2u);
  }
  K1Dialogs d;
  d.answer(K1Dialogs::press("OK"));
  EXPECT_TRUE(nachricht(1306, 0, "ari_error", {}));
  ASSERT_EQ(d.shown.size(), 1u);
  EXPECT_TRUE(d.shown[0].has_text("Nachricht 1306 fehlt oder fehlerhaft"));
  EXPECT_TRUE(d.unanswered().empty());
}

TEST_F(Messages, HelpButton) {
  struct Case {
    // A positive number goes to the help hook, while -1 sends key 331 to runChar instead. Escape
    // counts as "?" here, but closing the box counts as OK and opens nothing.
    int help_nr;
    K1Dialogs::Act act;
    std::vector<int> helps, keys;
  };
  const Case cases[] = {
      {3014, K1Dialogs::press("?"), {3014}, {}},
      {3014, K1Dialogs::key(k_esc), {3014}, {}},
      {3014, K1Dialogs::press("OK"), {}, {}},
      {3014, K1Dialogs::close(), {}, {}},
      {-1, K1Dialogs::press("?"), {}, {331}},
      {-1, K1Dialogs::key(k_esc), {}, {331}},
  };
  for (const Case& c : cases) {
    // The recorders belong to the fixture and would otherwise carry entries over from the previous
    // case.
    helps.clear();
    keys.clear();
    K1Dialogs d;
    d.answer(c.act);
    EXPECT_TRUE(nachricht(10, c.help_nr, "", {n("A")}));
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].title, "");
    EXPECT_EQ(d.shown[0].buttons(), (S{"OK", "?"}));
    EXPECT_EQ(helps, c.helps);
    EXPECT_EQ(keys, c.keys);
  }
  // The help that "?" opens fails: so does the message.
  kernel_hooks().helpMp = [](int) { return false; };
  K1Dialogs d;
  d.answer(K1Dialogs::press("?"));
  EXPECT_FALSE(nachricht(10, 5, "", {n("A")}));
  // With 0 the failing help plays no part; with 2 its false comes back as the result.
  EXPECT_TRUE(react(0, 5));
  EXPECT_FALSE(react(2, 5));
}

TEST_F(Messages, HelpOpensOnlyAfterTheBoxHasClosed) {
  // Starting at 99 makes the later check for 1 fail as well if the hook never runs.
  std::size_t open_at_help = 99;
  K1Dialogs d;
  kernel_hooks().helpMp = [&](int) {
    open_at_help = d.shown.size();
    // A box shown by the help is a box of its own, after the first.
    return nachricht(10, 0, "", {n("B")});
  };
  d.answer(K1Dialogs::press("?"));
  d.answer(K1Dialogs::press("OK"));
  EXPECT_TRUE(nachricht(10, 7, "", {n("A")}));
  EXPECT_EQ(open_at_help, 1u);
  ASSERT_EQ(d.shown.size(), 2u);
  EXPECT_TRUE(d.shown[1].has_text("Box of B"));
}

// Adds a task window with a bottom toolbar and stores its handle in the window facts. The
// instruction services write to item 179, which line() reads back.
class HelpLine : public Messages {
 protected:
  void SetUp() override {
    // The base setup resets the facts, so it has to run before the window handle is added to them.
    Messages::SetUp();
    task = vpi_CreateTaskWin(wsf_titlebar | wsf_close, [](Win, const Event&) { return false; }, Term::atom(at::no_menu),
                             winname::task, "TARVEK");
    ASSERT_NE(task, 0);
    facts().window.w_handle.add(fact::w_handle{winname::task, task});
    tb_help_line(task);
  }
  void TearDown() override {
    win_Destroy(task);
    Messages::TearDown();
  }
  static void tb_help_line(Win w) {
    toolbar_create(tb_bottom, 0xC0C0C0, w, {tb_text(178, tb_static, 160, 0, 0, 10, 0, ""), tb_text(179, tb_static, 640, 0, 0, 10, 0, "")});
  }
  std::string line() const { return test_ToolbarText(task, 179); }
  Win task = 0;
};

TEST_F(HelpLine, InstructionsAndTexts) {
  anweisung(20, {n("A")});
  EXPECT_EQ(line(), "Point at A");
  EXPECT_EQ(test_ToolbarText(task, 178), "");
  EXPECT_TRUE(clear_helpline());
  EXPECT_EQ(line(), "");
  // Writing the same text twice succeeds both times, and the line holds it once.
  EXPECT_TRUE(kurzanweisung("Running"));
  EXPECT_TRUE(kurzanweisung("Running"));
  EXPECT_EQ(line(), "Running");
  // A missing instruction shows the note and leaves the line as it was.
  K1Dialogs d;
  d.answer(K1Dialogs::press("OK"));
  anweisung(21, {});
  ASSERT_EQ(d.shown.size(), 1u);
  EXPECT_TRUE(d.shown[0].has_text("Anweisung 21 fehlt oder fehlerhaft"));
  EXPECT_EQ(line(), "Running");
}

// Without a task window there is no line to write to. Instruction 20 exists and fits its object,
// yet the same note appears, so the note also stands for a text that could not be displayed.
TEST_F(Messages, HelpLineWithoutTaskWindow) {
  EXPECT_FALSE(kurzanweisung("x"));
  EXPECT_FALSE(clear_helpline());
  K1Dialogs d;
  d.answer(K1Dialogs::press("OK"));
  anweisung(20, {n("A")});
  ASSERT_EQ(d.shown.size(), 1u);
  EXPECT_TRUE(d.shown[0].has_text("Anweisung 20 fehlt oder fehlerhaft"));
}

TEST_F(Messages, Questions) {
  // Asks question 30 with one scripted act and hands back the answer, the failure reason and a
  // copy of the boxes shown, because the dialog recorder ends with the call. The check on
  // unanswered() makes sure the act was really used up by a dialog.
  auto ask = [&](K1Dialogs::Act act, int help_nr = 0, std::string def = "dflt") {
    K1Dialogs d;
    d.answer(act);
    AskFailure why{};
    auto answer = anfrage(30, "Title", help_nr, {n("x")}, def, &why);
    EXPECT_TRUE(d.unanswered().empty());
    return std::tuple{answer, why, d.shown};
  };
  // OK keeps the default; typing replaces it, since it stands selected.
  {
    auto [answer, why, shown] = ask(K1Dialogs::press("OK"));
    EXPECT_EQ(answer, "dflt");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Title");
    EXPECT_TRUE(shown[0].has_text("Value of x?"));
    EXPECT_EQ(shown[0].buttons(), (S{"OK", "Cancel"}));
  }
  EXPECT_EQ(std::get<0>(ask([](Win dlg) {
              test_Type(dlg, "2.5");
              test_PressText(dlg, "OK");
            })),
            "2.5");
  EXPECT_EQ(std::get<0>(ask([](Win dlg) {
              test_Type(dlg, "7");
              test_Key(dlg, k_enter);
            })),
            "7");
  // An empty default confirmed with OK is a valid answer, an empty string and not a missing value.
  EXPECT_EQ(std::get<0>(ask(K1Dialogs::press("OK"), 0, "")), "");
  // Cancel, Escape and the close box all give the text "esc". An empty optional is thus left for
  // the cases where the question failed, and why tells help from a missing text.
  EXPECT_EQ(std::get<0>(ask(K1Dialogs::press("Cancel"))), "esc");
  EXPECT_EQ(std::get<0>(ask(K1Dialogs::key(k_esc))), "esc");
  EXPECT_EQ(std::get<0>(ask(K1Dialogs::close())), "esc");
  // The help button: the help opens and the question fails.
  {
    auto [answer, why, shown] = ask(K1Dialogs::press("Help"), 1102);
    EXPECT_FALSE(answer);
    EXPECT_EQ(why, AskFailure::help);
    EXPECT_EQ(helps, (std::vector<int>{1102}));
    // The Help button appears because the help number is not 0; the first question above passed 0
    // and had only OK and Cancel.
    EXPECT_EQ(shown[0].buttons(), (S{"OK", "Cancel", "Help"}));
  }
  // A missing text: the note, no dialog.
  K1Dialogs d;
  d.answer(K1Dialogs::press("OK"));
  AskFailure why{};
  // Number 31 has no text, so the one queued OK answers the note, not a question.
  EXPECT_FALSE(anfrage(31, "", 0, {}, "", &why));
  EXPECT_EQ(why, AskFailure::missing);
  ASSERT_EQ(d.shown.size(), 1u);
  EXPECT_TRUE(d.shown[0].has_text("Anfrage 31 fehlt oder fehlerhaft"));
}

TEST_F(Messages, ButtonChoices) {
  struct Case {
    S keys;
    K1Dialogs::Act act;
    S buttons;
    // Position of the chosen button among the keys, counted from 0. An empty key makes no button:
    // "yes", "no", "" shows two. Escape takes the last button shown, so it gives 1 there and 2 for
    // "ok", "print", "file", where the close box gives 0.
    int index;
  };
  const Case cases[] = {
      {{"yes", "no", ""}, K1Dialogs::press("Yes"), {"Yes", "No"}, 0},
      {{"yes", "no", ""}, K1Dialogs::press("No"), {"Yes", "No"}, 1},
      {{"yes", "no", ""}, K1Dialogs::key(k_esc), {"Yes", "No"}, 1},
      // The close box is the safe answer: No, Cancel, OK.
      {{"yes", "no", ""}, K1Dialogs::close(), {"Yes", "No"}, 1},
      {{"no", "yes"}, K1Dialogs::close(), {"No", "Yes"}, 0},
      {{"retry", "drop", "cancel"}, K1Dialogs::close(), {"retry", "drop", "Cancel"}, 2},
      {{"ok", "print", "file"}, K1Dialogs::close(), {"ok", "print", "file"}, 0},
      {{"no", "yes"}, K1Dialogs::press("Yes"), {"No", "Yes"}, 1},
      {{"ok", "print", "file"}, K1Dialogs::key(k_esc), {"ok", "print", "file"}, 2},
  };
  for (const Case& c : cases) {
    K1Dialogs d;
    d.answer(c.act);
    EXPECT_EQ(auswahl(40, "Choose", {}, c.keys), c.index);
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].title, "Choose");
    EXPECT_TRUE(d.shown[0].has_text("Go on?"));
    EXPECT_EQ(d.shown[0].buttons(), c.buttons);
  }
  K1Dialogs d;
  d.answer(K1Dialogs::press("OK"));
  // A missing text gives an empty optional, which must not be confused with index 0, the first
  // button.
  EXPECT_FALSE(auswahl(41, "", {}, {"yes", "no"}));
  ASSERT_EQ(d.shown.size(), 1u);
  EXPECT_TRUE(d.shown[0].has_text("auswahl 41 fehlt oder fehlerhaft"));
}

}  // namespace

namespace {

// A relation that fits no known form is returned as "****", and a note shows the term itself.
// Pieces that can be written are: the segment from A to B becomes AB, while s(C, 1) stays in term
// form because its second part is a number.
TEST(RelationTextNote, UnmatchedTermShowsItsKnownPiecesInTheNotation) {
  k1_reset_facts();
  K1Dialogs d;
  d.answer(K1Dialogs::press("OK"));
  EXPECT_EQ(rel_string(so::kgr(so::s(so::n("A"), so::n("B")), so::s(so::n("C"), so::z(1.0)))), "****");
  ASSERT_EQ(d.shown.size(), 1u);
  EXPECT_EQ(d.shown[0].title, "message");
  EXPECT_TRUE(d.shown[0].has_text("kgr(AB, s(C, 1))"));
  // Each unmatched side of an equation shows its own note.
  K1Dialogs e;
  e.answer(K1Dialogs::press("OK"));
  // Only the left side is unmatched. The right side is written as 3, so a single note appears.
  EXPECT_EQ(rel_string(so::equ(so::l(so::n("A"), so::n("B")), so::z(3.0))), "**** = 3");
  EXPECT_EQ(e.shown.size(), 1u);
  EXPECT_TRUE(e.unanswered().empty());
}

}  // namespace

namespace {

TEST(ScreenAndSound, BeepAndCursorOfANamedWindow) {
  k1_reset_facts();
  // Tones recorded earlier are dropped so that the comparison sees just this beep.
  test_ClearTones();
  shortbeep();
  EXPECT_EQ(test_Tones(), (std::vector<Tone>{{1000, 100}}));
  Win task = vpi_CreateTaskWin(wsf_titlebar | wsf_close, [](Win, const Event&) { return false; },
                               Term::atom(at::no_menu), winname::task, "TARVEK");
  Win draw = win_Create(w_toplevel, Rct{0, 0, 200, 100}, "Drawing", task, wsf_titlebar, [](Win, const Event&) { return false; });
  // The cross differs from the arrow set below, so both the refused and the successful change can
  // be seen.
  cursor_Set(draw, crs_cross);
  // The window exists, but no fact ties it to the name yet, so the call returns false and the
  // cursor stays a cross.
  EXPECT_FALSE(setCursor(winname::drawing, crs_arrow));
  EXPECT_EQ(cursor_Get(draw), crs_cross);
  facts().window.w_handle.add(fact::w_handle{winname::drawing, draw});
  EXPECT_TRUE(setCursor(winname::drawing, crs_arrow));
  EXPECT_EQ(cursor_Get(draw), crs_arrow);
  win_Destroy(task);
}

}  // namespace
