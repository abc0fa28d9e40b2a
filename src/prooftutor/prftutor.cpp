// The proof tutor's state, its commands and its input on the proof graph.

#include "prooftutor/prftutor.h"

#include "prooftutor/prftutor_help.h"

#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/draw.h"
#include "platform/toolbar.h"
#include "platform/window.h"
#include "prooftutor/proof.h"
#include "prooftutor/proofgraph.h"
#include "prooftutor/proofwin.h"
#include "prover/identity.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "tasks/taskhooks.h"
#include "workspace/drawing.h"
#include "prooftutor/tables.h"

namespace prftutor {

namespace {

// The counter lives outside the tutor's state, because clear() puts the state's token back to 0.
// Counting on from here gives each step a number that no earlier step had, the first one 1.
std::uint64_t& last_token() {
  static std::uint64_t t = 0;
  return t;
}

// An equation whose right side is the empty name or "esc" stands for its left side.
Term without_empty_value(const Term& relation) {
  // A typed `a = ""` or `a = "esc"` comes back as `a`; `a = 5`, or a relation that is no equation,
  // comes back unchanged.
  Term a, b;
  std::string name;
  if (so::match_equ(relation, a, b) && so::match_n(b, name) && (name.empty() || name == "esc")) return a;
  return relation;
}

// Reads the position and empties it at once, so one position serves one typed relation. A second
// call without a new position gives none, and the callers then answer false.
std::optional<Pnt> take_node_pos() {
  auto p = tutor().node_pos;
  tutor().node_pos.reset();
  return p;
}

}  // namespace

prooftutor_facts& tutor() {
  static prooftutor_facts f;
  return f;
}

// Clearing replaces the whole state, so it must come first and the token last. The agenda and the
// premise list are set, not just empty: push_front and end_premises refuse to work without them.
void reset_tutor() {
  auto& t = tutor();
  t.clear();
  facts().session.tutmodus.clear();
  t.stud = Stud{};
  t.zust = Zust{};
  facts().session.tutmodus.add({1});
  t.vorslist = std::vector<Term>{};
  t.helplevel = 1;
  t.tasklist = std::vector<std::string>{"ziel",   "checkgoal",  "reactgoal", "vors",      "checkpred", "reactpred",
                                        "checkvalue", "reactvalue", "regel",     "checkrule", "reactrule"};
  t.token = ++last_token();
}

// Within each group the codes stay newest first. Goal codes {b, a} and rule codes {c} give b, a,
// c.
fact::b_student record_of(const Stud& s) {
  fact::b_student r;
  r.kind_ = s.rule;
  for (const auto* list : {&s.goal_codes, &s.premise_codes, &s.rule_codes, &s.value_codes})
    r.codes.insert(r.codes.end(), list->begin(), list->end());
  return r;
}

// The steps keep their order: {p, q} before an agenda [r] gives [p, q, r]. After clear() there is
// no agenda, and nothing is added.
bool push_front(std::initializer_list<const char*> steps) {
  auto& a = tutor().tasklist;
  if (!a) return false;
  a->insert(a->begin(), steps.begin(), steps.end());
  return true;
}

// ---- commands ---------------------------------------------------------------------------------

bool problem_solved() {
  if (ungeloest() || unber() || unbelegt() || goal_unproved()) return false;
  nachricht(6328, 0, "hint");
  reset_handler();
  return true;
}

// True means the command was dealt with, also when only a message came up. The agenda must be
// filled before nexttask runs it, hence reset_tutor first.
bool prf_step() {
  // The task figure first: the task and its proof belong to it.
  change_DrawWin(winname::drawing, winname::task_figure);
  const bool task = !facts().picture.aufg.empty();
  if (task && problem_solved()) return true;
  if (!task) {
    nachricht(3100, 0, "help");
    return true;
  }
  reset_tutor();
  if (!set_handler()) return false;
  if (const auto g = w_handle_of(winname::proof)) win_BringToTop(*g);
  proof::graphneu();
  return nexttask();
}

// The position is used up even when the node cannot be plotted. On success the goal and its place
// go into the step state, and the place into `placed`, which marks the node as put up by this
// step.
bool run_exeplan_goal(const Term& typed) {
  const Term relation = without_empty_value(typed);
  const auto p = take_node_pos();
  if (!p || !proof::plotnode("", relation, so::nil(), p->x, p->y)) return false;
  active_node(p->x, p->y);
  auto& z = tutor().zust;
  if (!z) return false;
  z->goal = relation;
  z->x = p->x;
  z->y = p->y;
  tutor().placed.push_back(*p);
  return nexttask();
}

// A premise is entered without a value: `a = 5` is announced with 6254 and goes on as `a`, while
// `a = ""` is reduced before that and brings no message.
bool run_exeplan_pred(const Term& typed) {
  Term relation = without_empty_value(typed);
  Term a, b;
  if (so::match_equ(relation, a, b)) {
    nachricht(6254, 0, "", {relation, a});
    relation = a;
  }
  const auto p = take_node_pos();
  if (!p) return false;
  // A relation that has a node already rests on that node, whatever its form:
  // a second node of it could be proved nowhere.
  const auto* there = proof::proofgraph_facts().knoten.find(
      [&](const fact::knoten& k) { return k.x > 0 && k.y > 0 && prover::id(relation, k.rel); });
  // The place is copied out of the table, so it stays good when setnode or addvor changes the
  // nodes.
  const Pnt at = there ? Pnt{there->x, there->y} : *p;
  if (!there && !setnode(relation, at.x, at.y)) return false;
  active_node(at.x, at.y);
  if (!addvor(relation, at.x, at.y)) return false;
  anweisung(3104);
  // "vor" goes back to the head, so the next click or typed relation is one more premise, until
  // the right button takes the step off.
  return push_front({"vor"});
}

bool exit_exeplan_goal() {
  if (!tutor().tasklist) return false;
  // A node that stays, given premises by this step but no rule yet, is open
  // again: else the proof would count as complete without its rule.
  if (const auto& z = tutor().zust)
    for (const fact::knoten& k : proof::proofgraph_facts().knoten.all())
      if (k.x == z->x && k.y == z->y && k.rule.empty() && !proof::is_open(k)) {
        proof::proofgraph_facts().knoten.remove_first([&](const fact::knoten& n) { return n == k; });
        proof::proofgraph_facts().knoten.add_front({k.level, "", k.rel, {so::nil()}, so::nil(), k.x, k.y});
      }
  delgoal();
  delsingles();
  proof::graphneu();
  // This comes last because it empties the step state, whose goal place the loop above still
  // needs.
  return reset_handler();
}

bool exit_exeplan_pred() {
  proof::graphneu();
  retractvors();
  const auto& z = tutor().zust;
  if (!z) return false;
  // The goal's box is filled only after the graph has been redrawn, so that the drawing does not
  // cover the mark. "vors" at the head then starts the entry of premises again.
  active_node(z->x, z->y);
  if (!push_front({"vors"})) return false;
  return nexttask();
}

std::function<bool(int, const std::string&)>& help4() {
  static std::function<bool(int, const std::string&)> h;
  return h;
}

bool prf_help() {
  const auto& t = tutor();
  if (!t.helplevel || !t.tasklist || t.tasklist->empty()) return false;
  return help4() && help4()(*t.helplevel, t.tasklist->front());
}

// ---- input on the proof graph -------------------------------------------------------------

void set_toolbar(int e169, int e165, int e166, int e183, int e182) {
  const auto task = w_handle_of(winname::task);
  if (!task) return;
  toolbar_SetValue(*task, 184, ctrl_value(0, 1));
  const std::pair<int, int> buttons[] = {{169, e169}, {165, e165}, {166, e166}, {183, e183}, {182, e182}};
  for (const auto& [id, on] : buttons) toolbar_SetValue(*task, id, ctrl_value(on, 1));
}

// Starts the step's hold on the input, which reset_handler ends. With the mouse captured, clicks
// from outside the proof window arrive at graph_handler too.
bool set_handler() {
  if (!change_DrawWin(winname::drawing, winname::task_figure)) return false;
  const auto figure = w_handle_of(winname::task_figure);
  if (!figure) return false;
  win_SetState(*figure, wsf_enable);
  const auto graph = w_handle_of(winname::proof);
  if (!graph) return false;
  captureMouse(winname::proof);
  win_SetHandler(*graph, graph_handler);
  set_toolbar(0, 0, 0, 0, 0);
  return true;
}

bool reset_handler() {
  const auto figure = w_handle_of(winname::task_figure);
  if (!figure) return false;
  win_SetState(*figure, wsf_disable);
  // From here on the optional parts of the state are empty, so code that called this from within a
  // step must test them again before using them.
  tutor().clear();
  win_ReleaseMouse();
  const auto graph = w_handle_of(winname::proof);
  if (!graph) return false;
  win_SetHandler(*graph, proof::win_graph_eh);
  anweisung(2100);
  set_toolbar(1, 1, 1, 1, 1);
  return true;
}

namespace {

bool waits_for_click(const std::string& step) {
  return step == "ziel" || step == "vor" || step == "h_ziel" || step == "h_vor";
}

bool left_click(Win w, Pnt p) {
  const Rct r = win_GetClientRect(w);
  // The captured mouse also reports clicks beyond the window; these are dropped here and leave the
  // agenda as it is.
  if (p.x < r.left || p.x > r.right || p.y < r.top || p.y > r.bottom) return false;
  auto& a = tutor().tasklist;
  if (!a || a->empty() || !waits_for_click(a->front())) return false;
  // The name is copied because erasing the head destroys it. The head goes before exeplan runs, so
  // steps put in front there are not the ones removed.
  const std::string step = a->front();
  a->erase(a->begin());
  return exeplan(step, p);
}

// The caller must have seen "vor" at the head: the agenda is used here without a test.
bool end_premises() {
  auto& t = tutor();
  t.tasklist->erase(t.tasklist->begin());
  if (!t.vorslist || !t.zust) return false;
  // The premises are taken over latest first. If none was entered, an empty list replaces the
  // initial [nil].
  t.zust->premises = *t.vorslist;
  kanten3(t.zust->x, t.zust->y, t.zust->premises);
  return nexttask();
}

}  // namespace

bool graph_handler(Win w, const Event& e) {
  switch (e.type) {
    case e_update: proof::graphneu(); return true;
    case e_mousedown: {
      if (e.button == mouse_left) return left_click(w, e.pnt);
      if (e.button != mouse_right) return false;
      const auto& a = tutor().tasklist;
      if (a && !a->empty() && a->front() == "vor") return end_premises();
      proof::graphneu();
      return true;
    }
    case e_char:
      if (e.key == k_esc) return exit_exeplan_goal();
      if (e.key == k_f1) return prf_help();
      return false;
    // Taking the event keeps the default processing away from it, so a close request during a step
    // only beeps.
    case e_closerequest: shortbeep(); return true;
    case e_destroy:
      // The window goes with the program or its mode: so does the step.
      tutor().clear();
      win_ReleaseMouse();
      return proof::win_graph_eh(w, e);
    default: return false;
  }
}

namespace {

// Fills the node box at (X, Y) with COLOUR, the window's brush kept.
bool fill_node(int x, int y, int colour) {
  // The box is 20 wide and 10 high: (100, 40) fills (100, 40, 120, 50).
  const auto w = w_handle_of(winname::proof);
  if (!w) return false;
  const Brush old = win_GetBrush(*w);
  win_SetBrush(*w, Brush{pat_solid, colour});
  draw_Rect(*w, Rct{x, y, x + 20, y + 10});
  win_SetBrush(*w, old);
  return true;
}

}  // namespace

bool active_node(int x, int y) { return fill_node(x, y, 0); }
bool deactive_node(int x, int y) { return fill_node(x, y, 0xFFFFFF); }

// ---- wiring -------------------------------------------------------------------------------------

void prftutor_install() {
  shell::add_command(3006, prf_step);
  shell::hooks().prf_help = prf_help;
  prftutor_help_install();
  task_hooks().run_exeplan_goal = run_exeplan_goal;
  task_hooks().run_exeplan_pred = run_exeplan_pred;
  task_hooks().exit_exeplan_goal = exit_exeplan_goal;
  task_hooks().exit_exeplan_pred = exit_exeplan_pred;
  // The wrapper is there because the hook needs an answer and reset_tutor gives none.
  proof::proof_hooks().reset_tutor = [] {
    reset_tutor();
    return true;
  };
}

}  // namespace prftutor
