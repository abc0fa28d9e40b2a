// The drawn picture, checked on the drawing window's backing image.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/facts.h"
#include "figure.h"
#include "kernel/anglemark.h"
#include "kernel/drawmod.h"
#include "kernel/labels.h"
#include "kernel/measure.h"
#include "kernel/pens.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/draw.h"
#include "platform/testhooks.h"
#include "platform/window.h"

namespace {

using so::n;
using so::z;

using testfig::kBlue;
using testfig::kGrey;
using testfig::kRed;
using testfig::kWhite;

class K2Draw : public ::testing::Test, public testfig::DrawingWindows {
 protected:
  void SetUp() override {
    testfig::drawing_settings(2);
    open();
    area = *zeichnungData5(win);
  }
  void TearDown() override { close(); }
  void set_magnitudes(int m) {
    facts().config.radiobutton.clear();
    facts().config.radiobutton.add({"magnitudes", static_cast<std::int16_t>(m)});
  }
  static void pt(const std::string& name, double x, double y) { testfig::pt(name, x, y); }
  static void put(const std::string& name, const Term& def) { testfig::put(name, def); }
  int px(int x, int y) { return test_Pixel(win, x, y); }
  // Pixels that are neither background nor one of the figure colours: text.
  int dark(int x0, int y0, int x1, int y1) {
    Image im = test_GrabImage(win);
    int c = 0;
    for (int y = std::max(0, y0); y <= std::min(im.height - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(im.width - 1, x1); ++x) {
        int p = im.at(x, y);
        if (colour_red(p) < 90 && colour_green(p) < 90 && colour_blue(p) < 90) ++c;
      }
    return c;
  }
  DrawArea area;
};

TEST_F(K2Draw, PointWithItsLabel) {
  pt("A", 100, 100);
  ASSERT_TRUE(bildausgabe());
  // The square mark: edges two pixels from the centre, the centre left free.
  EXPECT_EQ(px(102, 100), kRed);
  EXPECT_EQ(px(98, 100), kRed);
  EXPECT_EQ(px(100, 100), kGrey);
  EXPECT_GT(dark(105, 100, 115, 113), 3);  // "A" with its baseline 12 below the point
  EXPECT_EQ(dark(80, 80, 97, 97), 0);
  EXPECT_EQ(facts().picture.tpos[0], (fact::tpos{"A", 105, 112, 0, 0}));
  // Capital letters off: the mark alone.
  facts().config.checkbstate.add({"capital_letters", 0});
  bildausgabe();
  EXPECT_EQ(px(102, 100), kRed);
  EXPECT_EQ(dark(105, 100, 115, 113), 0);
}

// A label hidden or shown and a fill given or taken between two redraws:
// the redraw follows the tables as they are now.
TEST_F(K2Draw, OwnLooksFollowTheirTablesBetweenRedraws) {
  pt("A", 100, 100);
  pt("B", 200, 100);
  pt("C", 150, 200);
  put("p", so::poly({n("A"), n("B"), n("C")}));
  facts().config.brush_sys.set({Brush{pat_solid, kWhite}});
  auto& pic = facts().picture;
  ASSERT_TRUE(bildausgabe());
  EXPECT_GT(dark(105, 100, 115, 113), 3);
  EXPECT_EQ(px(150, 130), kWhite);
  pic.namehidden.add({"A"});
  pic.objbrush.add({"p", Brush{pat_solid, 0x00FF00}});
  ASSERT_TRUE(bildausgabe());
  EXPECT_EQ(dark(105, 100, 115, 113), 0);
  EXPECT_GT(dark(205, 100, 215, 113), 3);  // B keeps its label
  EXPECT_EQ(px(150, 130), 0x00FF00);
  pic.namehidden.clear();
  pic.namehidden.add({"B"});
  pic.objbrush.clear();
  ASSERT_TRUE(bildausgabe());
  EXPECT_GT(dark(105, 100, 115, 113), 3);
  EXPECT_EQ(dark(205, 100, 215, 113), 0);
  EXPECT_EQ(px(150, 130), kWhite);
}

TEST_F(K2Draw, PointShapes) {
  pt("A", 100, 100);
  facts().picture.objpntshape.add({"A", "cross"});
  bildausgabe();
  EXPECT_EQ(px(103, 103), kRed);
  EXPECT_EQ(px(102, 100), kGrey);
  facts().picture.objpntshape.clear();
  facts().picture.objpntshape.add({"A", "circle"});
  bildausgabe();
  EXPECT_GT(count(101, 99, 104, 101, kRed), 0);  // the right of the ring
  EXPECT_EQ(px(100, 100), kGrey);
  EXPECT_EQ(win_GetBrush(win), kHollowBrush);
  facts().picture.objpntshape.clear();
  facts().picture.objpntshape.add({"A", "star"});
  EXPECT_FALSE(ausgabe("A", so::punkt(), ao::p(100, 100)));
}

TEST_F(K2Draw, LineClippedToTheArea) {
  pt("A", 100, 150);
  pt("B", 200, 150);
  put("g", so::g(n("A"), n("B")));
  bildausgabe();
  EXPECT_EQ(px(area.a + 1, 150), kBlue);
  EXPECT_EQ(px(area.c - 2, 150), kBlue);
  EXPECT_EQ(px(102, 150), kRed);  // the points lie on top of the line
  // The label one eighth of the way from the left anchor.
  double lx = (7.0 * (area.a + 10) + (area.c - 10)) / 8;
  EXPECT_GT(dark(static_cast<int>(lx) - 1, 138, static_cast<int>(lx) + 10, 151), 2);
  // A line that misses the area is not drawn and fails.
  EXPECT_FALSE(ausgabe("m", so::gerade(), ao::g(0, -100, 100, 0)));
  // A hidden line: nothing at all.
  facts().picture.hidden.add({"g"});
  bildausgabe();
  EXPECT_EQ(px(50, 150), kGrey);
}

TEST_F(K2Draw, CircleOutlineOnly) {
  pt("M", 150, 150);
  pt("P", 200, 150);
  put("k", so::k(n("M"), n("P")));
  win_SetBrush(win, Brush{2, 0x00FF00});
  bildausgabe();
  EXPECT_GT(count(147, 97, 153, 103, kBlue), 0);  // top of the rim
  EXPECT_EQ(px(150, 130), kGrey);
  EXPECT_EQ(count(140, 140, 160, 160, 0x00FF00), 0);
  EXPECT_EQ(px(202, 150), kRed);  // P drawn after the circle, on top
}

TEST_F(K2Draw, SegmentWithItsLengthLabel) {
  pt("A", 100, 200);
  pt("B", 300, 200);
  put("s1", so::s(n("A"), n("B")));
  put("d", so::l(n("A"), n("B")));
  for (int m : {1, 2, 3}) {
    set_magnitudes(m);
    facts().picture.tpos.clear();
    bildausgabe();
    EXPECT_EQ(px(150, 200), kBlue) << m;
    int text = dark(195, 185, 230, 201);
    if (m == 1)
      EXPECT_EQ(text, 0);
    else
      EXPECT_GT(text, 3) << m;
  }
  // With magnitudes 2 the label shows the value, with 3 the name.
  set_magnitudes(2);
  EXPECT_EQ(get_obj("laenge", "d")->text, "7.7");
  set_magnitudes(3);
  EXPECT_EQ(get_obj("laenge", "d")->text, "d");
  // The strip carries d=7.7.
  ASSERT_EQ(facts().session.groesse.size(), 1u);
  EXPECT_EQ(facts().session.groesse[0].text, "d=7.7");
  // A selected length gets the thick black line from A to B.
  facts().session.selected.add({"d"});
  bildausgabe();
  EXPECT_EQ(px(150, 201), 0);
}

TEST_F(K2Draw, AngleMarkByMagnitudes) {
  pt("S", 100, 200);
  pt("A", 200, 200);
  pt("B", 100, 100);
  put("s1", so::s(n("S"), n("A")));
  put("s2", so::s(n("S"), n("B")));
  put("w1", so::w(n("A"), n("S"), n("B")));
  // On the arc, 50 units from the vertex at 45 degrees up and right.
  const int ax = 100 + 35, ay = 200 - 35;
  set_magnitudes(1);
  bildausgabe();
  EXPECT_EQ(count(ax - 2, ay - 2, ax + 2, ay + 2, kBlue), 0);
  EXPECT_TRUE(facts().picture.angle.empty());
  set_magnitudes(2);
  bildausgabe();
  EXPECT_GT(count(ax - 2, ay - 2, ax + 2, ay + 2, kBlue), 0);
  EXPECT_EQ(count(100 - 37, 200 + 33, 100 - 33, 200 + 37, kBlue), 0);  // not the outer part
  ASSERT_EQ(facts().picture.angle.size(), 1u);
  const fact::angle& a = facts().picture.angle[0];
  EXPECT_EQ(a.key, "angle_w1");
  EXPECT_EQ(a.radius, 50);
  EXPECT_EQ(std::vector<int>({a.c, a.d}), std::vector<int>({120, 180}));
  EXPECT_GT(dark(110, 170, 135, 186), 3);  // "90" from (110, 185)
  // Hidden mark: nothing; the anchor stays.
  facts().picture.hidden.add({"angle_w1"});
  bildausgabe();
  EXPECT_EQ(count(ax - 2, ay - 2, ax + 2, ay + 2, kBlue), 0);
  facts().picture.hidden.clear();
  // Name hidden: the arc without text.
  facts().picture.namehidden.add({"angle_w1"});
  bildausgabe();
  EXPECT_GT(count(ax - 2, ay - 2, ax + 2, ay + 2, kBlue), 0);
  EXPECT_EQ(dark(110, 170, 135, 186), 0);
  facts().picture.namehidden.clear();
  // A loaded layout: radius 80 in green, the anchor rewritten.
  facts().picture.angle.clear();
  facts().picture.angle.add({"angle_w1", 80, -5, 5, 0, 0, 0x00FF00});
  bildausgabe();
  EXPECT_GT(count(100 + 56 - 2, 200 - 56 - 2, 100 + 56 + 2, 200 - 56 + 2, 0x00FF00), 0);
  EXPECT_EQ(facts().picture.angle[0].c, 130);
  // A selected mark in the thick black pen.
  facts().session.selected.add({"angle_w1"});
  bildausgabe();
  EXPECT_EQ(count(100 + 56 - 2, 200 - 56 - 2, 100 + 56 + 2, 200 - 56 + 2, 0x00FF00), 0);
  EXPECT_GT(count(100 + 56 - 2, 200 - 56 - 2, 100 + 56 + 2, 200 - 56 + 2, 0), 0);
  // While a locus run draws (inverting mode) no mark and no label.
  EXPECT_TRUE(!varymod());
  win_SetDrawMode(win, dm_not);
  EXPECT_TRUE(varymod());
  win_SetDrawMode(win, dm_copypen);
}

TEST_F(K2Draw, LaidOffLengthAndUnitStep) {
  pt("A", 100, 200);
  pt("B", 300, 200);
  put("r", so::h(n("A"), n("B")));
  put("P", so::pt(n("r"), z(4)));  // 104 units along the ray
  ASSERT_TRUE(bildausgabe());
  EXPECT_TRUE(facts().picture.tpos.any([](const fact::tpos& t) { return t.name == "Le_P"; }));
  EXPECT_GT(dark(152, 186, 180, 201), 3);  // "4.0" from the middle (152, 200)
  facts().session.selected.add({"Le_P"});
  bildausgabe();
  EXPECT_EQ(px(120, 201), 0);  // the thick line from the ray's start to P
  EXPECT_NE(px(250, 201), 0);
  // A unit step is labelled with its number, and draws as a segment.
  facts().picture.obj.clear();
  facts().picture.tpos.clear();
  pt("A", 100, 100);
  pt("B", 230, 100);
  put("u", so::norm(n("A"), n("B"), z(5)));
  bildausgabe();
  EXPECT_EQ(px(150, 100), kBlue);
  EXPECT_GT(dark(165, 86, 195, 101), 3);  // "5.0"
}

TEST_F(K2Draw, MarksInTheTaskFigureAndOddLayouts) {
  pt("S", 100, 200);
  pt("A", 200, 200);
  pt("B", 100, 100);
  put("w1", so::w(n("A"), n("S"), n("B")));
  const int ax = 135, ay = 165;
  // The task-figure window shows the arc without its text, even with magnitudes 1.
  set_magnitudes(1);
  facts().window.w_handle.clear();
  facts().window.w_handle.add({winname::task_figure, win});
  facts().window.w_handle.add({winname::measure, strip});
  facts().session.draw_window.set({winname::task_figure});
  bildausgabe();
  EXPECT_GT(count(ax - 2, ay - 2, ax + 2, ay + 2, kBlue), 0);
  EXPECT_EQ(dark(110, 170, 135, 186), 0);
  // A stored layout far beyond any window has no drawing, and nothing breaks.
  facts().picture.angle.clear();
  facts().picture.angle.add({"angle_w1", 2147483000, 2147483000, 5, 0, 0, 0x00FF00});
  win_Clear(win, kGrey);
  EXPECT_TRUE(ausgabe("w1", so::w(n("A"), n("S"), n("B")), ao::r(90)));
  EXPECT_EQ(count(0, 0, 399, 299, 0x00FF00), 0);
}

TEST_F(K2Draw, MeasuringStrip) {
  pt("A", 100, 200);
  pt("B", 204, 200);
  facts().picture.obj.add({"a", so::zahl(), ao::r(3.14159)});
  put("d", so::l(n("A"), n("B")));
  facts().picture.obj.add({"b", so::zahl(), ao::r(1)});
  facts().picture.hidden.add({"a"});
  facts().config.lboxedit.clear();
  facts().config.lboxedit.add({"decimals", "2"});
  bildausgabe();
  const auto& g = facts().session.groesse;
  ASSERT_EQ(g.size(), 2u);  // the hidden number leaves no gap
  EXPECT_EQ(g[0].name, "d");
  EXPECT_EQ(g[0].text, "d=4.00");
  EXPECT_EQ(g[0].x, 0);
  EXPECT_EQ(g[1].x, g[0].y);
  EXPECT_EQ(g[0].y, win_GetTextExtent(strip, "d=4.00").width + 8);
  // Free numbers in the base pen's colour, the others in the constructed one's.
  Image im = test_GrabImage(strip);
  int red = 0, blue = 0;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < im.width; ++x) {
      if (im.at(x, y) == kRed) ++red;
      if (im.at(x, y) == kBlue) ++blue;
    }
  EXPECT_GT(blue, 0);
  EXPECT_GT(red, 0);
  // setSelect: a computed length that is not selected is refused; a free number is highlighted.
  EXPECT_FALSE(setSelect(strip, "d"));
  auto red_in_b = [&] {
    Image s = test_GrabImage(strip);
    int c = 0;
    for (int y = 3; y < 18; ++y)
      for (int x = g[1].x; x < g[1].y - 8; ++x)
        if (s.at(x, y) == kRed) ++c;
    return c;
  };
  int plain = red_in_b();
  EXPECT_TRUE(setSelect(strip, "b"));  // white text on the base colour
  EXPECT_GT(red_in_b(), plain + 20);
  EXPECT_TRUE(resetSelect(strip, "b"));
  EXPECT_FALSE(resetSelect(strip, "x"));
  // The comma option and the task-figure context.
  facts().config.checkbstate.clear();
  zahlausgabe();
  EXPECT_EQ(facts().session.groesse[0].text, "d=4,00");
  facts().session.draw_window.set({winname::task_figure});
  zahlausgabe();
  EXPECT_TRUE(facts().session.groesse.empty());
  resetGroessen();
  EXPECT_EQ(get_pos(), 0);
}

TEST_F(K2Draw, RaysAndOrder) {
  // A ray from inside to the right border, its label near the border.
  pt("A", 100, 100);
  pt("B", 150, 100);
  put("r", so::h(n("A"), n("B")));
  bildausgabe();
  EXPECT_EQ(px(area.c - 2, 100), kBlue);
  EXPECT_EQ(px(90, 100), kGrey);
  // A ray starting less than 5 units above the lower edge is not drawn.
  EXPECT_FALSE(ausgabe("q", so::halbgerade(), ao::h(100, area.d + 22, 10, -1)));
  // A segment and a polygon have no label; a polygon with an odd list is not drawn.
  EXPECT_FALSE(plot(win, "p", ao::polya({1, 2, 3})));
  EXPECT_TRUE(plot(win, "p", ao::polya({10, 40, 60, 40, 60, 90})));
  // Values that have no drawing: not a number, beyond any range.
  EXPECT_FALSE(ausgabe("X", so::punkt(), ao::p(std::nan(""), 10)));
  EXPECT_FALSE(ausgabe("Y", so::punkt(), ao::p(1e300, 10)));
  EXPECT_FALSE(ausgabe("k", so::kreis(), ao::k(10, 10, 1e300)));
  EXPECT_FALSE(reallist_pntlist({1, 2, 3}));
}

TEST_F(K2Draw, EmptyConstructionClears) {
  win_Clear(win, 0x123456);
  ASSERT_TRUE(bildausgabe());
  EXPECT_EQ(px(10, 100), kGrey);
  facts().session.draw_window.clear();
  EXPECT_FALSE(bildausgabe());
}

TEST_F(K2Draw, DrawingArea) {
  Rct r = win_GetClientRect(win);
  EXPECT_EQ(area.b, r.top + 25);
  EXPECT_EQ(area.d, r.bottom - 25);
  Win other = win_Create(w_toplevel, Rct{0, 0, 100, 100}, "print", 0, 0, [](Win, const Event&) { return false; });
  auto printed = zeichnungData5(other);
  ASSERT_TRUE(printed);
  EXPECT_EQ(printed->a, r.left);
  EXPECT_EQ(printed->b, r.top + 25);
  facts().window.w_handle.add({winname::task_figure, other});
  Rct o = win_GetClientRect(other);
  EXPECT_EQ(zeichnungData5(other)->d, o.bottom);
  win_Destroy(other);
}

// The window handles, text colours, check boxes and the magnitudes setting,
// which a redraw asks for again and again, follow every change of their
// tables: against a scan of the tables after each step of facts added, taken
// out and put back (the table as large as before), tables copied in, moved in
// and moved out.
TEST_F(K2Draw, SettingsFollowEveryChangeOfTheirTables) {
  auto& config = facts().config;
  auto& handles = facts().window.w_handle;
  auto scan = [&] {
    const fact::radiobutton* r = config.radiobutton.find([](const auto& f) { return f.group == "magnitudes"; });
    const fact::textcol* c = config.textcol.find([](const auto& f) { return f.win == "x"; });
    const fact::w_handle* h = handles.find([](const auto& f) { return f.name == "x"; });
    return std::tuple{r ? int{r->choice} : 1,
                      config.checkbstate.any([](const auto& f) { return f.name == "lower_letters" && f.state == 0; }),
                      c ? std::optional<int>(c->colour) : std::nullopt, h ? std::optional<Win>(h->win) : std::nullopt};
  };
  auto looked_up = [] {
    return std::tuple{magnitudes(), checkb_off("lower_letters"), textcol_of("x"), w_handle_of("x")};
  };
  const auto saved = config;
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"magnitudes added behind", [&] { config.radiobutton.add({"magnitudes", 3}); }},
      {"magnitudes in front taken out", [&] { config.radiobutton.remove_first(); }},
      {"magnitudes changed, as many as before",
       [&] {
         config.radiobutton.remove_first();
         config.radiobutton.add({"magnitudes", 1});
       }},
      {"check box off", [&] { config.checkbstate.add({"lower_letters", 0}); }},
      {"check box on, as many as before",
       [&] {
         config.checkbstate.remove_all([](const auto& f) { return f.name == "lower_letters"; });
         config.checkbstate.add({"lower_letters", 1});
       }},
      {"text colour added", [&] { config.textcol.add({"x", 5}); }},
      {"text colour changed, as many as before",
       [&] {
         config.textcol.remove_all([](const auto& f) { return f.win == "x"; });
         config.textcol.add({"x", 7});
       }},
      {"window added", [&] { handles.add({"x", win}); }},
      {"window changed, as many as before",
       [&] {
         handles.remove_all([](const auto& f) { return f.name == "x"; });
         handles.add({"x", strip});
       }},
      {"settings copied in", [&] { config = saved; }},
      {"settings moved in",
       [&] {
         auto other = saved;
         other.textcol.add({"x", 9});
         other.radiobutton.clear();
         config = std::move(other);
       }},
      {"text colours moved out", [&] { auto taken = std::move(config.textcol); }},
      {"windows moved out and back",
       [&] {
         auto taken = std::move(handles);
         EXPECT_EQ(looked_up(), scan());
         handles = std::move(taken);
       }},
  };
  EXPECT_EQ(looked_up(), scan());
  for (const auto& [what, change] : steps) {
    change();
    EXPECT_EQ(looked_up(), scan()) << what;
  }
  config = saved;
}

TEST_F(K2Draw, WindowUtilities) {
  win_Clear(win, 0x123456);
  clearWin(winname::drawing);
  EXPECT_EQ(px(10, 100), kGrey);
  facts().config.wincol.clear();
  win_Clear(win, 0x123456);
  clearWin(winname::drawing);  // no colour: nothing
  EXPECT_EQ(px(10, 100), 0x123456);
  clearWin("nowhere");
  facts().language.lexicon.add({"presup", "Presuppositions"});
  EXPECT_TRUE(setWinTitle(winname::drawing, "presup"));
  EXPECT_EQ(win_GetText(win), "Presuppositions");
  EXPECT_TRUE(setWinTitle(winname::drawing, "PICT1.PCT"));
  EXPECT_EQ(win_GetText(win), "PICT1.PCT");
  EXPECT_FALSE(setWinTitle("nowhere", "x"));
  EXPECT_TRUE(captureMouse(winname::drawing));
  EXPECT_EQ(win_GetCapture(), win);
  EXPECT_FALSE(captureMouse("nowhere"));
  EXPECT_EQ(win_GetCapture(), 0);
  EXPECT_FALSE(taskwin_update());
  // Rearranging skips a window that is gone.
  Win a = win_Create(w_toplevel, Rct{0, 0, 50, 50}, "a", 0, 0, [](Win, const Event&) { return false; });
  Win b = win_Create(w_toplevel, Rct{0, 0, 50, 50}, "b", 0, 0, [](Win, const Event&) { return false; });
  win_Destroy(a);
  facts().window.w_rect.add({"a", a, Rct{10, 10, 60, 60}});
  facts().window.w_rect.add({"b", b, Rct{20, 30, 120, 130}});
  window_rearrang();
  EXPECT_EQ(win_GetOuterRect(b), (Rct{20, 30, 120, 130}));
  facts().window.w_handle.add({"b", b});
  delWin("b");
  EXPECT_FALSE(win_IsValid(b));
  EXPECT_FALSE(w_handle_of("b"));
  delWin("b");
  facts().window.w_rect.clear();
}

}  // namespace
