/*
 * Holds back the user's input while a long computation runs, through an event filter on the
 * application object. begin installs the filter, poll runs the event loop at intervals and reports
 * a recorded Esc, and end takes the filter off and reposts what it held. They share one filter
 * pointer and a nesting depth, so a begin must be matched by an end, or the input stays held.
 */
#include "platform/runinput.h"

#include "platform/detail.h"
#include "platform/events.h"
#include "platform/window.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace runinput {
namespace {

bool is_input(QEvent::Type t) {
  switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    // A focus change would switch the drawing context in the middle of the
    // computation; it takes effect, in its order, when the computation ends.
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      return true;
    default:
      return false;
  }
}

// Whether RECEIVER lies in a modal window opened since the run began: a box
// or dialog of the run, which takes its input (the modal window the run may
// have started from does not).
bool in_new_modal(QObject* receiver, const QPointer<QWidget>& modal_at_begin) {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == modal_at_begin.data()) return false;
  if (receiver->isWidgetType()) {
    auto* w = static_cast<QWidget*>(receiver);
    return w == modal || modal->isAncestorOf(w);
  }
  // Qt hands native input to the QWindow before it reaches a widget, so the modal's own window
  // must pass as well, or the box would get no keys or clicks.
  return receiver->isWindowType() && static_cast<QWindow*>(receiver) == modal->windowHandle();
}

class Filter : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* e) override {
    if (!is_input(e->type())) return false;
    // Tested before Esc, so that an Esc typed in a box of the run closes that box and does not
    // stop the computation.
    if (in_new_modal(receiver, modal_at_begin)) return false;
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Escape) {
        // Repeats of a key kept down are swallowed but not recorded, so one long press counts
        // once.
        if (!k->isAutoRepeat()) escape = true;
        return true;
      }
    }
    // The press was swallowed, so its release must not arrive alone after the run.
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) return true;
    // The event belongs to Qt and is valid only during this call, hence the clone. The QPointer
    // turns null if the receiver is destroyed before end.
    held.emplace_back(QPointer<QObject>(receiver), std::unique_ptr<QEvent>(e->clone()));
    return true;
  }
  bool escape = false;
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held;
  QPointer<QWidget> modal_at_begin;
};

int g_depth = 0;
Filter* g_filter = nullptr;
std::chrono::steady_clock::time_point g_last;

}  // namespace

void begin() {
  // The depth grows even without an application object, so that the matching end still balances.
  if (g_depth++ > 0 || !qApp) return;
  g_filter = new Filter;
  g_filter->modal_at_begin = QApplication::activeModalWidget();
  qApp->installEventFilter(g_filter);
  g_last = std::chrono::steady_clock::now() - std::chrono::seconds(1);  // the first poll looks at once
}

bool poll() {
  if (!g_filter) return false;
  auto now = std::chrono::steady_clock::now();
  if (now - g_last >= std::chrono::milliseconds(50)) {
    // Set before the events run, so that a poll made from inside one of them does not start
    // another round at once.
    g_last = now;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  if (!g_filter->escape) return false;
  g_filter->escape = false;
  return true;
}

void end() {
  // An end without a begin is ignored and leaves the depth at 0.
  if (g_depth == 0 || --g_depth > 0 || !g_filter) return;
  qApp->removeEventFilter(g_filter);
  // Taken out first, because the filter owns the list and is deleted next.
  auto held = std::move(g_filter->held);
  delete g_filter;
  g_filter = nullptr;
  for (auto& [receiver, e] : held) {
    // postEvent takes over the event, hence release; when the receiver is gone, the unique_ptr
    // frees it instead.
    if (receiver) QCoreApplication::postEvent(receiver.data(), e.release());
  }
}

bool active() { return g_filter != nullptr; }

void test_queue_focus(long long w, bool gained) {
  QWidget* target = pd::client_of(static_cast<Win>(w));
  if (!target) return;
  QCoreApplication::postEvent(target, new QFocusEvent(gained ? QEvent::FocusIn : QEvent::FocusOut));
}

void test_queue_key(long long w, int key) {
  QWidget* target = pd::client_of(static_cast<Win>(w));
  if (!target) return;
  int qk = key == k_esc ? Qt::Key_Escape : key;
  QString text = key == k_esc ? QString(QChar(27)) : QString(QChar(key));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, qk, Qt::NoModifier, text));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, qk, Qt::NoModifier, text));
}

}  // namespace runinput
