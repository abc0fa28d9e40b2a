/*
 * Looks a window's handle up in the fact table by its registered name, giving 0 when none matches;
 * the other functions are empty, and a question always answers 0.
 */
#include "kernel/ui.h"

Win ui_window(std::string_view name) {
  const auto* f = facts().window.w_handle.find([&](const fact::w_handle& h) { return h.name == name; });
  return f ? f->win : 0;
}

// Until the windowing layer's boxes land these show nothing.
void ui_note(std::string_view) {}
void ui_info_note(std::string_view, std::string_view) {}
void ui_warning_box(std::string_view, std::string_view) {}
int ui_ask(std::string_view, std::string_view, const std::vector<std::string>&) { return 0; }
void ui_helpline(Win, std::string_view) {}
void ui_tone(int, int) {}
void ui_set_cursor(Win, int) {}
