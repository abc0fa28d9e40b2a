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
#include <map>

#include "../prover/support/soundness.h"
#include "common/factio.h"
#include "construct/conmenus.h"
#include "file_text.h"
#include "prover/deduce.h"
#include "prover/driver.h"
#include "prover/konfig_build.h"
#include "prover/vrules.h"
#include "sample_course.h"
#include "task_stage.h"
#include "tasks/loadtask.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqdef.h"
#include "tasks/lsqnode.h"
#include "tasks/newtask.h"
#include <cmath>
#include "platform/events.h"
#include "tasks/student.h"
#include "shell/shellhooks.h"
#include "kernel/drawmod.h"
#include "kernel/winnames.h"
#include "workspace/drawing.h"
#include "construct/tables.h"
#include "prover/tables.h"
#include "tasks/tables.h"
#include "workspace/tables.h"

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
    ASSERT_TRUE(change_DrawWin(winname::drawing, winname::task_figure));
    auto& f = facts();
    f.picture.streckfaktor.set({course::u});
    ASSERT_TRUE(t.figure()) << t.file;
    bildausgabe();
    for (const Term& g : t.givens) tasks::printGiven(g, rel_string(g));
    conops::reset_prfrules();
    const bool proof = is_proof(t.file);
    if (proof) tasks::taskgiven_facts().goalobj.set({t.goal, rel_string(t.goal)});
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
    tasks::lsq_facts().clear();
    for (std::size_t i = 0; i < levels.size(); ++i) tasks::lsq_facts().lsq.add({static_cast<int>(i) + 1, levels[i], {}});
    ASSERT_TRUE(tasks::set_lsqfile(file.string()));
    fs::current_path(file.parent_path());
    tasks::gen_taskframe();
    ASSERT_TRUE(tasks::genlsq());
    EXPECT_EQ(tasks::not_used_lines(), std::vector<std::string>{}) << file;
    // The totals name the sequence by its file name: the course is installed anywhere.
    auto b = *tasks::lsq_facts().bewsum.get();
    tasks::lsq_facts().bewsum.set({file.filename().string(), b.a, b.b});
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
    ASSERT_TRUE(file_facts().datei.get());
    EXPECT_EQ(file_facts().datei.get()->file, (dir / t.file).string());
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
    EXPECT_FALSE(prover::configuration_facts().punkt2.empty()) << "the prover has the figure's configuration";
    if (is_proof(t.file)) {
      ASSERT_EQ(a->goals.size(), 1u);
      EXPECT_EQ(a->goals[0], t.goal);
      ASSERT_TRUE(tasks::taskgiven_facts().goalobj.get());
      EXPECT_TRUE(f.picture.zeile.empty()) << "a proof task file holds no deduction lines";
    } else {
      EXPECT_TRUE(a->goals.empty());
      EXPECT_FALSE(f.picture.zeile.empty()) << "a construction task keeps its deduction table";
      EXPECT_TRUE(f.picture.obj.empty()) << "the student starts with an empty drawing";
      EXPECT_EQ(f.session.draw_window.get()->win, winname::drawing);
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

// The proof tasks' goals follow from their givens alone, the frame is the one
// the proof gives and the stored relations are the statements of the lines
// the prover writes again; construction tasks keep a deduction table that
// the prover writes again from their givens. No line is false on the figure.
TEST_F(SampleCourse, GoalsAreDeducedAndEveryLineHolds) {
  for (const auto& t : all_tasks()) {
    SCOPED_TRACE(t.file);
    auto& f = facts();
    f.picture = read_task(dir / t.file);
    const auto stored = f.picture.zeile.all();
    std::vector<Term> stored_relations;
    for (const fact::rel& r : f.picture.rel) stored_relations.push_back(r.r);
    EXPECT_EQ(false_lines(), std::vector<std::string>{});
    const fact::aufg a = *f.picture.aufg.get();
    const fact::taskfr frame = *f.picture.taskfr.get();
    conops::reset_prfrules();
    if (is_proof(t.file)) {
      ASSERT_EQ(deduce(a.givens, a.goals.at(0)), prover::Ending::goal);
      EXPECT_EQ(false_lines(), std::vector<std::string>{});
      ASSERT_EQ(deduce(a.givens, so::nil()), prover::Ending::no_lines);
      // The stored relations are the statements of the prover's lines, in order.
      std::vector<Term> statements;
      for (const fact::zeile& z : f.picture.zeile) statements.push_back(z.statement);
      EXPECT_EQ(statements, stored_relations) << "the stored relations are the prover's";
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
    const LsqFacts stored = tasks::lsq_facts();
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
    const auto& made = tasks::lsq_facts();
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
  const LsqFacts seq = tasks::lsq_facts();
  for (const auto& l : seq.lsq) {
    const auto rules = tasks::verkette(l.level);
    ASSERT_TRUE(rules);
    for (const auto& task : l.tasks) {
      SCOPED_TRACE(task);
      facts().picture = read_task(dir / (task + ".BEW"));
      const fact::aufg a = *facts().picture.aufg.get();
      prover::prfrules_facts().bew_regeln.set({*rules});
      EXPECT_EQ(deduce(a.givens, a.goals.at(0)), prover::Ending::goal) << "level " << l.level;
    }
  }
}

// A construction task taken from a node of the sequence admits its level's operations.
TEST_F(SampleSequences, ANodeLoadsItsTaskWithTheLevelsOperations) {
  ASSERT_TRUE(tasks::read_lsq((dir / course::kConstructionSequence).string()));
  ASSERT_TRUE(tasks::set_lsqfile((dir / course::kConstructionSequence).string()));
  const auto* level2 = tasks::lsq_facts().lsq.find([](const fact::lsq& l) { return l.level == 2; });
  ASSERT_TRUE(level2 && !level2->tasks.empty());
  const std::string task = level2->tasks.front();
  fs::current_path(root / "USER");
  ASSERT_TRUE(tasks::action_load(2, task));
  EXPECT_EQ(test_ShownDialogs(), std::vector<std::string>{});
  EXPECT_EQ(file_facts().datei.get()->file, (dir / (task + ".KON")).string());
  EXPECT_EQ(conops::conrules_facts().kon_regeln.get()->ops,
            (std::vector<std::string>{"s", "poly", "norm", "mp", "k", "schnp"}));
  ASSERT_TRUE(facts().picture.aufg.get());
}

// ---- the construction tasks by pointing -------------------------------------------------

// A student in the construction tutor takes each construction task from its
// node of the sequence and builds it by pointing alone, with the operations
// of its level: each operation through the picking dialogue, its arguments
// picked by clicks (free places or drawn objects), its numbers and the names
// of new objects typed into the boxes that ask for them. Every step is judged
// right and the task is complete.
class SampleTutoring : public CourseStage {
 protected:
  // A click: on the drawn object NAME (a point; a line at T times its
  // direction from its base point; a circle at the angle T in degrees), or,
  // without a name, at the free place (X, Y).
  struct Pick {
    const char* name = nullptr;
    double t = 0, x = 0, y = 0;
  };
  struct Step {
    const char* op;
    std::vector<Pick> picks;
    std::vector<std::string> typed;  // the answers of the boxes with a field, in order
    const char* as = nullptr;        // what the picks call the object the step makes (lines and circles are named by the program)
  };
  void SetUp() override {
    CourseStage::SetUp();
    if (HasFatalFailure()) return;
    command(1084);  // the construction tutor
    zeichnung = window(winname::drawing);
    ASSERT_TRUE(zeichnung);
    const fs::path seq = dir / course::kConstructionSequence;
    ASSERT_TRUE(tasks::set_lsqfile(seq.string()));
    ASSERT_TRUE(tasks::read_lsq(seq.string()));
    test_SetModalHook([this](Win dlg) {
      std::string text;
      for (const auto& t : test_Texts(dlg)) text += t + " ";
      const auto layout = test_DialogLayout(dlg);
      const bool field = std::any_of(layout.begin(), layout.end(), [](const TestCtlLayout& c) { return c.kind == wc_edit; });
      if (field && !typed.empty()) {
        test_Type(dlg, typed.front());
        text += "<- " + typed.front();
        typed.erase(typed.begin());
      }
      boxes.push_back(text);
      test_PressText(dlg, "OK");
    });
  }
  // Where the pick clicks.
  Pnt place(const Pick& p) {
    if (!p.name) return Pnt{static_cast<int>(p.x), static_cast<int>(p.y)};
    const std::string name = alias.count(p.name) ? alias[p.name] : p.name;
    const fact::obj* o = facts().picture.obj.find([&](const fact::obj& x) { return x.name == name; });
    EXPECT_TRUE(o) << p.name;
    if (!o) return {};
    double x = 0, y = 0, dx = 0, dy = 0;
    if (ao::match_p(o->val, x, y)) return Pnt{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    if (o->val.is(at::g, 2) && ao::match_p(o->val[0], x, y) && ao::match_v(o->val[1], dx, dy))
      return Pnt{static_cast<int>(std::lround(x + p.t * dx)), static_cast<int>(std::lround(y + p.t * dy))};
    if (o->val.is(at::k, 2) && ao::match_p(o->val[0], x, y) && o->val[1].is_real()) {
      const double r = o->val[1].as_real(), a = p.t * 3.14159265358979 / 180;
      return Pnt{static_cast<int>(std::lround(x + r * std::cos(a))), static_cast<int>(std::lround(y - r * std::sin(a)))};
    }
    ADD_FAILURE() << p.name << " has no place to click: " << o->val.debug();
    return {};
  }
  // Loads TASK from its node of LEVEL and works STEPS by pointing.
  void solve(int level, const std::string& task, const std::vector<Step>& steps) {
    SCOPED_TRACE(task);
    fs::current_path(root / "USER");
    ASSERT_TRUE(tasks::action_load(level, task));
    const auto* admitted = conops::conrules_facts().kon_regeln.get();
    ASSERT_TRUE(admitted);
    tasks::tutorstep_facts().k_student.clear();
    boxes.clear();
    for (const Step& s : steps) {
      SCOPED_TRACE(s.op);
      EXPECT_NE(std::find(admitted->ops.begin(), admitted->ops.end(), s.op), admitted->ops.end())
          << "the level does not offer " << s.op;
      typed = s.typed;
      const std::size_t before = facts().picture.obj.size();
      ASSERT_TRUE(shell::call(shell::hooks().runFig, std::string(s.op)));
      for (const Pick& p : s.picks) {
        const Pnt at = place(p);
        win_SendEvent(zeichnung, ev::mousedown(at.x, at.y));
        win_SendEvent(zeichnung, ev::mouseup(at.x, at.y));
      }
      EXPECT_TRUE(typed.empty()) << "answers left over";
      ASSERT_GT(facts().picture.obj.size(), before) << "the step was made and kept";
      if (s.as) alias[s.as] = facts().picture.obj[facts().picture.obj.size() - 1].name;
    }
    for (const auto& r : tasks::tutorstep_facts().k_student)
      EXPECT_EQ(r.codes.at(0), "r") << r.kind_ << "; the boxes: " << testing::PrintToString(boxes);
    EXPECT_EQ(tasks::complness(), std::optional<int>(0)) << "every point of the task is constructed";
    // The student ends the task: its score, its record, an empty task.
    command(165);
    EXPECT_TRUE(tasks::tutorstep_facts().k_student.empty());
    EXPECT_FALSE(facts().picture.aufg.get());
  }
  std::vector<std::string> boxes, typed;
  std::map<std::string, std::string> alias;
};

TEST_F(SampleTutoring, EveryConstructionTaskIsBuiltByPointingWithItsLevelsOperations) {
  // The unit segment AB from two free places, with the task's length.
  auto unit = [](const char* length) {
    return Step{"norm", {{nullptr, 0, 100, 300}, {nullptr, 0, 256, 300}}, {"A", "B", length}};
  };
  solve(1, "MIDPOINT", {unit("6"), {"mp", {{"A"}, {"B"}}, {"M"}}});
  solve(2, "EQUILAT",
        {unit("5"), {"k", {{"A"}, {"B"}}, {}, "k1"}, {"k", {{"B"}, {"A"}}, {}, "k2"},
         {"schnp", {{"k1", 100}, {"k2", 80}}, {"C"}}});
  solve(3, "ISOSCEL",
        {unit("6"), {"kr", {{"A"}}, {"5"}, "k1"}, {"kr", {{"B"}}, {"5"}, "k2"},
         {"schnp", {{"k1", 100}, {"k2", 80}}, {"C"}}});
  solve(4, "PERPBIS",
        {unit("6"), {"mp", {{"A"}, {"B"}}, {"M"}}, {"ms", {{"A"}, {"B"}}, {}, "m"}, {"kr", {{"M"}}, {"4"}, "k"},
         {"schnp", {{"m", 0.3}, {"k", 45}}, {"C"}}});
  solve(4, "CIRCUMC",
        {unit("6"), {"kr", {{"A"}}, {"5.5"}, "k1"}, {"kr", {{"B"}}, {"5"}, "k2"},
         {"schnp", {{"k1", 120}, {"k2", 60}}, {"C"}}, {"ms", {{"A"}, {"B"}}, {}, "m1"},
         {"ms", {{"B"}, {"C"}}, {}, "m2"}, {"schnp", {{"m1", 0.3}, {"m2", 0.3}}, {"U"}}});
  // The perpendicular and the parallel are drawn to lines through two points.
  solve(5, "RIGHTANG",
        {unit("6"), {"g", {{"A"}, {"B"}}, {}, "c"}, {"ortho", {{"A"}, {"c", 0.75}}, {}, "p"},
         {"kr", {{"A"}}, {"4"}, "k"}, {"schnp", {{"k", 45}, {"p", 0.3}}, {"C"}}});
  solve(5, "THALES",
        {unit("7"), {"thales", {{"A"}, {"B"}}, {}, "t"}, {"kr", {{"A"}}, {"4"}, "k"},
         {"schnp", {{"k", 270}, {"t", 90}}, {"C"}}});
  solve(6, "PARALLEL",
        {unit("5"), {"kr", {{"A"}}, {"4"}, "k1"}, {"kr", {{"B"}}, {"5"}, "k2"},
         {"schnp", {{"k1", 100}, {"k2", 60}}, {"D"}}, {"g", {{"A"}, {"B"}}, {}, "a"},
         {"g", {{"A"}, {"D"}}, {}, "d"}, {"par", {{"D"}, {"a", 0.5}}, {}, "c"},
         {"par", {{"B"}, {"d", 0.5}}, {}, "b"}, {"schnp", {{"c", 0.3}, {"b", 0.3}}, {"C"}}});
  // The student's record: one line for each task, each with the score 100.
  StudentrecordFacts record;
  ASSERT_TRUE(consult_section(record, fs::path(shell::workpath()) / "COURSE.SMK").ok());
  EXPECT_EQ(record.lsm.size(), 8u);
  EXPECT_EQ(record.gsm.size(), 8u);
  for (const auto& g : record.gsm) EXPECT_EQ(g.score, "100") << g.task;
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
