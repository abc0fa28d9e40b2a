// The judgement of the last construction step and the answer to it.
#include "contutor/kontutor.h"

#include <algorithm>

#include "common/facts.h"
#include "construct/conhooks.h"
#include "conexpert/kexpert.h"
#include "conexpert/kloci.h"
#include "contutor/kgivens.h"
#include "contutor/konhelp.h"
#include "contutor/kside.h"
#include "contutor/kstate.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "workspace/drawing.h"
#include "workspace/objcmd.h"
#include "prover/tables.h"
#include "tasks/tables.h"
#include "tasks/taskhooks.h"

namespace contutor::kontutor {

// ---- The answer to a judged step ----------------------------------------------------

namespace {

// The key of the step being judged, while a RightOnce lives.
const Term* g_right_key = nullptr;

// The point Y's name comes before X's.
bool named_before(const Term& y, const Term& x) {
  std::string ny, nx;
  return so::match_n(y, ny) && so::match_n(x, nx) && ny < nx;
}

// A measure is the same whichever end it is read from.
Term right_key(const Term& key) {
  Term a, b, c;
  if (so::match_l(key, a, b) && named_before(b, a)) return so::l(b, a);
  if (so::match_w(key, a, b, c) && named_before(c, a)) return so::w(c, b, a);
  return key;
}

}  // namespace

RightOnce::RightOnce(const Term& key) : key_(right_key(key)), outer_(g_right_key) { g_right_key = &key_; }

RightOnce::~RightOnce() { g_right_key = outer_; }

void record_right(const std::string& kind, const Chain& extra) {
  if (g_right_key) {
    auto& right = tasks::tutorstep_facts().k_right;
    if (right.any([](const fact::k_right& r) { return r.def == *g_right_key; })) return;
    right.add({*g_right_key});
  }
  tasks::record_step(fact::k_student{kind, {"r"}, extra});
}

void reaction(int no, const std::vector<Term>& objects, const std::string& code, const std::string& kind,
              const Chain& extra) {
  // The box is modal: the record and the undoing follow once it is closed.
  nachricht(no, 0, "", objects, code == "r" ? BoxIcon::information : BoxIcon::warning);
  if (code == "r") return record_right(kind, extra);
  tasks::record_step(fact::k_student{kind, {code}, extra});
  // A wrong unit of length invalidates every point placed on its scale.
  if (kind == "norm")
    delall();
  else
    dellast();
}

// ---- The construction state ------------------------------------------------------------

namespace {

bool is_point_value(const Term& val) { return val.is(at::p, 2); }

bool contains(const std::vector<Term>& list, const Term& t) {
  return std::find(list.begin(), list.end(), t) != list.end();
}

// The drawn points other than the object NAME, n(N) in table order.
std::vector<Term> drawn_points(const std::string& name) {
  std::vector<Term> out;
  for (const auto& o : facts().picture.obj)
    if (o.name != name && is_point_value(o.val)) {
      Term p = so::n(o.name);
      if (!contains(out, p)) out.push_back(std::move(p));
    }
  return out;
}

}  // namespace

KZustand get_kzustand(const std::string& name) {
  KZustand z;
  const fact::obj* step = facts().picture.obj.find_named(name, [](const fact::obj&) { return true; });
  const bool unit = step && step->def.is(at::norm, 3);
  if (!unit) z.present = drawn_points(name);
  for (const auto& p : prover::configuration_facts().punkt2)
    if (unit || !contains(z.present, p.point)) z.sought.push_back(p.point);
  return z;
}

// ---- Expanded definitions -----------------------------------------------------------------

namespace {

// Definitions nest no deeper than this in any construction the program makes;
// a damaged file may chain more, and the rest stays named.
constexpr std::size_t kMaxExpansion = 64;

Term decterm_on(const Term& def, std::vector<std::string>& path);

Term line_of_ray(const Term& t) {
  Term a, b;
  return so::match_h(t, a, b) ? so::g(a, b) : t;
}

Term bestterm_on(const Term& t, std::vector<std::string>& path) {
  std::string name;
  if (!so::match_n(t, name)) return decterm_on(t, path);
  const fact::obj* o = facts().picture.obj.find_named(name, [](const fact::obj&) { return true; });
  if (!o) return t;
  // A name met again on its own way, or a chain longer than any construction
  // makes, is left as it stands.
  if (path.size() >= kMaxExpansion || std::find(path.begin(), path.end(), name) != path.end()) return t;
  path.push_back(name);
  Term out = decterm_on(o->def, path);
  path.pop_back();
  return out;
}

Term decterm_on(const Term& def, std::vector<std::string>& path) {
  Term x, y;
  if (so::match_schnp(def, x, y)) return so::schnp(bestterm_on(x, path), bestterm_on(y, path));
  if (so::match_pt(def, x, y)) return so::pt(bestterm_on(x, path), y);
  if (so::match_punktauf(def, x)) return so::punktauf(bestterm_on(x, path));
  // The line of a perpendicular or a parallel, picked as a drawn line; a
  // ray stands for its line.
  if (so::match_ortho(def, x, y)) return so::ortho(x, line_of_ray(bestterm_on(y, path)));
  if (so::match_par(def, x, y)) return so::par(x, line_of_ray(bestterm_on(y, path)));
  return def;
}

}  // namespace

Term decterm(const Term& def) {
  std::vector<std::string> path;
  return decterm_on(def, path);
}

Term bestterm(const Term& term) {
  std::vector<std::string> path;
  return bestterm_on(term, path);
}

// ---- Early verdicts and the judgement -------------------------------------------------------

namespace {

bool is_point_step(const std::string& rule) {
  for (const char* w : {"punkt", "punktauf", "schnp", "pt", "mp", "ps"})
    if (rule == w) return true;
  return false;
}

// The operation word of a point step that has no rule name: the start of a
// ray, the centre of a circle.
std::optional<std::string> unjudged_point_word(const Term& def) {
  if (def.is(at::anfp, 1)) return "anfp";
  if (def.is(at::krmp, 1)) return "krmp";
  return std::nullopt;
}

// The operation that builds the point of the expanded step EXPANDED (of rule
// name RULE, if it has one) and that the task does not admit: the step's own,
// else that of an object it cuts, lies on or is measured along.
std::optional<std::string> refused_operation(const Term& expanded, const std::optional<std::string>& rule) {
  if (!rule) {
    auto word = unjudged_point_word(expanded);
    if (word && !zugel(*word)) return word;
    return std::nullopt;
  }
  if (!is_point_step(*rule)) return std::nullopt;
  if (!zugel(*rule)) return rule;
  auto refused = [](const Term& t) -> std::optional<std::string> {
    auto k = katRegel(t);
    if (k && !zugel(*k)) return k;
    return std::nullopt;
  };
  Term x, y;
  if (so::match_schnp(expanded, x, y)) {
    if (auto k = refused(x)) return k;
    return refused(y);
  }
  if (so::match_pt(expanded, x, y)) return refused(x);
  if (so::match_punktauf(expanded, x)) return refused(x);
  return std::nullopt;
}

// The point POINT of the task, built with the operation RULE that the task
// does not admit, is no step of the task's solution: it goes, and the answer
// names the operation.
void refuse_operation(const Term& point, const std::string& step_rule, const std::string& rule) {
  std::string word;
  if (!construction_word(rule, word)) word = rule;
  reaction(8037, {point, so::n(transl(rule)), so::n(word)}, "f3", step_rule, {});
}

// The free point NAME (of definition DEF) is one of the first two objects
// but numbers, and no unit is drawn yet.
bool unit_point_before_unit(const std::string& name, const Term& def) {
  if (def != so::punkt()) return false;
  int free_points = 0;
  for (const auto& o : facts().picture.obj) {
    if (o.name == name || o.def == so::zahl()) continue;
    if (o.def != so::punkt()) return false;
    ++free_points;
  }
  return free_points <= 1;
}

// No term below T names an object.
bool names_no_object(const Term& t) {
  if (so::is_n(t)) return false;
  if (!t.is_compound()) return true;
  return std::all_of(t.items().begin(), t.items().end(), [](const Term& x) { return names_no_object(x); });
}

// A number the student sets: one that may stand before the unit.
bool is_number(const fact::obj& o) { return o.def == so::zahl() || (o.val.is(at::r, 1) && names_no_object(o.def)); }

// A step made before the unit goes alone: the unit's points stay for it.
constexpr int kUnitFirst = 8047;
void refuse_before_unit() {
  nachricht(kUnitFirst, 0, "", {}, BoxIcon::warning);
  tasks::record_step(fact::k_student{"norm", {"p0"}, {}});
  dellast();
}

bool unit_drawn() {
  return facts().picture.obj.any([](const fact::obj& o) { return o.def.is(at::norm, 3); });
}

// The free points placed before the unit of length A B that are none of its
// two points, when nothing else but numbers came before it: each is a point
// the unit cannot be judged on, and goes alone. None where anything else
// stands before the unit.
std::vector<std::string> stray_points_before_unit(const std::string& a, const std::string& b) {
  std::vector<std::string> out;
  for (const auto& o : facts().picture.obj) {
    if (o.name == a || o.name == b || o.def.is(at::norm, 3) || o.def == so::zahl()) continue;
    if (o.def != so::punkt() || !is_point_value(o.val)) return {};
    if (std::find(out.begin(), out.end(), o.name) == out.end()) out.push_back(o.name);
  }
  return out;
}

// Each of NAMES removed with its step, in turn: message 8054, a record p0.
constexpr int kStrayBeforeUnit = 8054;
void remove_stray_points(const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    nachricht(kStrayBeforeUnit, 0, "", {so::n(n)}, BoxIcon::warning);
    tasks::record_step(fact::k_student{"norm", {"p0"}, {}});
    facts().picture.hidden.remove_all([&](const fact::hidden& h) { return h.name == n; });
    if (!del(n)) delobj1(n);
  }
}

}  // namespace

bool prkschr(const std::string& name, const Term& def, const std::vector<Term>& sought,
             const std::vector<Term>& present) {
  const auto& objs = facts().picture.obj;
  Term a, b, len;
  if (so::match_norm(def, a, b, len)) {
    std::string na, nb;
    // Free points placed first that the unit does not take go alone: the
    // unit is judged on its own points.
    if (so::match_n(a, na) && so::match_n(b, nb)) remove_stray_points(stray_points_before_unit(na, nb));
    // The unit of length comes before every object but its two points and numbers.
    if (so::match_n(a, na) && so::match_n(b, nb) && objs.any([&](const fact::obj& o) {
          return o.name != na && o.name != nb && !o.def.is(at::norm, 3) && o.def != so::zahl();
        })) {
      reaction(8008, {}, "p0", "norm", {});
      return true;
    }
    if (!contains(sought, a)) {
      reaction(8015, {a}, "p1", "norm", {});
      return true;
    }
    if (!contains(sought, b)) {
      reaction(8015, {b}, "p1", "norm", {});
      return true;
    }
  }
  const fact::obj* step = objs.find_named(name, [](const fact::obj&) { return true; });
  const Term object = so::n(name);
  if (step && is_point_value(step->val) && !contains(sought, object)) {
    reaction(8015, {object}, "p1", "nil", {});
    return true;
  }
  // Without its unit no figure has the task's size: until the unit comes,
  // only its two points and numbers may stand. Any other step goes, and the
  // points stay for the unit.
  if (!def.is(at::norm, 3) && !unit_drawn() && !(step && is_number(*step)) &&
      !(contains(sought, object) && unit_point_before_unit(name, def))) {
    refuse_before_unit();
    return true;
  }
  // The two points of the unit may be placed before it: until the unit
  // comes, nothing tells them from its points, and a unit made later on
  // them is judged as one typed first.
  if (contains(sought, object) && unit_point_before_unit(name, def)) return false;
  const Term expanded = decterm(def);
  const int degrees = degrFreed();
  const auto rule = katRegel(expanded);
  // A sought point of an operation that the task does not admit would stand
  // unjudged in the solution; any other such step stays without a word.
  if (contains(sought, object)) {
    if (const auto refused = refused_operation(expanded, rule)) {
      refuse_operation(object, rule ? *rule : *refused, *refused);
      return true;
    }
  }
  if (!rule || !zugel(*rule)) return false;
  // A point is known by its name with its definition, a line or circle by
  // its definition alone: a copy draws the same locus.
  const RightOnce once(step && is_point_value(step->val) ? so::equ(object, expanded) : expanded);
  pruefe_kschr(object, expanded, *rule, sought, present, degrees);
  return true;
}

namespace {

// In the construction-tutor mode with a construction task loaded.
bool judging() {
  auto& f = facts();
  const auto* tm = f.session.tutmodus.get();
  if (!tm || tm->m != 1) return false;
  if (f.picture.aufg.empty()) return false;
  const auto* ft = f.config.filetype.get();
  return ft && ft->ext == ".KON";
}

bool is_task_point(const std::string& name) {
  const Term point = so::n(name);
  return prover::configuration_facts().punkt2.any([&](const fact::punkt2& p) { return p.point == point; });
}

// A locus with a side that holds no sought point on the task figure's side
// but one on the other.
bool locus_on_other_side(const Term& expanded, const std::vector<Term>& sought, const std::vector<Term>& present) {
  if (!has_side(expanded) || !katort(expanded)) return false;
  if (!ortvon_all(expanded, sought, present).empty()) return false;
  const MirroredTask other(true);
  return !ortvon_all(expanded, sought, present).empty();
}

// The judgement works on the side of the student's figure: that of the
// drawn points with the step's own point NAME, or, while they lie on one
// line, the side that a drawn locus fixed, else the side on which the
// step's locus (of definition DEF) holds a sought point. True when that side
// is the task figure's mirrored.
bool student_side_mirrored(const std::string& name, const Term& def, const KZustand& z) {
  std::vector<Term> points = z.present;
  const fact::obj* made = facts().picture.obj.find_named(name, [](const fact::obj& o) { return is_point_value(o.val); });
  if (made) points.push_back(so::n(name));
  Side side = student_side(points);
  if (side == Side::unknown) side = drawn_loci_side(name);
  return side == Side::mirrored || (side == Side::unknown && locus_on_other_side(decterm(def), z.sought, z.present));
}

// A point that the help's last level had the student place is the help's
// step, recorded with its "h3" when the help started it: it is not judged.
// Only a free point that stands where the task figure built on it cannot
// meet the givens goes, with the note that it must stand elsewhere, and the
// help has it placed anew.
constexpr int kFreeElsewhere = 8049, kPlaceThePoint = 1202;
bool help_pick_placed(const StepObject& step) {
  if (step.def != so::punkt()) return true;
  const KZustand z = get_kzustand(step.name);
  const Term point = so::n(step.name);
  bool elsewhere = false;
  {
    const MirroredTask on_student_side(student_side_mirrored(step.name, step.def, z));
    elsewhere = breaks_a_given(point, z.present);
  }
  if (!elsewhere) return true;
  nachricht(kFreeElsewhere, 0, "", {point}, BoxIcon::warning);
  dellast();
  set_help_pick(step.name);
  anweisung(kPlaceThePoint, {point});
  if (!konhelp::start_picking(step.name, so::punkt())) (void)consume_help_pick();
  return true;
}

}  // namespace

bool pruefe_kschritt(const std::optional<StepObject>& step) {
  auto& f = facts();
  const auto* tm = f.session.tutmodus.get();
  if (!tm || tm->m != 1) return true;
  if (f.picture.aufg.empty()) return true;
  // The help's own unit step: its judgement only takes the flag away.
  if (consume_stop_pruefe()) return true;
  const auto pick = consume_help_pick();
  if (!judging()) return true;
  if (!step) return false;
  if (pick && *pick == step->name) return help_pick_placed(*step);
  const KZustand z = get_kzustand(step->name);
  const MirroredTask on_student_side(student_side_mirrored(step->name, step->def, z));
  if (!prkschr(step->name, step->def, z.sought, z.present)) return false;
  // The next help request starts afresh.
  clear_conhelp_facts();
  return true;
}

bool pruefe_kschritt() { return pruefe_kschritt(last_object()); }

bool pruefe_makro() {
  if (!judging()) return true;
  const auto& steps = facts().picture.kschr;
  if (steps.empty()) return true;
  const fact::kschr call = steps[steps.size() - 1];
  // Before the unit a call goes whatever it made, but for numbers alone.
  if (!unit_drawn() && std::any_of(call.names.begin(), call.names.end(), [](const std::string& name) {
        const fact::obj* o = facts().picture.obj.find_named(name, [](const fact::obj&) { return true; });
        return o && !is_number(*o);
      })) {
    refuse_before_unit();
    clear_conhelp_facts();
    return true;
  }
  auto& records = tasks::tutorstep_facts().k_student;
  const std::size_t first_record = records.size();
  const std::vector<fact::k_right> right_before = tasks::tutorstep_facts().k_right.all();
  bool judged = false;
  for (const std::string& name : call.names) {
    const std::size_t own_records = records.size();
    // The call's other objects help to build its points.
    if (!is_task_point(name)) continue;
    const fact::obj* o = facts().picture.obj.find_named(name, [](const fact::obj&) { return true; });
    if (!o || !is_point_value(o->val)) continue;
    const StepObject point{name, o->def};
    const KZustand z = get_kzustand(name);
    const MirroredTask on_student_side(student_side_mirrored(name, point.def, z));
    // The loci the point is built on were drawn inside the call, unjudged:
    // the expert knows them as it would have known them drawn.
    const Term expanded = decterm(point.def);
    Term x, y;
    std::vector<Term> loci;
    if (so::match_schnp(expanded, x, y)) loci = {x, y};
    else if (so::match_pt(expanded, x, y) || so::match_punktauf(expanded, x)) loci = {x};
    for (const Term& locus : loci)
      if (katort(locus)) (void)ortvon_all(locus, z.sought, z.present);
    if (prkschr(point.name, point.def, z.sought, z.present)) judged = true;
    // A wrong point took the whole call with it, and the points judged
    // before it, gone with the call, count for nothing: their records go.
    if (!facts().picture.kschr.any([&](const fact::kschr& k) { return k == call; })) {
      std::vector<fact::k_student> kept = records.all();
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(first_record),
                 kept.begin() + static_cast<std::ptrdiff_t>(own_records));
      records.clear();
      for (fact::k_student& r : kept) records.add(std::move(r));
      auto& right = tasks::tutorstep_facts().k_right;
      right.clear();
      for (const fact::k_right& r : right_before) right.add(r);
      break;
    }
  }
  if (judged) clear_conhelp_facts();
  return true;
}

void install() {
  construct_hooks().pruefe_kschritt = [](const std::optional<StepObject>& step) { (void)pruefe_kschritt(step); };
  construct_hooks().pruefe_makro = [] { (void)pruefe_makro(); };
  // A given the teacher enters is measured on the task figure as the student's
  // figure is, its lengths and angles to the measure of the sizes the student
  // types.
  task_hooks().given_met = [](const Term& given) -> std::optional<bool> {
    switch (measure_given_on_figure(given, true)) {
      case GivenVerdict::met: return true;
      case GivenVerdict::missed: return false;
      case GivenVerdict::no_measure: break;
    }
    return std::nullopt;
  };
}

}  // namespace contutor::kontutor
