// The few boxes and bars of the windowing layer that the kernel's message
// services use, in the form they use them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/facts.h"
#include "platform/dialog.h"

// The note box: default title "Note", information icon, OK; modal.
void ui_note(std::string_view text);
// An information box with OK and the title TITLE; modal.
void ui_info_note(std::string_view title, std::string_view text);
// The message box: OK alone, the warning icon unless ICON names another
// (mesbox_icon...); modal to the task.
void ui_warning_box(std::string_view title, std::string_view text);
void ui_box(std::string_view title, std::string_view text, int icon);
// The button box: up to three buttons (an empty text hides one), the one at
// DEFAULT_BUTTON the default, the question icon unless ICON names another;
// gives the 0-based position of the pressed button; Esc gives the last one
// shown, the close box DISMISS, the position of the safe answer (by default as
// Esc).
int ui_ask(std::string_view title, std::string_view text, const std::vector<std::string>& buttons,
           int dismiss = -1, int default_button = 0, int icon = mesbox_iconquestion);
// The first window registered under NAME in w_handle; 0 when none is.
Win ui_window(std::string_view name);
// Writes field 179 of the help line of window W (nothing when it has none).
void ui_helpline(Win w, std::string_view text);
// What field 179 of window W shows; empty when it has none.
std::string ui_helpline_text(Win w);
// A tone through the sound service.
void ui_tone(int hz, int ms);
void ui_set_cursor(Win w, int kind);
