// Shared inside the windowing layer only (never included outside src/platform).
// Qt-free: the sources that need a window's widgets declare the accessors they
// use themselves (see window.cpp).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/events.h"
#include "platform/testhooks.h"
#include "platform/window.h"

namespace pd {
struct WinRec;
std::shared_ptr<WinRec> lookup(Win w);
// Runs the handler and, when it does not take the event, the default processing.
bool deliver(Win w, const Event& e);
// The same for events that come from the user: an escaping exception is reported.
bool deliver_trapped(Win w, const Event& e);
// A menu command of the task window's menu bar or a pop-up menu.
void deliver_menu(Win task, int id, int mod);
void schedule_update(Win w);
// Called when the window is destroyed, after its e_destroy.
void add_on_destroy(Win w, std::function<void()> f);
void set_ctl(Win w, int id, int kind, unsigned flags);
int ctl_kind(Win w);
int ctl_id(Win w);
unsigned ctl_flags(Win w);
std::vector<Win> ctls_of(Win dlg);
void set_default_id(Win dlg, int id);
int default_id(Win dlg);
void set_in_modal_loop(Win w, bool on);
bool in_modal_loop(Win w);
std::vector<Win> all_windows();
bool is_offscreen();
// The hook of the common dialogs (file, colour, font, print set-up), if any.
const CommonHook& common_hook();
// A question with the buttons "Yes" and "No" (the default), where Esc and the
// close box answer "No": true for "Yes".
bool ask_yes_no(const std::string& title, const std::string& text);
// A common dialog shown offscreen without a hook: recorded and reported, then cancelled.
void unanswered_common(const std::string& title);
// Makes every file dialog shown from now on read-only, also the
// ones Qt opens itself (once the application object exists; idempotent).
void keep_file_dialogs_read_only();
}  // namespace pd
