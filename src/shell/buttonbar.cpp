/*
 * Builds the task window's button bar and help line from platform toolbar controls and passes
 * values to and from them. Creation checks the mode and colour settings first, then turns the
 * TbButton list into controls, records the new handle and sets the drop-down buttons. The ui
 * functions at the end address a control by task window and id.
 */
#include <string>

#include "platform/toolbar.h"
#include "kernel/winnames.h"
#include "shell/bitmaps.h"
#include "shell/setup.h"
#include "shell/buttonbar.h"
#include "shell/ui.h"

namespace shell {

namespace {
void install_faces() {
  // One callback serves the later bars too, so a rebuild after a change of colour does not set it
  // again.
  static bool done = false;
  if (done) return;
  done = true;
  toolbar_SetFaceSource([](int id) {
    Bitmap b = button_bitmap(id);
    return TbFace{b.width, b.height, std::move(b.pixels)};
  });
}
}  // namespace

bool tb_project_toolbar_Create(Win win) {
  auto controls = toolbarMenu();
  if (!controls) return false;
  auto colour = wincol(winname::toolbar);
  if (!colour) return false;
  Win bar = ui::toolbar_buttons(win, *colour, *controls);
  // Old entries go first, so that after a rebuild the name leads to the new bar alone.
  facts().window.w_handle.remove_all([](const fact::w_handle& h) { return h.name == winname::toolbar; });
  facts().window.w_handle.add({winname::toolbar, bar});
  // The construction buttons follow the setting from the start (toggles start released).
  apply_constrmenu_buttons(win);
  return true;
}

bool tb_help_line_Create(Win win) {
  auto back = wincol(winname::help_line);
  auto text = textcol(winname::help_line);
  if (!back || !text) return false;
  ui::toolbar_helpline(win, *back, *text);
  return true;
}

void apply_constrmenu_buttons(Win win) {
  // A missing setting counts as 1, and so does a stored 5; only a stored 0 gives 0. The value goes
  // into the enabled half of the pair, while the state half stays 1.
  int state = checkb("constrmenu").value_or(1) == 0 ? 0 : 1;
  for (int id : kDropDownButtons) ui::toolbar_set(win, id, {state, 1});
}

namespace ui {

Win toolbar_buttons(Win win, int colour, const std::vector<TbButton>& buttons) {
  install_faces();
  std::vector<TbCtrl> ctrls;
  for (const auto& b : buttons) {
    if (b.separator()) {
      ctrls.push_back(tb_separator());
      continue;
    }
    int kind = b.toggle ? tb_checkb : tb_pushb;
    ctrls.push_back(tb_ctrl(b.id, kind, b.up, b.down, b.grey, b.text));
  }
  return toolbar_create(tb_top, colour, win, ctrls);
}

Win toolbar_helpline(Win win, int background, int text_colour) {
  return toolbar_create(tb_bottom, background, win,
                        {tb_text(178, tb_context, 160, 1, 3, 10, text_colour, ""),
                         tb_text(179, tb_context, 640, 1, 3, 10, text_colour, "")});
}

// The leading :: picks the platform function; without it the name would find this wrapper first.
void toolbar_remove(Win win) { ::toolbar_remove(win); }
void toolbar_resize(Win win) { ::toolbar_resize(win); }

std::optional<CtrlValue> toolbar_get(Win win, int id) {
  auto v = toolbar_GetValue(win, id);
  if (!v || v->is_text) return std::nullopt;
  return CtrlValue{v->enabled, v->state};
}
void toolbar_set(Win win, int id, CtrlValue v) { toolbar_SetValue(win, id, ctrl_value(v.enabled, v.state)); }
void set_helpline(Win win, const std::string& text) { toolbar_SetValue(win, 179, text_value(text)); }

}  // namespace ui
}  // namespace shell
