// The drawing window (winname::drawing) and its measuring strip (winname::measure).

#include "workspace/drawing.h"

#include <stdexcept>

#include "kernel/drawmod.h"
#include "kernel/measure.h"
#include "kernel/winutil.h"
#include "kernel/hooks.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/pens.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/msgboxes.h"
#include "platform/window.h"
#include "shell/commands.h"
#include "shell/drawtools.h"
#include "shell/shellhooks.h"
#include "shell/ui.h"
#include "workspace/editor.h"
#include "workspace/files.h"
#include "workspace/loci.h"
#include "workspace/objcmd.h"
#include "workspace/ownhandler.h"
#include "workspace/wshooks.h"

namespace {

// The names as they stood before an Alt-drag.
struct LetterState {
  // The checkbstate values of "capital_letters" and "lower_letters", in that order.
  int capital = 0, lower = 0;
};
// Holds a value only between letter_out and reset_letter; empty means there is nothing to restore.
std::optional<LetterState>& letterstate() {
  static std::optional<LetterState> s;
  return s;
}

bool mode_is(const char* m) {
  const fact::sys* s = facts().config.sys.get();
  return s && s->mode == m;
}

// An older row of the same name goes first, so a lookup by name finds the handle of the latest
// window.
void register_window(const std::string& name, Win w) {
  auto& h = facts().window.w_handle;
  h.remove_all([&](const fact::w_handle& f) { return f.name == name; });
  h.add({name, w});
}

// The run-time exit of Ctrl+C: abandons the event, which the event loop
// reports as it reports an error that escapes an event.
struct EventExit : std::runtime_error {
  EventExit() : std::runtime_error("exit(0)") {}
};

}  // namespace

// In the full mode the window opens maximized and without a close box; elsewhere it has one, but
// the handler answers a close request with a beep only.
void zeichnung_flags(std::string& title, unsigned& flags) {
  if (mode_is(modename::full)) {
    title = transl("noname");
    flags = wsf_titlebar | wsf_sizeborder | wsf_maximize | wsf_maximized | wsf_clipchildren;
  } else {
    title = transl("drawing");
    flags = wsf_titlebar | wsf_close | wsf_sizeborder | wsf_maximize | wsf_clipchildren;
  }
}

// Fails before a window exists when the "constrmenu" row is missing or window_RCT has no task
// window to measure.
bool win_zeichnung_Create(Win parent) {
  const fact::checkbstate* c =
      facts().config.checkbstate.find([](const fact::checkbstate& f) { return f.name == "constrmenu"; });
  if (!c) return false;
  // Copied out first, so that the value does not hang on a pointer into the table during the call
  // below.
  const int state = c->state;
  shell::set_Checkb("constrmenu", state);
  Rct rect;
  if (!window_RCT(rect)) return false;
  std::string title;
  unsigned flags = 0;
  zeichnung_flags(title, flags);
  Win w = win_Create(w_toplevel, rect, title, parent, flags, win_zeichnung_eh);
  if (!w) return false;
  auto& r = facts().window.w_rect;
  r.remove_all([](const fact::w_rect& f) { return f.name == winname::drawing; });
  r.add({winname::drawing, w, rect});
  show_held_notebook(w);  // a notebook open as the mode was reset
  return true;
}

// The rectangle here is provisional: the drawing window's e_size moves the strip to its top edge.
// The strip enters its own handle at e_create, which is how e_size finds it.
bool win_messen_Create(Win parent) {
  win_Create(w_child, Rct{93, 223, 629, 288}, "Messen", parent, wsf_thinborder | wsf_clipsiblings | wsf_clipchildren,
             win_messen_eh);
  return true;
}

// Switches both letter settings off for an Alt-drag. Without message 1002 or without both rows,
// the settings keep their values and nothing is remembered for reset_letter.
void letter_out() {
  auto text = message_text("z", 1002, {});
  if (!text) return;
  kurzanweisung(*text);
  auto& cb = facts().config.checkbstate;
  auto c = cb.remove_first([](const fact::checkbstate& f) { return f.name == "capital_letters"; });
  if (!c) return;
  auto l = cb.remove_first([](const fact::checkbstate& f) { return f.name == "lower_letters"; });
  if (!l) {
    cb.add(*c);  // nothing is taken out when the pair is not complete
    return;
  }
  // Remembered before the zero rows are added; from here on this is the one place that still has
  // the user's settings.
  letterstate() = LetterState{c->state, l->state};
  cb.add({"capital_letters", 0});
  cb.add({"lower_letters", 0});
}

// Runs at a mouse release whether or not Alt was held; without remembered settings it returns at
// once and leaves the help line alone.
void reset_letter() {
  auto s = letterstate();
  if (!s) return;
  letterstate().reset();
  clear_helpline();
  auto& cb = facts().config.checkbstate;
  cb.remove_all([](const fact::checkbstate& f) { return f.name == "capital_letters" || f.name == "lower_letters"; });
  cb.add({"capital_letters", s->capital});
  cb.add({"lower_letters", s->lower});
}

bool win_zeichnung_eh(Win w, const Event& e) {
  auto& ses = facts().session;
  switch (e.type) {
    case e_create:
      register_window(winname::drawing, w);
      win_messen_Create(w);
      return true;
    case e_size: {
      const fact::w_handle* strip =
          facts().window.w_handle.find([](const fact::w_handle& h) { return h.name == winname::measure; });
      if (strip) {
        // The strip spans the full client width and is 25 high: a client area of 0, 0, 800, 600
        // gives the strip 0, 0, 800, 25.
        Rct c = win_GetClientRect(w);
        win_Move(strip->win, Rct{c.left, c.top, c.right, c.top + 25});
        return true;
      }
      shell::ui::toolbar_resize(w);
      return true;
    }
    case e_update:
      clearWin(winname::drawing);
      bildausgabe();
      return true;
    case e_closerequest: shortbeep(); return true;
    case e_char:
      if (e.key == 3 && e.mod == mod_ctrl) {
        ui_tone(1000, 500);
        throw EventExit();
      }
      // Esc is passed on before the locus test, so it still gets through while a locus is running;
      // other keys are then swallowed.
      if (e.key == k_esc) return runChar(k_esc);
      if (loci_facts().locus_running.on()) return true;
      return runChar(e.key);
    case e_mousedown:
      if (loci_facts().locus_running.on()) return true;
      // Shift and Ctrl clicks are taken before the test below, which would otherwise clear the
      // selection they work on.
      if (e.mod == mod_shift) return selectObj(w, e.pnt);
      if (e.mod == mod_ctrl) return selectPoly(w, e.pnt);
      // This click only clears the selection. mouseEv gets no "down", so no drag begins and the
      // release that follows finds no vary_status.
      if (!ses.selected.empty()) {
        ses.selected.clear();
        bildausgabe();
        return true;
      }
      // An armed variation is dropped, but unlike in the measuring strip the same click goes on
      // and may start a drag.
      if (ses.vardif.get()) {
        ses.vardif.clear();
        zahlausgabe();
        clear_helpline();
      }
      // Both the screen flag and the letter settings last until the button is released, where
      // e_mouseup undoes them.
      if (e.mod == mod_alt) {
        ses.not_clear_screen.set({});
        letter_out();
      }
      return mouseEv(w, "down", e.pnt, e.button);
    case e_mouseup:
      if (!ses.selected.empty()) return false;
      ses.not_clear_screen.clear();
      reset_letter();
      return mouseEv(w, "up", e.pnt, e.button);
    case e_mousemove: return mouseEv(w, "move", e.pnt, e.button);
    // Parks the task figure and loads the drawing's construction. In the full mode, or when the
    // drawing is already the context, this changes nothing and succeeds.
    case e_getfocus: return change_DrawWin(winname::task_figure, winname::drawing);
    case e_menu:
      if (Win parent = win_GetParent(w)) win_SendEvent(parent, e);
      return true;
    default: return false;
  }
}

// ---- the measuring strip ----------------------------------------------------------

bool selgroesse(Pnt p, std::string& name, std::string& text) {
  // f.x and f.y are the left and right ends of a value on the strip, not a point. All bounds are
  // exclusive: with ends 10 and 60, a click at (11, 14) hits, while (10, 14) and (11, 15) miss. On
  // a miss, name and text stay as they were.
  const fact::groesse* g = facts().session.groesse.find(
      [&](const fact::groesse& f) { return f.x < p.x && p.x < f.y && 0 < p.y && p.y < 15; });
  if (!g) return false;
  name = g->name;
  text = g->text;
  return true;
}

namespace {
bool arm_variation(Win w, Pnt p) {
  std::string name, text;
  if (!selgroesse(p, name, text)) return false;
  if (!setSelect(w, name)) return false;
  // Only an object defined as zahl without arguments can be varied; a click on another value ends
  // here, already marked by setSelect.
  if (!facts().picture.obj.any([&](const fact::obj& o) { return o.name == name && o.def.is(at::zahl, 0); }))
    return false;
  // A cancelled question or an answer that is no number returns false with vardif still unset; the
  // caller then redraws the values.
  auto answer = anfrage(1210, transl("vary_rate"), 1210, {}, "");
  if (!answer) return false;
  auto step = read_real(*answer);
  if (!step) return false;
  anweisung(1270);
  // From now on the next plain click in the drawing window or any click in the strip disarms the
  // variation again.
  facts().session.vardif.set({name, *step});
  return true;
}
}  // namespace

bool win_messen_eh(Win w, const Event& e) {
  auto& ses = facts().session;
  switch (e.type) {
    case e_create: register_window(winname::measure, w); return true;
    case e_update: zahlausgabe(); return true;
    case e_destroy:
      // Without this row the drawing window's e_size no longer tries to move the destroyed strip
      // and resizes the toolbar instead.
      facts().window.w_handle.remove_all([](const fact::w_handle& h) { return h.name == winname::measure; });
      return true;
    case e_char: return runChar(e.key);
    case e_mousedown: {
      // Tested before the modifiers, so a click during an armed variation disarms it and does
      // nothing else.
      if (ses.vardif.get()) {
        ses.vardif.clear();
        zahlausgabe();
        clear_helpline();
        return true;
      }
      std::string name, text;
      // Shift toggles the value under the pointer in the selection. A Shift click that hits no
      // value falls through and is treated as a plain click.
      if (e.mod == mod_shift && selgroesse(e.pnt, name, text)) {
        if (is_selected(name)) {
          ses.selected.remove_first([&](const fact::selected& s) { return s.name == name; });
          resetSelect(w, name);
        } else {
          ses.selected.add({name});
          setSelect(w, name);
        }
        return true;
      }
      if (!ses.selected.empty()) {
        ses.selected.clear();
        bildausgabe();
        return true;
      }
      if (arm_variation(w, e.pnt)) return true;
      zahlausgabe();
      return true;
    }
    case e_menu:
      if (Win parent = win_GetParent(w)) win_SendEvent(parent, e);
      return true;
    default: return false;
  }
}

// ---- installation -------------------------------------------------------------------

void workspace_install() {
  // The kernel reaches these workspace functions through its hook table.
  kernel_hooks().runChar = runChar;
  kernel_hooks().prog_addLine = prog_addLine;
  using shell::add_command;
  add_command(1018, exittarvek);
  add_command(1021, [] { hideObj(); return true; });
  add_command(1022, [] { delhide(); return true; });
  // The third argument marks the task as changed; delall and dellast are added without it because
  // they call set_task_changed themselves.
  add_command(1023, [] { renameObj(); return true; }, shell::marks_task_changed);
  add_command(1027, [] { delObj(); return true; }, shell::marks_task_changed);
  add_command(1029, [] { hideName(); return true; });
  add_command(1041, run_prog);
  add_command(1043, [] { setlocus(); return true; });
  add_command(1060, [] { saveCfg(); return true; });
  add_command(3002, delall);
  add_command(3003, program);
  add_command(3004, notebook);
  add_command(3009, dellast);
  auto& h = shell::hooks();
  h.change_DrawWin = change_DrawWin;
  h.hold_notebook = hold_notebook;
  shell::add_window(winname::drawing, win_zeichnung_Create);
  // The replay and the region selection give the drawing window back its own handler.
  register_own_handler(winname::drawing, win_zeichnung_eh);
}
