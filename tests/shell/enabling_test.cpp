/*
 * Checks which menu entries are enabled: a test fills the global facts, then asks shell::condition
 * by name, or shell::checklist and shell::initmenu for menu ids. The fixture lays out a program
 * tree, runs the setup and makes the drawing the current window. Within a test the facts, files
 * and selection pile up, so the order of the steps decides what a later check sees.
 */
#include <gtest/gtest.h>

#include "common/facts.h"
#include "kernel/winnames.h"
#include "shell/enabling.h"
#include "shell/folders.h"
#include "shell/shellhooks.h"
#include "shell/setup.h"
#include "shell_fixture.h"
#include "prooftutor/tables.h"
#include "tasks/tables.h"

namespace {

using shell::condition;

class EnablingTest : public shell_test::ProgramTree {
 protected:
  void SetUp() override {
    ProgramTree::SetUp();
    make_tree(true);
    shell::init_setup();
    // The tests start in the drawing; the window hook of the task test reads this fact through
    // get() and needs it set.
    facts().session.draw_window.set({winname::drawing});
  }
  void select(const std::string& n) { facts().session.selected.add({n}); }
  // Every object gets the same second field, so in these tests a point, a polygon and a line
  // differ only in name and value term.
  void add_obj(const std::string& n, Term val) { facts().picture.obj.add({n, so::punkt(), val}); }
};

TEST_F(EnablingTest, AnEmptyConstructionGreysTheObjectEntries) {
  for (const char* c : {"savepict", "program", "treat_obj", "treat_name", "setpen", "setbrush", "pointshape",
                        "delhide", "resetdrawtools", "compiler_exist", "proof", "constr_demo", "prf_demo"})
    EXPECT_FALSE(condition(c)) << c;
  EXPECT_TRUE(condition("tutorial_edit"));
  EXPECT_TRUE(condition("demo_ops"));
  EXPECT_FALSE(condition("no_such_condition"));
}

TEST_F(EnablingTest, SelectionDecidesTheObjectEntries) {
  add_obj("A", ao::p(1, 1));
  add_obj("P", ao::polya({0, 0, 1, 0, 0, 1}));
  add_obj("g", ao::g(0, 0, 1, 0));
  // The angle goes into a table of its own, not into obj, and its name must still be found when
  // selected.
  facts().picture.angle.add({"alpha", 20, 0, 0, 0, 0, 0});

  select("Le_s");  // the displayed length of a segment
  EXPECT_TRUE(condition("treat_name"));
  EXPECT_FALSE(condition("treat_obj"));
  EXPECT_FALSE(condition("setpen"));

  facts().session.selected.clear();
  select("alpha");
  EXPECT_TRUE(condition("treat_obj"));
  EXPECT_TRUE(condition("resetdrawtools"));

  facts().session.selected.clear();
  select("g");
  EXPECT_FALSE(condition("setbrush"));
  EXPECT_FALSE(condition("pointshape"));
  EXPECT_TRUE(condition("setpen"));
  // The selection is not cleared here: g stays selected beside P, then beside A. One suitable
  // object is enough, so P turns setbrush on although g alone did not.
  select("P");
  EXPECT_TRUE(condition("setbrush"));
  EXPECT_FALSE(condition("pointshape"));
  select("A");
  EXPECT_TRUE(condition("pointshape"));
  EXPECT_FALSE(condition("resetdrawtools"));
  facts().picture.objpntshape.add({"A", "circle"});
  EXPECT_TRUE(condition("resetdrawtools"));
}

TEST_F(EnablingTest, ARuleDemonstrationSavesByTheEditorSetting) {
  add_obj("A", ao::p(1, 1));
  facts().session.drule.set({"kgr1"});
  EXPECT_FALSE(condition("savepict"));  // helpfiles_readonly is 1 by default
  facts().config.checkbstate.remove_all([](const fact::checkbstate& c) { return c.name == "helpfiles_readonly"; });
  facts().config.checkbstate.add({"helpfiles_readonly", 0});
  // With the setting at 0 the demonstration can be saved even from an empty construction, which
  // without drule leaves savepict false.
  facts().picture.obj.clear();
  EXPECT_TRUE(condition("savepict"));
}

TEST_F(EnablingTest, TutorialEntriesFollowTheSettingAndTheCompiler) {
  EXPECT_FALSE(condition("compiler_exist"));
  // The compiler is our hcp in @Hlp (any spelling of the folder), a program that can run.
  shell_test::write_file(root / "EXE" / "@hlp" / "HCP.EXE", "");
  EXPECT_FALSE(condition("compiler_exist"));
  shell_test::write_file(root / "EXE" / "@hlp" / "hcp", "");
  EXPECT_FALSE(condition("compiler_exist"));
  // perm_options::add keeps the file's other permission bits; the execute bit is the only change
  // between the false and the true result.
  std::filesystem::permissions(root / "EXE" / "@hlp" / "hcp", std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  EXPECT_TRUE(condition("compiler_exist"));
  // Placed in front, the 1 is met before any entry already stored under this name. The runnable
  // hcp is still there, so the setting alone turns the condition off.
  facts().config.checkbstate.add_front({"tutorial_readonly", 1});
  EXPECT_FALSE(condition("compiler_exist"));
  EXPECT_FALSE(condition("tutorial_edit"));
}

TEST_F(EnablingTest, TaskConditionsLookAtTheTaskFigure) {
  std::vector<std::string> switches;
  Facts aufgabe;  // the task figure's construction
  aufgabe.picture.taskfr.add({});
  aufgabe.picture.obj.add({"A", so::punkt(), ao::p(0, 0)});
  // Swapping exchanges the two constructions, so a second call the other way restores both. A call
  // whose starting window is not the current one succeeds without swapping or being recorded.
  shell::hooks().change_DrawWin = [&](const std::string& from, const std::string& to) {
    auto* d = facts().session.draw_window.get();
    if (d->win != from || from == to) return true;
    switches.push_back(from + ">" + to);
    std::swap(aufgabe.picture, facts().picture);
    facts().session.draw_window.set({to});
    return true;
  };
  EXPECT_TRUE(condition("savetask"));
  EXPECT_EQ(facts().session.draw_window.get()->win, winname::task_figure);
  // As the tasks and the proof window install them.
  shell::hooks().has_givens = [] { return !tasks::taskgiven_facts().given.empty(); };
  shell::hooks().proof_has_steps = [] {
    // Nodes with an empty rule or the rule "vor" are not steps: the first node added below leaves
    // proof false, the "kgr1" node makes it true.
    return proof::proofgraph_facts().knoten.any([](const fact::knoten& k) { return !k.rule.empty() && k.rule != "vor"; });
  };
  EXPECT_FALSE(condition("deduce_all"));  // an object but no given
  tasks::taskgiven_facts().given.add({so::n("x"), "x"});
  EXPECT_TRUE(condition("deduce_all"));
  EXPECT_FALSE(condition("correctness"));  // the drawing is empty
  // Four checks cost only two switches, because a check that finds its window already current adds
  // no entry.
  EXPECT_EQ(switches, (std::vector<std::string>{"zeichnung>aufgabe", "aufgabe>zeichnung"}));
  proof::proofgraph_facts().knoten.add({0, "vor", so::n("x"), {}, so::nil(), 0, 0});
  EXPECT_FALSE(condition("proof"));
  proof::proofgraph_facts().knoten.add({1, "kgr1", so::n("y"), {}, so::nil(), 0, 0});
  EXPECT_TRUE(condition("proof"));
}

TEST_F(EnablingTest, HelpModeEnablesEverythingWithoutTesting) {
  int switches = 0;
  // This hook only counts and leaves the window fact unchanged, so two ids raise the count from 0
  // to 2.
  shell::hooks().change_DrawWin = [&](const std::string&, const std::string&) { return ++switches, true; };
  EXPECT_TRUE(shell::checklist(1, 0, "savetask", {2013, 2014}));
  EXPECT_EQ(switches, 0);
  EXPECT_TRUE(shell::checklist(1, 1, "savetask", {2013, 2014}));
  EXPECT_EQ(switches, 2);  // tested anew for each id
  EXPECT_FALSE(shell::checklist(1, 2, "savetask", {2013}));
  EXPECT_TRUE(shell::checklist(1, 2, "savetask", {}));

  facts().session.draw_window.clear();
  EXPECT_FALSE(shell::initmenu(1, 1));  // before the first mode start
}

}  // namespace
