/*
 * Passes the shell's requests on to the platform layer and the kernel's message boxes, mostly with
 * the arguments unchanged. The one state kept here is the closing flag, which callers set and
 * query.
 */
#include "shell/ui.h"

#include "kernel/message.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/services.h"
#include "platform/window.h"

namespace shell::ui {

void note(const std::string& title, const std::string& text) { dlg_Note(title, text); }
void beep(int freq, int ms) { sound_Tone(freq, ms); }
void message(int nr, int help_nr, const std::string& title_key) { nachricht(nr, help_nr, title_key); }

std::optional<int> choice(int nr, const std::string& title, const std::vector<std::string>& names,
                          const std::vector<std::string>& button_keys, int default_button) {
  std::vector<Term> objects;
  // Each name becomes a term, in the caller's order, because the question box takes terms as its
  // objects.
  for (const auto& n : names) objects.push_back(so::n(n));
  return auswahl(nr, title, objects, button_keys, default_button);
}

void menu_set(Win win, const Term& menu) { menu_Set(win, menu); }
void menu_enable(Win win, int id, bool enabled) { menu_Enable(win, id, enabled); }
void menu_settext(Win win, int id, const std::string& text) { menu_SetText(win, id, text); }
void menu_popup(Win win, const Term& menu, int x, int y) { menu_PopUp(win, menu, Pnt{x, y}, align_left); }

void set_title(Win win, const std::string& text) { win_SetText(win, text); }
void destroy(Win win) { win_Destroy(win); }

int screen_width() {
  // The task window is maximized: its client area spans the screen.
  Win task = vpi_GetTaskWin();
  // A client rectangle starts at 0, so its right edge is the width: 1280 gives 1280, while no
  // window or zero width gives 800.
  int w = task ? win_GetClientRect(task).right : 0;
  return w > 0 ? w : 800;
}

namespace {
// Returned by reference so that setter and getter share one flag, false at first.
bool& closing_flag() {
  static bool f = false;
  return f;
}
}  // namespace
bool task_window_closing() { return closing_flag(); }
void set_task_window_closing(bool on) { closing_flag() = on; }

}  // namespace shell::ui
