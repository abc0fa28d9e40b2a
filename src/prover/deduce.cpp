#include "prover/deduce.h"

#include <climits>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <optional>
#include <cmath>
#include <stdexcept>

#include "common/facts.h"
#include "prover/cfgindex.h"
#include "prover/figtests.h"
#include "prover/forms.h"
#include "prover/identity.h"
#include "prover/konfig_build.h"
#include "prover/tables.h"

namespace prover {
namespace {

ConfigurationFacts& cf() { return prover::configuration_facts(); }
FactTable<fact::zeile>& table() { return facts().picture.zeile; }
const FactTable<fact::obj>& objs() { return facts().picture.obj; }

const fact::obj* first_named(const std::string& name) {
  return objs().find_named(name, [](const fact::obj&) { return true; });
}

}  // namespace

// ---- Deduction table ---------------------------------------------------------------------

namespace {
fact::zeile given_line(const Term& g) {
  Term m, v;
  if (so::match_equ(g, m, v)) return {0, "vor", m, {}, so::nil(), v};
  return {0, "vor", g, {}, so::nil(), so::nil()};
}
bool same_line(const fact::zeile& a, const fact::zeile& b) {
  return a.level == b.level && a.rule == b.rule && a.statement == b.statement && a.premises == b.premises &&
         a.aux == b.aux && a.value == b.value;
}
}  // namespace

void assertgeg(const Term& g) {
  fact::zeile line = given_line(g);
  table().remove_all([&](const fact::zeile& z) { return same_line(z, line); });
  table().add(std::move(line));
}

namespace {

// The lines of the deduction table by the key of their statements, kept up to
// date on the first query after the table changed: by the lines appended
// since, when nothing else changed, else from scratch.
struct LineIndex {
  cfgindex::Kept kept;
  std::unordered_map<std::size_t, std::vector<std::uint32_t>> lines;
};

LineIndex& line_index() {
  static LineIndex index;
  const auto& t = table();
  cfgindex::refresh(
      index.kept, t, [&] { index.lines.clear(); },
      [&](std::size_t i) { index.lines[id_key(t[i].statement)].push_back(static_cast<std::uint32_t>(i)); });
  return index;
}

}  // namespace

bool identical_line(const Term& statement, int max_level) {
  const auto& idx = line_index().lines;
  auto it = idx.find(id_key(statement));
  if (it == idx.end()) return false;
  const auto& t = table();
  for (std::uint32_t i : it->second) {
    if (t[i].level > max_level) continue;
    const Term st = t[i].statement;
    if (id(st, statement)) return true;
  }
  return false;
}

bool geloest(const Term& statement) {
  Term x, y, a, b, c, d;
  if (so::match_kgr(statement, x, y) && so::match_s(x, a, b) && so::match_s(y, c, d)) {
    // One segment, two names of one place alike.
    if (cfgindex::same_point(a, c) && cfgindex::same_point(b, d)) return true;
    if (cfgindex::same_point(a, d) && cfgindex::same_point(b, c)) return true;
  }
  if (so::match_kgr(statement, x, y) && x.is(at::w, 3) && id(x, y)) return true;
  return identical_line(statement, INT_MAX);
}

namespace {
// T holds an angle with a point twice (a leg back to its vertex, or both legs
// through one point), two names of one place alike, or a triangle of three
// points of one line: no figure has such a shape, and no rule reads or writes it.
bool degenerate(const Term& t) {
  if (!t.is_compound()) return false;
  if (t.is(at::w, 3))
    return cfgindex::same_point(t[0], t[1]) || cfgindex::same_point(t[1], t[2]) || cfgindex::same_point(t[0], t[2]);
  if (t.is(at::dr, 3)) return kollinear(t[0], t[1], t[2]);
  if (t.is(at::n) || t.is(at::s) || t.is(at::g) || t.is(at::h)) return false;
  for (const Term& item : t.items())
    if (degenerate(item)) return true;
  return false;
}
}  // namespace

void assertzeile(int level, const std::string& rule, const Term& statement, const std::vector<Term>& premises,
                 const Term& aux, const Term& value) {
  if (degenerate(statement)) return;
  for (const Term& p : premises)
    if (degenerate(p)) return;
  if (geloest(statement) || !decidable(statement)) return;
  // A given about a line of two points a hair apart may stand on another
  // row than its object: nothing follows from it.
  for (const Term& p : premises)
    if (!decidable(p)) return;
  if (level == INT_MAX) throw std::overflow_error("deduction level beyond the integer range");
  table().add({level + 1, rule, statement, premises, aux, value});
}

bool aequzeile(const Term& statement) {
  const auto& idx = line_index().lines;
  auto it = idx.find(id_key(statement));
  if (it == idx.end()) return false;
  const auto& t = table();
  for (std::uint32_t i : it->second) {
    const Term st = t[i].statement;
    if (id(statement, st)) return true;
  }
  return false;
}

// ---- Construction givens ------------------------------------------------------------------

bool bestger(const Term& l, Term& g) {
  Term a, b;
  if (so::match_g(l, a, b)) {
    g = l;
    return true;
  }
  std::string name;
  if (!so::match_n(l, name)) return false;
  const fact::obj* o = first_named(name);
  if (!o) return false;
  if (so::match_g(o->def, a, b)) {
    g = o->def;
    return true;
  }
  // Two different named points entered on the line.
  const Term key = o->def.is(at::gerade, 0) ? l : o->def;
  std::optional<std::string> first;
  for (const auto& f : cf().inz) {
    std::string pn;
    if (!(f.object == key) || !so::match_n(f.point, pn)) continue;
    if (!first) {
      first = pn;
    } else if (pn != *first && !one_place(so::n(*first), so::n(pn))) {
      g = so::g(so::n(*first), so::n(pn));
      return true;
    }
  }
  return false;
}

namespace {

// The angle w(U, S, Q) among the forms of X: the first with S as its vertex
// and Q on its second leg.
std::optional<Term> angle_at(const Term& x, const Term& s, const Term& q) {
  std::optional<Term> u;
  id_forms(x, [&](const Term& f) {
    Term fu, fs, fq;
    if (so::match_w(f, fu, fs, fq) && fs == s && fq == q) {
      u = fu;
      return true;
    }
    return false;
  });
  return u;
}

// An unsigned angle of C degrees: reduced into [0, 180].
double unsigned_angle(double c) {
  double d = std::fmod(std::fabs(c), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

// The value of a term made of numbers alone, computed step by step as the
// evaluator computes it; nothing for a term with a name, a length or an
// angle in it (its present value is no fact of the figure) or one that the
// evaluator gives no value.
std::optional<double> constant_value(const Term& t) {
  Term a, b;
  double c;
  if (so::match_z(t, c)) return std::isfinite(c) ? std::optional<double>(c) : std::nullopt;
  std::optional<double> x, y;
  if (so::match_neg(t, a)) {
    if (!(x = constant_value(a))) return std::nullopt;
    return 0 - *x;
  }
  if (so::match_sqrt(t, a)) {
    if (!(x = constant_value(a)) || !(*x > 0)) return std::nullopt;
    return std::sqrt(*x);
  }
  const bool sum = so::match_sum(t, a, b), dif = !sum && so::match_dif(t, a, b);
  const bool prod = !sum && !dif && so::match_prod(t, a, b), quot = !sum && !dif && !prod && so::match_quot(t, a, b);
  if (!(sum || dif || prod || quot)) return std::nullopt;
  if (!(x = constant_value(a)) || !(y = constant_value(b))) return std::nullopt;
  if (quot && *y == 0) return std::nullopt;
  const double v = sum ? *x + *y : dif ? *x - *y : prod ? *x * *y : *x / *y;
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// The evaluator turns by C degrees with a pi of ten decimals, so a turn of
// C degrees is off by about C * 3e-12 degrees: beyond a hundred full turns
// that is no longer far below what a figure can tell, and the size gives no
// given.
constexpr double kLargestExactTurn = 36000.0;

std::optional<Term> turned_ray_given(const Term& p, const Term& s, const Term& q, const Term& turn) {
  if (p == s || one_place(p, s)) return std::nullopt;
  // Two signs that cancel leave the turn as it is: neg(neg(X)) turns as X.
  Term w = turn, x, f;
  while (so::match_neg(w, x) && so::match_neg(x, f)) w = f;
  double c;
  if (w.is(at::w, 3)) return so::kgr(so::w(p, s, q), w);
  if (so::match_neg(w, x) && x.is(at::w, 3)) return so::kgr(so::w(p, s, q), x);
  if (so::match_prod(w, f, x) && so::match_z(f, c) && (c == 0.5 || c == 2.0)) {
    // A turn by a positive angle runs counter-clockwise on the screen; an
    // angle has no sense. The turned ray halves (or doubles) the angle USQ
    // only when U lies on the side the ray turns to.
    auto u = angle_at(x, s, q);
    if (u && ltripel(s, q, *u))
      return c == 0.5 ? so::kgr(so::w(*u, s, p), so::w(p, s, q)) : so::kgr(so::w(*u, s, p), so::w(*u, s, q));
  }
  // A turn by numbers alone, negated or compound as well: its unsigned size.
  // Any other term (a name, a length, an angle in a sum) says nothing that
  // holds in every variation of the figure.
  if (auto v = constant_value(w); v && std::fabs(*v) <= kLargestExactTurn)
    return so::equ(so::w(p, s, q), so::z(unsigned_angle(*v)));
  return std::nullopt;
}

// The distance of P on paral(A, B, X) from AB: X, or its absolute value when
// X is negative (the sign only says on which side of AB the parallel lies:
// on the left of A -> B on the screen for X > 0, where ltripel turns). A
// value term is negative when P lies on the right.
Term distance_given(const Term& p, const Term& a, const Term& b, const Term& x) {
  double v;
  Term t;
  if (so::match_z(x, v)) return so::z(std::fabs(v));
  if (so::match_neg(x, t) && so::match_z(t, v)) return so::z(std::fabs(v));
  if (!ltripel(b, a, p)) return x;
  if (so::match_neg(x, t)) return t;
  return so::neg(x);
}

// The point other than its start through which the ray H runs, given as
// h(S, Q) or as the name of such a ray; none for a ray of another kind.
std::optional<Term> second_ray_point(const Term& h) {
  Term s, q;
  if (so::match_h(h, s, q)) return q;
  std::string name;
  if (!so::match_n(h, name)) return std::nullopt;
  const fact::obj* o = first_named(name);
  if (o && so::match_h(o->def, s, q)) return q;
  return std::nullopt;
}

std::optional<Term> construction_given(const Term& p, const Term& o) {
  Term a, b, c, q;
  if (so::match_ms(o, a, b)) {
    if (so::is_n(p)) return so::kgr(so::s(p, a), so::s(p, b));
    return std::nullopt;
  }
  // Two names of one place make no line: no given of a line through both.
  if (so::match_thales(o, a, b)) {
    if (one_place(p, a) || one_place(p, b)) return std::nullopt;
    return so::ortho_rel(so::g(p, a), so::g(p, b));
  }
  if (so::match_fasskr(o, a, b, c)) {
    // The whole circle is drawn; AB subtends the angle on the arc counter-
    // clockwise from A to B on the screen, its supplement on the other arc.
    // The evaluator turns by the angle, so a size beyond 180 (or a number
    // object that may have one) draws the arc of another angle.
    if (!ltripel(a, b, p)) return std::nullopt;
    if (c.is(at::w, 3)) return so::equ(so::w(b, p, a), c);
    auto v = constant_value(c);
    if (!v || !(*v > 0 && *v < 180)) return std::nullopt;
    return so::equ(so::w(b, p, a), so::z(*v));
  }
  Term g;
  if (so::match_par(o, q, a)) {
    if (p == q || one_place(p, q) || !bestger(a, g)) return std::nullopt;
    return so::par_rel(so::g(p, q), g);
  }
  if (so::match_ortho(o, q, a)) {
    if (p == q || one_place(p, q) || !bestger(a, g)) return std::nullopt;
    return so::ortho_rel(so::g(p, q), g);
  }
  if (so::match_paral(o, a, b, c)) {
    if (!so::is_n(p)) return std::nullopt;
    return so::equ(so::abst(p, so::g(a, b)), distance_given(p, a, b, c));
  }
  if (so::match_k(o, a, q)) {
    if (so::is_n(a) && so::is_n(q) && !(p == q)) return so::kgr(so::s(a, p), so::s(a, q));
    return std::nullopt;
  }
  Term m, r;
  if (so::match_kr(o, m, r)) {
    if (so::match_l(r, a, b)) return so::kgr(so::s(p, m), so::s(a, b));
    return so::equ(so::s(m, p), r);
  }
  Term ray, w, s;
  if (so::match_hg(o, ray, w) && so::match_h(ray, s, q)) return turned_ray_given(p, s, q, w);
  return std::nullopt;
}

}  // namespace

bool folg(const Term& p, const Term& o) {
  auto st = construction_given(p, o);
  if (!st) return false;
  assertgeg(*st);
  cf().prot_rel.add({*st, p, o});
  return true;
}

bool folgere(bool rows) {
  const auto& t = objs();
  if (t.empty()) return false;
  table().clear();
  Term a, b, x;
  // Fixed lengths.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (so::match_norm(t[i].def, a, b, x) && so::is_n(a) && so::is_n(b)) {
      const Term rel = so::equ(so::s(a, b), x);
      assertgeg(rel);
      cf().prot_rel.add({rel, so::n(t[i].name), t[i].def});
    }
  // Radii of a free circle with a constructed centre.
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (!t[i].def.is(at::kreis, 0)) continue;
    const Term circle = so::n(t[i].name);
    for (std::size_t j = 0; j < t.size(); ++j) {
      if (!(t[j].def == so::krmp(circle))) continue;
      const Term centre = so::n(t[j].name);
      const auto& inc = cf().inz;
      for (std::size_t k = 0; k < inc.size(); ++k) {
        if (!(inc[k].object == circle)) continue;
        for (std::size_t l = 0; l < inc.size(); ++l)
          if (inc[l].object == circle && !(inc[l].point == inc[k].point))
            assertgeg(so::kgr(so::s(inc[k].point, centre), so::s(inc[l].point, centre)));
      }
    }
  }
  // Points at a distance on a ray; a negative distance puts the point
  // behind the start, as far from it as the distance's opposite.
  for (std::size_t i = 0; i < t.size(); ++i) {
    Term h, len;
    if (!so::match_pt(t[i].def, h, len)) continue;
    auto s = bestanfpkt(h);
    if (!s) continue;
    const RaySide side = side_on_ray(t[i]);
    if (side == RaySide::unknown) continue;
    const Term p = so::n(t[i].name);
    const Term rel = so::equ(so::s(*s, p), side == RaySide::on ? len : distance_behind(len));
    assertgeg(rel);
    cf().prot_rel.add({rel, p, t[i].def});
    // The point, the start and the ray's other point make a row: a straight
    // angle at the one between the two others.
    if (auto q = second_ray_point(h); rows && q && !(*q == *s)) {
      std::optional<Term> straight;
      if (zw(*s, *q, p)) straight = so::w(*s, *q, p);
      else if (zw(*s, p, *q)) straight = so::w(*s, p, *q);
      else if (zw(p, *s, *q)) straight = so::w(p, *s, *q);
      if (straight) {
        const Term row = so::equ(*straight, so::z(180));
        assertgeg(row);
        cf().prot_rel.add({row, p, t[i].def});
      }
    }
  }
  // Midpoints and point reflections.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (so::match_mp(t[i].def, a, b)) {
      const Term m = so::n(t[i].name);
      const Term rel = so::kgr(so::s(m, a), so::s(m, b));
      assertgeg(rel);
      cf().prot_rel.add({rel, m, t[i].def});
      // Between its ends on their row: a straight angle at the midpoint.
      if (rows && zw(a, m, b)) {
        const Term row = so::equ(so::w(a, m, b), so::z(180));
        assertgeg(row);
        cf().prot_rel.add({row, m, t[i].def});
      }
    }
  for (std::size_t i = 0; i < t.size(); ++i)
    if (so::match_ps(t[i].def, a, b)) {
      const Term rel = so::kgr(so::s(a, b), so::s(a, so::n(t[i].name)));
      assertgeg(rel);
      cf().prot_rel.add({rel, so::n(t[i].name), t[i].def});
    }
  // The incidences.
  for (std::size_t i = 0; i < cf().inz.size(); ++i) {
    const fact::inz f = cf().inz[i];
    folg(f.point, f.object);
  }
  // A segment equal to a length, an angle equal to an angle: congruences,
  // moved to the end of the table.
  auto rewrite = [&](Atom magnitude, auto&& convert) {
    std::vector<fact::zeile> keep, moved;
    for (const auto& z : table()) {
      const bool given = z.level == 0 && z.rule == "vor" && z.premises.empty() && z.aux == so::nil();
      if (given && z.statement.is(magnitude) && !(convert(z) == so::nil()))
        moved.push_back({0, "vor", so::kgr(z.statement, convert(z)), {}, so::nil(), so::nil()});
      else
        keep.push_back(z);
    }
    table().clear();
    for (auto& z : keep) table().add(std::move(z));
    for (auto& z : moved) table().add(std::move(z));
  };
  // The congruent part, or nil when the line is not of the kind.
  rewrite(at::s, [](const fact::zeile& z) {
    return z.statement.arity() == 2 && z.value.is(at::l, 2) ? so::s(z.value[0], z.value[1]) : so::nil();
  });
  rewrite(at::w, [](const fact::zeile& z) {
    return z.statement.arity() == 3 && z.value.is(at::w, 3) ? z.value : so::nil();
  });
  // Each line goes when the identity test identifies it with a line after it
  // or with a line kept before it.
  // Only lines whose statements share the key can be identical.
  std::vector<fact::zeile> lines = table().all(), kept;
  std::unordered_map<std::size_t, std::vector<std::size_t>> by_key;  // key -> lines still in the table
  std::vector<std::size_t> keys;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    keys.push_back(id_key(lines[i].statement));
    by_key[keys[i]].push_back(i);
  }
  std::vector<bool> dropped(lines.size(), false);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bool dup = false;
    for (std::size_t j : by_key[keys[i]])
      if (j != i && !dropped[j] && id(lines[i].statement, lines[j].statement)) {
        dup = true;
        break;
      }
    if (dup) dropped[i] = true;
    else kept.push_back(lines[i]);
  }
  table().clear();
  for (auto& z : kept) table().add(std::move(z));
  return true;
}

}  // namespace prover
