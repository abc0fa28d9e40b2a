// Dragging a free point of a constructed figure: recompute every object from
// its definition, then redraw the whole picture, for chains of 20, 200, 2,000
// and 4,000 constructed objects (midpoints, perpendiculars, circles,
// intersections). BM_DragRecompute is the program's pass (vary3) without a
// window to draw in, BM_DragRecomputePlain the same pass working out every
// object anew; BM_Drag is the program's pass of a mouse move, which
// recomputes and draws object by object, with the labels and the measuring
// strip, and BM_DragToNewPlaces the same with a mouse that never comes back
// to a place. BM_DragOneOfTwoChains drags a point that half of the figure hangs on.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "common/facts.h"
#include "kernel/drawmod.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "platform/window.h"
#include "workspace/vary.h"
#include "offscreen_main.h"

namespace {

using so::n;

// Each link adds six objects to the pair (X, Y): the line XY, the midpoint M,
// the perpendicular to XY through M, the length XY, the circle about M with
// that length as radius, and the crossing S of perpendicular and circle. The
// next link starts from (M, S), which keeps the figure's size.
// The chain's names end in SUFFIX; its free points are A and B (with that suffix).
void add_chain(int objects, const std::string& suffix, double y0) {
  auto& f = facts();
  f.picture.obj.add({"A" + suffix, so::punkt(), ao::p(300, y0)});
  f.picture.obj.add({"B" + suffix, so::punkt(), ao::p(360, y0 + 10)});
  std::string x = "A" + suffix, y = "B" + suffix;
  for (int i = 0; objects - i * 6 >= 6; ++i) {
    std::string s = std::to_string(i) + suffix;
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

void build_chain(int objects) {
  auto& f = facts();
  f.picture.clear();
  f.session.clear();
  add_chain(objects, "", 300);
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
    f.config.wincol.add({winname::drawing, 0xC0C0C0});
    f.config.wincol.add({winname::measure, 0xFFFFFF});
    f.config.textcol.add({winname::drawing, 0});
    f.config.lboxedit.add({"decimals", "1"});
    f.config.radiobutton.add({"magnitudes", 2});
    auto h = [](Win, const Event&) { return false; };
    win = win_Create(w_toplevel, Rct{0, 0, 800, 600}, "drawing", 0, 0, h);
    strip = win_Create(w_child, Rct{0, 0, 800, 25}, "", win, 0, h);
    f.window.w_handle.clear();
    f.window.w_handle.add({winname::drawing, win});
    f.window.w_handle.add({winname::measure, strip});
  }
  ~Window() { win_Destroy(win); }
};

// The program's pass for each mouse position, with no window to draw in.
void recompute_pass(benchmark::State& state) {
  build_chain(static_cast<int>(state.range(0)));
  facts().session.draw_window.clear();
  int step = 0;
  for (auto _ : state) {
    ++step;
    vary3("p", "A", 300 + (step % 7), 300 - (step % 5), 0);
    benchmark::DoNotOptimize(facts().picture.obj.size());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(facts().picture.obj.size()));
}

void BM_DragRecompute(benchmark::State& state) { recompute_pass(state); }
BENCHMARK(BM_DragRecompute)->Arg(20)->Arg(200)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_DragRecomputePlain(benchmark::State& state) {
  set_plain_recomputation(true);
  recompute_pass(state);
  set_plain_recomputation(false);
}
BENCHMARK(BM_DragRecomputePlain)->Arg(200)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Moves A by STEP(x, y) for each mouse position, in the open drawing window;
// the screen shows the new picture before the next move. The positions come
// round again after 35 moves, as a hand that wobbles about one place; with
// NEW_PLACES each move goes where the mouse has not been in the run, so no
// shape that moves is drawn again where it was.
template <class Step>
void drag(benchmark::State& state, Step step, bool new_places = false) {
  Window w;
  build_chain(static_cast<int>(state.range(0)));
  facts().session.draw_window.set({winname::drawing});
  int n = 0;
  for (auto _ : state) {
    ++n;
    if (new_places)
      step(250 + (n % 211), 250 + (n % 199));
    else
      step(300 + (n % 7), 300 - (n % 5));
    vpi_ProcessEvents();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(facts().picture.obj.size()));
}

void BM_DragRecomputeAndRedraw(benchmark::State& state) {
  drag(state, [](double x, double y) {
    recompute(x, y);
    bildausgabe();
  });
}
BENCHMARK(BM_DragRecomputeAndRedraw)->Arg(20)->Arg(200)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_Drag(benchmark::State& state) {
  drag(state, [](double x, double y) { vary3("p", "A", x, y, 0); });
}
BENCHMARK(BM_Drag)->Arg(20)->Arg(200)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_DragToNewPlaces(benchmark::State& state) {
  drag(state, [](double x, double y) { vary3("p", "A", x, y, 0); }, true);
}
BENCHMARK(BM_DragToNewPlaces)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Two chains of half the objects each; the drag moves the first one's A, the
// second chain stays where it is.
void BM_DragOneOfTwoChains(benchmark::State& state) {
  Window w;
  auto& f = facts();
  f.picture.clear();
  f.session.clear();
  add_chain(static_cast<int>(state.range(0)) / 2, "", 300);
  add_chain(static_cast<int>(state.range(0)) / 2, "_2", 100);
  f.session.draw_window.set({winname::drawing});
  int n = 0;
  for (auto _ : state) {
    ++n;
    vary3("p", "A", 300 + (n % 7), 300 - (n % 5), 0);
    vpi_ProcessEvents();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(f.picture.obj.size()));
}
BENCHMARK(BM_DragOneOfTwoChains)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same two chains recomputed without a window to draw in.
void BM_DragRecomputeOneOfTwoChains(benchmark::State& state) {
  auto& f = facts();
  f.picture.clear();
  f.session.clear();
  add_chain(static_cast<int>(state.range(0)) / 2, "", 300);
  add_chain(static_cast<int>(state.range(0)) / 2, "_2", 100);
  int n = 0;
  for (auto _ : state) {
    ++n;
    vary3("p", "A", 300 + (n % 7), 300 - (n % 5), 0);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(f.picture.obj.size()));
}
BENCHMARK(BM_DragRecomputeOneOfTwoChains)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The same drag with a figure whose every object has a pen of its own, every
// third one hidden, every tenth selected, and as many angle marks (of angles
// the figure does not hold): the redraw looks each object up in those tables.
void BM_DragStyledFigure(benchmark::State& state) {
  drag(state, [first = true](double x, double y) mutable {
    if (first) {
      first = false;
      auto& f = facts();
      std::size_t i = 0;
      for (const fact::obj& o : f.picture.obj.all()) {
        f.picture.objpen.add({o.name, Pen{1 + static_cast<int>(i % 3), 0, static_cast<int>(0x102030 * (i % 5))}});
        if (i % 3 == 2) f.picture.hidden.add({o.name});
        if (i % 10 == 7) f.session.selected.add({o.name});
        f.picture.angle.add({"w" + std::to_string(i), 20, 0, 0, 0, 0, 0x00FF00});
        ++i;
      }
    }
    vary3("p", "A", x, y, 0);
  });
}
BENCHMARK(BM_DragStyledFigure)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_main_offscreen(argc, argv); }
