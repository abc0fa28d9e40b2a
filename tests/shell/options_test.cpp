// The options dialog, driven through the modal hook on a started program:
// what it shows, what OK stores and in which order, and the language switch.
#include <gtest/gtest.h>

#include <map>

#include "common/factio.h"
#include "common/facts.h"
#include "kernel/winnames.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/testhooks.h"
#include "platform/window.h"
#include "platform/helpwin.h"
#include "shell/dispatch.h"
#include "shell/helpsvc.h"
#include "shell/langfile.h"
#include "shell/logo.h"
#include "shell/modemenus.h"
#include "shell/commands.h"
#include "shell/options.h"
#include "shell/startup.h"
#include "shell/taskwin.h"
#include "shell/text.h"
#include "shell/ui.h"
#include "shell_fixture.h"

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// What the dialog showed: the check state of every check box and option
// button by id, and the entries and the selected entry of both boxes.
struct Shown {
  std::string title;
  std::map<int, bool> checked;
  std::map<int, std::string> texts;
  // Entries are kept in box order, so comparing them with a list checks their order as well.
  Strings decimals, langs;
  std::string decimal, lang;
};

// Starts the program in a temporary tree and takes it past the logo, so that a test begins with a
// task window and a running mode. The dialog is modal: run() queues a hook and opens it, and the
// hook does its reading and pressing before input_output() returns. Tests therefore copy what they
// need into locals and check it afterwards.
class Options : public shell_test::ProgramTree {
 protected:
  void SetUp() override {
    ProgramTree::SetUp();
    make_tree(true);
    // The language file has to be in place before inittarvek(), and the tree before the file.
    copy_language("LANGUS", "LANGUS");
    ASSERT_TRUE(shell::inittarvek());
    shell::setup_install();
    program_calls = 0;
    // Replaces command 3003 by a counter, so a test can tell whether applying the settings ran it.
    // The count starts at 0 before the window is created.
    shell::add_command(3003, [this] {
      ++program_calls;
      return true;
    });
    task = vpi_CreateTaskWin(wsf_titlebar | wsf_close | wsf_sizeborder, shell::task_win_eh, *shell::menubar(),
                             "tarvek", "TARVEK");
    ASSERT_TRUE(win_IsValid(task));
    win_SendEvent(shell::last_logo(), ev::update());
    win_SendEvent(shell::last_logo(), ev::chr('x'));  // the logo goes, the mode starts
  }
  void TearDown() override {
    // A test may have lost the window already, so it is destroyed only if still valid. This comes
    // before the base class empties the facts and removes the tree.
    if (win_IsValid(task)) win_Destroy(task);
    ProgramTree::TearDown();
  }
  // Source and target folder are separate so that the German file can pose as another language, as
  // with LANGDE copied to LANGfr. copy_file has no overwrite option here, so a second copy into
  // the same folder would throw.
  void copy_language(const std::string& from, const std::string& folder) {
    fs::create_directories(root / "EXE" / folder);
    fs::copy_file(fs::path(TARVEK_DATA) / from / "TARVEK.MES", root / "EXE" / folder / "TARVEK.MES");
  }
  static Shown read(Win dlg) {
    Shown s;
    s.title = win_GetText(dlg);
    for (const auto& c : test_Controls(dlg)) {
      if (c.kind == wc_checkbox || c.kind == wc_radiobutton) s.checked[c.id] = c.checked;
      s.texts[c.id] = c.text;
    }
    // Reads one list box by control id. A negative selection index means that nothing is selected
    // and is returned as an empty string.
    auto entries = [&](int id, Strings& items, std::string& sel) {
      Win box = win_GetCtlHandle(dlg, id);
      for (int i = 0; i < lbox_CountAll(box); ++i) items.push_back(lbox_GetItem(box, i));
      int i = lbox_GetSelIndex(box);
      sel = i < 0 ? "" : lbox_GetItem(box, i);
    };
    entries(220, s.decimals, s.decimal);
    entries(224, s.langs, s.lang);
    return s;
  }
  // Selects by text, not by index, so the tests do not depend on the box order. A text that is not
  // in the box leaves the selection as it was.
  static void pick(Win dlg, int id, const std::string& item) {
    Win box = win_GetCtlHandle(dlg, id);
    for (int i = 0; i < lbox_CountAll(box); ++i)
      if (lbox_GetItem(box, i) == item) lbox_SetSel(box, i, true);
  }
  // Opens the dialog; ACT reads and fills it and presses its buttons.
  void run(std::function<void(Win)> act) {
    // The hook must be queued before the dialog opens, because input_output() does not return
    // until the dialog is closed.
    test_PushModalHook(std::move(act));
    ASSERT_TRUE(shell::input_output());
  }
  // The whole section as text, so that comparing two results also catches a setting that moved,
  // doubled or vanished.
  static std::string settings() { return section_to_text(facts().config); }
  // Needs a stored "lang" entry, since the result is dereferenced unchecked.
  static std::string lang() { return *shell::lboxedit("lang"); }

  Win task = 0;
  int program_calls = 0;
};

TEST_F(Options, TheDialogShowsTheSettings) {
  // A folder without a language file is still offered, and its code appears in capitals: LANGfr
  // becomes "FR" in the list below.
  fs::create_directories(root / "EXE" / "LANGfr");
  copy_language("LANGDE", "LANGDE");
  shell_test::write_file(root / "EXE" / "LANGXX", "a file, not a language folder");
  auto& c = facts().config;
  for (auto [name, state] : {std::pair{"quickmodus", 0}, {"comma", 0}, {"program_readonly", 1}}) {
    // The old entry is removed before the new one is added, so that the name occurs once and the
    // result does not depend on which of two entries is read.
    c.checkbstate.remove_all([&](const fact::checkbstate& f) { return f.name == name; });
    c.checkbstate.add({name, state});
  }
  c.radiobutton.set({"magnitudes", 3});
  c.lboxedit.remove_all([](const fact::lboxedit& f) { return f.name == "decimals"; });
  c.lboxedit.add({"decimals", "10"});
  std::string before = settings();

  Shown s;
  run([&](Win dlg) {
    s = read(dlg);
    test_PressId(dlg, 212);  // changed, then cancelled
    test_PressId(dlg, 2);
  });
  EXPECT_EQ(s.title, shell::transl("in_output"));
  EXPECT_EQ(s.texts[219], shell::transl("constrmenu_on"));
  // Three boxes are clear: quickmodus and comma were set to 0 above, and tutorial_readonly is 0 by
  // default. The other five settings are 1. Choice 3 of "magnitudes" checks 502, the third of the
  // buttons 500 to 502.
  const std::map<int, bool> expected = {{219, true},  {212, false}, {217, true},  {218, true},  {228, false},
                                        {213, true},  {214, false}, {215, true},  {500, false}, {501, false},
                                        {502, true}};
  EXPECT_EQ(s.checked, expected);
  EXPECT_EQ(s.decimals, (Strings{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_EQ(s.decimal, "10");
  // Each language by its name; one the language file does not name by its code.
  EXPECT_EQ(s.langs, (Strings{"Deutsch", "English", "FR"}));
  EXPECT_EQ(s.lang, "English");
  // Box 212 was pressed before Cancel, so equal text shows that a press alone changes no stored
  // setting.
  EXPECT_EQ(settings(), before);
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

// The dialog is filled in a fixed order: constrmenu, quickmodus, then lower_letters. With the
// third one gone, the first two boxes are set and the rest stays blank, even 215, which the
// default settings would check.
TEST_F(Options, FillingStopsAtAMissingSetting) {
  facts().config.checkbstate.remove_all([](const fact::checkbstate& f) { return f.name == "lower_letters"; });
  std::string before = settings();
  Shown s;
  run([&](Win dlg) {
    s = read(dlg);
    test_PressId(dlg, 1);  // no option button is checked: OK stores nothing
  });
  EXPECT_TRUE(s.checked[219]);
  EXPECT_TRUE(s.checked[212]);
  for (int id : {218, 217, 500, 501, 502, 228, 215}) EXPECT_FALSE(s.checked[id]) << id;
  EXPECT_EQ(s.decimal, "");
  EXPECT_TRUE(s.langs.empty());
  EXPECT_EQ(settings(), before);
}

TEST_F(Options, OkStoresEverySettingInItsOrderAndAppliesIt) {
  auto& c = facts().config;
  c.checkbstate.remove_all([](const fact::checkbstate& f) { return f.name == "constrmenu"; });
  c.checkbstate.add({"constrmenu", 0});
  // Makes sure that quick mode is on beforehand, so that its being off afterwards is the work of
  // OK.
  ASSERT_TRUE(facts().session.quickmodus.on());
  // Reading a language file replaces the lexicon, so this extra entry survives only if OK with an
  // unchanged language skips the reading.
  facts().language.lexicon.add({"marker", "kept"});  // the language is not read again
  run([&](Win dlg) {
    test_PressId(dlg, 212);
    test_PressId(dlg, 501);
    pick(dlg, 220, "3");
    test_PressId(dlg, 1);
  });
  Strings order;
  // OK takes the old entries out and appends new ones in its own order. Of the nine entries the
  // last eight are checked, from index 9 - 8 = 1; infomode, which the dialog does not show, stays
  // in front at index 0.
  for (std::size_t i = c.checkbstate.size() - 8; i < c.checkbstate.size(); ++i)
    order.push_back(c.checkbstate[i].name + "=" + std::to_string(c.checkbstate[i].state));
  EXPECT_EQ(order, (Strings{"constrmenu=0", "quickmodus=0", "lower_letters=1", "capital_letters=1", "comma=1",
                            "program_readonly=0", "tutorial_readonly=0", "helpfiles_readonly=1"}));
  EXPECT_EQ(c.checkbstate.size(), 9u);
  EXPECT_FALSE(facts().session.quickmodus.on());
  EXPECT_EQ(program_calls, 1);  // typed commands without the construction buttons
  EXPECT_EQ(c.radiobutton.size(), 1u);
  // Button 501 is the second of the group, so choice 2 is stored.
  EXPECT_EQ(c.radiobutton[0].choice, 2);
  EXPECT_EQ(c.lboxedit[c.lboxedit.size() - 1].name, "lang");  // stored again, unchanged
  EXPECT_EQ(lang(), "US");
  EXPECT_EQ(shell::lboxedit("decimals"), "3");
  EXPECT_EQ(facts().language.lexicon[facts().language.lexicon.size() - 1].text, "kept");
  EXPECT_TRUE(notes.empty());
}

TEST_F(Options, HelpShowsTheDialogsPageAndLeavesTheDialogOpenAndNeitherItNorCancelStores) {
  fs::copy_file(fs::path(TARVEK_EXE_DIR) / "LANGUS" / "TARVEK.HLP", root / "EXE" / "LANGUS" / "TARVEK.HLP");
  shell::help_install();
  const std::string before = settings();
  std::string page;
  bool open_after_help = false;
  run([&](Win dlg) {
    test_PressId(dlg, 228);
    test_PressId(dlg, 502);
    pick(dlg, 220, "7");
    // Button 3 is Help. The page and the dialog's state are read here, before Cancel, because
    // afterwards the dialog is closed in any case.
    test_PressId(dlg, 3);
    const HelpView v = test_HelpView();
    page = v.open ? v.page_id : "(closed)";
    open_after_help = win_IsValid(dlg);
    test_PressId(dlg, 2);
  });
  vpi_HelpClose();
  EXPECT_EQ(page, "input_output");
  EXPECT_TRUE(open_after_help);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(settings(), before);
}

// The cases run in this order in one tree and build on each other: the first makes the folder, the
// later ones put a file into it. The good file has to come last, since it switches the language to
// FR while the failing cases expect US to be still in force.
TEST_F(Options, SwitchingTheLanguage) {
  struct Case {
    std::string what;
    std::function<void()> prepare;
    bool switched;
    std::string note;
  };
  const fs::path file = root / "EXE" / "LANGfr" / "TARVEK.MES";
  const Case cases[] = {
      {"no file", [&] { fs::create_directories(file.parent_path()); }, false, "File not found"},
      {"damaged file", [&] { shell_test::write_file(file, "lexicon(\"ok\",\"OK\")\r\nlexicon(\"ok\r\n"); }, false,
       "File damaged!!!"},
      {"empty file", [&] { shell_test::write_file(file, ""); }, false, "File damaged!!!"},
      {"good file", [&] { fs::copy_file(fs::path(TARVEK_DATA) / "LANGDE" / "TARVEK.MES", file,
                                        fs::copy_options::overwrite_existing); }, true, ""},
  };
  const std::string english = shell::transl("in_output");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    notes.clear();
    c.prepare();
    std::string before = section_to_text(facts().language);
    run([&](Win dlg) {
      pick(dlg, 224, "FR");
      test_PressId(dlg, 1);
    });
    if (c.switched) {
      EXPECT_EQ(lang(), "FR");
      EXPECT_NE(shell::transl("in_output"), english);
      EXPECT_EQ(win_GetText(task), shell::transl("tarvek"));  // the mode was started again
      EXPECT_TRUE(notes.empty());
    } else {
      // After a failed load both the code and the texts are those from before the dialog.
      EXPECT_EQ(lang(), "US");
      EXPECT_EQ(section_to_text(facts().language), before);
      ASSERT_EQ(notes.size(), 1u);
      EXPECT_EQ(notes[0].second, c.note);
      EXPECT_EQ(fs::path(notes[0].first).filename(), "TARVEK.MES");
    }
  }
}

TEST_F(Options, ALanguageFolderGoneMeanwhileAsksAndACancelKeepsTheCode) {
  copy_language("LANGDE", "LANGfr");
  std::string before = section_to_text(facts().language);
  Strings offered;
  run([&](Win dlg) {
    // The folder is removed after the dialog has filled its list, so "FR" can still be picked
    // although nothing stands behind it.
    fs::remove_all(root / "EXE" / "LANGfr");
    // OK opens a second modal dialog from within the first one's hook, so its own hook has to be
    // queued before button 1 is pressed.
    test_PushModalHook([&](Win list) {
      for (const auto& c : test_Controls(list))
        if (c.kind == wc_lbox)
          for (int i = 0; i < lbox_CountAll(c.win); ++i) offered.push_back(lbox_GetItem(c.win, i));
      test_PressId(list, 2);
    });
    pick(dlg, 224, "FR");
    test_PressId(dlg, 1);
  });
  // The second list is built from the folders present at that moment, so FR is no longer offered.
  EXPECT_EQ(offered, (Strings{"US"}));
  EXPECT_EQ(lang(), "US");
  EXPECT_EQ(section_to_text(facts().language), before);
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

TEST_F(Options, TheOptionsCommandOpensTheDialog) {
  std::string title;
  test_PushModalHook([&](Win dlg) {
    title = win_GetText(dlg);
    test_PressId(dlg, 2);
  });
  EXPECT_TRUE(shell::run_Mp(1068));
  EXPECT_EQ(title, shell::transl("in_output"));
  // Without a recorded task window input_output() reports failure. No hook is queued for this
  // call, as no dialog is expected.
  facts().window.w_handle.remove_all([](const fact::w_handle& h) { return h.name == winname::task; });
  EXPECT_FALSE(shell::input_output());
}

TEST_F(Options, DefaultSettingsRestartTheFullMode) {
  copy_language("LANGDE", "LANGfr");
  // Begins in another mode, with a changed colour, pen and language, so that each of them has
  // something to be reset from.
  ASSERT_TRUE(shell::run_Mp(1084));  // the construction tutor
  auto& c = facts().config;
  c.wincol.remove_all([](const fact::wincol& f) { return f.win == winname::drawing; });
  c.wincol.add({winname::drawing, 0x00FF00});
  c.pen_basobj.set({Pen{4, 1, 0}});
  c.lboxedit.remove_all([](const fact::lboxedit& f) { return f.name == "lang"; });
  c.lboxedit.add({"lang", "FR"});
  // The new code alone does not change the texts; loadmess() reads the file that belongs to it,
  // here the German one under the code FR.
  ASSERT_TRUE(shell::loadmess());
  const std::string german = shell::transl("in_output");

  EXPECT_TRUE(shell::run_Mp(1069));
  EXPECT_EQ(c.sys.get()->mode, "tarvek");
  EXPECT_EQ(lang(), "US");
  EXPECT_EQ(shell::wincol(winname::drawing), 0xC0C0C0);
  EXPECT_EQ(c.pen_basobj.get()->pen, (Pen{2, 0, 0x0000FF}));
  EXPECT_NE(shell::transl("in_output"), german);
  EXPECT_EQ(win_GetText(task), shell::transl("tarvek"));
  // Also the starting point for the count below: the one note found there then belongs to the
  // second call.
  EXPECT_TRUE(notes.empty());

  // Without the default language's file the settings are reset but no mode starts.
  fs::remove_all(root / "EXE" / "LANGUS");
  EXPECT_FALSE(shell::run_Mp(1069));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].second, "File not found");
  EXPECT_FALSE(shell::ui::toolbar_get(task, 185).has_value());
}

}  // namespace
