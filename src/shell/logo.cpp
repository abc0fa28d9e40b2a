/*
 * Shows a start window and, when it goes away, starts the current mode. win_logo_create hands the
 * window's events to win_logo_eh: the update event registers the handle, paints through get_logo
 * and sets the timer, while the timer, a key or a mouse press destroys the window. The destroy
 * event drops the handle and calls startTarvek, so the program goes on from there whichever way
 * the window was closed.
 */
#include "shell/logo.h"

#include <cmath>

#include "kernel/winnames.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "shell/about.h"
#include "shell/mode.h"
#include "shell/taskwin.h"
#include "shell/ui.h"

namespace shell {

int logo_scale(double f, double v) { return static_cast<int>(std::lround(f * v)); }

namespace {
Win g_last_logo = 0;
}

Win last_logo() { return g_last_logo; }

Win win_logo_create(Win parent) {
  return g_last_logo = win_Create(w_toplevel, Rct{0, 0, 500, 500}, "LOGO", parent,
                    wsf_thinborder | wsf_titlebar | wsf_maximize | wsf_maximized, win_logo_eh);
}

namespace {

// TEXT horizontally centred at the top of the rectangle (left, top)..(right, _).
void centred(Win w, int left, int top, int right, const std::string& text) {
  // Measured in the window's current font, so the caller sets the font first. Between 160 and 800
  // a text 200 wide starts at 160 + (640 - 200) / 2 = 380.
  TextExtent ext = win_GetTextExtent(w, text);
  int x = left + (right - left - ext.width) / 2;
  draw_Text(w, x, top + win_GetFontAscent(w), text);
}

}  // namespace

void get_logo(Win w) {
  // Heights scale by the screen's width too, which keeps the drawing's proportions: on a screen
  // 1024 wide f is 1.28 and s(110) gives 141.
  const double f = static_cast<double>(ui::screen_width()) / 800.0;
  auto s = [f](double v) { return logo_scale(f, v); };
  win_Clear(w, 0x0080FF00);
  win_SetForeColor(w, 0);
  win_SetBackMode(w, bk_transparent);
  win_SetBrush(w, Brush{pat_hollow, 0});
  win_SetPen(w, Pen{3, ps_solid, 0});
  Font a = font_Create(ff_helvetica, fs_bold, static_cast<int>(std::lround(16 * f)));
  Font b = font_Create(ff_helvetica, fs_bold, static_cast<int>(std::lround(65 * f)));
  win_SetFont(w, b);
  centred(w, 0, s(110), s(800), kTitle);
  win_SetFont(w, a);
  centred(w, s(160), s(230), s(800), kTagline);
  centred(w, s(160), s(280), s(800), kAuthor);
  centred(w, s(160), s(350), s(800), kVersion);
  centred(w, 0, s(430), s(800), kNotice);
  draw_Line(w, Pnt{0, s(90)}, Pnt{s(800), s(90)});
  draw_Ellipse(w, Rct{s(50), s(270), s(170), s(390)});
  draw_Polygon(w, {Pnt{s(100), s(230)}, Pnt{s(100), s(350)}, Pnt{s(250), s(350)}});
}

bool win_logo_eh(Win w, const Event& e) {
  switch (e.type) {
    case e_update:
      facts().window.w_handle.add({winname::logo, w});
      cursor_Set(w, crs_arrow);
      win_CaptureMouse(w);
      get_logo(w);
      timer_Set(w, 8000);
      return true;
    case e_timer:
    case e_char:
    case e_mousedown:
      win_Destroy(w);
      return true;
    case e_destroy:
      facts().window.w_handle.remove_all([](const fact::w_handle& h) { return h.name == winname::logo; });
      // The mode starts only on a task window that is staying.
      if (!win_IsValid(task_window()) || ui::task_window_closing()) return true;
      return startTarvek();
    default:
      return false;
  }
}

}  // namespace shell
