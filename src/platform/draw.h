// Immediate drawing. Each drawing window (document, child and print windows)
// paints into its own backing image, which the screen shows; nothing is lost
// between paints, so a redraw that does not clear first (a drag trace) works.
//
// Colours are 0x00BBGGRR. Pens are Pen{width, style, colour} with the styles
// 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot, 5 invisible; brushes
// are Brush{pattern, colour} with the patterns 1 hollow, 2 solid, 3 horizontal,
// 4 vertical, 5 falling diagonal, 6 rising diagonal, 7 cross, 8 diagonal cross.
// Rectangles span left..right-1 and top..bottom-1, as on the screen.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/events.h"

inline constexpr int rgb(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
inline constexpr int colour_red(int c) { return c & 0xFF; }
inline constexpr int colour_green(int c) { return (c >> 8) & 0xFF; }
inline constexpr int colour_blue(int c) { return (c >> 16) & 0xFF; }
inline constexpr int vpi_ComposeRGB(int r, int g, int b) { return rgb(r, g, b); }

enum : int { ps_solid = 0, ps_dash = 1, ps_dot = 2, ps_dashdot = 3, ps_dashdotdot = 4, ps_hollow = 5 };
enum : int { pat_hollow = 1, pat_solid = 2, pat_horz = 3, pat_vert = 4, pat_fdiag = 5, pat_bdiag = 6, pat_cross = 7, pat_diagcross = 8 };
// Draw modes: 12 copies the pen, 5 inverts every pixel drawn, 6 xors with the pen colour.
enum : int { dm_not = 5, dm_xorpen = 6, dm_copypen = 12 };
// Background mode of text and hatches: 1 transparent, 2 opaque.
enum : int { bk_transparent = 1, bk_opaque = 2 };

// Fonts by family, style bits and size in points.
enum : int { ff_system = 0, ff_fixed = 1, ff_courier = 2, ff_times = 3, ff_helvetica = 4 };
enum : int { fs_none = 0, fs_bold = 1, fs_italic = 2, fs_underline = 4 };
struct Font {
  int family = ff_system;
  int style = fs_none;
  int size = 10;       // points
  std::string face;    // an explicit face name, else the family's
  friend bool operator==(const Font&, const Font&) = default;
};
Font font_Create(int family, int style, int size);

// The drawing tools of a window, read and set as one record.
struct DrawTools {
  Pen pen{1, ps_solid, 0};
  Brush brush{pat_solid, 0xFFFFFF};
  int draw_mode = dm_copypen;
  Font font;
  int fore_colour = 0;          // text colour
  int back_colour = 0xFFFFFF;   // text / hatch background
  int back_mode = bk_opaque;
  friend bool operator==(const DrawTools&, const DrawTools&) = default;
};

DrawTools win_GetDrawTools(Win w);
void win_SetDrawTools(Win w, const DrawTools& t);
void win_SetPen(Win w, Pen p);
Pen win_GetPen(Win w);
void win_SetBrush(Win w, Brush b);
Brush win_GetBrush(Win w);
void win_SetForeColor(Win w, int colour);
void win_SetBackColor(Win w, int colour);
void win_SetBackMode(Win w, int mode);
void win_SetDrawMode(Win w, int mode);
int win_GetDrawMode(Win w);
// The font of drawing; a control also shows its own texts in it.
void win_SetFont(Win w, const Font& f);
Font win_GetFont(Win w);

// Fills the whole client area with the colour, whatever the tools.
void win_Clear(Win w, int colour);
// Fills a rectangle with the colour.
void win_ClearRect(Win w, Rct r, int colour);

void draw_Pixel(Win w, Pnt p, int colour);
void draw_Line(Win w, Pnt a, Pnt b);
// The lines from each pair's first point to its second, one after another, as
// draw_Line draws each.
void draw_Lines(Win w, const std::pair<Pnt, Pnt>* lines, std::size_t count);
void draw_Polyline(Win w, const std::vector<Pnt>& pts);
void draw_Polygon(Win w, const std::vector<Pnt>& pts);
void draw_Rect(Win w, Rct r);
void draw_RoundRect(Win w, Rct r, int ellipse_w, int ellipse_h);
void draw_Ellipse(Win w, Rct r);
// The part of the ellipse inscribed in r that runs counter-clockwise, as seen
// on the screen, from the ray towards start to the ray towards stop.
void draw_Arc(Win w, Rct r, Pnt start, Pnt stop);
void draw_Pie(Win w, Rct r, Pnt start, Pnt stop);
// The text with the left end of its baseline at (x, y).
void draw_Text(Win w, int x, int y, const std::string& text);
struct TextExtent {
  int width = 0, height = 0;
};
TextExtent win_GetTextExtent(Win w, const std::string& text);
int win_GetFontAscent(Win w);

// Mapping of print windows (and drawing windows): text (1:1) or anisotropic
// with window and viewport origin and extent.
enum : int { mm_text = 1, mm_anisotropic = 8 };
void win_SetMapMode(Win w, int mode);
int win_GetMapMode(Win w);
void win_SetMapScale(Win w, Pnt window_org, Pnt window_ext, Pnt viewport_org, Pnt viewport_ext);

// Resolution attributes of win_GetAttrVal: dots per inch of the window's device.
enum : int { attr_screen_hres = 1, attr_screen_vres = 2, attr_printer_hres = 3, attr_printer_vres = 4,
             attr_printer_width = 5, attr_printer_height = 6 };
std::int64_t win_GetAttrVal(Win w, int attr);
