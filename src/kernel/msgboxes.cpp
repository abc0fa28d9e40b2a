/*
 * Thin layer between the kernel's message code and the platform calls, turning string views into
 * the strings those calls take. Windows are found by registered name through ui_window, and the
 * help-line functions then work on the handle.
 */
#include "kernel/msgboxes.h"

#include "platform/dialog.h"
#include "platform/services.h"
#include "platform/toolbar.h"
#include "platform/window.h"

// Handle 0 stands for no window, so callers test for it before they write.
Win ui_window(std::string_view name) {
  const auto* f = facts().window.w_handle.find([&](const fact::w_handle& h) { return h.name == name; });
  return f ? f->win : 0;
}

void ui_note(std::string_view text) { dlg_Note(std::string(text)); }

void ui_info_note(std::string_view title, std::string_view text) { dlg_Note(std::string(title), std::string(text)); }

void ui_warning_box(std::string_view title, std::string_view text) { ui_box(title, text, mesbox_iconexclamation); }

void ui_box(std::string_view title, std::string_view text, int icon) {
  dlg_MessageBox(std::string(title), std::string(text), icon, mesbox_buttonsok, mesbox_defaultfirst, mesbox_suspendtask);
}

int ui_ask(std::string_view title, std::string_view text, const std::vector<std::string>& buttons, int dismiss,
           int default_button, int icon) {
  return dlg_Ask(std::string(title), std::string(text), buttons, dismiss, default_button, icon);
}

void ui_helpline(Win w, std::string_view text) { toolbar_SetValue(w, 179, text_value(std::string(text))); }

// A field without a value and an empty field give the same result.
std::string ui_helpline_text(Win w) {
  const auto v = toolbar_GetValue(w, 179);
  return v ? v->text : std::string();
}

void ui_tone(int hz, int ms) { sound_Tone(hz, ms); }

void ui_set_cursor(Win w, int kind) { cursor_Set(w, kind); }
