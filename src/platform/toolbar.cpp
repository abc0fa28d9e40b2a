// Button bars and text fields on Qt widgets.
#include "platform/toolbar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <map>

#include "platform/detail.h"
#include "platform/draw.h"
#include "platform/testhooks.h"

namespace {

// One control of a bar: a text field has a label, a button of whatever kind has a button, and a
// separator has neither. The pointers turn null when Qt deletes the widget.
struct Ctl {
  TbCtrl def;
  TbValue value;
  QPointer<QToolButton> button;
  QPointer<QLabel> label;
};
struct BarRec {
  Win parent = 0;
  int style = tb_top;
  QPointer<QWidget> widget;
  std::vector<Ctl> ctls;
};
std::map<Win, BarRec>& bars() {
  static std::map<Win, BarRec> b;
  return b;
}
std::function<TbFace(int)> g_faces;

// Gives the bars as a copied list of ids, so that toolbar_remove can destroy bars, which erases
// their records, while it walks the list. Records whose window is no longer known are left out.
std::vector<Win> bars_of(Win parent) {
  std::vector<Win> out;
  for (auto& [id, b] : bars())
    if (b.parent == parent && pd::lookup(id)) out.push_back(id);
  return out;
}

// The first match wins when an id occurs twice. Separators are skipped because they carry the
// default id 0. The pointer leads into the bar's vector, so it must not be kept once the bar may
// be destroyed.
Ctl* find_ctl(Win parent, int id) {
  for (Win b : bars_of(parent))
    for (Ctl& c : bars()[b].ctls)
      if (c.def.id == id && c.def.kind != tb_separatorctl) return &c;
  return nullptr;
}

Ctl* status_field(Win parent) {
  for (Win b : bars_of(parent))
    for (Ctl& c : bars()[b].ctls)
      if (c.def.kind == tb_textfield && c.def.text_style == tb_context) return &c;
  return nullptr;
}

// "Open;Opens a file" gives the tooltip "Open" and, through status_of, the status "Opens a file".
// Plain "Open" gives no tooltip and is all status text.
std::string tooltip_of(const std::string& t) {
  auto p = t.find(';');
  return p == std::string::npos ? std::string() : t.substr(0, p);
}
std::string status_of(const std::string& t) {
  auto p = t.find(';');
  return p == std::string::npos ? t : t.substr(p + 1);
}

QPixmap face(int id) {
  if (!g_faces || id == 0) return {};
  const TbFace f = g_faces(id);
  // The pixel count must match the size exactly, or the loops below would read past the end;
  // otherwise the null pixmap tells the caller that there is no face.
  if (f.width <= 0 || f.height <= 0 || f.pixels.size() != static_cast<std::size_t>(f.width) * f.height) return {};
  QImage img(f.width, f.height, QImage::Format_RGB32);
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const int c = f.pixels[static_cast<std::size_t>(y) * f.width + x];
      // Red is in the lowest byte here but in the third byte of a QRgb, so the channels are taken
      // apart: 0x000000FF becomes qRgb(255, 0, 0).
      img.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
  return QPixmap::fromImage(img);
}

// Carries the stored value over to the widget; callers change the value first and then call this.
void apply(Ctl& c) {
  if (c.label) {
    c.label->setText(QString::fromStdString(c.value.text));
    return;
  }
  if (!c.button) return;
  c.button->setEnabled(c.value.enabled != 0);
  if (c.button->isCheckable()) {
    // setChecked would emit toggled, and the parent would get an event as if the user had pressed
    // the button.
    QSignalBlocker b(c.button);
    // State 0 is pressed, so it maps to checked.
    c.button->setChecked(c.value.state == 0);
  }
}

void set_status(Win parent, const std::string& text, bool restore) {
  if (Ctl* f = status_field(parent)) {
    // Restoring goes back to the text the field was created with. The hover text is stored as the
    // field's value, so toolbar_GetValue gives it meanwhile.
    f->value.text = restore ? f->def.text : text;
    apply(*f);
  }
}

// Shows a button's status text while the mouse is over it. It is owned by the button it watches,
// and it returns false so that the button still gets the event.
class HoverFilter : public QObject {
 public:
  HoverFilter(Win parent, std::string status, QObject* owner) : QObject(owner), parent_(parent), status_(std::move(status)) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Enter) set_status(parent_, status_, false);
    if (e->type() == QEvent::Leave) set_status(parent_, status_, true);
    return false;
  }

 private:
  Win parent_;
  std::string status_;
};

void place(Win bar) {
  BarRec& b = bars()[bar];
  // In a task window the bars are placed by pd::task_add_bar, not by hand.
  if (!b.widget || win_GetType(b.parent) == w_task) return;
  QWidget* host = pd::client_of(b.parent);
  if (!host) return;
  // A bar spans the full width at its preferred height: with a height of 30 in a host 600 high, a
  // bottom bar starts at y 570.
  int h = b.widget->sizeHint().height();
  if (b.style == tb_bottom)
    b.widget->setGeometry(0, host->height() - h, host->width(), h);
  else
    b.widget->setGeometry(0, 0, host->width(), h);
  // Keeps the bar above its sibling widgets in the client area.
  b.widget->raise();
}

}  // namespace

TbCtrl tb_ctrl(int id, int kind, int up, int down, int grey, const std::string& text, int enabled, int state) {
  TbCtrl c;
  c.kind = kind;
  c.id = id;
  c.up_face = up;
  c.down_face = down;
  c.grey_face = grey;
  c.text = text;
  c.enabled = enabled;
  c.state = state;
  return c;
}

TbCtrl tb_text(int id, int text_style, int width, int font_style, int font_family, int font_size, int colour,
               const std::string& text) {
  TbCtrl c;
  c.kind = tb_textfield;
  c.id = id;
  c.text_style = text_style;
  c.width = width;
  c.font_style = font_style;
  c.font_family = font_family;
  c.font_size = font_size;
  c.colour = colour;
  c.text = text;
  return c;
}

TbCtrl tb_separator() {
  TbCtrl c;
  c.kind = tb_separatorctl;
  return c;
}

Win toolbar_create(int style, int colour, Win parent, const std::vector<TbCtrl>& ctrls) {
  // For a task window the widget starts without a parent and is handed over at the end.
  QWidget* host = win_GetType(parent) == w_task ? nullptr : pd::client_of(parent);
  if (!pd::lookup(parent)) return 0;
  auto* w = new QWidget(host);
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, QColor(colour_red(colour), colour_green(colour), colour_blue(colour)));
  w->setPalette(pal);
  auto* lay = new QHBoxLayout(w);
  lay->setContentsMargins(2, 2, 2, 2);
  lay->setSpacing(1);
  Win bar = pd::add(w_toolbar, parent, {}, 0, w, w);
  BarRec& b = bars()[bar];
  b.parent = parent;
  b.style = style;
  b.widget = w;
  // The record goes when the bar's window is destroyed, by whichever route, so later searches no
  // longer find its controls.
  pd::add_on_destroy(bar, [bar] { bars().erase(bar); });
  for (const TbCtrl& d : ctrls) {
    Ctl c;
    c.def = d;
    if (d.kind == tb_separatorctl) {
      lay->addSpacing(8);
    } else if (d.kind == tb_textfield) {
      auto* l = new QLabel(QString::fromStdString(d.text), w);
      l->setFixedWidth(d.width);
      l->setFont(pd::qfont(Font{d.font_family, d.font_style, d.font_size, {}}));
      QPalette lp = l->palette();
      lp.setColor(QPalette::WindowText, QColor(colour_red(d.colour), colour_green(d.colour), colour_blue(d.colour)));
      l->setPalette(lp);
      l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      lay->addWidget(l);
      c.label = l;
      c.value = text_value(d.text);
    } else {
      auto* t = new QToolButton(w);
      t->setAutoRaise(false);
      QPixmap up = face(d.up_face), down = face(d.down_face), grey = face(d.grey_face);
      if (!up.isNull()) {
        QIcon icon;
        icon.addPixmap(up, QIcon::Normal, QIcon::Off);
        // Without a down face the pressed button keeps showing the up face.
        icon.addPixmap(down.isNull() ? up : down, QIcon::Normal, QIcon::On);
        if (!grey.isNull()) icon.addPixmap(grey, QIcon::Disabled, QIcon::Off);
        t->setIcon(icon);
        t->setIconSize(up.size());
      } else {
        // Without an up face the button is labelled with its tooltip part, or with the status text
        // when there is none.
        std::string label = tooltip_of(d.text);
        if (label.empty()) label = status_of(d.text);
        t->setText(QString::fromStdString(label.substr(0, 12)));
      }
      if (d.kind == tb_dropdown) t->setArrowType(Qt::DownArrow), t->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      std::string tip = tooltip_of(d.text);
      if (!tip.empty()) t->setToolTip(QString::fromStdString(tip));
      t->installEventFilter(new HoverFilter(parent, status_of(d.text), t));
      // Copied for the handlers below, since d refers to the caller's list, which need not outlive
      // this call.
      int id = d.id;
      if (d.kind == tb_checkb) {
        t->setCheckable(true);
        QObject::connect(t, &QToolButton::toggled, t, [parent, id](bool on) {
          // The control is looked up by id at each toggle, because a pointer taken here would
          // dangle when the vector grows. The state is stored before the event goes out, so that
          // its handler already reads the new one.
          if (Ctl* cc = find_ctl(parent, id)) cc->value.state = on ? 0 : 1;
          if (pd::lookup(parent)) pd::deliver_trapped(parent, ev::control(id, cn_toolbar, 0));
        });
      } else {
        // Posted, not delivered directly, so the menu handler runs after the click has returned
        // and may destroy the bar.
        QObject::connect(t, &QToolButton::clicked, t, [parent, id] { win_PostEvent(parent, ev::menu(id, 0)); });
      }
      lay->addWidget(t);
      c.button = t;
      c.value = ctrl_value(d.enabled, d.state);
    }
    b.ctls.push_back(c);
  }
  lay->addStretch(1);
  // Sets the enabled and pressed states from the values; the signals are blocked there, so
  // creating a bar sends no events.
  for (Ctl& c : b.ctls) apply(c);
  if (win_GetType(parent) == w_task) {
    pd::task_add_bar(parent, w, style != tb_bottom);
  } else {
    place(bar);
  }
  w->show();
  return bar;
}

void toolbar_remove(Win parent) {
  for (Win b : bars_of(parent)) win_Destroy(b);
}

void toolbar_resize(Win parent) {
  for (Win b : bars_of(parent)) place(b);
}

void toolbar_SetValue(Win parent, int id, const TbValue& v) {
  Ctl* c = find_ctl(parent, id);
  if (!c) return;
  // A text field takes just the text and ignores the enabled and state parts; a text value meant
  // for a button changes nothing.
  if (c->label) {
    c->value = text_value(v.text);
  } else if (!v.is_text) {
    c->value = ctrl_value(v.enabled, v.state);
  }
  apply(*c);
}

std::optional<TbValue> toolbar_GetValue(Win parent, int id) {
  Ctl* c = find_ctl(parent, id);
  if (!c) return std::nullopt;
  return c->value;
}

void toolbar_SetFaceSource(std::function<TbFace(int)> source) { g_faces = std::move(source); }

std::optional<Rct> toolbar_GetButtonRect(Win parent, int id) {
  Ctl* c = find_ctl(parent, id);
  if (!c || !c->button) return std::nullopt;
  // Both points are on the screen, so their difference is in client coordinates of the parent,
  // even when the button sits in a different host widget.
  const QPoint at = c->button->mapToGlobal(QPoint(0, 0)) - pd::client_origin(parent);
  // Right and bottom lie one past the last pixel: a button at x 10 with width 24 gives 10 and 34.
  return Rct{at.x(), at.y(), at.x() + c->button->width(), at.y() + c->button->height()};
}

bool test_ToolbarPress(Win parent, int id) {
  Ctl* c = find_ctl(parent, id);
  // A disabled button reports false, as a click on it would have no effect.
  if (!c || !c->button || !c->button->isEnabled()) return false;
  c->button->click();
  return true;
}

TbFace test_ToolbarFace(Win parent, int id) {
  TbFace f;
  Ctl* c = find_ctl(parent, id);
  if (!c || !c->button || c->button->icon().isNull()) return f;
  const QImage img = c->button->icon().pixmap(c->button->iconSize(), QIcon::Normal, QIcon::Off).toImage();
  f.width = img.width();
  f.height = img.height();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      // Packs the channels in the reverse of face, so that pure red comes back as 0x000000FF.
      f.pixels.push_back(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
    }
  return f;
}

void test_ToolbarHover(Win parent, int id, bool inside) {
  Ctl* c = find_ctl(parent, id);
  if (!c || !c->button) return;
  QEvent e(inside ? QEvent::Enter : QEvent::Leave);
  // Sent, not posted, so the hover filter has run and the status text is set when this returns.
  QCoreApplication::sendEvent(c->button, &e);
}

std::string test_ToolbarTooltip(Win parent, int id) {
  Ctl* c = find_ctl(parent, id);
  return c && c->button ? c->button->toolTip().toStdString() : std::string();
}

std::string test_ToolbarText(Win parent, int id) {
  // Reads the stored value, not the label; for a button the text is empty.
  Ctl* c = find_ctl(parent, id);
  return c ? c->value.text : std::string();
}
