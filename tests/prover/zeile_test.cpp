// The deduction table: given lines, derived lines and the settled test.
#include <gtest/gtest.h>

#include "prover/deduce.h"
#include "prover_support.h"

namespace {

using namespace ptest;
using so::kgr;
using so::s;
using so::w;

class Zeile : public Config {
 protected:
  const FactTable<fact::zeile>& table() { return facts().picture.zeile; }
  Term A = N("A"), B = N("B"), C = N("C"), D = N("D"), S = N("S");
};

TEST_F(Zeile, AGivenStandsOnceAtTheEnd) {
  prover::assertgeg(so::equ(s(A, B), so::z(5)));
  ASSERT_EQ(table().size(), 1u);
  EXPECT_EQ(table()[0].statement, s(A, B));
  EXPECT_EQ(table()[0].value, so::z(5));
  EXPECT_EQ(table()[0].rule, "vor");
  EXPECT_EQ(table()[0].aux, so::nil());
  prover::assertgeg(kgr(s(A, B), s(C, D)));
  prover::assertgeg(kgr(s(C, D), s(A, B)));  // not the same line: both stay
  prover::assertgeg(so::equ(s(A, B), so::z(5)));
  ASSERT_EQ(table().size(), 3u);
  EXPECT_EQ(table()[2].statement, s(A, B));
  // equ(X, nil) and X give the same line; another value is another line.
  prover::assertgeg(so::equ(s(A, C), so::nil()));
  prover::assertgeg(s(A, C));
  prover::assertgeg(so::equ(s(A, B), so::z(5.0000001)));
  EXPECT_EQ(table().size(), 5u);
  prover::assertgeg(so::nil());
  EXPECT_EQ(table()[5].statement, so::nil());
}

TEST_F(Zeile, ALineWithAnIdenticalStatement) {
  prover::assertgeg(kgr(s(D, C), s(B, A)));
  EXPECT_TRUE(prover::aequzeile(kgr(s(A, B), s(C, D))));
  EXPECT_FALSE(prover::aequzeile(kgr(s(A, B), s(A, D))));
  prover::assertgeg(so::nil());
  EXPECT_FALSE(prover::aequzeile(so::nil()));
}

TEST_F(Zeile, TrivialCongruencesAreSettled) {
  EXPECT_TRUE(prover::geloest(kgr(s(A, B), s(A, B))));
  EXPECT_TRUE(prover::geloest(kgr(s(A, B), s(B, A))));
  EXPECT_FALSE(prover::geloest(kgr(s(A, B), s(A, C))));
  EXPECT_TRUE(prover::geloest(kgr(w(A, S, B), w(A, S, B))));
  EXPECT_FALSE(prover::geloest(kgr(so::l(A, B), so::l(A, B))));
  EXPECT_FALSE(prover::geloest(kgr(so::dr(A, B, C), so::dr(A, B, C))));
  EXPECT_FALSE(prover::geloest(kgr(w(A, S, B), s(A, B))));
}

TEST_F(Zeile, DerivedLinesGoInOneLevelUpUnlessSettled) {
  prover::assertgeg(kgr(s(A, B), s(C, D)));
  prover::assertzeile(0, "s_sk", kgr(s(A, B), s(C, D)), {}, so::nil(), so::nil());
  EXPECT_EQ(table().size(), 1u);  // settled by the given
  prover::assertzeile(2, "sk_sk", kgr(s(A, C), s(B, D)), {kgr(s(A, B), s(C, D))}, so::nil(), so::nil());
  ASSERT_EQ(table().size(), 2u);
  EXPECT_EQ(table()[1].level, 3);
  EXPECT_EQ(table()[1].rule, "sk_sk");
  EXPECT_EQ(table()[1].premises.size(), 1u);
  // Any level settles, and only the statement counts.
  prover::assertzeile(0, "x", kgr(s(A, C), s(B, D)), {}, so::nil(), so::z(1));
  EXPECT_EQ(table().size(), 2u);
  // A magnitude kept as statement and value does not settle the equation.
  prover::assertgeg(so::equ(s(A, B), so::z(3)));
  EXPECT_FALSE(prover::geloest(so::equ(s(A, B), so::z(3))));
  EXPECT_THROW(prover::assertzeile(INT_MAX, "x", kgr(s(A, D), s(B, C)), {}, so::nil(), so::nil()), std::overflow_error);
}

}  // namespace
