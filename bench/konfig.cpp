// The prover's configuration of a figure, and the forms of a line and of an
// angle on it, for figures of 20, 50 and 100 points. Every fifth point starts
// a line through two free points that carries a point bound to it and the
// midpoint of the two; each line is cut with the next, and the triangles of
// three consecutive line starts join their corners.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "common/facts.h"
#include "kernel/transf.h"
#include "prover/forms.h"
#include "prover/konfig_build.h"
#include "prover/tables.h"

namespace {

using so::n;

// The name of the I-th object of a kind: "A3", "g12".
std::string nm(const char* kind, int i) {
  std::string out(kind);
  out += std::to_string(i);
  return out;
}

void put(const std::string& name, const Term& def) {
  auto v = transform(def);
  if (!v) std::abort();
  facts().picture.obj.add({name, def, *v});
}

void build(int points) {
  auto& f = facts();
  f.picture.clear();
  prover::configuration_facts().clear();
  const int lines = points / 5;
  for (int i = 0; i < lines; ++i) {
    const double ax = 40.0 * i, ay = 13.0 * i, bx = 600.0 - 17.0 * i, by = 500.0 + 9.0 * i;
    f.picture.obj.add({nm("A", i), so::punkt(), ao::p(ax, ay)});
    f.picture.obj.add({nm("B", i), so::punkt(), ao::p(bx, by)});
    put(nm("g", i), so::g(n(nm("A", i)), n(nm("B", i))));
    put(nm("M", i), so::mp(n(nm("A", i)), n(nm("B", i))));
    f.picture.obj.add({nm("P", i), so::punktauf(n(nm("g", i))), ao::p(ax + 0.25 * (bx - ax), ay + 0.25 * (by - ay))});
  }
  for (int i = 0; i < lines; ++i) {
    put(nm("X", i), so::schnp(n(nm("g", i)), n(nm("g", (i + 1) % lines))));
  }
  for (int i = 0; i + 2 < lines; i += 3) {
    std::vector<Term> corners;
    std::vector<double> coords;
    for (int k = i; k < i + 3; ++k) {
      corners.push_back(n(nm("A", k)));
      coords.push_back(40.0 * k);
      coords.push_back(13.0 * k);
    }
    f.picture.obj.add({nm("t", i), so::dr(corners[0], corners[1], corners[2]), ao::polya(coords)});
  }
}

void BM_konfig(benchmark::State& state) {
  build(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(prover::konfig());
  state.counters["facts"] = static_cast<double>(prover::configuration_facts().inz.size() + prover::configuration_facts().punktreihe.size() +
                                                prover::configuration_facts().str.size() + prover::configuration_facts().punkt2.size());
}
BENCHMARK(BM_konfig)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_line_forms(benchmark::State& state) {
  build(static_cast<int>(state.range(0)));
  prover::konfig();
  const Term line = so::g(n("A0"), n("B0"));
  long forms = 0;
  for (auto _ : state) benchmark::DoNotOptimize(forms = prover::count_forms(line));
  state.counters["forms"] = static_cast<double>(forms);
}
BENCHMARK(BM_line_forms)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_angle_forms(benchmark::State& state) {
  build(static_cast<int>(state.range(0)));
  prover::konfig();
  // The angle at the crossing of the first two lines, its legs through their start points.
  const Term angle = so::w(n("A0"), n("X0"), n("A1"));
  long forms = 0;
  for (auto _ : state) benchmark::DoNotOptimize(forms = prover::count_forms(angle));
  state.counters["forms"] = static_cast<double>(forms);
}
BENCHMARK(BM_angle_forms)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
