#include <gtest/gtest.h>

#include "kernel/intersec.h"
#include "kernel/segcross.h"

namespace {

Term seg(double x1, double y1, double x2, double y2) { return ao::polya({x1, y1, x2, y2}); }

void expect_point(const std::optional<Term>& p, double x, double y) {
  ASSERT_TRUE(p);
  double px = 0, py = 0;
  ASSERT_TRUE(ao::match_p(*p, px, py)) << p->debug();
  EXPECT_NEAR(px, x, 1e-5);
  EXPECT_NEAR(py, y, 1e-5);
}

TEST(SegmentCrossing, TwoSegments) {
  expect_point(existschnp(seg(0, 0, 100, 0), seg(50, -50, 50, 50)), 50, 0);
  // Meeting at an endpoint: the rectangle is closed.
  expect_point(existschnp(seg(0, 0, 100, 0), seg(100, -50, 100, 50)), 100, 0);
  expect_point(existschnp(seg(0, 0, 100, 0), seg(100, 0, 100, 50)), 100, 0);
  // Lines crossing outside one of them; parallel and collinear segments.
  EXPECT_FALSE(existschnp(seg(0, 0, 40, 0), seg(50, -50, 50, 50)));
  EXPECT_FALSE(existschnp(seg(0, 0, 100, 0), seg(0, 10, 100, 10)));
  EXPECT_FALSE(existschnp(seg(0, 0, 100, 0), seg(50, 0, 150, 0)));
  // |D| is the product of the lengths for perpendicular segments: 9 is too short, 12 is not.
  EXPECT_FALSE(existschnp(seg(0, 0, 3, 0), seg(1, -1, 1, 2)));
  expect_point(existschnp(seg(0, 0, 4, 0), seg(1, -1, 1, 2)), 1, 0);
}

TEST(SegmentCrossing, FootOfThePerpendicular) {
  // The perpendicular through P: D is the squared length of the segment.
  auto foot = [](double x1, double y1, double x2, double y2, double px, double py) {
    return existschnp(seg(x1, y1, x2, y2), ao::g(px, py, y2 - y1, x1 - x2));
  };
  expect_point(foot(0, 0, 100, 0, 30, 40), 30, 0);
  EXPECT_FALSE(foot(0, 0, 100, 0, 130, 40));  // beyond the end
  EXPECT_FALSE(foot(0, 0, 3, 1, 1, 1));       // length sqrt(10)
  EXPECT_TRUE(foot(0, 0, 3, 2, 1, 1));        // length sqrt(13)
}

TEST(SegmentCrossing, SegmentAndCircleOrderChoosesTheCrossing) {
  const Term circle = ao::k(0, 0, 10);
  const double r = 8.660254037844386;
  expect_point(existschnp(seg(-20, 5, 20, 5), circle), r, 5);
  expect_point(existschnp(circle, seg(-20, 5, 20, 5)), -r, 5);
  // Only one crossing on the segment: that one in both orders.
  expect_point(existschnp(seg(0, 5, 20, 5), circle), r, 5);
  expect_point(existschnp(circle, seg(0, 5, 20, 5)), r, 5);
  // Touching: the touching point in both orders.
  expect_point(existschnp(seg(-20, 10, 20, 10), circle), 0, 10);
  expect_point(existschnp(circle, seg(-20, 10, 20, 10)), 0, 10);
  // Through the centre: the first crossing of the line on the segment.
  expect_point(existschnp(seg(-20, 0, 20, 0), circle), 10, 0);
  expect_point(existschnp(circle, seg(-20, 0, 20, 0)), 10, 0);
  expect_point(existschnp(seg(20, 0, -20, 0), circle), -10, 0);
  // Missing the circle, or cutting it only outside the segment.
  EXPECT_FALSE(existschnp(seg(-20, 20, 20, 20), circle));
  EXPECT_FALSE(existschnp(seg(11, 0, 20, 0), circle));
  EXPECT_FALSE(existschnp(circle, seg(-5, 0, 5, 0)));
  // A segment of no length meets no circle.
  EXPECT_FALSE(existschnp(seg(10, 0, 10, 0), circle));
  EXPECT_FALSE(existschnp(circle, seg(10, 0, 10, 0)));
}

TEST(SegmentCrossing, SegmentAndLineOrRay) {
  expect_point(existschnp(seg(0, -10, 0, 10), ao::g(-5, 3, 1, 0)), 0, 3);
  expect_point(existschnp(ao::h(-50, 3, 20, 0), seg(0, -10, 0, 10)), 0, 3);
  // The ray meets the segment's line only behind its base point.
  EXPECT_FALSE(existschnp(seg(0, -10, 0, 10), ao::h(10, 0, 20, 0)));
  EXPECT_FALSE(existschnp(ao::h(10, 0, 20, 0), seg(0, -10, 0, 10)));
  EXPECT_FALSE(existschnp(seg(0, -10, 0, 10), ao::g(-5, 30, 1, 0)));
}

TEST(SegmentCrossing, PolygonsPointsAndPairsWithoutSegments) {
  const Term tri = ao::polya({0, 0, 100, 0, 0, 100});
  EXPECT_FALSE(existschnp(tri, ao::g(10, -10, 0, 50)));
  EXPECT_FALSE(existschnp(ao::g(10, -10, 0, 50), tri));
  EXPECT_FALSE(existschnp(seg(0, 0, 100, 0), tri));
  EXPECT_FALSE(existschnp(seg(0, 0, 100, 0), ao::p(5, 0)));
  EXPECT_FALSE(existschnp(seg(0, 0, 100, 0), ao::r(5)));
  const Term l1 = ao::g(0, 0, 10, 0), l2 = ao::g(5, -5, 0, 10), c1 = ao::k(0, 0, 10), c2 = ao::k(12, 0, 10);
  const Term r1 = ao::h(-20, 1, 10, 0);
  for (auto [a, b] : std::vector<std::pair<Term, Term>>{{l1, l2}, {c1, c2}, {c2, c1}, {l1, c1}, {c1, l1}, {r1, c1}, {r1, l2}})
    EXPECT_EQ(existschnp(a, b), schnittp(a, b)) << a.debug() << " " << b.debug();
}

}  // namespace
