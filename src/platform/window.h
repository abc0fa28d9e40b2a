// Windows of the windowing layer: the multiple-document task window, its
// document windows, child windows, and the services bound to windows (focus,
// mouse capture, cursors, timers, the event loop and the 10-ms sleep).
//
// A window is known by its handle (Win, never 0 for an open window) and has one
// event handler. Handles are not reused while the program runs, so a stale
// handle is simply "no window": operations on it do nothing and report failure.
// Rectangles are (left, top, right, bottom). Document windows of the task
// window are placed in the task window's client coordinates; child windows in
// their parent's client coordinates.
#pragma once

#include <cstdint>
#include <string>

#include "common/term.h"
#include "platform/events.h"

enum WinType : int {
  w_task = 1,       // the multiple-document frame (one at a time)
  w_toplevel = 2,   // a document window inside the task window (or a top-level window without one)
  w_child = 3,      // a child window inside its parent's client area
  w_modal = 4,      // a modal dialog (win_CreateDynDialog)
  w_modeless = 5,   // a modeless dialog
  w_control = 6,    // a control of a dialog or window
  w_toolbar = 7,    // a bar of the toolbar package
  w_print = 8,      // the drawing window of a print job
  w_picture = 9,    // reserved
};

// Window style flags (bits).
enum : unsigned {
  wsf_titlebar = 1u << 0,
  wsf_close = 1u << 1,
  wsf_maximize = 1u << 2,
  wsf_minimize = 1u << 3,
  wsf_sizeborder = 1u << 4,
  wsf_thinborder = 1u << 5,
  wsf_maximized = 1u << 6,
  wsf_minimized = 1u << 7,
  wsf_invisible = 1u << 8,
  wsf_disabled = 1u << 9,
  wsf_vscroll = 1u << 10,
  wsf_hscroll = 1u << 11,
  wsf_clipchildren = 1u << 12,
  wsf_clipsiblings = 1u << 13,
  wsf_topmost = 1u << 14,   // a document window that stays above the others, as a window of its own would
  wsf_centred = 1u << 15,   // a dialog: opens centred over its owner's client area, whatever its rect's place
};

// ---- start-up and the event loop ----------------------------------------
// Start-up attributes: 10002 multiple-document frame, 10006 3-D controls,
// 10004 the height reserved at the top of the task window's client area.
void vpi_SetAttrVal(int attr, std::int64_t value);
std::int64_t vpi_GetAttrVal(int attr);
// Creates the task window (with the menu term dyn_menu(...) or no_menu, the
// title, the handler), delivers its e_create and shows it. Returns its handle.
Win vpi_CreateTaskWin(unsigned flags, EventHandler handler, const Term& menu, const std::string& name,
                      const std::string& title);
// Runs the message loop until the task window is destroyed.
int vpi_Run();
// Creates the task window and runs the loop until it is destroyed.
int vpi_Init(unsigned flags, EventHandler handler, const Term& menu, const std::string& name, const std::string& title);
Win vpi_GetTaskWin();  // 0 when there is none
// Runs the pending events (tests; long runs must not call it: see vpi_Sleep).
void vpi_ProcessEvents();
// The 10-ms sleep of long runs: processes no window message and runs no
// handler, but copies the changed backing images and the bars to the screen.
void vpi_Sleep(int units10ms);
// The error trap of events that come from the user: an exception that escapes a
// handler abandons the event and is reported here (default: the box "Program
// Error" with the exception's text). The shell may install its own reporter.
void vpi_SetErrorReporter(std::function<void(const std::string&)> reporter);
void vpi_ReportError(const std::string& text);

// ---- windows ------------------------------------------------------------
// Creates a window and delivers e_create (with data) before it returns.
// w_toplevel with the task window as parent: a document window of the frame.
// w_child: a child inside Parent's client area at Rect.
Win win_Create(WinType type, Rct rect, const std::string& title, Win parent, unsigned flags, EventHandler handler,
               std::int64_t data = 0);
// Destroys the window and its children: each gets e_destroy, then its handle
// is invalid. Safe inside the window's own handler. Destroying the task window
// ends vpi_Run.
void win_Destroy(Win w);
bool win_IsValid(Win w);
WinType win_GetType(Win w);  // 0 cast for a stale handle

void win_SetHandler(Win w, EventHandler handler);
EventHandler win_GetHandler(Win w);
// Runs the window's handler (and, when it does not take the event, the default
// processing) before it returns. Answers whether the handler took the event.
bool win_SendEvent(Win w, const Event& e);
// Queues the event; it is delivered by the event loop.
void win_PostEvent(Win w, const Event& e);

Win win_GetParent(Win w);
std::int64_t win_GetData(Win w);

void win_SetText(Win w, const std::string& text);  // title, or a control's text
std::string win_GetText(Win w);

Rct win_GetClientRect(Win w);  // (0, 0, width, height)
Rct win_GetOuterRect(Win w);   // in the parent's client coordinates (document windows: the task window's)
// The width, in logical pixels, of the screen that holds the window (the
// primary screen for a stale handle); 0 without any screen.
int win_GetScreenWidth(Win w);
void win_Move(Win w, Rct rect);  // outer rectangle, coordinates as win_GetOuterRect
void win_BringToTop(Win w);
// Window states: show/hide, enable/disable, maximize/minimize/restore.
enum : int { wsf_show = 1, wsf_hide = 2, wsf_enable = 3, wsf_disable = 4, wsf_max = 5, wsf_min = 6, wsf_restore = 7 };
void win_SetState(Win w, int state);
bool win_IsVisible(Win w);
bool win_IsEnabled(Win w);
void win_EnableWindow(Win w, bool on);

void win_SetFocus(Win w);
Win win_GetFocus();          // the window or control with the keyboard focus
Win win_GetActiveWindow();   // the active document window, else the active dialog, else the task window

// Repaint: win_Invalidate asks for an e_update (delivered by the event loop);
// win_Update copies the window's backing image to the screen now.
void win_Invalidate(Win w);
void win_Update(Win w);

// Mouse capture: all mouse events go to the window until released. A modal
// dialog opened meanwhile releases the capture and takes it back when it closes.
void win_CaptureMouse(Win w);
void win_ReleaseMouse();
Win win_GetCapture();

// Cursors.
enum : int { crs_arrow = 1, crs_cross = 2, crs_wait = 3, crs_ibeam = 4, crs_hand = 5, crs_sizeall = 6, crs_help = 7, crs_invisible = 8 };
void cursor_Set(Win w, int cursor);
int cursor_Get(Win w);
void cursor_SetWait();   // the wait cursor over the whole program until cursor_Restore
void cursor_Restore();
// The wait cursor for as long as the guard lives, off on every way out;
// off() and on() lift and bring it back in between (a dialog shown meanwhile).
class WaitCursor {
 public:
  WaitCursor() { on(); }
  ~WaitCursor() { off(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  void on() {
    if (!shown_) cursor_SetWait();
    shown_ = true;
  }
  void off() {
    if (shown_) cursor_Restore();
    shown_ = false;
  }

 private:
  bool shown_ = false;
};

// Timers: e_timer(id) arrives at the window every interval until killed.
int timer_Set(Win w, int interval_ms);
void timer_Kill(int id);

// Rectangles.
inline bool rect_PntInside(Rct r, Pnt p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }
