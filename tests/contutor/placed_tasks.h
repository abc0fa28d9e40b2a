// A teacher's tasks whose points the tutor judges on the task figure placed
// on the student's points, written beside the teacher's tasks of
// teacher_tasks.h into the same folder and level:
//
// - REFLPT: C from AC = 4 and BC = 5 (AB = 6), F its foot on AB and D, C
//   reflected in F; a turned ray from A meets the circle about B (5) at D
//   and at a point that is not the task's.
// - DIV13: M the midpoint of AB (AB = 6) and P the midpoint of AM, so that
//   P divides AB in the ratio 1 : 3.
// - MIRRC: C free, H the foot of its perpendicular on AB (AB = 6), between A
//   and B, and E, C reflected in H.
// - FREEON: C on the circle about A with the radius 3 (AB = 6), D free and M
//   the midpoint of CD.
// - CONCEN: U on the perpendicular bisector of AB (AB = 6), C on the circle
//   about U through A and D, C reflected in U.
// - TRIFREE: the triangle ABC with AB = 6 and C free, P and Q the midpoints
//   of BC and AC.
// - CENTFREE: the triangle ABC with AB = 6 and C free, P and R the midpoints
//   of BC and AB, and S the crossing of the medians AP and CR.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "teacher_steps.h"

namespace teacher {

inline std::vector<course::Task> placed_tasks() {
  using so::z;
  auto straight = [](const char* a, const char* m, const char* b) { return so::equ(W(a, m, b), z(180)); };
  auto same = [](const char* a, const char* b, const char* c, const char* d) { return so::kgr(S(a, b), S(c, d)); };
  // A point placed on the drawn object OBJECT at (X, Y).
  auto on = [](const char* name, const char* object, double x, double y) {
    facts().picture.obj.add({name, so::punktauf(N(object)), ao::p(x, y)});
    facts().picture.kschr.add({std::string(name) + " = on(" + object + ")", name, {name}});
    return true;
  };
  auto hidden = [](std::initializer_list<const char*> names) {
    for (const char* n : names) course::hide(n);
    return true;
  };
  const double ux = 40 + 3 * u, uy = 240, r = std::hypot(3 * u, uy - 200);
  return {
      {"REFLPT.KON",
       [=] {
         return point("A", 40, 200) && point("B", 40 + 6 * u, 200) && step("k1", so::kr(N("A"), z(4))) &&
                step("k2", so::kr(N("B"), z(5))) && step("C", so::schnp(N("k1"), N("k2"))) &&
                step("c", so::g(N("A"), N("B"))) && step("p", so::ortho(N("C"), N("c"))) &&
                step("F", so::schnp(N("p"), N("c"))) && step("D", so::ps(N("F"), N("C"))) &&
                hidden({"k1", "k2", "c", "p"}) && course::polygon({"A", "D", "B", "C"});
       },
       {L("A", "B", 6), L("A", "C", 4), L("B", "C", 5), so::ortho_rel(G("C", "F"), G("A", "B")),
        straight("A", "F", "B"), same("C", "F", "F", "D"), straight("C", "F", "D")},
       so::nil(),
       {"kr", "schnp", "g", "ortho", "ps"},
       7,
       0},
      {"DIV13.KON",
       [] {
         return point("A", 40, 200) && point("B", 40 + 6 * u, 200) && step("M", so::mp(N("A"), N("B"))) &&
                step("P", so::mp(N("A"), N("M"))) && segment("s", "A", "B");
       },
       {L("A", "B", 6), same("A", "M", "M", "B"), straight("A", "M", "B"), same("A", "P", "P", "M"),
        straight("A", "P", "M")},
       so::nil(),
       {"mp"},
       2,
       0},
      {"MIRRC.KON",
       [=] {
         return point("A", 40, 200) && point("B", 40 + 6 * u, 200) && point("C", 40 + 2 * u, 200 - 3 * u) &&
                step("c", so::g(N("A"), N("B"))) && step("p", so::ortho(N("C"), N("c"))) &&
                step("H", so::schnp(N("p"), N("c"))) && step("E", so::ps(N("H"), N("C"))) && hidden({"c", "p"}) &&
                segment("s", "A", "B") && segment("t", "C", "E");
       },
       {L("A", "B", 6), so::ortho_rel(G("C", "H"), G("A", "B")), straight("A", "H", "B"), same("C", "H", "H", "E"),
        straight("C", "H", "E")},
       so::nil(),
       {"punkt", "g", "ortho", "schnp", "ps"},
       5,
       0},
      {"FREEON.KON",
       [=] {
         return point("A", 40, 200) && point("B", 40 + 6 * u, 200) && step("k", so::kr(N("A"), z(3))) &&
                on("C", "k", 40 + 3 * u * std::cos(-1.0), 200 + 3 * u * std::sin(-1.0)) &&
                point("D", 40 + 5 * u, 200 - 4 * u) && step("M", so::mp(N("C"), N("D"))) && hidden({"k"}) &&
                segment("s", "C", "D");
       },
       {L("A", "B", 6), L("A", "C", 3), same("C", "M", "M", "D"), straight("C", "M", "D")},
       so::nil(),
       {"kr", "punktauf", "punkt", "mp"},
       4,
       0},
      {"CONCEN.KON",
       [=] {
         return point("A", 40, 200) && point("B", 40 + 6 * u, 200) && step("m", so::ms(N("A"), N("B"))) &&
                on("U", "m", ux, uy) && step("k", so::k(N("U"), N("A"))) &&
                on("C", "k", ux + r * std::cos(-1.0), uy + r * std::sin(-1.0)) && step("D", so::ps(N("U"), N("C"))) &&
                hidden({"m"});
       },
       {L("A", "B", 6), same("U", "A", "U", "B"), same("U", "C", "U", "A"), same("C", "U", "U", "D"),
        straight("C", "U", "D")},
       so::nil(),
       {"ms", "punktauf", "k", "ps"},
       4,
       0},
      {"TRIFREE.KON",
       [] {
         return point("A", 40, 220) && point("B", 40 + 6 * u, 220) && point("C", 100, 90) &&
                step("P", so::mp(N("B"), N("C"))) && step("Q", so::mp(N("A"), N("C"))) &&
                course::polygon({"A", "B", "C"});
       },
       {L("A", "B", 6), same("B", "P", "P", "C"), straight("B", "P", "C"), same("A", "Q", "Q", "C"),
        straight("A", "Q", "C")},
       so::nil(),
       {"punkt", "mp"},
       3,
       0},
      {"CENTFREE.KON",
       [=] {
         return point("A", 40, 220) && point("B", 40 + 6 * u, 220) && point("C", 100, 90) &&
                step("P", so::mp(N("B"), N("C"))) && step("R", so::mp(N("A"), N("B"))) &&
                step("m1", so::g(N("A"), N("P"))) && step("m2", so::g(N("C"), N("R"))) &&
                step("S", so::schnp(N("m1"), N("m2"))) && hidden({"m1", "m2"}) && course::polygon({"A", "B", "C"});
       },
       {L("A", "B", 6), same("B", "P", "P", "C"), straight("B", "P", "C"), same("A", "R", "R", "B"),
        straight("A", "R", "B"), straight("A", "S", "P"), straight("C", "S", "R")},
       so::nil(),
       {"punkt", "mp", "g", "schnp"},
       6,
       0},
  };
}

// The teacher's tasks and these in one level of the sequence, worked as
// TeacherSteps works them.
class PlacedTasks : public TeacherSteps {
 protected:
  void SetUp() override {
    TeacherSteps::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(add_tasks(placed_tasks()));
    answer_boxes();
  }
};

}  // namespace teacher
