#include <gtest/gtest.h>

#include <cmath>

#include "common/facts.h"
#include "kernel/intersec.h"
#include "platform/testhooks.h"

namespace {

::testing::AssertionResult IsPoint(const std::optional<Term>& t, double x, double y, double tol = 1e-6) {
  double px, py;
  if (!t) return ::testing::AssertionFailure() << "no point";
  if (!ao::match_p(*t, px, py)) return ::testing::AssertionFailure() << "not a point: " << t->debug();
  if (std::fabs(px - x) > tol || std::fabs(py - y) > tol)
    return ::testing::AssertionFailure() << "got (" << px << ", " << py << ") want (" << x << ", " << y << ")";
  return ::testing::AssertionSuccess();
}

const double kH = std::sqrt(100.0 * 100.0 - 50.0 * 50.0);  // 86.6...

TEST(K2Quadratic, RootsMarginAndOrder) {
  auto two = quadrgl(1, 0, -4);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_DOUBLE_EQ(two[0], 2);
  EXPECT_DOUBLE_EQ(two[1], -2);
  EXPECT_EQ(qugl(1, 0, 5e-7).size(), 1u);   // the margin is on |d|
  EXPECT_EQ(qugl(1, 0, -5e-7).size(), 1u);
  EXPECT_TRUE(qugl(1, 0, -1e-5).empty());
  EXPECT_TRUE(qugl(0, 1, 4).empty());       // no division by zero
}

TEST(K2Orientation, LeftTripleAndBetweenness) {
  EXPECT_TRUE(linkstripel(ao::p(0, 0), ao::p(1, 0), ao::p(0, -1)));
  EXPECT_FALSE(linkstripel(ao::p(0, 0), ao::p(1, 0), ao::p(0, 1)));
  EXPECT_FALSE(linkstripel(ao::p(0, 0), ao::p(1, 0), ao::p(5, 0)));
  EXPECT_FALSE(linkstripel(ao::p(0, 0), ao::p(1, 0), ao::r(1)));
  EXPECT_TRUE(zwischen(ao::p(0, 0), ao::p(0, 5), ao::p(0, 10)));
  EXPECT_TRUE(zwischen(ao::p(10, 10), ao::p(5, 5), ao::p(0, 0)));
  EXPECT_FALSE(zwischen(ao::p(0, 0), ao::p(10.000001, 5), ao::p(10, 10)));
  EXPECT_TRUE(IsPoint(schnittbed({ao::p(0, 1), ao::p(0, -1)}, ao::p(0, 0), ao::p(1, 0)), 0, -1));
  EXPECT_FALSE(schnittbed({ao::p(0, -1)}, ao::p(0, 0), ao::p(1, 0)));
  EXPECT_FALSE(str_ger(ao::polya({0, 0, 1, 1, 2, 2})));
  EXPECT_EQ(*str_ger(ao::polya({1, 2, 4, 6})), ao::g(1, 2, 3, 4));
}

TEST(K2Intersections, TwoCircles) {
  Term a = ao::k(0, 0, 100), b = ao::k(100, 0, 100);
  auto all = schnittpkte(a, b);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(IsPoint(all[0], 50, kH));
  EXPECT_TRUE(IsPoint(all[1], 50, -kH));
  EXPECT_TRUE(IsPoint(schnittp(a, b), 50, -kH));  // left of the centre line A -> B on screen
  EXPECT_TRUE(IsPoint(schnittp(b, a), 50, kH));
  // Concentric within 0.1 units, disjoint, and a zero radius give nothing.
  EXPECT_TRUE(schnittpkte(ao::k(0, 0, 50), ao::k(0.05, 0, 50)).empty());
  EXPECT_FALSE(schnittp(ao::k(0, 0, 10), ao::k(100, 0, 10)));
  EXPECT_FALSE(schnittp(ao::k(0, 0, 10), ao::k(10, 0, 0)));
}

// Circles whose centres nearly share a height: the points lie on both circles
// and come in the rules' order: larger cosine (x) first, but the one with
// positive sine (below on screen) first while the equation for the cosine has
// one root. Circle A (100, 200) radius 100, B (200, 200 + dy) radius 100 or
// 120; the crossing of B = (300, 200 + dy) radius 120 with A is a second shape.
TEST(K2Intersections, TwoCirclesAtNearlyOneHeight) {
  struct Case {
    double dy, rb;
    bool below_first;  // else: the one farther right first
  };
  const Case cases[] = {{0, 100, true},    {1e-9, 100, true},  {0.05, 100, true},  {0.3, 100, false},
                        {0.6, 100, false}, {1, 100, false},    {100, 100, false},  {0, 120, true},
                        {1e-9, 120, true}, {0.05, 120, true},  {0.3, 120, false},  {0.6, 120, false},
                        {1, 120, false},   {100, 120, false},  {-0.05, 100, true}, {-0.3, 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dy " << c.dy << " radius " << c.rb);
    Term a = ao::k(100, 200, 100), b = ao::k(200, 200 + c.dy, c.rb);
    auto all = schnittpkte(a, b);
    ASSERT_EQ(all.size(), 2u);
    double x[2], y[2];
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(ao::match_p(all[static_cast<std::size_t>(i)], x[i], y[i]));
      EXPECT_NEAR(std::hypot(x[i] - 100, y[i] - 200), 100, 1e-9);
      EXPECT_NEAR(std::hypot(x[i] - 200, y[i] - (200 + c.dy)), c.rb, 1e-9);
    }
    if (c.below_first) {
      EXPECT_GT(y[0], y[1]);
    } else {
      EXPECT_GT(x[0], x[1]);
    }
    // The choice: left of the centre line walked from the first centre, the
    // other one for the circles exchanged.
    Term left = linkstripel(ao::p(100, 200), ao::p(200, 200 + c.dy), all[0]) ? all[0] : all[1];
    Term right = left == all[0] ? all[1] : all[0];
    EXPECT_EQ(schnittp(a, b), std::optional<Term>(left));
    auto swapped = schnittp(b, a);
    ASSERT_TRUE(swapped);
    EXPECT_TRUE(IsPoint(swapped, right.arg(0).as_real(), right.arg(1).as_real(), 1e-9));
  }
}

// Touching circles give their one point, outside and inside, at every height
// difference; schnittp needs two and gives none. Circles a unit apart give none.
TEST(K2Intersections, TouchingCirclesAtAnyHeight) {
  for (double dy : {0.0, 1e-9, 0.05, 0.3, 0.6, 1.0, 100.0}) {
    SCOPED_TRACE(::testing::Message() << "dy " << dy);
    const double ux = std::sqrt(200.0 * 200.0 - dy * dy) / 200, uy = dy / 200;  // unit vector
    struct Shape {
      double dist, rb;  // B's centre this far from A's along (ux, uy), with radius rb; A has 100
    };
    for (Shape sh : {Shape{200, 100}, Shape{50, 50}}) {  // outside; inside A
      Term a = ao::k(100, 200, 100), b = ao::k(100 + sh.dist * ux, 200 + sh.dist * uy, sh.rb);
      auto all = schnittpkte(a, b);
      ASSERT_EQ(all.size(), 1u);
      EXPECT_TRUE(IsPoint(all[0], 100 + 100 * ux, 200 + 100 * uy));
      EXPECT_FALSE(schnittp(a, b));
      EXPECT_TRUE(schnittpkte(a, ao::k(100 + sh.dist * ux, 200 + sh.dist * uy, sh.rb - 1)).empty());
    }
  }
}

TEST(K2Intersections, LineAndCircleBothOrders) {
  Term c = ao::k(0, 0, 100);
  Term line = ao::g(-200, 50, 400, 0);  // horizontal, below the centre on screen
  double x = std::sqrt(100.0 * 100.0 - 50.0 * 50.0);
  auto all = schnittpkte(line, c);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(IsPoint(all[0], x, 50));  // farther along the direction first
  auto p1 = schnittp(line, c), p2 = schnittp(c, line);
  EXPECT_TRUE(IsPoint(p1, x, 50));
  EXPECT_TRUE(IsPoint(p2, -x, 50));
  // Independent of the line's direction.
  EXPECT_TRUE(IsPoint(schnittp(ao::g(200, 50, -400, 0), c), x, 50));
  // Tangent: one point listed, none chosen.
  EXPECT_EQ(schnittpkte(ao::g(-200, 100, 400, 0), c).size(), 1u);
  EXPECT_FALSE(schnittp(ao::g(-200, 100, 400, 0), c));
  // Through the centre: line first gives the point behind, circle first the one ahead.
  Term diam = ao::g(0, 0, 10, 0);
  EXPECT_TRUE(IsPoint(schnittp(diam, c), -100, 0));
  EXPECT_TRUE(IsPoint(schnittp(c, diam), 100, 0));
}

TEST(K2Intersections, LinesAndRays) {
  // |D| <= 10 counts as parallel.
  EXPECT_FALSE(schnittp(ao::g(0, 0, 100, 0), ao::g(0, 10, 100, 0.05)));
  EXPECT_TRUE(schnittp(ao::g(0, 0, 100, 0), ao::g(0, 10, 100, 1)));
  EXPECT_FALSE(schnittp(ao::g(0, 0, 100, 0), ao::g(0, 0, 100, 0.1)));  // D = -10 exactly
  // Crossing beyond 32767.
  EXPECT_FALSE(schnittp(ao::g(0, 0, 100, 0), ao::g(40000, 0, 0, 100)));
  EXPECT_TRUE(IsPoint(schnittp(ao::g(0, 0, 100, 0), ao::g(30000, 0, 0, 100)), 30000, 0));
  // Rays keep only their own side, in either order with a line.
  Term ray = ao::h(0, 0, 100, 0);
  EXPECT_TRUE(IsPoint(schnittp(ray, ao::g(50, -10, 0, 100)), 50, 0));
  EXPECT_TRUE(IsPoint(schnittp(ao::g(50, -10, 0, 100), ray), 50, 0));
  EXPECT_FALSE(schnittp(ray, ao::g(-50, -10, 0, 100)));
  EXPECT_FALSE(schnittp(ray, ao::h(50, -10, 0, -100)));  // second ray points away
  EXPECT_TRUE(IsPoint(schnittp(ray, ao::h(50, -10, 0, 100)), 50, 0));
  // Points, segments and numbers are not handled.
  EXPECT_FALSE(schnittp(ao::polya({0, 0, 10, 10}), ao::g(0, 5, 10, 0)));
  EXPECT_FALSE(schnittp(ao::p(0, 0), ao::g(0, 5, 10, 0)));
}

TEST(K2Intersections, RayAndCircle) {
  Term c = ao::k(0, 0, 100);
  // From the centre: exactly on the radius, in either order.
  EXPECT_TRUE(IsPoint(schnittp(ao::h(0, 0, 3, 4), c), 60, 80));
  EXPECT_TRUE(IsPoint(schnittp(c, ao::h(0, 0, 3, 4)), 60, 80));
  // From inside: the crossing ahead, in either order.
  EXPECT_TRUE(IsPoint(schnittp(ao::h(50, 0, 10, 0), c), 100, 0));
  EXPECT_TRUE(IsPoint(schnittp(c, ao::h(50, 0, 10, 0)), 100, 0));
  EXPECT_TRUE(IsPoint(schnittp(c, ao::h(50, 0, -10, 0)), -100, 0));
  // Starting on the rim, pointing out: ray first takes the start, circle first nothing.
  EXPECT_TRUE(IsPoint(schnittp(ao::h(100, 0, 100, 0), c), 100, 0));
  EXPECT_FALSE(schnittp(c, ao::h(100, 0, 100, 0)));
  EXPECT_TRUE(IsPoint(schnittp(ao::h(100, 0, -100, 0), c), -100, 0));
  EXPECT_TRUE(IsPoint(schnittp(c, ao::h(100, 0, -100, 0)), -100, 0));
  // From outside crossing twice: the two orders give the two points.
  Term far = ao::h(-200, 50, 400, 0);
  double x = std::sqrt(100.0 * 100.0 - 50.0 * 50.0);
  EXPECT_TRUE(IsPoint(schnittp(far, c), x, 50));
  EXPECT_TRUE(IsPoint(schnittp(c, far), -x, 50));
  // From outside pointing away, and a ray without direction.
  EXPECT_FALSE(schnittp(ao::h(-200, 50, -400, 0), c));
  EXPECT_FALSE(schnittp(ao::h(0, 0, 0, 0), c));
}

TEST(K2Incidence, PointsAndSegments) {
  EXPECT_TRUE(incident(ao::p(109.99, 50), ao::p(100, 50), 0));
  EXPECT_FALSE(incident(ao::p(110, 50), ao::p(100, 50), 0));
  EXPECT_FALSE(incident(ao::r(1), ao::p(100, 50), 0));
  Term seg = ao::polya({0, 0, 100, 0});
  EXPECT_TRUE(incident(ao::p(50, 5), seg, 0));
  EXPECT_TRUE(incident(ao::p(105, 0), seg, 0));   // the ray from the end starts inside the click circle
  EXPECT_FALSE(incident(ao::p(120, 0), seg, 0));
  Term tri = ao::polya({0, 0, 100, 0, 0, 100});
  EXPECT_TRUE(incident(ao::p(3, 50), tri, 0));    // closing side
  EXPECT_TRUE(incident(ao::p(50, 50), tri, 0));
  EXPECT_FALSE(incident(ao::p(30, 30), tri, 0));
}

TEST(K2Incidence, LinesCirclesAndLengths) {
  EXPECT_TRUE(incident(ao::p(0, 9.9), ao::g(-100, 0, 200, 0), 0));
  EXPECT_FALSE(incident(ao::p(0, 10), ao::g(-100, 0, 200, 0), 0));  // touching does not count
  Term c = ao::k(0, 0, 50);
  EXPECT_TRUE(incident(ao::p(50, 0), c, 0));
  EXPECT_FALSE(incident(ao::p(0, 0), c, 0));
  EXPECT_FALSE(incident(ao::p(0.05, 0), ao::k(0, 0, 5), 0));
  EXPECT_TRUE(incident(ao::p(0, 0), ao::h(0, 0, 10, 0), 0));

  // A number is hit through the segment of the first length object of that value.
  auto& obj = facts().picture.obj;
  obj.clear();
  obj.add({"A", so::punkt(), ao::p(0, 0)});
  obj.add({"B", so::punkt(), ao::p(100, 0)});
  obj.add({"C", so::punkt(), ao::p(0, 200)});
  obj.add({"D", so::punkt(), ao::p(100, 200)});
  obj.add({"a", so::l(so::n("A"), so::n("B")), ao::r(2)});
  obj.add({"b", so::l(so::n("C"), so::n("D")), ao::r(2)});
  EXPECT_TRUE(incident(ao::p(50, 3), ao::r(2), 0));
  EXPECT_FALSE(incident(ao::p(50, 203), ao::r(2), 0));
  EXPECT_FALSE(incident(ao::p(50, 3), ao::r(3), 0));
  obj.clear();
}

// A click on a circle hits it at every angle, also where the click and the
// centre nearly share a height, and also on a large (zoomed) circle; a click
// just beyond the pick radius misses.
TEST(K2Incidence, ClicksOnACircleAtEveryAngle) {
  const double pi = std::acos(-1.0);
  for (double r : {30.0, 100.0, 1000.0, 20000.0}) {
    Term c = ao::k(300, 250, r);
    int missed = 0, wrong = 0;
    auto click = [&](double deg, double dist) { return ao::p(300 + dist * std::cos(deg * pi / 180), 250 + dist * std::sin(deg * pi / 180)); };
    for (int i = 0; i < 3600; ++i) {
      double deg = i / 10.0;
      if (!incident(click(deg, r), c, 0)) ++missed;
      if (!incident(click(deg, r + 9.9), c, 0) || !incident(click(deg, r - 9.9), c, 0)) ++missed;
      if (incident(click(deg, r + 10.1), c, 0)) ++wrong;
    }
    for (double deg : {1e-9, 1e-6, 1e-4, 0.01, 0.03, 179.97, 180 - 1e-6, 180 + 1e-9, 360 - 1e-7})
      if (!incident(click(deg, r), c, 0)) ++missed;
    EXPECT_EQ(missed, 0) << "radius " << r;
    EXPECT_EQ(wrong, 0) << "radius " << r;
  }
}

TEST(K2Incidence, ToneOnlyOnAHitWithADuration) {
  test_ClearTones();
  EXPECT_TRUE(incident(ao::p(0, 0), ao::p(3, 4), 0));
  EXPECT_FALSE(incident(ao::p(0, 0), ao::p(30, 40), 15));
  EXPECT_TRUE(test_Tones().empty());
  EXPECT_TRUE(incident(ao::p(0, 0), ao::p(3, 4), 15));
  EXPECT_EQ(test_Tones(), (std::vector<Tone>{{165, 150}}));
  // A segment sounds once, from its second ray test.
  test_ClearTones();
  EXPECT_TRUE(incident(ao::p(50, 5), ao::polya({0, 0, 100, 0}), 15));
  EXPECT_EQ(test_Tones().size(), 1u);
}

TEST(K2Incidence, PolygonSides) {
  auto tri = polyside({0, 0, 1, 0, 0, 1});
  ASSERT_EQ(tri.size(), 3u);
  EXPECT_EQ(tri[2], (std::vector<double>{0, 1, 0, 0}));
  EXPECT_EQ(polyside({0, 0, 1, 1}).size(), 2u);
  EXPECT_EQ(polyside({5, 5}), (std::vector<std::vector<double>>{{5, 5, 5, 5}}));
  EXPECT_TRUE(polyside({}).empty());
}

TEST(K2FootPoints, EachFigureKind) {
  Term seg = ao::polya({0, 0, 100, 0});
  EXPECT_TRUE(IsPoint(getPointOnFig(ao::p(30, 40), seg), 30, 0));
  EXPECT_FALSE(getPointOnFig(ao::p(130, 40), seg));
  EXPECT_FALSE(getPointOnFig(ao::p(1, 1), ao::polya({0, 0, 3, 0})));  // too short to tell
  EXPECT_TRUE(IsPoint(getPointOnFig(ao::p(30, 40), ao::h(0, 0, 100, 0)), 30, 0));
  EXPECT_FALSE(getPointOnFig(ao::p(-30, 40), ao::h(0, 0, 100, 0)));
  EXPECT_TRUE(IsPoint(getPointOnFig(ao::p(-30, 40), ao::g(0, 0, 100, 0)), -30, 0));
  EXPECT_TRUE(IsPoint(getPointOnFig(ao::p(30, 40), ao::k(0, 0, 10)), 6, 8));
  EXPECT_FALSE(getPointOnFig(ao::p(0, 0), ao::k(0, 0, 10)));  // centre: no direction
  EXPECT_FALSE(getPointOnFig(ao::p(0, 0), ao::polya({0, 0, 1, 0, 1, 1})));
}

}  // namespace
