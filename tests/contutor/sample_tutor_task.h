// A task of the sample course taken from its learning sequence in the
// construction tutor: the isosceles triangle ABC with AB = 6 and AC = BC = 5,
// or, by take, another construction task of the course.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "../tasks/task_stage.h"
#include "box_log.h"
#include "kernel/winnames.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqnode.h"

// The construction tasks of the sample course: level, task and the length of
// their unit, in the order of the course.
struct CourseTask {
  int level;
  const char* name;
  int unit;
};
inline const std::vector<CourseTask>& sample_construction_course() {
  static const std::vector<CourseTask> course = {{1, "MIDPOINT", 6}, {2, "EQUILAT", 5},  {3, "ISOSCEL", 6},
                                                 {4, "PERPBIS", 6},  {4, "CIRCUMC", 6},  {5, "RIGHTANG", 6},
                                                 {5, "THALES", 7},   {6, "PARALLEL", 5}};
  return course;
}

class SampleTutorTask : public TaskStage {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    TaskStage::SetUp();
    if (HasFatalFailure()) return;
    for (const char* f : {"MIDPOINT.KON", "EQUILAT.KON", "ISOSCEL.KON", "PERPBIS.KON", "CIRCUMC.KON", "RIGHTANG.KON",
                          "THALES.KON", "PARALLEL.KON", "COURSE.LSK"})
      fs::copy_file(fs::path(TARVEK_DATA) / "tasks" / f, root / "TASKS" / f);
    command(1084);  // the construction tutor
    zeichnung = window(winname::drawing);
    ASSERT_TRUE(zeichnung);
    facts().session.lsqdat.set({winname::drawing, ".KON", ".LSK", ".SMK"});
    ASSERT_TRUE(tasks::set_lsqfile((root / "TASKS" / "COURSE.LSK").string()));
    ASSERT_TRUE(tasks::read_lsq((root / "TASKS" / "COURSE.LSK").string()));
    fs::current_path(root / "USER");
    facts().config.filetype.set({".KON"});
    ASSERT_NO_FATAL_FAILURE(take(3, "ISOSCEL"));
  }
  // The task TASK from its node of LEVEL, with that level's operations. The
  // last task's steps are given up without the question the node asks.
  static void take(int level, const std::string& task) {
    tasks::tutorstep_facts().clear();
    ASSERT_TRUE(tasks::action_load(level, task)) << task;
    ASSERT_TRUE(facts().picture.aufg.get()) << task;
  }
};

// The same with every box logged and closed (box_log.h) and the program
// window open.
class LoggedSampleTask : public SampleTutorTask {
 protected:
  void SetUp() override {
    SampleTutorTask::SetUp();
    if (HasFatalFailure()) return;
    log_boxes(boxes);
    command(163);  // the program window
  }
  std::vector<std::string> boxes;
};
