/*
 * Checks how run_Mp turns a command id into an action and what it leaves behind. An id may belong
 * to an installed command, or to an entry of a dynamic menu that leads to a construction or a
 * macro. Constructions and macros leave through the runFig and runMac hooks, which the fixture
 * replaces with recorders, so the tests see the words passed on without running anything real. The
 * id is stored in the session's last_op fact, from which repeat_last takes it. Facts, command
 * table and hooks are shared by the whole process and are reset around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "common/factio.h"
#include "common/facts.h"
#include "kernel/hooks.h"
#include "shell/dispatch.h"
#include "shell/helpsvc.h"
#include "shell/langedit.h"
#include "shell/options.h"
#include "shell/modemenus.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "shell/setup.h"
#include "platform/testhooks.h"
#include "shell/tables.h"

namespace fs = std::filesystem;

namespace {

class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    facts().language.clear();
    facts().session.clear();
    shell::conmenu_facts().clear();
    shell::init_setup();
    shell::reset_commands();
    shell::hooks() = {};
    // The hook reads fig_ok when it is called, so a test can make constructions fail halfway
    // through by changing the member.
    shell::hooks().runFig = [this](const std::string& w) {
      figs.push_back(w);
      return fig_ok;
    };
    shell::hooks().runMac = [this](const std::string& m) {
      macs.push_back(m);
      return mac_ok;
    };
  }
  void TearDown() override {
    shell::reset_commands();
    // The recorders hold a pointer to this fixture and must be gone before it is destroyed.
    shell::hooks() = {};
  }
  // Gives -1 while no command has been recorded.
  int last() const { return facts().session.last_op.get() ? facts().session.last_op.get()->id : -1; }

  std::vector<std::string> figs, macs;
  bool fig_ok = true, mac_ok = true;
};

TEST_F(DispatchTest, EveryIdIsRecordedBeforeItRunsExcept154) {
  EXPECT_FALSE(shell::run_Mp(1083));  // no such command
  EXPECT_EQ(last(), 1083);
  EXPECT_FALSE(shell::run_Mp(1012));  // picture loading not installed
  EXPECT_EQ(last(), 1012);
  EXPECT_FALSE(shell::run_Mp(154));
  EXPECT_EQ(last(), 1012);
  // Each new id replaces the one before, so the fact never grows into a history.
  EXPECT_EQ(facts().session.last_op.size(), 1u);
}

TEST_F(DispatchTest, FixedCommandsRunTheirOperation) {
  std::vector<std::string> ran;
  shell::add_command(1012, [&] { ran.push_back("loadpict"); return true; });
  shell::add_command(1071, [&] { ran.push_back("help TARVEKTT"); return true; });
  shell::add_command(4073, [&] { ran.push_back("help ZIVPRF"); return true; });
  shell::add_command(10616, [&] { ran.push_back("wincolor lsq"); return true; });
  shell::add_command(10673, [&] { ran.push_back("editmess anw"); return true; });
  EXPECT_TRUE(shell::run_Mp(1012));
  EXPECT_TRUE(shell::run_Mp(1071));
  EXPECT_TRUE(shell::run_Mp(4073));
  EXPECT_TRUE(shell::run_Mp(10616));
  EXPECT_TRUE(shell::run_Mp(10673));
  // No command is added for 1129 in this test; its word goes through runFig and so lands in figs,
  // not in ran.
  EXPECT_TRUE(shell::run_Mp(1129));
  EXPECT_EQ(ran, (std::vector<std::string>{"loadpict", "help TARVEKTT", "help ZIVPRF", "wincolor lsq", "editmess anw"}));
  EXPECT_EQ(figs, (std::vector<std::string>{"w"}));  // the angle measurement by its word
  // With the shell's own installers run, the ids between the entries stay without a command.
  shell::help_install();
  shell::setup_install();
  shell::langedit_install();
  for (int id : {1017, 1020, 1024, 1025, 1026, 1028, 1030, 1031, 1083}) EXPECT_FALSE(shell::find_command(id)) << id;
  for (int id : {1066, 1068, 1069, 1073, 1081, 10618, 10622, 10652, 10675}) EXPECT_TRUE(shell::find_command(id)) << id;
  // TearDown empties only the shell's hooks, so this kernel hook has to be reset here.
  kernel_hooks().helpMp = {};
}

TEST_F(DispatchTest, SomeCommandsMarkTheTaskChanged) {
  shell::add_command(1023, [] { return true; }, shell::marks_task_changed);
  shell::add_command(2032, [] { return false; }, shell::marks_task_changed);
  // The failing command runs first because nothing resets the flag in between: after a success, an
  // unchanged flag could no longer be told from a newly set one.
  EXPECT_FALSE(shell::run_Mp(2032));
  EXPECT_FALSE(facts().session.task_changed.on());
  EXPECT_TRUE(shell::run_Mp(1023));
  EXPECT_TRUE(facts().session.task_changed.on());
}

TEST_F(DispatchTest, ConstructionEntriesFindTheirCommandWord) {
  facts().language.rule.add({"con", "ortho", "senk", "Perpendicular", "", ""});
  facts().language.rule.add({"con", "ortho2", "lot", "Perpendicular", "", ""});
  // Entries are numbered from the base plus one, separators included: 901 is gerade, 902 the
  // separator, 903 ortho and 904 myproc.
  shell::setDynmenu(900, {"gerade", "separator", "ortho", "myproc"});
  EXPECT_TRUE(shell::run_Mp(903));  // the first rule with that menu text gives its key
  EXPECT_FALSE(shell::run_Mp(902));  // the separator
  EXPECT_TRUE(shell::run_Mp(904));  // no rule: the text itself names the command
  EXPECT_EQ(figs, (std::vector<std::string>{"ortho", "myproc"}));

  // A construction whose command fails is not tried again by its text.
  fig_ok = false;
  figs.clear();
  EXPECT_FALSE(shell::run_Mp(903));
  EXPECT_EQ(figs, (std::vector<std::string>{"ortho"}));
}

TEST_F(DispatchTest, MacroEntriesStartTheirMacroOrFallBackToConstructions) {
  facts().language.lexicon.add({"tri(A,B)", "Triangle"});
  // The macro hook gets only the front token of the entry, so "tri(A,B)" at 701 arrives as "tri".
  shell::setDynmenu(700, {"tri(A,B)", "quad"});
  EXPECT_TRUE(shell::run_Mp(701));
  EXPECT_EQ(macs, (std::vector<std::string>{"tri"}));
  EXPECT_TRUE(figs.empty());

  // When the macro fails, the same word is tried as a construction, whose success becomes the
  // result of run_Mp.
  mac_ok = false;
  EXPECT_TRUE(shell::run_Mp(702));
  EXPECT_EQ(macs.back(), "quad");
  EXPECT_EQ(figs, (std::vector<std::string>{"quad"}));
}

TEST_F(DispatchTest, RepeatRunsTheLastCommandAgain) {
  EXPECT_FALSE(shell::repeat_last());  // nothing recorded yet
  int runs = 0;
  // The comma expression counts the run and then yields the command's result.
  shell::add_command(3004, [&] { return ++runs, false; });
  shell::add_command(1021, [&] { return ++runs, true; });
  EXPECT_TRUE(shell::run_Mp(1021));
  EXPECT_TRUE(shell::repeat_last());
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(shell::run_Mp(9999));
  EXPECT_FALSE(shell::repeat_last());  // repeating a failed id fails again
  // The failed 9999 has displaced 1021, so a repeat no longer reaches the command that worked.
  EXPECT_EQ(last(), 9999);
}

TEST_F(DispatchTest, TaskLoadingErrorsAreTrappedWithTheNoteInTheUsersLanguage) {
  // The return type is spelled out because a body that only throws would be deduced as void, while
  // a command returns bool.
  shell::add_command(2012, []() -> bool { throw std::runtime_error("damaged"); }, shell::reports_load_error);
  for (auto [folder, note] : {std::pair{"LANGUS", "The file cannot be loaded."},
                              std::pair{"LANGDE", "Datei kann nicht geladen werden"}}) {
    SCOPED_TRACE(folder);
    facts().language.clear();
    ASSERT_TRUE(consult_section(facts().language, fs::path(TARVEK_DATA) / folder / "TARVEK.MES").ok());
    std::vector<std::string> texts;
    // Must be pushed before run_Mp: the note is a modal dialog, so the hook has to read its texts
    // and close it while the command is still running.
    test_PushModalHook([&](Win dlg) {
      texts = test_Texts(dlg);
      test_Close(dlg);
    });
    EXPECT_FALSE(shell::run_Mp(2012));
    EXPECT_EQ(texts, (std::vector<std::string>{note}));
  }
  // Adding the id again replaces the throwing command, and the load-error flag leaves a success as
  // it is.
  shell::add_command(2012, [] { return true; }, shell::reports_load_error);
  EXPECT_TRUE(shell::run_Mp(2012));
}

// Leading blanks are skipped, a name stops before the bracket, a symbol stands alone and a decimal
// number stays whole. Blanks alone give no token.
TEST(FrontToken, FirstTokenOfAText) {
  EXPECT_EQ(shell::front_token("  tri(A,B)"), "tri");
  EXPECT_EQ(shell::front_token("(x"), "(");
  EXPECT_EQ(shell::front_token("12.5 a"), "12.5");
  EXPECT_FALSE(shell::front_token("   "));
}

}  // namespace
