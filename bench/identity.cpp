// The identity test on angles whose legs lie on long point rows, and the
// settled test on a deduction table of growing length. The figure: a vertex S
// with eight rays, each a point row S, Pk_1, ..., Pk_m of m further points.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/facts.h"
#include "prover/identity.h"
#include "prover/rulehelp.h"
#include "prover/tables.h"

namespace {

using so::kgr, so::s, so::w;

constexpr int kRays = 8;

Term P(int ray, int i) {
  std::string name("P");
  name += std::to_string(ray);
  name += '_';
  name += std::to_string(i);
  return so::n(name);
}
const Term S = so::n("S");

void rays(int m) {
  auto& c = prover::configuration_facts();
  c.clear();
  for (int k = 0; k < kRays; ++k) {
    std::vector<Term> row = {S};
    for (int i = 1; i <= m; ++i) row.push_back(P(k, i));
    c.punktreihe.add({row});
  }
}

// The angle against itself: decided by the first form of each leg.
void BM_id_angle_same(benchmark::State& state) {
  rays(static_cast<int>(state.range(0)));
  const Term x = w(P(0, 1), S, P(1, 1));
  for (auto _ : state) benchmark::DoNotOptimize(prover::id(x, x));
}

// Legs exchanged and named through their farthest points: the first pairing
// walks all forms of the first leg before the second pairing holds.
void BM_id_angle_exchanged(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  rays(m);
  const Term x = w(P(0, 1), S, P(1, 1)), y = w(P(1, m), S, P(0, m));
  for (auto _ : state) benchmark::DoNotOptimize(prover::id(x, y));
}

// Another angle at the same vertex: both pairings fail.
void BM_id_angle_different(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  rays(m);
  const Term x = w(P(0, 1), S, P(1, 1)), y = w(P(0, m), S, P(2, m));
  for (auto _ : state) benchmark::DoNotOptimize(prover::id(x, y));
}

// A statement settled by no line, on a table of congruences of segments and
// of angles: all angles at S (every angle line shares the statement's key),
// or at vertices spread over the figure.
void BM_geloest2_unsettled(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const bool spread = state.range(1) != 0;
  rays(10);
  auto& t = facts().picture.zeile;
  t.clear();
  for (int i = 0; i < lines; ++i) {
    const int a = i % kRays, b = (i + 1 + i / kRays) % kRays, r = 1 + i % 10;
    const Term v = spread ? P(i % kRays, 1 + (i / kRays) % 10) : S;
    if (i % 2)
      t.add({0, "given", kgr(w(P(a, r), v, P(b, r)), w(P(b, 1), v, P((b + 1) % kRays, 2))), {}, so::nil(), so::nil()});
    else
      t.add({0, "given", kgr(s(P(a, r), P(b, r)), s(P(a, 1), P(b, 2))), {}, so::nil(), so::nil()});
  }
  const Term q = kgr(w(P(0, 3), S, P(4, 3)), w(P(5, 3), S, P(6, 9)));
  for (auto _ : state) benchmark::DoNotOptimize(prover::geloest2(0, q));
  t.clear();
}

}  // namespace

BENCHMARK(BM_id_angle_same)->Arg(5)->Arg(20);
BENCHMARK(BM_id_angle_exchanged)->Arg(5)->Arg(20);
BENCHMARK(BM_id_angle_different)->Arg(5)->Arg(20);
BENCHMARK(BM_geloest2_unsettled)->Args({100, 0})->Args({1000, 0})->Args({100, 1})->Args({1000, 1});
