// Figures on which the prover once deduced false lines, each as small as the
// fault: a deduction with every rule to depth 20 must leave no line that the
// figure's coordinates refute.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "prover/driver.h"
#include "prover/vrules.h"
#include "prover_support.h"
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


// A ray S-B turned by a term: P on it gets the unsigned size of the turn
// when the term is made of numbers alone, whatever its form; a term with a
// name in it (a number object, an angle) has a value that a variation of the
// figure changes and gives nothing, unless its sign is known.
TEST_F(FalseLineFigures, ARayTurnedByATermGivesItsUnsignedSizeOrNothing) {
  using so::dif;
  using so::neg;
  using so::prod;
  using so::quot;
  using so::sum;
  using so::z;
  const Term USB = so::w(n("U"), n("S"), n("B"));
  const struct {
    Term turn;
    double a;  // the number object a
    const char* given;
  } cases[] = {
      {neg(dif(z(0), z(30))), 0, "equ(w(P,S,B),30)"},            // -(0-30)
      {neg(neg(z(30))), 0, "equ(w(P,S,B),30)"},                  // --30
      {neg(z(-30)), 0, "equ(w(P,S,B),30)"},
      {neg(prod(z(2), dif(z(0), z(30)))), 0, "equ(w(P,S,B),60)"},  // -(2*(0-30))
      {neg(dif(z(0), z(200))), 0, "equ(w(P,S,B),160)"},          // -(0-200)
      {neg(neg(z(200))), 0, "equ(w(P,S,B),160)"},                // -(-200)
      {neg(z(-200)), 0, "equ(w(P,S,B),160)"},
      {neg(prod(z(10), z(20))), 0, "equ(w(P,S,B),160)"},         // -(10*20)
      {neg(quot(z(400), z(2))), 0, "equ(w(P,S,B),160)"},         // -(400/2)
      {dif(z(0), z(30)), 0, "equ(w(P,S,B),30)"},
      {so::sqrt(z(900)), 0, "equ(w(P,S,B),30)"},
      {prod(z(0.5), z(-60)), 0, "equ(w(P,S,B),30)"},
      {dif(z(36000), z(330)), 0, "equ(w(P,S,B),30)"},  // within a hundred full turns
      {sum(z(36000000), z(30)), 0, ""},  // far beyond what the evaluator turns exactly
      {z(36000030), 0, ""},
      {neg(neg(USB)), 0, "kgr(w(P,S,B),w(U,S,B))"},           // --angle(U,S,B)
      {neg(neg(neg(USB))), 0, "kgr(w(P,S,B),w(U,S,B))"},
      {neg(sum(USB, z(200))), 0, ""},                          // -(angle(U,S,B)+200)
      {neg(n("a")), -30, ""},
      {neg(n("a")), 200, ""},
      {neg(n("a")), 30, ""},
      {n("a"), 200, ""},
      {neg(prod(z(2), n("a"))), 30, ""},
  };
  for (const auto& c : cases) {
    figs::clear();
    pt("S", 300, 300);
    pt("B", 500, 300);
    pt("U", 360, 180);
    ASSERT_TRUE(put("a", z(c.a)));
    ASSERT_TRUE(put("r1", so::hg(so::h(n("S"), n("B")), c.turn))) << ptest::brief(c.turn);
    ASSERT_TRUE(put("r2", so::hg(so::h(n("S"), n("B")), z(-60))));
    for (const auto& [point, ray] : {std::pair{"P", "r1"}, std::pair{"Q", "r2"}}) {
      double x, y, dx, dy;
      const fact::obj* o = facts().picture.obj.find_named(ray, [](const fact::obj&) { return true; });
      ASSERT_TRUE(o && ao::match_h(o->val, x, y, dx, dy));
      on(point, ray, x + 150 * dx, y + 150 * dy);
    }
    put("t1", so::poly({n("S"), n("P"), n("Q")}));
    put("t2", so::poly({n("S"), n("B"), n("Q")}));
    put("t3", so::poly({n("S"), n("B"), n("P")}));
    EXPECT_EQ(false_lines(), std::vector<std::string>{}) << ptest::brief(c.turn) << " a = " << c.a;
    std::string given;
    for (const auto& r : prover::configuration_facts().prot_rel)
      if (r.object == n("P")) given = ptest::brief(r.rel);
    EXPECT_EQ(given, c.given) << ptest::brief(c.turn) << " a = " << c.a;
  }
}


// The arc over AB of a constant angle W: a point on it gets the angle W where
// AB subtends it, when W is made of numbers alone (folded as the evaluator
// folds it) and lies between 0 and 180, or when W is an angle; a number
// object or a term with a name in it may have any value and gives nothing.
TEST_F(FalseLineFigures, AnArcOfConstantAngleGivesItsAngleOnlyForASizeItCanHave) {
  using so::dif;
  using so::neg;
  using so::sum;
  using so::z;
  const struct {
    Term angle;
    double a;
    const char* given;
  } cases[] = {
      {z(50), 0, "equ(w(B,P,A),50)"},
      {neg(z(-50)), 0, "equ(w(B,P,A),50)"},
      {sum(z(100), z(20)), 0, "equ(w(B,P,A),120)"},
      {dif(z(0), z(30)), 0, ""},
      {sum(z(100), z(100)), 0, ""},  // no arc
      {sum(z(200), z(200)), 0, ""},  // the arc of 40 degrees
      {z(400), 0, ""},
      {so::w(n("U"), n("A"), n("B")), 0, "equ(w(B,P,A),w(U,A,B))"},
      {n("a"), 50, ""},
      {n("a"), 400, ""},
      {neg(n("a")), -400, ""},
      {sum(n("a"), z(100)), 300, ""},
  };
  for (const auto& c : cases) {
    figs::clear();
    pt("A", 200, 300);
    pt("B", 400, 300);
    pt("U", 260, 180);
    ASSERT_TRUE(put("a", z(c.a)));
    if (!put("k", so::fasskr(n("A"), n("B"), c.angle))) {  // no arc has this angle
      EXPECT_STREQ(c.given, "") << ptest::brief(c.angle) << " a = " << c.a;
      continue;
    }
    const fact::obj* k = facts().picture.obj.find_named("k", [](const fact::obj&) { return true; });
    double mx, my, r;
    ASSERT_TRUE(k && ao::match_k(k->val, mx, my, r));
    // The points of the circle straight above and below the chord's midpoint.
    const double h = std::sqrt(r * r - (300 - mx) * (300 - mx));
    on("P", "k", 300, my - h);
    on("R", "k", 300, my + h);
    put("t1", so::poly({n("A"), n("B"), n("P")}));
    put("t2", so::poly({n("A"), n("B"), n("R")}));
    EXPECT_EQ(false_lines(), std::vector<std::string>{}) << ptest::brief(c.angle) << " a = " << c.a;
    std::vector<std::string> given;
    for (const auto& g : prover::configuration_facts().prot_rel)
      if (g.def == k->def) given.push_back(ptest::brief(g.rel));
    // One of the two points lies on the arc that subtends the angle.
    const std::string expected = c.given;
    EXPECT_EQ(given.size(), expected.empty() ? 0u : 1u) << ptest::brief(c.angle) << " a = " << c.a;
    if (given.size() == 1 && !expected.empty()) {
      std::string other = given[0];
      const auto at = other.find("w(B,R,A)");
      if (at != std::string::npos) other.replace(at, 8, "w(B,P,A)");
      EXPECT_EQ(other, expected) << ptest::brief(c.angle) << " a = " << c.a;
    }
  }
}

// Two sizes are equal only to the rounding of their arithmetic: given
// lengths 5 and 5.0005, angles 30 and 30.0004, and two lengths of a hair
// (1e-7 and 3e-7 units) are different sizes, while 180 - 150 is 30.
TEST_F(FalseLineFigures, SizesApartByLessThanAThousandthAreDifferent) {
  struct Case {
    double ab, cd;  // lengths in units, as given and as drawn
    double abc, def;  // angles in degrees, as given and as drawn
    bool equal_lengths, equal_angles;
  } cases[] = {
      {5.0, 5.0005, 30.0, 30.0004, false, false},
      {1e-7, 3e-7, 60.0, 60.0 + 1e-5, false, false},
      {0.3, 0.1 + 0.2, 30.0, 180.0 - 150.0, true, true},
  };
  for (const Case& c : cases) {
    figs::clear();
    const double u = figs::unit();
    auto ray = [](const char* a, double x, double y, const char* b, double len, double deg) {
      const double r = deg * M_PI / 180;
      pt(a, x, y);
      pt(b, x + len * std::cos(r), y - len * std::sin(r));
    };
    // AB and CD as given; the angles ABC at B and DEF at E.
    pt("A", 100, 300);
    pt("B", 100 + c.ab * u, 300);
    pt("C", 100, 100);
    pt("D", 100 + c.cd * u, 100);
    ray("E", 400, 300, "F", 150, 0);
    ray("G", 400, 100, "H", 150, 0);
    pt("K", 400 + 150 * std::cos(c.abc * M_PI / 180), 300 - 150 * std::sin(c.abc * M_PI / 180));
    pt("L", 400 + 150 * std::cos(c.def * M_PI / 180), 100 - 150 * std::sin(c.def * M_PI / 180));
    put("t1", so::poly({n("E"), n("F"), n("K")}));
    put("t2", so::poly({n("G"), n("H"), n("L")}));
    put("s1", so::s(n("A"), n("B")));
    put("s2", so::s(n("C"), n("D")));
    const Term ab = so::s(n("A"), n("B")), cd = so::s(n("C"), n("D"));
    const Term fek = so::w(n("F"), n("E"), n("K")), hgl = so::w(n("H"), n("G"), n("L"));
    const std::string lengths = ::testing::PrintToString(c.ab) + " " + ::testing::PrintToString(c.cd);
    EXPECT_EQ(false_lines({so::equ(ab, so::z(c.ab)), so::equ(cd, so::z(c.cd)), so::equ(fek, so::z(c.abc)),
                           so::equ(hgl, so::z(c.def))}),
              std::vector<std::string>{})
        << lengths;
    EXPECT_EQ(deduced(so::kgr(ab, cd)) || deduced(so::kgr(cd, ab)), c.equal_lengths) << lengths;
    EXPECT_EQ(deduced(so::kgr(fek, hgl)) || deduced(so::kgr(hgl, fek)), c.equal_angles) << c.abc << " " << c.def;
  }
}

}  // namespace

namespace {

using namespace so;
using figs::given;
using figs::n;
using figs::on;
using figs::pt;
using figs::put;

// Generated figures with points a hair apart on which the prover once
// deduced false lines, each with its givens as the generator wrote them.
struct HairFigure {
  const char* name;
  void (*build)();
  Term (*never)();  // a statement no line may make, where the check cannot tell
};

const HairFigure hair_figures[] = {
    // Rows H G E and I A F G E share G and E, 2e-6 px apart: no vertical
    // angles at G, whose legs to E are a hair.
    {"two rows through two points a hair apart",
     [] {
       pt("A", 61.020686212750483, 512.40198718725424);
       pt("B", 172.48108201197823, 124.90124026685295);
       pt("C", 294.53079164103576, 468.02449008630026);
       put("k0", k(n("C"), n("B")));
       on("D", "k0", -67.042320198930497, 424.49770544098789);
       put("E", so::pt(hg(h(n("A"), n("C")), z(-58)), l(n("A"), n("D"))));
       put("k1", k(n("B"), n("D")));
       put("l2", g(n("C"), n("E")));
       put("l3", ortho(n("D"), n("l2")));
       put("l4", g(n("E"), n("A")));
       on("F", "l4", 120.80671637851619, 577.05444018835351);
       put("G", so::pt(h(n("E"), n("A")), z(0.0000000832)));
       put("H", ps(n("G"), n("E")));
       put("l5", g(n("G"), n("A")));
       put("I", so::pt(h(n("E"), n("A")), z(12)));
       put("t6", poly({n("A"), n("I"), n("B")}));
       put("s7", s(n("A"), n("F")));
       EXPECT_TRUE(figs::prepare());
       given(equ(s(n("I"), n("E")), z(12)));
       given(equ(s(n("F"), n("G")), z(2.5873492588)));
       given(kgr(s(n("H"), n("G")), s(n("G"), n("E"))));
       given(equ(s(n("G"), n("I")), pr(1, "a")));
     },
     [] { return kgr(w(n("I"), n("G"), n("H")), w(n("E"), n("G"), n("E"))); }},
    // The angle at H is 90 degrees to a cosine of 5e-7, while the foot of
    // the perpendicular from A stands 1.4e-4 px beside H: the triangles
    // A, G, H and A, F, H, whose side GH is 5e-7 of the others, make no
    // congruence.
    {"a right angle beside its foot",
     [] {
       pt("A", 120.64667119059095, 470.09549557152974);
       pt("B", 452.10576160007111, 162.44180858096149);
       pt("C", 428.76595043516824, 362.04922449385703);
       put("D", mp(n("C"), n("B")));
       put("E", ps(n("D"), n("A")));
       put("l0", g(n("A"), n("D")));
       put("l1", ortho(n("C"), n("l0")));
       put("F", schnp(n("l1"), n("l0")));
       put("G", so::pt(h(n("F"), n("C")), z(0.0000000716)));
       put("l2", g(n("F"), n("C")));
       put("k3", k(n("E"), n("G")));
       put("H", so::pt(h(n("G"), n("F")), z(0.0000056305)));
       put("l4", g(n("G"), n("E")));
       on("I", "l4", 386.62841117515893, 297.21817203374587);
       put("J", so::pt(h(n("E"), n("C")), z(0.0000316867)));
       put("l5", g(n("E"), n("H")));
       on("K", "l5", 760.22636125625309, 54.394679289995388);
       put("l6", paral(n("I"), n("A"), z(5)));
       on("L", "l6", 384.70122754387148, 453.51707015879811);
       put("s7", s(n("A"), n("C")));
       put("t8", poly({n("L"), n("H"), n("A")}));
       put("t9", poly({n("A"), n("G"), n("F")}));
       put("t10", poly({n("H"), n("L"), n("K")}));
       EXPECT_TRUE(figs::prepare());
       given(equ(s(n("G"), n("C")), z(2.9739096202)));
       given(equ(s(n("A"), n("L")), z(10.1759413533)));
       given(kgr(s(n("A"), n("D")), s(n("D"), n("E"))));
       given(equ(s(n("A"), n("G")), pr(1, "a")));
       given(equ(s(n("A"), n("F")), pr(1, "a")));
     },
     [] { return kgr(dr(n("A"), n("G"), n("H")), dr(n("A"), n("F"), n("H"))); }},
    // DF and EF differ by the square of DE (2e-4 px) over EF: equal values,
    // but no isosceles triangle D, E, F, whose base is 1.4e-6 of its legs.
    {"a triangle whose side is a hair of its others",
     [] {
       pt("A", 534.74223544744268, 451.69820610193722);
       pt("B", 357.78249296925793, 378.48742923405001);
       pt("C", 343.3969086158404, 251.65535103293945);
       put("D", so::pt(h(n("A"), n("B")), z(0.0000208255)));
       put("l0", g(n("A"), n("C")));
       put("l1", ortho(n("D"), n("l0")));
       put("E", schnp(n("l1"), n("l0")));
       put("F", so::pt(h(n("E"), n("C")), z(6)));
       put("t3", poly({n("E"), n("B"), n("C")}));
       put("t4", poly({n("F"), n("D"), n("C")}));
       EXPECT_TRUE(figs::prepare());
       given(equ(s(n("F"), n("D")), z(6)));
     },
     nullptr},
    // The line GC of two points a hair apart lies on the row of CB too: the
    // parallel through B to it gives nothing about CB.
    {"a given about a line of two points a hair apart",
     [] {
       pt("A", 69.422958253666764, 312.23911131610089);
       pt("B", 228.66918973255849, 230.85068254716015);
       pt("C", 106.58439136868162, 64.890725192527441);
       put("l0", g(n("B"), n("C")));
       put("l1", ortho(n("A"), n("l0")));
       put("D", schnp(n("l1"), n("l0")));
       put("E", so::pt(hg(h(n("A"), n("B")), z(29)), l(n("A"), n("D"))));
       put("l2", g(n("D"), n("B")));
       put("l3", ortho(n("B"), n("l2")));
       on("F", "l3", 102.89454125236961, 323.37404085448674);
       put("G", so::pt(h(n("C"), n("E")), z(0.0000001002)));
       put("I", so::pt(h(n("G"), n("D")), z(0.0000130496)));
       put("l4", g(n("G"), n("B")));
       put("l5", ortho(n("I"), n("l4")));
       put("J", schnp(n("l5"), n("l4")));
       put("l8", g(n("G"), n("C")));
       put("l9", par(n("B"), n("l8")));
       on("K", "l9", 260.7649101468329, 283.62967209132069);
       put("s11", s(n("E"), n("F")));
       EXPECT_TRUE(figs::prepare());
     },
     nullptr},
};

TEST_F(FalseLineFigures, NothingIsDecidedOnAShapeThePointsAHairApartCannotTell) {
  for (const HairFigure& f : hair_figures) {
    figs::clear();
    f.build();
    figs::admit(prover::full_rule_list());
    prover::v_expert(so::nil(), 20);
    soundness::Report report;
    soundness::check_table(report);
    EXPECT_EQ(report.false_lines, std::vector<std::string>{}) << f.name;
    if (f.never) {
      EXPECT_FALSE(deduced(f.never())) << f.name;
    }
  }
}

}  // namespace
