// Deductions to depth 20 without a goal on the reference figures: a
// parallelogram with its diagonals, a kite, a triangle with its medians and
// the 15-point nine-point figure of a triangle. Each run starts from the
// construction givens; the counters give the lines of the table and the
// lines of each level. The second argument adds a few measured givens
// (true lengths, angles and congruences, always the same ones) so that the
// rules of lengths and angle sizes have values to work with.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "../tests/prover/support/figures.h"
#include "../tests/prover/support/generator.h"
#include "prover/driver.h"
#include "prover/vrules.h"

namespace {

void BM_Deduce(benchmark::State& state) {
  const figs::Reference& f = figs::reference_figures()[static_cast<std::size_t>(state.range(0))];
  f.build();
  figs::prepare();
  std::mt19937 rng(7);
  if (state.range(1)) figs::add_measured(rng);
  const auto givens = facts().picture.zeile.all();
  // Every rule of the full list: the names the rule base does not hold yet give no solution.
  figs::admit(prover::full_rule_list());
  for (auto _ : state) {
    facts().picture.zeile.clear();
    for (const fact::zeile& z : givens) facts().picture.zeile.add(z);
    prover::v_expert(so::nil(), 20);
  }
  const auto& t = facts().picture.zeile;
  state.counters["lines"] = static_cast<double>(t.size());
  int top = 0;
  for (const fact::zeile& z : t) top = std::max(top, z.level);
  for (int level = 0; level <= top; ++level) {
    int k = 0;
    for (const fact::zeile& z : t) k += z.level == level;
    std::string counter = "L";
    counter += std::to_string(level);
    state.counters[counter] = k;
  }
  state.SetLabel(f.name);
}
BENCHMARK(BM_Deduce)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Random constructions of 10, 20 and 30 points (the soundness check's
// generator, with its givens): each of 40 figures is deduced once, every rule
// to depth 20; the counters give the median and the worst time of one
// deduction in milliseconds, and the largest table.
void BM_DeduceRandomFamily(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  std::vector<double> ms;
  std::size_t largest = 0;
  for (auto _ : state) {
    std::mt19937 rng(static_cast<unsigned>(points));
    for (int i = 0; i < 40; ++i) {
      std::string construction;
      gen::random_construction(rng, points, construction);
      figs::prepare();
      figs::add_measured(rng);
      gen::add_named_and_parallel(rng);
      figs::admit(prover::full_rule_list());
      const auto start = std::chrono::steady_clock::now();
      prover::v_expert(so::nil(), 20);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      largest = std::max(largest, facts().picture.zeile.size());
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  state.counters["largest_table"] = static_cast<double>(largest);
}
BENCHMARK(BM_DeduceRandomFamily)->Arg(10)->Arg(20)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
