// The construction tutor's state between its commands: the help's facts that
// hold at most one of a kind, the dead ends in either order, and what of the
// tutor's and the expert's state travels with the saved construction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../conexpert/expert_support.h"
#include "common/factio.h"
#include "conexpert/expert_state.h"
#include "contutor/kstate.h"
#include "contutor/tables.h"

namespace {

using namespace ktest;
using so::z;

class KState : public ExpertState {
 protected:
  void SetUp() override {
    ExpertState::SetUp();
    contutor::conhelp_facts().clear();
  }
  void TearDown() override {
    contutor::conhelp_facts().clear();
    ExpertState::TearDown();
  }
};

TEST_F(KState, TheLimitTravelsWithTheSavedConstructionAndTheHelpAndLociDoNot) {
  contutor::ensure_taskdegree();
  contutor::minimize(6);
  contutor::add_locus(A, so::k(B, z(2.0)));
  contutor::add_deadend(so::norm(A, B, z(1.0)));
  std::string text = section_to_text(facts().picture);
  EXPECT_NE(text.find("taskdegree(6)"), std::string::npos);

  facts().picture.clear();
  ASSERT_TRUE(consult_section_text(facts().picture, text));
  EXPECT_EQ(contutor::taskdegree(), 6);
  EXPECT_FALSE(LocusFacts::saved);
  EXPECT_FALSE(ConhelpFacts::saved);
}

TEST_F(KState, TheHelpKeepsOneStepInProgressOneLastHelpAndOneSkipMark) {
  contutor::assertkhelp(2, {so::norm(A, B, z(1.0)), so::norm(A, C, z(2.0))});
  contutor::assertkhelp(3, {so::equ(P, so::mp(A, B))});
  ASSERT_EQ(contutor::conhelp_facts().khelp.size(), 1u);
  auto help = contutor::current_khelp();
  ASSERT_TRUE(help);
  EXPECT_EQ(help->level, 3);
  EXPECT_EQ(help->items, std::vector<Term>{so::equ(P, so::mp(A, B))});

  contutor::set_last_help();
  contutor::set_last_help();
  EXPECT_EQ(contutor::conhelp_facts().last_help.size(), 1u);

  // A second mark before a judgement consumed the first leaves one mark.
  contutor::set_stop_pruefe();
  contutor::set_stop_pruefe();
  EXPECT_TRUE(contutor::consume_stop_pruefe());
  EXPECT_FALSE(contutor::consume_stop_pruefe());

  contutor::clear_conhelp_facts();
  EXPECT_FALSE(contutor::current_khelp());
  EXPECT_TRUE(contutor::conhelp_facts().empty());
}

TEST_F(KState, ADeadEndBarsItsPairInEitherOrderAndNoOther) {
  EXPECT_FALSE(contutor::any_deadend());
  contutor::add_deadend(so::norm(A, B, z(3.0)));
  EXPECT_TRUE(contutor::any_deadend());
  EXPECT_TRUE(contutor::deadend_pair(A, B));
  EXPECT_TRUE(contutor::deadend_pair(B, A));
  EXPECT_FALSE(contutor::deadend_pair(A, C));
  contutor::remove_deadends();
  EXPECT_FALSE(contutor::deadend_pair(A, B));
}

}  // namespace
