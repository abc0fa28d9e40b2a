// The construction help behind F1 in the construction tutor on a chain of
// points, each the reflection of the one two before it in the one before it,
// with every point built but the last: one press gives the first hint. The
// time grows steeply with the chain, in the loci that the method choice tries
// for the sought point.
#include <benchmark/benchmark.h>

#include "texts_main.h"
#include "contutor/konhelp.h"
#include "kernel/transf.h"
#include "platform/testhooks.h"
#include "prover/deduce.h"

#include <cstdlib>
#include <string>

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
  f.configuration.clear();
  f.picture.obj.add({"P0", so::punkt(), ao::p(20, 20)});
  f.picture.obj.add({"P1", so::punkt(), ao::p(27, 20)});
  for (int i = 2; i < points; ++i) {
    const Term def = so::ps(so::n(named("P", i - 2)), so::n(named("P", i - 1)));
    f.picture.obj.add({named("P", i), def, *transform(def)});
  }
  if (!prover::konfig()) std::abort();
  const std::string last = named("P", points - 1);
  f.picture.obj.remove_all([&](const fact::obj& o) { return o.name == last; });
  f.config.filetype.set({".KON"});
  f.session.tutmodus.set({1});
  f.picture.aufg.set({{}, {}});
  f.conrules.kon_regeln.set({{"punkt", "punktauf", "norm", "schnp", "pt", "mp", "ps", "k", "kr"}});
}

void BM_HelpOnChain(benchmark::State& state) {
  chain_task(static_cast<int>(state.range(0)));
  test_SetModalHook([](Win dlg) { test_Close(dlg); });
  for (auto _ : state) {
    facts().tutorstep.k_student.clear();
    facts().conhelp.clear();
    benchmark::DoNotOptimize(contutor::konhelp::k_hilfe());
  }
  test_ClearModalHooks();
  state.counters["sought"] = static_cast<double>(contutor::konhelp::gsp().size());
  state.counters["records"] = static_cast<double>(facts().tutorstep.k_student.size());
}
BENCHMARK(BM_HelpOnChain)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_main_with_texts(argc, argv, true); }
