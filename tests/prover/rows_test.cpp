// Betweenness on point rows, joined and collinear points, segment
// decompositions.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "prover/figtests.h"
#include "prover/recognise.h"
#include "prover_support.h"
#include "prover/tables.h"

namespace {

using namespace ptest;

// Adds nothing to Config, so each test starts without rows or joined pairs and has to write its
// own.
class Rows : public Config {};

// Every order-preserving sub-list of LIST, in the order of the list utility:
// the empty list, then the first element before each sub-list of the rest,
// then the non-empty sub-lists of the rest.
std::vector<std::vector<Term>> teilliste(const std::vector<Term>& list, std::size_t from = 0) {
  // The recursion ends in a list that holds one empty sub-list, not in an empty list. The loops
  // below extend what the rest delivers, so without that one entry no sub-list would ever be
  // built. For A, B the result is: empty, A, A B, B.
  if (from == list.size()) return {{}};
  const auto rest = teilliste(list, from + 1);
  std::vector<std::vector<Term>> out{{}};
  for (const auto& r : rest) {
    std::vector<Term> with{list[from]};
    with.insert(with.end(), r.begin(), r.end());
    out.push_back(with);
  }
  // The empty sub-list already stands first in out; skipping it here keeps it from appearing once
  // per element.
  for (const auto& r : rest)
    if (!r.empty()) out.push_back(r);
  return out;
}

// The three-point sub-lists of every row, rows in table order, each in the
// order of the list utility.
std::vector<std::vector<std::vector<Term>>> triples_of_rows() {
  std::vector<std::vector<std::vector<Term>>> out;
  for (const auto& r : prover::configuration_facts().punktreihe) {
    // A row gets its entry even when it has fewer than three points and the entry stays empty. For
    // a row A B C D the entry is ABC, ABD, ACD, BCD.
    out.emplace_back();
    for (auto& t : teilliste(r.points))
      if (t.size() == 3) out.back().push_back(std::move(t));
  }
  return out;
}

// Betweenness as the sub-list walk gives it: OPEN marks the wanted slot (-1: none).
std::vector<Term> walk(const std::vector<std::vector<std::vector<Term>>>& rows, const Term* a, const Term* b,
                       const Term* c, int open) {
  std::vector<Term> out;
  // The clause is the outer loop: the matches in the written direction from all rows come before
  // the reversed ones from any row. Clause 1 looks for the same triple with its outer points
  // exchanged.
  for (int clause = 0; clause < 2; ++clause)
    for (const auto& r : rows)
      for (const auto& t : r) {
        // A null pointer fits every point. The array is built anew for each triple, so the
        // exchange for clause 1 does not carry over to the next one.
        const Term* want[3] = {a, b, c};
        if (clause == 1) std::swap(want[0], want[2]);
        bool fits = true;
        for (int i = 0; i < 3; ++i)
          if (want[i] && !(t[static_cast<std::size_t>(i)] == *want[i])) fits = false;
        if (!fits) continue;
        int slot = open;
        // With the outer points exchanged the wanted slot moves to the other end, while the middle
        // slot 1 stays. On the row 12345, asking for the first point before 3 and 1 matches 1, 3
        // in slots 0 and 1 and reads slot 2, which gives 4 and 5.
        if (clause == 1 && (open == 0 || open == 2)) slot = 2 - open;
        // Without an open slot only the number of matches matters, so an empty term stands for
        // each of them.
        out.push_back(open < 0 ? Term() : t[static_cast<std::size_t>(slot)]);
      }
  return out;
}

TEST_F(Rows, BetweennessDeliversTheSubListWalkInItsOrder) {
  // The fixed seed gives the same rows in every run, so a failing round can be repeated.
  std::mt19937 rng(15);
  const std::string names = "ABCDE";
  for (int round = 0; round < 300; ++round) {
    prover::configuration_facts().clear();
    const int nrows = 1 + static_cast<int>(rng() % 3);
    for (int r = 0; r < nrows; ++r) {
      std::string pts;
      // Lengths below 3 give rows without a triple. Repeated points make one triple occur several
      // times, and each occurrence has to be delivered.
      const std::size_t len = rng() % 9;  // up to 8 points, repeats allowed
      for (std::size_t i = 0; i < len; ++i) pts += names[rng() % names.size()];
      row(pts);
    }
    const auto rows = triples_of_rows();
    for (char ca : names)
      for (char cb : names) {
        const Term x = N(std::string(1, ca)), y = N(std::string(1, cb));
        // The callback answers false to get the next solution as well, so the vector ends up with
        // all of them in the order of delivery.
        auto collect = [](auto&& form) {
          std::vector<Term> out;
          form([&](const Term& t) {
            out.push_back(t);
            return false;
          });
          return out;
        };
        // Whole vectors are compared here and in the next two checks, so a changed order or a lost
        // repetition fails just as a wrong point does.
        EXPECT_EQ(collect([&](prover::Each<const Term&> e) { return prover::zw_first(x, y, e); }), walk(rows, nullptr, &x, &y, 0));
        EXPECT_EQ(collect([&](prover::Each<const Term&> e) { return prover::zw_middle(x, y, e); }), walk(rows, &x, nullptr, &y, 1));
        EXPECT_EQ(collect([&](prover::Each<const Term&> e) { return prover::zw_third(x, y, e); }), walk(rows, &x, &y, nullptr, 2));
        for (char cc : names) {
          const Term z = N(std::string(1, cc));
          EXPECT_EQ(static_cast<std::size_t>(prover::zw_count(x, y, z)), walk(rows, &x, &y, &z, -1).size());
        }
      }
  }
}

TEST_F(Rows, BetweennessOnOneRow) {
  row("12345");
  auto p = [](int i) { return N(std::to_string(i)); };
  auto list = [](auto&& form) {
    std::vector<Term> out;
    form([&](const Term& t) {
      out.push_back(t);
      return false;
    });
    return text(out);
  };
  EXPECT_EQ(prover::zw_count(p(1), p(3), p(5)), 1);
  EXPECT_EQ(prover::zw_count(p(5), p(3), p(1)), 1);
  EXPECT_EQ(prover::zw_count(p(2), p(3), p(4)), 1);
  EXPECT_FALSE(prover::zw(p(1), p(5), p(3)));
  // Point 1 stands on the row once and cannot fill two slots of a triple.
  EXPECT_FALSE(prover::zw(p(1), p(1), p(3)));
  EXPECT_EQ(list([&](auto e) { return prover::zw_first(p(3), p(5), e); }), "1 2");
  EXPECT_EQ(list([&](auto e) { return prover::zw_first(p(3), p(1), e); }), "4 5");
  EXPECT_EQ(list([&](auto e) { return prover::zw_middle(p(1), p(5), e); }), "2 3 4");
  // Exchanging the end points does not reverse the answers: the reversed clause still goes through
  // the triples in row order.
  EXPECT_EQ(list([&](auto e) { return prover::zw_middle(p(5), p(1), e); }), "2 3 4");
  EXPECT_EQ(list([&](auto e) { return prover::zw_third(p(1), p(3), e); }), "4 5");
  EXPECT_EQ(list([&](auto e) { return prover::zw_third(p(5), p(3), e); }), "1 2");
  row("135");  // the same three points on a second row
  // Each row that holds the triple counts for itself, so the answer is a number of derivations and
  // not just yes or no.
  EXPECT_EQ(prover::zw_count(p(1), p(3), p(5)), 2);
}

TEST_F(Rows, AnswersFollowTheRowsAsTheyChange) {
  row("ABC");
  EXPECT_TRUE(prover::zw(N("A"), N("B"), N("C")));
  EXPECT_TRUE(prover::kollinear(N("A"), N("B"), N("C")));
  // Only the rows are emptied here. Answers drawn from the old row ABC must be gone once BAC has
  // replaced it.
  prover::configuration_facts().punktreihe.clear();
  row("BAC");
  EXPECT_FALSE(prover::zw(N("A"), N("B"), N("C")));
  EXPECT_TRUE(prover::zw(N("B"), N("A"), N("C")));
  prover::configuration_facts().punktreihe.add({pts("XYZ")});
  EXPECT_TRUE(prover::ist_str(N("X"), N("Z")));
  prover::configuration_facts().clear();
  EXPECT_FALSE(prover::ist_str(N("X"), N("Z")));
  EXPECT_FALSE(prover::zw(N("B"), N("A"), N("C")));
}

TEST_F(Rows, JoinedAndCollinearPoints) {
  join("A", "B");
  row("PQR");
  const Term A = N("A"), B = N("B"), P = N("P"), Q = N("Q"), R = N("R"), X = N("X");
  EXPECT_TRUE(prover::ist_str(B, A));
  EXPECT_TRUE(prover::ist_str(P, R));
  EXPECT_FALSE(prover::ist_str(P, P));
  EXPECT_FALSE(prover::ist_str(A, P));
  EXPECT_TRUE(prover::kollinear(P, Q, R));
  // Two equal points are collinear with any third one, even with X, which occurs in no fact.
  EXPECT_TRUE(prover::kollinear(A, A, X));
  EXPECT_FALSE(prover::kollinear(A, B, X));  // a joined pair and a third point
  EXPECT_TRUE(prover::kol({}));
  // The repeated A leaves two different points, and these are joined.
  EXPECT_TRUE(prover::kol({A, B, A}));
  EXPECT_FALSE(prover::kol({A, B, P}));
  EXPECT_TRUE(prover::kol({R, P}));
  // A row joins each two of its points, not just neighbours, and every pair is listed in both
  // directions.
  EXPECT_EQ(text(prover::strmenge()), "s(A,B) s(B,A) s(P,Q) s(P,R) s(Q,P) s(Q,R) s(R,P) s(R,Q)");
  EXPECT_TRUE(prover::ident(so::kgr(so::s(A, B), so::s(B, A))));
  EXPECT_FALSE(prover::ident(so::s(A, B)));
  prover::configuration_facts().clear();
  // The empty list counted as collinear above while there were facts; with an empty configuration
  // it no longer does.
  EXPECT_FALSE(prover::kol({}));
  EXPECT_TRUE(prover::strmenge().empty());
}

TEST_F(Rows, LinesMeetInANamedPoint) {
  row("ABD");
  const Term A = N("A"), B = N("B"), C = N("C"), D = N("D");
  EXPECT_TRUE(prover::intersect(so::g(A, B), so::g(A, C)));
  EXPECT_TRUE(prover::intersect(so::g(D, B), so::g(C, A)));  // A lies on the row through D and B
  EXPECT_FALSE(prover::intersect(so::g(A, B), so::g(B, D)));  // one line
  EXPECT_FALSE(prover::intersect(so::g(A, B), so::g(C, N("E"))));
  EXPECT_FALSE(prover::intersect(so::h(A, B), so::g(A, C)));
}

TEST_F(Rows, JoinedPairsInEveryForm) {
  join("P", "Q");
  row("RST");
  std::vector<std::string> all;
  prover::gen_str_all([&](const Term& a, const Term& b) {
    all.push_back(brief(a) + brief(b));
    return false;
  });
  EXPECT_EQ(all, (std::vector<std::string>{"PQ", "QP", "RS", "RT", "SR", "ST", "TR", "TS"}));
  // The row RST already joins R and T, so this pair now has two sources and is delivered twice.
  join("R", "T");
  EXPECT_EQ(prover::gen_str_count(N("R"), N("T")), 2);  // the fact, then the row
  EXPECT_EQ(prover::gen_str_count(N("T"), N("R")), 2);
  EXPECT_EQ(prover::gen_str_count(N("R"), N("R")), 0);
  auto partners = [](auto&& form) {
    std::vector<Term> out;
    form([&](const Term& t) {
      out.push_back(t);
      return false;
    });
    return text(out);
  };
  EXPECT_EQ(partners([](auto e) { return prover::gen_str_partners(N("T"), e); }), "R R S");
  EXPECT_EQ(partners([](auto e) { return prover::gen_str_to(N("T"), e); }), "R R S");
  // S is joined through the row alone, so neither partner is repeated.
  EXPECT_EQ(partners([](auto e) { return prover::gen_str_to(N("S"), e); }), "R T");
}

TEST_F(Rows, SegmentDecompositions) {
  row("1234");
  auto p = [](int i) { return N(std::to_string(i)); };
  std::vector<std::string> be;
  // Both segments are 1 3. The pairs are 2 with 2, both between the ends, and 4 with 4, both
  // beyond 3; a point between is not paired with one beyond.
  prover::strzerl_be(p(1), p(3), p(1), p(3), [&](const Term& b, const Term& e) {
    be.push_back(brief(b) + brief(e));
    return false;
  });
  EXPECT_EQ(be, (std::vector<std::string>{"22", "44"}));
  row("ABCD");
  std::vector<std::string> cf;
  prover::strzerl_cf(p(1), p(2), N("B"), N("C"), [&](const Term& c, const Term& f) {
    cf.push_back(brief(c) + brief(f));
    return false;
  });
  // C beyond 2 away from 1, with F beyond C away from B; then C between 2 and
  // 1 (none); then C with 1 between C and 2 (none) against F with B between F and C.
  EXPECT_EQ(cf, (std::vector<std::string>{"3D", "4D"}));
  std::vector<std::string> none;
  // X lies on no row, so the second segment cannot be divided, and the points 2 and 4 of the first
  // find no partner.
  prover::strzerl_be(p(1), p(3), N("A"), N("X"), [&](const Term& b, const Term& e) {
    none.push_back(brief(b) + brief(e));
    return false;
  });
  EXPECT_TRUE(none.empty());
}

}  // namespace
