// Each sample proof task proved in the proof tutor through the whole
// program's real handlers, step by step as a student does it (button 166,
// the goal node, its premises clicked or typed, the right button, the rule
// chosen; the dialogs answered by the modal hook). The time is the whole
// proof; the counter "slowest_ms" is the slowest step's premise check with
// everything it runs to the step's end, "steps" the proof's steps.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>

#include "../tests/prooftutor/prftutor_replay.h"
#include "kernel/winnames.h"
#include "tutor_program.h"
#include "offscreen_main.h"
#include "tasks/tables.h"

namespace {

using namespace benchprog;

void BM_TutorProof(benchmark::State& state) {
  const std::string name = kTasks[state.range(0)];
  Program program;
  if (!program.start() || !program.load(name)) {
    state.SkipWithError("the program or the task cannot be started");
    return;
  }
  replay::Answers answers;
  answers.install();
  const Win graph = window(winname::proof);
  double slowest = 0;
  std::size_t steps = 0;
  for (auto _ : state) {
    win_SendEvent(program.task, ev::menu(2052));  // the start graph again
    tasks::tutorstep_facts().b_student.clear();
    std::vector<double> ms;
    if (const auto error = replay::prove(program.task, graph, answers, ms)) {
      state.SkipWithError(error->c_str());
      return;
    }
    for (double m : ms) slowest = std::max(slowest, m);
    steps = ms.size();
  }
  state.counters["slowest_ms"] = slowest;
  state.counters["steps"] = static_cast<double>(steps);
  state.SetLabel(name);
}
BENCHMARK(BM_TutorProof)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_main_offscreen(argc, argv); }
