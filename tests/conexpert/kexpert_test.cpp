// The construction expert's knowledge read from the deduction table: degrees
// of freedom, categories, provable relations with their rule chains, and
// computable magnitudes and distances.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "../contutor/dozen_tasks.h"
#include "conexpert/kexpert.h"
#include "construct/conmenus.h"
#include "expert_support.h"
#include "construct/tables.h"
#include "common/factio.h"
#include "prover/deduce.h"
#include "prover/konfig_build.h"
#include "prover/driver.h"

namespace {

using namespace ktest;
using contutor::Chain;
using so::g, so::h, so::kgr, so::l, so::s, so::w, so::z;
using Strings = std::vector<std::string>;

class KExpert : public Expert {};

// ---- Degrees of freedom and categories -------------------------------------------

TEST_F(KExpert, DegreesOfFreedomCountFreePointsPointsOnObjectsAndTheUnitStep) {
  EXPECT_EQ(contutor::degrFreed(), 0);
  object("A", so::punkt());
  object("B", so::punkt());
  object("n1", so::norm(A, B, z(1.0)));
  EXPECT_EQ(contutor::degrFreed(), 3);
  object("c", so::k(A, B));
  object("g", g(A, B));
  object("S", so::schnp(N("c"), N("g")));
  object("M", so::mp(A, B));
  EXPECT_EQ(contutor::degrFreed(), 3);  // constructed objects add nothing
  object("P", so::punktauf(N("g")));
  EXPECT_EQ(contutor::degrFreed(), 4);
  object("C", so::punkt());
  EXPECT_EQ(contutor::degrFreed(), 6);
  object("n2", so::norm(A, C, z(2.0)));
  EXPECT_EQ(contutor::degrFreed(), 5);
}

TEST_F(KExpert, CategoriesOfLociAndOfConstructionSteps) {
  struct Case {
    Term t;
    const char* locus;  // katort; "" for none
    const char* step;   // katRegel; "" for none
  };
  const std::vector<Case> cases = {
      {so::punkt(), "", "punkt"},
      {so::punktauf(N("k")), "", "punktauf"},
      {so::norm(A, B, z(1.0)), "", "norm"},
      {so::schnp(N("a"), N("b")), "", "schnp"},
      {so::pt(h(A, B), l(A, C)), "", "pt"},
      {so::mp(A, B), "", "mp"},
      {so::ps(A, B), "", "ps"},
      {h(A, B), "h", "h"},
      {so::par(P, g(A, B)), "par", "par"},
      {so::hg(h(A, B), z(30.0)), "hg", "hg"},
      {so::hg(N("r"), z(60.0)), "", ""},  // a turned named ray
      {so::hg(g(A, B), z(60.0)), "", ""},
      {so::kr(M, z(2.0)), "kr", "kr"},
      {so::k(M, A), "k", "k"},
      {so::ortho(P, g(A, B)), "ortho", "ortho"},
      {so::paral(A, B, z(1.0)), "paral", "paral"},
      {so::ms(A, B), "ms", "ms"},
      {so::thales(A, B), "thales", "thales"},
      {so::fasskr(A, B, z(60.0)), "fasskr", "fasskr"},
      {w(A, B, C), "", "w"},
      {l(A, B), "", "l"},
      {g(A, B), "", ""},
      {s(A, B), "", ""},
      {so::poly({A, B, C}), "", ""},
      {so::gerade(), "", ""},
      {so::kreis(), "", ""},
      {so::zahl(), "", ""},
      {so::figur(), "", ""},
      {N("A"), "", ""},
      {z(3.0), "", ""},
      {so::sum(z(1.0), z(2.0)), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t.debug());
    EXPECT_EQ(contutor::katort(c.t).value_or(""), c.locus);
    EXPECT_EQ(contutor::katRegel(c.t).value_or(""), c.step);
  }
}

TEST_F(KExpert, AnOperationIsAdmittedByTheFirstListOfOperations) {
  EXPECT_FALSE(contutor::zugel("l"));
  admit({"w", "schnp"});
  EXPECT_TRUE(contutor::zugel("schnp"));
  EXPECT_FALSE(contutor::zugel("l"));
}

// ---- Provable relations and rule chains ----------------------------------------

class Chains : public KExpert {
 protected:
  // Givens G1..G3, S1 by R1 from G1 and G2, S2 by R2 from S1 and G3.
  Term G1 = s(A, B), G2 = s(C, D), G3 = s(E, F), S1 = s(A, C), S2 = s(A, D);
  void SetUp() override {
    KExpert::SetUp();
    given(G1);
    given(G2);
    given(G3);
    line(1, "R1", S1, {G1, G2});
    line(2, "R2", S2, {S1, G3});
  }
};

TEST_F(Chains, AChainListsTheDerivationDepthFirstInPremiseOrder) {
  EXPECT_EQ(contutor::rules(S2), (Strings{"R2", "R1"}));
  EXPECT_EQ(contutor::rules(S1), (Strings{"R1"}));
  EXPECT_EQ(contutor::rules(G1), Strings{});
  EXPECT_EQ(contutor::rules(s(B, D)), Strings{});  // no line
  EXPECT_EQ(contutor::rulesvor({S2, G1, S1}), (Strings{"R2", "R1", "R1"}));
  EXPECT_EQ(contutor::bewbar(s(D, A)), (Strings{"R2", "R1"}));  // found through id
  EXPECT_EQ(contutor::bewbar(G2), Strings{});
  EXPECT_FALSE(contutor::bewbar(s(B, D)));
}

TEST_F(Chains, APremiseUsedTwiceContributesTwice) {
  line(3, "R3", s(B, C), {S2, S1, S1});
  EXPECT_EQ(contutor::rules(s(B, C)), (Strings{"R3", "R2", "R1", "R1", "R1"}));
}

TEST_F(Chains, TheFirstMatchingLineDecides) {
  given(S1);  // a given beats the deduced line written earlier
  EXPECT_EQ(contutor::rules(S1), Strings{});
  EXPECT_EQ(contutor::rules(S2), (Strings{"R2"}));
  line(1, "R4", s(B, D), {G1});
  line(1, "R5", s(D, B), {S2});  // the earlier of two identical deduced lines
  EXPECT_EQ(contutor::rules(s(B, D)), (Strings{"R4"}));
  line(0, "vor", s(B, E), {G1});  // level 0 with premises: neither given nor deduced
  EXPECT_EQ(contutor::rules(s(B, E)), Strings{});
  EXPECT_EQ(contutor::bewbar(s(E, B)), Strings{});
  line(-2, "", so::nil());
  EXPECT_FALSE(contutor::bewbar(kgr(s(A, B), s(C, D))));
  EXPECT_EQ(contutor::rules(so::nil()), Strings{});
}

TEST_F(Chains, ARelationInAnotherSymmetricForm) {
  line(1, "R6", kgr(s(A, X), s(B, X)), {G1});
  line(1, "R7", so::par_rel(g(A, B), g(C, D)), {G2});
  EXPECT_EQ(contutor::bewbar(kgr(s(X, B), s(X, A))), (Strings{"R6"}));
  EXPECT_EQ(contutor::bewbar(so::par_rel(g(D, C), g(B, A))), (Strings{"R7"}));
  EXPECT_FALSE(contutor::bewbar(kgr(s(A, X), s(C, X))));
}

// A damaged table whose derivations run in a cycle: each line on the current
// path contributes nothing when it is met again below itself, and nothing
// else is left out; a chain kept for reuse within one call never carries a cut
// made on another path.
TEST_F(KExpert, ACycleInTheTableEndsTheChainWithoutDroppingRepeats) {
  const Term G = s(A, B), T1 = s(C, D), T2 = s(E, F), T3 = s(A, C);
  given(G);
  line(1, "R1", T1, {T2, G});
  line(1, "R2", T2, {T1, T3});
  line(1, "R3", T3, {G});
  line(1, "R9", s(B, C), {s(B, C), T3, T3});  // its own premise
  EXPECT_EQ(contutor::rules(T1), (Strings{"R1", "R2", "R3"}));
  EXPECT_EQ(contutor::rules(T2), (Strings{"R2", "R1", "R3"}));
  EXPECT_EQ(contutor::rulesvor({T1, T2, T1}), (Strings{"R1", "R2", "R3", "R2", "R1", "R3", "R1", "R2", "R3"}));
  EXPECT_EQ(contutor::rules(s(B, C)), (Strings{"R9", "R3", "R3"}));
  EXPECT_EQ(contutor::bewbar(s(D, C)), (Strings{"R1", "R2", "R3"}));
}

TEST_F(KExpert, ALongDerivationNeedsNoDeepRecursion) {
  given(s(N("p0"), N("q")));
  const int n = 2000;
  auto p = [](int i) { return N(std::string("p").append(std::to_string(i))); };
  for (int i = 1; i <= n; ++i) line(i, "R", s(p(i), N("q")), {s(p(i - 1), N("q"))});
  EXPECT_EQ(contutor::rules(s(p(n), N("q"))).size(), static_cast<std::size_t>(n));
}

// ---- Computable magnitudes ----------------------------------------------------

TEST_F(KExpert, ALineAboutTheMagnitudeBeatsEveryCongruence) {
  admit({"l", "w"});
  given(s(A, B), z(5.0));
  given(kgr(s(A, B), s(C, D)));
  auto r = contutor::berbar({C, D}, s(B, A));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->value, z(5.0));
  EXPECT_EQ(r->chain, Strings{});
  line(1, "R1", s(E, F), {s(A, B)}, so::nil());  // a deduced line without a value
  given(kgr(s(E, F), s(C, D)));
  r = contutor::berbar({C, D}, s(E, F));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->value, so::nil());
  EXPECT_EQ(r->chain, (Strings{"R1"}));
  // The checking form compares only with numeric lines.
  EXPECT_EQ(contutor::berbar({}, s(A, B), z(5.0)), Strings{});
  EXPECT_FALSE(contutor::berbar({C, D}, s(E, F), so::nil()));
}

TEST_F(KExpert, CongruentSegmentsBetweenKnownPoints) {
  admit({"l", "w"});
  given(kgr(s(E, F), s(A, B)));  // second side, written first
  given(kgr(s(A, B), s(C, X)));  // X not known
  given(kgr(s(B, A), s(C, D)));
  given(kgr(s(A, B), s(D, E)));
  auto r = contutor::berbar({C, D, E, F}, s(A, B));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->value, l(C, D));
  EXPECT_EQ(r->chain, Strings{});
  r = contutor::berbar({E, F}, s(B, A));  // only the second side qualifies
  ASSERT_TRUE(r);
  EXPECT_EQ(r->value, l(E, F));
  EXPECT_FALSE(contutor::berbar({}, s(A, B)));
  EXPECT_FALSE(contutor::berbar({C, D}, l(A, B)));  // a length term is not a segment
  EXPECT_FALSE(contutor::berbar({C, D}, so::sum(s(A, B), s(A, B))));
  // The checking form commits to the same congruence.
  EXPECT_EQ(contutor::berbar({C, D, E, F}, s(A, B), l(C, D)), Strings{});
  EXPECT_FALSE(contutor::berbar({C, D, E, F}, s(A, B), l(D, C)));
  EXPECT_FALSE(contutor::berbar({C, D, E, F}, s(A, B), l(E, F)));  // rule 3 is not tried
  EXPECT_FALSE(contutor::berbar({C, D, E, F}, s(A, B), z(3.0)));
  admit({"w"});
  EXPECT_FALSE(contutor::berbar({C, D, E, F}, s(A, B)));
  conops::conrules_facts().clear();
  EXPECT_FALSE(contutor::berbar({C, D, E, F}, s(A, B), l(C, D)));
}

TEST_F(KExpert, AnglesFromCongruencesAndBisectors) {
  admit({"l", "w"});
  // The ray BD halves the angle ABC.
  given(kgr(w(A, B, D), w(D, B, C)));
  for (const auto& known : {std::vector<Term>{B, C, D}, std::vector<Term>{D, B, C, A}}) {
    auto r = contutor::berbar(known, w(A, B, C));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value, so::prod(z(2.0), w(D, B, C)));
    EXPECT_EQ(contutor::berbar(known, w(A, B, C), so::prod(z(2.0), w(D, B, C))), Strings{});
    EXPECT_FALSE(contutor::berbar(known, w(A, B, C), so::prod(z(2.0000001), w(D, B, C))));
  }
  EXPECT_FALSE(contutor::berbar({B, D}, w(A, B, C)));  // C must be known

  facts().picture.zeile.clear();
  // The ray BA halves the angle DBC: as a congruence when A is known, else as a half.
  given(kgr(w(D, B, A), w(A, B, C)));
  auto r = contutor::berbar({A, B, C, D}, w(A, B, C));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->value, w(D, B, A));
  EXPECT_FALSE(contutor::berbar({A, B, C, D}, w(A, B, C), so::prod(z(0.5), w(D, B, C))));
  r = contutor::berbar({B, C, D}, w(A, B, C));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->value, so::prod(z(0.5), w(D, B, C)));
  EXPECT_EQ(contutor::berbar({B, C, D}, w(A, B, C), so::prod(z(0.5), w(D, B, C))), Strings{});
  admit({"l"});
  EXPECT_FALSE(contutor::berbar({B, C, D}, w(A, B, C)));
}

TEST_F(KExpert, CheckingANumberTakesTheFirstNumericLineWithinItsTolerance) {
  admit({"l", "w"});
  line(1, "R1", s(A, B), {s(C, D)}, so::nil());  // not numeric: passed over
  line(1, "R2", s(B, A), {s(C, D)}, z(5.0004));
  line(1, "R3", s(A, B), {}, z(5.0));
  // The chain is that of the statement: its first deduced line.
  EXPECT_EQ(contutor::berbar({}, s(A, B), z(5.0)), (Strings{"R1"}));
  EXPECT_FALSE(contutor::berbar({}, s(A, B), z(5.002)));
  EXPECT_FALSE(contutor::berbar({}, s(A, B), l(C, D)));
  EXPECT_FALSE(contutor::berbar({}, s(A, C), z(5.0)));
  // The bound is the double just above 0.001.
  facts().picture.zeile.clear();
  given(w(A, B, C), z(0.001));
  EXPECT_TRUE(contutor::berbar({}, w(A, B, C), z(0.0)));
  EXPECT_FALSE(contutor::berbar({}, w(A, B, C), z(-0.0000001)));
}

// ---- Computable distances -------------------------------------------------------

TEST_F(KExpert, CandidateFeetComeFromTheRowsThatHoldBothPoints) {
  ptest::row("APBQ");
  ptest::row("CDE");
  ptest::row("BXA");
  std::vector<Term> got;
  contutor::kol_nd(A, B, [&](const Term& f) {
    got.push_back(f);
    return false;
  });
  EXPECT_EQ(ptest::text(got), "A P B Q B X A");
  got.clear();
  EXPECT_FALSE(contutor::kol_nd(A, C, [&](const Term& f) {
    got.push_back(f);
    return false;
  }));
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(contutor::kol_nd(A, B, [&](const Term& f) { return f == B; }));
}

TEST_F(KExpert, ADistanceGivenOrThroughTheFootOfAPerpendicular) {
  admit({"l", "w"});
  ptest::row("APBQ");
  // Without a given: the first foot whose perpendicular is provable and whose
  // length is computable.
  line(1, "R1", so::ortho_rel(g(A, B), g(X, P)), {s(C, D)});  // XP not computable
  given(so::ortho_rel(g(B, A), g(X, B)));
  line(1, "R2", s(X, B), {s(C, D)}, z(2.5));
  line(2, "R3", s(X, Q), {s(X, B)}, z(9.0));
  given(so::ortho_rel(g(A, B), g(X, Q)));
  auto r = contutor::berbarabst({}, X, g(A, B));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->value, z(2.5));
  EXPECT_EQ(r->chain, (Strings{"R2"}));
  line(1, "R4", s(X, P), {s(C, D)}, z(1.5));
  r = contutor::berbarabst({}, X, g(A, B));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->value, z(1.5));
  EXPECT_EQ(r->chain, (Strings{"R1", "R4"}));
  EXPECT_FALSE(contutor::berbarabst({}, X, h(A, B)));
  EXPECT_FALSE(contutor::berbarabst({}, X, g(A, C)));  // no row holds A and C
  // A given distance wins, found for a line through two points of the row.
  given(so::abst(Y, g(P, Q)), z(7.0));
  given(so::abst(X, g(Q, P)), z(4.0));
  r = contutor::berbarabst({}, X, g(A, B));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->value, z(4.0));
  EXPECT_EQ(r->chain, Strings{});
}

}  // namespace

// ---- The bisectors looked up by key ------------------------------------------------------

// The values of angles from the congruences of a deduction table (rules 4 to
// 7) as the plain walk over the whole table finds them: for the teacher's
// tasks of a dozen points with their tables, every angle between their
// points, with every point known and with all but the angle's first point known,
// gets the same value and the same chain,
// and its check against that value the same verdict. The plain walk over
// these tables takes minutes in a sanitizer build, so that tree leaves the
// comparison to the ordinary one.
class BisectorKeys : public KExpert {
 protected:
  void TearDown() override {
    contutor::set_plain_table_scan(false);
    KExpert::TearDown();
  }
};

TEST_F(BisectorKeys, EveryAngleOfTheLargerTasksGetsThePlainWalksValue) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the plain walk is too slow under the address sanitizer";
#endif
  admit({"l", "w"});
  std::size_t found = 0, halved = 0;
  std::vector<course::Task> tasks = teacher::dozen_tasks();
  // The centre I of the incircle of the triangle AB = 6, AC = 5, BC = 4 by the
  // bisectors of the angles at A and B: bisectors in the table.
  tasks.push_back({"INCENTRE",
                   [] {
                     using course::N, course::point, course::step, course::u;
                     const double a = std::acos((36.0 + 25 - 16) / (2 * 6 * 5)) * 90 / std::numbers::pi;
                     const double b = std::acos((36.0 + 16 - 25) / (2 * 6 * 4)) * 90 / std::numbers::pi;
                     return point("A", 40, 200) && point("B", 40 + 6 * u, 200) &&
                            step("k1", so::kr(N("A"), z(5))) && step("k2", so::kr(N("B"), z(4))) &&
                            step("C", so::schnp(N("k1"), N("k2"))) &&
                            step("h1", so::hg(h(N("A"), N("B")), z(a))) &&
                            step("h2", so::hg(h(N("B"), N("A")), so::neg(z(b)))) &&
                            step("I", so::schnp(N("h1"), N("h2")));
                   },
                   {course::L("A", "B", 6), course::L("A", "C", 5), course::L("B", "C", 4),
                    kgr(course::W("B", "A", "I"), course::W("I", "A", "C")),
                    kgr(course::W("A", "B", "I"), course::W("I", "B", "C"))}});
  for (const auto& t : tasks) {
    SCOPED_TRACE(t.file);
    facts().picture.clear();
    prover::configuration_facts().clear();
    conops::reset_prfrules();
    ASSERT_TRUE(t.figure());
    for (const Term& g : t.givens) prover::assertgeg(g);
    ASSERT_TRUE(prover::konfig());
    prover::v_expert(so::nil(), 20);
    admit({"l", "w"});
    std::vector<Term> points;
    for (const auto& o : facts().picture.obj)
      if (o.val.is(at::p, 2)) points.push_back(N(o.name.c_str()));
    for (const Term& x : points)
      for (const Term& y : points)
        for (const Term& zz : points) {
          if (x == y || y == zz || x == zz) continue;
          const Term angle = w(x, y, zz);
          std::vector<Term> but_x;
          for (const Term& p : points)
            if (p != x) but_x.push_back(p);
          for (const auto& known : {points, but_x}) {
            std::optional<contutor::Computed> got[2];
            for (bool plain : {true, false}) {
              contutor::set_plain_table_scan(plain);
              got[plain] = contutor::berbar(known, angle);
            }
            contutor::set_plain_table_scan(false);
            ASSERT_EQ(got[false].has_value(), got[true].has_value()) << term_to_text(angle);
            if (!got[true]) continue;
            ++found;
            if (got[true]->value.is(at::prod, 2)) ++halved;
            EXPECT_EQ(got[false]->value, got[true]->value) << term_to_text(angle);
            EXPECT_EQ(got[false]->chain, got[true]->chain) << term_to_text(angle);
            std::optional<Chain> checked[2];
            for (bool plain : {true, false}) {
              contutor::set_plain_table_scan(plain);
              checked[plain] = contutor::berbar(known, angle, got[true]->value);
            }
            contutor::set_plain_table_scan(false);
            EXPECT_EQ(checked[false], checked[true]) << term_to_text(angle);
          }
        }
  }
  EXPECT_GT(found, 0u) << "angles got values";
  EXPECT_GT(halved, 0u) << "some halved or doubled by a bisector";
}
