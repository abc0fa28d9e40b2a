// Construction tasks that a teacher makes beside the sample course, written
// as the course writer writes the sample course: the figure built in the
// task-figure window, the givens entered, the deduction run, the frame set and
// the task saved with the task saver, then one learning sequence over them.
//
// - SQUARE: the square ABCD with the side 5 (D on the perpendicular at A, C
//   the crossing of two circles of radius 5, the other of which is A).
// - REFLECT: P from its distances 4 and 5 to A and B (AB = 6), and Q, P
//   reflected in AB: the other crossing of the circles about A and B through P.
// - CENTROID: the triangle ABC with AB = 6, AC = 5, BC = 4, the midpoints P
//   of BC and Q of AC, and S, the crossing of the medians AP and BQ.
// - INCENTRE: the centre I of the incircle of the triangle ABC with AB = 6,
//   AC = 5, BC = 4, given by the bisectors of the angles at A and B.
// - FOOT: the foot F of the perpendicular from C to AB in that triangle.
// - PARALLEL: the parallelogram ABCD with AB = 5, AD = 4, BD = 5, given as a
//   parallelogram.
//
// The sequence TEACHER.LSK has one level that admits the operations of the
// sample course's levels and besides them rays (h), turned rays (hg), the
// point reflection (ps), a point along a ray (pt), free points (punkt), points
// on an object (punktauf), parallels at a distance (paral), arcs of an angle
// (fasskr), and the measures of lengths (l) and angles (w).
//
// TeacherTutorTask writes the tasks into the folder TEACHER of the stage and
// opens the sequence in the construction tutor; take() loads a task from it.
#pragma once

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "../tasks/sample_course.h"
#include "../tasks/task_stage.h"
#include "construct/conmenus.h"
#include "kernel/drawmod.h"
#include "kernel/winnames.h"
#include "platform/events.h"
#include "prover/deduce.h"
#include "prover/driver.h"
#include "prover/konfig_build.h"
#include "prover/vrules.h"
#include "tasks/givencheck.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqdef.h"
#include "tasks/lsqnode.h"
#include "tasks/loadtask.h"
#include "tasks/newtask.h"
#include "construct/tables.h"
#include "tasks/tables.h"
#include "workspace/drawing.h"

namespace teacher {

using course::G;
using course::L;
using course::N;
using course::S;
using course::W;
using course::hide;
using course::point;
using course::polygon;
using course::segment;
using course::step;
using course::u;

inline const char* const kSequence = "TEACHER.LSK";
inline const char* const kFolder = "TEACHER";

// The one level of the sequence.
inline const std::vector<std::string>& level_ops() {
  static const std::vector<std::string> ops = {"norm", "mp",  "k",  "schnp", "kr",    "ms",       "g",
                                               "ortho", "thales", "par", "h", "hg", "ps", "pt",
                                               "punkt", "punktauf", "paral", "fasskr", "l", "w"};
  return ops;
}

// The operations of every level of the sample course's sequence.
inline std::vector<std::string> sample_ops() {
  std::vector<std::string> ops;
  for (const auto& l : course::construction_levels()) ops.insert(ops.end(), l.begin(), l.end());
  return ops;
}

inline std::vector<course::Task> tasks() {
  using so::k;
  using so::kr;
  using so::schnp;
  using so::z;
  auto straight = [](const char* a, const char* m, const char* b) { return so::equ(W(a, m, b), z(180)); };
  return {
      // D above AB on the perpendicular at A, C above B: k3 and k2 meet at C and at A.
      {"SQUARE.KON",
       [] {
         return point("A", 50, 200) && point("B", 50 + 5 * u, 200) && step("a", so::g(N("A"), N("B"))) &&
                step("o", so::ortho(N("A"), N("a"))) && step("k1", kr(N("A"), z(5))) &&
                step("D", schnp(N("k1"), N("o"))) && step("k2", kr(N("B"), z(5))) &&
                step("k3", kr(N("D"), z(5))) && step("C", schnp(N("k3"), N("k2"))) && hide("a") && hide("o") &&
                hide("k1") && hide("k2") && hide("k3") && polygon({"A", "B", "C", "D"});
       },
       {L("A", "B", 5), L("B", "C", 5), L("C", "D", 5), L("D", "A", 5), so::equ(W("D", "A", "B"), z(90))},
       so::nil(),
       {"g", "ortho", "kr", "schnp"},
       7,
       0},
      // P above AB, Q below it: the circles about A and B through P meet at P and Q.
      {"REFLECT.KON",
       [] {
         return point("A", 40, 130) && point("B", 40 + 6 * u, 130) && step("k1", kr(N("A"), z(4))) &&
                step("k2", kr(N("B"), z(5))) && step("P", schnp(N("k1"), N("k2"))) &&
                step("k3", k(N("A"), N("P"))) && step("k4", k(N("B"), N("P"))) &&
                step("Q", schnp(N("k4"), N("k3"))) && hide("k1") && hide("k2") && hide("k3") && hide("k4") &&
                polygon({"A", "P", "B", "Q"});
       },
       {L("A", "B", 6), L("A", "P", 4), L("B", "P", 5), so::kgr(S("A", "Q"), S("A", "P")),
        so::kgr(S("B", "Q"), S("B", "P"))},
       so::nil(),
       {"kr", "k", "schnp"},
       6,
       0},
      {"CENTROID.KON",
       [] {
         return point("A", 40, 200) && point("B", 40 + 6 * u, 200) && step("k1", kr(N("A"), z(5))) &&
                step("k2", kr(N("B"), z(4))) && step("C", schnp(N("k1"), N("k2"))) &&
                step("P", so::mp(N("B"), N("C"))) && step("Q", so::mp(N("A"), N("C"))) &&
                step("m1", so::g(N("A"), N("P"))) && step("m2", so::g(N("B"), N("Q"))) &&
                step("S", schnp(N("m1"), N("m2"))) && hide("k1") && hide("k2") && hide("m1") && hide("m2") &&
                polygon({"A", "B", "C"}) && segment("p", "A", "P") && segment("q", "B", "Q");
       },
       {L("A", "B", 6), L("A", "C", 5), L("B", "C", 4), so::kgr(S("B", "P"), S("P", "C")), straight("B", "P", "C"),
        so::kgr(S("A", "Q"), S("Q", "C")), straight("A", "Q", "C"), straight("A", "S", "P"), straight("B", "S", "Q")},
       so::nil(),
       {"kr", "schnp", "mp", "g"},
       8,
       0},
      // The centre I of the incircle of the triangle ABC with AB = 6, AC = 5,
      // BC = 4: the crossing of the bisectors of the angles at A and B.
      {"INCENTRE.KON",
       [] {
         const double a = std::acos((36.0 + 25 - 16) / (2 * 6 * 5)) * 90 / std::numbers::pi;
         const double b = std::acos((36.0 + 16 - 25) / (2 * 6 * 4)) * 90 / std::numbers::pi;
         return point("A", 40, 200) && point("B", 40 + 6 * u, 200) && step("k1", kr(N("A"), z(5))) &&
                step("k2", kr(N("B"), z(4))) && step("C", schnp(N("k1"), N("k2"))) &&
                step("h1", so::hg(so::h(N("A"), N("B")), z(a))) &&
                step("h2", so::hg(so::h(N("B"), N("A")), so::neg(z(b)))) && step("I", schnp(N("h1"), N("h2"))) &&
                hide("k1") && hide("k2") && hide("h1") && hide("h2") && polygon({"A", "B", "C"});
       },
       {L("A", "B", 6), L("A", "C", 5), L("B", "C", 4), so::kgr(W("B", "A", "I"), W("I", "A", "C")),
        so::kgr(W("A", "B", "I"), W("I", "B", "C"))},
       so::nil(),
       {"kr", "hg", "schnp"},
       6,
       0},
      // The foot F of the perpendicular from C to AB in the triangle ABC with
      // AB = 6, AC = 5, BC = 4.
      {"FOOT.KON",
       [] {
         return point("A", 40, 200) && point("B", 40 + 6 * u, 200) && step("k1", kr(N("A"), z(5))) &&
                step("k2", kr(N("B"), z(4))) && step("C", schnp(N("k1"), N("k2"))) &&
                step("c", so::g(N("A"), N("B"))) && step("p", so::ortho(N("C"), N("c"))) &&
                step("F", schnp(N("p"), N("c"))) && hide("k1") && hide("k2") && hide("c") && hide("p") &&
                polygon({"A", "B", "C"}) && segment("h", "C", "F");
       },
       {L("A", "B", 6), L("A", "C", 5), L("B", "C", 4), so::ortho_rel(G("C", "F"), G("A", "B")),
        straight("A", "F", "B")},
       so::nil(),
       {"kr", "schnp", "g", "ortho"},
       6,
       0},
      {"PARALLEL.KON",
       [] {
         return point("A", 30, 200) && point("B", 30 + 5 * u, 200) && step("k1", kr(N("A"), z(4))) &&
                step("k2", kr(N("B"), z(5))) && step("D", schnp(N("k1"), N("k2"))) &&
                step("a", so::g(N("A"), N("B"))) && step("d", so::g(N("A"), N("D"))) &&
                step("c", so::par(N("D"), N("a"))) && step("b", so::par(N("B"), N("d"))) &&
                step("C", schnp(N("c"), N("b"))) && hide("k1") && hide("k2") && hide("a") && hide("b") &&
                hide("c") && hide("d") && polygon({"A", "B", "C", "D"}) && segment("e", "B", "D");
       },
       {L("A", "B", 5), L("A", "D", 4), L("B", "D", 5), so::parallelogramm(N("A"), N("B"), N("C"), N("D"))},
       so::nil(),
       {"kr", "par", "schnp"},
       6,
       0},
  };
}

// The stage with the teacher's tasks written in the expert mode, then the
// construction tutor with their sequence open.
class TeacherTutorTask : public TaskStage {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    TaskStage::SetUp();
    if (HasFatalFailure()) return;
    vpi_ProcessEvents();
    folder = root / kFolder;
    fs::create_directories(folder);
    for (const auto& t : tasks()) {
      ASSERT_NO_FATAL_FAILURE(write_task(t));
    }
    ASSERT_NO_FATAL_FAILURE(sequence_in_tutor());
  }
  // MORE tasks written beside the teacher's, in the expert mode, into the
  // same folder and level; then the tutor with the sequence open again.
  void add_tasks(const std::vector<course::Task>& more) {
    command(1082);  // the expert mode, where the teacher writes tasks
    for (const auto& t : more) {
      ASSERT_NO_FATAL_FAILURE(write_task(t));
    }
    ASSERT_NO_FATAL_FAILURE(sequence_in_tutor());
  }
  // TASK (SQUARE, REFLECT, CENTROID, INCENTRE, FOOT, PARALLEL) from the
  // sequence's level. The last task's steps are given up without the
  // question the node asks.
  static void take(const std::string& task) {
    tasks::tutorstep_facts().clear();
    ASSERT_TRUE(tasks::action_load(1, task)) << task;
    ASSERT_TRUE(facts().picture.aufg.get()) << task;
  }

  std::filesystem::path folder;

 protected:
  void write_task(const course::Task& t) {
    test_ClearModalHooks();
    tasks::newtask();
    vpi_ProcessEvents();
    ASSERT_TRUE(change_DrawWin(winname::drawing, winname::task_figure));
    auto& f = facts();
    f.picture.streckfaktor.set({u});
    ASSERT_TRUE(t.figure()) << t.file;
    bildausgabe();
    // Each given as the givens window takes it: true on the figure.
    for (const Term& g : t.givens) {
      EXPECT_TRUE(tasks::given_admissible(g, rel_string(g))) << t.file << ": " << rel_string(g);
      tasks::printGiven(g, rel_string(g));
    }
    conops::reset_prfrules();
    f.picture.zeile.clear();
    for (const Term& g : t.givens) prover::assertgeg(g);
    ASSERT_TRUE(prover::konfig()) << t.file;
    ASSERT_EQ(prover::v_expert(so::nil(), 20), prover::Ending::no_lines) << t.file;
    f.picture.taskfr.set({"aufg", t.ops, {}, t.i1, t.i2});
    choose_file((folder / t.file).string());
    ASSERT_TRUE(tasks::savetask_as()) << t.file;
    EXPECT_EQ(test_ShownDialogs(), std::vector<std::string>{}) << t.file;
  }
  // The sequence over the tasks of the folder written, then the construction
  // tutor with it open.
  void sequence_in_tutor() {
    namespace fs = std::filesystem;
    ASSERT_NO_FATAL_FAILURE(write_sequence());
    tasks::newtask();
    command(1084);  // the construction tutor
    zeichnung = window(winname::drawing);
    ASSERT_TRUE(zeichnung);
    facts().session.lsqdat.set({winname::drawing, ".KON", ".LSK", ".SMK"});
    ASSERT_TRUE(tasks::set_lsqfile((folder / kSequence).string()));
    ASSERT_TRUE(tasks::read_lsq((folder / kSequence).string()));
    fs::create_directories(root / "USER");
    fs::current_path(root / "USER");
    facts().config.filetype.set({".KON"});
  }
  void write_sequence() {
    namespace fs = std::filesystem;
    test_ClearModalHooks();
    const fs::path file = folder / kSequence;
    tasks::lsq_facts().clear();
    tasks::lsq_facts().lsq.add({1, level_ops(), {}});
    ASSERT_TRUE(tasks::set_lsqfile(file.string()));
    fs::current_path(folder);
    tasks::gen_taskframe();
    ASSERT_TRUE(tasks::genlsq());
    EXPECT_EQ(tasks::not_used_lines(), std::vector<std::string>{});
    auto b = *tasks::lsq_facts().bewsum.get();
    tasks::lsq_facts().bewsum.set({file.filename().string(), b.a, b.b});
    ASSERT_TRUE(tasks::write_lsq(file.string()));
    EXPECT_EQ(test_ShownDialogs(), std::vector<std::string>{});
  }
};

}  // namespace teacher
