/*
 * Gives the proof's nodes their places, draws them with their edges, and changes the graph when
 * the user deletes or drags a node. The shared state is the knoten table, the row marks in
 * proofwin, which remember where a row's last node went, and a single drag record. A layout runs
 * from proof_graph through lay_out to setnode, which asks setzemarke for a place, draws the node
 * and appends it to the table. Deleting and dragging alter the table first and then call graphneu,
 * which redraws from it.
 */
#include "prooftutor/proofgraph.h"

#include <algorithm>

#include "kernel/language.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/draw.h"
#include "platform/runinput.h"
#include "platform/window.h"
#include "prooftutor/proof.h"
#include "prover/identity.h"
#include "prover/simplify.h"
#include "prooftutor/tables.h"
#include "tasks/tables.h"

namespace proof {

namespace {

constexpr int kBoxW = 20, kBoxH = 10;
constexpr int kRise = 25;     // each further node of a row stands this much higher
constexpr int kGoalY = 20;    // the goal's row

bool is_nil(const Term& t) { return t.is(at::nil, 0); }
// These tests are not opposites: a node at (0, 40) is neither unplaced nor placed, and it is not
// drawable either.
bool unplaced(const fact::knoten& k) { return k.x == 0 && k.y == 0; }
bool placed(const fact::knoten& k) { return k.x != 0 && k.y != 0; }
bool drawable(const fact::knoten& k) { return k.x > 0 && k.y > 0; }

// The placeholder has no flag of its own and is known by its fields. A dragged node also gets
// level -1, so the height is part of the test: a placeholder moved off y = 20 is no longer
// recognized.
bool is_placeholder(const fact::knoten& k) {
  return k.level == -1 && k.rule.empty() && is_open(k) && is_nil(k.value) && k.y == kGoalY;
}

// The pointer leads into the marke vector and is invalid once a mark is added or erased.
Marke* mark_of(int level) {
  auto& m = proofwin().marke;
  auto it = std::find_if(m.begin(), m.end(), [&](const Marke& k) { return k.level == level; });
  return it == m.end() ? nullptr : &*it;
}

std::optional<Rct> graph_client() {
  const auto w = w_handle_of(winname::proof);
  if (!w) return std::nullopt;
  return win_GetClientRect(*w);
}

}  // namespace

// ---- layout ---------------------------------------------------------------------------------

int getdx(int level, int w) {
  // The division is defined even for an empty row. lay_out takes a node above level 0 out of the
  // table before placing it, so a row of three counts 2 at its first node, and a width of 600
  // gives a step of 200.
  const auto& k = proof::proofgraph_facts().knoten;
  const auto n = std::count_if(k.begin(), k.end(), [&](const fact::knoten& f) { return f.level == level; });
  return static_cast<int>(w / (n + 1));
}

std::optional<Pnt> setzemarke(int level, std::optional<Rct> client) {
  auto& marks = proofwin().marke;
  const auto& nodes = proof::proofgraph_facts().knoten;
  // The layout's first node sets the client size and the top level, even
  // when it stands above level 0: a proof by a rule without premises has no
  // node at level 0.
  if (marks.empty() && client && !nodes.empty()) {
    const int w = client->right - client->left, h = client->bottom - client->top;
    int top = level;  // a node above level 0 is placed once taken out of the table
    for (const auto& k : nodes) top = std::max(top, k.level);
    const int y = std::max(h - 30, 1);
    // The last two values are the current height and the row's first height. This level 0 mark is
    // made even when the first node stands higher, because later rows read the client size and top
    // level from it.
    marks.push_back({w, getdx(0, w), h, top, 0, 30, y, y});
    if (level == 0) return Pnt{30, y};
  }
  if (Marke* m = mark_of(level)) {
    // With a step of 200, a row starting at (30, 270) continues at (230, 245). A row starting at
    // height 45 goes to 20, then would reach -5 and so returns to 45, while x keeps growing.
    Pnt p{m->x + m->dx, m->y - kRise};
    if (p.y <= 0) p.y = m->first_y;  // the row starts again, further right
    // The mark is copied because erasing it from the vector invalidates m.
    Marke moved = *m;
    moved.x = p.x;
    moved.y = p.y;
    std::erase_if(marks, [&](const Marke& k) { return k.level == level; });
    marks.push_back(moved);
    return p;
  }
  // The first node of the top level takes over the placeholder's place and removes it. A second
  // one finds no placeholder and gets an ordinary row below.
  if (std::any_of(marks.begin(), marks.end(), [&](const Marke& k) { return k.top_level == level; })) {
    if (auto goal = proof::proofgraph_facts().knoten.remove_first(is_placeholder)) return Pnt{goal->x, kGoalY};
  }
  if (marks.empty()) return std::nullopt;
  // Any mark would serve here, since all marks of one layout carry the same width, height and top
  // level.
  const Marke first = marks.front();
  // A top level of -1 would make the divisor below zero.
  if (first.top_level < 0) return std::nullopt;
  const int dx = getdx(level, first.w);
  // Odd rows start 10 further right. For height 300, top level 3 and level 2, the row starts at
  // 300 - 2 * 75 - 30 = 120; the clamp keeps it at 1 or more in a low window.
  const int x = (level % 2 != 0 ? 10 : 0) + 30;
  const long long row =
      static_cast<long long>(first.h) - static_cast<long long>(level) * (first.h / (first.top_level + 1)) - 30;
  const int y = static_cast<int>(std::clamp<long long>(row, 1, first.h > 1 ? first.h : 1));
  marks.push_back({first.w, dx, first.h, first.top_level, level, x, y, y});
  return Pnt{x, y};
}

bool setnode(const fact::knoten& unplaced_node, std::optional<Rct> client, const LayoutPaint& paint) {
  if (unplaced_node.level > 0 && paint.wait) paint.wait(unplaced_node.level);
  const auto at = setzemarke(unplaced_node.level, client);
  if (!at) return false;
  fact::knoten n = unplaced_node;
  n.x = at->x;
  n.y = at->y;
  // A node that cannot be drawn is not appended, but its place is used up, as the row's mark has
  // already moved on.
  if (!drawable(n) || (paint.plot && !paint.plot(n))) return false;
  // The node must be in the table before its edges are drawn, because edge_ends looks up both ends
  // there. Premises placed later get their lines at the next graphneu.
  proof::proofgraph_facts().knoten.add(n);
  if (paint.edges) paint.edges(n);
  return true;
}

bool set_goal_node(const Term& goal, std::optional<Rct> client, const LayoutPaint& paint) {
  if (!client) return false;
  const fact::knoten n{-1, "", proof::goal_node_relation(goal), {Term()}, Term(), (client->left + client->right) / 3,
                       kGoalY};
  // The placeholder is appended before it is drawn, so it stays in the table even when the result
  // is false.
  proof::proofgraph_facts().knoten.add(n);
  return drawable(n) && (!paint.plot || paint.plot(n));
}

void lay_out(std::optional<Rct> client, const LayoutPaint& paint) {
  auto& nodes = proof::proofgraph_facts().knoten;
  if (!nodes.any(unplaced)) return;
  // setzemarke reads the client size only while there are no marks, so old marks would keep the
  // measures of the previous layout.
  proofwin().marke.clear();
  // This also drops the previous goal placeholder, which would otherwise stand beside the new one.
  nodes.remove_all(placed);
  if (const auto* g = tasks::taskgiven_facts().goalobj.get()) set_goal_node(g->rel, client, paint);
  // setnode appends to the table during this loop, so the nodes to place are gathered first. Their
  // unplaced originals stay for now and are counted by getdx.
  for (const auto& n : nodes.find_all([](const fact::knoten& k) { return k.level == 0 && unplaced(k); }))
    setnode(n, client, paint);
  // Level 0 originals are taken out here and dropped, since their placed copies exist. The loop
  // ends because each pass removes one unplaced node and setnode appends only drawable ones.
  while (auto n = nodes.remove_first(unplaced))
    if (n->level > 0) setnode(*n, client, paint);
}

// ---- drawing in the proof window ------------------------------------------------------------

std::string node_label(const Term& relation, const Term& value) {
  if (is_nil(value)) return rel_string(relation);
  const auto norm = prover::normterm_string(value);
  // Without a normal form the value is shown as it is written.
  return rel_string(relation) + "=" + (norm ? *norm : term_string(value));
}

bool plotnode(const std::string& rule, const Term& relation, const Term& value, int x, int y) {
  const auto w = w_handle_of(winname::proof);
  if (x <= 0 || y <= 0 || !w) return false;
  draw_Rect(*w, Rct{x, y, x + kBoxW, y + kBoxH});
  draw_Text(*w, x + 22, y + 10, node_label(relation, value));
  draw_Text(*w, x, y + 20, transl(rule));
  return true;
}

std::optional<std::pair<Pnt, Pnt>> edge_ends(const Term& relation, const Term& premise) {
  const auto& nodes = proof::proofgraph_facts().knoten;
  // The node's own relation is matched by ==, but a premise by prover::id, as it may be written
  // differently from the node that proves it.
  const auto* from = nodes.find([&](const fact::knoten& k) { return drawable(k) && k.rel == relation; });
  if (!from) return std::nullopt;
  const auto* to = nodes.find([&](const fact::knoten& k) { return drawable(k) && prover::id(premise, k.rel); });
  if (!to) return std::nullopt;
  return std::pair{Pnt{from->x, from->y}, Pnt{to->x, to->y}};
}

void kanten(const Term& relation, const std::vector<Term>& premises) {
  const auto w = w_handle_of(winname::proof);
  if (!w) return;
  for (const Term& p : premises)
    if (auto e = edge_ends(relation, p)) draw_Line(*w, e->first, e->second);
}

void graphneu() {
  clearWin(winname::proof);
  const auto nodes = proof::proofgraph_facts().knoten.all();
  // Boxes and texts come first and lines second, so no box is drawn over an edge.
  for (const auto& k : nodes)
    if (placed(k)) plotnode(k.rule, k.rel, k.value, k.x, k.y);
  for (const auto& k : nodes) kanten(k.rel, k.premises);
}

namespace {

// wait stays empty here; proof_graph adds it, and a caller that uses this as it is draws without
// pausing.
LayoutPaint window_paint() {
  LayoutPaint p;
  p.plot = [](const fact::knoten& k) { return plotnode(k.rule, k.rel, k.value, k.x, k.y); };
  p.edges = [](const fact::knoten& k) { kanten(k.rel, k.premises); };
  return p;
}

}  // namespace

void proof_graph(int pause) {
  // With nothing left to place, the window is not even cleared, and the existing drawing stays.
  if (!proof::proofgraph_facts().knoten.any(unplaced)) return;
  proofwin().pause = pause;
  clearWin(winname::proof);
  LayoutPaint paint = window_paint();
  // The pause repaints the windows and holds every input back; an Esc typed
  // meanwhile reaches the proof window after the layout, as its key would.
  bool escape = false;
  paint.wait = [&](int) {
    const int ticks = proofwin().pause.value_or(0);
    // Sleeping one tick at a time lets poll run between ticks: a pause of 100 polls a hundred
    // times per node. With a pause of 0 it is not called here.
    for (int i = 0; i < ticks; ++i) {
      vpi_Sleep(1);
      if (runinput::poll()) escape = true;
    }
  };
  runinput::begin();
  lay_out(graph_client(), paint);
  runinput::end();
  if (escape) facts().session.escape.set({});
}

bool set_StartGraph() {
  const auto* g = tasks::taskgiven_facts().goalobj.get();
  if (!g) return false;
  const auto client = graph_client();
  if (!client) return false;
  // If set_pred_nodes leaves unplaced nodes, lay_out drops this placeholder and makes a new one.
  // If not, proof_graph returns at once and this one remains.
  set_goal_node(g->rel, client, window_paint());
  set_pred_nodes();
  proof_graph(0);
  graphneu();
  proof::proofgraph_facts().knoten.remove_all(unplaced);
  return true;
}

bool graph_toTop() {
  if (const auto w = w_handle_of(winname::proof)) {
    win_SetText(*w, transl(winname::proof));
    win_BringToTop(*w);
    return true;
  }
  return setWinTitle(winname::drawing, "drawing");
}

// ---- deleting ---------------------------------------------------------------------------------

bool match(int nx, int ny, int px, int py) { return px > nx - 8 && py > ny - 8 && px - nx < 28 && py - ny < 18; }

// A box at (100, 50) is hit from x 93 to 127 and from y 43 to 67. Where hit areas overlap, the
// node earlier in the table wins.
const fact::knoten* node_at(Pnt p) {
  return proof::proofgraph_facts().knoten.find([&](const fact::knoten& k) { return match(k.x, k.y, p.x, p.y); });
}

namespace {

// True when some node uses the relation as a premise, whether written the same way or merely
// identical for the prover.
bool has_predecessor(const Term& relation) {
  return proof::proofgraph_facts().knoten.any([&](const fact::knoten& k) {
    return std::any_of(k.premises.begin(), k.premises.end(),
                       [&](const Term& p) { return p == relation || prover::id(relation, p); });
  });
}

// Removes the open nodes of each premise, in whatever form the node holds
// it, that no other node uses; the deleted node is out of the table by then.
// The open node of the task's goal stays: the proof starts there.
void delpred(const std::vector<Term>& premises) {
  // The removal goes one step deep: a premise that is given or already derived keeps its node.
  for (const Term& p : premises)
    if (!has_predecessor(p) && !proof::names_task_goal(p))
      proof::proofgraph_facts().knoten.remove_all(
          [&](const fact::knoten& k) { return is_open(k) && (k.rel == p || prover::id(p, k.rel)); });
}

void put_back_open(const fact::knoten& old) {
  // Level, value and place are kept, so the reopened node stays where the user saw it.
  proof::proofgraph_facts().knoten.add_front({old.level, "", old.rel, {Term()}, old.value, old.x, old.y});
}

}  // namespace

bool delnode(const std::string& rule, const Term& relation_arg, const std::vector<Term>& premises_arg, int x, int y) {
  // Copies: the arguments may be the fields of the node that is removed.
  const Term relation = relation_arg;
  const std::vector<Term> premises = premises_arg;
  // A refusal beeps but returns true, as the request has been dealt with.
  if (rule == "vor" || (premises.size() == 1 && is_nil(premises.front()))) {
    shortbeep();
    return true;
  }
  auto& nodes = proof::proofgraph_facts().knoten;
  if (proof::names_task_goal(relation)) {
    // The goal is found without comparing its place. If no node matches, the general case below
    // still applies.
    auto proved_goal = [&](const fact::knoten& k) { return k.rel == relation && k.premises == premises; };
    if (auto old = nodes.remove_first(proved_goal)) {
      delpred(premises);
      put_back_open(*old);
      graphneu();
      return true;
    }
  }
  auto same = [&](const fact::knoten& k) {
    return k.x == x && k.y == y && k.premises == premises && k.rel == relation;
  };
  // A node that others rest on is reopened instead of removed, so their edges keep an end. With c
  // derived from an open a and a given b, and c used nowhere, deleting c also removes a, unless a
  // is the goal or used elsewhere, and leaves b.
  if (has_predecessor(relation)) {
    auto old = nodes.remove_first(same);
    if (!old) return false;
    delpred(premises);
    put_back_open(*old);
  } else {
    if (!nodes.remove_first(same)) return false;
    delpred(premises);
  }
  graphneu();
  return true;
}

bool del_laststep() {
  const auto* k = proof::proofgraph_facts().knoten.find([](const fact::knoten& n) { return n.rule != "vor" && !is_open(n); });
  if (!k) {
    shortbeep();
    return true;
  }
  // Copied because delnode changes the table that k points into.
  const fact::knoten n = *k;
  return delnode(n.rule, n.rel, n.premises, n.x, n.y);
}

// ---- dragging ---------------------------------------------------------------------------------

namespace {
// One record serves the whole program, so a second press during a drag is refused.
std::optional<DragRecord>& record() {
  static std::optional<DragRecord> r;
  return r;
}

bool release(Win w) {
  record().reset();
  cursor_Set(w, crs_arrow);
  win_ReleaseMouse();
  return true;
}
}  // namespace

std::optional<DragRecord> drag_record() { return record(); }
void reset_drag() { record().reset(); }

bool mouseevent(Win w, const std::string& phase, Pnt p, bool held) {
  auto& r = record();
  if (phase == "down") {
    if (r) return false;
    // The press does not look for a node; that happens at the first move with the button held.
    r = DragRecord{Term(), p, 0};
    return true;
  }
  if (phase == "up") return release(w);
  if (phase != "move" || !r) return false;
  // A release outside the window before anything was grabbed never reached it.
  if (!held) return release(w);
  if (r->state == 0) {
    const fact::knoten* hit = node_at(p);
    // The record stays in the pressed state, so a later move that reaches a node can still grab
    // it.
    if (!hit) return false;
    cursor_Set(w, crs_cross);
    r = DragRecord{hit->rel, p, 1};
    win_CaptureMouse(w);
    return true;
  }
  if (p == r->point) return false;
  r->point = p;
  auto& nodes = proof::proofgraph_facts().knoten;
  const Term rel = r->relation;
  // The node is searched again at each move, because the previous move replaced its table entry.
  const auto* k = nodes.find([&](const fact::knoten& n) { return n.rel == rel && drawable(n); });
  if (!k) return false;
  const fact::knoten old = *k;
  // The whole entry but its level is compared, so another node with the same relation is not
  // removed by mistake. The moved node is then appended and comes after the others in hit tests.
  nodes.remove_first([&](const fact::knoten& n) {
    return n.rule == old.rule && n.rel == old.rel && n.premises == old.premises && n.value == old.value &&
           n.x == old.x && n.y == old.y;
  });
  // Kept inside the window's first quadrant, so the node stays drawn and placed.
  nodes.add({-1, old.rule, rel, old.premises, old.value, std::max(p.x, 1), std::max(p.y, 1)});
  graphneu();
  return true;
}

}  // namespace proof
