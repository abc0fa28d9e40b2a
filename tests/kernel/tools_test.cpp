/*
 * Checks the general helpers of the kernel: list and set functions, lookup by parallel lists,
 * enumeration of sublists, joining of texts, the tokenizer and the full-circle angle. Most tests
 * compare complete results, so the order of elements and the treatment of duplicates are part of
 * what is fixed here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/tools.h"

namespace {

using S = std::vector<std::string>;

TEST(Tools, MembershipCountsEveryEqualElementAndRealsCompareExactly) {
  S l{"a", "b", "a"};
  EXPECT_TRUE(on(std::string("a"), l));
  EXPECT_EQ(on_count(std::string("a"), l), 2u);
  EXPECT_FALSE(on(std::string("a"), S{}));
  // In doubles 0.1 + 0.2 is 0.30000000000000004, so without a tolerance it is not found.
  EXPECT_FALSE(on(0.1 + 0.2, std::vector<double>{0.3}));
  EXPECT_TRUE(on(so::n("A"), std::vector<Term>{so::z(1), so::n("A")}));
}

TEST(Tools, ListBuildingAndSets) {
  EXPECT_EQ(remove(std::string("a"), S{"a", "b", "a"}), (S{"b"}));
  EXPECT_EQ(remove(std::string("a"), S{}), S{});
  EXPECT_EQ(subst4(std::string(","), std::string("."), S{"1", ",", "5", ","}), (S{"1", ".", "5", "."}));
  EXPECT_EQ(reverse(S{"a", "b", "c"}), (S{"c", "b", "a"}));
  EXPECT_EQ(append(S{"a"}, S{"b", "c"}), (S{"a", "b", "c"}));
  EXPECT_EQ(length(S{}), 0);
  // ordne sorts and also drops duplicates; capitals come before small letters.
  EXPECT_EQ(ordne(S{"b", "a", "B", "a"}), (S{"B", "a", "b"}));
  // Bytes as unsigned codes: an umlaut (UTF-8 lead byte above 127) sorts after z; a prefix first.
  EXPECT_EQ(ordne(S{"\xC3\xA4", "z", "ab", "a", "1"}), (S{"1", "a", "ab", "z", "\xC3\xA4"}));
  // Of equal elements the last one stays: the first "a" goes, which leaves b, a, c. schnitt and
  // difmenge instead filter their first list and keep its order, so both copies of "a" survive in
  // schnitt.
  EXPECT_EQ(list_set(S{"a", "b", "a", "c"}), (S{"b", "a", "c"}));
  EXPECT_EQ(schnitt(S{"a", "b", "a"}, S{"a"}), (S{"a", "a"}));
  EXPECT_EQ(difmenge(S{"a", "b", "a"}, S{"a"}), (S{"b"}));
  EXPECT_TRUE(teilmenge(S{}, S{}));
  // Only membership counts, so two copies of "a" are covered by one.
  EXPECT_TRUE(teilmenge(S{"a", "a"}, S{"b", "a"}));
  EXPECT_FALSE(teilmenge(S{"a", "c"}, S{"b", "a"}));
}

TEST(Tools, LookupByParallelLists) {
  std::vector<Term> items{so::n("x"), so::n("y"), so::n("z")};
  EXPECT_EQ(coitem("b", S{"a", "b", "b"}, items), so::n("y"));
  // "c" is found at index 1, but items has only one element, so the result is empty and nothing is
  // read past the end.
  EXPECT_FALSE(coitem("c", S{"a", "c"}, std::vector<Term>{so::n("x")}));
  EXPECT_FALSE(coitem("q", S{"a"}, items));
  EXPECT_FALSE(last(S{}));
  EXPECT_EQ(last(S{"a", "b"}), "b");
}

TEST(Tools, SublistsComeInTheirFixedOrder) {
  S abc{"a", "b", "c"};
  // Each sublist is followed at once by its extensions: {a}, {a,b} and {a,b,c} come before {a,c},
  // and the lists without a follow after.
  EXPECT_EQ(teilliste_all(abc),
            (std::vector<S>{{}, {"a"}, {"a", "b"}, {"a", "b", "c"}, {"a", "c"}, {"b"}, {"b", "c"}, {"c"}}));
  EXPECT_EQ(teilliste_all(S{}), (std::vector<S>{{}}));
  // Stopping early ends the walk.
  int seen = 0;
  // The callback returns false on its third call, which ends the walk and becomes its result.
  EXPECT_FALSE(teilliste<std::string>(abc, [&](const S&) { return ++seen < 3; }));
  EXPECT_EQ(seen, 3);
}

TEST(Tools, KElementSublistsMatchTheFullEnumeration) {
  S abcde{"a", "b", "c", "d", "e"};
  // The ends matter: k = 0 gives one empty sublist, and k = 6 exceeds the five elements and gives
  // none. Filtering keeps the order of the full walk, so teilliste_k must deliver that same order.
  for (std::size_t k = 0; k <= 6; ++k) {
    std::vector<S> direct, filtered;
    teilliste_k<std::string>(abcde, k, [&](const S& s) {
      direct.push_back(s);
      return true;
    });
    for (const S& s : teilliste_all(abcde))
      if (s.size() == k) filtered.push_back(s);
    EXPECT_EQ(direct, filtered) << "k = " << k;
  }
  // Thirty elements: the pairs only, never the 2^30 sublists.
  std::vector<int> thirty(30);
  for (int i = 0; i < 30; ++i) thirty[i] = i;
  std::size_t pairs = 0;
  std::vector<int> first;
  teilliste_k<int>(thirty, 2, [&](const std::vector<int>& s) {
    if (pairs++ == 0) first = s;
    return true;
  });
  // 30 * 29 / 2 = 435.
  EXPECT_EQ(pairs, 435u);
  EXPECT_EQ(first, (std::vector<int>{0, 1}));
}

TEST(Tools, Texts) {
  EXPECT_EQ(concatlist(S{}), "");
  EXPECT_EQ(concatlist(S{"A", "", "B"}), "AB");
  // The separators are elements of their own, ready for concatlist; one element gets none.
  // concatReturn, by contrast, ends every element with a newline, the last one included.
  EXPECT_EQ(kommata(S{"A", "B", "C"}), (S{"A", ", ", "B", ", ", "C"}));
  EXPECT_EQ(kommata(S{"A"}), (S{"A"}));
  EXPECT_EQ(kommata(S{}), S{});
  EXPECT_EQ(concatReturn(S{"a", "b"}), "a\nb\n");
  EXPECT_EQ(concatReturn(S{}), "");
}

// No value means the text could not be split, while an empty list means there was nothing in it. A
// tab or newline at the end fails, yet a leading tab and trailing spaces are skipped. A signed
// exponent is taken only after a decimal part: "7.25E+3" is one token, but "4e+5" becomes four. An
// underscore can continue a name but not begin one.
TEST(Tools, Tokens) {
  struct Case {
    const char* text;
    std::optional<S> tokens;
  };
  const Case cases[] = {
      {"A=g(B, C)", S{"A", "=", "g", "(", "B", ",", "C", ")"}},
      {"x1_2 3.5e-2", S{"x1_2", "3.5e-2"}},
      {"12,5", S{"12", ",", "5"}},
      {"3.x", S{"3", ".", "x"}},
      {"a ", S{"a"}},
      {"", S{}},
      {"   ", S{}},
      {"a\t", std::nullopt},
      {"a\n", std::nullopt},
      {"\ta", S{"a"}},
      {"2.5", S{"2.5"}},
      {"1e5+2", S{"1e5", "+", "2"}},
      {"4e+5", S{"4", "e", "+", "5"}},
      {"7.25E+3", S{"7.25E+3"}},
      {"0x1Fg", S{"0x1F", "g"}},
      {"0o17", S{"0o17"}},
      {"99999999999999", S{"99999999999999"}},
      {"_a", S{"_", "a"}},
      {"l(A,B)*2", S{"l", "(", "A", ",", "B", ")", "*", "2"}},
      // Letters are Unicode letters of the UTF-8 text; any other character is one token.
      {"\xC3\x84rger+\xCE\xB1\xCE\xB2", S{"\xC3\x84rger", "+", "\xCE\xB1\xCE\xB2"}},
      {"a\xC3\x97" "b", S{"a", "\xC3\x97", "b"}},  // the multiplication sign is no letter
      {"\xE2\x82\xAC", S{"\xE2\x82\xAC"}},           // the euro sign, one token of three bytes
      {"\xFF" "a", S{"\xFF", "a"}},                  // a stray byte stays one token
  };
  for (const Case& c : cases) EXPECT_EQ(tokl(c.text), c.tokens) << c.text;
}

// The angle runs from 0 at the positive x axis through pi / 2 at positive y, and the zero vector
// gives 0.
TEST(Tools, FullCircleAngle) {
  const double pi = 4 * std::atan(1.0);
  struct Case {
    double x, y, angle;
  };
  const Case cases[] = {{1, 0, 0},          {0, 1, pi / 2},         {-1, 0, pi},
                        {0, -1, 3 * pi / 2}, {-1, -1, 5 * pi / 4}, {1, -1, 7 * pi / 4},
                        {1, 1, pi / 4},     {0, 0, 0}};
  for (const Case& c : cases) EXPECT_NEAR(atang(c.x, c.y), c.angle, 1e-12) << c.x << "," << c.y;
  // Never a full turn, even for an angle just below it.
  EXPECT_LT(atang(1, -1e-20), 2 * pi);
}

}  // namespace
