// The forms of a statement, in their order, and the same-sense forms.
#include <gtest/gtest.h>

#include "prover/forms.h"
#include "prover_support.h"
#include "prover/tables.h"

namespace {

using namespace ptest;
using so::g;
using so::h;
using so::s;
using so::w;

// The forms that ENUMERATE gives for X, written short.
std::string listed(bool (*enumerate)(const Term&, prover::Each<const Term&>), const Term& x) {
  // Gathers the forms in the order they come and keeps repeats, so an expected string pins order
  // and number as well as content. The callback returns false to let the walk go on to its end; an
  // input without forms leaves the list empty and compares equal to "".
  std::vector<Term> out;
  enumerate(x, [&](const Term& f) {
    out.push_back(f);
    return false;
  });
  return text(out);
}
std::string forms(const Term& x) { return listed(prover::id_forms, x); }
std::string same_sense(const Term& x) { return listed(prover::gls_id_forms, x); }
Term A = N("A"), B = N("B"), C = N("C"), D = N("D"), E = N("E"), F = N("F"), M = N("M"), P = N("P"), X = N("X");

class Forms : public Config {};

// With no rows laid, a line has just its two spellings and forms multiply from there: par_rel of
// two lines gives 2 x 2 x 2 = 8, the last factor for exchanging the lines. Repeats are not
// dropped, so s(A,A) comes twice and dr(A,A,B) still has six entries.
TEST_F(Forms, EachKindWithoutRowsInItsOrder) {
  const struct {
    Term x;
    const char* forms;
  } cases[] = {
      {s(A, B), "s(A,B) s(B,A)"},
      {s(A, A), "s(A,A) s(A,A)"},
      {so::l(A, B), "l(A,B) l(B,A)"},
      {g(A, B), "g(A,B) g(B,A)"},
      {h(A, B), "h(A,B)"},
      {w(A, B, C), "w(A,B,C) w(C,B,A)"},
      {so::equ(so::l(A, B), so::z(3)), "equ(l(A,B),3) equ(l(B,A),3)"},
      {so::dr(A, B, C), "dr(A,B,C) dr(B,C,A) dr(C,A,B) dr(C,B,A) dr(B,A,C) dr(A,C,B)"},
      {so::dr(A, A, B), "dr(A,A,B) dr(A,B,A) dr(B,A,A) dr(B,A,A) dr(A,A,B) dr(A,B,A)"},
      {so::parallelogramm(A, B, C, D),
       "parallelogramm(A,B,C,D) parallelogramm(B,C,D,A) parallelogramm(C,D,A,B) parallelogramm(D,A,B,C) "
       "parallelogramm(D,C,B,A) parallelogramm(C,B,A,D) parallelogramm(B,A,D,C) parallelogramm(A,D,C,B)"},
      {so::par_rel(g(A, B), g(C, D)),
       "par_rel(g(A,B),g(C,D)) par_rel(g(A,B),g(D,C)) par_rel(g(B,A),g(C,D)) par_rel(g(B,A),g(D,C)) "
       "par_rel(g(C,D),g(A,B)) par_rel(g(D,C),g(A,B)) par_rel(g(C,D),g(B,A)) par_rel(g(D,C),g(B,A))"},
      {so::ortho_rel(g(A, B), g(A, B)),
       "ortho_rel(g(A,B),g(A,B)) ortho_rel(g(A,B),g(B,A)) ortho_rel(g(B,A),g(A,B)) ortho_rel(g(B,A),g(B,A)) "
       "ortho_rel(g(A,B),g(A,B)) ortho_rel(g(B,A),g(A,B)) ortho_rel(g(A,B),g(B,A)) ortho_rel(g(B,A),g(B,A))"},
      {so::mp(M, s(A, B)), "mp(M,s(A,B)) mp(M,s(B,A))"},
      {so::kgr(s(A, B), s(C, D)),
       "kgr(s(A,B),s(C,D)) kgr(s(A,B),s(D,C)) kgr(s(B,A),s(C,D)) kgr(s(B,A),s(D,C)) "
       "kgr(s(C,D),s(A,B)) kgr(s(D,C),s(A,B)) kgr(s(C,D),s(B,A)) kgr(s(D,C),s(B,A))"},
      {so::abst(P, g(A, B)), "abst(P,g(A,B)) abst(P,g(B,A))"},
      // Kinds without forms, and parts without forms.
      {A, ""},
      {so::z(1), ""},
      {so::sum(A, B), ""},
      {so::mp(A, B), ""},
      {so::par_rel(N("a"), g(A, B)), ""},
      {so::kgr(so::dr(A, B, C), s(A, B)), ""},
      {so::equ(so::z(1), so::z(1)), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(forms(c.x), c.forms) << brief(c.x);
}

// Both triangles are permuted in step, so A stays matched with D, B with E and C with F. Six
// permutations, then the same six with the sides exchanged, make 12; index 6 is therefore the
// first exchanged form and index 11 the last.
TEST_F(Forms, TriangleCongruencesKeepTheirCorrespondence) {
  std::vector<Term> out;
  prover::id_forms(so::kgr(so::dr(A, B, C), so::dr(D, E, F)), [&](const Term& f) {
    out.push_back(f);
    return false;
  });
  ASSERT_EQ(out.size(), 12u);
  EXPECT_EQ(brief(out[0]), "kgr(dr(A,B,C),dr(D,E,F))");
  EXPECT_EQ(brief(out[6]), "kgr(dr(D,E,F),dr(A,B,C))");
  EXPECT_EQ(brief(out[11]), "kgr(dr(D,F,E),dr(A,C,B))");
}

TEST_F(Forms, LinesRaysAndAnglesFollowThePointRows) {
  row("ABC");
  // A line may be named by any ordered pair of different points on its row: 3 x 2 = 6 for A, B, C,
  // with the given spelling first.
  EXPECT_EQ(forms(g(C, A)), "g(C,A) g(A,C) g(A,B) g(B,A) g(B,C) g(C,B)");
  // The row A, B, C must go before the longer one is laid, so that the expected forms rest on A to
  // E alone.
  prover::configuration_facts().clear();
  row("ABCDE");
  // A ray keeps its start and takes only points on the side of its second point: h(B,C) reaches C,
  // D and E but not A behind B. Angles vary each leg that way, then swap legs: w(A,C,E) has 2 x 2
  // x 2 = 8. The order differs too: h(E,B) lists the remaining points in row order, while the leg
  // to D in w(D,B,X) gives E before C.
  const struct {
    Term x;
    const char* forms;
  } cases[] = {
      {h(B, C), "h(B,C) h(B,D) h(B,E)"},
      {h(C, A), "h(C,A) h(C,B)"},
      {h(E, B), "h(E,B) h(E,A) h(E,C) h(E,D)"},
      {h(D, B), "h(D,B) h(D,A) h(D,C)"},
      {h(C, C), "h(C,C)"},
      {w(A, C, E), "w(A,C,E) w(A,C,D) w(B,C,E) w(B,C,D) w(E,C,A) w(D,C,A) w(E,C,B) w(D,C,B)"},
      {w(D, B, X), "w(D,B,X) w(E,B,X) w(C,B,X) w(X,B,D) w(X,B,E) w(X,B,C)"},
  };
  for (const auto& c : cases) EXPECT_EQ(forms(c.x), c.forms) << brief(c.x);
  // Both legs on one ray: every one of the 16 angles comes twice.
  EXPECT_EQ(prover::count_forms(w(B, A, D)), 32);
  // The leg points are chosen independently, so equal legs change nothing: 4 choices for each leg
  // from A, times 2 for the swap, is 32.
  EXPECT_EQ(prover::count_forms(w(B, A, B)), 32);
}

TEST_F(Forms, ALineOnARowOfNPointsHasNTimesNMinusOneForms) {
  for (int n = 2; n <= 9; ++n) {
    prover::configuration_facts().clear();
    const std::string names = std::string("ABCDEFGHI").substr(0, static_cast<std::size_t>(n));
    // Two points already name their line without a row; n = 2 checks that the formula also holds
    // there, giving 2 forms.
    if (n >= 3) row(names);
    // The line is given from the last point back to A, against the row's order, and the count must
    // not depend on that.
    EXPECT_EQ(prover::count_forms(g(N(names.substr(n - 1, 1)), A)), n * (n - 1)) << n;
    // Each of the two lines runs through its n(n-1) spellings independently, and exchanging them
    // doubles the total: 8 for n = 2, 72 for n = 3.
    EXPECT_EQ(prover::count_forms(so::par_rel(g(A, B), g(A, B))), 2L * n * (n - 1) * n * (n - 1)) << n;
  }
}

TEST_F(Forms, ParallelsOnARowAndEarlyStop) {
  row("ABE");
  std::vector<Term> out;
  prover::id_forms(so::par_rel(g(A, B), g(C, D)), [&](const Term& f) {
    out.push_back(f);
    return false;
  });
  // AB has 6 spellings on the row A, B, E and CD has 2, which gives 12 and, with the lines
  // exchanged, 24. The size is asserted because the fixed indices below rely on it.
  ASSERT_EQ(out.size(), 24u);
  // The second line varies fastest, so every other entry among the first 12 shows the next
  // spelling of the first line.
  EXPECT_EQ(text({out[0], out[2], out[4], out[6], out[8], out[10]}),
            "par_rel(g(A,B),g(C,D)) par_rel(g(B,A),g(C,D)) par_rel(g(A,E),g(C,D)) par_rel(g(B,E),g(C,D)) "
            "par_rel(g(E,A),g(C,D)) par_rel(g(E,B),g(C,D))");
  EXPECT_EQ(brief(out[12]), "par_rel(g(C,D),g(A,B))");
  // A caller that has its answer stops the walk.
  int seen = 0;
  // The callback's true ends the walk and is handed back as the result; a count above 3 would mean
  // that forms were still produced after the stop.
  EXPECT_TRUE(prover::id_forms(so::par_rel(g(A, B), g(C, D)), [&](const Term&) { return ++seen == 3; }));
  EXPECT_EQ(seen, 3);
}

// Same-sense forms keep the orientation: angle legs slide along their rays but never swap, and
// triangles and parallelograms are rotated but not reflected. For par_rel the sole form turns the
// second line round, so the statement itself is not in its own list.
TEST_F(Forms, SameSenseFormsInTheirOrder) {
  row("SPAQ");
  const struct {
    Term x;
    const char* forms;
  } cases[] = {
      {w(A, N("S"), B), "w(A,S,B) w(Q,S,B) w(P,S,B)"},
      {so::kgr(w(A, N("S"), B), w(C, D, E)), "kgr(w(A,S,B),w(C,D,E)) kgr(w(Q,S,B),w(C,D,E)) kgr(w(P,S,B),w(C,D,E))"},
      {g(A, B), "g(A,B) g(B,A)"},
      {so::kgr(so::dr(A, B, C), so::dr(D, E, F)),
       "kgr(dr(A,B,C),dr(D,E,F)) kgr(dr(B,C,A),dr(E,F,D)) kgr(dr(C,A,B),dr(F,D,E))"},
      {so::parallelogramm(A, B, C, D),
       "parallelogramm(A,B,C,D) parallelogramm(B,C,D,A) parallelogramm(C,D,A,B) parallelogramm(D,A,B,C)"},
      {so::par_rel(g(A, B), g(C, D)), "par_rel(g(A,B),g(D,C))"},
      {so::kgr(s(A, B), s(C, D)), ""},
      {so::kgr(w(A, B, C), s(C, D)), ""},
      {so::ortho_rel(g(A, B), g(C, D)), ""},
      {so::dr(A, B, C), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(same_sense(c.x), c.forms) << brief(c.x);
}

// These cases mirror the lists above: a rotation must be applied to both triangles alike, and
// exchanging the two sides does not count. A par_rel is thus not same-sense with itself, but is
// with its second line reversed.
TEST_F(Forms, SameSenseTest) {
  const Term S = N("S");
  const struct {
    Term x, y;
    bool holds;
  } cases[] = {
      {w(A, S, B), w(B, S, A), false},
      {w(A, S, B), w(A, X, B), false},
      {so::kgr(so::dr(A, B, C), so::dr(D, E, F)), so::kgr(so::dr(B, C, A), so::dr(E, F, D)), true},
      {so::kgr(so::dr(A, B, C), so::dr(D, E, F)), so::kgr(so::dr(A, C, B), so::dr(D, F, E)), false},
      {so::kgr(so::dr(A, B, C), so::dr(D, E, F)), so::kgr(so::dr(D, E, F), so::dr(A, B, C)), false},
      {so::kgr(so::dr(A, B, C), so::dr(D, E, F)), so::kgr(so::dr(B, C, A), so::dr(D, E, F)), false},
      {so::parallelogramm(A, B, C, D), so::parallelogramm(C, D, A, B), true},
      {so::parallelogramm(A, B, C, D), so::parallelogramm(D, C, B, A), false},
      {so::par_rel(g(A, B), g(C, D)), so::par_rel(g(A, B), g(C, D)), false},
      {so::par_rel(g(A, B), g(C, D)), so::par_rel(g(A, B), g(D, C)), true},
      {so::kgr(s(A, B), s(C, D)), so::kgr(s(A, B), s(C, D)), false},
  };
  for (const auto& c : cases) EXPECT_EQ(prover::gls_id(c.x, c.y), c.holds) << brief(c.x) << " " << brief(c.y);
  // An angle whose two legs are one ray: every pairing of its leg points counts.
  prover::configuration_facts().clear();
  // A and B now lie on one ray from S, so either leg may use either point and w(B,S,A) is reached
  // from w(A,S,B), which failed without the row. The callback returns false so that further
  // matches would be counted; exactly one is expected.
  row("SAB");
  int n = 0;
  prover::gls_id_each(w(A, S, B), w(B, S, A), [&] {
    ++n;
    return false;
  });
  EXPECT_EQ(n, 1);
}

// Exchanging swaps the two angles of a congruence, or the legs of a single angle, and yields the
// given form first. Equal sides still give two entries, while a congruence of mixed kinds or a
// bare segment gives none.
TEST_F(Forms, ExchangedSides) {
  auto both = [](const Term& x) { return listed(prover::gegs_id, x); };
  EXPECT_EQ(both(so::kgr(w(A, B, C), w(D, E, F))), "kgr(w(A,B,C),w(D,E,F)) kgr(w(D,E,F),w(A,B,C))");
  EXPECT_EQ(both(so::kgr(w(A, B, C), w(A, B, C))), "kgr(w(A,B,C),w(A,B,C)) kgr(w(A,B,C),w(A,B,C))");
  EXPECT_EQ(both(w(A, B, C)), "w(A,B,C) w(C,B,A)");
  EXPECT_EQ(both(so::kgr(w(A, B, C), s(C, D))), "");
  EXPECT_EQ(both(s(A, B)), "");
}

}  // namespace
