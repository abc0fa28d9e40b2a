#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/factio.h"
#include "common/facts.h"
#include "kernel/hooks.h"
#include "kernel/language.h"
#include "platform/events.h"
#include "platform/helpwin.h"
#include "platform/testhooks.h"
#include "platform/window.h"
#include "shell/folders.h"
#include "shell/helpsvc.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "shell/setup.h"
#include "shell/tables.h"

namespace fs = std::filesystem;

namespace {

void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string page(const std::string& id, const std::string& keywords) {
  return "@page " + id + "\n@title Page " + id + "\n@keywords " + keywords + "\nAbout " + id + ".\n\n";
}

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = fs::temp_directory_path() / ("tarvek_help_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home);
    fs::create_directories(home / "work");
    shell::set_program_folder(home);
    facts().language.clear();
    ASSERT_TRUE(consult_section(facts().language, fs::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES"));
    auto& l = facts().language;
    l.menu.clear();
    l.rule.clear();
    l.dialog.clear();
    facts().session.clear();
    shell::conmenu_facts().clear();
    facts().config.clear();
    facts().config.lboxedit.add({"lang", "US"});
    facts().config.sys.set({"tarvek"});
    facts().window.workpath.set({(home / "work").string()});
    // Lower-case folder and file: found all the same.
    write(home / "LANGus" / "tarvek.hlp",
          "#TARVEK-HELP 1\n" + page("contents", "") + page("del_all", "Delete all") + page("pt_help", "point") +
              page("hint_1043", "") + page("tut", "tutorial_open"));
    write(home / "LANGus" / "ZIVEXP.HLP", "#TARVEK-HELP 1\n" + page("contents", "") + page("thales_p", "thales circle"));
    shell::reset_commands();
    shell::hooks() = {};
    shell::help_install();
    shows.clear();
    test_ClearModalHooks();
    test_SetModalHook([this](Win dlg) {
      auto t = test_Texts(dlg);
      shows.push_back(win_GetText(dlg) + "|" + (t.empty() ? std::string() : t[0]));
      test_Close(dlg);
    });
  }
  void TearDown() override {
    vpi_HelpClose();
    test_ClearModalHooks();
    shell::reset_commands();
    shell::hooks() = {};
    kernel_hooks().helpMp = {};
    facts().config.clear();
    fs::remove_all(home);
  }
  std::string shown_page() const {
    HelpView v = test_HelpView();
    return v.open ? v.page_id : std::string("(closed)");
  }

  fs::path home;
  std::vector<std::string> shows;
};

TEST(HelpFormat, ParsesPagesLinksAndBitmapsAndRejectsDamage) {
  auto h = help_parse(
      "#TARVEK-HELP 1\n@page a\n@title First\n@keywords One; two words\nText [[b|go]].\n{{pic}}\n"
      "@bitmap pic\nQUJD\n@end\n# a comment\n@page b\nSecond\n");
  ASSERT_TRUE(h);
  ASSERT_EQ(h->pages.size(), 2u);
  EXPECT_EQ(h->pages[0].title, "First");
  EXPECT_EQ(h->pages[1].title, "b");  // no title: the id
  EXPECT_EQ(h->find_keyword("TWO WORDS"), &h->pages[0]);
  EXPECT_EQ(h->find_keyword("b"), &h->pages[1]);
  EXPECT_EQ(h->find_keyword("three"), nullptr);
  ASSERT_EQ(h->bitmaps.size(), 1u);
  EXPECT_EQ(h->bitmaps[0].bytes, "ABC");
  EXPECT_EQ(h->pages[1].body.find("comment"), std::string::npos);
  for (const char* bad : {"", "@page a\n", "#TARVEK-HELP 1\n", "#TARVEK-HELP 1\n@page\n",
                          "#TARVEK-HELP 1\n@page a\n@bitmap x\nQUJD\n", "#TARVEK-HELP 1\n@page a\n@bitmap x\n!!\n@end\n"})
    EXPECT_FALSE(help_parse(bad)) << bad;
}

TEST_F(HelpTest, WindowShowsContentsKeywordsAndLinksWithoutHoldingTheFile) {
  fs::path f = home / "LANGus" / "ZIVEXP.HLP";
  ASSERT_TRUE(vpi_ShowHelp(f.string()));
  EXPECT_EQ(shown_page(), "contents");
  ASSERT_TRUE(vpi_ShowHelpKeyWord(f.string(), "Thales Circle"));
  EXPECT_EQ(shown_page(), "thales_p");
  EXPECT_NE(test_HelpView().text.find("About thales_p."), std::string::npos);
  fs::remove(f);  // the file is not held open
  EXPECT_FALSE(fs::exists(f));
  EXPECT_TRUE(test_HelpFollow("contents"));
  EXPECT_EQ(shown_page(), "contents");
  vpi_HelpClose();
  EXPECT_FALSE(test_HelpView().open);
  EXPECT_FALSE(vpi_ShowHelp((home / "nothing.hlp").string()));
}

// A folder, a pipe nobody writes to, a link loop or a huge file in a help
// file's place: the window says the file cannot be shown, at once.
TEST_F(HelpTest, WhatIsNoHelpFileIsSaidToBeUnshowable) {
  fs::create_directories(home / "DIR.HLP");
  ASSERT_EQ(::mkfifo((home / "FIFO.HLP").c_str(), 0600), 0);
  fs::create_symlink(home / "LOOP.HLP", home / "LOOP.HLP");
  std::ofstream(home / "HUGE.HLP") << "#TARVEK-HELP 1\n@page contents\nx\n";
  fs::resize_file(home / "HUGE.HLP", kMaxFileBytes + 1);
  for (const char* name : {"DIR.HLP", "FIFO.HLP", "LOOP.HLP", "HUGE.HLP"}) {
    const std::string f = (home / name).string();
    EXPECT_FALSE(vpi_ShowHelp(f)) << name;
    HelpView v = test_HelpView();
    EXPECT_TRUE(v.open) << name;
    EXPECT_EQ(v.text, "The help file " + f + " cannot be shown.") << name;
  }
}

// The help window's own buttons: Back retraces the pages shown, Contents
// shows the first page, Index searches the keywords of every page; Esc closes it.
TEST_F(HelpTest, BackContentsKeywordIndexAndEscInTheHelpWindow) {
  const fs::path f = home / "LANGus" / "index.hlp";
  write(f, "#TARVEK-HELP 1\n" + page("contents", "") + page("circle", "Circle; Thales circle") +
               page("middle", "midpoint; Thales circle") + page("angle", "Angle bisector"));
  ASSERT_TRUE(vpi_ShowHelpKeyWord(f.string(), "midpoint"));
  EXPECT_FALSE(test_HelpView().can_go_back);
  ASSERT_TRUE(vpi_ShowHelpKeyWord(f.string(), "Circle"));
  EXPECT_TRUE(test_HelpFollow("angle"));
  test_HelpPress(HelpButton::contents);
  EXPECT_EQ(shown_page(), "contents");
  // Back retraces every page shown, then stays.
  for (const char* before : {"angle", "circle", "middle", "middle"}) {
    test_HelpPress(HelpButton::back);
    EXPECT_EQ(shown_page(), before);
  }
  EXPECT_FALSE(test_HelpView().can_go_back);
  // The index: hidden until asked for, every keyword sorted, a keyword of two
  // pages with each page's title; the search keeps the entries holding its text.
  EXPECT_FALSE(test_HelpView().index_shown);
  test_HelpPress(HelpButton::index);
  EXPECT_TRUE(test_HelpView().index_shown);
  EXPECT_EQ(test_HelpView().index, (std::vector<std::string>{"Angle bisector", "Circle", "midpoint",
                                                             "Thales circle (Page circle)", "Thales circle (Page middle)"}));
  test_HelpSearch("CIRC", false);
  EXPECT_EQ(test_HelpView().index,
            (std::vector<std::string>{"Circle", "Thales circle (Page circle)", "Thales circle (Page middle)"}));
  test_HelpSearch("thales", true);  // Enter opens the first entry left
  EXPECT_EQ(shown_page(), "circle");
  test_HelpSearch("nothing like it", true);
  EXPECT_TRUE(test_HelpView().index.empty());
  EXPECT_EQ(shown_page(), "circle");
  test_HelpPress(HelpButton::back);
  EXPECT_EQ(shown_page(), "middle");
  // Another file starts without a way back.
  ASSERT_TRUE(vpi_ShowHelp((home / "LANGus" / "ZIVEXP.HLP").string()));
  EXPECT_FALSE(test_HelpView().can_go_back);
  EXPECT_EQ(test_HelpView().index, (std::vector<std::string>{"thales circle"}));
  test_HelpKeyEsc();
  EXPECT_FALSE(test_HelpView().open);
}

TEST_F(HelpTest, TopicTablesByMode) {
  struct Case { const char* mode; int id; const char* base; const char* key; };
  for (const Case& c : {Case{"tarvek", 1021, "tarvek", "hideobj"}, Case{"zivproof", 1022, "tarvek", "hideobj"},
                        Case{"zivcon", 4071, "tarvek", "tutorial_open"}, Case{"zivexpert", 1018, "zivexp", "exitzivexpert"},
                        Case{"zivproof", 3009, "zivprf", "del_laststep"}, Case{"zivcon", 3009, "tarvek", "del_laststep"},
                        Case{"tarvek", 1079, "edhelp", "compile_rtf"}, Case{"zivcon", 3005, "zivcon", "exit_task"}}) {
    facts().config.sys.set({c.mode});
    auto t = shell::idh(c.id);
    ASSERT_TRUE(t) << c.id;
    EXPECT_EQ(t->base, c.base);
    EXPECT_EQ(t->menu_key, c.key);
  }
  for (auto [mode, id] : std::vector<std::pair<const char*, int>>{
           {"tarvek", 1081}, {"zivexpert", 1082}, {"zivcon", 1084}, {"zivproof", 1085}, {"tarvek", 2016}, {"tarvek", 1017},
           {"zivcon", 2015}}) {
    facts().config.sys.set({mode});
    EXPECT_FALSE(shell::idh(id)) << mode << " " << id;
  }
  EXPECT_EQ(shell::idk("thales"), "zivexp");
  EXPECT_EQ(shell::idk("w2"), "tarvek");
  EXPECT_FALSE(shell::idk("Thales"));
}

TEST_F(HelpTest, CommandTableDialogFactsAndMissingHelp) {
  auto& l = facts().language;
  l.menu.add({"deleteall", "Delete all", "Delete all"});
  EXPECT_TRUE(shell::helpMp(1011));
  EXPECT_EQ(shown_page(), "del_all");
  vpi_HelpClose();
  // Five-digit ids take the help of the id they begin with.
  EXPECT_TRUE(shell::helpMp(10112));
  EXPECT_EQ(shown_page(), "del_all");
  vpi_HelpClose();
  // A dialog fact answers a number no table row has.
  l.dialog.add({1043, "TARVEK", "hint_1043"});
  EXPECT_TRUE(shell::helpMp(1043));
  EXPECT_EQ(shown_page(), "hint_1043");
  vpi_HelpClose();
  // Nothing: message 1008 with the id (shortened until at most 10000).
  shows.clear();
  EXPECT_TRUE(shell::helpMp(123456));
  EXPECT_FALSE(test_HelpView().open);
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0], transl("hint") + "|There is no help page for number 1234.");
  // A table row whose file is missing: 1007 naming the file, then 1008.
  l.menu.add({"demostud", "Demo", "demo"});
  facts().config.sys.set({"zivcon"});
  shows.clear();
  EXPECT_TRUE(shell::helpMp(2021));
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_EQ(shows[0], transl("hint") + "|The help file zivcon.HLP was not found.");
  EXPECT_NE(shows[1].find("2021"), std::string::npos);
  // No language code: no file, no 1007.
  facts().config.lboxedit.clear();
  shows.clear();
  EXPECT_FALSE(shell::helpfile_open("TARVEK"));
  EXPECT_TRUE(shell::helpMp(1011));
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_NE(shows[0].find("1011"), std::string::npos);
}

TEST_F(HelpTest, ModeHelpFilesOpenAtContentsOrTutorial) {
  EXPECT_TRUE(shell::helpfile_open("TARVEK"));
  EXPECT_EQ(shown_page(), "contents");
  facts().language.menu.add({"tutorial_open", "Tutorial", "tutorial_open"});
  EXPECT_TRUE(shell::helpMp(1071));
  EXPECT_EQ(shown_page(), "tut");
  // A missing file: 1007, and the window says it cannot show it.
  shows.clear();
  EXPECT_TRUE(shell::helpfile_open("ZIVPRF"));
  EXPECT_EQ(shows, (std::vector<std::string>{transl("hint") + "|The help file ZIVPRF.HLP was not found."}));
}

TEST_F(HelpTest, ConstructionCommandsAndProofHelp) {
  shell::conmenu_facts().konmenupct.add({"nothing", 455});
  shell::conmenu_facts().konmenupct.add({"thales", 455});
  shell::conmenu_facts().konmenupct.add({"punkt", 301});
  facts().language.rule.add({"con", "thales", "", "Thales circle", "", "thales circle"});
  EXPECT_TRUE(shell::helpMp(455));
  EXPECT_EQ(shown_page(), "thales_p");
  // A word with a table row but no rule fact: fails without a message.
  shows.clear();
  EXPECT_FALSE(shell::helpMp(301));
  EXPECT_TRUE(shows.empty());
  // 3100 is the proof tutor's, and never reaches the tables.
  EXPECT_FALSE(shell::helpMp(3100));
  EXPECT_TRUE(shows.empty());
  int proof = 0;
  shell::hooks().prf_help = [&] { ++proof; return true; };
  EXPECT_TRUE(shell::helpMp(3100));
  EXPECT_EQ(proof, 1);
  // The kernel's hook reaches the same service.
  EXPECT_TRUE(call_helpMp(455));
}

TEST_F(HelpTest, MacroAndProcedureNotes) {
  std::vector<std::string> loaded;
  // As the workspace reads the files: the note of the definition of that name.
  shell::hooks().macro_note = [&](const std::string& f, const std::string& name) -> std::optional<std::string> {
    loaded.push_back(f);
    if (name != "mymac") return std::nullopt;
    return "Draws the incircle.";
  };
  shell::hooks().procedure_note = [&](const std::string& f, const std::string& name) -> std::optional<std::string> {
    loaded.push_back(f);
    if (name != "myproc") return std::nullopt;
    return "Halves a segment.";
  };
  shell::conmenu_facts().konmenupct.add({"mymac A B", 701});
  shell::conmenu_facts().konmenupct.add({"myproc X", 802});
  shell::conmenu_facts().konmenupct.add({"gone", 702});
  write(home / "work" / "mymac.MAC", "x");
  write(home / "work" / "myproc.PRZ", "x");
  EXPECT_TRUE(shell::helpMp(701));
  EXPECT_EQ(shows, (std::vector<std::string>{transl("user_defined_mac") + "|Draws the incircle."}));
  EXPECT_EQ(loaded.size(), 1u);
  shows.clear();
  EXPECT_FALSE(shell::helpMp(702));  // no such file: fails, no message
  EXPECT_TRUE(shows.empty());
  EXPECT_TRUE(shell::helpMp(802));
  EXPECT_EQ(shows, (std::vector<std::string>{transl("user_defined_proc") + "|Halves a segment."}));
  // Procedures only in the main mode; elsewhere the tables and then 1008.
  facts().config.sys.set({"zivexpert"});
  shows.clear();
  EXPECT_TRUE(shell::helpMp(802));
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_NE(shows[0].find("802"), std::string::npos);
  // 700 and 800 are no macro ids.
  shell::conmenu_facts().konmenupct.add({"mymac", 700});
  shows.clear();
  EXPECT_TRUE(shell::helpMp(700));
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_NE(shows[0].find("700"), std::string::npos);
}

TEST_F(HelpTest, InfoModeChangesTheKeywordAndSavesTheLanguageFile) {
  auto& l = facts().language;
  l.menu.add({"deleteall", "Delete all", "Delete all"});
  l.menu.add({"other", "Other", "o"});
  facts().session.enter_infomod.raise();
  fs::path mes = home / "LANGus" / "TARVEK.MES";
  write(mes, "old");
  test_ClearModalHooks();
  test_PushModalHook([](Win dlg) {  // the keyword question
    test_Type(dlg, "pt_help");
    test_Key(dlg, k_enter);
  });
  test_PushModalHook([](Win dlg) { test_PressText(dlg, transl("yes")); });  // overwrite
  EXPECT_TRUE(shell::helpMp(1011));
  EXPECT_EQ(shown_page(), "del_all");  // the window stays open
  ASSERT_EQ(l.menu.size(), 2u);
  EXPECT_EQ(l.menu[1].key, "deleteall");  // moved to the end
  EXPECT_EQ(l.menu[1].help_key, "pt_help");
  LanguageFacts back;
  ASSERT_TRUE(consult_section(back, mes));
  ASSERT_EQ(back.menu.size(), 2u);
  EXPECT_EQ(back.menu[1].help_key, "pt_help");
  // Cancelling: the fact stays, the window closes.
  test_PushModalHook([](Win dlg) { test_Close(dlg); });
  EXPECT_TRUE(shell::helpMp(1011));
  EXPECT_FALSE(test_HelpView().open);
  EXPECT_EQ(l.menu[1].help_key, "pt_help");
  // Declining the overwrite: nothing written, help fails.
  std::string before = read(mes);
  test_PushModalHook([](Win dlg) {
    test_Type(dlg, "new");
    test_Key(dlg, k_enter);
  });
  test_PushModalHook([](Win dlg) { test_PressText(dlg, transl("no")); });
  EXPECT_FALSE(shell::helpMp(1011));
  EXPECT_EQ(read(mes), before);
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

}  // namespace
