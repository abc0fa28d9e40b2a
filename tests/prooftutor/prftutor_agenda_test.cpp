// The agenda driver as a table: the agenda and state before, one run, the
// agenda and what the student sees after; and its guards against a step
// that would come again by itself or stay stuck.

#include <functional>

#include "prftutor_stage.h"
#include "prover/tables.h"
#include "tasks/tables.h"

namespace {

using namespace prftutor;
using Agenda = std::vector<std::string>;

Term N(const char* s) { return so::n(s); }
Term seg(const char* a, const char* b) { return so::s(N(a), N(b)); }

class TutorAgenda : public TutorStage {
 protected:
  void SetUp() override {
    TutorStage::SetUp();
    if (HasFatalFailure()) return;
    load("BASEANG.BEW");
    command(166);
    ASSERT_NE(tutor().token, 0u);
  }
  std::string helpline() { return test_ToolbarText(task, 179); }
};

TEST_F(TutorAgenda, EachHeadRunsItsAlternative) {
  struct Case {
    const char* what;
    Agenda before;
    std::function<void()> setup;
    std::optional<Agenda> after;  // none: the step has ended
    std::string helpline;         // empty: not looked at
  };
  const Term given = facts().picture.aufg.get()->givens[0];
  const Term segment_goal = seg("A", "C");
  const auto goal_at = [&](const Term& g) {
    tutor().zust->goal = g;
    tutor().zust->x = 100;
    tutor().zust->y = 100;
  };
  const std::vector<Case> cases = {
      {"ziel waits", {"ziel", "checkgoal"}, [] {}, Agenda{"ziel", "checkgoal"}, *message_text("a", 3100, {})},
      {"vors with an identity ends the step", {"vors", "checkpred"},
       [&] { goal_at(so::kgr(seg("A", "B"), seg("B", "A"))); }, std::nullopt, *message_text("a", 2100, {})},
      {"vors becomes vor", {"vors", "checkpred"}, [&] { goal_at(goal()); }, Agenda{"vor", "checkpred"},
       *message_text("a", 3104, {})},
      {"h_vor with nothing left ends the premises", {"h_vor", "h_wert"},
       [&] {
         goal_at(goal());
         tutor().menitemlist = std::vector<Term>{};
         tutor().vorslist = std::vector<Term>{given};
         tutor().tasklist = Agenda{"h_vor", "ziel"};
       },
       Agenda{"ziel"}, ""},
      {"h_vor takes a premise that has a node",
       {},
       [&] {
         goal_at(goal());
         tutor().menitemlist = std::vector<Term>{so::kgr(seg("C", "A"), seg("B", "C")), seg("X", "Y")};
         tutor().tasklist = Agenda{"h_vor", "h_vor", "h_wert"};
       },
       Agenda{"h_vor", "h_wert"}, *message_text("a", 3120, {seg("X", "Y")})},
      {"wert skips a goal that is no magnitude", {"wert", "checkvalue", "reactvalue", "ziel"},
       [&] { goal_at(goal()); }, Agenda{"ziel"}, ""},
      {"wert skips a magnitude whose premise has no value", {"wert", "checkvalue", "reactvalue", "ziel"},
       [&] {
         goal_at(segment_goal);
         tutor().zust->premises = {seg("A", "B")};
       },
       Agenda{"ziel"}, ""},
      {"h_wert puts up the goal's node and goes on with the value", {"h_wert", "checkvalue", "reactvalue", "ziel"},
       [&] { goal_at(goal()); }, Agenda{"ziel"}, ""},
      {"an empty agenda records the step and ends it", {}, [] {}, std::nullopt, ""},
      {"a head no step handles ends the run only", {"vor", "ziel"}, [] {}, Agenda{"vor", "ziel"}, ""},
  };
  for (const Case& c : cases) {
    command(166);
    tasks::tutorstep_facts().b_student.clear();
    if (!c.before.empty() || std::string(c.what).find("empty") != std::string::npos) tutor().tasklist = c.before;
    c.setup();
    EXPECT_TRUE(nexttask()) << c.what;
    if (c.after) {
      ASSERT_NE(tutor().token, 0u) << c.what;
      EXPECT_EQ(agenda(), *c.after) << c.what;
    } else {
      EXPECT_EQ(tutor().token, 0u) << c.what;
    }
    if (!c.helpline.empty()) {
      EXPECT_EQ(helpline(), c.helpline) << c.what;
    }
    key(k_esc);
  }
}

TEST_F(TutorAgenda, TheHelpsPremisesAndTheEmptyAgendasRecord) {
  // The help's premise that has a node joins the chosen premises.
  const Term swapped = so::kgr(seg("C", "A"), seg("B", "C"));
  tutor().zust->goal = goal();
  tutor().menitemlist = std::vector<Term>{swapped};
  tutor().tasklist = Agenda{"h_vor", "h_vor", "ziel"};
  ASSERT_TRUE(nexttask());
  EXPECT_EQ(*tutor().vorslist, std::vector<Term>{swapped});
  EXPECT_EQ(tutor().zust->premises, std::vector<Term>{swapped});
  EXPECT_EQ(agenda(), Agenda{"ziel"});
  key(k_esc);
  // The record: goal, premise, rule and value codes, each newest first.
  command(166);
  tutor().stud->rule = "sk_sk";
  tutor().stud->goal_codes = {"z1", "z"};
  tutor().stud->premise_codes = {"v"};
  tutor().stud->rule_codes = {"r"};
  tutor().stud->value_codes = {"w"};
  tutor().tasklist = Agenda{};
  ASSERT_TRUE(nexttask());
  ASSERT_EQ(tasks::tutorstep_facts().b_student.size(), 1u);
  EXPECT_EQ(tasks::tutorstep_facts().b_student[0], (fact::b_student{"sk_sk", {"z1", "z", "v", "r", "w"}}));
}

// A step that would only come again ends as after Esc; a run that fails
// with its step still current ends it with a note.
TEST_F(TutorAgenda, GuardsEndAStepThatCannotGoOn) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    std::string title;  // of the box shown, empty: none
  };
  const std::vector<Case> cases = {
      {"a goal code without a reaction",
       [] {
         tutor().stud->goal_codes = {"zz"};
         tutor().tasklist = Agenda{"reactgoal", "vors"};
       },
       "Reaktion fehlt"},
      {"premises the help gave",
       [] {
         tutor().stud->premise_codes = {"h"};
         tutor().tasklist = Agenda{"reactpred", "checkvalue"};
       },
       ""},
      {"a rule check without any rule application",
       [] {
         tutor().zust->rule = "wk_sk";
         tutor().tasklist = Agenda{"checkrule", "reactrule"};
       },
       ""},
  };
  for (const Case& c : cases) {
    command(166);
    tutor().zust->goal = goal();
    c.setup();
    titles.clear();
    shown.clear();
    EXPECT_TRUE(nexttask()) << c.what;
    EXPECT_EQ(tutor().token, 0u) << c.what;
    if (!c.title.empty()) {
      EXPECT_EQ(titles, std::vector<std::string>{c.title}) << c.what;
    }
  }
  EXPECT_TRUE(box_shown(6360));
  EXPECT_TRUE(tasks::tutorstep_facts().b_student.empty());
}

TEST_F(TutorAgenda, ALeftClickTakesOnlyAStepThatWaitsForOne) {
  tutor().tasklist = Agenda{"checkvalue", "reactvalue"};
  left(goal());
  EXPECT_EQ(agenda(), (Agenda{"checkvalue", "reactvalue"}));
  // Outside the window: nothing; on its right edge: inside.
  tutor().tasklist = Agenda{"ziel", "checkgoal", "reactgoal"};
  const Rct r = win_GetClientRect(graph);
  left(Pnt{r.right + 1, 10});
  EXPECT_EQ(agenda().front(), "ziel");
  typed = {"<cancel>"};
  left(Pnt{r.right, r.bottom});
  EXPECT_EQ(tutor().token, 0u) << "the goal's dialog was cancelled";
}

TEST_F(TutorAgenda, TheRuleIsTakenWithoutAChoiceWhenNoneCanBeOffered) {
  EXPECT_EQ(selrule2(so::kgr(seg("A", "B"), seg("B", "A"))), "id");
  prover::prfrules_facts().bew_regeln.set({{"no_such_rule"}});
  titles.clear();
  EXPECT_EQ(selrule2(goal()), "");
  EXPECT_TRUE(titles.empty());
  prover::prfrules_facts().bew_regeln.set({{"wk_sk", "sk_sk"}});
  rules = {"sk_sk"};
  EXPECT_EQ(selrule2(goal()), "sk_sk");
  rules = {"<cancel>"};
  EXPECT_EQ(selrule2(goal()), "esc");
}

}  // namespace

namespace {

// Deleting the proof leaves the tutor at the start of a step; F1 finds no
// help for the step yet; the active node is filled black, the brush kept.
TEST_F(TutorAgenda, TheProofDeletedTheStartAgain) {
  left(goal());
  command(2052);
  EXPECT_EQ(agenda(), (Agenda{"ziel", "checkgoal", "reactgoal", "vors", "checkpred", "reactpred", "checkvalue",
                              "reactvalue", "regel", "checkrule", "reactrule"}));
  EXPECT_EQ(tutor().helplevel, 1);
  EXPECT_EQ(tutor().zust, Zust{});
  // F1 at the goal step offers the goal list; closing it leaves the step as it was.
  EXPECT_TRUE(win_SendEvent(graph, ev::chr(k_f1)));
  EXPECT_EQ(agenda().front(), "ziel");
  const Brush brush = win_GetBrush(graph);
  EXPECT_TRUE(active_node(100, 50));
  EXPECT_EQ(test_Pixel(graph, 110, 55), 0);
  EXPECT_EQ(win_GetBrush(graph), brush);
  EXPECT_TRUE(deactive_node(100, 50));
  EXPECT_EQ(test_Pixel(graph, 110, 55), 0xFFFFFF);
}

}  // namespace
