// A picture whose definition is nested as deep as a file may hold: it loads,
// and dragging its free point recomputes it; one level deeper, the file is
// damaged. The suite runs under the sanitizers too, whose frames are the
// largest, so the stack must hold the evaluation there as well.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "common/factio.h"
#include "platform/events.h"
#include "platform/testhooks.h"
#include "platform/window.h"
#include "workspace/files.h"
#include "workspace/drawing.h"
#include "figure_facts.h"
#include "kernel/winnames.h"

namespace fs = std::filesystem;

namespace {

// The midpoint of P and B, of that and A, of that and B, ..., LEVELS times
// around P = n("A"): 2 + LEVELS levels of nesting.
std::string deep_point(int levels) {
  std::string s = "n(\"A\")";
  for (int i = 0; i < levels; ++i) s = "mp(" + s + (i % 2 ? ",n(\"A\"))" : ",n(\"B\"))");
  return s;
}

class WS2Nesting : public ::testing::Test {
 protected:
  void SetUp() override {
    ws1::reset_all();
    dir = fs::temp_directory_path() / ("ws2_nesting_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    facts().config.wincol.add({winname::drawing, 0xFFFFFF});
    facts().session.draw_window.set({winname::drawing});
    win = win_Create(w_toplevel, Rct{0, 0, 640, 480}, winname::drawing, 0, 0, win_zeichnung_eh);
    ASSERT_NE(win, 0);
    test_SetModalHook([this](Win dlg) {
      for (const auto& t : test_Texts(dlg)) shown += t;
      test_Key(dlg, k_esc);
    });
  }
  void TearDown() override {
    test_ClearModalHooks();
    win_Destroy(win);
    ws1::clear_all();
    fs::remove_all(dir);
  }
  // A picture of the free points A and B and the circle c = k(DEF, B).
  std::string picture(const std::string& def) {
    fs::path p = dir / "DEEP.PCT";
    std::ofstream(p, std::ios::binary) << "obj(\"A\",punkt,p(100,100))\r\nobj(\"B\",punkt,p(300,100))\r\nobj(\"c\","
                                       << def << ",k(p(100,100),200))\r\n";
    return p.string();
  }
  void drag(Pnt from, Pnt to) {
    win_zeichnung_eh(win, ev::mousedown(from.x, from.y));
    win_zeichnung_eh(win, ev::mousemove(from.x + 1, from.y));
    win_zeichnung_eh(win, ev::mousemove(to.x, to.y));
    win_zeichnung_eh(win, ev::mouseup(to.x, to.y));
  }
  fs::path dir;
  Win win = 0;
  std::string shown;
};

TEST_F(WS2Nesting, ADefinitionAtTheReadersLimitLoadsAndIsRecomputedByADrag) {
  // k(P, n("B")) around the deepest point: 3 + 998 = 1001 levels, whose
  // innermost text the reader meets at its limit.
  static_assert(kMaxTermDepth == 1000);
  ASSERT_TRUE(consultBild(picture("k(" + deep_point(998) + ",n(\"B\"))")));
  EXPECT_EQ(shown, "");
  drag({100, 100}, {100, 160});
  EXPECT_EQ(ws1::find("A")->val, ao::p(100, 160));
  // The midpoints settle at a third of the way from A to B: the circle about
  // that point through B.
  double mx, my, r;
  ASSERT_TRUE(ao::match_k(ws1::find("c")->val, mx, my, r));
  EXPECT_NEAR(mx, 100 + 200.0 / 3, 1e-9);
  EXPECT_NEAR(my, 160 - 60.0 / 3, 1e-9);
  EXPECT_NEAR(r, 2 * std::hypot(200.0 / 3, 60.0 / 3), 1e-9);
}

TEST_F(WS2Nesting, OneLevelBeyondIsADamagedFile) {
  std::string file = picture("k(" + deep_point(999) + ",n(\"B\"))");
  EXPECT_FALSE(consultBild(file));
  EXPECT_NE(shown.find("damaged"), std::string::npos) << shown;
  EXPECT_TRUE(fs::exists(file));
  // The lines before the damaged one were read; the circle was not.
  EXPECT_EQ(ws1::object_names(), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
