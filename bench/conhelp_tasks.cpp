// The construction tutor on the teacher's tasks of a dozen points (HEXAGON,
// CENTRES, TWOTRI) and on the sample course, in the whole program as the
// tutor's tests run it: the unit typed, then F1 pressed twice before each
// construction line and the line typed (the teacher's tasks), or F1 pressed
// from the unit until the task is complete (the sample course). Every press
// and every typed step is timed; one iteration walks the whole task. The
// counters give the presses and the steps, how many of them took over
// 100 ms, how many of them took over 100 ms in the median of the
// iterations, the slowest press and step, and whether the walk ended with
// the task complete.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../tests/contutor/dozen_tasks.h"
#include "../tests/contutor/help_walk.h"
#include "../tests/contutor/sample_tutor_task.h"
#include "../tests/contutor/teacher_steps.h"
#include "offscreen_main.h"
#include "platform/app.h"

namespace {

struct Times {
  std::vector<double> presses, steps;
  // Each press and each step of the walk by its place in it: the times of
  // the iterations, which all walk the same way.
  std::vector<std::vector<double>> press_at, step_at;
  std::size_t next_press = 0, next_step = 0;
  void next_walk() { next_press = next_step = 0; }
  helpwalk::Timed recorder() {
    return [this](helpwalk::Act a, double ms) {
      const bool press = a == helpwalk::Act::press;
      (press ? presses : steps).push_back(ms);
      auto& at = press ? press_at : step_at;
      std::size_t& next = press ? next_press : next_step;
      if (at.size() <= next) at.resize(next + 1);
      at[next++].push_back(ms);
    };
  }
  static double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  }
  void report(benchmark::State& state, double iterations) const {
    auto over = [](const std::vector<double>& v) {
      return static_cast<double>(std::count_if(v.begin(), v.end(), [](double ms) { return ms > 100; }));
    };
    auto slowest = [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
    // The medians of each press (step) over the iterations: how many are
    // over 100 ms, and the largest.
    auto medians = [](const std::vector<std::vector<double>>& at) {
      std::vector<double> out;
      for (const auto& v : at) out.push_back(median(v));
      return out;
    };
    const std::vector<double> press_medians = medians(press_at), step_medians = medians(step_at);
    state.counters["presses"] = static_cast<double>(presses.size()) / iterations;
    state.counters["presses_over_100ms"] = over(presses) / iterations;
    state.counters["press_medians_over_100ms"] = over(press_medians);
    state.counters["slowest_press_median_ms"] = slowest(press_medians);
    state.counters["slowest_press_ms"] = slowest(presses);
    state.counters["median_press_ms"] = median(presses);
    state.counters["steps"] = static_cast<double>(steps.size()) / iterations;
    state.counters["steps_over_100ms"] = over(steps) / iterations;
    state.counters["step_medians_over_100ms"] = over(step_medians);
    state.counters["slowest_step_median_ms"] = slowest(step_medians);
    state.counters["slowest_step_ms"] = slowest(steps);
  }
};

class TeacherStage : public helpwalk::Walker<teacher::TeacherSteps> {
 public:
  void TestBody() override {}
  bool open() {
    TeacherSteps::SetUp();
    if (HasFatalFailure()) return false;
    add_tasks(teacher::dozen_tasks());
    keep_boxes();
    return !HasFatalFailure();
  }
  void close() { TeacherSteps::TearDown(); }
  bool walk(const teacher::TypedTask& t, Times& times) {
    times.next_walk();
    take(t.name);
    unit(t.unit);
    typed(t.lines, 2, times.recorder());
    return tasks::complness() == std::optional<int>(0);
  }
};

void BM_HelpOnTeachersTask(benchmark::State& state) {
  const auto task = teacher::dozen_solutions().at(static_cast<std::size_t>(state.range(0)));
  TeacherStage stage;
  if (!stage.open()) {
    state.SkipWithError("the tasks were not written");
    stage.close();
    return;
  }
  Times times;
  double iterations = 0, solved = 0;
  for (auto _ : state) {
    if (stage.walk(task, times)) ++solved;
    ++iterations;
  }
  stage.close();
  times.report(state, iterations);
  state.counters["solved"] = solved / iterations;
  state.SetLabel(task.name);
}
BENCHMARK(BM_HelpOnTeachersTask)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);

class SampleStage : public helpwalk::Walker<SampleTutorTask> {
 public:
  void TestBody() override {}
  bool open() {
    SampleTutorTask::SetUp();
    keep_boxes();
    return !HasFatalFailure();
  }
  void close() { SampleTutorTask::TearDown(); }
  bool walk(int level, const char* task, int length, Times& times) {
    take(level, task);
    unit(length);
    helped(40, times.recorder());
    return tasks::complness() == std::optional<int>(0);
  }
};

void BM_HelpOnSampleCourse(benchmark::State& state) {
  const auto& course = sample_construction_course();
  SampleStage stage;
  if (!stage.open()) {
    state.SkipWithError("the course was not opened");
    stage.close();
    return;
  }
  Times times;
  double iterations = 0;
  for (auto _ : state) {
    times.next_walk();
    for (const auto& t : course)
      if (!stage.walk(t.level, t.name, t.unit, times)) state.SkipWithError(t.name);
    ++iterations;
  }
  stage.close();
  times.report(state, iterations);
}
BENCHMARK(BM_HelpOnSampleCourse)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  platform_setup();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
