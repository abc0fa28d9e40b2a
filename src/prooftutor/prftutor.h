// The proof tutor's proof step: one dialogue about one node of the proof
// graph. The student places a goal (a click on a node, or a relation typed
// at an empty spot), enters its premises (clicks, or typed relations; the
// right button ends them), gives the value of a length or an angle, and
// names the rule. Each choice is judged against the proof graph and the
// rule applications the expert finds, answered with a numbered message, and
// a rejected choice is withdrawn and asked again; a finished step leaves its
// node with premises, value and rule, and one b_student record.
//
// What remains of a step is its agenda, a list of step names, head first.
// nexttask runs it: steps that need nothing from the student run at once;
// a step that waits shows its instruction and ends the event, and the next
// click, dialog answer or help request changes the agenda and runs it again.
// Every way out of a step ends with reset_handler, which empties the state.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "tasks/tables.h"
#include "platform/events.h"

namespace prftutor {

// ---- the state of one proof step, never saved -------------------------------------------

struct Zust {
  std::string rule;                          // "" none yet, "id" for an identity
  Term goal = so::nil();
  std::vector<Term> premises{so::nil()};     // [nil] while none are entered
  Term value = so::nil();
  int x = 0, y = 0;                          // the goal node's place
  friend bool operator==(const Zust&, const Zust&) = default;
};

// The codes of one step, each list newest first.
struct Stud {
  std::string rule = "nil";
  std::vector<Term> goal_objects, premise_objects;
  std::vector<std::string> goal_codes, premise_codes, rule_codes, value_codes;
  friend bool operator==(const Stud&, const Stud&) = default;
};

// A rule application found for the goal, with its line for the help's list.
struct Rkon {
  std::string rule;
  Term goal;
  std::vector<Term> premises;
  std::string text;
};

struct prooftutor_facts {
  std::optional<std::vector<std::string>> tasklist;
  std::optional<std::vector<Term>> vorslist;  // latest first
  std::optional<Zust> zust;
  std::optional<Stud> stud;
  std::vector<Rkon> rkon;
  std::optional<int> helplevel;
  std::optional<Term> menitem;
  std::optional<std::vector<Term>> menitemlist;
  std::optional<Pnt> node_pos;
  std::vector<Pnt> placed;  // where this step put up nodes: its typed goal, typed premises
  // The running step: 0 none. A run that outlives its step (an inner run
  // ended it) sees another token and does nothing more.
  std::uint64_t token = 0;
  void clear() { *this = prooftutor_facts{}; }
};
prooftutor_facts& tutor();

// The initial state of a step: the eleven-step agenda, no goal, no codes,
// help level 1, tutor mode 1.
void reset_tutor();
// The record of a finished step: kind the protocol's rule, codes goal,
// premise, rule and value codes in this order.
fact::b_student record_of(const Stud& s);

// ---- commands ---------------------------------------------------------------------------------

// Button 166: the proof complete (6328), no task (3100), or a new step.
bool prf_step();
// Neither an open node nor a computable value left: 6328, and the step ends.
bool problem_solved();
bool run_exeplan_goal(const Term& relation);
bool run_exeplan_pred(const Term& relation);
bool exit_exeplan_goal();
bool exit_exeplan_pred();
// The graded help for the agenda's head at the help level.
bool prf_help();
// Where the graded help plugs in: (level, step) -> handled.
std::function<bool(int, const std::string&)>& help4();

// ---- input on the proof graph -------------------------------------------------------------

void set_toolbar(int e169, int e165, int e166, int e183, int e182);
bool set_handler();
bool graph_handler(Win w, const Event& e);
bool reset_handler();
// The box at (X, Y) filled black (the node worked on) or white.
bool active_node(int x, int y);
bool deactive_node(int x, int y);

// ---- the agenda -------------------------------------------------------------------------------

bool nexttask();
bool reducetasklist();
bool exeplan(const std::string& step, Pnt p);
bool get_value(const std::string& answer);
// The rule for GOAL: "id" for an identity, "" when no admitted rule can be
// offered, else the student's choice ("esc" on cancel); none when OK was
// pressed with nothing chosen.
std::optional<std::string> selrule2(const Term& goal);

// ---- graph queries ------------------------------------------------------------------------------

bool berziel(const Term& t);
bool bervor(const std::vector<Term>& premises);
// Every premise is established in the proof graph (a node on the path that
// asks is not).
bool gelvor(const std::vector<Term>& premises);
// The first premise to which GOAL leads up through the nodes that use it.
std::optional<Term> zirkel(const Term& goal, const std::vector<Term>& premises);
bool ungeloest();
bool unber();
// Some node rests on a relation, not trivially true, that no node of the
// graph holds in an identical form.
bool unbelegt();
// No node proves the task's goal (in an identical form), or no task is loaded.
bool goal_unproved();
void set_rkon(const Term& goal);
std::string vors_str(const std::vector<Term>& premises);
// A in B and B in A by identity, each member of the first found in the second.
bool teilvor(const std::vector<Term>& a, const std::vector<Term>& b);
// The premise list of RULE's connection that proves RELATION from PREMISES
// (each in the other by identity), in the order and forms the rule's formula
// reads; PREMISES as they stand when the rule has no such list.
std::vector<Term> proving_premises(const std::string& rule, const Term& relation, const std::vector<Term>& premises);

// ---- checks -------------------------------------------------------------------------------------

struct Verdict {
  std::string code;
  std::vector<Term> objects;
  std::string rule;
};
Verdict pruefeziel(const Term& goal, const std::vector<Term>& premises, const Term& value);
Verdict pruefevor(const Term& goal, const std::vector<Term>& entered);
std::optional<Verdict> pruefewert(const Term& goal, const std::vector<Term>& premises, const Term& value);
std::optional<Verdict> prueferegel(const std::string& rule);

bool checkgoal();
bool checkpred();
bool checkvalue();
bool checkrule();
bool reactgoal();
bool reactpred();
bool reactvalue();
bool reactrule();

// ---- reactions and withdrawals --------------------------------------------------------------------

bool reactz(const std::string& code, const std::vector<Term>& objects);
bool reactv(const std::string& code, const std::vector<Term>& objects);
bool reactw(const std::string& code, const std::vector<Term>& objects);
bool reactr(const std::string& code);

// Taking a premise out of the step, or withdrawing all of them, removes only
// open nodes the graph can spare: never the step's own goal node, and a node
// of the task's goal or of another node's premise only when the step itself
// put it up for a typed premise.
bool addvor(const Term& relation, int x, int y);
bool retractvors();
// Takes back the premises entered in this step: the list is emptied, and the
// open node typed for one goes as above.
bool withdraw_premises();
bool setnode(const Term& relation, int x, int y);
void kanten3(int x, int y, const std::vector<Term>& premises);
bool delgoal();
void delsingles();
bool knoten_neu(const Term& goal, const Term& value);
bool resetvalue();
// Removes the nodes of the step's goal (as a term) at its place and puts the
// node of the step state in front; with the state's value only once JUDGED.
void replace_goal_node(const Zust& z, bool judged = true);
// Puts STEPS in front of the agenda; false without one.
bool push_front(std::initializer_list<const char*> steps);

void prftutor_install();

}  // namespace prftutor
