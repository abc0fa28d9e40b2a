// The window registry, event dispatch, the task window, document and child
// windows; their backing images and the drawing are in draw.cpp.
#include "platform/window.h"
#include "platform/texts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>

#include "platform/detail.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/menu.h"

namespace pd {

// Maps integer window handles to records in one table and turns Qt input, resize, focus, close and
// timer callbacks into events for each window's handler. Creation builds the widgets, registers
// them with add, then sends e_create. Input goes from a widget through deliver_trapped to deliver,
// which runs the handler and falls back to default_processing when the handler declines. Nearly
// every function starts with lookup, because a handler may destroy its own window or others while
// it runs. win_Destroy takes a window apart in a fixed order and ends the event loop when the task
// window goes.
struct WinRec {
  Win id = 0;
  WinType type = w_toplevel;
  Win parent = 0;
  EventHandler handler;
  std::int64_t data = 0;
  // QPointer turns null by itself when Qt deletes the widget, so a live record can still hold a
  // null client or frame; callers test both the record and the pointer.
  QPointer<QWidget> client;  // events and drawing
  QPointer<QWidget> frame;   // moved, shown, raised (sub-window, frame, dialog; else the client)
  // Each child removes itself from this list in win_Destroy, so code that destroys children while
  // walking it must walk a copy.
  std::vector<Win> children;
  // Cleared in win_Destroy before the on_destroy callbacks run; from then on lookup treats the
  // handle as gone although the record is still in the table.
  bool alive = true;
  // True while an update is queued. It merges repeated requests, and win_Update clears it to
  // cancel the queued one.
  bool update_pending = false;
  // While set, win_Destroy leaves the frame widget alone, neither hiding nor deleting it.
  bool in_modal_loop = false;
  int cursor = crs_arrow;
  // Run in the order they were added, after the handler has seen the destroy event and after
  // lookup has stopped finding the window.
  std::vector<std::function<void()>> on_destroy;
  // controls and dialogs
  int ctl_id = 0;
  int ctl_kind = 0;
  unsigned ctl_flags = 0;
  std::vector<Win> ctls;  // a dialog's controls in creation order
  int default_id = 0;
};

// A static inside the function is built at first use, so the table exists even if another file's
// static initialiser registers something early.
static std::map<Win, std::shared_ptr<WinRec>>& table() {
  static std::map<Win, std::shared_ptr<WinRec>> t;
  return t;
}
// Handles count up from 1 and are not reused, so 0 can mean "no window" and a stale handle cannot
// come to name a newer window.
static Win g_next = 1;
static Win g_task = 0;
static Win g_capture = 0;
// True just while vpi_Run is inside exec; win_Destroy reads it to know whether there is a loop to
// end.
static bool g_running = false;
static std::map<int, std::int64_t> g_attrs;
static std::function<void(const std::string&)> g_error_reporter;

// The one test of whether a handle is usable. The shared pointer it returns keeps the record
// readable even if the window is destroyed and erased from the table while the caller still works
// with it.
std::shared_ptr<WinRec> lookup(Win w) {
  auto& t = table();
  auto it = t.find(w);
  if (it == t.end() || !it->second->alive) return nullptr;
  return it->second;
}

static const char* kWinProp = "tarvek_win";

// Climbs from the widget to its ancestors until one carries the handle of a live window, so a
// control nested inside a client resolves to that client's window. A tag whose window is already
// gone is skipped and the climb goes on. Returns 0 for a null widget or when nothing matches.
Win win_of_widget(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    QVariant v = w->property(kWinProp);
    if (v.isValid()) {
      Win id = v.toLongLong();
      if (lookup(id)) return id;
    }
  }
  return 0;
}

Win add(WinType type, Win parent, EventHandler handler, std::int64_t data, QWidget* client, QWidget* frame) {
  auto r = std::make_shared<WinRec>();
  r->id = g_next++;
  r->type = type;
  r->parent = parent;
  r->handler = std::move(handler);
  r->data = data;
  r->client = client;
  // Without a separate frame the client serves as both, so code that moves or shows a window can
  // use frame in either case.
  r->frame = frame ? frame : client;
  // Just the client is tagged. A sub-window or title-bar frame has no tag of its own, so looking
  // one up with win_of_widget would climb past it to the window around it.
  if (client) client->setProperty(kWinProp, static_cast<qlonglong>(r->id));
  table()[r->id] = r;
  if (auto p = lookup(parent)) p->children.push_back(r->id);
  return r->id;
}

QWidget* client_of(Win w) {
  auto r = lookup(w);
  return r ? r->client.data() : nullptr;
}
QWidget* frame_of(Win w) {
  auto r = lookup(w);
  return r ? r->frame.data() : nullptr;
}
// If w is already gone the callback is dropped without being run.
void add_on_destroy(Win w, std::function<void()> f) {
  if (auto r = lookup(w)) r->on_destroy.push_back(std::move(f));
}
// Call it after add, once the parent is registered: it also appends w to the parent's ctls, and
// the order of these calls is the order ctls_of returns.
void set_ctl(Win w, int id, int kind, unsigned flags) {
  if (auto r = lookup(w)) {
    r->ctl_id = id;
    r->ctl_kind = kind;
    r->ctl_flags = flags;
    if (auto p = lookup(r->parent)) p->ctls.push_back(w);
  }
}
int ctl_id(Win w) {
  auto r = lookup(w);
  return r ? r->ctl_id : 0;
}
int ctl_kind(Win w) {
  auto r = lookup(w);
  return r ? r->ctl_kind : 0;
}
unsigned ctl_flags(Win w) {
  auto r = lookup(w);
  return r ? r->ctl_flags : 0;
}
std::vector<Win> ctls_of(Win dlg) {
  auto r = lookup(dlg);
  return r ? r->ctls : std::vector<Win>{};
}
void set_default_id(Win dlg, int id) {
  if (auto r = lookup(dlg)) r->default_id = id;
}
int default_id(Win dlg) {
  auto r = lookup(dlg);
  return r ? r->default_id : 0;
}
void set_in_modal_loop(Win w, bool on) {
  if (auto r = lookup(w)) r->in_modal_loop = on;
}
bool in_modal_loop(Win w) {
  auto r = lookup(w);
  return r && r->in_modal_loop;
}
// Returns a copy in ascending handle order, which is creation order, so the caller may create or
// destroy windows while walking it.
std::vector<Win> all_windows() {
  std::vector<Win> out;
  for (auto& [id, r] : table())
    if (r->alive) out.push_back(id);
  return out;
}
// On Qt's offscreen platform the task window is not maximized at start and the mouse is not
// grabbed.
bool is_offscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// ---- dispatch ---------------------------------------------------------
static bool run_handler(Win w, const Event& e) {
  auto r = lookup(w);
  if (!r || !r->handler) return false;
  EventHandler h = r->handler;  // the handler may replace itself while it runs
  return h(w, e);
}

// Runs when the handler did not take the event. An untaken close request destroys the window, so a
// handler keeps its window open by returning true.
static void default_processing(Win w, const Event& e) {
  auto r = lookup(w);
  if (!r) return;
  switch (e.type) {
    case e_closerequest:
      win_Destroy(w);
      break;
    case e_menu:
      // Passing the command on through deliver lets each parent's handler try it in turn. A child
      // inside a document that declines it hands it to the document, and that one to the task
      // window, where it stops.
      if ((r->type == w_toplevel || r->type == w_child) && r->parent) deliver(r->parent, e);
      break;
    case e_control:
      // In a dialog an activated control with id 1 or 2 closes the dialog, unless the handler
      // takes the event.
      if ((r->type == w_modal || r->type == w_modeless) && (e.id == 1 || e.id == 2) && e.notify == cn_activated)
        win_Destroy(w);
      break;
    default:
      break;
  }
}

// Returns whether the handler itself took the event; the result stays false even if the default
// processing then acted on it. Exceptions from the handler pass through to the caller.
bool deliver(Win w, const Event& e) {
  bool taken = run_handler(w, e);
  if (!taken) default_processing(w, e);
  return taken;
}

// The entry for events that come from Qt callbacks. Qt does not support exceptions unwinding
// through its event loop, so they are reported here and the event counts as taken.
bool deliver_trapped(Win w, const Event& e) {
  try {
    return deliver(w, e);
  } catch (const std::exception& ex) {
    vpi_ReportError(ex.what());
  } catch (...) {
    vpi_ReportError("Unknown error");
  }
  return true;
}

// Menu commands go to the active document window, whose default passes them
// on to the task window.
void deliver_menu(Win task, int id, int mod) {
  Win target = task;
  auto r = lookup(task);
  if (r && r->type == w_task) {
    auto* mw = qobject_cast<QMainWindow*>(r->frame.data());
    if (mw) {
      if (auto* mdi = mw->findChild<QMdiArea*>()) {
        if (QMdiSubWindow* sw = mdi->activeSubWindow()) {
          // Looks up the widget inside the sub-window, as the sub-window itself is untagged and
          // would resolve to the task window.
          Win c = win_of_widget(sw->widget());
          if (c) target = c;
        }
      }
    }
  }
  deliver_trapped(target, ev::menu(id, mod));
}

// Queues one update for the next pass of the event loop. Three calls in a row give a single
// e_update, since the second and third find update_pending already set.
void schedule_update(Win w) {
  auto r = lookup(w);
  if (!r || r->update_pending) return;
  r->update_pending = true;
  // Captures the handle, not the record: the window may be destroyed before the timer fires, and
  // lookup then finds nothing.
  QTimer::singleShot(0, qApp, [w] {
    auto r2 = lookup(w);
    // The flag is also down when win_Update has delivered the update in the meantime, so it is not
    // sent twice.
    if (!r2 || !r2->update_pending) return;
    r2->update_pending = false;
    deliver_trapped(w, ev::update());
  });
}

}  // namespace pd

using namespace pd;

// ---- key and mouse translation (the one place) ----------------------------
namespace {

int modifiers_of(Qt::KeyboardModifiers m) {
  int v = 0;
  if (m & Qt::ShiftModifier) v |= mod_shift;
  if (m & Qt::ControlModifier) v |= mod_ctrl;
  if (m & Qt::AltModifier) v |= mod_alt;
  return v;
}

// Any button other than right or middle, such as a side button, is reported as the left one.
int button_of(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton: return mouse_right;
    case Qt::MiddleButton: return mouse_middle;
    default: return mouse_left;
  }
}

// For moves, where several buttons may be down but one value is reported: left wins over right,
// and right over middle. With left and right both held the result is mouse_left.
int buttons_of(Qt::MouseButtons b) {
  if (b & Qt::LeftButton) return mouse_left;
  if (b & Qt::RightButton) return mouse_right;
  if (b & Qt::MiddleButton) return mouse_middle;
  return mouse_none;
}

}  // namespace

namespace pd {

// Gives one integer per key: a k_ code for named keys, 1 to 26 for Ctrl with a letter, otherwise
// the Unicode code point of the typed text. 0 means there is nothing to report, as for a modifier
// pressed alone.
int key_code(const QKeyEvent* e) {
  bool ctrl = e->modifiers() & Qt::ControlModifier;
  int k = e->key();
  switch (k) {
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; both become k_tab and the shift shows up in the event's
    // modifiers.
    case Qt::Key_Backtab: return k_tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return k_enter;
    case Qt::Key_Escape: return k_esc;
    case Qt::Key_Backspace: return k_bs;
    case Qt::Key_Up: return k_up;
    case Qt::Key_Down: return k_down;
    case Qt::Key_Right: return ctrl ? k_ctrl_right : k_right;
    case Qt::Key_Left: return ctrl ? k_ctrl_left : k_left;
    case Qt::Key_PageUp: return k_pgup;
    case Qt::Key_PageDown: return k_pgdn;
    case Qt::Key_Home: return ctrl ? k_ctrl_home : k_home;
    case Qt::Key_End: return ctrl ? k_ctrl_end : k_end;
    case Qt::Key_Insert: return k_ins;
    case Qt::Key_Delete: return k_del;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock: return 0;
    default: break;
  }
  // The F keys are consecutive in Qt, so F3 gives k_f1 + 2 and F15 gives k_f1 + 14.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F15) return k_f1 + (k - Qt::Key_F1);
  // Ctrl+A gives 1, Ctrl+C gives 3 and Ctrl+Z gives 26. This is worked out from the key, ahead of
  // the text, so it does not depend on what text the platform supplies with Ctrl held.
  if (ctrl && k >= Qt::Key_A && k <= Qt::Key_Z) return k - Qt::Key_A + 1;
  QString t = e->text();
  if (!t.isEmpty()) {
    // Decoding to UCS-4 joins surrogate pairs, so a character outside the basic plane arrives as
    // one code. Further characters in the same text are ignored.
    auto u = t.toUcs4();
    if (!u.isEmpty() && u[0] != 0) return static_cast<int>(u[0]);
  }
  return 0;
}

int key_modifiers(const QKeyEvent* e) { return modifiers_of(e->modifiers()); }

// The inverse, for tests: a Qt key and text for a key code.
void qt_key_of(int code, int& qkey, QString& text) {
  text.clear();
  switch (code) {
    case k_tab: qkey = Qt::Key_Tab; text = "\t"; return;
    case k_enter: qkey = Qt::Key_Return; text = "\r"; return;
    case k_esc: qkey = Qt::Key_Escape; text = QString(QChar(27)); return;
    case k_bs: qkey = Qt::Key_Backspace; text = QString(QChar(8)); return;
    case k_up: qkey = Qt::Key_Up; return;
    case k_down: qkey = Qt::Key_Down; return;
    // The Ctrl variants give the same Qt key as the plain ones; the caller has to add the Ctrl
    // modifier for key_code to return the Ctrl code again.
    case k_right: case k_ctrl_right: qkey = Qt::Key_Right; return;
    case k_left: case k_ctrl_left: qkey = Qt::Key_Left; return;
    case k_pgup: qkey = Qt::Key_PageUp; return;
    case k_pgdn: qkey = Qt::Key_PageDown; return;
    case k_home: case k_ctrl_home: qkey = Qt::Key_Home; return;
    case k_end: case k_ctrl_end: qkey = Qt::Key_End; return;
    case k_ins: qkey = Qt::Key_Insert; return;
    case k_del: qkey = Qt::Key_Delete; return;
    default: break;
  }
  if (code >= k_f1 && code <= k_f1 + 14) {
    qkey = Qt::Key_F1 + (code - k_f1);
    return;
  }
  // Reached after the named codes, so a code that has its own case above goes to that key and not
  // to Ctrl with a letter. Code 3 gives Key_C with the control character 3 as text.
  if (code >= 1 && code <= 26) {
    qkey = Qt::Key_A + code - 1;
    text = QString(QChar(code));
    return;
  }
  char32_t c = static_cast<char32_t>(code);
  text = QString::fromUcs4(&c, 1);
  // Qt's key values for ASCII letters are those of the capitals: code 97 ("a") gives the text "a"
  // and key 65, Key_A. A character whose capital lies outside ASCII gets Key_unknown and is
  // carried by its text alone.
  QChar up = text.at(0).toUpper();
  qkey = (up.unicode() < 128) ? static_cast<int>(up.unicode()) : static_cast<int>(Qt::Key_unknown);
}

// ---- the widgets ------------------------------------------------------------

// A drawing window's client: shows its backing image and turns Qt's input into
// the layer's events.
class Canvas : public QWidget {
 public:
  explicit Canvas(QWidget* parent) : QWidget(parent) {
    // Tells Qt not to clear the background before painting, so paintEvent has to cover the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking Qt sends moves only while a button is down, and e_mousemove would not
    // arrive for a hovering pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
  }
  // Stays 0 until create_window calls on_id. No window has handle 0, so Qt events that arrive
  // before then fail the lookup and are dropped.
  Win id = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Fills with white if the window is gone or its surface cannot be shown; otherwise stale
    // pixels would remain, as Qt does not erase them here.
    if (!lookup(id) || !show_surface(id, p, width(), height())) p.fillRect(rect(), Qt::white);
  }
  void resizeEvent(QResizeEvent*) override {
    if (!lookup(id)) return;
    // The surface is fitted before the size event, so a handler that draws in response already
    // works on an image of the new size.
    fit_surface(id, width(), height());
    deliver_trapped(id, ev::size(width(), height()));
    schedule_update(id);
  }
  void moveEvent(QMoveEvent*) override {
    if (lookup(id)) deliver_trapped(id, ev::move());
  }
  // Makes the enclosing document window the active one, which also decides where deliver_menu
  // sends commands. The comparison avoids activating a window that is active already, as
  // focusInEvent calls this too.
  void activate() {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
      if (auto* sw = qobject_cast<QMdiSubWindow*>(w)) {
        if (auto* mdi = sw->mdiArea()) {
          if (mdi->activeSubWindow() != sw) mdi->setActiveSubWindow(sw);
        }
        break;
      }
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    activate();
    setFocus(Qt::MouseFocusReason);
    send_mouse(e_mousedown, e, button_of(e->button()));
  }
  void mouseReleaseEvent(QMouseEvent* e) override { send_mouse(e_mouseup, e, button_of(e->button())); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { send_mouse(e_mousedbl, e, button_of(e->button())); }
  void mouseMoveEvent(QMouseEvent* e) override { send_mouse(e_mousemove, e, buttons_of(e->buttons())); }
  void send_mouse(int type, QMouseEvent* e, int button) {
    if (!lookup(id)) return;
    QPoint p = e->position().toPoint();
    deliver_trapped(id, ev::mouse(type, p.x(), p.y(), modifiers_of(e->modifiers()), button));
  }
  void keyPressEvent(QKeyEvent* e) override {
    int code = key_code(e);
    if (!lookup(id) || code == 0) return;
    int mod = modifiers_of(e->modifiers());
    deliver_trapped(id, ev::keydown(code, mod));
    // The key-down handler may have destroyed the window, so the handle is checked again before
    // the character event. Both events carry the same code, and named keys such as the arrows send
    // a character event as well.
    if (lookup(id)) deliver_trapped(id, ev::chr(code, mod));
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    int code = key_code(e);
    if (!lookup(id) || code == 0) return;
    Event ev = ev::make(e_keyup);
    ev.key = code;
    ev.mod = modifiers_of(e->modifiers());
    deliver_trapped(id, ev);
  }
  void focusInEvent(QFocusEvent*) override {
    activate();
    if (lookup(id)) deliver_trapped(id, ev::focus(true));
  }
  void focusOutEvent(QFocusEvent*) override {
    if (lookup(id)) deliver_trapped(id, ev::focus(false));
  }
  bool focusNextPrevChild(bool) override { return false; }  // Tab is a key of the window
};

// The multiple-document frame.
class TaskFrame : public QMainWindow {
 public:
  Win id = 0;
  QWidget* client = nullptr;
  QVBoxLayout* top = nullptr;
  QVBoxLayout* bottom = nullptr;
  QMdiArea* mdi = nullptr;

  // Stacks three parts in the client widget: a strip for bars at the top, the document area, which
  // takes all spare height, and a strip at the bottom. The strips take no height until something
  // is added to them.
  TaskFrame() {
    client = new QWidget(this);
    auto* v = new QVBoxLayout(client);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* topw = new QWidget(client);
    top = new QVBoxLayout(topw);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    mdi = new QMdiArea(client);
    mdi->setBackground(QColor(0xC0, 0xC0, 0xC0));
    auto* botw = new QWidget(client);
    bottom = new QVBoxLayout(botw);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    v->addWidget(topw);
    v->addWidget(mdi, 1);
    v->addWidget(botw);
    setCentralWidget(client);
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    // Qt must not close the frame itself. Whether the window goes is decided by the handler, or by
    // the default processing, which calls win_Destroy.
    e->ignore();
    if (lookup(id)) deliver_trapped(id, ev::closerequest());
  }
  void resizeEvent(QResizeEvent* e) override {
    QMainWindow::resizeEvent(e);
    // Reports the size of the client widget rather than that of the frame, so a menu bar or the
    // like is not counted.
    if (lookup(id)) deliver_trapped(id, ev::size(client->width(), client->height()));
  }
  void moveEvent(QMoveEvent*) override {
    if (lookup(id)) deliver_trapped(id, ev::move());
  }
};

// Routes the close box of a document window to its handler.
class CloseFilter : public QObject {
 public:
  // The caller passes the watched widget as parent, so the filter is deleted together with it.
  explicit CloseFilter(Win w, QObject* parent) : QObject(parent), id(w) {}
  Win id;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Close) {
      e->ignore();
      if (lookup(id)) deliver_trapped(id, ev::closerequest());
      // Returning true keeps the close event from the widget, which therefore stays open until
      // win_Destroy removes it.
      return true;
    }
    return false;
  }
};

// The frame of a child window with a title bar: the window's title on a bar
// that moves the window inside its parent when dragged, a close box when
// asked for, and a grip in the lower right corner that sizes it. The client
// fills the rest.
class ChildFrame : public QFrame {
 public:
  ChildFrame(QWidget* client, unsigned flags) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(1, 1, 1, 1);
    lay->setSpacing(0);
    bar_ = new QWidget(this);
    bar_->setAutoFillBackground(true);
    QPalette pal = bar_->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 128));
    pal.setColor(QPalette::WindowText, Qt::white);
    bar_->setPalette(pal);
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(4, 1, 1, 1);
    row->setSpacing(2);
    title_ = new QLabel(bar_);
    title_->setPalette(pal);
    row->addWidget(title_, 1);
    if (flags & wsf_close) {
      auto* close = new QToolButton(bar_);
      close->setText(QStringLiteral("\u00D7"));
      close->setAutoRaise(true);
      close->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; font-weight: bold; }"));
      close->setFocusPolicy(Qt::NoFocus);
      row->addWidget(close);
      // Closing goes through the close filter, as for every other window.
      QObject::connect(close, &QToolButton::clicked, this, [this] { this->close(); });
    }
    lay->addWidget(bar_);
    lay->addWidget(client, 1);
    bar_->installEventFilter(this);
    title_->installEventFilter(this);
    // The second argument is the least height the grip allows: with a title bar 22 pixels high it
    // is 42, so some of the client stays in view.
    if (flags & wsf_sizeborder) grip_ = new Grip(this, bar_->sizeHint().height() + 20);
  }

 protected:
  bool event(QEvent* e) override {
    // The label follows the widget's own window title, so setWindowTitle on the frame is enough to
    // change the text on the bar.
    if (e->type() == QEvent::WindowTitleChange) title_->setText(windowTitle());
    return QFrame::event(e);
  }
  // Dragging the bar moves the window, kept inside its parent.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() != Qt::LeftButton) return false;
      // Keeps the distance from the frame's position to the pointer. With the frame at (30, 40)
      // and a press at global (530, 440) it is (500, 400); moving the pointer to (560, 420) then
      // puts the frame at (60, 20).
      drag_ = m->globalPosition().toPoint() - pos();
      moving_ = true;
      raise();
      return true;
    }
    if (e->type() == QEvent::MouseMove && moving_) {
      auto* m = static_cast<QMouseEvent*>(e);
      QPoint to = m->globalPosition().toPoint() - drag_;
      if (QWidget* p = parentWidget()) {
        // In a parent 400 wide a frame 150 wide can go from x = 0 to 250. The inner max keeps the
        // upper limit from going below 0 when the frame is wider than its parent, as std::clamp
        // requires ordered limits.
        to.setX(std::clamp(to.x(), 0, std::max(0, p->width() - width())));
        // Vertically only the bar has to stay inside, so the window can be pushed down until just
        // its title bar shows and can still be dragged back.
        to.setY(std::clamp(to.y(), 0, std::max(0, p->height() - bar_->height())));
      }
      move(to);
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) moving_ = false;
    return false;
  }
  // The grip stays in the lower right corner, above the client.
  void resizeEvent(QResizeEvent* e) override {
    QFrame::resizeEvent(e);
    if (grip_) {
      grip_->move(width() - grip_->width() - 1, height() - grip_->height() - 1);
      // The client fills the layout and would otherwise be able to cover the grip.
      grip_->raise();
    }
  }

 private:
  // The corner that sizes the frame it sits in.
  class Grip : public QWidget {
   public:
    Grip(QWidget* frame, int min_height) : QWidget(frame), min_height_(min_height) {
      setFixedSize(12, 12);
      setCursor(Qt::SizeFDiagCursor);
    }

   protected:
    void mousePressEvent(QMouseEvent* m) override {
      if (m->button() != Qt::LeftButton) return;
      QWidget* f = parentWidget();
      // Holds pointer minus size, so that pointer minus from_ is the new size. For a 200 by 150
      // frame pressed at (500, 400) it is (300, 250); a move to (530, 390) gives 230 by 140.
      from_ = m->globalPosition().toPoint() - QPoint(f->width(), f->height());
      sizing_ = true;
    }
    void mouseMoveEvent(QMouseEvent* m) override {
      if (!sizing_) return;
      QPoint size = m->globalPosition().toPoint() - from_;
      parentWidget()->resize(std::max(size.x(), 60), std::max(size.y(), min_height_));
    }
    void mouseReleaseEvent(QMouseEvent*) override { sizing_ = false; }
    void paintEvent(QPaintEvent*) override {
      QPainter p(this);
      p.fillRect(rect(), palette().color(QPalette::Window));
      p.setPen(palette().color(QPalette::Dark));
      // Draws three diagonal strokes across the corner. In the 12 pixel square the first runs from
      // (8, 11) to (11, 8).
      for (int i = 3; i <= 9; i += 3) p.drawLine(width() - 1 - i, height() - 1, width() - 1, height() - 1 - i);
    }

   private:
    int min_height_;
    QPoint from_;
    bool sizing_ = false;
  };

  QWidget* bar_ = nullptr;
  QLabel* title_ = nullptr;
  Grip* grip_ = nullptr;
  QPoint drag_;
  bool moving_ = false;
};

// Returns null unless w is a live task window, which is also how other functions here tell whether
// a parent holds document windows.
TaskFrame* task_frame(Win w) {
  auto r = lookup(w);
  if (!r || r->type != w_task) return nullptr;
  return dynamic_cast<TaskFrame*>(r->frame.data());
}

QWidget* task_bar_area(Win w, bool top) {
  TaskFrame* f = task_frame(w);
  if (!f) return nullptr;
  return top ? f->top->parentWidget() : f->bottom->parentWidget();
}
void task_add_bar(Win w, QWidget* bar, bool top) {
  TaskFrame* f = task_frame(w);
  if (!f) return;
  (top ? f->top : f->bottom)->addWidget(bar);
}
QMainWindow* main_window(Win w) { return task_frame(w); }
QWidget* task_client(Win w) {
  TaskFrame* f = task_frame(w);
  return f ? f->client : nullptr;
}

// The widget that dialogs of w are owned by.
QWidget* owner_widget(Win w) {
  auto r = lookup(w);
  // An invalid owner falls back to the task window, so a dialog opened with handle 0 still gets an
  // owner if there is a task window.
  if (!r) r = lookup(g_task);
  if (!r) return nullptr;
  if (r->type == w_task) return r->frame;
  return r->client ? r->client->window() : nullptr;
}

// Origin of w's client area in global coordinates.
QPoint client_origin(Win w) {
  auto r = lookup(w);
  if (!r) return {};
  QWidget* c = r->type == w_task ? task_client(w) : r->client.data();
  return c ? c->mapToGlobal(QPoint(0, 0)) : QPoint();
}

}  // namespace pd

// ---- start-up and the loop -----------------------------------------------

void vpi_SetAttrVal(int attr, std::int64_t value) { g_attrs[attr] = value; }
// An attribute that was not set reads as 0, the same as one set to 0.
std::int64_t vpi_GetAttrVal(int attr) {
  auto it = g_attrs.find(attr);
  return it == g_attrs.end() ? 0 : it->second;
}

static Qt::WindowFlags sub_flags(unsigned f) {
  Qt::WindowFlags q = Qt::SubWindow | Qt::CustomizeWindowHint;
  if (f & wsf_titlebar) q |= Qt::WindowTitleHint;
  if (f & wsf_close) q |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
  if (f & wsf_maximize) q |= Qt::WindowMaximizeButtonHint;
  if (f & wsf_minimize) q |= Qt::WindowMinimizeButtonHint;
  if (f & wsf_topmost) q |= Qt::WindowStaysOnTopHint;
  // With none of the four title bar flags set the sub-window has no frame at all; wsf_topmost
  // alone does not give it one.
  if (!(f & (wsf_titlebar | wsf_close | wsf_maximize | wsf_minimize))) q |= Qt::FramelessWindowHint;
  return q;
}

Win vpi_CreateTaskWin(unsigned flags, EventHandler handler, const Term& menu, const std::string& /*name*/,
                      const std::string& title) {
  // There is one task window at a time; creating another first destroys the old one with its
  // children.
  if (g_task && lookup(g_task)) win_Destroy(g_task);
  auto* f = new TaskFrame;
  // Deleting the frame is left to win_Destroy, so closing it must not free it.
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->setWindowTitle(QString::fromStdString(title));
  Win w = add(w_task, 0, std::move(handler), 0, f->client, f);
  f->id = w;
  // add tags just the client, which lies inside this frame. Tagging the frame too lets
  // win_of_widget resolve the top-level widget itself, for example the one activeWindow returns.
  f->setProperty("tarvek_win", static_cast<qlonglong>(w));
  g_task = w;
  // The area reserved at the top of the client area, above the bars.
  if (std::int64_t h = vpi_GetAttrVal(10004); h > 0) f->top->addSpacing(static_cast<int>(h));
  if (menu.is_compound() && menu.is(at::dyn_menu)) menu_Set(w, menu);
  f->resize(1024, 720);
  deliver(w, ev::create());
  // The handler may have destroyed the window during e_create; the frame is then waiting for
  // deletion and must not be shown. The handle returned in that case is no longer valid.
  if (lookup(w)) {
    if ((flags & wsf_maximized) && !is_offscreen())
      f->showMaximized();
    else
      f->show();
    f->activateWindow();
  }
  return w;
}

// Returns 0 at once without a live task window, for instance when its create handler destroyed it.
// Nothing would end the loop then, as that is done by destroying the task window.
int vpi_Run() {
  if (!g_task || !lookup(g_task)) return 0;
  g_running = true;
  int rc = QApplication::exec();
  g_running = false;
  return rc;
}

int vpi_Init(unsigned flags, EventHandler handler, const Term& menu, const std::string& name, const std::string& title) {
  vpi_CreateTaskWin(flags, std::move(handler), menu, name, title);
  return vpi_Run();
}

Win vpi_GetTaskWin() { return lookup(g_task) ? g_task : 0; }

void vpi_ProcessEvents() {
  QCoreApplication::sendPostedEvents();
  QApplication::processEvents(QEventLoop::AllEvents);
  // processEvents leaves deferred deletions pending, so they are flushed here; otherwise frames
  // dropped by win_Destroy would pile up while a program polls instead of returning to the main
  // loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Blocks the thread, during which nothing is painted, so what has been drawn so far is put on the
// screen first. The unit is 10 ms: 25 sleeps for 250 ms, and 0 or less just repaints.
void vpi_Sleep(int units10ms) {
  for (auto& [id, r] : table()) {
    if (!r->alive || !r->client) continue;
    if (has_surface_image(id) || r->type == w_toolbar) r->client->repaint();
  }
  if (units10ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10 * units10ms));
}

void vpi_SetErrorReporter(std::function<void(const std::string&)> reporter) { g_error_reporter = std::move(reporter); }

// An installed reporter replaces both the line on stderr and the message box.
void vpi_ReportError(const std::string& text) {
  if (g_error_reporter) {
    g_error_reporter(text);
    return;
  }
  std::fprintf(stderr, "Program Error: %s\n", text.c_str());
  dlg_MessageBox(platform_text("program_error"), text, mesbox_iconerror);
}

// ---- windows -----------------------------------------------------------------

namespace {

// A window that takes no input still shows its texts as they are: its
// disabled colours are its active ones, passed on to its controls.
void disable_readably(QWidget* f) {
  QPalette p = f->palette();
  // Copies each active colour over its disabled counterpart. Qt passes a widget's palette and its
  // disabled state down to its children, so the controls inside follow.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Base, QPalette::Window,
                    QPalette::Button, QPalette::Highlight, QPalette::HighlightedText})
    p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
  f->setPalette(p);
  f->setEnabled(false);
}

}  // namespace

namespace pd {
// A document window does not start above or left of the document area: the
// bars at the top of the task window would hide its title bar, by which it is moved.
QRect inside_area(QRect g) {
  // moveTop and moveLeft shift the rectangle without resizing it: a 300 by 200 window at (-20,
  // -30) starts at (0, 0) and is still 300 by 200.
  if (g.top() < 0) g.moveTop(0);
  if (g.left() < 0) g.moveLeft(0);
  return g;
}

// Creates a document, child or top-level window around the client widget and
// delivers e_create. on_id learns the handle before any event.
Win create_window(WinType type, Rct rect, const std::string& title, Win parent, unsigned flags, EventHandler handler,
                  std::int64_t data, QWidget* c, bool image, const std::function<void(Win)>& on_id) {
  auto pr = lookup(parent);
  // Rct holds edges, QRect position and size. An empty or inverted rectangle becomes one pixel
  // wide or high.
  QRect geo(rect.left, rect.top, std::max(1, rect.right - rect.left), std::max(1, rect.bottom - rect.top));
  Win w = 0;
  // Three cases: a top-level window under a task window becomes a document in its area, a child
  // goes into its parent's client with or without a title-bar frame, and everything else,
  // including a child without a usable parent, becomes a window of its own.
  if (type == w_toplevel && pr && pr->type == w_task) {
    TaskFrame* f = task_frame(parent);
    auto* sw = new QMdiSubWindow(nullptr, sub_flags(flags));
    sw->setWidget(c);
    sw->setAttribute(Qt::WA_DeleteOnClose, false);
    sw->setWindowTitle(QString::fromStdString(title));
    f->mdi->addSubWindow(sw, sub_flags(flags));
    // Rectangles are in the task window's client coordinates.
    QPoint off = f->mdi->mapTo(f->client, QPoint(0, 0));
    // If the bars above the document area are 40 pixels high, off.y is 40: a window asked for at y
    // = 100 is placed at 60 in the area, and one at y = 10 would land at -30 and is moved to 0.
    sw->setGeometry(inside_area(geo.translated(-off)));
    w = add(w_toplevel, parent, std::move(handler), data, c, sw);
    sw->installEventFilter(new CloseFilter(w, sw));
  } else if (type == w_child && pr && pr->client) {
    QWidget* host = pr->type == w_task ? task_client(parent) : pr->client.data();
    if (flags & wsf_titlebar) {
      // The rectangle is the whole window, its title bar and frame included.
      auto* fr = new ChildFrame(c, flags);
      fr->setParent(host);
      fr->setWindowTitle(QString::fromStdString(title));
      fr->setGeometry(geo);
      w = add(w_child, parent, std::move(handler), data, c, fr);
      fr->installEventFilter(new CloseFilter(w, fr));
    } else {
      c->setParent(host);
      c->setGeometry(geo);
      w = add(w_child, parent, std::move(handler), data, c, c);
    }
  } else {
    c->setWindowTitle(QString::fromStdString(title));
    c->setGeometry(geo);
    w = add(w_toplevel, pr ? parent : 0, std::move(handler), data, c, c);
    c->installEventFilter(new CloseFilter(w, c));
  }
  // The widget needs its handle before the steps below, since events that it receives without one
  // are dropped.
  if (on_id) on_id(w);
  auto r = lookup(w);
  if (image) open_surface(w, c, std::max(geo.width(), 1), std::max(geo.height(), 1));
  if (flags & wsf_disabled) disable_readably(r->frame);
  try {
    deliver(w, ev::create(data));
  } catch (...) {
    // A failing create handler leaves no half-built window behind: it is destroyed, then the
    // exception goes on to the caller.
    win_Destroy(w);
    throw;
  }
  // The handler may have destroyed the window while handling e_create. The handle is still
  // returned, and win_IsValid tells the caller that it is dead.
  if (!lookup(w)) return w;
  if (!(flags & wsf_invisible)) {
    // A document window with a fixed frame keeps its rectangle, even when
    // the frame's active window is maximized, which stays so: while one is
    // open, activating a window does not maximize it.
    auto* sw = qobject_cast<QMdiSubWindow*>(r->frame.data());
    bool fixed = sw && !(flags & (wsf_sizeborder | wsf_maximize | wsf_maximized));
    if (QMdiArea* area = fixed ? sw->mdiArea() : nullptr) {
      static std::map<QMdiArea*, int> open_fixed;
      // The option belongs to the whole area, so open fixed windows are counted per area. The
      // first sets it and the last to go clears it; with two open, destroying one leaves the count
      // at 1 and the option on.
      if (open_fixed[area]++ == 0) area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
      // The area may be deleted before the callback runs. The raw pointer then serves as a map key
      // alone, and the guard decides whether the area can still be touched.
      QPointer<QMdiArea> guard(area);
      add_on_destroy(w, [area, guard] {
        if (--open_fixed[area] > 0) return;
        open_fixed.erase(area);
        if (guard) guard->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false);
      });
    }
    if ((flags & wsf_maximized) && type == w_toplevel)
      r->frame->showMaximized();
    else
      r->frame->show();
    // Showing the window can still have maximized it along with the active one, so it is restored
    // and given its rectangle again.
    if (fixed && sw->isMaximized()) {
      sw->showNormal();
      QPoint off = task_frame(parent)->mdi->mapTo(task_frame(parent)->client, QPoint(0, 0));
      sw->setGeometry(geo.translated(-off));
    }
  }
  if (image) schedule_update(w);
  return w;
}
}  // namespace pd

Win win_Create(WinType type, Rct rect, const std::string& title, Win parent, unsigned flags, EventHandler handler,
               std::int64_t data) {
  auto* c = new Canvas(nullptr);
  return create_window(type, rect, title, parent, flags, std::move(handler), data, c, true, [c](Win w) { c->id = w; });
}

void win_Destroy(Win w) {
  auto r = lookup(w);
  if (!r) return;
  // Children go first, so their handlers still find a live parent. The list is copied because each
  // child erases itself from it.
  for (Win c : std::vector<Win>(r->children)) win_Destroy(c);
  // A child's destroy handler may have destroyed w as well, in which case there is nothing left to
  // do.
  if (!lookup(w)) return;
  try {
    // Sent while the window is still alive, so the handler can use its handle. An exception is
    // swallowed, as the rest of the teardown has to run.
    run_handler(w, ev::destroy());
  } catch (...) {
  }
  r->alive = false;
  for (auto& f : std::vector<std::function<void()>>(std::move(r->on_destroy))) f();
  // Comes after alive is cleared, so win_ReleaseMouse no longer finds the record and releases
  // whichever widget holds the grab.
  if (g_capture == w) win_ReleaseMouse();
  if (auto p = lookup(r->parent)) {
    std::erase(p->children, w);
  }
  // The local shared pointer keeps the record in existence for the steps below.
  table().erase(w);
  QWidget* fr = r->frame;
  if (r->in_modal_loop) {
    // The dialog's own destroy callback ended its loop; its creator deletes it.
  } else if (fr) {
    fr->hide();
    // Deletion waits for the event loop because win_Destroy is often called from an event handler
    // of this very widget, which must not be freed while its code is running.
    fr->deleteLater();
  }
  if (w == g_task) {
    g_task = 0;
    if (g_running) QCoreApplication::exit(0);
  }
}

bool win_IsValid(Win w) { return lookup(w) != nullptr; }
WinType win_GetType(Win w) {
  auto r = lookup(w);
  return r ? r->type : static_cast<WinType>(0);
}

void win_SetHandler(Win w, EventHandler handler) {
  if (auto r = lookup(w)) r->handler = std::move(handler);
}
EventHandler win_GetHandler(Win w) {
  auto r = lookup(w);
  return r ? r->handler : EventHandler{};
}
// Delivers at once and lets exceptions through to the caller, unlike win_PostEvent, which queues
// the event and traps them.
bool win_SendEvent(Win w, const Event& e) { return deliver(w, e); }
void win_PostEvent(Win w, const Event& e) {
  QTimer::singleShot(0, qApp, [w, e] {
    // The window may have gone between posting and delivery; the event is then dropped.
    if (lookup(w)) deliver_trapped(w, e);
  });
}

Win win_GetParent(Win w) {
  auto r = lookup(w);
  return r ? r->parent : 0;
}
std::int64_t win_GetData(Win w) {
  auto r = lookup(w);
  return r ? r->data : 0;
}

void win_SetText(Win w, const std::string& text);  // dialog.cpp: controls and titles
std::string win_GetText(Win w);

Rct win_GetClientRect(Win w) {
  auto r = lookup(w);
  if (!r) return {};
  QWidget* c = r->type == w_task ? task_client(w) : r->client.data();
  if (!c) return {};
  return Rct{0, 0, c->width(), c->height()};
}

int win_GetScreenWidth(Win w) {
  QWidget* f = frame_of(w);
  // Uses the screen the window is on, and the primary screen if there is no such window.
  QScreen* s = f && f->screen() ? f->screen() : QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 0;
}

// Gives the frame's rectangle in the coordinates win_Create and win_Move take: the task window's
// client for a document, the parent's client for a child. The task window gives its screen
// rectangle with the system's decorations.
Rct win_GetOuterRect(Win w) {
  auto r = lookup(w);
  if (!r || !r->frame) return {};
  QRect g = r->frame->geometry();
  if (r->type == w_toplevel) {
    if (TaskFrame* f = task_frame(r->parent)) g.translate(f->mdi->mapTo(f->client, QPoint(0, 0)));
  } else if (r->type == w_task) {
    g = r->frame->frameGeometry();
  }
  // The right and bottom edges are exclusive. They are computed from the width because
  // QRect::right() is one less: left 10 and width 100 give 110 here, where right() would give 109.
  return Rct{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void win_Move(Win w, Rct rect) {
  auto r = lookup(w);
  if (!r || !r->frame) return;
  QRect g(rect.left, rect.top, std::max(1, rect.right - rect.left), std::max(1, rect.bottom - rect.top));
  if (r->type == w_toplevel) {
    if (TaskFrame* f = task_frame(r->parent)) g = inside_area(g.translated(-f->mdi->mapTo(f->client, QPoint(0, 0))));
  }
  // Leaves the maximized state first, so that the rectangle applies to a normal window.
  if (r->frame->isMaximized()) r->frame->showNormal();
  r->frame->setGeometry(g);
}

void win_BringToTop(Win w) {
  auto r = lookup(w);
  if (!r || !r->frame) return;
  if (auto* sw = qobject_cast<QMdiSubWindow*>(r->frame.data())) {
    if (auto* mdi = sw->mdiArea()) mdi->setActiveSubWindow(sw);
  }
  r->frame->raise();
  r->frame->activateWindow();
}

void win_SetState(Win w, int state) {
  auto r = lookup(w);
  if (!r || !r->frame) return;
  QWidget* f = r->frame;
  switch (state) {
    case wsf_show: f->show(); break;
    case wsf_hide: f->hide(); break;
    case wsf_enable: f->setEnabled(true); break;
    case wsf_disable: disable_readably(f); break;
    case wsf_max: f->showMaximized(); break;
    case wsf_min: f->showMinimized(); break;
    case wsf_restore: f->showNormal(); break;
    default: break;
  }
}
bool win_IsVisible(Win w) {
  auto r = lookup(w);
  // isHidden looks at the window's own state, so a shown window inside a hidden parent still
  // counts as visible. isEnabled in win_IsEnabled differs: it is also false when an ancestor is
  // disabled.
  return r && r->frame && !r->frame->isHidden();
}
bool win_IsEnabled(Win w) {
  auto r = lookup(w);
  return r && r->frame && r->frame->isEnabled();
}
void win_EnableWindow(Win w, bool on) { win_SetState(w, on ? wsf_enable : wsf_disable); }

void win_SetFocus(Win w) {
  auto r = lookup(w);
  if (!r || !r->client) return;
  if (auto* sw = qobject_cast<QMdiSubWindow*>(r->frame.data())) {
    // In a document area the sub-window has to be active as well, or the focus would go to a
    // window behind the active one.
    if (auto* mdi = sw->mdiArea()) mdi->setActiveSubWindow(sw);
  }
  QWidget* c = r->client;
  if (c->window() && !c->window()->isActiveWindow()) c->window()->activateWindow();
  c->setFocus(Qt::OtherFocusReason);
}

Win win_GetFocus() { return win_of_widget(QApplication::focusWidget()); }

// Tries in order: the active modal dialog, the active document, whatever top-level widget Qt has
// active, and last the task window. A document thus wins over the task window that contains it.
Win win_GetActiveWindow() {
  if (QWidget* m = QApplication::activeModalWidget()) {
    Win w = win_of_widget(m);
    if (w) return w;
  }
  if (TaskFrame* f = task_frame(g_task)) {
    if (QMdiSubWindow* sw = f->mdi->activeSubWindow()) {
      Win w = win_of_widget(sw->widget());
      if (w) return w;
    }
  }
  if (QWidget* a = QApplication::activeWindow()) {
    Win w = win_of_widget(a);
    if (w) return w;
  }
  return vpi_GetTaskWin();
}

void win_Invalidate(Win w) {
  if (lookup(w)) schedule_update(w);
}

// Brings w and everything below it up to date before returning, instead of waiting for the event
// loop. Exceptions from the handlers reach the caller.
void win_Update(Win w) {
  auto r = lookup(w);
  if (!r) return;
  std::vector<Win> todo{w};
  // The list grows while it is walked, which collects the whole subtree level by level. It is
  // complete before any event is sent, because handlers may create or destroy windows.
  for (std::size_t i = 0; i < todo.size(); ++i) {
    auto x = lookup(todo[i]);
    if (!x) continue;
    for (Win c : x->children) todo.push_back(c);
  }
  for (Win x : todo) {
    auto xr = lookup(x);
    if (xr && xr->update_pending) {
      // Cleared before delivery, so an invalidation made by the handler queues a new update
      // instead of being lost.
      xr->update_pending = false;
      deliver(x, ev::update());
    }
  }
  if (auto r2 = lookup(w)) {
    if (r2->frame) r2->frame->repaint();
  }
}

void win_CaptureMouse(Win w) {
  auto r = lookup(w);
  if (!r || !r->client) return;
  if (g_capture && g_capture != w) win_ReleaseMouse();
  // The capture is recorded even when no grab follows, as for a hidden client or on the offscreen
  // platform, so win_GetCapture still reports it.
  g_capture = w;
  if (r->client->isVisible() && !is_offscreen()) r->client->grabMouse();
}
void win_ReleaseMouse() {
  if (auto r = lookup(g_capture)) {
    if (r->client && QWidget::mouseGrabber() == r->client) r->client->releaseMouse();
  }
  // Covers a grab that the record no longer leads to, as when the capturing window is being
  // destroyed.
  if (QWidget* g = QWidget::mouseGrabber()) g->releaseMouse();
  g_capture = 0;
}
Win win_GetCapture() { return lookup(g_capture) ? g_capture : 0; }

static Qt::CursorShape qcursor(int c) {
  switch (c) {
    case crs_cross: return Qt::CrossCursor;
    case crs_wait: return Qt::WaitCursor;
    case crs_ibeam: return Qt::IBeamCursor;
    case crs_hand: return Qt::PointingHandCursor;
    case crs_sizeall: return Qt::SizeAllCursor;
    case crs_help: return Qt::WhatsThisCursor;
    case crs_invisible: return Qt::BlankCursor;
    default: return Qt::ArrowCursor;
  }
}
void cursor_Set(Win w, int cursor) {
  auto r = lookup(w);
  if (!r || !r->client) return;
  r->cursor = cursor;
  r->client->setCursor(qcursor(cursor));
}
int cursor_Get(Win w) {
  auto r = lookup(w);
  return r ? r->cursor : 0;
}
static int g_wait_depth = 0;
// Nested calls push one override cursor between them: just the step from depth 0 to 1 sets it.
void cursor_SetWait() {
  if (g_wait_depth++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}
// One call ends all nested waits: after three cursor_SetWait calls the depth goes from 3 to 0
// here.
void cursor_Restore() {
  while (g_wait_depth > 0) {
    --g_wait_depth;
    QApplication::restoreOverrideCursor();
  }
}

namespace {
std::map<int, std::pair<Win, QTimer*>>& timers() {
  static std::map<int, std::pair<Win, QTimer*>> t;
  return t;
}
int g_next_timer = 1;
}  // namespace

// Timer ids start at 1 and are not reused; 0 means that the window was invalid and no timer was
// started.
int timer_Set(Win w, int interval_ms) {
  auto r = lookup(w);
  if (!r) return 0;
  int id = g_next_timer++;
  auto* t = new QTimer(qApp);
  // An interval of 0 would make Qt fire the timer on every pass of the event loop, so the least is
  // 1 ms.
  t->setInterval(std::max(1, interval_ms));
  // Captures the id and looks it up at each tick, so a tick after timer_Kill finds no entry and
  // does nothing.
  QObject::connect(t, &QTimer::timeout, qApp, [id] {
    auto it = timers().find(id);
    if (it == timers().end()) return;
    Win tw = it->second.first;
    // Destroying a window does not stop its timers; the first tick that finds the window gone
    // removes the timer.
    if (!lookup(tw)) {
      timer_Kill(id);
      return;
    }
    deliver_trapped(tw, ev::timer(id));
  });
  timers()[id] = {w, t};
  t->start();
  return id;
}

// An unknown or already removed id is ignored, so killing a timer twice does no harm.
void timer_Kill(int id) {
  auto it = timers().find(id);
  if (it == timers().end()) return;
  it->second.second->stop();
  // This can run inside the timer's own timeout signal, from the handler or from the tick above,
  // so the object is deleted later and not on the spot.
  it->second.second->deleteLater();
  timers().erase(it);
}
