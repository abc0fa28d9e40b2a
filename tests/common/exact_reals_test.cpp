// The shortest exact real texts of the program's internal files.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/factio.h"
#include "common/facts.h"

namespace {

// Section text written while an ExactReals object is alive must read back to the same doubles, and
// the shorter form must return once it is destroyed. The tests build a small picture through this
// helper, write it inside a scope that holds the guard, then parse the text after that scope has
// closed, so reading works without the guard.
PictureFacts figure(double x, double y) {
  PictureFacts p;
  p.streckfaktor.add({26.0 * 1.5 * 0.6667});
  p.obj.add({"A", so::punkt(), ao::p(x, y)});
  return p;
}

TEST(ExactReals, ReadBackAsTheSameDoubles) {
  const double cases[][2] = {{0.1 + 0.2, 1.0 / 3.0},
                             {-1e-300, 1e300},
                             {123456789.123456789, -0.0},
                             {std::numeric_limits<double>::denorm_min(), 5e-324 * 3},
                             {2.5, -2.5}};
  for (const auto& c : cases) {
    PictureFacts in = figure(c[0], c[1]);
    std::string text;
    {
      ExactReals exact;
      text = section_to_text(in);
    }
    PictureFacts out;
    ASSERT_TRUE(consult_section_text(out, text).ok()) << text;
    ASSERT_EQ(out.obj.size(), 1u);
    EXPECT_TRUE(out.obj[0] == in.obj[0]) << text;
    EXPECT_EQ(out.streckfaktor[0].f, in.streckfaktor[0].f) << text;
    // -0.0 == 0.0 holds for doubles, so only the sign bit shows whether the third case kept its
    // minus.
    EXPECT_EQ(std::signbit(out.obj[0].val[1].as_real()), std::signbit(c[1])) << text;
  }
}

TEST(ExactReals, OnlyWhileTheGuardLives) {
  PictureFacts in = figure(1.0 / 3.0, 0);
  const std::string plain = section_to_text(in);
  // The comma pins the length: ten digits here, sixteen under the guard.
  EXPECT_NE(plain.find("0.3333333333,"), std::string::npos) << plain;
  {
    ExactReals exact;
    EXPECT_NE(section_to_text(in).find("0.3333333333333333,"), std::string::npos);
  }
  EXPECT_EQ(section_to_text(in), plain);
}

TEST(ExactReals, NotANumberAndInfinitiesReadBack) {
  PictureFacts in = figure(std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity());
  in.tpos.add({"A", std::nan(""), 0, 0, 0});
  std::string text;
  {
    ExactReals exact;
    text = section_to_text(in);
  }
  PictureFacts out;
  ASSERT_TRUE(consult_section_text(out, text).ok()) << text;
  EXPECT_TRUE(out.obj[0] == in.obj[0]);
  // NaN is unequal to itself as a double, hence isnan.
  EXPECT_TRUE(std::isnan(out.tpos[0].a));
}

}  // namespace
