// The planner's search, unpaced, to its first plan and to its end (every plan
// within the limit), on two kinds of construction task: chains of triangles
// of 3 to 6 points whose every point lies at a given distance from the two
// points before it (each new point the intersection of two circles), with
// the unit step, intersections, circles and free points admitted; and the
// construction tasks of the sample course, with every construction admitted.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/factio.h"
#include "common/facts.h"
#include "conexpert/kplan.h"
#include "prover/konfig_build.h"
#include "conexpert/tables.h"
#include "construct/tables.h"
#include "prover/tables.h"

namespace {

// Points A, B, C, ... on a zigzag; the table gives the distance of each point
// from the next one and from the one after it.
std::vector<Term> chain(int points) {
  auto& f = facts();
  f.picture.clear();
  prover::configuration_facts().clear();
  contutor::locus_facts().clear();
  conops::conrules_facts().kon_regeln.set({{"norm", "schnp", "kr", "punkt"}});
  std::vector<Term> names;
  for (int i = 0; i < points; ++i) {
    names.push_back(so::n(std::string(1, static_cast<char>('A' + i))));
    prover::configuration_facts().punkt2.add({names.back(), ao::p(3.0 * i, i % 2 == 0 ? 0.0 : -3.0)});
  }
  for (int i = 0; i + 1 < points; ++i) {
    f.picture.zeile.add({0, "vor", so::s(names[i], names[i + 1]), {}, so::nil(), so::z(4.0 + i)});
    if (i + 2 < points)
      f.picture.zeile.add({0, "vor", so::s(names[i], names[i + 2]), {}, so::nil(), so::z(6.0 + i)});
  }
  return names;
}

// What the demonstration clears before it plans.
void fresh() {
  contutor::locus_facts().clear();
  facts().picture.taskdegree.clear();
  planner_facts().clear();
}

// Runs the search for SOUGHT to its end on each iteration and reports the
// plans and single-point steps it found.
void search_to_end(benchmark::State& state, const std::vector<Term>& sought) {
  int plans = 0;
  std::size_t steps = 0;
  for (auto _ : state) {
    fresh();
    contutor::PlanSearch search(sought, {}, contutor::PlanSearch::Pace::unpaced);
    plans = 0;
    while (search.next()) ++plans;
    steps = search.point_steps();
  }
  state.counters["plans"] = plans;
  state.counters["point_steps"] = static_cast<double>(steps);  // 100 ms each when paced
}

void BM_genplan_first(benchmark::State& state) {
  const std::vector<Term> sought = chain(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    fresh();
    contutor::PlanSearch search(sought, {}, contutor::PlanSearch::Pace::unpaced);
    auto plan = search.next();
    benchmark::DoNotOptimize(plan);
  }
}
BENCHMARK(BM_genplan_first)->DenseRange(3, 6)->Unit(benchmark::kMicrosecond);

void BM_genplan_all(benchmark::State& state) {
  const std::vector<Term> sought = chain(static_cast<int>(state.range(0)));
  search_to_end(state, sought);
}
BENCHMARK(BM_genplan_all)->DenseRange(3, 6)->Unit(benchmark::kMillisecond);

// ---- the sample course --------------------------------------------------------

const char* const kSamples[] = {"MIDPOINT", "EQUILAT", "ISOSCEL", "RIGHTANG", "THALES", "PERPBIS", "CIRCUMC", "PARALLEL"};

// The task figure of a sample task, its configuration and its points.
std::vector<Term> sample(const char* name) {
  auto& f = facts();
  f.picture.clear();
  prover::configuration_facts().clear();
  contutor::locus_facts().clear();
  const std::string file = std::string(TARVEK_DATA) + "/tasks/" + name + ".KON";
  if (!consult_section(f.picture, file).ok() || !prover::konfig()) std::abort();
  conops::conrules_facts().kon_regeln.set({{"norm", "mp", "ps", "pt", "schnp", "punktauf", "punkt", "h", "par", "hg", "k", "kr",
                              "ortho", "paral", "ms", "thales", "fasskr", "l", "w"}});
  return contutor::configuration_points();
}

void BM_sample_first(benchmark::State& state) {
  const char* name = kSamples[state.range(0)];
  const std::vector<Term> sought = sample(name);
  for (auto _ : state) {
    fresh();
    contutor::PlanSearch search(sought, {}, contutor::PlanSearch::Pace::unpaced);
    benchmark::DoNotOptimize(search.next());
  }
  state.SetLabel(std::string(name) + ", " + std::to_string(sought.size()) + " points");
}
BENCHMARK(BM_sample_first)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

void BM_sample_all(benchmark::State& state) {
  const char* name = kSamples[state.range(0)];
  const std::vector<Term> sought = sample(name);
  search_to_end(state, sought);
  state.SetLabel(std::string(name) + ", " + std::to_string(sought.size()) + " points");
}
BENCHMARK(BM_sample_all)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace
