// The two drawing contexts and the general commands on the whole construction,
// and the measuring strip's clicks.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/testhooks.h"
#include "platform/window.h"
#include "kernel/drawmod.h"
#include "kernel/measure.h"
#include "workspace/loci.h"
#include "workspace/drawing.h"
#include "workspace/files.h"
#include "common/factio.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "figure_facts.h"

using namespace ws1;
namespace fs = std::filesystem;
using strings = std::vector<std::string>;

namespace {

// Runs context switching, deletion of steps, the settings file and the measuring strip against the
// shared fact store, then checks the facts, files and boxes left behind. The Contexts tests use a
// folder of their own as workpath, so exchange files and TARVEK.CFG can be looked for there by
// name. Boxes are answered by hooks that run inside the call under test, so a hook has to be set
// before that call. The Strip tests reach the strip through the real drawing window and call its
// handler directly. Both fixtures reset the facts first and clear them last, since facts outlive a
// test.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Contexts : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all();
    // The test's name keeps the folders of different tests apart. A run that stopped before
    // TearDown leaves its folder, hence the removal before the creation: an old exchange file
    // would be read back, and mkfifo fails on a path that exists.
    dir_ = fs::temp_directory_path() / ("tarvek_ctx_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    facts().window.workpath.set({dir_.string()});
    facts().config.sys.set({"zivcon"});
    facts().session.draw_window.set({winname::drawing});
    // The standing hook: boxes that no pushed hook takes are recorded and closed, so a test can
    // compare notes_ with the exact boxes it expects.
    test_SetModalHook([this](Win dlg) {
      notes_.push_back(test_Texts(dlg));
      test_Close(dlg);
    });
  }
  void TearDown() override {
    clear_all();
    fs::remove_all(dir_);
  }
  // The context whose construction is in memory; an empty string when none is set, so a comparison
  // fails instead of reading through null.
  std::string loaded() {
    const auto* d = facts().session.draw_window.get();
    return d ? d->win : std::string();
  }
  fs::path dir_;
  std::vector<strings> notes_;
};

TEST_F(Contexts, ASwitchParksTheConstructionAndTheReverseSwitchBringsItBack) {
  add_obj("A", so::punkt(), ao::p(10.25, 20));
  add_step("A", "A = punkt");
  // 30.5 differs from the 26.0 that an emptied construction gets, so finding it again after the
  // round trip proves that it came from the exchange file.
  facts().picture.streckfaktor.set({30.5});
  facts().picture.hidden.add({"A"});
  facts().picture.note.set({"the first figure"});

  ASSERT_TRUE(change_DrawWin(winname::drawing, winname::task_figure));
  EXPECT_EQ(loaded(), winname::task_figure);
  EXPECT_TRUE(fs::exists(dir_ / "ZEICHNUN.HHH"));
  // No exchange file for the task figure yet: that context comes back empty.
  EXPECT_TRUE(facts().picture.obj.empty());
  EXPECT_FALSE(facts().picture.note.get());

  // Named differently from A, so that the last switch shows which of the two files was read.
  add_obj("T", so::punkt(), ao::p(1, 2));
  ASSERT_TRUE(change_DrawWin(winname::task_figure, winname::drawing));
  EXPECT_EQ(loaded(), winname::drawing);
  EXPECT_TRUE(fs::exists(dir_ / "AUFGABE.HHH"));
  EXPECT_EQ(object_names(), strings{"A"});
  ASSERT_NE(find("A"), nullptr);
  EXPECT_EQ(find("A")->val, ao::p(10.25, 20));
  EXPECT_EQ(facts().picture.streckfaktor.get()->f, 30.5);
  EXPECT_TRUE(facts().picture.hidden.any([](const fact::hidden& h) { return h.name == "A"; }));
  EXPECT_EQ(facts().picture.note.get()->text, "the first figure");

  // Only this second visit reads AUFGABE.HHH; the first one found no such file and started empty.
  ASSERT_TRUE(change_DrawWin(winname::drawing, winname::task_figure));
  EXPECT_EQ(object_names(), strings{"T"});

  // Gone at the end of the mode.
  del_help_files();
  EXPECT_FALSE(fs::exists(dir_ / "ZEICHNUN.HHH"));
  EXPECT_FALSE(fs::exists(dir_ / "AUFGABE.HHH"));
  del_help_files();  // neither file: nothing to do
}

// save_unsaved is called while the empty task figure is loaded, so the question, and the file
// saved on a yes, must come from the parked drawing.
TEST_F(Contexts, AChangedConstructionParkedInTheOtherContextIsOfferedBeforeItIsForgotten) {
  struct Case {
    const char* what;
    bool saved_before;   // the drawing was saved before the switch
    const char* answer;  // to the question; "" none expected
    const char* file;    // given in the save dialog; "" cancels
    bool may_forget;
  };
  // Only the last row forbids forgetting: the answer is yes, but the empty file name makes the
  // dialog hook return nothing, so the changes are still unsaved.
  const Case cases[] = {
      {"saved before the switch", true, "", "", true},
      {"No", false, "no", "", true},
      {"Yes, saved", false, "yes", "KEPT.PCT", true},
      {"Yes, the dialog cancelled", false, "yes", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_all();
    facts().window.workpath.set({dir_.string()});
    facts().config.sys.set({"zivexpert"});
    facts().session.draw_window.set({winname::drawing});
    // Marked as saved while still empty, so adding A counts as a change. In the first row the
    // second mark, after A, makes the drawing unchanged again.
    mark_construction_saved();
    add_obj("A", so::punkt(), ao::p(10, 20));
    add_step("A", "A = punkt");
    if (c.saved_before) mark_construction_saved();
    ASSERT_TRUE(change_DrawWin(winname::drawing, winname::task_figure));
    EXPECT_FALSE(construction_changed()) << "the task figure starts empty and unchanged";
    std::vector<strings> asked;
    test_PushModalHook([&](Win dlg) {
      asked.push_back(test_Texts(dlg));
      test_PressText(dlg, transl(c.answer));
    });
    test_SetCommonDialogHook([&](const CommonRequest&) -> std::optional<CommonAnswer> {
      if (!*c.file) return std::nullopt;
      CommonAnswer a;
      a.text = (dir_ / c.file).string();
      return a;
    });
    EXPECT_EQ(save_unsaved(), c.may_forget);
    test_SetCommonDialogHook({});
    // The pushed hook holds references to this round's locals and is not used up in the row that
    // expects no question, so it must go before the round ends. The standing hook is set again
    // after it.
    test_ClearModalHooks();
    test_SetModalHook([this](Win dlg) {
      notes_.push_back(test_Texts(dlg));
      test_Close(dlg);
    });
    // The question names the parked context, not the loaded one. A message that cannot be found
    // becomes "?" and so fails the comparison.
    const strings question{message_text("w", 1063, {so::n(transl("drawing"))}).value_or("?")};
    EXPECT_EQ(asked, *c.answer ? std::vector<strings>{question} : std::vector<strings>{});
    if (*c.file) {
      EXPECT_NE(read_file(dir_ / c.file).find("punkt"), std::string::npos) << "the parked drawing is saved";
      fs::remove(dir_ / c.file);
    }
    // Back in its context, the drawing is as changed as it was.
    ASSERT_TRUE(change_DrawWin(winname::task_figure, winname::drawing));
    // The changed state is parked along with the construction. It is expected to be still set
    // after "Yes, saved" too: saving the parked drawing does not mark it as saved in its own
    // context.
    EXPECT_EQ(construction_changed(), !c.saved_before);
    // Without this the next row would load this row's AUFGABE.HHH and not start from a missing
    // file.
    del_help_files();
  }
}

TEST_F(Contexts, SwitchesThatDoNothing) {
  struct Case {
    const char* what;
    const char* mode;
    const char* loaded;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {"the new context is loaded already", "zivcon", winname::drawing, winname::task_figure, winname::drawing},
      {"mode tarvek has no task figure", "tarvek", winname::drawing, winname::drawing, winname::task_figure},
      {"the old context is not the loaded one", "zivcon", winname::task_figure, winname::drawing, winname::task_figure},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    facts().config.sys.set({c.mode});
    facts().session.draw_window.set({c.loaded});
    // The rows share one fact store, so each puts its single object in afresh; a switch that did
    // take place would lose A or leave an exchange file.
    facts().picture.obj.clear();
    add_obj("A", so::punkt(), ao::p(1, 1));
    // True although nothing was switched: the result does not tell a caller whether the loaded
    // context changed, draw_window does.
    EXPECT_TRUE(change_DrawWin(c.from, c.to));
    EXPECT_EQ(loaded(), c.loaded);
    EXPECT_EQ(object_names(), strings{"A"});
    EXPECT_FALSE(fs::exists(dir_ / "ZEICHNUN.HHH"));
    EXPECT_FALSE(fs::exists(dir_ / "AUFGABE.HHH"));
  }
}

TEST_F(Contexts, AnExchangeFileThatCannotBeWrittenKeepsTheConstructionLoaded) {
  // Two folder levels that do not exist, so the exchange file cannot be created.
  facts().window.workpath.set({(dir_ / "missing" / "folder").string()});
  add_obj("A", so::punkt(), ao::p(1, 1));
  // Writing has to succeed before the construction is cleared; in the other order A would be lost
  // here. The failure is told by a box, while the result is still true.
  EXPECT_TRUE(change_DrawWin(winname::drawing, winname::task_figure));
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0], strings{"Path not found"});
  // The construction in memory and the loaded context still agree.
  EXPECT_EQ(loaded(), winname::drawing);
  EXPECT_EQ(object_names(), strings{"A"});
}

// Three steps A, B and s are taken back one at a time: the first call leaves A and B, the second
// leaves A, and the third finds a single step and empties the construction.
TEST_F(Contexts, DelallKeepsTheTaskAndDellastTakesOnlyTheLastStep) {
  add_obj("A", so::punkt(), ao::p(1, 1));
  add_step("A", "A = punkt");
  add_obj("B", so::punkt(), ao::p(5, 1));
  add_step("B", "B = punkt");
  add_obj("s", so::s(so::n("A"), so::n("B")), ao::polya({1, 1, 5, 1}));
  add_step("s", "s = s(A,B)");
  facts().picture.hidden.add({"s"});
  facts().picture.hidden.add({"A"});

  ASSERT_TRUE(dellast());
  EXPECT_EQ(object_names(), (strings{"A", "B"}));
  EXPECT_EQ(facts().picture.kschr.size(), 2u);
  // The hidden entry of s goes with its object, while that of A stays; a leftover entry would hide
  // a later object given the same name.
  EXPECT_FALSE(facts().picture.hidden.any([](const fact::hidden& h) { return h.name == "s"; }));
  EXPECT_TRUE(facts().picture.hidden.any([](const fact::hidden& h) { return h.name == "A"; }));

  ASSERT_TRUE(dellast());
  EXPECT_EQ(object_names(), strings{"A"});

  // With one step left everything goes, as with delete all.
  facts().picture.streckfaktor.set({40.0});
  facts().picture.note.set({"task note"});
  facts().picture.aufg.set({{so::n("A")}, {}});
  select("A");
  // Refers to A, so it must be cleared when A is deleted, or stepping would go on for an object
  // that is gone.
  facts().session.vardif.set({"A", 1.0});
  ASSERT_TRUE(dellast());
  EXPECT_TRUE(facts().picture.obj.empty());
  EXPECT_TRUE(facts().picture.kschr.empty());
  EXPECT_TRUE(facts().picture.hidden.empty());
  EXPECT_TRUE(facts().session.selected.empty());
  EXPECT_FALSE(facts().session.vardif.get());
  // The stretch factor falls back from 40.0 to 26.0, whereas the note and the task, checked next,
  // outlive the deletion.
  EXPECT_EQ(facts().picture.streckfaktor.get()->f, 26.0);
  EXPECT_EQ(facts().picture.note.get()->text, "task note");
  EXPECT_TRUE(facts().picture.aufg.get());

  // No drawing context: the construction still goes, then delall fails.
  add_obj("C", so::punkt(), ao::p(1, 1));
  facts().session.draw_window.clear();
  EXPECT_FALSE(delall());
  EXPECT_TRUE(facts().picture.obj.empty());
}

TEST_F(Contexts, RepeatLastWithoutARecordedCommandFails) { EXPECT_FALSE(repeat_last()); }

TEST_F(Contexts, TheMainDocumentWindowLeavesTheLeftPartOfTheTaskWindowFree) {
  Win task = win_Create(w_toplevel, Rct{0, 0, 900, 600}, winname::task, 0, 0, [](Win, const Event&) { return false; });
  ASSERT_NE(task, 0);
  Rct r;
  // The window exists already, but window_RCT finds it only through its w_handle fact.
  EXPECT_FALSE(window_RCT(r));  // no task window registered
  facts().window.w_handle.add({winname::task, task});
  const Rct client = win_GetClientRect(task);
  ASSERT_TRUE(window_RCT(r));
  // With a client area 900 wide and 600 high starting at 0, the rectangle runs from 900 / 4 + 3 =
  // 228 to 895 across and from 24 to 543 down.
  EXPECT_EQ(r.left, (client.right - client.left) / 4 + 3);
  EXPECT_EQ(r.top, client.top + 24);
  EXPECT_EQ(r.right, client.right - 5);
  EXPECT_EQ(r.bottom, client.bottom - 57);

  facts().config.sys.set({"tarvek"});
  ASSERT_TRUE(window_RCT(r));
  // Mode tarvek without the tutorial editor keeps nothing free: the full width is used, without
  // the 5 taken off at the right in the other mode.
  EXPECT_EQ(r.left, client.left);
  EXPECT_EQ(r.right, client.right);
  Win editor = win_Create(w_toplevel, Rct{0, 0, 100, 100}, winname::tutorial_editor, 0, 0, [](Win, const Event&) { return false; });
  facts().window.w_handle.add({winname::tutorial_editor, editor});
  ASSERT_TRUE(window_RCT(r));
  // An open tutorial editor takes a third instead of a quarter: 900 / 3 + 3 = 303.
  EXPECT_EQ(r.left, (client.right - client.left) / 3 + 3);
  win_Destroy(editor);
  win_Destroy(task);
}

TEST_F(Contexts, EndingTheProgramWritesTheSettingsWithTheFullMode) {
  std::ofstream(dir_ / "ZEICHNUN.HHH") << "streckfaktor(26.0)\r\n";
  std::ofstream(dir_ / "AUFGABE.HHH") << "streckfaktor(26.0)\r\n";
  EXPECT_FALSE(exittarvek());  // no task window: the settings are written all the same
  // The fixture set the mode zivcon, yet the file must say tarvek: the mode is put back before the
  // settings are written.
  EXPECT_NE(read_file(dir_ / "TARVEK.CFG").find("sys(\"tarvek\")"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "ZEICHNUN.HHH"));
  EXPECT_FALSE(fs::exists(dir_ / "AUFGABE.HHH"));

  Win task = win_Create(w_toplevel, Rct{0, 0, 900, 600}, winname::task, 0, 0, [](Win, const Event&) { return false; });
  facts().window.w_handle.add({winname::task, task});
  facts().config.sys.set({"zivproof"});
  // With the task window registered the call succeeds and destroys that window itself, so the test
  // must not destroy it again.
  EXPECT_TRUE(exittarvek());
  EXPECT_FALSE(win_IsValid(task));
  EXPECT_EQ(facts().config.sys.get()->mode, "tarvek");
}

TEST_F(Contexts, EndingTheProgramNeverWritesOverSettingsThatCannotBeRead) {
  // A FIFO exists but is no settings file. A plain open for reading waits for a writer, so code
  // that simply opened it would hang here rather than fail.
  ASSERT_EQ(::mkfifo((dir_ / "TARVEK.CFG").c_str(), 0600), 0);
  EXPECT_FALSE(exittarvek());
  // Still a FIFO: the path was neither removed nor replaced by a regular file.
  EXPECT_EQ(fs::status(dir_ / "TARVEK.CFG").type(), fs::file_type::fifo);
}

TEST_F(Contexts, SettingsThatCannotBeWrittenAreSaidInTheUsersLanguage) {
  // Loaded before the failure, because the text of the box is looked up in the language facts.
  ASSERT_TRUE(consult_section(facts().language, fs::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES").ok());
  facts().window.workpath.set({(dir_ / "gone").string()});
  EXPECT_FALSE(exittarvek());
  // Comparing the whole list also proves that there was exactly one box.
  EXPECT_EQ(notes_, std::vector<strings>{{"The settings file TARVEK.CFG was not saved."}});
}

// ---- the measuring strip ------------------------------------------------------

class Strip : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all();
    facts().config.sys.set({"tarvek"});
    facts().session.draw_window.set({winname::drawing});
    task_ = win_Create(w_toplevel, Rct{0, 0, 900, 600}, winname::task, 0, 0, [](Win, const Event&) { return false; });
    facts().window.w_handle.add({winname::task, task_});
    // Uses the real drawing handler, as the strip belongs to the drawing window: its handle is
    // looked up below without the test creating it.
    draw_ = win_Create(w_toplevel, Rct{0, 0, 640, 480}, winname::drawing, 0, 0, win_zeichnung_eh);
    ASSERT_NE(draw_, 0);
    const auto* h = facts().window.w_handle.find([](const fact::w_handle& f) { return f.name == winname::measure; });
    ASSERT_NE(h, nullptr);
    strip_ = h->win;
    add_obj("A", so::punkt(), ao::p(10, 10));
    add_obj("B", so::punkt(), ao::p(40, 50));
    add_obj("a", so::zahl(), ao::r(2));
    // Agrees with the points: from (10,10) to (40,50) is 30 across and 40 down, so the length is
    // 50.
    add_obj("d", so::l(so::n("A"), so::n("B")), ao::r(50));
    // Lays the numbers out in the strip and so fills the groesse facts that measure reads; it has
    // to follow the adding of a and d.
    zahlausgabe();
    ASSERT_TRUE(measure("a") && measure("d"));
  }
  void TearDown() override {
    win_Destroy(draw_);
    win_Destroy(task_);
    clear_all();
  }
  const fact::groesse* measure(const std::string& name) {
    return facts().session.groesse.find([&](const fact::groesse& g) { return g.name == name; });
  }
  // A point inside the measure: two pixels past its left edge and halfway down the strip. The
  // measure must exist, as the pointer is not tested.
  Pnt on(const std::string& name) { return Pnt{measure(name)->x + 2, 7}; }
  bool press(Pnt p, int mod = 0, int button = mouse_left) {
    return win_messen_eh(strip_, ev::mousedown(p.x, p.y, mod, button));
  }
  Win task_ = 0, draw_ = 0, strip_ = 0;
};

TEST_F(Strip, OnlyTheInsideOfAMeasureHitsIt) {
  // In this fact x and y are the left and right edge of the measure, not a point.
  const fact::groesse g = *measure("a");
  struct Case {
    Pnt p;
    bool hit;
  };
  // The edges themselves do not count: a hit needs a column from x + 1 to y - 1 and a row from 1
  // to 14.
  const Case cases[] = {{{g.x + 1, 1}, true}, {{g.y - 1, 14}, true}, {{g.x, 7}, false},
                        {{g.y, 7}, false},    {{g.x + 1, 0}, false}, {{g.x + 1, 15}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
    std::string name, text;
    const bool hit = selgroesse(c.p, name, text);
    // A point on the edge of a may still belong to its neighbour, so a hit under another name
    // counts as a miss of a.
    EXPECT_EQ(hit && name == "a", c.hit);
  }
}

TEST_F(Strip, ShiftClicksToggleAMeasureAndAPlainPressDropsTheSelection) {
  int questions = 0;
  test_SetModalHook([&](Win dlg) {
    ++questions;
    test_Close(dlg);
  });
  EXPECT_TRUE(press(on("d"), mod_shift));
  EXPECT_EQ(selected_names(), strings{"d"});
  EXPECT_TRUE(press(on("d"), mod_shift));
  EXPECT_TRUE(selected_names().empty());

  select("A");
  EXPECT_TRUE(press(on("a")));  // drops the selection, arms nothing
  EXPECT_TRUE(selected_names().empty());
  EXPECT_EQ(questions, 0);
  EXPECT_FALSE(facts().session.vardif.get());

  EXPECT_TRUE(press(on("d")));  // a measured length cannot be stepped
  EXPECT_EQ(questions, 0);
  EXPECT_FALSE(facts().session.vardif.get());
}

TEST_F(Strip, APressOnAFreeNumberArmsItsSteppingUntilTheNextPress) {
  // With this setting the decimal comma is used, so the "0,5" typed below is read as 0.5.
  facts().config.checkbstate.add({"comma", 1});
  test_PushModalHook([](Win dlg) {
    test_Type(dlg, "0,5");
    test_PressText(dlg, "OK");
  });
  // A right-button press, with Shift and Ctrl held, is a plain press.
  EXPECT_TRUE(press(on("a"), mod_shift | mod_ctrl, mouse_right));
  ASSERT_TRUE(facts().session.vardif.get());
  EXPECT_EQ(facts().session.vardif.get()->name, "a");
  EXPECT_EQ(facts().session.vardif.get()->step, 0.5);

  // Up in the strip steps the number.
  EXPECT_TRUE(win_messen_eh(strip_, ev::chr(k_up)));
  // The number goes from 2 to 2 + 0.5 = 2.5.
  EXPECT_EQ(find("a")->val, ao::r(2.5));

  // The first press only disarms, even on a measure.
  EXPECT_TRUE(press(on("a"), mod_shift));
  EXPECT_FALSE(facts().session.vardif.get());
  // Were the press not used up by disarming, Shift would have selected a.
  EXPECT_TRUE(selected_names().empty());

  // Cancelling the question arms nothing.
  test_PushModalHook([](Win dlg) { test_Close(dlg); });
  EXPECT_TRUE(press(on("a")));
  EXPECT_FALSE(facts().session.vardif.get());
}

}  // namespace
