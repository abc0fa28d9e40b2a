// Every teacher's task of the test fixtures, in one level of one sequence and
// one program run, is solved by the help alone from the unit: F1 until the
// task is complete, each of the help's boxes answered, every step the help's
// and the figure meeting every given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arc_tasks.h"
#include "cut_tasks.h"
#include "judged_tasks.h"
#include "more_teacher_tasks.h"
#include "placed_tasks.h"
#include "teacher_steps.h"

namespace {

class HelpFromTheUnit : public teacher::TeacherSteps {
 protected:
  void SetUp() override {
    TeacherSteps::SetUp();
    if (HasFatalFailure()) return;
    std::vector<course::Task> all = teacher::more_tasks();
    for (auto more : {teacher::cut_tasks(), teacher::arc_tasks(), teacher::judged_tasks(), teacher::placed_tasks()})
      all.insert(all.end(), more.begin(), more.end());
    ASSERT_NO_FATAL_FAILURE(add_tasks(all));
    answer_boxes();
  }
};

TEST_F(HelpFromTheUnit, EveryTeachersTaskIsSolved) {
  const struct {
    const char* task;
    int unit;
    bool last_goal;  // the help's list of goal points answered by its last line
  } tasks_[] = {{"SQUARE", 5, false},  {"REFLECT", 6, false}, {"CENTROID", 6, false}, {"INCENTRE", 6, false},
                {"FOOT", 6, false},    {"PARALLEL", 5, true}, {"RAY", 4, false},      {"ORTHO", 6, false},
                {"ANGLES", 6, false},  {"RING", 6, false},    {"LENGTH", 4, false},   {"SIDES", 6, false},
                {"ROOT", 4, false},    {"ISOTOP", 6, false},  {"APEX", 6, false},     {"MIDCIRC", 4, false},
                {"TANGENT", 6, false}, {"TWOARC", 6, false},  {"CIRC3", 6, false},    {"SSSNUM", 6, false},
                {"ARCX", 6, false},    {"REFLPT", 6, false},  {"DIV13", 6, false},    {"MIRRC", 6, false},
                {"FREEON", 6, false},  {"CONCEN", 6, false},  {"TRIFREE", 6, false},  {"CENTFREE", 6, false}};
  for (const auto& [task, unit, last_goal] : tasks_) {
    SCOPED_TRACE(task);
    last_row = last_goal;
    ASSERT_NO_FATAL_FAILURE(start(task, unit, {}));
    tasks::tutorstep_facts().k_student.clear();
    // The free points are placed where a student would place them: a point
    // on a line or circle that the help has just drawn on it, any other at
    // (160, 200).
    expect_solved_by_the_help(60, [this] {
      const auto& objects = facts().picture.obj;
      const fact::obj& last = objects[objects.size() - 1];
      if (last.val.is(at::g) || last.val.is(at::k)) {
        const Pnt at = near_on(last.name, 160, 200);
        return click(at.x, at.y);
      }
      click(160, 200);
    });
  }
}

}  // namespace
