// The example figures of the proof rules, as their source: for each rule the
// construction a teacher types to draw it (free points placed by a click,
// then the objects the rule speaks of), and the rule's statement written with
// the figure's point names: its premises and its conclusions, and the
// magnitudes the figure measures. The figures in data/rules are written from
// this source by RuleFigureWriter (rule_figures_test.cpp); the table test there
// checks every statement on the coordinates of the shipped files.
#pragma once

#include <string>
#include <vector>

#include "common/term.h"

namespace rulefig {

// One line of the construction; a free point (or a point on an object) is
// placed by a click at (x, y) after its line.
struct Step {
  // The text of one construction line. What stands left of the equals sign is the name that later
  // lines, the claims and the hidden list use; a line without one, such as polygon(A,B,C), makes
  // something the table does not refer to by name.
  std::string line;
  // Pixel position of the click. The default -1 marks a line that needs no click, so
  // {"polygon(A,B,C)"} leaves both out while {"A = point", 60, 260} gives both.
  int x = -1, y = -1;
  // Only x decides, so x = 0 still counts as a click and a negative x can never be clicked. A step
  // that sets x must set y too, since y is not looked at here.
  bool clicks() const { return x >= 0; }
};

// A statement about the figure. A relation stands alone; a magnitude (a
// segment's length, an angle's size, a distance) comes with the value it has:
// a number or a term over other magnitudes.
struct Claim {
  // The relation itself, or the magnitude that is being given a value. It has to stay the first
  // member, because the helpers below fill a Claim by position.
  Term st;
  // Nil tells a relation from a magnitude: helpers such as kgr and par leave it out, while both
  // forms of is() fill it in.
  Term value = so::nil();
};

// The table fills this aggregate by position, so the order of the members is the order of the
// braces in every entry. Trailing members may be left out, but a list in the middle may not: w_dr
// has no premises and still needs an empty pair of braces before its conclusions.
struct Figure {
  // The rule's key, such as par_ww. The names in the table are all different, but neither this
  // type nor figures() checks that, so a new entry must not repeat one.
  std::string rule;
  // The order counts: a line uses only names made by the lines before it. In par_orth, F = a & b
  // can stand only after the lines a and b, and those after the points they run through.
  std::vector<Step> steps;
  // The two lists have the same type, so the compiler does not notice when they are swapped. The
  // swap gives the converse rule: sk_wk goes from equal base angles to equal sides, wk_sk from
  // equal sides to equal base angles.
  std::vector<Claim> premises, conclusions;
  // Each magnitude listed in the table also has a length or angle step over the same points in the
  // same order, for example W("ASB") beside u = angle(A,S,B). The reverse does not hold: wk_dr
  // draws four angles and lists none here.
  std::vector<Term> measured = {};  // magnitudes the figure shows with a measure
  // Object names exactly as the steps give them. In s_schwp the lines m and n serve to find S = m
  // & n and would lie over the medians already drawn as segments. An entry that fills this list
  // has to write out the measured list before it.
  std::vector<std::string> hidden = {};  // helper objects hidden from view
};

// ---- the statements ----------------------------------------------------------------

inline Term P(char c) { return so::n(std::string(1, c)); }
// The segment between two points. Points are named by one letter, so the string is read character
// by character; it needs at least two characters, its length is not checked, and anything further
// is ignored.
inline Term S(const char* ab) { return so::s(P(ab[0]), P(ab[1])); }
// The angle at the middle letter: W("ASB") has its vertex at S, matching the typed line
// angle(A,S,B). The string needs three letters.
inline Term W(const char* abc) { return so::w(P(abc[0]), P(abc[1]), P(abc[2])); }
// The line through two points, as opposed to the segment that S makes from the same letters. The
// relations par and orth and the distance in dist are built on it.
inline Term G(const char* ab) { return so::g(P(ab[0]), P(ab[1])); }
// A triangle whose letter order carries the correspondence when two are called congruent: ABC with
// DEF pairs A with D, B with E and C with F, which is why sk_dk concludes AB and DE, BC and EF, CA
// and FD.
inline Term T(const char* abc) { return so::dr(P(abc[0]), P(abc[1]), P(abc[2])); }
// Turns a plain number into a term, so that it can stand as a value or inside sum, dif, half and
// twice.
inline Term Z(double v) { return so::z(v); }

// Takes finished terms rather than letters because it serves segments, angles and triangles alike.
// Both sides should be of the same kind, S with S or W with W; nothing here checks it.
inline Claim kgr(Term a, Term b) { return {so::kgr(std::move(a), std::move(b))}; }
// Two point pairs, each read as a whole line. The pairs may run in opposite directions: par_pgr
// states AB with CD, pgr_par AB with DC, on the same figure.
inline Claim par(const char* ab, const char* cd) { return {so::par_rel(G(ab), G(cd))}; }
// The pairs name lines, not segments, so the claim does not say where they meet. Where that
// matters the entry adds line3, as wk_orth does with AMB to put M on AB.
inline Claim orth(const char* ab, const char* cd) { return {so::ortho_rel(G(ab), G(cd))}; }
// The corners must be given in order round the figure: ABCD has the sides AB, BC, CD and DA.
// Written as ABDC it would name a different quadrilateral, whose sides include the diagonals BD
// and CA.
inline Claim pgr(const char* abcd) { return {so::parallelogramm(P(abcd[0]), P(abcd[1]), P(abcd[2]), P(abcd[3]))}; }
// M is the midpoint of AB.
inline Claim mid(char m, const char* ab) { return {so::mp(P(m), S(ab))}; }
// The three points lie on one line.
inline Claim line3(const char* abc) {
  // The relation has no helper of its own in so, so it is built from its name here; the spelling
  // has to match wherever it is read. The term itself says nothing about order, but the table puts
  // the point lying between the others in the middle: in par_stw, D (300,190) lies between B
  // (240,100) and X (340,250).
  return {Term::compound(Atom::intern("on_one_line"), {P(abc[0]), P(abc[1]), P(abc[2])})};
}
// The first segment is the longer.
inline Claim longer(const char* ab, const char* cd) {
  // The order of the arguments is the statement. dk_ssw needs it because two sides and an angle
  // not between them settle a triangle only if the angle lies opposite the longer side: there AB
  // is 170 pixels, CA about 126, and the angle ACB lies opposite AB.
  return {Term::compound(Atom::intern("longer"), {S(ab), S(cd)})};
}
// For a value that depends on other magnitudes, such as is(S("AC"), sum(S("AB"), S("BC"))).
inline Claim is(Term magnitude, Term value) { return {std::move(magnitude), std::move(value)}; }
// For a fixed value: degrees for an angle, drawing units for a length. One unit is 26 pixels, so
// is(S("AB"), 6) in sk_sgl fits A (80,140) and B (236,140), which are 156 pixels apart. Moving a
// point there means keeping that distance.
inline Claim is(Term magnitude, double value) { return {std::move(magnitude), Z(value)}; }
// Besides adding, this states betweenness: AB = AS + SB is true just when S lies on the segment
// AB. wk_sw and w_sw rely on that to say that the two segments cross at S.
inline Term sum(Term a, Term b) { return so::sum(std::move(a), std::move(b)); }
// The second term is taken from the first, and nesting works from the left: dif(dif(Z(180),
// W("CAB")), W("ABC")) stands for 180 - CAB - ABC, the third angle in w_dr.
inline Term dif(Term a, Term b) { return so::dif(std::move(a), std::move(b)); }
// The magnitude is the dividend and 2 the divisor. In w_glschd the base angle is 90 less half of
// the apex angle: 90 - 40 / 2 = 70, the number the last conclusion there gives.
inline Term half(Term a) { return so::quot(std::move(a), Z(2)); }
// Used for the centroid in s_schwp, which cuts a median in the ratio 2 to 1: AD is 9 units, so SD
// is 3 and AS is twice that, 6.
inline Term twice(Term a) { return so::prod(Z(2), std::move(a)); }
// The distance from a point to the whole line, measured along the perpendicular. In s_abst, P
// (154,60) lies 130 pixels from the line AB, which is 5 units and equals PF with F as the foot.
inline Term dist(char p, const char* ab) { return so::abst(P(p), G(ab)); }

// ---- the figures ---------------------------------------------------------------------

// Two triangles ABC and DEF, the second a copy of the first moved to the right.
inline std::vector<Step> two_triangles() {
  // The shift is 200 pixels in x and none in y: A (60,260) becomes D (260,260), and B and C move
  // alike to E and F. The sides are therefore 140, 150 and 130 pixels in both triangles. Five
  // entries count on the congruence, so a change to one corner has to be made to its partner as
  // well.
  return {{"A = point", 60, 260},  {"B = point", 200, 260}, {"C = point", 110, 140}, {"polygon(A,B,C)"},
          {"D = point", 260, 260}, {"E = point", 400, 260}, {"F = point", 310, 140}, {"polygon(D,E,F)"}};
}
// Shared by five entries, some of which use its properties as premises and others as conclusions,
// so a new corner position affects all of them.
inline std::vector<Step> parallelogram() {
  // C must equal B + D - A for the opposite sides to match: (300 + 140 - 80, 260 + 120 - 260) =
  // (360, 120). The corners run round the figure, so polygon(A,B,C,D) does not cross itself.
  return {{"A = point", 80, 260}, {"B = point", 300, 260}, {"C = point", 360, 120}, {"D = point", 140, 120},
          {"polygon(A,B,C,D)"}};
}
// Extends a shared figure by the steps one rule needs. The first list goes first because the added
// lines refer to its points: dk_sws gets the eight steps of the two triangles and then its two
// angles.
inline std::vector<Step> with(std::vector<Step> a, const std::vector<Step>& b) {
  // The parameter a is the function's own vector, so growing it changes neither the caller's list
  // nor b, even if the same list is passed for both.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The table is built on the first call and lives until the program ends. As the function is
// inline, all source files that include this header share the one table.
inline const std::vector<Figure>& figures() {
  // The coordinates are chosen so that the premises hold on whole pixels: in sk_sz, AB and CD are
  // both 250 long, AP and CQ both 100, which leaves 150 for PB and QD. Given angles such as 40
  // degrees come from a ray and turn(a,40) instead of clicked points. Some lengths must agree with
  // a typed one: in w_glschd, XA is 208 pixels, 8 units, to match along(b,8). Check such ties
  // before moving a point.
  static const std::vector<Figure> all = {
      // ---- parallels ----
      {"par_pgr", parallelogram(), {pgr("ABCD")}, {par("AB", "CD"), par("BC", "DA")}},
      {"par_ww",
       {{"A = point", 80, 110}, {"B = point", 250, 110}, {"C = point", 380, 250}, {"D = point", 190, 250},
        {"a = line(A,B)"}, {"b = line(C,D)"}, {"c = line(B,D)"}, {"u = angle(A,B,D)"}, {"v = angle(C,D,B)"}},
       {kgr(W("ABD"), W("CDB"))},
       {par("AB", "CD")}},
      {"par_stw",
       {{"A = point", 60, 100}, {"B = point", 240, 100}, {"C = point", 120, 190}, {"D = point", 300, 190},
        {"X = point", 340, 250}, {"a = line(A,B)"}, {"b = line(C,D)"}, {"c = line(B,X)"}, {"u = angle(A,B,D)"},
        {"v = angle(C,D,X)"}},
       {kgr(W("ABD"), W("CDX")), line3("BDX")},
       {par("AB", "CD")}},
      {"par_orth",
       {{"A = point", 60, 260}, {"B = point", 420, 200}, {"P = point", 140, 80}, {"Q = point", 330, 60},
        {"a = line(A,B)"}, {"b = perp(P,a)"}, {"c = perp(Q,a)"}, {"F = a & b"}, {"G = a & c"}},
       {orth("PF", "AB"), orth("QG", "AB")},
       {par("PF", "QG")}},
      {"orth_par",
       {{"A = point", 60, 260}, {"B = point", 420, 230}, {"C = point", 80, 130}, {"P = point", 250, 60},
        {"a = line(A,B)"}, {"b = parallel(C,a)"}, {"c = perp(P,a)"}, {"F = a & c"}, {"G = b & c"}},
       {par("AB", "CG"), orth("PF", "AB")},
       {orth("PF", "CG")}},
      {"orth_wk",
       {{"A = point", 70, 260}, {"C = point", 410, 200}, {"S = point", 240, 230}, {"B = point", 216, 94},
        {"a = line(A,C)"}, {"segment(S,B)"}, {"u = angle(A,S,B)"}, {"v = angle(B,S,C)"}},
       {kgr(W("ASB"), W("BSC")), line3("ASC"), is(W("ASC"), 180)},
       {orth("SB", "AC")}},
      {"orth_w",
       {{"S = point", 140, 250}, {"A = point", 380, 190}, {"B = point", 100, 90}, {"a = line(S,A)"},
        {"b = line(S,B)"}, {"u = angle(A,S,B)"}},
       {is(W("ASB"), 90)},
       {orth("AS", "SB")},
       {W("ASB")}},
      // ---- parallelograms ----
      {"pgr_par", parallelogram(), {par("AB", "DC"), par("BC", "AD")}, {pgr("ABCD")}},
      {"pgr_sk",
       {{"A = point", 70, 260}, {"B = point", 304, 260}, {"C = point", 382, 156}, {"D = point", 148, 156},
        {"polygon(A,B,C,D)"}, {"a = length(A,B)"}, {"b = length(B,C)"}, {"c = length(C,D)"},
        {"d = length(D,A)"}},
       {kgr(S("AB"), S("CD")), kgr(S("BC"), S("DA"))},
       {pgr("ABCD")},
       {S("AB"), S("BC"), S("CD"), S("DA")}},
      {"pgr_skp",
       {{"A = point", 80, 260}, {"B = point", 288, 260}, {"C = point", 360, 130}, {"D = point", 152, 130},
        {"polygon(A,B,C,D)"}, {"a = length(A,B)"}, {"c = length(D,C)"}},
       {kgr(S("AB"), S("DC")), par("AB", "DC")},
       {pgr("ABCD")},
       {S("AB"), S("DC")}},
      {"pgr_skd",
       {{"A = point", 90, 260}, {"B = point", 330, 250}, {"M = point", 230, 180}, {"C = reflect(M,A)"},
        {"D = reflect(M,B)"}, {"polygon(A,B,C,D)"}, {"segment(A,C)"}, {"segment(B,D)"}},
       {kgr(S("AM"), S("MC")), kgr(S("BM"), S("MD")), line3("AMC"), line3("BMD")},
       {pgr("ABCD")}},
      // ---- congruent triangles ----
      {"dk_sss", two_triangles(), {kgr(S("AB"), S("DE")), kgr(S("BC"), S("EF")), kgr(S("CA"), S("FD"))},
       {kgr(T("ABC"), T("DEF"))}},
      {"dk_sws", with(two_triangles(), {{"u = angle(A,B,C)"}, {"v = angle(D,E,F)"}}),
       {kgr(S("AB"), S("DE")), kgr(W("ABC"), W("DEF")), kgr(S("BC"), S("EF"))},
       {kgr(T("ABC"), T("DEF"))}},
      {"dk_wsw",
       with(two_triangles(),
            {{"u = angle(C,A,B)"}, {"v = angle(A,B,C)"}, {"x = angle(F,D,E)"}, {"y = angle(D,E,F)"}}),
       {kgr(S("AB"), S("DE")), kgr(W("CAB"), W("FDE")), kgr(W("ABC"), W("DEF"))},
       {kgr(T("ABC"), T("DEF"))}},
      {"dk_ssw",
       {{"A = point", 60, 260}, {"B = point", 230, 260}, {"C = point", 100, 140}, {"polygon(A,B,C)"},
        {"D = point", 260, 260}, {"E = point", 430, 260}, {"F = point", 300, 140}, {"polygon(D,E,F)"},
        {"u = angle(A,C,B)"}, {"v = angle(D,F,E)"}},
       {kgr(S("AB"), S("DE")), kgr(S("CA"), S("FD")), kgr(W("ACB"), W("DFE")), longer("AB", "CA")},
       {kgr(T("ABC"), T("DEF"))}},
      // ---- congruent segments ----
      {"sk_dk", two_triangles(), {kgr(T("ABC"), T("DEF"))},
       {kgr(S("AB"), S("DE")), kgr(S("BC"), S("EF")), kgr(S("CA"), S("FD"))}},
      {"sk_wk",
       {{"A = point", 120, 260}, {"B = point", 320, 260}, {"X = point", 220, 80}, {"polygon(A,B,X)"},
        {"u = angle(X,A,B)"}, {"v = angle(A,B,X)"}},
       {kgr(W("XAB"), W("ABX"))},
       {kgr(S("XA"), S("XB"))}},
      {"sk_sz",
       {{"A = point", 60, 110}, {"B = point", 310, 110}, {"P = point", 160, 110}, {"C = point", 140, 280},
        {"D = point", 380, 210}, {"Q = point", 236, 252}, {"segment(A,B)"}, {"segment(C,D)"}},
       {kgr(S("AB"), S("CD")), kgr(S("AP"), S("CQ")), is(S("AB"), sum(S("AP"), S("PB"))),
        is(S("CD"), sum(S("CQ"), S("QD")))},
       {kgr(S("PB"), S("QD"))}},
      {"sk_pgr", parallelogram(), {pgr("ABCD")}, {kgr(S("AB"), S("CD")), kgr(S("BC"), S("DA"))}},
      {"sk_pgrmp", with(parallelogram(), {{"segment(A,C)"}, {"segment(B,D)"}, {"M = midpoint(A,C)"}}),
       {pgr("ABCD")},
       {kgr(S("AM"), S("MC")), kgr(S("BM"), S("MD")), line3("BMD")}},
      {"sk_sgl",
       {{"A = point", 80, 140}, {"B = point", 236, 140}, {"C = point", 300, 100}, {"D = point", 360, 244},
        {"segment(A,B)"}, {"segment(C,D)"}, {"a = length(A,B)"}, {"b = length(C,D)"}},
       {is(S("AB"), 6), is(S("CD"), 6)},
       {kgr(S("AB"), S("CD"))},
       {S("AB"), S("CD")}},
      {"sk_sk",
       {{"A = point", 60, 100}, {"B = point", 220, 100}, {"segment(A,B)"}, {"C = point", 60, 180},
        {"D = point", 220, 180}, {"segment(C,D)"}, {"E = point", 60, 260}, {"F = point", 220, 260},
        {"segment(E,F)"}},
       {kgr(S("AB"), S("CD")), kgr(S("CD"), S("EF"))},
       {kgr(S("AB"), S("EF"))}},
      // ---- congruent angles ----
      {"wk_dk", two_triangles(), {kgr(T("ABC"), T("DEF"))},
       {kgr(W("ABC"), W("DEF")), kgr(W("BCA"), W("EFD")), kgr(W("CAB"), W("FDE"))}},
      {"wk_sk",
       {{"A = point", 120, 260}, {"B = point", 320, 260}, {"X = point", 220, 80}, {"polygon(A,B,X)"}},
       {kgr(S("XA"), S("XB"))},
       {kgr(W("XAB"), W("ABX"))}},
      {"wk_orth",
       {{"A = point", 80, 220}, {"B = point", 320, 220}, {"segment(A,B)"}, {"M = midpoint(A,B)"},
        {"P = point", 200, 80}, {"segment(M,P)"}},
       {orth("MP", "AB"), line3("AMB")},
       {kgr(W("AMP"), W("PMB"))}},
      {"wk_ww",
       {{"A = point", 60, 120}, {"B = point", 360, 120}, {"C = point", 60, 240}, {"D = point", 360, 240},
        {"E = point", 150, 60}, {"F = point", 270, 300}, {"a = line(A,B)"}, {"b = line(C,D)"},
        {"c = line(E,F)"}, {"P = a & c"}, {"Q = b & c"}, {"u = angle(A,P,Q)"}, {"v = angle(D,Q,P)"}},
       {par("AB", "CD")},
       {kgr(W("APQ"), W("DQP"))}},
      {"wk_stw",
       {{"A = point", 60, 100}, {"B = point", 240, 100}, {"C = point", 120, 190}, {"D = point", 300, 190},
        {"X = point", 340, 250}, {"a = line(A,B)"}, {"b = line(C,D)"}, {"c = line(B,X)"}, {"u = angle(A,B,D)"},
        {"v = angle(C,D,X)"}},
       {par("AB", "CD"), line3("BDX")},
       {kgr(W("ABD"), W("CDX"))}},
      {"wk_sw",
       {{"A = point", 80, 240}, {"B = point", 380, 120}, {"C = point", 120, 90}, {"D = point", 340, 270},
        {"a = line(A,B)"}, {"b = line(C,D)"}, {"S = a & b"}, {"u = angle(A,S,C)"}, {"v = angle(B,S,D)"}},
       {is(S("AB"), sum(S("AS"), S("SB"))), is(S("CD"), sum(S("CS"), S("SD")))},
       {kgr(W("ASC"), W("BSD"))}},
      {"wk_nw",
       {{"A = point", 50, 250}, {"B = point", 130, 250}, {"C = point", 220, 250}, {"P = point", 170, 140},
        {"D = point", 280, 250}, {"E = point", 360, 250}, {"F = point", 450, 250}, {"Q = point", 400, 140},
        {"segment(A,C)"}, {"segment(B,P)"}, {"segment(D,F)"}, {"segment(E,Q)"}, {"u = angle(A,B,P)"},
        {"v = angle(D,E,Q)"}, {"x = angle(P,B,C)"}, {"y = angle(Q,E,F)"}},
       {kgr(W("ABP"), W("DEQ")), is(S("AC"), sum(S("AB"), S("BC"))), is(S("DF"), sum(S("DE"), S("EF")))},
       {kgr(W("PBC"), W("QEF"))}},
      {"wk_dr",
       {{"A = point", 60, 260}, {"B = point", 220, 260}, {"C = point", 120, 140}, {"polygon(A,B,C)"},
        {"D = point", 280, 260}, {"E = point", 400, 260}, {"F = point", 325, 170}, {"polygon(D,E,F)"},
        {"u = angle(C,A,B)"}, {"v = angle(A,B,C)"}, {"x = angle(F,D,E)"}, {"y = angle(D,E,F)"}},
       {kgr(W("CAB"), W("FDE")), kgr(W("ABC"), W("DEF"))},
       {kgr(W("BCA"), W("EFD"))}},
      {"wk_wz",
       {{"S = point", 70, 260}, {"A = point", 210, 260}, {"X = point", 190, 170}, {"B = point", 110, 120},
        {"T = point", 300, 260}, {"D = point", 440, 260}, {"Y = point", 420, 170}, {"E = point", 340, 120},
        {"segment(S,A)"}, {"segment(S,X)"}, {"segment(S,B)"}, {"segment(T,D)"}, {"segment(T,Y)"},
        {"segment(T,E)"}, {"u = angle(A,S,X)"}, {"v = angle(X,S,B)"}, {"x = angle(D,T,Y)"},
        {"y = angle(Y,T,E)"}},
       {kgr(W("ASX"), W("DTY")), kgr(W("XSB"), W("YTE")), is(W("ASB"), sum(W("ASX"), W("XSB"))),
        is(W("DTE"), sum(W("DTY"), W("YTE")))},
       {kgr(W("ASB"), W("DTE"))}},
      {"wk_pgr",
       with(parallelogram(),
            {{"u = angle(D,A,B)"}, {"v = angle(B,C,D)"}, {"x = angle(A,B,C)"}, {"y = angle(C,D,A)"}}),
       {pgr("ABCD")},
       {kgr(W("DAB"), W("BCD")), kgr(W("ABC"), W("CDA"))}},
      {"wk_wgl",
       {{"S = point", 70, 250}, {"A = point", 250, 250}, {"T = point", 290, 170}, {"D = point", 430, 130},
        {"a = ray(S,A)"}, {"b = turn(a,40)"}, {"B = along(b,6)"}, {"c = ray(T,D)"}, {"d = turn(c,40)"},
        {"E = along(d,5)"}, {"u = angle(A,S,B)"}, {"v = angle(D,T,E)"}},
       {is(W("ASB"), 40), is(W("DTE"), 40)},
       {kgr(W("ASB"), W("DTE"))},
       {W("ASB"), W("DTE")}},
      {"wk_wk",
       {{"S = point", 60, 140}, {"A = point", 180, 140}, {"B = point", 120, 60}, {"T = point", 260, 140},
        {"C = point", 380, 140}, {"D = point", 320, 60}, {"U = point", 160, 280}, {"E = point", 280, 280},
        {"F = point", 220, 200}, {"segment(S,A)"}, {"segment(S,B)"}, {"segment(T,C)"}, {"segment(T,D)"},
        {"segment(U,E)"}, {"segment(U,F)"}, {"u = angle(A,S,B)"}, {"v = angle(C,T,D)"}, {"x = angle(E,U,F)"}},
       {kgr(W("ASB"), W("CTD")), kgr(W("CTD"), W("EUF"))},
       {kgr(W("ASB"), W("EUF"))}},
      // ---- lengths ----
      {"s_sk",
       {{"A = point", 70, 180}, {"B = point", 226, 180}, {"C = point", 280, 90}, {"D = point", 340, 234},
        {"segment(A,B)"}, {"segment(C,D)"}, {"a = length(A,B)"}, {"b = length(C,D)"}},
       {kgr(S("AB"), S("CD")), is(S("AB"), 6)},
       {is(S("CD"), 6)},
       {S("AB"), S("CD")}},
      {"s_mp",
       {{"P = point", 100, 220}, {"Q = point", 292, 140}, {"M = midpoint(P,Q)"}, {"segment(P,Q)"},
        {"a = length(P,Q)"}, {"b = length(P,M)"}, {"c = length(M,Q)"}},
       {kgr(S("PM"), S("MQ")), is(S("PQ"), sum(S("PM"), S("MQ"))), is(S("PQ"), 8)},
       {is(S("PM"), half(S("PQ"))), is(S("MQ"), half(S("PQ"))), is(S("PM"), 4)},
       {S("PQ"), S("PM"), S("MQ")}},
      {"s_sz",
       {{"A = point", 80, 240}, {"B = point", 200, 190}, {"C = point", 272, 160}, {"segment(A,C)"},
        {"a = length(A,B)"}, {"b = length(B,C)"}, {"c = length(A,C)"}},
       {line3("ABC"), is(S("AB"), 5), is(S("BC"), 3)},
       {is(S("AC"), sum(S("AB"), S("BC"))), is(S("AB"), dif(S("AC"), S("BC"))), is(S("AC"), 8)},
       {S("AB"), S("BC"), S("AC")}},
      {"s_schwp",
       {{"A = point", 60, 270}, {"B = point", 380, 260}, {"C = point", 172, 100}, {"polygon(A,B,C)"},
        {"D = midpoint(B,C)"}, {"E = midpoint(A,C)"}, {"segment(A,D)"}, {"segment(B,E)"}, {"m = line(A,D)"},
        {"n = line(B,E)"}, {"S = m & n"}, {"a = length(A,D)"}, {"b = length(A,S)"}, {"c = length(S,D)"}},
       {mid('D', "BC"), mid('E', "AC"), line3("ASD"), line3("BSE"), is(S("AD"), 9)},
       {is(S("AS"), twice(S("SD"))), is(S("BS"), twice(S("SE"))), is(S("AS"), 6), is(S("SD"), 3)},
       {S("AD"), S("AS"), S("SD")},
       {"m", "n"}},
      {"s_abst",
       {{"A = point", 60, 240}, {"B = point", 420, 90}, {"P = point", 154, 60}, {"a = line(A,B)"},
        {"b = perp(P,a)"}, {"F = a & b"}, {"segment(P,F)"}, {"d = length(P,F)"}},
       {orth("PF", "AB"), line3("AFB")},
       {is(dist('P', "AB"), S("PF")), is(S("PF"), 5)},
       {S("PF")},
       {"b"}},
      // ---- sizes of angles ----
      {"w_wk",
       {{"S = point", 70, 250}, {"A = point", 250, 250}, {"T = point", 290, 170}, {"D = point", 440, 130},
        {"a = ray(S,A)"}, {"b = turn(a,50)"}, {"B = along(b,6)"}, {"c = ray(T,D)"}, {"d = turn(c,50)"},
        {"E = along(d,5)"}, {"u = angle(A,S,B)"}, {"v = angle(D,T,E)"}},
       {kgr(W("ASB"), W("DTE")), is(W("ASB"), 50)},
       {is(W("DTE"), 50)},
       {W("ASB"), W("DTE")}},
      {"w_wh",
       {{"S = point", 100, 260}, {"A = point", 400, 260}, {"a = ray(S,A)"}, {"b = turn(a,80)"},
        {"B = along(b,7)"}, {"c = turn(a,40)"}, {"X = along(c,9)"}, {"u = angle(A,S,X)"}, {"v = angle(X,S,B)"},
        {"x = angle(A,S,B)"}},
       {kgr(W("ASX"), W("XSB")), is(W("ASB"), sum(W("ASX"), W("XSB"))), is(W("ASB"), 80)},
       {is(W("ASX"), half(W("ASB"))), is(W("XSB"), half(W("ASB"))), is(W("ASX"), 40)},
       {W("ASB"), W("ASX"), W("XSB")}},
      {"w_pgr",
       {{"A = point", 80, 260}, {"B = point", 300, 260}, {"C = point", 390, 140}, {"D = point", 170, 140},
        {"polygon(A,B,C,D)"}, {"x = angle(A,B,C)"}, {"u = angle(D,A,B)"}, {"v = angle(B,C,D)"}},
       {pgr("ABCD")},
       {is(W("DAB"), dif(Z(180), W("ABC"))), is(W("BCD"), dif(Z(180), W("ABC")))},
       {W("ABC"), W("DAB"), W("BCD")}},
      {"w_orth",
       {{"A = point", 80, 240}, {"S = point", 260, 180}, {"B = point", 220, 60}, {"a = line(A,S)"},
        {"b = line(S,B)"}, {"u = angle(A,S,B)"}},
       {orth("AS", "SB")},
       {is(W("ASB"), 90)},
       {W("ASB")}},
      {"w_sw",
       {{"A = point", 90, 180}, {"B = point", 390, 180}, {"C = point", 150, 60}, {"D = point", 315, 280},
        {"a = line(A,B)"}, {"b = line(C,D)"}, {"S = a & b"}, {"u = angle(A,S,C)"}, {"v = angle(B,S,D)"}},
       {is(S("AB"), sum(S("AS"), S("SB"))), is(S("CD"), sum(S("CS"), S("SD")))},
       {is(W("BSD"), W("ASC"))},
       {W("ASC"), W("BSD")}},
      {"w_nw",
       {{"A = point", 80, 250}, {"B = point", 220, 250}, {"C = point", 380, 250}, {"P = point", 310, 130},
        {"segment(A,C)"}, {"segment(B,P)"}, {"u = angle(A,B,P)"}, {"v = angle(P,B,C)"}},
       {is(S("AC"), sum(S("AB"), S("BC")))},
       {is(W("PBC"), dif(Z(180), W("ABP")))},
       {W("ABP"), W("PBC")}},
      {"w_dr",
       {{"A = point", 80, 260}, {"B = point", 340, 260}, {"C = point", 180, 100}, {"polygon(A,B,C)"},
        {"u = angle(C,A,B)"}, {"v = angle(A,B,C)"}, {"x = angle(B,C,A)"}},
       {},
       {is(W("BCA"), dif(dif(Z(180), W("CAB")), W("ABC")))},
       {W("CAB"), W("ABC"), W("BCA")}},
      {"w_glschd",
       {{"X = point", 220, 60}, {"A = point", 140, 252}, {"a = ray(X,A)"}, {"b = turn(a,40)"}, {"B = along(b,8)"},
        {"polygon(A,B,X)"}, {"u = angle(A,X,B)"}, {"v = angle(X,A,B)"}, {"x = angle(A,B,X)"}},
       {kgr(S("XA"), S("XB")), is(W("AXB"), 40)},
       {is(W("XAB"), dif(Z(90), half(W("AXB")))), is(W("ABX"), dif(Z(90), half(W("AXB")))), is(W("XAB"), 70)},
       {W("AXB"), W("XAB"), W("ABX")},
       {"a", "b"}},
      {"w_gw",
       {{"A = point", 80, 260}, {"B = point", 380, 260}, {"C = point", 300, 140}, {"D = point", 170, 140},
        {"polygon(A,B,C,D)"}, {"u = angle(D,A,B)"}, {"v = angle(A,D,C)"}},
       {par("AB", "DC")},
       {is(W("ADC"), dif(Z(180), W("DAB")))},
       {W("DAB"), W("ADC")}},
      {"w_wz",
       {{"S = point", 120, 260}, {"A = point", 400, 260}, {"X = point", 320, 110}, {"B = point", 120, 60},
        {"segment(S,A)"}, {"segment(S,X)"}, {"segment(S,B)"}, {"u = angle(A,S,X)"}, {"v = angle(X,S,B)"},
        {"x = angle(A,S,B)"}},
       {},
       {is(W("ASB"), sum(W("ASX"), W("XSB"))), is(W("XSB"), dif(W("ASB"), W("ASX")))},
       {W("ASX"), W("XSB"), W("ASB")}},
      {"w_glsdr",
       {{"A = point", 110, 260}, {"B = point", 318, 260}, {"a = ray(A,B)"}, {"b = turn(a,60)"},
        {"C = along(b,8)"}, {"polygon(A,B,C)"}, {"u = angle(C,A,B)"}, {"v = angle(A,B,C)"},
        {"x = angle(B,C,A)"}},
       {kgr(S("AB"), S("BC")), kgr(S("BC"), S("CA"))},
       {is(W("CAB"), 60), is(W("ABC"), 60), is(W("BCA"), 60)},
       {W("CAB"), W("ABC"), W("BCA")},
       {"a", "b"}},
      // ---- identity ----
      {"id",
       {{"A = point", 100, 240}, {"B = point", 300, 240}, {"C = point", 160, 100}, {"segment(A,B)"},
        {"segment(B,C)"}, {"u = angle(A,B,C)"}},
       {},
       {kgr(S("AB"), S("AB")), kgr(W("ABC"), W("ABC"))}},
  };
  // Returned by reference, so a caller may keep a pointer or reference to a single figure; the
  // vector is const and is never resized after it has been built.
  return all;
}

}  // namespace rulefig
