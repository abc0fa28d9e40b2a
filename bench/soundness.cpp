// The long soundness run: 3,000 random constructions of 5 to 14 points (the
// generator of the prover's soundness check), every rule to depth 20, every
// line checked on the coordinates. A false line prints the figure's
// construction and ends the program with a failure. Where the suites are
// built it is also the test SoundnessLongRun.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "../tests/prover/support/generator.h"
#include "../tests/prover/support/soundness.h"
#include "prover/driver.h"
#include "prover/vrules.h"

namespace {

void BM_SoundnessRun(benchmark::State& state) {
  const int figures = static_cast<int>(state.range(0));
  soundness::Report report;
  int redrawn = 0;
  for (auto _ : state) {
    std::mt19937 rng(3000);
    for (int i = 0; i < figures; ++i) {
      std::string construction;
      gen::deduce_random(rng, 5 + i % 10, construction, redrawn);
      const std::size_t before = report.false_lines.size();
      soundness::check_table(report);
      if (report.false_lines.size() > before) {
        std::fprintf(stderr, "figure %d: false line of rule %s\nconstruction:\n%s", i,
                     report.false_lines[before].c_str(), construction.c_str());
        std::exit(EXIT_FAILURE);
      }
    }
  }
  state.counters["figures"] = figures;
  state.counters["lines"] = report.lines;
  state.counters["checked"] = report.checked;
  state.counters["false"] = static_cast<double>(report.false_lines.size());
  state.counters["redrawn"] = redrawn;
}
BENCHMARK(BM_SoundnessRun)->Arg(3000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
