// The pairing helpers of the rule base and the helpers of the segment-sum,
// centroid and angle rules, at the edges their callers rely on.
#include <gtest/gtest.h>

#include "prover/vrules.h"
#include "prover_support.h"

namespace {

using namespace ptest;
using namespace so;

class RuleHelpers : public Config {};

TEST_F(RuleHelpers, PairingHelpers) {
  Term ab = s(N("A"), N("B")), ba = s(N("B"), N("A")), cd = s(N("C"), N("D"));
  // id_gr: identical to both sides gives the second
  EXPECT_EQ(prover::id_gr(ab, ba, ab), ab);
  EXPECT_EQ(prover::id_gr(ba, ab, cd), cd);
  EXPECT_EQ(prover::id_gr(cd, ab, cd), ab);
  EXPECT_FALSE(prover::id_gr(s(N("A"), N("C")), ab, cd));
  EXPECT_TRUE(prover::id_ger_paar(ab, cd, s(N("D"), N("C")), ba));
  EXPECT_FALSE(prover::id_ger_paar(ab, cd, ab, ab));

  Term g1 = g(N("A"), N("B")), g2 = g(N("C"), N("D")), g3 = g(N("E"), N("F"));
  Term x, y;
  // idbed1: the same pair, in either order, has no two different other lines
  EXPECT_FALSE(prover::idbed1(g1, g2, g1, g2, x, y));
  EXPECT_FALSE(prover::idbed1(g1, g2, g2, g1, x, y));
  ASSERT_TRUE(prover::idbed2(g1, g2, g1, g2, x, y));
  EXPECT_EQ(x, g2);
  EXPECT_EQ(y, g2);
  // the shared element in each of the four places
  struct Case {
    Term b1, b2, x, y;
  };
  const Case cases[] = {{g1, g3, g2, g3}, {g3, g1, g2, g3}, {g2, g3, g1, g3}, {g3, g2, g1, g3}};
  for (const Case& c : cases) {
    ASSERT_TRUE(prover::idbed1(g1, g2, c.b1, c.b2, x, y)) << brief(c.b1) << " " << brief(c.b2);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }

  // idortho3: the shared leg by name, the other legs on opposite rays
  row("PSQ");
  Term z;
  ASSERT_TRUE(prover::idortho3(N("A"), N("S"), N("P"), N("A"), N("Q"), x, y, z));
  EXPECT_EQ(text({x, y, z}), "P Q A");
  ASSERT_TRUE(prover::idortho3(N("P"), N("S"), N("A"), N("Q"), N("A"), x, y, z));
  EXPECT_EQ(text({x, y, z}), "S Q A");  // case 4: the line written from the vertex
  EXPECT_FALSE(prover::idortho3(N("A"), N("S"), N("P"), N("A"), N("R"), x, y, z));
}

TEST_F(RuleHelpers, SegmentSumsAndTheMedianStep) {
  row("ABC");
  ASSERT_TRUE(prover::strz(0, N("A"), N("B"), N("C"), s(N("A"), N("B")), s(N("B"), N("C")), z(3), z(4)));
  ASSERT_EQ(facts().picture.zeile.size(), 1u);
  EXPECT_EQ(brief(facts().picture.zeile[0].value), "7");
  // settled: no second line, still a success
  EXPECT_TRUE(prover::strz(0, N("C"), N("B"), N("A"), s(N("C"), N("B")), s(N("B"), N("A")), z(4), z(3)));
  EXPECT_EQ(facts().picture.zeile.size(), 1u);
  // A between B and C: nothing
  EXPECT_FALSE(prover::strz(0, N("B"), N("A"), N("C"), s(N("B"), N("A")), s(N("A"), N("C")), z(3), z(4)));
  // a value the simplifier cannot handle: nothing
  EXPECT_FALSE(prover::strz(0, N("A"), N("B"), N("C"), s(N("A"), N("B")), s(N("B"), N("C")), l(N("A"), N("B")), z(4)));

  facts().picture.zeile.clear();
  facts().picture.zeile.add({1, "x", s(N("V"), N("F")), {}, nil(), z(4)});
  facts().picture.zeile.add({1, "x", s(N("M"), N("V")), {}, nil(), z(6)});
  ASSERT_TRUE(prover::s_schwp(1, N("V"), N("M"), N("F")));
  // the whole median first, though it comes later in the table; s(V,F) is settled
  ASSERT_EQ(facts().picture.zeile.size(), 3u);
  const fact::zeile& added = facts().picture.zeile[2];
  EXPECT_EQ(brief(added.statement) + " " + text(added.premises) + " " + brief(added.aux) + " " + brief(added.value),
            "s(F,M) s(V,M) quot(s(M,V),3) 2");
  EXPECT_FALSE(prover::s_schwp(3, N("V"), N("M"), N("F")));  // no line of level 3
}

TEST_F(RuleHelpers, AngleHelpers) {
  Term a = N("A"), b = N("B"), c = N("C"), d = N("D");
  EXPECT_EQ(prover::w_gw(w(b, a, d), a, b, c, d), w(a, d, c));
  EXPECT_EQ(prover::w_gw(w(c, d, a), a, b, c, d), w(d, a, b));
  EXPECT_FALSE(prover::w_gw(w(a, b, c), a, b, c, d));
  // w_wh without coordinates: the side test fails in every case
  Term x, y;
  EXPECT_FALSE(prover::w_wh(N("S"), a, b, a, c, x, y));
  place("S", 200, 200), place("A", 300, 200), place("B", 250, 100), place("C", 250, 300);
  ASSERT_TRUE(prover::w_wh(N("S"), a, b, a, c, x, y));
  EXPECT_EQ(text({x, y}), "B C");
}

}  // namespace
