// Figures on which the prover once deduced false lines, each as small as the
// fault: a deduction with every rule to depth 20 must leave no line that the
// figure's coordinates refute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prover/driver.h"
#include "prover/vrules.h"
#include "support/soundness.h"

namespace {

using figs::n;
using figs::on;
using figs::pt;
using figs::put;

class FalseLineFigures : public ::testing::Test {
 protected:
  void TearDown() override { figs::clear(); }
};

// The false lines of a deduction with every rule on the figure just built.
// GIVENS come after the construction's own.
std::vector<std::string> false_lines(const std::vector<Term>& givens = {}) {
  EXPECT_TRUE(figs::prepare());
  for (const Term& g : givens) figs::given(g);
  figs::admit(prover::full_rule_list());
  prover::v_expert(so::nil(), 20);
  soundness::Report report;
  soundness::check_table(report);
  return report.false_lines;
}

bool deduced(const Term& statement) {
  for (const fact::zeile& z : facts().picture.zeile)
    if (z.statement == statement) return true;
  return false;
}

// D on the Thales circle over CB, E on the perpendicular to DB at D: DC and DE
// are one line, so no parallelogram D, C, D, E.
TEST_F(FalseLineFigures, ParallelsOfOneLineMakeNoParallelogram) {
  pt("B", 400, 400);
  pt("C", 400, 200);
  put("t", so::thales(n("C"), n("B")));
  on("D", "t", 300, 300);
  put("l", so::g(n("D"), n("B")));
  put("o", so::ortho(n("D"), n("l")));
  on("E", "o", 350, 250);
  EXPECT_EQ(false_lines(), std::vector<std::string>{});
  EXPECT_FALSE(deduced(so::parallelogramm(n("D"), n("C"), n("D"), n("E"))));
}

// The parallel to AB through B is AB itself; a point F on it gives a parallel of a line to itself.
TEST_F(FalseLineFigures, TheParallelThroughAPointOfTheLineMakesNoParallelogram) {
  pt("A", 120, 320);
  pt("B", 380, 260);
  put("a", so::g(n("A"), n("B")));
  put("p", so::par(n("B"), n("a")));
  on("F", "p", 510, 230);
  pt("G", 250, 120);
  put("b", so::g(n("A"), n("G")));
  put("q", so::par(n("B"), n("b")));
  EXPECT_EQ(false_lines(), std::vector<std::string>{});
}

// Two rows that share two points are one line: B, D, C, I and H, B, C, I
// must not be taken for two lines crossing at C.
TEST_F(FalseLineFigures, RowsSharingTwoPointsAreOneLine) {
  pt("B", 100, 300);
  pt("C", 300, 300);
  pt("G", 150, 150);
  put("l", so::g(n("B"), n("C")));
  put("D", so::mp(n("B"), n("C")));
  put("k", so::k(n("B"), n("G")));
  put("H", so::schnp(n("l"), n("k")));
  on("I", "l", 420, 300);
  EXPECT_EQ(false_lines(), std::vector<std::string>{});
}

// F, E and B on one line that no row holds: the angles at F and at B of
// "triangle" E, F, B are both 0 and make EF no longer equal to EB.
TEST_F(FalseLineFigures, EqualAnglesOfAFlatTriangleGiveNoEqualSides) {
  pt("C", 300, 100);
  pt("F", 100, 300);
  put("t", so::thales(n("C"), n("F")));
  on("E", "t", 300, 300);
  put("c", so::g(n("E"), n("C")));
  put("o", so::ortho(n("E"), n("c")));
  on("B", "o", 450, 300);
  EXPECT_EQ(false_lines(), std::vector<std::string>{});
}

// The parallel at distance -3 lies on the other side of AB; a point on it is 3 from AB.
TEST_F(FalseLineFigures, ANegativeDistanceGivesNoNegativeGiven) {
  pt("A", 100, 300);
  pt("B", 400, 260);
  put("a", so::g(n("A"), n("B")));
  put("p", so::paral(n("A"), n("B"), so::z(-3.0)));
  put("o", so::ortho(n("A"), n("a")));
  put("P", so::schnp(n("p"), n("o")));
  EXPECT_EQ(false_lines(), std::vector<std::string>{});
}

// C = along(h, -3) lies 3 behind A, off the ray h from A through B, and
// D = along(h, 3) on it, so CD is 6; F lies 2 behind A, off the ray k that
// turns h by 50 degrees, so the angle FAB is 130. The angles at A towards E
// are given with their sizes.
TEST_F(FalseLineFigures, APointBehindTheStartOfARayLiesOffTheRay) {
  for (const Term& minus3 : {so::neg(so::z(3.0)), so::z(-3.0)}) {
    figs::clear();
    pt("A", 100, 300);
    pt("B", 300, 260);
    pt("E", 230, 400);
    put("h", so::h(n("A"), n("B")));
    ASSERT_TRUE(put("C", so::pt(n("h"), minus3)));
    ASSERT_TRUE(put("D", so::pt(n("h"), so::z(3.0))));
    put("k", so::hg(so::h(n("A"), n("B")), so::z(50.0)));
    ASSERT_TRUE(put("F", so::pt(n("k"), so::z(-2.0))));
    auto size = [](const char* a, const char* b) {
      const double w = figs::angle(*figs::pos(n(a)), *figs::pos(n("A")), *figs::pos(n(b)));
      return so::equ(so::w(n(a), n("A"), n(b)), so::z(w));
    };
    EXPECT_EQ(false_lines({size("E", "B"), size("E", "F")}), std::vector<std::string>{}) << minus3.debug();
    EXPECT_TRUE(deduced(so::s(n("C"), n("D")))) << minus3.debug();
  }
}

// The parallel to CD through D is CD itself, so G, I, D and C, I, D are flat;
// their equal angles of 0 and 180 degrees at I and at D fix no triangles.
TEST_F(FalseLineFigures, EqualAnglesOfFlatTrianglesMakeNoCongruence) {
  pt("C", 220, 380);
  pt("D", 250, 200);
  put("l", so::g(n("C"), n("D")));
  on("G", "l", 230, 320);
  put("p", so::par(n("D"), n("l")));
  on("I", "p", 245, 230);
  EXPECT_EQ(false_lines({so::kgr(so::w(n("G"), n("I"), n("D")), so::w(n("C"), n("I"), n("D")))}),
            std::vector<std::string>{});
  EXPECT_FALSE(deduced(so::kgr(so::dr(n("G"), n("I"), n("D")), so::dr(n("C"), n("I"), n("D")))));
}

}  // namespace
