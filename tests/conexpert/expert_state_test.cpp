// The construction expert's state between its commands: the degree limit with
// its lowering, the loci and proposals, and the Esc that abandons a command
// that asks the expert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conexpert/expert_state.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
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

// The task figure's degrees, less the one the student's unit fixes where the
// figure has no unit of its own; never fewer than the unit's own three.
TEST_F(KState, TheTaskDegreesCountTheTaskFigureAndAtLeastTheUnit) {
  struct Case {
    const char* name;
    std::vector<fact::obj> objects;
    int degrees;
  } cases[] = {
      {"two free points", {{"A", so::punkt(), ao::p(0, 0)}, {"B", so::punkt(), ao::p(50, 0)}}, 3},
      {"three free points",
       {{"A", so::punkt(), ao::p(0, 0)}, {"B", so::punkt(), ao::p(50, 0)}, {"C", so::punkt(), ao::p(0, 50)}},
       5},
      {"a unit of its own",
       {{"A", so::punkt(), ao::p(0, 0)},
        {"B", so::punkt(), ao::p(50, 0)},
        {"N", so::norm(so::n("A"), so::n("B"), z(5)), ao::r(10)}},
       3},
      {"a point on a circle of a given radius",
       {{"A", so::punkt(), ao::p(0, 0)},
        {"k", so::kr(so::n("A"), z(5)), ao::k(0, 0, 50)},
        {"B", so::punktauf(so::n("k")), ao::p(50, 0)}},
       3},
  };
  facts().session.draw_window.set({winname::task_figure});
  for (const Case& c : cases) {
    facts().picture.obj.clear();
    for (const fact::obj& o : c.objects) facts().picture.obj.add(o);
    EXPECT_EQ(contutor::task_degrees(), c.degrees) << c.name;
  }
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
