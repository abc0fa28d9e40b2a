// Figures for the tests: objects put into the construction with their values,
// the settings the renderer reads, a drawing window with its measuring strip,
// and pixel counts on its backing image.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/facts.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "platform/draw.h"
#include "platform/testhooks.h"
#include "platform/window.h"

namespace testfig {

inline constexpr int kGrey = 0xC0C0C0, kWhite = 0xFFFFFF;
inline constexpr int kRed = 0x0000FF, kBlue = 0xFF0000;  // base and constructed objects

// A free point NAME at (X, Y).
inline void pt(const std::string& name, double x, double y) {
  facts().picture.obj.add({name, so::punkt(), ao::p(x, y)});
}
// The object NAME with the definition DEF and the value it computes to.
inline void put(const std::string& name, const Term& def) {
  auto v = transform(def);
  ASSERT_TRUE(v) << def.debug();
  facts().picture.obj.add({name, def, *v});
}
inline const fact::obj* obj(const std::string& name) {
  return facts().picture.obj.find([&](const fact::obj& o) { return o.name == name; });
}
inline Term val(const std::string& name) {
  const fact::obj* o = obj(name);
  return o ? o->val : Term();
}
inline std::vector<std::string> names() {
  std::vector<std::string> out;
  for (const auto& o : facts().picture.obj) out.push_back(o.name);
  return out;
}

// Two circles c (centre M through P) and d (centre N through Q) that meet, and
// their intersection point S.
inline void meeting_circles() {
  pt("M", 100, 100);
  pt("P", 130, 100);
  put("c", so::k(so::n("M"), so::n("P")));
  pt("N", 140, 100);
  pt("Q", 170, 100);
  put("d", so::k(so::n("N"), so::n("Q")));
  put("S", so::schnp(so::n("c"), so::n("d")));
}

// Empties the construction, the session, the settings and the window handles,
// then sets what the renderer reads: red base and blue constructed objects in
// width 1, square points, a grey drawing area, a white strip, black text, a
// decimal point, one decimal and angle marks of MAGNITUDES.
inline void drawing_settings(int magnitudes) {
  auto& f = facts();
  f.picture.clear();
  f.session.clear();
  f.config.clear();
  f.window.w_handle.clear();
  f.config.pen_basobj.set({Pen{1, 0, kRed}});
  f.config.pen_conobj.set({Pen{1, 0, kBlue}});
  f.config.brush_sys.set({Brush{1, 0}});
  f.config.point_shape.set({"square"});
  f.config.wincol.add({winname::drawing, kGrey});
  f.config.wincol.add({winname::measure, kWhite});
  f.config.textcol.add({winname::drawing, 0});
  f.config.checkbstate.add({"comma", 0});
  f.config.lboxedit.add({"decimals", "1"});
  f.config.radiobutton.add({"magnitudes", static_cast<std::int16_t>(magnitudes)});
  f.session.draw_window.set({winname::drawing});
}

// The drawing window (400 x 325) with its measuring strip, both known by their
// names (winname::drawing, winname::measure); handlers that handle nothing.
struct DrawingWindows {
  Win win = 0, strip = 0;
  void open() {
    auto handler = [](Win, const Event&) { return false; };
    win = win_Create(w_toplevel, Rct{0, 0, 400, 325}, "drawing", 0, 0, handler);
    Rct r = win_GetClientRect(win);
    strip = win_Create(w_child, Rct{0, 0, r.right, 25}, "", win, 0, handler);
    facts().window.w_handle.add({winname::drawing, win});
    facts().window.w_handle.add({winname::measure, strip});
  }
  void close() {
    if (win_IsValid(win)) win_Destroy(win);
    facts().window.w_handle.clear();
  }
  // Pixels of COLOUR inside a box of the drawing window.
  int count(int x0, int y0, int x1, int y1, int colour) const {
    Image im = test_GrabImage(win);
    int c = 0;
    for (int y = std::max(0, y0); y <= std::min(im.height - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(im.width - 1, x1); ++x)
        if (im.at(x, y) == colour) ++c;
    return c;
  }
};

}  // namespace testfig
