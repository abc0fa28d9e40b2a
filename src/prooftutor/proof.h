// The proof of a relation: from the prover's deduction table to the nodes of
// the proof graph, and the proof as text.
//
// The deduction table (zeile) and the relation table (rel) belong to the
// construction of the loaded drawing context. A proof is extracted backwards
// from its goal: each statement finds the line that proves it (an identity, a
// given, a derived line), its premises first, and becomes one unplaced node
// (knoten at 0, 0) that the layout places later (proofgraph.h).
#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/facts.h"
#include "prooftutor/tables.h"

namespace proof {

// ---- the proof window's own facts, never saved ----------------------------------------

// The layout cursor of one row: the client size and the top level when the
// run began, the row's step, the place given last and the row's first height.
struct Marke {
  int w = 0, dx = 0, h = 0, top_level = 0, level = 0, x = 0, y = 0, first_y = 0;
  friend bool operator==(const Marke&, const Marke&) = default;
};

struct ProofWinState {
  std::unordered_set<Term, TermHash> solved;  // statements with a node in this extraction
  std::vector<Marke> marke;
  std::optional<int> pause;                   // ticks of 10 ms before each node above level 0
  std::optional<std::vector<std::string>> relations;  // what the next relations dialog lists
  std::vector<Term> relation_terms;                   // its relations, line for line
  void clear() {
    solved.clear();
    marke.clear();
    pause.reset();
    relations.reset();
    relation_terms.clear();
  }
};
ProofWinState& proofwin();

// ---- the deduction table and the relation table ----------------------------------------

// The relation a line states: its statement, or equ(statement, value) when it has a value.
Term line_relation(const fact::zeile& z);
// Records STATEMENT in the relation table: an equal fact moves to the end.
void record_rel(const Term& statement);
// The relation of every line, in table order; each line's statement is
// recorded (as a whole pass of the lines records them).
std::vector<Term> ist_relations();
// Records the statement of every line.
void set_rel();
// Enters the task's givens as level-0 lines; without a given message 6112 and false.
bool set_givens();

// ---- extraction -------------------------------------------------------------------------

// Makes GOAL the task's goal and appends the unplaced nodes of its proof.
void gen_proof(const Term& goal);
// Deduces the task's goal from its givens (up to level 20) and extracts its proof.
bool get_proof();
// Appends the nodes of the proof of STATEMENT (message 2310 for each
// statement that no line proves). A line is taken for a premise only when its
// level lies below that of the line that uses it, so a hand-edited table ends too.
void solve(const Term& statement);
// The node of a deduction line term, unless its statement has one already.
void zeile_knoten(const Term& line);
// The unplaced level-0 node of a given, after removing the unplaced nodes equal to it.
void setze_vor_knoten(const Term& given);
// setze_vor_knoten for every given of the task.
void set_pred_nodes();

// ---- the task frame and the texts ---------------------------------------------------------

// The rule of every node that is neither a given nor underived, in table order.
std::vector<std::string> benutzt();
// The rules the user switched off, or none.
std::vector<std::string> find_deactiv_rules();
// Records the task frame of the proof in the node table and names its rules
// in the help line (instruction 2210).
void setPrfTaskf();
// The display texts of relations, one each, in order.
std::vector<std::string> relList_strList(const std::vector<Term>& relations);
// The text of a node's premises, joined by ",".
std::string termliste_string(const std::vector<Term>& premises);
// The proof line of one node.
std::string knoten_string(const std::string& rule, const Term& relation, const std::vector<Term>& premises,
                          const Term& value);
// The proof as text: one line per node that is not open, in table order
// (reversed in the proof-tutor mode).
std::vector<std::string> find_proof();

// Open node: its premises are exactly [nil].
bool is_open(const fact::knoten& k);

// The value a node lends to the steps that read it: its own once it is a
// given or proved (it has its rule), else nil. A value on a node without its
// rule was never judged.
Term known_value(const fact::knoten& k);

// ---- the task's goal in the graph -----------------------------------------------------------

// The relation of the goal's node: the goal itself, or for a size goal
// equ(M, V), the magnitude M, whose value the proof finds.
Term goal_node_relation(const Term& goal);
// RELATION is identical to the relation of the task goal's node; false
// without a task.
bool names_task_goal(const Term& relation);
// A node of RELATION with VALUE meets GOAL: its relation is identical to the
// goal, or to the magnitude of a size goal with the goal's value.
bool meets_goal(const Term& goal, const Term& relation, const Term& value);

}  // namespace proof
