// More construction tasks of a teacher, written beside the teacher's tasks
// of teacher_tasks.h into the same folder and level:
//
// - RAY: P beyond B on the ray AB, BP = 3 with AB = 4 (so AP = 7).
// - ORTHO: the triangle ABC with AB = 6, AC = 5, BC = 4 and its orthocentre
//   H, the crossing of the altitudes from A and B.
#pragma once

#include <string>
#include <vector>

#include "kernel/winnames.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqnode.h"
#include "tasks/newtask.h"
#include "teacher_tasks.h"

namespace teacher {

inline std::vector<course::Task> more_tasks() {
  using course::G;
  using course::L;
  using course::N;
  using course::W;
  using course::point;
  using course::step;
  using course::u;
  using so::kr;
  using so::schnp;
  using so::z;
  // C above AB, 5 from A and 4 from B.
  auto triangle = [](double x, double y) {
    return point("A", x, y) && point("B", x + 6 * u, y) && step("k1", kr(N("A"), z(5))) &&
           step("k2", kr(N("B"), z(4))) && step("C", schnp(N("k1"), N("k2"))) && course::hide("k1") &&
           course::hide("k2");
  };
  return {
      {"RAY.KON",
       [] {
         return point("A", 40, 150) && point("B", 40 + 4 * u, 150) && step("h", so::h(N("A"), N("B"))) &&
                step("P", so::pt(N("h"), z(7))) && course::hide("h") && course::segment("a", "A", "P");
       },
       {L("A", "B", 4), L("B", "P", 3), so::equ(W("A", "B", "P"), z(180))},
       so::nil(),
       {"h", "pt"},
       2,
       0},
      {"ORTHO.KON",
       [triangle] {
         return triangle(40, 220) && step("a", so::g(N("B"), N("C"))) && step("b", so::g(N("A"), N("C"))) &&
                step("ha", so::ortho(N("A"), N("a"))) && step("hb", so::ortho(N("B"), N("b"))) &&
                step("H", schnp(N("ha"), N("hb"))) && course::hide("a") && course::hide("b") &&
                course::hide("ha") && course::hide("hb") && course::polygon({"A", "B", "C"});
       },
       {L("A", "B", 6), L("A", "C", 5), L("B", "C", 4), so::ortho_rel(G("A", "H"), G("B", "C")),
        so::ortho_rel(G("B", "H"), G("A", "C"))},
       so::nil(),
       {"kr", "schnp", "g", "ortho"},
       7,
       0},
  };
}

// The teacher's tasks and these in one level of the sequence.
class MoreTeacherTasks : public TeacherTutorTask {
 protected:
  void SetUp() override {
    TeacherTutorTask::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(add_tasks(more_tasks()));
  }
};

}  // namespace teacher
