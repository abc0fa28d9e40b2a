// The configuration of reference figures built through the kernel, and the
// givens that their construction guarantees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "figure.h"
#include "prover/deduce.h"
#include "prover/konfig_build.h"
#include "prover/recognise.h"
#include "prover_support.h"
#include "prover/tables.h"

namespace {

using namespace ptest;
using so::g;
using so::n;

std::string incidences() {
  std::string out;
  for (const auto& f : prover::configuration_facts().inz) {
    out += out.empty() ? "" : " ";
    out += brief(f.point) + "@" + brief(f.object);
  }
  return out;
}
std::string point_rows() {
  std::string out;
  for (const auto& f : prover::configuration_facts().punktreihe) {
    out += out.empty() ? "" : " ";
    out += brief(Term::list(f.points));
  }
  return out;
}
std::string pairs() {
  std::string out;
  for (const auto& f : prover::configuration_facts().str) {
    out += out.empty() ? "" : " ";
    out += brief(f.a) + brief(f.b);
  }
  return out;
}
std::string positions() {
  std::string out;
  for (const auto& f : prover::configuration_facts().punkt2) {
    out += out.empty() ? "" : " ";
    out += brief(f.point);
  }
  return out;
}
std::string lines() {
  std::string out;
  for (const auto& z : facts().picture.zeile) {
    out += out.empty() ? "" : " | ";
    out += brief(z.statement);
    if (!(z.value == so::nil())) {
      out += "=";
      out += brief(z.value);
    }
    EXPECT_EQ(z.level, 0);
    EXPECT_EQ(z.rule, "vor");
    EXPECT_TRUE(z.premises.empty());
    EXPECT_EQ(z.aux, so::nil());
  }
  return out;
}
std::string origins() {
  std::string out;
  for (const auto& f : prover::configuration_facts().prot_rel) {
    out += out.empty() ? "" : " | ";
    out += brief(f.rel) + " <- " + brief(f.object) + ":" + brief(f.def);
  }
  return out;
}
// A point bound to an object, at the position given.
void bound(const std::string& name, const Term& on, double x, double y) {
  facts().picture.obj.add({name, so::punktauf(on), ao::p(x, y)});
}

class Konfig : public Config {};

TEST_F(Konfig, TriangleWithItsMediansAndCentroid) {
  testfig::pt("A", 100, 300);
  testfig::pt("B", 300, 300);
  testfig::pt("C", 160, 100);
  testfig::put("Ma", so::mp(n("B"), n("C")));
  testfig::put("Mb", so::mp(n("C"), n("A")));
  testfig::put("Mc", so::mp(n("A"), n("B")));
  testfig::put("a", g(n("A"), n("Ma")));
  testfig::put("b", g(n("B"), n("Mb")));
  testfig::put("c", g(n("C"), n("Mc")));
  testfig::put("S", so::schnp(n("a"), n("b")));
  facts().picture.obj.add({"t", so::dr(n("A"), n("B"), n("C")), ao::polya({100, 300, 300, 300, 160, 100})});
  ASSERT_TRUE(prover::konfig());
  EXPECT_EQ(positions(), "A B C S Ma Mb Mc");
  EXPECT_EQ(incidences(), "S@g(A,Ma) S@g(B,Mb) A@g(A,Ma) Ma@g(A,Ma) B@g(B,Mb) Mb@g(B,Mb) C@g(C,Mc) Mc@g(C,Mc)");
  EXPECT_EQ(point_rows(), "[C,Ma,B] [A,Mb,C] [A,Mc,B] [A,S,Ma] [Mb,S,B]");
  // The third median meets the centroid only in the drawing: the centroid was cut from the other two.
  EXPECT_EQ(pairs(), "CMc");
  EXPECT_TRUE(prover::configuration_facts().prot_rel.empty());
  ASSERT_TRUE(prover::folgere());
  EXPECT_EQ(lines(), "kgr(s(Ma,B),s(Ma,C)) | kgr(s(Mb,C),s(Mb,A)) | kgr(s(Mc,A),s(Mc,B))");
  // With the rows, each midpoint also makes a straight angle between its ends.
  ASSERT_TRUE(prover::konfig());
  ASSERT_TRUE(prover::folgere(true));
  EXPECT_EQ(lines(), "kgr(s(Ma,B),s(Ma,C)) | w(B,Ma,C)=180 | kgr(s(Mb,C),s(Mb,A)) | w(C,Mb,A)=180 | "
                     "kgr(s(Mc,A),s(Mc,B)) | w(A,Mc,B)=180");
  EXPECT_EQ(origins(),
            "kgr(s(Ma,B),s(Ma,C)) <- Ma:mp(B,C) | equ(w(B,Ma,C),180) <- Ma:mp(B,C) | kgr(s(Mb,C),s(Mb,A)) <- Mb:mp(C,A) | "
            "equ(w(C,Mb,A),180) <- Mb:mp(C,A) | kgr(s(Mc,A),s(Mc,B)) <- Mc:mp(A,B) | equ(w(A,Mc,B),180) <- Mc:mp(A,B)");
}

TEST_F(Konfig, ParallelogramWithDiagonals) {
  testfig::pt("A", 100, 300);
  testfig::pt("B", 300, 300);
  testfig::pt("C", 350, 150);
  testfig::put("l1", g(n("A"), n("B")));
  testfig::put("l2", g(n("B"), n("C")));
  testfig::put("p1", so::par(n("C"), n("l1")));
  testfig::put("p2", so::par(n("A"), n("l2")));
  testfig::put("D", so::schnp(n("p1"), n("p2")));
  testfig::put("e", g(n("A"), n("C")));
  testfig::put("f", g(n("B"), n("D")));
  testfig::put("M", so::schnp(n("e"), n("f")));
  ASSERT_TRUE(prover::konfig());
  EXPECT_EQ(positions(), "A B C D M");
  EXPECT_EQ(incidences(),
            "D@par(C,l1) D@par(A,l2) M@g(A,C) M@g(B,D) C@par(C,l1) A@par(A,l2) A@g(A,B) B@g(A,B) B@g(B,C) C@g(B,C) "
            "A@g(A,C) C@g(A,C) B@g(B,D) D@g(B,D)");
  EXPECT_EQ(point_rows(), "[A,M,C] [D,M,B]");
  EXPECT_EQ(pairs(), "DC DA AB BC");
  ASSERT_TRUE(prover::folgere());
  EXPECT_EQ(lines(), "par_rel(g(D,C),g(A,B)) | par_rel(g(D,A),g(B,C))");
  EXPECT_EQ(origins(), "par_rel(g(D,C),g(A,B)) <- D:par(C,l1) | par_rel(g(D,A),g(B,C)) <- D:par(A,l2)");
}

TEST_F(Konfig, CircleWithCentreAndTwoRadii) {
  testfig::pt("M", 200, 200);
  testfig::pt("P", 260, 200);
  testfig::put("c", so::k(n("M"), n("P")));
  bound("Q", n("c"), 200, 140);
  bound("R", n("c"), 140, 200);
  testfig::put("r1", so::s(n("M"), n("P")));
  testfig::put("r2", so::s(n("M"), n("Q")));
  ASSERT_TRUE(prover::konfig());
  EXPECT_EQ(positions(), "M P Q R");
  EXPECT_EQ(incidences(), "Q@k(M,P) R@k(M,P) P@c");
  EXPECT_EQ(point_rows(), "");  // points on a circle form no row
  EXPECT_EQ(pairs(), "MP MQ");
  ASSERT_TRUE(prover::folgere());
  EXPECT_EQ(lines(), "kgr(s(M,Q),s(M,P)) | kgr(s(M,R),s(M,P))");
  EXPECT_EQ(origins(), "kgr(s(M,Q),s(M,P)) <- Q:k(M,P) | kgr(s(M,R),s(M,P)) <- R:k(M,P)");
}

TEST_F(Konfig, FreeCircleWithAConstructedCentre) {
  facts().picture.obj.add({"c", so::kreis(), ao::k(200, 200, 60)});
  facts().picture.obj.add({"M", so::krmp(n("c")), ao::p(200, 200)});
  bound("P", n("c"), 260, 200);
  bound("Q", n("c"), 200, 140);
  bound("R", n("c"), 140, 200);
  ASSERT_TRUE(prover::konfig());
  EXPECT_EQ(positions(), "M P Q R");
  EXPECT_EQ(incidences(), "P@c Q@c R@c");
  EXPECT_EQ(point_rows(), "");
  EXPECT_EQ(pairs(), "");
  ASSERT_TRUE(prover::folgere());
  // Each pair of radii once, the later point first.
  EXPECT_EQ(lines(), "kgr(s(Q,M),s(P,M)) | kgr(s(R,M),s(P,M)) | kgr(s(R,M),s(Q,M))");
  EXPECT_EQ(origins(), "");
}

TEST_F(Konfig, ThreePointsOnAThalesCircleFormNoRow) {
  testfig::pt("A", 100, 200);
  testfig::pt("B", 300, 200);
  testfig::put("th", so::thales(n("A"), n("B")));
  bound("X", n("th"), 200, 100);
  bound("Y", n("th"), 200, 300);
  bound("Z", n("th"), 120, 160);
  bound("U", so::k(n("A"), n("B")), 300, 200);
  bound("V", so::k(n("A"), n("B")), 100, 0);
  ASSERT_TRUE(prover::konfig());
  EXPECT_EQ(point_rows(), "");
  EXPECT_EQ(pairs(), "");
  ASSERT_TRUE(prover::folgere());
  EXPECT_EQ(lines(), "ortho_rel(g(X,A),g(X,B)) | ortho_rel(g(Y,A),g(Y,B)) | ortho_rel(g(Z,A),g(Z,B)) | "
                     "kgr(s(A,U),s(A,B)) | kgr(s(A,V),s(A,B))");
}

TEST_F(Konfig, PointOnAPolygonSide) {
  testfig::pt("A", 100, 300);
  testfig::pt("B", 300, 300);
  testfig::pt("C", 300, 100);
  testfig::pt("D", 100, 100);
  testfig::put("q", so::poly({n("A"), n("B"), n("C"), n("D")}));
  bound("P", so::s(n("A"), n("B")), 200, 300);
  ASSERT_TRUE(prover::konfig());
  EXPECT_EQ(positions(), "A B C D P");
  EXPECT_EQ(incidences(), "P@s(A,B) A@s(A,B) B@s(A,B) P@s(A,B)");
  EXPECT_EQ(point_rows(), "[A,P,B]");
  EXPECT_EQ(pairs(), "BC CD DA");
  ASSERT_TRUE(prover::folgere());
  EXPECT_EQ(lines(), "");
}

TEST_F(Konfig, MidpointAndAFurtherPointOnTheLine) {
  testfig::pt("A", 100, 100);
  testfig::pt("B", 200, 100);
  testfig::put("a", g(n("A"), n("B")));
  testfig::put("M", so::mp(n("A"), n("B")));
  bound("P", n("a"), 250, 100);
  ASSERT_TRUE(prover::konfig());
  EXPECT_EQ(positions(), "A B P M");
  EXPECT_EQ(incidences(), "P@g(A,B) A@g(A,B) B@g(A,B)");
  EXPECT_EQ(point_rows(), "[A,M,B,P]");
  EXPECT_EQ(pairs(), "");
  // The same facts in the same order a second time.
  const std::string before = incidences() + point_rows() + positions();
  ASSERT_TRUE(prover::konfig());
  EXPECT_EQ(incidences() + point_rows() + positions(), before);
}

// A distance that puts the point behind the start of its ray: the point lies
// on the ray's line, not on the ray, and is as far from the start as the
// distance's opposite. The figure tells the side, else a number does; when
// neither does, the point gets no incidence and no length. A point on a ray
// through two points makes a straight angle on its row (none on a free or
// turned ray).
TEST_F(Konfig, APointBehindTheStartOfARayLiesOnlyOnItsLine) {
  const Term turned = so::hg(so::h(n("A"), n("B")), so::z(90.0));
  struct Case {
    double x;  // the number x
    Term ray, distance;
    const char *incidences, *rows, *lines;
  } cases[] = {
      {-3, n("h"), n("x"), "D@h(A,B) A@h(A,B) B@h(A,B)", "[C,A,D,B]", "s(A,C)=neg(x) | w(C,A,B)=180 | s(A,D)=3 | w(A,D,B)=180"},
      {5, n("h"), n("x"), "C@h(A,B) D@h(A,B) A@h(A,B) B@h(A,B)", "[A,D,C,B]", "s(A,C)=x | w(A,C,B)=180 | s(A,D)=3 | w(A,D,B)=180"},
      {5, so::h(n("A"), n("B")), so::neg(so::z(3.0)), "D@h(A,B) A@h(A,B) B@h(A,B)", "[C,A,D,B]",
       "s(A,C)=3 | w(C,A,B)=180 | s(A,D)=3 | w(A,D,B)=180"},
      {5, n("r"), so::z(-2.0), "D@h(A,B) A@h(A,B) B@h(A,B)", "[C,S,P] [A,D,B]", "s(S,C)=2 | s(A,D)=3 | w(A,D,B)=180"},
      {5, turned, so::z(-2.0), "D@h(A,B) A@h(A,B) B@h(A,B)", "[A,D,B]", "s(A,C)=2 | s(A,D)=3 | w(A,D,B)=180"},
      {-3, turned, n("x"), "D@h(A,B) A@h(A,B) B@h(A,B)", "[A,D,B]", "s(A,D)=3 | w(A,D,B)=180"},
  };
  for (const auto& c : cases) {
    clear();
    testfig::pt("A", 100, 300);
    testfig::pt("B", 300, 300);
    facts().picture.obj.add({"x", so::zahl(), ao::r(c.x)});
    testfig::put("h", so::h(n("A"), n("B")));
    facts().picture.obj.add({"r", so::halbgerade(), ao::h(200, 100, 0, 40)});
    testfig::put("S", so::anfp(n("r")));
    bound("P", n("r"), 200, 180);
    testfig::put("C", so::pt(c.ray, c.distance));
    testfig::put("D", so::pt(n("h"), so::z(3.0)));
    ASSERT_TRUE(prover::konfig());
    const std::string what = "C on " + brief(c.ray) + " at " + brief(c.distance) + ", x = " + std::to_string(c.x);
    EXPECT_EQ(incidences(), std::string("S@r P@r ") + c.incidences) << what;
    EXPECT_EQ(point_rows(), c.rows) << what;
    ASSERT_TRUE(prover::folgere(true));
    EXPECT_EQ(lines(), c.lines) << what;
    // Without the rows: the same lengths, no straight angle.
    std::string lengths;
    for (std::size_t at = 0, next; at < std::string(c.lines).size(); at = next + 3) {
      const std::string all = c.lines;
      next = std::min(all.find(" | ", at), all.size());
      const std::string line = all.substr(at, next - at);
      if (line.find("=180") == std::string::npos) lengths += (lengths.empty() ? "" : " | ") + line;
    }
    ASSERT_TRUE(prover::folgere());
    EXPECT_EQ(lines(), lengths) << what;
  }
}

TEST_F(Konfig, EmptyTableKeepsThePreviousConfiguration) {
  row("ABC");
  EXPECT_FALSE(prover::konfig());
  EXPECT_FALSE(prover::folgere());
  EXPECT_EQ(point_rows(), "[A,B,C]");
  facts().picture.obj.add({"l", so::gerade(), ao::g(0, 0, 1, 0)});
  facts().picture.obj.add({"x", so::zahl(), ao::r(3)});
  EXPECT_TRUE(prover::konfig());
  EXPECT_TRUE(prover::configuration_facts().empty());
}

TEST_F(Konfig, StraightAnglesOfTurnedRays) {
  struct Case {
    double w1, w2;
    const char* second;  // the point through which the second ray runs before its turn
    const char* rows;
  } cases[] = {
      {90.0, -90.0, "B", "[ACS]"},
      {270.0, 90.0, "B", "[ACS]"},
      {90.0, -89.9999, "B", ""},
      {450.0, -90.0, "B", ""},
      {90.0, 90.0, "D", ""},
      // Turns of two different rays: A, S and C are not on one line.
      {90.0, -90.0, "E", ""},
  };
  for (const auto& c : cases) {
    clear();
    testfig::pt("S", 100, 100);
    testfig::pt("B", 200, 100);
    testfig::pt("D", 300, 100);
    testfig::pt("E", 200, 200);
    for (auto [name, ray, w] : {std::tuple{"r", "B", c.w1}, std::tuple{"q", c.second, c.w2}})
      testfig::put(name, so::hg(so::h(n("S"), n(ray)), so::z(w)));
    double x, y, dx, dy;
    ASSERT_TRUE(ao::match_h(testfig::val("r"), x, y, dx, dy));
    bound("A", n("r"), x + 50 * dx, y + 50 * dy);
    ASSERT_TRUE(ao::match_h(testfig::val("q"), x, y, dx, dy));
    bound("C", n("q"), x + 50 * dx, y + 50 * dy);
    ASSERT_TRUE(prover::konfig());
    // The points of each row (their order follows positions computed by turns).
    std::string rows;
    for (const auto& r : prover::configuration_facts().punktreihe) {
      std::vector<std::string> names;
      for (const Term& p : r.points) names.push_back(brief(p));
      std::sort(names.begin(), names.end());
      rows += "[";
      for (const auto& nm : names) rows += nm;
      rows += "]";
    }
    EXPECT_EQ(rows, c.rows) << c.w1 << " " << c.w2 << " " << c.second;
  }
}

// Two turns of one ray whose angle terms differ by a half turn only once
// numbers, minus signs, products and quotients by numbers are folded, written
// as typed input reads them: -0.5*a is prod(neg(z(0.5)), a), a/-2 is
// quot(a, neg(z(2))). A row through the common start point exactly when the
// figure has one, and the vertical angles with a second line through it.
TEST_F(Konfig, TurnsOfOneRayThatDifferByAHalfTurnMakeAStraightAngle) {
  using so::dif, so::neg, so::prod, so::quot, so::sum, so::z;
  const Term a = n("a"), u = so::w(n("U"), n("S"), n("B"));
  const struct {
    const char* text;  // the two turns as typed
    Term w1, w2;
    bool row;
  } cases[] = {
      {"a/2+180 | 0.5*a", sum(quot(a, z(2)), z(180)), prod(z(0.5), a), true},
      {"180-a/2 | -0.5*a", dif(z(180), quot(a, z(2))), prod(neg(z(0.5)), a), true},
      {"a/-2+180 | -a/2", sum(quot(a, neg(z(2))), z(180)), quot(neg(a), z(2)), true},
      {"-180-a/2 | a*-0.5", dif(neg(z(180)), quot(a, z(2))), prod(a, neg(z(0.5))), true},
      {"-(a/2)+180 | -0.5*a", sum(neg(quot(a, z(2))), z(180)), prod(neg(z(0.5)), a), true},
      {"-(0.5*a) | a/-2-180", neg(prod(z(0.5), a)), dif(quot(a, neg(z(2))), z(180)), true},
      {"a*2+180 | 2*a", sum(prod(a, z(2)), z(180)), prod(z(2), a), true},
      {"a*-2+180 | -2*a", sum(prod(a, neg(z(2))), z(180)), prod(neg(z(2)), a), true},
      {"180-a | -a", dif(z(180), a), neg(a), true},
      // A minus sign that is lost or doubled would make these straight.
      {"a/-2+180 | a/2", sum(quot(a, neg(z(2))), z(180)), quot(a, z(2)), false},
      {"-0.5*a+180 | 0.5*a", sum(prod(neg(z(0.5)), a), z(180)), prod(z(0.5), a), false},
      {"180-a/2 | 0.5*a", dif(z(180), quot(a, z(2))), prod(z(0.5), a), false},
      {"a/-2+90 | -a/2", sum(quot(a, neg(z(2))), z(90)), quot(neg(a), z(2)), false},
      {"-180-a/2 | a*0.5", dif(neg(z(180)), quot(a, z(2))), prod(a, z(0.5)), false},
      // Angle terms.
      {"w(U,S,B)+180 | w(U,S,B)", sum(u, z(180)), u, true},
      {"180-w(U,S,B) | -w(U,S,B)", dif(z(180), u), neg(u), true},
      {"w(U,S,B)/-2+180 | -0.5*w(U,S,B)", sum(quot(u, neg(z(2))), z(180)), prod(neg(z(0.5)), u), true},
      {"w(U,S,B)/-2 | 0.5*w(U,S,B)+180", quot(u, neg(z(2))), sum(prod(z(0.5), u), z(180)), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    clear();
    testfig::pt("S", 100, 100);
    testfig::pt("B", 200, 100);
    testfig::pt("U", 150, 80);
    facts().picture.obj.add({"a", so::zahl(), ao::r(60)});
    testfig::put("r", so::hg(so::h(n("S"), n("B")), c.w1));
    testfig::put("q", so::hg(so::h(n("S"), n("B")), c.w2));
    for (auto [point, ray] : {std::pair{"A", "r"}, std::pair{"C", "q"}}) {
      double x, y, dx, dy;
      ASSERT_TRUE(ao::match_h(testfig::val(ray), x, y, dx, dy));
      bound(point, n(ray), x + 50 * dx, y + 50 * dy);
    }
    testfig::pt("D", 100, 200);
    testfig::put("E", so::ps(n("S"), n("D")));
    // What the figure says: S lies between A and C on one line.
    double ax, ay, cx, cy;
    ASSERT_TRUE(ao::match_p(testfig::val("A"), ax, ay) && ao::match_p(testfig::val("C"), cx, cy));
    const double du = std::hypot(ax - 100, ay - 100), dv = std::hypot(cx - 100, cy - 100);
    const bool straight = std::fabs(((ax - 100) * (cx - 100) + (ay - 100) * (cy - 100)) / (du * dv) + 1) < 1e-9;
    ASSERT_EQ(straight, c.row);
    ASSERT_TRUE(prover::konfig());
    auto row_of = [](const char* p) {
      for (const auto& r : prover::configuration_facts().punktreihe)
        if (std::find(r.points.begin(), r.points.end(), n(p)) != r.points.end()) return brief(Term::list(r.points));
      return std::string();
    };
    EXPECT_EQ(row_of("A"), c.row ? row_of("C") : "");
    EXPECT_EQ(row_of("C").size(), c.row ? std::string("[A,S,C]").size() : 0) << row_of("C");
    std::string pairs;
    prover::swpaar_nd([&](const Term& w1, const Term& w2) {
      pairs += (pairs.empty() ? "" : " ") + brief(w1) + "=" + brief(w2);
      return false;
    });
    const bool vertical = pairs.find("w(A,S,D)=w(C,S,E)") != std::string::npos ||
                          pairs.find("w(C,S,E)=w(A,S,D)") != std::string::npos;
    EXPECT_EQ(vertical, c.row) << pairs;
  }
}

TEST_F(Konfig, RowsOfPointReflectionsAndJoinedSides) {
  testfig::pt("Z", 100, 100);
  testfig::pt("P", 50, 100);
  testfig::put("R", so::ps(n("Z"), n("P")));
  testfig::pt("E", 300, 300);
  facts().picture.obj.add({"t", so::dr(n("P"), n("Z"), n("E")), ao::polya({50, 100, 100, 100, 300, 300})});
  testfig::put("u", so::s(n("E"), n("P")));
  ASSERT_TRUE(prover::konfig());
  EXPECT_EQ(point_rows(), "[P,Z,R]");
  EXPECT_EQ(pairs(), "ZE EP");
  ASSERT_TRUE(prover::folgere());
  EXPECT_EQ(lines(), "kgr(s(Z,P),s(Z,R))");
}

}  // namespace

namespace {

// A point can be bound to a triangle or polygon, or cut from one: such points
// lie on different sides and must not count as one line.
TEST_F(Konfig, PointsOnATriangleOrPolygonFormNoRow) {
  testfig::pt("A", 100, 300);
  testfig::pt("B", 300, 300);
  testfig::pt("C", 200, 100);
  facts().picture.obj.add({"t", so::dr(n("A"), n("B"), n("C")), ao::polya({100, 300, 300, 300, 200, 100})});
  facts().picture.obj.add({"q", so::poly({n("A"), n("B"), n("C")}), ao::polya({100, 300, 300, 300, 200, 100})});
  bound("P", n("t"), 200, 300);
  bound("Q", n("t"), 150, 200);
  bound("R", n("t"), 250, 200);
  bound("U", n("q"), 120, 300);
  bound("V", n("q"), 140, 220);
  ASSERT_TRUE(prover::konfig());
  EXPECT_EQ(point_rows(), "");
  EXPECT_EQ(pairs(), "AB BC CA");
  // Points on a segment object stay on its line.
  clear();
  testfig::pt("A", 100, 300);
  testfig::pt("B", 300, 300);
  facts().picture.obj.add({"s", so::s(n("A"), n("B")), ao::polya({100, 300, 300, 300})});
  bound("P", n("s"), 150, 300);
  bound("Q", n("s"), 250, 300);
  bound("R", n("s"), 200, 300);
  ASSERT_TRUE(prover::konfig());
  EXPECT_EQ(point_rows(), "[P,R,Q]");
}

}  // namespace

namespace {

// The ray S-Q turned by half (twice) the angle U-S-Q: a positive turn runs
// counter-clockwise on the screen, so it halves (doubles) that angle only when
// U lies on that side; with U on the other side the ray leaves the angle.
TEST_F(Konfig, HalfAndDoubleTurnsGiveTheirCongruenceOnlyTowardsTheAngle) {
  const struct {
    double factor, uy;
    const char* given;
  } cases[] = {
      {0.5, 0, "kgr(w(U,S,P),w(P,S,Q))"},
      {0.5, 200, ""},
      {2.0, 0, "kgr(w(U,S,P),w(U,S,Q))"},
      {2.0, 200, ""},
  };
  for (const auto& c : cases) {
    clear();
    testfig::pt("S", 100, 100);
    testfig::pt("Q", 200, 100);
    testfig::pt("U", 140, c.uy);
    testfig::put("r", so::hg(so::h(n("S"), n("Q")), so::prod(so::z(c.factor), so::w(n("U"), n("S"), n("Q")))));
    double x, y, dx, dy;
    ASSERT_TRUE(ao::match_h(testfig::val("r"), x, y, dx, dy));
    bound("P", n("r"), x + 50 * dx, y + 50 * dy);
    ASSERT_TRUE(prover::konfig());
    ASSERT_TRUE(prover::folgere());
    std::string given;
    for (const auto& z : facts().picture.zeile)
      if (z.statement.is(at::kgr)) given = brief(z.statement);
    EXPECT_EQ(given, c.given) << c.factor << " " << c.uy;
    // What the figure itself says.
    auto angle = [](const char* a, const char* s, const char* b) {
      return transform(so::w(n(a), n(s), n(b)))->items()[0].as_real();
    };
    const bool holds = c.factor == 0.5 ? std::fabs(angle("U", "S", "P") - angle("P", "S", "Q")) < 1e-9
                                       : std::fabs(angle("U", "S", "P") - angle("U", "S", "Q")) < 1e-9;
    EXPECT_EQ(holds, *c.given != 0) << c.factor << " " << c.uy;
  }
}

}  // namespace

namespace {

// The circle over AB on which AB subtends an angle is drawn whole: on its
// other arc AB subtends the supplement.
TEST_F(Konfig, ArcOfConstantAngleGivesItsAngleOnItsOwnArcOnly) {
  for (double angle : {30.0, 120.0}) {
    for (double side : {-1.0, 1.0}) {
      clear();
      testfig::pt("A", 100, 200);
      testfig::pt("B", 300, 200);
      testfig::put("c", so::fasskr(n("A"), n("B"), so::z(angle)));
      double mx, my, r;
      ASSERT_TRUE(ao::match_k(testfig::val("c"), mx, my, r));
      // The point of the circle straight above or below the chord's midpoint.
      const double py = my + side * std::sqrt(r * r - (200 - mx) * (200 - mx));
      bound("P", n("c"), 200, py);
      ASSERT_TRUE(prover::konfig());
      ASSERT_TRUE(prover::folgere());
      const double at_p = transform(so::w(n("B"), n("P"), n("A")))->items()[0].as_real();
      const bool holds = std::fabs(at_p - angle) < 1e-6;
      EXPECT_EQ(facts().picture.zeile.size(), holds ? 1u : 0u) << angle << " " << side << " " << at_p;
    }
  }
  // An angle no arc has.
  clear();
  testfig::pt("A", 100, 200);
  testfig::pt("B", 300, 200);
  facts().picture.obj.add({"c", so::fasskr(n("A"), n("B"), so::z(200)), ao::k(200, 200, 100)});
  bound("P", n("c"), 200, 100);
  ASSERT_TRUE(prover::konfig());
  ASSERT_TRUE(prover::folgere());
  EXPECT_TRUE(facts().picture.zeile.empty());
}

}  // namespace
