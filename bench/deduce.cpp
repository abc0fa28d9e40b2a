// Deductions to depth 20 without a goal on the reference figures: a
// parallelogram with its diagonals, a kite, a triangle with its medians and
// the 15-point nine-point figure of a triangle. Each run starts from the
// construction givens; the counters give the lines of the table and the
// lines of each level. The second argument adds a few measured givens
// (true lengths, angles and congruences, always the same ones) so that the
// rules of lengths and angle sizes have values to work with.
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/prover/support/figures.h"
#include "prover/vexpert.h"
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

}  // namespace
