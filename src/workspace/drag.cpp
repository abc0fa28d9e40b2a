// Dragging free points, points on figures, free lines, rays and circles in the
// windows of the drawing contexts.

#include <cmath>

#include "kernel/intersec.h"
#include "platform/window.h"
#include "workspace/loci.h"
#include "workspace/drawing.h"
#include "workspace/files.h"
#include "workspace/vary.h"

namespace {

struct Pick {
  std::string kind, name;
  int off_x = 0, off_y = 0;
};

// The nearest 32-bit integer, halves away from zero.
std::optional<int> round_off(double v) {
  double r = std::round(v);
  if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
  return static_cast<int>(r);
}

// The candidates kind by kind, in construction order within a kind. Gives
// none when nothing is hit, and fails (false) when a hit figure has a value of
// an unexpected form.
bool find_pick(Pnt p, std::optional<Pick>& out) {
  const Term click = ao::p(static_cast<double>(p.x), static_cast<double>(p.y));
  const auto objs = facts().picture.obj.all();
  struct KindRow {
    Atom def;
    const char* kind;
  };
  const KindRow rows[] = {{at::punkt, "p"}, {at::punktauf, "p"}, {at::gerade, "g"}, {at::halbgerade, "h"}, {at::kreis, "k"}};
  for (const auto& row : rows) {
    for (const auto& o : objs) {
      if (!o.def.is(row.def)) continue;
      if (row.def != at::punktauf && is_numeral_name(o.name)) continue;
      if (row.def == at::punkt || row.def == at::punktauf) {
        if (!o.val.is(at::p, 2) || !incident(click, o.val, 0)) continue;
        out = Pick{"p", o.name, 0, 0};
        return true;
      }
      if (!incident(click, o.val, 0)) continue;
      double x0 = 0, y0 = 0, a = 0, b = 0, r = 0;
      bool form = row.def == at::gerade      ? ao::match_g(o.val, x0, y0, a, b)
                  : row.def == at::halbgerade ? ao::match_h(o.val, x0, y0, a, b)
                                              : ao::match_k(o.val, x0, y0, r);
      if (!form) return false;
      auto ox = round_off(p.x - x0), oy = round_off(p.y - y0);
      if (!ox || !oy) return false;
      out = Pick{row.kind, o.name, *ox, *oy};
      return true;
    }
  }
  return true;
}

}  // namespace

bool mouseEv(Win w, const std::string& phase, Pnt p, int button) {
  auto& vw = vary_work();
  if (phase == "down") {
    if (button != 0 || !vw.vary_status.empty()) return false;
    vw.vary_status.add({"", "", static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y), 0, 0, 0});
    return true;
  }
  if (phase == "move") {
    if (vw.vary_status.empty()) return false;
    const vf::vary_status st = vw.vary_status[0];
    if (st.kind_.empty() && st.off_x == 0 && st.off_y == 0 && st.state == 0 && vw.varpoint.empty()) {
      // The object under the press is taken first: a quick first move can leave
      // it further than the hit distance before the window hears of the move.
      std::optional<Pick> pick;
      const Pnt pressed{st.last_x, st.last_y};
      if (!find_pick(pressed, pick)) return false;
      if (!pick && (!find_pick(p, pick) || !pick)) return false;
      vw.varpoint.clear();
      vw.varpoint.add({pick->name});
      cursor_Set(w, crs_cross);
      vw.vary_status.clear();
      vw.vary_status.add({pick->kind, pick->name, static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y),
                          pick->off_x, pick->off_y, 1});
      win_CaptureMouse(w);
      removeloci();
      return true;
    }
    if (st.state != 1) return false;
    if (!needs_redraw(static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y), st.last_x, st.last_y))
      return false;
    vw.vary_status.remove_first([&](const vf::vary_status& s) { return s.name == st.name; });
    vw.vary_status.add_front({st.kind_, st.name, static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y),
                              st.off_x, st.off_y, 1});
    vary3(st.kind_, st.name, static_cast<double>(p.x), static_cast<double>(p.y), 0.0);
    mark_construction_moved();  // the moved positions are unsaved work
    return true;
  }
  if (phase == "up") {
    if (button != 0) return false;
    vw.varpoint.clear();
    auto st = vw.vary_status.remove_first();
    if (!st) return false;
    const std::string name = st->name;
    if (!facts().picture.obj.any([&](const fact::obj& o) { return o.name == name; })) return false;
    cursor_Set(w, crs_arrow);
    win_ReleaseMouse();
    removeloci();
    repeatlocus();
    return true;
  }
  return false;
}
