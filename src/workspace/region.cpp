// Region selection: a rubber band over the focused window, moved with the
// right button, resized with the left, confirmed with Enter, ended with Esc.
#include "workspace/region.h"

#include <algorithm>

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "common/factio.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/msgboxes.h"
#include "platform/draw.h"
#include "platform/print.h"
#include "platform/window.h"
#include "shell/about.h"
#include "workspace/fileutil.h"
#include "workspace/files.h"
#include "workspace/ownhandler.h"
#include "workspace/vary.h"

namespace {

// The one selection: its window, the rubber band with its anchor and drag
// mode (0 idle, 1 moving, 2 resizing), and what the selection takes from the
// window and gives back at its end: the window's tools, its handler (its own,
// or the one a running step or dialogue had installed, with the number of
// that dialogue's run when it is a registered dialogue), the window that held
// the mouse, and the text of the help line.
struct Selection {
  bool active = false;
  Win win = 0;
  std::string name;
  Rct rect;
  Pnt anchor;
  int mode = 0;
  DrawTools tools;
  EventHandler before;
  std::optional<std::uint64_t> run;
  Win capture = 0;
  std::string helpline;
};
Selection& sel() {
  static Selection s;
  return s;
}

void long_beep() { ui_tone(1000, 500); }

void draw_band(Win w, Rct r) {
  win_SetBrush(w, Brush{pat_hollow, 0});
  win_SetPen(w, Pen{2, ps_solid, 0});
  win_SetDrawMode(w, dm_not);
  draw_Rect(w, r);
}

// The focused window, when it is one of the admitted windows.
bool getwin(Win& w, std::string& name) {
  Win f = win_GetFocus();
  for (const char* n : {winname::drawing, winname::proof, winname::task_figure, winname::sequence}) {
    Win x = ui_window_win(n);
    if (x && (x == f)) {
      w = x;
      name = n;
      return true;
    }
  }
  return false;
}

void replace_rect(Rct r, Pnt anchor, int mode) {
  sel().rect = r;
  sel().anchor = anchor;
  sel().mode = mode;
}

bool is_selection_handler(const EventHandler& h) {
  auto* fp = h.target<bool (*)(Win, const Event&)>();
  return fp && *fp == &get_pict_eh;
}

// Whether the selection handler is (still) installed on W.
bool runs_selection(Win w) { return is_selection_handler(win_GetHandler(w)); }

EventHandler own_of(Win w) {
  const auto* h = facts().window.w_handle.find([&](const fact::w_handle& f) { return f.win == w; });
  return h ? own_handler(h->name) : EventHandler{};
}

// Whether the dialogue the selection took its window from has ended since.
bool run_ended(const Selection& s) { return s.run && dialogue_run(s.before, s.win) != s.run; }

// The handler the selection gives its window back: the one from before while
// the dialogue it belongs to still runs; after that dialogue's end the
// handler of the dialogue that holds the window now, or the window's own.
EventHandler handler_back(const Selection& s) {
  if (run_ended(s)) {
    if (EventHandler now = running_dialogue(s.win)) return now;
    return own_handler(s.name);
  }
  return s.before ? s.before : own_handler(s.name);
}

// Ends the selection and gives its window back what it had when the selection
// began, as long as the dialogue it took them from still runs. A window that
// another dialogue took over during the selection keeps that dialogue's
// handler. When the dialogue of before has ended meanwhile, the window gets
// the handler of the dialogue that holds it now, which keeps its mouse
// capture and help line, or, when none does, its own handler, no capture and
// an empty help line. A window that goes (GOING) is not drawn on.
void give_back(bool going) {
  Selection s = std::move(sel());
  sel() = Selection{};
  const Win w = s.win;
  if (!win_IsValid(w)) return;
  const bool ours = runs_selection(w);
  if (ours && !going) draw_band(w, s.rect);  // so that a handler that does not repaint keeps no band either
  win_SetDrawTools(w, s.tools);
  if (!ours) return;
  const EventHandler back = handler_back(s);
  win_SetHandler(w, back ? back : EventHandler([](Win, const Event&) { return false; }));
  const Win task = ui_window(winname::task);
  if (!run_ended(s)) {
    if (win_IsValid(s.capture) && !(going && s.capture == w))
      win_CaptureMouse(s.capture);
    else
      win_ReleaseMouse();
    if (task) ui_helpline(task, s.helpline);
  } else if (!running_dialogue(w)) {
    win_ReleaseMouse();
    if (task) ui_helpline(task, "");
  }
  if (!going) (void)win_SendEvent(w, ev::update());
}

}  // namespace

bool selection_active() { return sel().active; }
Rct selection_rect() { return sel().rect; }

bool cutpict() {
  Win w = 0;
  std::string name;
  if (!getwin(w, name)) {
    shortbeep();
    return true;
  }
  Selection& s = sel();
  if (s.active && s.win == w && runs_selection(w)) {
    // A second selection replaces the first: its band goes, what is kept is
    // still what the window had before the first.
    draw_band(w, s.rect);
  } else {
    if (s.active) region::resetall();
    s.tools = win_GetDrawTools(w);
    EventHandler h = win_GetHandler(w);
    s.before = is_selection_handler(h) ? own_handler(name) : std::move(h);
    s.run = dialogue_run(s.before, w);
    s.capture = win_GetCapture();
    s.helpline = ui_helpline_text(ui_window(winname::task));
  }
  const Rct c = win_GetClientRect(w);
  const int x1 = c.right / 3, y1 = c.bottom / 3;
  s.active = true;
  s.win = w;
  s.name = name;
  replace_rect(Rct{x1, y1, 2 * x1, 2 * y1}, Pnt{x1, y1}, 0);
  draw_band(w, s.rect);
  win_SetHandler(w, get_pict_eh);
  win_CaptureMouse(w);
  anweisung(1030);
  return true;
}

void region::resetall() {
  if (sel().active) give_back(false);
}

bool get_pict_eh(Win w, const Event& e) {
  Selection& s = sel();
  if (!s.active || w != s.win) {
    // The handler came back to a window after its selection had ended (a
    // dialogue that borrowed it gave it back): the window's own handler takes over.
    EventHandler own = own_of(w);
    if (!own) return false;
    win_SetHandler(w, own);
    return own(w, e);
  }
  const bool key = e.type == e_char || e.type == e_keydown;
  if (e.type == e_update) {
    long_beep();
    return true;
  }
  if (e.type == e_closerequest) {
    // The window's handler from before decides on the close.
    region::resetall();
    EventHandler h = win_GetHandler(w);
    return h && h(w, e);
  }
  if (e.type == e_destroy) {
    // The window goes: the handler it had before hears of it.
    EventHandler h = handler_back(s);
    give_back(true);
    return h && h(w, e);
  }
  if (key && e.key == k_enter) {
    if (s.mode != 0) {
      long_beep();
      return true;
    }
    // The inside of the frame, however the band was turned over by a drag,
    // taken with the band itself off the window for the moment.
    const Rct r{std::min(s.rect.left, s.rect.right), std::min(s.rect.top, s.rect.bottom),
                std::max(s.rect.left, s.rect.right), std::max(s.rect.top, s.rect.bottom)};
    draw_band(w, s.rect);
    Pict pict = pict_GetFromWin(w, Rct{r.left + 1, r.top + 1, r.right - 2, r.bottom - 2});
    draw_band(w, s.rect);
    if (!pict) {
      region::resetall();
      throw std::runtime_error("the region cannot be taken as a picture");
    }
    cb_PutPicture(pict);
    region::resetall();
    try {
      auto target = auswahl(1030, "", {}, {"ok", "print", "file"});
      (void)savepict_tofile(pict, target ? *target : -1);
    } catch (...) {
      pict_Destroy(pict);
      throw;
    }
    pict_Destroy(pict);
    return true;
  }
  if (key && e.key == k_esc) {
    region::resetall();
    return true;
  }
  if (e.type == e_mousedown && s.mode == 0 && (e.button == mouse_left || e.button == mouse_right)) {
    replace_rect(s.rect, e.pnt, e.button == mouse_left ? 2 : 1);
    return true;
  }
  if (e.type == e_mousemove && s.mode != 0 && needs_redraw(e.pnt.x, e.pnt.y, s.anchor.x, s.anchor.y)) {
    const int dx = e.pnt.x - s.anchor.x, dy = e.pnt.y - s.anchor.y;
    draw_band(w, s.rect);
    Rct r = s.rect;
    if (s.mode == 2) {
      r.right += 2 * dx;
      r.bottom += 2 * dy;
    } else {
      r = Rct{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    }
    replace_rect(r, e.pnt, s.mode);
    draw_band(w, r);
    return true;
  }
  if (e.type == e_mouseup) {
    replace_rect(s.rect, e.pnt, 0);
    return true;
  }
  return false;
}

bool savepict_tofile(Pict pict, int target) {
  if (target == 0) return true;
  if (target == 1) {
    if (!dlg_PrintSetup()) return false;
    Win job = print_StartJob("Test printing...");
    if (!job) throw std::runtime_error("the print job cannot be started");
    const int pv = static_cast<int>(win_GetAttrVal(job, attr_printer_vres));
    const int ph = static_cast<int>(win_GetAttrVal(job, attr_printer_hres));
    const int sv = static_cast<int>(win_GetAttrVal(job, attr_screen_vres));
    const int sh = static_cast<int>(win_GetAttrVal(job, attr_screen_hres));
    win_SetMapMode(job, mm_anisotropic);
    win_SetMapScale(job, Pnt{0, 0}, Pnt{sv, sh}, Pnt{0, 0}, Pnt{pv, ph});
    print_StartPage(job);
    pict_Draw(job, pict, Pnt{100, 100});
    print_EndPage(job);
    print_EndJob(job);
    return true;
  }
  if (target == 2) {
    const auto* wp = facts().window.workpath.get();
    const auto file = chosen_save_name("*.BMP", {"*.BMP", "*.BMP"}, transl("filename"), wp ? wp->dir : std::string());
    if (!file) return false;
    const std::string bytes = pict_BmpBytes(pict);
    if (bytes.empty()) throw std::runtime_error("the region cannot be taken as a bitmap");
    // Written beside and renamed: a write that fails leaves the old file whole.
    if (FileResult r = factio::write_file_replacing(*file, bytes); !r) file_unwritable(*file, r);
    return true;
  }
  return false;
}
