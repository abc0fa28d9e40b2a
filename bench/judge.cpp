// The construction tutor judging every step of a full construction of a
// construction task, in the tutor mode. The tasks are the sample course's
// construction tasks, each with its own deduction table, and as larger cases
// the reference figures with their deduction tables to depth 20 (with a few
// measured givens, so that lengths and angles have values); the student
// constructs the task figure itself, object after object. Every box is answered with OK at once; a step
// that the judgement undoes is put back, so the construction goes on to its
// end. The counters give the slowest single step, the steps judged and the
// lines of the deduction table.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "../tests/contutor/step_walk.h"
#include "../tests/prover/support/figures.h"
#include "common/factio.h"
#include "contutor/kontutor.h"
#include "kernel/winnames.h"
#include "platform/testhooks.h"
#include "platform/window.h"
#include "prover/driver.h"
#include "prover/konfig_build.h"
#include "prover/vrules.h"
#include "construct/tables.h"
#include "conexpert/tables.h"
#include "tasks/tables.h"

namespace {

const char* const kSampleTasks[] = {"MIDPOINT", "EQUILAT", "ISOSCEL", "PERPBIS",
                                   "CIRCUMC",  "RIGHTANG", "THALES", "PARALLEL"};

// The figure's points are the sought ones, every construction operation is
// admitted, the deduction table is the one in place.
void tutor_mode() {
  auto& f = facts();
  f.config.filetype.set({".KON"});
  f.session.tutmodus.set({1});
  f.picture.aufg.set({{}, {}});
  conops::conrules_facts().kon_regeln.set({{"punkt", "punktauf", "norm", "schnp", "pt", "mp", "ps", "h", "par", "hg", "kr", "k",
                              "ortho", "paral", "ms", "thales", "fasskr", "w", "l"}});
}

std::vector<fact::obj> reference_task(int figure) {
  figs::reference_figures()[static_cast<std::size_t>(figure)].build();
  figs::prepare();
  std::mt19937 rng(7);
  figs::add_measured(rng);
  figs::admit(prover::full_rule_list());
  prover::v_expert(so::nil(), 20);
  tutor_mode();
  return facts().picture.obj.all();
}

// A sample task as showing it leaves it: its construction section, and the
// configuration of its figure.
std::vector<fact::obj> sample_task(int task) {
  figs::clear();
  const auto file = std::filesystem::path(TARVEK_DATA) / "tasks" / (std::string(kSampleTasks[task]) + ".KON");
  facts().picture.clear();
  if (!consult_section(facts().picture, file).ok() || !prover::konfig()) std::abort();
  tutor_mode();
  return facts().picture.obj.all();
}

struct DrawingWindow {
  Win win = 0;
  DrawingWindow() {
    win = win_Create(w_toplevel, Rct{0, 0, 800, 600}, "drawing", 0, 0, [](Win, const Event&) { return false; });
    facts().window.w_handle.add({winname::drawing, win});
    facts().session.draw_window.set({winname::drawing});
  }
  ~DrawingWindow() { win_Destroy(win); }
};

void judge_every_step(benchmark::State& state, const std::vector<fact::obj>& construction) {
  DrawingWindow window;
  test_ClearModalHooks();
  test_SetModalHook([](Win dlg) { test_PressText(dlg, "OK"); });
  auto& f = facts();
  double slowest = 0;
  std::size_t judged = 0;
  for (auto _ : state) {
    f.picture.obj.clear();
    f.picture.kschr.clear();
    tasks::tutorstep_facts().k_student.clear();
    contutor::locus_facts().clear();
    ktest::judge_step_by_step(
        construction,
        [&] {
          const auto start = std::chrono::steady_clock::now();
          contutor::kontutor::pruefe_kschritt();
          const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
          slowest = std::max(slowest, took.count());
          ++judged;
        },
        [](const fact::obj&, bool) {});
  }
  test_ClearModalHooks();
  state.counters["slowest_step_ms"] = slowest;
  state.counters["steps"] = static_cast<double>(construction.size());
  state.counters["steps_judged"] = benchmark::Counter(static_cast<double>(judged), benchmark::Counter::kAvgIterations);
  state.counters["table_lines"] = static_cast<double>(f.picture.zeile.size());
  state.counters["records"] = static_cast<double>(tasks::tutorstep_facts().k_student.size());
}

void BM_JudgeSampleTask(benchmark::State& state) {
  const auto task = static_cast<int>(state.range(0));
  judge_every_step(state, sample_task(task));
  state.SetLabel(kSampleTasks[task]);
}
BENCHMARK(BM_JudgeSampleTask)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_JudgeReferenceFigure(benchmark::State& state) {
  const auto figure = static_cast<int>(state.range(0));
  judge_every_step(state, reference_task(figure));
  state.SetLabel(figs::reference_figures()[static_cast<std::size_t>(figure)].name);
}
BENCHMARK(BM_JudgeReferenceFigure)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // The answers are read from the shipped English texts.
  const auto texts = std::filesystem::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES";
  if (!consult_section(facts().language, texts).ok()) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
