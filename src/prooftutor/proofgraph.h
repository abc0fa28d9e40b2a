// The proof graph: where its nodes stand, how they are drawn and joined, and
// how the user deletes and drags them.
//
// The nodes are the knoten table (table order counts: nodes are placed, hit
// and listed in it). A node is a 20 by 10 box at (x, y) with its relation's
// text to the right and its rule's text below; x = y = 0 marks a node that
// has no place yet. The layout puts the goal on top, the givens from the
// lower left corner upwards and the derived nodes in rows by level between
// them. Edges are not stored: a node is joined to the first placed node
// identical to each of its premises.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "prooftutor/tables.h"
#include "platform/events.h"

namespace proof {

// ---- layout (no window needed) -----------------------------------------------------------

// What a layout run does around each node: waits before a node of LEVEL
// (above 0), draws a node (false: it cannot be drawn, so it is not placed),
// draws a placed node's edges. Empty members do nothing and draw everything.
struct LayoutPaint {
  std::function<void(int level)> wait;
  std::function<bool(const fact::knoten& node)> plot;
  std::function<void(const fact::knoten& node)> edges;
};

// The horizontal step of a row: W div (the nodes of LEVEL in the table + 1).
int getdx(int level, int w);
// The next place of a node of LEVEL; CLIENT is the proof window's client
// rectangle (none: the window is not open). None when no place can be given.
// A place that would leave the top starts its row again at the row's first
// height, one step further right.
std::optional<Pnt> setzemarke(int level, std::optional<Rct> client);
// Places one node: waits, takes a place, draws it, appends it, draws its edges.
bool setnode(const fact::knoten& unplaced, std::optional<Rct> client, const LayoutPaint& paint);
// Appends the goal placeholder at ((left + right) div 3, 20).
bool set_goal_node(const Term& goal, std::optional<Rct> client, const LayoutPaint& paint);
// The layout of every unplaced node (nothing when every node has a place):
// the placed nodes are dropped, a new goal placeholder is made, the level-0
// nodes are placed, then the others in table order.
void lay_out(std::optional<Rct> client, const LayoutPaint& paint);

// ---- drawing in the proof window ------------------------------------------------------------

// The label of a node: the relation's text, and "=" with the value's normal form.
std::string node_label(const Term& relation, const Term& value);
// Draws one node; false, drawing nothing, for x <= 0, y <= 0 or without the window.
bool plotnode(const std::string& rule, const Term& relation, const Term& value, int x, int y);
// Draws the edges of a node (at most one line per premise).
void kanten(const Term& relation, const std::vector<Term>& premises);
// The two ends of the edge of RELATION to PREMISE, when both have placed nodes.
std::optional<std::pair<Pnt, Pnt>> edge_ends(const Term& relation, const Term& premise);
// Clears the proof window and draws every placed node, then every edge.
void graphneu();
// Lays out the unplaced nodes and draws them, pausing PAUSE ticks of 10 ms
// before each node above level 0 (all input is held back meanwhile).
void proof_graph(int pause);
// The start graph of the task: the goal placeholder and the givens.
bool set_StartGraph();
// The proof window to the top with its title; else the drawing window's title.
bool graph_toTop();

// ---- deleting ---------------------------------------------------------------------------------

// The point (PX, PY) lies in the hit area of the node box at (NX, NY).
bool match(int nx, int ny, int px, int py);
// The first node in table order whose hit area holds P.
const fact::knoten* node_at(Pnt p);
// Undoes the step of a node: refuses a given or an open node with a beep,
// resets the goal or a used node to open, removes any other node; the open
// nodes of its premises go with it. False when the node is not in the table.
bool delnode(const std::string& rule, const Term& relation, const std::vector<Term>& premises, int x, int y);
// Undoes the latest step (the first node that is neither a given nor open);
// a beep when there is none.
bool del_laststep();

// ---- dragging ---------------------------------------------------------------------------------

// The left button's press ("down"), the pointer's moves ("move", HELD: a
// button is down) and the release ("up") in the proof window W.
bool mouseevent(Win w, const std::string& phase, Pnt p, bool held = true);
// The drag going on: none, pressed (no relation yet) or grabbed.
struct DragRecord {
  Term relation;
  Pnt point;
  int state = 0;  // 0 pressed, 1 grabbed
};
std::optional<DragRecord> drag_record();
void reset_drag();

}  // namespace proof
