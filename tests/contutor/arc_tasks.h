// A teacher's tasks whose points lie on one side of a segment, written
// beside the teacher's tasks of teacher_tasks.h into the same folder and
// level; every box is answered as TeacherSteps answers it.
//
// - ISOTOP: the isosceles triangle ABC with AB = 6, AC = BC and the angle
//   ACB = 40, C above AB (where the rays turned by 70 at A and B meet); B
//   placed first, so that the expert's unit and bisector run from B to A.
// - APEX: the triangle ABC with AB = 6, AC = 5, BC = 4 (C above AB) and X
//   with AX = BX and the angle AXB = 60, on C's side of AB.
// - MIDCIRC: the equilateral triangle ABY with the side 4 and X, A reflected
//   in Y: YX = 4 and the angle BXY = 30, half the angle BYA.
// - TANGENT: the circle about A with the radius 3 and the points T and U
//   where the tangents from B (AB = 6) touch it: the two crossings of the
//   circle with the Thales circle over AB.
// - TWOARC: C above AB (AB = 6) with AC = BC and the angle ACB = 50, and D
//   below AB with AD = d, the figure's number d = 4, and the angle ADB = 70.
#pragma once

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "teacher_steps.h"

namespace teacher {

inline std::vector<course::Task> arc_tasks() {
  using so::kr;
  using so::schnp;
  using so::z;
  auto hidden = [](std::initializer_list<const char*> names) {
    for (const char* n : names) course::hide(n);
    return true;
  };
  // D below AB, AD = 4 and the angle ADB = 70: the angle DAB from the sines.
  const double dab = 110 - std::asin(4 * std::sin(70 * std::numbers::pi / 180) / 6) * 180 / std::numbers::pi;
  return {
      {"ISOTOP.KON",
       [hidden] {
         return point("B", 40 + 6 * u, 240) && point("A", 40, 240) && step("r", so::hg(so::h(N("A"), N("B")), z(70))) &&
                step("s", so::hg(so::h(N("B"), N("A")), so::neg(z(70)))) && step("C", schnp(N("r"), N("s"))) &&
                hidden({"r", "s"}) && course::polygon({"A", "B", "C"});
       },
       {L("A", "B", 6), so::kgr(S("A", "C"), S("B", "C")), so::equ(W("A", "C", "B"), z(40))},
       so::nil(),
       {"ms", "fasskr", "schnp"},
       3,
       0},
      {"APEX.KON",
       [hidden] {
         return point("A", 40, 220) && point("B", 40 + 6 * u, 220) && step("k1", kr(N("A"), z(5))) &&
                step("k2", kr(N("B"), z(4))) && step("C", schnp(N("k1"), N("k2"))) &&
                step("r", so::hg(so::h(N("A"), N("B")), z(60))) &&
                step("s", so::hg(so::h(N("B"), N("A")), so::neg(z(60)))) && step("X", schnp(N("r"), N("s"))) &&
                hidden({"k1", "k2", "r", "s"}) && course::polygon({"A", "B", "C"}) && course::polygon({"A", "B", "X"});
       },
       {L("A", "B", 6), L("A", "C", 5), L("B", "C", 4), so::kgr(S("A", "X"), S("B", "X")),
        so::equ(W("A", "X", "B"), z(60))},
       so::nil(),
       {"kr", "ms", "fasskr", "schnp"},
       6,
       0},
      {"MIDCIRC.KON",
       [hidden] {
         return point("A", 40, 240) && point("B", 40 + 4 * u, 240) && step("k1", kr(N("A"), z(4))) &&
                step("k2", kr(N("B"), z(4))) && step("Y", schnp(N("k1"), N("k2"))) &&
                step("X", so::ps(N("Y"), N("A"))) && hidden({"k1", "k2"}) && course::polygon({"A", "B", "Y"}) &&
                course::segment("x", "Y", "X") && course::segment("b", "B", "X");
       },
       {L("A", "B", 4), L("A", "Y", 4), L("B", "Y", 4), L("Y", "X", 4), so::equ(W("B", "X", "Y"), z(30))},
       so::nil(),
       {"kr", "schnp", "ps"},
       4,
       0},
      {"TANGENT.KON",
       [hidden] {
         return point("A", 60, 150) && point("B", 60 + 6 * u, 150) && step("k", kr(N("A"), z(3))) &&
                step("t", so::thales(N("A"), N("B"))) && step("T", schnp(N("k"), N("t"))) &&
                step("U", schnp(N("t"), N("k"))) && hidden({"t"}) && course::segment("a", "B", "T") &&
                course::segment("b", "B", "U");
       },
       {L("A", "B", 6), L("A", "T", 3), L("A", "U", 3), so::ortho_rel(G("T", "A"), G("T", "B")),
        so::ortho_rel(G("U", "A"), G("U", "B"))},
       so::nil(),
       {"kr", "thales", "schnp"},
       4,
       0},
      {"TWOARC.KON",
       [hidden, dab] {
         facts().picture.obj.add({"d", so::zahl(), ao::r(4)});
         facts().picture.kschr.add({"d = number", "d", {"d"}});
         return point("A", 40, 200) && point("B", 40 + 6 * u, 200) && step("r", so::hg(so::h(N("A"), N("B")), z(65))) &&
                step("s", so::hg(so::h(N("B"), N("A")), so::neg(z(65)))) && step("C", schnp(N("r"), N("s"))) &&
                step("t", so::hg(so::h(N("A"), N("B")), so::neg(z(dab)))) && step("D", so::pt(N("t"), N("d"))) &&
                hidden({"r", "s", "t"}) && course::polygon({"A", "D", "B", "C"});
       },
       {L("A", "B", 6), so::kgr(S("A", "C"), S("B", "C")), so::equ(W("A", "C", "B"), z(50)),
        so::equ(S("A", "D"), N("d")), so::equ(W("A", "D", "B"), z(70))},
       so::nil(),
       {"ms", "kr", "fasskr", "schnp"},
       5,
       0},
  };
}

// The teacher's tasks and these in one level of the sequence, worked by
// typed steps as TeacherSteps works them.
class ArcTasks : public TeacherSteps {
 protected:
  void SetUp() override {
    TeacherSteps::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(add_tasks(arc_tasks()));
    answer_boxes();
  }
  // The drawn circle NAME passes through (X, Y).
  bool through(const std::string& name, double x, double y) {
    const fact::obj* o = obj(name);
    double cx = 0, cy = 0;
    if (!o || !o->val.is(at::k, 2) || !ao::match_p(o->val[0], cx, cy)) return false;
    return std::fabs(std::hypot(x - cx, y - cy) - o->val[1].as_real()) < 1e-6;
  }
};

}  // namespace teacher
