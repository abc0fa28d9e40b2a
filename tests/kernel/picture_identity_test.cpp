// The drawn picture does not depend on how the windowing layer groups its
// drawing calls: a mixed figure drawn through the kernel, in copy, invert and
// xor mode, with the layer's primitives in between, gives the same backing
// images whether each call opens its own painter and draws with it, or a run
// of calls shares one and short lines come from the layer's store.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/facts.h"
#include "figure.h"
#include "kernel/drawmod.h"
#include "kernel/measure.h"
#include "kernel/pens.h"
#include "kernel/transf.h"
#include "platform/draw.h"
#include "platform/pict.h"
#include "platform/testhooks.h"
#include "platform/window.h"

namespace {

using so::n;
using so::z;

struct Shot {
  std::string step;
  Image image;
};

// Points, a segment, a line, a ray, circles (one larger than the window is
// high), filled and hatched polygons, labels, an angle mark, lengths, a free
// number in the strip, a selected line, a hidden line, a dashed and a wide
// pen, three point shapes and a circle mark in an odd pen; a segment, a
// circle and a point drawn a second time where they are, in pens of other
// colours and with other objects in between, and a third point there whose
// label is narrower than the second's.
void mixed_figure() {
  testfig::drawing_settings(2);
  auto& pic = facts().picture;
  testfig::pt("A", 60, 90);
  testfig::pt("B", 230, 80);
  testfig::pt("C", 160, 230);
  testfig::pt("D", 320, 200);
  testfig::put("s1", so::s(n("A"), n("B")));
  testfig::put("g", so::g(n("A"), n("C")));
  testfig::put("s2", so::s(n("A"), n("B")));
  testfig::put("r", so::h(n("B"), n("C")));
  testfig::put("k", so::k(n("C"), n("D")));
  testfig::put("M", so::mp(n("A"), n("B")));
  testfig::put("M2", so::mp(n("A"), n("B")));
  testfig::put("N", so::mp(n("A"), n("B")));
  testfig::put("c2", so::kr(n("M"), z(1.5)));
  testfig::put("k2", so::k(n("C"), n("D")));
  testfig::put("d", so::l(n("A"), n("B")));
  testfig::put("w1", so::w(n("A"), n("B"), n("C")));
  testfig::put("p1", so::poly({n("A"), n("B"), n("C")}));
  testfig::put("p2", so::poly({n("B"), n("D"), n("C")}));
  testfig::put("gh", so::g(n("B"), n("D")));
  pic.obj.add({"a", so::zahl(), ao::r(2.5)});
  for (int i = 0; i < 16; ++i)  // enough numbers to run out of the strip
    pic.obj.add({"u" + std::to_string(i), so::zahl(), ao::r(100.25 * i + 0.5)});
  pic.objbrush.add({"p1", Brush{pat_solid, 0x80FFFF}});
  pic.objbrush.add({"p2", Brush{pat_diagcross, 0x008000}});
  pic.objpen.add({"r", Pen{1, ps_dash, 0x008000}});
  pic.objpen.add({"k", Pen{3, ps_solid, 0x800080}});
  pic.objpen.add({"C", Pen{3, ps_solid, 0x008080}});
  pic.objpen.add({"s2", Pen{1, ps_solid, 0x00A000}});
  pic.objpen.add({"k2", Pen{3, ps_solid, 0x0080FF}});
  pic.hidden.add({"gh"});
  pic.objpntshape.add({"C", "circle"});
  pic.objpntshape.add({"D", "cross"});
  pic.objpntshape.add({"M", "pixel"});
  facts().session.selected.add({"g"});
}

// Moves the free points named in PLACES there and works out the rest of the
// figure again, keeping the table's order.
void move_points(const std::vector<std::pair<std::string, Pnt>>& places) {
  auto& obj = facts().picture.obj;
  std::vector<fact::obj> all = obj.all();
  obj.clear();
  for (fact::obj& o : all) {
    for (const auto& [name, p] : places)
      if (o.name == name) o.val = ao::p(p.x, p.y);
    if (o.def != so::punkt() && o.def != so::zahl())
      if (auto v = transform(o.def)) o.val = *v;
    obj.add(std::move(o));
  }
}

// Draws the figure and the primitives, grabbing both windows after each step.
std::vector<Shot> draw_everything() {
  std::vector<Shot> shots;
  testfig::DrawingWindows dw;
  mixed_figure();
  dw.open();
  auto grab = [&](const std::string& step) {
    shots.push_back({step + " (drawing)", test_GrabImage(dw.win)});
    shots.push_back({step + " (strip)", test_GrabImage(dw.strip)});
  };

  EXPECT_TRUE(bildausgabe());
  grab("copy mode");

  // Dragged: A and D go back and forth between three places, the figure is
  // worked out again and redrawn each time, so lines, circles and labels are
  // drawn again where they were and the large circle again in its extent.
  for (int round = 0; round < 7; ++round) {
    const int at = round % 4 == 3 ? 1 : round % 4;
    move_points({{"A", Pnt{60 + 7 * at, 90 - 5 * at}}, {"D", Pnt{320 - 9 * at, 200 + 4 * at}}});
    EXPECT_TRUE(bildausgabe());
    grab("dragged " + std::to_string(round));
  }

  // A pixel read between calls, then more drawing on top.
  win_SetPen(dw.win, Pen{1, ps_solid, 0});
  draw_Line(dw.win, {10, 300}, {390, 300});
  EXPECT_EQ(test_Pixel(dw.win, 200, 300), 0);
  win_SetPen(dw.win, Pen{2, ps_dot, 0x0000FF});
  draw_Line(dw.win, {10, 305}, {390, 305});
  grab("read between calls");

  // Invert mode over the picture (labels are left out there), then xor mode.
  win_SetDrawMode(dw.win, dm_not);
  for (const fact::obj& o : facts().picture.obj.all()) ausgabe(o.name, o.def, o.val);
  grab("invert mode");
  win_SetDrawMode(dw.win, dm_xorpen);
  for (const fact::obj& o : facts().picture.obj.all()) ausgabe(o.name, o.def, o.val);
  win_SetDrawMode(dw.win, dm_copypen);
  grab("xor mode");

  // The primitives the figure does not use, in changing tools.
  Win w = dw.win;
  win_SetPen(w, Pen{1, ps_dashdot, 0x00FFFF});
  win_SetBrush(w, Brush{pat_horz, 0xFF00FF});
  win_SetBackColor(w, 0x00FF00);
  win_SetBackMode(w, bk_opaque);
  draw_Rect(w, Rct{10, 30, 70, 80});
  win_SetBackMode(w, bk_transparent);
  draw_RoundRect(w, Rct{80, 30, 150, 80}, 20, 14);
  win_SetPen(w, Pen{4, ps_solid, 0x404040});
  win_SetBrush(w, Brush{pat_bdiag, 0x0000FF});
  draw_Pie(w, Rct{160, 30, 220, 90}, {220, 60}, {190, 30});
  draw_Arc(w, Rct{230, 30, 290, 90}, {230, 60}, {290, 60});
  win_SetPen(w, Pen{1, ps_dashdotdot, 0x0000FF});
  draw_Polyline(w, {{10, 100}, {60, 140}, {110, 100}, {160, 140}});
  draw_Pixel(w, {300, 120}, 0x00FF00);
  win_SetFont(w, font_Create(ff_times, fs_italic | fs_underline, 14));
  win_SetForeColor(w, 0x000080);
  win_SetBackColor(w, 0xFFFF00);
  win_SetBackMode(w, bk_opaque);
  draw_Text(w, 20, 180, "Opaque text");
  win_SetFont(w, font_Create(ff_courier, fs_bold, 9));
  draw_Text(w, 20, 200, "Fixed 0123");
  win_SetDrawMode(w, dm_not);
  draw_Text(w, 20, 215, "Inverted text");
  win_SetBrush(w, Brush{pat_solid, 0});
  win_SetPen(w, Pen{1, ps_solid, 0});
  draw_Rect(w, Rct{200, 150, 260, 190});
  draw_Ellipse(w, Rct{210, 160, 290, 220});
  draw_Polygon(w, {{300, 150}, {380, 160}, {340, 220}});
  win_SetDrawMode(w, dm_xorpen);
  win_SetPen(w, Pen{3, ps_solid, 0x00FFFF});
  draw_Line(w, {200, 240}, {380, 240});
  win_SetDrawMode(w, dm_copypen);
  win_ClearRect(w, Rct{5, 250, 60, 270}, 0x123456);
  Pict p = pict_GetFromWin(w, Rct{10, 30, 110, 90});
  pict_Draw(w, p, {250, 250});
  pict_Destroy(p);
  grab("primitives");

  // Point marks, short lines and circles all over the window and half outside
  // its edges, in pens of several widths.
  for (int width : {1, 2, 3, 5}) {
    win_SetPen(w, Pen{width, ps_solid, 0x204080 * width});
    for (int i = 0; i < 60; ++i) {
      int x = (i * 37 + width * 11) % 420 - 10, y = (i * 53 + width * 7) % 345 - 10;
      draw_point(w, i % 2 ? "square" : "cross", "", x, y);
      draw_Line(w, {x, y}, {x + i % 33 - 16, y + i % 29 - 14});
      win_SetBrush(w, Brush{pat_hollow, 0});
      int r = i % 70;
      draw_Ellipse(w, Rct{x - r, y - r / 2, x + r, y + r});
    }
  }
  grab("short lines and small circles");

  // Circle marks side by side in odd pens, whose rings are hardly wider than
  // the pen: the painter's pixels there depend on where a ring lies.
  win_Clear(w, 0xC0C0C0);
  for (int width : {3, 5, 7}) {
    win_SetPen(w, Pen{width, ps_solid, 0x204080 * width});
    for (int x = 14; x < 400; x += 12)
      for (int y : {13, 113, 213}) draw_point(w, "circle", "", x + width, y + 3 * width);
  }
  grab("circle marks");

  // Large circles and ellipses, drawn again where they were and in the same
  // extent elsewhere, over the window's edges.
  win_SetBrush(w, Brush{pat_hollow, 0});
  for (int round = 0; round < 3; ++round)
    for (int width : {1, 2, 3, 4, 8}) {
      win_SetPen(w, Pen{width, ps_solid, 0x105070 * width + round});
      for (int i = 0; i < 6; ++i) {
        int r = 65 + (i * 47 + width * 13) % 230, x = (i * 97 + round % 2 * 31) % 440 - 20, y = (i * 61) % 360 - 10;
        draw_Ellipse(w, Rct{x - r, y - r, x + r, y + r + i % 2});
      }
    }
  grab("large circles");

  // Texts drawn again and again, as labels are while a point is dragged: over
  // lines and fills, half outside the window, in changing colours, fonts
  // (italic, underlined), background modes, drawing modes and mappings.
  win_SetMapScale(w, {0, 0}, {400, 300}, {10, 10}, {300, 200});
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 14; ++i) {
      int style = i % 4 == 1 ? fs_italic : i % 4 == 2 ? fs_underline | fs_bold : fs_none;
      win_SetFont(w, font_Create(i % 3 == 0 ? ff_times : ff_helvetica, style, 8 + i % 5 * 3 + (round == 3 && i == 4)));
      win_SetForeColor(w, round >= 2 && i % 2 ? 0x0000FF : 0x000000);
      win_SetBackColor(w, i % 5 == 3 || (round == 3 && i == 6) ? 0x00FFFF : 0xFFFFFF);
      win_SetBackMode(w, i % 6 == 5 ? bk_transparent : bk_opaque);
      win_SetDrawMode(w, i == 13 ? dm_xorpen : i == 11 && round > 1 ? dm_not : dm_copypen);
      win_SetMapMode(w, i == 7 ? mm_anisotropic : mm_text);
      int x = (i * 71 + round * 13) % 440 - 25, y = (i * 43 + round * 29) % 360 - 6;
      std::string text = i % 2 ? "Label " : "g";  // appended: GCC 12 warns of overlap in "..." + string
      text += std::to_string(i % 2 ? i : i % 4);
      draw_Text(w, x, y, text);
    }
  }
  win_SetMapMode(w, mm_text);
  win_SetDrawMode(w, dm_copypen);
  win_SetBackMode(w, bk_opaque);
  // Texts about and beyond the window's right, lower and upper edges, in
  // italic fonts whose glyphs lean out of their boxes.
  Rct cr = win_GetClientRect(w);
  for (int k = 0; k < 24; ++k) {
    win_SetFont(w, font_Create(ff_times, fs_italic, 8 + 5 * (k % 5)));
    int d = k < 8 ? k - 2 : 9 * (k - 8);
    draw_Text(w, cr.right + d, 20 + 13 * k, "fjW");
    draw_Text(w, 17 * k, cr.bottom + d, "Wfj");
    draw_Text(w, 17 * k + 5, -d, "gjy");
  }
  grab("texts drawn again");

  // Long lines drawn again where they were, as a drag leaves them: level,
  // upright and slanting, across the window and out of it, in pens of several
  // widths and colours, with other lines between them and a dashed pen.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 16; ++i) {
      int width = 1 + i % 5 + (round == 2 && i == 3);
      win_SetPen(w, Pen{width, i == 9 ? ps_dash : ps_solid, round == 1 && i % 3 ? 0x00A000 : 0x0000C0 + i * 8});
      Pnt a{(i * 61) % 460 - 30, (i * 37) % 380 - 20}, b{(i * 113 + 170) % 470 - 35, (i * 83 + 90) % 390 - 25};
      if (i == 4) b.y = a.y;
      if (i == 5) b.x = a.x;
      draw_Line(w, a, b);
    }
  }
  grab("long lines drawn again");

  // A mapped drawing: the window and viewport of a page.
  win_SetMapMode(w, mm_anisotropic);
  win_SetMapScale(w, {0, 0}, {400, 300}, {10, 10}, {200, 150});
  win_SetPen(w, Pen{2, ps_solid, 0x0000FF});
  win_SetBrush(w, Brush{pat_cross, 0xFF0000});
  draw_Ellipse(w, Rct{20, 20, 380, 280});
  win_SetFont(w, font_Create(ff_helvetica, fs_none, 12));
  draw_Text(w, 40, 150, "Mapped");
  win_SetMapMode(w, mm_text);
  draw_Line(w, {0, 0}, {399, 0});
  grab("mapped");

  // The measuring strip rewritten with a selected number.
  facts().session.selected.add({"a"});
  zahlausgabe();
  setSelect(dw.strip, "a");
  grab("strip");

  win_Clear(w, 0xC0C0C0);
  EXPECT_TRUE(bildausgabe());
  grab("redrawn");
  dw.close();
  return shots;
}

// TARVEK_DUMP_PICTURES=folder writes each image as a PPM file there.
void dump(const std::vector<Shot>& shots, const std::string& tag) {
  const char* dir = std::getenv("TARVEK_DUMP_PICTURES");
  if (!dir) return;
  for (std::size_t i = 0; i < shots.size(); ++i) {
    std::string path = std::string(dir) + "/" + tag + "-" + std::to_string(i) + ".ppm";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) continue;
    const Image& im = shots[i].image;
    std::fprintf(f, "P6\n%d %d\n255\n", im.width, im.height);
    for (int px : im.pixels) {
      unsigned char rgb[3] = {static_cast<unsigned char>(colour_red(px)), static_cast<unsigned char>(colour_green(px)),
                              static_cast<unsigned char>(colour_blue(px))};
      std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
  }
}

TEST(PictureIdentity, SharedPainterDrawsWhatAPainterPerCallDraws) {
  test_SetPainterPerCall(true);
  std::vector<Shot> reference = draw_everything();
  test_SetPainterPerCall(false);
  std::vector<Shot> shared = draw_everything();
  dump(reference, "per-call");
  dump(shared, "shared");
  ASSERT_EQ(shared.size(), reference.size());
  for (std::size_t i = 0; i < shared.size(); ++i) {
    SCOPED_TRACE(shared[i].step);
    ASSERT_EQ(shared[i].image.width, reference[i].image.width);
    ASSERT_EQ(shared[i].image.height, reference[i].image.height);
    std::size_t differ = 0;
    for (std::size_t k = 0; k < shared[i].image.pixels.size(); ++k)
      if (shared[i].image.pixels[k] != reference[i].image.pixels[k]) ++differ;
    EXPECT_EQ(differ, 0u);
  }
  // The pictures hold what they should: many colours on the drawing, text in the strip.
  std::set<int> colours(reference[0].image.pixels.begin(), reference[0].image.pixels.end());
  EXPECT_GT(colours.size(), 8u);
  std::set<int> strip(reference[1].image.pixels.begin(), reference[1].image.pixels.end());
  EXPECT_GT(strip.size(), 2u);
}

}  // namespace
