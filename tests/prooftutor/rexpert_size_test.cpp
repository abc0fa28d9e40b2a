// The premise lists of the angle-size and segment-length rules, over all
// goal forms and before the premise check, in their orders.
#include "rexpert_support.h"

namespace {

using rtest::join;
using rtest::place;
using rtest::row;
using so::s;
using so::w;

class SizeRules : public rtest::Expert {};

// A square B C D A with its four sides joined.
void square() {
  place("A", 100, 100);
  place("B", 100, 300);
  place("C", 300, 300);
  place("D", 300, 100);
  join("A", "B");
  join("B", "C");
  join("C", "D");
  join("D", "A");
}

void triangle() {
  place("A", 100, 300);
  place("B", 300, 300);
  place("C", 200, 120);
  join("A", "B");
  join("B", "C");
  join("C", "A");
}

// An equilateral triangle A B C with its medians A S D, B S E, C S F through the centroid S.
void centroid() {
  place("A", 300, 100);
  place("B", 127, 400);
  place("C", 473, 400);
  place("S", 300, 300);
  place("D", 300, 400);
  place("E", 386.5, 250);
  place("F", 213.5, 250);
  row("ASD");
  row("BSE");
  row("CSF");
}

TEST_F(SizeRules, AngleRules) {
  const Term A = this->A, B = this->B, C = this->C, D = this->D, S = this->S;
  auto none = [] {};
  rtest::check_lists({
      {"w_orth", w(A, B, C), none, {"[ortho_rel(g(A,B),g(B,C))]"}},
      {"w_orth", s(A, B), none, {}},
      // X beyond B seen from A; no row through C and B, so the swapped form gives nothing
      {"w_nw", w(A, B, C), [] { row("ABX"); }, {"[w(C,B,X)]"}},
      {"w_nw", w(A, B, C), [] {}, {}},
      // every point for each of the two forms, the goal's own points included,
      // but none that makes an angle with a leg of no length or with one point
      // on both legs
      {"w_pgr", w(A, B, C), square,
       {"[parallelogramm(A,B,C,A),w(B,C,A)]", "[parallelogramm(A,B,C,D),w(B,C,D)]",
        "[parallelogramm(C,B,A,C),w(B,A,C)]", "[parallelogramm(C,B,A,D),w(B,A,D)]"}},
      {"w_gw", w(A, B, C), square, {"[par_rel(g(C,D),g(B,A)),w(B,C,D)]", "[par_rel(g(A,D),g(B,C)),w(B,A,D)]"}},
      {"w_sw", w(A, B, C), [] { row("ABXY"), row("CBZ"); }, {"[w(X,B,Z)]", "[w(Y,B,Z)]"}},
      {"w_dr", w(A, B, C), triangle, {"[w(B,C,A),w(C,A,B)]"}},
      {"w_dr", w(A, B, C), [] { join("A", "B"), join("B", "C"); }, {}},
      {"w_glschd", w(A, B, C), triangle, {"[kgr(s(A,B),s(A,C)),w(C,A,B)]"}},
      {"w_glschd", w(A, B, C), [] { join("A", "B"), join("B", "C"); }, {}},
      // a leg that ends at the vertex makes no angle of a triangle
      {"w_glschd", w(D, A, A), square, {}},
      {"w_glschd", w(A, A, D), square, {}},
      {"w_dr", w(D, A, A), square, {}},
      {"w_glsdr", w(A, B, C), triangle,
       {"[kgr(s(A,B),s(B,C)),kgr(s(B,C),s(C,A))]", "[kgr(s(C,A),s(A,B)),kgr(s(A,B),s(B,C))]",
        "[kgr(s(B,C),s(C,A)),kgr(s(C,A),s(A,B))]"}},
      // the side A B also on a row: each section once for each way it is confirmed
      {"w_glsdr", w(A, B, C), [] { triangle(), row("ABX"), place("X", 400, 300); },
       {"[kgr(s(A,B),s(B,C)),kgr(s(B,C),s(C,A))]", "[kgr(s(A,B),s(B,C)),kgr(s(B,C),s(C,A))]",
        "[kgr(s(C,A),s(A,B)),kgr(s(A,B),s(B,C))]", "[kgr(s(C,A),s(A,B)),kgr(s(A,B),s(B,C))]",
        "[kgr(s(B,C),s(C,A)),kgr(s(C,A),s(A,B))]", "[kgr(s(B,C),s(C,A)),kgr(s(C,A),s(A,B))]"}},
      // the other angles of the triangle, never the goal itself
      {"w_wk", w(A, B, C), triangle,
       {"[kgr(w(A,B,C),w(B,A,C)),w(B,A,C)]", "[kgr(w(A,B,C),w(A,C,B)),w(A,C,B)]",
        "[kgr(w(A,B,C),w(B,C,A)),w(B,C,A)]", "[kgr(w(A,B,C),w(C,A,B)),w(C,A,B)]"}},
      // at the centroid only the median through F lies inside the angle A S B: the ray
      // to C passes the orientation test but lies in the vertically opposite angle
      {"w_wz", w(A, S, B), centroid, {"[w(A,S,F),w(F,S,B)]", "[w(B,S,F),w(F,S,A)]"}},
      {"w_wh", w(A, S, B), centroid, {}},
      // C inside the angle A B X: the whole and the rest
      {"w_wz", w(A, B, C), [] { square(), join("B", "D"); }, {"[w(A,B,D),w(D,B,C)]", "[w(C,B,D),w(D,B,A)]"}},
      {"w_wz", w(A, B, D), [] { square(), join("B", "D"); }, {"[w(A,B,C),w(D,B,C)]"}},
      {"w_wh", w(A, B, D), [] { square(), join("B", "D"); }, {"[kgr(w(A,B,D),w(D,B,C)),w(A,B,C)]"}},
  });
}

TEST_F(SizeRules, SegmentRules) {
  const Term A = this->A, B = this->B, C = this->C;
  auto abc = [] { row("ABC"); };
  rtest::check_lists({
      {"s_sk", s(A, B), [] { join("X", "Y"); }, {"[kgr(s(A,B),s(X,Y)),s(X,Y)]", "[kgr(s(A,B),s(Y,X)),s(Y,X)]"}},
      {"s_sk", s(A, B), [] { join("A", "B"); }, {}},
      {"s_sz", s(A, B), abc, {"[s(A,C),s(B,C)]"}},
      {"s_sz", s(A, C), abc, {"[s(A,B),s(B,C)]"}},
      {"s_sz", s(B, C), abc, {"[s(A,C),s(A,B)]"}},
      {"s_sz", s(A, B), [] { join("A", "B"); }, {}},
      {"s_mp", s(A, B), abc, {"[kgr(s(A,B),s(B,C)),s(A,C)]"}},
      {"s_mp", s(B, A), abc, {"[kgr(s(A,B),s(B,C)),s(A,C)]"}},
      {"s_mp", so::l(A, B), abc, {}},
      {"s_sz", w(A, B, C), abc, {}},
  });
}

}  // namespace
