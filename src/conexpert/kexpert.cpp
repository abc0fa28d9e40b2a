#include "conexpert/kexpert.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <unordered_map>
#include <vector>

#include "common/facts.h"
#include "prover/cfgindex.h"
#include "prover/identity.h"
#include "construct/tables.h"
#include "prover/tables.h"

namespace contutor {

namespace {

const FactTable<fact::zeile>& table() { return facts().picture.zeile; }

bool is_known(const std::vector<Term>& known, const Term& p) {
  return std::find(known.begin(), known.end(), p) != known.end();
}

}  // namespace

// ---- Degrees of freedom and categories -------------------------------------------

int degrFreed() { return degrFreed(facts().picture.obj); }

int degrFreed(const FactTable<fact::obj>& objects) {
  int sum = 0;
  for (const auto& o : objects) {
    if (o.def == so::punkt()) sum += 2;
    else if (o.def.is(at::norm, 3)) sum -= 1;
    else if (o.def.is(at::punktauf, 1)) sum += 1;
  }
  return sum;
}

std::optional<std::string> katort(const Term& t) {
  if (t.is(at::h, 2)) return "h";
  if (t.is(at::par, 2)) return "par";
  if (t.is(at::hg, 2) && t[0].is(at::h, 2)) return "hg";
  if (t.is(at::kr, 2)) return "kr";
  if (t.is(at::k, 2)) return "k";
  if (t.is(at::ortho, 2)) return "ortho";
  if (t.is(at::paral, 3)) return "paral";
  if (t.is(at::ms, 2)) return "ms";
  if (t.is(at::thales, 2)) return "thales";
  if (t.is(at::fasskr, 3)) return "fasskr";
  return std::nullopt;
}

std::optional<std::string> katRegel(const Term& t) {
  if (t == so::punkt()) return "punkt";
  if (t.is(at::punktauf, 1)) return "punktauf";
  if (t.is(at::norm, 3)) return "norm";
  if (t.is(at::schnp, 2)) return "schnp";
  if (t.is(at::pt, 2)) return "pt";
  if (t.is(at::mp, 2)) return "mp";
  if (t.is(at::ps, 2)) return "ps";
  if (auto locus = katort(t)) return locus;  // the loci, each its own category
  if (t.is(at::w, 3)) return "w";
  if (t.is(at::l, 2)) return "l";
  return std::nullopt;
}

bool zugel(const std::string& word) {
  const auto& kr = conops::conrules_facts().kon_regeln;
  if (kr.empty()) return false;
  const auto& ops = kr.begin()->ops;
  return std::find(ops.begin(), ops.end(), word) != ops.end();
}

// ---- Provable relations and rule chains ----------------------------------------

namespace {

bool plain_scan = false;

// The lines of the table by the identity key of their statements, in table
// order: a relation can be identical only to the lines under its own key.
const std::vector<std::size_t>* lines_keyed(const Term& relation) {
  static prover::cfgindex::Kept kept;
  static std::unordered_map<std::size_t, std::vector<std::size_t>> lines;
  const auto& z = table();
  prover::cfgindex::refresh(
      kept, z, [] { lines.clear(); }, [&](std::size_t i) { lines[prover::id_key(z[i].statement)].push_back(i); });
  const auto it = lines.find(prover::id_key(relation));
  return it == lines.end() ? nullptr : &it->second;
}

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// The line whose rule and premises give the chain of a statement: none for a
// given or for a statement that no line holds. Only the lines under the
// statement's identity key can hold it; the plain table scan asks every line.
std::size_t deriving_line(const Term& s) {
  const auto& z = table();
  if (plain_scan) {
    for (std::size_t i = 0; i < z.size(); ++i)
      if (z[i].level == 0 && z[i].premises.empty() && prover::id(s, z[i].statement)) return kNone;
    for (std::size_t i = 0; i < z.size(); ++i)
      if (z[i].level >= 1 && prover::id(s, z[i].statement)) return i;
    return kNone;
  }
  const auto* lines = lines_keyed(s);
  if (!lines) return kNone;
  for (std::size_t i : *lines)
    if (z[i].level == 0 && z[i].premises.empty() && prover::id(s, z[i].statement)) return kNone;
  for (std::size_t i : *lines)
    if (z[i].level >= 1 && prover::id(s, z[i].statement)) return i;
  return kNone;
}

// The chains of ROOTS joined, depth first in premise order, with an explicit
// stack: a derivation as deep as the table is long needs no deeper recursion.
// A line met again on the path that leads to it contributes nothing. Within
// the call, each statement's line is looked up once, and the chain of a line
// whose derivation met no such cut is kept for its later occurrences: that
// derivation holds no cycle, so it reads the same from any path. A chain that
// a cut shaped depends on the path and is built again each time.
Chain chains_of(const std::vector<Term>& roots) {
  const auto& z = table();
  Chain out;
  std::unordered_map<Term, std::size_t, TermHash> lines;
  std::unordered_map<std::size_t, Chain> kept;
  std::vector<char> on_path(z.size(), 0);
  struct Frame {
    std::size_t line, next, start;
    bool cut;  // the derivation below met a line on its path
  };
  std::vector<Frame> stack;

  auto enter = [&](const Term& s) {
    auto found = lines.find(s);
    if (found == lines.end()) found = lines.emplace(s, deriving_line(s)).first;
    const std::size_t line = found->second;
    if (line == kNone) return;
    if (auto k = kept.find(line); k != kept.end()) {
      out.insert(out.end(), k->second.begin(), k->second.end());
      return;
    }
    if (on_path[line]) {
      if (!stack.empty()) stack.back().cut = true;
      return;
    }
    on_path[line] = 1;
    stack.push_back({line, 0, out.size(), false});
    out.push_back(z[line].rule);
  };

  for (const Term& root : roots) {
    enter(root);
    while (!stack.empty()) {
      Frame& f = stack.back();
      const auto& premises = z[f.line].premises;
      if (f.next < premises.size()) {
        const Term& p = premises[f.next++];
        enter(p);  // may push: f is not used after it
        continue;
      }
      const Frame done = f;
      stack.pop_back();
      on_path[done.line] = 0;
      if (!done.cut)
        kept.emplace(done.line, Chain(out.begin() + static_cast<std::ptrdiff_t>(done.start), out.end()));
      else if (!stack.empty())
        stack.back().cut = true;
    }
  }
  return out;
}

}  // namespace

Chain rules(const Term& statement) { return chains_of({statement}); }

Chain rulesvor(const std::vector<Term>& premises) { return chains_of(premises); }

void set_plain_table_scan(bool on) { plain_scan = on; }

bool bewbar_candidates(const Term& relation) { return plain_scan || lines_keyed(relation) != nullptr; }

std::optional<Chain> bewbar(const Term& relation) {
  if (plain_scan) {
    for (const auto& line : table())
      if (prover::id(relation, line.statement)) return rules(line.statement);
    return std::nullopt;
  }
  if (const auto* lines = lines_keyed(relation))
    for (std::size_t i : *lines)
      if (prover::id(relation, table()[i].statement)) return rules(table()[i].statement);
  return std::nullopt;
}

// ---- Computable magnitudes ----------------------------------------------------

namespace {

// The difference of two numbers that counts as none: the double just above 0.001.
const double kValueTolerance = std::nextafter(0.001, 1.0);

// Rules 2 to 7, shared by both forms: the value that the first congruence with
// known points, or the first recorded bisector, yields for the magnitude. The
// plain walk: every line of the table, and for the bisectors every line
// against every known point.
std::optional<Term> congruence_value_plain(const std::vector<Term>& known, const Term& magnitude) {
  const auto& z = table();
  Term k1, k2, p, q, r;
  if (magnitude.is(at::s, 2)) {
    if (!zugel("l")) return std::nullopt;
    for (int side = 0; side < 2; ++side)  // rule 2: the magnitude as the first side; rule 3: as the second
      for (const auto& line : z) {
        if (!so::match_kgr(line.statement, k1, k2)) continue;
        const Term& mine = side == 0 ? k1 : k2;
        const Term& other = side == 0 ? k2 : k1;
        if (so::match_s(other, p, q) && prover::id(magnitude, mine) && is_known(known, p) && is_known(known, q))
          return so::l(p, q);
      }
    return std::nullopt;
  }
  Term x, y, zz;
  if (!so::match_w(magnitude, x, y, zz) || !zugel("w")) return std::nullopt;
  for (int side = 0; side < 2; ++side)  // rules 4 and 5
    for (const auto& line : z) {
      if (!so::match_kgr(line.statement, k1, k2)) continue;
      const Term& mine = side == 0 ? k1 : k2;
      const Term& other = side == 0 ? k2 : k1;
      if (so::match_w(other, p, q, r) && prover::id(magnitude, mine) && is_known(known, p) && is_known(known, q) &&
          is_known(known, r))
        return other;
    }
  if (!is_known(known, y) || !is_known(known, zz)) return std::nullopt;
  for (const auto& line : z) {  // rule 6: the ray from Y through a known P halves X-Y-Z
    if (!line.statement.is(at::kgr, 2)) continue;
    for (const Term& pk : known)
      if (prover::id(so::kgr(so::w(x, y, pk), so::w(pk, y, zz)), line.statement))
        return so::prod(so::z(2.0), so::w(pk, y, zz));
  }
  for (const Term& pk : known)  // rule 7: the ray from Y through X halves P-Y-Z
    for (const auto& line : z) {
      if (!line.statement.is(at::kgr, 2)) continue;
      if (prover::id(so::kgr(so::w(pk, y, x), so::w(x, y, zz)), line.statement))
        return so::prod(so::z(0.5), so::w(pk, y, zz));
    }
  return std::nullopt;
}

// The congruence lines of the table by the identity key of their first
// (SIDE 0) or second (SIDE 1) member, in table order: a magnitude can be
// identical to a member only of the lines under its own key there.
const std::vector<std::size_t>* congruences_keyed(int side, const Term& magnitude) {
  static prover::cfgindex::Kept kept;
  static std::unordered_map<std::size_t, std::vector<std::size_t>> lines[2];
  const auto& z = table();
  prover::cfgindex::refresh(
      kept, z,
      [] {
        lines[0].clear();
        lines[1].clear();
      },
      [&](std::size_t i) {
        Term k1, k2;
        if (!so::match_kgr(z[i].statement, k1, k2)) return;
        lines[0][prover::id_key(k1)].push_back(i);
        lines[1][prover::id_key(k2)].push_back(i);
      });
  const auto it = lines[side].find(prover::id_key(magnitude));
  return it == lines[side].end() ? nullptr : &it->second;
}

// The leg of the vertex Y towards P can be the leg of the angle A: A's
// vertex is Y and one of its legs lies on the ray from Y through P.
bool leg_towards(const Term& a, const Term& y, const Term& ray) {
  if (!a.is(at::w, 3) || !prover::cfgindex::same_point(y, a[1])) return false;
  return prover::id(ray, so::h(y, a[0])) || prover::id(ray, so::h(y, a[2]));
}

// What any of rule 6's congruences kgr(w(X, Y, P), w(P, Y, Z)) needs of a line
// kgr(A, B), whatever P is: one member with a leg of Y towards X, the other
// with a leg towards Z (rule 7 asks the same of the legs towards X and Z,
// which are then shared with P's).
bool may_halve(const Term& statement, const Term& y, const Term& to_x, const Term& to_z) {
  if (!statement.is(at::kgr, 2)) return false;
  const Term &a = statement[0], &b = statement[1];
  return (leg_towards(a, y, to_x) && leg_towards(b, y, to_z)) || (leg_towards(b, y, to_x) && leg_towards(a, y, to_z));
}

// The first line, in table order, of the lines under the identity key of
// RELATION that is identical to it: the index of the line, or kNone.
std::size_t first_identical(const Term& relation) {
  if (const auto* lines = lines_keyed(relation))
    for (std::size_t i : *lines)
      if (prover::id(relation, table()[i].statement)) return i;
  return kNone;
}

// Rules 6 and 7 as the plain walk takes them, each candidate congruence asked
// only of the lines under its identity key: rule 6 takes the first line in
// table order that halves X-Y-Z through any known point (the first such point
// for that line), rule 7 the first known point with any line.
std::optional<Term> bisector_value(const std::vector<Term>& known, const Term& x, const Term& y, const Term& zz) {
  // The lines under the key that the candidates share (an angle's key is that
  // of its vertex) which may halve at all, whatever the known point; a
  // candidate of another key is looked up under its own.
  const std::size_t shared = prover::id_key(so::kgr(so::w(x, y, y), so::w(y, y, zz)));
  const Term to_x = so::h(y, x), to_z = so::h(y, zz);
  std::vector<std::size_t> lines;
  if (const auto* keyed = lines_keyed(so::kgr(so::w(x, y, y), so::w(y, y, zz))))
    for (std::size_t i : *keyed)
      if (may_halve(table()[i].statement, y, to_x, to_z)) lines.push_back(i);
  auto first_of = [&](const Term& relation) {
    if (prover::id_key(relation) != shared) return first_identical(relation);
    for (std::size_t i : lines)
      if (prover::id(relation, table()[i].statement)) return i;
    return kNone;
  };
  std::size_t best_line = kNone;
  const Term* best_point = nullptr;
  for (const Term& pk : known) {  // rule 6
    const std::size_t line = first_of(so::kgr(so::w(x, y, pk), so::w(pk, y, zz)));
    if (line < best_line) {
      best_line = line;
      best_point = &pk;
    }
  }
  if (best_point) return so::prod(so::z(2.0), so::w(*best_point, y, zz));
  for (const Term& pk : known)  // rule 7
    if (first_of(so::kgr(so::w(pk, y, x), so::w(x, y, zz))) != kNone) return so::prod(so::z(0.5), so::w(pk, y, zz));
  return std::nullopt;
}

// Rules 2 to 7 on the congruences under the key of the magnitude's member,
// with the bisectors of rules 6 and 7 looked up by their keys; the plain walk
// above with the plain table scan. A line's other member is asked for known
// points before its own member is tested against the magnitude: the cheap
// test first, the same lines taken.
std::optional<Term> congruence_value(const std::vector<Term>& known, const Term& magnitude) {
  if (plain_scan) return congruence_value_plain(known, magnitude);
  const auto& z = table();
  Term k1, k2, p, q, r;
  if (magnitude.is(at::s, 2)) {
    if (!zugel("l")) return std::nullopt;
    for (int side = 0; side < 2; ++side)  // rules 2 and 3
      if (const auto* lines = congruences_keyed(side, magnitude))
        for (std::size_t i : *lines) {
          so::match_kgr(z[i].statement, k1, k2);
          const Term& mine = side == 0 ? k1 : k2;
          const Term& other = side == 0 ? k2 : k1;
          if (so::match_s(other, p, q) && is_known(known, p) && is_known(known, q) && prover::id(magnitude, mine))
            return so::l(p, q);
        }
    return std::nullopt;
  }
  Term x, y, zz;
  if (!so::match_w(magnitude, x, y, zz) || !zugel("w")) return std::nullopt;
  for (int side = 0; side < 2; ++side)  // rules 4 and 5
    if (const auto* lines = congruences_keyed(side, magnitude))
      for (std::size_t i : *lines) {
        so::match_kgr(z[i].statement, k1, k2);
        const Term& mine = side == 0 ? k1 : k2;
        const Term& other = side == 0 ? k2 : k1;
        if (so::match_w(other, p, q, r) && is_known(known, p) && is_known(known, q) && is_known(known, r) &&
            prover::id(magnitude, mine))
          return other;
      }
  if (!is_known(known, y) || !is_known(known, zz)) return std::nullopt;
  return bisector_value(known, x, y, zz);
}

// The first line of the table about MAGNITUDE for which TAKE holds, in table
// order: of the lines under its identity key, or with the plain table scan of
// every line.
template <class Take>
const fact::zeile* first_about(const Term& magnitude, Take take) {
  const auto& z = table();
  if (plain_scan) {
    for (const auto& line : z)
      if (take(line) && prover::id(magnitude, line.statement)) return &line;
    return nullptr;
  }
  if (const auto* lines = lines_keyed(magnitude))
    for (std::size_t i : *lines)
      if (take(z[i]) && prover::id(magnitude, z[i].statement)) return &z[i];
  return nullptr;
}

}  // namespace

std::optional<Computed> berbar(const std::vector<Term>& known, const Term& magnitude) {
  if (const auto* line = first_about(magnitude, [](const fact::zeile&) { return true; }))
    return Computed{line->value, rules(line->statement)};
  if (auto v = congruence_value(known, magnitude)) return Computed{*v, {}};
  return std::nullopt;
}

std::optional<Chain> berbar(const std::vector<Term>& known, const Term& magnitude, const Term& value) {
  double x, y;
  if (so::match_z(value, x))
    if (const auto* line = first_about(magnitude, [&](const fact::zeile& l) { return so::match_z(l.value, y); })) {
      so::match_z(line->value, y);
      if (std::fabs(x - y) < kValueTolerance) return rules(line->statement);
      return std::nullopt;
    }
  if (auto v = congruence_value(known, magnitude)) {
    if (*v == value) return Chain{};
    return std::nullopt;
  }
  return std::nullopt;
}

// ---- Computable distances -------------------------------------------------------

bool kol_nd(const Term& p, const Term& q, const std::function<bool(const Term&)>& on) {
  for (const auto& row : prover::configuration_facts().punktreihe) {
    const auto np = std::count(row.points.begin(), row.points.end(), p);
    const auto nq = std::count(row.points.begin(), row.points.end(), q);
    for (auto n = np * nq; n > 0; --n)
      for (const Term& f : row.points)
        if (on(f)) return true;
  }
  return false;
}

std::optional<Computed> berbarabst(const std::vector<Term>& points, const Term& x, const Term& line) {
  Term p, q, at_point, g;
  if (!so::match_g(line, p, q)) return std::nullopt;
  auto given = [&](const fact::zeile& z) {
    return z.level == 0 && so::match_abst(z.statement, at_point, g) && at_point == x && prover::id(g, line);
  };
  if (plain_scan) {
    for (const auto& z : table())
      if (given(z)) return Computed{z.value, {}};
  } else {
    // A given distance of X from the line is held under the key of abst(X, LINE).
    if (const auto* lines = lines_keyed(so::abst(x, line)))
      for (std::size_t i : *lines)
        if (given(table()[i])) return Computed{table()[i].value, {}};
    // Without a perpendicular to the line in the table no foot is provable.
    if (!bewbar_candidates(so::ortho_rel(line, line))) return std::nullopt;
  }
  std::optional<Computed> found;
  kol_nd(p, q, [&](const Term& f) {
    auto perpendicular = bewbar(so::ortho_rel(line, so::g(x, f)));
    if (!perpendicular) return false;
    auto length = berbar(points, so::s(x, f));
    if (!length) return false;
    Chain chain = std::move(*perpendicular);
    chain.insert(chain.end(), length->chain.begin(), length->chain.end());
    found = Computed{length->value, std::move(chain)};
    return true;
  });
  return found;
}

}  // namespace contutor
