// Shared inside the windowing layer only (never included outside src/platform).
// Every function one source of the layer offers the others is declared here,
// once. The Qt types of the widget accessors are only declared forward, so
// this header includes none of Qt's class headers.
#pragma once

#include <QtCore/qtconfigmacros.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/events.h"
#include "platform/testhooks.h"
#include "platform/window.h"

QT_FORWARD_DECLARE_CLASS(QFont)
QT_FORWARD_DECLARE_CLASS(QImage)
QT_FORWARD_DECLARE_CLASS(QKeyEvent)
QT_FORWARD_DECLARE_CLASS(QMainWindow)
QT_FORWARD_DECLARE_CLASS(QPainter)
QT_FORWARD_DECLARE_CLASS(QPoint)
QT_FORWARD_DECLARE_CLASS(QString)
QT_FORWARD_DECLARE_CLASS(QWidget)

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

// ---- the windows' widgets (window.cpp) ------------------------------------------
// Registers a window around its client widget (and the frame that carries it,
// the client itself when none).
Win add(WinType type, Win parent, EventHandler handler, std::int64_t data, QWidget* client, QWidget* frame);
// Creates a document, child or top-level window around the client widget and
// delivers e_create. on_id learns the handle before any event.
Win create_window(WinType type, Rct rect, const std::string& title, Win parent, unsigned flags, EventHandler handler,
                  std::int64_t data, QWidget* c, bool image, const std::function<void(Win)>& on_id);
QWidget* client_of(Win w);
QWidget* frame_of(Win w);
// The window a widget belongs to (the nearest of its ancestors that has one), or 0.
Win win_of_widget(const QWidget* w);
// The widget that dialogs of w are owned by.
QWidget* owner_widget(Win w);
// The frame of a task window (null for any other window).
QMainWindow* main_window(Win w);
// Origin of w's client area in global coordinates.
QPoint client_origin(Win w);
// Adds a button bar above or below the task window's document area.
void task_add_bar(Win w, QWidget* bar, bool top);
// The key code and modifiers of a Qt key event (0 for a key of no code).
int key_code(const QKeyEvent* e);
int key_modifiers(const QKeyEvent* e);
// The inverse, for tests: a Qt key and text for a key code.
void qt_key_of(int code, int& qkey, QString& text);

// ---- backing images and fonts (draw.cpp) -----------------------------------------
void open_surface(Win w, QWidget* client, int width, int height);
bool has_surface_image(Win w);
void fit_surface(Win w, int width, int height);
// Shows the backing image, at least width x height, on the widget's painter.
bool show_surface(Win w, QPainter& p, int width, int height);
// A print window draws with its job's painter P instead of a backing image; null ends that.
void set_external_painter(Win w, QPainter* p);
// The backing image, brought up to date; null without one.
QImage* image_of(Win w);
void draw_qimage(Win w, int x, int y, const QImage& img);
// The Qt font of a font description, sized by the screen's resolution.
QFont qfont(const Font& f);

// ---- printing (print.cpp) ----------------------------------------------------------
// A printer attribute (resolution, page width or height) of the current printer.
int printer_attr(Win w, int attr);
}  // namespace pd
