// More of a teacher's construction tasks, written beside those of
// teacher_tasks.h into the same folder and level, for the steps around the
// unit and the records of right steps:
//
// - KITE: C from AC = 4 and BC = 5 (AB = 6), its foot F on AB and D, C
//   reflected in F.
// - MEDIANS: the medians AP and BQ of a triangle ABC with AB = 6 and C free,
//   P and Q the midpoints of BC and AC, and S their crossing.
// - ANGLES: the triangle ABC from AB = 6 and its angles 50 at A and 70 at B,
//   C above AB: the crossing of the two turned rays.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "kernel/winnames.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqnode.h"
#include "tasks/newtask.h"
#include "teacher_steps.h"

namespace teacher {

inline std::vector<course::Task> unit_tasks() {
  using so::z;
  auto straight = [](const char* a, const char* m, const char* b) { return so::equ(W(a, m, b), z(180)); };
  return {
      {"KITE.KON",
       [] {
         return point("A", 40, 200) && point("B", 40 + 6 * u, 200) && step("k1", so::kr(N("A"), z(4))) &&
                step("k2", so::kr(N("B"), z(5))) && step("C", so::schnp(N("k1"), N("k2"))) &&
                step("c", so::g(N("A"), N("B"))) && step("p", so::ortho(N("C"), N("c"))) &&
                step("F", so::schnp(N("p"), N("c"))) && step("D", so::ps(N("F"), N("C"))) && hide("k1") &&
                hide("k2") && hide("c") && hide("p") && polygon({"A", "D", "B", "C"});
       },
       {L("A", "B", 6), L("A", "C", 4), L("B", "C", 5), so::ortho_rel(G("C", "F"), G("A", "B")),
        straight("A", "F", "B"), so::kgr(S("C", "F"), S("F", "D")), straight("C", "F", "D")},
       so::nil(),
       {"kr", "schnp", "g", "ortho", "ps"},
       7,
       0},
      {"MEDIANS.KON",
       [] {
         return point("A", 40, 220) && point("B", 40 + 6 * u, 220) && point("C", 100, 90) &&
                step("P", so::mp(N("B"), N("C"))) && step("Q", so::mp(N("A"), N("C"))) &&
                step("m1", so::g(N("A"), N("P"))) && step("m2", so::g(N("B"), N("Q"))) &&
                step("S", so::schnp(N("m1"), N("m2"))) && hide("m1") && hide("m2") && polygon({"A", "B", "C"});
       },
       {L("A", "B", 6), so::kgr(S("B", "P"), S("P", "C")), straight("B", "P", "C"), so::kgr(S("A", "Q"), S("Q", "C")),
        straight("A", "Q", "C"), straight("A", "S", "P"), straight("B", "S", "Q")},
       so::nil(),
       {"punkt", "mp", "g", "schnp"},
       6,
       0},
      {"ANGLES.KON",
       [] {
         return point("A", 40, 220) && point("B", 40 + 6 * u, 220) &&
                step("h1", so::hg(so::h(N("A"), N("B")), z(50))) &&
                step("h2", so::hg(so::h(N("B"), N("A")), so::neg(z(70)))) &&
                step("C", so::schnp(N("h1"), N("h2"))) && hide("h1") && hide("h2") && polygon({"A", "B", "C"});
       },
       {L("A", "B", 6), so::equ(W("B", "A", "C"), z(50)), so::equ(W("A", "B", "C"), z(70))},
       so::nil(),
       {"hg", "schnp", "l", "w"},
       4,
       0},
  };
}

// The teacher's tasks and these in one level of the sequence, worked as
// TeacherSteps works them.
class UnitTasks : public TeacherSteps {
 protected:
  void SetUp() override {
    TeacherSteps::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(add_tasks(unit_tasks()));
    answer_boxes();
  }
};

}  // namespace teacher
