// The deduction table: given lines, derived lines and the settled test.
#include <gtest/gtest.h>

#include <random>

#include "prover/identity.h"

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

// The settled test looks its lines up by key: it answers as a walk over every
// line does, while lines are appended, moved and removed.
TEST_F(Zeile, SettledTestAnswersAsTheWalkOverTheTable) {
  row("ABC");
  row("DEF");
  std::mt19937 rng(15);
  const std::string names = "ABCDE";
  auto pt = [&] { return N(std::string(1, names[rng() % names.size()])); };
  auto statement = [&]() -> Term {
    switch (rng() % 7) {
      case 0: return kgr(s(pt(), pt()), s(pt(), pt()));
      case 1: return kgr(w(pt(), pt(), pt()), w(pt(), pt(), pt()));
      case 2: return so::par_rel(so::g(pt(), pt()), so::g(pt(), pt()));
      case 3: return so::ortho_rel(so::g(pt(), pt()), so::g(pt(), pt()));
      case 4: return so::equ(s(pt(), pt()), so::z(static_cast<double>(rng() % 3)));
      case 5: return w(pt(), pt(), pt());
      default: return kgr(so::dr(pt(), pt(), pt()), so::dr(pt(), pt(), pt()));
    }
  };
  auto walk = [&](const Term& st, int max_level) {
    for (const auto& z : facts().picture.zeile)
      if (z.level <= max_level && prover::id(z.statement, st)) return true;
    return false;
  };
  int settled = 0;
  for (int step = 0; step < 1500; ++step) {
    const Term st = statement();
    const int level = static_cast<int>(rng() % 4);
    const bool found = walk(st, level);
    settled += found;
    ASSERT_EQ(prover::identical_line(st, level), found) << brief(st);
    switch (rng() % 10) {
      case 0: facts().picture.zeile.remove_first(); break;
      case 1:
        if (auto z = facts().picture.zeile.remove_first()) facts().picture.zeile.add(*z);  // a line moved to the end
        break;
      case 2:
        if (step % 97 == 0) facts().picture.zeile.clear();
        break;
      default: prover::assertzeile(level, "x", st, {}, so::nil(), so::nil());
    }
  }
  EXPECT_GT(settled, 100);  // the figure's identities did come up
}

}  // namespace
