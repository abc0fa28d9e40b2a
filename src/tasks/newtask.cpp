// The task-figure window and the givens window.

#include "tasks/newtask.h"

#include "kernel/drawmod.h"
#include "kernel/language.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/dialog.h"
#include "platform/toolbar.h"
#include "platform/window.h"
#include "kernel/hooks.h"
#include "shell/commands.h"
#include "shell/setup.h"
#include "workspace/drawing.h"
#include "workspace/objcmd.h"
#include "tasks/tables.h"
#include "tasks/taskhooks.h"

namespace tasks {

namespace {

bool mode_is(const char* m) { return shell::mode() == m; }

// Any entry under the same name is dropped first, so a window opened a second time replaces its
// old handle and lookups by name find the new one. Both windows call this on their create event.
void register_window(const std::string& name, Win w) {
  auto& h = facts().window.w_handle;
  h.remove_all([&](const fact::w_handle& f) { return f.name == name; });
  h.add({name, w});
}

// Keeps one rectangle per name, as register_window does for handles. The creators call it only
// after win_Create has succeeded, so a failed creation leaves the earlier rectangle in place.
void remember_rect(const std::string& name, Win w, Rct r) {
  auto& rects = facts().window.w_rect;
  rects.remove_all([&](const fact::w_rect& f) { return f.name == name; });
  rects.add({name, w, r});
}

// Returns 0 when the givens window is unknown or no longer valid. Callers take 0 as "no list" and
// then work on the given facts alone.
Win givens_list() {
  auto w = w_handle_of(winname::givens);
  if (!w || !win_IsValid(*w)) return 0;
  return win_GetCtlHandle(*w, id_givens);
}

// Without a valid task window the layout falls back to 640 by 480, so the two rectangle functions
// still get usable numbers.
Rct task_client() {
  auto t = w_handle_of(winname::task);
  return t && win_IsValid(*t) ? win_GetClientRect(*t) : Rct{0, 0, 640, 480};
}

// The event counts as handled even when there is no parent to receive it.
bool send_on(Win w, const Event& e) {
  if (Win parent = win_GetParent(w)) win_SendEvent(parent, e);
  return true;
}

// Switched off while the task figure has the focus and on again when it loses it; without a valid
// task window nothing happens.
void program_button(bool enabled) {
  auto t = w_handle_of(winname::task);
  if (t && win_IsValid(*t)) toolbar_SetValue(*t, 163, ctrl_value(enabled ? 1 : 0, 1));
}

// The drawing context must be the task figure before the dialog opens, because get_relation may go
// straight on to pointing, which looks up its points in the current picture.
bool enter_relation() {
  change_DrawWin(winname::drawing, winname::task_figure);
  return get_relation(109, 29, "printgiven");
}

struct GivensCtl {
  int kind, id;
  unsigned flags;
  const char* text_key;  // empty: no text; "?" shown as it stands
};
const GivensCtl kGivensCtls[] = {
    {wc_lbox, id_givens, ctl_multisel | ctl_vscroll | ctl_tabstop | ctl_group, ""},
    {wc_pushbutton, id_enter, ctl_default, "enter"},
    {wc_pushbutton, id_givens_help, ctl_default, "?"},
    {wc_pushbutton, id_remove, 0, "remove"},
};

// The places of the controls in the givens window's client rectangle C.
Rct givens_ctl_rect(int id, Rct c) {
  // The three buttons share the bottom strip around the middle. For a client area from 0 to 200
  // half is 100, so Enter spans 1 to 84, the help button 89 to 109 and Remove 114 to 197. The list
  // ends 25 pixels above the bottom, 2 above the buttons.
  const int half = (c.right - c.left) / 2;
  switch (id) {
    case id_givens: return Rct{c.left + 3, c.top + 10, c.right - 3, c.bottom - 25};
    case id_enter: return Rct{c.left + 1, c.bottom - 23, half - 16, c.bottom - 2};
    case id_givens_help: return Rct{half - 11, c.bottom - 23, half + 9, c.bottom - 2};
    default: return Rct{half + 14, c.bottom - 23, c.right - 3, c.bottom - 2};
  }
}

void create_givens_controls(Win w) {
  const Rct c = win_GetClientRect(w);
  // In the two tutor modes the buttons are created hidden rather than left out, so their ids still
  // have controls behind them; the list is shown in every mode.
  const bool shown = !(mode_is(modename::proof_tutor) || mode_is(modename::construction_tutor));
  for (const GivensCtl& g : kGivensCtls) {
    const std::string key = g.text_key;
    // Only real language keys go through transl; the empty text and "?" are used unchanged.
    const std::string text = key.empty() || key == "?" ? key : transl(key);
    const unsigned hidden = g.kind == wc_pushbutton && !shown ? ctl_hidden : 0u;
    win_CreateControl(w, {g.kind, givens_ctl_rect(g.id, c), text, g.id, ctl_pixels | g.flags | hidden});
  }
}

// The window's client area is settled once it is shown: the controls are put in their places.
void place_givens_controls(Win w) {
  const Rct c = win_GetClientRect(w);
  for (const GivensCtl& g : kGivensCtls)
    if (Win ctl = win_GetCtlHandle(w, g.id)) win_Move(ctl, givens_ctl_rect(g.id, c));
}

}  // namespace

// For a client area of 640 by 480 this gives left 5, top 247, right 158, bottom 426: the lower
// part of the left quarter, below the rectangle of konfig_rct.
Rct aufgabe_rct(Rct c) {
  return Rct{c.left + 5, (c.bottom - c.top) / 2 + 7, (c.right - c.left) / 4 - 2, c.bottom - 54};
}

// For 640 by 480 this gives left 5, top 21, right 158, bottom 226, which leaves 21 pixels before
// the task figure starts at 247. Change the two functions together, or the windows may overlap.
Rct konfig_rct(Rct c) {
  return Rct{c.left + 5, c.top + 21, (c.right - c.left) / 4 - 2, (c.bottom - c.top) / 2 - 14};
}

bool win_aufgabe_Create(Win parent) {
  const Rct r = aufgabe_rct(task_client());
  Win w = win_Create(w_toplevel, r, transl("planfigur"), parent, wsf_titlebar, win_aufgabe_eh);
  if (!w) return false;
  // Outside the expert mode the figure takes no input of its own; runmp enables it when points
  // have to be picked.
  if (!mode_is(modename::expert)) win_EnableWindow(w, false);
  remember_rect(winname::task_figure, w, r);
  return true;
}

bool win_konfiguration_Create(Win parent) {
  const Rct r = konfig_rct(task_client());
  Win w = win_Create(w_toplevel, r, transl("relations"), parent, wsf_titlebar, win_konfiguration_eh);
  if (!w) return false;
  if (mode_is(modename::construction_tutor)) win_EnableWindow(w, false);
  // The create event has already made the controls, from the client area as it was then, so here
  // they only need moving.
  place_givens_controls(w);
  remember_rect(winname::givens, w, r);
  return true;
}

bool win_aufgabe_eh(Win w, const Event& e) {
  auto& ses = facts().session;
  switch (e.type) {
    case e_create: register_window(winname::task_figure, w); return true;
    case e_menu:
      if (e.id == 101) {
        window_rearrang();
        return true;
      }
      return send_on(w, e);
    case e_getfocus:
      program_button(false);
      change_DrawWin(winname::drawing, winname::task_figure);
      return true;
    case e_losefocus:
      program_button(true);
      // The same switch: the task figure stays loaded while a dialog or the givens window has the focus.
      change_DrawWin(winname::drawing, winname::task_figure);
      return true;
    case e_update:
      // A repaint can arrive while the main drawing is the current context. The context is then
      // switched for the output and switched back, so that the code interrupted by the repaint
      // goes on drawing where it did before.
      if (draw_context() == std::optional<std::string>(winname::drawing)) {
        change_DrawWin(winname::drawing, winname::task_figure);
        bildausgabe();
        change_DrawWin(winname::task_figure, winname::drawing);
      } else {
        bildausgabe();
      }
      return true;
    case e_char: runChar(e.key); return true;
    case e_mousedown:
      if (e.mod == mod_shift) {
        selectObj(w, e.pnt);
        return true;
      }
      // With a selection present, a plain press only clears it and is not passed to mouseEv as
      // "down"; the next press acts on the figure again.
      if (!ses.selected.empty()) {
        ses.selected.clear();
        bildausgabe();
        return true;
      }
      mouseEv(w, "down", e.pnt, static_cast<std::int16_t>(e.button));
      return true;
    case e_mouseup: mouseEv(w, "up", e.pnt, static_cast<std::int16_t>(e.button)); return true;
    case e_mousemove: mouseEv(w, "move", e.pnt, static_cast<std::int16_t>(e.button)); return true;
    default: return false;
  }
}

bool win_konfiguration_eh(Win w, const Event& e) {
  switch (e.type) {
    case e_create:
      register_window(winname::givens, w);
      create_givens_controls(w);
      return true;
    case e_menu:
      if (e.id == 101) {
        window_rearrang();
        return true;
      }
      return send_on(w, e);
    case e_update: clearWin(winname::givens); return true;
    case e_control:
      if (e.notify != cn_activated) return false;
      if (e.id == id_enter) {
        enter_relation();
        return true;
      }
      if (e.id == id_givens_help) {
        if (kernel_hooks().helpMp) kernel_hooks().helpMp(4011);
        return true;
      }
      if (e.id == id_remove) {
        if (del_listbox(win_GetCtlHandle(w, id_givens))) shell::set_task_changed();
        return true;
      }
      return false;
    case e_char:
      // Keys pressed with a modifier are reported as unhandled; plain Enter does the same as the
      // Enter button.
      if (e.mod != mod_none) return false;
      if (e.key == k_enter) {
        enter_relation();
        return true;
      }
      runChar(e.key);
      return true;
    default: return false;
  }
}

namespace {

// An equation whose value is the name "esc" (the entry was cancelled) or ""
// (nothing was entered) is no given.
bool no_given(const Term& relation) {
  if (!relation.is(at::equ, 2)) return false;
  std::string value;
  return so::match_n(relation[1], value) && (value == "esc" || value.empty());
}

// Adds the given and its line; the line's place in the list, or -1 without a list.
int add_given(const Term& relation, const std::string& text) {
  // The fact is stored before the list is looked up, so the given counts even while the givens
  // window is closed.
  tasks::taskgiven_facts().given.add({relation, text});
  Win lb = givens_list();
  if (!lb) return -1;
  lbox_Add(lb, text);
  return lbox_CountAll(lb) - 1;
}

// Selects line LAST and deselects it again, which leaves no line of those
// added selected; each selection makes the list lay its lines out anew.
void show_added_line(int last) {
  Win lb = givens_list();
  if (!lb || last < 0 || last >= lbox_CountAll(lb)) return;
  lbox_SetSel(lb, last, true);
  lbox_SetSel(lb, last, false);
}

}  // namespace

void printGiven(const Term& relation, const std::string& text) {
  if (no_given(relation)) return;
  show_added_line(add_given(relation, text));
}

void printGivens(const std::vector<Term>& relations, const std::function<std::string(const Term&)>& text_of) {
  int last = -1;
  for (const Term& r : relations) {
    // The text first: working it out may show a note, whose handlers run.
    const std::string text = text_of(r);
    if (no_given(r)) continue;
    // Skipped relations leave this index alone, so it names the last line really added; it stays
    // -1 for an empty input or one without any given.
    last = add_given(r, text);
  }
  show_added_line(last);
}

void konfig_clear() {
  if (Win lb = givens_list()) lbox_Clear(lb);
}

// Lines and facts are paired by their text, so of two givens with equal text the first fact found
// goes. A line without a fact ends the removal with false: that line stays, while those before it
// are already gone.
bool del_listbox(Win list) {
  if (!list) return false;
  std::vector<int> indices = lbox_GetSel(list).indices;
  while (!indices.empty()) {
    const int i = indices.front();
    indices.erase(indices.begin());
    const std::string text = lbox_GetItem(list, i);
    auto g = tasks::taskgiven_facts().given.remove_first([&](const fact::given& f) { return f.text == text; });
    if (!g) return false;
    if (task_hooks().drop_given_nodes) task_hooks().drop_given_nodes(g->rel);
    lbox_Delete(list, i);
    // Each deletion moves the later lines up by one. With 1, 3 and 4 selected, deleting 1 turns
    // the rest into 2 and 3, and deleting 2 turns the last into 2. This relies on the indices
    // being in ascending order.
    for (int& j : indices) --j;
  }
  return true;
}

}  // namespace tasks
