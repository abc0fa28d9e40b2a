// The program window's lines and handler, and the notebook's load and save.
#include <gtest/gtest.h>

#include "kernel/message.h"
#include "platform/edit.h"
#include "platform/testhooks.h"
#include "platform/window.h"
#include "workspace/editor.h"
#include "workspace/wshooks.h"
#include "figure_facts.h"
#include "kernel/winnames.h"

using namespace ws1;
using strings = std::vector<std::string>;

namespace {

// Opens and closes the program window and the notebook by calling program() and notebook() in
// turn, and checks their text and key handling. Closing the program window drops its text, while
// closing the notebook stores it in the picture's note unless only a shortened note was shown.
// Handles are looked up again after each opening, and 0 means closed. Commands behind the keys are
// replaced through workspace_hooks, which are emptied after each test because their lambdas refer
// to its locals.
class Editors : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all();
    // Its handler does nothing, so unlike a real drawing window it opens no strip, and its handle
    // is registered by hand.
    draw_ = win_Create(w_toplevel, Rct{0, 0, 640, 480}, winname::drawing, 0, 0, [](Win, const Event&) { return false; });
    facts().window.w_handle.add({winname::drawing, draw_});
    facts().session.draw_window.set({winname::drawing});
    facts().config.checkbstate.add({"program_readonly", 0});
    facts().config.sys.set({"tarvek"});
  }
  void TearDown() override {
    win_Destroy(draw_);
    workspace_hooks() = {};
    clear_all();
  }
  Win window(const char* name) {
    const fact::w_handle* h = facts().window.w_handle.find([&](const fact::w_handle& f) { return f.name == name; });
    return h ? h->win : 0;
  }
  Win draw_ = 0;
};

TEST_F(Editors, ProgramLinesForEachKindOfStep) {
  add_obj("A", so::punkt(), ao::p(0, 0));
  add_obj("B", so::punkt(), ao::p(5, 0));
  add_obj("s", so::s(so::n("A"), so::n("B")), ao::polya({0, 0, 5, 0}));
  add_obj("1", so::mp(so::n("A"), so::n("B")), ao::p(2.5, 0));
  facts().picture.kschr.add({"stored", "s", {"s"}});          // current definition shown
  facts().picture.kschr.add({"one", "1", {"1"}});             // pseudo name: definition alone
  facts().picture.kschr.add({"mac(A)", "mac(A)", {"A"}});     // macro call: stored line
  facts().picture.kschr.add({"proc(A)", "A", {"nil"}});       // procedure: stored line
  facts().picture.kschr.add({"gone = x", "gone", {"gone"}});  // object removed: stored line
  facts().picture.kschr.add({"two", "A", {"A", "B"}});        // several names: stored line
  const strings lines = get_program();
  ASSERT_EQ(lines.size(), 6u);
  // rfind with position 0 tests for a prefix. The line was rebuilt from the object's definition,
  // or it would read "stored".
  EXPECT_EQ(lines[0].rfind("s = ", 0), 0u);
  // "s = " has four characters, so something must follow it.
  EXPECT_GT(lines[0].size(), 4u);
  EXPECT_EQ(lines[1].find('='), std::string::npos);
  EXPECT_EQ((strings{lines[2], lines[3], lines[4], lines[5]}), (strings{"mac(A)", "proc(A)", "gone = x", "two"}));
  // Each line ends in a newline, the last one too; no lines give an empty text.
  EXPECT_EQ(prog_text({"a", "b", "c"}), "a\nb\nc\n");
  EXPECT_EQ(prog_text({}), "");
}

TEST_F(Editors, ProgramWindowOpensClosesAndFollowsTheConstruction) {
  add_obj("A", so::punkt(), ao::p(0, 0));
  add_step("A", "A = punkt");
  int resets = 0;
  workspace_hooks().reset_keyinput = [&] { ++resets; };
  ASSERT_TRUE(program());
  Win w = window(winname::program);
  ASSERT_NE(w, 0);
  const std::string first = get_program()[0] + "\n";
  EXPECT_EQ(edit_GetText(w), first);
  prog_addLine("B = punkt");
  EXPECT_EQ(edit_GetText(w), first + "B = punkt\n");
  facts().session.draw_window.set({winname::task_figure});
  // Adding a line is tied to the loaded context, so steps of the task figure do not get into this
  // window.
  prog_addLine("C = punkt");  // not the drawing window's construction
  EXPECT_EQ(edit_GetText(w), first + "B = punkt\n");
  prog_update();
  // The update rebuilds the text from the recorded steps. "B = punkt" was only added as text and
  // has no step, so it disappears.
  EXPECT_EQ(edit_GetText(w), first);
  ASSERT_TRUE(program());  // toggled shut, typed input discarded
  EXPECT_EQ(window(winname::program), 0);
  EXPECT_EQ(resets, 1);
}

TEST_F(Editors, ClearingTheProgramLeavesTheClipboardAlone) {
  ASSERT_TRUE(program());
  Win w = window(winname::program);
  edit_SetText(w, "mine");
  // Positions count from 1 and the end is not included: 1 to 5 covers the four letters of "mine".
  edit_SetSelection(w, 1, 5);
  edit_Copy(w);
  edit_SetText(w, "A = punkt\n");
  prog_clear();
  EXPECT_EQ(edit_GetText(w), "");
  // Had prog_clear emptied the window by cutting, the paste would bring back "A = punkt".
  edit_Paste(w);
  EXPECT_EQ(edit_GetText(w), "mine");
}

TEST_F(Editors, ProgramWindowKeys) {
  ASSERT_TRUE(program());
  Win w = window(winname::program);
  int runs = 0, helps = 0;
  // The comma operator counts the call and then returns true, which tells the handler that the
  // command was carried out.
  workspace_hooks().get_Prog_Text = [&](Win) { return ++runs, true; };
  workspace_hooks().k_hilfe = [&] { return ++helps, true; };
  EXPECT_TRUE(win_prog_eh(w, ev::chr(k_enter)));
  EXPECT_EQ(runs, 1);
  facts().config.sys.set({"zivcon"});
  // True with the text unchanged: the key is used up, so the edit control does not insert a line
  // break in this mode.
  EXPECT_TRUE(win_prog_eh(w, ev::chr(k_enter, mod_shift)));  // swallowed
  EXPECT_EQ(edit_GetText(w), "");
  facts().config.sys.set({"tarvek"});
  EXPECT_TRUE(win_prog_eh(w, ev::chr(k_enter, mod_shift)));
  EXPECT_EQ(edit_GetText(w), "\n");
  // F1 is tried with a task present and the file type .KON, both set before the key is sent.
  facts().picture.aufg.set({{}, {}});
  facts().config.filetype.set({".KON"});
  EXPECT_TRUE(win_prog_eh(w, ev::chr(k_f1)));
  EXPECT_EQ(helps, 1);
  // False leaves an event to the edit control; a letter, these menu numbers and this right click
  // are not the handler's own.
  EXPECT_FALSE(win_prog_eh(w, ev::chr('a')));
  EXPECT_FALSE(win_prog_eh(w, ev::menu(99)));
  EXPECT_FALSE(win_prog_eh(w, ev::menu(110)));
  EXPECT_FALSE(win_prog_eh(w, ev::mousedown(5, 5, mod_shift, mouse_right)));
  EXPECT_TRUE(win_prog_eh(w, ev::closerequest()));
  EXPECT_EQ(window(winname::program), 0);
}

TEST_F(Editors, NotebookKeepsTheTypedNote) {
  ASSERT_TRUE(notebook());
  Win w = window(winname::notebook);
  ASSERT_NE(w, 0);
  edit_SetText(w, "my note");
  ASSERT_TRUE(notebook());  // stored and closed
  EXPECT_EQ(window(winname::notebook), 0);
  EXPECT_EQ(notebook_getText(), "my note");
  ASSERT_TRUE(notebook());
  w = window(winname::notebook);
  EXPECT_EQ(edit_GetText(w), "my note");
  // Seven characters, and positions count from 1, so 8 lies behind the last one.
  EXPECT_EQ(edit_GetPos(w), 8);  // the caret at the end
  edit_SetText(w, "closed by its box");
  win_notebook_eh(w, ev::closerequest());
  EXPECT_EQ(window(winname::notebook), 0);
  EXPECT_EQ(notebook_getText(), "closed by its box");
  // The drawing window goes and takes the notebook with it: the text is kept.
  ASSERT_TRUE(notebook());
  edit_SetText(window(winname::notebook), "gone with the drawing window");
  win_Destroy(draw_);
  // TearDown destroys draw_ as well; 0 keeps it from passing on a handle that is already gone.
  draw_ = 0;
  EXPECT_EQ(window(winname::notebook), 0);
  EXPECT_EQ(notebook_getText(), "gone with the drawing window");
}

TEST_F(Editors, LoadNoteDiscardsTheOpenTextAndOpensNothingForAnEmptyNote) {
  ASSERT_TRUE(notebook());
  edit_SetText(window(winname::notebook), "not kept");
  // Loading replaces the note, so the open text must not be stored on closing as the toggle would
  // do; "not kept" would otherwise overwrite what was loaded.
  load_note(Rct{0, 210, 153, 385}, 0, "", "");
  EXPECT_EQ(window(winname::notebook), 0);
  EXPECT_EQ(notebook_getText(), "");
  load_note(Rct{0, 210, 153, 385}, 1, "T", "shown");
  EXPECT_EQ(edit_GetText(window(winname::notebook)), "shown");
  destroy_note();
  EXPECT_EQ(window(winname::notebook), 0);
  // destroy_note also closes without storing: the note is empty although the window showed
  // "shown".
  EXPECT_EQ(notebook_getText(), "");
}

// A note too long to be laid out shows its beginning and says so, and the
// picture keeps it whole whatever happens to the window.
TEST_F(Editors, AHugeNoteShowsItsBeginningAndStaysWholeInThePicture) {
  // The letter takes the bytes at kMaxShownNote - 1 and kMaxShownNote, so a cut exactly at the
  // limit would split it. The whole note is 4 * kMaxShownNote + 1 bytes long.
  std::string note(kMaxShownNote - 1, 'x');
  note += "\xC3\xA4";  // a two-byte letter across the limit
  note += std::string(3 * kMaxShownNote, 'y');
  facts().picture.note.set({note});
  ASSERT_TRUE(notebook());
  const std::string shown = edit_GetText(window(winname::notebook));
  const auto says = message_text("n", 1247, {so::n(std::to_string(note.size()))});
  ASSERT_TRUE(says);
  const std::string tail = "\n\n" + *says;
  // The cut moves back to before the letter, leaving kMaxShownNote - 1 times x, followed by a
  // blank line and the message with the full size.
  ASSERT_EQ(shown.size(), kMaxShownNote - 1 + tail.size());
  EXPECT_EQ(shown.find_first_not_of('x'), kMaxShownNote - 1);
  EXPECT_EQ(shown.substr(kMaxShownNote - 1), tail);
  ASSERT_TRUE(notebook());  // closed: the shown text is not taken back
  // Compared inside EXPECT_TRUE, so that a failure does not print the huge note.
  EXPECT_TRUE(notebook_getText() == note);
  load_note(Rct{0, 210, 153, 385}, 0, "", note);
  win_notebook_eh(window(winname::notebook), ev::closerequest());
  EXPECT_TRUE(notebook_getText() == note);
  // A note of ordinary length is taken back again.
  facts().picture.note.set({"short"});
  ASSERT_TRUE(notebook());
  edit_SetText(window(winname::notebook), "changed");
  ASSERT_TRUE(notebook());
  EXPECT_EQ(notebook_getText(), "changed");
}

// True means the handler has used the key. The letter must come back as false or it could not be
// typed, while F6 switches enter_infomod on and never reaches the text.
TEST_F(Editors, NotebookKeysGoToTheKeyboardCommandsFirst) {
  ASSERT_TRUE(notebook());
  Win w = window(winname::notebook);
  EXPECT_FALSE(win_notebook_eh(w, ev::chr('a')));  // typed by the editor
  EXPECT_TRUE(win_notebook_eh(w, ev::chr(k_f6)));  // the info mode
  EXPECT_TRUE(facts().session.enter_infomod.on());
}

}  // namespace
