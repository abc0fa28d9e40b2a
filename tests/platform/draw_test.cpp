// Immediate drawing into the backing image, checked pixel by pixel.
#include "fixture.h"
#include "platform/pict.h"

namespace {
constexpr int kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0x0000FF, kBlue = 0xFF0000;

class DrawTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    w = win_Create(w_toplevel, Rct{0, 0, 320, 240}, "draw", task, 0, {});
    vpi_ProcessEvents();
    win_Clear(w, kWhite);
  }
  Win w = 0;
};
}  // namespace

TEST_F(DrawTest, CopyModeDrawsPenAndBrushAndKeepsEarlierDrawing) {
  win_SetPen(w, Pen{1, ps_solid, kRed});
  draw_Line(w, {10, 10}, {60, 10});
  win_SetPen(w, Pen{1, ps_solid, kBlack});
  win_SetBrush(w, Brush{pat_solid, kBlue});
  draw_Rect(w, Rct{100, 100, 120, 110});
  EXPECT_EQ(test_Pixel(w, 30, 10), kRed);  // not cleared by the later drawing
  EXPECT_EQ(test_Pixel(w, 100, 100), kBlack);  // border on the outermost pixels
  EXPECT_EQ(test_Pixel(w, 119, 109), kBlack);
  EXPECT_EQ(test_Pixel(w, 120, 110), kWhite);  // right and bottom are outside
  EXPECT_EQ(test_Pixel(w, 110, 105), kBlue);
  win_SetBrush(w, Brush{pat_hollow, 0});
  draw_Ellipse(w, Rct{200, 100, 240, 140});
  EXPECT_EQ(test_Pixel(w, 220, 120), kWhite);  // hollow: nothing filled
  EXPECT_EQ(test_Pixel(w, 200, 120), kBlack);
}

TEST_F(DrawTest, InvertModeInvertsAndSecondDrawingRestores) {
  win_SetPen(w, Pen{1, ps_solid, kRed});
  draw_Line(w, {0, 50}, {300, 50});
  win_SetDrawMode(w, dm_not);
  EXPECT_EQ(win_GetDrawMode(w), dm_not);
  win_SetPen(w, Pen{1, ps_solid, kBlack});
  win_SetBrush(w, Brush{pat_solid, kBlack});
  Image before = test_GrabImage(w);
  draw_Line(w, {100, 20}, {100, 80});
  EXPECT_EQ(test_Pixel(w, 100, 30), kBlack);              // white inverted
  EXPECT_EQ(test_Pixel(w, 100, 50), 0xFFFFFF ^ kRed);     // red inverted to cyan
  draw_Rect(w, Rct{150, 40, 170, 60});
  EXPECT_EQ(test_Pixel(w, 150, 45), kBlack);
  EXPECT_EQ(test_Pixel(w, 160, 45), kBlack);  // inside inverted once, not twice
  draw_Rect(w, Rct{150, 40, 170, 60});
  draw_Line(w, {100, 20}, {100, 80});
  Image after = test_GrabImage(w);
  EXPECT_EQ(before.pixels, after.pixels);
  win_SetDrawMode(w, dm_copypen);
}

TEST_F(DrawTest, TextStandsOnItsBaselineInTheForeColour) {
  win_SetFont(w, font_Create(ff_helvetica, fs_bold, 20));
  win_SetForeColor(w, kBlue);
  win_SetBackMode(w, bk_transparent);
  TextExtent ext = win_GetTextExtent(w, "HHH");
  EXPECT_GT(ext.width, 20);
  EXPECT_GT(ext.height, 15);
  draw_Text(w, 20, 100, "HHH");
  Image img = test_GrabImage(w);
  int top = -1, bottom = -1, left = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.at(x, y) == kBlue) {
        if (top < 0) top = y;
        bottom = y;
        if (left < 0 || x < left) left = x;
      }
  ASSERT_GE(top, 0);
  EXPECT_LE(bottom, 100);  // nothing below the baseline for H
  EXPECT_GE(bottom, 97);
  EXPECT_LT(top, 90);
  EXPECT_GE(left, 20);
  EXPECT_LE(left, 24);
}

// A text's width is kept for its font: measuring it again in another font or
// size, or back in the first, gives that font's width.
TEST_F(DrawTest, TextWidthFollowsTheFont) {
  win_SetFont(w, font_Create(ff_helvetica, fs_none, 10));
  const int small = win_GetTextExtent(w, "Width 123").width;
  win_SetFont(w, font_Create(ff_helvetica, fs_none, 20));
  const int large = win_GetTextExtent(w, "Width 123").width;
  win_SetFont(w, font_Create(ff_helvetica, fs_bold, 20));
  const int bold = win_GetTextExtent(w, "Width 123").width;
  win_SetFont(w, font_Create(ff_courier, fs_none, 20));
  const int fixed = win_GetTextExtent(w, "Width 123").width;
  EXPECT_GT(large, small * 3 / 2);
  EXPECT_GT(bold, large);
  EXPECT_NE(fixed, large);
  EXPECT_EQ(fixed, win_GetTextExtent(w, "123456789").width);  // fixed pitch: nine cells either way
  win_SetFont(w, font_Create(ff_helvetica, fs_none, 10));
  EXPECT_EQ(win_GetTextExtent(w, "Width 123").width, small);
  EXPECT_LT(win_GetTextExtent(w, "Width 12").width, small);
}

TEST_F(DrawTest, ArcRunsCounterClockwiseOnTheScreenFromStartToStop) {
  win_SetPen(w, Pen{1, ps_solid, kBlack});
  // Centre (100, 100), radius 50: from the ray to the right (east) to the ray up (north).
  draw_Arc(w, Rct{50, 50, 150, 150}, {200, 100}, {100, 0});
  auto hit = [&](int x0, int y0) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (test_Pixel(w, x0 + dx, y0 + dy) == kBlack) return true;
    return false;
  };
  EXPECT_TRUE(hit(135, 64));   // upper right quarter drawn
  EXPECT_FALSE(hit(64, 135));  // lower left not
  EXPECT_FALSE(hit(135, 135)); // lower right not
}

TEST_F(DrawTest, ToolsAreOneRecordAndHatchedBrushLeavesGaps) {
  DrawTools t = win_GetDrawTools(w);
  t.pen = Pen{3, ps_dash, kRed};
  t.brush = Brush{pat_horz, kBlack};
  t.back_mode = bk_transparent;
  win_SetDrawTools(w, t);
  EXPECT_EQ(win_GetDrawTools(w), t);
  EXPECT_EQ(win_GetBrush(w), (Brush{pat_horz, kBlack}));
  win_SetPen(w, Pen{1, ps_hollow, 0});
  draw_Rect(w, Rct{10, 10, 60, 60});
  int black = 0, white = 0;
  for (int y = 12; y < 58; ++y) (test_Pixel(w, 30, y) == kBlack ? black : white)++;
  EXPECT_GT(black, 0);
  EXPECT_GT(white, black);
}

TEST_F(DrawTest, UpdateEventRedrawsAndPictureRoundTrips) {
  win_SetHandler(w, [](Win self, const Event& e) {
    if (e.type != e_update) return false;
    win_Clear(self, 0x00FF00);
    return true;
  });
  win_Invalidate(w);
  vpi_ProcessEvents();
  EXPECT_EQ(test_Pixel(w, 5, 5), 0x00FF00);
  win_SetPen(w, Pen{1, ps_solid, kRed});
  draw_Line(w, {0, 0}, {10, 0});
  Pict p = pict_GetFromWin(w, Rct{0, 0, 20, 10});
  ASSERT_NE(p, 0);
  win_Clear(w, kWhite);
  pict_Draw(w, p, {100, 100});
  EXPECT_EQ(test_Pixel(w, 105, 100), kRed);
  EXPECT_EQ(test_Pixel(w, 105, 105), 0x00FF00);
  pict_Destroy(p);
}
