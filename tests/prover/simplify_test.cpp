// The simplifier of value terms: normal forms, their texts and the
// comparison up to the order of monomials.
#include <gtest/gtest.h>

#include "prover/simplify.h"

namespace {

using namespace so;
using prover::normterm_string;
using prover::termaequ;
using prover::vereinfache;

Term a() { return n("a"); }
Term b() { return n("b"); }
Term c() { return n("c"); }

// The structural form and the text are held separately because the text loses information: 3-3 has
// the normal form z(0.0) and a-a has nil(), yet both print as an empty string.
struct Case {
  Term in;
  Term normal;
  std::string text;
};

TEST(Simplify, NormalFormsAndTexts) {
  const Case cases[] = {
      {sum(z(2.0), a()), sum(z(2.0), a()), "2+a"},
      {sum(a(), z(2.0)), sum(a(), z(2.0)), "a+2"},
      // new names follow the first monomial in reverse order of arrival
      {sum(sum(a(), b()), c()), sum(sum(a(), c()), b()), "a+c+b"},
      {sum(a(), sum(b(), c())), sum(sum(a(), c()), b()), "a+c+b"},
      {sum(sum(sum(a(), b()), c()), n("d")), sum(sum(sum(a(), n("d")), c()), b()), "a+d+c+b"},
      {dif(z(180.0), sum(a(), b())), dif(dif(z(180.0), b()), a()), "180-b-a"},
      {sum(dif(z(180.0), a()), dif(z(180.0), b())), dif(dif(z(360.0), b()), a()), "360-b-a"},
      {quot(a(), z(2.0)), prod(z(0.5), a()), "0.5a"},
      {quot(sum(a(), z(180.0)), z(2.0)), sum(prod(z(0.5), a()), z(90.0)), "0.5a+90"},
      {dif(z(90.0), quot(a(), z(2.0))), dif(z(90.0), prod(z(0.5), a())), "90-0.5a"},
      {prod(z(2.0), quot(a(), z(2.0))), a(), "a"},
      {quot(a(), z(3.0)), prod(z(1.0 / 3.0), a()), "0.3333333333a"},
      {dif(z(3.0), z(3.0)), z(0.0), ""},
      {dif(a(), a()), nil(), ""},
      {prod(z(0.0), a()), nil(), ""},
      {neg(a()), n("-a"), "-a"},
      {dif(z(0.0), a()), n("-a"), "-a"},
      {prod(z(-1.0), a()), n("-a"), "-a"},
      {sum(n("-a"), a()), sum(n("-a"), a()), "-a+a"},
      {sum(neg(a()), z(180.0)), sum(n("-a"), z(180.0)), "-a+180"},
      // a first monomial of coefficient 0 stays in the list and leaves the sign
      {dif(sum(a(), b()), a()), b(), "+b"},
      {dif(sum(b(), a()), a()), b(), "b"},
      {z(1.0), z(1.0), "1"},
      {neg(z(1.0)), z(-1.0), "-1"},
      {sum(z(1.0), a()), sum(z(1.0), a()), "1+a"},
      // negations pushed into products and quotients, numbers folded
      {neg(prod(z(2.0), a())), prod(z(-2.0), a()), "-2a"},
      {neg(quot(sum(a(), b()), z(2.0))), dif(prod(z(-0.5), a()), prod(z(0.5), b())), "-0.5a-0.5b"},
      {quot(prod(z(2.0), z(6.0)), z(3.0)), z(4.0), "4"},
      {pr(2.5, "a"), prod(z(2.5), a()), "2.5a"},
      {sum(z(2.0), pr(0.0, "a")), z(2.0), "2"},
      {z(22.5), z(22.5), "22.5"},
  };
  for (const Case& k : cases) {
    auto v = vereinfache(k.in);
    // ASSERT rather than EXPECT, because the result is dereferenced next; a failure here ends the
    // test and the later cases do not run.
    ASSERT_TRUE(v) << k.in.debug();
    EXPECT_EQ(*v, k.normal) << k.in.debug() << " gave " << v->debug();
    // The text is asked of the input, not of *v: simplifying a normal form again can reorder its
    // names, so the two could print differently.
    auto t = normterm_string(k.in);
    ASSERT_TRUE(t) << k.in.debug();
    EXPECT_EQ(*t, k.text) << k.in.debug();
  }
}

// Simplifying is not idempotent. Each pass keeps the first name and reverses the rest: a+b+c
// becomes a+c+b, and the second pass turns that back into a+b+c. An unchanged result is therefore
// no test for being in normal form.
TEST(Simplify, NormalFormOfANormalFormMayDiffer) {
  auto once = vereinfache(sum(sum(a(), b()), c()));
  ASSERT_TRUE(once);
  auto twice = vereinfache(*once);
  ASSERT_TRUE(twice);
  EXPECT_EQ(*twice, sum(sum(a(), b()), c()));
}

TEST(Simplify, TermsItCannotHandleFail) {
  // Near misses of forms that do work: 2*a and a/2 simplify, but a*2, 2/a and a/0 do not.
  const Term bad[] = {
      prod(a(), z(2.0)),  quot(z(2.0), a()),  neg(neg(a())),       dif(a(), neg(b())),
      sqrt(z(4.0)),       sum(l(a(), b()), z(1.0)), w(a(), b(), c()), sum(nil(), z(1.0)),
      neg(dif(a(), b())), prod(sum(z(1.0), z(2.0)), a()),          quot(a(), z(0.0)),
      s(a(), b()),
  };
  for (const Term& t : bad) {
    EXPECT_FALSE(vereinfache(t)) << t.debug();
    EXPECT_FALSE(normterm_string(t)) << t.debug();
    // A term that cannot be simplified is not even equal to itself, so false from termaequ does
    // not prove that two values differ.
    EXPECT_FALSE(termaequ(t, t)) << t.debug();
  }
  // nil() simplifies to itself but has no text, unlike a-a, which also simplifies to nil() and
  // yields an empty text.
  EXPECT_EQ(vereinfache(nil()), nil());
  EXPECT_FALSE(normterm_string(nil()));
  EXPECT_FALSE(termaequ(nil(), nil()));
}

TEST(Simplify, TermaequComparesMonomialsInAnyOrder) {
  EXPECT_TRUE(termaequ(sum(z(2.0), a()), sum(a(), z(2.0))));
  EXPECT_TRUE(termaequ(dif(z(3.0), z(3.0)), z(0.0)));
  // a-a keeps a monomial of a with coefficient 0, which the bare number 0 lacks.
  EXPECT_FALSE(termaequ(dif(a(), a()), z(0.0)));
  // Both sides print as -a, but the left is a with coefficient -1 and the right is a name spelled
  // "-a".
  EXPECT_FALSE(termaequ(neg(a()), n("-a")));
  EXPECT_FALSE(termaequ(dif(sum(a(), b()), a()), b()));  // the zero monomial of a counts
  // Here a is not the first monomial, so it vanishes on cancelling and only b is left to compare.
  EXPECT_TRUE(termaequ(dif(sum(b(), a()), a()), b()));
  EXPECT_TRUE(termaequ(a(), a()));
  EXPECT_FALSE(termaequ(prod(a(), z(2.0)), prod(a(), z(2.0))));
  EXPECT_TRUE(termaequ(n("x"), n("x")));  // two names of one text, whatever they are
  EXPECT_FALSE(termaequ(z(1.0), z(1.0000001)));
  // Coefficients equal to the rounding of their arithmetic, as the rules compare values.
  EXPECT_TRUE(termaequ(z(71.5), dif(dif(z(180.0), z(47.3)), z(61.2))));
  EXPECT_TRUE(termaequ(z(3.7), sum(z(2.3), z(1.4))));
  // The tolerance covers coefficients of names too: 0.1+0.2 is slightly more than 0.3 in doubles.
  EXPECT_TRUE(termaequ(sum(prod(z(0.1 + 0.2), a()), z(1.0)), sum(z(1.0), prod(z(0.3), a()))));
  // The right side comes to 71.5; a gap of 0.001 is far beyond rounding.
  EXPECT_FALSE(termaequ(z(71.501), dif(dif(z(180.0), z(47.3)), z(61.2))));
  EXPECT_FALSE(termaequ(sum(z(3.7), a()), sum(z(3.7), b())));
  EXPECT_TRUE(termaequ(dif(z(180.0), sum(a(), b())), sum(sum(neg(b()), z(180.0)), neg(a()))));
}

}  // namespace
