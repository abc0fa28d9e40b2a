#include "prooftutor/rexpert.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "common/facts.h"
#include "kernel/message.h"
#include "prooftutor/rexpert_rules.h"
#include "prover/cfgindex.h"
#include "prover/figtests.h"
#include "prover/forms.h"
#include "prover/identity.h"
#include "prover/recognise.h"
#include "prover/tables.h"

namespace prooftutor::rexpert {

namespace rules {

bool id_of_goal(const Term& goal, Forms form) { return prover::id_forms(goal, form); }
bool gls_of_goal(const Term& goal, Forms form) { return prover::gls_id_forms(goal, form); }

bool goal_then_swapped(const Term& goal, Forms form) {
  if (form(goal)) return true;
  return is_angle(goal) && form(so::w(goal[2], goal[1], goal[0]));
}

bool vary(Vary how, const Term& side, Forms form) {
  switch (how) {
    case Vary::same:
      return form(side);
    case Vary::id:
      return prover::id_forms(side, form);
    case Vary::gls:
      return prover::gls_id_forms(side, form);
    case Vary::gegs:
      return prover::gegs_id(side, form);
  }
  return false;
}

bool pair_forms(const Term& x, const Term& y, Vary first, Vary second, Term (*make)(Term, Term), Forms form) {
  std::vector<Term> seconds;
  vary(second, y, [&](const Term& y1) {
    seconds.push_back(y1);
    return false;
  });
  return vary(first, x, [&](const Term& x1) {
    for (const Term& y1 : seconds)
      if (form(make(x1, y1))) return true;
    return false;
  });
}

bool kgr_forms(const Term& goal, Vary first, Vary second, Forms form) {
  return goal.is(at::kgr, 2) && pair_forms(goal[0], goal[1], first, second, so::kgr, form);
}

}  // namespace rules

namespace {

// Every rule, family by family.
template <class F>
void each_rule(F&& f) {
  for (const auto* family : {&rules::size_rules(), &rules::relation_rules(), &rules::congruence_rules()})
    for (const rules::Rule& r : *family) f(r);
}

const std::unordered_map<std::string_view, const rules::Rule*>& rule_table() {
  static const auto table = [] {
    std::unordered_map<std::string_view, const rules::Rule*> t;
    each_rule([&](const rules::Rule& r) { t.emplace(r.name, &r); });
    return t;
  }();
  return table;
}

const rules::Rule* rule_named(std::string_view name) {
  auto it = rule_table().find(name);
  return it == rule_table().end() ? nullptr : it->second;
}

}  // namespace

bool has_sections(std::string_view rule) { return rule_named(rule) != nullptr; }

const std::vector<std::string>& rule_names() {
  static const auto names = [] {
    std::vector<std::string> n;
    each_rule([&](const rules::Rule& r) { n.push_back(r.name); });
    return n;
  }();
  return names;
}

namespace {
// An angle with a point twice (a leg that ends at its vertex, or two legs
// through one point), or a segment or line from a point to itself, somewhere
// in T, two names of one place alike: no figure has it. The walk goes into
// the relations and magnitudes, never into a point's name.
bool null_leg(const Term& t) {
  using prover::cfgindex::same_point;
  if (!t.is_compound()) return false;
  const std::vector<Term>& x = t.items();
  if (t.functor() == at::w && x.size() == 3)
    return same_point(x[0], x[1]) || same_point(x[2], x[1]) || same_point(x[0], x[2]);
  if ((t.functor() == at::s || t.functor() == at::g) && x.size() == 2) return same_point(x[0], x[1]);
  if (t.functor() == at::n || t.functor() == at::dr) return false;
  for (const Term& item : x)
    if (null_leg(item)) return true;
  return false;
}

// As the prover, the expert decides nothing on a shape the figure cannot
// tell: a goal or a premise with an angle, line or triangle of points a hair
// apart, or with a leg of no length.
bool decidable(const Term& statement) { return prover::decidable(statement) && !null_leg(statement); }

bool decidable_all(const std::vector<Term>& statements) {
  for (const Term& t : statements)
    if (!decidable(t)) return false;
  return true;
}
}  // namespace

bool genziel(std::string_view rule, const Term& goal, Each<const Term&> form) {
  const rules::Rule* r = rule_named(rule);
  return r && decidable(goal) && r->genziel(goal, form);
}

bool r_regel(std::string_view rule, const Term& form, Each<const std::vector<Term>&> premises) {
  const rules::Rule* r = rule_named(rule);
  return r && r->r_regel(form, [&](const std::vector<Term>& p) { return decidable_all(p) && premises(p); });
}

bool konnektor(const Term& goal, Each<const Term&> kon) {
  const fact::bew_regeln* admitted = prover::prfrules_facts().bew_regeln.get();
  if (!admitted || !decidable(goal)) return false;
  for (const std::string& name : admitted->rules) {
    if (!kurzanweisung(name)) return false;
    const rules::Rule* r = rule_named(name);
    if (!r) continue;
    bool stop = r->genziel(goal, [&](const Term& form) {
      return r->r_regel(form, [&](const std::vector<Term>& premises) {
        return decidable_all(premises) && pruefekon(premises) && kon(so::kon(name, goal, premises));
      });
    });
    if (stop) return true;
  }
  return false;
}

std::vector<Term> connections(const Term& goal) {
  std::vector<Term> out;
  konnektor(goal, [&](const Term& k) {
    out.push_back(k);
    return false;
  });
  return out;
}

bool drpaar(Pt a, Pt b, Pt d, Pt e, Each<Pt, Pt> cf) {
  return prover::gen_str_partners(a, [&](Pt c) {
    if (!prover::ist_str(b, c)) return false;
    return prover::gen_str_partners(d, [&](Pt f) {
      if (!prover::ist_str(e, f)) return false;
      if (prover::kollinear(a, b, c) || prover::kollinear(d, e, f)) return false;
      if (prover::id(so::dr(a, b, c), so::dr(d, e, f))) return false;
      return cf(c, f);
    });
  });
}

}  // namespace prooftutor::rexpert
