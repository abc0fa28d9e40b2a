// A drawing window with its measuring strip and the settings the renderer
// reads, for the tests of recomputation, replay, files and printing.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/facts.h"
#include "kernel/drawmod.h"
#include "kernel/transf.h"
#include "platform/draw.h"
#include "platform/testhooks.h"
#include "platform/window.h"
#include "workspace/vary.h"

namespace ws2 {

inline constexpr int kGrey = 0xC0C0C0, kWhite = 0xFFFFFF;
// Red sits in the lowest byte and blue in the third, so 0x0000FF is red and 0xFF0000 is blue.
inline constexpr int kRed = 0x0000FF, kBlue = 0xFF0000;  // base and constructed objects

class Figure : public ::testing::Test {
 public:
  void SetUp() override {
    // The facts outlive a single test, so the tables used here are emptied before the add calls
    // below; otherwise rows left by an earlier test would stay beside the new ones.
    auto& f = facts();
    f.picture.clear();
    f.session.clear();
    f.config.clear();
    f.configuration.clear();
    f.file.clear();
    f.window.w_handle.clear();
    vary_work().clear();
    vary_steps().clear();
    f.config.sys.set({"tarvek"});
    f.config.pen_basobj.set({Pen{1, 0, kRed}});
    f.config.pen_conobj.set({Pen{1, 0, kBlue}});
    f.config.brush_sys.set({Brush{1, 0}});
    f.config.point_shape.set({"square"});
    f.config.wincol.add({"zeichnung", kGrey});
    f.config.wincol.add({"messen", kWhite});
    f.config.textcol.add({"zeichnung", 0});
    f.config.checkbstate.add({"comma", 0});
    f.config.lboxedit.add({"decimals", "1"});
    f.config.radiobutton.add({"magnitudes", 1});
    f.session.draw_window.set({"zeichnung"});
    f.picture.streckfaktor.add({26.0});
    auto handler = [](Win, const Event&) { return false; };
    win = win_Create(w_toplevel, Rct{0, 0, 400, 325}, "drawing", 0, 0, handler);
    // The strip takes its width from the client area, so the drawing window has to exist before
    // it.
    Rct r = win_GetClientRect(win);
    strip = win_Create(w_child, Rct{0, 0, r.right, 25}, "", win, 0, handler);
    f.window.w_handle.add({"zeichnung", win});
    f.window.w_handle.add({"messen", strip});
    test_ClearTones();
  }
  void TearDown() override {
    win_Destroy(win);
    facts().window.w_handle.clear();
    test_ClearModalHooks();
  }
  // Stores the coordinates directly as the value, without going through transform as put does.
  void pt(const std::string& name, double x, double y) { facts().picture.obj.add({name, so::punkt(), ao::p(x, y)}); }
  // ASSERT_TRUE returns from put alone: when transform yields nothing, the test is marked failed
  // and no object is added, but the calling test runs on.
  void put(const std::string& name, const Term& def) {
    auto v = transform(def);
    ASSERT_TRUE(v) << def.debug();
    facts().picture.obj.add({name, def, *v});
  }
  const fact::obj* obj(const std::string& name) {
    return facts().picture.obj.find([&](const fact::obj& o) { return o.name == name; });
  }
  // An unknown name gives a default Term instead of a null access.
  Term val(const std::string& name) {
    const fact::obj* o = obj(name);
    return o ? o->val : Term();
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& o : facts().picture.obj) out.push_back(o.name);
    return out;
  }
  // Pixels of the colour inside a box of the drawing window.
  int count(int x0, int y0, int x1, int y1, int colour) {
    Image im = test_GrabImage(win);
    int c = 0;
    for (int y = std::max(0, y0); y <= std::min(im.height - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(im.width - 1, x1); ++x)
        if (im.at(x, y) == colour) ++c;
    return c;
  }
  Win win = 0, strip = 0;
};

}  // namespace ws2
