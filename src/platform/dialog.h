// Dialogs: dynamic dialogs built from a list of control descriptions, the
// controls by id, list boxes, the common boxes (message box, ask, note) and
// the common dialogs (file names, colour, font).
//
// Dialog rectangles are in dialog units of the dialog font (x in quarters of
// the average character width, y in eighths of the character height). A dialog's
// own rectangle is its client area, relative to the top left corner of the
// parent's client area; a control's rectangle is relative to the dialog's
// client area. A modal dialog's creation returns when it has been destroyed.
//
// Inside a dialog, a push button sends e_control(id) to the dialog's handler;
// Enter sends the control event of the default button (unless the focused
// edit field takes Enter), Esc sends e_control(2), the close box
// e_closerequest. Not taken by the handler, control 1 and 2 and the close
// request destroy the dialog.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/window.h"

enum CtlKind : int {
  wc_pushbutton = 1,
  wc_checkbox = 2,
  wc_radiobutton = 3,
  wc_groupbox = 4,
  wc_text = 5,       // static text
  wc_edit = 6,       // edit field, single or several lines (ctl_multiline)
  wc_lbox = 7,       // list box
  wc_lboxbutton = 8, // drop-down list (combo box without edit)
  wc_lboxedit = 9,   // combo box with edit field
};

enum : unsigned {
  ctl_default = 1u << 0,      // the default push button
  ctl_group = 1u << 1,
  ctl_tabstop = 1u << 2,
  ctl_hidden = 1u << 3,
  ctl_disabled = 1u << 4,
  ctl_checked = 1u << 5,
  ctl_multisel = 1u << 6,     // list box: several entries, each click toggles one
  ctl_sort = 1u << 7,
  ctl_vscroll = 1u << 8,
  ctl_hscroll = 1u << 9,
  ctl_multiline = 1u << 10,
  ctl_wantreturn = 1u << 11,  // Enter starts a new line instead of pressing the default button
  ctl_readonly = 1u << 12,
  ctl_autohscroll = 1u << 13,
  ctl_autovscroll = 1u << 14,
  ctl_leftalign = 1u << 15,
  ctl_centeralign = 1u << 16,
  ctl_rightalign = 1u << 17,
  ctl_password = 1u << 18,
  ctl_nointegralheight = 1u << 19,
  ctl_pixels = 1u << 20,      // win_CreateControl: the rectangle is in pixels, not dialog units
};

struct CtlDef {
  int kind = wc_text;
  Rct rect;                   // dialog units
  std::string text;
  int id = 0;
  unsigned flags = 0;
};

struct DlgDef {
  int type = w_modal;         // w_modal or w_modeless
  Rct rect;                   // dialog units, the client area
  std::string title;
  unsigned flags = wsf_titlebar | wsf_close;  // wsf_sizeborder for a sizeable dialog
};

Win win_CreateDynDialog(Win parent, const DlgDef& dlg, const std::vector<CtlDef>& ctls, EventHandler handler,
                        std::int64_t data = 0);
// A control on any window (rectangle in dialog units, or pixels with ctl_pixels);
// its notifications arrive as e_control at the window's handler.
Win win_CreateControl(Win parent, const CtlDef& def);
Win win_GetCtlHandle(Win dlg, int id);  // 0 when no such control
int win_GetCtlId(Win ctl);

// Controls (text and focus also through win_SetText / win_GetText / win_SetFocus).
void win_SelectText(Win edit, int from, int to);   // 0-based, to exclusive; to -1 = the end
void win_Check(Win ctl, bool on);
bool win_IsChecked(Win ctl);

// List boxes (and the list of combo boxes). Indices are 0-based; -1 is none.
void lbox_Add(Win lb, const std::string& s, int at = -1);  // at -1: at the end
void lbox_AddList(Win lb, const std::vector<std::string>& items);
void lbox_Delete(Win lb, int index);
void lbox_Clear(Win lb);
int lbox_CountAll(Win lb);
std::string lbox_GetItem(Win lb, int index);
// The selected entries, in list order, with their indices.
struct LboxSel {
  std::vector<std::string> items;
  std::vector<int> indices;
};
LboxSel lbox_GetSel(Win lb);
int lbox_GetSelIndex(Win lb);   // the first selected entry, -1 none
// Sets the selection state of an entry: in a single-selection list "on" makes
// it the selected entry (index -1: none), "off" deselects it.
void lbox_SetSel(Win lb, int index, bool on);

// ---- common boxes --------------------------------------------------------
enum : int { mesbox_iconinfo = 0, mesbox_iconquestion = 1, mesbox_iconexclamation = 2, mesbox_iconerror = 3 };
enum : int { mesbox_buttonsok = 0, mesbox_buttonsokcancel = 1, mesbox_buttonsyesno = 2, mesbox_buttonsyesnocancel = 3 };
enum : int { mesbox_defaultfirst = 0, mesbox_defaultsecond = 1, mesbox_defaultthird = 2 };
enum : int { mesbox_suspendtask = 0, mesbox_suspendapplication = 1, mesbox_suspendsystem = 2 };
// Returns the 0-based index of the pressed button; Esc and the close box give
// the last button, the safe answer (No, Cancel; OK when it is the only one).
int dlg_MessageBox(const std::string& title, const std::string& text, int icon = mesbox_iconexclamation,
                   int buttons = mesbox_buttonsok, int default_button = mesbox_defaultfirst,
                   int modality = mesbox_suspendtask);
// Up to three buttons stacked on the right in list order, the one at list
// position DEFAULT_BUTTON the default (the first when that one is hidden); an
// empty text hides its button, texts after the third are ignored. Returns the
// pressed button's 0-based list position; Esc gives the position of the last
// button shown, the close box DISMISS, the list position of the safe answer
// (when that button is not shown, and by default: as Esc). With DISMISS
// ask_unanswered, the close box and Esc give -1: the box was left without an
// answer.
inline constexpr int ask_unanswered = -2;
int dlg_Ask(const std::string& title, const std::string& text, const std::vector<std::string>& buttons,
            int dismiss = -1, int default_button = 0, int icon = mesbox_iconquestion);
// Information note with an OK button; an empty title gives "Note".
void dlg_Note(const std::string& title, const std::string& text);
void dlg_Note(const std::string& text);
void dlg_Error(const std::string& text);  // titled "Error"

// ---- common dialogs ------------------------------------------------------
struct FileFilter {
  std::string name;  // shown
  std::string mask;  // "*.PCT"
};
// fdf_newname: an open dialog in which a name that does not exist yet may be
// typed (a file about to be made); otherwise an open dialog takes existing files.
enum : unsigned { fdf_mustexist = 1u << 0, fdf_pathmustexist = 1u << 1, fdf_changedir = 1u << 2, fdf_newname = 1u << 3 };
// Open (save false) or save dialog. Returns the full path; nullopt on cancel.
// A typed name whose file name (not its folder) has no point gets the chosen
// filter's extension. Save asks before an existing file is overwritten, about
// the final name. An empty start folder means the current folder.
std::optional<std::string> dlg_GetFileName(bool save, const std::string& title, const std::vector<FileFilter>& filters,
                                           int filter_index, const std::string& start_folder,
                                           const std::string& proposed_name, unsigned flags = 0);
// A folder dialog: the chosen folder's full path, which need not exist yet (a
// typed name is taken in the start folder); nullopt on cancel. An empty start
// folder means the current folder.
std::optional<std::string> dlg_GetFolderName(const std::string& title, const std::string& start_folder);
std::optional<int> dlg_ChooseColor(int colour);
std::optional<Font> dlg_ChooseFont(const Font& font);
