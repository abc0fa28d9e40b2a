// The construction help behind F1 in the construction tutor on a chain of
// points, each the reflection of the one two before it in the one before it,
// with every point built but the last: one press gives the first hint, after
// the method choice has tried every locus of the sought point, or past the
// help's bound of drawn points only its note; then the same chain as a task
// with only its two free points built, and a large task at its start.
#include <benchmark/benchmark.h>

#include "texts_main.h"
#include "contutor/konhelp.h"
#include "platform/testhooks.h"
#include "prover/deduce.h"
#include "prover/konfig_build.h"
#include "conexpert/tables.h"
#include "contutor/tables.h"
#include "prover/tables.h"
#include "tasks/tables.h"
#include "construct/tables.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string named(const char* prefix, int i) {
  std::string s(prefix);
  s += std::to_string(i);
  return s;
}

// The task figure of POINTS points as showing it leaves it, with its
// configuration; the student has built all but the last.
void chain_task(int points) {
  auto& f = facts();
  f.picture.clear();
  prover::configuration_facts().clear();
  f.picture.obj.add({"P0", so::punkt(), ao::p(20, 20)});
  f.picture.obj.add({"P1", so::punkt(), ao::p(27, 20)});
  // Each value as a stored figure holds it: a long chain nests deeper than
  // a definition is evaluated from its names.
  for (int i = 2; i < points; ++i) {
    const Term def = so::ps(so::n(named("P", i - 2)), so::n(named("P", i - 1)));
    f.picture.obj.add({named("P", i), def, ao::p(20 + 7 * i, 20)});
  }
  if (!prover::konfig()) std::abort();
  const std::string last = named("P", points - 1);
  f.picture.obj.remove_all([&](const fact::obj& o) { return o.name == last; });
  f.config.filetype.set({".KON"});
  f.session.tutmodus.set({1});
  f.picture.aufg.set({{}, {}});
  conops::conrules_facts().kon_regeln.set({{"punkt", "punktauf", "norm", "schnp", "pt", "mp", "ps", "k", "kr"}});
}

// One press of F1 for each iteration, from the same state: its boxes are
// closed, its records and proposals dropped before the next.
void press_help(benchmark::State& state) {
  test_SetModalHook([](Win dlg) { test_Close(dlg); });
  for (auto _ : state) {
    tasks::tutorstep_facts().k_student.clear();
    contutor::conhelp_facts().clear();
    contutor::locus_facts().clear();
    benchmark::DoNotOptimize(contutor::konhelp::k_hilfe());
  }
  test_ClearModalHooks();
}

void BM_HelpOnChain(benchmark::State& state) {
  chain_task(static_cast<int>(state.range(0)));
  press_help(state);
  state.counters["sought"] = static_cast<double>(contutor::konhelp::gsp().size());
  state.counters["configured"] = static_cast<double>(prover::configuration_facts().punkt2.size());
  state.counters["proposals"] = static_cast<double>(contutor::locus_facts().ort_kompl.size());
  state.counters["records"] = static_cast<double>(tasks::tutorstep_facts().k_student.size());
}
// A chain of kMaxKnownPoints + 1 points has as many drawn as the help takes;
// one more and a press gives only the note.
constexpr auto kAtBound = static_cast<std::int64_t>(contutor::konhelp::kMaxKnownPoints) + 1;
BENCHMARK(BM_HelpOnChain)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Arg(160)
    ->Arg(kAtBound)
    ->Arg(kAtBound + 1)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond);

// The chain of POINTS points as the task, the student's drawing holding its
// two free points: every other point is sought.
void BM_HelpOnChainTask(benchmark::State& state) {
  chain_task(static_cast<int>(state.range(0)));
  facts().picture.obj.remove_all([](const fact::obj& o) { return o.name != "P0" && o.name != "P1"; });
  press_help(state);
  state.counters["sought"] = static_cast<double>(contutor::konhelp::gsp().size());
  state.counters["configured"] = static_cast<double>(prover::configuration_facts().punkt2.size());
}
BENCHMARK(BM_HelpOnChainTask)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// A task of POINTS points in a zigzag, the distances of neighbours and of
// next neighbours given, as the tutor shows it: the task figure read into the
// configuration and the deduction table, the student's drawing still empty.
void zigzag_task(int points) {
  auto& f = facts();
  f.picture.clear();
  prover::configuration_facts().clear();
  std::vector<Term> givens;
  for (int i = 0; i < points; ++i) {
    f.picture.obj.add({named("P", i), so::punkt(), ao::p(40 + 39 * i, i % 2 ? 148 : 200)});
    for (int d = 1; d <= 2 && i >= d; ++d)
      givens.push_back(so::equ(so::s(so::n(named("P", i - d)), so::n(named("P", i))), so::z(d == 1 ? 2.5 : 3)));
  }
  for (const Term& g : givens) prover::assertgeg(g);
  if (!prover::konfig()) std::abort();
  f.picture.obj.clear();
  f.config.filetype.set({".KON"});
  f.session.tutmodus.set({1});
  f.picture.aufg.set({{}, givens});
  conops::conrules_facts().kon_regeln.set({{"kr", "schnp"}});
}

void BM_HelpAtTaskStart(benchmark::State& state) {
  zigzag_task(static_cast<int>(state.range(0)));
  press_help(state);
  state.counters["sought"] = static_cast<double>(contutor::konhelp::gsp().size());
}
BENCHMARK(BM_HelpAtTaskStart)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_main_with_texts(argc, argv, true); }
