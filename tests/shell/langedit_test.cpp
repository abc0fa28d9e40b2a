// The language-file editor, driven through the task window's menu and the
// modal dialogs it opens, on a started program in a temporary tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "common/factio.h"
#include "common/facts.h"
#include "kernel/language.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/testhooks.h"
#include "platform/window.h"
#include "shell/helpsvc.h"
#include "shell/langedit.h"
#include "shell/langfile.h"
#include "shell/logo.h"
#include "shell/modemenus.h"
#include "shell/startup.h"
#include "shell/taskwin.h"
#include "shell/ui.h"
#include "shell_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kList = 180, kAnswer = 181;

class LanguageEditor : public shell_test::ProgramTree {
 protected:
  void SetUp() override {
    ProgramTree::SetUp();
    capture.stop();  // the dialogs are answered by the test's own hooks
    test_ClearModalHooks();
    make_tree(true);
    mes = root / "EXE" / "LANGUS" / "TARVEK.MES";
    fs::create_directories(mes.parent_path());
    fs::copy_file(fs::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES", mes);
    ASSERT_TRUE(shell::inittarvek());
    facts().config.sys.set({"tarvek"});
    task = vpi_CreateTaskWin(wsf_titlebar | wsf_close | wsf_sizeborder, shell::task_win_eh, *shell::menubar(),
                             "tarvek", "TARVEK");
    ASSERT_TRUE(win_IsValid(task));
    Win logo = shell::last_logo();
    win_SendEvent(logo, ev::update());
    win_SendEvent(logo, ev::chr('x'));
    shell::langedit_install();
    original = shell_test::read_file(mes);
  }
  void TearDown() override {
    if (win_IsValid(task)) win_Destroy(task);
    test_ClearModalHooks();
    ProgramTree::TearDown();
  }

  // Queues the answer of the next modal dialog; TITLES records every dialog.
  void then(std::function<void(Win)> answer) {
    test_PushModalHook([this, answer](Win dlg) {
      titles.push_back(win_GetText(dlg));
      answer(dlg);
    });
  }
  // The choice list: the entry TEXT picked by a double click.
  void pick(const std::string& text) {
    then([this, text](Win dlg) {
      Win lb = win_GetCtlHandle(dlg, kList);
      for (int i = 0; i < lbox_CountAll(lb); ++i)
        if (lbox_GetItem(lb, i) == text) {
          listed = lbox_CountAll(lb);
          test_DblClickItem(lb, i);
          return;
        }
      ADD_FAILURE() << "no entry " << text;
      test_Close(dlg);
    });
  }
  // The input dialog: the shown text checked, NEW_TEXT entered and OK pressed.
  void type(const std::string& shown, const std::string& new_text) {
    then([shown, new_text](Win dlg) {
      Win field = win_GetCtlHandle(dlg, kAnswer);
      EXPECT_EQ(win_GetText(field), shown);
      win_SetText(field, new_text);
      test_PressId(dlg, 1);
    });
  }
  void press(const std::string& button) {
    then([button](Win dlg) { test_PressText(dlg, button); });
  }
  void close() {
    then([](Win dlg) { test_Close(dlg); });
  }
  const fact::menu* menu_fact(const std::string& key) {
    return facts().language.menu.find([&](const fact::menu& m) { return m.key == key; });
  }

  Win task = 0;
  fs::path mes;
  std::string original;
  std::vector<std::string> titles;
  int listed = 0;
};

TEST_F(LanguageEditor, AChangedMenuTextIsSavedAndTheModeRestartsWithIt) {
  pick("Save picture");
  type("Save picture", "Store picture");
  close();         // the list again: leave it
  press("Yes");    // save the changed texts?
  press("Yes");    // replace TARVEK.MES?
  ASSERT_TRUE(test_ChooseMenu(task, 10670));
  EXPECT_TRUE(test_UnansweredDialogs().empty());
  EXPECT_EQ(titles.size(), 5u);
  EXPECT_EQ(static_cast<std::size_t>(listed), facts().language.menu.size());

  // In memory and on file: moved to the end of the menu facts, help keyword kept.
  const fact::menu last = facts().language.menu.all().back();
  EXPECT_EQ(last.key, "savepict");
  EXPECT_EQ(last.text, "Store picture");
  EXPECT_EQ(last.help_key, "savepict");
  Facts reread;
  ASSERT_TRUE(consult_section(reread.language, mes));
  EXPECT_EQ(reread.language.menu.all().back().text, "Store picture");
  EXPECT_EQ(reread.language.menu.size(), facts().language.menu.size());
  EXPECT_EQ(reread.language.mess.size(), facts().language.mess.size());
  // The restarted mode's menu bar shows the new text.
  EXPECT_EQ(test_MenuEntry(task, 1013).text, "Store picture");
  EXPECT_FALSE(shell::changed());
}

TEST_F(LanguageEditor, DecliningTheOverwriteKeepsTheFileAndAsksAgainAtTheNextCancel) {
  pick("Instructions...");
  type("Instructions...", "Help-line texts...");
  close();
  press("Yes");  // save?
  press("No");   // replace TARVEK.MES? no: the list comes again
  close();
  press("No");   // save? no: the editor ends
  ASSERT_TRUE(test_ChooseMenu(task, 10670));
  EXPECT_TRUE(test_UnansweredDialogs().empty());
  EXPECT_EQ(titles.size(), 7u);
  EXPECT_EQ(shell_test::read_file(mes), original);
  EXPECT_EQ(menu_fact("editstatement")->text, "Instructions...");  // given up with the No
  EXPECT_FALSE(shell::changed());
}

// Edits that the user declines to save are given up, whether the question is
// answered No or closed: the texts are the file's again, and a later save of
// the language file (a help keyword entered in help mode) writes only what the
// user kept.
TEST_F(LanguageEditor, DeclinedEditsAreNotWrittenByALaterSave) {
  shell::help_install();
  const auto topic = shell::idh(1013);
  ASSERT_TRUE(topic);
  ASSERT_EQ(topic->menu_key, "savepict");
  std::ofstream(mes.parent_path() / (topic->base + ".HLP")) << "";
  LanguageFacts expected;
  ASSERT_TRUE(consult_section(expected, mes));
  const std::function<void()> declines[] = {[&] { press("No"); }, [&] { close(); }};
  for (const auto& decline : declines) {
    pick("Save picture");
    type("Save picture", "Store picture");
    close();
    decline();  // save the changed texts? no
    ASSERT_TRUE(test_ChooseMenu(task, 10670));
    EXPECT_TRUE(test_UnansweredDialogs().empty());
    EXPECT_EQ(menu_fact("savepict")->text, "Save picture");
    EXPECT_FALSE(shell::changed());
    EXPECT_EQ(shell_test::read_file(mes), original);
  }
  // Help mode with keyword entry (F6), the help button, then the command: a
  // keyword whose save is declined is given up too.
  facts().session.enter_infomod.set({});
  std::vector<std::string> asked;
  for (const char* replace : {"No", "Yes"}) {
    then([&asked](Win dlg) {  // the help keyword of the entry
      asked = test_Texts(dlg);
      win_SetText(win_GetCtlHandle(dlg, kAnswer), "storing");
      test_PressId(dlg, 1);
    });
    press(replace);  // replace TARVEK.MES?
    shell::ui::toolbar_set(task, 171, {1, 0});
    win_SendEvent(task, ev::menu(1013));
    EXPECT_TRUE(test_UnansweredDialogs().empty());
    if (std::string(replace) == "No") {
      EXPECT_EQ(menu_fact("savepict")->help_key, "savepict");
      EXPECT_EQ(shell_test::read_file(mes), original);
    }
  }
  std::string shown;
  for (const std::string& t : asked) shown += t + "|";
  EXPECT_NE(shown.find("Save picture"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Store picture"), std::string::npos) << shown;
  auto old = expected.menu.remove_first([](const fact::menu& m) { return m.key == "savepict"; });
  ASSERT_TRUE(old);
  expected.menu.add({old->key, old->text, "storing"});
  LanguageFacts saved;
  ASSERT_TRUE(consult_section(saved, mes));
  EXPECT_EQ(section_to_text(saved), section_to_text(expected));
}

// A save that fails because the file may not be written says why, and the
// list comes again with the edits pending: its next close asks again, and a
// Yes once the file is writable saves them.
TEST_F(LanguageEditor, AFailedSaveBringsTheListBackWithTheEditsPending) {
  constexpr fs::perms read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(mes, read_only);
  pick("Save picture");
  type("Save picture", "Store picture");
  close();
  press("Yes");  // save the changed texts?
  press("Yes");  // replace TARVEK.MES? the file may not be written
  std::string error;
  then([&error](Win dlg) {
    for (const std::string& t : test_Texts(dlg)) error += t + "|";
    test_Close(dlg);
  });
  bool listed_again = false;
  then([&listed_again](Win dlg) {  // the list again
    listed_again = win_GetCtlHandle(dlg, kList) != 0;
    test_Close(dlg);
  });
  then([this](Win dlg) {  // asked again; the file now writable
    fs::permissions(mes, fs::perms::owner_read | fs::perms::owner_write);
    test_PressText(dlg, "Yes");
  });
  press("Yes");  // replace TARVEK.MES?
  ASSERT_TRUE(test_ChooseMenu(task, 10670));
  EXPECT_TRUE(test_UnansweredDialogs().empty());
  EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
  EXPECT_TRUE(listed_again);
  EXPECT_EQ(titles.size(), 9u);
  LanguageFacts saved;
  ASSERT_TRUE(consult_section(saved, mes));
  EXPECT_EQ(saved.menu.find([](const fact::menu& m) { return m.key == "savepict"; })->text, "Store picture");
  EXPECT_FALSE(shell::changed());
}

TEST_F(LanguageEditor, CancelsChangeNothingAndAskNothing) {
  pick("Save picture");
  then([](Win dlg) { test_PressId(dlg, 2); });  // cancel the input
  close();                                      // leave the list: no question
  ASSERT_TRUE(test_ChooseMenu(task, 10670));
  EXPECT_EQ(titles.size(), 3u);
  EXPECT_EQ(menu_fact("savepict")->text, "Save picture");
  EXPECT_FALSE(shell::changed());
  EXPECT_EQ(shell_test::read_file(mes), original);
}

TEST_F(LanguageEditor, KindsListTheirTextsInTableOrder) {
  auto& l = facts().language;
  l.clear();
  l.mess.add({"a", 1, {}, "same"});
  l.mess.add({"n", 2, {}, "same"});
  l.mess.add({"z", 3, {}, "fixed"});
  l.mess.add({"w", 4, {}, "ask"});
  l.rule.add({"con", "g", "line", "Line", "", "con_g"});
  l.rule.add({"prf", "w_sw", "Vertical angles", "", "", ""});
  using V = std::vector<std::string>;
  EXPECT_EQ(shell::is_mess("nachr"), (V{"same", "ask"}));
  EXPECT_EQ(shell::is_mess("anw"), (V{"same", "fixed"}));
  EXPECT_EQ(shell::is_mess("con_ops"), (V{"Line"}));
  EXPECT_EQ(shell::is_mess("prf_ops"), (V{"Vertical angles"}));
  EXPECT_FALSE(shell::is_mess("other"));
  EXPECT_EQ(shell::width("anw"), 300);
  EXPECT_FALSE(shell::width("other"));
  // An edit through the messages changes the first fact of any kind with the text.
  then([](Win dlg) {
    win_SetText(win_GetCtlHandle(dlg, kAnswer), "new");
    test_PressId(dlg, 1);
  });
  EXPECT_TRUE(shell::edm1("nachr", "same"));
  EXPECT_EQ(l.mess.all().back().kind_, "a");
  EXPECT_EQ(l.mess.all().back().text, "new");
  EXPECT_EQ(l.mess.all().front().kind_, "n");
  EXPECT_TRUE(shell::changed());
}

TEST_F(LanguageEditor, ANewConstructionTextInCallFormAlsoChangesTheTypedWord) {
  struct Case {
    const char* shown;
    const char* word;
  } cases[] = {
      {"through(A,B)", "through"},   // word and "(": the word changes
      {"Line through points", "line"},  // no "(": the word stays
      {"two words(A)", "line"},        // "(" is not the second token
      {"", "line"},                    // the empty text is accepted
  };
  for (const Case& c : cases) {
    auto& rules = facts().language.rule;
    rules.clear();
    rules.add({"con", "g", "line", "Line", "f5", "con_g"});
    rules.add({"con", "k", "circle", "Circle", "", "con_k"});
    ASSERT_TRUE(shell::assert_kon("Line", c.shown)) << c.shown;
    const fact::rule r = rules.all().back();
    EXPECT_EQ(r.b, "g");
    EXPECT_EQ(r.c, c.word) << c.shown;
    EXPECT_EQ(r.d, c.shown);
    EXPECT_EQ(r.e, "f5");
    EXPECT_EQ(r.f, "con_g");
  }
  EXPECT_FALSE(shell::assert_kon("No such text", "x(A)"));
}

}  // namespace

namespace {

// A line of a file and its end ("" for a last line without one).
using Piece = std::pair<std::string, std::string>;

// The lines of BYTES with their ends (CR LF, LF or CR), sorted.
std::vector<Piece> sorted_pieces(std::string_view bytes) {
  std::vector<Piece> pieces;
  while (!bytes.empty()) {
    const std::size_t e = bytes.find_first_of("\r\n");
    if (e == std::string_view::npos) {
      pieces.emplace_back(std::string(bytes), "");
      break;
    }
    const std::size_t n = bytes[e] == '\r' && e + 1 < bytes.size() && bytes[e + 1] == '\n' ? 2 : 1;
    pieces.emplace_back(std::string(bytes.substr(0, e)), std::string(bytes.substr(e, n)));
    bytes.remove_prefix(e + n);
  }
  std::sort(pieces.begin(), pieces.end());
  return pieces;
}

// TEXT, of Latin-1 letters only, as Windows-1252.
std::string to_1252(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
      out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
    } else {
      out += text[i];
    }
  }
  return out;
}

// A language file of each kind (a byte-order mark or none, CR LF, LF or CR
// line ends, lines in Windows-1252, a last line without an end) with lines in
// another encoding than the rest: the other lines are read as UTF-8, those as
// Windows-1252, and an edit saved writes every other line back byte for byte
// with its end, and the byte-order mark where there was one. The edited line
// is new, in UTF-8, ended as the file's first line.
TEST_F(LanguageEditor, AnEditSavedWritesEveryOtherLineAsItWas) {
  std::vector<std::string> german;  // the German file's lines in its order
  {
    const std::string bytes = shell_test::read_file(fs::path(TARVEK_DATA) / "LANGDE" / "TARVEK.MES");
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t e = bytes.find("\r\n", at);
      german.push_back(bytes.substr(at, e - at));
      at = e + 2;
    }
  }
  const std::vector<std::string> odd = {"lexicon(\"cafe\",\"Caf\xE9\")",
                                        "lexicon(\"mixed\",\"K\xC3\xA4se und Caf\xE9\")"};
  struct Kind {
    const char* name;
    bool bom, cp1252;
    std::vector<const char*> ends;  // line by line, over and over
    bool last_unended;
  };
  const Kind kinds[] = {
      {"UTF-8 with a byte-order mark, CR LF", true, false, {"\r\n"}, false},
      {"UTF-8, LF", false, false, {"\n"}, false},
      {"Windows-1252, CR LF", false, true, {"\r\n"}, false},
      {"mixed ends, the last line without one", false, false, {"\n", "\r\n", "\r"}, true},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    std::vector<std::string> lines = german;
    if (kind.cp1252)
      for (std::string& l : lines) l = to_1252(l);
    // The odd lines among the lexicon texts.
    lines.insert(std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("lexicon(", 0) == 0; }),
                 odd.begin(), odd.end());
    std::string bytes = kind.bom ? "\xEF\xBB\xBF" : "";
    for (std::size_t i = 0; i < lines.size(); ++i)
      bytes += lines[i] + (kind.last_unended && i + 1 == lines.size() ? "" : kind.ends[i % kind.ends.size()]);
    std::ofstream(mes, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_TRUE(shell::loadmess());
    EXPECT_EQ(menu_fact("open_pict")->text, "Bild \xC3\xB6" "ffnen...");
    const auto* cafe = facts().language.lexicon.find([](const fact::lexicon& l) { return l.key == "cafe"; });
    ASSERT_TRUE(cafe);
    EXPECT_EQ(cafe->text, "Caf\xC3\xA9");

    titles.clear();
    pick("Bild speichern");
    type("Bild speichern", "Bild sichern");
    close();
    press(transl("yes"));  // save the changed texts? (asked in German now)
    press(transl("yes"));  // replace TARVEK.MES?
    ASSERT_TRUE(test_ChooseMenu(task, 10670));
    EXPECT_TRUE(test_UnansweredDialogs().empty());
    EXPECT_EQ(titles.size(), 5u);

    std::vector<Piece> expected = sorted_pieces(std::string_view(bytes).substr(kind.bom ? 3 : 0));
    const std::string first_end = kind.ends.front();
    const auto edited = std::find_if(expected.begin(), expected.end(), [](const Piece& p) {
      return p.first == "menu(\"savepict\",\"Bild speichern\",\"savepict\")";
    });
    ASSERT_NE(edited, expected.end());
    *edited = {"menu(\"savepict\",\"Bild sichern\",\"savepict\")", first_end};
    std::sort(expected.begin(), expected.end());
    const std::string saved = shell_test::read_file(mes);
    EXPECT_EQ(saved.rfind("\xEF\xBB\xBF", 0) == 0, kind.bom);
    EXPECT_EQ(sorted_pieces(std::string_view(saved).substr(kind.bom ? 3 : 0)), expected);
  }
}

}  // namespace
