// The identity test with both terms given: which pairs of statements name one
// thing, and how often the test succeeds for a caller that asks for every
// success, family by family, on point rows set up directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/facts.h"
#include "prover/figtests.h"
#include "prover/forms.h"
#include "prover/identity.h"
#include "prover/rulehelp.h"
#include "prover_support.h"
#include "prover/tables.h"

namespace {

using ptest::N;
const Term A = N("A"), B = N("B"), C = N("C"), D = N("D"), E = N("E"), F = N("F"), G = N("G"), H = N("H"),
           M = N("M"), S = N("S"), T = N("T");

using so::dr, so::g, so::h, so::kgr, so::l, so::s, so::w, so::z;

void set_rows(const std::vector<std::vector<Term>>& rows) {
  prover::configuration_facts().clear();
  for (const auto& r : rows) prover::configuration_facts().punktreihe.add(fact::punktreihe{r});
}

struct Case {
  Term x, y;
  int successes;  // 0: not identical
};

struct RowCases {
  const char* what;
  std::vector<std::vector<Term>> rows;
  std::vector<Case> cases;
};

class Identity : public ptest::Config {
 protected:
  void check(const std::vector<RowCases>& groups) {
    for (const auto& grp : groups) {
      set_rows(grp.rows);
      for (const Case& c : grp.cases) {
        SCOPED_TRACE(std::string(grp.what) + ": " + c.x.debug() + " against " + c.y.debug());
        EXPECT_EQ(successes(c.x, c.y), c.successes);
        EXPECT_EQ(prover::id(c.x, c.y), c.successes > 0);
        if (c.successes > 0) {
          EXPECT_EQ(prover::id_key(c.x), prover::id_key(c.y));
        }
      }
    }
  }
  static int successes(const Term& x, const Term& y) { return prover::id_each(x, y, [] { return false; }); }
};

TEST_F(Identity, EquationsAndTermsWithoutCases) {
  check({{"no rows",
          {},
          {{A, A, 0},
           {z(3.0), z(3.0), 0},
           {so::nil(), so::nil(), 0},
           {so::schnp(g(A, B), g(C, D)), so::schnp(g(A, B), g(C, D)), 0},
           {so::equ(l(A, B), z(3.0)), so::equ(l(B, A), z(3.0)), 1},
           {so::equ(l(A, B), z(3.0)), so::equ(l(A, B), so::sum(z(1.0), z(2.0))), 0},
           {so::equ(l(A, B), z(3.0)), so::equ(l(A, B), z(3.0001)), 0},
           // The members are compared in place, never exchanged.
           {so::equ(l(A, B), l(C, D)), so::equ(l(C, D), l(A, B)), 0},
           {so::equ(A, z(3.0)), so::equ(A, z(3.0)), 0},
           {so::equ(s(A, A), z(0.0)), so::equ(s(A, A), z(0.0)), 2}}}});
}

TEST_F(Identity, Lines) {
  const Term X = so::schnp(g(A, B), g(C, D));
  check({
      {"no rows",
       {},
       {{g(A, B), g(B, A), 1},
        {g(A, B), g(A, B), 1},
        {g(A, A), g(A, A), 2},
        {g(A, B), g(A, C), 0},
        {g(A, B), h(A, B), 0},
        {g(A, B), s(A, B), 0},
        {g(X, A), g(A, X), 1}}},
      {"row A B C D",
       {{A, B, C, D}},
       {{g(A, B), g(A, B), 1},
        {g(A, B), g(B, A), 1},
        {g(A, B), g(C, D), 1},
        {g(A, B), g(D, C), 1},
        {g(A, B), g(A, C), 1},
        {g(A, B), g(C, B), 1},
        {g(A, B), g(C, C), 0},
        // The first line's two points are not compared with each other.
        {g(C, C), g(A, B), 1},
        {g(A, B), g(C, E), 0},
        // An intersection term lies on no row: only itself names its line.
        {g(X, A), g(A, B), 0},
        {g(X, A), g(A, X), 1}}},
      {"rows A B C and C D",
       {{A, B, C}, {C, D}},
       // Four points spread over two rows are not one line.
       {{g(A, B), g(C, D), 0}, {g(A, C), g(C, D), 0}, {g(C, D), g(D, C), 1}}},
      {"two rows through A B C",
       {{A, B, C, D}, {A, B, C, E}},
       {{g(A, B), g(B, C), 2}, {g(A, B), g(C, D), 1}, {g(A, B), g(D, E), 0}}},
      {"row A B C A",
       {{A, B, C, A}},
       // Once for each combination of matching entries.
       {{g(A, B), g(C, A), 4}, {g(A, B), g(B, C), 2}}},
  });
}

TEST_F(Identity, SegmentsLengthsAndRays) {
  check({
      {"no rows",
       {},
       {{s(A, B), s(B, A), 1},
        {s(A, B), s(A, B), 1},
        {s(A, A), s(A, A), 2},
        {l(B, A), l(A, B), 1},
        {l(A, B), s(A, B), 0},
        {s(A, B), l(A, B), 0},
        {h(A, B), h(A, B), 1},
        {h(A, B), h(B, A), 0},
        {h(A, B), h(A, D), 0},
        {s(A, B), h(A, B), 0}}},
      {"row A B C D",
       {{A, B, C, D}},
       // A segment is never identical to a part or an extension of itself.
       {{s(A, B), s(A, C), 0},
        {s(A, B), s(B, A), 1},
        {h(A, B), h(A, D), 1},
        {h(A, D), h(A, B), 1},
        {h(A, B), h(A, B), 1},
        {h(B, C), h(B, D), 1},
        {h(C, A), h(C, B), 1},
        // Opposite rays.
        {h(B, A), h(B, C), 0},
        {h(C, A), h(C, D), 0},
        {h(A, B), h(C, B), 0},
        {h(A, B), h(A, E), 0}}},
      {"row D B A",
       {{D, B, A}},
       {{h(A, B), h(A, D), 1}, {h(A, D), h(A, B), 1}, {h(B, A), h(B, D), 0}}},
      {"row B A D",
       {{B, A, D}},
       {{h(A, B), h(A, D), 0}, {h(A, D), h(A, B), 0}}},
      {"two rows through A B D",
       {{A, B, D}, {A, B, C, D}},
       {{h(A, B), h(A, D), 2}, {h(A, D), h(A, B), 2}}},
  });
}

TEST_F(Identity, Angles) {
  check({
      {"row S A C E, B on no row",
       {{S, A, C, E}},
       {{w(A, S, B), w(A, S, B), 1},
        {w(A, S, B), w(B, S, A), 1},
        {w(A, S, B), w(C, S, B), 1},
        {w(C, S, B), w(A, S, B), 1},
        {w(A, S, B), w(B, S, C), 1},
        {w(E, S, B), w(B, S, A), 1},
        // Both legs on one ray: once by each clause.
        {w(A, S, C), w(C, S, A), 2},
        {w(A, S, C), w(E, S, A), 2},
        {w(A, S, B), w(A, T, B), 0},
        {w(A, S, B), w(A, S, C), 0},
        {w(A, S, B), w(A, C, B), 0},
        {w(A, S, B), so::w2(h(S, A), h(S, B)), 0}}},
      {"row A S C, B on no row",
       {{A, S, C}},
       {{w(A, S, B), w(C, S, B), 0},
        {w(C, S, B), w(A, S, B), 0},
        // The straight angle, by the exchanged clause only.
        {w(A, S, C), w(C, S, A), 1},
        {w(A, S, C), w(A, S, C), 1}}},
      {"no rows",
       {},
       {{w(A, S, B), w(C, S, B), 0}, {w(A, S, A), w(A, S, A), 2}}},
  });
}

TEST_F(Identity, TrianglesInTheirSixVertexOrders) {
  const Term abc = dr(A, B, C);
  const Term aac = dr(A, A, C);
  check({{"no rows",
          {},
          {{abc, dr(A, B, C), 1},
           {abc, dr(B, C, A), 1},
           {abc, dr(C, A, B), 1},
           {abc, dr(C, B, A), 1},
           {abc, dr(B, A, C), 1},
           {abc, dr(A, C, B), 1},
           {abc, dr(A, B, D), 0},
           {abc, dr(N("a"), B, C), 0},
           {abc, so::parallelogramm(A, B, C, A), 0},
           {abc, s(A, B), 0},
           {aac, aac, 2},
           {aac, dr(A, C, A), 2},
           {aac, dr(C, A, A), 2},
           {aac, dr(A, C, C), 0},
           {dr(A, A, A), dr(A, A, A), 6}}}});
}

// A congruence of a triangle with itself is trivial only corner for corner:
// named in another order it pairs the corners differently and says that
// sides are equal. The two triangle terms still name one triangle.
TEST_F(Identity, ATriangleIsTriviallyCongruentToItselfOnlyCornerForCorner) {
  const Term abc = dr(A, B, C);
  const struct {
    Term other;
    bool trivial;
  } cases[] = {{dr(A, B, C), true},  {dr(B, C, A), false}, {dr(C, A, B), false},
               {dr(C, B, A), false}, {dr(B, A, C), false}, {dr(A, C, B), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.other.debug());
    EXPECT_EQ(prover::ident(kgr(abc, c.other)), c.trivial);
    EXPECT_EQ(prover::ident(kgr(c.other, abc)), c.trivial);
    EXPECT_TRUE(prover::id(abc, c.other));
    EXPECT_FALSE(prover::notid(abc, c.other));
  }
  EXPECT_TRUE(prover::ident(kgr(dr(A, A, C), dr(A, A, C))));
  EXPECT_FALSE(prover::ident(kgr(abc, dr(A, B, D))));
  // Segments and angles keep their identities.
  EXPECT_TRUE(prover::ident(kgr(s(A, B), s(B, A))));
  EXPECT_TRUE(prover::ident(kgr(w(A, B, C), w(C, B, A))));
}

TEST_F(Identity, ParallelogramsParallelsPerpendicularsMidpoints) {
  using so::mp, so::ortho_rel, so::par_rel, so::parallelogramm;
  const Term abcd = parallelogramm(A, B, C, D);
  check({
      {"no rows",
       {},
       {{abcd, parallelogramm(A, B, C, D), 1},
        {abcd, parallelogramm(B, C, D, A), 1},
        {abcd, parallelogramm(C, D, A, B), 1},
        {abcd, parallelogramm(D, A, B, C), 1},
        {abcd, parallelogramm(D, C, B, A), 1},
        {abcd, parallelogramm(C, B, A, D), 1},
        {abcd, parallelogramm(B, A, D, C), 1},
        {abcd, parallelogramm(A, D, C, B), 1},
        {abcd, parallelogramm(A, C, B, D), 0},
        {abcd, parallelogramm(A, B, D, C), 0},
        {abcd, parallelogramm(A, B, C, E), 0},
        {abcd, dr(A, B, C), 0},
        {parallelogramm(A, B, A, B), parallelogramm(A, B, A, B), 4},
        {par_rel(g(A, B), g(C, D)), par_rel(g(C, D), g(A, B)), 1},
        {par_rel(g(A, B), g(C, D)), par_rel(g(D, C), g(B, A)), 1},
        {par_rel(g(A, B), g(C, D)), par_rel(g(A, B), g(C, D)), 1},
        {par_rel(g(A, B), g(C, D)), ortho_rel(g(A, B), g(C, D)), 0},
        {ortho_rel(g(A, B), g(C, D)), ortho_rel(g(D, C), g(B, A)), 1},
        {ortho_rel(g(A, B), g(C, D)), par_rel(g(A, B), g(C, D)), 0},
        {ortho_rel(g(A, B), g(C, D)), ortho_rel(g(A, B), g(C, E)), 0},
        {mp(M, s(A, B)), mp(M, s(B, A)), 1},
        {mp(M, s(A, B)), mp(N("M2"), s(A, B)), 0},
        {mp(M, s(A, B)), mp(s(A, B), M), 0},
        // The midpoint construction of two points: no case for point names.
        {mp(A, B), mp(A, B), 0}}},
      {"rows A B C and D E F",
       {{A, B, C}, {D, E, F}},
       // Lines of one row count as one line inside the relations.
       {{par_rel(g(A, B), g(D, E)), par_rel(g(F, D), g(C, A)), 1},
        {ortho_rel(g(A, B), g(D, E)), ortho_rel(g(B, C), g(E, F)), 1},
        {par_rel(g(A, B), g(D, E)), par_rel(g(A, B), g(A, D)), 0}}},
  });
}

TEST_F(Identity, TriangleCongruences) {
  const Term X = kgr(dr(A, B, C), dr(D, E, F));
  check({{"no rows",
          {},
          {// One reordering applied to both triangles.
           {X, X, 1},
           {X, kgr(dr(B, C, A), dr(E, F, D)), 1},
           {X, kgr(dr(C, A, B), dr(F, D, E)), 1},
           {X, kgr(dr(C, B, A), dr(F, E, D)), 1},
           {X, kgr(dr(B, A, C), dr(E, D, F)), 1},
           {X, kgr(dr(A, C, B), dr(D, F, E)), 1},
           {kgr(dr(B, C, A), dr(E, F, D)), X, 1},
           // The two triangles exchanged, with each reordering.
           {X, kgr(dr(D, E, F), dr(A, B, C)), 1},
           {X, kgr(dr(E, F, D), dr(B, C, A)), 1},
           {X, kgr(dr(F, D, E), dr(C, A, B)), 1},
           {X, kgr(dr(F, E, D), dr(C, B, A)), 1},
           {X, kgr(dr(E, D, F), dr(B, A, C)), 1},
           {X, kgr(dr(D, F, E), dr(A, C, B)), 1},
           {kgr(dr(E, F, D), dr(B, C, A)), X, 1},
           // The correspondence broken.
           {X, kgr(dr(B, C, A), dr(D, E, F)), 0},
           {X, kgr(dr(A, B, C), dr(E, D, F)), 0},
           {X, kgr(dr(E, F, D), dr(C, A, B)), 0},
           {X, kgr(dr(E, F, D), dr(A, B, C)), 0},
           {X, kgr(dr(A, B, C), dr(D, E, G)), 0},
           {X, kgr(s(A, B), s(D, E)), 0},
           {X, dr(A, B, C), 0},
           // Repeated vertices.
           {kgr(dr(A, A, B), dr(D, D, E)), kgr(dr(A, A, B), dr(D, D, E)), 2},
           {kgr(dr(A, A, B), dr(D, E, E)), kgr(dr(A, A, B), dr(D, E, E)), 1},
           {kgr(dr(A, A, A), dr(D, D, D)), kgr(dr(A, A, A), dr(D, D, D)), 6},
           {kgr(dr(A, A, B), dr(D, E, F)), kgr(dr(A, A, B), dr(E, D, F)), 1},
           {kgr(dr(A, B, C), dr(A, B, C)), kgr(dr(A, B, C), dr(A, B, C)), 2},
           {kgr(dr(A, B, C), dr(A, C, B)), kgr(dr(A, B, C), dr(A, C, B)), 2}}}});
}

TEST_F(Identity, OtherCongruencesAndDistances) {
  const Term P = N("P"), Q = N("Q");
  check({
      {"no rows",
       {},
       {{kgr(s(A, B), s(C, D)), kgr(s(A, B), s(C, D)), 1},
        {kgr(s(A, B), s(C, D)), kgr(s(B, A), s(D, C)), 1},
        {kgr(s(A, B), s(C, D)), kgr(s(D, C), s(B, A)), 1},
        {kgr(s(A, B), s(C, D)), kgr(s(A, B), s(C, E)), 0},
        {kgr(s(A, B), s(C, D)), kgr(l(A, B), l(C, D)), 0},
        {kgr(s(A, B), s(B, A)), kgr(s(A, B), s(A, B)), 2},
        {kgr(w(A, S, B), w(D, T, E)), kgr(w(E, T, D), w(B, S, A)), 1},
        {kgr(w(A, S, B), w(D, T, E)), kgr(w(A, T, B), w(D, S, E)), 0},
        // A triangle as the first shape against another kind: nothing, not even itself.
        {kgr(dr(A, B, C), s(G, H)), kgr(dr(A, B, C), s(G, H)), 0},
        // The same statement with its shapes exchanged: shape by shape, then crosswise.
        {kgr(s(G, H), dr(A, B, C)), kgr(s(G, H), dr(A, B, C)), 1},
        {kgr(s(G, H), dr(A, B, C)), kgr(s(H, G), dr(C, A, B)), 1},
        {kgr(s(G, H), dr(A, B, C)), kgr(dr(A, B, C), s(G, H)), 1},
        {so::abst(P, g(A, B)), so::abst(P, g(B, A)), 1},
        {so::abst(P, g(A, B)), so::abst(Q, g(A, B)), 0},
        {so::abst(P, g(A, B)), so::abst(P, g(A, C)), 0}}},
      {"row S A C, row T D F",
       {{S, A, C}, {T, D, F}},
       {{kgr(w(A, S, B), w(D, T, E)), kgr(w(C, S, B), w(E, T, F)), 1},
        {so::abst(P, g(S, A)), so::abst(P, g(C, S)), 1}}},
  });
}

// Exchanging the two terms never changes the verdict for the ordinary
// statement kinds, so the goal test and the settled test agree on real goals.
// Every pair of terms of each kind over a small figure is tried.
TEST_F(Identity, OrdinaryKindsAreSymmetric) {
  using so::mp, so::ortho_rel, so::par_rel, so::parallelogramm;
  set_rows({{S, A, C, E}, {A, B, D}, {D, S, F}});
  const std::vector<Term> pts = {A, B, C, D, E, F, S};
  std::vector<std::vector<Term>> kinds(7);
  auto& two = kinds[0];    // segments, lengths, rays, lines of two different points
  auto& three = kinds[1];  // angles and triangles of three different points
  for (const Term& p : pts)
    for (const Term& q : pts)
      if (p != q)
        for (const Term& t : {s(p, q), l(p, q), h(p, q), g(p, q)}) two.push_back(t);
  for (const Term& p : pts)
    for (const Term& q : pts)
      for (const Term& r : pts)
        if (p != q && q != r && p != r) {
          three.push_back(w(p, q, r));
          three.push_back(dr(p, q, r));
        }
  // Compound statements, over a pool of members that includes identical ones.
  const std::vector<Term> lines = {g(A, B), g(B, A), g(A, D), g(S, A), g(E, C), g(D, F), g(F, S), g(B, C)};
  const std::vector<Term> segs = {s(A, B), s(B, A), s(A, C), s(C, D), s(D, C)};
  const std::vector<Term> angs = {w(A, S, D), w(D, S, C), w(E, S, F), w(B, A, S), w(D, A, C), w(S, A, B)};
  const std::vector<Term> tris = {dr(A, B, C), dr(B, C, A), dr(C, B, A), dr(A, B, D), dr(D, A, B)};
  for (const Term& x : lines)
    for (const Term& y : lines) {
      kinds[2].push_back(par_rel(x, y));
      kinds[2].push_back(ortho_rel(x, y));
      kinds[2].push_back(so::abst(A, x));
      kinds[2].push_back(so::abst(B, y));
    }
  for (const Term& x : segs) {
    kinds[3].push_back(mp(M, x));
    kinds[3].push_back(mp(E, x));
    kinds[3].push_back(so::equ(l(x[0], x[1]), z(2.0)));
    for (const Term& y : segs) kinds[3].push_back(kgr(x, y));
  }
  for (const Term& x : angs) {
    kinds[4].push_back(so::equ(x, z(30.0)));
    for (const Term& y : angs) kinds[4].push_back(kgr(x, y));
  }
  for (const Term& x : tris)
    for (const Term& y : tris) kinds[5].push_back(kgr(x, y));
  for (const Term& p : pts)
    for (const Term& q : {A, B, C, D})
      if (p != q) {
        kinds[6].push_back(parallelogramm(p, q, C, D));
        kinds[6].push_back(parallelogramm(C, p, D, q));
      }
  // Per kind (a congruence or an equation by the kind of its first member),
  // how many pairs of different terms are identical.
  auto kind_of = [](const Term& t) {
    std::string k(t.functor().name());
    if (t.is(at::kgr) || t.is(at::equ)) {
      k += '(';
      k += t[0].functor().name();
      k += ')';
    }
    return k;
  };
  std::map<std::string, int> identical;
  for (const auto& kind : kinds)
    for (const Term& x : kind)
      for (const Term& y : kind) {
        const bool xy = prover::id(x, y);
        if (xy && x != y) ++identical[kind_of(x)];
        if (xy && prover::id_key(x) != prover::id_key(y)) ADD_FAILURE() << "keys differ: " << x.debug() << " " << y.debug();
        if (xy != prover::id(y, x)) ADD_FAILURE() << x.debug() << " against " << y.debug();
      }
  // The figure makes different terms identical in every kind, so no kind is tried in vain.
  for (const char* k : {"s", "l", "h", "g", "w", "dr", "par_rel", "ortho_rel", "abst", "mp", "equ(l)", "equ(w)",
                        "kgr(s)", "kgr(w)", "kgr(dr)", "parallelogramm"})
    EXPECT_GT(identical[k], 0) << k;
}

// The test form and the enumerating form agree: for rays, angles, lines and
// the statements built of them, the test succeeds exactly as often as the
// forms of the first term deliver the second.
TEST_F(Identity, SucceedsAsOftenAsTheFormsDeliverTheTerm) {
  set_rows({{S, A, C, E}, {A, B, D}, {D, S, F}});
  const std::vector<Term> pts = {A, B, C, D, E, F, S};
  std::vector<Term> terms;
  for (const Term& p : pts)
    for (const Term& q : pts) {
      terms.push_back(h(p, q));
      terms.push_back(g(p, q));
      terms.push_back(w(p, S, q));
      terms.push_back(w(p, A, q));
    }
  const std::size_t plain = terms.size();
  for (std::size_t i = 0; i < plain; i += 7) {
    terms.push_back(kgr(terms[i], terms[(i * 5 + 3) % plain]));
    terms.push_back(so::par_rel(g(A, B), terms[i]));
  }
  for (const Term& x : terms) {
    std::vector<Term> forms;
    prover::id_forms(x, [&](const Term& f) { return forms.push_back(f), false; });
    for (const Term& y : terms) {
      const auto delivered = std::count(forms.begin(), forms.end(), y);
      if (successes(x, y) != delivered) ADD_FAILURE() << x.debug() << " against " << y.debug();
    }
  }
}

// Identical terms share their key (checked in every table above); the key
// still tells apart what differs in what a family keeps fixed.
TEST_F(Identity, KeysSeparateWhatNoReadingJoins) {
  using prover::id_key;
  EXPECT_NE(id_key(s(A, B)), id_key(s(A, C)));
  EXPECT_NE(id_key(s(A, B)), id_key(l(A, B)));
  EXPECT_NE(id_key(w(A, S, B)), id_key(w(A, T, B)));
  EXPECT_NE(id_key(h(A, B)), id_key(h(B, A)));
  EXPECT_NE(id_key(dr(A, B, C)), id_key(dr(A, B, D)));
  EXPECT_NE(id_key(kgr(s(A, B), s(C, D))), id_key(kgr(s(A, B), s(C, E))));
  EXPECT_NE(id_key(kgr(w(A, S, B), w(C, T, D))), id_key(kgr(w(A, S, B), w(C, S, D))));
  EXPECT_NE(id_key(so::equ(l(A, B), z(2.0))), id_key(so::equ(l(A, B), z(3.0))));
  EXPECT_NE(id_key(so::mp(M, s(A, B))), id_key(so::mp(E, s(A, B))));
}

TEST_F(Identity, TheTestFormStopsWhenAsked) {
  int calls = 0;
  // dr(A, A, A) against itself has six successes; the caller stops at the third.
  EXPECT_EQ(prover::id_each(dr(A, A, A), dr(A, A, A), [&] { return ++calls == 3; }), 3);
  EXPECT_EQ(calls, 3);
  // The plain callback form says whether the caller stopped it.
  calls = 0;
  EXPECT_TRUE(prover::id_walk(dr(A, A, A), dr(A, A, A), [&] { return ++calls == 2; }));
  EXPECT_EQ(calls, 2);
  calls = 0;
  EXPECT_FALSE(prover::id_walk(dr(A, A, A), dr(A, A, A), [&] { return ++calls, false; }));
  EXPECT_EQ(calls, 6);
}

}  // namespace
