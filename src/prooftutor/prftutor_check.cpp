// The proof tutor's queries of the proof graph and its checks of goal,
// premises, value and rule. The checks show nothing; each records its code
// in the step's protocol for the reaction that follows.

#include <algorithm>
#include <set>

#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/tools.h"
#include "prooftutor/proof.h"
#include "prooftutor/proofgraph.h"
#include "prooftutor/prftutor.h"
#include "prooftutor/rexpert.h"
#include "prover/cfgindex.h"
#include "prover/figtests.h"
#include "prover/forms.h"
#include "prover/identity.h"
#include "prover/simplify.h"
#include "prooftutor/tables.h"
#include "tasks/tables.h"

namespace prftutor {

namespace {

using prover::id;
const Term kNil = so::nil();

const FactTable<fact::knoten>& nodes() { return proof::proofgraph_facts().knoten; }
bool is_open_list(const std::vector<Term>& p) { return p.size() == 1 && p[0] == kNil; }
// LIST holds a term identical to T: a premise may be stored in any of the
// forms of a node's relation (as a rule connection writes it, for instance).
bool contains_id(const std::vector<Term>& list, const Term& t) {
  return std::any_of(list.begin(), list.end(), [&](const Term& p) { return !(p == kNil) && id(t, p); });
}

// ---- established relations ------------------------------------------------------------------
// The walks keep the nodes on the current path: a node that its own proof
// reaches again is not established there, so a cycle in the graph ends.

struct Walk {
  std::set<std::size_t> path;
  std::set<std::size_t> established;  // nodes found established (whatever the path)
};

bool gelallekn(const std::vector<Term>& premises, Walk& w);

bool gelkn(const Term& relation, Walk& w) {
  for (std::size_t i = 0; i < nodes().size(); ++i) {
    const fact::knoten& k = nodes()[i];
    if (!(k.rel == relation)) continue;
    if (k.rule == "id" || k.premises.empty() || w.established.count(i)) return true;
  }
  for (std::size_t i = 0; i < nodes().size(); ++i) {
    const fact::knoten& k = nodes()[i];
    if (!(k.rel == relation) || k.premises.empty() || is_open_list(k.premises) || w.path.count(i)) continue;
    w.path.insert(i);
    const bool ok = gelallekn(k.premises, w);
    w.path.erase(i);
    if (ok) {
      w.established.insert(i);
      return true;
    }
  }
  return false;
}

bool gelallekn(const std::vector<Term>& premises, Walk& w) {
  for (const Term& p : premises) {
    if (p == kNil) return false;
    bool settled = false;
    prover::id_forms(p, [&](const Term& f) { return settled = gelkn(f, w); });
    // The forms name a place by the name the figure knows it by; a node may
    // name it by another name of that place.
    if (!settled && prover::cfgindex::shared_places())
      for (std::size_t i = 0; i < nodes().size() && !settled; ++i)
        if (!(nodes()[i].rel == p) && id(p, nodes()[i].rel)) settled = gelkn(nodes()[i].rel, w);
    if (!settled) return false;
  }
  return true;
}

// GOAL leads up to CANDIDATE: it is identical to it, or a node that uses it
// as a premise, in any identical form, has a relation that leads up to it.
// Every such node is followed, each once, so that every circle is seen.
bool istnachkomme(const Term& goal, const Term& candidate) {
  std::vector<Term> todo{goal};
  std::set<std::size_t> seen;
  while (!todo.empty()) {
    const Term r = todo.back();
    todo.pop_back();
    if (id(r, candidate)) return true;
    for (std::size_t i = 0; i < nodes().size(); ++i)
      if (contains_id(nodes()[i].premises, r) && seen.insert(i).second) todo.push_back(nodes()[i].rel);
  }
  return false;
}

bool berv(const Term& t) {
  if (berziel(t))
    return nodes().any([&](const fact::knoten& k) { return !(proof::known_value(k) == kNil) && id(t, k.rel); });
  return !(t == kNil);
}

bool on1(const Term& x, const std::vector<Term>& list) {
  return std::any_of(list.begin(), list.end(), [&](const Term& y) { return id(x, y); });
}

std::vector<Term> dif_vor(const std::vector<Term>& a, const std::vector<Term>& b) {
  std::vector<Term> out;
  for (const Term& x : a)
    if (!on1(x, b)) out.push_back(x);
  return out;
}

bool is_triangle_kgr(const Term& t, Term& d1, Term& d2) { return so::match_kgr(t, d1, d2) && d1.is(at::dr, 3); }

// The first vertex order T of D2 for which kgr(D1, T) is identical to R.
std::optional<Term> reordered(const Term& d1, const Term& d2, const Term& r) {
  std::optional<Term> found;
  prover::id_forms(d2, [&](const Term& t) {
    if (!id(so::kgr(d1, t), r)) return false;
    found = so::kgr(d1, t);
    return true;
  });
  return found;
}

Stud& stud() { return *tutor().stud; }

}  // namespace

bool berziel(const Term& t) { return t.is(at::s, 2) || t.is(at::w, 3); }

bool bervor(const std::vector<Term>& premises) { return std::all_of(premises.begin(), premises.end(), berv); }

bool gelvor(const std::vector<Term>& premises) {
  Walk w;
  return gelallekn(premises, w);
}

std::optional<Term> zirkel(const Term& goal, const std::vector<Term>& premises) {
  for (const Term& p : premises)
    if (istnachkomme(goal, p)) return p;
  return std::nullopt;
}

bool ungeloest() {
  return nodes().any([](const fact::knoten& k) { return is_open_list(k.premises) && !prover::ident(k.rel); });
}

bool unbelegt() {
  return nodes().any([](const fact::knoten& k) {
    return std::any_of(k.premises.begin(), k.premises.end(), [](const Term& p) {
      return !(p == kNil) && !prover::ident(p) && !nodes().any([&](const fact::knoten& n) { return id(p, n.rel); });
    });
  });
}

bool goal_unproved() {
  const auto* g = tasks::taskgiven_facts().goalobj.get();
  return !g || !nodes().any([&](const fact::knoten& k) {
    return !k.rule.empty() && !is_open_list(k.premises) && proof::meets_goal(g->rel, k.rel, k.value);
  });
}

bool unber() {
  return nodes().any([](const fact::knoten& k) {
    return k.value == kNil && !k.rule.empty() && berziel(k.rel) && bervor(k.premises);
  });
}

std::string vors_str(const std::vector<Term>& premises) {
  if (premises.empty()) return "---";
  std::string out;
  for (const std::string& t : proof::relList_strList(premises)) out += (out.empty() ? "" : ", ") + t;
  return out;
}

void set_rkon(const Term& goal) {
  auto& t = tutor();
  if (!t.rkon.empty()) return;
  prooftutor::rexpert::konnektor(goal, [&](const Term& kon) {
    std::string rule;
    Term g;
    std::vector<Term> premises;
    if (!so::match_kon(kon, rule, g, premises) || !(g == goal) || zirkel(goal, premises)) return false;
    t.rkon.push_back({rule, goal, premises, transl(rule) + ": " + vors_str(premises)});
    return false;
  });
}

bool teilvor(const std::vector<Term>& a, const std::vector<Term>& b) {
  return std::all_of(a.begin(), a.end(), [&](const Term& x) { return on1(x, b); });
}

std::vector<Term> proving_premises(const std::string& rule, const Term& relation, const std::vector<Term>& premises) {
  std::optional<std::vector<Term>> found;
  prooftutor::rexpert::genziel(rule, relation, [&](const Term& form) {
    return prooftutor::rexpert::r_regel(rule, form, [&](const std::vector<Term>& list) {
      if (!teilvor(list, premises) || !teilvor(premises, list)) return false;
      found = list;
      return true;
    });
  });
  return found.value_or(premises);
}

// ---- the checks -------------------------------------------------------------------------------

Verdict pruefeziel(const Term& goal, const std::vector<Term>& premises, const Term& value) {
  const auto& z = tutor().zust;
  // A size typed with its value names the node of its magnitude: a node of
  // it anywhere else is the one to work on.
  if (z && proof::goal_node_relation(z->goal) == goal && nodes().any([&](const fact::knoten& k) {
        return (k.x != z->x || k.y != z->y) && id(goal, k.rel);
      }))
    return {"z9", {}, ""};
  if (nodes().any([&](const fact::knoten& k) { return k.rel == goal && is_open_list(k.premises); })) return {"z", {}, ""};
  if (premises.empty()) return {"z2", {}, ""};
  {
    Term l1, l2, p1, p2, p3, p4;
    if (so::match_par_rel(goal, l1, l2) && so::match_g(l1, p1, p2) && so::match_g(l2, p3, p4) &&
        (p1 == p3 || p1 == p4 || p2 == p3 || p2 == p4))
      return {"z7", {goal}, ""};
    if (so::match_ortho_rel(goal, l1, l2) && !prover::intersect(l1, l2)) return {"z8", {goal}, ""};
  }
  if (berziel(goal)) {
    if (!(value == kNil)) return {"z5", {goal}, ""};
    if (bervor(premises)) return {"u", {}, ""};
    if (gelvor(premises)) return {"z6", {goal}, ""};
  }
  if (!is_open_list(premises)) return {"z1", {}, ""};
  Term d1, d2;
  if (is_triangle_kgr(goal, d1, d2)) {
    const auto& rels = facts().picture.rel;
    if (rels.any([&](const fact::rel& r) { return id(goal, r.r); })) return {"z", {}, ""};
    for (const fact::rel& r : rels) {
      Term r1, r2;
      if (!is_triangle_kgr(r.r, r1, r2) || id(goal, r.r)) continue;
      if (auto t = reordered(d1, d2, r.r)) return {"z3", {goal, *t}, ""};
    }
  }
  return {"z", {}, ""};
}

Verdict pruefevor(const Term& goal, const std::vector<Term>& entered) {
  auto& t = tutor();
  // The premises as entered first: a congruence that fits one connection is
  // right, though another connection pairs the same triangles otherwise.
  for (const Rkon& k : t.rkon) {
    if (!(k.goal == goal) || !teilvor(entered, k.premises) || !teilvor(k.premises, entered)) continue;
    Rkon kept{k.rule, goal, k.premises, ""};
    t.rkon = {kept};
    return {"v", {}, kept.rule};
  }
  Term d1, d2;
  if (entered.size() == 1 && is_triangle_kgr(entered[0], d1, d2))
    for (const Rkon& k : t.rkon) {
      Term x1, x2;
      if (!(k.goal == goal) || k.premises.size() != 1 || !is_triangle_kgr(k.premises[0], x1, x2) ||
          id(entered[0], k.premises[0]))
        continue;
      if (auto z = reordered(d1, d2, k.premises[0])) return {"v4", {entered[0], *z}, k.rule};
    }
  for (const Rkon& k : t.rkon) {
    if (!(k.goal == goal)) continue;
    if (teilvor(entered, k.premises)) {
      const auto missing = dif_vor(k.premises, entered);
      if (!missing.empty()) return {"v2", {so::n(vors_str(missing))}, k.rule};
    }
    if (teilvor(k.premises, entered)) {
      const auto surplus = dif_vor(entered, k.premises);
      if (!surplus.empty()) return {"v3", {so::n(vors_str(surplus))}, k.rule};
    }
    if (gelvor(k.premises)) return {"v6", {}, k.rule};
  }
  if (gelvor(entered)) return {"v5", {goal}, "nil"};
  return {"v7", {goal}, "nil"};
}

std::optional<Verdict> pruefewert(const Term& goal, const std::vector<Term>& premises, const Term& value) {
  if (!bervor(premises)) return Verdict{"w2", {}, "nil"};
  // The value by RULE from PREMISES; none when it cannot be brought to normal form.
  auto judge = [&](const std::string& rule, const std::vector<Term>& p) -> std::optional<Verdict> {
    const auto f = prooftutor::rexpert::berechne(rule, p);
    const Term v = f ? f->value : kNil;
    const auto simple = v == kNil ? std::optional<Term>(kNil) : prover::vereinfache(v);
    if (!simple) return std::nullopt;
    return Verdict{!(*simple == kNil) && prover::termaequ(value, *simple) ? "w" : "w1", {}, rule};
  };
  for (const Rkon& k : tutor().rkon)
    if (id(goal, k.goal) && teilvor(k.premises, premises) && teilvor(premises, k.premises))
      if (auto v = judge(k.rule, k.premises)) return v;
  for (const fact::knoten& k : nodes().all())
    if (id(goal, k.rel))
      if (auto v = judge(k.rule, proving_premises(k.rule, k.rel, k.premises))) return v;
  return std::nullopt;
}

std::optional<Verdict> prueferegel(const std::string& rule) {
  if (rule == "esc") {
    exit_exeplan_goal();
    return std::nullopt;
  }
  if (rule == "id") return Verdict{"r", {}, "id"};
  const auto& r = tutor().rkon;
  if (r.empty()) return std::nullopt;
  return Verdict{rule == r.front().rule ? "r" : "r1", {}, r.front().rule};
}

bool checkgoal() {
  auto& t = tutor();
  if (!t.zust || !t.stud) return false;
  Zust& z = *t.zust;
  if (prover::ident(z.goal)) {
    z = Zust{"id", z.goal, {}, kNil, z.x, z.y};
    stud().rule = "id";
    stud().goal_codes.insert(stud().goal_codes.begin(), "z");
    return true;
  }
  const Term asked = proof::goal_node_relation(z.goal);
  const fact::knoten* k = nodes().find([&](const fact::knoten& n) { return n.rel == asked; });
  const Verdict v = k ? pruefeziel(asked, k->premises, k->value) : pruefeziel(asked, {kNil}, kNil);
  stud().goal_objects = v.objects;
  stud().goal_codes.insert(stud().goal_codes.begin(), v.code);
  return true;
}

bool checkpred() {
  auto& t = tutor();
  if (!t.zust || !t.stud) return false;
  const Zust z = *t.zust;
  if (auto circle = zirkel(z.goal, z.premises)) {
    stud().premise_objects = {*circle};
    stud().premise_codes.insert(stud().premise_codes.begin(), "v1");
    return true;
  }
  set_rkon(z.goal);
  const Verdict v = pruefevor(z.goal, z.premises);
  stud().rule = v.rule;
  stud().premise_objects = v.objects;
  stud().premise_codes.insert(stud().premise_codes.begin(), v.code);
  kanten3(z.x, z.y, z.premises);
  return true;
}

bool checkrule() {
  auto& t = tutor();
  if (!t.zust) return false;
  const auto v = prueferegel(t.zust->rule);
  if (!v || !t.stud) return false;
  stud().rule = v->rule;
  stud().rule_codes.insert(stud().rule_codes.begin(), v->code);
  return true;
}

bool checkvalue() {
  auto& t = tutor();
  if (!t.zust) return false;
  Zust z = *t.zust;
  if (!(z.value == kNil) && !bervor(z.premises)) {
    // A value that came with the goal cannot be judged before its premises
    // have values: the step goes on without it.
    nachricht(6253, 0, "", {z.goal});
    t.zust->value = z.value = kNil;
  }
  if (z.value == kNil) {
    if (!t.tasklist) return false;
    if (gelvor(z.premises))
      t.tasklist->insert(t.tasklist->begin(), "wert");
    else
      t.tasklist = std::vector<std::string>{"regel", "checkrule", "reactrule"};
    return nexttask();
  }
  const auto v = pruefewert(z.goal, z.premises, z.value);
  if (!v || !knoten_neu(z.goal, z.value) || !t.stud) return false;
  stud().rule = v->rule;
  stud().value_codes.insert(stud().value_codes.begin(), v->code);
  return true;
}

bool reactgoal() {
  const auto& t = tutor();
  if (facts().session.tutmodus.empty() || !t.stud || t.stud->goal_codes.empty()) return false;
  return reactz(t.stud->goal_codes.front(), t.stud->goal_objects);
}

bool reactpred() {
  const auto& t = tutor();
  if (!t.stud) return false;
  if (!t.stud->premise_codes.empty() && t.stud->premise_codes.front() == "h") return true;
  if (facts().session.tutmodus.empty() || t.stud->premise_codes.empty()) return false;
  return reactv(t.stud->premise_codes.front(), t.stud->premise_objects);
}

bool reactvalue() {
  const auto& t = tutor();
  if (facts().session.tutmodus.empty() || !t.zust || !t.stud || t.stud->value_codes.empty()) return false;
  return reactw(t.stud->value_codes.front(), {t.zust->goal});
}

bool reactrule() {
  const auto& t = tutor();
  if (facts().session.tutmodus.empty() || !t.stud || t.stud->rule_codes.empty()) return false;
  return reactr(t.stud->rule_codes.front());
}

}  // namespace prftutor
