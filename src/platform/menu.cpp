// Menus on Qt's menu bar and pop-up menus.
#include "platform/menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <map>

#include "platform/detail.h"

namespace {

// Builds Qt menus from menu terms or item trees and reports each choice to a window by the entry's
// id. Drop-downs and pop-ups are both filled by add_items, which is handed an id map and a
// callback. A bar's map stays in bars() under its window, so that entries can be enabled, checked
// or renamed later, while a pop-up's map is dropped once the menu is built. Qt owns the actions
// and menus; they are held through QPointer, which turns null when the object goes. The functions
// that work by id find nothing until menu_Set has run for the window.
struct Bar {
  std::map<int, QPointer<QAction>> actions;
  std::vector<QPointer<QMenu>> tops;
};
std::map<Win, Bar>& bars() {
  static std::map<Win, Bar> b;
  return b;
}
// The pop-up opened last; it turns null by itself once the deferred deletion has run.
QPointer<QMenu> g_popup;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Sub-menus are filled by recursion with the same IDS and CHOSEN, so the ids of all levels share
// one map. When an id occurs twice, the later entry takes the place in the map, but both still
// report the id when chosen.
void add_items(QMenu* m, const std::vector<MenuItem>& items, std::map<int, QPointer<QAction>>& ids,
               const std::function<void(int)>& chosen) {
  for (const MenuItem& it : items) {
    if (it.separator) {
      m->addSeparator();
      continue;
    }
    if (!it.sub.empty()) {
      QMenu* sm = m->addMenu(qs(it.text));
      sm->menuAction()->setEnabled(it.enabled);
      // The sub-menu's own action is registered, so it can be enabled or renamed by id too. It
      // gets no triggered connection: opening a sub-menu is no choice.
      ids[it.id] = sm->menuAction();
      add_items(sm, it.sub, ids, chosen);
      continue;
    }
    QAction* a = m->addAction(qs(it.text));
    a->setEnabled(it.enabled);
    // Qt ignores setChecked on an action that is not checkable, so this has to come first.
    a->setCheckable(it.checked);
    a->setChecked(it.checked);
    int id = it.id;
    // A pop-up keeps no id map, so items_of and test_ChoosePopup read the id back from this
    // property.
    a->setProperty("tarvek_id", id);
    QObject::connect(a, &QAction::triggered, a, [chosen, id] { chosen(id); });
    ids[id] = a;
  }
}

// Each argument is tested for its type and falls back to a default: id and key to 0, text to
// empty, enabled to true, checked to false. So txt(7, "Open", 0, 0, 1, []) is entry 7, greyed and
// ticked. Whatever is not a txt of six arguments becomes a separator.
MenuItem item_of(const Term& t) {
  MenuItem m;
  if (t.is(at::txt, 6)) {
    m.id = t[0].is_int() ? static_cast<int>(t[0].as_int()) : 0;
    m.text = t[1].is_string() ? t[1].as_string() : std::string();
    m.key = t[2].is_int() ? static_cast<int>(t[2].as_int()) : 0;
    m.enabled = !t[3].is_int() || t[3].as_int() != 0;
    m.checked = t[4].is_int() && t[4].as_int() != 0;
    if (t[5].is_list())
      for (const Term& s : t[5].items()) m.sub.push_back(item_of(s));
  } else {
    m.separator = true;
  }
  return m;
}

}  // namespace

std::vector<MenuItem> menu_FromTerm(const Term& menu) {
  std::vector<MenuItem> out;
  const Term* list = nullptr;
  if (menu.is(at::dyn_menu, 1) && menu[0].is_list())
    list = &menu[0];
  else if (menu.is_list())
    list = &menu;
  // Other terms, among them a dyn_menu whose argument is no list, give no items, and menu_Set then
  // hides the bar.
  if (!list) return out;
  for (const Term& t : list->items()) out.push_back(item_of(t));
  return out;
}

void menu_Set(Win w, const Term& menu) { menu_Set(w, menu_FromTerm(menu)); }

void menu_Set(Win w, const std::vector<MenuItem>& items) {
  // The task window's menu bar, or the bar of a window that has one of its
  // own (the hypertext editor).
  QMainWindow* mw = pd::main_window(w);
  QWidget* client = pd::client_of(w);
  QMenuBar* mb = mw ? mw->menuBar()
                    : client ? client->findChild<QMenuBar*>("window_menu", Qt::FindDirectChildrenOnly) : nullptr;
  if (!mb) return;
  mb->clear();
  // The destroy handler is added only with a window's first bar; later calls reuse the entry, so
  // handlers do not pile up.
  bool fresh = !bars().count(w);
  Bar& b = bars()[w];
  // Forgets the ids and drop-downs of the previous menu. Without this, tops would keep growing and
  // test_OpenMenu would count the old menus first.
  b = Bar{};
  if (fresh) pd::add_on_destroy(w, [w] { bars().erase(w); });
  auto chosen = [w](int id) { pd::deliver_menu(w, id, 0); };
  for (const MenuItem& it : items) {
    if (it.separator) {
      mb->addSeparator();
      continue;
    }
    if (it.sub.empty()) {
      QAction* a = mb->addAction(qs(it.text));
      a->setEnabled(it.enabled);
      int id = it.id;
      QObject::connect(a, &QAction::triggered, a, [chosen, id] { chosen(id); });
      b.actions[id] = a;
      continue;
    }
    QMenu* m = mb->addMenu(qs(it.text));
    b.actions[it.id] = m->menuAction();
    // Only entries with a drop-down are counted: in a bar of File, a plain Help and View, index 1
    // is View.
    b.tops.push_back(m);
    // aboutToShow comes before Qt shows the menu, the last moment to bring its entries up to date.
    QObject::connect(m, &QMenu::aboutToShow, m, [w] {
      if (pd::lookup(w)) pd::deliver_trapped(w, ev::initmenu());
    });
    add_items(m, it.sub, b.actions, chosen);
  }
  mb->setVisible(!items.empty());
}

// Uses find, not the index operator: an entry created by a mere query would make menu_Set believe
// that the destroy handler is already there. Null for an unknown window or id, or when the action
// has gone.
static QAction* action_of(Win w, int id) {
  auto it = bars().find(w);
  if (it == bars().end()) return nullptr;
  auto a = it->second.actions.find(id);
  return a == it->second.actions.end() ? nullptr : a->second.data();
}

void menu_Enable(Win w, int id, bool on) {
  if (QAction* a = action_of(w, id)) a->setEnabled(on);
}
void menu_Check(Win w, int id, bool on) {
  if (QAction* a = action_of(w, id)) {
    a->setCheckable(true);
    a->setChecked(on);
  }
}
void menu_SetText(Win w, int id, const std::string& text) {
  if (QAction* a = action_of(w, id)) a->setText(qs(text));
}

void menu_PopUp(Win w, const Term& menu, Pnt at, int align) { menu_PopUp(w, menu_FromTerm(menu), at, align); }

void menu_PopUp(Win w, const std::vector<MenuItem>& items, Pnt at, int align) {
  if (!pd::lookup(w)) return;
  // Hiding an open menu already schedules its deletion through aboutToHide; a second deleteLater
  // does no harm, and it covers a menu that was not visible.
  if (g_popup) {
    g_popup->hide();
    g_popup->deleteLater();
  }
  auto* m = new QMenu;
  std::map<int, QPointer<QAction>> ids;
  // The choice comes back as a new menu event once the menu's own mouse event is
  // over: its command may open a modal dialog, and the menu is deleted meanwhile.
  add_items(m, items, ids, [w](int id) { win_PostEvent(w, ev::menu(id, 0)); });
  // The deletion is deferred because the menu hides before the chosen action is triggered;
  // deleting at once would destroy that action, and the menu inside its own signal.
  QObject::connect(m, &QMenu::aboutToHide, m, [m] { m->deleteLater(); });
  g_popup = m;
  QPoint p = pd::client_origin(w) + QPoint(at.x, at.y);
  // The menu has not been shown yet, so its hinted size stands in. At screen x 200 with a width of
  // 120, centring starts it at 140 and right alignment at 80.
  QSize s = m->sizeHint();
  if (align == align_center) p.rx() -= s.width() / 2;
  if (align == align_right) p.rx() -= s.width();
  m->popup(p);
}

// ---- test hooks ----------------------------------------------------------

MenuState test_MenuEntry(Win w, int id) {
  MenuState s;
  if (QAction* a = action_of(w, id)) {
    s.exists = true;
    s.enabled = a->isEnabled();
    s.checked = a->isChecked();
    s.text = a->text().toStdString();
  }
  return s;
}

void test_OpenMenu(Win w, int index) {
  auto it = bars().find(w);
  if (it == bars().end() || index < 0 || index >= static_cast<int>(it->second.tops.size())) return;
  // Only the signal is sent; no menu appears, so a test is not held up by an open one.
  if (QMenu* m = it->second.tops[index]) emit m->aboutToShow();
}

bool test_ChooseMenu(Win w, int id) {
  QAction* a = action_of(w, id);
  if (!a || !a->isEnabled() || a->menu()) return false;
  a->trigger();
  return true;
}

// Reads a built menu back into items. An entry with a sub-menu carries no id property and so comes
// back with id 0; keys are not recovered.
static std::vector<MenuItem> items_of(QMenu* m) {
  std::vector<MenuItem> out;
  for (QAction* a : m->actions()) {
    MenuItem it;
    if (a->isSeparator()) {
      it.separator = true;
    } else {
      it.id = a->property("tarvek_id").toInt();
      it.text = a->text().toStdString();
      it.enabled = a->isEnabled();
      it.checked = a->isChecked();
      if (a->menu()) it.sub = items_of(a->menu());
    }
    out.push_back(it);
  }
  return out;
}

Pnt test_PopupPos() {
  if (!g_popup || !g_popup->isVisible()) return {};
  return Pnt{g_popup->pos().x(), g_popup->pos().y()};
}

std::vector<MenuItem> test_PopupItems() {
  if (!g_popup || !g_popup->isVisible()) return {};
  return items_of(g_popup);
}

bool test_ChoosePopup(int id) {
  if (!g_popup || !g_popup->isVisible()) return false;
  // The ids live in the connections; find the action by walking the built ids.
  QList<QAction*> all = g_popup->findChildren<QAction*>();
  for (QAction* a : all) {
    // A missing property would read as 0, so without the isValid test id 0 would match separators
    // and sub-menu entries.
    if (a->property("tarvek_id").isValid() && a->property("tarvek_id").toInt() == id && a->isEnabled()) {
      QPointer<QMenu> m = g_popup;
      // Hides first and triggers afterwards, as a click does; the action outlives the hiding
      // because the deletion waits for the event loop.
      m->hide();
      a->trigger();
      return true;
    }
  }
  return false;
}
