// The classification of a construction step and the recognition of loci in
// it: which answer a step gets, by the form of its expanded definition.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

#include "common/facts.h"
#include "conexpert/expert_state.h"
#include "conexpert/kidentity.h"
#include "conexpert/kloci.h"
#include "conexpert/kmethod.h"
#include "contutor/kgivens.h"
#include "contutor/kontutor.h"
#include "contutor/kplace.h"
#include "kernel/termtext.h"
#include "kernel/transf.h"
#include "prover/cfgindex.h"
#include "prover/figtests.h"
#include "prover/tables.h"
#include "conexpert/tables.h"
#include "tasks/tables.h"

namespace contutor::kontutor {

namespace {

bool contains(const std::vector<Term>& list, const Term& t) {
  return std::find(list.begin(), list.end(), t) != list.end();
}

// The segment s(X, Y) that an object of this definition shows: a segment, or
// the unit of length, drawn from its first point to its second.
std::optional<Term> shown_segment(const Term& def) {
  Term x, y, len;
  if (so::match_s(def, x, y)) return def;
  if (so::match_norm(def, x, y, len)) return so::s(x, y);
  return std::nullopt;
}

}  // namespace

// ---- Loci of a step -------------------------------------------------------------------

bool istort(const Term& point, const Term& locus, const std::vector<Term>& present) {
  if (has_locus(point, locus)) return true;
  Term a, b;
  if (so::match_g(locus, a, b) && prover::kol({point, a, b})) return true;
  bool same = false;
  geomOrt(point, present, [&](const Term& o) { return same = idOrt(locus, o); });
  if (!same) return false;
  const auto rule = katRegel(locus);
  if (!rule) return false;
  const RightOnce once(locus);
  reaction(8020, {point, locus}, "r", *rule, {});
  return true;
}

std::optional<LocusVerdict> f_ort(const std::vector<Term>& present, const Term& point, const Term& locus) {
  Term a, b, c;
  auto verdict = [](int no, Term object, const char* code,
                    const std::optional<Computed>& found) -> std::optional<LocusVerdict> {
    if (!found) return std::nullopt;
    return LocusVerdict{no, std::move(object), code, found->chain};
  };
  if (so::match_kr(locus, a, b)) {
    Term d = so::s(point, a);
    return verdict(8034, d, "m3", berbar(present, d));
  }
  Term ray;
  if (so::match_hg(locus, ray, c) && so::match_h(ray, a, b)) {
    Term angle = so::w(point, a, b);
    return verdict(8035, angle, "m4", berbar(present, angle));
  }
  // An arc holds the point of the task only on its own side of its segment.
  if (so::match_fasskr(locus, a, b, c) && prover::ltripel(a, b, point)) {
    Term angle = so::w(a, point, b);
    return verdict(8035, angle, "m4", berbar(present, angle));
  }
  if (so::match_paral(locus, a, b, c)) {
    // The distance shows in the short form of relations, "abst(X,AB)": the
    // construction words have no form for it.
    const Term line = so::g(a, b);
    const auto found = berbarabst(present, point, line);
    if (!found) return std::nullopt;
    return verdict(8036, so::n(rel_string(so::abst(point, line))), "m5", found);
  }
  return std::nullopt;
}

std::optional<Term> exist_zweiterort(const Term& point, const Term& locus, const std::vector<Term>& present) {
  std::optional<Term> other;
  geomOrt(point, present, [&](const Term& o) {
    if (unvertraegl(point, locus, o)) return false;
    other = o;
    return true;
  });
  return other;
}

// ---- Classification of a step -----------------------------------------------------------

std::optional<Term> anfp(const Term& ray) { return ray_start(ray); }

namespace {

// A point that misses a given with the drawn points, or lands on a drawn
// point, is not where the task wants it, whatever made it.
constexpr int kOffTheTask = 8041, kCannotTell = 8043;
// A free point where the task figure built on it cannot meet the givens.
constexpr int kFreeElsewhere = 8049;
bool off_the_task(const Term& p, const std::vector<Term>& present) {
  return measure_point(p, present) == PointVerdict::missed;
}

// A unit of length: right when the task gives AB that length, however the
// student writes its value.
void judge_norm(const Term& unit, const Term& a, const Term& b, const Term& len, const std::vector<Term>& present) {
  const Term ab = so::s(a, b);
  const auto found = berbar(present, ab);
  if (found && idgroesse(len, found->value))
    reaction(8012, {unit}, "r", "norm", found->chain);
  else if (found)
    reaction(8009, {ab, len}, "m1", "norm", {});
  else
    reaction(8011, {ab}, "p10", "norm", {});
}

// The drawn object is a locus of sought points the expert knows it for: each
// of them records it, and the first matching proposal gives the rules.
bool judge_locus_of_sought(const Term& expanded, const std::string& rule, const std::vector<Term>& sought,
                           const std::vector<Term>& present) {
  const std::vector<Term> points = ortvon_all(expanded, sought, present);
  if (points.empty()) return false;
  const fact::ort_kompl* match =
      contutor::locus_facts().ort_kompl.find([&](const fact::ort_kompl& o) { return idOrt(expanded, o.locus_); });
  if (!match) return false;
  reaction(8020, {so::strl(termlist_slist(points)), expanded}, "r", rule, match->names);
  return true;
}

// The drawn line, ray or circle is one of the task figure's own, drawn as
// that figure defines it: once every point of the task stands, there is
// nothing to judge, and it stays without a word.
bool task_figure_locus(const Term& expanded) {
  const std::vector<Term> loci = task_figure_loci();
  return std::any_of(loci.begin(), loci.end(), [&](const Term& l) { return idOrt(expanded, l); });
}

void judge_pt(const Term& p, const Term& ray, const Term& len, const std::vector<Term>& present) {
  if (istort(p, ray, present)) {
    if (const auto start = anfp(ray)) {
      if (const auto found = berbar(present, so::s(*start, p))) {
        if (idgroesse(len, found->value) && off_the_task(p, present))
          reaction(kOffTheTask, {p}, "p7", "pt", {});
        else if (idgroesse(len, found->value))
          reaction(8013, {p, len, ray}, "r", "pt", found->chain);
        else
          reaction(8014, {p, ray}, "m2", "pt", {});
        return;
      }
    }
  }
  reaction(8022, {p, ray}, "p7", "pt", {});
}

// The rule name of an intersected object that the task does not admit.
std::optional<std::string> refused(const Term& object) {
  const auto k = katRegel(object);
  if (k && !zugel(*k)) return k;
  return std::nullopt;
}

// Where a crossing lands that the tutor cannot take as one of two loci of
// its point P: the task figure placed on the drawn points may fix P's place
// (kplace.h), and then the crossing is P on that place, every given about
// P met, and not P elsewhere; where the drawn points do not fix it yet, the
// tutor cannot tell. Without a task figure to place, only the loci judge.
enum class Landing { on_place, elsewhere, unplaced, no_figure };
Landing landing(const Term& p, const std::vector<Term>& present) {
  const auto place = task_place_on_drawing(p);
  std::string name;
  const auto here = so::match_n(p, name) ? obj_value(name, at::p) : std::nullopt;
  double x = 0, y = 0;
  if (!place || !here || !ao::match_p(*here, x, y)) return Landing::no_figure;
  if (!place->fixed) return Landing::unplaced;
  if (std::hypot(x - place->x, y - place->y) > kGivenTolerance) return Landing::elsewhere;
  switch (measure_point(p, present)) {
    case PointVerdict::met: return Landing::on_place;
    case PointVerdict::missed: return Landing::elsewhere;
    case PointVerdict::unmeasured: break;
  }
  return Landing::unplaced;
}

void judge_schnp(const Term& p, const Term& g1, const Term& g2, const std::vector<Term>& present) {
  auto refused_note = [](const std::string& rule) {
    std::cout << rule << " ist nicht zugelassen" << std::flush;
  };
  if (const auto k = refused(g1)) return refused_note(*k);
  if (const auto k = refused(g2)) return refused_note(*k);
  // A locus written into the cut, one of a procedure's cut or one the help
  // drew was never judged on its own: the expert knows it for P as it would
  // have known it drawn by name, without a word or a record.
  for (const Term& g : {g1, g2})
    if (katort(g) && !has_locus(p, g)) (void)ortvon_all(g, {p}, present);
  // The expert knows no line through two points as a locus: a line through
  // two points of the task counts as one when the task's rows put P on it, as
  // two such lines do together; the segment itself (or the unit drawn as one)
  // counts as its line when the task puts P between its ends. A line through
  // a point that the task does not have, or a segment between such points,
  // tells nothing.
  enum class Line { holds_p, misses_p, unknown, none };
  auto task_point = [](const Term& x) { return prover::cfgindex::has_position(x); };
  auto line_of_p = [&](const Term& line) {
    Term x, y;
    if (const auto segment = shown_segment(line); segment && so::match_s(*segment, x, y)) {
      if (!task_point(x) || !task_point(y)) return Line::unknown;
      return prover::zw(x, p, y) ? Line::holds_p : Line::misses_p;
    }
    if (!so::match_g(line, x, y)) return Line::none;
    if (!task_point(x) || !task_point(y)) return Line::unknown;
    return prover::kol({p, x, y}) ? Line::holds_p : Line::misses_p;
  };
  // The expert proposes no perpendicular bisector of X and Y for a point
  // between them; cut with a line that holds P, it counts as a locus of P
  // all the same when the task proves P as far from X as from Y.
  auto locus_with_line = [&](const Term& locus) {
    Term x, y;
    return has_locus(p, locus) || (so::match_ms(locus, x, y) && bewbar(so::kgr(so::s(p, x), so::s(p, y))));
  };
  const Line l1 = line_of_p(g1), l2 = line_of_p(g2);
  const bool loci = (locus_with_line(g1) && l2 == Line::holds_p) || (l1 == Line::holds_p && locus_with_line(g2)) ||
                    (l1 == Line::holds_p && l2 == Line::holds_p) || (has_locus(p, g1) && has_locus(p, g2));
  // A line that tells nothing beside a locus, or beside another such line:
  // the tutor says that it cannot tell, and the step counts neither way.
  const bool known1 = l1 == Line::holds_p || locus_with_line(g1), known2 = l2 == Line::holds_p || locus_with_line(g2);
  if (!loci) {
    switch (landing(p, present)) {
      case Landing::on_place:
        return reaction(8032, {p, g1, g2}, "r", "schnp", {});
      case Landing::elsewhere:
        return reaction(8033, {p, g1, g2}, "p6", "schnp", {});
      case Landing::unplaced:
      case Landing::no_figure:
        break;
    }
    if ((l1 == Line::unknown && (known2 || l2 == Line::unknown)) || (l2 == Line::unknown && known1))
      return reaction(kCannotTell, {p, g1, g2}, "u", "schnp", {});
    if (landing(p, present) == Landing::no_figure) return reaction(8033, {p, g1, g2}, "p6", "schnp", {});
    return reaction(8040, {p, g1, g2}, "u", "schnp", {});
  }
  // Two loci may meet twice: the crossing taken must be the task's point.
  switch (measure_point(p, present)) {
    case PointVerdict::met:
      return reaction(8032, {p, g1, g2}, "r", "schnp", {});
    case PointVerdict::missed:
      return reaction(8033, {p, g1, g2}, "p6", "schnp", {});
    case PointVerdict::unmeasured:
      break;
  }
  // A given ties the point to the drawn points without a measure here. Where
  // the loci meet once, or the other crossing misses a measured given, the
  // crossing is the task's point all the same; else that given alone would
  // tell the crossings apart, and the tutor says that it cannot.
  std::string name;
  const auto here = so::match_n(p, name) ? obj_value(name, at::p) : std::nullopt;
  const auto other = transform(so::schnp(g2, g1));
  double hx = 0, hy = 0, ox = 0, oy = 0;
  const bool apart = here && other && ao::match_p(*here, hx, hy) && ao::match_p(*other, ox, oy) &&
                     std::hypot(ox - hx, oy - hy) > kGivenTolerance;
  if (!apart || measure_point_at(p, *other, present) == PointVerdict::missed)
    return reaction(8032, {p, g1, g2}, "r", "schnp", {});
  // Neither right nor wrong: the record counts the step as neither.
  reaction(8040, {p, g1, g2}, "u", "schnp", {});
}

// A task point placed more freely than the task figure's points are.
bool above_taskdegree(int degrees) { return degrees > ensure_taskdegree(); }

void judge_punktauf(const Term& p, const Term& g, const std::vector<Term>& present, int degrees) {
  if (!istort(p, g, present))
    reaction(8030, {p, g}, "f2", "punktauf", {});
  else if (exist_zweiterort(p, g, present))
    reaction(8024, {p, g}, "p4", "punktauf", {});
  else if (above_taskdegree(degrees))
    reaction(8027, {p, g}, "p5", "punktauf", {});
  else if (off_the_task(p, present))
    reaction(kOffTheTask, {p}, "f2", "punktauf", {});
  else
    reaction(8023, {p, g}, "r", "punktauf", {});
}

// The task figure builds the point P from others, with no freedom of its
// own: placed freely it moves where the task's point cannot, unless the
// points it is built from can be built from it in turn (placed_free_as_planned).
// A point on an object of the task figure may stand free where its freedom
// is taken from another point (as C on a circle about U, with U then built
// from A, B and C); the degrees judge it.
bool built_in_task_figure(const Term& p) {
  std::string name;
  if (!so::match_n(p, name)) return false;
  const auto def = task_figure_definition(name);
  return def && *def != so::punkt() && !def->is(at::punktauf, 1);
}

// A point with a locus from the drawn points is not free: two loci that
// single it out build it (8026); a locus alone binds it to that line or
// circle of the task (8053).
constexpr int kOnALocus = 8053;
int not_free_message(const Term& p, const std::vector<Term>& present) {
  const std::vector<Term> loci = geomOrt_all(p, present);
  for (std::size_t i = 0; i < loci.size(); ++i)
    for (std::size_t j = 0; j < loci.size(); ++j)
      if (i != j && !unvertraegl(p, loci[i], loci[j])) return 8026;
  return kOnALocus;
}

// A free point that the task figure builds from others is right where a plan
// of the expert could place it free: the task's other points still follow
// from it within the task's degrees.
bool placed_free_as_planned(const Term& p, const std::vector<Term>& sought, const std::vector<Term>& present,
                            int degrees) {
  return !built_in_task_figure(p) || completable_from(p, present, sought, degrees, ensure_taskdegree());
}

void judge_punkt(const Term& p, const std::vector<Term>& sought, const std::vector<Term>& present, int degrees) {
  const bool constructible = geomOrt(p, present, [](const Term&) { return true; });
  if (constructible)
    reaction(not_free_message(p, present), {p}, "p2", "punkt", {});
  else if (above_taskdegree(degrees) || !placed_free_as_planned(p, sought, present, degrees))
    reaction(8028, {p}, "p3", "punkt", {});
  else if (breaks_a_given(p, present))
    reaction(kFreeElsewhere, {p}, "p3", "punkt", {});
  else
    reaction(8025, {p}, "r", "punkt", {});
}

}  // namespace

void pruefe_kschr(const Term& object, const Term& expanded, const std::string& rule, const std::vector<Term>& sought,
                  const std::vector<Term>& present, int degrees) {
  const Term& p = object;
  Term a, b, c;
  if (so::match_norm(expanded, a, b, c)) return judge_norm(expanded, a, b, c, present);
  // A measure between drawn points is noted without a word; one that names a
  // point twice measures nothing of the figure and stays without a record.
  if (so::match_l(expanded, a, b)) {
    if (a == b) return;
    if (contains(present, a) && contains(present, b)) return record_right("l", {});
  } else if (so::match_w(expanded, a, b, c)) {
    if (a == b || b == c || a == c) return;
    if (contains(present, a) && contains(present, b) && contains(present, c)) return record_right("w", {});
  }
  // The expert's loci are lines, rays and circles: only a step that draws one
  // can be the locus of a sought point, and only for one it is asked.
  if (katort(expanded)) {
    if (judge_locus_of_sought(expanded, rule, sought, present)) return;
    if (sought.empty() && task_figure_locus(expanded)) return;
    for (const Term& x : sought)
      if (const auto v = f_ort(present, x, expanded)) return reaction(v->no, {expanded, v->object}, v->code, rule, v->extra);
    return reaction(8039, {expanded}, "f1", rule, {});
  }
  if (so::match_mp(expanded, a, b)) {
    if (prover::zw(a, p, b)) {
      if (const auto names = bewbar(so::kgr(so::s(a, p), so::s(b, p)))) {
        if (off_the_task(p, present)) return reaction(kOffTheTask, {p}, "p8", "mp", {});
        return reaction(8016, {p, so::s(a, b)}, "r", "mp", *names);
      }
    }
    return reaction(8017, {p, so::s(a, b)}, "p8", "mp", {});
  }
  if (so::match_ps(expanded, a, b)) {  // b reflected in the centre a
    if (prover::zw(p, a, b)) {
      if (const auto names = bewbar(so::kgr(so::s(p, a), so::s(b, a)))) {
        if (off_the_task(p, present)) return reaction(kOffTheTask, {p}, "p9", "ps", {});
        return reaction(8018, {p, b, a}, "r", "ps", *names);
      }
    }
    return reaction(8019, {p, b, a}, "p9", "ps", {});
  }
  if (so::match_pt(expanded, a, b)) return judge_pt(p, a, b, present);
  if (so::match_schnp(expanded, a, b)) return judge_schnp(p, a, b, present);
  if (so::match_punktauf(expanded, a)) return judge_punktauf(p, a, present, degrees);
  if (expanded == so::punkt()) return judge_punkt(p, sought, present, degrees);
  // A measure with a point not yet drawn: nothing to say.
}

}  // namespace contutor::kontutor
