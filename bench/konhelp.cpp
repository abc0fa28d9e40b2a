// The construction help behind F1 in the construction tutor on a chain of
// points, each the midpoint of the two before it, with the first two built:
// one press gives the first hint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "common/factio.h"
#include "contutor/konhelp.h"
#include "kernel/transf.h"
#include "platform/testhooks.h"
#include "platform/window.h"
#include "prover/deduce.h"

namespace {

std::string named(const char* prefix, int i) {
  std::string s(prefix);
  s += std::to_string(i);
  return s;
}

// The task figure of POINTS points as showing it leaves it, with its
// configuration; the student has built the first two.
void chain_task(int points) {
  auto& f = facts();
  f.picture.clear();
  f.configuration.clear();
  f.picture.obj.add({"P0", so::punkt(), ao::p(20, 20)});
  f.picture.obj.add({"P1", so::punkt(), ao::p(27, 20)});
  for (int i = 2; i < points; ++i) {
    const Term def = i % 100 == 0 ? so::ps(so::n(named("P", i - 100)), so::n(named("P", i - 99)))
                                  : so::ps(so::n(named("P", i - 2)), so::n(named("P", i - 1)));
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
  state.counters["shown"] = static_cast<double>(test_ShownDialogs().size());
}
BENCHMARK(BM_HelpOnChain)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const auto texts = std::filesystem::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES";
  if (!consult_section(facts().language, texts).ok()) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
