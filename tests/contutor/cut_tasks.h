// Construction tasks of a teacher whose points the student reaches by cuts of
// loci written into the step, by circles about one centre and by the task's
// own numbers, written beside the teacher's tasks of teacher_tasks.h into the
// same folder and level:
//
// - ANGLES: the triangle ABC with AB = 6 and the angles 50 at A and 70 at B,
//   C the crossing of the two turned rays.
// - RING: a circle through A, B (AB = 6) and a free C, its centre U free on
//   the perpendicular bisector of AB (UA = UB, UB = UC).
// - LENGTH: P on the ray AB (AB = 4) at the distance d = 7.5 from A, the
//   number d drawn in the task figure.
// - SIDES: the triangle ABC with AB = 6, BC = a and AC = b, the numbers a = 4
//   and b = 5 drawn in the task figure.
// - ROOT: P on the ray AB (AB = 4) at the distance sqrt(50) from A, given to
//   seven decimals.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tasks/student.h"
#include "teacher_steps.h"
#include "teacher_tasks.h"

namespace teacher {

inline constexpr double kRoot50 = 7.0710678;

inline std::vector<course::Task> cut_tasks() {
  using so::kr;
  using so::schnp;
  using so::z;
  // A number of the figure, drawn as the construction input draws one.
  auto number = [](const char* name, double v) {
    facts().picture.obj.add({name, so::zahl(), ao::r(v)});
    facts().picture.kschr.add({std::string(name) + " = number", name, {name}});
    return true;
  };
  // A point placed on the drawn object ON at (X, Y).
  auto on = [](const char* name, const char* object, double x, double y) {
    facts().picture.obj.add({name, so::punktauf(N(object)), ao::p(x, y)});
    facts().picture.kschr.add({std::string(name) + " = on(" + object + ")", name, {name}});
    return true;
  };
  const double ux = 40 + 3 * u, uy = 240, r = std::hypot(3 * u, uy - 200);
  return {
      {"ANGLES.KON",
       [] {
         return point("A", 40, 200) && point("B", 40 + 6 * u, 200) && step("r1", so::hg(so::h(N("A"), N("B")), z(50))) &&
                step("r2", so::hg(so::h(N("B"), N("A")), so::neg(z(70)))) && step("C", schnp(N("r1"), N("r2"))) &&
                hide("r1") && hide("r2") && course::polygon({"A", "B", "C"});
       },
       {L("A", "B", 6), so::equ(W("B", "A", "C"), z(50)), so::equ(W("C", "B", "A"), z(70))},
       so::nil(),
       {"hg", "schnp"},
       3,
       0},
      {"RING.KON",
       [=] {
         return point("A", 40, 200) && point("B", 40 + 6 * u, 200) && step("m1", so::ms(N("A"), N("B"))) &&
                on("U", "m1", ux, uy) && step("k", so::k(N("U"), N("A"))) &&
                on("C", "k", ux + r * std::cos(-1.0), uy + r * std::sin(-1.0)) && hide("m1");
       },
       {L("A", "B", 6), so::kgr(S("U", "A"), S("U", "B")), so::kgr(S("U", "B"), S("U", "C"))},
       so::nil(),
       {"ms", "punktauf", "k"},
       3,
       0},
      {"LENGTH.KON",
       [=] {
         return point("A", 40, 150) && point("B", 40 + 4 * u, 150) && number("d", 7.5) &&
                step("h", so::h(N("A"), N("B"))) && step("P", so::pt(N("h"), N("d"))) && hide("h") &&
                course::segment("a", "A", "P");
       },
       {L("A", "B", 4), so::equ(S("A", "P"), N("d")), so::equ(W("A", "B", "P"), z(180))},
       so::nil(),
       {"h", "pt"},
       2,
       0},
      {"SIDES.KON",
       [=] {
         return point("A", 40, 200) && point("B", 40 + 6 * u, 200) && number("a", 4) && number("b", 5) &&
                step("k1", kr(N("A"), N("b"))) && step("k2", kr(N("B"), N("a"))) &&
                step("C", schnp(N("k1"), N("k2"))) && hide("k1") && hide("k2") && course::polygon({"A", "B", "C"});
       },
       {L("A", "B", 6), so::equ(S("B", "C"), N("a")), so::equ(S("A", "C"), N("b"))},
       so::nil(),
       {"kr", "schnp"},
       3,
       0},
      {"ROOT.KON",
       [] {
         return point("A", 40, 150) && point("B", 40 + 4 * u, 150) && step("h", so::h(N("A"), N("B"))) &&
                step("P", so::pt(N("h"), so::sqrt(z(50)))) && hide("h") && course::segment("a", "A", "P");
       },
       {L("A", "B", 4), L("A", "P", kRoot50), so::equ(W("A", "B", "P"), z(180))},
       so::nil(),
       {"h", "pt"},
       2,
       0},
  };
}

// The teacher's steps on these tasks beside the teacher's own.
class CutTaskSteps : public TeacherSteps {
 protected:
  void SetUp() override {
    TeacherSteps::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(add_tasks(cut_tasks()));
    answer_boxes();
  }
};

}  // namespace teacher
