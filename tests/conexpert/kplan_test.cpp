// The plan search and the development of plans on two small tasks: the
// plans, their order and their degrees, the limit they lower, the objects
// they become with their generated names, and an Esc during a paced search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conexpert/kplan.h"
#include "conexpert/expert_state.h"
#include "expert_support.h"
#include "platform/events.h"
#include "platform/runinput.h"
#include "conexpert/tables.h"

namespace {

using namespace ktest;
using contutor::PlanSearch;
using ptest::brief;
using ptest::place;
using ptest::row;
using ptest::text;
using so::s, so::z;

class KPlan : public Expert {
 protected:
  void SetUp() override {
    Expert::SetUp();
    planner_facts().clear();
    facts().session.escape.clear();
  }
  void TearDown() override {
    planner_facts().clear();
    facts().session.escape.clear();
    Expert::TearDown();
  }
  // A triangle from its three sides, named a, b and c in the table.
  void triangle() {
    place("A", 0, 0);
    place("B", 4, 0);
    place("C", 1, -3);
    given(s(A, B), N("c"));
    given(s(A, C), N("b"));
    given(s(B, C), N("a"));
    admit({"norm", "schnp", "kr", "punkt"});
  }
  // P on the ray from A through B, at a given distance from A.
  void ray() {
    place("A", 0, 0);
    place("B", 3, 0);
    place("P", 5, 0);
    row("ABP");
    given(s(A, B), z(3.0));
    given(s(P, A), z(5.0));
    admit({"norm", "pt", "h"});
  }
  static std::vector<std::string> plans(PlanSearch& search) {
    std::vector<std::string> out;
    while (auto p = search.next()) out.push_back(text(p->steps) + " / " + std::to_string(p->degrees));
    return out;
  }
  static std::string steps(const contutor::Steps& st) {
    std::string out;
    for (const auto& o : st) out += (out.empty() ? "" : " ") + o.name + "=" + brief(o.def);
    return out;
  }
};

TEST_F(KPlan, ATriangleFromItsSidesIsPlannedFromEachSideInPairOrder) {
  triangle();
  PlanSearch search(contutor::configuration_points(), {}, PlanSearch::Pace::unpaced);
  EXPECT_EQ(plans(search), (std::vector<std::string>{
                               "norm(A,B,c) equ(C,schnp(kr(A,b),kr(B,a))) / 3",
                               "norm(A,C,b) equ(B,schnp(kr(C,a),kr(A,c))) / 3",
                               "norm(B,C,a) equ(A,schnp(kr(B,c),kr(C,b))) / 3",
                           }));
  // The plans that start with a free point need 4 degrees or more: passed over.
  EXPECT_EQ(contutor::taskdegree(), 3);
  EXPECT_FALSE(search.next());
  EXPECT_TRUE(contutor::locus_facts().locus.empty());  // removed with each complete plan
}

TEST_F(KPlan, TheSearchOrderVisitsFreeFirstPointsAfterEveryPair) {
  triangle();
  PlanSearch search(contutor::configuration_points(), {}, PlanSearch::Pace::unpaced);
  std::vector<std::string> all;
  while (auto p = search.next_complete()) all.push_back(text(p->steps) + " / " + std::to_string(p->degrees));
  ASSERT_GE(all.size(), 4u);
  // The loci come from the known points newest first; the order still picks C.
  EXPECT_EQ(all[3], "equ(A,punkt) equ(B,punkt) equ(C,schnp(kr(A,b),kr(B,a))) / 4");
  EXPECT_EQ(contutor::taskdegree(), 100);  // complete plans alone lower nothing
}

TEST_F(KPlan, AMeasuredRayGivesALengthOnItFromEitherUnitStep) {
  ray();
  PlanSearch search(contutor::configuration_points(), {}, PlanSearch::Pace::unpaced);
  EXPECT_EQ(plans(search), (std::vector<std::string>{
                               "norm(A,B,3) equ(P,pt(h(A,B),5)) / 3",
                               "norm(A,P,5) equ(B,pt(h(A,P),3)) / 3",
                           }));
}

TEST_F(KPlan, TheLimitBoundsEverySearchAndAnEmptyTaskHasTheEmptyPlan) {
  triangle();
  facts().picture.taskdegree.set({2});
  PlanSearch tight(contutor::configuration_points(), {}, PlanSearch::Pace::unpaced);
  EXPECT_FALSE(tight.next());
  EXPECT_EQ(contutor::taskdegree(), 2);

  facts().picture.taskdegree.clear();
  PlanSearch empty({}, {}, PlanSearch::Pace::unpaced);
  auto plan = empty.next();
  ASSERT_TRUE(plan);
  EXPECT_TRUE(plan->steps.empty());
  EXPECT_EQ(contutor::taskdegree(), 0);
  EXPECT_FALSE(empty.next());

  facts().picture.taskdegree.clear();
  PlanSearch one({P}, {}, PlanSearch::Pace::unpaced);
  EXPECT_EQ(plans(one), std::vector<std::string>{"equ(P,punkt) / 2"});
}

TEST_F(KPlan, DevelopmentNamesEachNewLocusOnceAndAvoidsTheTablesNames) {
  triangle();
  PlanSearch search(contutor::configuration_points(), {}, PlanSearch::Pace::unpaced);
  auto plan = search.next();
  ASSERT_TRUE(plan);
  auto st = contutor::developplan(plan->steps);
  ASSERT_TRUE(st);
  EXPECT_EQ(steps(*st), "A=punkt B=punkt 1=norm(A,B,c) d=kr(A,b) e=kr(B,a) C=schnp(d,e)");
  for (const auto& o : *st) EXPECT_EQ(o.val, ao::nil());
  // The next development starts its names afresh and takes the next pseudo name.
  EXPECT_EQ(steps(*contutor::developplan(plan->steps)),
            "A=punkt B=punkt 2=norm(A,B,c) d=kr(A,b) e=kr(B,a) C=schnp(d,e)");

  // One locus shared by two points, one written in other terms, a ray's length kept.
  const Term circle = so::kr(A, z(2.0));
  EXPECT_EQ(steps(*contutor::developplan({so::equ(P, so::punktauf(circle)),
                                          so::equ(Q, so::schnp(circle, so::kr(B, z(1.0)))),
                                          so::equ(R, so::pt(so::h(A, B), z(4.0))),
                                          so::equ(S, so::pt(so::h(B, A), z(4.0))), so::equ(M, so::mp(A, B))})),
            "d=kr(A,2) P=punktauf(d) e=kr(B,1) Q=schnp(d,e) f=h(A,B) R=pt(f,4) g=h(B,A) S=pt(g,4) M=mp(A,B)");
  EXPECT_TRUE(contutor::developplan({})->empty());
  EXPECT_FALSE(contutor::developplan({so::equ(so::z(1.0), so::punkt())}));
  EXPECT_FALSE(contutor::developplan({so::norm(A, so::z(1.0), z(2.0))}));
}

TEST_F(KPlan, NamesPastZGoOnWithDigitsAndSkipWhatIsTaken) {
  auto& pf = planner_facts();
  pf.varlist.set({{"y", "a1"}});
  pf.na.set({'w'});
  EXPECT_EQ(contutor::getname(), "x");
  EXPECT_EQ(contutor::getname(), "z");
  EXPECT_EQ(contutor::getname({"b1"}), "c1");
  pf.na.set({'a' + 26 * 9 + 24});  // y9
  EXPECT_EQ(contutor::getname(), "z9");
  EXPECT_EQ(contutor::getname(), "a10");
}

// A paced search pauses after each single-point step with input held back:
// an Esc typed then ends the search at its next request, with the note once
// the input is no longer held back (its OK takes a real key), and an Esc
// that no request used up goes with the search.
TEST_F(KPlan, AnEscDuringAPacedSearchEndsItAtTheNextRequest) {
  facts().language.mess.add(fact::mess{"n", 8050, {}, "Abandoned"});
  TaskWindow win;
  triangle();
  {
    PlanSearch search(contutor::configuration_points(), {});
    runinput::test_queue_key(win.task, k_esc);
    auto first = search.next();  // the pause after C records the Esc; the plan completes
    ASSERT_TRUE(first);
    EXPECT_TRUE(facts().session.escape.on());
    bool held = true;
    test_PushModalHook([&](Win note) {
      held = runinput::active();
      test_Key(note, k_enter);
    });
    EXPECT_FALSE(contutor::run_abandonable([&] { search.next(); }));
    EXPECT_FALSE(held);
    EXPECT_TRUE(test_UnansweredDialogs().empty());
    EXPECT_FALSE(facts().session.escape.on());
    EXPECT_EQ(win.help_line(), "");
  }
  {
    PlanSearch search(contutor::configuration_points(), {});
    runinput::test_queue_key(win.task, k_esc);
    ASSERT_TRUE(search.next());
  }
  EXPECT_FALSE(facts().session.escape.on());  // the next command is not stopped
  facts().language.clear();
}

}  // namespace
