/*
 * Checks how numbers become text: rounding to a number of decimals, the refusal of bad input, and
 * the choice between point and comma. The separator depends on the "comma" fact in the shared
 * facts(), which outlives a single test. Checks whose result depends on it therefore call
 * set_comma first. The rounding table runs each value under both settings, so a row holds both
 * expected texts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/facts.h"
#include "kernel/decimaltext.h"

namespace {

// Removes the old fact before adding one, so at most one "comma" fact exists; without a state none
// is left, which is a case of its own.
void set_comma(std::optional<int> state) {
  auto& cb = facts().config.checkbstate;
  cb.remove_all([](const fact::checkbstate& f) { return f.name == "comma"; });
  if (state) cb.add({"comma", *state});
}

struct Case {
  double value;
  int decimals;
  const char* point;
  const char* comma;
};

TEST(K2NumberTexts, RoundingTable) {
  const Case cases[] = {
      {3.14159, 2, "3.14", "3,14"},   {2.25, 1, "2.3", "2,3"},         {2.449, 1, "2.4", "2,4"},
      {2.45, 1, "2.5", "2,5"},        {1.005, 2, "1.01", "1,01"},      {2.675, 2, "2.68", "2,68"},
      {1.195, 2, "1.20", "1,20"},     {7, 2, "7.00", "7,00"},          {9.96, 1, "10.0", "10,0"},
      {9.95, 1, "10.0", "10,0"},      {2.95, 1, "3.0", "3,0"},         {0, 1, "0.0", "0,0"},
      {0.001, 2, "0.00", "0,00"},     {0.123456, 4, "0.1235", "0,1235"}, {234.5678, 3, "234.568", "234,568"},
      {26, 0, "26.", "26,"},          {25.5, 0, "26.", "26,"},         {0.4, 0, "0.", "0,"},
      {-2.25, 1, "-2.3", "-2,3"},     {-0.04, 1, "-0.0", "-0,0"},      {-0.0, 1, "0.0", "0,0"},
      {2.44999999999996, 1, "2.5", "2,5"}, {2.4499999999, 1, "2.4", "2,4"},
      {1e9, 1, "1000000000.0", "1000000000,0"},
      {1.5, 12, "1.5000000000", "1,5000000000"},
  };
  // The table fixes some edges: 0 decimals still ends in the separator (26 gives "26."), 12
  // decimals are cut to ten, and -0.04 keeps its minus while -0.0 loses it. A value a hair below a
  // half rounds up: 2.44999999999996 gives "2.5", but 2.4499999999 gives "2.4".
  for (const Case& c : cases) {
    set_comma(0);
    EXPECT_EQ(grround(c.value, c.decimals), std::optional<std::string>(c.point)) << c.value << " @" << c.decimals;
    set_comma(1);
    EXPECT_EQ(grround(c.value, c.decimals), std::optional<std::string>(c.comma)) << c.value << " @" << c.decimals;
  }
  set_comma(std::nullopt);  // no fact: the comma is used
  EXPECT_EQ(grround(2.25, 1), std::optional<std::string>("2,3"));
}

TEST(K2NumberTexts, NoTextForBadInput) {
  EXPECT_FALSE(grround(1.0, -1));
  EXPECT_FALSE(grround(std::nan(""), 1));
  EXPECT_FALSE(grround(1.0 / 0.0, 1));
  EXPECT_FALSE(decpot(-1));
  EXPECT_EQ(decpot(0), 1.0);
  // Huge finite values are written in full, never in exponent form.
  set_comma(0);
  auto big = grround(1e300, 1);
  ASSERT_TRUE(big);
  // 1e300 has 301 digits before the separator; the separator and one decimal make 303.
  EXPECT_EQ(big->size(), 303u);
  EXPECT_EQ(big->find('e'), std::string::npos);
}

TEST(K2NumberTexts, CommaSubstitution) {
  set_comma(1);
  EXPECT_EQ(substKomma2(""), "");
  EXPECT_EQ(substKomma2("12"), "12");
  // Only the first point is replaced.
  EXPECT_EQ(substKomma2("1.2.3"), "1,2.3");
  set_comma(0);
  EXPECT_EQ(substKomma2("1.2.3"), "1.2.3");
  set_comma(std::nullopt);
}

}  // namespace
