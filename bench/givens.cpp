// Loading a construction task with many givens through the whole program
// (menu 2012 in the expert mode): the sample task EQUILAT.KON with N more
// length givens in its task facts, each listed in the givens window.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "offscreen_main.h"
#include "tasks/tables.h"
#include "tutor_program.h"

namespace {

using namespace benchprog;

// EQUILAT.KON with EXTRA length givens AC = 1, AC = 2, ... after its own.
std::string task_with_givens(const fs::path& root, int extra) {
  std::ifstream in(root / "TASKS" / "EQUILAT.KON");
  std::ostringstream out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("aufg(", 0) == 0) {
      const std::size_t end = line.rfind("])");
      std::string more;
      for (int i = 1; i <= extra; ++i) more += ",equ(s(n(\"A\"),n(\"C\")),z(" + std::to_string(i) + "))";
      line.insert(end, more);
    }
    out << line << '\n';
  }
  const fs::path file = root / "TASKS" / ("MANY" + std::to_string(extra) + ".KON");
  std::ofstream(file) << out.str();
  return file.string();
}

void BM_LoadTaskWithGivens(benchmark::State& state) {
  Program program;
  if (!program.start()) {
    state.SkipWithError("the program cannot be started");
    return;
  }
  const int extra = static_cast<int>(state.range(0));
  std::string file = (program.root / "TASKS" / "EQUILAT.KON").string();
  test_SetCommonDialogHook([&file](const CommonRequest&) -> std::optional<CommonAnswer> {
    CommonAnswer a;
    a.text = file;
    return a;
  });
  // The first load of the run starts what every later one finds ready.
  win_SendEvent(program.task, ev::menu(2012));
  file = task_with_givens(program.root, extra);
  for (auto _ : state) {
    win_SendEvent(program.task, ev::menu(2012));
    if (tasks::taskgiven_facts().given.size() != static_cast<std::size_t>(extra) + 3) {
      state.SkipWithError("the task's givens were not all loaded");
      break;
    }
  }
  test_SetCommonDialogHook({});
  state.SetItemsProcessed(state.iterations() * extra);
}
BENCHMARK(BM_LoadTaskWithGivens)->Arg(1000)->Arg(4000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_main_offscreen(argc, argv); }
