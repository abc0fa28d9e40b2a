// The proof tutor's reactions to its verdicts, and the nodes it puts up and
// takes back: the goal node, the premises entered, a rejected value.

#include <algorithm>

#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "prooftutor/proof.h"
#include "prooftutor/proofgraph.h"
#include "prooftutor/prftutor.h"
#include "prover/figtests.h"
#include "prover/forms.h"
#include "prover/identity.h"
#include "prooftutor/tables.h"
#include "tasks/tables.h"

namespace prftutor {

namespace {

using prover::id;
const Term kNil = so::nil();

FactTable<fact::knoten>& nodes() { return proof::proofgraph_facts().knoten; }
bool is_open_list(const std::vector<Term>& p) { return p.size() == 1 && p[0] == kNil; }

// Some node has a premise that identity enumerates from R, compared as a term.
bool has_predecessor(const Term& r) {
  bool hit = false;
  prover::id_forms(r, [&](const Term& f) {
    return hit = nodes().any([&](const fact::knoten& k) {
      return std::find(k.premises.begin(), k.premises.end(), f) != k.premises.end();
    });
  });
  return hit;
}

// Some node has a premise identical to R.
bool is_child(const Term& r) {
  return nodes().any([&](const fact::knoten& k) {
    return std::any_of(k.premises.begin(), k.premises.end(), [&](const Term& p) { return id(r, p); });
  });
}

// An open node that stays when a premise of the step is taken out: the
// step's goal node, and one the step did not put up itself that holds the
// task's goal or a premise of another node.
bool graph_needs(const fact::knoten& k) {
  const auto& t = tutor();
  if (t.zust && k.x == t.zust->x && k.y == t.zust->y) return true;
  const auto placed = std::find(t.placed.begin(), t.placed.end(), Pnt{k.x, k.y}) != t.placed.end();
  if (placed) return false;
  return proof::names_task_goal(k.rel) || is_child(k.rel);
}

// A node as a typed premise RELATION puts it up: open, without level, rule or value.
bool typed_premise_node(const fact::knoten& k, const Term& relation) {
  return k.level == -1 && k.rule.empty() && k.rel == relation && is_open_list(k.premises) && k.value == kNil;
}

bool swpaar(const Term& a, const Term& b) {
  Term a1, s1, c1, a2, s2, c2;
  if (!so::match_w(a, a1, s1, c1) || !so::match_w(b, a2, s2, c2) || !(s1 == s2)) return false;
  return (prover::zw(a1, s1, a2) && prover::zw(c1, s1, c2)) || (prover::zw(a1, s1, c2) && prover::zw(c1, s1, a2));
}

// The goal node of the step state at its place. It replaces the node of the
// goal's relation there, the one the step clicked or the help placed; any
// other node that shares the place stays.
bool setgoalnode() {
  auto& z = tutor().zust;
  if (!z) return false;
  nodes().remove_all([&](const fact::knoten& k) { return k.x == z->x && k.y == z->y && k.rel == z->goal; });
  Term a, b;
  if (so::match_equ(z->goal, a, b)) {
    z->goal = a;
    z->value = b;
  }
  // A value typed with the goal stays with the step until it is judged.
  nodes().add_front({-1, z->rule, z->goal, z->premises, so::nil(), z->x, z->y});
  return true;
}

bool resetgoal() {
  proof::graphneu();
  return push_front({"ziel", "checkgoal"});
}

bool resetpred() {
  retractvors();
  const auto& z = tutor().zust;
  if (!z) return false;
  if (const auto* k = nodes().find([&](const fact::knoten& n) { return id(z->goal, n.rel); })) active_node(k->x, k->y);
  return push_front({"vors", "checkpred"});
}

}  // namespace

void replace_goal_node(const Zust& z, bool judged) {
  nodes().remove_all([&](const fact::knoten& k) { return k.rel == z.goal && k.x == z.x && k.y == z.y; });
  nodes().add_front({-1, z.rule, z.goal, z.premises, judged ? z.value : so::nil(), z.x, z.y});
  proof::graphneu();
}

// ---- reactions --------------------------------------------------------------------------------

bool reactz(const std::string& code, const std::vector<Term>& objects) {
  auto& t = tutor();
  if (code == "z" && setgoalnode() && reducetasklist()) return true;
  struct Row {
    const char* code;
    int nr;
    bool with_objects;
  };
  static constexpr Row rows[] = {{"z1", 6316, false}, {"z2", 6317, false}, {"z3", 6152, true}, {"z5", 6346, true},
                                 {"z6", 6348, true},  {"z7", 6153, false}, {"z8", 6154, false}, {"z9", 6159, false}};
  for (const Row& r : rows)
    if (code == r.code) {
      nachricht(r.nr, 0, "", r.with_objects ? objects : std::vector<Term>{});
      return resetgoal();
    }
  if (code == "u" && t.zust) {
    proof::graphneu();
    const Zust z = *t.zust;
    if (const auto* k = nodes().find([&](const fact::knoten& n) { return id(z.goal, n.rel); })) {
      t.zust = Zust{k->rule, k->rel, k->premises, k->value, z.x, z.y};
      t.tasklist = std::vector<std::string>{"wert", "checkvalue", "reactvalue"};
      return true;
    }
    if (!setgoalnode()) return false;
    proof::graphneu();
    active_node(t.zust->x, t.zust->y);
    t.tasklist = std::vector<std::string>{"vors", "checkpred", "reactpred", "regel", "checkrule", "reactrule"};
    return true;
  }
  dlg_Note("Reaktion fehlt", code);
  return true;
}

bool reactv(const std::string& code, const std::vector<Term>& objects) {
  auto& t = tutor();
  if (code == "v") {
    if (!reducetasklist() || !t.zust) return false;
    replace_goal_node(*t.zust, false);
    return true;
  }
  struct Row {
    const char* code;
    int nr;
    bool with_objects;
  };
  static constexpr Row rows[] = {{"v1", 6151, true}, {"v2", 6157, false}, {"v3", 6156, false}, {"v4", 6152, true},
                                 {"v5", 6155, true}, {"v7", 6155, true},  {"v6", 6158, true}};
  const auto r = std::find_if(std::begin(rows), std::end(rows), [&](const Row& row) { return code == row.code; });
  if (r == std::end(rows)) return false;
  nachricht(r->nr, 0, "", r->with_objects ? objects : std::vector<Term>{});
  if (!resetpred()) return false;
  if (code == "v5" || code == "v7") t.rkon.clear();
  if (code == "v5") {
    if (!delgoal()) return false;
    t.zust = Zust{};
  }
  return true;
}

bool reactw(const std::string& code, const std::vector<Term>& objects) {
  if (code == "w" || code == "h") return true;
  if (code == "w1") {
    nachricht(6250, 0, "", objects);
    resetvalue();
    return false;
  }
  if (code == "w2") {
    nachricht(6252, 0, "", objects);
    reset_handler();
    proof::del_laststep();
    return true;
  }
  return false;
}

bool reactr(const std::string& code) {
  auto& t = tutor();
  if (code == "r") {
    if (!t.zust) return false;
    replace_goal_node(*t.zust);
    return true;
  }
  if (code == "r1") {
    if (t.rkon.empty() || !t.zust) return false;
    const std::string rule = t.rkon.front().rule;
    nachricht(6352, 0, "", {so::n(transl(rule))});
    t.zust->rule = rule;
    replace_goal_node(*t.zust);
    return true;
  }
  return false;
}

// ---- nodes of the step ------------------------------------------------------------------------

bool addvor(const Term& relation, int x, int y) {
  auto& l = tutor().vorslist;
  if (!l) return false;
  if (std::find(l->begin(), l->end(), relation) != l->end()) {
    std::erase(*l, relation);
    nodes().remove_all([&](const fact::knoten& k) {
      return typed_premise_node(k, relation) && k.x == x && k.y == y && !graph_needs(k);
    });
    deactive_node(x, y);
    return true;
  }
  l->insert(l->begin(), relation);
  return true;
}

bool retractvors() {
  auto& l = tutor().vorslist;
  if (!l) return true;
  for (const Term& p : *l) {
    // The open node found is the one removed, not an earlier node of the same term.
    const auto* open = nodes().find(
        [&](const fact::knoten& k) { return is_open_list(k.premises) && id(p, k.rel) && !graph_needs(k); });
    if (!open) continue;
    nodes().remove_first([&](const fact::knoten& k) { return &k == open; });
  }
  l = std::vector<Term>{};
  proof::graphneu();
  return true;
}

bool withdraw_premises() {
  auto& t = tutor();
  if (!t.vorslist || !t.zust) return false;
  const Zust z = *t.zust;
  for (const Term& p : *t.vorslist) {
    // The open node typed for it; a node the graph needs otherwise stays.
    nodes().remove_first([&](const fact::knoten& k) { return typed_premise_node(k, p) && !graph_needs(k); });
  }
  t.vorslist = std::vector<Term>{};
  proof::graphneu();
  active_node(z.x, z.y);
  return true;
}

bool setnode(const Term& relation, int x, int y) {
  Term a, b;
  std::string rule;
  std::vector<Term> premises{kNil};
  if (prover::ident(relation)) {
    rule = "id";
    premises.clear();
  } else if (so::match_kgr(relation, a, b) && swpaar(a, b)) {
    rule = "wk_sw";
    premises.clear();
  }
  nodes().add_front({-1, rule, relation, premises, kNil, x, y});
  tutor().placed.push_back(Pnt{x, y});
  return proof::plotnode(rule, relation, kNil, x, y);
}

void kanten3(int x, int y, const std::vector<Term>& premises) {
  const auto w = w_handle_of(winname::proof);
  if (!w) return;
  for (const Term& p : premises)
    if (const auto* k = nodes().find([&](const fact::knoten& n) { return id(p, n.rel); }))
      draw_Line(*w, Pnt{x, y}, Pnt{k->x, k->y});
}

// The step's own goal node withdrawn: the node of its goal at its place that
// has no rule yet, unless it is the task's goal or another node rests on it.
// A given or a proved node clicked as the goal, and every other node at that
// place, stay.
bool delgoal() {
  const auto& t = tutor();
  const auto& z = t.zust;
  const bool placed = z && std::find(t.placed.begin(), t.placed.end(), Pnt{z->x, z->y}) != t.placed.end();
  if (z && tasks::taskgiven_facts().goalobj.get())
    nodes().remove_all([&](const fact::knoten& k) {
      return k.x == z->x && k.y == z->y && k.rel == z->goal && k.rule.empty() && !proof::names_task_goal(k.rel) &&
             (placed || !has_predecessor(k.rel));
    });
  proof::graphneu();
  return push_front({"ziel", "checkgoal", "reactgoal"});
}

void delsingles() {
  if (tasks::taskgiven_facts().goalobj.get()) {
    for (const fact::knoten& k : nodes().all())
      if (is_open_list(k.premises) && !proof::names_task_goal(k.rel) && !is_child(k.rel))
        nodes().remove_all([&](const fact::knoten& n) {
          return n.rel == k.rel && n.x == k.x && n.y == k.y && is_open_list(n.premises);
        });
  }
  proof::graphneu();
}

bool knoten_neu(const Term& goal, const Term& value) {
  auto k = nodes().remove_first([&](const fact::knoten& n) { return n.rel == goal; });
  if (!k) return false;
  nodes().add_front({-1, k->rule, goal, k->premises, value, k->x, k->y});
  proof::graphneu();
  return true;
}

bool resetvalue() {
  auto k = nodes().remove_first();
  if (!k) return false;
  k->value = kNil;
  // The wrong value is gone with it: the value step asks again.
  if (auto& z = tutor().zust) z->value = kNil;
  nodes().add_front(*k);
  proof::graphneu();
  return push_front({"wert", "checkvalue"}) && nexttask();
}

}  // namespace prftutor
