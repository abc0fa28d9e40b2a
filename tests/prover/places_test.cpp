// Points that the evaluator leaves at one place, or on one vertical line, with
// rounding noise in their coordinates: two names of one place never make a
// triangle, a joined pair or two points of a row, and a vertical row runs
// from top to bottom. Every deduction runs with every rule, to depth 20, and
// each of its lines is checked on the figure's coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "prover/cfgindex.h"
#include "prover/deduce.h"
#include "prover/driver.h"
#include "prover/figtests.h"
#include "prover/identity.h"
#include "prover/konfig_build.h"
#include "prover/vrules.h"
#include "support/generator.h"
#include "support/soundness.h"

namespace {

using figs::n;
using figs::pt;
using figs::put;

class Places : public ::testing::Test {
 protected:
  void TearDown() override { figs::clear(); }
};

// GIVENS come after the construction's own.
soundness::Report deduce_all(const std::vector<Term>& givens = {}) {
  EXPECT_TRUE(figs::prepare());
  for (const Term& g : givens) figs::given(g);
  figs::admit(prover::full_rule_list());
  prover::v_expert(so::nil(), 20);
  soundness::Report report;
  soundness::check_table(report);
  return report;
}

std::vector<std::string> row_texts() {
  std::vector<std::string> out;
  for (const auto& r : prover::configuration_facts().punktreihe) {
    std::string s;
    for (const Term& p : r.points) s += p[0].as_string();
    out.push_back(s);
  }
  return out;
}

bool deduced(const Term& statement) {
  for (const fact::zeile& z : facts().picture.zeile)
    if (z.statement == statement) return true;
  return false;
}

// A, B, C placed; the circle about B through A; the line AC. The first of its
// crossings with the circle is A itself.
void circle_and_line() {
  pt("A", 200, 300);
  pt("B", 350, 300);
  pt("C", 450, 150);
  put("c1", so::k(n("B"), n("A")));
  put("g1", so::g(n("A"), n("C")));
}

// The task's given: P lies as far from B as A does.
Term radius(const char* p) { return so::kgr(so::s(n("B"), n(p)), so::s(n("B"), n("A"))); }

// X = g1 & c1 lands on A, Y = c1 & g1 is the other crossing; the triangle
// B, X, Y and the segment AB drawn.
TEST_F(Places, TwoNamesOfOnePlaceMakeNoTriangleAndNoRow) {
  circle_and_line();
  ASSERT_TRUE(put("X", so::schnp(n("g1"), n("c1"))));
  ASSERT_TRUE(put("Y", so::schnp(n("c1"), n("g1"))));
  put("p1", so::poly({n("B"), n("X"), n("Y")}));
  put("s1", so::s(n("A"), n("B")));
  const auto x = figs::pos(n("X")), a = figs::pos(n("A")), y = figs::pos(n("Y"));
  ASSERT_LT(figs::dist(*x, *a), 1e-9) << "X is meant to land on A";
  ASSERT_GT(figs::dist(*y, *a), 100);

  const auto report = deduce_all({radius("X"), radius("Y")});
  EXPECT_EQ(report.false_lines, std::vector<std::string>{});
  EXPECT_GE(report.checked, 3);
  // The line holds A (the place's first name), Y and C; X is no second point of it.
  EXPECT_EQ(row_texts(), std::vector<std::string>{"AYC"});
  EXPECT_FALSE(prover::ist_str(n("X"), n("A")));
  EXPECT_FALSE(prover::dreieck(n("B"), n("X"), n("A")));
  EXPECT_FALSE(prover::dreieck(n("A"), n("B"), n("X")));
  EXPECT_TRUE(prover::kollinear(n("X"), n("A"), n("B")));
  EXPECT_TRUE(prover::kollinear(n("X"), n("Y"), n("C")));
  EXPECT_TRUE(prover::dreieck(n("B"), n("X"), n("Y")));
  std::vector<std::string> thirds;
  prover::dreieck_third(n("B"), n("A"), [&](const Term& c) {
    thirds.push_back(c[0].as_string());
    return false;
  });
  EXPECT_EQ(thirds, std::vector<std::string>{"Y"});
  EXPECT_FALSE(deduced(so::ortho_rel(so::g(n("B"), n("A")), so::g(n("B"), n("A")))));
  // BX is BA itself: BY = BX is the given BY = BA, and a line states it.
  EXPECT_TRUE(prover::id(so::s(n("B"), n("X")), so::s(n("B"), n("A"))));
  EXPECT_TRUE(facts().picture.zeile.any([](const fact::zeile& z) {
    return prover::id(z.statement, so::kgr(so::s(n("B"), n("Y")), so::s(n("B"), n("X"))));
  }));
  // CX and AC are one segment: their congruence is settled, whichever way round.
  EXPECT_TRUE(prover::geloest(so::kgr(so::s(n("C"), n("X")), so::s(n("A"), n("C")))));
  EXPECT_TRUE(prover::geloest(so::kgr(so::s(n("X"), n("C")), so::s(n("A"), n("C")))));
}

// With one name at each place nothing is renamed: only Y, the deduction is the
// one it always was (the given and the equal base angles of B, A, Y); only X,
// on A, no line is false.
TEST_F(Places, OneNameAtEachPlaceOrASecondNameAlone) {
  circle_and_line();
  ASSERT_TRUE(put("Y", so::schnp(n("c1"), n("g1"))));
  put("p1", so::poly({n("B"), n("A"), n("Y")}));
  put("s1", so::s(n("A"), n("B")));
  auto report = deduce_all({radius("Y")});
  EXPECT_EQ(report.false_lines, std::vector<std::string>{});
  ASSERT_EQ(report.lines, 2);
  EXPECT_EQ(facts().picture.zeile[1].statement,
            so::kgr(so::w(n("B"), n("Y"), n("A")), so::w(n("Y"), n("A"), n("B"))));
  EXPECT_EQ(row_texts(), std::vector<std::string>{"AYC"});

  figs::clear();
  circle_and_line();
  ASSERT_TRUE(put("X", so::schnp(n("g1"), n("c1"))));
  put("p1", so::poly({n("B"), n("X"), n("C")}));
  put("s1", so::s(n("A"), n("B")));
  put("s2", so::s(n("X"), n("A")));
  report = deduce_all({radius("X")});
  EXPECT_EQ(report.false_lines, std::vector<std::string>{});
  EXPECT_TRUE(row_texts().empty());
  EXPECT_FALSE(prover::ist_str(n("X"), n("A")));
  EXPECT_FALSE(prover::dreieck(n("B"), n("X"), n("A")));
  EXPECT_FALSE(prover::dreieck(n("X"), n("C"), n("A")));
}


// A point that lands on the point a construction is drawn through gives no
// given of the line through both: X, on the parallel through P, crosses a
// circle through P at P; X, on the Thales circle over AB, crosses the line AC
// at A; the free line l holds A, then X, placed on A, then E, and F lies on
// the perpendicular from Q to l (l is named by A and E, its next point at
// another place); P on a turned ray at its start.
TEST_F(Places, APointOnThePointAConstructionPassesGivesNoLineThroughBoth) {
  auto given_of = [](const Term& rel) {  // a relation, or a magnitude given with its value
    for (const fact::zeile& z : facts().picture.zeile)
      if (z.level == 0 && z.statement == rel) return true;
    return false;
  };
  // The parallel.
  pt("A", 100, 300);
  pt("B", 400, 320);
  pt("P", 200, 150);
  pt("M", 260, 100);
  put("a", so::g(n("A"), n("B")));
  put("p", so::par(n("P"), n("a")));
  put("c", so::k(n("M"), n("P")));
  ASSERT_TRUE(put("X", so::schnp(n("c"), n("p"))));
  ASSERT_TRUE(put("Z", so::schnp(n("p"), n("c"))));
  ASSERT_LT(figs::dist(*figs::pos(n("X")), *figs::pos(n("P"))), 1e-9) << "X is meant to land on P";
  auto report = deduce_all();
  EXPECT_EQ(report.false_lines, std::vector<std::string>{});
  EXPECT_FALSE(given_of(so::par_rel(so::g(n("X"), n("P")), so::g(n("A"), n("B")))));
  EXPECT_TRUE(given_of(so::par_rel(so::g(n("Z"), n("P")), so::g(n("A"), n("B")))));
  // The Thales circle.
  figs::clear();
  pt("A", 100, 300);
  pt("B", 400, 300);
  pt("C", 300, 100);
  put("t", so::thales(n("A"), n("B")));
  put("g1", so::g(n("A"), n("C")));
  ASSERT_TRUE(put("X", so::schnp(n("g1"), n("t"))));
  ASSERT_TRUE(put("Y", so::schnp(n("t"), n("g1"))));
  ASSERT_LT(figs::dist(*figs::pos(n("X")), *figs::pos(n("A"))), 1e-9) << "X is meant to land on A";
  put("p1", so::poly({n("B"), n("X"), n("Y")}));
  report = deduce_all();
  EXPECT_EQ(report.false_lines, std::vector<std::string>{});
  EXPECT_FALSE(given_of(so::ortho_rel(so::g(n("X"), n("A")), so::g(n("X"), n("B")))));
  EXPECT_TRUE(given_of(so::ortho_rel(so::g(n("Y"), n("A")), so::g(n("Y"), n("B")))));
  // The free line.
  figs::clear();
  facts().picture.obj.add({"l", so::gerade(), ao::g(100, 300, 3, 1)});
  figs::on("A", "l", 160, 320);
  figs::on("X", "l", 160, 320);
  figs::on("E", "l", 400, 400);
  pt("Q", 250, 150);
  ASSERT_TRUE(put("o", so::ortho(n("Q"), n("l"))));
  figs::on("F", "o", 260, 120);
  report = deduce_all();
  EXPECT_EQ(report.false_lines, std::vector<std::string>{});
  EXPECT_FALSE(given_of(so::ortho_rel(so::g(n("F"), n("Q")), so::g(n("A"), n("X")))));
  EXPECT_TRUE(given_of(so::ortho_rel(so::g(n("F"), n("Q")), so::g(n("A"), n("E")))));
  // The turned ray: P on it at its start S has no angle there, Q has.
  figs::clear();
  pt("S", 300, 300);
  pt("B", 500, 300);
  ASSERT_TRUE(put("r1", so::hg(so::h(n("S"), n("B")), so::z(30))));
  figs::on("P", "r1", 300, 300);
  double x0, y0, dx, dy;
  ASSERT_TRUE(ao::match_h(facts().picture.obj.find_named("r1", [](const fact::obj&) { return true; })->val, x0, y0, dx, dy));
  figs::on("Q", "r1", x0 + 100 * dx, y0 + 100 * dy);
  put("p1", so::poly({n("S"), n("B"), n("P")}));
  put("p2", so::poly({n("S"), n("B"), n("Q")}));
  report = deduce_all();
  EXPECT_EQ(report.false_lines, std::vector<std::string>{});
  EXPECT_FALSE(given_of(so::w(n("P"), n("S"), n("B"))));
  EXPECT_TRUE(given_of(so::w(n("Q"), n("S"), n("B"))));
}

// The row of a line: its points in the order of their y (top first) when it
// runs up and down, else of their x.
void expect_row_in_order(const std::vector<std::string>& names) {
  ASSERT_EQ(prover::configuration_facts().punktreihe.size(), 1u);
  const auto& row = prover::configuration_facts().punktreihe[0].points;
  ASSERT_EQ(row.size(), names.size());
  std::vector<figs::P> at;
  for (const Term& p : row) at.push_back(*figs::pos(p));
  const bool upright = std::fabs(at.front().x - at.back().x) < 1e-3;
  for (std::size_t i = 0; i + 1 < at.size(); ++i)
    EXPECT_LT(upright ? at[i].y : at[i].x, upright ? at[i + 1].y : at[i + 1].x) << "at " << i;
  std::vector<std::string> got;
  for (const Term& p : row) got.push_back(p[0].as_string());
  std::vector<std::string> want = names;
  std::sort(want.begin(), want.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want);
}

// A, B on a horizontal line; C along the turn of the ray AB by one quarter,
// D along the turn by the other: C, A and D stand on a vertical line whose x
// the evaluator leaves some 1e-10 apart. The row runs from top to bottom, A
// between C and D, and CD comes to 5, never to 1.
TEST_F(Places, AVerticalRowRunsFromTopToBottom) {
  struct Case {
    const char* text;
    Term turn_c, turn_d;
    bool number_a = false;
  };
  const Term a = n("a");
  const Case cases[] = {
      {"90 | -90", so::z(90), so::neg(so::z(90))},
      {"-90 | 90", so::neg(so::z(90)), so::z(90)},
      {"a/-2+180 | -a/2", so::sum(so::quot(a, so::neg(so::z(2))), so::z(180)), so::quot(so::neg(a), so::z(2)), true},
      {"-a/2 | a/-2+180", so::quot(so::neg(a), so::z(2)), so::sum(so::quot(a, so::neg(so::z(2))), so::z(180)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    figs::clear();
    pt("A", 100, 300);
    pt("B", 400, 300);
    if (c.number_a) facts().picture.obj.add({"a", so::zahl(), ao::r(180)});
    ASSERT_TRUE(put("r", so::hg(so::h(n("A"), n("B")), c.turn_c)));
    ASSERT_TRUE(put("q", so::hg(so::h(n("A"), n("B")), c.turn_d)));
    ASSERT_TRUE(put("C", so::pt(n("r"), so::z(2))));
    ASSERT_TRUE(put("D", so::pt(n("q"), so::z(3))));
    put("p1", so::poly({n("B"), n("C"), n("D")}));
    const auto report = deduce_all();
    EXPECT_EQ(report.false_lines, std::vector<std::string>{});
    expect_row_in_order({"A", "C", "D"});
    EXPECT_TRUE(prover::zw(n("C"), n("A"), n("D")));
  }
}

// Rows put in order: slanted lines by x, vertical ones by y also where their
// x differ by rounding noise; a line that leans, however little, by x
// throughout, so the row is its order along the line; two points at one place
// (as far as the noise goes) keep the order in which they were inserted.
TEST_F(Places, RowsInOrderAlongSlantedAndVerticalLines) {
  struct Case {
    const char* text;
    std::vector<std::pair<double, double>> at;  // of P, Q, R, S
    std::string order;
  };
  const Case cases[] = {
      {"slanted", {{30, 40}, {10, 20}, {40, 10}, {20, 30}}, "QSPR"},
      {"vertical, exact", {{50, 30}, {50, 10}, {50, 40}, {50, 20}}, "QSPR"},
      {"vertical, noise in x", {{50 + 3e-10, 30}, {50 + 4e-10, 10}, {50 - 1e-10, 40}, {50 - 2e-10, 20}}, "QSPR"},
      {"leaning by 1e-4", {{50.001, 30}, {50.003, 10}, {50, 40}, {50.002, 20}}, "RPSQ"},
      {"leaning by 1e-8", {{50, 0}, {50 - 5e-7, 50}, {50 - 2e-6, 200}, {50 - 4e-6, 400}}, "SRQP"},
      {"one place, noise", {{5, 5}, {5 + 1e-10, 5 - 1e-10}, {9, 9}, {1, 1}}, "SQPR"},
      {"one place, exact", {{5, 5}, {5, 5}, {9, 9}, {1, 1}}, "SQPR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    figs::clear();
    std::vector<Term> list;
    for (std::size_t i = 0; i < c.at.size(); ++i) {
      const std::string name(1, "PQRS"[i]);
      pt(name, c.at[i].first, c.at[i].second);
      list.push_back(n(name));
    }
    std::string got;
    for (const Term& p : prover::ordnepktr(list)) got += p[0].as_string();
    EXPECT_EQ(got, c.order);
  }
}

}  // namespace

namespace {

// Points a hair apart: one place within 1e-6 px, grouped transitively; two
// places below 1e-4 px apart fix no line and no right angle.
class HairApart : public ::testing::Test {
 protected:
  void TearDown() override { figs::clear(); }
};

// J a hair along the ray HI from H; K, on the line HB as far from B as J,
// lies 8e-7 from J (one place) but 2.5e-6 from H. I stands 50 px off HB.
void hair_on_a_ray() {
  pt("B", 100, 300);
  pt("H", 300, 300);
  pt("I", 150, 350);
  pt("C", 200, 220);
  put("l9", so::g(n("H"), n("B")));
  ASSERT_TRUE(put("J", so::pt(so::h(n("H"), n("I")), so::z(0.0000001))));
  put("k8", so::k(n("B"), n("J")));
  ASSERT_TRUE(put("K", so::schnp(n("l9"), n("k8"))));
  ASSERT_TRUE(put("A", so::ps(n("I"), n("C"))));
  put("p1", so::poly({n("B"), n("I"), n("C")}));
  put("p2", so::poly({n("K"), n("I"), n("A")}));
  put("p3", so::poly({n("H"), n("C"), n("I")}));
}

TEST_F(HairApart, TwoRowsThroughPlacesAHairApartStayTwoLines) {
  hair_on_a_ray();
  const auto j = *figs::pos(n("J")), k = *figs::pos(n("K")), h = *figs::pos(n("H"));
  ASSERT_LT(figs::dist(j, k), 1e-6);
  ASSERT_GT(figs::dist(k, h), 2e-6);
  const auto report = deduce_all({so::kgr(so::s(n("B"), n("K")), so::s(n("B"), n("J")))});
  EXPECT_EQ(report.false_lines, std::vector<std::string>{});
  EXPECT_GT(report.checked, 2);
  // K is no point of the ray HI, and I none of HB.
  for (const std::string& row : row_texts()) EXPECT_FALSE(row.find('I') != std::string::npos && row.find('B') != std::string::npos) << row;
  EXPECT_FALSE(prover::kollinear(n("B"), n("I"), n("K")));
  EXPECT_EQ(prover::cfgindex::place_name(n("J")), n("K"));
  EXPECT_FALSE(prover::one_place(n("K"), n("H")));
  EXPECT_FALSE(deduced(so::kgr(so::w(n("B"), n("I"), n("C")), so::w(n("K"), n("I"), n("A")))));
}

// E a hair along AB from A; X, where the line AC meets the circle about B
// through E, stands 1.2e-5 from A. BX = BE and BY = BE are true, and the
// triangles B, X, A and B, Y, A are not congruent.
TEST_F(HairApart, AnAngleAtLegsAHairLongIsNoRightAngle) {
  pt("A", 200, 300);
  pt("B", 350, 300);
  pt("C", 450, 150);
  ASSERT_TRUE(put("E", so::pt(so::h(n("A"), n("B")), so::z(0.0000004))));
  put("c1", so::k(n("B"), n("E")));
  put("g1", so::g(n("A"), n("C")));
  ASSERT_TRUE(put("X", so::schnp(n("g1"), n("c1"))));
  ASSERT_TRUE(put("Y", so::schnp(n("c1"), n("g1"))));
  put("p1", so::poly({n("B"), n("X"), n("Y")}));
  put("s1", so::s(n("A"), n("B")));
  ASSERT_GT(figs::dist(*figs::pos(n("X")), *figs::pos(n("A"))), 1e-5);
  const auto report = deduce_all({so::kgr(so::s(n("B"), n("X")), so::s(n("B"), n("E"))),
                                  so::kgr(so::s(n("B"), n("Y")), so::s(n("B"), n("E")))});
  EXPECT_EQ(report.false_lines, std::vector<std::string>{});
  EXPECT_FALSE(deduced(so::kgr(so::dr(n("B"), n("X"), n("A")), so::dr(n("B"), n("Y"), n("A")))));
  EXPECT_FALSE(prover::rechterwi(so::w(n("B"), n("A"), n("X"))));
}

// Places: the distance, not each coordinate, and chains of steps within
// 1e-6; the first name of a chain names it.
TEST_F(HairApart, PlacesAreClassesOfPointsWithin1e6) {
  struct Case {
    const char* text;
    std::vector<std::pair<double, double>> at;  // of P, Q, R
    std::string names;                          // the place names of P, Q, R
  };
  const Case cases[] = {
      {"diagonal 9e-7 in x and y: 1.3e-6 apart", {{100, 100}, {100 + 9e-7, 100 + 9e-7}, {300, 100}}, "PQR"},
      {"8e-7 apart", {{100, 100}, {100 + 8e-7, 100}, {300, 100}}, "PPR"},
      {"a chain of two steps of 8e-7", {{100, 100}, {100 + 8e-7, 100}, {100 + 1.6e-6, 100}}, "PPP"},
      {"the chain's middle entered last", {{100, 100}, {100 + 1.6e-6, 100}, {100 + 8e-7, 100}}, "PPP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    figs::clear();
    for (std::size_t i = 0; i < c.at.size(); ++i) pt(std::string(1, "PQR"[i]), c.at[i].first, c.at[i].second);
    ASSERT_TRUE(figs::prepare());
    std::string got;
    for (const char* p : {"P", "Q", "R"}) got += prover::cfgindex::place_name(n(p))[0].as_string();
    EXPECT_EQ(got, c.names);
    EXPECT_EQ(prover::one_place(n("P"), n("R")), c.names[2] == 'P');
  }
}

// Two lines through P and Q, each with a point of its own: one row where P
// and Q fix a line, two where they stand closer than 1e-4 px.
TEST_F(HairApart, RowsMergeOnlyOnTwoPointsThatFixALine) {
  for (const double gap : {2e-6, 5e-5, 2e-4, 1e-2, 10.0}) {
    SCOPED_TRACE(gap);
    figs::clear();
    pt("P", 100, 300);
    pt("Q", 100 + gap, 300);
    put("a", so::g(n("P"), n("Q")));
    put("b", so::g(n("Q"), n("P")));
    figs::on("R", "a", 300, 300);
    figs::on("S", "b", 400, 300);
    ASSERT_TRUE(figs::prepare());
    EXPECT_EQ(prover::configuration_facts().punktreihe.size(), gap > 1e-4 ? 1u : 2u);
  }
}

// The right angle of the angle-side-side case, on legs of every length.
TEST_F(HairApart, ARightAngleNeedsLegsLongerThan1e4) {
  struct Case {
    double leg, degrees;
    bool right;
  };
  const Case cases[] = {{100, 90, true},     {100, 89.99, false}, {1e-3, 90, true},
                        {1e-3, 45, false},   {1e-5, 45, false},   {1e-5, 90, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.leg) + " " + std::to_string(c.degrees));
    figs::clear();
    const double t = c.degrees * std::acos(-1.0) / 180;
    pt("S", 300, 300);
    pt("A", 300 + c.leg, 300);
    pt("B", 300 + c.leg * std::cos(t), 300 + c.leg * std::sin(t));
    ASSERT_TRUE(figs::prepare());
    EXPECT_EQ(prover::rechterwi(so::w(n("A"), n("S"), n("B"))), c.right);
  }
}

}  // namespace

namespace {

// The line index, keyed by the points' figure names, against the plain walk
// over the deduction table: on random figures with one name at each place
// and on figures with points a hair apart (two names at a place among them),
// every statement of the table, and each one named by the figure's names,
// finds a line by the index exactly where the walk with the identity test
// finds one.
TEST_F(Places, TheLineIndexFindsWhatThePlainWalkFinds) {
  std::mt19937 rng(77);
  int shared = 0, probes = 0;
  for (int i = 0; i < 120; ++i) {
    std::string construction;
    if (i % 2 == 0)
      gen::deduce_random(rng, 5 + i % 10, construction);
    else
      gen::deduce_hair(rng, construction);
    if (prover::cfgindex::shared_places()) ++shared;
    const auto& table = facts().picture.zeile;
    std::vector<Term> statements;
    for (const fact::zeile& z : table) {
      statements.push_back(z.statement);
      statements.push_back(prover::cfgindex::figure_form(z.statement));
    }
    for (const Term& s : statements) {
      const bool walk = table.any([&](const fact::zeile& z) { return prover::id(z.statement, s); });
      EXPECT_EQ(prover::identical_line(s, INT_MAX), walk) << "figure " << i << ": " << s.debug() << "\n"
                                                           << construction;
      ++probes;
    }
    figs::clear();
  }
  EXPECT_GT(shared, 0);
  EXPECT_GT(probes, 1000);
}

}  // namespace

namespace {

// C and E with their midpoint W on the line CE, the bisector of CE meeting
// the line at Z, at W's place; the halves CZ and WE given under the two
// names. The segment sum joins the two segments at the place and gives CE,
// and the triangle C Z D is drawn so that both names stand in the figure.
TEST_F(Places, TheSegmentSumJoinsTwoSegmentsAtAPlaceOfTwoNames) {
  pt("C", 120, 300);
  pt("E", 420, 260);
  pt("D", 260, 120);
  put("W", so::mp(n("C"), n("E")));
  put("l", so::g(n("C"), n("E")));
  put("m", so::ms(n("C"), n("E")));
  put("Z", so::schnp(n("m"), n("l")));
  put("t", so::poly({n("C"), n("Z"), n("D")}));
  const double half = figs::dist(*figs::pos(n("C")), *figs::pos(n("W"))) / figs::unit();
  const soundness::Report report =
      deduce_all({so::equ(so::s(n("C"), n("Z")), so::z(half)), so::equ(so::s(n("W"), n("E")), so::z(half))});
  EXPECT_TRUE(prover::cfgindex::shared_places());
  EXPECT_EQ(report.false_lines, std::vector<std::string>{});
  const fact::zeile* ce = facts().picture.zeile.find(
      [](const fact::zeile& z) { return prover::id(z.statement, so::s(n("C"), n("E"))); });
  ASSERT_TRUE(ce);
  ASSERT_TRUE(ce->value.is(at::z, 1));
  EXPECT_NEAR(ce->value[0].as_real(), 2 * half, 1e-9);
}

}  // namespace
