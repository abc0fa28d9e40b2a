// The rules from orth_par to wk_wk, each on the smallest configuration that
// fires it and on one where it must not fire, with the lines they add in order
// (level, rule, statement, premises).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "prover/vrules.h"
#include "prover_support.h"
#include "prover/tables.h"

namespace {

using namespace ptest;
using namespace so;

const Term A = N("A"), B = N("B"), C = N("C"), D = N("D"), E = N("E"), F = N("F"), M = N("M"), P = N("P"),
           Q = N("Q"), S = N("S"),
           T = N("T");

// Writes the position alone, without an object in the picture; pt below writes both.
void xy(const std::string& name, double x, double y) { place(name, x, y); }
// Writes a given line without premises. Its rule name never shows up in an expected result,
// because run reports only the lines added after it started.
void line(int level, const Term& st, const Term& value = nil()) {
  facts().picture.zeile.add({level, level == 0 ? "vor" : "x", st, {}, nil(), value});
}
// The letters are taken in twos without overlap, so a side that continues from the last corner has
// to repeat that corner. A single letter left at the end is ignored.
void joins(const std::string& pairs) {  // "ABBC": A-B and B-C
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) join(pairs.substr(i, 1), pairs.substr(i + 1, 1));
}
void admit(std::vector<std::string> rules) { prover::prfrules_facts().bew_regeln.set({std::move(rules)}); }

// The lines that regel(RULE, LEVEL) adds, written short, and how many solutions it gave.
struct Outcome {
  std::vector<std::string> lines;
  // Counted apart from the lines, since a rule can succeed on a line whose conclusions are all
  // settled and add nothing.
  int solutions = 0;
};
// Remembers the size of the table and reads what stands behind it afterwards, so the setup lines
// stay out of the outcome. This relies on new lines being appended at the end.
Outcome run(const std::string& rule, int level) {
  std::size_t before = facts().picture.zeile.size();
  Outcome r;
  prover::regel(rule, level, [&] {
    ++r.solutions;
    // Answering false asks for the next solution; the rule is thus driven through all it can
    // conclude at this level.
    return false;
  });
  const auto& t = facts().picture.zeile;
  for (std::size_t i = before; i < t.size(); ++i)
    r.lines.push_back(std::to_string(t[i].level) + " " + t[i].rule + ": " + brief(t[i].statement) + " <- " +
                      text(t[i].premises));
  return r;
}

// One configuration and what a rule makes of it. The level is the one the rule is run at, and the
// lines it adds carry the next higher one. An empty list of lines means that the rule must not
// fire.
struct Case {
  const char* name;
  std::function<void()> setup;
  const char* rule;
  int level;
  std::vector<std::string> lines;
};

class Rules2 : public Config {
 protected:
  void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      clear();
      // clear() empties the picture and the configuration but not the admitted rules. Without this
      // line the rules admitted by one case would still hold in the next.
      prover::prfrules_facts().clear();
      c.setup();
      // The lines are compared as a list, so their order, the writing of their terms and the order
      // of their premises all count.
      EXPECT_EQ(run(c.rule, c.level).lines, c.lines) << c.name;
    }
  }
};


TEST_F(Rules2, Perpendiculars) {
  check({
      {"orth_par: the parallel's free line is perpendicular to the other line (case 3)",
       [] {
         // AB is parallel to CD and CD perpendicular to EF, so AB is perpendicular to EF. One
         // premise is of level 0 and one of level 1; the run at level 1 accepts both and writes
         // level 2.
         line(0, par_rel(g(A, B), g(C, D)));
         line(1, ortho_rel(g(C, D), g(E, F)));
       },
       "orth_par", 1, {"2 orth_par: ortho_rel(g(A,B),g(E,F)) <- par_rel(g(A,B),g(C,D)) ortho_rel(g(C,D),g(E,F))"}},
      {"orth_par: case 2",
       [] {
         line(0, par_rel(g(A, B), g(C, D)));
         line(0, ortho_rel(g(E, F), g(A, B)));
       },
       "orth_par", 0, {"1 orth_par: ortho_rel(g(C,D),g(E,F)) <- par_rel(g(A,B),g(C,D)) ortho_rel(g(E,F),g(A,B))"}},
      {"orth_par: no shared line",
       [] {
         // AB and AC have the point A in common but are not the same line, so nothing carries
         // over.
         line(0, par_rel(g(A, B), g(C, D)));
         line(0, ortho_rel(g(E, F), g(A, C)));
       },
       "orth_par", 0, {}},
      {"orth_par: a pair above the level is not read",
       [] {
         line(0, par_rel(g(A, B), g(C, D)));
         line(2, ortho_rel(g(C, D), g(E, F)));
       },
       "orth_par", 1, {}},
      {"orth_w: an angle of exactly 90 degrees",
       [] { line(1, w(A, S, B), z(90.0)); }, "orth_w", 1, {"2 orth_w: ortho_rel(g(A,S),g(S,B)) <- w(A,S,B)"}},
      {"orth_w: 89.9999 degrees, no value, or another level",
       [] {
         // Each line misses one condition: the first has a value just off 90, the second has no
         // value, and the third has 90 degrees but level 0 while the rule runs at level 1.
         line(1, w(A, S, B), z(89.9999));
         line(1, w(A, S, C));
         line(0, w(B, S, C), z(90.0));
       },
       "orth_w", 1, {}},
      {"orth_wk: equal adjacent angles on a line, shared first leg",
       [] {
         // S lies between B and D, so the two angles add up to 180 degrees; being equal, each has
         // 90.
         row("BSD");
         line(0, kgr(w(A, S, B), w(A, S, D)));
       },
       "orth_wk", 0, {"1 orth_wk: ortho_rel(g(B,D),g(A,S)) <- kgr(w(A,S,B),w(A,S,D))"}},
      {"orth_wk: shared second leg, the line written from the vertex",
       [] {
         row("ASC");
         line(0, kgr(w(A, S, B), w(C, S, B)));
       },
       "orth_wk", 0, {"1 orth_wk: ortho_rel(g(S,C),g(B,S)) <- kgr(w(A,S,B),w(C,S,B))"}},
      {"orth_wk: S at the end of the row, two vertices, a segment congruence",
       [] {
         // With S at the end of the row, SB and SD are the same ray and the equality says nothing
         // about a right angle. The second line has its angles at S and at T, and the third has no
         // angles.
         row("SBD");
         line(0, kgr(w(A, S, B), w(A, S, D)));
         line(0, kgr(w(A, S, B), w(A, T, D)));
         line(0, kgr(s(A, S), s(A, T)));
       },
       "orth_wk", 0, {}},
  });
}

TEST_F(Rules2, SidesAndAnglesOfCongruentTriangles) {
  check({
      {"sk_dk: the three pairs of sides",
       [] { line(0, kgr(dr(A, B, C), dr(D, E, F))); }, "sk_dk", 0,
       {"1 sk_dk: kgr(s(A,B),s(D,E)) <- kgr(dr(A,B,C),dr(D,E,F))",
        "1 sk_dk: kgr(s(B,C),s(E,F)) <- kgr(dr(A,B,C),dr(D,E,F))",
        "1 sk_dk: kgr(s(C,A),s(F,D)) <- kgr(dr(A,B,C),dr(D,E,F))"}},
      {"wk_dk: the angles at B, C and A, a settled one left out",
       [] {
         // This settles the pair at C beforehand, so of the three conclusions only those at B and
         // A are added.
         line(0, kgr(w(B, C, A), w(E, F, D)));
         line(1, kgr(dr(A, B, C), dr(D, E, F)));
       },
       "wk_dk", 1,
       {"2 wk_dk: kgr(w(A,B,C),w(D,E,F)) <- kgr(dr(A,B,C),dr(D,E,F))",
        "2 wk_dk: kgr(w(C,A,B),w(F,D,E)) <- kgr(dr(A,B,C),dr(D,E,F))"}},
      {"sk_dk: a line of another level or a segment congruence", [] {
         // The triangles stand at level 0 and the rule runs at level 1, so they are not taken up
         // again; the line that does have level 1 is about segments.
         line(0, kgr(dr(A, B, C), dr(D, E, F)));
         line(1, kgr(s(A, B), s(D, E)));
       },
       "sk_dk", 1, {}},
  });
  // All three settled: nothing added, still one solution for the line.
  clear();
  line(0, kgr(dr(A, B, C), dr(D, E, F)));
  // The sides are settled partly in other writings, such as CB = FE for BC = EF, and these have to
  // be recognised as the same statement.
  line(0, kgr(s(A, B), s(D, E)));
  line(0, kgr(s(C, B), s(F, E)));
  line(0, kgr(s(A, C), s(D, F)));
  Outcome r = run("sk_dk", 0);
  EXPECT_TRUE(r.lines.empty());
  EXPECT_EQ(r.solutions, 1);
}

TEST_F(Rules2, EqualSegments) {
  check({
      {"sk_wk: base angles at B and C give AB = AC",
       [] {
         // The positions give a proper triangle: AB and AC both have the length of the root of
         // 100² + 200², about 223.6.
         xy("A", 200, 100), xy("B", 100, 300), xy("C", 300, 300);
         line(0, kgr(w(A, B, C), w(A, C, B)));
       },
       "sk_wk", 0, {"1 sk_wk: kgr(s(A,B),s(A,C)) <- kgr(w(A,B,C),w(A,C,B))"}},
      {"sk_wk: the swapped writings enter the premise",
       [] {
         xy("A", 200, 100), xy("B", 100, 300), xy("C", 300, 300);
         line(0, kgr(w(C, B, A), w(B, C, A)));
       },
       "sk_wk", 0, {"1 sk_wk: kgr(s(A,B),s(A,C)) <- kgr(w(A,B,C),w(A,C,B))"}},
      // E, F and B on one line that no row holds: both angles are 0 degrees.
      {"sk_wk: no sides of a flat triangle",
       [] {
         // F, E and B lie at x = 100, 300 and 450. The angles at F and B are equal, yet EF is 200
         // long and EB 150, so equal angles must not give equal sides here.
         xy("E", 300, 300), xy("F", 100, 300), xy("B", 450, 300);
         line(0, kgr(w(E, F, B), w(E, B, F)));
       },
       "sk_wk", 0, {}},
      {"sk_wk: angles of two triangles", [] { line(0, kgr(w(A, B, C), w(D, E, F))); }, "sk_wk", 0, {}},
      {"sk_sz: the common part of AB = CD on one row",
       [] {
         // With AB = CD = 2 and BC = 1, both AC and DB measure 3. The common part BC enters as a
         // premise of its own although no line states it.
         row("ABCD");
         line(0, kgr(s(A, B), s(C, D)));
       },
       "sk_sz", 0, {"1 sk_sz: kgr(s(A,C),s(D,B)) <- kgr(s(A,B),s(D,C)) kgr(s(B,C),s(C,B))"}},
      {"sk_sz: no row through the segments", [] { line(0, kgr(s(A, B), s(C, D))); }, "sk_sz", 0, {}},
      {"sk_sgl: values 4 and 4.0005, 0.3 and 0.1 + 0.2",
       [] {
         // 0.3 and 0.1 + 0.2 differ only by the rounding of the sum and count as equal; 4 and
         // 4.0005 differ by more than rounding and do not.
         line(0, s(A, B), z(4.0));
         line(0, s(C, D), z(4.0005));
         line(0, s(A, C), z(0.3));
         line(0, s(B, D), z(0.1 + 0.2));
       },
       "sk_sgl", 0,
       {"1 sk_sgl: kgr(s(A,C),s(B,D)) <- s(A,C) s(B,D)"}},
      {"sk_sgl: values 4 and 4.002, or one segment twice",
       [] {
         // The only two equal values belong to AB and BA, one segment in two writings, and a
         // segment is not set equal to itself.
         line(0, s(A, B), z(4.0));
         line(0, s(C, D), z(4.002));
         line(0, s(B, A), z(4.0));
       },
       "sk_sgl", 0, {}},
      {"sk_sgl: the same value term",
       [] {
         // The value need not be a number: two lines with the same term as value are enough.
         line(0, s(A, B), n("a"));
         line(0, s(C, D), n("a"));
       },
       "sk_sgl", 0, {"1 sk_sgl: kgr(s(A,B),s(C,D)) <- s(A,B) s(C,D)"}},
      {"sk_sk: a shared segment",
       [] {
         // The shared segment is CD in one line and DC in the other, so the match must not depend
         // on the order of the end points.
         line(1, kgr(s(A, B), s(C, D)));
         line(0, kgr(s(D, C), s(E, F)));
       },
       "sk_sk", 1, {"2 sk_sk: kgr(s(A,B),s(E,F)) <- kgr(s(A,B),s(C,D)) kgr(s(D,C),s(E,F))"}},
      {"sk_sk: the remaining segments are one",
       [] {
         // Chaining the lines would give AB = BA, which holds of itself and is not worth a line.
         line(0, kgr(s(A, B), s(C, D)));
         line(0, kgr(s(C, D), s(B, A)));
       },
       "sk_sk", 0, {}},
  });
}

// Two triangles ABC and DEF, each with its three sides joined, on no row.
void triangles() { joins("ABBCCADEEFFD"); }
// Their corners placed, BC shorter than AB; FLAT puts each triangle on one
// line that no row knows.
void placed(const std::string& corners, bool flat) {
  const double y = flat ? 0 : 80;
  // The second triangle is the first moved by 300, so the two really are congruent. Unless flat,
  // AB is 100, BC about 85 and CA about 106 long. In the flat form the third corner lies between
  // the other two, at 70.
  const double at[6][2] = {{0, 0}, {100, 0}, {70, y}, {300, 0}, {400, 0}, {370, y}};
  for (std::size_t i = 0; i < 6; ++i) xy(corners.substr(i, 1), at[i][0], at[i][1]);
}
void placed_triangles(bool flat = false) {
  triangles();
  placed("ABCDEF", flat);
}
// The same named A, S, B and D, T, F.
void angle_triangles(bool flat = false) {
  // The vertex of the known angle, S or T, takes the second place, so the angle triangles have the
  // same shape as ABC and DEF.
  joins("ASSBBADTTFFD");
  placed("ASBDTF", flat);
}
// All four criteria with dk_sss in front; the search runs under that name, which is why the cases
// below ask for dk_sss whatever criterion they expect.
const std::vector<std::string> kAll = {"dk_sss", "dk_sws", "dk_wsw", "dk_ssw"};

// Each case of the search with the premises in their order: started from
// AB = DE (the first line) or from the angles at S and T (a line of level 1
// above the sides of level 0).
TEST_F(Rules2, CongruenceCasesAndTheirPremises) {
  const Term ab = kgr(s(A, B), s(D, E)), bc = kgr(s(B, C), s(E, F)), ca = kgr(s(C, A), s(F, D));
  const Term at_a = kgr(w(C, A, B), w(F, D, E)), at_b = kgr(w(A, B, C), w(D, E, F));
  const Term st = kgr(w(A, S, B), w(D, T, F)), sa = kgr(s(S, A), s(T, D)), sb = kgr(s(S, B), s(T, F));
  // At the placed corners the angle at A is about 49 degrees. The right angle is given by this
  // line alone, and the criterion goes by the line, not by the positions.
  const Term rt_a = ortho_rel(g(A, C), g(A, B)), rt_s = ortho_rel(g(S, A), g(S, B));
  // Returns the setup instead of running it, because check empties the facts before each case. The
  // known lines are captured by value, since they have to outlive this call.
  auto from_sides = [](std::vector<Term> known, bool flat = false) {
    return [known, flat] {
      placed_triangles(flat);
      admit(kAll);
      for (const Term& k : known) line(0, k);
    };
  };
  auto from_angle = [st](std::vector<Term> known, bool flat = false) {
    return [known, st, flat] {
      angle_triangles(flat);
      admit(kAll);
      for (const Term& k : known) line(0, k);
      // Only the angles stand at the level of the run while the sides are one below, so the search
      // has to start from the angles.
      line(1, st);
    };
  };
  check({
      {"kgr11 sss", from_sides({ab, bc, ca}), "dk_sss", 0,
       {"1 dk_sss: kgr(dr(A,B,C),dr(D,E,F)) <- kgr(s(A,B),s(D,E)) kgr(s(B,C),s(E,F)) kgr(s(C,A),s(F,D))"}},
      {"kgr11 sws: the angle between the sides", from_sides({ab, bc, at_b}), "dk_sss", 0,
       {"1 dk_sws: kgr(dr(A,B,C),dr(D,E,F)) <- kgr(s(A,B),s(D,E)) kgr(w(A,B,C),w(D,E,F)) kgr(s(B,C),s(E,F))"}},
      {"kgr11 ssw: right angle at A", from_sides({ab, bc, at_a, rt_a}), "dk_sss", 0,
       {"1 dk_ssw: kgr(dr(A,B,C),dr(D,E,F)) <- kgr(s(A,B),s(D,E)) kgr(s(B,C),s(E,F)) kgr(w(C,A,B),w(F,D,E))"}},
      {"kgr11 ssw: a right angle stated only in the second triangle",
       from_sides({ab, bc, at_a, ortho_rel(g(D, F), g(D, E))}), "dk_sss", 0, {}},
      {"kgr12 wsw", from_sides({ab, at_a, at_b}), "dk_sss", 0,
       {"1 dk_wsw: kgr(dr(A,B,C),dr(D,E,F)) <- kgr(s(A,B),s(D,E)) kgr(w(C,A,B),w(F,D,E)) kgr(w(A,B,C),w(D,E,F))"}},
      {"kgr12 wsw of flat triangles: angles of 0 and 180 degrees fix nothing", from_sides({ab, at_a, at_b}, true),
       "dk_sss", 0, {}},
      {"kgr12 sws", from_sides({ab, at_a, ca}), "dk_sss", 0,
       {"1 dk_sws: kgr(dr(A,B,C),dr(D,E,F)) <- kgr(s(A,B),s(D,E)) kgr(w(C,A,B),w(F,D,E)) kgr(s(C,A),s(F,D))"}},
      {"kgr21 sws", from_angle({sa, sb}), "dk_sss", 1,
       {"2 dk_sws: kgr(dr(A,S,B),dr(D,T,F)) <- kgr(s(A,S),s(D,T)) kgr(w(A,S,B),w(D,T,F)) kgr(s(S,B),s(T,F))"}},
      {"kgr21 ssw: right angle at S", from_angle({sa, kgr(s(A, B), s(D, F)), rt_s}), "dk_sss", 1,
       {"2 dk_ssw: kgr(dr(A,S,B),dr(D,T,F)) <- kgr(s(A,S),s(D,T)) kgr(w(A,S,B),w(D,T,F)) kgr(s(A,B),s(D,F))"}},
      {"kgr21 wsw", from_angle({sa, kgr(w(S, A, B), w(T, D, F))}), "dk_sss", 1,
       {"2 dk_wsw: kgr(dr(A,S,B),dr(D,T,F)) <- kgr(s(S,A),s(T,D)) kgr(w(A,S,B),w(D,T,F)) kgr(w(S,A,B),w(T,D,F))"}},
      {"kgr21 wsw of flat triangles", from_angle({sa, kgr(w(S, A, B), w(T, D, F))}, true), "dk_sss", 1, {}},
      {"kgr22 ssw", from_angle({sb, kgr(s(A, B), s(D, F)), rt_s}), "dk_sss", 1,
       {"2 dk_ssw: kgr(dr(A,S,B),dr(D,T,F)) <- kgr(s(S,B),s(T,F)) kgr(w(A,S,B),w(D,T,F)) kgr(s(A,B),s(D,F))"}},
      {"kgr22 wsw", from_angle({sb, kgr(w(S, B, A), w(T, F, D))}), "dk_sss", 1,
       {"2 dk_wsw: kgr(dr(A,S,B),dr(D,T,F)) <- kgr(s(S,B),s(T,F)) kgr(w(A,S,B),w(D,T,F)) kgr(w(S,B,A),w(T,F,D))"}},
      {"kgr22 wsw of flat triangles", from_angle({sb, kgr(w(S, B, A), w(T, F, D))}, true), "dk_sss", 1, {}},
      {"kgr12 sws of flat triangles: the side between fixes them", from_sides({ab, at_a, ca}, true), "dk_sss", 0,
       {"1 dk_sws: kgr(dr(A,B,C),dr(D,E,F)) <- kgr(s(A,B),s(D,E)) kgr(w(C,A,B),w(F,D,E)) kgr(s(C,A),s(F,D))"}},
      {"a kite: the shared side needs no line",
       [] {
         // The triangles ABC and AEC have the side AC in common. It appears among the premises as
         // CA = CA without being a line of the table.
         joins("ABBCCAAEEC");
         admit(kAll);
         line(0, kgr(s(A, B), s(A, E)));
         line(0, kgr(s(B, C), s(E, C)));
       },
       "dk_sss", 0,
       {"1 dk_sss: kgr(dr(A,B,C),dr(A,E,C)) <- kgr(s(A,B),s(A,E)) kgr(s(B,C),s(E,C)) kgr(s(C,A),s(C,A))"}},
      {"halves AM = MB: the second segment reversed pairs AMC with BMC on the common side MC",
       [] {
         // The row supplies the sides AM and MB, which are not joined one by one. Reading MB as BM
         // matches A with B and M with itself, so that MC becomes the common side.
         row("AMB");
         joins("CACMCB");
         admit(kAll);
         line(0, kgr(s(A, M), s(M, B)));
         line(0, kgr(s(C, A), s(C, B)));
       },
       "dk_sss", 0,
       {"1 dk_sss: kgr(dr(A,M,C),dr(B,M,C)) <- kgr(s(A,M),s(B,M)) kgr(s(M,C),s(M,C)) kgr(s(C,A),s(C,B))"}},
      {"a triangle is not paired with itself",
       [] {
         // All sides are equal, so the triangle would match itself with its corners moved on by
         // one. Such a pairing tells nothing new and must not produce a line.
         joins("ABBCCA");
         admit(kAll);
         line(0, kgr(s(A, B), s(B, C)));
         line(0, kgr(s(C, A), s(A, B)));
       },
       "dk_sss", 0, {}},
  });
}

// Two sides and the angle opposite one of them (kgr13): only when the side
// opposite the angle is the longer one. C = F' at 30 degrees: with CA = 10
// and AB = 6 two different triangles have these parts.
TEST_F(Rules2, SideSideAngleNeedsTheLongerSideOpposite) {
  const double c30 = std::sqrt(3.0) / 2;
  struct Figure {
    const char* name;
    double ab, t1, t2;  // AB, and CB, FE of the two triangles
    std::vector<std::string> lines;
  };
  // By the law of cosines 36 = 100 + x² - 20 · cos 30° · x, where x is the length of CB. The two
  // solutions, about 11.98 and 5.34, are the two triangles that share these three parts.
  const double amb1 = (20 * c30 + std::sqrt(400 * c30 * c30 - 256)) / 2;
  const double amb2 = (20 * c30 - std::sqrt(400 * c30 * c30 - 256)) / 2;
  const double unique = (20 * c30 + std::sqrt(400 * c30 * c30 - 100 + 144)) / 2;
  const Figure figures[] = {
      {"AB = 6 shorter than CA = 10: two triangles", 6, amb1, amb2, {}},
      {"AB = 12 longer than CA = 10",
       12,
       unique,
       unique,
       {"1 dk_ssw: kgr(dr(A,B,C),dr(D,E,F)) <- kgr(s(A,B),s(D,E)) kgr(w(A,C,B),w(D,F,E)) kgr(s(C,A),s(F,D))"}},
  };
  for (const Figure& f : figures) {
    clear();
    // C at the origin, A on the x axis, B on the ray at 30 degrees; the second
    // triangle 100 units lower.
    xy("C", 100, 100), xy("A", 200, 100), xy("B", 100 + 10 * f.t1 * c30, 100 - 10 * f.t1 * 0.5);
    // Lengths are drawn ten times as large, so CA = 10 becomes 100 units. The factor 0.5 is the
    // sine of 30 degrees, taken away because y grows downward.
    xy("F", 100, 300), xy("D", 200, 300), xy("E", 100 + 10 * f.t2 * c30, 300 - 10 * f.t2 * 0.5);
    triangles();
    admit(kAll);
    // Both figures state the same three lines. Only the positions differ, so it is they that must
    // decide whether the side opposite the angle is long enough.
    line(0, kgr(s(A, B), s(D, E)));
    line(0, kgr(w(A, C, B), w(D, F, E)));
    line(0, kgr(s(C, A), s(F, D)));
    EXPECT_EQ(run("dk_sss", 0).lines, f.lines) << f.name;
  }
}

// The search runs once a pass, under the first admitted name of sss, sws,
// wsw, ssw; each criterion adds lines only under its own admitted name.
TEST_F(Rules2, CongruenceRulesAndTheirAdmission) {
  const Term ab = kgr(s(A, B), s(D, E)), bc = kgr(s(B, C), s(E, F)), ca = kgr(s(C, A), s(F, D));
  const Term at_a = kgr(w(C, A, B), w(F, D, E)), at_b = kgr(w(A, B, C), w(D, E, F));
  auto figure = [](std::vector<Term> known, std::vector<std::string> rules) {
    return [known, rules] {
      placed_triangles();
      // An empty list leaves the fact out altogether, which is how the cases without admitted
      // rules are set up.
      if (!rules.empty()) admit(rules);
      for (const Term& k : known) line(0, k);
    };
  };
  const std::string ssw_line =
      "1 dk_ssw: kgr(dr(A,B,C),dr(D,E,F)) <- kgr(s(A,B),s(D,E)) kgr(s(B,C),s(E,F)) kgr(w(C,A,B),w(F,D,E))";
  // Two sides, the angle at A and the statement that it is a right one: enough for the ssw
  // criterion and for no other.
  const std::vector<Term> right = {ab, bc, at_a, ortho_rel(g(A, C), g(A, B))};
  check({
      {"sws and ssw admitted: nothing asked as ssw", figure(right, {"dk_sws", "dk_ssw"}), "dk_ssw", 0, {}},
      {"sws and ssw admitted: the search under sws adds the ssw line", figure(right, {"dk_sws", "dk_ssw"}),
       "dk_sws", 0, {ssw_line}},
      {"ssw not admitted", figure(right, {"dk_sss", "dk_sws"}), "dk_sss", 0, {}},
      {"sss last in the list: nothing asked as wsw", figure({ab, at_a, at_b}, {"dk_wsw", "dk_sss"}), "dk_wsw", 0,
       {}},
      {"sss last in the list: the search runs under sss", figure({ab, at_a, at_b}, {"dk_wsw", "dk_sss"}), "dk_sss",
       0,
       {"1 dk_wsw: kgr(dr(A,B,C),dr(D,E,F)) <- kgr(s(A,B),s(D,E)) kgr(w(C,A,B),w(F,D,E)) kgr(w(A,B,C),w(D,E,F))"}},
      {"only sss admitted: sides and the angle between them give nothing", figure({ab, bc, at_b}, {"dk_sss"}),
       "dk_sss", 0, {}},
      {"no admitted rules: sss searches and adds nothing", figure({ab, bc, ca}, {}), "dk_sss", 0, {}},
      {"no admitted rules: sws fails at once", figure({ab, bc, at_b}, {}), "dk_sws", 0, {}},
  });
  // One solution per pair that a criterion concluded.
  clear();
  // The setup is called directly here, as check looks at the lines only and not at the number of
  // solutions.
  figure({ab, bc, ca}, kAll)();
  // Each of the three lines concerns a side of the same two triangles, yet the pair is concluded
  // once.
  EXPECT_EQ(run("dk_sss", 0).solutions, 1);
}

// A point of the figure: an object with its position, and its punkt2 fact.
void pt(const std::string& name, double x, double y) {
  // wk_sw has no premises in the table and works from the figure, so its points are entered as
  // objects as well as positions.
  facts().picture.obj.add({name, punkt(), ao::p(x, y)});
  xy(name, x, y);
}

TEST_F(Rules2, VerticalBaseAlternateCorrespondingAndThirdAngles) {
  auto crossing = [](bool a_first) {
    return [a_first] {
      // The objects are added in the same order in both variants; only the x of A and B change
      // places, 0 and 10. That alone turns the expected writing from w(A,S,B) into w(B,S,A), so
      // the point order follows the positions.
      pt("A", a_first ? 0 : 10, 0), pt("B", a_first ? 10 : 0, 200), pt("S", 100, 100), pt("C", 200, 200),
          pt("D", 200, 0);
      row("ASC"), row("BSD");
    };
  };
  check({
      {"wk_sw: two rows crossing inside both", crossing(true), "wk_sw", 0,
       {"1 wk_sw: kgr(w(A,S,B),w(C,S,D)) <- ", "1 wk_sw: kgr(w(A,S,D),w(C,S,B)) <- "}},
      {"wk_sw: B before A in the point order", crossing(false), "wk_sw", 0,
       {"1 wk_sw: kgr(w(B,S,A),w(D,S,C)) <- ", "1 wk_sw: kgr(w(B,S,C),w(D,S,A)) <- "}},
      {"wk_sw: only at level 0", crossing(true), "wk_sw", 1, {}},
      {"wk_sw: rows meeting at an end point",
       [] {
         // S is the end of the row SBD. No point lies opposite B or D, so no pair of vertical
         // angles exists.
         pt("A", 0, 0), pt("S", 100, 100), pt("C", 200, 200), pt("B", 200, 0), pt("D", 300, -100);
         row("ASC"), row("SBD");
       },
       "wk_sw", 0, {}},
      {"wk_sk: equal sides AB and AC",
       [] {
         joins("ABBCCA");
         line(0, kgr(s(B, A), s(C, A)));
       },
       "wk_sk", 0, {"1 wk_sk: kgr(w(A,B,C),w(B,C,A)) <- kgr(s(B,A),s(C,A))"}},
      {"wk_sk: without the side BC, or on one row",
       [] {
         // The first line lacks the joined side BC, so there is no triangle with base angles. In
         // the second the three points lie on one row.
         joins("ABCA");
         line(0, kgr(s(B, A), s(C, A)));
         row("DEF");
         line(0, kgr(s(D, E), s(D, F)));
       },
       "wk_sk", 0, {}},
      {"wk_ww: A and D on opposite sides of BC",
       [] {
         // AB and CD are level and BC is upright at x = 100, with A to its right and D to its
         // left; the angles at B and C are therefore alternate angles.
         xy("A", 200, 100), xy("B", 100, 100), xy("C", 100, 300), xy("D", 0, 300);
         joins("BC");
         line(0, par_rel(g(A, B), g(C, D)));
       },
       "wk_ww", 0, {"1 wk_ww: kgr(w(A,B,C),w(D,C,B)) <- par_rel(g(A,B),g(C,D))"}},
      {"wk_stw: opposite sides give no corresponding angles",
       [] {
         xy("A", 200, 100), xy("B", 100, 100), xy("C", 100, 300), xy("D", 0, 300);
         joins("BC");
         line(0, par_rel(g(A, B), g(C, D)));
       },
       "wk_stw", 0, {}},
      {"wk_stw: A and D on one side, E on the transversal beyond C",
       [] {
         // E at (100,400) prolongs BC beyond C. The angle at C opens towards E as the angle at B
         // opens towards C, and with A and D both on the right each has 90 degrees.
         xy("A", 200, 100), xy("B", 100, 100), xy("C", 100, 300), xy("D", 200, 300), xy("E", 100, 400);
         row("BCE");
         line(0, par_rel(g(A, B), g(C, D)));
       },
       "wk_stw", 0, {"1 wk_stw: kgr(w(A,B,C),w(D,C,E)) <- par_rel(g(A,B),g(C,D))"}},
      {"wk_ww: same side", [] {
         // With A and D on the same side the two angles add up to 180 degrees and are in general
         // not equal; that both have 90 here must not matter.
         xy("A", 200, 100), xy("B", 100, 100), xy("C", 100, 300), xy("D", 200, 300);
         joins("BC");
         line(0, par_rel(g(A, B), g(C, D)));
       },
       "wk_ww", 0, {}},
      {"wk_dr: two angles of two triangles give the third",
       [] {
         // Only the sides are joined and no positions are given. The angles at A and C are matched
         // with those at D and F, which leaves B and E for the conclusion.
         triangles();
         line(1, kgr(w(B, A, C), w(E, D, F)));
         line(0, kgr(w(A, C, B), w(D, F, E)));
       },
       "wk_dr", 1, {"2 wk_dr: kgr(w(C,B,A),w(F,E,D)) <- kgr(w(B,A,C),w(E,D,F)) kgr(w(A,C,B),w(D,F,E))"}},
      {"wk_dr: without the side EF",
       [] {
         // The sides are the same as before except for EF, so D, E and F do not count as a
         // triangle.
         joins("ABBCCADEFD");
         line(1, kgr(w(B, A, C), w(E, D, F)));
         line(0, kgr(w(A, C, B), w(D, F, E)));
       },
       "wk_dr", 1, {}},
      {"wk_dr: the second angle pair stated above the level",
       [] {
         triangles();
         line(1, kgr(w(B, A, C), w(E, D, F)));
         line(2, kgr(w(A, C, B), w(D, F, E)));
       },
       "wk_dr", 1, {}},
  });
}

TEST_F(Rules2, AdjacentAnglesAndPerpendiculars) {
  check({
      {"wk_nw: the adjacent angles of equal angles",
       [] {
         // C prolongs AS beyond S and F prolongs DT beyond T. Each new angle is 180 degrees less
         // one of the equal angles, so the new ones are equal too.
         row("ASC"), row("DTF");
         line(0, kgr(w(A, S, B), w(D, T, E)));
       },
       "wk_nw", 0, {"1 wk_nw: kgr(w(B,S,C),w(E,T,F)) <- kgr(w(A,S,B),w(D,T,E))"}},
      {"wk_nw: segments, or no extension",
       [] {
         // Only D T F is a row. The angle at S has no prolonged leg and hence no adjacent angle,
         // and the segment line is no angle pair.
         row("DTF");
         line(0, kgr(s(A, S), s(D, T)));
         line(0, kgr(w(A, S, B), w(D, T, E)));
       },
       "wk_nw", 0, {}},
      {"wk_orth: the angles on both sides of the foot F",
       [] {
         // The foot F lies between A and B, so CF makes a right angle with the line on either
         // side.
         row("AFB");
         line(0, ortho_rel(g(A, B), g(C, F)));
       },
       "wk_orth", 0, {"1 wk_orth: kgr(w(A,F,C),w(B,F,C)) <- ortho_rel(g(A,B),g(C,F))"}},
      {"wk_orth: the second clause extends the second line",
       [] {
         row("CFD");
         line(0, ortho_rel(g(A, F), g(C, D)));
       },
       "wk_orth", 0, {"1 wk_orth: kgr(w(C,F,A),w(D,F,A)) <- ortho_rel(g(A,F),g(C,D))"}},
      {"wk_orth: no common point", [] { line(0, ortho_rel(g(A, B), g(C, D))); }, "wk_orth", 0, {}},
  });
}

// Free legs around the shared legs S-P and T-Q: A and B on either side of SP;
// D on the other side of TQ than C, or on its side.
void sums_at_s_and_t(double dy) {
  // SP and TQ run level, with A and C above them by 50 and B below by 50. A positive dy puts D
  // below TQ, as B is below SP; a negative one puts it above, beside C. At -30 the angle at S is a
  // sum of about 53 degrees, the one at T a difference of about 10.
  xy("S", 100, 100), xy("P", 200, 100), xy("A", 200, 50), xy("B", 200, 150);
  xy("T", 100, 300), xy("Q", 200, 300), xy("C", 200, 250), xy("D", 200, 300 + dy);
  line(0, kgr(w(A, S, P), w(C, T, Q)));
  line(0, kgr(w(P, S, B), w(Q, T, D)));
}

TEST_F(Rules2, AngleSumsEqualValuesAndTransitivity) {
  check({
      {"wk_wz: free legs on opposite sides at S and at T: the sums", [] { sums_at_s_and_t(50); }, "wk_wz", 0,
       {"1 wk_wz: kgr(w(A,S,B),w(C,T,D)) <- kgr(w(A,S,P),w(C,T,Q)) kgr(w(P,S,B),w(Q,T,D))"}},
      {"wk_wz: opposite sides at S, one side at T: not equal", [] { sums_at_s_and_t(-30); }, "wk_wz", 0, {}},
      {"wk_wz: a free leg on the shared line at T: undecided", [] { sums_at_s_and_t(0.0001); }, "wk_wz", 0, {}},
      {"wk_wz: one side at both: the differences",
       [] {
         // All free legs lie above the shared ones, B and D by 50 and E and F by 80. The angles
         // left are differences, about 38.7 - 26.6 = 12.1 degrees at both vertices.
         xy("S", 100, 100), xy("A", 200, 100), xy("B", 200, 50), xy("E", 200, 20);
         xy("T", 100, 300), xy("C", 200, 300), xy("D", 200, 250), xy("F", 200, 220);
         line(0, kgr(w(A, S, B), w(C, T, D)));
         line(0, kgr(w(A, S, E), w(C, T, F)));
       },
       "wk_wz", 0, {"1 wk_wz: kgr(w(B,S,E),w(D,T,F)) <- kgr(w(A,S,B),w(C,T,D)) kgr(w(A,S,E),w(C,T,F))"}},
      {"wk_wz: lines with a value take no part",
       [] {
         sums_at_s_and_t(50);
         // Drops the two lines just written but keeps the positions. The pair is then written
         // again with a value on its first line; if the earlier lines stayed, the rule would fire
         // on them.
         facts().picture.zeile.clear();
         line(0, kgr(w(A, S, P), w(C, T, Q)), z(30.0));
         line(0, kgr(w(P, S, B), w(Q, T, D)));
       },
       "wk_wz", 0, {}},
      {"wk_wgl: 40 and 180 - 140, not 40.0005; 0.002 and 0.001",
       [] {
         line(0, w(A, S, B), z(40.0));
         line(0, w(C, T, D), z(180.0 - 140.0));
         line(0, w(A, T, B), z(40.0005));
         // The last two values lie only 0.001 apart, but one is twice the other, so a fixed small
         // tolerance would wrongly make them equal.
         line(0, w(D, E, F), z(0.002));
         line(0, w(A, E, F), z(0.001));
       },
       "wk_wgl", 0,
       {"1 wk_wgl: kgr(w(A,S,B),w(C,T,D)) <- w(A,S,B) w(C,T,D)"}},
      {"wk_wk: two equal-angle lines sharing an angle",
       [] {
         line(1, kgr(w(A, S, B), w(C, T, D)));
         line(0, kgr(w(D, T, C), w(E, M, F)));
       },
       "wk_wk", 1, {"2 wk_wk: kgr(w(A,S,B),w(E,M,F)) <- kgr(w(A,S,B),w(C,T,D)) kgr(w(D,T,C),w(E,M,F))"}},
      {"wk_wk: a pair both below the level is not combined",
       [] {
         // The lines are those of the case before with both at level 0. At least one of the two
         // has to be of the level being run, so a run at level 1 passes over them.
         line(0, kgr(w(A, S, B), w(C, T, D)));
         line(0, kgr(w(D, T, C), w(E, M, F)));
       },
       "wk_wk", 1, {}},
  });
}

}  // namespace
