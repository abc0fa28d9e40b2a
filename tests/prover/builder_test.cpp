// The steps of the configuration builder one by one, and the given that each
// kind of construction step guarantees for a point on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>

#include "prover/deduce.h"
#include "prover/konfig_build.h"
#include "prover/simplify.h"
#include "prover_support.h"
#include "prover/tables.h"

namespace {

using namespace ptest;
using so::g;
using so::h;
using so::n;
using so::s;
using so::w;

Term A = N("A"), B = N("B"), C = N("C"), D = N("D"), M = N("M"), P = N("P"), Q = N("Q"), S = N("S"), U = N("U");

class Builder : public Config {
 protected:
  void point(const std::string& name, double x, double y) { facts().picture.obj.add({name, so::punkt(), ao::p(x, y)}); }
  std::string rows() {
    std::string out;
    for (const auto& r : prover::configuration_facts().punktreihe) {
      out += out.empty() ? "" : " ";
      out += brief(Term::list(r.points));
    }
    return out;
  }
};

TEST_F(Builder, PointsAndObjectTerms) {
  prover::assertpunkt(A, 1, 2);
  prover::assertpunkt(A, 3, 4);
  ASSERT_EQ(prover::configuration_facts().punkt2.size(), 1u);
  EXPECT_EQ(prover::configuration_facts().punkt2[0].coord, ao::p(1, 2));
  facts().picture.obj.add({"l", so::gerade(), ao::g(0, 0, 1, 0)});
  facts().picture.obj.add({"m", g(A, B), ao::g(0, 0, 1, 0)});
  facts().picture.obj.add({"c", so::k(M, P), ao::k(0, 0, 5)});
  EXPECT_EQ(prover::bestobj(N("l")), N("l"));
  EXPECT_EQ(prover::bestobj(N("m")), g(A, B));
  EXPECT_EQ(prover::bestobj(N("c")), so::k(M, P));
  EXPECT_EQ(prover::bestobj(N("nothing")), N("nothing"));
  EXPECT_EQ(prover::bestobj(g(A, B)), g(A, B));
  EXPECT_FALSE(prover::konfig2(A, g(A, B)));
  EXPECT_FALSE(prover::konfig2(P, g(A, so::schnp(N("x"), N("y")))));
  EXPECT_TRUE(prover::konfig2(P, h(A, B)));
  EXPECT_EQ(rows(), "[P,A,B]");
  EXPECT_FALSE(prover::polygon(so::k(M, P)));
  EXPECT_EQ(text(*prover::polygon(s(A, B))), "A B");
  EXPECT_FALSE(prover::polygon(so::poly({})));
}

TEST_F(Builder, StartPointsOfRays) {
  point("A", 10, 10);
  point("A2", 10, 10);  // later at the same place: not the start
  facts().picture.obj.add({"r", so::halbgerade(), ao::h(10, 10, 1, 0)});
  facts().picture.obj.add({"q", so::halbgerade(), ao::h(50, 10, 1, 0)});
  facts().picture.obj.add({"t", h(B, C), ao::h(0, 0, 1, 0)});
  EXPECT_EQ(*prover::bestanfpkt(h(A, B)), A);
  EXPECT_EQ(*prover::bestanfpkt(so::hg(h(B, A), so::z(30))), B);
  EXPECT_FALSE(prover::bestanfpkt(so::hg(N("r"), so::z(30))));
  EXPECT_EQ(*prover::bestanfpkt(N("t")), B);
  EXPECT_EQ(*prover::bestanfpkt(N("r")), A);
  EXPECT_FALSE(prover::bestanfpkt(N("q")));
}

TEST_F(Builder, IncidentPointsBecomeRowsOrPairs) {
  facts().picture.obj.add({"l", so::gerade(), ao::g(0, 0, 1, 0)});
  auto on = [](const Term& p, const Term& o) { prover::configuration_facts().inz.add({p, o}); };
  on(P, N("l"));
  on(Q, N("l"));
  on(A, g(A, B));
  on(B, g(A, B));
  on(C, g(B, A));
  on(D, g(B, A));
  on(A, h(A, B));
  on(B, h(A, B));
  prover::genpunktreihe();
  std::string pairs;
  for (const auto& f : prover::configuration_facts().str) pairs += brief(f.a) + brief(f.b) + " ";
  EXPECT_EQ(pairs, "PQ AB CD ");  // the ray adds A, B once more: already joined
  EXPECT_EQ(rows(), "");
  // A pair on a row that stood before the pass is not joined again.
  clear();
  row("AMB");
  on(A, g(A, B));
  on(B, g(A, B));
  prover::genpunktreihe();
  EXPECT_TRUE(prover::configuration_facts().str.empty());
}

TEST_F(Builder, MergingPasses) {
  point("A", 10, 100);
  point("B", 20, 100);
  point("C", 30, 100);
  point("D", 40, 100);
  row("CAB");
  row("BDC");
  prover::reduzpunktreihe();
  EXPECT_EQ(rows(), "[A,B,C,D]");
  // R1 and R3 share two points, R2 one: the merge first, then R2.
  clear();
  for (auto [p, x] : {std::pair{"A", 1.0}, {"B", 2.0}, {"C", 3.0}, {"X", 4.0}, {"Y", 5.0}, {"Z", 6.0}}) point(p, x, 0);
  row("ABC");
  row("CXY");
  row("BAZ");
  prover::reduzpunktreihe();
  EXPECT_EQ(rows(), "[A,B,C,Z] [C,X,Y]");
  // [A,B,C] has no partner when it is taken, and shares A and B with the
  // merged row after it: a second pass makes them one line.
  clear();
  for (auto [p, x] : {std::pair{"A", 1.0}, {"B", 2.0}, {"C", 3.0}, {"X", 4.0}, {"Y", 5.0}}) point(p, x, 0);
  row("ABC");
  row("AXY");
  row("BXY");
  prover::reduzpunktreihe();
  EXPECT_EQ(rows(), "[A,B,C,X,Y]");
  // Repeats go; a vertical line runs top to bottom; two points at one place keep their insertion order.
  clear();
  point("E", 50, 30);
  point("F", 50, 10);
  point("G", 50, 20);
  point("P", 5, 5);
  point("Q", 5, 5);
  point("R", 9, 9);
  row("EFGE");
  row("PQR");
  prover::reduzpunktreihe();
  EXPECT_EQ(rows(), "[F,G,E] [Q,P,R]");
}

// The pass as the table walk states it: an end marker appended, each row
// taken from the front, merged with the first row of the table that holds two
// different points of it, and appended ordered, until the marker comes round;
// the pass again while two rows share two different points.
bool two_rows_share_two_points(const std::vector<std::vector<Term>>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      int shared = 0;
      for (std::size_t k = 0; k < rows[i].size(); ++k)
        if (std::find(rows[i].begin(), rows[i].begin() + static_cast<std::ptrdiff_t>(k), rows[i][k]) ==
                rows[i].begin() + static_cast<std::ptrdiff_t>(k) &&
            std::find(rows[j].begin(), rows[j].end(), rows[i][k]) != rows[j].end())
          ++shared;
      if (shared >= 2) return true;
    }
  return false;
}
std::vector<std::vector<Term>> one_walk(std::vector<std::vector<Term>> rows) {
  std::deque<std::vector<Term>> table(rows.begin(), rows.end());
  table.push_back({});
  auto in = [](const std::vector<Term>& r, const Term& p) { return std::find(r.begin(), r.end(), p) != r.end(); };
  for (;;) {
    std::vector<Term> l = table.front();
    table.pop_front();
    auto partner = std::find_if(table.begin(), table.end(), [&](const std::vector<Term>& m) {
      for (const Term& x : l)
        for (const Term& y : l)
          if (!(x == y) && in(m, x) && in(m, y)) return true;
      return false;
    });
    if (partner != table.end()) {
      l.insert(l.end(), partner->begin(), partner->end());
      table.erase(partner);
    }
    table.push_back(prover::ordnepktr(l));
    if (l.empty()) break;
  }
  table.erase(std::find_if(table.begin(), table.end(), [](const auto& r) { return r.empty(); }));
  return {table.begin(), table.end()};
}
std::vector<std::vector<Term>> merged_by_the_walk(std::vector<std::vector<Term>> rows) {
  do rows = one_walk(std::move(rows));
  while (two_rows_share_two_points(rows));
  return rows;
}

TEST_F(Builder, TheMergingPassIsTheTableWalk) {
  std::mt19937 rng(15);
  const std::string names = "ABCDEFGH";
  for (int round = 0; round < 400; ++round) {
    clear();
    for (char c : names) point(std::string(1, c), static_cast<double>(rng() % 5), static_cast<double>(rng() % 3));
    std::vector<std::vector<Term>> rows;
    const int n = 1 + static_cast<int>(rng() % 7);
    for (int r = 0; r < n; ++r) {
      std::string pts;
      for (std::size_t len = 3 + rng() % 3; pts.size() < len;) pts += names[rng() % names.size()];
      rows.push_back(ptest::pts(pts));
      prover::configuration_facts().punktreihe.add({rows.back()});
    }
    prover::reduzpunktreihe();
    std::vector<std::vector<Term>> got;
    for (const auto& r : prover::configuration_facts().punktreihe) got.push_back(r.points);
    ASSERT_EQ(got, merged_by_the_walk(rows)) << round;
  }
}

TEST_F(Builder, PointOrder) {
  point("A", 1, 1);
  facts().picture.obj.add({"l", so::gerade(), ao::g(0, 0, 1, 0)});
  point("B", 1, 2);
  EXPECT_TRUE(prover::vor(A, B));
  EXPECT_FALSE(prover::vor(B, A));
  EXPECT_FALSE(prover::vor(A, A));
  EXPECT_FALSE(prover::vor(A, N("l")));
  EXPECT_FALSE(prover::vor(A, N("nothing")));
  EXPECT_FALSE(prover::equal(N("A"), N("a")));
  EXPECT_TRUE(prover::equal(so::z(0.5), so::z(0.5)));
}

TEST_F(Builder, SidesOfPolygons) {
  prover::einsortpoly({A, B, C, A});
  join("Q", "P");
  prover::einsortpoly({P, Q, P});
  std::string pairs;
  for (const auto& f : prover::configuration_facts().str) pairs += brief(f.a) + brief(f.b) + " ";
  EXPECT_EQ(pairs, "AB BC CA QP ");
}

TEST_F(Builder, NumberDifferences) {
  EXPECT_EQ(prover::number_difference(so::z(90), so::z(-90)), 180.0);
  EXPECT_EQ(prover::number_difference(so::sum(N("x"), so::z(90)), so::dif(N("x"), so::z(90))), 180.0);
  EXPECT_FALSE(prover::number_difference(N("x"), so::z(90)));
  EXPECT_EQ(prover::number_difference(so::prod(so::z(2), w(A, S, B)), so::sum(w(A, S, B), w(A, S, B))), 0.0);
}

// Where the simplifier brings the difference of two terms over names and
// numbers with a minus sign (neg(z(C)), as typed input reads -C) to a number,
// the difference is that number; names that do not cancel give none.
TEST_F(Builder, NumberDifferencesAgreeWithTheSimplifierOnSignedNumbers) {
  using so::dif, so::neg, so::prod, so::quot, so::sum, so::z;
  const Term a = N("a"), b = N("b");
  const std::pair<Term, Term> numbers[] = {
      {prod(neg(z(0.5)), a), dif(quot(a, z(-2)), z(180))},
      {sum(quot(a, neg(z(4))), z(180)), prod(neg(z(0.25)), a)},
      {neg(prod(neg(z(2)), quot(a, neg(z(4))))), dif(prod(z(-0.5), a), z(90))},
      {sum(prod(neg(z(3)), a), prod(neg(z(1)), b)), dif(neg(sum(prod(z(3), a), b)), z(-180))},
      {quot(neg(z(90)), neg(z(0.5))), z(0)},
  };
  for (const auto& [w1, w2] : numbers) {
    SCOPED_TRACE(brief(w1) + " | " + brief(w2));
    double v = 0;
    const auto simple = prover::vereinfache(so::dif(w1, w2));
    ASSERT_TRUE(simple && so::match_z(*simple, v)) << (simple ? brief(*simple) : "none");
    EXPECT_EQ(prover::number_difference(w1, w2), v);
  }
  const std::pair<Term, Term> none[] = {
      {prod(neg(z(0.5)), a), quot(a, z(2))},
      {sum(quot(a, neg(z(2))), z(180)), quot(a, z(2))},
      {prod(neg(z(2)), a), prod(neg(z(2)), b)},
  };
  for (const auto& [w1, w2] : none) EXPECT_FALSE(prover::number_difference(w1, w2)) << brief(w1) << " | " << brief(w2);
}

class Givens : public Config {
 protected:
  // The statement that folg records for the incidence (P, O), or "" when none.
  std::string given(const Term& p, const Term& o) {
    facts().picture.zeile.clear();
    prover::configuration_facts().prot_rel.clear();
    if (!prover::folg(p, o)) {
      EXPECT_TRUE(facts().picture.zeile.empty());
      EXPECT_TRUE(prover::configuration_facts().prot_rel.empty());
      return "";
    }
    EXPECT_EQ(facts().picture.zeile.size(), 1u);
    EXPECT_EQ(prover::configuration_facts().prot_rel.size(), 1u);
    const auto& z = facts().picture.zeile[0];
    const auto& pr = prover::configuration_facts().prot_rel[0];
    const Term rel = z.value == so::nil() ? z.statement : so::equ(z.statement, z.value);
    EXPECT_EQ(pr.rel, rel);
    EXPECT_EQ(pr.object, p);
    EXPECT_EQ(pr.def, o);
    return brief(rel);
  }
};

TEST_F(Givens, EachConstructionStepGuaranteesItsRelation) {
  facts().picture.obj.add({"m", g(A, B), ao::g(0, 0, 1, 0)});
  facts().picture.obj.add({"l", so::gerade(), ao::g(0, 0, 1, 0)});
  facts().picture.obj.add({"one", so::gerade(), ao::g(0, 0, 1, 0)});
  facts().picture.obj.add({"r", so::halbgerade(), ao::h(0, 0, 1, 0)});
  prover::configuration_facts().inz.add({C, N("l")});
  prover::configuration_facts().inz.add({C, N("l")});
  prover::configuration_facts().inz.add({D, N("l")});
  prover::configuration_facts().inz.add({C, N("one")});
  place("S", 100, 100);
  place("Q", 200, 100);
  place("A", 100, 0);  // counter-clockwise from S-Q on the screen
  place("B", 200, 0);
  place("P", 150, -50);  // on the arc over A-B that subtends its angle
  const Term X = N("X");
  const struct {
    Term o;
    const char* statement;
  } cases[] = {
      {so::ms(A, B), "kgr(s(P,A),s(P,B))"},
      {so::thales(A, B), "ortho_rel(g(P,A),g(P,B))"},
      {so::fasskr(A, B, X), ""},  // X may be beyond 180: the arc of another angle
      {so::par(Q, N("m")), "par_rel(g(P,Q),g(A,B))"},
      {so::par(Q, N("l")), "par_rel(g(P,Q),g(C,D))"},
      {so::par(Q, N("one")), ""},
      {so::par(Q, N("r")), ""},
      {so::par(P, N("m")), ""},
      {so::ortho(Q, g(C, D)), "ortho_rel(g(P,Q),g(C,D))"},
      {so::paral(A, B, X), "equ(abst(P,g(A,B)),X)"},
      {so::paral(A, B, so::z(-3)), "equ(abst(P,g(A,B)),3)"},  // the sign only says which side
      {so::paral(A, B, so::neg(so::z(3))), "equ(abst(P,g(A,B)),3)"},
      {so::paral(B, A, X), "equ(abst(P,g(B,A)),neg(X))"},  // P lies on the right of B -> A
      {so::paral(B, A, so::neg(X)), "equ(abst(P,g(B,A)),X)"},
      {so::k(M, Q), "kgr(s(M,P),s(M,Q))"},
      {so::k(M, P), ""},
      {so::k(so::mp(A, B), Q), ""},
      {so::kr(M, so::l(A, B)), "kgr(s(P,M),s(A,B))"},
      {so::kr(M, so::z(3)), "equ(s(M,P),3)"},
      {so::hg(h(S, Q), w(A, B, C)), "kgr(w(P,S,Q),w(A,B,C))"},
      {so::hg(h(S, Q), so::neg(w(A, B, C))), "kgr(w(P,S,Q),w(A,B,C))"},
      {so::hg(h(S, Q), so::prod(so::z(0.5), w(A, S, Q))), "kgr(w(A,S,P),w(P,S,Q))"},
      {so::hg(h(S, Q), so::prod(so::z(0.5), w(Q, S, A))), "kgr(w(A,S,P),w(P,S,Q))"},
      {so::hg(h(S, Q), so::prod(so::z(2), w(A, S, Q))), "kgr(w(A,S,P),w(A,S,Q))"},
      {so::hg(h(S, Q), so::prod(so::z(2), w(A, B, C))), ""},
      {so::hg(h(S, Q), so::prod(so::z(3), w(A, S, Q))), ""},
      {so::hg(h(S, Q), so::z(-40)), "equ(w(P,S,Q),40)"},
      {so::hg(h(S, Q), so::z(40)), "equ(w(P,S,Q),40)"},
      {so::hg(h(S, Q), so::z(200)), "equ(w(P,S,Q),160)"},  // angles are unsigned, at most 180
      {so::hg(h(S, Q), so::z(-540)), "equ(w(P,S,Q),180)"},
      {so::hg(h(S, Q), so::neg(so::z(40))), "equ(w(P,S,Q),40)"},
      {so::hg(h(S, Q), so::neg(so::z(-200))), "equ(w(P,S,Q),160)"},
      {so::hg(h(S, Q), so::neg(N("x"))), ""},  // x may be negative, or beyond 180
      {so::hg(h(S, Q), N("x")), ""},
      {so::hg(N("r"), so::z(40)), ""},
      {g(A, B), ""},
      {s(A, B), ""},
      {N("l"), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(given(P, c.o), c.statement) << brief(c.o);
  // The through point of a parallel, and the start of a turned ray, get nothing.
  EXPECT_EQ(given(Q, so::par(Q, N("m"))), "");
  EXPECT_EQ(given(S, so::hg(h(S, Q), so::z(40))), "");
  EXPECT_EQ(given(so::mp(A, B), so::ms(A, B)), "");
}

TEST_F(Givens, LengthsAndAnglesBecomeCongruences) {
  facts().picture.obj.add({"A", so::punkt(), ao::p(0, 0)});
  facts().picture.obj.add({"B", so::punkt(), ao::p(10, 0)});
  facts().picture.obj.add({"x", so::norm(A, B, so::z(4)), ao::r(4)});
  facts().picture.obj.add({"y", so::norm(A, C, so::l(C, D)), ao::r(4)});
  facts().picture.obj.add({"u", so::norm(so::mp(A, B), C, so::z(4)), ao::r(4)});
  facts().picture.obj.add({"P", so::pt(h(A, B), so::z(3)), ao::p(3, 0)});
  facts().picture.obj.add({"V", so::pt(N("nothing"), so::z(3)), ao::p(3, 0)});
  prover::configuration_facts().inz.add({U, so::fasskr(A, B, w(C, D, C))});
  place("A", 0, 0);
  place("B", 10, 0);
  place("U", 5, -5);
  ASSERT_TRUE(prover::folgere());
  std::string lines;
  for (const auto& z : facts().picture.zeile) {
    lines += brief(z.statement);
    if (!(z.value == so::nil())) {
      lines += "=";
      lines += brief(z.value);
    }
    lines += " | ";
  }
  EXPECT_EQ(lines, "s(A,B)=4 | s(A,P)=3 | kgr(s(A,C),s(C,D)) | kgr(w(B,U,A),w(C,D,C)) | ");
  std::string origins;
  for (const auto& f : prover::configuration_facts().prot_rel) origins += brief(f.rel) + " | ";
  EXPECT_EQ(origins, "equ(s(A,B),4) | equ(s(A,C),l(C,D)) | equ(s(A,P),3) | equ(w(B,U,A),w(C,D,C)) | ");
  // A second run without konfig: the same table, every origin twice.
  ASSERT_TRUE(prover::folgere());
  EXPECT_EQ(facts().picture.zeile.size(), 4u);
  EXPECT_EQ(prover::configuration_facts().prot_rel.size(), 8u);
}

}  // namespace
