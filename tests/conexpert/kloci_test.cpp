// The loci of a sought point and the sought points of a drawn object: every
// rule on one small figure in the order of its kinds and points, the chains
// recorded with each proposal, the admitted categories, and the locus facts
// of the points found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conexpert/kloci.h"
#include "expert_support.h"
#include "construct/tables.h"
#include "conexpert/tables.h"
#include "prover/tables.h"

namespace {

using namespace ktest;
using ptest::brief;
using ptest::place;
using ptest::row;
using ptest::text;
using so::g, so::h, so::kgr, so::s, so::w, so::z;
using Strings = std::vector<std::string>;

const Strings kLoci = {"h", "par", "hg", "k", "kr", "ortho", "paral", "ms", "thales", "fasskr"};

// P is the midpoint of C and B; the table holds one statement about P for
// each kind of locus (the right angle at P serves the perpendicular and the
// Thales circle alike).
class KLoci : public Expert {
 protected:
  void SetUp() override {
    Expert::SetUp();
    place("A", 0, 0);
    place("B", 4, 0);
    place("C", 0, -4);
    place("P", 2, -2);
    row("CPB");
    line(1, "R_par", so::par_rel(g(P, C), g(A, B)));
    given(w(P, A, B), z(45.0));
    given(w(P, B, A), z(45.0));
    line(2, "R_k", kgr(s(P, A), s(B, A)), {so::par_rel(g(P, C), g(A, B))});
    given(s(P, C), z(2.83));
    line(1, "R_rt", so::ortho_rel(g(P, A), g(P, B)));
    given(so::abst(P, g(A, B)), z(2.0));
    line(1, "R_ms", kgr(s(P, A), s(P, B)));
    given(kgr(s(P, B), s(P, C)));
    given(w(A, P, B), z(90.0));
  }
  std::string proposals() const {
    std::string out;
    for (const auto& f : contutor::locus_facts().ort_kompl) {
      out += out.empty() ? "" : " ";
      out += brief(f.locus_);
      for (const std::string& r : f.names) out += ":" + r;
    }
    return out;
  }
  const std::vector<Term> known = {A, B, C};
};

TEST_F(KLoci, EveryRuleProposesItsLociInTheOrderOfKindsAndPoints) {
  admit(kLoci);
  EXPECT_EQ(text(contutor::geomOrt_all(P, known)),
            "h(B,C) h(C,B) par(B,g(A,B)) par(C,g(A,B)) hg(h(A,B),45) hg(h(B,A),neg(45)) k(A,B) kr(C,2.83) "
            "ortho(A,g(B,C)) paral(A,B,2) ms(A,B) thales(A,B) thales(A,C) fasskr(A,B,90)");  // PC runs along PB
  // Each proposal is recorded with the rules behind its relation or magnitude.
  EXPECT_EQ(proposals(),
            "h(B,C) h(C,B) par(B,g(A,B)):R_par par(C,g(A,B)):R_par hg(h(A,B),45) hg(h(B,A),neg(45)) "
            "k(A,B):R_k:R_par kr(C,2.83) ortho(A,g(B,C)):R_rt paral(A,B,2) ms(A,B):R_ms thales(A,B):R_rt "
            "thales(A,C):R_rt fasskr(A,B,90)");
}

TEST_F(KLoci, OnlyAdmittedKindsAreDeliveredButEveryProposalIsRecorded) {
  admit({"k", "fasskr", "k"});
  EXPECT_EQ(text(contutor::geomOrt_all(P, known)), "k(A,B) k(A,B) fasskr(A,B,90)");  // listed twice, delivered twice
  EXPECT_EQ(contutor::locus_facts().ort_kompl.size(), 14u);

  conops::conrules_facts().clear();
  contutor::locus_facts().clear();
  EXPECT_TRUE(contutor::geomOrt_all(P, known).empty());
  EXPECT_TRUE(contutor::locus_facts().ort_kompl.empty());  // no admitted operations: nothing proposed
}

TEST_F(KLoci, AStopAfterTheFirstLeavesOnlyItsProposal) {
  admit({"kr"});
  Term first;
  EXPECT_TRUE(contutor::geomOrt(P, known, [&](const Term& l) {
    first = l;
    return true;
  }));
  EXPECT_EQ(brief(first), "kr(C,2.83)");
  EXPECT_EQ(proposals(), "h(B,C) h(C,B) par(B,g(A,B)):R_par par(C,g(A,B)):R_par hg(h(A,B),45) "
                         "hg(h(B,A),neg(45)) k(A,B):R_k:R_par kr(C,2.83)");
}

// The ray rule reads the point rows; the orientation rules need P off the
// line; the bisector skips a pair that P lies between.
TEST(KLociRows, RaysFollowThePointRowsAndOrientationNeedsPOffTheLine) {
  struct Case {
    const char* row;
    const char* loci;
  } cases[] = {
      {"ABP", "h(A,B)"},         // P beyond B: not on the ray from B through A
      {"APB", "h(A,B) h(B,A)"},  // P between them: on both rays
      {"PAB", "h(B,A)"},
  };
  for (const Case& c : cases) {
    prover::configuration_facts().clear();
    contutor::locus_facts().clear();
    conops::conrules_facts().kon_regeln.set({{"h", "ms", "hg"}});
    facts().picture.zeile.clear();
    ptest::row(c.row);
    // P on the line AB (within the orientation tolerance): no turned ray.
    ptest::place("A", 0, 0);
    ptest::place("B", 4, 0);
    ptest::place("P", 2, 0.01);
    facts().picture.zeile.add({0, "vor", w(so::n("P"), so::n("A"), so::n("B")), {}, so::nil(), z(10.0)});
    facts().picture.zeile.add({0, "vor", kgr(s(so::n("P"), so::n("A")), s(so::n("P"), so::n("B"))), {}, so::nil(),
                               so::nil()});
    std::string expect = c.loci;
    if (std::string(c.row) != "APB") expect += " ms(A,B)";  // between A and B: no bisector
    EXPECT_EQ(text(contutor::geomOrt_all(so::n("P"), {so::n("A"), so::n("B")})), expect) << c.row;
  }
  prover::configuration_facts().clear();
  contutor::locus_facts().clear();
  conops::conrules_facts().clear();
  facts().picture.clear();
}

TEST_F(KLoci, ADrawnObjectIsALocusOfEachSoughtPointItMatchesInCandidateOrder) {
  admit(kLoci);
  // Q shares P's circle about A through B by a given of its own.
  given(kgr(s(Q, A), s(B, A)));
  const Term circle = so::k(A, B);
  EXPECT_EQ(text(contutor::ortvon_all(circle, {Q, R, P}, known)), "Q P");
  ASSERT_EQ(contutor::locus_facts().locus.size(), 2u);
  EXPECT_EQ(brief(contutor::locus_facts().locus[0].point), "Q");
  EXPECT_EQ(brief(contutor::locus_facts().locus[1].point), "P");

  // The identity of loci, not the term: a ray named through another point of its row.
  EXPECT_TRUE(contutor::einort(P, known, h(B, P)));
  // A point is no locus: nothing found, and no kind of locus is tried for it;
  // the plain walk of the rules proposes (and records) every locus of the candidates.
  contutor::locus_facts().clear();
  EXPECT_TRUE(contutor::ortvon_all(so::mp(B, C), {P}, known).empty());
  EXPECT_TRUE(contutor::locus_facts().locus.empty());
  EXPECT_TRUE(contutor::locus_facts().ort_kompl.empty());
  contutor::set_plain_locus_walk(true);
  EXPECT_TRUE(contutor::ortvon_all(so::mp(B, C), {P}, known).empty());
  contutor::set_plain_locus_walk(false);
  EXPECT_EQ(contutor::locus_facts().ort_kompl.size(), 14u);
  EXPECT_TRUE(contutor::ortvon_all(circle, {}, known).empty());
}

}  // namespace
