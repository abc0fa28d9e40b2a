// Whole proof steps of the proof tutor through the real handlers: button
// 166, clicks and the right button in the proof graph, the relation dialog,
// the rule choice and the value question.

#include "prftutor_stage.h"


namespace {

using namespace prftutor;

class TutorStep : public TutorStage {};

TEST_F(TutorStep, AStepChoosesTheGoalItsPremiseAndItsRuleAndLeavesARecord) {
  load("BASEANG.BEW");
  command(166);
  EXPECT_EQ(agenda().front(), "ziel");
  EXPECT_EQ(test_ToolbarText(task, 179), *message_text("a", 3100, {}));
  left(goal());
  EXPECT_EQ(agenda().front(), "vor");
  EXPECT_EQ(facts().proofgraph.knoten[0].level, -1);
  left(given());
  EXPECT_EQ(*tutor().vorslist, std::vector<Term>{given()});
  rules = {"wk_sk"};
  right();
  EXPECT_EQ(tutor().token, 0u) << "the step has ended";
  EXPECT_TRUE(rules.empty());
  const fact::knoten* g = node(goal());
  ASSERT_TRUE(g);
  EXPECT_EQ(g->rule, "wk_sk");
  EXPECT_EQ(g->premises, std::vector<Term>{given()});
  ASSERT_EQ(facts().tutorstep.b_student.size(), 1u);
  EXPECT_EQ(facts().tutorstep.b_student[0], (fact::b_student{"wk_sk", {"z", "v", "r"}}));
  EXPECT_EQ(test_ToolbarText(task, 179), *message_text("a", 2100, {}));
  // The proof is complete now.
  shown.clear();
  command(166);
  EXPECT_TRUE(box_shown(6328));
  EXPECT_EQ(tutor().token, 0u);
}

}  // namespace
