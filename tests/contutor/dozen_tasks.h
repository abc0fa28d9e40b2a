// A teacher's larger construction tasks, of twelve and thirteen points,
// written beside those of teacher_tasks.h into the same folder and level:
//
// - HEXAGON: the regular hexagon ABCDEF on AB = 4 about its centre M (the
//   crossing of the circles about A and B through each other), D and E, A
//   and B reflected in M, C on the circles about B and M, F, C reflected in
//   M, and the midpoints P to U of its six sides (13 points).
// - CENTRES: the triangle ABC with AB = 6, AC = 5, BC = 4, the midpoints P,
//   Q, R of BC, AC, AB, the circumcentre M by two perpendicular bisectors,
//   the centroid S by two medians, the orthocentre H and the feet D, E, F of
//   the altitudes from A, B and C (12 points).
// - TWOTRI: the triangles ABC (AC = 5, BC = 4) above and ABD (AD = 3,
//   BD = 5) below AB = 6, the midpoints P, Q of BC, AC, R of AB, U, V of AD,
//   BD, the centroids S of ABC and T of ABD and Z, the midpoint of ST (12
//   points).
//
// Each task comes with the lines a student types for it after the unit AB.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "../tasks/sample_course.h"

namespace teacher {

struct TypedTask {
  const char* name;                // the task file without its extension
  int unit;                        // the length of AB
  std::vector<std::string> lines;  // typed after the unit, in order
};

inline std::vector<course::Task> dozen_tasks() {
  using course::G;
  using course::L;
  using course::N;
  using course::S;
  using course::W;
  using course::hide;
  using course::point;
  using course::polygon;
  using course::step;
  using course::u;
  using so::g;
  using so::k;
  using so::kr;
  using so::mp;
  using so::schnp;
  using so::z;
  auto straight = [](const char* a, const char* m, const char* b) { return so::equ(W(a, m, b), z(180)); };
  // M is the midpoint of AB: two givens.
  auto middle = [straight](std::vector<Term>& out, const char* a, const char* m, const char* b) {
    out.push_back(so::kgr(S(a, m), S(m, b)));
    out.push_back(straight(a, m, b));
  };
  std::vector<Term> hexagon = {L("A", "B", 4), so::kgr(S("M", "A"), S("A", "B")), so::kgr(S("M", "B"), S("A", "B")),
                               so::kgr(S("M", "C"), S("A", "B")), so::kgr(S("B", "C"), S("A", "B"))};
  middle(hexagon, "A", "M", "D");
  middle(hexagon, "B", "M", "E");
  middle(hexagon, "C", "M", "F");
  for (const auto& [a, m, b] : std::vector<std::array<const char*, 3>>{
           {"A", "P", "B"}, {"B", "Q", "C"}, {"C", "R", "D"}, {"D", "S", "E"}, {"E", "T", "F"}, {"F", "U", "A"}})
    middle(hexagon, a, m, b);
  std::vector<Term> centres = {L("A", "B", 6), L("A", "C", 5), L("B", "C", 4)};
  middle(centres, "B", "P", "C");
  middle(centres, "A", "Q", "C");
  middle(centres, "A", "R", "B");
  for (const Term& t : {so::kgr(S("M", "A"), S("M", "B")), so::kgr(S("M", "B"), S("M", "C")), straight("A", "S", "P"),
                        straight("B", "S", "Q"), so::ortho_rel(G("A", "H"), G("B", "C")),
                        so::ortho_rel(G("B", "H"), G("A", "C")), so::ortho_rel(G("A", "D"), G("B", "C")),
                        straight("B", "D", "C"), so::ortho_rel(G("B", "E"), G("A", "C")), straight("A", "E", "C"),
                        so::ortho_rel(G("C", "F"), G("A", "B")), straight("A", "F", "B")})
    centres.push_back(t);
  std::vector<Term> twotri = {L("A", "B", 6), L("A", "C", 5), L("B", "C", 4), L("A", "D", 3), L("B", "D", 5)};
  middle(twotri, "B", "P", "C");
  middle(twotri, "A", "Q", "C");
  middle(twotri, "A", "R", "B");
  middle(twotri, "A", "U", "D");
  middle(twotri, "B", "V", "D");
  for (const Term& t :
       {straight("A", "S", "P"), straight("B", "S", "Q"), straight("A", "T", "V"), straight("B", "T", "U")})
    twotri.push_back(t);
  middle(twotri, "S", "Z", "T");
  return {
      {"HEXAGON.KON",
       [] {
         return point("A", 70, 230) && point("B", 70 + 4 * u, 230) && step("k1", k(N("A"), N("B"))) &&
                step("k2", k(N("B"), N("A"))) && step("M", schnp(N("k1"), N("k2"))) &&
                step("D", so::ps(N("M"), N("A"))) && step("E", so::ps(N("M"), N("B"))) &&
                step("k3", k(N("M"), N("A"))) && step("C", schnp(N("k3"), N("k2"))) &&
                step("F", so::ps(N("M"), N("C"))) && step("P", mp(N("A"), N("B"))) &&
                step("Q", mp(N("B"), N("C"))) && step("R", mp(N("C"), N("D"))) && step("S", mp(N("D"), N("E"))) &&
                step("T", mp(N("E"), N("F"))) && step("U", mp(N("F"), N("A"))) && hide("k1") && hide("k2") &&
                hide("k3") && polygon({"A", "B", "C", "D", "E", "F"});
       },
       hexagon,
       so::nil(),
       {"k", "schnp", "ps", "mp"},
       13,
       0},
      {"CENTRES.KON",
       [] {
         return point("A", 40, 220) && point("B", 40 + 6 * u, 220) && step("k1", kr(N("A"), z(5))) &&
                step("k2", kr(N("B"), z(4))) && step("C", schnp(N("k1"), N("k2"))) &&
                step("P", mp(N("B"), N("C"))) && step("Q", mp(N("A"), N("C"))) && step("R", mp(N("A"), N("B"))) &&
                step("m1", so::ms(N("A"), N("B"))) && step("m2", so::ms(N("B"), N("C"))) &&
                step("M", schnp(N("m1"), N("m2"))) && step("g1", g(N("A"), N("P"))) &&
                step("g2", g(N("B"), N("Q"))) && step("S", schnp(N("g1"), N("g2"))) &&
                step("a", g(N("B"), N("C"))) && step("b", g(N("A"), N("C"))) && step("c", g(N("A"), N("B"))) &&
                step("h1", so::ortho(N("A"), N("a"))) && step("h2", so::ortho(N("B"), N("b"))) &&
                step("H", schnp(N("h1"), N("h2"))) && step("D", schnp(N("h1"), N("a"))) &&
                step("E", schnp(N("h2"), N("b"))) && step("h3", so::ortho(N("C"), N("c"))) &&
                step("F", schnp(N("h3"), N("c"))) && hide("k1") && hide("k2") && hide("m1") && hide("m2") &&
                hide("g1") && hide("g2") && hide("a") && hide("b") && hide("c") && hide("h1") && hide("h2") &&
                hide("h3") && polygon({"A", "B", "C"});
       },
       centres,
       so::nil(),
       {"kr", "schnp", "mp", "ms", "g", "ortho"},
       21,
       0},
      {"TWOTRI.KON",
       [] {
         return point("A", 40, 140) && point("B", 40 + 6 * u, 140) && step("k1", kr(N("A"), z(5))) &&
                step("k2", kr(N("B"), z(4))) && step("C", schnp(N("k1"), N("k2"))) &&
                step("k3", kr(N("A"), z(3))) && step("k4", kr(N("B"), z(5))) &&
                step("D", schnp(N("k4"), N("k3"))) && step("P", mp(N("B"), N("C"))) &&
                step("Q", mp(N("A"), N("C"))) && step("R", mp(N("A"), N("B"))) && step("U", mp(N("A"), N("D"))) &&
                step("V", mp(N("B"), N("D"))) && step("g1", g(N("A"), N("P"))) && step("g2", g(N("B"), N("Q"))) &&
                step("S", schnp(N("g1"), N("g2"))) && step("g3", g(N("A"), N("V"))) &&
                step("g4", g(N("B"), N("U"))) && step("T", schnp(N("g3"), N("g4"))) &&
                step("Z", mp(N("S"), N("T"))) && hide("k1") && hide("k2") && hide("k3") && hide("k4") &&
                hide("g1") && hide("g2") && hide("g3") && hide("g4") && polygon({"A", "B", "C"}) &&
                polygon({"A", "B", "D"});
       },
       twotri,
       so::nil(),
       {"kr", "schnp", "mp", "g"},
       18,
       0},
  };
}

// The lines a student types for each of the tasks above after the unit.
inline std::vector<TypedTask> dozen_solutions() {
  return {
      {"HEXAGON",
       4,
       {"k1 = circle(A, B)", "k2 = circle(B, A)", "M = k1 & k2", "D = reflect(M, A)", "E = reflect(M, B)",
        "k3 = circle(M, A)", "C = k3 & k2", "F = reflect(M, C)", "P = midpoint(A, B)", "Q = midpoint(B, C)",
        "R = midpoint(C, D)", "S = midpoint(D, E)", "T = midpoint(E, F)", "U = midpoint(F, A)"}},
      {"CENTRES",
       6,
       {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k1 & k2", "P = midpoint(B, C)", "Q = midpoint(A, C)",
        "R = midpoint(A, B)", "m1 = bisector(A, B)", "m2 = bisector(B, C)", "M = m1 & m2", "g1 = line(A, P)",
        "g2 = line(B, Q)", "S = g1 & g2", "a = line(B, C)", "b = line(A, C)", "c = line(A, B)", "h1 = perp(A, a)",
        "h2 = perp(B, b)", "H = h1 & h2", "D = h1 & a", "E = h2 & b", "h3 = perp(C, c)", "F = h3 & c"}},
      {"TWOTRI",
       6,
       {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 4)", "C = k1 & k2", "k3 = circle_r(A, 3)", "k4 = circle_r(B, 5)",
        "D = k4 & k3", "P = midpoint(B, C)", "Q = midpoint(A, C)", "R = midpoint(A, B)", "U = midpoint(A, D)",
        "V = midpoint(B, D)", "g1 = line(A, P)", "g2 = line(B, Q)", "S = g1 & g2", "g3 = line(A, V)",
        "g4 = line(B, U)", "T = g3 & g4", "Z = midpoint(S, T)"}},
  };
}

}  // namespace teacher
