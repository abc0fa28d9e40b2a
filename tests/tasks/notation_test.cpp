// The relation notation: the fourteen forms in their order, the decimal comma
// with the option on and off, the texts that are no relation, and the display
// texts read back.

#include <gtest/gtest.h>

#include "common/facts.h"
#include "construct/parser.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
#include "tasks/newtask.h"

namespace {

// These shorthands build the wanted terms straight from the so:: constructors, without going
// through string_Rel, so a reading mistake cannot show up on both sides of a comparison.
Term N(const char* s) { return so::n(s); }
Term S(const char* a, const char* b) { return so::s(N(a), N(b)); }
Term G(const char* a, const char* b) { return so::g(N(a), N(b)); }
Term W(const char* a, const char* b, const char* c) { return so::w(N(a), N(b), N(c)); }
Term D(const char* a, const char* b, const char* c) { return so::dr(N(a), N(b), N(c)); }

class Notation : public ::testing::Test {
 protected:
  // Each test starts with the comma option on; one that needs it off calls comma(0) itself.
  void SetUp() override { comma(1); }
  // The facts are not part of the fixture object, so they are emptied here. This drops every
  // checkbstate fact, not just the comma one.
  void TearDown() override { facts().config.checkbstate.clear(); }
  static void comma(int state) {
    auto& c = facts().config.checkbstate;
    // Taking the old fact out first makes comma(0) after SetUp's comma(1) replace the state
    // instead of leaving two contradictory facts.
    c.remove_all([](const fact::checkbstate& f) { return f.name == "comma"; });
    c.add({"comma", state});
  }
};

struct Case {
  const char* text;
  Term want;
};

TEST_F(Notation, EachFormGivesItsTerm) {
  // This comes from the general expression parser, so the row "<ABC = 2*x" checks that string_Rel
  // reaches the same term for the right side.
  const Term expr = *parse(*tokl("2*x"));
  const Case cases[] = {
      {"nil", so::nil()},
      {"UV = XY", so::kgr(S("U", "V"), S("X", "Y"))},
      {"UV=XY", so::kgr(S("U", "V"), S("X", "Y"))},
      {"   UV  =   XY  ", so::kgr(S("U", "V"), S("X", "Y"))},
      {"<ABC = <DEF", so::kgr(W("A", "B", "C"), W("D", "E", "F"))},
      {"ABC = DEF", so::kgr(D("A", "B", "C"), D("D", "E", "F"))},
      {"AB par CD", so::par_rel(G("A", "B"), G("C", "D"))},
      {"AB orth CD", so::ortho_rel(G("A", "B"), G("C", "D"))},
      {"pgrABCD", so::parallelogramm(N("A"), N("B"), N("C"), N("D"))},
      {"AB = 4", so::equ(S("A", "B"), so::z(4))},
      {"AB = 2.5", so::equ(S("A", "B"), so::z(2.5))},
      {"AB = 2,5", so::equ(S("A", "B"), so::z(2.5))},
      {"AB = x1", so::equ(S("A", "B"), N("x1"))},
      {"<ABC = 30", so::equ(W("A", "B", "C"), so::z(30))},
      {"<ABC = alpha", so::equ(W("A", "B", "C"), N("alpha"))},
      // form 12: the outer points of the angle reversed
      {"<ABC = 2*x", so::equ(W("C", "B", "A"), expr)},
      {"<ABC = Xy", so::equ(W("C", "B", "A"), N("Xy"))},
      {"AB", S("A", "B")},
      {"<ABC", W("A", "B", "C")},
      {"AA = BB", so::kgr(S("A", "A"), S("B", "B"))},
  };
  for (const Case& c : cases) {
    auto r = tasks::string_Rel(c.text);
    // Stops before the dereference below when the text was refused; the rows after it are then not
    // tried.
    ASSERT_TRUE(r) << c.text;
    EXPECT_EQ(*r, c.want) << c.text << " gave " << r->debug();
  }
}

TEST_F(Notation, TextsThatAreNoRelation) {
  // Near misses of accepted forms, tried with the comma option on. An expression such as 2*x is
  // taken after an angle but not after a segment, and "2,5,1" still has a comma left once 2 and 5
  // are joined.
  for (const char* t : {"", "   ", "UVW = <XYZ", "UVpar XY", "UV PAR XY", "UV Par XY", "pgr UVXY", "PGRUVXY",
                        "AB = XYZ", "AB = -4", "AB = 2*x", "AB = Xy", "Ab = CD", "A1 = CD", "A' = CD", "<AB = <CD",
                        "<ABC =", "AB = 2,5,1", ", AB", "AB = 2,", "ABCD", "<ABCD"})
    EXPECT_FALSE(tasks::string_Rel(t)) << '"' << t << '"';
}

TEST_F(Notation, CommaOptionOffRefusesEveryComma) {
  comma(0);
  EXPECT_FALSE(tasks::string_Rel("AB = 2,5"));
  EXPECT_FALSE(tasks::string_Rel("<ABC = 1,5"));
  auto r = tasks::string_Rel("AB = 2.5");
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, so::equ(S("A", "B"), so::z(2.5)));
  // A token list without a comma passes unchanged even with the option off.
  EXPECT_EQ(*tasks::comma_point({"A", "B"}), (std::vector<std::string>{"A", "B"}));
}

TEST_F(Notation, OnlyTheLeftmostCommaJoins) {
  // The first three tokens become "1.5"; the second comma and the "2" stay as separate tokens.
  EXPECT_EQ(*tasks::comma_point({"1", ",", "5", ",", "2"}), (std::vector<std::string>{"1.5", ",", "2"}));
  // A comma needs a token on both sides; otherwise there is no result at all, not the unchanged
  // list.
  EXPECT_FALSE(tasks::comma_point({",", "5"}));
  EXPECT_FALSE(tasks::comma_point({"5", ","}));
}

// What rel_string shows reads back as the same relation.
TEST_F(Notation, DisplayTextsReadBack) {
  const Term rels[] = {so::kgr(S("A", "B"), S("C", "D")),      so::kgr(W("A", "B", "C"), W("D", "E", "F")),
                       so::kgr(D("A", "B", "C"), D("D", "E", "F")), so::par_rel(G("A", "B"), G("C", "D")),
                       so::ortho_rel(G("A", "B"), G("C", "D")),     so::parallelogramm(N("A"), N("B"), N("C"), N("D")),
                       so::equ(S("A", "B"), N("a")),                so::equ(W("A", "B", "C"), so::z(30)),
                       S("A", "B"),                                 W("A", "B", "C")};
  for (const Term& r : rels) {
    // The exact wording and spacing are left open; only the term read back has to match.
    const std::string text = rel_string(r);
    auto back = tasks::string_Rel(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(*back, r) << text;
  }
}

}  // namespace
