/*
 * Shows a row of swatches for a colour, a fill pattern or a pen and applies the one clicked. The
 * kind of the pending task decides what paint draws and how exeplan reads a click. Painting saves
 * the swatch width in incr, and calc_index later divides the click position by it, so layout and
 * hit test agree. A pick is written into the pending dates before runplan is called.
 */
#include "shell/picker.h"

#include <optional>

#include "kernel/winnames.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "shell/drawtools.h"
#include "shell/setup.h"

namespace shell {

namespace {

// The order is both the order on screen and the index of color_table; kColourCount must match the
// length.
constexpr int kColours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x000000, 0x808080,
                            0xC0C0C0, 0xFFFFFF, 0x008080, 0x80FF00, 0x80FFFF, 0x408000, 0x00FF80};
constexpr int kColourCount = 15;
// Shared by the patterns and the pens, so kPens needs exactly this many entries.
constexpr int kRowCount = 8;
// Width, style, colour. The colour here is a placeholder: show_pens draws with the pending one,
// and exeplan takes over only width and style.
constexpr Pen kPens[] = {{4, 0, 0}, {3, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0}};

// The swatch width of the last layout (the module's own fact incr).
std::optional<int> incr;
void set_incr(int w) { incr = w; }

// The right edge of one swatch is the left edge of the next, so the row has no gaps.
Rct swatch(const Rct& client, int i, int w) {
  int x1 = client.left + i * w;
  return Rct{x1, client.top, x1 + w, client.bottom};
}

// The current value stands out by its rounded corners.
void draw_swatch(Win w, const Rct& r, bool current) {
  if (current)
    draw_RoundRect(w, r, 50, 50);
  else
    draw_Rect(w, r);
}

void show_colors(Win w, const DrawDates& d) {
  Rct c = win_GetClientRect(w);
  // Rounded down, so a strip can remain at the right: a client width of 490 gives 32, and 15
  // swatches cover 480.
  int width = (c.right - c.left) / kColourCount;
  set_incr(width);
  for (int i = 0; i < kColourCount; ++i) {
    win_SetBrush(w, Brush{pat_solid, kColours[i]});
    draw_swatch(w, swatch(c, i, width), kColours[i] == d.colour);
  }
}

// Clears the picker in the drawing window's colour and gives the width of one
// of the row's swatches (also the step of a click); nothing without that colour.
std::optional<int> start_row(Win w) {
  auto back = wincol(winname::drawing);
  if (!back) return std::nullopt;
  win_Clear(w, *back);
  Rct c = win_GetClientRect(w);
  // Rounding down and adding 1 makes the row reach past the right edge: 490 gives 62, and 8
  // swatches span 496. The width is thus never 0 and a click inside stays within index 0..7.
  int width = (c.right - c.left) / kRowCount + 1;
  set_incr(width);
  return width;
}

bool show_pats(Win w, const DrawDates& d) {
  auto width_of = start_row(w);
  if (!width_of) return false;
  const int width = *width_of;
  Rct c = win_GetClientRect(w);
  for (int i = 0; i < kRowCount; ++i) {
    // Patterns count from 1, as in pat_table.
    win_SetBrush(w, Brush{i + 1, d.colour});
    draw_swatch(w, swatch(c, i, width), i + 1 == d.pattern);
  }
  return true;
}

bool show_pens(Win w, const DrawDates& d) {
  auto width_of = start_row(w);
  if (!width_of) return false;
  const int width = *width_of;
  Rct c = win_GetClientRect(w);
  for (int i = 0; i < kRowCount; ++i) {
    Rct r = swatch(c, i, width);
    // The brush is kept and put back because the frame needs a hollow one.
    Brush kept = win_GetBrush(w);
    win_SetPen(w, Pen{kPens[i].width, kPens[i].style, d.colour});
    win_SetBrush(w, Brush{pat_hollow, 0});
    draw_swatch(w, r, kPens[i].width == d.width && kPens[i].style == d.style);
    win_SetBrush(w, kept);
    // The two diagonals show the pen's width and style inside the frame.
    draw_Line(w, {r.left, r.top}, {r.right, r.bottom});
    draw_Line(w, {r.left, r.bottom}, {r.right, r.top});
  }
  return true;
}

// Draws nothing and gives false without a pending task and dates, or for an unknown kind.
bool paint(Win w) {
  auto t = pending_task();
  auto d = pending_dates();
  if (!t || !d) return false;
  if (t->kind == "color") {
    show_colors(w, *d);
    return true;
  }
  if (t->kind == "patstyle") return show_pats(w, *d);
  if (t->kind == "penstyle") return show_pens(w, *d);
  return false;
}

// Puts the clicked swatch's value into the pending change and applies it.
bool exeplan(const std::string& kind, Pnt p) {
  // Works on a copy; the pending dates change only once a table has given a value, so a failed
  // pick leaves them as they were.
  auto d = pending_dates();
  if (!d) return false;
  if (kind == "color") {
    auto i = calc_index(kColourCount, p.x);
    auto c = i ? color_table(*i) : std::nullopt;
    if (!c) return false;
    d->colour = *c;
  } else if (kind == "patstyle") {
    auto i = calc_index(kRowCount, p.x);
    auto pat = i ? pat_table(*i) : std::nullopt;
    if (!pat) return false;
    d->pattern = *pat;
  } else if (kind == "penstyle") {
    auto i = calc_index(kRowCount, p.x);
    auto pen = i ? pen_table(*i) : std::nullopt;
    if (!pen) return false;
    d->width = static_cast<std::int16_t>(pen->width);
    d->style = pen->style;
  } else {
    return false;
  }
  set_pending_dates(*d);
  return runplan();
}

}  // namespace

std::optional<int> color_table(int index) {
  if (index < 0 || index >= kColourCount) return std::nullopt;
  return kColours[index];
}
std::optional<int> pat_table(int index) {
  if (index < 0 || index >= kRowCount) return std::nullopt;
  return index + 1;
}
std::optional<Pen> pen_table(int index) {
  if (index < 0 || index >= kRowCount) return std::nullopt;
  return kPens[index];
}

// Before the first layout the width counts as 1.
int get_incr() { return incr.value_or(1); }

std::optional<int> calc_index(int count, int x) {
  int w = get_incr();
  // A colour row narrower than its 15 swatches has no swatch to click.
  if (w <= 0 || x < 0) return std::nullopt;
  // A click in the strip right of the colours goes to the last one: 485 / 32 is 15, which becomes
  // 14. Larger quotients pass through and are turned down by the table functions.
  int q = x / w;
  return q == count ? count - 1 : q;
}

Win win_setup_create(Win parent, const std::string& title) {
  return win_Create(w_toplevel, Rct{100, 200, 595, 300}, title, parent,
                    wsf_titlebar | wsf_close | wsf_clipchildren | wsf_clipsiblings | wsf_topmost, win_setup_eh);
}

bool win_setup_eh(Win w, const Event& e) {
  switch (e.type) {
    case e_update:
      return paint(w);
    case e_char:
      // Esc drops the pending change.
      if (e.key == k_esc) {
        win_Destroy(w);
        clear_pending();
        return true;
      }
      // Enter, like the close request below, applies the pending change as it stands.
      if (e.key == k_enter) {
        win_Destroy(w);
        return runplan();
      }
      return false;
    case e_mousedown: {
      // A click outside the client area is ignored and the picker stays open.
      if (!rect_PntInside(win_GetClientRect(w), e.pnt)) return false;
      // The window can go first, since the swatch width is kept in incr and the event holds the
      // point.
      win_Destroy(w);
      auto t = pending_task();
      if (!t) return false;
      return exeplan(t->kind, e.pnt);
    }
    case e_closerequest:
      win_Destroy(w);
      return runplan();
    default:
      return false;
  }
}

}  // namespace shell
