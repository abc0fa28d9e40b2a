// Events of the windowing layer: what a window's handler receives.
//
// Every window has one handler. It answers true when it takes the event and
// false when it does not; the layer then applies its default processing
// (a close request destroys the window, a menu event of a document window goes
// on to its parent, an OK or cancel control of a dialog closes it, keys of an
// editor are typed, and so on). Event numbers, key codes, modifier and button
// values are those the rest of the program compares with.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/facts.h"  // Win, Pen, Brush, Rct

struct Pnt {
  int x = 0, y = 0;
  friend bool operator==(const Pnt&, const Pnt&) = default;
};

enum EventType : int {
  e_create = 1,
  e_destroy = 2,
  e_getfocus = 3,
  e_losefocus = 4,
  e_size = 5,
  e_move = 6,
  e_update = 7,
  e_closerequest = 9,
  e_mousedown = 10,
  e_mouseup = 11,
  e_mousedbl = 12,
  e_mousemove = 13,
  e_char = 14,
  e_keydown = 15,
  e_keyup = 16,
  e_menu = 19,
  e_initmenu = 20,
  e_control = 21,
  e_timer = 22,
  e_user = 28,
  e_endapplication = 29,
};

// Modifier state: one value, compared as a whole (Shift with Ctrl is 3).
enum : int { mod_none = 0, mod_shift = 1, mod_ctrl = 2, mod_alt = 4 };
// Mouse buttons. A move with no button held carries mouse_none.
enum : int { mouse_left = 0, mouse_right = 1, mouse_middle = 2, mouse_none = 3 };

// Key codes of e_char / e_keydown. Printable characters arrive as their
// character code, Ctrl with a letter as the control code (Ctrl+C 3, Ctrl+K 11).
enum : int {
  k_bs = 8,
  k_tab = 9,
  k_enter = 13,
  k_esc = 27,
  k_up = 301,
  k_down = 302,
  k_right = 303,
  k_left = 304,
  k_pgup = 305,
  k_pgdn = 306,
  k_home = 307,
  k_end = 308,
  k_ctrl_home = 309,
  k_ctrl_end = 310,
  k_ins = 311,
  k_del = 312,
  k_ctrl_left = 313,
  k_ctrl_right = 314,
  k_f1 = 331,  // F1 .. F15 are 331 .. 345
  k_f2 = 332,
  k_f3 = 333,
  k_f6 = 336,
};
inline constexpr int k_fkey(int n) { return 330 + n; }

// Notification codes of e_control: what happened to the control.
enum CtlNotify : int {
  cn_activated = 0,    // push button pressed (or Enter / Esc for the dialog's buttons), check/radio toggled
  cn_selchanged = 1,   // list box or combo box selection changed
  cn_dblclick = 2,     // list box entry double-clicked
  cn_modified = 3,     // the user changed an edit field's text
  cn_getfocus = 4,
  cn_losefocus = 5,
  cn_toolbar = 6,      // a toggle button of a button bar changed its state
};

struct Event {
  int type = 0;
  Pnt pnt;             // mouse events: client coordinates
  int mod = 0;         // mouse, key, menu events: modifier state (menu: the modifier field)
  int button = 0;      // mouse events
  int key = 0;         // e_char, e_keydown, e_keyup
  int id = 0;          // e_menu: command id; e_control: control id; e_timer: timer id; e_user: id
  int notify = 0;      // e_control: CtlNotify
  Win ctl = 0;         // e_control: the control's window (0 for toolbar buttons)
  int width = 0, height = 0;  // e_size: new client size
  std::int64_t data = 0;      // e_user, e_create: the creation or user data
  std::string text;           // e_user: data text
};

// The handler of a window: true = taken (the answer 0), false = not taken.
using EventHandler = std::function<bool(Win, const Event&)>;

// Builders of events, for sending them and for tests.
namespace ev {
inline Event make(int type) { Event e; e.type = type; return e; }
inline Event create(std::int64_t data = 0) { Event e = make(e_create); e.data = data; return e; }
inline Event destroy() { return make(e_destroy); }
inline Event update() { return make(e_update); }
inline Event closerequest() { return make(e_closerequest); }
inline Event size(int w, int h) { Event e = make(e_size); e.width = w; e.height = h; return e; }
inline Event move() { return make(e_move); }
inline Event mouse(int type, int x, int y, int mod = 0, int button = mouse_left) {
  Event e = make(type); e.pnt = {x, y}; e.mod = mod; e.button = button; return e;
}
inline Event mousedown(int x, int y, int mod = 0, int button = mouse_left) { return mouse(e_mousedown, x, y, mod, button); }
inline Event mouseup(int x, int y, int mod = 0, int button = mouse_left) { return mouse(e_mouseup, x, y, mod, button); }
inline Event mousemove(int x, int y, int mod = 0, int button = mouse_left) { return mouse(e_mousemove, x, y, mod, button); }
inline Event mousedbl(int x, int y, int mod = 0, int button = mouse_left) { return mouse(e_mousedbl, x, y, mod, button); }
inline Event chr(int key, int mod = 0) { Event e = make(e_char); e.key = key; e.mod = mod; return e; }
inline Event keydown(int key, int mod = 0) { Event e = make(e_keydown); e.key = key; e.mod = mod; return e; }
inline Event menu(int id, int mod = 0) { Event e = make(e_menu); e.id = id; e.mod = mod; return e; }
inline Event initmenu() { return make(e_initmenu); }
inline Event control(int id, int notify = cn_activated, Win ctl = 0) {
  Event e = make(e_control); e.id = id; e.notify = notify; e.ctl = ctl; return e;
}
inline Event timer(int id) { Event e = make(e_timer); e.id = id; return e; }
inline Event user(int id, std::int64_t data = 0, std::string text = {}) {
  Event e = make(e_user); e.id = id; e.data = data; e.text = std::move(text); return e;
}
inline Event endapplication() { return make(e_endapplication); }
inline Event focus(bool gained) { return make(gained ? e_getfocus : e_losefocus); }
}  // namespace ev
