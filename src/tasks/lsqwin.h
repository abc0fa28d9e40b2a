// The sequence window: the current learning sequence as a graph of task
// nodes, one row per level headed by its label, laid out to the width of the
// screen. A left click loads a task or shows a level's operations; in the
// expert mode a right click opens the node's menu.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/events.h"

namespace tasks {

// One drawn node: its level, its task ("nil" for the place of a level without
// tasks) and the top-left corner of its box in window pixels.
struct LsqNode {
  int level = 0;
  std::string task;
  int x = 0, y = 0;
  bool operator==(const LsqNode&) const = default;
};
// The nodes of the last layout; the node placed last comes first.
const std::vector<LsqNode>& lsq_nodes();

// Opens the sequence window on the loaded sequence; false while one is open.
bool plotlsq1();
bool win_lsq_eh(Win w, const Event& e);
// Closes the sequence window, forgets its nodes and clears the help line.
void closelsqwin();
// Forgets the nodes, the node of the last right click and the zoom.
void clear_lsqwin();
// The zoom: the logical width of the screen that holds the main window
// divided by 640; false without a main window.
bool set_zoomfactor();
void set_zoomfactor(double factor);
std::optional<double> zoomfactor();

// Lays the nodes out anew from the learning-sequence section.
void gen_aufgknoten();
// The box of TASK's node at (X, Y): 28 by 13 pixels on a screen 640 pixels
// wide, grown with the zoom like the layout, and wide and tall enough for the
// node's score in the sequence window's font.
Rct node_box(const std::string& task, int x, int y);
// The node seen at (X, Y) in the sequence window, where rows of many levels
// overlap: the one drawn last whose box or (names shown) name holds the
// point; else the one drawn last whose click area (match) holds it. None
// when no node is there.
const LsqNode* node_at(int x, int y);
// Draws one node: its box (hatched while switched off, in the expert mode),
// its score inside it and, when task names are on, its name beneath.
void drawnode(Win w, const std::string& task, int x, int y);
// Selects, in the rule-demonstration window's list of OPS, the first
// operation that LEVEL introduces.
void set_selector(int level, const std::vector<std::string>& ops);

// The task of the node under the last right click, taken (and forgotten) by
// the next command of the node menu.
std::optional<std::string> take_popup();

}  // namespace tasks
