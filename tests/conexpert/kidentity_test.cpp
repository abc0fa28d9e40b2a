// The construction expert's identities of magnitudes and of loci, and the
// incompatible pairs of loci of a point, each on a small figure or
// configuration written straight into the facts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conexpert/kidentity.h"
#include "expert_support.h"
#include "figure.h"
#include "platform/testhooks.h"

namespace {

using namespace ktest;
using so::g, so::h, so::k, so::kr, so::l, so::neg, so::s, so::w, so::z;

struct Pair {
  Term first, second;
  bool same;
};

void expect_pairs(const std::vector<Pair>& cases, bool (*test)(const Term&, const Term&)) {
  for (const Pair& c : cases) {
    SCOPED_TRACE(ptest::brief(c.first) + " / " + ptest::brief(c.second));
    EXPECT_EQ(test(c.first, c.second), c.same);
  }
}

// The evaluator's messages about names that no object bears are closed as
// they come.
class KIdentity : public Expert {
 protected:
  void SetUp() override {
    Expert::SetUp();
    test_ClearModalHooks();
    test_SetModalHook([](Win dlg) { test_Close(dlg); });
  }
  void TearDown() override {
    test_ClearModalHooks();
    Expert::TearDown();
  }
  // A at the origin, B 3.46 units to its right, D 3.4577 units above A, C
  // further up, P 3.46 units above B; the number object c measures AB, t is
  // a number 3.
  void figure() {
    testfig::pt("A", 0, 0);
    testfig::pt("B", 3.46 * 26, 0);
    testfig::pt("D", 0, 89.9);
    testfig::pt("C", 0, 130);
    testfig::pt("P", 3.46 * 26, 3.46 * 26);
    testfig::put("c", l(A, B));
    object("t", so::zahl(), ao::r(3.0));
  }
};

// ---- Identity of magnitudes ------------------------------------------------------

// A typed 7.009 is not 7, nor 2.83 the root of 8: numbers are one only
// within the rounding of the arithmetic.
TEST_F(KIdentity, NumbersAreOneOnlyWithinTheRoundingOfTheArithmetic) {
  expect_pairs(
      {
          {z(0.0), z(0.01), false},
          {z(0.01), z(0.0), false},
          {z(1.0), z(1.02), false},
          {z(2.0), z(2.005), false},
          {z(2.0), z(2.0000001), true},
          {z(2.0), z(2.0100001), false},
          {z(7.0), z(7.009), false},
          {so::sqrt(z(8.0)), z(2.83), false},
          {so::sqrt(z(8.0)), so::prod(z(2.0), so::sqrt(z(2.0))), true},
          {so::sum(z(1.0), z(2.0)), z(3.004), false},
          {so::sum(z(1.0), z(2.0)), z(3.0), true},
          {so::nil(), so::nil(), true},
          {N("a"), N("a"), true},
          {N("a"), N("b"), false},
          {so::sum(N("a"), N("a")), so::prod(z(2.0), N("a")), true},  // the normal form of the first
          {so::prod(z(2.0), N("a")), so::sum(N("a"), N("a")), false},
      },
      contutor::idgroesse);
}

TEST_F(KIdentity, MagnitudesOfTheFigureAndTheirOrder) {
  figure();
  expect_pairs(
      {
          {l(A, B), l(B, P), true},    // current lengths alike
          {l(A, B), l(A, D), false},   // current lengths 0.0023 apart
          {l(A, B), l(A, C), false},
          {z(3.5), l(A, B), true},     // the measured object c, 0.04 away
          {z(3.6), l(A, B), false},    // 0.14 away
          {l(A, B), z(3.5), false},    // a length against a number asks the table
          {N("c"), l(B, A), true},     // the object named c measures AB
          {l(A, B), N("c"), false},
          {N("t"), z(3.0), false},
          {z(3.0), N("t"), false},
          {w(A, B, C), w(C, B, A), true},
          {neg(w(A, B, C)), neg(w(C, B, A)), true},
      },
      contutor::idgroesse);
}

TEST_F(KIdentity, MagnitudesThatCannotBeEvaluated) {
  // E, F, P, Q are no objects: the evaluator fails, with its message, and the
  // later rules decide.
  given(s(E, F), z(4.0004));
  given(w(F, E, P), z(30.0));
  expect_pairs(
      {
          {l(P, Q), l(Q, P), true},
          {l(P, Q), l(P, E), false},
          {l(E, F), z(4.0), true},  // the table gives EF the value
          {z(4.0), l(E, F), false},
          {l(F, E), z(4.002), false},
          {w(P, E, F), z(30.0), true},
          {neg(w(P, E, F)), neg(w(F, E, P)), true},
          {neg(w(P, E, F)), neg(w(F, E, Q)), false},
      },
      contutor::idgroesse);
  EXPECT_FALSE(test_ShownDialogs().empty());
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

// The task's numbers r and t in a term stand as their values wherever they
// are, the other arguments kept in their places; a capital name, a name that
// holds no number and a term without numbers stay as they are, and without
// DRAWN_TOO so do the numbers the current figure draws.
TEST_F(KIdentity, TheTaskNumbersOfATermAsTheirValues) {
  facts().session.draw_window.set({winname::task_figure});
  object("r", so::zahl(), ao::r(2.5));
  object("t", so::zahl(), ao::r(3.0));
  object("R", so::zahl(), ao::r(4.0));
  const Term r = N("r"), t = N("t");
  const struct {
    Term term, values;
  } cases[] = {
      {r, z(2.5)},
      {kr(A, r), kr(A, z(2.5))},
      {so::schnp(kr(A, r), kr(B, t)), so::schnp(kr(A, z(2.5)), kr(B, z(3.0)))},
      {so::schnp(g(A, B), kr(B, t)), so::schnp(g(A, B), kr(B, z(3.0)))},
      {so::schnp(kr(A, t), g(A, B)), so::schnp(kr(A, z(3.0)), g(A, B))},
      {so::equ(P, so::pt(h(A, B), r)), so::equ(P, so::pt(h(A, B), z(2.5)))},
      {so::paral(A, r, t), so::paral(A, z(2.5), z(3.0))},
      {kr(A, N("R")), kr(A, N("R"))},
      {kr(A, N("q")), kr(A, N("q"))},
      {so::schnp(g(A, B), h(B, C)), so::schnp(g(A, B), h(B, C))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ptest::brief(c.term));
    EXPECT_EQ(contutor::task_numbers_as_values(c.term, true), c.values);
    EXPECT_EQ(contutor::task_numbers_as_values(c.term), c.term);
  }
}

// ---- Identity of loci ---------------------------------------------------------------

TEST_F(KIdentity, LociOfOneFormAndEqualTerms) {
  ptest::row("ABCD");
  expect_pairs(
      {
          {k(M, P), k(M, P), true},
          {so::ms(A, B), so::ms(A, B), true},
          {N("x"), N("x"), true},
          {so::ms(A, B), so::ms(B, A), true},
          {so::ms(A, B), so::ms(A, C), false},
          {k(M, P), k(M, Q), false},
          {k(M, P), kr(M, l(M, P)), false},
          {g(A, B), h(A, B), false},
          {g(P, Q), g(Q, P), true},
          {g(A, B), g(C, D), true},
          {g(A, B), g(E, F), false},
          {h(A, B), h(A, C), true},
          {h(A, C), h(A, B), true},
          {h(B, A), h(B, C), false},
          {h(A, B), h(B, A), false},
          {so::ortho(P, g(A, B)), so::ortho(P, g(B, A)), true},
          {so::ortho(P, g(A, B)), so::ortho(P, g(C, D)), true},
          {so::ortho(P, g(A, B)), so::ortho(Q, g(A, B)), false},
          {so::ortho(P, g(A, B)), so::ortho(P, h(A, B)), true},  // a ray stands for its line
          {so::par(P, g(A, B)), so::par(P, g(D, C)), true},
          {so::par(P, g(A, B)), so::par(Q, g(A, B)), false},
          {so::paral(A, B, z(2.0)), so::paral(A, B, l(C, D)), false},
          {so::paral(A, B, z(2.0)), so::paral(B, A, z(2.0)), false},
          {so::paral(A, B, z(2.0)), so::paral(A, C, z(2.0)), true},
          {kr(M, z(3.0)), kr(N("N"), z(3.0)), false},
          {kr(M, z(3.0)), kr(M, z(3.005)), false},
          {kr(M, z(3.0)), kr(M, z(3.0000001)), true},
          {so::hg(h(A, B), z(30.0)), so::hg(h(A, C), z(30.0)), false},
          {so::hg(h(A, B), z(30.0)), so::hg(h(A, B), z(30.004)), false},
          {so::hg(h(A, B), z(30.0)), so::hg(h(A, B), z(30.0000001)), true},
          {so::hg(N("r"), z(30.0)), so::hg(N("r"), z(30.004)), false},
          {so::thales(A, B), so::thales(B, A), true},
          // The arc over BA is the mirror image of the arc over AB; at a
          // right angle both are the Thales circle.
          {so::fasskr(A, B, z(60.0)), so::fasskr(B, A, z(60.0)), false},
          {so::fasskr(A, B, z(60.0)), so::fasskr(A, B, z(60.0000001)), true},
          {so::fasskr(A, B, z(90.0)), so::fasskr(B, A, z(90.0)), true},
          {so::fasskr(A, B, z(90.0)), so::fasskr(B, A, z(90.004)), false},
          {so::fasskr(A, B, z(60.0)), so::fasskr(B, A, z(120.0)), false},
          {so::fasskr(A, B, z(60.0)), so::fasskr(A, C, z(60.0)), false},
      },
      contutor::idOrt);
}

TEST_F(KIdentity, LociHandTheirMagnitudesOnInTheirOwnOrder) {
  figure();
  EXPECT_TRUE(contutor::idOrt(kr(M, z(3.5)), kr(M, l(A, B))));
  EXPECT_FALSE(contutor::idOrt(kr(M, l(A, B)), kr(M, z(3.5))));
  EXPECT_TRUE(contutor::idOrt(so::fasskr(A, B, z(3.5)), so::fasskr(A, B, l(A, B))));
  EXPECT_FALSE(contutor::idOrt(so::fasskr(A, B, l(A, B)), so::fasskr(A, B, z(3.5))));
}

// ---- Incompatible loci -----------------------------------------------------------

TEST_F(KIdentity, IncompatibleLociOfAPointInEitherOrder) {
  ptest::row("ABXC");  // X is the point; P, Q, R, M lie on no row
  given(so::ortho_rel(g(M, X), g(P, X)));
  const Term N_ = N("N");
  const std::vector<Pair> cases = {
      {so::paral(A, B, z(1.0)), so::paral(A, B, z(1.0)), true},
      {so::ms(P, Q), so::ms(P, Q), true},
      {g(A, B), g(X, C), true},   // the same line
      {g(A, B), g(P, X), false},
      {h(A, B), h(X, C), true},   // row 1
      {h(A, B), h(P, Q), false},
      {g(P, Q), h(A, B), false},  // row 2
      {g(A, C), h(B, X), true},
      {so::hg(h(A, Q), z(40.0)), g(B, C), true},  // row 3
      {so::hg(h(P, Q), z(40.0)), g(B, C), false},
      {so::hg(h(A, Q), z(40.0)), h(B, C), true},  // row 4
      {so::hg(h(P, Q), z(40.0)), so::hg(h(P, R), z(10.0)), true},  // row 5
      {so::hg(h(A, Q), z(40.0)), so::hg(h(B, R), z(10.0)), true},  // row 6
      {so::hg(h(P, Q), z(40.0)), so::hg(h(Q, R), z(10.0)), false},
      {so::hg(h(A, Q), neg(z(40.0))), so::ortho(A, g(B, C)), true},  // row 7
      {so::hg(h(P, Q), z(-90.0)), so::ortho(P, g(Q, P)), true},      // row 8
      {so::hg(h(P, Q), z(90.0)), so::ortho(P, g(P, Q)), true},
      {so::hg(h(P, Q), z(89.9)), so::ortho(P, g(Q, P)), false},
      {so::hg(h(P, Q), neg(z(90.0))), so::ortho(P, g(Q, P)), false},
      {so::hg(h(P, Q), z(90.0)), so::ortho(Q, g(Q, P)), false},
      {so::hg(h(P, Q), z(40.0)), so::par(P, g(A, B)), true},  // row 9
      {so::hg(h(P, Q), z(40.0)), so::par(Q, g(A, B)), false},
      {so::ortho(A, g(P, Q)), g(B, C), true},  // row 10
      {so::ortho(P, g(A, B)), g(B, C), false},
      {so::ortho(A, g(P, Q)), h(B, C), true},  // row 11
      {so::ortho(A, g(P, Q)), so::ortho(B, g(P, R)), true},  // row 12
      {so::ortho(P, g(A, B)), so::ortho(Q, g(A, B)), false},
      {so::ortho(A, g(P, Q)), so::hg(h(B, Q), z(40.0)), true},  // row 13
      {so::par(A, g(P, Q)), g(B, C), true},  // row 14
      {so::par(A, g(P, Q)), h(B, C), true},  // row 15
      {so::par(P, g(A, B)), h(B, C), false},
      {so::par(A, g(P, Q)), so::ortho(B, g(P, Q)), false},  // no row pairs them
      {kr(M, z(2.0)), k(M, Q), true},  // rows 16, 17
      {kr(M, z(2.0)), k(N_, Q), false},
      {k(M, P), k(M, Q), false},
      {kr(A, z(2.0)), kr(B, z(3.0)), true},  // row 18
      {kr(M, z(2.0)), kr(M, z(3.0)), false},
      {kr(M, z(2.0)), g(P, Q), true},  // rows 19 to 21: a tangent by the table
      {kr(M, z(2.0)), h(P, R), true},
      {kr(M, z(2.0)), so::hg(h(P, Q), z(40.0)), true},
      {kr(M, z(2.0)), g(Q, P), false},
      {so::thales(A, B), so::fasskr(A, B, z(90.0)), true},  // row 22
      {so::thales(A, B), so::fasskr(B, A, z(90.0)), true},  // the same circle, its points the other way
      {so::thales(A, B), so::fasskr(A, C, z(90.0)), false},
      {so::thales(A, B), so::fasskr(A, B, z(90.0000001)), false},
      {so::thales(A, B), so::thales(A, C), false},
  };
  for (const Pair& c : cases) {
    SCOPED_TRACE(ptest::brief(c.first) + " / " + ptest::brief(c.second));
    EXPECT_EQ(contutor::unvertraegl(X, c.first, c.second), c.same);
    EXPECT_EQ(contutor::unvertraegl(X, c.second, c.first), c.same);
  }
}

}  // namespace
