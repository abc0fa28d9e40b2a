// Dragging a free point on which one object depends through a definition
// that nests 10, 20 or 30 compound constructions, as a procedure built from a
// chain of them gives it: each mouse move evaluates the definition again. The
// time grows linearly with the depth, since each argument of a compound
// construction is evaluated once.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "common/facts.h"
#include "kernel/transf.h"

namespace {

using so::n;

// The midpoint of the midpoint of ... of A and B, each level taking the next
// of the triangle's vertices A, B, C, and every third level the crossing of a
// circle with the perpendicular bisector of a reflected point instead.
Term nested(int depth) {
  const char* vertex[] = {"B", "C", "A"};
  Term def = n("A");
  for (int i = 0; i < depth; ++i) {
    Term v = n(vertex[i % 3]);
    if (i % 3 != 2) def = so::mp(def, v);
    else def = so::schnp(so::ms(so::ps(v, def), v), so::kr(v, so::z(3)));
  }
  return def;
}

void BM_DragNestedDefinition(benchmark::State& state) {
  auto& obj = facts().picture.obj;
  facts().picture.clear();
  obj.add({"A", so::punkt(), ao::p(300, 300)});
  obj.add({"B", so::punkt(), ao::p(420, 310)});
  obj.add({"C", so::punkt(), ao::p(350, 200)});
  const Term def = nested(static_cast<int>(state.range(0)));
  int step = 0;
  for (auto _ : state) {
    ++step;
    obj.remove_first([](const fact::obj& o) { return o.name == "A"; });
    obj.add_front({"A", so::punkt(), ao::p(300 + (step % 7), 300 - (step % 5))});
    auto v = transform(def);
    if (!v) std::abort();
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_DragNestedDefinition)->Arg(10)->Arg(20)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
