// A teacher's tasks for the judgement of single steps, written beside the
// teacher's tasks of teacher_tasks.h into the same folder and level; every
// box is answered as TeacherSteps answers it.
//
// - CIRC3: the circumcircle of the triangle ABC with AB = 6, AC = 5, BC = 4
//   (C above AB), about U, the crossing of the perpendicular bisectors of AB
//   and BC; the circle drawn through B.
// - SSSNUM: the triangle ABC from its sides, all three the numbers of the
//   task figure: AB = c, BC = a and AC = b with a = 4, b = 5 and c = 6.
// - ARCX: the triangle ABC with AB = 6, AC = 5, BC = 4 (C above AB) and X on
//   the perpendicular bisector of AB and the arc of 60 degrees over AB, on
//   C's side: AX = BX and the angle AXB = 60.
//
// CONCEN and FREEON, whose free points these tests place too, are written
// from placed_tasks.h.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "figure.h"
#include "kernel/intersec.h"
#include "placed_tasks.h"
#include "teacher_steps.h"

namespace teacher {

inline std::vector<course::Task> judged_tasks() {
  using so::kr;
  using so::schnp;
  using so::z;
  // A number of the figure, drawn as the construction input draws one.
  auto number = [](const char* name, double v) {
    facts().picture.obj.add({name, so::zahl(), ao::r(v)});
    facts().picture.kschr.add({std::string(name) + " = number", name, {name}});
    return true;
  };
  // The height of the drawn point NAME in the window (downwards).
  auto y_of = [](const char* name) {
    double x = 0, y = 0;
    const fact::obj* o = testfig::obj(name);
    return o && ao::match_p(o->val, x, y) ? y : std::nan("");
  };
  auto hidden = [](std::initializer_list<const char*> names) {
    for (const char* n : names) course::hide(n);
    return true;
  };
  // C above AB (from (X, Y) to the right), 5 from A and 4 from B.
  auto triangle = [y_of](double x, double y) {
    return point("A", x, y) && point("B", x + 6 * u, y) && step("k1", kr(N("A"), z(5))) &&
           step("k2", kr(N("B"), z(4))) && step("C", schnp(N("k1"), N("k2"))) && y_of("C") < y;
  };
  return {
      {"CIRC3.KON",
       [=] {
         return triangle(40, 200) && step("m1", so::ms(N("A"), N("B"))) && step("m2", so::ms(N("B"), N("C"))) &&
                step("U", schnp(N("m1"), N("m2"))) && step("k", so::k(N("U"), N("B"))) &&
                hidden({"k1", "k2", "m1", "m2"}) && polygon({"A", "B", "C"});
       },
       {L("A", "B", 6), L("A", "C", 5), L("B", "C", 4), so::kgr(S("U", "A"), S("U", "B")),
        so::kgr(S("U", "B"), S("U", "C"))},
       so::nil(),
       {"kr", "ms", "schnp", "k"},
       6,
       0},
      {"SSSNUM.KON",
       [=] {
         return point("A", 40, 200) && point("B", 40 + 6 * u, 200) && number("a", 4) && number("b", 5) &&
                number("c", 6) && step("k1", kr(N("A"), N("b"))) && step("k2", kr(N("B"), N("a"))) &&
                step("C", schnp(N("k1"), N("k2"))) && hidden({"k1", "k2"}) && polygon({"A", "B", "C"});
       },
       {so::equ(S("A", "B"), N("c")), so::equ(S("B", "C"), N("a")), so::equ(S("A", "C"), N("b"))},
       so::nil(),
       {"kr", "schnp"},
       3,
       0},
      {"ARCX.KON",
       [=] {
         if (!(triangle(40, 220) && step("m", so::ms(N("A"), N("B"))) &&
               step("a", so::fasskr(N("A"), N("B"), z(60)))))
           return false;
         // X on C's side of AB, whichever crossing the arc's order takes.
         if (!step("X", schnp(N("m"), N("a"))) || !(y_of("X") < 220)) {
           facts().picture.obj.remove_all([](const fact::obj& o) { return o.name == "X"; });
           facts().picture.kschr.remove_all([](const fact::kschr& k) { return k.key == "X"; });
           if (!step("X", schnp(N("a"), N("m"))) || !(y_of("X") < 220)) return false;
         }
         return hidden({"k1", "k2", "m", "a"}) && polygon({"A", "B", "C"}) && polygon({"A", "B", "X"});
       },
       {L("A", "B", 6), L("A", "C", 5), L("B", "C", 4), so::kgr(S("A", "X"), S("B", "X")),
        so::equ(W("A", "X", "B"), z(60))},
       so::nil(),
       {"kr", "ms", "fasskr", "schnp"},
       6,
       0},
  };
}

// The teacher's tasks and these in one level of the sequence, worked as
// TeacherSteps works them.
class JudgedTasks : public TeacherSteps {
 protected:
  void SetUp() override {
    TeacherSteps::SetUp();
    if (HasFatalFailure()) return;
    std::vector<course::Task> all = judged_tasks();
    const std::vector<course::Task> placed = placed_tasks();
    all.insert(all.end(), placed.begin(), placed.end());
    ASSERT_NO_FATAL_FAILURE(add_tasks(all));
    answer_boxes();
  }
};

}  // namespace teacher
