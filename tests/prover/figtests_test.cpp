// The tests of the figure that read coordinates: orientation, direction,
// right angle; triangles, angle decomposition, alternate and corresponding
// angles; vertical angles and quadrilaterals.
#include <gtest/gtest.h>

#include "common/facts.h"
#include "prover/figtests.h"
#include "prover/recognise.h"
#include "prover_support.h"
#include "prover/tables.h"

namespace {

using namespace ptest;
using so::h;
using so::w;

template <class Form>
std::string solutions(Form&& form) {
  std::vector<Term> out;
  form([&](const Term& t) {
    out.push_back(t);
    return false;
  });
  return text(out);
}
template <class Form>
std::string pair_solutions(Form&& form) {
  std::string out;
  form([&](const Term& a, const Term& b) {
    out += out.empty() ? "" : " ";
    out += brief(a) + brief(b);
    return false;
  });
  return out;
}

Term A = N("A"), B = N("B"), C = N("C"), D = N("D"), E = N("E"), F = N("F"), S = N("S"), T = N("T"), X = N("X"),
     Y = N("Y"), Z = N("Z");

class Figure : public Config {};

TEST_F(Figure, TurningSenseAtTheThreshold) {
  place("A", 0, 0);
  place("B", 10, 0);
  const struct {
    double x, y;
    bool abc, cba;
  } cases[] = {
      {0, -10, true, false},     // above A on the screen: counter-clockwise
      {0, 10, false, true},      // below
      {20, 0.005, false, false}, // almost on the line: turns neither way
  };
  for (const auto& c : cases) {
    prover::configuration_facts().punkt2.remove_all([](const fact::punkt2& p) { return p.point == N("C"); });
    place("C", c.x, c.y);
    EXPECT_EQ(prover::ltripel(A, B, C), c.abc) << c.x << "," << c.y;
    EXPECT_EQ(prover::ltripel(C, B, A), c.cba) << c.x << "," << c.y;
  }
  clear();
  place("A", 0, 0);
  place("B", 1, 0);
  place("C", 0, -0.1);  // doubled area exactly -0.1: fails
  place("D", 0, -0.2);
  EXPECT_FALSE(prover::ltripel(A, B, C));
  EXPECT_TRUE(prover::ltripel(A, B, D));
  EXPECT_FALSE(prover::ltripel(A, B, X));  // no position
  EXPECT_FALSE(prover::ltripel(A, A, D));
  EXPECT_EQ(solutions([](auto e) { return prover::ltripel_third(A, B, e); }), "D");
  EXPECT_EQ(solutions([](auto e) { return prover::ltripel_second(A, D, e); }), "B");
  EXPECT_EQ(solutions([](auto e) { return prover::ltripel_first(B, D, e); }), "A");  // C, B, D: exactly -0.1
}

TEST_F(Figure, AllCounterClockwiseTriplesInTableOrder) {
  place("A", 0, 0);
  place("B", 10, 0);
  place("C", 0, -10);
  std::string out;
  prover::ltripel_all([&](const Term& a, const Term& b, const Term& c) {
    out += brief(a) + brief(b) + brief(c) + " ";
    return false;
  });
  EXPECT_EQ(out, "ABC BCA CAB ");
  // Both counter-clockwise, both clockwise, mixed.
  place("D", 0, 0);
  place("E", 0, 10);
  place("F", 10, 0);
  EXPECT_TRUE(prover::gls_tripel(A, B, C, D, E, F));
  EXPECT_TRUE(prover::gls_tripel(C, B, A, F, E, D));
  EXPECT_FALSE(prover::gls_tripel(A, B, C, F, E, D));
  EXPECT_FALSE(prover::gls_tripel(A, B, C, A, B, B));
  // Counter-clockwise pairs before clockwise ones.
  EXPECT_EQ(pair_solutions([](auto e) { return prover::gls_tripel_cf(A, B, D, F, e); }), "CC EE");
  EXPECT_EQ(solutions([](auto e) { return prover::gls_tripel_f(C, B, A, F, D, e); }), "C");
}

TEST_F(Figure, DirectionsAndRightAngles) {
  const struct {
    double a[2], b[2], c[2], d[2];
    bool same;
  } rays[] = {
      {{0, 0}, {10, 0}, {5, 0}, {20, 0}, true},
      {{0, 0}, {10, 0}, {20, 0}, {5, 0}, false},
      {{0, 0}, {0, 10}, {5, 3}, {5, 8}, true},  // vertical: the y components decide
      {{0, 0}, {0, 10}, {5, 8}, {5, 3}, false},
      {{0, 0}, {10, 0}, {0, 0}, {10, 1}, false},  // cross product 10
      {{0, 0}, {10, 0}, {0, 0}, {10, -1}, true},  // cross product -10 passes the guard
      {{0, 0}, {1, 0}, {0, 0}, {1, 0.1}, false},  // exactly 0.1
      {{0, 0}, {1, 0}, {0, 0}, {1, 0.099}, true},
      {{0, 0}, {0, 0}, {0, 0}, {0, 0}, false},    // no direction
  };
  for (const auto& r : rays) {
    clear();
    place("A", r.a[0], r.a[1]);
    place("B", r.b[0], r.b[1]);
    place("C", r.c[0], r.c[1]);
    place("D", r.d[0], r.d[1]);
    EXPECT_EQ(prover::glger(h(A, B), h(C, D)), r.same) << r.c[0] << "," << r.c[1] << " " << r.d[0] << "," << r.d[1];
  }
  EXPECT_FALSE(prover::glger(so::g(A, B), h(C, D)));
  const struct {
    double a[2], b[2];
    bool right;
  } angles[] = {
      {{10, 0}, {0, 10}, true},
      {{100, 0}, {0.00009, 100}, true},  // cosine 9e-7 on legs of 100
      {{100, 0}, {0.00011, 100}, false},  // just above it
      {{10, 0}, {0.000009, 10}, true},   // cosine 9e-7 on legs of 10
      {{10, 0}, {0.001, 10}, false},     // dot product below 0.01, but cosine 1e-4: right before
      {{0.1, 0}, {0.1, 10}, false},      // 0.1 * 0.1: above 0.01
      {{10, 0}, {0.002, 10}, false},
      {{0.00005, 0}, {0, 10}, false},    // a leg too short to tell a direction
      {{0, 0}, {5, 5}, false},           // an arm point on the vertex: no direction
  };
  for (const auto& c : angles) {
    clear();
    place("S", 0, 0);
    place("A", c.a[0], c.a[1]);
    place("B", c.b[0], c.b[1]);
    EXPECT_EQ(prover::rechterwi(w(A, S, B)), c.right) << c.b[0];
  }
  EXPECT_FALSE(prover::rechterwi(h(A, S)));
}

TEST_F(Figure, TrianglesOfTheFigure) {
  join("A", "B");
  join("B", "C");
  join("C", "A");
  EXPECT_TRUE(prover::dreieck(A, B, C));
  EXPECT_EQ(solutions([](auto e) { return prover::dreieck_third(A, B, e); }), "C");
  row("ABE");
  int ways = 0;
  prover::dreieck_each(A, B, C, [&] {
    ++ways;
    return false;
  });
  EXPECT_EQ(ways, 2);  // A and B are joined twice
  // Candidates C, A, A, E: A repeats a vertex, E lies on the row of A and B.
  EXPECT_EQ(solutions([](auto e) { return prover::dreieck_third(A, B, e); }), "C C");
  EXPECT_FALSE(prover::dreieck(A, B, E));
  EXPECT_FALSE(prover::dreieck(A, B, A));
  EXPECT_FALSE(prover::dreieck(A, A, C));
}

class Decomposition : public Config {
 protected:
  void SetUp() override {
    Config::SetUp();
    place("S", 0, 0);
    place("Y", 40, 0);    // right
    place("Z", 0, -40);   // up on the screen
    place("X", 30, -30);  // up and to the right, inside Y-S-Z
    place("O", -30, 30);  // down and to the left, inside the opposite angle
    place("Q", 40, -0.001);  // next to S-Y
    join("S", "X");
    join("S", "Z");
    join("S", "O");
    join("S", "Q");
  }
  Term O = N("O"), Q = N("Q");
};

TEST_F(Decomposition, TheRayLiesBetweenTheArms) {
  EXPECT_TRUE(prover::wizerl(S, X, Y, S, Z));
  EXPECT_FALSE(prover::wizerl(S, X, Z, S, Y));  // S-Y, now the second arm, is not joined
  join("S", "Y");
  EXPECT_TRUE(prover::wizerl(S, X, Z, S, Y));  // the other clause
  EXPECT_TRUE(prover::wizerl(S, O, Y, S, Z));  // inside the vertically opposite angle
  EXPECT_FALSE(prover::wizerl(S, Q, Y, S, Z));
  EXPECT_FALSE(prover::wizerl(S, X, Y, X, Z));  // the fourth point must be the vertex
  prover::configuration_facts().str.remove_all([&](const fact::str& s) { return s.b == Z; });
  EXPECT_FALSE(prover::wizerl(S, X, Y, S, Z));  // S-Z not joined
}

TEST_F(Decomposition, WantedArmsAndRays) {
  // Z wanted: points joined to S that S-X reaches counter-clockwise beyond it.
  // O lies on the line through S and X.
  EXPECT_EQ(solutions([&](auto e) { return prover::wizerl_z(S, X, Y, S, e); }), "Z");
  // X wanted: the points of clause 1's sense come first, whatever their table places.
  EXPECT_EQ(solutions([&](auto e) { return prover::wizerl_x(S, Y, S, Z, e); }), "X O");
  join("S", "Y");
  EXPECT_EQ(solutions([&](auto e) { return prover::wizerl_x(S, Z, S, Y, e); }), "O X");
  row("YSZ");  // the arms on one row: no split
  EXPECT_EQ(solutions([&](auto e) { return prover::wizerl_x(S, Y, S, Z, e); }), "");
}

// Two lines P1-S-Q1 and P2-T-Q2 cut by the transversal through S and T, T
// below S on the screen; P1, P2 left of it, Q1, Q2 right.
class Transversal : public Config {
 protected:
  void SetUp() override {
    Config::SetUp();
    place("S", 100, 100);
    place("T", 100, 200);
    place("P", 50, 100);   // P1
    place("Q", 150, 100);  // Q1
    place("U", 50, 200);   // P2
    place("V", 150, 200);  // Q2
  }
  Term P1 = N("P"), Q1 = N("Q"), P2 = N("U"), Q2 = N("V");
};

TEST_F(Transversal, AlternateAnglesAtASegment) {
  join("S", "T");
  EXPECT_TRUE(prover::wwpaar(Q1, S, T, P2, T, S));
  EXPECT_TRUE(prover::wwpaar(P1, S, T, Q2, T, S));
  EXPECT_FALSE(prover::wwpaar(Q1, S, T, Q2, T, S));  // on one side
  EXPECT_FALSE(prover::stwpaar(Q1, S, T, Q2, T, S));
  EXPECT_FALSE(prover::wwpaar(Q1, S, T, P2, S, S));
  EXPECT_EQ(pair_solutions([&](auto e) { return prover::wwpaar_bd(Q1, S, P2, T, e); }), "TS");
}

TEST_F(Transversal, AnglesAlongARowThroughBothVertices) {
  place("F", 100, 50);
  place("E", 100, 250);
  row("FSTE");
  EXPECT_TRUE(prover::stwpaar(Q1, S, T, Q2, T, N("E")));
  EXPECT_TRUE(prover::stwpaar(Q1, S, N("E"), Q2, T, N("E")));
  EXPECT_FALSE(prover::stwpaar(Q1, S, T, P2, T, N("E")));
  EXPECT_TRUE(prover::wwpaar(Q1, S, N("F"), P2, T, N("E")));  // the outer pair
  EXPECT_EQ(solutions([&](auto e) { return prover::stwpaar_d(Q1, S, T, Q2, T, e); }), "E");
  EXPECT_EQ(solutions([&](auto e) { return prover::wwpaar_d(Q1, S, T, P2, T, e); }), "S F");
  EXPECT_EQ(pair_solutions([&](auto e) { return prover::wwpaar_bd(Q1, S, P2, T, e); }), "TS TF ES EF FE");
  // Corresponding pairs: both arms down the transversal, then both up.
  EXPECT_EQ(pair_solutions([&](auto e) { return prover::stwpaar_bd(Q1, S, Q2, T, e); }), "TE EE FS FF");
}

TEST_F(Figure, VerticalAnglesWhereRowsCross) {
  // The point order reads the positions of the point objects.
  for (const char* p : {"A", "S", "C", "E", "B", "D"}) facts().picture.obj.add({p, so::punkt(), ao::p(0, 0)});
  auto put = [](const char* p, double x, double y) {
    facts().picture.obj.remove_all([&](const fact::obj& o) { return o.name == p; });
    facts().picture.obj.add({p, so::punkt(), ao::p(x, y)});
  };
  put("A", 0, 0);
  put("B", 5, 15);
  place("A", 0, 0);
  place("S", 10, 10);
  place("C", 20, 20);
  place("E", 30, 30);
  place("B", 5, 15);
  place("D", 15, 5);
  row("BSD");
  row("ASCE");  // second in the table, but its first point comes first
  std::vector<std::string> out;
  prover::swpaar_nd([&](const Term& w1, const Term& w2) {
    out.push_back(brief(w1) + "=" + brief(w2));
    return false;
  });
  EXPECT_EQ(out, (std::vector<std::string>{"w(A,S,B)=w(C,S,D)", "w(A,S,D)=w(C,S,B)", "w(A,S,B)=w(E,S,D)",
                                           "w(A,S,D)=w(E,S,B)"}));
  clear();
  put("A", 0, 0);
  put("S", 10, 10);
  put("C", 20, 20);
  put("D", 15, 5);
  put("E", 20, 0);
  row("ASC");
  row("SDE");  // S is the first point of the second row
  EXPECT_FALSE(prover::swpaar_nd([](const Term&, const Term&) { return true; }));
}

TEST_F(Figure, Quadrilaterals) {
  place("A", 0, 0);
  place("B", 100, 0);
  place("C", 100, -100);
  place("D", 0, -100);
  join("A", "B");
  join("B", "C");
  join("C", "D");
  join("D", "A");
  EXPECT_TRUE(prover::viereck(A, B, C, D));
  EXPECT_TRUE(prover::viereck(D, C, B, A));
  EXPECT_FALSE(prover::viereck(A, C, B, D));  // crosses itself
  prover::configuration_facts().str.remove_all([&](const fact::str& s) { return s.a == C; });
  EXPECT_FALSE(prover::viereck(A, B, C, D));
}

}  // namespace
