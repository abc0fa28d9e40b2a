// Each sample proof task proved in the proof tutor by help alone, through
// the whole program's real handlers: button 166, F1 at the goal step and at
// the premise step, a click wherever the help waits for a node's place; the
// modal hook takes the first entry of every choice list, the rule of the
// picked rule application, and the help button of the value question. The
// time is the whole proof; the counter "slowest_ms" is the slowest help
// request (F1 with everything it runs), "requests" their number.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "../tests/prooftutor/prftutor_replay.h"
#include "kernel/winnames.h"
#include "tutor_program.h"
#include "offscreen_main.h"
#include "tasks/tables.h"

namespace {

using namespace benchprog;

// The student who asks for help only.
void answer(Win dlg) {
  const std::string title = win_GetText(dlg);
  Win list = 0;
  bool edit = false;
  for (const TestCtl& c : test_Controls(dlg)) {
    if (c.kind == wc_lbox && !list) list = c.win;
    if (c.kind == wc_edit) edit = true;
  }
  if (title == transl("demo_prfrules") && list) {
    const auto& rkon = prftutor::tutor().rkon;
    for (int i = 0; !rkon.empty() && i < lbox_CountAll(list); ++i)
      if (lbox_GetItem(list, i) == transl(rkon.front().rule)) lbox_SetSel(list, i, true);
    return test_PressText(dlg, "OK");
  }
  if (title == transl("select") && list && lbox_CountAll(list) > 0) lbox_SetSel(list, 0, true);
  if (edit) return test_PressText(dlg, transl("help"));
  test_PressText(dlg, "OK");
}

// Proves the loaded task by help alone; gives an error text, or nothing.
std::optional<std::string> prove_by_help(Win task, Win graph, std::vector<double>& ms, int max_events = 400) {
  using Clock = std::chrono::steady_clock;
  auto& t = prftutor::tutor();
  for (int i = 0; i < max_events; ++i) {
    if (t.token == 0) {
      if (!prftutor::ungeloest() && !prftutor::unber()) return std::nullopt;
      win_SendEvent(task, ev::menu(166));
      if (t.token == 0) return "no step starts";
      continue;
    }
    const std::string head = t.tasklist && !t.tasklist->empty() ? t.tasklist->front() : "";
    if (head == "ziel" || head == "vor") {
      const auto t0 = Clock::now();
      if (!win_SendEvent(graph, ev::chr(k_f1))) return "no help at " + head;
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      continue;
    }
    if (head == "h_ziel" || head == "h_vor") {
      const auto spot = replay::empty_spot(graph);
      if (!spot) return "no place left for a node";
      win_SendEvent(graph, ev::mousedown(spot->x, spot->y));
      continue;
    }
    return "the help left the step at " + head;
  }
  return "more help requests than allowed";
}

void BM_HelpProof(benchmark::State& state) {
  const std::string name = kTasks[state.range(0)];
  Program program;
  if (!program.start() || !program.load(name)) {
    state.SkipWithError("the program or the task cannot be started");
    return;
  }
  test_SetModalHook(answer);
  const Win graph = window(winname::proof);
  double slowest = 0;
  std::size_t requests = 0;
  for (auto _ : state) {
    win_SendEvent(program.task, ev::menu(2052));  // the start graph again
    win_SendEvent(program.task, ev::menu(166));   // and a step on it
    tasks::tutorstep_facts().b_student.clear();
    std::vector<double> ms;
    if (const auto error = prove_by_help(program.task, graph, ms)) {
      state.SkipWithError(error->c_str());
      return;
    }
    for (double m : ms) slowest = std::max(slowest, m);
    requests = ms.size();
  }
  state.counters["slowest_ms"] = slowest;
  state.counters["requests"] = static_cast<double>(requests);
  state.SetLabel(name);
}
BENCHMARK(BM_HelpProof)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_main_offscreen(argc, argv); }
