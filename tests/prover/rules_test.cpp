// The rules of the first 27 places of the rule base, each on the smallest
// configuration that fires it and on one where it must not fire, with the
// lines they add in order (level, rule, statement, premises, Aux, Value).
#include <gtest/gtest.h>

#include <functional>

#include "prover/vrules.h"
#include "prover_support.h"
#include "support/soundness.h"
#include "prover/tables.h"

namespace {

using namespace ptest;
using namespace so;
using so::n;

// These are functions, not namespace-scope constants, so no term is built before main starts; each
// call goes through N again.
Term A() { return N("A"); }
Term B() { return N("B"); }
Term C() { return N("C"); }
Term D() { return N("D"); }
Term M() { return N("M"); }
Term S() { return N("S"); }
Term X() { return N("X"); }

// Coordinates are screen coordinates with y growing downward, so a point drawn above another has
// the smaller y.
void xy(const std::string& name, double x, double y) { ptest::place(name, x, y); }
// Level 0 lines get the rule name "vor" and higher levels "x"; premises and Aux stay empty. Leave
// the value out for relations such as kgr or par_rel, which carry none.
void line(int level, const Term& st, const Term& value = so::nil()) {
  facts().picture.zeile.add({level, level == 0 ? "vor" : "x", st, {}, so::nil(), value});
}
// Names are taken one character at a time, so points with longer names such as S1 cannot be joined
// this way. A leftover last character is ignored.
void joins(const std::string& pairs) {  // "ABBC": A-B and B-C
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) join(pairs.substr(i, 1), pairs.substr(i + 1, 1));
}

// The lines that regel(RULE, LEVEL) adds, written short.
std::vector<std::string> run(const std::string& rule, int level) {
  // The old size marks where the new lines begin, so the lines put in by a setup never show up in
  // the result. An index stays valid while the table grows, which an iterator might not.
  std::size_t before = facts().picture.zeile.size();
  prover::regel(rule, level, [] { return false; });
  std::vector<std::string> out;
  const auto& t = facts().picture.zeile;
  for (std::size_t i = before; i < t.size(); ++i) {
    // The pattern is "level rule: statement <- premises". Tests compare this text exactly, so a
    // change to the format, or to the way brief writes a term, breaks the expectations throughout.
    std::string s = std::to_string(t[i].level) + " " + t[i].rule + ": " + brief(t[i].statement) + " <- " +
                    text(t[i].premises);
    // Aux and value are printed together as soon as one of them is not nil. Aux is the formula and
    // value its result, as in "quot(s(P,Q),2) = 4"; lines of pure relations end after the
    // premises.
    if (!(t[i].aux == so::nil()) || !(t[i].value == so::nil())) s += " | " + brief(t[i].aux) + " = " + brief(t[i].value);
    out.push_back(s);
  }
  return out;
}

// One row of a test table: setup builds the figure and the given lines, then the rule runs once at
// the level. An empty list of lines means that the rule must add nothing. A std::function is used
// so that setups may capture, as those in Parallels do.
struct Case {
  const char* name;
  std::function<void()> setup;
  const char* rule;
  int level;
  std::vector<std::string> lines;
};

class Rules : public Config {
 protected:
  // The comparison covers the whole list, so a missing, extra or reordered line fails the case.
  // EXPECT lets the remaining cases run, and the name tells which one failed.
  void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      // Without this, points, rows and lines of the previous case would stay and could fire the
      // rule, or settle a statement, in the next one.
      clear();
      c.setup();
      EXPECT_EQ(run(c.rule, c.level), c.lines) << c.name;
    }
  }
};

// A triangle A, B, C turning counter-clockwise on the screen, its side
// midpoints D (of AC) and E (of BC) and its centroid F.
void centroid_figure() {
  xy("A", 100, 300), xy("B", 300, 300), xy("C", 200, 100);
  // F is the mean of the corners: x is (100+300+200)/3 = 200 and y is (300+300+100)/3. The 700.0
  // keeps the division out of integers, which would cut it to 233.
  xy("D", 150, 200), xy("E", 250, 200), xy("F", 200, 700.0 / 3);
  row("ADC"), row("BEC"), row("AFE"), row("BFD");
  // The midpoints are also stated as congruences, at level 0. The s_schwp cases run at level 1, so
  // these older lines must still be found there while the median's length has to be new.
  line(0, kgr(s(A(), D()), s(C(), D())));
  line(0, kgr(s(B(), N("E")), s(C(), N("E"))));
}

TEST_F(Rules, SegmentLengths) {
  check({
      {"s_sk gives the other side",
       [] {
         line(0, kgr(s(A(), B()), s(C(), D())));
         // The value line names the segment as D,C and the congruence as C,D, so matching must
         // ignore the order of the ends. The new statement takes its spelling from the congruence,
         // Aux from the value line.
         line(0, s(D(), C()), z(5));
       },
       "s_sk", 0, {"1 s_sk: s(A,B) <- s(D,C) kgr(s(A,B),s(C,D)) | s(D,C) = 5"}},
      {"s_sk: both sides identical to the segment gives the second",
       [] {
         // The other side is AB again, so the only possible conclusion is the length already
         // given.
         line(0, kgr(s(A(), B()), s(B(), A())));
         line(0, s(A(), B()), z(5));
       },
       "s_sk", 0, {}},
      {"s_sk passes over a congruence whose first side is no segment",
       [] {
         line(0, kgr(l(A(), B()), s(C(), D())));
         line(0, s(C(), D()), z(5));
       },
       "s_sk", 0, {}},
      {"s_sk combines old lines at a higher level, and not lines above it",
       [] {
         // The congruence of level 0 may be used at level 1, but the length stands at level 2,
         // above the level being run, so the pair is not combined.
         line(0, kgr(s(A(), B()), s(C(), D())));
         line(2, s(C(), D()), z(5));
       },
       "s_sk", 1, {}},
      {"s_mp halves PQ at M",
       [] {
         // The row places M between P and Q and the congruence makes the parts equal; together
         // they give 8/2 = 4 for each half.
         row("PMQ");
         line(0, s(N("P"), N("Q")), z(8));
         line(0, kgr(s(N("M"), N("P")), s(N("Q"), N("M"))));
       },
       "s_mp", 0,
       {"1 s_mp: s(P,M) <- s(P,Q) kgr(s(M,P),s(Q,M)) | quot(s(P,Q),2) = 4",
        "1 s_mp: s(Q,M) <- s(P,Q) kgr(s(M,P),s(Q,M)) | quot(s(P,Q),2) = 4"}},
      {"s_mp: M not between P and Q",
       [] {
         // There is no row here: equal distances from P and Q alone do not put M on the segment,
         // so halving PQ would be unfounded.
         line(0, s(N("P"), N("Q")), z(8));
         line(0, kgr(s(N("P"), N("M")), s(N("M"), N("Q"))));
       },
       "s_mp", 0, {}},
      {"s_sz: the sum, then the same segment met from the other end",
       [] {
         // 3 + 4 = 7. The pair can also be read from C to A, but AC is settled by then, so just
         // one line is expected.
         row("ABC");
         line(0, s(A(), B()), z(3));
         line(0, s(B(), C()), z(4));
       },
       "s_sz", 0, {"1 s_sz: s(A,C) <- s(A,B) s(B,C) | sum(s(A,B),s(B,C)) = 7"}},
      {"s_sz: the difference when C lies between A and B",
       [] {
         // The order in the row picks the operation: with C inside AB the rest is 5 - 2 = 3, not a
         // sum.
         row("ACB");
         line(0, s(A(), B()), z(5));
         line(0, s(B(), C()), z(2));
       },
       "s_sz", 0, {"1 s_sz: s(A,C) <- s(A,B) s(B,C) | dif(s(A,B),s(B,C)) = 3"}},
      {"s_sz: segments on different rows",
       [] {
         // The segments share B but no row holds A, B and C together, so their lengths may be
         // neither added nor subtracted.
         row("ABX"), row("BCY");
         line(0, s(A(), B()), z(3));
         line(0, s(B(), C()), z(4));
       },
       "s_sz", 0, {}},
      {"s_schwp: both medians from lines of the level",
       [] {
         // With the whole median known, the part at the corner is two thirds and the part at the
         // midpoint one third: 6 gives 4 and 2, 9 gives 6 and 3. The line is given as s(E,A) and
         // Aux keeps that form, while the premise is written s(A,E).
         centroid_figure();
         line(1, s(N("E"), A()), z(6));
         line(1, s(B(), D()), z(9));
       },
       "s_schwp", 1,
       {"2 s_schwp: s(A,F) <- s(A,E) | quot(prod(2,s(E,A)),3) = 4",
        "2 s_schwp: s(F,E) <- s(A,E) | quot(s(E,A),3) = 2",
        "2 s_schwp: s(B,F) <- s(B,D) | quot(prod(2,s(B,D)),3) = 6",
        "2 s_schwp: s(F,D) <- s(B,D) | quot(s(B,D),3) = 3"}},
      {"s_schwp: a part gives the whole and the other part; the first median's lines stay without the second",
       [] {
         // From the corner part 4 the whole is 3*4/2 = 6 and the other part 4/2 = 2. No length on
         // the median BD is known, and that must not take back the two lines already added.
         centroid_figure();
         line(1, s(A(), N("F")), z(4));
       },
       "s_schwp", 1,
       {"2 s_schwp: s(A,E) <- s(A,F) | quot(prod(3,s(A,F)),2) = 6",
        "2 s_schwp: s(F,E) <- s(A,F) | quot(s(A,F),2) = 2"}},
      {"s_schwp reads the medians at the level only",
       [] {
         // Same figure, but the lengths are of level 0 while the rule runs at level 1, so they do
         // not count as new input.
         centroid_figure();
         line(0, s(A(), N("E")), z(6));
         line(0, s(B(), D()), z(9));
       },
       "s_schwp", 1, {}},
      {"s_abst: the given distance is the perpendicular's length",
       [] {
         // P lies on the line named by Q and R, and XP is perpendicular to it, so the distance 3
         // is the length of XP. The perpendicular names the line as R,Q, which must match too.
         row("QPR");
         facts().picture.zeile.add({0, "vor", abst(X(), g(N("Q"), N("R"))), {}, so::nil(), z(3)});
         line(0, ortho_rel(g(X(), N("P")), g(N("R"), N("Q"))));
       },
       "s_abst", 0, {"1 s_abst: s(X,P) <- abst(X,g(Q,R)) ortho_rel(g(X,P),g(R,Q)) | 3 = 3"}},
      {"s_abst: no foot other than the line's points",
       [] {
         // Here the foot is Q, one of the two points that name the line, and the rule adds nothing
         // for such a foot.
         row("QPR");
         facts().picture.zeile.add({0, "vor", abst(X(), g(N("Q"), N("R"))), {}, so::nil(), z(3)});
         line(0, ortho_rel(g(X(), N("Q")), g(N("Q"), N("R"))));
       },
       "s_abst", 0, {}},
  });
}

TEST_F(Rules, AngleValues) {
  check({
      {"w_wk gives the other angle",
       [] {
         line(0, kgr(w(A(), S(), B()), w(C(), N("T"), D())));
         line(0, w(D(), N("T"), C()), z(40));
       },
       "w_wk", 0, {"1 w_wk: w(A,S,B) <- w(D,T,C) kgr(w(A,S,B),w(C,T,D)) | w(D,T,C) = 40"}},
      {"w_wh halves the angle between the other legs",
       [] {
         // As drawn, A is at 0 degrees, X at 45 and B at 90, yet the given value is 70 and the
         // result 35. The coordinates only decide that A and B lie on different sides of SX; the
         // number comes from the table.
         xy("S", 200, 300), xy("A", 400, 300), xy("B", 200, 100), xy("X", 341, 159);
         line(0, kgr(w(A(), S(), X()), w(X(), S(), B())));
         line(0, w(A(), S(), B()), z(70));
       },
       "w_wh", 0,
       {"1 w_wh: w(A,S,X) <- w(A,S,B) kgr(w(A,S,X),w(X,S,B)) | quot(w(A,S,B),2) = 35",
        "1 w_wh: w(X,S,B) <- w(A,S,B) kgr(w(A,S,X),w(X,S,B)) | quot(w(A,S,B),2) = 35"}},
      {"w_wh pairs no legs on opposite rays (X at 60 degrees, Y at 120, A' opposite A)",
       [] {
         // Both congruent angles are 60 degrees, and A and P are on one line through S but on
         // opposite rays. Taking SA and SP for a shared leg would halve the 60 of XSY and claim 30
         // for angles that are 60.
         xy("S", 200, 200), xy("A", 300, 200), xy("P", 100, 200);
         xy("X", 250, 200 - 86.6025403784), xy("Y", 150, 200 - 86.6025403784);
         row("ASP");
         line(0, kgr(w(A(), S(), X()), w(N("P"), S(), N("Y"))));
         line(0, w(X(), S(), N("Y")), z(60));
       },
       "w_wh", 0, {}},
      {"w_wh: vertices differ",
       [] {
         line(0, kgr(w(A(), S(), X()), w(X(), N("T"), B())));
         line(0, w(A(), S(), B()), z(70));
       },
       "w_wh", 0, {}},
      {"w_orth: every pair of legs through the common point",
       [] {
         // Each line offers two rays from S, P or Q and U or V, which makes 2 * 2 = 4 right
         // angles. The 90 comes from the rule, so no value line is needed.
         row("PSQ"), row("USV");
         line(0, ortho_rel(g(N("P"), S()), g(N("U"), S())));
       },
       "w_orth", 0,
       {"1 w_orth: w(P,S,U) <- ortho_rel(g(P,S),g(U,S)) | 90 = 90",
        "1 w_orth: w(P,S,V) <- ortho_rel(g(P,S),g(U,S)) | 90 = 90",
        "1 w_orth: w(Q,S,U) <- ortho_rel(g(P,S),g(U,S)) | 90 = 90",
        "1 w_orth: w(Q,S,V) <- ortho_rel(g(P,S),g(U,S)) | 90 = 90"}},
      {"w_orth: no common named point",
       [] { line(0, ortho_rel(g(A(), B()), g(C(), D()))); }, "w_orth", 0, {}},
      {"w_sw: the vertical angle",
       [] {
         // Both arms must run on through S: A to C and B to D. The opposite angle then takes over
         // the 30 unchanged.
         row("ASC"), row("BSD");
         line(0, w(A(), S(), B()), z(30));
       },
       "w_sw", 0, {"1 w_sw: w(C,S,D) <- w(A,S,B) | w(A,S,B) = 30"}},
      {"w_sw: an arm not extended",
       [] {
         // Only A has a partner beyond S; without a row through B and S there is no second arm for
         // the vertical angle.
         row("ASC");
         line(0, w(A(), S(), B()), z(30));
       },
       "w_sw", 0, {}},
      {"w_glsdr: the current line first, the older line second",
       [] {
         // The older congruence is first in the table, yet the expected premises begin with the
         // line of level 1. AB = BC and CA = BC make three equal sides, hence 60 at every corner.
         line(0, kgr(s(C(), A()), s(B(), C())));
         line(1, kgr(s(A(), B()), s(B(), C())));
       },
       "w_glsdr", 1,
       {"2 w_glsdr: w(A,B,C) <- kgr(s(A,B),s(B,C)) kgr(s(C,A),s(B,C)) | 60 = 60",
        "2 w_glsdr: w(B,C,A) <- kgr(s(A,B),s(B,C)) kgr(s(C,A),s(B,C)) | 60 = 60",
        "2 w_glsdr: w(C,A,B) <- kgr(s(A,B),s(B,C)) kgr(s(C,A),s(B,C)) | 60 = 60"}},
      {"w_glsdr: a single congruence of a segment with itself",
       [] { line(0, kgr(s(A(), B()), s(B(), A()))); }, "w_glsdr", 0, {}},
  });
}

TEST_F(Rules, SupplementaryAngles) {
  check({
      {"w_nw: the adjacent angle, then the mirror's",
       [] {
         // Extending the arm SA to X gives angle BSX, and extending SB to Y gives ASY; each is 180
         // - 50 = 130.
         row("ASX"), row("BSY");
         line(0, w(A(), S(), B()), z(50));
       },
       "w_nw", 0,
       {"1 w_nw: w(B,S,X) <- w(A,S,B) | dif(180,w(A,S,B)) = 130",
        "1 w_nw: w(A,S,Y) <- w(A,S,B) | dif(180,w(A,S,B)) = 130"}},
      {"w_nw: an angle congruence gives nothing",
       [] {
         // The two equal angles would have to be 90 each, but the rule works from the value of a
         // single angle and draws nothing from a congruence.
         row("ASX");
         line(0, kgr(w(A(), S(), B()), w(B(), S(), X())));
       },
       "w_nw", 0, {}},
      {"w_gw: the interior angle at the other end of the leg",
       [] {
         // AB and CD are parallel and DA joins them, so the interior angles at A and D add up to
         // 180: 180 - 70 = 110. The drawn angle at A is not 70; the result follows the given
         // value.
         xy("A", 100, 100), xy("B", 300, 100), xy("C", 350, 300), xy("D", 50, 300);
         joins("ABBCCDDA");
         line(0, par_rel(g(A(), B()), g(C(), D())));
         line(0, w(D(), A(), B()), z(70));
       },
       "w_gw", 0, {"1 w_gw: w(A,D,C) <- par_rel(g(A,B),g(C,D)) w(D,A,B) | dif(180,w(D,A,B)) = 110"}},
      {"w_gw: a side not joined",
       [] {
         xy("A", 100, 100), xy("B", 300, 100), xy("C", 350, 300), xy("D", 50, 300);
         // The only change is that D and A are not joined. DA is the leg between the two interior
         // angles, so the rule must not fire.
         joins("ABBCCD");
         line(0, par_rel(g(A(), B()), g(C(), D())));
         line(0, w(D(), A(), B()), z(70));
       },
       "w_gw", 0, {}},
      {"w_dr: the third angle",
       [] {
         // The angles at S and B are known, so the one at A is 180 - 60 - 70 = 50. Aux keeps the
         // two subtractions nested in the order of the premises.
         join("A", "B");
         line(0, w(A(), S(), B()), z(60));
         line(0, w(S(), B(), A()), z(70));
       },
       "w_dr", 0, {"1 w_dr: w(B,A,S) <- w(A,S,B) w(S,B,A) | dif(dif(180,w(A,S,B)),w(S,B,A)) = 50"}},
      {"w_dr: the side AB not joined",
       [] {
         line(0, w(A(), S(), B()), z(60));
         line(0, w(S(), B(), A()), z(70));
       },
       "w_dr", 0, {}},
  });
}

// S with its legs to A (0 degrees), B (90), X (200 degrees, beyond the
// opposite of A) as drawn, y downward.
void fan() {
  // X is 100 away from S at 200 degrees: 100*cos 200 = -93.97, and 100*sin 200 = -34.20 is
  // subtracted because y points down. The angle ASX is therefore 160, measured the other way
  // round, and BSX is 110.
  xy("S", 200, 200), xy("A", 300, 200), xy("B", 200, 100), xy("X", 200 - 93.9692620786, 200 + 34.2020143326);
  joins("SASBSX");
}

TEST_F(Rules, AdjacentAngles) {
  check({
      {"w_wz: the sum",
       [] {
         // B is at atan(50/100) = 26.565 degrees and X at 90, so SB runs inside angle ASX and the
         // parts add up to 90.
         xy("S", 200, 200), xy("A", 300, 200), xy("B", 300, 150), xy("X", 200, 100);
         joins("SASBSX");
         line(0, w(A(), S(), B()), z(26.5650511771));
         line(0, w(B(), S(), X()), z(63.4349488229));
       },
       "w_wz", 0, {"1 w_wz: w(A,S,X) <- w(A,S,B) w(B,S,X) | sum(w(A,S,B),w(B,S,X)) = 90"}},
      {"w_wz: the difference",
       [] {
         // B and X have changed places: SX now divides the right angle ASB, which leaves 90 -
         // 26.565 = 63.435 for XSB.
         xy("S", 200, 200), xy("A", 300, 200), xy("X", 300, 150), xy("B", 200, 100);
         joins("SASBSX");
         line(0, w(A(), S(), B()), z(90));
         line(0, w(A(), S(), X()), z(26.5650511771));
       },
       "w_wz", 0, {"1 w_wz: w(X,S,B) <- w(A,S,B) w(A,S,X) | dif(w(A,S,B),w(A,S,X)) = 63.4349488229"}},
      {"w_wz: a ray beyond the half turn divides no angle (sum)",
       [] {
         // 90 + 110 = 200 is more than a half turn, while the true angle ASX is 160; a sum here
         // would be a false line.
         fan();
         line(0, w(A(), S(), B()), z(90));
         line(0, w(B(), S(), X()), z(110));
       },
       "w_wz", 0, {}},
      {"w_wz: a ray beyond the half turn divides no angle (difference)",
       [] {
         // 160 - 90 = 70, while the true angle BSX is 110: SB does not lie inside angle ASX, so
         // the difference must not be formed either.
         fan();
         line(0, w(B(), S(), A()), z(90));
         line(0, w(A(), S(), X()), z(160));
       },
       "w_wz", 0, {}},
  });
}

// Instead of comparing text, this test measures every angle in the drawing, so a wrong choice
// between sum and difference shows up as a line that does not hold.
TEST_F(Rules, AdjacentAnglesAtTheCentroidAreTrue) {
  // The medians of a triangle cross at S: each angle at S with its true size.
  xy("A", 100, 400), xy("B", 500, 380), xy("C", 260, 80);
  // Ma, Mb and Mc are the midpoints of BC, AC and AB. Both coordinates of S are the corner sums
  // 860 divided by 3.
  xy("Ma", 380, 230), xy("Mb", 180, 240), xy("Mc", 300, 390), xy("S", 860.0 / 3, 860.0 / 3);
  row("ASMa"), row("BSMb"), row("CSMc");
  // The picture's object table is refilled from the placed points before anything is measured, so
  // that it holds exactly the coordinates the figure was built with.
  facts().picture.obj.clear();
  for (const fact::punkt2& p : prover::configuration_facts().punkt2)
    facts().picture.obj.add({name_of(p.point), so::punkt(), p.coord});
  // the angles from the legs to A and to Mc: the others follow as sums and differences
  const char* pts[] = {"A", "Mc", "B", "Ma", "C", "Mb"};
  // The names go round S in order. Pairs starting at A or Mc number 5 + 4 = 9; A with Ma and Mc
  // with C are straight angles, which leaves 7 given lines.
  for (int i = 0; i < 2; ++i)
    for (int j = i + 1; j < 6; ++j) {
      Term w1 = w(N(pts[i]), S(), N(pts[j]));
      auto v = soundness::measure(w1);
      // The limit of 179 drops the straight angles along a median, with a margin for rounding in
      // the measured value.
      if (*v < 179) line(0, w1, z(*v));
    }
  std::vector<std::string> added = run("w_wz", 0);
  // If the rule added nothing, the loop below would check just the given lines and pass without
  // testing it.
  EXPECT_FALSE(added.empty());
  for (const fact::zeile& z : facts().picture.zeile)
    EXPECT_EQ(soundness::check(z.statement, z.value), soundness::Verdict::holds) << brief(z.statement) << " = "
                                                                                  << brief(z.value);
}

TEST_F(Rules, IsoscelesAndParallelogramAngles) {
  check({
      {"w_glschd: the base angles at A, then at D",
       [] {
         // AB = BD makes AD the base, and each base angle is 90 - 60/2 = 60. The base has to be
         // joined, as the next case shows.
         join("A", "D");
         line(0, w(A(), B(), D()), z(60));
         line(0, kgr(s(A(), B()), s(B(), D())));
       },
       "w_glschd", 0,
       {"1 w_glschd: w(B,A,D) <- w(A,B,D) kgr(s(A,B),s(B,D)) | dif(90,quot(w(A,B,D),2)) = 60",
        "1 w_glschd: w(B,D,A) <- w(A,B,D) kgr(s(A,B),s(B,D)) | dif(90,quot(w(A,B,D),2)) = 60"}},
      {"w_glschd: the base not joined",
       [] {
         line(0, w(A(), B(), D()), z(60));
         line(0, kgr(s(A(), B()), s(B(), D())));
       },
       "w_glschd", 0, {}},
      {"w_pgr: the angles next to a known angle",
       [] {
         // The known angle is at B, so its neighbours at C and A get 180 - 70 = 110. The opposite
         // angle at D gets no line from this rule.
         line(0, w(C(), B(), A()), z(70));
         line(0, parallelogramm(A(), B(), C(), D()));
       },
       "w_pgr", 0,
       {"1 w_pgr: w(B,C,D) <- parallelogramm(A,B,C,D) w(C,B,A) | dif(180,w(C,B,A)) = 110",
        "1 w_pgr: w(D,A,B) <- parallelogramm(A,B,C,D) w(C,B,A) | dif(180,w(C,B,A)) = 110"}},
      {"w_pgr: an angle whose legs are not sides",
       [] {
         // BD is a diagonal, so this angle at B is only a part of the corner and says nothing
         // about the neighbouring corners.
         line(0, w(A(), B(), D()), z(70));
         line(0, parallelogramm(A(), B(), C(), D()));
       },
       "w_pgr", 0, {}},
  });
}

TEST_F(Rules, ParallelogramProperties) {
  // The parallelogram stands at level 0. That is why the same setup gives lines when a rule runs
  // at 0 and none when par_pgr runs at 1.
  auto pgr = [] { line(0, parallelogramm(A(), B(), C(), D())); };
  check({
      {"par_pgr", pgr, "par_pgr", 0,
       {"1 par_pgr: par_rel(g(A,B),g(C,D)) <- parallelogramm(A,B,C,D)",
        "1 par_pgr: par_rel(g(B,C),g(D,A)) <- parallelogramm(A,B,C,D)"}},
      {"sk_pgr", pgr, "sk_pgr", 0,
       {"1 sk_pgr: kgr(s(A,B),s(C,D)) <- parallelogramm(A,B,C,D)",
        "1 sk_pgr: kgr(s(B,C),s(D,A)) <- parallelogramm(A,B,C,D)"}},
      {"wk_pgr", pgr, "wk_pgr", 0,
       {"1 wk_pgr: kgr(w(D,A,B),w(B,C,D)) <- parallelogramm(A,B,C,D)",
        "1 wk_pgr: kgr(w(A,B,C),w(C,D,A)) <- parallelogramm(A,B,C,D)"}},
      {"par_pgr: a parallelogram of a lower level", pgr, "par_pgr", 1, {}},
      {"sk_pgrmp: only the first parallelogram with a diagonal point",
       [] {
         // PQRT comes first but has no rows for its diagonals, so it is passed over. ABCD meets in
         // M and is used; EFGH would also qualify through X, but the rule has finished by then.
         line(0, parallelogramm(N("P"), N("Q"), N("R"), N("T")));
         row("AMC"), row("BMD"), row("EXG"), row("FXH");
         line(0, parallelogramm(A(), B(), C(), D()));
         line(0, parallelogramm(N("E"), N("F"), N("G"), N("H")));
       },
       "sk_pgrmp", 0,
       {"1 sk_pgrmp: kgr(s(A,M),s(C,M)) <- parallelogramm(A,B,C,D)",
        "1 sk_pgrmp: kgr(s(B,M),s(D,M)) <- parallelogramm(A,B,C,D)"}},
  });
}

// S1 and S2 on the transversal row S1 S2 Q; P1 above-left of S1.
void transversal(double p2x, double p2y) {
  // P1 is at (-50,-100) from S1. With P2 at (350,300) the offset from S2 is (50,100), and with
  // (250,100) it is (-50,-100): parallel both times, on opposite sides of the transversal or on
  // the same side.
  xy("S1", 100, 200), xy("S2", 300, 200), xy("Q", 400, 200), xy("P1", 50, 100), xy("P2", p2x, p2y);
  prover::configuration_facts().punktreihe.add({{N("S1"), N("S2"), N("Q")}});
}

TEST_F(Rules, Parallels) {
  Term s1 = N("S1"), s2 = N("S2"), p1 = N("P1"), p2 = N("P2");
  check({
      {"par_orth",
       [] {
         // One perpendicular is of the level being run and the other is older, which is enough.
         // Both share the line CD, so AB and EF are parallel.
         line(1, ortho_rel(g(A(), B()), g(C(), D())));
         line(0, ortho_rel(g(C(), D()), g(N("E"), N("F"))));
       },
       "par_orth", 1,
       {"2 par_orth: par_rel(g(A,B),g(E,F)) <- ortho_rel(g(A,B),g(C,D)) ortho_rel(g(C,D),g(E,F))"}},
      {"par_orth: both older than the level",
       [] {
         // Neither line is new at level 1, so the pair is left alone.
         line(0, ortho_rel(g(A(), B()), g(C(), D())));
         line(0, ortho_rel(g(C(), D()), g(N("E"), N("F"))));
       },
       "par_orth", 1, {}},
      {"par_orth: the other lines are one line",
       [] {
         // With A, B, E and F in one row the conclusion would be that a line is parallel to
         // itself.
         row("ABEF");
         line(0, ortho_rel(g(A(), B()), g(C(), D())));
         line(0, ortho_rel(g(C(), D()), g(N("E"), N("F"))));
       },
       "par_orth", 0, {}},
      {"par_ww: alternate angles",
       [=] {
         // P1 and P2 lie on opposite sides of the transversal and both angles measure about 116.57
         // degrees in the drawing, so equality means parallel lines.
         transversal(350, 300);
         line(0, kgr(w(s2, s1, p1), w(p2, s2, s1)));
       },
       "par_ww", 0, {"1 par_ww: par_rel(g(P1,S1),g(P2,S2)) <- kgr(w(S2,S1,P1),w(P2,S2,S1))"}},
      {"par_stw: alternate angles are not corresponding",
       [=] {
         transversal(350, 300);
         line(0, kgr(w(s2, s1, p1), w(p2, s2, s1)));
       },
       "par_stw", 0, {}},
      {"par_stw: corresponding angles",
       [=] {
         // P2 is now on the same side as P1, and the angle at S2 opens towards Q, beyond S2, just
         // as the one at S1 opens towards S2.
         transversal(250, 100);
         line(0, kgr(w(p1, s1, s2), w(N("Q"), s2, p2)));
       },
       "par_stw", 0, {"1 par_stw: par_rel(g(P1,S1),g(P2,S2)) <- kgr(w(P1,S1,S2),w(Q,S2,P2))"}},
      {"par_ww: corresponding angles are not alternate",
       [=] {
         transversal(250, 100);
         line(0, kgr(w(p1, s1, s2), w(N("Q"), s2, p2)));
       },
       "par_ww", 0, {}},
  });
}

// A parallelogram A B C D as drawn, its diagonals meeting in M.
void quad() {
  // AB and DC are both (200,0), and M is the midpoint of AC as well as of BD.
  xy("A", 100, 300), xy("B", 300, 300), xy("C", 380, 100), xy("D", 180, 100), xy("M", 240, 200);
}

TEST_F(Rules, ParallelogramRecognition) {
  check({
      {"pgr_par",
       [] {
         // No sides are joined here and the rule still fires, unlike pgr_sk, which needs the
         // quadrilateral in the figure.
         quad();
         line(0, par_rel(g(A(), B()), g(C(), D())));
         line(0, par_rel(g(A(), D()), g(C(), B())));
       },
       "pgr_par", 0,
       {"1 pgr_par: parallelogramm(A,B,C,D) <- par_rel(g(A,B),g(C,D)) par_rel(g(A,D),g(C,B))"}},
      // A parallel of DC and MD (one line through D, C and M) pairs with itself as D, C, D, M.
      {"pgr_par: no parallelogram of a line paired with itself",
       [] {
         xy("D", 100, 300), xy("C", 300, 100), xy("M", 200, 200);
         line(0, par_rel(g(D(), C()), g(M(), D())));
       },
       "pgr_par", 0, {}},
      {"pgr_par: no parallelogram of three corners on one line",
       [] {
         // The two parallels have the right form for ABCD, but A, B and C all lie at y = 300, so
         // the corners span no quadrilateral.
         xy("A", 100, 300), xy("B", 300, 300), xy("C", 500, 300), xy("D", 300, 100);
         line(0, par_rel(g(A(), B()), g(C(), D())));
         line(0, par_rel(g(A(), D()), g(C(), B())));
       },
       "pgr_par", 0, {}},
      {"pgr_sk: the other pair settled in any form",
       [] {
         quad();
         joins("ABBCCDDA");
         line(0, kgr(s(A(), B()), s(D(), C())));
         // This pair is given as AD and CB, but the premise is expected as kgr(s(B,C),s(D,A)): the
         // rule asks for its own form and accepts any equivalent line.
         line(0, kgr(s(A(), D()), s(C(), B())));
       },
       "pgr_sk", 0, {"1 pgr_sk: parallelogramm(A,B,C,D) <- kgr(s(A,B),s(D,C)) kgr(s(B,C),s(D,A))"}},
      {"pgr_sk: no quadrilateral of the figure",
       [] {
         quad();
         // The side DA is missing, so ABCD is not a quadrilateral of the figure although both
         // congruences are there.
         joins("ABBCCD");
         line(0, kgr(s(A(), B()), s(D(), C())));
         line(0, kgr(s(A(), D()), s(C(), B())));
       },
       "pgr_sk", 0, {}},
      {"pgr_skp",
       [] {
         quad();
         joins("ABBCCDDA");
         line(0, kgr(s(A(), B()), s(C(), D())));
         line(0, par_rel(g(D(), C()), g(B(), A())));
       },
       "pgr_skp", 0, {"1 pgr_skp: parallelogramm(A,B,C,D) <- kgr(s(A,B),s(C,D)) par_rel(g(D,C),g(B,A))"}},
      {"pgr_skd: the diagonals halve each other",
       [] {
         quad();
         joins("ABBCCDDA");
         // The rows state that M lies on both diagonals; the congruences alone would only give
         // equal distances from M.
         row("AMC"), row("BMD");
         line(0, kgr(s(A(), M()), s(M(), C())));
         line(0, kgr(s(M(), B()), s(M(), D())));
       },
       "pgr_skd", 0, {"1 pgr_skd: parallelogramm(A,B,C,D) <- kgr(s(A,M),s(M,C)) kgr(s(B,M),s(M,D))"}},
      {"pgr_skd: two radii MB and MD of a segment BD that misses M",
       [] {
         xy("A", 100, 300), xy("C", 380, 100), xy("M", 240, 200), xy("B", 340, 300), xy("D", 140, 100);
         joins("ABBCCDDABD");
         // BD is joined, but no row puts M on it, so MB = MD counts only as two equal distances
         // and not as a halved diagonal.
         row("AMC");
         line(0, kgr(s(A(), M()), s(M(), C())));
         line(0, kgr(s(M(), B()), s(M(), D())));
       },
       "pgr_skd", 0, {}},
  });
}

TEST_F(Rules, UnknownNamesAndTheTwoClausesOfAName) {
  EXPECT_TRUE(run("W_WZ", 0).empty());
  EXPECT_TRUE(run("nosuchrule", 0).empty());
  // the sum clause's solutions come before the difference clause's
  xy("S", 200, 200), xy("A", 300, 200), xy("B", 300, 150), xy("X", 200, 100), xy("Y", 100, 100);
  // Y is at 135 degrees. Its line gives the difference clause work, for instance 135 - 26.565 =
  // 108.435 for angle BSY, while A, B and X serve the sum.
  joins("SASBSXSY");
  line(0, w(A(), S(), B()), z(26.5650511771));
  line(0, w(B(), S(), X()), z(63.4349488229));
  line(0, w(A(), S(), N("Y")), z(135));
  auto added = run("w_wz", 0);
  // This must stop the test on failure, because the next lines read the first and last entries.
  ASSERT_GE(added.size(), 2u);
  EXPECT_EQ(added[0], "1 w_wz: w(A,S,X) <- w(A,S,B) w(B,S,X) | sum(w(A,S,B),w(B,S,X)) = 90");
  // A sum at the front and a difference at the end show the order of the clauses without fixing
  // the full list.
  EXPECT_NE(added.back().find("dif("), std::string::npos);
}

}  // namespace
