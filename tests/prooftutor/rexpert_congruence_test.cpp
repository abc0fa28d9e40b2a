// The goal forms and premise lists of the rules for congruent segments and
// congruent angles, before the premise check, in their orders; the split
// angles of wk_wz and the halves of a diagonal of sk_pgrmp on figures where
// congruent parts do not make congruent wholes.
#include <cmath>

#include "rexpert_support.h"

namespace {

using rtest::join;
using rtest::place;
using rtest::row;
using so::kgr;
using so::s;
using so::w;

class CongruenceRules : public rtest::Expert {};

// A convex quadrilateral A B C D with its sides joined; its diagonals cross in M.
void parallelogram() {
  place("A", 100, 300);
  place("B", 400, 300);
  place("C", 450, 100);
  place("D", 150, 100);
  place("M", 275, 200);
  join("A", "B");
  join("B", "C");
  join("C", "D");
  join("D", "A");
  row("AMC");
  row("BMD");
}

// Rays from B to A (90 degrees), X (30) and C (0), and from E to D (90), Y (30)
// and F: at F_DEGREES 0 the free legs lie on opposite sides of E Y as they do at B,
// at 60 on one side.
void split_angles(double f_degrees) {
  const double r = 200, rad = f_degrees * std::acos(-1.0) / 180;
  place("B", 100, 300);
  place("A", 100, 100);
  place("X", 273.2, 200);
  place("C", 300, 300);
  place("E", 600, 300);
  place("D", 600, 100);
  place("Y", 773.2, 200);
  place("F", 600 + r * std::cos(rad), 300 - r * std::sin(rad));
  for (const char* p : {"A", "X", "C"}) join("B", p);
  for (const char* p : {"D", "Y", "F"}) join("E", p);
}

TEST_F(CongruenceRules, GoalForms) {
  const Term segs = kgr(s(A, B), s(C, D)), angs = kgr(w(A, S, B), w(C, this->R, D));
  using V = std::vector<std::string>;
  EXPECT_EQ(rtest::forms("sk_mp", segs), (V{"kgr(s(A,B),s(C,D))", "kgr(s(A,B),s(D,C))", "kgr(s(B,A),s(C,D))",
                                           "kgr(s(B,A),s(D,C))"}));
  EXPECT_EQ(rtest::forms("sk_pgr", segs), (V{"kgr(s(A,B),s(C,D))", "kgr(s(A,B),s(D,C))"}));
  EXPECT_EQ(rtest::forms("sk_pgr", kgr(s(A, B), w(A, B, C))), (V{"kgr(s(A,B),w(A,B,C))"}));
  EXPECT_EQ(rtest::forms("wk_nw", angs), (V{"kgr(w(A,S,B),w(C,R,D))", "kgr(w(A,S,B),w(D,R,C))",
                                            "kgr(w(B,S,A),w(C,R,D))", "kgr(w(B,S,A),w(D,R,C))"}));
  EXPECT_EQ(rtest::forms("wk_wz", angs), (V{"kgr(w(A,S,B),w(C,R,D))", "kgr(w(A,S,B),w(D,R,C))"}));
  EXPECT_TRUE(rtest::forms("wk_dk", segs).empty());
  EXPECT_EQ(rtest::forms("wk_orth", segs), V{"kgr(s(A,B),s(C,D))"});
  EXPECT_EQ(rtest::forms("wk_wk", s(A, B)), V{"s(A,B)"});
  EXPECT_TRUE(rtest::forms("sk_wk", s(A, B)).empty());

  // With the points A and X on the first angle's first leg (a = 2), one point on each other leg.
  row("SAX");
  const Term goal = kgr(w(A, S, B), w(C, this->R, D));
  const std::pair<const char*, std::size_t> counts[] = {
      {"wk_dk", 4},  {"wk_dr", 4},  {"wk_sk", 8},   {"wk_pgr", 8},  {"wk_sw", 2},   {"wk_wz", 2},
      {"wk_nw", 4},  {"wk_ww", 4},  {"wk_stw", 4},  {"wk_orth", 1}, {"wk_wgl", 1},  {"wk_wk", 1},
  };
  for (const auto& [rule, n] : counts) EXPECT_EQ(rtest::forms(rule, goal).size(), n) << rule;
}

TEST_F(CongruenceRules, SegmentRules) {
  const Term A = this->A, B = this->B, C = this->C, D = this->D, M = this->M, X = this->X;
  auto none = [] {};
  rtest::check_lists({
      {"sk_wk", kgr(s(A, B), s(C, D)), parallelogram, {}},
      {"sk_pgrmp", kgr(s(A, B), s(C, D)), parallelogram, {}},
      {"sk_mp", kgr(s(A, B), s(C, D)), parallelogram, {}},
      // triangles on A B and C D, then on A B and D C
      {"sk_dk", kgr(s(A, B), s(C, D)), [] { join("A", "X"), join("B", "X"), join("C", "Y"), join("D", "Y"); },
       {"[kgr(dr(A,B,X),dr(C,D,Y))]", "[kgr(dr(A,B,X),dr(D,C,Y))]"}},
      {"sk_pgr", kgr(s(A, B), s(D, C)), parallelogram, {"[parallelogramm(A,B,C,D)]"}},
      {"sk_pgr", kgr(s(B, A), s(C, D)), parallelogram, {"[parallelogramm(B,A,D,C)]"}},
      {"sk_wk", kgr(s(B, A), s(D, A)), parallelogram, {"[kgr(w(A,B,D),w(B,D,A))]"}},
      // M halves both diagonals: A D C B is the same parallelogram from the other side
      {"sk_pgrmp", kgr(s(A, M), s(M, C)), parallelogram, {"[parallelogramm(A,B,C,D)]", "[parallelogramm(A,D,C,B)]"}},
      // B is no point of the diagonal A C: A B = B C does not follow
      {"sk_pgrmp", kgr(s(A, B), s(B, C)), parallelogram, {}},
      // X halves no diagonal, though it lies on one
      {"sk_pgrmp", kgr(s(A, X), s(X, C)), [] { parallelogram(), place("X", 337.5, 250), row("BXMD"); }, {}},
            // the pieces in each of the four end orders
      {"sk_sz", kgr(s(A, B), s(C, D)), [] { row("AXB"), row("CYD"); },
       {"[kgr(s(A,X),s(C,Y)),kgr(s(X,B),s(Y,D))]", "[kgr(s(A,X),s(D,Y)),kgr(s(X,B),s(Y,C))]",
        "[kgr(s(B,X),s(C,Y)),kgr(s(X,A),s(Y,D))]", "[kgr(s(B,X),s(D,Y)),kgr(s(X,A),s(Y,C))]"}},
      {"sk_mp", kgr(s(A, M), s(M, B)), none, {"[mp(M,s(A,B))]"}},
      {"sk_sgl", kgr(s(A, B), s(C, D)),
       [&] { rtest::node(s(A, B), so::z(2.0)), rtest::node(s(B, A), so::z(2.0)), rtest::node(s(D, C), so::z(2.0)); },
       {"[s(A,B),s(C,D)]"}},
      {"sk_sgl", kgr(s(A, B), s(C, D)), [&] { rtest::node(s(A, B)), rtest::node(s(C, D)); }, {}},
      {"sk_sk", kgr(s(A, B), s(C, D)), [] { join("A", "B"), join("D", "C"), join("E", "F"); },
       {"[kgr(s(A,B),s(E,F)),kgr(s(E,F),s(C,D))]", "[kgr(s(A,B),s(F,E)),kgr(s(F,E),s(C,D))]"}},
  });
}

TEST_F(CongruenceRules, AngleRules) {
  const Term A = this->A, B = this->B, C = this->C, D = this->D, E = this->E, F = this->F;
  auto triangle = [] { join("A", "B"), join("B", "C"), join("C", "A"); };
  rtest::check_lists({
      {"wk_sk", kgr(w(B, C, A), w(A, B, C)), [] {}, {"[kgr(s(A,C),s(A,B))]"}},
      {"wk_sk", kgr(w(A, B, C), w(C, B, A)), [] {}, {}},
      {"wk_dk", kgr(w(A, B, C), w(C, B, A)), triangle, {}},
      {"wk_dk", kgr(w(A, B, C), w(D, E, F)), [] { join("A", "C"); }, {}},
      {"wk_dr", kgr(w(A, B, C), w(D, E, F)), [] { join("A", "C"), join("F", "D"); },
       {"[kgr(w(B,C,A),w(E,F,D)),kgr(w(C,A,B),w(F,D,E))]", "[kgr(w(B,C,A),w(E,D,F)),kgr(w(C,A,B),w(D,F,E))]"}},
      {"wk_dr", kgr(w(A, B, C), w(D, E, F)), [] { join("A", "C"); }, {}},
      {"wk_sw", kgr(w(A, B, C), w(D, B, F)), [] { row("ABD"), row("CBF"); }, {"[]"}},
      {"wk_sw", kgr(w(A, B, C), w(D, E, F)), [] { row("ABD"), row("CBF"); }, {}},
      {"wk_pgr", kgr(w(A, B, C), w(C, D, A)), [] {}, {"[parallelogramm(A,B,C,D)]", "[parallelogramm(C,B,A,D)]"}},
      // the adjacent angles beyond B and E, Y fastest
      {"wk_nw", kgr(w(A, B, C), w(D, E, F)), [] { row("ABXY"), row("DEZ"); },
       {"[kgr(w(C,B,X),w(F,E,Z))]", "[kgr(w(C,B,Y),w(F,E,Z))]"}},
      {"wk_orth", kgr(w(A, B, C), w(D, E, F)), [] {},
       {"[ortho_rel(g(A,B),g(C,B)),ortho_rel(g(D,E),g(F,E))]"}},
      {"wk_wgl", kgr(w(A, B, C), w(D, E, F)), [&] { rtest::node(w(C, B, A), so::z(40.0)), rtest::node(w(D, E, F), so::z(40.0)); },
       {"[w(A,B,C),w(D,E,F)]"}},
      {"wk_wgl", kgr(w(A, B, C), w(D, E, F)), [&] { rtest::node(w(A, B, C), so::z(40.0)), rtest::node(w(D, E, F), so::z(40.00001)); },
       {}},
      // the third angle of the triangle; never a goal angle, nor a null angle
      // with one point on both legs
      {"wk_wk", kgr(w(A, B, C), w(B, C, A)), triangle,
       {"[kgr(w(A,B,C),w(B,A,C)),kgr(w(B,A,C),w(B,C,A))]", "[kgr(w(A,B,C),w(C,A,B)),kgr(w(C,A,B),w(B,C,A))]"}},
      // the first admissible pair of neighbours, its parts lying alike at both vertices
      {"wk_wz", kgr(w(A, B, C), w(D, E, F)), [] { split_angles(0); },
       {"[kgr(w(A,B,X),w(D,E,Y)),kgr(w(X,B,C),w(Y,E,F))]", "[kgr(w(A,B,X),w(F,E,Y)),kgr(w(X,B,C),w(Y,E,D))]"}},
      // at E both free legs lie on one side of E Y: A B C is a sum of the parts, D E F a difference
      {"wk_wz", kgr(w(A, B, C), w(D, E, F)), [] { split_angles(60); }, {}},
  });
}

}  // namespace
