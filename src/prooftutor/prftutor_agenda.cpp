// The agenda of a proof step and what a click, a typed value or the rule
// choice does with it.

#include <algorithm>

#include "construct/conmenus.h"
#include "construct/parser.h"
#include "kernel/message.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "prooftutor/proofgraph.h"
#include "prooftutor/prftutor.h"
#include "prover/figtests.h"
#include "prover/identity.h"
#include "tasks/newtask.h"
#include "prooftutor/tables.h"
#include "prover/tables.h"
#include "tasks/tables.h"

namespace prftutor {

namespace {

// Runs a proof step as a list of named tasks held in tutor().tasklist: nexttask carries out the
// front task and goes on until one has to wait for the student, the step ends or something fails.
// Clicks and typed values come in through exeplan and get_value, which write into tutor().zust and
// call nexttask again, so runs can nest. Because a nested run may end the step, the outer run
// compares the step's token again after such calls. A snapshot of agenda, zust and stud tells
// whether a task moved anything.
const Term kNil = so::nil();

// How one step of the agenda went.
enum class Ran {
  next,        // carried out; the agenda goes on
  wait,        // waits for the student, or the step has ended
  fail,        // an operation after the commit failed
  retry_rule,  // the rule choice gave no rule: offered again
  none,        // no agenda, or a head no step handles
};

// Counts the nexttask calls now on the stack. checkvalue, for example, calls nexttask from inside
// a run; a failure there is handed up as false, so that the message appears once, from the
// outermost call.
int& depth() {
  static int d = 0;
  return d;
}

// Token 0 stands for no step, so two zeros do not count as a match.
bool alive(std::uint64_t token) { return token != 0 && tutor().token == token; }

struct Snapshot {
  std::optional<std::vector<std::string>> agenda;
  std::optional<Zust> zust;
  std::optional<Stud> stud;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};
Snapshot snapshot() { return {tutor().tasklist, tutor().zust, tutor().stud}; }

// An operation that may run the agenda itself or end the step, then the head removed.
Ran then_reduce(std::uint64_t token, bool (*op)()) {
  const bool ok = op();
  // The token is tested before the result: on "esc" checkrule returns false after
  // exit_exeplan_goal, and a step that is over must count as ended, not as failed.
  if (!alive(token)) return Ran::wait;
  return ok && reducetasklist() ? Ran::next : Ran::fail;
}

Ran end_of_agenda() {
  auto& t = tutor();
  if (!t.stud) return Ran::fail;
  clear_helpline();
  tasks::record_step(record_of(*t.stud));
  reset_handler();
  return Ran::wait;
}

Ran help_premise(std::vector<std::string>& agenda) {
  auto& t = tutor();
  auto& items = *t.menitemlist;
  // findtasklist queues one "h_vor" more than there are premises. With two premises whose nodes
  // already stand, the first two rounds use up one premise each, and the third finds the list
  // empty and copies vorslist into zust.
  if (items.empty()) {
    if (!t.vorslist || !t.zust) return Ran::fail;
    t.zust->premises = *t.vorslist;
    kanten3(t.zust->x, t.zust->y, t.zust->premises);
    agenda.erase(agenda.begin());
    return Ran::next;
  }
  const Term p = items.front();
  const auto* k = proof::proofgraph_facts().knoten.find([&](const fact::knoten& n) { return prover::id(p, n.rel); });
  if (!k) {
    // No node carries this premise yet. It stays at the front of menitemlist, because the "h_vor"
    // branch of exeplan takes it from there once a place is given.
    anweisung(3120, {p});
    return Ran::wait;
  }
  const int x = k->x, y = k->y;
  if (!addvor(p, x, y)) return Ran::fail;
  active_node(x, y);
  items.erase(items.begin());
  return reducetasklist() ? Ran::next : Ran::fail;
}

// The value question, asked again with the short beep after an answer that
// cannot be read and after a help that moved nothing; Cancel ends the step.
Ran ask_value(std::uint64_t token) {
  auto& t = tutor();
  const Term goal = t.zust->goal;
  const Snapshot before = snapshot();
  for (;;) {
    anweisung(3122, {goal});
    AskFailure why{};
    const auto answer = anfrage(3100, "", 3100, {goal}, "", &why);
    if (!alive(token)) return Ran::wait;
    bool ok = true;
    if (!answer && why == AskFailure::missing) {
      exit_exeplan_goal();
      return Ran::wait;
    }
    if (answer) ok = get_value(*answer);
    if (!alive(token)) return Ran::wait;
    // A changed state means get_value has already run the agenda further in a nested nexttask. The
    // answer is therefore wait and not next, or this outer run would work on the same agenda a
    // second time.
    if (!(snapshot() == before)) return ok ? Ran::wait : Ran::fail;
    shortbeep();
  }
}

Ran value_step(std::uint64_t token, std::vector<std::string>& agenda) {
  const Zust& z = *tutor().zust;
  // A value that came with the goal is not asked for: the value check judges it.
  if (!(z.value == kNil) && agenda.size() >= 3 && agenda[1] == "checkvalue") {
    agenda.erase(agenda.begin());
    return Ran::next;
  }
  // A value can be worked out when the goal is a size (s or w) and its premises have values.
  // Otherwise the question goes together with the two entries behind it; their names are not
  // looked at, and the size test keeps the erase inside the list.
  if (agenda.size() >= 3 && (!berziel(z.goal) || !bervor(z.premises))) {
    agenda.erase(agenda.begin(), agenda.begin() + 3);
    return Ran::next;
  }
  return ask_value(token);
}

Ran help_value(std::vector<std::string>& agenda) {
  const Zust z = *tutor().zust;
  replace_goal_node(z, false);
  // The head is renamed, not removed, so the same run goes straight on into value_step.
  agenda.front() = "wert";
  return Ran::next;
}

Ran rule_step() {
  auto& t = tutor();
  const auto rule = selrule2(t.zust->goal);
  if (!rule) return Ran::retry_rule;
  t.zust->rule = *rule;
  return reducetasklist() ? Ran::next : Ran::fail;
}

Ran one_step(std::uint64_t token) {
  auto& t = tutor();
  if (!t.tasklist) return Ran::none;
  auto& agenda = *t.tasklist;
  if (agenda.empty()) return end_of_agenda();
  const std::string head = agenda.front();
  if (head == "ziel") {
    anweisung(3100);
    captureMouse(winname::proof);
    return Ran::wait;
  }
  if (head == "checkgoal") return checkgoal() && reducetasklist() ? Ran::next : Ran::fail;
  // Unlike checkgoal, reactgoal is not followed by reducetasklist. The reaction has to move the
  // agenda itself; if agenda, zust and stud all stay as they were, run_agenda ends the step.
  if (head == "reactgoal") return reactgoal() ? Ran::next : Ran::fail;
  if (head == "vors" && t.zust && prover::ident(t.zust->goal)) {
    proof::graphneu();
    reset_handler();
    return Ran::wait;
  }
  if (head == "vors") {
    // The new name marks that the instruction has been given. No branch here handles "vor", so a
    // run that meets it just calls graphneu; premise_again sets it back to "vors" to have the
    // instruction shown again.
    agenda.front() = "vor";
    anweisung(3104);
    captureMouse(winname::proof);
    return Ran::wait;
  }
  if (head == "h_vor" && t.menitemlist) return help_premise(agenda);
  if (head == "checkpred") return checkpred() && reducetasklist() ? Ran::next : Ran::fail;
  if (head == "reactpred") return reactpred() ? Ran::next : Ran::fail;
  // The branches below read zust without a test of their own and must stay behind this one.
  if (!t.zust) return Ran::none;
  if (head == "wert") return value_step(token, agenda);
  if (head == "h_wert") return help_value(agenda);
  if (head == "checkvalue") return then_reduce(token, checkvalue);
  if (head == "reactvalue") return then_reduce(token, reactvalue);
  if (head == "regel") return rule_step();
  if (head == "checkrule") return then_reduce(token, checkrule);
  if (head == "reactrule") return then_reduce(token, reactrule);
  return Ran::none;
}

bool run_agenda(std::uint64_t token) {
  for (;;) {
    if (!alive(token)) return true;
    const Snapshot before = snapshot();
    switch (one_step(token)) {
      case Ran::wait: return true;
      case Ran::fail: return false;
      case Ran::none: proof::graphneu(); return true;
      // This case skips the snapshot comparison: a declined choice changes nothing, yet the step
      // must go on and offer the rules again.
      case Ran::retry_rule: proof::graphneu(); continue;
      case Ran::next:
        // A step that changed nothing would only come again: the step ends.
        if (alive(token) && snapshot() == before) {
          exit_exeplan_goal();
          return true;
        }
        continue;
    }
  }
}

}  // namespace

bool reducetasklist() {
  auto& a = tutor().tasklist;
  if (!a || a->empty()) return false;
  a->erase(a->begin());
  return true;
}

bool nexttask() {
  const std::uint64_t token = tutor().token;
  if (!alive(token)) return false;
  ++depth();
  const bool ok = run_agenda(token);
  --depth();
  // Success is reported even if the run failed, since the step it belonged to is gone and must not
  // be ended a second time.
  if (!alive(token)) return true;
  if (!ok && depth() == 0) {
    // Nothing may stay stuck: the step ends as after Esc.
    nachricht(6360, 0, "");
    exit_exeplan_goal();
    return true;
  }
  return ok;
}

std::optional<std::string> selrule2(const Term& goal) {
  if (prover::ident(goal)) return "id";
  anweisung(3108);
  const auto all = conops::maxregeln(".BEW");
  const auto* admitted = prover::prfrules_facts().bew_regeln.get();
  // With no admitted rule the result is an empty string, not none. rule_step takes none as a
  // declined choice and would ask again at once, without end.
  if (!all || !admitted || schnitt(*all, admitted->rules).empty()) return std::string();
  return conops::selRule(goal);
}

bool exeplan(const std::string& step, Pnt p) {
  auto& t = tutor();
  const fact::knoten* hit = proof::node_at(p);
  if ((step == "ziel" || step == "vor") && hit) {
    const fact::knoten k = *hit;
    active_node(k.x, k.y);
    if (step == "ziel") {
      if (!t.zust) return false;
      t.zust->goal = k.rel;
      t.zust->x = k.x;
      t.zust->y = k.y;
      // This branch does not take "ziel" off the agenda. Were it still at the front, nexttask
      // would ask for the goal again instead of checking it.
      return nexttask();
    }
    if (!addvor(k.rel, k.x, k.y)) return false;
    anweisung(3104);
    return push_front({"vor"});
  }
  if (step == "ziel" || step == "vor") {
    active_node(p.x, p.y);
    // The point is kept in node_pos because get_relation is not given it.
    t.node_pos = p;
    const bool goal = step == "ziel";
    return tasks::get_relation(goal ? 0 : 10, goal ? 5 : 30, goal ? "exeplan_goal" : "exeplan_pred");
  }
  if (step == "h_ziel") {
    if (!t.menitem || !t.zust) return false;
    const Term g = *t.menitem;
    Zust& z = *t.zust;
    const bool identity = prover::ident(g);
    // An identity needs no proof: rule "id" and an empty premise list make gelkn count the node as
    // established. zust must be filled before add_front, which copies rule and premises from it.
    if (identity) z = Zust{"id", g, {}, z.value, p.x, p.y};
    z.goal = g;
    z.x = p.x;
    z.y = p.y;
    t.placed.push_back(p);
    proof::proofgraph_facts().knoten.add_front({-1, z.rule, g, z.premises, z.value, p.x, p.y});
    if (!proof::plotnode(identity ? "id" : "", g, z.value, p.x, p.y)) return false;
    active_node(p.x, p.y);
    return nexttask();
  }
  if (step == "h_vor") {
    if (!t.menitemlist || t.menitemlist->empty()) return false;
    const Term premise = t.menitemlist->front();
    t.menitemlist->erase(t.menitemlist->begin());
    if (!setnode(premise, p.x, p.y)) return false;
    active_node(p.x, p.y);
    return addvor(premise, p.x, p.y) && nexttask();
  }
  return false;
}

bool get_value(const std::string& answer) {
  if (answer == "esc") return exit_exeplan_goal(), true;
  if (answer == "help") return prf_help(), true;
  const auto tokens = tokl(answer);
  if (!tokens || tokens->empty()) return false;
  const auto value = parse(*tokens);
  auto& z = tutor().zust;
  // Up to here nothing has been changed, so an unreadable answer leaves the snapshot equal and
  // ask_value beeps and asks again.
  if (!value || !z) return false;
  z->value = *value;
  return reducetasklist() && nexttask();
}

}  // namespace prftutor
