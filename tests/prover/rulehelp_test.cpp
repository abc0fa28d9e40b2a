// The rule helpers: the settled test at a level, non-identity, value equality
// and the larger level at their limits; the shared leg of two angles with the
// side of each free leg; the segment sums of "sk_sz" and the closing cases of
// the triangle search from two equal angles, on small figures whose deduction
// table is written directly.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/facts.h"
#include "prover/rulehelp.h"
#include "prover_support.h"
#include "prover/tables.h"

namespace {

using ptest::N;
const Term A = N("A"), B = N("B"), C = N("C"), D = N("D"), E = N("E"), F = N("F"), S = N("S"), T = N("T"),
           V = N("V"), X = N("X");

using so::dr, so::g, so::h, so::kgr, so::l, so::nil, so::s, so::w, so::z;

void add_line(int level, const Term& statement, const Term& value = so::nil()) {
  facts().picture.zeile.add(fact::zeile{level, "given", statement, {}, so::nil(), value});
}

void admit(std::vector<std::string> rules) { prover::prfrules_facts().bew_regeln.set(fact::bew_regeln{std::move(rules)}); }

using Lines = std::vector<std::pair<int, Term>>;

// Runs STEP on a deduction table of LINES and checks its answer and what it
// added: the line ADDED, or nothing.
template <class Step>
void expect_step(const Lines& lines, Step step, bool succeeds, const std::optional<fact::zeile>& added) {
  facts().picture.zeile.clear();
  for (const auto& [level, st] : lines) add_line(level, st);
  EXPECT_EQ(step(), succeeds);
  const auto all = facts().picture.zeile.all();
  ASSERT_EQ(all.size() - lines.size(), added ? 1u : 0u);
  if (added) {
    EXPECT_EQ(all.back(), *added);
  }
}

class RuleHelp : public ptest::Config {
 protected:
  void SetUp() override {
    ptest::Config::SetUp();
    prover::prfrules_facts().clear();
  }
  void TearDown() override {
    ptest::Config::TearDown();
    prover::prfrules_facts().clear();
  }
};

TEST_F(RuleHelp, SettledAtALevel) {
  // Trivial congruences need no line.
  ptest::row("SAC");
  EXPECT_TRUE(prover::geloest2(0, kgr(s(A, B), s(B, A))));
  EXPECT_TRUE(prover::geloest2(-5, kgr(w(A, S, B), w(B, S, A))));
  EXPECT_TRUE(prover::geloest2(0, kgr(w(A, S, B), w(C, S, B))));
  EXPECT_FALSE(prover::geloest2(0, kgr(s(A, B), s(A, C))));
  EXPECT_FALSE(prover::geloest2(0, so::ortho_rel(g(A, B), g(A, B))));
  EXPECT_FALSE(prover::geloest2(0, kgr(dr(A, B, C), dr(A, B, C))));
  EXPECT_FALSE(prover::geloest2(0, so::nil()));

  add_line(-2, so::nil());
  add_line(2, kgr(s(A, B), s(C, D)));
  add_line(0, l(A, B), z(3.0));
  add_line(-1, so::ortho_rel(g(A, B), g(C, D)));
  struct Case {
    int level;
    Term statement;
    bool settled;
  } cases[] = {
      {2, kgr(s(D, C), s(B, A)), true},  // identical to the line of level 2
      {3, kgr(s(A, B), s(C, D)), true},
      {1, kgr(s(A, B), s(C, D)), false},  // that line is not yet known at level 1
      {INT_MAX, kgr(s(C, D), s(A, B)), true},
      {0, l(B, A), true},  // a value line is compared through its magnitude
      {0, s(A, B), false},
      {-1, so::ortho_rel(g(D, C), g(A, B)), true},  // levels compare signed
      {-2, so::ortho_rel(g(A, B), g(C, D)), false},
      {5, so::nil(), false},  // a marker line settles nothing
      {5, kgr(dr(A, B, C), dr(D, E, F)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.statement.debug());
    EXPECT_EQ(prover::geloest2(c.level, c.statement), c.settled);
  }
}

TEST_F(RuleHelp, NotIdenticalIsTheNegationOfTheIdentityTest) {
  struct Case {
    Term x, y;
    bool different;
  } cases[] = {
      {s(A, B), s(A, B), false}, {s(A, B), s(B, A), false}, {w(A, S, B), w(A, S, B), false},
      {g(A, B), g(A, B), false}, {h(A, B), h(A, B), false}, {dr(A, B, C), dr(C, A, B), false},
      {s(A, B), s(A, C), true},  {dr(A, B, C), dr(A, B, D), true},
      // The identity test has no case for names, numbers or nil.
      {A, A, true},              {z(1.0), z(1.0), true},  {so::nil(), so::nil(), true},
  };
  for (const Case& c : cases) EXPECT_EQ(prover::notid(c.x, c.y), c.different) << c.x.debug() << " " << c.y.debug();
}

TEST_F(RuleHelp, ValuesEqualOnlyToTheRoundingOfTheirArithmeticAndLevelsCompare) {
  struct Case {
    Term x, y;
    bool equal;
  } cases[] = {
      {z(0.0), z(0.0), true},
      {z(0.0), z(0.001), false},
      {z(0.0), z(1e-300), false},
      {z(-0.0005), z(0.0005), false},
      {z(90.0), z(90.0009), false},
      {z(5.0), z(5.0005), false},
      {z(1e-7), z(3e-7), false},  // two lengths of a hair
      {z(8.3867616326), z(8.3867616323), false},
      {z(0.3), z(0.1 + 0.2), true},
      {z(30.0), z(180.0 - 150.0), true},
      {z(1e-7), z(1e-7 * (1 + 1e-13)), true},
      {z(1e6), z(1e6 + 1e-7), true},
      {z(1e6), z(1e6 + 1e-4), false},
      {so::nil(), so::nil(), true},
      {A, A, true},  // the same term, of any kind
      {z(3.0), A, false},
      {z(3.0), so::sum(z(1.0), z(2.0)), false},
      {so::sum(z(1.0), z(2.0)), so::sum(z(1.0), z(2.0)), true},
      {so::sum(z(1.0), z(2.0)), so::sum(z(1.0), z(2.0005)), false},
      {z(NAN), z(0.0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(prover::gleichgross(c.x, c.y), c.equal) << c.x.debug() << " " << c.y.debug();

  EXPECT_EQ(prover::max(3, 3), 3);
  EXPECT_EQ(prover::max(-2, 0), 0);
  EXPECT_EQ(prover::max(0, -2), 0);
  EXPECT_EQ(prover::max(INT_MIN, INT_MAX), INT_MAX);
}

// The vertex S at the origin; A and C on a row through S to the right, B and D
// above that row (the screen's y grows downward), E below it, V on the line of
// S and A on the other side, on no row; B, S and F on a row.
class SharedLegFigure : public RuleHelp {
 protected:
  void SetUp() override {
    RuleHelp::SetUp();
    ptest::row("SAC");
    ptest::row("BSF");
    using ptest::place;
    place("S", 0, 0), place("A", 10, 0), place("C", 20, 0), place("B", 0, -10), place("D", 5, -8), place("E", 5, 8);
    place("F", 0, 10), place("V", -10, 0);
  }
};

TEST_F(SharedLegFigure, FindsTheSharedLegAndTheSideOfEachFreeLeg) {
  using prover::LegSide;
  struct Case {
    Term a, b, c, d;
    std::optional<Term> p, q, r;
    LegSide side_p, side_q;
  } cases[] = {
      // The four pairings, in their order.
      {A, B, A, D, B, D, A, LegSide::Left, LegSide::Left},
      {A, B, D, A, B, D, A, LegSide::Left, LegSide::Left},
      {B, A, A, D, B, D, A, LegSide::Left, LegSide::Left},
      {B, A, D, A, B, D, A, LegSide::Left, LegSide::Left},
      // The shared leg named through another point of its row; free legs on both sides.
      {A, B, C, E, B, E, A, LegSide::Left, LegSide::Right},
      {C, E, A, B, E, B, C, LegSide::Right, LegSide::Left},
      // A free leg on the shared line (a straight angle that no row records): side unknown.
      {A, B, A, V, B, V, A, LegSide::Left, LegSide::Undecided},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(w(c.a, S, c.b).debug() + " and " + w(c.c, S, c.d).debug());
    const auto got = prover::wk_wz(S, c.a, c.b, c.c, c.d);
    ASSERT_EQ(got.has_value(), c.p.has_value());
    if (!got) continue;
    EXPECT_EQ(got->p, *c.p);
    EXPECT_EQ(got->q, *c.q);
    EXPECT_EQ(got->r, *c.r);
    EXPECT_EQ(got->side_p, c.side_p);
    EXPECT_EQ(got->side_q, c.side_q);
  }
  EXPECT_TRUE(prover::wk_wz(S, A, B, A, D)->same_side());
  EXPECT_FALSE(prover::wk_wz(S, A, B, A, D)->opposite_sides());
  EXPECT_TRUE(prover::wk_wz(S, A, B, C, E)->opposite_sides());
  EXPECT_FALSE(prover::wk_wz(S, A, B, A, V)->same_side());
  EXPECT_FALSE(prover::wk_wz(S, A, B, A, V)->opposite_sides());
}

TEST_F(SharedLegFigure, GivesNothingWithoutASharedLegOrWithCollinearFreeLegs) {
  EXPECT_FALSE(prover::wk_wz(S, A, B, D, E));  // no leg shared
  EXPECT_FALSE(prover::wk_wz(S, A, B, A, F));  // free legs on the row B S F, opposite rays
  EXPECT_FALSE(prover::wk_wz(S, A, B, A, B));  // the same angle twice
  EXPECT_FALSE(prover::wk_wz(S, B, A, C, B));  // one angle with its legs exchanged and renamed
  // At a vertex on no row the legs are shared only through equal points.
  EXPECT_TRUE(prover::wk_wz(T, A, B, A, D));
  EXPECT_FALSE(prover::wk_wz(T, A, B, C, D));
}

// Two rows A B C and D E F; AB = DE is the starting line of "sk_sz".
class SegmentSums : public RuleHelp {
 protected:
  void SetUp() override {
    RuleHelp::SetUp();
    ptest::row("ABC");
    ptest::row("DEF");
  }
  const Term start = kgr(s(A, B), s(D, E));
  const Term ac = kgr(s(A, C), s(D, F));
  const Term bc = kgr(s(B, C), s(E, F));
};

TEST_F(SegmentSums, DerivesTheOtherPairFromTheSettledOne) {
  struct Case {
    const char* what;
    Lines lines;
    int level;
    bool succeeds;
    std::optional<fact::zeile> added;
  } cases[] = {
      {"from AC = DF", {{0, ac}}, 0, true, fact::zeile{1, "sk_sz", bc, {start, ac}, nil(), nil()}},
      {"from AC = DF named otherwise",
       {{0, kgr(s(F, D), s(C, A))}},
       0,
       true,
       fact::zeile{1, "sk_sz", bc, {start, ac}, nil(), nil()}},
      {"from BC = EF", {{0, bc}}, 0, true, fact::zeile{1, "sk_sz", ac, {start, bc}, nil(), nil()}},
      // Both settled: the first alternative finds its conclusion settled and still ends the step.
      {"both settled", {{0, ac}, {0, bc}}, 0, true, std::nullopt},
      {"neither settled", {}, 0, false, std::nullopt},
      // A line added during this pass does not count yet.
      {"AC = DF one level up", {{1, ac}}, 0, false, std::nullopt},
      {"AC = DF at the pass of its level", {{1, ac}}, 1, true, fact::zeile{2, "sk_sz", bc, {start, ac}, nil(), nil()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines lines = {{0, start}};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    expect_step(lines, [&] { return prover::skgr4(c.level, A, B, C, D, E, F); }, c.succeeds, c.added);
  }
}

// Triangles ABC and DEF with equal angles at B and E and BC = EF known at level 0;
// the side CA runs on through X.
class AngleSideAngle : public RuleHelp {
 protected:
  void SetUp() override {
    RuleHelp::SetUp();
    ptest::row("CAX");
    ptest::place("A", 0, 0), ptest::place("B", 100, 0), ptest::place("C", 30, 80), ptest::place("X", -30, -80);
  }
  const Term triangles = kgr(dr(A, B, C), dr(D, E, F));
  const Term side = kgr(s(B, C), s(E, F));
  const Term angle_b = kgr(w(A, B, C), w(D, E, F));
  const Term angle_c = kgr(w(B, C, A), w(E, F, D));
  const Term hypotenuse = kgr(s(A, C), s(D, F));
  const Term right_b = so::ortho_rel(g(B, A), g(B, C));
};

TEST_F(AngleSideAngle, ClosesTheSearchByTheFirstAdmittedCase) {
  const fact::zeile wsw{1, "dk_wsw", triangles, {side, angle_b, angle_c}, nil(), nil()};
  const fact::zeile ssw{1, "dk_ssw", triangles, {side, angle_b, hypotenuse}, nil(), nil()};
  struct Case {
    const char* what;
    std::vector<std::string> admitted;  // "-": no bew_regeln fact at all
    Lines lines;
    bool succeeds;
    std::optional<fact::zeile> added;
  } cases[] = {
      {"angle-side-angle", {"dk_wsw"}, {{0, angle_c}}, true, wsw},
      // The angles at C and F named otherwise: the legs exchanged, or the angles exchanged.
      {"angles at C and F, legs exchanged", {"dk_wsw"}, {{0, kgr(w(A, C, B), w(D, F, E))}}, true, wsw},
      {"angles at C and F exchanged", {"dk_wsw"}, {{0, kgr(w(E, F, D), w(B, C, A))}}, true, wsw},
      // The angle at C named through X, beyond A on the row C A X.
      {"angle at C through another point of its leg", {"dk_wsw"}, {{0, kgr(w(B, C, X), w(E, F, D))}}, true, wsw},
      {"no rules admitted", {"-"}, {{0, angle_c}}, false, std::nullopt},
      {"dk_wsw not admitted", {"dk_sss", "dk_ssw"}, {{0, angle_c}}, false, std::nullopt},
      {"angles at C and F only one level up", {"dk_wsw"}, {{1, angle_c}}, false, std::nullopt},
      {"angles at C and A instead", {"dk_wsw"}, {{0, kgr(w(B, A, C), w(E, D, F))}}, false, std::nullopt},
      // The right-angle case comes first and ends the step.
      {"leg, hypotenuse, right angle",
       {"dk_ssw", "dk_wsw"},
       {{0, hypotenuse}, {0, right_b}, {0, angle_c}},
       true,
       ssw},
      {"right angle named otherwise", {"dk_ssw"}, {{0, hypotenuse}, {0, so::ortho_rel(g(C, B), g(A, B))}}, true, ssw},
      {"right angle missing, angle-side-angle follows",
       {"dk_ssw", "dk_wsw"},
       {{0, hypotenuse}, {0, angle_c}},
       true,
       wsw},
      {"right angle and hypotenuse, dk_ssw not admitted",
       {"dk_wsw"},
       {{0, hypotenuse}, {0, right_b}},
       false,
       std::nullopt},
      // Settled in another vertex naming: nothing added, the step still succeeds.
      {"congruence already settled", {"dk_wsw"}, {{0, angle_c}, {0, kgr(dr(F, E, D), dr(C, B, A))}}, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prover::prfrules_facts().clear();
    if (c.admitted != std::vector<std::string>{"-"}) admit(c.admitted);
    Lines lines = {{0, angle_b}, {0, side}};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    expect_step(lines, [&] { return prover::kgr22(0, A, B, C, D, E, F); }, c.succeeds, c.added);
  }
}

TEST_F(RuleHelp, AdmittedRulesComeFromTheOneFact) {
  EXPECT_FALSE(prover::admitted("dk_wsw"));
  admit({"sk_sz", "dk_wsw"});
  EXPECT_TRUE(prover::admitted("dk_wsw"));
  EXPECT_FALSE(prover::admitted("DK_WSW"));
  EXPECT_FALSE(prover::admitted("dk_ws"));
}

}  // namespace
