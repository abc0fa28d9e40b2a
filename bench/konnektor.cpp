// The proof-rule expert's premise check on the sample proof tasks: for the
// task's goal and every statement of its deduced proof, all connections of
// every admitted rule, as the proof tutor asks for them at each step. The
// counters give the slowest goal, the goals, the premise lists tried (before
// the premise check) and the connections per task; the plain variant checks
// each premise against the whole relation table instead of its index.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "../tests/prooftutor/rexpert_samples.h"
#include "../tests/prover/support/figures.h"
#include "prooftutor/rexpert.h"
#include "offscreen_main.h"
#include "prover/tables.h"

namespace {

using namespace prooftutor::rexpert;

using samples::TaskWindow;

// The premise lists the admitted rules build for GOAL, before the premise check.
long lists_tried(const Term& goal) {
  long n = 0;
  for (const std::string& rule : prover::prfrules_facts().bew_regeln.get()->rules)
    genziel(rule, goal, [&](const Term& form) {
      return r_regel(rule, form, [&](const std::vector<Term>&) {
        ++n;
        return false;
      });
    });
  return n;
}

void connect_every_goal(benchmark::State& state, const std::vector<Term>& goals, bool plain) {
  long tried = 0;
  for (const Term& g : goals) tried += lists_tried(g);
  set_plain_rel_walk(plain);
  double slowest = 0;
  std::size_t found = 0;
  for (auto _ : state) {
    found = 0;
    for (const Term& g : goals) {
      const auto start = std::chrono::steady_clock::now();
      found += connections(g).size();
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      slowest = std::max(slowest, took.count());
    }
  }
  set_plain_rel_walk(false);
  state.counters["slowest_goal_ms"] = slowest;
  state.counters["goals"] = static_cast<double>(goals.size());
  state.counters["lists_tried"] = static_cast<double>(tried);
  state.counters["connections"] = static_cast<double>(found);
  state.counters["relations"] = static_cast<double>(facts().picture.rel.size());
}

void sample_task(benchmark::State& state, bool plain) {
  const auto& name = samples::proof_tasks()[static_cast<std::size_t>(state.range(0))];
  TaskWindow window;
  connect_every_goal(state, samples::proof_statements(samples::load(name)), plain);
  state.SetLabel(name);
}

// A reference figure deduced to depth 20 with a few measured givens: the
// statements of its first 100 deduced lines as goals.
void reference_figure(benchmark::State& state, bool plain) {
  const auto& figure = figs::reference_figures()[static_cast<std::size_t>(state.range(0))];
  TaskWindow window;
  figure.build();
  figs::prepare();
  std::mt19937 rng(7);
  figs::add_measured(rng);
  figs::admit(prover::full_rule_list());
  prover::v_expert(so::nil(), 20);
  facts().picture.rel.clear();
  samples::record_relations();
  prover::prfrules_facts().bew_regeln.set({samples::expert_rules()});
  std::vector<Term> goals;
  for (const fact::zeile& z : facts().picture.zeile)
    if (z.level > 0 && goals.size() < 100) goals.push_back(z.statement);
  connect_every_goal(state, goals, plain);
  state.SetLabel(figure.name);
}

void BM_KonnektorSampleTask(benchmark::State& state) { sample_task(state, false); }
BENCHMARK(BM_KonnektorSampleTask)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
void BM_KonnektorSampleTaskPlain(benchmark::State& state) { sample_task(state, true); }
BENCHMARK(BM_KonnektorSampleTaskPlain)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_KonnektorReferenceFigure(benchmark::State& state) { reference_figure(state, false); }
BENCHMARK(BM_KonnektorReferenceFigure)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
void BM_KonnektorReferenceFigurePlain(benchmark::State& state) { reference_figure(state, true); }
BENCHMARK(BM_KonnektorReferenceFigurePlain)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_main_offscreen(argc, argv); }
