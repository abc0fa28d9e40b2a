// The construction help's state, the objects it makes itself and the step it
// performs at its last level.
#include "contutor/konhelp.h"

#include <algorithm>

#include "common/facts.h"
#include "conexpert/expert_state.h"
#include "conexpert/kexpert.h"
#include "conexpert/kmethod.h"
#include "construct/keyinput.h"
#include "construct/naming.h"
#include "construct/picking.h"
#include "contutor/kstate.h"
#include "kernel/message.h"
#include "kernel/objtable.h"
#include "kernel/termtext.h"
#include "kernel/transf.h"
#include "prover/tables.h"
#include "tasks/tables.h"

namespace contutor::konhelp {

namespace {

bool is_point_value(const Term& val) { return val.is(at::p, 2); }

void record(const std::string& kind, const std::string& code, const std::vector<std::string>& extra = {}) {
  tasks::record_step(fact::k_student{kind, {code}, extra});
}

}  // namespace

// ---- The construction state ------------------------------------------------------

bool ggp(const Term& point) {
  std::string name;
  if (!so::match_n(point, name)) return false;
  return facts().picture.obj.find_named(name, [](const fact::obj& o) { return is_point_value(o.val); }) != nullptr;
}

std::vector<Term> ggp() {
  std::vector<Term> out;
  for (const auto& o : facts().picture.obj)
    if (is_point_value(o.val)) out.push_back(so::n(o.name));
  return out;
}

std::vector<Term> gsp() {
  std::vector<Term> out;
  for (const auto& p : prover::configuration_facts().punkt2)
    if (!ggp(p.point)) out.push_back(p.point);
  return out;
}

KZustand get_kzustand() { return {gsp(), ggp()}; }

// ---- Output of a step made by the help ----------------------------------------------

bool ist3(const std::string& text, const std::string& name, const Term& def) {
  const auto value = transform(def);
  if (!value) return false;
  add_object({name, def, *value, text}, {.program_window = true});
  return true;
}

std::optional<std::string> ausgobj(const Term& def) {
  if (const fact::obj* o = facts().picture.obj.find([&](const fact::obj& x) { return x.def == def; })) return o->name;
  Term m, r, ray, angle, inner;
  if (so::match_kr(def, m, r) && r.is(at::l, 2)) {
    record("l", "h3");
  } else if (so::match_hg(def, ray, angle) && ray.is(at::h, 2) &&
             (angle.is(at::w, 3) || (so::match_neg(angle, inner) && inner.is(at::w, 3)))) {
    record("w", "h3");
  }
  const auto name = pick::klein();
  if (!name) return std::nullopt;
  if (!ist3(*name + " = " + term_string(def), *name, def)) return std::nullopt;
  return name;
}

std::optional<Term> halbger(const Term& ray) { return ray_start(ray); }

// ---- The help's own step --------------------------------------------------------------

bool start_picking(const std::string& name, const Term& def) { return run_Sobj(name, def, std::nullopt); }

bool exeschr(const Term& step) {
  Term a, b, c, p, m;
  std::string pn;
  if (step.is(at::norm, 3)) {
    // A dialogue that waits gives way to the help's own, before the mark is
    // set: the mark belongs to the help's dialogue alone.
    if (!pick::dialogue().empty()) pick::resetall();
    set_stop_pruefe();
    const std::string name = genpsna();
    auto& quick = facts().session.quickmodus;
    quick.clear();
    quick.raise();
    const bool started = start_picking(name, step);
    quick.clear();
    if (!started) {
      // Without a dialogue there is no step to skip: the student's next one
      // is judged.
      (void)consume_stop_pruefe();
      return false;
    }
    const auto extra = ort_kompl_rules(step);
    if (!extra) return false;
    record("norm", "h3", *extra);
    return true;
  }
  if (so::match_equ(step, p, m) && so::match_n(p, pn)) {
    if (m == so::punkt()) {
      anweisung(1202, {p});
      // The point placed is the help's step: the judgement passes it over.
      set_help_pick(pn);
      if (!start_picking(pn, m)) {
        (void)consume_help_pick();
        return false;
      }
      record("punkt", "h3");
      return true;
    }
    std::string na, nb;
    if ((so::match_mp(m, a, b) || so::match_ps(m, a, b)) && so::match_n(a, na) && so::match_n(b, nb)) {
      const std::string word = m.is(at::mp) ? "mp" : "ps";
      // The line in the current language's words, as the student would type it.
      if (!ist3(pn + " = " + term_string(m), pn, m)) return false;
      const auto extra = ort_kompl_rules(m);
      if (!extra) return false;
      record(word, "h3", *extra);
      return true;
    }
    if (so::match_pt(m, a, b)) {
      if (!halbger(a)) return false;
      const auto ray = ausgobj(a);
      if (!ray) return false;
      if (!ist3(term_string(so::equ(p, so::pt(so::n(*ray), b))), pn, m)) return false;
      const auto extra = ort_kompl_rules(a);
      const auto word = katort(a);
      if (!extra || !word) return false;
      record(*word, "h3", *extra);
      record("pt", "h3");
      return true;
    }
  }
  if (katort(step)) {
    if (!ausgobj(step)) return false;
    const auto word = katRegel(step);
    if (!word) return false;
    record(*word, "h3");
    return true;
  }
  if (so::match_equ(step, p, m) && so::match_n(p, pn) && so::match_punktauf(m, c)) {
    if (!ausgobj(c)) return false;
    set_help_pick(pn);
    if (!start_picking(pn, m)) {
      (void)consume_help_pick();
      return false;
    }
    // After the picking dialogue's own prompt, which does not name the point.
    anweisung(1203, {p, c});
    const auto word = katRegel(c);
    const auto extra = ort_kompl_rules(c);
    if (!word || !extra) return false;
    record(*word, "h3", *extra);
    record("punktauf", "h3");
    return true;
  }
  return false;
}

}  // namespace contutor::konhelp
