// The searches of the proof-rule expert: their orders, their exclusions, and
// which table decides what is established.
#include "rexpert_support.h"
#include "prover/tables.h"

namespace {

using namespace prooftutor::rexpert;
using rtest::brief;
using so::kgr;
using so::s;
using so::w;

// The base fixture empties the proof graph and admitted rules around each test, so a search finds
// just what the test wrote.
class Search : public rtest::Expert {};

template <class Walk>
std::string collect(Walk walk) {
  std::string out;
  // False keeps the walk going, so the string shows the whole sequence with its order and repeats.
  walk([&](const Term& t) {
    out += (out.empty() ? "" : " ") + brief(t);
    return false;
  });
  return out;
}

TEST_F(Search, NeighboursLinesAndThirdMagnitudesComeInTheirOrders) {
  rtest::row("ABCD");
  rtest::join("C", "X");
  rtest::join("Y", "C");
  rtest::join("C", "A");
  const auto abcd = ptest::pts("ABCD");
  struct Case {
    const char* what;
    std::string got, want;
  } cases[] = {
      {"row neighbours of C", collect([&](auto f) { return nachbar3(abcd, C, f); }), "D B"},
      {"row neighbours of A", collect([&](auto f) { return nachbar3(abcd, A, f); }), "B"},
      // str partners with C first, then with C second, then the row: A comes twice
      {"neighbours of C", collect([&](auto f) { return nachbar(C, f); }), "X A Y D B"},
      {"lines", collect([&](auto f) { return gerade(f); }), "g(C,X) g(Y,C) g(C,A) g(A,B)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  // No segment identical to one of the two, every other joined pair in both orders.
  const std::string segs = collect([&](auto f) { return trstr(s(C, X), s(A, B), f); });
  EXPECT_EQ(segs.find("s(C,X)"), std::string::npos);
  EXPECT_EQ(segs.find("s(X,C)"), std::string::npos);
  EXPECT_EQ(segs.find("s(A,B)"), std::string::npos);
  EXPECT_EQ(segs.find("s(B,A)"), std::string::npos);
  // The joined pairs come as stored, then turned round: with C X excluded, Y C and C A lead, then
  // C Y and A C.
  EXPECT_EQ(segs.substr(0, 27), "s(Y,C) s(C,A) s(C,Y) s(A,C)");

  // trwi skips the given angles under any naming: w(B, A, C) is w(D, A, C) on the row.
  const std::string angs = collect([&](auto f) { return trwi(w(X, C, A), w(B, A, C), f); });
  EXPECT_EQ(angs.find("w(X,C,A)"), std::string::npos);
  EXPECT_EQ(angs.find("w(A,C,X)"), std::string::npos);
  EXPECT_EQ(angs.find("w(D,A,C)"), std::string::npos);
  EXPECT_NE(angs.find("w(X,C,X)"), std::string::npos) << "the null angle is not excluded";
  EXPECT_EQ(angs.find("w(X,C,B)"), std::string::npos) << "B lies on the leg through A";
  // The second leg follows the neighbour order of C, X A Y D B; A and B fall out with the excluded
  // angle, which leaves X, Y and D.
  EXPECT_EQ(angs.substr(0, 26), "w(X,C,X) w(X,C,Y) w(X,C,D)");
}

TEST_F(Search, NoJoinedPairGivesNoLine) {
  // A row's line is named by its first two points, as g(A,B) for A B C D above, so a row of one
  // point must be passed over.
  prover::configuration_facts().punktreihe.add({{A}});
  EXPECT_EQ(collect([&](auto f) { return gerade(f); }), "");
}

TEST_F(Search, EqualValuesAreReadFromTheProofGraphOnly) {
  rtest::line(s(A, B), so::z(3.0));
  rtest::line(s(C, D), so::z(3.0));
  EXPECT_FALSE(sgl(s(A, B), s(C, D))) << "deduction lines do not count";
  // The node for B A also serves A B, but two nil values must not count as equal, or segments of
  // unknown length would match.
  rtest::node(s(B, A), so::nil());
  rtest::node(s(C, D), so::nil());
  EXPECT_FALSE(sgl(s(A, B), s(C, D))) << "nil is no value";
  rtest::node(s(A, B), so::z(3.0));
  rtest::node(s(D, C), so::n("x"));
  EXPECT_FALSE(sgl(s(A, B), s(C, D))) << "different terms";
  // Both segments now have a nil node as well, and C D one with x; sgl must look past these to the
  // 3 they share.
  rtest::node(s(D, C), so::z(3.0));
  EXPECT_TRUE(sgl(s(A, B), s(C, D)));
}

TEST_F(Search, TheFirstIdenticalLineDecidesAValue) {
  const Term r = kgr(s(A, B), s(C, D));
  rtest::node(w(A, B, C), so::z(40.0));
  EXPECT_EQ(brief(*gelnz_value(w(C, B, A))), "40") << "a node when no line states it";
  // Coming before the 50, this line decides the angle under either name and hides the node's 40 as
  // well.
  rtest::line(w(C, B, A), so::nil());
  rtest::line(w(A, B, C), so::z(50.0));
  EXPECT_EQ(brief(*gelnz_value(w(A, B, C))), "nil") << "the first line, nil included";
  // Nothing states A B, so the result is empty, which is not the same as a nil that was found.
  EXPECT_FALSE(gelnz_value(s(A, B)).has_value());
  EXPECT_FALSE(gelnz(r, so::nil()));
  rtest::node(kgr(s(D, C), s(B, A)), so::nil());
  EXPECT_TRUE(gelnz(r, so::nil())) << "an identical node";
  // gelnz looks past the first line: the 50 matches although gelnz_value stops at the nil before
  // it.
  EXPECT_TRUE(gelnz(w(A, B, C), so::z(50.0)));
  EXPECT_FALSE(gelnz(w(A, B, C), so::z(60.0)));
}

TEST_F(Search, APremiseIsEstablishedByARelationAnEquationOrItself) {
  rtest::rel(kgr(s(A, B), s(C, D)));
  rtest::rel(so::equ(w(A, B, C), so::z(30.0)));
  rtest::rel(w(B, C, D));
  struct Case {
    Term premise;
    bool known;
  } cases[] = {
      {kgr(s(D, C), s(A, B)), true},       // identical to a relation
      {w(C, B, A), true},                  // the magnitude of an equation
      {w(D, C, B), true},                  // a magnitude recorded bare
      {kgr(s(A, B), s(B, A)), true},       // both sides identical
      {kgr(s(A, B), s(A, C)), false},
      {so::equ(w(A, B, C), so::z(30.0)), true},
      {s(A, B), false},
  };
  // A congruence does not establish its sides: A B fails although A B = C D is recorded, while an
  // equation does establish its angle.
  for (const Case& c : cases) {
    EXPECT_EQ(prkon(c.premise), c.known) << brief(c.premise);
    // The switch stays on until it is set back; left on, the next case would no longer test the
    // index.
    set_plain_rel_walk(true);
    EXPECT_EQ(prkon(c.premise), c.known) << "plain walk: " << brief(c.premise);
    set_plain_rel_walk(false);
  }
  EXPECT_TRUE(pruefekon({}));
  EXPECT_TRUE(pruefekon({w(C, B, A), kgr(s(A, B), s(C, D))}));
  EXPECT_FALSE(pruefekon({w(C, B, A), s(A, B)})) << "the second premise fails";
  // The index follows the table.
  rtest::rel(s(A, B));
  // This segment failed in the cases above; an index kept from those lookups would still miss it.
  EXPECT_TRUE(prkon(s(B, A)));
  facts().picture.rel.clear();
  EXPECT_FALSE(prkon(w(C, B, A)));
}

}  // namespace
