/*
 * Checks the two ways a term becomes text: term_string, which uses the construction words held as
 * language rules, and rel_string, which writes short relation texts from the point names. Both
 * read the global fact tables, so the fixture rebuilds the words before each test. The tests then
 * change those tables themselves, to switch the decimal comma on or to take words away, and
 * compare exact strings.
 */
#include <gtest/gtest.h>

#include "language_facts.h"
#include "kernel/termtext.h"

namespace {

using namespace so;

// Gives each test a fresh rule table in which a word is its key with a W in front. The expected
// texts thus show which key was looked up: l(A,B) must give "Wl(A,B)".
class TermText : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tables are global, so words and settings left by an earlier test would otherwise change
    // the results here.
    k1_reset_facts();
    // Construction words that show which key was used.
    for (const char* key : {"zahl", "punkt", "gerade", "halbgerade", "kreis", "punktauf", "krmp", "anfp", "l", "w2",
                            "w", "g", "h", "k", "kr", "ortho", "par", "hg", "pt", "norm", "s", "poly", "mp",
                            "ps", "paral", "ms", "thales", "fasskr", "dr"})
      k1_con(key, std::string("W") + key);
    // The word for schnp is written between its two operands, giving "g^k", so it is a sign and
    // not a W word.
    k1_con("schnp", "^");
  }
  // Adds a row and replaces none, so a test that changes the state has to clear checkbstate first.
  void comma(int state) { facts().config.checkbstate.add(fact::checkbstate{"comma", state}); }
};

// Fixed notation rounds to ten decimals and drops trailing zeros: 1.0 / 3 keeps ten threes, while
// 0.99999999999 rounds up to "1" and 9.99999999999 carries into "10". 1e9 and 1.5e-11 take the
// exponent form, where the point stays even with no digit behind it, as in "1.E+09". Negative zero
// loses its sign.
TEST_F(TermText, NumberText) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {2.0, "2"},
      {26.0, "26"},
      {-0.25, "-0.25"},
      {1.0 / 3, "0.3333333333"},
      {2.0 / 3, "0.6666666667"},
      {180 / 3.1415926536, "57.2957795129"},
      {1e-5, "0.00001"},
      {1e-10, "0.0000000001"},
      {1e9, "1.E+09"},
      {1.5e-11, "1.5E-11"},
      {0.99999999999, "1"},
      {9.99999999999, "10"},
      {-0.0, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(term_string(z(c.x)), c.text) << c.text;
}

// Having no row and having a row with state 0 both mean the decimal point.
TEST_F(TermText, DecimalCommaOnlyWhenTheSettingIsOn) {
  EXPECT_EQ(term_string(z(0.5)), "0.5");
  comma(0);
  EXPECT_EQ(term_string(z(0.5)), "0.5");
  facts().config.checkbstate.clear();
  comma(1);
  EXPECT_EQ(term_string(z(0.5)), "0,5");
  EXPECT_EQ(term_string(z(2.0)), "2");
  // The comma also replaces the point of the exponent form.
  EXPECT_EQ(term_string(z(1e9)), "1,E+09");
  // An argument with a decimal comma: the arguments stand apart.
  EXPECT_EQ(term_string(pt(h(n("A"), n("B")), z(3.5))), "Wpt(Wh(A,B), 3,5)");
  // Relation texts keep the point; their arithmetic operands follow the setting.
  EXPECT_EQ(rel_string(equ(n("x"), z(2.5))), "x = 2.5");
  EXPECT_EQ(rel_string(neg(z(2.5))), "-2,5");
}

// "fehlt" stands for a term that has no text of its own, such as abst, or a parallelogramm whose
// fourth corner is a number. Separators differ by kind: constructions use a bare comma, poly and
// strl a comma with a space, and a strl of one name drops its braces.
TEST_F(TermText, Forms) {
  struct Case {
    Term t;
    const char* text;
  };
  const Case cases[] = {
      {nil(), "nil"},
      {n(""), ""},
      {punkt(), "Wpunkt"},
      {zahl(), "Wzahl"},
      {punktauf(n("k")), "Wpunktauf(k)"},
      {l(n("A"), n("B")), "Wl(A,B)"},
      {w(n("A"), n("S"), n("B")), "Ww(A,S,B)"},
      {norm(n("A"), n("B"), z(2)), "Wnorm(A,B,2)"},
      {dr(n("A"), n("B"), n("C")), "Wdr(A,B,C)"},
      {schnp(n("g"), n("k")), "g^k"},
      {poly({}), "Wpoly()"},
      {poly({n("A"), n("B"), n("C")}), "Wpoly(A, B, C)"},
      {strl({}), "{}"},
      {strl({"A"}), "A"},
      {strl({"A", "B", "C"}), "{A, B, C}"},
      {equ(n("x"), z(2)), "x=2"},
      {sqrt(sum(n("a"), z(1))), "sqrt(a+1)"},
      {parallelogramm(n("A"), n("B"), n("C"), n("D")), "pgr(A,B,C,D)"},
      {parallelogramm(n("A"), n("B"), n("C"), z(1)), "fehlt"},
      {gross(), "fehlt"},
      {abst(n("P"), n("g")), "fehlt"},
      {zeile(1, "r", nil(), {}, nil(), nil()), "fehlt"},
      {kgr(s(n("A"), n("B")), s(n("C"), n("D"))), "AB = CD"},
      {par_rel(g(n("A"), n("B")), g(n("C"), n("D"))), "AB par CD"},
      {ortho_rel(g(n("A"), n("B")), g(n("C"), n("D"))), "AB ortho CD"},
  };
  for (const Case& c : cases) EXPECT_EQ(term_string(c.t), c.text) << c.t.debug();
}

// A number is never bracketed, even a negative one: z(-2) gives "-2*x" and neg(z(-3)) gives "--3".
// An operand built with neg is an operation and gives "(-x)*y". Construction calls and sqrt get
// brackets as well, as in "(Wl(A,B))/2" and "-(sqrt(a))".
TEST_F(TermText, BracketsInArithmetic) {
  struct Case {
    Term t;
    const char* text;
  };
  const Case cases[] = {
      {neg(z(3)), "-3"},
      {neg(z(-3)), "--3"},
      {neg(n("a")), "-a"},
      {neg(sum(n("a"), n("b"))), "-(a+b)"},
      {neg(sqrt(n("a"))), "-(sqrt(a))"},
      {prod(sum(n("a"), n("b")), n("c")), "(a+b)*c"},
      {quot(n("a"), prod(n("b"), n("c"))), "a/(b*c)"},
      {prod(z(-2), n("x")), "-2*x"},
      {prod(neg(n("x")), n("y")), "(-x)*y"},
      {quot(n("a"), z(2)), "a/2"},
      {quot(l(n("A"), n("B")), z(2)), "(Wl(A,B))/2"},
      // A sum or difference right of "-" keeps its brackets, so the text reads
      // back as the same term; on the left, and right of "+", it needs none.
      {dif(n("a"), sum(n("b"), n("c"))), "a-(b+c)"},
      {dif(n("a"), dif(n("b"), n("c"))), "a-(b-c)"},
      {sum(dif(n("a"), n("b")), n("c")), "a-b+c"},
      {dif(dif(n("a"), n("b")), n("c")), "a-b-c"},
      {sum(n("a"), dif(n("b"), n("c"))), "a+b-c"},
      {dif(n("a"), prod(n("b"), n("c"))), "a-b*c"},
  };
  for (const Case& c : cases) EXPECT_EQ(term_string(c.t), c.text) << c.t.debug();
}

TEST_F(TermText, MissingConstructionWord) {
  // Drops the words from SetUp, so that only the one added next exists.
  facts().language.rule.clear();
  k1_con("g", "Line");
  // A missing inner word replaces just that argument. When the outer word is missing, as in the
  // next case, the whole text becomes "fehlt", even though the inner word is known.
  EXPECT_EQ(term_string(g(n("A"), punktauf(n("k")))), "Line(A,fehlt)");
  facts().language.rule.clear();
  k1_con("punktauf", "On");
  EXPECT_EQ(term_string(g(n("A"), punktauf(n("k")))), "fehlt");
  // Without any construction words the fixed forms still show.
  facts().language.rule.clear();
  // pgr is built in, whereas the sign of schnp comes from a rule and is lost with it.
  EXPECT_EQ(term_string(parallelogramm(n("A"), n("B"), n("C"), n("D"))), "pgr(A,B,C,D)");
  EXPECT_EQ(term_string(schnp(n("g"), n("k"))), "fehlt");
  // The first rule of a key wins; proof rules and other keys do not count.
  facts().language.rule.add(fact::rule{"prf", "g", "P", "", "", ""});
  // The proof rule for "g" now stands first in the table and "G" differs only in case, so either
  // would win if the kind or the exact key were ignored.
  k1_con("G", "Big");
  k1_con("g", "First");
  k1_con("g", "Second");
  EXPECT_EQ(term_string(g(n("A"), n("B"))), "First(A,B)");
}

TEST_F(TermText, Lists) {
  EXPECT_EQ(termlist_slist({}), std::vector<std::string>{});
  // The elements read as term_string would write them, so z(2) becomes "2".
  EXPECT_EQ(termlist_slist({n("A"), z(2)}), (std::vector<std::string>{"A", "2"}));
}

// rel_string names objects by their points alone: a segment and a line are both "AB", an angle is
// "<ABC", and no W word appears. It writes no brackets, so the product of a+b and c reads "a+b*c",
// where term_string gives "(a+b)*c". The perpendicular sign is "orth" here but "ortho" in
// term_string.
TEST_F(TermText, RelationTexts) {
  struct Case {
    Term t;
    const char* text;
  };
  const Case cases[] = {
      {kgr(s(n("A"), n("B")), s(n("C"), n("D"))), "AB = CD"},
      {kgr(w(n("A"), n("B"), n("C")), w(n("D"), n("E"), n("F"))), "<ABC = <DEF"},
      {kgr(dr(n("A"), n("B"), n("C")), dr(n("D"), n("E"), n("F"))), "ABC = DEF"},
      {par_rel(g(n("A"), n("B")), g(n("C"), n("D"))), "AB par CD"},
      {ortho_rel(g(n("A"), n("B")), g(n("C"), n("D"))), "AB orth CD"},
      {parallelogramm(n("A"), n("B"), n("C"), n("D")), "pgrABCD"},
      {equ(w(n("A"), n("B"), n("C")), z(90)), "<ABC = 90"},
      {equ(s(n("A"), n("B")), z(2.5)), "AB = 2.5"},
      {equ(abst(n("P"), g(n("A"), n("B"))), z(3)), "abst(P,AB) = 3"},
      {equ(s(n("A"), n("B")), s(n("C"), n("D"))), "AB = CD"},
      {s(n("P1"), n("B")), "P1B"},
      {prod(sum(n("a"), n("b")), n("c")), "a+b*c"},
      {quot(n("a"), z(2)), "a/2"},
      {dif(n("a"), n("b")), "a-b"},
      {neg(z(2.5)), "-2.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(rel_string(c.t), c.text) << c.t.debug();
}

}  // namespace
