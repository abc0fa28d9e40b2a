// The variation dialog: the step (and for a number its start and stop), quick
// drawing and the delay per step. Modeless; OK may be pressed again and again.

#include "kernel/language.h"
#include "kernel/msgboxes.h"
#include "kernel/winnames.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "kernel/hooks.h"
#include "workspace/loci.h"

namespace {

// Text of one control, or an empty text when the dialog has no control with that number.
std::string field(Win dlg, int id) {
  Win c = win_GetCtlHandle(dlg, id);
  return c ? win_GetText(c) : std::string();
}

bool vary_eh(Win dlg, const Event& e) {
  if (e.type == e_create) {
    auto& h = facts().window.w_handle;
    // Removing first keeps a single entry named vary, even if an earlier dialog left one behind.
    // vary_cancel takes the entry out again.
    h.remove_all([](const fact::w_handle& f) { return f.name == "vary"; });
    h.add({"vary", dlg});
    int quick = 0, index = 0;
    // The box and the list show the choice stored by the last OK, or an unchecked box and the
    // first entry when there is none.
    get_locus_data(quick, index);
    if (Win box = win_GetCtlHandle(dlg, 195)) win_Check(box, quick == 1);
    if (Win list = win_GetCtlHandle(dlg, 196)) {
      lbox_AddList(list, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90"});
      lbox_SetSel(list, index, true);
    }
    return true;
  }
  // The window's close (Alt+F4, the window manager) is Cancel: it must not
  // leave the dialog's registration, and with it the locus, behind.
  if (e.type == e_closerequest) {
    if (vary_cancel()) win_Destroy(dlg);
    return true;
  }
  if (e.type != e_control) return false;
  switch (e.id) {
    case 1: {
      Win box = win_GetCtlHandle(dlg, 195);
      Win list = win_GetCtlHandle(dlg, 196);
      const int index = list ? lbox_GetSelIndex(list) : -1;
      // The result is not used, because the dialog stays open either way: after an error the user
      // can correct the fields, after a run start another. With no entry chosen the index is -1
      // and the delay text empty, which vary_ok takes as no delay.
      vary_ok(field(dlg, 204), field(dlg, 205), field(dlg, 206), box && win_IsChecked(box) ? 1 : 0, index,
              index >= 0 ? lbox_GetItem(list, index) : std::string());
      return true;
    }
    case 2:
      // The window goes only if vary_cancel agrees; during a run it does not.
      if (vary_cancel()) win_Destroy(dlg);
      return true;
    case 3:
      if (kernel_hooks().helpMp) kernel_hooks().helpMp(1043);
      return true;
    default: return false;
  }
}

}  // namespace

bool dlg_variieren_einer_zahl_create(int kind, Win parent) {
  if (kind != 1 && kind != 2) return false;
  // Kind 1 is for a point and needs only the step. The start and stop fields are hidden but still
  // exist with 0 and 10 in them, so the OK branch can read and convert all three texts in the same
  // way.
  const unsigned hide = kind == 1 ? ctl_hidden : 0u;
  const std::string step = kind == 1 ? "10" : "1";
  DlgDef d;
  d.type = w_modeless;
  d.rect = Rct{0, 27, 80, 27 + 123};
  d.title = transl("var_values");
  d.flags = wsf_titlebar;
  const std::vector<CtlDef> ctls{
      {wc_edit, Rct{28, 5, 48, 17}, "0", 204, hide},
      {wc_edit, Rct{28, 25, 48, 37}, "10", 205, hide},
      {wc_edit, Rct{28, 45, 48, 57}, step, 206, 0},
      {wc_pushbutton, Rct{50, 5, 78, 17}, "OK", 1, ctl_default | ctl_group},
      {wc_pushbutton, Rct{50, 25, 78, 37}, transl("cancel"), 2, ctl_group},
      {wc_pushbutton, Rct{50, 45, 78, 57}, transl("help"), 3, ctl_group},
      {wc_text, Rct{5, 5, 25, 14}, transl("start_value"), 201, hide},
      {wc_text, Rct{5, 25, 25, 34}, transl("stop_value"), 202, hide},
      {wc_text, Rct{5, 45, 25, 54}, transl("difference"), 203, 0},
      {wc_checkbox, Rct{8, 65, 69, 84}, transl("quickdraw"), 195, ctl_group | ctl_tabstop},
      {wc_lboxbutton, Rct{8, 108, 58, 138}, "", 196, ctl_group | ctl_tabstop | ctl_vscroll | ctl_sort},
      {wc_text, Rct{8, 93, 58, 102}, transl("delay"), 197, 0},
  };
  return win_CreateDynDialog(parent, d, ctls, vary_eh) != 0;
}

bool getvardates(int kind) {
  // The dialog hangs on the task window; without that window none is created and the result is
  // false.
  Win task = ui_window(winname::task);
  if (!task) return false;
  return dlg_variieren_einer_zahl_create(kind, task);
}
