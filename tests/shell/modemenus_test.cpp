/*
 * Builds the shell's fixed and dynamic menus and compares their structure with expected ids,
 * separators and nesting. The fixed bars are requested by mode name, turned into entries and
 * flattened to one string, so a misplaced entry shows up as a text difference. The dynamic menus
 * are built from lists of keys or from an installed hook, and are then looked up again by id.
 * Everything passes through global facts and hooks, so the fixture resets these around each test.
 */
#include <gtest/gtest.h>

#include "common/facts.h"
#include "shell/modemenus.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "shell/setup.h"
#include "shell/tables.h"

namespace {

// A menu as one line: "id" for an entry, "-" for a separator, sub-menus in brackets.
std::string flat(const std::vector<shell::MenuEntry>& entries) {
  std::string out;
  for (const auto& e : entries) {
    // The space goes before every item but the first, so the result has no leading or trailing
    // blank and can be compared exactly.
    if (!out.empty()) out += ' ';
    if (e.separator) {
      out += '-';
      continue;
    }
    out += std::to_string(e.id);
    // Nested menus recurse: entry 1072 with the entries 1076 and 1077 below it becomes "1072[1076
    // 1077]". Texts are dropped, so only ids and structure count.
    if (!e.sub.empty()) out.append("[").append(flat(e.sub)).append("]");
  }
  return out;
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    facts().language.clear();
    facts().session.clear();
    shell::conmenu_facts().clear();
    shell::init_setup();
    shell::reset_commands();
    shell::hooks() = {};
  }
  // Runs after the locals of the test body are gone, so a hook that captured one of them by
  // reference must not stay installed.
  void TearDown() override {
    shell::reset_commands();
    shell::hooks() = {};
  }
};

TEST_F(MenuTest, EachModeHasItsMenuBar) {
  const std::string help = "107[%H %T - 1075 1072[1076 1077] - 1074]";
  // Puts the mode's two own help ids into the common help menu and that menu in place of HELP. For
  // "3073" and "3071" the result starts "107[3073 3071 - 1075". Each placeholder must be present,
  // since replace throws when given npos.
  auto with = [&](std::string s, const std::string& h, const std::string& t) {
    std::string hm = help;
    hm.replace(hm.find("%H"), 2, h);
    hm.replace(hm.find("%T"), 2, t);
    s.replace(s.find("HELP"), 4, hm);
    return s;
  };
  // Used for the first mode only: zivexpert spells its menu 102 out because it has 1129 between
  // 1128 and 1126.
  const std::string edit =
      "102[1027 1021 1022 - 1029 1023 - 1122 1123 1124 1125 1128 1126]";
  const std::string tutor = "301[1019 2016 1015 1018] 302[2021 2023]";
  struct Case {
    const char* mode;
    std::string bar;
  } cases[] = {
      {"tarvek", with("101[1019 - 1012 1013 1014 1011 1015 1016 - 1018] " + edit +
                          " 103[1032 1033 1036 - 1034 1035 1037]"
                          " 106[1068 1061[10611 10612 10615 10616 10617 10618 10613 10614] 1062[10621 10622]"
                          " 1063[10631 10632] 1064[10641 10642] 1065[10651 10652] 1066"
                          " 1067[10670 10671 10672 10673 10674 10675] 1070[1078 1079] 1060 1069]"
                          " HELP 108[1082 1084 1085]",
                      "1073", "1071")},
      {"zivexpert", with("201[1019 - 2012 2013 2014 - 1012 1013 1014 1015 - 1018]"
                         " 102[1027 1021 1022 - 1029 1023 - 1122 1123 1124 1125 1128 1129 1126]"
                         " 203[2031 2032 2033 - 2036 2037 2038] 204[2045 2044 2042 2043] 205[2051 2052 2055]"
                         " 206[2016 2062 2061] HELP 108[1081 1084 1085]",
                         "2073", "2071")},
      {"zivcon", with(tutor + " HELP 304[1081 1082 1085]", "3073", "3071")},
      {"zivproof", with(tutor + " 205[2051 2052 2055] HELP 402[1081 1082 1084]", "4073", "4071")},
  };
  for (const auto& c : cases) {
    auto bar = shell::menubar(c.mode);
    // Has to stop the test, because the next line dereferences the optional.
    ASSERT_TRUE(bar) << c.mode;
    EXPECT_EQ(flat(shell::menu_entries(*bar)), c.bar) << c.mode;
  }
  EXPECT_FALSE(shell::menubar("other"));
  // Without an argument the mode has to come from the configuration, so with no sys fact there is
  // no bar.
  facts().config.sys.clear();
  EXPECT_FALSE(shell::menubar());
}

TEST_F(MenuTest, TextsComeFromTheLanguageFileExceptInfo) {
  facts().language.menu.add({"file", "File", "h_file"});
  // Present only to show that it is ignored: the entry still reads "Info" below.
  facts().language.menu.add({"Info", "About", ""});
  auto bar = shell::menu_entries(*shell::menubar("zivcon"));
  EXPECT_EQ(bar[0].text, "File");
  EXPECT_EQ(bar[0].sub[0].text, "workingdir");  // a key without text shows itself
  // The bar of zivcon is 301, 302, 107, 304, so index 2 is the help menu.
  const auto& help = bar[2];
  EXPECT_EQ(help.sub.back().id, 1074);
  EXPECT_EQ(help.sub.back().text, "Info");
  // Every entry is built enabled, unchecked and without a shortcut.
  const Term menu = *shell::menubar("zivcon");
  const Term item = menu[0].items()[0];
  EXPECT_EQ(item[2], Term::integer(0));
  EXPECT_EQ(item[3], Term::integer(1));
  EXPECT_EQ(item[4], Term::integer(0));
}

// An entry's id is the menu's id plus its position counted from 1. The separator takes 802, which
// leaves the third key at 803.
TEST_F(MenuTest, DynamicMenuIdsCountSeparators) {
  facts().language.rule.add({"con", "ps", "ps", "Point symmetric", "", ""});
  shell::setDynmenu(800, {"punkt", "separator", "ps"});
  const auto* f = facts().session.dynmenu.find([](const fact::dynmenu& d) { return d.id == 800; });
  ASSERT_TRUE(f);
  // The menu fact keeps the displayed text of a construction, while konmenupct, checked below,
  // keeps the key "ps" and has no row for the separator.
  EXPECT_EQ(f->keys, (std::vector<std::string>{"punkt", "separator", "Point symmetric"}));
  EXPECT_EQ(flat(shell::menu_entries(f->menu)), "801 - 803");
  EXPECT_EQ(shell::get_menuitem(801), "punkt");
  EXPECT_FALSE(shell::get_menuitem(802));  // the separator
  EXPECT_EQ(shell::get_menuitem(803), "Point symmetric");
  EXPECT_FALSE(shell::get_menuitem(804));
  // The menu's own id is position 0 and names no entry.
  EXPECT_FALSE(shell::get_menuitem(800));
  EXPECT_FALSE(shell::get_menuitem(700));  // no macro menu
  EXPECT_FALSE(shell::get_menuitem(99));
  EXPECT_FALSE(shell::get_menuitem(1000));
  std::vector<std::pair<std::string, int>> pct;
  for (const auto& k : shell::conmenu_facts().konmenupct) pct.emplace_back(k.key, k.id);
  EXPECT_EQ(pct, (std::vector<std::pair<std::string, int>>{{"punkt", 801}, {"ps", 803}}));

  // Rebuilding replaces the menu; an empty list removes it.
  shell::setDynmenu(800, {"mp"});
  EXPECT_EQ(facts().session.dynmenu.size(), 1u);
  EXPECT_EQ(shell::get_menuitem(801), "mp");
  shell::setDynmenu(800, {});
  EXPECT_TRUE(facts().session.dynmenu.empty());
  EXPECT_FALSE(shell::get_menuitem(801));
}

// Ids run from 701 to 799; a hundredth entry would get 800, which is the id of another menu. Of
// the keys m0 to m119 the last one kept is therefore m98.
TEST_F(MenuTest, ALongMenuIsCutAtNinetyNineEntries) {
  std::vector<std::string> keys;
  for (int i = 0; i < 120; ++i) keys.push_back(std::string("m").append(std::to_string(i)));
  shell::setDynmenu(700, keys);
  const auto* f = facts().session.dynmenu.find([](const fact::dynmenu& d) { return d.id == 700; });
  ASSERT_TRUE(f);
  EXPECT_EQ(f->keys.size(), 99u);
  EXPECT_EQ(shell::menu_entries(f->menu).size(), 99u);
  EXPECT_EQ(shell::get_menuitem(799), "m98");
  EXPECT_EQ(shell::conmenu_facts().konmenupct.size(), 99u);
  EXPECT_FALSE(shell::conmenu_facts().konmenupct.any([](const fact::konmenupct& k) { return k.id >= 800; }));
}

TEST_F(MenuTest, SetMenuBuildsTheSevenMenusFromTheAdmittedOperations) {
  std::vector<int> asked;
  shell::hooks().zul_ops = [&](int id) -> std::optional<std::vector<std::string>> {
    asked.push_back(id);
    // An empty list is a valid answer and just yields no menu, unlike nullopt, which ends the
    // rebuilding.
    if (id == 700) return std::vector<std::string>{};
    return std::vector<std::string>{"op" + std::to_string(id)};
  };
  // Left over from an earlier build; setMenu has to drop it, although the new menu 800 uses the id
  // 801 again.
  shell::conmenu_facts().konmenupct.add({"stale", 801});
  shell::setMenu();
  // The order matters for the failure case below: 800 and 900 are rebuilt before 300 is asked.
  EXPECT_EQ(asked, (std::vector<int>{800, 900, 300, 400, 500, 600, 700}));
  EXPECT_EQ(facts().session.dynmenu.size(), 6u);  // none for the empty macro menu
  EXPECT_EQ(shell::get_menuitem(401), "op400");
  EXPECT_FALSE(shell::conmenu_facts().konmenupct.any([](const fact::konmenupct& k) { return k.key == "stale"; }));

  // A failing list stops there: the menus before it are new, the rest keep their old facts.
  shell::hooks().zul_ops = [](int id) -> std::optional<std::vector<std::string>> {
    if (id == 300) return std::nullopt;
    return std::vector<std::string>{"new" + std::to_string(id)};
  };
  shell::setMenu();
  EXPECT_EQ(shell::get_menuitem(901), "new900");
  EXPECT_EQ(shell::get_menuitem(301), "op300");
  // The hook would have answered for 400, so the old text shows that the menus after the failing
  // one are not rebuilt either.
  EXPECT_EQ(shell::get_menuitem(401), "op400");
}

}  // namespace
