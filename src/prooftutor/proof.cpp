/*
 * Runs the prover on a task and turns its deduction table into proof graph nodes and text.
 * get_proof refills the table from the givens, lets the prover deduce, and hands the goal to
 * gen_proof, which starts solve on an empty node table. solve walks back from the goal through
 * proving_line and appends nodes with zeile_knoten, which skips statements already in
 * proofwin().solved; that set must therefore be cleared before a new extraction. The text
 * functions read the finished nodes, and termliste_string also needs the deduction table still
 * filled.
 */
#include "prooftutor/proof.h"

#include <climits>
#include <unordered_map>

#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "prover/deduce.h"
#include "prover/driver.h"
#include "prover/figtests.h"
#include "prover/identity.h"
#include "prover/konfig_build.h"
#include "prover/rulehelp.h"
#include "prover/simplify.h"
#include "shell/setup.h"
#include "prooftutor/tables.h"
#include "tasks/tables.h"

namespace proof {

namespace {

bool is_nil(const Term& t) { return t.is(at::nil, 0); }

// Which terms the relation table holds, kept in step with the table by its stamp.
struct RelIndex {
  std::unordered_set<Term, TermHash> terms;
  std::uint64_t stamp = 0;
  bool built = false;
  // Rebuilds the set only when the stamp shows that the relation table was changed elsewhere, so
  // repeated record_rel calls cost no full pass.
  void sync() {
    const auto& rel = facts().picture.rel;
    if (built && stamp == rel.stamp()) return;
    terms.clear();
    for (const auto& r : rel) terms.insert(r.r);
    stamp = rel.stamp();
    built = true;
  }
  // Call this only after terms has received the same change as the table. Adopting the stamp
  // earlier would make the next sync keep a set that lacks the change.
  void seen() { stamp = facts().picture.rel.stamp(); }
};
RelIndex& rel_index() {
  static RelIndex i;
  return i;
}

}  // namespace

ProofWinState& proofwin() {
  static ProofWinState s;
  return s;
}

// An empty premise list is not open: it belongs to a node that needs no premises, such as a given
// or an identity.
bool is_open(const fact::knoten& k) { return k.premises.size() == 1 && is_nil(k.premises.front()); }

// ---- the deduction table and the relation table ----------------------------------------

Term line_relation(const fact::zeile& z) { return is_nil(z.value) ? z.statement : so::equ(z.statement, z.value); }

void record_rel(const Term& statement) {
  auto& idx = rel_index();
  idx.sync();
  auto& rel = facts().picture.rel;
  // The set answers whether the table must be searched at all; a new statement skips the scan.
  if (idx.terms.contains(statement)) rel.remove_first([&](const fact::rel& r) { return r.r == statement; });
  rel.add({statement});
  idx.terms.insert(statement);
  idx.seen();
}

// Records the statements of the lines in one pass: the facts that no line
// holds keep their places, then each statement at the place of its last line.
static void record_lines() {
  const auto& lines = facts().picture.zeile;
  if (lines.empty()) return;
  // Later lines overwrite earlier indexes. With the relation table X, A and the lines A, B, A, the
  // result is X, B, A: X is kept, and A takes the place of its last line.
  std::unordered_map<Term, std::size_t, TermHash> last;
  for (std::size_t i = 0; i < lines.size(); ++i) last[lines[i].statement] = i;
  auto& rel = facts().picture.rel;
  std::vector<fact::rel> kept;
  for (const auto& r : rel)
    if (!last.contains(r.r)) kept.push_back(r);
  rel.clear();
  for (auto& r : kept) rel.add(std::move(r));
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (last[lines[i].statement] == i) rel.add({lines[i].statement});
  // The table was rewritten past the index, so the next sync must rebuild it whatever the stamp
  // says.
  rel_index().built = false;
}

std::vector<Term> ist_relations() {
  std::vector<Term> out;
  for (const auto& z : facts().picture.zeile) out.push_back(line_relation(z));
  record_lines();
  return out;
}

void set_rel() { record_lines(); }

bool set_givens() {
  const auto& given = tasks::taskgiven_facts().given;
  if (given.empty()) {
    nachricht(6112, 2045, "errormess", {});
    return false;
  }
  for (const auto& g : given.all()) prover::assertgeg(g.rel);
  return true;
}

// ---- extraction -------------------------------------------------------------------------

void zeile_knoten(const Term& line) {
  std::int64_t level = 0;
  std::string rule;
  Term statement, aux, value;
  std::vector<Term> premises;
  if (!so::match_zeile(line, level, rule, statement, premises, aux, value)) return;
  auto& solved = proofwin().solved;
  // The test compares exact terms, so two identical relations written differently can each get a
  // node.
  if (solved.contains(statement)) return;
  solved.insert(statement);
  proof::proofgraph_facts().knoten.add({static_cast<int>(level), rule, statement, premises, value, 0, 0});
}

namespace {

// The line that proves S, among the lines below level BELOW: its line term
// and, for a derived line, the premises to walk first.
struct Found {
  Term line;
  std::vector<Term> premises;
  int level = 0;
};

// A size equ(M, V) is proved by a line of its magnitude M with the value V,
// whose node holds M as asked; any other statement by a line identical to
// it, whose node holds the statement as asked.
std::optional<Found> proving_line(const Term& s, int below) {
  // Identities come first and need no line, so they are proved even with an empty deduction table.
  if (prover::ident(s)) return Found{so::zeile(0, "id", s, {}, Term(), Term()), {}, 0};
  const auto& lines = facts().picture.zeile;
  Term magnitude, size;
  const bool sized = so::match_equ(s, magnitude, size);
  auto proves = [&](const fact::zeile& z) {
    return sized ? meets_goal(s, z.statement, z.value) : prover::id(s, z.statement);
  };
  auto given = [&](bool valueless) -> std::optional<Found> {
    for (const auto& z : lines)
      if (z.level == 0 && z.premises.empty() && is_nil(z.aux) && (!valueless || is_nil(z.value)) && proves(z))
        return Found{so::zeile(0, "vor", z.statement, {}, Term(), z.value), {}, 0};
    return std::nullopt;
  };
  // Givens without a value win over givens with one, and both over derived lines; within each
  // group the first line in table order is taken.
  if (auto f = given(true)) return f;
  if (auto f = given(false)) return f;
  for (const auto& z : lines)
    if (z.level > 0 && z.level < below && proves(z))
      return Found{so::zeile(z.level, z.rule, sized ? magnitude : s, z.premises, z.aux, z.value), z.premises,
                   z.level};
  return std::nullopt;
}

}  // namespace

void solve(const Term& statement) {
  // The walk keeps its own stack, so that no table, however deep its chain of
  // lines, can exhaust the program's stack.
  struct Frame {
    Found found;
    std::size_t next = 0;
  };
  std::vector<Frame> stack;
  // A statement without a proving line is reported and not pushed. The walk goes on, so the line
  // that uses it still gets its node.
  auto enter = [&](const Term& s, int below) {
    if (auto f = proving_line(s, below))
      stack.push_back({std::move(*f)});
    else
      nachricht(2310, 0, "", {s});
  };
  // The goal has no line above it, so a line of any level may prove it.
  enter(statement, INT_MAX);
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next < top.found.premises.size()) {
      // The premise is copied and the counter advanced before enter, because its push_back can
      // move the stack and leave top dangling.
      const Term p = top.found.premises[top.next++];
      enter(p, top.found.level);
      continue;
    }
    const Term line = top.found.line;
    stack.pop_back();
    // A node is appended after its premises: C proved from A and B gives A, B, C. A premise shared
    // by two lines is walked again, but zeile_knoten drops the repeat.
    zeile_knoten(line);
  }
}

void gen_proof(const Term& goal) {
  proofwin().clear();
  proof::proofgraph_facts().knoten.clear();
  tasks::set_goal({goal, rel_string(goal)});
  solve(goal);
}

bool get_proof() {
  facts().picture.zeile.clear();
  if (!set_givens()) return false;
  if (!prover::konfig()) return false;
  const auto* g = tasks::taskgiven_facts().goalobj.get();
  if (!g) return false;
  // Copied because gen_proof sets the task's goal anew while the relation is still in use.
  const Term goal = g->rel;
  prover::v_expert(goal, 20);
  clear_helpline();
  gen_proof(goal);
  // Only the working state goes; the nodes stay for the layout. The true below means that the
  // search ran: a goal that was not reached shows only as message 2310.
  proofwin().clear();
  return true;
}

void setze_vor_knoten(const Term& given) {
  Term a, b;
  // Each equation is split here, whatever its left side: equ(M, 5) becomes the node M with the
  // value 5, any other given a node with the value nil.
  fact::knoten n = so::match_equ(given, a, b) ? fact::knoten{0, "vor", a, {}, b, 0, 0}
                                               : fact::knoten{0, "vor", given, {}, Term(), 0, 0};
  auto& k = proof::proofgraph_facts().knoten;
  k.remove_all([&](const fact::knoten& o) { return o == n; });
  k.add(std::move(n));
}

void set_pred_nodes() {
  for (const auto& g : tasks::taskgiven_facts().given.all()) setze_vor_knoten(g.rel);
}

// ---- the task frame and the texts ---------------------------------------------------------

std::vector<std::string> benutzt() {
  std::vector<std::string> out;
  for (const auto& k : proof::proofgraph_facts().knoten)
    if (!k.rule.empty() && k.rule != "vor") out.push_back(k.rule);
  return out;
}

std::vector<std::string> find_deactiv_rules() {
  const auto* d = facts().session.deactiv_rules.get();
  return d ? d->rules : std::vector<std::string>{};
}

void setPrfTaskf() {
  int named = 0;
  for (const auto& g : tasks::taskgiven_facts().given) {
    Term a, b;
    if (so::match_equ(g.rel, a, b) && so::is_n(b)) ++named;
  }
  const std::vector<std::string> used = benutzt();
  const std::vector<std::string> ops = list_set(remove(std::string("id"), used));
  // Repeats and "id" count as steps, although "id" is left out of the rules named. Three used
  // rules and one given whose value is a name announce 3 + 1 = 4, while the frame stores the two
  // counts apart.
  const int steps = static_cast<int>(used.size());
  anweisung(2210, {so::n(concatlist(kommata(translate(ops)))), so::z(steps + named)});
  facts().picture.taskfr.set({"aufg", ops, find_deactiv_rules(), steps, named});
}

std::vector<std::string> relList_strList(const std::vector<Term>& relations) {
  std::vector<std::string> out;
  out.reserve(relations.size());
  for (const Term& r : relations) out.push_back(rel_string(r));
  return out;
}

namespace {
bool berziel(const Term& t) { return t.is(at::w, 3) || t.is(at::s, 2); }
}  // namespace

std::string termliste_string(const std::vector<Term>& premises) {
  std::vector<std::string> parts;
  for (const Term& p : premises) {
    // A premise term carries no value, so a magnitude takes it from the first line with exactly
    // this statement; without such a line it appears bare.
    const fact::zeile* line =
        berziel(p) ? facts().picture.zeile.find([&](const fact::zeile& z) { return z.statement == p; }) : nullptr;
    if (line)
      parts.push_back(concatlist({rel_string(p), "=", term_string(line->value)}));
    else
      parts.push_back(rel_string(p));
  }
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? "," : "") + parts[i];
  return text;
}

// The value stands before the premises and the rule comes last: R with the value 5 from A and B
// reads "R=5 <== A,B (rule)". Only a given without premises has spaces around its equals sign.
std::string knoten_string(const std::string& rule, const Term& relation, const std::vector<Term>& premises,
                          const Term& value) {
  const std::string r = rel_string(relation);
  const std::string t = " (" + transl(rule) + ")";
  if (premises.empty()) {
    if (is_nil(value)) return r + t;
    return r + (rule == "vor" ? " = " : "=") + term_string(value) + t;
  }
  const std::string p = " <== " + termliste_string(premises);
  return is_nil(value) ? r + p + t : r + "=" + term_string(value) + p + t;
}

Term known_value(const fact::knoten& k) { return k.rule.empty() ? so::nil() : k.value; }

Term goal_node_relation(const Term& goal) {
  Term magnitude, size;
  // An equation whose left side is no magnitude stays whole and is compared as a statement.
  return so::match_equ(goal, magnitude, size) && berziel(magnitude) ? magnitude : goal;
}

bool names_task_goal(const Term& relation) {
  const auto* g = tasks::taskgiven_facts().goalobj.get();
  return g && prover::id(goal_node_relation(g->rel), relation);
}

bool meets_goal(const Term& goal, const Term& relation, const Term& value) {
  const Term node = goal_node_relation(goal);
  if (!prover::id(node, relation)) return false;
  // Equality means that the goal was not reduced, so the identity is enough. Otherwise the goal is
  // an equ, which is what makes reading goal[1] valid.
  return node == goal || prover::same_size(value, goal[1]);
}

std::vector<std::string> find_proof() {
  std::vector<std::string> out;
  for (const auto& k : proof::proofgraph_facts().knoten)
    if (!is_open(k)) out.push_back(knoten_string(k.rule, k.rel, k.premises, k.value));
  // The tutor adds its nodes at the front of the table, so the reversal lists the older steps
  // first, as an extracted proof already does.
  if (shell::mode() == std::optional<std::string>(modename::proof_tutor)) return reverse(out);
  return out;
}

}  // namespace proof
