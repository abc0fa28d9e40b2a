/*
 * Asks the user through dialogs laid out in code and hands the outcome back as strings. The two
 * modal dialogs share a scheme: the caller puts the default or the entries into a file-level
 * variable, the handler fills the controls from it on e_create and overwrites it with the outcome,
 * and the caller reads it after win_CreateDynDialog. This relies on the modal call returning only
 * once the dialog has closed. The modeless string list does not wait, so printing and starting the
 * prover run from its own handler.
 */
#include "kernel/dialogs.h"

#include <algorithm>
#include <map>

#include "common/facts.h"
#include "kernel/hooks.h"
#include "kernel/language.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/msgboxes.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/print.h"

namespace {

// ---- the question dialog ---------------------------------------------------

enum : int { id_ok = 1, id_cancel = 2, id_help = 3, id_answer = 181, id_prompt = 182 };

// The pending answer of the question dialog: the default before it opens,
// the outcome afterwards; nothing after the help button.
std::vector<std::string> stringretr;
// The help number of the latest question that had one.
int helpnr = 0;
// Set by the help button: the help to open once the dialog has gone.
bool help_pressed = false;

// Leaves exactly one pending answer, whatever was there before. Cancel and the close box also
// store a text, so an empty stringretr is left to mean that the help button was pressed.
void set_answer(std::string text) {
  stringretr.clear();
  stringretr.push_back(std::move(text));
}

bool anfrage_eh(Win dlg, const Event& e) {
  switch (e.type) {
    case e_create: {
      Win field = win_GetCtlHandle(dlg, id_answer);
      win_SetText(field, stringretr.empty() ? std::string() : stringretr.front());
      // The range from 0 to -1 covers the whole default, so the first key typed replaces it.
      win_SelectText(field, 0, -1);
      win_SetFocus(field);
      return true;
    }
    case e_control:
      if (e.id == id_ok) {
        set_answer(win_GetText(win_GetCtlHandle(dlg, id_answer)));
        win_Destroy(dlg);
        return true;
      }
      if (e.id == id_cancel) {
        set_answer("esc");
        win_Destroy(dlg);
        return true;
      }
      if (e.id == id_help) {
        stringretr.clear();
        help_pressed = true;
        win_Destroy(dlg);
        return true;
      }
      return false;
    case e_closerequest:
      set_answer("esc");
      win_Destroy(dlg);
      return true;
    default:
      return false;
  }
}

// Besides choosing the flags this stores the number that get_string later passes to the help. Zero
// leaves the earlier number standing, but the button that would use it is then hidden.
unsigned helpctlflags(int help_nr) {
  if (help_nr == 0) return ctl_hidden;
  helpnr = help_nr;
  return ctl_group | ctl_tabstop;
}

void anfrage_create(Win owner, std::string_view title, int x, int y, int w, int h, int help_nr, EditStyle style,
                    std::string_view prompt, std::string_view default_text) {
  const unsigned help_flags = helpctlflags(help_nr);
  const unsigned edit_flags = style == EditStyle::multi_line
                                  ? ctl_multiline | ctl_vscroll | ctl_wantreturn | ctl_autohscroll
                                  : ctl_autohscroll;
  // The default must be in place before the window is created, because e_create copies the front
  // entry into the field. Equal entries are removed first so that the default is not queued twice.
  std::erase(stringretr, std::string(default_text));
  stringretr.emplace_back(default_text);
  DlgDef dlg;
  dlg.type = w_modal;
  dlg.title = std::string(title);
  dlg.flags = wsf_titlebar | wsf_close;
  std::vector<CtlDef> ctls;
  if (style == EditStyle::single_line) {
    // A question of one line opens over the task window, its prompt beside
    // the field and the buttons below them: x and y are not used.
    w = std::max(w, 240);
    h = 48;
    dlg.flags |= wsf_centred;
    // At the least width of 240 the field runs from 122 to 232 and the buttons from 100 to 140,
    // 146 to 186 and 192 to 232. The prompt ends at 118, so a smaller width would eat into the
    // field alone.
    ctls = {
        {wc_text, Rct{8, 8, 118, 30}, std::string(prompt), id_prompt, ctl_leftalign},
        {wc_edit, Rct{122, 8, w - 8, 20}, "", id_answer, edit_flags},
        {wc_pushbutton, Rct{w - 140, h - 16, w - 100, h - 4}, "OK", id_ok, ctl_default | ctl_group | ctl_tabstop},
        {wc_pushbutton, Rct{w - 94, h - 16, w - 54, h - 4}, transl("cancel"), id_cancel, ctl_group | ctl_tabstop},
        {wc_pushbutton, Rct{w - 48, h - 16, w - 8, h - 4}, transl("help"), id_help, help_flags},
    };
  } else {
    // Several lines: the prompt above the field, the buttons beside it.
    ctls = {
        {wc_text, Rct{9, 3, w - 92, 13}, std::string(prompt), id_prompt, ctl_leftalign},
        {wc_edit, Rct{8, 15, w - 92, h - 4}, "", id_answer, edit_flags},
        {wc_pushbutton, Rct{w - 86, 15, w - 52, 27}, "OK", id_ok, ctl_default | ctl_group | ctl_tabstop},
        {wc_pushbutton, Rct{w - 86, 31, w - 52, 43}, transl("cancel"), id_cancel, ctl_group | ctl_tabstop},
        {wc_pushbutton, Rct{w - 86, 47, w - 52, 59}, transl("help"), id_help, help_flags},
    };
  }
  // Computed after the branches because the single-line layout may have changed w and h.
  dlg.rect = Rct{x, y, x + w, y + h};
  win_CreateDynDialog(owner, dlg, ctls, anfrage_eh);
}

// ---- the choice list --------------------------------------------------------

enum : int { id_list = 180 };

// Carries data both ways: before the dialog opens, the texts to show, and afterwards the chosen
// ones. The mode is the caller's single flag, 1 for one entry, and a position of -1 means that
// nothing is selected at the start.
struct WahlboxList {
  int mode = 0;
  std::vector<std::string> entries;
  int position = -1;
};
std::optional<WahlboxList> wahlboxlist;

// Up to 12 entries are all shown, more scroll in 10 rows; the list's frame
// takes half a row more.
int get_depth(int count) { return count <= 12 ? 8 * count + 28 : 108; }

// Checks both flags as well as translating them, so wahlbox can refuse a bad value before any
// dialog state is touched.
std::optional<unsigned> get_lbflags(int single, int sorted) {
  if ((single != 0 && single != 1) || (sorted != 0 && sorted != 1)) return std::nullopt;
  unsigned flags = ctl_vscroll | ctl_nointegralheight;
  if (single == 0) flags |= ctl_multisel;
  if (sorted == 1) flags |= ctl_sort;
  return flags;
}

// There are three outcomes: an index, -1 for no preselection, and no value when the wanted entry
// does not exist. Sorted lists get -1 because the list box orders its rows itself, and an index
// into entries would point at the wrong row.
std::optional<int> getselpos(std::string_view preselection, int sorted, const std::vector<std::string>& entries) {
  if (preselection.empty() || sorted == 1) return -1;
  auto it = std::find(entries.begin(), entries.end(), preselection);
  if (it == entries.end()) return std::nullopt;
  return static_cast<int>(it - entries.begin());
}

// The outcome overwrites the shown entries before the window goes, since wahlbox reads the same
// variable afterwards. Mode and position are no longer read at that point.
void wahlbox_result(std::vector<std::string> chosen, int position, Win dlg) {
  wahlboxlist = WahlboxList{0, std::move(chosen), position};
  win_Destroy(dlg);
}

bool dlg_wahlbox_eh(Win dlg, const Event& e) {
  switch (e.type) {
    case e_create: {
      Win lb = win_GetCtlHandle(dlg, id_list);
      win_SetFocus(lb);
      if (!wahlboxlist) return true;
      for (const auto& s : wahlboxlist->entries) lbox_Add(lb, s);
      if (wahlboxlist->position >= 0) lbox_SetSel(lb, wahlboxlist->position, wahlboxlist->mode == 1);
      return true;
    }
    case e_control:
      // A double click on an entry counts as OK.
      if (e.id == id_ok || (e.id == id_list && e.notify == cn_dblclick)) {
        wahlbox_result(lbox_GetSel(win_GetCtlHandle(dlg, id_list)).items, 0, dlg);
        return true;
      }
      if (e.id == id_cancel) {
        wahlbox_result({"esc"}, 0, dlg);
        return true;
      }
      return false;
    case e_closerequest:
      wahlbox_result({"esc"}, -1, dlg);
      return true;
    default:
      return false;
  }
}

// ---- the string list ----------------------------------------------------------

enum : int { id_text = 200, id_print = 201 };

// Only the latest list is held, even when several windows are open, so the print button of an
// older window prints the newest strings. The title key of each window is kept apart in
// stringlist_keys for that reason.
struct HeldText {
  std::string title_key;
  std::vector<std::string> strings;
};
std::optional<HeldText> text;
// The title key of each open string list.
std::map<Win, std::string> stringlist_keys;

// Stretches the text field from (5, 50) to the lower right corner of the window. It runs on
// creation too, so the rectangle in the control description is replaced at once.
void adjust_rct(Win dlg) {
  Rct client = win_GetClientRect(dlg);
  Win field = win_GetCtlHandle(dlg, id_text);
  if (field) win_Move(field, Rct{5, 50, client.right, client.bottom});
}

void execute_ok(const std::string& title_key) {
  if (title_key == "consequences") call_prove_rels();
}

bool dlg_stringlist_eh(Win dlg, const Event& e) {
  switch (e.type) {
    case e_create:
      adjust_rct(dlg);
      win_SetText(win_GetCtlHandle(dlg, id_text), text ? concatReturn(text->strings) : std::string());
      return true;
    case e_size:
    case e_move:
      adjust_rct(dlg);
      return true;
    // Dropping the key here covers every way of closing, and a later window that gets the same
    // handle cannot inherit it.
    case e_destroy:
      stringlist_keys.erase(dlg);
      return false;
    case e_control:
      if (e.id == id_ok) {
        // The dialog's own title key decides, so that the OK of a proof
        // never starts the prover because a list of consequences came later.
        const std::string key = stringlist_keys[dlg];
        // The key has to be copied before this call, because e_destroy erases its entry in the
        // map.
        win_Destroy(dlg);
        if (text) {
          // Cleared before the follow-up: if the prover opens a new string list, clearing
          // afterwards would wipe the text of that list.
          text.reset();
          execute_ok(key);
        }
        return true;
      }
      if (e.id == id_print) {
        // Hands over a copy because print_list works on a reference; if text were replaced or
        // cleared while the print setup is open, the strings would vanish under it.
        if (text) print_list(std::vector<std::string>(text->strings));
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace

std::optional<std::string> get_string(std::string_view title, int x, int y, int w, int h, int help_nr,
                                      EditStyle style, std::string_view prompt, std::string_view default_text) {
  // Without a registered task window the dialog has no owner.
  const Win owner = ui_window(winname::task);
  help_pressed = false;
  anfrage_create(owner, title, x, y, w, h, help_nr, style, prompt, default_text);
  // No answer means the help button ended the dialog. The help is opened only here, when the modal
  // window no longer stands in front of it.
  if (stringretr.empty()) {
    if (help_pressed) {
      help_pressed = false;
      call_helpMp(helpnr);
    }
    return std::nullopt;
  }
  std::string answer = stringretr.front();
  // Taking the answer out leaves nothing behind for the next question, whose e_create shows the
  // front entry.
  stringretr.erase(stringretr.begin());
  return answer;
}

std::optional<std::vector<std::string>> wahlbox(int translate_, int single, int sorted, int x, int y, int w,
                                                std::string_view title, std::string_view preselection,
                                                const std::vector<std::string>& entries) {
  // Three entries give 52, of which the list takes 20 to 48: three rows of 8 and a frame of 4.
  // Twelve give 124, while thirteen or more give 108, which leaves ten rows.
  const int depth = get_depth(length(entries));
  const auto lbflags = get_lbflags(single, sorted);
  if (!lbflags || (translate_ != 0 && translate_ != 1)) return std::nullopt;
  const std::vector<std::string> shown = translate_ == 1 ? translate(entries) : entries;
  wahlboxlist.reset();
  // The preselection is looked up among the untranslated entries, so callers pass a key even when
  // translations are shown. The index is then used on the shown list, which must therefore keep
  // the same order.
  const auto position = getselpos(preselection, sorted, entries);
  if (!position) return std::nullopt;
  wahlboxlist = WahlboxList{single, shown, *position};
  const Win owner = ui_window(winname::task);
  // Unlike get_string, this dialog is not opened without an owner.
  if (owner == 0) return std::nullopt;
  DlgDef dlg;
  dlg.type = w_modal;
  dlg.rect = Rct{x, y, x + w, y + depth};
  dlg.title = std::string(title);
  dlg.flags = wsf_titlebar | wsf_close | wsf_centred;  // over the task window, not at x and y
  const std::vector<CtlDef> ctls = {
      {wc_pushbutton, Rct{2, 4, 20, 16}, "OK", id_ok, ctl_default | ctl_group | ctl_tabstop},
      {wc_pushbutton, Rct{25, 4, 70, 16}, transl("cancel"), id_cancel, ctl_group | ctl_tabstop},
      {wc_lbox, Rct{4, 20, w - 4, depth - 4}, "", id_list, *lbflags},
  };
  win_CreateDynDialog(owner, dlg, ctls, dlg_wahlbox_eh);
  std::vector<std::string> chosen = wahlboxlist ? wahlboxlist->entries : std::vector<std::string>{"esc"};
  return translate_ == 1 ? translate_keys(chosen) : chosen;
}

bool printStrlist(std::string_view title, const std::vector<std::string>& list) {
  // These flags are valid and an empty preselection is accepted, which leaves the missing task
  // window as the one cause of failure. Cancelling counts as success, since nothing is being
  // chosen.
  return wahlbox(0, 1, 0, 50, 50, 200, title, "", list).has_value();
}

void dialog_stringlist(int x, int y, int w, int h, std::string_view title_key,
                       const std::vector<std::string>& strings) {
  const std::string title = transl(title_key);
  // Set before the window is created because e_create reads it to fill the field.
  text = HeldText{std::string(title_key), strings};
  DlgDef dlg;
  dlg.type = w_modeless;
  dlg.rect = Rct{x, y, x + w, y + h};
  dlg.title = title;
  dlg.flags = wsf_titlebar | wsf_close | wsf_sizeborder;
  const std::vector<CtlDef> ctls = {
      {wc_pushbutton, Rct{5, 5, 45, 17}, "OK", id_ok, ctl_default | ctl_group | ctl_tabstop},
      {wc_edit, Rct{5, 25, 150, 86}, "", id_text,
       ctl_leftalign | ctl_group | ctl_tabstop | ctl_multiline | ctl_wantreturn | ctl_readonly | ctl_autohscroll |
           ctl_autovscroll | ctl_vscroll},
      {wc_pushbutton, Rct{50, 5, 90, 17}, transl("print"), id_print, ctl_group | ctl_tabstop},
  };
  const Win opened = win_CreateDynDialog(ui_window(winname::task), dlg, ctls, dlg_stringlist_eh);
  // A window that failed to open, or is already gone again, gets no entry, as no e_destroy would
  // come to remove it.
  if (opened != 0 && win_IsValid(opened)) stringlist_keys[opened] = std::string(title_key);
}

bool print_list(const std::vector<std::string>& strings) {
  if (!dlg_PrintSetup()) return false;
  const Win screen = ui_window(winname::task);
  const int screen_h = static_cast<int>(win_GetAttrVal(screen, attr_screen_hres));
  const int screen_v = static_cast<int>(win_GetAttrVal(screen, attr_screen_vres));
  const Win job = print_StartJob("Print Picture");
  if (job == 0) return false;
  const int printer_h = static_cast<int>(win_GetAttrVal(job, attr_printer_hres));
  const int printer_v = static_cast<int>(win_GetAttrVal(job, attr_printer_vres));
  // One unit is one screen pixel on paper.
  win_SetMapMode(job, mm_anisotropic);
  win_SetMapScale(job, Pnt{0, 0}, Pnt{screen_v, screen_h}, Pnt{0, 0}, Pnt{printer_v, printer_h});
  // Every page has the layout of the first: lines from (50, 100), 18 apart,
  // down to a margin of 50 units above the paper's end.
  const std::int64_t paper = printer_v > 0 ? win_GetAttrVal(job, attr_printer_height) * screen_v / printer_v : 0;
  // A paper height of 1000 units gives (1000 - 150) / 18 = 47 lines, the last one starting at 928
  // and ending above the margin at 950. The minimum of one line keeps the page loop below moving
  // on, even on tiny paper or when the height is unknown.
  const std::size_t per_page = paper > 168 ? static_cast<std::size_t>((paper - 150) / 18) : 1;
  // Every line fits between the left margin and as wide a margin on the
  // right: the font is made smaller until the widest line does.
  const std::int64_t paper_w = printer_h > 0 ? win_GetAttrVal(job, attr_printer_width) * screen_h / printer_h : 0;
  Font font = font_Create(ff_courier, fs_none, 12);
  if (paper_w > 200) {
    auto widest = [&] {
      win_SetFont(job, font);
      int w = 0;
      for (const auto& line : strings) w = std::max(w, win_GetTextExtent(job, line).width);
      return w;
    };
    // With 600 units free and a widest line of 800, size 12 becomes 9. Each round goes down by at
    // least one size, so the loop ends, and the width is measured again because text need not
    // shrink in exact proportion. At size 4 it stops, even if a line is still too wide.
    for (int w = widest(); w > paper_w - 100 && font.size > 4; w = widest())
      font.size = std::max(4, std::min(font.size - 1, static_cast<int>(font.size * (paper_w - 100) / w)));
  }
  std::size_t next = 0;
  // The test stands at the end, so an empty list still prints one blank page.
  do {
    print_StartPage(job);
    win_SetFont(job, font);
    for (std::size_t i = 0; i < per_page && next < strings.size(); ++i, ++next)
      draw_Text(job, 50, 100 + 18 * static_cast<int>(i), strings[next]);
    print_EndPage(job);
  } while (next < strings.size());
  print_EndJob(job);
  return true;
}
