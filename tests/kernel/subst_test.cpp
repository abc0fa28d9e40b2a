/*
 * Checks how substterm replaces names in a term by the terms at the same positions of a second
 * list, and how substTermliste does so for a list of terms. The cases go from plain and exchanged
 * names to numbers used as search keys, and then to terms that must come back as they were. Whole
 * terms are compared, so a change in the wrong place fails as well.
 */
#include <gtest/gtest.h>

#include "kernel/subst.h"

namespace {

using namespace so;
using S = std::vector<std::string>;

TEST(Subst, NamesAreReplacedAllAtOnce) {
  struct Case {
    Term t;
    S names;
    std::vector<Term> reps;
    Term expected;
  };
  const Case cases[] = {
      {k(n("M"), n("P")), {}, {}, k(n("M"), n("P"))},
      {k(n("M"), n("P")), {"P", "M"}, {n("B"), n("A")}, k(n("A"), n("B"))},
      // Exchange: the replacements are not searched again.
      {s(n("U"), n("V")), {"U", "V"}, {n("V"), n("U")}, s(n("V"), n("U"))},
      // A name twice: its first position counts.
      {g(n("U"), n("W")), {"U", "U"}, {n("A"), n("B")}, g(n("A"), n("W"))},
      // Names past the end of the replacements stay.
      {s(n("U"), n("V")), {"U", "V"}, {n("A")}, s(n("A"), n("V"))},
      {n("a"), {"A"}, {n("X")}, n("a")},
      {poly({n("A"), n("B"), n("C")}), {"B"}, {n("D")}, poly({n("A"), n("D"), n("C")})},
      {pt(h(n("A"), n("B")), n("x")), {"A"}, {n("Q")}, pt(h(n("Q"), n("B")), n("x"))},
      {w(n("U"), n("S"), n("V")), {"U", "S", "V"}, {n("A"), n("B"), n("C")}, w(n("A"), n("B"), n("C"))},
      {sqrt(prod(n("a"), n("a"))), {"a"}, {n("b")}, sqrt(prod(n("b"), n("b")))},
      {fasskr(n("A"), n("B"), neg(n("x"))), {"x"}, {z(30)}, fasskr(n("A"), n("B"), neg(z(30)))},
  };
  for (const Case& c : cases) EXPECT_EQ(substterm(c.t, c.names, c.reps), c.expected) << c.t.debug();
}

// A search text that reads as a number is matched by value, so "2" and " 2.0 " both find z(2.0).
TEST(Subst, NumberRule) {
  const Term t = sum(z(2.0), n("x"));
  EXPECT_EQ(substterm(t, {"2"}, {z(5)}), sum(z(5), n("x")));
  EXPECT_EQ(substterm(t, {" 2.0 "}, {z(5)}), sum(z(5), n("x")));
  // With two names given, only x is replaced and the 2 stays, although it has a partner in the
  // list. With one name the replacement must be a number too: n("P") leaves the sum untouched.
  EXPECT_EQ(substterm(t, {"2", "x"}, {z(5), n("y")}), sum(z(2), n("y")));
  EXPECT_EQ(substterm(t, {"2"}, {n("P")}), t);
  EXPECT_EQ(substterm(t, {"2a"}, {z(5)}), t);
  // A difference of 1e-7 is already another number.
  EXPECT_EQ(substterm(t, {"2.0000001"}, {z(5)}), t);
}

TEST(Subst, RelationsAndKindWordsStayUnchanged) {
  const std::vector<Term> unchanged = {
      par_rel(g(n("A"), n("B")), g(n("C"), n("D"))), equ(l(n("A"), n("B")), z(3)), kgr(s(n("A"), n("B")), s(n("A"), n("C"))),
      dr(n("A"), n("B"), n("C")), strl({"A"}), punkt(), gerade(), halbgerade(), kreis(), zahl()};
  // Where A occurs in these terms it must survive, which shows that relations, dr and strl are not
  // searched. In the list below, A and l(A,B) change while dr beside them stays.
  for (const Term& t : unchanged) EXPECT_EQ(substterm(t, {"A"}, {n("Q")}), t) << t.debug();
  EXPECT_EQ(substTermliste({n("A"), l(n("A"), n("B")), dr(n("A"), n("B"), n("C"))}, {"A"}, {n("Q")}),
            (std::vector<Term>{n("Q"), l(n("Q"), n("B")), dr(n("A"), n("B"), n("C"))}));
  EXPECT_EQ(substTermliste({}, {"A"}, {n("Q")}), std::vector<Term>{});
}

}  // namespace
