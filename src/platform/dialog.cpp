// Dynamic dialogs, controls, list boxes, the common boxes and the modal hooks.
#include "platform/dialog.h"
#include "platform/texts.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTextEdit>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <deque>
#include <map>

#include "platform/detail.h"
#include "platform/plainedit.h"
#include "platform/testhooks.h"

using namespace pd;

namespace {

// Travels in DlgDef::flags together with the wsf_ flags, so none of those may use bit 30.
constexpr unsigned kDlgPixels = 1u << 30;  // internal: the boxes are laid out in pixels

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

// ---- modal hooks ---------------------------------------------------------
std::deque<ModalHook> g_queue;
// Serves when g_queue is empty. It is copied rather than used up, so it answers each later dialog
// until it is replaced or cleared.
ModalHook g_standing;
// Titles of the dialogs closed for want of an answer, and of the modal dialogs shown, in order.
// Both grow until test_ClearModalHooks.
std::vector<std::string> g_unanswered, g_shown;
std::function<void(const std::string&)> g_reporter;
CommonHook g_common;

// Records the title, then sends a close request as the close box would, so the handler can react
// in its usual way. If the window survives that, it is destroyed, because its modal loop would
// otherwise go on waiting. A handle that is already gone is ignored, so the late timer of
// run_modal_hook does nothing after a normal close.
void unanswered(Win w) {
  if (!lookup(w)) return;
  std::string title = win_GetText(w);
  g_unanswered.push_back(title);
  std::fprintf(stderr, "modal dialog \"%s\" was not answered; closed\n", title.c_str());
  if (g_reporter) g_reporter(title);
  deliver_trapped(w, ev::closerequest());
  if (lookup(w)) win_Destroy(w);
}

// Takes one queued hook per modal dialog, in the order they were pushed, or the standing hook when
// the queue is empty. On a real screen the dialog is then left to the user. Offscreen nobody can
// answer it, so without a hook it is closed at once.
void run_modal_hook(Win w) {
  if (!lookup(w)) return;
  ModalHook h;
  if (!g_queue.empty()) {
    // Taken off the queue before it runs, because the hook may open another dialog, which must get
    // the next entry.
    h = std::move(g_queue.front());
    g_queue.pop_front();
  } else {
    h = g_standing;
  }
  if (QWidget* f = frame_of(w)) {
    f->activateWindow();
    QApplication::setActiveWindow(f);
  }
  if (h) h(w);
  if (!lookup(w) || !is_offscreen()) return;
  if (!h) {
    unanswered(w);
    return;
  }
  // The hook left the dialog open: give it a moment, then count it as unanswered.
  QTimer::singleShot(3000, qApp, [w] { unanswered(w); });
}

// ---- the dialog widget --------------------------------------------------
class DynDialog : public QDialog {
 public:
  explicit DynDialog(QWidget* parent) : QDialog(parent) {}
  // Filled in by win_CreateDynDialog once the widget is registered as a window.
  Win id = 0;
  // Set when the window is destroyed. From then on Qt may really close the widget; before that,
  // each attempt only becomes a close request.
  bool closing = false;

  // Qt's accept and reject end up here. While the window lives this only asks the handler, which
  // closes the dialog by destroying the window; a handler that does nothing keeps it open.
  void done(int r) override {
    if (closing) {
      QDialog::done(r);
      return;
    }
    if (lookup(id)) deliver_trapped(id, ev::closerequest());
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (closing) {
      e->accept();
      return;
    }
    // Ignored first, so that Qt does not hide the widget while the handler still has to decide.
    e->ignore();
    if (lookup(id)) deliver_trapped(id, ev::closerequest());
  }
  // Enter clicks the focused push button, or else activates the default id, taken as 1 when none
  // is set; Esc activates id 2. Both events are sent even when the dialog has no such control,
  // then with handle 0, so a handler can act on them without having those buttons. The base class
  // is not called, so QDialog's own treatment of Enter and Esc does not take place.
  void keyPressEvent(QKeyEvent* e) override {
    if (!lookup(id)) return;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
        b->click();
        return;
      }
      int did = default_id(id);
      if (!did) did = 1;
      deliver_trapped(id, ev::control(did, cn_activated, win_GetCtlHandle(id, did)));
      return;
    }
    if (e->key() == Qt::Key_Escape) {
      deliver_trapped(id, ev::control(2, cn_activated, win_GetCtlHandle(id, 2)));
      return;
    }
    int code = key_code(e);
    if (code) deliver_trapped(id, ev::chr(code, key_modifiers(e)));
  }
};

// Edit fields of several lines that do not take Enter pass it to the dialog.
class EnterFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
        auto* w = qobject_cast<QWidget*>(o);
        if (auto* d = w ? dynamic_cast<DynDialog*>(w->window()) : nullptr) {
          // A copy goes straight to the dialog, whose keyPressEvent treats it like any other
          // Enter. Returning true then keeps the field from inserting a line break.
          QKeyEvent copy(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
          QApplication::sendEvent(d, &copy);
          return true;
        }
      }
    }
    return false;
  }
};

// A list box shows no entry as current until the user picks one: on taking
// the focus a list view makes its first entry current, which looks chosen,
// although the list's selection is empty and OK or Enter takes nothing.
class ListBox : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void focusInEvent(QFocusEvent* e) override {
    // Asked before the base call, which may make the first entry current. Only a current entry
    // added by that call is taken back, and NoUpdate leaves the selection untouched.
    const bool had_current = currentIndex().isValid();
    QListWidget::focusInEvent(e);
    if (!had_current && selectedItems().isEmpty())
      selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
};

// Converts dialog units to pixels: four units make one average character width, eight make one
// character height. With the defaults, 40 units across give 40 * 6 / 4 = 60 pixels and 16 down
// give 16 * 13 / 8 = 26.
struct Units {
  int bx = 6, by = 13;
  int x(int du) const { return du * bx / 4; }
  int y(int du) const { return du * by / 8; }
};

Units units_of(const QFont& f) {
  QFontMetrics fm(f);
  Units u;
  int w = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // The width of 52 letters divided by 52, rounded instead of cut off: 338 pixels give 338 / 26 =
  // 13 and (13 + 1) / 2 = 7 for an average of 6.5.
  u.bx = std::max(1, (w / 26 + 1) / 2);
  u.by = std::max(1, fm.height());
  return u;
}

// Both edges are converted and the size is their difference, so controls that meet in dialog units
// also meet in pixels. An empty or reversed rectangle still gets a size of 1.
QRect px_rect(const Units& u, Rct r, bool pixels) {
  if (pixels) return QRect(r.left, r.top, std::max(1, r.right - r.left), std::max(1, r.bottom - r.top));
  return QRect(u.x(r.left), u.y(r.top), std::max(1, u.x(r.right) - u.x(r.left)), std::max(1, u.y(r.bottom) - u.y(r.top)));
}

// A dialog placed partly off the screen (a question above the task window's
// client area, say) is moved onto it, so its buttons can be seen and pressed.
QPoint on_screen(QPoint at, QSize size, QWidget* owner) {
  QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  if (!screen) return at;
  const QRect a = screen->availableGeometry();
  // The left limit is applied last, so a dialog wider than the screen keeps its left edge visible.
  // On a screen from 0 to 1919, a dialog 400 wide at 1700 moves to 1920 - 400 = 1520.
  at.setX(std::max(a.left(), std::min(at.x(), a.right() + 1 - size.width())));
  at.setY(std::max(a.top(), std::min(at.y(), a.bottom() + 1 - size.height())));
  return at;
}

// The radio group being filled and the kind of the control made last, per parent window.
// make_control reads them to see where a new group begins; its callers erase them when they are
// done.
std::map<Win, QPointer<QButtonGroup>> g_radio_group;
std::map<Win, int> g_last_kind;

// A one-line edit field tells its window when it gains the keyboard focus.
class FocusNotifier : public QObject {
 public:
  // The watched field is also the parent, so the filter is deleted together with it.
  FocusNotifier(QObject* owner, std::function<void()> on_focus) : QObject(owner), on_focus_(std::move(on_focus)) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) on_focus_();
    return false;
  }

 private:
  std::function<void()> on_focus_;
};

// A handler may have destroyed the parent while its widgets still exist, so the handle is checked
// before an event is sent.
void notify(Win parent, int id, int code, Win ctl) {
  if (lookup(parent)) deliver_trapped(parent, ev::control(id, code, ctl));
}

// Builds the widget for one definition, registers it as a w_control window and records its id,
// kind and flags. The signals are connected before the handle exists, so the lambdas share
// self_ref, which is filled in after add has given the handle. The rectangle is in pixels if
// either the dialog or the control says so, otherwise in dialog units.
Win make_control(Win parent, QWidget* host, const Units& u, const CtlDef& d, bool pixels) {
  QWidget* w = nullptr;
  QRect g = px_rect(u, d.rect, pixels || (d.flags & ctl_pixels));
  Win self = 0;
  int id = d.id;
  auto self_ref = std::make_shared<Win>(0);
  switch (d.kind) {
    case wc_pushbutton: {
      auto* b = new QPushButton(qs(d.text), host);
      // Push buttons in a QDialog are auto-default unless told otherwise, and the default mark
      // would then follow the focus. Here the default is the one named by ctl_default, and
      // DynDialog::keyPressEvent handles Enter.
      b->setAutoDefault(false);
      b->setDefault(d.flags & ctl_default);
      QObject::connect(b, &QPushButton::clicked, b, [parent, id, self_ref] { notify(parent, id, cn_activated, *self_ref); });
      w = b;
      break;
    }
    case wc_checkbox: {
      auto* b = new QCheckBox(qs(d.text), host);
      b->setChecked(d.flags & ctl_checked);
      QObject::connect(b, &QCheckBox::clicked, b, [parent, id, self_ref] { notify(parent, id, cn_activated, *self_ref); });
      w = b;
      break;
    }
    case wc_radiobutton: {
      auto* b = new QRadioButton(qs(d.text), host);
      // Auto-exclusive buttons exclude all their siblings, and here every control has the same
      // parent widget. The button group limits the exclusion to one run of buttons.
      b->setAutoExclusive(false);
      QPointer<QButtonGroup>& grp = g_radio_group[parent];
      // A run of radio buttons shares a group until ctl_group is set or a control of another kind
      // comes between. Two radio buttons, a text and a third radio button give one group of two
      // and one of one.
      if (!grp || (d.flags & ctl_group) || g_last_kind[parent] != wc_radiobutton) grp = new QButtonGroup(host);
      grp->addButton(b);
      b->setChecked(d.flags & ctl_checked);
      QObject::connect(b, &QRadioButton::clicked, b, [parent, id, self_ref] { notify(parent, id, cn_activated, *self_ref); });
      w = b;
      break;
    }
    case wc_groupbox:
      // A frame drawn around other controls: it stays behind them and takes no
      // clicks, whether it is made before or after the controls inside it.
      w = new QGroupBox(qs(d.text), host);
      w->setAttribute(Qt::WA_TransparentForMouseEvents);
      break;
    case wc_edit: {
      if (d.flags & ctl_multiline) {
        auto* e = new pd::PlainEdit(host);
        e->setPlainText(qs(d.text));
        e->setReadOnly(d.flags & ctl_readonly);
        e->setLineWrapMode((d.flags & (ctl_hscroll | ctl_autohscroll)) ? QPlainTextEdit::NoWrap
                                                                        : QPlainTextEdit::WidgetWidth);
        e->setVerticalScrollBarPolicy((d.flags & ctl_vscroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        e->setTabChangesFocus(true);
        if (!(d.flags & ctl_wantreturn)) e->installEventFilter(new EnterFilter(e));
        // textChanged also fires for changes made by the program, so it is connected only after
        // the initial text is in place.
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [parent, id, self_ref] {
          notify(parent, id, cn_modified, *self_ref);
        });
        w = e;
      } else {
        auto* e = new QLineEdit(qs(d.text), host);
        e->setReadOnly(d.flags & ctl_readonly);
        if (d.flags & ctl_password) e->setEchoMode(QLineEdit::Password);
        if (d.flags & ctl_rightalign) e->setAlignment(Qt::AlignRight);
        if (d.flags & ctl_centeralign) e->setAlignment(Qt::AlignHCenter);
        QObject::connect(e, &QLineEdit::textEdited, e, [parent, id, self_ref] { notify(parent, id, cn_modified, *self_ref); });
        e->installEventFilter(new FocusNotifier(e, [parent, id, self_ref] { notify(parent, id, cn_getfocus, *self_ref); }));
        w = e;
      }
      break;
    }
    case wc_lbox: {
      auto* l = new ListBox(host);
      l->setSelectionMode((d.flags & ctl_multisel) ? QAbstractItemView::MultiSelection
                                                   : QAbstractItemView::SingleSelection);
      l->setSortingEnabled(d.flags & ctl_sort);
      l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      QObject::connect(l, &QListWidget::itemSelectionChanged, l, [parent, id, self_ref] {
        notify(parent, id, cn_selchanged, *self_ref);
      });
      QObject::connect(l, &QListWidget::itemDoubleClicked, l, [parent, id, self_ref](QListWidgetItem*) {
        notify(parent, id, cn_dblclick, *self_ref);
      });
      w = l;
      break;
    }
    case wc_lboxbutton:
    case wc_lboxedit: {
      auto* c = new QComboBox(host);
      c->setEditable(d.kind == wc_lboxedit);
      if (d.kind == wc_lboxedit) c->setEditText(qs(d.text));
      if (d.flags & ctl_sort) c->setInsertPolicy(QComboBox::InsertAlphabetically);
      // activated comes from the user's choice alone, not from setCurrentIndex, and also when the
      // entry already chosen is picked again.
      QObject::connect(c, QOverload<int>::of(&QComboBox::activated), c, [parent, id, self_ref](int) {
        notify(parent, id, cn_selchanged, *self_ref);
      });
      w = c;
      break;
    }
    // Kinds without a case of their own, wc_text among them, become a word-wrapped label.
    default: {
      auto* l = new QLabel(qs(d.text), host);
      l->setWordWrap(true);
      Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop;
      if (d.flags & ctl_centeralign) a = Qt::AlignHCenter | Qt::AlignTop;
      if (d.flags & ctl_rightalign) a = Qt::AlignRight | Qt::AlignTop;
      l->setAlignment(a);
      w = l;
      break;
    }
  }
  g_last_kind[parent] = d.kind;
  // A combo box's rectangle includes its dropped-down list: closed, it is one
  // field high.
  if (auto* c = qobject_cast<QComboBox*>(w)) g.setHeight(std::min(g.height(), c->sizeHint().height()));
  w->setGeometry(g);
  if (d.flags & ctl_hidden) w->setHidden(true);
  if (d.flags & ctl_disabled) w->setEnabled(false);
  if (d.kind == wc_groupbox) w->lower();
  self = add(w_control, parent, {}, 0, w, w);
  *self_ref = self;
  set_ctl(self, d.id, d.kind, d.flags);
  if ((d.flags & ctl_default) && d.kind == wc_pushbutton) set_default_id(parent, d.id);
  // Children appear together with a host that is shown later. Only a control added to a host
  // already visible has to be shown by itself.
  if (!lookup(parent) || !host->isVisible()) return self;
  if (!(d.flags & ctl_hidden)) w->show();
  return self;
}

// This and combo_of give null when the client widget is of another kind. The lbox_ functions try
// one, then the other, and do nothing when both are null.
QListWidget* list_of(Win w) { return qobject_cast<QListWidget*>(client_of(w)); }
QComboBox* combo_of(Win w) { return qobject_cast<QComboBox*>(client_of(w)); }

// ---- fitting a dialog to its texts ------------------------------------------------

Rct rct_of(const QRect& r) { return Rct{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// The rows a list's height in dialog units promises: one per character height.
int list_rows(const QListWidget* l) {
  const int line = std::max(1, QFontMetrics(l->font()).height());
  // A list 90 pixels high with a frame of 1 and a line height of 13 promises 88 / 13 = 6 rows.
  return std::max(1, (l->height() - 2 * l->frameWidth()) / line);
}
// The height of a row of one line: the lowest row's.
int list_row_height(const QListWidget* l) {
  // Wrapped entries are higher than others, so the smallest positive hint stands for one line. An
  // empty list falls back on the font.
  int h = 0;
  for (int i = 0; i < l->count(); ++i)
    if (const int hint = l->sizeHintForRow(i); hint > 0 && (h == 0 || hint < h)) h = hint;
  return h > 0 ? h : QFontMetrics(l->font()).height() + 2;
}

// Where a control shows its text, in the dialog's client coordinates; a list:
// where it shows its entries (the rows it promises, without a scroll bar when
// they are all it has); a group box: its title.
QRect text_room(QWidget* w) {
  // The style is asked for the text area, since the space taken by marks, arrows and margins
  // depends on it. The rectangles it gives are relative to the control and are shifted into the
  // dialog's coordinates at the end.
  QStyle* st = w->style();
  const QRect g = w->geometry();
  QRect r;
  if (auto* b = qobject_cast<QCheckBox*>(w)) {
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    r = st->subElementRect(QStyle::SE_CheckBoxContents, &o, b);
  } else if (auto* b = qobject_cast<QRadioButton*>(w)) {
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    r = st->subElementRect(QStyle::SE_RadioButtonContents, &o, b);
  } else if (auto* b = qobject_cast<QPushButton*>(w)) {
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    r = st->subElementRect(QStyle::SE_PushButtonContents, &o, b);
    const int m = st->pixelMetric(QStyle::PM_ButtonMargin, &o, b) / 2;
    r.adjust(m, 0, -m, 0);
  } else if (auto* gb = qobject_cast<QGroupBox*>(w)) {
    QStyleOptionGroupBox o;
    o.initFrom(gb);
    o.text = gb->title();
    o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    o.textAlignment = gb->alignment();
    const QRect label = st->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, gb);
    const QRect frame = st->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxFrame, gb);
    // The title may reach to the frame's right edge, less the room its left side has.
    r = QRect(label.left(), label.top(), frame.right() - 2 * label.left() + 1, label.height());
  } else if (auto* l = qobject_cast<QListWidget*>(w)) {
    const int f = l->frameWidth();
    // Room for a scroll bar is set aside only when there are more entries than promised rows.
    // Otherwise fit_to_texts raises the list until all its entries show.
    const bool scrolls = l->count() > list_rows(l);
    const int bar = scrolls ? st->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, l) : 0;
    r = QRect(f, f, l->width() - 2 * f - bar, l->height() - 2 * f);
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    r = st->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    r = l->contentsRect();
  } else {
    r = QRect(QPoint(0, 0), g.size());
  }
  return r.translated(g.topLeft());
}

// The inside of a group box, below its title, in the dialog's client coordinates.
QRect group_inside(QGroupBox* gb) {
  QStyleOptionGroupBox o;
  o.initFrom(gb);
  o.text = gb->title();
  o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  const QRect frame = gb->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxFrame, gb);
  const QRect label = gb->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, gb);
  const int m = 3;  // the frame's line and a little air
  // The inside begins below the frame's top or the title's bottom, whichever is lower: with the
  // frame at 7 and the title ending at 14 it starts at 17.
  return QRect(frame.left() + m, std::max(frame.top(), label.bottom()) + m, frame.width() - 2 * m,
               frame.bottom() - std::max(frame.top(), label.bottom()) - 2 * m)
      .translated(gb->geometry().topLeft());
}

// The widths and lines the texts of a control need, in its own font.
std::vector<QString> shown_texts(QWidget* w) {
  // Edit fields give nothing, so their contents never widen a dialog. An editable combo box adds
  // its current text, which need not be one of its entries.
  std::vector<QString> out;
  if (auto* b = qobject_cast<QAbstractButton*>(w)) out.push_back(b->text());
  else if (auto* gb = qobject_cast<QGroupBox*>(w)) out.push_back(gb->title());
  else if (auto* l = qobject_cast<QListWidget*>(w))
    for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text());
  else if (auto* c = qobject_cast<QComboBox*>(w)) {
    for (int i = 0; i < c->count(); ++i) out.push_back(c->itemText(i));
    if (c->isEditable()) out.push_back(c->currentText());
  } else if (auto* l = qobject_cast<QLabel*>(w))
    out.push_back(l->text());
  return out;
}

// The smallest width in pixels that can hold the text T. For a wrapped label the remaining words
// go into further lines, which fit_to_texts allows for through the height.
int text_need(QWidget* w, const QString& t) {
  QFontMetrics fm(w->font());
  if (qobject_cast<QListWidget*>(w)) return fm.horizontalAdvance(t) + 6;  // the entry's own margins
  if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap()) {
    int word = 0;  // a label breaks between words: its longest word must fit
    for (const QString& p : t.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
      word = std::max(word, fm.horizontalAdvance(p));
    return word;
  }
  return fm.horizontalAdvance(t);
}

// Group boxes and the controls inside them are siblings, so belonging is judged by position: the
// first group box that contains the control's centre counts.
QGroupBox* group_around(const std::vector<QGroupBox*>& groups, QWidget* w) {
  for (QGroupBox* gb : groups)
    if (gb != w && gb->geometry().contains(w->geometry().center())) return gb;
  return nullptr;
}

// Widens and heightens a dialog, with every control in proportion, until every
// text fits into its control (and inside the frame around it) in its font, and
// every list shows the rows its height promises in its real row height.
void fit_to_texts(Win dlg, QWidget* d) {
  // Each round finds the largest widening any text needs, then the height needed at that width,
  // and scales all controls by the same two factors. After the rounds the push buttons are
  // narrowed again and the dialog is made large enough for every control.
  std::vector<QWidget*> ws;
  std::vector<QGroupBox*> groups;
  for (Win c : ctls_of(dlg))
    if (QWidget* w = lookup(c) ? client_of(c) : nullptr) {
      ws.push_back(w);
      if (auto* gb = qobject_cast<QGroupBox*>(w)) groups.push_back(gb);
    }
  const QRect screen = d->screen() ? d->screen()->availableGeometry() : QRect(0, 0, 4096, 4096);
  // The rounds work on this variable; the dialog itself is resized once, at the end.
  QSize size = d->size();
  std::map<QWidget*, int> first_width;
  for (QWidget* w : ws) first_width[w] = w->width();
  // A control's frame and marks do not grow with it: a few rounds reach the size.
  for (int round = 0; round < 4; ++round) {
    // Lists widen the dialog to at most 60 % of the screen's width and break
    // longer entries between words; other texts widen it as far as the screen.
    const double list_cap = std::max(1.0, screen.width() * 0.6 / std::max(1, size.width()));
    double fx = 1, fy = 1;
    std::vector<std::pair<QListWidget*, double>> lists;
    for (QWidget* w : ws) {
      const QRect room = text_room(w);
      int avail = room.width();
      if (QGroupBox* gb = group_around(groups, w)) avail = std::min(avail, group_inside(gb).right() + 1 - room.left());
      // What lies around the text, such as a frame, a mark or a part outside the group box, is
      // taken as constant. A control 100 wide with room for 80 and a text of 120 needs the factor
      // (120 + 20) / 100 = 1.4.
      const int fixed = std::max(0, w->width() - avail);
      double need = 1;
      for (const QString& t : shown_texts(w))
        need = std::max(need, (text_need(w, t) + fixed) / static_cast<double>(std::max(1, avail + fixed)));
      if (auto* l = qobject_cast<QListWidget*>(w)) {
        // A list set to wrap in an earlier round asks for no more width.
        if (l->wordWrap()) continue;
        // The need is stored without the cap, so the loop over the lists can tell whether the
        // final width is enough.
        lists.emplace_back(l, need);
        need = std::min(need, list_cap);
      }
      fx = std::max(fx, need);
    }
    // Keeps the widened dialog within 95 % of the screen. The inner max stops the limit from
    // falling below 1, so a dialog that is already too wide is not shrunk.
    fx = std::min(fx, std::max(1.0, screen.width() * 0.95 / std::max(1, size.width())));
    // Word-wrapped labels need their lines in the widened width.
    for (QWidget* w : ws)
      if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap() && !l->text().isEmpty()) {
        const QRect room = text_room(w);
        // The height is asked for at the width the label is about to get, so fx has to be final by
        // now.
        const int h = l->heightForWidth(static_cast<int>(std::ceil(l->width() * fx)));
        const int spare = l->height() - room.height();
        fy = std::max(fy, (h + spare) / static_cast<double>(std::max(1, l->height())));
      }
    for (auto& [l, need] : lists) {
      // The longest entry does not fit even at the final width, so the list breaks its entries
      // from now on and needs no horizontal scroll bar.
      if (need > fx) {
        l->setWordWrap(true);
        l->setTextElideMode(Qt::ElideNone);
        l->setResizeMode(QListView::Adjust);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        continue;
      }
      // The rows its height promises, in their real height.
      const int rows = std::min(l->count(), list_rows(l));
      const int spare = l->height() - text_room(l).height();
      // A list that promises 6 rows but holds 3 of 17 pixels asks for 51 pixels plus its frame.
      // One that is high enough gives 1 or less, which max passes over.
      fy = std::max(fy, (rows * list_row_height(l) + spare) / static_cast<double>(std::max(1, l->height())));
    }
    fy = std::min(fy, std::max(1.0, screen.height() * 0.9 / std::max(1, size.height())));
    if (fx <= 1 && fy <= 1) break;
    for (QWidget* w : ws) {
      const QRect g = w->geometry();
      // Left and top are rounded down, right and bottom up, so rounding never makes a control too
      // small: with a factor of 1.5, left 5 and width 11 become 7 and 17.
      const int x0 = static_cast<int>(std::floor(g.left() * fx)), y0 = static_cast<int>(std::floor(g.top() * fy));
      const int x1 = static_cast<int>(std::ceil((g.left() + g.width()) * fx));
      int y1 = static_cast<int>(std::ceil((g.top() + g.height()) * fy));
      // A closed combo box is one field high, so it grows at most to its size hint and never
      // shrinks.
      if (auto* c = qobject_cast<QComboBox*>(w)) y1 = y0 + std::max(g.height(), std::min(y1 - y0, c->sizeHint().height()));
      // The two-point QRect includes its second corner, hence the - 1.
      w->setGeometry(QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)));
    }
    size = QSize(static_cast<int>(std::ceil(size.width() * fx)), static_cast<int>(std::ceil(size.height() * fy)));
  }
  // A push button grown wider than its text needs goes back to its own width
  // (or its text's), in the middle of the room it grew to.
  for (QWidget* w : ws)
    if (auto* b = qobject_cast<QPushButton*>(w)) {
      const int fixed = b->width() - text_room(b).width();
      // A button that began at 80, grew to 240 and needs 100 for its text becomes 100 wide and
      // moves (240 - 100) / 2 = 70 to the right.
      const int own = std::max(first_width[b], text_need(b, b->text()) + fixed);
      if (own < b->width()) b->setGeometry(b->x() + (b->width() - own) / 2, b->y(), own, b->height());
    }
  // Every control inside the dialog, with a little room at its edges.
  for (QWidget* w : ws) {
    const QRect g = w->geometry();
    // right() and bottom() are the last pixels inside the control, so + 1 reaches its edge and + 3
    // adds the room.
    size = size.expandedTo(QSize(g.right() + 1 + 3, g.bottom() + 1 + 3));
  }
  if (size == d->size()) return;
  // A dialog of fixed size refuses resize beyond its limits, so the limits themselves have to be
  // replaced.
  if (d->minimumSize() == d->maximumSize()) d->setFixedSize(size);
  else d->resize(size);
  // The larger dialog may now reach past the edge of the screen.
  d->move(on_screen(d->pos(), size, d->parentWidget()));
}

}  // namespace

namespace pd {
const CommonHook& common_hook() { return g_common; }
// Uses the same list and reporter as unanswered modal dialogs, so test_UnansweredDialogs gives
// both. There is no window to close; the calling dialog function returns no answer.
void unanswered_common(const std::string& title) {
  g_unanswered.push_back(title);
  std::fprintf(stderr, "common dialog \"%s\" was not answered; cancelled\n", title.c_str());
  if (g_reporter) g_reporter(title);
}
}  // namespace pd

// ---- dynamic dialogs ---------------------------------------------------------

Win win_CreateDynDialog(Win parent, const DlgDef& def, const std::vector<CtlDef>& ctls, EventHandler handler,
                        std::int64_t data) {
  // The order matters: register the window, make the controls, send e_create, fit the sizes, then
  // show. The handler therefore finds its controls in e_create and can fill them, and the fitting
  // measures what it put in. A modeless dialog returns at once with a usable handle; a modal one
  // returns after its loop has ended and its window is destroyed.
  QWidget* owner = owner_widget(parent);
  auto* d = new DynDialog(owner);
  d->setWindowTitle(qs(def.title));
  // CustomizeWindowHint turns Qt's default decorations off, so the title bar and the close box
  // appear only when the flags ask for them.
  Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint;
  if (def.flags & wsf_titlebar) f |= Qt::WindowTitleHint;
  if (def.flags & wsf_close) f |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
  d->setWindowFlags(f);
  d->setSizeGripEnabled(def.flags & wsf_sizeborder);
  bool pixels = def.flags & kDlgPixels;
  Units u = units_of(d->font());
  QRect g = px_rect(u, def.rect, pixels);
  Win owner_win = lookup(parent) ? parent : vpi_GetTaskWin();
  QPoint origin = owner_win ? client_origin(owner_win) : QPoint(40, 40);
  QPoint at = origin + g.topLeft();
  if ((def.flags & wsf_centred) && owner_win) {
    // Across the middle of the owner, a third of the way down, below its menus and bars.
    const Rct c = win_GetClientRect(owner_win);
    // A client area of 1000 x 700 and a dialog of 400 x 250 give 300 across and 150 down. A dialog
    // larger than the owner starts at its corner.
    at = origin + QPoint(std::max(0, (c.right - c.left - g.width()) / 2), std::max(0, (c.bottom - c.top - g.height()) / 3));
  }
  d->resize(g.size());
  d->move(on_screen(at, g.size(), owner));
  if (!(def.flags & wsf_sizeborder)) d->setFixedSize(g.size());
  int type = def.type == w_modeless ? w_modeless : w_modal;
  Win w = add(static_cast<WinType>(type), owner_win, std::move(handler), data, d, d);
  d->id = w;
  // Becomes null if the widget is deleted elsewhere, so the callback, the timer and the final
  // delete can tell.
  QPointer<DynDialog> dp = d;
  // Destroying the window is what ends a modal dialog: QDialog::done makes exec return. A dialog
  // that is modeless or not yet shown has no loop to end and is only hidden.
  add_on_destroy(w, [dp] {
    if (!dp) return;
    dp->closing = true;
    if (dp->isModal() && dp->isVisible())
      dp->QDialog::done(0);
    else
      dp->hide();
  });
  // Erased before and after the loop, so the grouping starts afresh here and does not reach into
  // controls the handler adds later.
  g_radio_group.erase(w);
  g_last_kind.erase(w);
  for (const CtlDef& c : ctls) make_control(w, d, u, c, pixels);
  g_radio_group.erase(w);
  g_last_kind.erase(w);

  // A window holding the mouse would keep it from a modal dialog, so the capture is released
  // before the loop and given back afterwards if that window still exists.
  Win cap = win_GetCapture();
  if (type == w_modal) {
    set_in_modal_loop(w, true);
    d->setModal(true);
  }
  try {
    deliver(w, ev::create(data));
  } catch (...) {
    // The caller gets the exception instead of a handle and could not destroy the window, so it is
    // done here.
    win_Destroy(w);
    if (type == w_modal) delete d;
    throw;
  }
  // The handler may destroy its own window during e_create; the dialog is then neither fitted nor
  // shown.
  if (lookup(w)) fit_to_texts(w, d);
  if (type == w_modeless) {
    if (lookup(w)) d->show();
    return w;
  }
  if (lookup(w)) {
    if (cap) win_ReleaseMouse();
    g_shown.push_back(def.title);
    // The dialog takes the keyboard as it shows, also when the window before
    // it had it (a second question in a row, a display without a window manager).
    QTimer::singleShot(0, d, [dp] {
      if (!dp) return;
      dp->activateWindow();
      dp->raise();
    });
    // Runs only once exec has started its event loop, so the hook finds the dialog already shown.
    QTimer::singleShot(0, d, [w] { run_modal_hook(w); });
    d->exec();
    // The loop can also end without win_Destroy, for instance when the application quits.
    if (lookup(w)) win_Destroy(w);
    if (cap && win_IsValid(cap)) win_CaptureMouse(cap);
  }
  delete dp.data();
  return w;
}

// Adds one control to an existing window, measured in dialog units of that window's font unless it
// carries ctl_pixels. The radio state is erased after each call, so radio buttons made by separate
// calls do not share a group.
Win win_CreateControl(Win parent, const CtlDef& def) {
  QWidget* host = client_of(parent);
  if (!host) return 0;
  Units u = units_of(host->font());
  Win c = make_control(parent, host, u, def, false);
  g_radio_group.erase(parent);
  g_last_kind.erase(parent);
  return c;
}

// With duplicate ids the first control in the dialog's list wins; 0 means there is none.
Win win_GetCtlHandle(Win dlg, int id) {
  for (Win c : ctls_of(dlg))
    if (lookup(c) && win_GetCtlId(c) == id) return c;
  return 0;
}

int win_GetCtlId(Win ctl) { return ctl_id(ctl); }

// ---- texts ---------------------------------------------------------------------

void win_SetText(Win w, const std::string& text) {
  auto r = lookup(w);
  if (!r) return;
  QWidget* c = client_of(w);
  QString t = qs(text);
  // Controls and child windows take the text according to their widget. A kind not listed here
  // goes on to the frame's title, while a combo box that is not editable stays as it is.
  if (win_GetType(w) == w_control || win_GetType(w) == w_child) {
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->setText(t);
    if (auto* e = qobject_cast<QPlainTextEdit*>(c)) {
      // Keeps the program's own change from reaching the dialog as cn_modified. The one-line field
      // needs no blocker, since make_control listens to its textEdited, which setText does not
      // emit.
      QSignalBlocker b(e);
      return e->setPlainText(t);
    }
    if (auto* e = qobject_cast<QTextEdit*>(c)) {
      QSignalBlocker b(e);
      return e->setPlainText(t);
    }
    if (auto* e = qobject_cast<QAbstractButton*>(c)) return e->setText(t);
    if (auto* e = qobject_cast<QLabel*>(c)) return e->setText(t);
    if (auto* e = qobject_cast<QGroupBox*>(c)) return e->setTitle(t);
    if (auto* e = qobject_cast<QComboBox*>(c)) {
      if (e->isEditable()) e->setEditText(t);
      return;
    }
  }
  if (QWidget* f = frame_of(w)) f->setWindowTitle(t);
}

std::string win_GetText(Win w) {
  auto r = lookup(w);
  if (!r) return {};
  QWidget* c = client_of(w);
  if (win_GetType(w) == w_control || win_GetType(w) == w_child) {
    if (auto* e = qobject_cast<QLineEdit*>(c)) return ss(e->text());
    if (auto* e = qobject_cast<QPlainTextEdit*>(c)) return ss(e->toPlainText());
    if (auto* e = qobject_cast<QTextEdit*>(c)) return ss(e->toPlainText());
    if (auto* e = qobject_cast<QAbstractButton*>(c)) return ss(e->text());
    if (auto* e = qobject_cast<QLabel*>(c)) return ss(e->text());
    if (auto* e = qobject_cast<QGroupBox*>(c)) return ss(e->title());
    if (auto* e = qobject_cast<QComboBox*>(c)) return ss(e->currentText());
  }
  QWidget* f = frame_of(w);
  return f ? ss(f->windowTitle()) : std::string();
}

// Selects from FROM up to, but not including, TO; a negative TO or one past the end means the end.
// In "abcdef", 2 and 4 select "cd", and 2 and -1 select "cdef". With TO before FROM the one-line
// field selects nothing, the multi-line one selects backwards.
void win_SelectText(Win w, int from, int to) {
  QWidget* c = client_of(w);
  if (auto* e = qobject_cast<QLineEdit*>(c)) {
    int n = e->text().size();
    if (to < 0 || to > n) to = n;
    from = std::clamp(from, 0, n);
    e->setSelection(from, std::max(0, to - from));
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(c)) {
    QTextCursor cur = e->textCursor();
    // characterCount includes the paragraph separator that ends every document, hence the - 1.
    int n = e->document()->characterCount() - 1;
    if (to < 0 || to > n) to = n;
    cur.setPosition(std::clamp(from, 0, n));
    cur.setPosition(std::clamp(to, 0, n), QTextCursor::KeepAnchor);
    e->setTextCursor(cur);
  }
}

void win_Check(Win ctl, bool on) {
  if (auto* b = qobject_cast<QAbstractButton*>(client_of(ctl))) {
    // A plain push button is not checkable and would ignore setChecked.
    b->setCheckable(true);
    b->setChecked(on);
  }
}

bool win_IsChecked(Win ctl) {
  auto* b = qobject_cast<QAbstractButton*>(client_of(ctl));
  return b && b->isChecked();
}

// ---- list boxes ------------------------------------------------------------------

void lbox_Add(Win lb, const std::string& s, int at) {
  if (auto* l = list_of(lb)) {
    // Silences only the list widget's signals. Its model still tells the view about the new entry,
    // but no cn_selchanged goes to the dialog.
    QSignalBlocker b(l);
    // A sorted list chooses the place itself, so the position asked for is ignored there.
    if (at < 0 || at >= l->count() || l->isSortingEnabled())
      l->addItem(qs(s));
    else
      l->insertItem(at, qs(s));
  } else if (auto* c = combo_of(lb)) {
    QSignalBlocker b(c);
    if (at < 0 || at >= c->count())
      c->addItem(qs(s));
    else
      c->insertItem(at, qs(s));
  }
}
void lbox_AddList(Win lb, const std::vector<std::string>& items) {
  for (auto& s : items) lbox_Add(lb, s);
}
void lbox_Delete(Win lb, int index) {
  if (auto* l = list_of(lb)) {
    QSignalBlocker b(l);
    // takeItem hands the entry over to the caller, who must delete it. For an index without an
    // entry it gives null, and deleting that does nothing.
    delete l->takeItem(index);
  } else if (auto* c = combo_of(lb)) {
    c->removeItem(index);
  }
}
void lbox_Clear(Win lb) {
  if (auto* l = list_of(lb)) {
    QSignalBlocker b(l);
    l->clear();
  } else if (auto* c = combo_of(lb)) {
    QSignalBlocker b(c);
    c->clear();
  }
}
int lbox_CountAll(Win lb) {
  if (auto* l = list_of(lb)) return l->count();
  if (auto* c = combo_of(lb)) return c->count();
  return 0;
}
std::string lbox_GetItem(Win lb, int index) {
  if (auto* l = list_of(lb)) {
    auto* it = l->item(index);
    return it ? ss(it->text()) : std::string();
  }
  if (auto* c = combo_of(lb)) return index >= 0 && index < c->count() ? ss(c->itemText(index)) : std::string();
  return {};
}
// items and indices run in parallel, in list order. A combo box gives one pair at most, and none
// while nothing is chosen.
LboxSel lbox_GetSel(Win lb) {
  LboxSel s;
  if (auto* l = list_of(lb)) {
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->isSelected()) {
        s.items.push_back(ss(l->item(i)->text()));
        s.indices.push_back(i);
      }
  } else if (auto* c = combo_of(lb)) {
    if (c->currentIndex() >= 0) {
      s.items.push_back(ss(c->currentText()));
      s.indices.push_back(c->currentIndex());
    }
  }
  return s;
}
int lbox_GetSelIndex(Win lb) {
  LboxSel s = lbox_GetSel(lb);
  return s.indices.empty() ? -1 : s.indices.front();
}
// Changes the selection without notifying the dialog. In a single-selection list, a negative
// index, or an invalid one with ON, clears everything; switching a valid index off deselects that
// entry alone. With multiple selection only the entry INDEX changes, and an index without an entry
// does nothing. In a combo box, off removes the choice whatever the index.
void lbox_SetSel(Win lb, int index, bool on) {
  if (auto* l = list_of(lb)) {
    QSignalBlocker b(l);
    if (l->selectionMode() == QAbstractItemView::SingleSelection) {
      if (on && index >= 0 && index < l->count()) {
        l->setCurrentRow(index);
        l->item(index)->setSelected(true);
      } else if (on || index < 0) {
        l->clearSelection();
      } else if (auto* it = l->item(index)) {
        it->setSelected(false);
      }
    } else if (auto* it = l->item(index)) {
      it->setSelected(on);
    }
  } else if (auto* c = combo_of(lb)) {
    QSignalBlocker b(c);
    c->setCurrentIndex(on ? index : -1);
  }
}

// ---- common boxes ------------------------------------------------------------------

namespace {

// The default button and the two answers are positions in buttons, not control ids. An answer may
// also be -1, which run_box passes back unchanged.
struct BoxSpec {
  std::string title, text;
  std::vector<std::string> buttons;  // shown buttons
  bool stacked_right = false;
  int icon = -1;
  int default_button = 0;
  int esc_answer = 0;
  int close_answer = 0;
};

// Computes the layout in pixels, runs the box as a modal dialog and gives the position of the
// button pressed, or the Esc or close answer. The text has id 10 and the buttons start at 100,
// which keeps them apart from id 2, the one Esc sends.
int run_box(const BoxSpec& b) {
  QFont font = QApplication::font();
  QFontMetrics fm(font);
  // The text column is 160 to 420 pixels wide: a text of 300 gives 308, while one of 1000 gives
  // 420 and is wrapped, which th then allows for.
  int tw = std::min(420, std::max(160, fm.horizontalAdvance(qs(b.text)) + 8));
  QRect tr = fm.boundingRect(QRect(0, 0, tw, 2000), Qt::TextWordWrap, qs(b.text));
  int th = std::max(tr.height(), fm.height()) + 4;
  // The word for "Cancel" counts even when no such button is shown, so it sets a least width for
  // the buttons of every box.
  int widest = fm.horizontalAdvance(qs(platform_text("cancel")));
  for (const std::string& t : b.buttons) widest = std::max(widest, fm.horizontalAdvance(qs(t)));
  const int m = 12, bw = std::max(90, widest + 24), bh = fm.height() + 12, gap = 6;
  int iconw = b.icon >= 0 ? 40 : 0;
  int n = static_cast<int>(b.buttons.size());
  int W, H;
  std::vector<CtlDef> ctls;
  if (b.stacked_right) {
    W = m + iconw + tw + m + bw + m;
    // The taller column decides: three buttons 28 high need 3 * 28 + 2 * 6 = 96, which makes the
    // box at least 120 high.
    H = std::max(th, n * bh + (n - 1) * gap) + 2 * m;
    ctls.push_back(CtlDef{wc_text, Rct{m + iconw, m, m + iconw + tw, m + th}, b.text, 10, ctl_pixels});
    for (int i = 0; i < n; ++i) {
      int y = m + i * (bh + gap);
      ctls.push_back(CtlDef{wc_pushbutton, Rct{W - m - bw, y, W - m, y + bh}, b.buttons[i], 100 + i,
                            ctl_pixels | ctl_tabstop | (i == b.default_button ? ctl_default : 0u)});
    }
  } else {
    int roww = n * bw + (n - 1) * gap;
    // The button row can be wider than a short text: three buttons of 90 need 3 * 90 + 2 * 6 =
    // 282, or 306 with the margins.
    W = std::max(m + iconw + tw + m, roww + 2 * m);
    H = m + th + m + bh + m;
    ctls.push_back(CtlDef{wc_text, Rct{m + iconw, m, m + iconw + tw, m + th}, b.text, 10, ctl_pixels});
    int x0 = (W - roww) / 2;
    for (int i = 0; i < n; ++i) {
      int x = x0 + i * (bw + gap);
      ctls.push_back(CtlDef{wc_pushbutton, Rct{x, m + th + m, x + bw, m + th + m + bh}, b.buttons[i], 100 + i,
                            ctl_pixels | ctl_tabstop | (i == b.default_button ? ctl_default : 0u)});
    }
  }
  // Shared, because the handler is copied into the dialog and each copy must write to the value
  // read at the end. It starts as the close answer, which stands if the dialog ends without any of
  // the handler's events.
  auto answer = std::make_shared<int>(b.close_answer);
  int esc = b.esc_answer, close = b.close_answer;
  // Each branch stores its answer before win_Destroy, which ends the modal loop.
  auto handler = [answer, n, esc, close](Win w, const Event& e) -> bool {
    if (e.type == e_control && e.id >= 100 && e.id < 100 + n) {
      *answer = e.id - 100;
      win_Destroy(w);
      return true;
    }
    // No control of a box has id 2; the event comes from Esc in DynDialog::keyPressEvent.
    if (e.type == e_control && e.id == 2) {
      *answer = esc;
      win_Destroy(w);
      return true;
    }
    if (e.type == e_closerequest) {
      *answer = close;
      win_Destroy(w);
      return true;
    }
    return false;
  };
  int icon = b.icon;
  int dflt = b.default_button;
  // Adds the set-up on e_create and passes every other event on to handler. The icon is a bare
  // label, not a registered control, so fit_to_texts leaves it where it is and test_Texts does not
  // list it. The property on it is what test_BoxIcon looks for.
  auto create = [handler, icon, dflt](Win w, const Event& e) -> bool {
    if (e.type == e_create) {
      if (icon >= 0) {
        if (auto* d = client_of(w)) {
          QStyle::StandardPixmap sp = icon == mesbox_iconerror      ? QStyle::SP_MessageBoxCritical
                                      : icon == mesbox_iconquestion ? QStyle::SP_MessageBoxQuestion
                                      : icon == mesbox_iconinfo     ? QStyle::SP_MessageBoxInformation
                                                                    : QStyle::SP_MessageBoxWarning;
          auto* l = new QLabel(d);
          l->setPixmap(d->style()->standardIcon(sp).pixmap(32, 32));
          l->setGeometry(12, 12, 32, 32);
          l->setProperty("tarvek_icon", icon);
        }
      }
      // With the focus on the default button, Enter clicks it directly.
      win_SetFocus(win_GetCtlHandle(w, 100 + dflt));
      return true;
    }
    return handler(w, e);
  };
  DlgDef dd{w_modal, Rct{0, 0, W, H}, b.title, wsf_titlebar | wsf_close | kDlgPixels};
  // Centre over the task window.
  if (Win t = vpi_GetTaskWin()) {
    Rct cr = win_GetClientRect(t);
    int x = std::max(0, (cr.right - W) / 2), y = std::max(0, (cr.bottom - H) / 3);
    // Relative to the client area; win_CreateDynDialog adds its origin on the screen.
    dd.rect = Rct{x, y, x + W, y + H};
  }
  win_CreateDynDialog(vpi_GetTaskWin(), dd, ctls, create);
  return *answer;
}

}  // namespace

// Answers with the button's position, so yes, no and cancel are 0, 1 and 2. An unknown BUTTONS
// value gives a single OK, and a default outside the row is clamped: 5 with two buttons becomes 1.
int dlg_MessageBox(const std::string& title, const std::string& text, int icon, int buttons, int default_button,
                   int /*modality*/) {
  BoxSpec b;
  b.title = title;
  b.text = text;
  b.icon = icon;
  switch (buttons) {
    case mesbox_buttonsokcancel: b.buttons = {platform_text("ok"), platform_text("cancel")}; break;
    case mesbox_buttonsyesno: b.buttons = {platform_text("yes"), platform_text("no")}; break;
    case mesbox_buttonsyesnocancel:
      b.buttons = {platform_text("yes"), platform_text("no"), platform_text("cancel")};
      break;
    default: b.buttons = {platform_text("ok")}; break;
  }
  int n = static_cast<int>(b.buttons.size());
  b.default_button = std::clamp(default_button, 0, n - 1);
  b.esc_answer = n - 1;
  b.close_answer = n - 1;  // No, Cancel, or the only OK
  return run_box(b);
}

// Takes at most three captions and answers with a position in BUTTONS, not among the buttons
// shown. Empty captions are left out: "Yes", "", "Cancel" shows two buttons with pos = {0, 2}, so
// pressing the second answers 2. DISMISS and DEFAULT_BUTTON are positions in BUTTONS too and are
// translated through pos.
int dlg_Ask(const std::string& title, const std::string& text, const std::vector<std::string>& buttons,
            int dismiss, int default_button, int icon) {
  BoxSpec b;
  b.title = title;
  b.text = text;
  b.stacked_right = true;
  b.icon = icon;
  // Shown buttons keep their list positions as answers.
  std::vector<int> pos;
  for (std::size_t i = 0; i < buttons.size() && i < 3; ++i)
    if (!buttons[i].empty()) {
      b.buttons.push_back(buttons[i]);
      pos.push_back(static_cast<int>(i));
    }
  // Without any caption an OK is shown that answers 0, so the box always has a button.
  if (b.buttons.empty()) {
    b.buttons.push_back(platform_text("ok"));
    pos.push_back(0);
  }
  auto dflt = std::find(pos.begin(), pos.end(), default_button);
  b.default_button = dflt == pos.end() ? 0 : static_cast<int>(dflt - pos.begin());
  b.esc_answer = static_cast<int>(pos.size()) - 1;
  auto safe = std::find(pos.begin(), pos.end(), dismiss);
  // The close box answers for the DISMISS button or, when that one is not shown, for the last
  // button, as Esc does.
  b.close_answer = safe != pos.end() ? static_cast<int>(safe - pos.begin()) : b.esc_answer;
  if (dismiss == ask_unanswered) b.esc_answer = b.close_answer = -1;
  const int pressed = run_box(b);
  return pressed < 0 ? -1 : pos[static_cast<std::size_t>(pressed)];
}

namespace pd {
bool ask_yes_no(const std::string& title, const std::string& text) {
  BoxSpec b;
  b.title = title;
  b.text = text;
  b.icon = mesbox_iconquestion;
  b.buttons = {platform_text("yes"), platform_text("no")};
  b.default_button = 1;  // Enter keeps what is there
  b.esc_answer = 1;
  b.close_answer = 1;
  return run_box(b) == 0;
}
}  // namespace pd

void dlg_Note(const std::string& title, const std::string& text) {
  BoxSpec b;
  b.title = title.empty() ? platform_text("box_note") : title;
  b.text = text;
  b.icon = mesbox_iconinfo;
  b.buttons = {platform_text("ok")};
  // The answer is of no interest: with one button, Esc and the close box give the same 0 as OK.
  run_box(b);
}
void dlg_Note(const std::string& text) { dlg_Note(std::string(), text); }
void dlg_Error(const std::string& text) {
  BoxSpec b;
  b.title = platform_text("error");
  b.text = text;
  b.icon = mesbox_iconerror;
  b.buttons = {platform_text("ok")};
  run_box(b);
}

// ---- test hooks ------------------------------------------------------------------

void test_PushModalHook(ModalHook hook) { g_queue.push_back(std::move(hook)); }
void test_SetModalHook(ModalHook hook) { g_standing = std::move(hook); }
// The reporter and the common dialog hook stay in place; each has its own setter.
void test_ClearModalHooks() {
  g_queue.clear();
  g_standing = {};
  g_unanswered.clear();
  g_shown.clear();
}
std::vector<std::string> test_UnansweredDialogs() { return g_unanswered; }
// Gives back the previous reporter, so a caller can restore it later.
std::function<void(const std::string&)> test_SetUnansweredReporter(std::function<void(const std::string&)> reporter) {
  auto old = std::move(g_reporter);
  g_reporter = std::move(reporter);
  return old;
}
std::vector<std::string> test_ShownDialogs() { return g_shown; }
void test_SetCommonDialogHook(CommonHook hook) { g_common = std::move(hook); }

std::vector<TestCtl> test_Controls(Win dlg) {
  std::vector<TestCtl> out;
  for (Win c : ctls_of(dlg)) {
    if (!lookup(c)) continue;
    QWidget* w = client_of(c);
    TestCtl t;
    t.win = c;
    t.id = win_GetCtlId(c);
    t.kind = ctl_kind(c);
    t.text = win_GetText(c);
    // isHidden asks about the control itself, not about whether its dialog is on the screen.
    t.visible = w && !w->isHidden();
    t.enabled = w && w->isEnabled();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) t.checked = b->isChecked();
    t.is_default = default_id(dlg) == t.id && t.kind == wc_pushbutton;
    out.push_back(t);
  }
  return out;
}

// Reports the same measurements that fit_to_texts works with, so a test can compare each text with
// its room and the rows with their height.
std::vector<TestCtlLayout> test_DialogLayout(Win dlg) {
  std::vector<TestCtlLayout> out;
  for (Win c : ctls_of(dlg)) {
    QWidget* w = lookup(c) ? client_of(c) : nullptr;
    if (!w) continue;
    TestCtlLayout t;
    t.win = c;
    t.id = win_GetCtlId(c);
    t.kind = ctl_kind(c);
    t.rect = rct_of(w->geometry());
    t.text_room = rct_of(text_room(w));
    for (const QString& s : shown_texts(w)) t.texts.push_back(ss(s));
    if (auto* gb = qobject_cast<QGroupBox*>(w)) t.inside = rct_of(group_inside(gb));
    if (auto* l = qobject_cast<QListWidget*>(w)) {
      t.rows = list_rows(l);
      t.row_height = list_row_height(l);
    }
    if (auto* l = qobject_cast<QLabel*>(w)) t.wraps = l->wordWrap();
    if (auto* l = qobject_cast<QListWidget*>(w)) t.wraps = l->wordWrap();
    t.line_height = QFontMetrics(w->font()).height();
    out.push_back(t);
  }
  return out;
}

int test_TextWidth(Win ctl, const std::string& text) {
  QWidget* w = client_of(ctl);
  return w ? QFontMetrics(w->font()).horizontalAdvance(qs(text)) : 0;
}

Win test_FindCtl(Win dlg, const std::string& text) {
  for (auto& c : test_Controls(dlg))
    if (c.text == text) return c.win;
  return 0;
}

std::vector<std::string> test_Texts(Win dlg) {
  std::vector<std::string> out;
  for (auto& c : test_Controls(dlg))
    if (c.kind == wc_text) out.push_back(c.text);
  return out;
}

int test_BoxIcon(Win dlg) {
  if (auto* d = client_of(dlg))
    for (auto* l : d->findChildren<QLabel*>())
      if (QVariant icon = l->property("tarvek_icon"); icon.isValid()) return icon.toInt();
  return -1;
}

// click emits the button's clicked signal, so the event takes the same path as a user's click; a
// disabled button ignores it.
void test_Press(Win ctl) {
  if (auto* b = qobject_cast<QAbstractButton*>(client_of(ctl))) b->click();
}
void test_PressId(Win dlg, int id) { test_Press(win_GetCtlHandle(dlg, id)); }
void test_PressText(Win dlg, const std::string& text) { test_Press(test_FindCtl(dlg, text)); }

// Finds where a key press would land: the widget with the focus if it is in this window, else the
// one that would get it once the window is active, else the client itself.
static QWidget* key_target(Win w) {
  QWidget* c = client_of(w);
  if (!c) return nullptr;
  QWidget* f = QApplication::focusWidget();
  if (f && (f == c || c->isAncestorOf(f))) return f;
  if (QWidget* inner = c->focusWidget()) return inner;
  return c;
}

void test_Key(Win w, int key, int mod) {
  QWidget* t = key_target(w);
  if (!t) return;
  int qk = 0;
  QString text;
  qt_key_of(key, qk, text);
  Qt::KeyboardModifiers m;
  if (mod & mod_shift) m |= Qt::ShiftModifier;
  if (mod & mod_ctrl) m |= Qt::ControlModifier;
  if (mod & mod_alt) m |= Qt::AltModifier;
  if ((key == k_ctrl_left || key == k_ctrl_right || key == k_ctrl_home || key == k_ctrl_end)) m |= Qt::ControlModifier;
  // The control codes 1 to 26 imply Ctrl with a letter, except those that belong to Tab, Enter and
  // Backspace.
  if (key >= 1 && key <= 26 && key != k_tab && key != k_enter && key != k_bs) m |= Qt::ControlModifier;
  // The press may close the dialog and delete the widget, so the release is sent only if it still
  // exists.
  QPointer<QWidget> tp = t;
  QKeyEvent press(QEvent::KeyPress, qk, m, text);
  QApplication::sendEvent(t, &press);
  if (tp) {
    QKeyEvent rel(QEvent::KeyRelease, qk, m, text);
    QApplication::sendEvent(tp, &rel);
  }
}

void test_Type(Win w, const std::string& text) {
  QWidget* t = key_target(w);
  if (auto* e = qobject_cast<QLineEdit*>(t)) {
    e->insert(qs(text));
    // insert does not emit textEdited, the signal make_control connects to, so it is emitted by
    // hand. The multi-line field needs no such help, because textChanged fires by itself.
    emit e->textEdited(e->text());
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(t)) {
    e->insertPlainText(qs(text));
  } else {
    for (char32_t c : qs(text).toUcs4()) test_Key(w, static_cast<int>(c));
  }
}

void test_Close(Win w) {
  // close runs DynDialog::closeEvent, so a dialog's handler gets the same request as from the
  // close box.
  if (QWidget* f = frame_of(w)) f->close();
}

void test_Mouse(Win w, int type, Pnt p, int mod, int button) {
  QWidget* c = client_of(w);
  if (!c) return;
  Qt::MouseButton b = button == mouse_right ? Qt::RightButton : button == mouse_middle ? Qt::MiddleButton : Qt::LeftButton;
  Qt::KeyboardModifiers m;
  if (mod & mod_shift) m |= Qt::ShiftModifier;
  if (mod & mod_ctrl) m |= Qt::ControlModifier;
  if (mod & mod_alt) m |= Qt::AltModifier;
  QEvent::Type qt = type == e_mousedown ? QEvent::MouseButtonPress
                    : type == e_mouseup ? QEvent::MouseButtonRelease
                    : type == e_mousedbl ? QEvent::MouseButtonDblClick
                                         : QEvent::MouseMove;
  QPointF lp(p.x, p.y);
  QPointF gp = c->mapToGlobal(lp);
  // Qt reports the buttons held after the event: a press includes its own button, a release no
  // longer does.
  Qt::MouseButtons held = (type == e_mouseup) ? Qt::NoButton : Qt::MouseButtons(b);
  QMouseEvent e(qt, lp, gp, type == e_mousemove ? Qt::NoButton : b, type == e_mousemove ? Qt::NoButton : held, m);
  QApplication::sendEvent(c, &e);
}

void test_DblClickItem(Win lb, int index) {
  if (auto* l = list_of(lb)) {
    if (auto* it = l->item(index)) {
      // Selected before the signal is emitted, so a handler that reads the selection finds this
      // entry.
      l->setCurrentItem(it);
      it->setSelected(true);
      emit l->itemDoubleClicked(it);
    }
  }
}

Pnt test_ScreenPos(Win w, Pnt p) {
  QWidget* c = client_of(w);
  if (!c) return p;
  QPoint g = c->mapToGlobal(QPoint(p.x, p.y));
  return Pnt{g.x(), g.y()};
}
