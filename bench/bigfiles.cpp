// Large files at the size limit's scale, each through the step that has to
// stay linear: placing the labels of a picture of 60,000 objects whose label
// places come in another order than the objects, the evaluation report of a
// student record of 150,000 lines, and the layout of the sequence window for
// a sequence of 20,000 levels and one of 20,000 tasks.
#include <benchmark/benchmark.h>

#include "texts_main.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "common/factio.h"
#include "common/facts.h"
#include "kernel/labels.h"
#include "kernel/transf.h"
#include "tasks/lsqwin.h"
#include "tasks/report.h"
#include "tasks/student.h"
#include "tasks/tables.h"

namespace {

using so::n;

// PREFIX followed by the number I.
std::string named(const char* prefix, int i) {
  std::string s(prefix);
  s += std::to_string(i);
  return s;
}

// Half points, half circles about them; a label place for each, shuffled.
std::vector<fact::tpos> build_picture(int objects) {
  auto& p = facts().picture;
  p.clear();
  std::vector<fact::tpos> places;
  for (int i = 0; i < objects / 2; ++i) {
    const std::string point = named("P", i), circle = named("k", i);
    p.obj.add({point, so::punkt(), ao::p(i % 500, i / 500)});
    const Term def = so::kr(n(point), so::z(5));
    p.obj.add({circle, def, *transform(def)});
    places.push_back({point, 0, 0, 2, 2});
    places.push_back({circle, 0.5, 0.5, 0, 0});
  }
  std::shuffle(places.begin(), places.end(), std::mt19937(7));
  return places;
}

void BM_LabelPlacement(benchmark::State& state) {
  const std::vector<fact::tpos> places = build_picture(static_cast<int>(state.range(0)));
  const std::vector<fact::obj> objects = facts().picture.obj.all();
  for (auto _ : state) {
    state.PauseTiming();
    auto& t = facts().picture.tpos;
    t.clear();
    for (const auto& f : places) t.add(f);
    state.ResumeTiming();
    for (const auto& o : objects)
      benchmark::DoNotOptimize(findtextpos(o.name, o.def == so::punkt() ? "punkt" : "kreis", 10, 10));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LabelPlacement)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

// Three attempts at each task, each on its own day, with steps of many kinds.
StudentrecordFacts build_record(int lines) {
  StudentrecordFacts r;
  for (int i = 0; i < lines; ++i) {
    const std::string task = named("T", i / 3);
    std::vector<Term> steps{tasks::pace(named("op", i % 5000), {"r"}), tasks::pace("mp", {"p8"}),
                            tasks::pace("schnp", {"h1"})};
    r.lsm.add({std::to_string(1 + i % 3).append(".3.2026"), "9 5", std::to_string(1 + i % 50), task, ".KON", 3, 2, 1,
               std::move(steps), 0});
  }
  r.bewsum3.set({"BIG.LSK", 1000, 1000});
  return r;
}

void BM_RecordReport(benchmark::State& state) {
  const StudentrecordFacts record = build_record(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    tasks::studentrecord_facts() = record;
    state.ResumeTiming();
    benchmark::DoNotOptimize(tasks::report_lines("BIG.SMK"));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecordReport)->Arg(15000)->Arg(150000)->Unit(benchmark::kMillisecond);

// LEVELS levels of TASKS / LEVELS tasks each, every tenth task switched off.
void build_sequence(int levels, int tasks) {
  auto& s = tasks::lsq_facts();
  s.clear();
  for (int l = 1; l <= levels; ++l) {
    std::vector<std::string> names;
    for (int k = 0; k < tasks / levels; ++k) names.push_back(named("L", l).append(named("T", k)));
    s.lsq.add({l, {"mp"}, names});
  }
  for (int l = 1; l <= levels; l += 10) s.deactivated.add({named("L", l).append("T0")});
  tasks::set_zoomfactor(2.0);
}

void BM_SequenceLayout(benchmark::State& state) {
  build_sequence(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    tasks::gen_aufgknoten();
    benchmark::DoNotOptimize(tasks::lsq_nodes().size());
  }
}
BENCHMARK(BM_SequenceLayout)->Args({20000, 20000})->Args({1, 20000})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_main_with_texts(argc, argv, false); }
