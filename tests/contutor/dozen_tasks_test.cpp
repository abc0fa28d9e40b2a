// The teacher's tasks of a dozen points and the sample course in the
// construction tutor, walked with the help: the quick paths of the help and
// of the judgement (the table looked up by its keys, the congruences of
// angles found from their lines) show the same boxes and write the same
// records as the plain walk over the whole table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conexpert/kexpert.h"
#include "conexpert/kloci.h"
#include "contutor/kontutor.h"
#include "kernel/language.h"
#include "dozen_tasks.h"
#include "help_walk.h"
#include "kernel/termtext.h"
#include "sample_tutor_task.h"
#include "teacher_steps.h"

namespace {

using Strings = std::vector<std::string>;

class DozenTasks : public helpwalk::Walker<teacher::TeacherSteps> {
 protected:
  void SetUp() override {
    TeacherSteps::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(add_tasks(teacher::dozen_tasks()));
    keep_boxes();
  }
  void TearDown() override {
    contutor::set_plain_table_scan(false);
    set_plain_text_lookup(false);
    TeacherSteps::TearDown();
  }
  // The walk of T: F1 before each typed line; with PLAIN, every line of the
  // deduction table scanned as the plain walk scans it, and the texts of the
  // boxes looked up by a scan of the language's tables.
  Strings walk(const teacher::TypedTask& t, bool plain) {
    contutor::set_plain_table_scan(plain);
    set_plain_text_lookup(plain);
    take(t.name);
    unit(t.unit);
    Strings out = typed(t.lines, 1);
    contutor::set_plain_table_scan(false);
    set_plain_text_lookup(false);
    return out;
  }
};

// Each task is solved by its lines: every step is kept and the figure meets
// every given.
TEST_F(DozenTasks, EachTaskIsSolvedByItsTypedLines) {
  for (const auto& t : teacher::dozen_solutions()) {
    SCOPED_TRACE(t.name);
    ASSERT_NO_FATAL_FAILURE(take(t.name));
    unit(t.unit);
    ASSERT_TRUE(obj("e"));
    for (const auto& line : t.lines) {
      type_line(line);
      EXPECT_TRUE(obj(line.substr(0, line.find(' ')))) << line << ": " << testing::PrintToString(shown);
    }
    EXPECT_EQ(tasks::complness(), std::optional<int>(0));
    for (const Term& g : facts().picture.aufg.get()->givens)
      EXPECT_EQ(contutor::kontutor::measure_given_on_figure(g), contutor::kontutor::GivenVerdict::met)
          << rel_string(g);
  }
}

// The help and the judgement on the table's keyed lines (the bisectors of
// the angles' values and the lines that derive a chain among them) show the
// boxes and write the records of the plain scan of the whole table.
TEST_F(DozenTasks, TheHelpAndTheStepsShowWhatThePlainTableScanShows) {
  for (const auto& t : teacher::dozen_solutions()) {
    SCOPED_TRACE(t.name);
    const Strings plain = walk(t, true);
    EXPECT_EQ(walk(t, false), plain);
    EXPECT_GT(plain.size(), 2 * t.lines.size()) << "the walk went through the task";
  }
}

class SampleCourseWalk : public helpwalk::Walker<SampleTutorTask> {
 protected:
  void SetUp() override {
    SampleTutorTask::SetUp();
    if (HasFatalFailure()) return;
    keep_boxes();
  }
  void TearDown() override {
    contutor::set_plain_locus_walk(false);
    SampleTutorTask::TearDown();
  }
};

// Each construction task of the sample course solved by the help from the unit.
TEST_F(SampleCourseWalk, TheHelpFromTheUnitShowsWhatThePlainWalkShows) {
  const auto& course = sample_construction_course();
  for (const auto& t : course) {
    SCOPED_TRACE(t.name);
    Strings walks[2];
    for (bool plain : {true, false}) {
      contutor::set_plain_locus_walk(plain);
      ASSERT_NO_FATAL_FAILURE(take(t.level, t.name));
      unit(t.unit);
      walks[plain] = helped(40);
      EXPECT_EQ(tasks::complness(), std::optional<int>(0));
    }
    contutor::set_plain_locus_walk(false);
    EXPECT_EQ(walks[false], walks[true]);
  }
}

}  // namespace
