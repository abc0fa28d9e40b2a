// The premise lists of the rules for parallels, perpendiculars,
// parallelograms and congruent triangles, over all goal forms and before the
// premise check, in their orders.
#include "rexpert_support.h"

namespace {

using rtest::join;
using rtest::place;
using rtest::row;
using so::g;
using so::kgr;
using so::s;
using so::w;

class RelationRules : public rtest::Expert {};

// The parallels A B and C D, the transversal B D; A and C on opposite sides of it.
void alternate() {
  place("A", 100, 100);
  place("B", 300, 100);
  place("C", 400, 300);
  place("D", 200, 300);
  join("A", "B");
  join("C", "D");
  join("B", "D");
}

// The parallels A B and C D, the transversal through B, D and X; A and C on one side of it.
void corresponding() {
  place("A", 100, 100);
  place("B", 300, 100);
  place("C", 100, 300);
  place("D", 300, 300);
  place("X", 300, 400);
  row("BDX");
}

// A convex quadrilateral A B C D with its sides joined and its diagonals crossing in M.
void quadrilateral(bool diagonals) {
  place("A", 100, 300);
  place("B", 400, 300);
  place("C", 450, 100);
  place("D", 150, 100);
  join("A", "B");
  join("B", "C");
  join("C", "D");
  join("D", "A");
  if (diagonals) {
    place("M", 275, 200);
    row("AMC");
    row("BMD");
  }
}

TEST_F(RelationRules, ParallelsAndPerpendiculars) {
  const Term A = this->A, B = this->B, C = this->C, D = this->D;
  const Term AB = g(A, B), CD = g(C, D);
  auto none = [] {};
  rtest::check_lists({
      // every line of the figure, the goal's own included
      {"par_orth", so::par_rel(AB, CD), [] { join("A", "B"), row("EFG"); },
       {"[ortho_rel(g(A,B),g(A,B)),ortho_rel(g(A,B),g(C,D))]", "[ortho_rel(g(A,B),g(E,F)),ortho_rel(g(E,F),g(C,D))]"}},
      {"par_orth", so::par_rel(AB, CD), none, {}},
      {"par_orth", so::ortho_rel(AB, CD), [] { join("A", "B"); }, {}},
      {"par_pgr", so::par_rel(AB, CD), none,
       {"[parallelogramm(A,B,C,D)]", "[parallelogramm(A,B,D,C)]", "[parallelogramm(B,A,C,D)]",
        "[parallelogramm(B,A,D,C)]", "[parallelogramm(C,D,A,B)]", "[parallelogramm(D,C,A,B)]",
        "[parallelogramm(C,D,B,A)]", "[parallelogramm(D,C,B,A)]"}},
      {"par_ww", so::par_rel(AB, CD), alternate, {"[kgr(w(A,B,D),w(C,D,B))]"}},
      {"par_ww", so::par_rel(AB, CD), corresponding, {}},
      {"par_stw", so::par_rel(AB, CD), corresponding, {"[kgr(w(A,B,D),w(C,D,X))]"}},
      {"par_ww", so::ortho_rel(AB, CD), alternate, {}},
      {"orth_par", so::ortho_rel(AB, CD), [] { join("E", "F"); },
       {"[par_rel(g(A,B),g(E,F)),ortho_rel(g(E,F),g(C,D))]", "[par_rel(g(C,D),g(E,F)),ortho_rel(g(E,F),g(A,B))]"}},
      {"orth_par", so::par_rel(AB, CD), [] { join("E", "F"); }, {}},
      // only a node of exactly z(90.0) counts, whatever the order of its arms
      {"orth_w", so::ortho_rel(g(B, A), g(B, D)),
       [&] {
         rtest::node(w(A, B, D), so::z(89.9));
         rtest::node(w(A, B, D), so::sum(so::z(45.0), so::z(45.0)));
         rtest::node(w(D, B, A), so::z(90.0));
       },
       {"[w(A,B,D)]", "[w(D,B,A)]"}},
      {"orth_w", so::ortho_rel(g(B, A), g(B, D)), [&] { rtest::node(w(A, B, D), so::z(89.9)); }, {}},
      // B between C and D on a row: the two angles the first line makes there
      {"orth_wk", so::ortho_rel(g(A, B), g(C, D)), [] { row("CBD"); },
       {"[kgr(w(A,B,C),w(A,B,D))]", "[kgr(w(A,B,D),w(A,B,C))]"}},
      {"orth_wk", so::ortho_rel(g(A, B), g(C, D)), [] { row("BCD"); }, {}},
  });
}

TEST_F(RelationRules, Parallelograms) {
  const Term A = this->A, B = this->B, C = this->C, D = this->D;
  const Term abcd = so::parallelogramm(A, B, C, D);
  rtest::check_lists({
      {"pgr_par", abcd, [] {}, {}},  // no quadrilateral on the figure
      {"pgr_par", abcd, [] { quadrilateral(false); }, {"[par_rel(g(A,B),g(D,C)),par_rel(g(B,C),g(A,D))]"}},
      {"pgr_par", so::parallelogramm(A, B, A, D), [] { quadrilateral(false); }, {}},  // a corner twice
      {"pgr_sk", abcd, [] {}, {}},
      {"pgr_sk", abcd, [] { quadrilateral(false); }, {"[kgr(s(A,B),s(D,C)),kgr(s(A,D),s(B,C))]"}},
      {"pgr_skp", abcd, [] { quadrilateral(false); },
       {"[kgr(s(A,B),s(D,C)),par_rel(g(A,B),g(D,C))]", "[kgr(s(B,C),s(A,D)),par_rel(g(B,C),g(A,D))]",
        "[kgr(s(C,D),s(B,A)),par_rel(g(C,D),g(B,A))]", "[kgr(s(D,A),s(C,B)),par_rel(g(D,A),g(C,B))]"}},
      {"pgr_skd", abcd, [] { quadrilateral(false); }, {}},
      {"pgr_skd", abcd, [] { quadrilateral(true); }, {"[kgr(s(A,M),s(C,M)),kgr(s(B,M),s(D,M))]"}},
  });
}

TEST_F(RelationRules, CongruentTriangles) {
  const Term goal = kgr(so::dr(A, B, C), so::dr(D, E, F));
  // Angle, side, angle fixes only a triangle that is not flat.
  EXPECT_TRUE(rtest::lists("dk_wsw", goal).empty());
  place("A", 100, 300);
  place("B", 300, 300);
  place("C", 200, 100);
  const std::vector<std::string> sss = rtest::lists("dk_sss", goal), sws = rtest::lists("dk_sws", goal),
                                  wsw = rtest::lists("dk_wsw", goal), ssw = rtest::lists("dk_ssw", goal);
  EXPECT_EQ(sss, std::vector<std::string>{"[kgr(s(A,B),s(D,E)),kgr(s(B,C),s(E,F)),kgr(s(C,A),s(F,D))]"});
  ASSERT_EQ(sws.size(), 3u);
  EXPECT_EQ(sws[1], "[kgr(s(B,C),s(E,F)),kgr(w(B,C,A),w(E,F,D)),kgr(s(C,A),s(F,D))]");
  ASSERT_EQ(wsw.size(), 3u);
  EXPECT_EQ(wsw[2], "[kgr(w(C,A,B),w(F,D,E)),kgr(s(A,B),s(D,E)),kgr(w(A,B,C),w(D,E,F))]");
  // At each vertex the right angle's two lists, then the angle with the side
  // opposite it where that side is the longer on the figure (AC and CB are
  // longer than AB, as long as each other), with the other side.
  ASSERT_EQ(ssw.size(), 8u);
  EXPECT_EQ(ssw[0], "[ortho_rel(g(A,B),g(B,C)),ortho_rel(g(D,E),g(E,F)),kgr(s(A,C),s(D,F)),kgr(s(A,B),s(D,E))]");
  EXPECT_EQ(ssw[2], "[kgr(s(A,C),s(D,F)),kgr(w(A,B,C),w(D,E,F)),kgr(s(A,B),s(D,E))]");
  EXPECT_EQ(ssw[4], "[ortho_rel(g(B,C),g(C,A)),ortho_rel(g(E,F),g(F,D)),kgr(s(B,A),s(E,D)),kgr(s(C,A),s(F,D))]");
  EXPECT_EQ(ssw[6], "[ortho_rel(g(C,A),g(A,B)),ortho_rel(g(F,D),g(D,E)),kgr(s(C,B),s(F,E)),kgr(s(A,B),s(D,E))]");
  EXPECT_EQ(ssw[7], "[kgr(s(C,B),s(F,E)),kgr(w(C,A,B),w(F,D,E)),kgr(s(A,B),s(D,E))]");
  // The angle at C is opposite AB, the shorter side: never asked.
  for (const std::string& l : ssw) EXPECT_EQ(l.find("w(B,C,A)"), std::string::npos) << l;
  // A right angle at H: its sides HG and HK are both shorter than GK.
  place("G", 100, 300);
  place("H", 300, 300);
  place("K", 300, 100);
  const std::vector<std::string> right = rtest::lists("dk_ssw", kgr(so::dr(so::n("G"), so::n("H"), so::n("K")), so::dr(D, E, F)));
  ASSERT_GE(right.size(), 4u);
  EXPECT_EQ(right[2], "[kgr(s(G,K),s(D,F)),kgr(w(G,H,K),w(D,E,F)),kgr(s(G,H),s(D,E))]");
  EXPECT_EQ(right[3], "[kgr(s(G,K),s(D,F)),kgr(w(G,H,K),w(D,E,F)),kgr(s(H,K),s(E,F))]");
  // The correspondence as written, never another.
  EXPECT_EQ(rtest::lists("dk_sss", kgr(so::dr(A, B, C), so::dr(E, D, F))),
            std::vector<std::string>{"[kgr(s(A,B),s(E,D)),kgr(s(B,C),s(D,F)),kgr(s(C,A),s(F,E))]"});
  // Other goals: dk_sss takes any goal as its form and rejects it; the others give no form.
  EXPECT_EQ(rtest::forms("dk_sss", kgr(s(A, B), s(C, D))), std::vector<std::string>{"kgr(s(A,B),s(C,D))"});
  EXPECT_TRUE(rtest::lists("dk_sss", kgr(s(A, B), s(C, D))).empty());
  for (const char* rule : {"dk_sws", "dk_wsw", "dk_ssw"}) {
    EXPECT_TRUE(rtest::forms(rule, kgr(so::dr(A, B, C), s(D, E))).empty()) << rule;
    EXPECT_TRUE(rtest::forms(rule, so::ortho_rel(g(A, B), g(C, D))).empty()) << rule;
  }
}

}  // namespace
