#include <gtest/gtest.h>

#include "kernel/clip.h"

namespace {

// The area from (0, 25) to (400, 325).
constexpr double A = 0, B = 25, C = 400, D = 300;

std::vector<std::vector<double>> pts(const std::vector<Randpunkt>& r) {
  std::vector<std::vector<double>> out;
  for (const auto& p : r) out.push_back({p.x, p.y, p.tx, p.ty});
  return out;
}

TEST(K2Clipping, LinesAgainstTheBorder) {
  using V = std::vector<std::vector<double>>;
  EXPECT_EQ(pts(g_randpunkt(50, 100, 10, 0, A, B, C, D)), (V{{0, 100, 10, 100}, {400, 100, 390, 100}}));
  EXPECT_EQ(g_randpunkt(50, 25, 10, 0, A, B, C, D).size(), 2u);   // on the top edge
  EXPECT_EQ(g_randpunkt(50, 325, 10, 0, A, B, C, D).size(), 2u);  // on the bottom edge
  EXPECT_EQ(pts(g_randpunkt(100, 200, 0, 5, A, B, C, D)), (V{{100, 25, 100, 35}, {100, 325, 100, 310}}));
  EXPECT_TRUE(g_randpunkt(0, 200, 0, 5, A, B, C, D).empty());     // vertical on a side
  EXPECT_TRUE(g_randpunkt(400, 200, 0, 5, A, B, C, D).empty());
  // The diagonal yields its two corners, as left and right points.
  EXPECT_EQ(pts(g_randpunkt(0, 25, 400, 300, A, B, C, D)), (V{{0, 25, 10, 25}, {400, 325, 390, 325}}));
  // Touching one corner from outside, and missing the area.
  EXPECT_EQ(g_randpunkt(0, 25, 1, -1, A, B, C, D).size(), 1u);
  EXPECT_TRUE(g_randpunkt(0, 500, 1, 0, A, B, C, D).empty());
}

TEST(K2Clipping, RaysCountOnlyAhead) {
  auto right = h_randpunkt(100, 100, 10, 0, A, B, C, D);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0].x, 400);
  auto left = h_randpunkt(100, 100, -10, -1, A, B, C, D);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].x, 0);
  EXPECT_EQ(h_randpunkt(0, 100, 10, 0, A, B, C, D).size(), 1u);  // the start on a side is not a point
  EXPECT_EQ(h_randpunkt(-100, 100, 10, 0, A, B, C, D).size(), 2u);
  EXPECT_TRUE(h_randpunkt(-100, 100, -10, 0, A, B, C, D).empty());
}

}  // namespace
