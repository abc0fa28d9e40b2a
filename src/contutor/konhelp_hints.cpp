// The levels of the construction help, the choice of its goal point and the
// help command behind F1.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/facts.h"
#include "conexpert/expert_state.h"
#include "conexpert/kexpert.h"
#include "conexpert/kidentity.h"
#include "conexpert/kloci.h"
#include "conexpert/kmethod.h"
#include "contutor/kgivens.h"
#include "contutor/konhelp.h"
#include "contutor/kside.h"
#include "contutor/kstate.h"
#include "kernel/dialogs.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/msgboxes.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
#include "kernel/transf.h"
#include "kernel/segcross.h"
#include "workspace/drawing.h"
#include "workspace/wshooks.h"
#include "tasks/tables.h"
#include "prover/cfgindex.h"
#include "prover/tables.h"
#include "construct/conhooks.h"
#include "contutor/tables.h"
#include "tasks/taskhooks.h"

namespace contutor::konhelp {

namespace {

// Message numbers of the help.
constexpr int kUnitHint = 8101, kNothingLeft = 8105, kTooManyPoints = 8106, kFreePoint = 8110;
constexpr int kOnFigure = 8120, kOnFigureHint = 8122;
constexpr int kMidpoint = 8130, kMidpointUse = 8132, kReflection = 8140, kReflectionUse = 8142;
constexpr int kOnRay = 8150, kOnRayUse = 8152;
constexpr int kIntersect = 8170, kIntersectFirst = 8171, kBothDrawn = 8172, kBothDrawnUse = 8173;
constexpr int kOneDrawn = 8174, kOneDrawnUse = 8175, kDeadEnd = 8180, kLastHelp = 8190;
// The help cannot make its step: one that would miss the task with the drawn
// points, or one it cannot make at all.
constexpr int kWouldMissTask = 8042, kCannotMake = 8044;

void record(const std::string& kind, const std::string& code) { tasks::record_step(fact::k_student{kind, {code}, {}}); }

// One hint: the record, the next level in khelp, then the box, whose "?"
// asks for that level at once.
bool hint(const std::string& kind, const std::string& code, int next, const std::vector<Term>& items, int no,
          const char* title_key, const std::vector<Term>& objects) {
  record(kind, code);
  assertkhelp(next, items);
  (void)nachricht(no, -1, title_key, objects, BoxIcon::question);
  return true;
}

// The first object whose definition is the same locus as L.
const fact::obj* drawn_locus(const Term& l) {
  return facts().picture.obj.find([&](const fact::obj& o) { return idOrt(l, o.def); });
}

// The crossing of L1 and L2 taken in this order meets the task's givens for
// the point P with the drawn points.
bool crossing_of_task(const Term& p, const Term& l1, const Term& l2) {
  const fact::obj* o1 = drawn_locus(l1);
  const fact::obj* o2 = drawn_locus(l2);
  if (!o1 || !o2) return false;
  const auto crossing = existschnp(o1->val, o2->val);
  return crossing && crossing->is(at::p) && kontutor::meets_givens_at(p, *crossing, get_kzustand().present);
}

// The point P of the step P = C, as the help would make it, meets the task's
// givens with the drawn points: the crossing of two drawn loci in either
// order, a midpoint, a reflection, a point along a ray. Other steps make a
// locus or start a picking dialogue.
bool makes_task_point(const Term& p, const Term& c, bool intersection) {
  Term l1, l2, a, b;
  if (!intersection && !so::is_n(p)) return true;
  if (intersection && so::match_schnp(c, l1, l2) && drawn_locus(l1) && drawn_locus(l2))
    return crossing_of_task(p, l1, l2) || crossing_of_task(p, l2, l1);
  if (so::match_mp(c, a, b) || so::match_ps(c, a, b) || so::match_pt(c, a, b)) {
    const auto at = transform(c);
    return at && at->is(at::p) && kontutor::meets_givens_at(p, *at, get_kzustand().present);
  }
  return true;
}

// The help's last level makes a step of these forms: a unit, a point step of
// a free point, a point on an object, a midpoint, a reflection, a point on a
// ray or a crossing, and a bare locus.
bool has_maker(const Term& step) {
  if (step.is(at::norm, 3) || katort(step)) return true;
  Term p, c;
  if (!so::match_equ(step, p, c) || !so::is_n(p)) return false;
  return c == so::punkt() || c.is(at::punktauf, 1) || c.is(at::mp, 2) || c.is(at::ps, 2) || c.is(at::pt, 2) ||
         c.is(at::schnp, 2);
}

// The help can make nothing here: one note NO, and no help in progress; the
// step is not proposed again until the student's next judged step.
bool cannot_make(const Term& step, int no = kCannotMake) {
  remove_khelp();
  conhelp_facts().unmakeable.add({step, no});
  (void)nachricht(no, 0, "", {}, BoxIcon::information);
  return true;
}

}  // namespace

std::optional<GivenLocus> einort_geg(const Term& l1, const Term& l2) {
  if (drawn_locus(l1)) return GivenLocus{l1, l2};
  if (drawn_locus(l2)) return GivenLocus{l2, l1};
  return std::nullopt;
}

// ---- Hints ---------------------------------------------------------------------------

bool khilfe(int level, const Term& m) {
  Term p, c, f, a, b, l1, l2;
  const bool point_step = so::match_equ(m, p, c);
  const std::vector<Term> self{m};
  if (point_step && c == so::punkt() && level == 1) return hint("punkt", "h1", 2, self, kFreePoint, "help_1", {p});
  if (point_step && so::match_punktauf(c, f)) {
    if (level == 1) return hint("punktauf", "h1", 2, self, kOnFigureHint, "help_1", {p});
    if (level == 2) {
      const auto word = katRegel(f);
      if (!word) return false;
      return hint(*word, "h2", 3, self, kOnFigure, "help_1", {p, f});
    }
  }
  if (point_step && so::match_mp(c, a, b)) {
    if (level == 1) return hint("mp", "h1", 2, self, kMidpoint, "help_1", {p});
    if (level == 2) return hint("mp", "h2", 3, self, kMidpointUse, "help_2", {p, a, b});
  }
  if (point_step && so::match_ps(c, a, b)) {
    if (level == 1) return hint("ps", "h1", 2, self, kReflection, "help_1", {p});
    if (level == 2) return hint("ps", "h2", 3, self, kReflectionUse, "help_2", {p, a, b});
  }
  if (point_step && so::match_pt(c, a, b)) {
    if (level == 1) return hint("pt", "h1", 2, self, kOnRay, "help_1", {p});
    if (level == 2) {
      const auto word = katRegel(a);
      if (!word) return false;
      return hint(*word, "h2", 3, self, kOnRayUse, "help_2", {p, b, a});
    }
  }
  const bool intersection = point_step && so::match_schnp(c, l1, l2);
  if (intersection && (level == 1 || level == 2)) {
    if (drawn_locus(l1) && drawn_locus(l2)) {
      if (level == 1) return hint("schnp", "h1", 2, self, kBothDrawn, "help_2", {p});
      return hint("schnp", "h2", 3, self, kBothDrawnUse, "help_2", {p, l1, l2});
    }
    if (const auto g = einort_geg(l1, l2)) {
      const auto word = katRegel(g->other);
      if (!word) return false;
      if (level == 1) return hint(*word, "h1", 2, self, kOneDrawn, "help_2", {p, g->given});
      return hint(*word, "h2", 3, {g->other}, kOneDrawnUse, "help_2", {p, g->given, g->other});
    }
    if (level == 1) return hint("schnp", "h1", 2, self, kIntersect, "help_1", {p});
    const auto word = katRegel(l1);
    if (!word) return false;
    return hint(*word, "h2", 3, {l1}, kIntersectFirst, "help_1", {p, l1});
  }
  if (level == 1 && !(point_step && c == so::punkt())) {
    // A step of a form the hints do not know: its text, with a beep.
    const std::string text = term_string(m);
    ui_tone(1000, 500);
    ui_note(text);
    assertkhelp(2, self);
    return true;
  }
  // The last level. Two drawn loci may meet twice: the help cuts them in the
  // order whose crossing is the task's point.
  Term step = m;
  if (intersection && drawn_locus(l1) && drawn_locus(l2) && !crossing_of_task(p, l1, l2) &&
      crossing_of_task(p, l2, l1)) {
    std::swap(l1, l2);
    step = so::equ(p, so::schnp(l1, l2));
  }
  // A point that would miss the task with the drawn points is not made: the
  // help says so once and starts afresh at the next request.
  if (!has_maker(step)) return cannot_make(m);
  if (!makes_task_point(p, c, intersection)) return cannot_make(m, kWouldMissTask);
  (void)nachricht(kLastHelp, 0, "last_help", {step}, BoxIcon::question);
  set_last_help();
  std::string name, word;
  if (intersection && so::match_n(p, name)) {
    const fact::obj* o1 = drawn_locus(l1);
    const fact::obj* o2 = drawn_locus(l2);
    // The crossing of the two drawn objects it measured, in that order.
    if (o1 && o2 && construction_word("schnp", word)) {
      if (!ist3(name + " = " + o1->name + word + o2->name, name, so::schnp(so::n(o1->name), so::n(o2->name))))
        return false;
      record("schnp", "h3");
      remove_khelp();
      return true;
    }
  }
  if (!exeschr(intersection ? l1 : step)) return cannot_make(m);
  remove_khelp();
  return true;
}

bool khilfe_b(int level, const std::vector<Term>& u) {
  if (level == 1) {
    record("norm", "h1");
    assertkhelp(2, u);
    (void)nachricht(kUnitHint, -1, "help_1", {}, BoxIcon::question);
    return true;
  }
  if (level != 2) return false;
  const std::vector<std::string> texts = termlist_slist(u);
  const auto answer = wahlbox(1, 1, 1, 10, 30, 80, transl("last_help"), "", texts);
  if (!answer || answer->empty()) return false;
  set_last_help();
  const auto chosen = coitem(answer->front(), texts, u);
  if (!chosen) return false;
  if (!exeschr(*chosen)) return false;
  remove_khelp();
  return true;
}

// ---- Method tests and the goal-point choice ----------------------------------------------

std::vector<Term> ist_meth1(const std::vector<Term>& sought, int limit, int degrees) {
  std::vector<Term> out;
  teilliste_k<Term>(sought, 2, [&](const std::vector<Term>& pair) {
    if (deadend_pair(pair[0], pair[1])) return true;
    const auto m = methode(pair, {});
    if (m && degrees + m->degrees <= limit) out.push_back(m->term);
    return true;
  });
  return out;
}

namespace {

// The unit steps of ist_meth1 over POINTS that lie on every one of the DRAWN
// points, in its order, found from the pairs that hold the drawn points
// alone: none when no such pair gives a unit (or more than two points are
// drawn, or a drawn point is no point of POINTS), and then the caller offers
// the whole list.
std::vector<Term> units_on_drawn(const std::vector<Term>& points, const std::vector<Term>& drawn, int limit) {
  std::vector<Term> d;
  for (const Term& p : drawn)
    if (std::find(d.begin(), d.end(), p) == d.end()) d.push_back(p);
  if (d.empty() || d.size() > 2) return {};
  std::vector<std::size_t> at;  // the positions holding a drawn point, ascending
  for (std::size_t i = 0; i < points.size(); ++i)
    if (std::find(d.begin(), d.end(), points[i]) != d.end()) at.push_back(i);
  auto holds_drawn = [&](const Term& a, const Term& b) {
    return std::all_of(d.begin(), d.end(), [&](const Term& p) { return p == a || p == b; });
  };
  std::vector<Term> out;
  auto take = [&](std::size_t i, std::size_t j) {
    if (deadend_pair(points[i], points[j])) return;
    const auto m = methode({points[i], points[j]}, {});
    if (m && m->degrees <= limit && holds_drawn(m->term[0], m->term[1])) out.push_back(m->term);
  };
  // The pairs (I, J), I before J, in the order of the sub-lists: with one
  // drawn point, every pair holding it; with two, the pairs of the one and
  // the other.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const bool drawn_i = std::binary_search(at.begin(), at.end(), i);
    if (d.size() == 1 && drawn_i) {
      for (std::size_t j = i + 1; j < points.size(); ++j) take(i, j);
      continue;
    }
    if (d.size() == 2 && !drawn_i) continue;
    for (std::size_t j : at)
      if (j > i && holds_drawn(points[i], points[j])) take(i, j);
  }
  return out;
}

// ist_meth1 over POINTS from the pairs that can have a unit at all: with no
// point known, a pair's length is computable only from a line of the table
// whose statement is the segment between the pair's points (the identity of
// segments: the same two points, in either order, two names of one place one
// point). Those pairs are taken in the order of the sub-lists, as ist_meth1
// takes every pair; the others give no method and leave nothing behind.
std::vector<Term> units_from_lengths(const std::vector<Term>& points, int limit) {
  std::vector<Term> out;
  if (!zugel("norm")) return out;
  const bool shared = prover::cfgindex::shared_places();
  auto point_key = [&](const Term& p) { return shared ? prover::cfgindex::figure_name(p) : p; };
  // The positions of each point that a segment of the table names: the
  // others are in no pair that can have a unit.
  std::unordered_map<Term, std::vector<std::size_t>, TermHash> at;
  const auto& lines = facts().picture.zeile;
  for (const auto& line : lines)
    if (line.statement.is(at::s, 2)) {
      at.try_emplace(point_key(line.statement[0]));
      at.try_emplace(point_key(line.statement[1]));
    }
  if (at.empty()) return out;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (const auto p = at.find(point_key(points[i])); p != at.end()) p->second.push_back(i);
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (const auto& line : lines) {
    if (!line.statement.is(at::s, 2)) continue;
    const auto a = at.find(point_key(line.statement[0])), b = at.find(point_key(line.statement[1]));
    for (std::size_t i : a->second)
      for (std::size_t j : b->second)
        if (i != j) pairs.emplace_back(std::min(i, j), std::max(i, j));
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  for (const auto& [i, j] : pairs) {
    if (deadend_pair(points[i], points[j])) continue;
    const auto m = methode({points[i], points[j]}, {});
    if (m && m->degrees <= limit) out.push_back(m->term);
  }
  return out;
}

}  // namespace

std::vector<Term> unit_offer(const std::vector<Term>& points, const std::vector<Term>& drawn, int limit) {
  if (points.size() < 2) return {};
  if (!plain_locus_walk())
    if (std::vector<Term> on_drawn = units_on_drawn(points, drawn, limit); !on_drawn.empty()) return on_drawn;
  std::vector<Term> first = plain_locus_walk() ? ist_meth1(points, limit, 0) : units_from_lengths(points, limit);
  std::vector<Term> on_drawn;
  for (const Term& u : first)
    if (std::all_of(drawn.begin(), drawn.end(), [&](const Term& p) { return p == u[0] || p == u[1]; }))
      on_drawn.push_back(u);
  return on_drawn.empty() ? first : on_drawn;
}

std::vector<Term> ist_meth2(const std::vector<Term>& sought, const std::vector<Term>& present, int limit,
                            int degrees) {
  std::vector<Term> out;
  for (const Term& p : sought) {
    const auto m = methode({p}, present);
    if (m && degrees + m->degrees <= limit) out.push_back(m->term);
  }
  return out;
}

std::optional<std::vector<Term>> terml_punkte(const std::vector<Term>& steps) {
  std::vector<Term> out;
  for (const Term& s : steps) {
    Term p, c;
    if (!so::match_equ(s, p, c)) return std::nullopt;
    out.push_back(p);
  }
  return out;
}

bool punktwahl(const std::vector<Term>& methods) {
  if (methods.empty()) {
    if (const fact::obj* unit = facts().picture.obj.find([](const fact::obj& o) { return o.def.is(at::norm, 3); })) {
      add_deadend(unit->def);
      (void)delall();
      (void)nachricht(kDeadEnd, -1, "", {}, BoxIcon::question);
      return true;
    }
  }
  if (methods.size() == 1) return khilfe(1, methods.front());
  const auto points = terml_punkte(methods);
  if (!points) return false;
  const std::vector<std::string> names = termlist_slist(*points);
  const auto answer = wahlbox(1, 1, 1, 10, 30, 80, transl("goal_point"), "", names);
  if (!answer || answer->empty()) return false;
  const auto chosen = coitem(answer->front(), names, methods);
  if (!chosen) return false;
  return khilfe(1, *chosen);
}

// ---- The help command ------------------------------------------------------------------

bool k_hilfe() {
  const KZustand z = get_kzustand();
  // The help proposes its loci on the side of the student's drawn points.
  kontutor::Side side = kontutor::student_side(z.present);
  if (side == kontutor::Side::unknown) side = kontutor::drawn_loci_side("");
  const kontutor::MirroredTask on_student_side(side == kontutor::Side::mirrored);
  if (z.sought.empty()) {  // the sought points are those not yet present
    (void)nachricht(kNothingLeft, 0, "", {}, BoxIcon::information);
    return true;
  }
  // The method choice grows about with the square of the known points: past
  // the bound a press gives a note instead, changing and recording nothing.
  if (z.present.size() > kMaxKnownPoints) {
    (void)nachricht(kTooManyPoints, 0, "", {});
    return true;
  }
  const int limit = ensure_taskdegree();
  if (const auto running = current_khelp()) {
    if (!running->items.empty() && running->items.front().is(at::norm, 3))
      return khilfe_b(running->level, running->items);
    if (running->items.size() == 1) return khilfe(running->level, running->items.front());
  }
  // Without a unit nothing but its two points and numbers stands: the unit
  // comes first, on the points drawn for it when it can.
  if (!facts().picture.obj.any([](const fact::obj& o) { return o.def.is(at::norm, 3); })) {
    std::vector<Term> points;
    for (const auto& p : prover::configuration_facts().punkt2) points.push_back(p.point);
    const std::vector<Term> first = unit_offer(points, z.present, limit);
    if (!first.empty()) return khilfe_b(any_deadend() ? 2 : 1, first);
  }
  remove_deadends();
  // The steps the help could not make stay out; with none other left, it
  // says so again, as it said it last, recording nothing.
  std::vector<Term> methods = ist_meth2(z.sought, z.present, limit, degrFreed());
  for (Term& m : methods) m = task_numbers_as_values(m);
  const bool any = !methods.empty();
  const auto& unmakeable = conhelp_facts().unmakeable;
  std::erase_if(methods, [&](const Term& m) {
    return unmakeable.any([&](const fact::unmakeable& u) { return u.t == m; });
  });
  if (any && methods.empty()) {
    const int no = unmakeable.empty() ? kCannotMake : unmakeable[unmakeable.size() - 1].no;
    (void)nachricht(no, 0, "", {}, BoxIcon::information);
    return true;
  }
  return punktwahl(methods);
}

bool k_hilfe_command() {
  bool done = false;
  if (!run_abandonable([&] { done = k_hilfe(); })) return false;
  return done;
}

void install() {
  workspace_hooks().k_hilfe = [] { return k_hilfe_command(); };
  // A task shown starts with neither the help's state nor the loci found for
  // the points of the task before: its points may bear the same names.
  task_hooks().clear_construction_help = [] {
    conhelp_facts().clear();
    clear_locus_facts();
  };
  construct_hooks().typed_step_abandoned = [] {
    conhelp_facts().stop_pruefe.clear();
    conhelp_facts().help_pick.clear();
  };
}

}  // namespace contutor::konhelp
