// The long soundness runs, every rule to depth 20, every line checked on the
// coordinates: 3,000 random constructions of 5 to 14 points (the generator
// of the prover's soundness check), and 14,000 constructions with points a
// hair (1e-6 to 1e-2 px) apart. A false line prints the figure's
// construction and ends the program with a failure. Where the suites are
// built the first is also the test SoundnessLongRun.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "../tests/prover/support/generator.h"
#include "../tests/prover/support/soundness.h"
#include "prover/driver.h"
#include "prover/vrules.h"

namespace {

template <class Deduce>
void run(benchmark::State& state, unsigned seed, Deduce deduce) {
  const int figures = static_cast<int>(state.range(0));
  soundness::Report report;
  for (auto _ : state) {
    std::mt19937 rng(seed);
    for (int i = 0; i < figures; ++i) {
      std::string construction;
      deduce(rng, i, construction);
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
}

void BM_SoundnessRun(benchmark::State& state) {
  run(state, 3000, [](std::mt19937& rng, int i, std::string& c) { gen::deduce_random(rng, 5 + i % 10, c); });
}
BENCHMARK(BM_SoundnessRun)->Arg(3000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_HairSoundnessRun(benchmark::State& state) {
  run(state, 14000, [](std::mt19937& rng, int, std::string& c) { gen::deduce_hair(rng, c); });
}
BENCHMARK(BM_HairSoundnessRun)->Arg(14000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
