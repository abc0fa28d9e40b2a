#include "tasks/givencheck.h"

#include <cmath>
#include <optional>
#include <vector>

#include "common/factio.h"
#include "common/facts.h"
#include "kernel/message.h"
#include "kernel/termtext.h"
#include "tasks/tables.h"
#include "tasks/taskhooks.h"

namespace tasks {

namespace {

// Messages of the refusals, each with the relation's text (and a point name).
constexpr int kNoRelation = 6202;
constexpr int kNotAPoint = 6203;
constexpr int kPointTwice = 6204;
constexpr int kValueKind = 6205;
constexpr int kAngleRange = 6206;
constexpr int kNotOnFigure = 6207;

bool refuse(int message, const std::string& text, const std::string& point = {}) {
  std::vector<Term> objects = {so::n(text)};
  if (!point.empty()) objects.push_back(so::n(point));
  nachricht(message, 0, "errormess", objects);
  return false;
}

// The points named by the pieces of a relation, by their piece.
struct Piece {
  Atom kind;
  std::size_t arity;
};
constexpr Piece kSegment{at::s, 2}, kAngle{at::w, 3}, kTriangle{at::dr, 3}, kLine{at::g, 2};

std::optional<std::string> point_name(const Term& t) {
  std::string name;
  if (!t.is(at::n, 1) || !so::match_n(t, name) || name.empty()) return std::nullopt;
  return name;
}

// The point names of the relation in the order they are written, one group
// for each piece; nothing when the relation is of no form a task can hold.
// The value of a length or an angle is left to VALUE.
std::optional<std::vector<std::vector<Term>>> groups(const Term& r, std::optional<Term>& value, bool& angle) {
  auto piece = [](const Term& t, Piece p) -> std::optional<std::vector<Term>> {
    if (!t.is(p.kind, p.arity)) return std::nullopt;
    return t.items();
  };
  auto pair = [&](Piece p) -> std::optional<std::vector<std::vector<Term>>> {
    auto a = piece(r[0], p), b = piece(r[1], p);
    if (!a || !b) return std::nullopt;
    return std::vector<std::vector<Term>>{*a, *b};
  };
  if (r.is(at::kgr, 2)) {
    for (Piece p : {kSegment, kAngle, kTriangle})
      if (auto g = pair(p)) return g;
    return std::nullopt;
  }
  if (r.is(at::par_rel, 2) || r.is(at::ortho_rel, 2)) return pair(kLine);
  if (r.is(at::parallelogramm, 4)) return std::vector<std::vector<Term>>{r.items()};
  if (r.is(at::equ, 2)) {
    for (Piece p : {kSegment, kAngle})
      if (auto a = piece(r[0], p)) {
        value = r[1];
        angle = p.kind == at::w;
        return std::vector<std::vector<Term>>{*a};
      }
  }
  return std::nullopt;
}

bool is_point_of_figure(const std::string& name) {
  return facts().picture.obj.any([&](const fact::obj& o) { return o.name == name && o.val.is(at::p, 2); });
}

// The number a term of numbers stands for: numbers joined by the four
// operations, a sign and roots; nothing for any other term or a value that
// is not a finite number.
std::optional<double> number_of(const Term& t, int depth = 0) {
  if (depth > 64) return std::nullopt;
  double x = 0;
  if (so::match_z(t, x)) return x;
  auto arg = [&](std::size_t i) { return number_of(t[i], depth + 1); };
  std::optional<double> v;
  if (t.is(at::neg, 1)) {
    if (auto a = arg(0)) v = -*a;
  } else if (t.is(at::sqrt, 1)) {
    if (auto a = arg(0); a && *a >= 0) v = std::sqrt(*a);
  } else if (t.is(at::sum, 2) || t.is(at::dif, 2) || t.is(at::prod, 2) || t.is(at::quot, 2)) {
    auto a = arg(0), b = arg(1);
    if (!a || !b) return std::nullopt;
    if (t.is(at::sum, 2)) v = *a + *b;
    if (t.is(at::dif, 2)) v = *a - *b;
    if (t.is(at::prod, 2)) v = *a * *b;
    if (t.is(at::quot, 2) && *b != 0) v = *a / *b;
  }
  if (v && !std::isfinite(*v)) return std::nullopt;
  return v;
}

bool is_number_name(const Term& t) {
  auto name = point_name(t);
  return name && (*name)[0] >= 'a' && (*name)[0] <= 'z';
}

std::optional<double> point_distance(const Term& a, const Term& b) {
  auto at_point = [](const Term& t) -> const fact::obj* {
    auto name = point_name(t);
    if (!name) return nullptr;
    return facts().picture.obj.find([&](const fact::obj& o) { return o.name == *name && o.val.is(at::p, 2); });
  };
  const fact::obj *pa = at_point(a), *pb = at_point(b);
  double ax = 0, ay = 0, bx = 0, by = 0;
  if (!pa || !pb || !ao::match_p(pa->val, ax, ay) || !ao::match_p(pb->val, bx, by)) return std::nullopt;
  return std::hypot(ax - bx, ay - by);
}

// Window units per unit of length: from the first given of the task that
// gives a segment a number, else from RELATION when it does.
std::optional<double> task_unit(const Term& relation) {
  std::vector<Term> givens;
  for (const auto& g : taskgiven_facts().given) givens.push_back(g.rel);
  givens.push_back(relation);
  for (const Term& g : givens) {
    double v = 0;
    if (!g.is(at::equ, 2) || !g[0].is(at::s, 2) || !so::match_z(g[1], v)) continue;
    auto d = point_distance(g[0][0], g[0][1]);
    if (!(v > 0) || !d || !(*d > 0) || !std::isfinite(*d / v)) continue;
    return *d / v;
  }
  return std::nullopt;
}

}  // namespace

bool given_admissible(const Term& relation, const std::string& text) {
  std::optional<Term> value;
  bool angle = false;
  auto named = groups(relation, value, angle);
  if (!named) return refuse(kNoRelation, text);
  for (const auto& group : *named) {
    for (std::size_t i = 0; i < group.size(); ++i) {
      auto name = point_name(group[i]);
      if (!name || !is_point_of_figure(*name)) return refuse(kNotAPoint, text, name.value_or(term_to_text(group[i])));
      for (std::size_t j = 0; j < i; ++j)
        if (group[j] == group[i]) return refuse(kPointTwice, text, *name);
    }
  }
  if (value && !is_number_name(*value)) {
    // A length takes a single number; an angle a term of numbers that its text can show.
    double x = 0;
    const bool single = so::match_z(*value, x);
    std::vector<std::string> held;
    rel_string(*value, held);
    auto number = number_of(*value);
    if (!number || (!angle && !single) || !held.empty()) return refuse(kValueKind, text);
    if (angle && !(*number > 0 && *number <= 180)) return refuse(kAngleRange, text);
  }
  if (value && !angle && number_of(*value) && !(*number_of(*value) > 0)) return refuse(kNotOnFigure, text);
  if (!task_hooks().given_met) return true;
  // Measured with the task's unit of length: the one that its first length
  // given as a number sets, as the unit of a plan's normed start does; a
  // figure without one keeps its own.
  auto& scale = facts().picture.streckfaktor;
  const auto kept = scale;
  if (auto unit = task_unit(relation)) scale.set({*unit});
  const std::optional<bool> met = task_hooks().given_met(relation);
  scale = kept;
  if (met && !*met) return refuse(kNotOnFigure, text);
  return true;
}

}  // namespace tasks
