// The services of the windowing layer that the shell uses, in the shell's
// own terms: boxes and tones, the task window's menu bar, its bars and the
// values of their controls.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "common/term.h"

namespace shell {
struct TbButton;
}

namespace shell::ui {

// An information box with one OK button.
void note(const std::string& title, const std::string& text);
// The numbered message NR (kind "n") in a box titled with the text of TITLE_KEY.
void message(int nr, int help_nr, const std::string& title_key);
// A tone of FREQ Hz for MS milliseconds.
void beep(int freq, int ms);

// The menu bar of WIN: put a menu term on it, enable or grey a command entry
// (an unknown id is ignored), change an entry's text, pop a menu term up at a
// point (the chosen id arrives at WIN as a menu event).
void menu_set(Win win, const Term& menu);
void menu_enable(Win win, int id, bool enabled);
void menu_settext(Win win, int id, const std::string& text);
void menu_popup(Win win, const Term& menu, int x, int y);

// The bars of WIN.
Win toolbar_buttons(Win win, int colour, const std::vector<TbButton>& buttons);
Win toolbar_helpline(Win win, int background, int text_colour);
void toolbar_remove(Win win);
void toolbar_resize(Win win);
// A button's value (Enabled, State); nothing for an unknown id.
struct CtrlValue {
  int enabled = 1, state = 1;
};
std::optional<CtrlValue> toolbar_get(Win win, int id);
void toolbar_set(Win win, int id, CtrlValue v);
// The text fields of the help line.
void set_helpline(Win win, const std::string& text);

void set_title(Win win, const std::string& text);
void destroy(Win win);

// The choice box of question NR (kind "w") with the names as its objects, the
// button at DEFAULT_BUTTON the default: the 0-based button pressed; nothing
// when the text is missing.
std::optional<int> choice(int nr, const std::string& title, const std::vector<std::string>& names,
                          const std::vector<std::string>& button_keys, int default_button = 0);
// The width the logo's design spans, in pixels.
int screen_width();
// Set while the task window is being destroyed, so that nothing is started on it.
bool task_window_closing();
void set_task_window_closing(bool on);

}  // namespace shell::ui
