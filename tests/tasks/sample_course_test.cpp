// The sample course of data/tasks, as the program reads it: every task loads
// through the task loader without a message and has its frame; every proof
// task's goal is deduced from its givens, with all rules and with exactly the
// rules its level of the proof sequence admits; every deduction line of the
// sample figures holds on the figure's coordinates; both sequences load and
// their levels are those the level assignment gives for the folder; the
// program tree holds the course.
//
// With TARVEK_WRITE_COURSE set to a folder, CourseWriter.WritesTheCourse
// writes the course there from its source, sample_course.h (the folder is
// data/tasks to renew the shipped files).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "../prover/support/soundness.h"
#include "common/factio.h"
#include "construct/conmenus.h"
#include "file_text.h"
#include "prover/deduce.h"
#include "prover/vexpert.h"
#include "prover/vrules.h"
#include "sample_course.h"
#include "task_stage.h"
#include "tasks/loadtask.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqdef.h"
#include "tasks/lsqnode.h"
#include "tasks/newtask.h"
#include "kernel/drawmod.h"
#include "workspace/drawing.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCourse = fs::path(TARVEK_DATA) / "tasks";

std::vector<course::Task> all_tasks() {
  auto t = course::construction_tasks();
  for (auto& p : course::proof_tasks()) t.push_back(std::move(p));
  return t;
}

bool is_proof(const std::string& file) { return tasks::task_ext(file) == ".BEW"; }

class CourseStage : public TaskStage {
 protected:
  void SetUp() override {
    TaskStage::SetUp();
    // What the stage's start left to do (the focus of the drawing window)
    // is done before a figure is built in the task-figure window.
    vpi_ProcessEvents();
    // The course is read from a copy: loading a task makes its folder current.
    dir = root / "COURSE";
    fs::create_directories(dir);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(kCourse, ec)) fs::copy_file(e.path(), dir / e.path().filename());
  }
  // The deduction of the proof window: the givens as level-0 lines, the
  // configuration, the admitted rules up to level 20.
  static prover::Ending deduce(const std::vector<Term>& givens, const Term& goal) {
    facts().picture.zeile.clear();
    for (const Term& g : givens) prover::assertgeg(g);
    if (!prover::konfig()) return prover::Ending::failed;
    return prover::v_expert(goal, 20);
  }
  // The lines of the deduction table that do not hold on the figure.
  static std::vector<std::string> false_lines() {
    soundness::Report r;
    soundness::check_table(r);
    return r.false_lines;
  }
  // The task file read into the construction section, as the loader reads it.
  static PictureFacts read_task(const fs::path& file) {
    PictureFacts p;
    EXPECT_TRUE(consult_section(p, file).ok()) << file;
    return p;
  }
  fs::path dir;
};

// ---- the writer ------------------------------------------------------------------------------

class CourseWriter : public CourseStage {
 protected:
  // Builds the task as a teacher defines it in the task-figure window and
  // saves it with the task saver.
  void write_task(const course::Task& t, const fs::path& out) {
    tasks::newtask();
    vpi_ProcessEvents();
    ASSERT_TRUE(change_DrawWin("zeichnung", "aufgabe"));
    auto& f = facts();
    f.picture.streckfaktor.set({course::u});
    ASSERT_TRUE(t.figure()) << t.file;
    bildausgabe();
    for (const Term& g : t.givens) tasks::printGiven(g, rel_string(g));
    conops::reset_prfrules();
    const bool proof = is_proof(t.file);
    if (proof) f.taskgiven.goalobj.set({t.goal, rel_string(t.goal)});
    ASSERT_EQ(deduce(t.givens, so::nil()), prover::Ending::no_lines) << t.file;
    EXPECT_EQ(false_lines(), std::vector<std::string>{}) << t.file;
    if (proof) {
      for (const auto& z : f.picture.zeile) f.picture.rel.add({z.statement});
      const course::ProofFrame pf = course::proof_frame(t.goal);
      ASSERT_TRUE(pf.missing.empty()) << t.file;
      f.picture.taskfr.set({"aufg", pf.ops, {}, pf.steps, course::named_givens(t.givens)});
    } else {
      f.picture.taskfr.set({"aufg", t.ops, {}, t.i1, t.i2});
    }
    choose_file((out / t.file).string());
    // Renewing a course: the file dialog asks before it replaces the old file.
    test_ClearModalHooks();
    const bool replacing = fs::exists(out / t.file);
    if (replacing) press("Yes");
    ASSERT_TRUE(tasks::savetask_as()) << t.file;
    EXPECT_EQ(test_ShownDialogs(), replacing ? std::vector<std::string>{"Save as"} : std::vector<std::string>{})
        << t.file;
  }
  void write_sequence(const fs::path& file, const std::vector<std::vector<std::string>>& levels) {
    test_ClearModalHooks();
    auto& f = facts();
    f.lsq.clear();
    for (std::size_t i = 0; i < levels.size(); ++i) f.lsq.lsq.add({static_cast<int>(i) + 1, levels[i], {}});
    ASSERT_TRUE(tasks::set_lsqfile(file.string()));
    fs::current_path(file.parent_path());
    tasks::gen_taskframe();
    ASSERT_TRUE(tasks::genlsq());
    EXPECT_EQ(tasks::not_used_lines(), std::vector<std::string>{}) << file;
    // The totals name the sequence by its file name: the course is installed anywhere.
    auto b = *f.lsq.bewsum.get();
    f.lsq.bewsum.set({file.filename().string(), b.a, b.b});
    ASSERT_TRUE(tasks::write_lsq(file.string()));
    EXPECT_EQ(test_ShownDialogs(), std::vector<std::string>{}) << file;
  }
};

TEST_F(CourseWriter, WritesTheCourse) {
  const char* to = std::getenv("TARVEK_WRITE_COURSE");
  if (!to || !*to) GTEST_SKIP() << "TARVEK_WRITE_COURSE names no folder";
  const fs::path out = fs::absolute(to);
  fs::create_directories(out);
  for (const auto& t : all_tasks()) {
    write_task(t, out);
    if (HasFatalFailure()) return;
  }
  write_sequence(out / course::kConstructionSequence, course::construction_levels());
  write_sequence(out / course::kProofSequence, course::proof_levels());
}

// ---- the course as the program reads it ------------------------------------------------------

using SampleCourse = CourseStage;

TEST_F(SampleCourse, EveryTaskLoadsWithItsFrameAndNoMessage) {
  for (const auto& t : all_tasks()) {
    SCOPED_TRACE(t.file);
    test_ClearModalHooks();
    choose_file((dir / t.file).string());
    command(2012);
    EXPECT_EQ(test_ShownDialogs(), std::vector<std::string>{});
    auto& f = facts();
    ASSERT_TRUE(f.file.datei.get());
    EXPECT_EQ(f.file.datei.get()->file, (dir / t.file).string());
    const fact::aufg* a = f.picture.aufg.get();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->givens, t.givens);
    EXPECT_EQ(given_texts().size(), t.givens.size()) << "the givens are listed";
    const fact::taskfr* fr = f.picture.taskfr.get();
    ASSERT_TRUE(fr);
    EXPECT_EQ(fr->kind_, "aufg");
    EXPECT_FALSE(fr->ops.empty());
    EXPECT_GE(fr->n1, static_cast<int>(fr->ops.size())) << "every operation counts at least once";
    const auto known = *conops::maxregeln(tasks::task_ext(t.file));
    for (const auto& op : fr->ops) EXPECT_NE(std::find(known.begin(), known.end(), op), known.end()) << op;
    EXPECT_FALSE(f.configuration.punkt2.empty()) << "the prover has the figure's configuration";
    if (is_proof(t.file)) {
      ASSERT_EQ(a->goals.size(), 1u);
      EXPECT_EQ(a->goals[0], t.goal);
      ASSERT_TRUE(f.taskgiven.goalobj.get());
      EXPECT_TRUE(f.picture.zeile.empty()) << "a proof task file holds no deduction lines";
    } else {
      EXPECT_TRUE(a->goals.empty());
      EXPECT_FALSE(f.picture.zeile.empty()) << "a construction task keeps its deduction table";
      EXPECT_TRUE(f.picture.obj.empty()) << "the student starts with an empty drawing";
      EXPECT_EQ(f.session.draw_window.get()->win, "zeichnung");
    }
  }
}

TEST_F(SampleCourse, EveryFigureFitsTheTaskFigureWindow) {
  // The task-figure window of the program's first window, less its labels' room.
  for (const auto& t : all_tasks()) {
    const PictureFacts p = read_task(dir / t.file);
    ASSERT_TRUE(p.streckfaktor.get()) << t.file;
    auto inside = [](double x, double y) { return x >= 20 && x <= 225 && y >= 25 && y <= 240; };
    int points = 0;
    for (const auto& o : p.obj) {
      if (p.hidden.any([&](const fact::hidden& h) { return h.name == o.name; })) continue;
      double x, y, r;
      if (ao::match_p(o.val, x, y)) {
        ++points;
        EXPECT_TRUE(inside(x, y)) << t.file << " " << o.name << " at " << x << "," << y;
      } else if (ao::match_k(o.val, x, y, r)) {
        EXPECT_TRUE(inside(x - r, y - r) && inside(x + r, y + r)) << t.file << " circle " << o.name;
      }
    }
    EXPECT_TRUE(points >= 3 && points <= 7) << t.file << ": " << points << " points";
  }
}

// The proof tasks' goals follow from their givens alone, and the frame is
// the one the proof gives; construction tasks keep a deduction table that
// the prover writes again from their givens. No line is false on the figure.
TEST_F(SampleCourse, GoalsAreDeducedAndEveryLineHolds) {
  for (const auto& t : all_tasks()) {
    SCOPED_TRACE(t.file);
    auto& f = facts();
    f.picture = read_task(dir / t.file);
    const auto stored = f.picture.zeile.all();
    EXPECT_EQ(false_lines(), std::vector<std::string>{});
    const fact::aufg a = *f.picture.aufg.get();
    const fact::taskfr frame = *f.picture.taskfr.get();
    conops::reset_prfrules();
    if (is_proof(t.file)) {
      ASSERT_EQ(deduce(a.givens, a.goals.at(0)), prover::Ending::goal);
      EXPECT_EQ(false_lines(), std::vector<std::string>{});
      ASSERT_EQ(deduce(a.givens, so::nil()), prover::Ending::no_lines);
      const course::ProofFrame pf = course::proof_frame(a.goals[0]);
      EXPECT_EQ(pf.missing, std::vector<Term>{});
      EXPECT_EQ(frame.ops, pf.ops);
      EXPECT_EQ(frame.n1, pf.steps);
      EXPECT_EQ(frame.n2, course::named_givens(a.givens));
    } else {
      ASSERT_EQ(deduce(a.givens, so::nil()), prover::Ending::no_lines);
      EXPECT_EQ(f.picture.zeile.all(), stored) << "the stored table is the prover's";
    }
    EXPECT_EQ(false_lines(), std::vector<std::string>{});
  }
  EXPECT_EQ(test_ShownDialogs(), std::vector<std::string>{});
}

class SampleSequences : public CourseStage {
 protected:
  // The levels of a sequence file as it stands, and as the level assignment makes them for its folder.
  void check_levels(const char* name, const std::vector<std::vector<std::string>>& levels) {
    SCOPED_TRACE(name);
    const fs::path file = dir / name;
    ASSERT_TRUE(tasks::read_lsq(file.string()));
    const LsqFacts stored = facts().lsq;
    ASSERT_EQ(stored.lsq.size(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(stored.lsq[i].level, static_cast<int>(i) + 1);
      EXPECT_EQ(stored.lsq[i].new_ops, levels[i]);
      EXPECT_FALSE(stored.lsq[i].tasks.empty()) << "level " << i + 1 << " has a task";
    }
    EXPECT_TRUE(stored.deactivated.empty());
    ASSERT_TRUE(tasks::set_lsqfile(file.string()));
    fs::current_path(dir);
    tasks::gen_taskframe();
    ASSERT_TRUE(tasks::genlsq());
    EXPECT_EQ(tasks::not_used_lines(), std::vector<std::string>{}) << "every task of the folder has its level";
    const auto& made = facts().lsq;
    ASSERT_EQ(made.lsq.size(), stored.lsq.size());
    for (std::size_t i = 0; i < made.lsq.size(); ++i) EXPECT_EQ(made.lsq[i].tasks, stored.lsq[i].tasks);
    ASSERT_TRUE(made.bewsum.get() && stored.bewsum.get());
    EXPECT_EQ(stored.bewsum.get()->file, name);
    EXPECT_EQ(std::make_pair(made.bewsum.get()->a, made.bewsum.get()->b),
              std::make_pair(stored.bewsum.get()->a, stored.bewsum.get()->b));
    EXPECT_EQ(test_ShownDialogs(), std::vector<std::string>{});
  }
};

TEST_F(SampleSequences, LevelsAreThoseTheLevelAssignmentGives) {
  check_levels(course::kConstructionSequence, course::construction_levels());
  check_levels(course::kProofSequence, course::proof_levels());
}

// A student at a level of the proof sequence has exactly that level's rules
// and those before it: with them the prover deduces the goal.
TEST_F(SampleSequences, EveryProofGoalIsDeducedWithTheRulesItsLevelAdmits) {
  ASSERT_TRUE(tasks::read_lsq((dir / course::kProofSequence).string()));
  const LsqFacts seq = facts().lsq;
  for (const auto& l : seq.lsq) {
    const auto rules = tasks::verkette(l.level);
    ASSERT_TRUE(rules);
    for (const auto& task : l.tasks) {
      SCOPED_TRACE(task);
      facts().picture = read_task(dir / (task + ".BEW"));
      const fact::aufg a = *facts().picture.aufg.get();
      facts().prfrules.bew_regeln.set({*rules});
      EXPECT_EQ(deduce(a.givens, a.goals.at(0)), prover::Ending::goal) << "level " << l.level;
    }
  }
}

// A construction task taken from a node of the sequence admits its level's operations.
TEST_F(SampleSequences, ANodeLoadsItsTaskWithTheLevelsOperations) {
  ASSERT_TRUE(tasks::read_lsq((dir / course::kConstructionSequence).string()));
  ASSERT_TRUE(tasks::set_lsqfile((dir / course::kConstructionSequence).string()));
  const auto* level2 = facts().lsq.lsq.find([](const fact::lsq& l) { return l.level == 2; });
  ASSERT_TRUE(level2 && !level2->tasks.empty());
  const std::string task = level2->tasks.front();
  fs::current_path(root / "USER");
  ASSERT_TRUE(tasks::action_load(2, task));
  EXPECT_EQ(test_ShownDialogs(), std::vector<std::string>{});
  EXPECT_EQ(facts().file.datei.get()->file, (dir / (task + ".KON")).string());
  EXPECT_EQ(facts().conrules.kon_regeln.get()->ops,
            (std::vector<std::string>{"s", "poly", "norm", "mp", "k", "schnp"}));
  ASSERT_TRUE(facts().picture.aufg.get());
}

TEST(SampleCourseTree, TheProgramTreeHoldsTheCourse) {
  const fs::path tree = fs::path(TARVEK_EXE_DIR).parent_path() / "TASKS";
  int files = 0;
  for (const auto& e : fs::directory_iterator(kCourse)) {
    ++files;
    const fs::path there = tree / e.path().filename();
    ASSERT_TRUE(fs::exists(there)) << there;
    EXPECT_EQ(file_text(there), file_text(e.path())) << there;
  }
  EXPECT_EQ(files, static_cast<int>(all_tasks().size()) + 2) << "the tasks and the two sequences, nothing else";
}

}  // namespace
