// The graded help of a proof step. At help level 1 a hint or a choice list
// (the goals one rule application reaches from what the student has solved,
// the rule applications of the goal), at level 2 the step itself. A choice
// from a list and both kinds of value help put "h" into the step's codes.

#include "prooftutor/prftutor_help.h"

#include <algorithm>

#include "kernel/dialogs.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/window.h"
#include "prooftutor/proof.h"
#include "prooftutor/proofgraph.h"
#include "prooftutor/prftutor.h"
#include "prooftutor/rexpert.h"
#include "prover/driver.h"
#include "prover/figtests.h"
#include "prover/identity.h"
#include "prover/simplify.h"
#include "tasks/newtask.h"
#include "tasks/tables.h"
#include "prooftutor/tables.h"

namespace prftutor {

namespace {

using prover::id;
const Term kNil = so::nil();

const FactTable<fact::knoten>& nodes() { return proof::proofgraph_facts().knoten; }

// Replaces the agenda's first steps, when they are FIRST, by STEPS.
bool replace_head(std::initializer_list<const char*> first, const std::vector<std::string>& steps) {
  auto& a = tutor().tasklist;
  if (!a || a->size() < first.size() || !std::equal(first.begin(), first.end(), a->begin())) return false;
  std::vector<std::string> out = steps;
  out.insert(out.end(), a->begin() + static_cast<std::ptrdiff_t>(first.size()), a->end());
  *a = std::move(out);
  return true;
}

bool record_help(std::vector<std::string> Stud::*codes) {
  auto& s = tutor().stud;
  if (!s) return false;
  auto& list = (*s).*codes;
  list.insert(list.begin(), "h");
  return true;
}

// The entry picked in a choice list; none on cancel or no entry.
std::optional<std::string> choose(int width, const std::vector<std::string>& texts) {
  const auto picked = wahlbox(1, 1, 1, 0, 0, width, transl("select"), "", texts);
  if (!picked || picked->empty() || picked->front() == "esc") return std::nullopt;
  return picked->front();
}

prooftutor::rexpert::Formula value_of(const std::string& rule, const std::vector<Term>& premises) {
  return prooftutor::rexpert::berechne(rule, premises).value_or(prooftutor::rexpert::Formula{kNil, kNil});
}

// ---- the rules ------------------------------------------------------------------------------
// Each gives none while it does not apply (nothing committed), else its answer.
using Outcome = std::optional<bool>;

// 1: no open node but a value to find: its hint, and the level goes up.
Outcome hint_value_goal() {
  if (ungeloest()) return std::nullopt;
  const auto goal = unberechnet();
  if (!goal) return std::nullopt;
  nachricht(6166, 0, "", {*goal});
  return new_helplevel() && nexttask();
}

// 2: the goal list.
Outcome goal_list() {
  deduz0();
  // Each line keeps its relation: the text is never read back, so a point
  // named C1 is picked as it is.
  const std::vector<Term> goals = menpunkte_z();
  const auto texts = proof::relList_strList(goals);
  if (texts.empty()) return std::nullopt;
  const auto picked = choose(100, texts);
  if (!picked) return std::nullopt;
  const auto line = std::find(texts.begin(), texts.end(), *picked);
  if (line == texts.end() || !tutor().stud) return std::nullopt;
  const Term chosen = goals[static_cast<std::size_t>(line - texts.begin())];
  record_help(&Stud::goal_codes);
  reset_helplevel();
  return h_inputgoal(chosen);
}

// 4: the value step for the value that can be found now.
Outcome value_goal() {
  if (ungeloest()) return std::nullopt;
  const auto goal = unberechnet();
  if (!goal) return std::nullopt;
  const auto* k = nodes().find([&](const fact::knoten& n) { return id(*goal, n.rel); });
  if (!k) return std::nullopt;
  tutor().zust = Zust{k->rule, *goal, k->premises, k->value, k->x, k->y};
  reset_helplevel();
  tutor().tasklist = std::vector<std::string>{"wert", "checkvalue", "reactvalue"};
  return nexttask();
}

// 5: a trivial congruence needs no premises.
Outcome trivial_goal() {
  const auto& z = tutor().zust;
  if (!z || !prover::ident(z->goal)) return std::nullopt;
  return replace_head({"vor", "checkpred", "reactpred"}, {}) && nexttask();
}

// 6: the premise list.
Outcome premise_list() {
  if (!tutor().zust) return std::nullopt;
  const Term goal = tutor().zust->goal;
  set_rkon(goal);
  const auto texts = menpunkte_v();
  if (!texts) return std::nullopt;
  const auto picked = choose(150, *texts);
  if (!picked) return std::nullopt;
  const auto& all = tutor().rkon;
  const auto it =
      std::find_if(all.begin(), all.end(), [&](const Rkon& r) { return r.text == *picked && r.goal == goal; });
  if (it == all.end()) return std::nullopt;
  const Rkon chosen = *it;
  tutor().rkon = {chosen};
  if (!tutor().stud) return std::nullopt;
  record_help(&Stud::premise_codes);
  reset_helplevel();
  return h_inputpred(chosen.premises);
}

// 7: the premise instruction again.
bool premise_again() {
  auto& a = tutor().tasklist;
  if (!a || a->empty() || a->front() != "vor") return false;
  a->front() = "vors";
  return nexttask();
}

// 8: the formula of the value.
bool hint_formula() {
  const auto& z = tutor().zust;
  if (!z) return false;
  const auto how = get_rkon(z->goal);
  if (!how) return false;
  nachricht(6162, 0, "", {value_of(how->first, how->second).aux});
  return record_help(&Stud::value_codes) && new_helplevel() && nexttask();
}

// 9: the value entered.
bool enter_value() {
  auto& z = tutor().zust;
  if (!z) return false;
  const auto how = get_rkon(z->goal);
  if (!how) return false;
  const auto value = prover::vereinfache(value_of(how->first, how->second).value);
  if (!value) return false;
  z->value = *value;
  if (!knoten_neu(z->goal, *value) || !record_help(&Stud::value_codes)) return false;
  reset_helplevel();
  return replace_head({"wert", "checkvalue", "reactvalue"}, {}) && nexttask();
}

// The rules of one step in order: the first that commits gives the answer.
template <class... Rules>
Outcome first_committed(Rules... rules) {
  Outcome out;
  ((out = rules(), out.has_value()) || ...);
  return out;
}

}  // namespace

// ---- the solved part of the graph ----------------------------------------------------------------

std::vector<Term> gelkn_all() {
  std::vector<Term> out;
  for (const fact::knoten& k : nodes().all())
    if (k.rule == "id") out.push_back(k.rel);
  for (const fact::knoten& k : nodes().all())
    if (k.premises.empty()) out.push_back(k.rel);
  for (const fact::knoten& k : nodes().all())
    if (!k.premises.empty() && !proof::is_open(k) && gelvor(k.premises)) out.push_back(k.rel);
  return out;
}

void assertvor(const std::vector<Term>& relations) {
  auto& table = facts().picture.zeile;
  for (const Term& r : relations) {
    const auto* k = nodes().find([&](const fact::knoten& n) { return n.rel == r; });
    if (k) table.add({0, "vor", r, {}, kNil, proof::known_value(*k)});
  }
}

void deduz0() {
  facts().picture.zeile.clear();
  assertvor(gelkn_all());
  prover::v_expert(kNil, 1);
}

std::optional<Term> unberechnet() {
  const auto* k = nodes().find([](const fact::knoten& n) {
    return n.value == kNil && !n.rule.empty() && berziel(n.rel) && bervor(n.premises);
  });
  if (!k) return std::nullopt;
  return k->rel;
}

std::optional<std::pair<std::string, std::vector<Term>>> get_rkon(const Term& goal) {
  if (const auto* k = nodes().find([&](const fact::knoten& n) { return !n.rule.empty() && id(goal, n.rel); }))
    return std::pair{k->rule, proving_premises(k->rule, k->rel, k->premises)};
  for (const Rkon& r : tutor().rkon)
    if (id(goal, r.goal)) return std::pair{r.rule, r.premises};
  return std::nullopt;
}

// ---- the choices ------------------------------------------------------------------------------------

bool existknoten(const Term& relation) {
  return nodes().any([&](const fact::knoten& k) { return id(relation, k.rel); });
}

Term identvor(const Term& statement, const std::vector<Term>& premises) {
  for (const Term& p : premises)
    if (prover::ident(p) && !existknoten(p)) return p;
  return statement;
}

std::vector<Term> istziel() {
  std::vector<Term> out;
  for (const fact::zeile& z : facts().picture.zeile.all())
    if (z.level == 1) out.push_back(identvor(z.statement, z.premises));
  return out;
}

std::vector<Term> menpunkte_z() {
  std::vector<Term> candidates = istziel();
  for (const Term& c : candidates)
    for (const fact::knoten& k : nodes().all())
      if (proof::is_open(k) && id(c, k.rel)) return {k.rel};
  // A relation that stands on the graph gets no second node.
  std::erase_if(candidates, [](const Term& c) { return existknoten(c); });
  return candidates;
}

bool h_inputgoal(const Term& goal) {
  auto& t = tutor();
  const auto* k = nodes().find([&](const fact::knoten& n) { return proof::is_open(n) && id(goal, n.rel); });
  if (k && t.zust) {
    const int x = k->x, y = k->y;
    if (active_node(x, y) && replace_head({"ziel", "checkgoal", "reactgoal"}, {})) {
      t.zust->goal = goal;
      t.zust->x = x;
      t.zust->y = y;
      return nexttask();
    }
  }
  anweisung(3120, {goal});
  t.menitem = goal;
  if (!replace_head({"ziel", "checkgoal", "reactgoal"}, {"h_ziel"})) return false;
  reset_helplevel();
  return true;
}

namespace {
// A premise list that holds the task's goal brings the proof no nearer to it.
bool holds_task_goal(const std::vector<Term>& premises) {
  const auto* g = tasks::taskgiven_facts().goalobj.get();
  return g && std::any_of(premises.begin(), premises.end(), [&](const Term& p) { return id(p, g->rel); });
}
}  // namespace

std::optional<std::vector<std::string>> menpunkte_v() {
  const auto& all = tutor().rkon;
  for (const Rkon& r : all)
    if (!holds_task_goal(r.premises) && gelvor(r.premises)) return std::vector<std::string>{r.text};
  std::vector<std::string> texts;
  for (const Rkon& r : all)
    if (!holds_task_goal(r.premises)) texts.push_back(r.text);
  if (!texts.empty()) return texts;
  nachricht(6329, 0, "");
  if (const auto graph = w_handle_of(winname::proof)) win_SendEvent(*graph, ev::chr(k_esc));
  return std::nullopt;
}

std::vector<std::string> findtasklist(const std::vector<Term>& premises) {
  return std::vector<std::string>(premises.size() + 1, "h_vor");
}

bool h_inputpred(const std::vector<Term>& premises) {
  // The premises are the connection's alone: what was clicked before goes first.
  if (!withdraw_premises()) return false;
  tutor().menitemlist = premises;
  std::vector<std::string> steps = findtasklist(premises);
  steps.push_back("h_wert");
  return replace_head({"vor", "checkpred", "reactpred"}, steps) && nexttask();
}

// ---- the help -----------------------------------------------------------------------------------------

bool new_helplevel() {
  auto& h = tutor().helplevel;
  if (!h) return false;
  ++*h;
  return true;
}

void reset_helplevel() { tutor().helplevel = 1; }

bool help(int level, const std::string& step) {
  // Where no list is picked, the goal and the premise instruction come again.
  if (step == "ziel" && level == 1) {
    const Outcome out = first_committed(hint_value_goal, goal_list);
    return out ? *out : nexttask();
  }
  if (step == "ziel" && level == 2) return value_goal().value_or(false);
  if (step == "vor" && level == 1) {
    const Outcome out = first_committed(trivial_goal, premise_list);
    return out ? *out : premise_again();
  }
  if (step == "wert" && level == 1) return hint_formula();
  if (step == "wert" && level == 2) return enter_value();
  return false;
}

void prftutor_help_install() { help4() = help; }

}  // namespace prftutor
