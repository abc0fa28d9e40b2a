// The connector: the admitted rules in their order, the goal kept as asked,
// the premise check, the help line; and the pairs of triangles on two sides.
#include "rexpert_support.h"
#include "prover/tables.h"

namespace {

using namespace prooftutor::rexpert;
using rtest::brief;
using so::kgr;
using so::s;
using so::w;

class Connector : public rtest::Expert {};

TEST_F(Connector, ConnectionsComeRuleByRuleWithTheGoalAsAsked) {
  rtest::TaskWindow window;
  // X lies beyond B seen from C: w_nw works on the swapped form w(C, B, A).
  rtest::row("CBX");
  rtest::rel(w(A, B, X));
  rtest::rel(w(X, B, A));
  rtest::admit({"w_nw", "s_schwp", "w_orth", "w_nw", "sk_mp"});
  const std::vector<std::string> want = {"kon(\"w_nw\",w(A,B,C),[w(A,B,X)])", "kon(\"w_nw\",w(A,B,C),[w(A,B,X)])"};
  EXPECT_EQ(rtest::briefs(connections(w(A, B, C))), want)
      << "the rule named twice gives its connection twice; w_orth's premise is not known";
  EXPECT_EQ(window.help_line(), "sk_mp") << "the last rule tried";

  rtest::rel(so::ortho_rel(so::g(B, A), so::g(C, B)));
  EXPECT_EQ(connections(w(A, B, C)).size(), 3u) << "w_orth between the two";
  EXPECT_EQ(brief(connections(w(A, B, C))[1]), "kon(\"w_orth\",w(A,B,C),[ortho_rel(g(A,B),g(B,C))])");

  // The caller can stop after the first connection.
  int taken = 0;
  EXPECT_TRUE(konnektor(w(A, B, C), [&](const Term&) { return ++taken == 1; }));
  EXPECT_EQ(taken, 1);
}

TEST_F(Connector, AnEmptyPremiseListPassesTheCheck) {
  rtest::TaskWindow window;
  rtest::row("ABD");
  rtest::row("CBF");
  rtest::admit({"wk_sw"});
  EXPECT_EQ(rtest::briefs(connections(kgr(w(A, B, C), w(D, B, F)))),
            std::vector<std::string>{"kon(\"wk_sw\",kgr(w(A,B,C),w(D,B,F)),[])"});
}

TEST_F(Connector, NothingIsTriedWithoutAdmittedRulesOrTaskWindow) {
  rtest::rel(so::ortho_rel(so::g(A, B), so::g(B, C)));
  rtest::admit({"w_orth"});
  EXPECT_TRUE(connections(w(A, B, C)).empty()) << "no task window";
  rtest::TaskWindow window;
  EXPECT_EQ(connections(w(A, B, C)).size(), 1u);
  prover::prfrules_facts().bew_regeln.clear();
  EXPECT_TRUE(connections(w(A, B, C)).empty()) << "no admitted rules";
  rtest::admit({});
  EXPECT_TRUE(connections(w(A, B, C)).empty());
}

TEST_F(Connector, RulesWithoutSectionsGiveNothing) {
  for (const char* name : {"s_schwp", "s_abst", "wh1", "W_ORTH", ""}) {
    EXPECT_FALSE(has_sections(name)) << name;
    EXPECT_TRUE(rtest::forms(name, w(A, B, C)).empty()) << name;
  }
  EXPECT_TRUE(has_sections("wk_wk"));
}

TEST_F(Connector, TrianglePairsOnTwoSides) {
  // C and X make triangles on A B; C is joined to A twice (a side and the row A C Y);
  // G lies on the row of A and B.
  rtest::join("A", "C");
  rtest::join("B", "C");
  rtest::join("A", "X");
  rtest::join("B", "X");
  rtest::row("ACY");
  rtest::row("AGB");
  std::vector<std::string> pairs;
  drpaar(A, B, B, A, [&](const Term& c, const Term& f) {
    pairs.push_back(brief(c) + brief(f));
    return false;
  });
  // The same triangle (C with C, X with X) is never paired.
  EXPECT_EQ(pairs, (std::vector<std::string>{"CX", "XC", "CX"}));
}

}  // namespace
