/*
 * Checks the conversions between numbers and text on fixed examples, in both directions. Reals are
 * written by real_to_text and read either by scan_real, which takes a number from the front of a
 * longer text and moves a position past it, or by text_to_real, which needs the whole text to be
 * one number. Integers go through scan_int with a range given by the caller. The scanners report
 * failure as an error number, with 0 for success, while text_to_real returns an empty optional for
 * bad syntax and throws for a value out of range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/error.h"
#include "common/numtext.h"

// The rows sit on both sides of each change of form: 999999999 stays plain but 1e9 takes an
// exponent, and 1e-10 stays plain but 5e-11 does not. Plain values are rounded to ten decimals and
// lose their trailing zeros, so 99.99999999999999 carries up to "100". Exponent forms keep the
// point even when no digit follows it, and negative zero drops its sign.
TEST(RealText, WritesTheTableForms) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {26, "26"},
      {0.5, "0.5"},
      {-17.25, "-17.25"},
      {2.0 / 3.0, "0.6666666667"},
      {100.0 / 7.0, "14.2857142857"},
      {0.001234, "0.001234"},
      {std::ldexp(1.0, -11), "0.0004882812"},  // a tie, rounded to even
      {1e-10, "0.0000000001"},
      {5e-11, "5.E-11"},
      {1.234e-11, "1.234E-11"},
      {-std::ldexp(1.0, -48), "-3.5527136788E-15"},
      {999999999, "999999999"},
      {1e9, "1.E+09"},
      {2147483647, "2.147483647E+09"},
      {1.5e12, "1.5E+12"},
      {99.99999999999999, "100"},
      {0.99999999999, "1"},
      {180.5, "180.5"},
      {80.58729738612655, "80.5872973861"},
      {123456789.5, "123456789.5"},
      {-1.0, "-1"},
      // Beyond the fixed digit string: every exact digit of a large whole number.
      {1e20, "1.E+20"},
      {std::ldexp(1.0, 70), "1.180591620717411303424E+21"},
      // Subnormals like every other value below 1e-10.
      {std::numeric_limits<double>::denorm_min(), "4.9406564584E-324"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(real_to_text(c.value), c.text) << c.text;
}

TEST(RealText, EveryWrittenTextReadsAsTheNumberItShows) {
  // The written text is read back as the double nearest to it (not by a
  // digit-by-digit sum, which reads "0.3" as 0.30000000000000004).
  for (double v : {0.3, 0.1, 2.0 / 3.0, 100.0 / 7.0, -std::ldexp(1.0, -48), 1.5e12, 2147483647.0, 1e-10, 5e-11,
                   std::ldexp(1.0, 70), 1e300, -2.5e-300}) {
    std::string t = real_to_text(v);
    auto back = text_to_real(t);
    ASSERT_TRUE(back) << t;
    // The texts are compared, not the doubles, since writing rounds: 2.0 / 3.0 becomes
    // "0.6666666667", which reads back as a slightly different double that still writes the same
    // text.
    EXPECT_EQ(real_to_text(*back), t);
  }
  EXPECT_EQ(*text_to_real("0.3"), 0.3);
  EXPECT_EQ(*text_to_real("0.6666666667"), 0.6666666667);
  EXPECT_EQ(*text_to_real("4.9406564584E-324 "), std::numeric_limits<double>::denorm_min());
}

TEST(RealText, ReadsTheFileSyntax) {
  struct Case {
    const char* text;
    int error;
    double value;
    // Position just after the number, so "+2.5)" gives 4 and leaves the bracket unread. An
    // exponent mark without digits is consumed too: "1E+" gives 1 and ends at 3. Rows with an
    // error leave this field and the value unused.
    std::size_t end;
  } cases[] = {
      {"26", 0, 26, 2},           {"5.", 0, 5, 2},       {"1.E+09", 0, 1e9, 6},
      {"-3.5527136788E-15", 0, -3.5527136788e-15, 17},   {"1e3", 0, 1000, 3},
      {"1E", 0, 1, 2},            {"1E+", 0, 1, 3},      {"+2.5)", 0, 2.5, 4},
      {"7,", 0, 7, 1},            {".5", 1402, 0, 0},    {"-.5", 1402, 0, 0},
      {"x", 1402, 0, 0},          {"", 1402, 0, 0},      {"- 5", 1402, 0, 0},
      {"1E+400", 1030, 0, 0},     {"1e309", 1030, 0, 0}, {"1E-400", 0, 0, 6},
      {"NAN", 1402, 0, 0},        {"inf", 1402, 0, 0},
  };
  for (const auto& c : cases) {
    std::size_t pos = 0;
    double v = -99;
    int e = scan_real(c.text, pos, v);
    EXPECT_EQ(e, c.error) << c.text;
    if (e == 0) {
      EXPECT_EQ(v, c.value) << c.text;
      EXPECT_EQ(pos, c.end) << c.text;
    } else {
      // A refused scan must not move the position, so the caller can still try the same place as
      // something else.
      EXPECT_EQ(pos, 0u) << c.text;
    }
  }
  // The writer's words for non-finite reals, only where asked for.
  std::size_t pos = 0;
  double v = 0;
  EXPECT_EQ(scan_real("-inf)", pos, v, true), 0);
  EXPECT_EQ(v, -std::numeric_limits<double>::infinity());
  EXPECT_EQ(pos, 4u);
  pos = 0;
  EXPECT_EQ(scan_real("nan,", pos, v, true), 0);
  EXPECT_TRUE(std::isnan(v));
  // One reset serves the three refusals below, because each failed scan is expected to leave the
  // position at 0.
  pos = 0;
  EXPECT_EQ(scan_real("infinity", pos, v, true), 1402);
  EXPECT_EQ(scan_real("NAN", pos, v, true), 1402);
  EXPECT_EQ(scan_real("+inf", pos, v, true), 1402);
}

TEST(RealText, WholeTextConversion) {
  EXPECT_EQ(text_to_real(" 2.5 "), 2.5);
  EXPECT_EQ(text_to_real("2.5x"), std::nullopt);
  EXPECT_EQ(text_to_real("1,5"), std::nullopt);
  EXPECT_EQ(text_to_real(""), std::nullopt);
  EXPECT_EQ(text_to_real("  "), std::nullopt);
  EXPECT_EQ(text_to_real("\t2"), std::nullopt);  // only the space is a blank
  EXPECT_TRUE(std::isnan(*text_to_real("NaN")));
  EXPECT_EQ(*text_to_real("-INF"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(*text_to_real("+inf"), std::numeric_limits<double>::infinity());
  // The trailing blank matters: with it the underflow reads as zero, while the same text without
  // it is among the range errors below.
  EXPECT_EQ(text_to_real("1E-400 "), 0.0);
  // A range error wins over other findings: "0e309" is refused although its value would be zero,
  // and "1E400x" throws instead of returning empty for the stray letter.
  for (const char* t : {"1E+400", "1E-400", "0e309", "1E400x"}) {
    try {
      text_to_real(t);
      ADD_FAILURE() << t;
    } catch (const NumberedError& e) {
      EXPECT_EQ(e.number(), 1030) << t;
    }
  }
  EXPECT_EQ(parse_real_text("1e308").status, RealText::Ok);
}

TEST(IntText, ReadsDeclaredWidths) {
  struct Case {
    const char* text;
    // Bounds are inclusive and belong to the caller's type, so 40000 fails for 16 bits, where the
    // largest value is 32767, while -32768 just fits.
    std::int64_t min, max;
    int error;
    std::int64_t value;
  } cases[] = {
      {"-2147483648", INT32_MIN, INT32_MAX, 0, INT32_MIN},
      {"2147483647", INT32_MIN, INT32_MAX, 0, INT32_MAX},
      {"0x1F", INT32_MIN, INT32_MAX, 0, 31},
      {"0XfF", INT32_MIN, INT32_MAX, 0, 255},
      {"0o17", INT32_MIN, INT32_MAX, 0, 15},
      {"007", INT32_MIN, INT32_MAX, 0, 7},
      {"-0x10", INT32_MIN, INT32_MAX, 0, -16},
      {"2147483648", INT32_MIN, INT32_MAX, 1401, 0},
      {"4294967296", INT32_MIN, INT32_MAX, 1401, 0},
      {"99999999999999999999999", INT32_MIN, INT32_MAX, 1401, 0},
      {"+5", INT32_MIN, INT32_MAX, 1401, 0},
      {"- 5", INT32_MIN, INT32_MAX, 1401, 0},
      {"0x", INT32_MIN, INT32_MAX, 1401, 0},
      {"", INT32_MIN, INT32_MAX, 1401, 0},
      {"40000", INT16_MIN, INT16_MAX, 1401, 0},
      {"-32768", INT16_MIN, INT16_MAX, 0, -32768},
  };
  for (const auto& c : cases) {
    std::size_t pos = 0;
    std::int64_t v = -99;
    EXPECT_EQ(scan_int(c.text, pos, c.min, c.max, v), c.error) << c.text;
    if (c.error == 0) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  std::size_t pos = 0;
  std::int64_t v = 0;
  EXPECT_EQ(scan_int("0o78", pos, INT32_MIN, INT32_MAX, v), 0);  // the number ends at 8
  EXPECT_EQ(v, 7);
  EXPECT_EQ(pos, 3u);
  EXPECT_EQ(int_to_text(-12632256), "-12632256");
}
