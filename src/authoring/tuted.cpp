// The tutorial editor window: its menu, its toolbar, its events and closing.
#include <algorithm>

#include "authoring/edithlp.h"
#include "authoring/hyper.h"
#include "authoring/tutor.h"
#include "common/facts.h"
#include "kernel/message.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/helpwin.h"
#include "platform/hyperedit.h"
#include "platform/toolbar.h"
#include "platform/window.h"
#include "shell/buttonbar.h"
#include "shell/folders.h"
#include "shell/helpsvc.h"
#include "shell/modemenus.h"
#include "shell/setup.h"
#include "shell/text.h"
#include "shell/ui.h"
#include "workspace/drawing.h"
#include "workspace/editor.h"
#include "authoring/tables.h"

namespace authoring {

namespace {

// Read by focus_lost while quit_tutor sends the editor its last focus event. It replaces the
// question which window is active, because the editor may still be the active one at that moment.
bool g_closing = false;  // quit_tutor is destroying the editor

// One command of the editor, reachable by menu entry, toolbar button or both. An id of 0 means
// that there is no such way in. The key is also what callhelp looks up in the menu facts to find
// the command's help text.
struct Command {
  int menu_id, bar_id;
  const char* key;
  bool (*run)();
};

// Succeeds even with no editor registered; there is then no field to delete.
bool dellink_in_editor() {
  if (std::optional<Win> ed = w_handle_of(winname::tutorial_editor)) hyper_DeleteField(*ed);
  return true;
}
bool quit_command() { return quit_tutor(); }
bool bold() { return form("[B]", "[b]"); }
bool italic() { return form("[I]", "[i]"); }
bool underline() { return form("[U]", "[u]"); }

// In the order in which the ids are tried.
const std::vector<Command>& commands() {
  // Built on the first call and kept. The menu ids must agree with editmenu and the bar ids with
  // toolbar_tutorials. Buttons 200 and 201 have no row: they are toggles whose state is read when
  // needed, so command lets their events pass.
  static const std::vector<Command> table = {
      {5010, 0, "hlp_open", hlp_open},       {5017, 0, "project_open", project_open},
      {5014, 0, "project_new", project_new}, {5011, 0, "open_rtf", open_rtf},
      {5012, 180, "openpage", openpage},     {5013, 181, "savepage", file_save},
      {5015, 0, "delpage", delpage},         {5016, 0, "quit_tutor", quit_command},
      {6011, 191, "bold", bold},             {6012, 192, "italic", italic},
      {6013, 193, "underline", underline},   {6014, 0, "bitmap", bitmap},
      {6015, 190, "genlink", link},          {6016, 0, "link_extern", link_extern},
      {6017, 0, "dellink", dellink_in_editor}, {6018, 194, "compile_hlp", compile_hlp},
      {6020, 0, "compile_rtf", comp_rtf},    {6019, 0, "compsetup", comp_setup},
      {7011, 199, "helpfile", helped},       {0, 196, "startpage", startpage},
      {0, 197, "back", back},                {0, 198, "open_hlp", open_hlp},
  };
  return table;
}

// State of toolbar button 200: at 0 the next command shows its help instead of running, at 1
// commands run normally. None when the task window or the button's value cannot be had.
std::optional<int> toggle_state() {
  std::optional<Win> task = w_handle_of(winname::task);
  if (!task) return std::nullopt;
  std::optional<shell::ui::CtrlValue> v = shell::ui::toolbar_get(*task, 200);
  if (!v) return std::nullopt;
  return v->state;
}

// The focus may sit in the editor or in a child of it, so the search climbs the parents to the
// first hyper edit control. A bare caret, with both ends of the selection equal, does not count as
// selected.
bool text_selected() {
  Win w = win_GetFocus();
  for (Win p = w; p; p = win_GetParent(p))
    if (hyper_Is(p)) {
      const EditSel s = hyper_GetSelection(p);
      return s.from != s.to;
    }
  return false;
}

bool compiler_exists() { return !shell::help_compiler().empty(); }

// Swaps the task window's normal toolbar for the tutorial one. With no normal toolbar registered
// nothing happens, so a repeated focus event does not build a second bar.
void focus_gained() {
  std::optional<Win> bar = w_handle_of(winname::toolbar);
  if (!bar) return;
  // The handle leaves the table before the window is destroyed, so no lookup by name can return a
  // dead window.
  facts().window.w_handle.remove_all([](const fact::w_handle& h) { return h.name == winname::toolbar; });
  win_Destroy(*bar);
  std::optional<Win> task = w_handle_of(winname::task);
  if (!task) return;
  toolbar_tutorials(*task);
  std::optional<std::string> name = get_projname();
  authoring::helpwin_facts().clear();
  if (!name) return;
  win_SetText(*task, "RED-Izever - " + *name);
  clear_helpline();
}

// The reverse of focus_gained: removes the tutorial bar, then builds the project toolbar and
// restores the mode's title. True only when the whole swap was done.
bool focus_lost(Win editor) {
  Win active = g_closing ? w_handle_of(winname::task).value_or(0) : win_GetActiveWindow();
  if (active == editor) return false;
  // Only a window registered under another name causes the swap. If the active window is not in
  // the table, the tutorial bar stays.
  const auto* reg = facts().window.w_handle.find([&](const fact::w_handle& h) { return h.win == active && h.name != winname::tutorial_editor; });
  if (!reg) return false;
  std::optional<Win> tb = w_handle_of(winname::tutorial_bar);
  if (!tb) return false;
  facts().window.w_handle.remove_all([](const fact::w_handle& h) { return h.name == winname::tutorial_bar; });
  win_Destroy(*tb);
  std::optional<Win> task = w_handle_of(winname::task);
  if (!task) return false;
  shell::tb_project_toolbar_Create(*task);
  shell::ui::toolbar_resize(*task);
  win_SetText(*task, shell::transl(shell::mode().value_or(modename::full)));
  return true;
}

// Menu ids match with any modifier, bar ids only with e.mod 0. For example, 5012 from the menu and
// 180 from the toolbar both reach openpage. callhelp is asked first, and when it shows help the
// command itself does not run.
bool command(Win, const Event& e) {
  for (const Command& c : commands()) {
    const bool hit = (c.menu_id && e.id == c.menu_id) || (c.bar_id && e.id == c.bar_id && e.mod == 0);
    if (!hit) continue;
    // The event is the editor's whether the command went through or not: it
    // must not go on to the task window, where these ids mean other things.
    if (!callhelp(c.key)) c.run();
    return true;
  }
  return false;
}

}  // namespace

// Each entry's id must have its row in commands(), otherwise choosing it does nothing here. The
// ids 501, 601, 602, 701 and 6010 only head submenus.
Term editmenu() {
  using shell::menu_txt;
  auto t = [](int id, const char* key) { return menu_txt(id, shell::transl(key)); };
  const Term sep = shell::menu_separator();
  return shell::dyn_menu({
      menu_txt(501, shell::transl("file"),
               {t(5010, "hlp_open"), t(5017, "project_open"), t(5014, "project_new"), sep, t(5012, "openpage"),
                t(5013, "savepage"), t(5015, "delpage"), sep, t(5011, "open_rtf"), sep, t(5016, "quit_tutor")}),
      menu_txt(601, shell::transl("edit"),
               {menu_txt(6010, shell::transl("editfont"), {t(6011, "bold"), t(6012, "italic"), t(6013, "underline")}),
                t(6014, "bitmap"), sep, t(6015, "genlink"), t(6016, "link_extern"), t(6017, "dellink")}),
      menu_txt(602, shell::transl("compile"), {t(6018, "compile_hlp"), t(6020, "compile_rtf"), t(6019, "compsetup")}),
      menu_txt(701, shell::transl("help"), {t(7011, "helpfile")}),
  });
}

bool toolbar_tutorials(Win task) {
  auto tip = [](const char* key) { return shell::transl(key) + ";"; };
  const std::vector<shell::TbButton> buttons = {
      {181, false, 145, 144, 135, tip("savepage")},  {180, false, 157, 156, 135, tip("openpage")},
      {196, false, 112, 111, 135, tip("startpage")}, {197, false, 116, 115, 135, tip("back")},
      {190, false, 126, 125, 135, tip("genlink")},   {},
      {191, false, 124, 123, 135, tip("bold")},      {192, false, 122, 121, 135, tip("italic")},
      {193, false, 120, 119, 135, tip("underline")}, {194, false, 118, 117, 135, tip("compile")},
      {198, false, 110, 109, 135, tip("open_hlp")},  {},
      {201, true, 105, 106, 135, "diagnosis;"},      {},
      {200, true, 134, 133, 135, tip("int_hlp")},    {},
      {199, false, 171, 170, 135, tip("help")},
  };
  const int colour = shell::wincol(winname::toolbar).value_or(0x808080);
  Win bar = shell::ui::toolbar_buttons(task, colour, buttons);
  // Any earlier entry goes first, so the name leads to the new bar alone; focus_lost finds the bar
  // to destroy by this name.
  facts().window.w_handle.remove_all([](const fact::w_handle& h) { return h.name == winname::tutorial_bar; });
  facts().window.w_handle.add({winname::tutorial_bar, bar});
  shell::ui::toolbar_resize(task);
  return true;
}

// In help state 0 every entry handled here is enabled, so that help can be asked even for a
// command that could not run now. In state 1, with text selected but no compiler, 6015 and 6016
// are enabled while 6011 to 6014 and 6018 to 6020 are greyed.
void initmenu(Win w, int state) {
  if (state != 0 && state != 1) return;
  const bool sel = state == 0 || text_selected();
  const bool comp = state == 0 || compiler_exists();
  for (int id : {6015, 6016}) shell::ui::menu_enable(w, id, sel);
  for (int id : {6014, 6018, 6019, 6020}) shell::ui::menu_enable(w, id, comp);
  for (int id : {6011, 6012, 6013}) shell::ui::menu_enable(w, id, sel && comp);
}

// True means that help was shown and the caller must not run the command. False covers a key
// without a menu fact, a missing task window, a toggle not at 0 and a help file that is not found.
bool callhelp(const std::string& key) {
  const auto* m = facts().language.menu.find([&](const fact::menu& f) { return f.key == key; });
  if (!m) return false;
  std::optional<Win> task = w_handle_of(winname::task);
  if (!task) return false;
  std::optional<int> state = toggle_state();
  if (!state || *state != 0) return false;
  // Help mode lasts for one command: the button goes back to 1 before the file is looked for, so
  // it is reset even when none is found.
  shell::ui::toolbar_set(*task, 200, {1, 1});
  std::optional<std::string> file = shell::find_helpfile("edhelp");
  if (!file) return false;
  vpi_ShowHelpKeyWord(*file, m->help_key);
  shell::find_key(key, m->help_key);
  return true;
}

bool helped() { return shell::helpfile_open("edhelp"); }

// True when the editor is closed or there was nothing to close; false leaves everything as it was.
bool quit_tutor() {
  std::optional<Win> ed = w_handle_of(winname::tutorial_editor);
  if (!textfile() || !ed) return true;
  // A changed page that the author chose to save and that could not be
  // written keeps the editor open with it: nothing else changes.
  if (!checktut("editor_stays")) return false;
  facts().window.w_handle.remove_all([&](const fact::w_handle& h) { return h.name == winname::tutorial_editor; });
  g_closing = true;
  // Runs the e_losefocus branch of tut_win_eh, which swaps the toolbars while the editor window
  // still exists. The flag has effect only for what is handled before this call returns.
  win_SendEvent(*ed, ev::focus(false));
  g_closing = false;
  win_Destroy(*ed);
  reset_win();
  authoring::textfile_facts().clear();
  shell::make_current(shell::workpath());
  // Set here as well, because focus_lost can return before it reaches the title.
  if (std::optional<Win> task = w_handle_of(winname::task)) win_SetText(*task, shell::transl(shell::mode().value_or(modename::full)));
  return true;
}

// True tells the sender that the event is dealt with.
bool tut_win_eh(Win w, const Event& e) {
  switch (e.type) {
    case e_user: return e.id == kHyperFieldDbl && display_link(e.text);
    case e_size: shell::ui::toolbar_resize(w); return true;
    case e_getfocus: focus_gained(); return true;
    case e_losefocus:
      if (take_stop_change_toolbar()) return true;
      return focus_lost(w);
    // Consumed whatever the answer, so the window goes only through quit_tutor, which may still
    // refuse when the page could not be saved.
    case e_closerequest: {
      std::optional<int> answer = auswahl(1060, "", {}, {"no", "yes", ""});
      if (answer && *answer == 1) quit_tutor();
      return true;
    }
    case e_char:
      if (e.key == k_f1) return helped();
      if (e.key == k_f2) return file_save();
      if (e.key == 11) return runChar(11);
      return false;
    case e_initmenu: {
      std::optional<int> state = toggle_state();
      if (!state) return false;
      initmenu(w, *state);
      return true;
    }
    case e_menu:
      if (e.id == 101) {
        if (callhelp("rearrange")) return true;
        window_rearrang();
        return true;
      }
      if (command(w, e)) return true;
      // Popup entries are numbered from kPopupFirst, the base given to set_menu_popup below, and
      // handed on counted from 100: kPopupFirst + 2 becomes 102.
      if (e.id >= kPopupFirst && e.id <= kPopupLast) {
        exe_menu_popup(w, e.id - kPopupFirst + 100);
        return true;
      }
      return false;
    case e_mousedown: return e.mod == mod_none && e.button == mouse_right && set_menu_popup(w, kPopupFirst);
    default: return false;
  }
}

}  // namespace authoring
