// The construction expert's state between its commands: the degree limit with
// its lowering, the loci and proposals, and the Esc that abandons a command
// that asks the expert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conexpert/expert_state.h"
#include "kernel/message.h"
#include "expert_support.h"
#include "conexpert/tables.h"

namespace {

using namespace ktest;
using so::z;

using KState = ExpertState;

TEST_F(KState, TheLimitIsStoredAsAHundredWhenMissingAndOnlyEverLowered) {
  EXPECT_FALSE(contutor::taskdegree());
  EXPECT_FALSE(contutor::minimize(4));  // no limit to lower
  EXPECT_FALSE(contutor::taskdegree());
  EXPECT_EQ(contutor::ensure_taskdegree(), 100);
  EXPECT_TRUE(contutor::minimize(4));
  EXPECT_EQ(contutor::taskdegree(), 4);
  EXPECT_FALSE(contutor::minimize(5));  // a worse plan is refused and changes nothing
  EXPECT_EQ(contutor::taskdegree(), 4);
  EXPECT_TRUE(contutor::minimize(4));  // as good as the best: accepted
  EXPECT_TRUE(contutor::minimize(3));
  EXPECT_EQ(facts().picture.taskdegree.size(), 1u);
  EXPECT_EQ(contutor::ensure_taskdegree(), 3);
}

TEST_F(KState, LociAccumulateAndTheFirstEqualProposalGivesItsRules) {
  const Term circle = so::k(A, z(2.0));
  contutor::add_ort_kompl(circle, {"R1"});
  contutor::add_ort_kompl(circle, {"R2"});
  contutor::add_ort_kompl(so::mp(A, B), {});
  EXPECT_EQ(contutor::ort_kompl_rules(circle), std::vector<std::string>{"R1"});
  EXPECT_EQ(contutor::ort_kompl_rules(so::mp(A, B)), std::vector<std::string>{});
  EXPECT_FALSE(contutor::ort_kompl_rules(so::mp(B, A)));  // term for term, not by identity

  contutor::add_locus(P, circle);
  EXPECT_TRUE(contutor::has_locus(P, circle));
  EXPECT_FALSE(contutor::has_locus(Q, circle));
  EXPECT_TRUE(contutor::locus_recorded(circle));
  contutor::remove_loci();  // the locus facts go, the proposals stay
  EXPECT_FALSE(contutor::locus_recorded(circle));
  EXPECT_EQ(contutor::locus_facts().ort_kompl.size(), 3u);
  contutor::clear_locus_facts();
  EXPECT_TRUE(contutor::locus_facts().empty());
}

class KEscape : public KState {
 protected:
  void SetUp() override {
    KState::SetUp();
    facts().language.mess.add(fact::mess{"n", 8050, {}, "Abandoned"});
  }
  void TearDown() override {
    facts().language.clear();
    KState::TearDown();
  }
  TaskWindow win;
};

TEST_F(KEscape, AnEscEndsTheWholeCommandWithTheNoteAndIsUsedUp) {
  kurzanweisung("Looking for a plan");
  ASSERT_EQ(win.help_line(), "Looking for a plan");
  bool finished = false;
  bool completed = contutor::run_abandonable([&] {
    contutor::abandon_on_escape();  // no Esc: goes on
    facts().session.escape.raise();
    contutor::abandon_on_escape();
    finished = true;
  });
  EXPECT_FALSE(completed);
  EXPECT_FALSE(finished);
  ASSERT_EQ(win.boxes.size(), 1u);
  EXPECT_NE(win.boxes[0].find("Abandoned"), std::string::npos);
  EXPECT_EQ(win.help_line(), "");
  EXPECT_FALSE(facts().session.escape.on());
  EXPECT_TRUE(contutor::run_abandonable([] { contutor::abandon_on_escape(); }));  // the next command runs
}

}  // namespace
