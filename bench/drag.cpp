// Dragging a free point of a constructed figure: recompute every object from
// its definition, then redraw the whole picture, for chains of 20, 200 and
// 2,000 constructed objects (midpoints, perpendiculars, circles, intersections).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "common/facts.h"
#include "kernel/drawmod.h"
#include "kernel/transf.h"
#include "platform/window.h"

namespace {

using so::n;

// Each link adds six objects to the pair (X, Y): the line XY, the midpoint M,
// the perpendicular to XY through M, the length XY, the circle about M with
// that length as radius, and the crossing S of perpendicular and circle. The
// next link starts from (M, S), which keeps the figure's size.
void build_chain(int objects) {
  auto& f = facts();
  f.picture.clear();
  f.session.clear();
  f.picture.obj.add({"A", so::punkt(), ao::p(300, 300)});
  f.picture.obj.add({"B", so::punkt(), ao::p(360, 310)});
  std::string x = "A", y = "B";
  for (int i = 0; objects - i * 6 >= 6; ++i) {
    std::string s = std::to_string(i);
    std::vector<std::pair<std::string, Term>> link = {
        {"g" + s, so::g(n(x), n(y))},
        {"M" + s, so::mp(n(x), n(y))},
        {"o" + s, so::ortho(n("M" + s), n("g" + s))},
        {"d" + s, so::l(n(x), n(y))},
        {"k" + s, so::kr(n("M" + s), n("d" + s))},
        {"S" + s, so::schnp(n("o" + s), n("k" + s))},
    };
    for (auto& [name, def] : link) {
      auto v = transform(def);
      if (!v) std::abort();
      f.picture.obj.add({name, def, *v});
    }
    x = "M" + s;
    y = "S" + s;
  }
}

// Recomputes the figure with A moved to (ax, ay), keeping the table's order.
void recompute(double ax, double ay) {
  auto& obj = facts().picture.obj;
  std::vector<fact::obj> all = obj.all();
  obj.clear();
  for (fact::obj& o : all) {
    if (o.name == "A") {
      o.val = ao::p(ax, ay);
    } else if (o.def != so::punkt()) {
      if (auto v = transform(o.def)) o.val = *v;
    }
    obj.add(std::move(o));
  }
}

struct Window {
  Win win = 0, strip = 0;
  Window() {
    auto& f = facts();
    f.config.clear();
    f.config.pen_basobj.set({Pen{2, 0, 0x0000FF}});
    f.config.pen_conobj.set({Pen{2, 0, 0xFF0000}});
    f.config.brush_sys.set({Brush{1, 0}});
    f.config.point_shape.set({"square"});
    f.config.wincol.add({"zeichnung", 0xC0C0C0});
    f.config.wincol.add({"messen", 0xFFFFFF});
    f.config.textcol.add({"zeichnung", 0});
    f.config.lboxedit.add({"decimals", "1"});
    f.config.radiobutton.add({"magnitudes", 2});
    auto h = [](Win, const Event&) { return false; };
    win = win_Create(w_toplevel, Rct{0, 0, 800, 600}, "drawing", 0, 0, h);
    strip = win_Create(w_child, Rct{0, 0, 800, 25}, "", win, 0, h);
    f.window.w_handle.clear();
    f.window.w_handle.add({"zeichnung", win});
    f.window.w_handle.add({"messen", strip});
  }
  ~Window() { win_Destroy(win); }
};

void BM_DragRecompute(benchmark::State& state) {
  build_chain(static_cast<int>(state.range(0)));
  int step = 0;
  for (auto _ : state) {
    ++step;
    recompute(300 + (step % 7), 300 - (step % 5));
    benchmark::DoNotOptimize(facts().picture.obj.size());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(facts().picture.obj.size()));
}
BENCHMARK(BM_DragRecompute)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_DragRecomputeAndRedraw(benchmark::State& state) {
  Window w;
  build_chain(static_cast<int>(state.range(0)));
  facts().session.draw_window.set({"zeichnung"});
  int step = 0;
  for (auto _ : state) {
    ++step;
    recompute(300 + (step % 7), 300 - (step % 5));
    bildausgabe();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(facts().picture.obj.size()));
}
BENCHMARK(BM_DragRecomputeAndRedraw)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
