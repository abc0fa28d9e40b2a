// The shipped help files: every keyword that the help tables, the menu facts,
// the construction words and the dialog facts of each language file name is
// found in the file it is looked up in, every link leads to a page, and the
// help commands open the pages they should in the laid-out program tree.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "common/factio.h"
#include "common/facts.h"
#include "platform/helpwin.h"
#include "platform/testhooks.h"
#include "shell/folders.h"
#include "shell/helpsvc.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "shell/tables.h"

namespace fs = std::filesystem;

namespace {

const std::array<const char*, 4> kModes{"tarvek", "zivexpert", "zivcon", "zivproof"};
const std::array<const char*, 9> kBases{"TARVEK",   "ZIVEXP",   "ZIVCON",   "ZIVPRF", "TARVEKTT",
                                        "ZIVEXPTT", "ZIVCONTT", "ZIVPRFTT", "edhelp"};

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The help files of one language folder of the program tree, by upper-cased base.
std::map<std::string, HelpFile> load_help(const std::string& code) {
  std::map<std::string, HelpFile> out;
  fs::path folder = fs::path(TARVEK_EXE_DIR) / ("LANG" + code);
  for (const char* base : kBases) {
    fs::path file = shell::find_nocase(folder, std::string(base) + ".HLP");
    if (file.empty()) continue;
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (auto h = help_parse(text)) out.emplace(upper(base), std::move(*h));
  }
  return out;
}

class ShippedHelp : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    facts().language.clear();
    facts().config.clear();
    ASSERT_TRUE(consult_section(facts().language, fs::path(TARVEK_DATA) / ("LANG" + std::string(GetParam())) /
                                                      "TARVEK.MES"));
    help = load_help(GetParam());
  }
  void TearDown() override {
    facts().language.clear();
    facts().config.clear();
  }
  // Where KEYWORD is missing in BASE, the reason; empty when it is found.
  std::string missing(const std::string& base, const std::string& keyword, const std::string& why) const {
    auto it = help.find(upper(base));
    if (it == help.end()) return base + ".HLP missing (" + why + ")";
    if (!it->second.find_keyword(keyword)) return keyword + " not in " + base + ".HLP (" + why + ")";
    return {};
  }

  std::map<std::string, HelpFile> help;
};

TEST_P(ShippedHelp, EveryFileIsThereAndTheTutorialsStartAtTheirFirstPage) {
  for (const char* base : kBases) EXPECT_TRUE(help.count(upper(base))) << base;
  for (const char* base : {"TARVEKTT", "ZIVEXPTT", "ZIVCONTT", "ZIVPRFTT"}) {
    auto it = help.find(base);
    ASSERT_NE(it, help.end()) << base;
    EXPECT_EQ(it->second.pages.front().id, "tutorial_open") << base;
  }
}

TEST_P(ShippedHelp, EveryKeywordIsFoundInTheFileItIsLookedUpIn) {
  std::set<std::string> faults;
  auto need = [&](const std::string& base, const std::string& keyword, const std::string& why) {
    if (auto m = missing(base, keyword, why); !m.empty()) faults.insert(m);
  };
  // Command ids through the help table of each mode.
  for (const char* mode : kModes) {
    facts().config.sys.set({mode});
    for (int id = 1000; id < 5000; ++id)
      if (auto topic = shell::idh(id))
        for (const auto& m : facts().language.menu.all())
          if (m.key == topic->menu_key)
            need(topic->base, m.help_key, std::string(mode) + " id " + std::to_string(id));
  }
  // Every menu entry has its page in the main help file, the tutorial
  // editor's commands theirs in the editor's help file.
  const std::set<std::string> editor{"hlp_open", "project_open", "project_new", "open_rtf",  "openpage",
                                     "savepage", "delpage",      "quit_tutor",  "editfont",  "bold",
                                     "italic",   "underline",    "bitmap",      "genlink",   "link_extern",
                                     "dellink",  "compile",      "compile_hlp", "compile_rtf", "compsetup",
                                     "helpfile", "startpage",    "back",        "open_hlp",  "int_hlp",
                                     "rearrange"};
  for (const auto& m : facts().language.menu.all()) {
    if (editor.count(m.key)) need("edhelp", m.help_key, "editor command " + m.key);
    else need("TARVEK", m.help_key, "menu " + m.key);
  }
  // Construction words, in the file of their table row (the main file without one).
  for (const auto& r : facts().language.rule.all())
    if (r.a == "con") need(shell::idk(r.b).value_or("tarvek"), r.f, "construction " + r.b);
  // Help numbers that the dialog facts answer.
  for (const auto& d : facts().language.dialog.all()) need(d.help_file, d.keyword, "dialog " + std::to_string(d.nr));
  for (const auto& f : faults) ADD_FAILURE() << f;
}

TEST_P(ShippedHelp, EveryLinkLeadsToAPageOfItsFile) {
  for (const auto& [base, file] : help)
    for (const HelpPage& page : file.pages)
      for (std::size_t at = page.body.find("[["); at != std::string::npos; at = page.body.find("[[", at + 2)) {
        std::size_t e = page.body.find("]]", at);
        ASSERT_NE(e, std::string::npos) << base << " " << page.id;
        std::string target = page.body.substr(at + 2, e - at - 2);
        target = target.substr(0, target.find('|'));
        EXPECT_TRUE(file.find_id(target)) << base << " " << page.id << " -> " << target;
      }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedHelp, ::testing::Values("US", "DE"));

// The help commands on the shipped files of the program tree.
class HelpCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::set_program_folder(TARVEK_EXE_DIR);
    facts().language.clear();
    facts().config.clear();
    facts().session.clear();
    ASSERT_TRUE(consult_section(facts().language, fs::path(TARVEK_EXE_DIR) / "LANGUS" / "TARVEK.MES"));
    facts().config.lboxedit.add({"lang", "US"});
    shell::reset_commands();
    shell::hooks() = {};
    shell::help_install();
    test_ClearModalHooks();
    test_SetModalHook([this](Win dlg) {
      boxes.push_back(win_GetText(dlg));
      test_Close(dlg);
    });
  }
  void TearDown() override {
    vpi_HelpClose();
    test_ClearModalHooks();
    shell::reset_commands();
    shell::hooks() = {};
    shell::set_program_folder({});
    facts().language.clear();
    facts().config.clear();
  }
  static std::string shown() {
    HelpView v = test_HelpView();
    return v.open ? fs::path(v.file).filename().string() + ":" + v.page_id : std::string("(closed)");
  }
  std::vector<std::string> boxes;
};

TEST_F(HelpCommands, TutorialsModeHelpAndCommandPagesOpenWhereTheTablesSay) {
  struct Case {
    const char* mode;
    int id;        // the help of this id ...
    const char* page;  // ... shows this file and page
  };
  const Case cases[] = {
      {"tarvek", 1071, "TARVEK.HLP:tutorial_open"},  {"zivproof", 4071, "TARVEK.HLP:tutorial_open"},
      {"tarvek", 1011, "TARVEK.HLP:deleteall"},      {"zivexpert", 2011, "ZIVEXP.HLP:deleteall"},
      {"zivcon", 1018, "ZIVCON.HLP:exitzivexpert"},  {"zivproof", 3009, "ZIVPRF.HLP:del_laststep"},
      {"tarvek", 1082, "TARVEK.HLP:modes"},          {"zivexpert", 1129, "ZIVEXP.HLP:circular_arc"},
      {"tarvek", 1077, "edhelp.HLP:project_new"},    {"zivproof", 3050, "ZIVPRF.HLP:proof_tutor"},
      {"tarvek", 10652, "TARVEK.HLP:sysbrush"},
  };
  for (const Case& c : cases) {
    facts().config.sys.set({c.mode});
    EXPECT_TRUE(shell::helpMp(c.id)) << c.id;
    EXPECT_EQ(shown(), c.page) << c.mode << " " << c.id;
  }
  // The menu commands of the second file open it at the tutorial's first page.
  for (const char* base : {"TARVEKTT", "ZIVEXPTT", "ZIVCONTT", "ZIVPRFTT"}) {
    EXPECT_TRUE(shell::helpfile_open(base));
    EXPECT_EQ(shown(), std::string(base) + ".HLP:tutorial_open");
  }
  EXPECT_TRUE(shell::helpfile_open("zivcon"));  // the tables' lower-case spelling
  EXPECT_EQ(shown(), "ZIVCON.HLP:contents");
  EXPECT_TRUE(boxes.empty()) << boxes.front();  // no "missing help file" note
}

TEST_F(HelpCommands, HelpFollowsTheLanguageOfTheSettings) {
  facts().config.sys.set({"tarvek"});
  facts().config.lboxedit.clear();
  facts().config.lboxedit.add({"lang", "DE"});
  EXPECT_TRUE(shell::helpMp(1011));
  HelpView v = test_HelpView();
  EXPECT_EQ(fs::path(v.file).parent_path().filename(), "LANGDE");
  EXPECT_EQ(v.page_id, "deleteall");
  EXPECT_NE(v.text.find("ungespeicherte Änderungen"), std::string::npos) << v.text;
}

TEST_F(HelpCommands, AConstructionCommandShowsTheConstructionsPage) {
  facts().config.sys.set({"tarvek"});
  shell::conmenu_facts().konmenupct.add({"ortho", 805});
  shell::conmenu_facts().konmenupct.add({"thales", 806});
  EXPECT_TRUE(shell::helpMp(805));
  EXPECT_EQ(shown(), "TARVEK.HLP:con_ortho");
  EXPECT_NE(test_HelpView().text.find("right angle"), std::string::npos);
  EXPECT_TRUE(shell::helpMp(806));
  EXPECT_EQ(shown(), "ZIVEXP.HLP:con_thales");
}

}  // namespace
