// The planner on the sample course's construction tasks, as the
// demonstration runs it on a task figure with every construction admitted:
// each task has a first plan within the limit, and it develops into objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/factio.h"
#include "construct/conmenus.h"
#include "conexpert/kplan.h"
#include "conexpert/expert_state.h"
#include "expert_support.h"
#include "prover/konfig_build.h"
#include "conexpert/tables.h"
#include "prover/tables.h"

namespace {

using namespace ktest;
using contutor::PlanSearch;

class KPlanSamples : public Expert {
 protected:
  void SetUp() override {
    Expert::SetUp();
    planner_facts().clear();
  }
  void TearDown() override {
    planner_facts().clear();
    Expert::TearDown();
  }
  // The task figure of FILE, its configuration, and the operations admitted
  // when no learning sequence narrows them.
  static void load(const std::string& file) {
    ASSERT_TRUE(consult_section(facts().picture, std::string(TARVEK_DATA) + "/tasks/" + file).ok()) << file;
    ASSERT_TRUE(prover::konfig()) << file;
    auto ops = *conops::maxregeln(".KON");
    ops.erase(ops.begin());
    admit(ops);
  }
};

TEST_F(KPlanSamples, EverySampleTaskHasAFirstPlanThatDevelops) {
  // Each starts with the unit step on its first side (3 degrees), and the unit
  // step takes the figure's next pseudo name.
  struct Case {
    const char* file;
    const char* plan;
    const char* objects;
  } cases[] = {
      {"MIDPOINT.KON", "norm(A,B,6) equ(M,mp(A,B))", "A=punkt B=punkt 1=norm(A,B,6) M=mp(A,B)"},
      {"EQUILAT.KON", "norm(A,B,5) equ(C,pt(hg(h(A,B),60),5))",
       "A=punkt B=punkt 2=norm(A,B,5) a=hg(h(A,B),60) C=pt(a,5)"},
      {"ISOSCEL.KON", "norm(A,B,6) equ(C,schnp(kr(A,5),kr(B,5)))",
       "A=punkt B=punkt 2=norm(A,B,6) a=kr(A,5) b=kr(B,5) C=schnp(a,b)"},
      {"RIGHTANG.KON", "norm(A,B,6) equ(C,pt(hg(h(A,B),90),4))",
       "A=punkt B=punkt 2=norm(A,B,6) a=hg(h(A,B),90) C=pt(a,4)"},
      {"THALES.KON", "norm(A,B,7) equ(C,schnp(kr(A,4),thales(A,B)))",
       "A=punkt B=punkt 2=norm(A,B,7) a=kr(A,4) b=thales(A,B) C=schnp(a,b)"},
      {"PERPBIS.KON", "norm(A,B,6) equ(C,schnp(ms(A,B),paral(A,B,4))) equ(M,mp(A,B))",
       "A=punkt B=punkt 2=norm(A,B,6) a=ms(A,B) b=paral(A,B,4) C=schnp(a,b) M=mp(A,B)"},
      // U on the two bisectors that the task figure draws, one of them with its ends the other way round.
      {"CIRCUMC.KON", "norm(A,B,6) equ(C,schnp(kr(A,5.5),kr(B,5))) equ(U,schnp(ms(C,B),ms(A,B)))",
       "A=punkt B=punkt 2=norm(A,B,6) a=kr(A,5.5) b=kr(B,5) C=schnp(a,b) c=ms(C,B) d=ms(A,B) U=schnp(c,d)"},
      {"PARALLEL.KON", "norm(A,B,5) equ(D,schnp(kr(A,4),kr(B,5))) equ(C,pt(hg(h(D,B),w(A,B,D)),5))",
       "A=punkt B=punkt 2=norm(A,B,5) a=kr(A,4) b=kr(B,5) D=schnp(a,b) c=hg(h(D,B),w(A,B,D)) C=pt(c,5)"},
  };
  for (const Case& c : cases) {
    facts().picture.clear();
    prover::configuration_facts().clear();
    contutor::locus_facts().clear();
    load(c.file);
    PlanSearch search(contutor::configuration_points(), {}, PlanSearch::Pace::unpaced);
    auto plan = search.next();
    ASSERT_TRUE(plan) << c.file;
    EXPECT_EQ(ptest::text(plan->steps), c.plan) << c.file;
    EXPECT_EQ(plan->degrees, 3) << c.file;
    EXPECT_EQ(contutor::taskdegree(), 3) << c.file;
    auto steps = contutor::developplan(plan->steps);
    ASSERT_TRUE(steps) << c.file;
    std::string listed;
    for (const auto& o : *steps) listed += (listed.empty() ? "" : " ") + o.name + "=" + ptest::brief(o.def);
    EXPECT_EQ(listed, c.objects) << c.file;
  }
}

}  // namespace
