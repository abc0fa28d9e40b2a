#include "tasks/lsqwin.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "common/facts.h"
#include "common/numtext.h"
#include "construct/conmenus.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "shell/setup.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqnode.h"
#include "workspace/drawing.h"
#include "tasks/tables.h"
#include "shell/shellhooks.h"

namespace fs = std::filesystem;

namespace tasks {

namespace {

constexpr int kBoxWidth = 28, kBoxHeight = 13;
constexpr int kHatchColour = 0xFF0000;  // blue
constexpr int kF5 = 335;
constexpr int kNameBelow = 8;  // the name's baseline beneath its box

// The band the name of TASK takes beneath BOX, in W's current font.
Rct name_band(Win w, const Rct& box, const std::string& task) {
  const TextExtent ext = win_GetTextExtent(w, task);
  const int top = std::max(box.bottom + 1, box.bottom + kNameBelow - win_GetFontAscent(w));
  return Rct{box.left, top, box.left + ext.width + 1, top + ext.height + 1};
}

struct WinState {
  std::vector<LsqNode> nodes;  // table order: the node placed last first
  std::optional<std::string> popup;
  std::optional<double> zoom;
};
WinState& state() {
  static WinState s;
  return s;
}

bool expert() { return shell::mode() == std::optional<std::string>(modename::expert); }

bool switched_off(const std::string& task) {
  return tasks::lsq_facts().deactivated.any([&](const fact::deactivated& d) { return d.task == task; });
}

bool names_on() { return facts().session.taskname_on.on(); }

// One row of the window: the tasks of a level in display order, gathered from
// all its facts, or the place holder "nil" when one of them lists no task.
struct LevelRow {
  std::vector<const std::vector<std::string>*> lists;
  bool placeholder = false;
};

void setzeaufgkn(int level, const LevelRow& row, int count, double z,
                 const std::unordered_set<std::string>& off, std::vector<LsqNode>& placed) {
  const auto x0 = round_coord(50 * z);
  const auto y = round_coord(10 + (level - 1) * z * 320 / count);
  if (!x0 || !y) return;  // a level number far beyond any screen
  const double step = (expert() ? 35 : 40) * z;
  int x = *x0;
  auto place = [&](const std::string& task) {
    if (!expert() && off.count(task)) return true;
    placed.push_back(LsqNode{level, task, x, *y});
    const auto next = round_coord(step + x);
    if (next) x = *next;
    return next.has_value();
  };
  if (row.placeholder) {
    place("nil");
    return;
  }
  for (const auto* tasks : row.lists)
    for (const std::string& task : *tasks)
      if (!place(task)) return;
}

void draw_label(Win w, const LsqNode& n) {
  draw_Text(w, 10, n.y + 11, transl("lu") + int_to_text(n.level));
}

void printaufg(Win w) {
  // Copied: drawing a node reads the settings, never the node table.
  const std::vector<LsqNode> nodes = state().nodes;
  for (const LsqNode& n : nodes) {
    drawnode(w, n.task, n.x, n.y);
    draw_label(w, n);
  }
}

void repaint(Win w) {
  const auto colour = wincol_of(winname::sequence);
  if (!colour) return;
  win_Clear(w, *colour);
  win_SetBackMode(w, bk_transparent);
  const auto file = get_lsqfile();
  if (!file) return;
  win_SetText(w, fs::path(*file).filename().string());
  gen_aufgknoten();
  printaufg(w);
}

Rct lsq_rct() {
  const auto& rects = facts().window.w_rect;
  if (const auto* r = rects.find([](const fact::w_rect& f) { return f.name == winname::sequence; })) return r->rect;
  const auto task = w_handle_of(winname::task);
  if (shell::call(shell::hooks().tutorial_open) && task) {
    const Rct c = win_GetClientRect(*task);
    return Rct{(c.right - c.left) / 4 + 5, c.top + 24, (c.right - c.left) * 2 / 3 - 8, c.bottom - 56};
  }
  Rct r{0, 0, 400, 300};
  window_RCT(r);
  return r;
}

// The node menu at P for the node seen there.
bool node_menu(Win w, Pnt p) {
  const LsqNode* it = node_at(p.x, p.y);
  if (!it) return false;
  state().popup = it->task;
  std::vector<MenuItem> items;
  int id = 3101;
  for (const std::string& text : {"&Info: " + it->task, std::string("task_deactivate"), std::string("task_reactivate"),
                                  std::string("deltask"), std::string("help")}) {
    MenuItem m;
    m.id = id++;
    m.text = transl(text);
    items.push_back(std::move(m));
  }
  menu_PopUp(w, items, p);
  return true;
}

void register_lsq(Win w) {
  auto& h = facts().window.w_handle;
  h.remove_all([](const fact::w_handle& f) { return f.name == winname::sequence; });
  h.add({winname::sequence, w});
}

}  // namespace

const std::vector<LsqNode>& lsq_nodes() { return state().nodes; }

void clear_lsqwin() { state() = WinState{}; }

bool set_zoomfactor() {
  const auto task = w_handle_of(winname::task);
  if (!task) return false;
  const int width = win_GetScreenWidth(*task);
  if (width <= 0) return false;
  set_zoomfactor(width / 640.0);
  return true;
}
void set_zoomfactor(double factor) { state().zoom = factor; }
std::optional<double> zoomfactor() { return state().zoom; }

void gen_aufgknoten() {
  state().nodes.clear();
  const auto& t = tasks::lsq_facts().lsq;
  const int count = static_cast<int>(t.size());
  const auto z = state().zoom;
  if (!z || count == 0) return;
  // Each level once, in the order of its first fact: a second fact of a level
  // lists its tasks in the same row.
  std::unordered_map<int, LevelRow> rows;
  std::vector<int> order;
  for (const auto& l : t) {
    auto [at, fresh] = rows.try_emplace(l.level);
    if (fresh) order.push_back(l.level);
    if (l.tasks.empty()) at->second.placeholder = true;
    at->second.lists.push_back(&l.tasks);
  }
  std::unordered_set<std::string> off;
  for (const auto& d : tasks::lsq_facts().deactivated) off.insert(d.task);
  std::vector<LsqNode> placed;
  for (int level : order) setzeaufgkn(level, rows.at(level), count, *z, off, placed);
  // The node table holds the node placed last first.
  state().nodes.assign(placed.rbegin(), placed.rend());
}

namespace {

const fact::gsm* score_of(const std::string& task) {
  return tasks::studentrecord_facts().gsm.find([&](const fact::gsm& s) { return s.task == task; });
}

int zoomed(int length) {
  const double z = state().zoom.value_or(1.0);
  return std::max(length, static_cast<int>(std::lround(length * z)));
}

}  // namespace

Rct node_box(const std::string& task, int x, int y) {
  int width = zoomed(kBoxWidth), height = zoomed(kBoxHeight);
  const auto w = w_handle_of(winname::sequence);
  if (const auto* g = score_of(task); g && w) {
    const TextExtent e = win_GetTextExtent(*w, g->score);
    width = std::max(width, e.width + 4);
    height = std::max(height, e.height + 2);
  }
  return Rct{x, y, x + width, y + height};
}

void drawnode(Win w, const std::string& task, int x, int y) {
  if (task == "nil") return;
  auto& on = facts().session.taskname_on;
  if (expert()) on.set({});
  const Rct box = node_box(task, x, y);
  // The score in the middle of its box.
  const auto score = [&] {
    if (const auto* g = score_of(task)) {
      const TextExtent e = win_GetTextExtent(w, g->score);
      const int top = y + (box.bottom - box.top - e.height) / 2;
      draw_Text(w, x + (box.right - box.left - e.width) / 2, top + win_GetFontAscent(w), g->score);
    }
  };
  win_SetBackMode(w, bk_transparent);
  if (!names_on()) {
    draw_Rect(w, box);
    score();
    return;
  }
  const Brush kept = win_GetBrush(w);
  if (switched_off(task)) {
    // The hatch lies on the box's own white, not on the window's colour.
    draw_Rect(w, box);
    win_SetBrush(w, Brush{pat_fdiag, kHatchColour});
  }
  draw_Rect(w, box);
  score();
  win_SetBrush(w, kept);
  const Font font = win_GetFont(w);
  win_SetFont(w, font_Create(ff_fixed, fs_none, 7));
  // A node drawn again covers its old name, so the letters do not thicken.
  if (const auto colour = wincol_of(winname::sequence)) win_ClearRect(w, name_band(w, box, task), *colour);
  draw_Text(w, x, box.bottom + kNameBelow, task);
  win_SetFont(w, font);
}

const LsqNode* node_at(int x, int y) {
  const auto& nodes = state().nodes;
  const auto w = w_handle_of(winname::sequence);
  const bool names = names_on() || expert();
  std::optional<Font> font;
  if (w && names) {
    font = win_GetFont(*w);
    win_SetFont(*w, font_Create(ff_fixed, fs_none, 7));
  }
  auto in = [&](const Rct& r) { return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom; };
  const LsqNode* seen = nullptr;
  // What is drawn: boxes and names; the node drawn last lies on top.
  for (auto it = nodes.rbegin(); !seen && it != nodes.rend(); ++it) {
    if (it->task == "nil") continue;
    const Rct box = node_box(it->task, it->x, it->y);
    if (in(box) || (w && names && in(name_band(*w, box, it->task)))) seen = &*it;
  }
  if (font) win_SetFont(*w, *font);
  // Then what answers clicks unseen: the margin beneath a box, and the place
  // of a level without tasks.
  for (auto it = nodes.rbegin(); !seen && it != nodes.rend(); ++it)
    if (match(*it, x, y)) seen = &*it;
  return seen;
}

void set_selector(int level, const std::vector<std::string>& ops) {
  const auto* l = tasks::lsq_facts().lsq.find([&](const fact::lsq& f) { return f.level == level; });
  const auto demo = w_handle_of(winname::demonstration);
  if (!l || !demo) return;
  win_BringToTop(*demo);
  const int index = static_cast<int>(ops.size()) - static_cast<int>(l->new_ops.size());
  if (Win lb = win_GetCtlHandle(*demo, conops::kDemoList); lb && index >= 0 && index < lbox_CountAll(lb))
    lbox_SetSel(lb, index, true);
}

std::optional<std::string> take_popup() {
  auto t = std::move(state().popup);
  state().popup.reset();
  return t;
}

bool plotlsq1() {
  if (w_handle_of(winname::sequence)) return false;
  const auto task = w_handle_of(winname::task);
  if (!task) return false;
  const Rct rect = lsq_rct();
  Win w = win_Create(w_toplevel, rect, "Lsq", *task,
                     wsf_titlebar | wsf_close | wsf_maximize | wsf_sizeborder | wsf_clipchildren | wsf_clipsiblings,
                     win_lsq_eh);
  if (!w) return false;
  auto& rects = facts().window.w_rect;
  rects.remove_all([](const fact::w_rect& f) { return f.name == winname::sequence; });
  rects.add({winname::sequence, w, rect});
  win_Invalidate(w);
  return true;
}

bool win_lsq_eh(Win w, const Event& e) {
  switch (e.type) {
    case e_create:
      register_lsq(w);
      // The scores' font; a box grows to hold its score.
      win_SetFont(w, font_Create(ff_system, fs_none, 8));
      return true;
    case e_update:
      repaint(w);
      return true;
    case e_closerequest: closelsqwin(); return true;
    case e_char:
      if (e.key != kF5) return false;
      if (names_on()) facts().session.taskname_on.clear();
      else facts().session.taskname_on.set({});
      win_SendEvent(w, ev::update());
      return true;
    case e_mousedown:
      if (e.button == mouse_left) return sel_load(e.pnt.x, e.pnt.y);
      if (e.button == mouse_right && expert()) return node_menu(w, e.pnt);
      return false;
    case e_menu:
      if (e.id == 101) {
        window_rearrang();
        return true;
      }
      if (runlsqmenu(w, e.id)) return true;
      // Taken here, so that the layer does not pass it on a second time.
      if (Win parent = win_GetParent(w)) win_SendEvent(parent, e);
      return true;
    default: return false;
  }
}

void closelsqwin() {
  auto& h = facts().window.w_handle;
  const auto reg = h.remove_first([](const fact::w_handle& f) { return f.name == winname::sequence; });
  if (!reg) return;
  clear_lsqwin();
  clear_helpline();
  if (win_IsValid(reg->win)) win_Destroy(reg->win);
}

}  // namespace tasks
