/*
 * Answers the rule expert's questions from the fact tables, with an index kept for the premise
 * test prkon. The enumerating searches pass each candidate to a callback and return true as soon
 * as it does, so callers can nest them and read the result as found or not found. gelnz and
 * gelnz_value look at the deduction lines before the proof-graph nodes, while prkon looks at the
 * relation table and then asks prover::ident. The index stores row numbers of that table, so it
 * has to be refreshed before a lookup.
 */
#include "prooftutor/rexpert_search.h"

#include <cstdint>
#include <limits>
#include <unordered_map>

#include "common/facts.h"
#include "prover/cfgindex.h"
#include "prover/figtests.h"
#include "prover/identity.h"
#include "prover/recognise.h"
#include "prover/simplify.h"
#include "prooftutor/proof.h"
#include "prooftutor/tables.h"
#include "prover/tables.h"

namespace prooftutor::rexpert {

bool nachbar3(const std::vector<Term>& row, Pt p, Each<Pt> q) {
  // Writing the bound as i + 1 keeps an empty row from wrapping size() - 1 around. In the row A,
  // B, C with p = B this loop offers C, and the next one offers A.
  for (std::size_t i = 0; i + 1 < row.size(); ++i)
    if (row[i] == p && q(row[i + 1])) return true;
  for (std::size_t i = 0; i + 1 < row.size(); ++i)
    if (row[i + 1] == p && q(row[i])) return true;
  return false;
}

bool nachbar(Pt given, Each<Pt> q) {
  // The configuration knows each place by its place name.
  const Term& p = prover::cfgindex::figure_name(given);
  const auto& cfg = prover::configuration_facts();
  for (const fact::str& s : cfg.str)
    if (s.a == p && q(s.b)) return true;
  for (const fact::str& s : cfg.str)
    if (s.b == p && q(s.a)) return true;
  // nachbar3 scans the whole row on its own, so a row that names p twice offers its neighbours
  // twice; callers must bear the repeats.
  for (const fact::punktreihe& r : cfg.punktreihe)
    for (const Term& x : r.points)
      if (x == p && nachbar3(r.points, p, q)) return true;
  return false;
}

bool gerade(Each<const Term&> g) {
  const auto& cfg = prover::configuration_facts();
  for (const fact::str& s : cfg.str)
    if (g(so::g(s.a, s.b))) return true;
  for (const fact::punktreihe& r : cfg.punktreihe)
    if (r.points.size() >= 2 && g(so::g(r.points[0], r.points[1]))) return true;
  return false;
}

bool trstr(const Term& s1, const Term& s2, Each<const Term&> s) {
  return prover::gen_str_all([&](Pt p, Pt q) {
    const Term seg = so::s(p, q);
    return !prover::id(s1, seg) && !prover::id(s2, seg) && s(seg);
  });
}

bool trwi(const Term& w1, const Term& w2, Each<const Term&> w) {
  return prover::gen_str_all([&](Pt p1, Pt p2) {
    return prover::gen_str_partners(p1, [&](Pt p3) {
      const Term angle = so::w(p2, p1, p3);
      return !prover::id(w1, angle) && !prover::id(w2, angle) && w(angle);
    });
  });
}

bool sgl(const Term& m1, const Term& m2) {
  const auto& nodes = proof::proofgraph_facts().knoten;
  for (const fact::knoten& n1 : nodes) {
    const Term v1 = proof::known_value(n1);
    // Nodes without a value are skipped, so two bare relations do not count as equal. The inner
    // loop starts again at the first node and may meet n1 itself, so one valued node is enough
    // when m1 and m2 are identical.
    if (v1 == so::nil() || !prover::id(n1.rel, m1)) continue;
    for (const fact::knoten& n2 : nodes)
      if (const Term v2 = proof::known_value(n2);
          !(v2 == so::nil()) && prover::id(n2.rel, m2) && (v2 == v1 || prover::termaequ(v1, v2)))
        return true;
  }
  return false;
}

bool gelnz(const Term& m, const Term& v) {
  // A line with another value does not end the search: if lines state m with 40 and later with 50,
  // gelnz(m, 50) succeeds although gelnz_value(m) gives 40.
  for (const fact::zeile& z : facts().picture.zeile)
    if (z.value == v && prover::id(z.statement, m)) return true;
  for (const fact::knoten& k : proof::proofgraph_facts().knoten)
    if (proof::known_value(k) == v && prover::id(k.rel, m)) return true;
  return false;
}

std::optional<Term> gelnz_value(const Term& m) {
  for (const fact::zeile& z : facts().picture.zeile)
    if (prover::id(z.statement, m)) return z.value;
  // The first node that states m decides, even when its known value is nil, so callers must tell
  // an empty result from a nil inside it.
  for (const fact::knoten& k : proof::proofgraph_facts().knoten)
    if (prover::id(k.rel, m)) return proof::known_value(k);
  return std::nullopt;
}

namespace {

bool plain_walk = false;

// The relation table by the identity key of each statement, and of the
// magnitude of each equation: the places of the facts that can be identical
// to a term of that key, ascending. Rebuilt when the table changes, and when
// the configuration's points do: the keys name a point by its place.
struct RelIndex {
  // The largest value stands for "never built", so the first refresh finds a mismatch and fills
  // the maps.
  std::uint64_t stamp = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t points_stamp = std::numeric_limits<std::uint64_t>::max();
  std::unordered_map<std::size_t, std::vector<std::uint32_t>> statements, magnitudes;

  void refresh() {
    const auto& rel = facts().picture.rel;
    const std::uint64_t points = prover::configuration_facts().punkt2.stamp();
    if (stamp == rel.stamp() && points_stamp == points) return;
    points_stamp = points;
    statements.clear();
    magnitudes.clear();
    std::uint32_t i = 0;
    for (const fact::rel& r : rel) {
      statements[prover::id_key(r.r)].push_back(i);
      // An equation such as equ(A, 5) is filed twice: under the key of the whole term for stated,
      // and under the key of A for valued.
      if (r.r.is(at::equ, 2)) magnitudes[prover::id_key(r.r[0])].push_back(i);
      ++i;
    }
    stamp = rel.stamp();
  }
};

RelIndex& rel_index() {
  static RelIndex index;
  return index;
}

// The first fact of the places (table order) that TEST accepts.
template <class Test>
bool any_of(const std::unordered_map<std::size_t, std::vector<std::uint32_t>>& index, std::size_t key, Test test) {
  // An equal key only makes a fact a candidate; the test still compares the terms by identity.
  auto it = index.find(key);
  if (it == index.end()) return false;
  const auto& rel = facts().picture.rel;
  auto row = rel.begin();
  for (std::uint32_t place : it->second)
    if (test(row[place].r)) return true;
  return false;
}

bool stated(const Term& p) {
  auto test = [&](const Term& r) { return prover::id(p, r); };
  if (plain_walk) return facts().picture.rel.any([&](const fact::rel& r) { return test(r.r); });
  RelIndex& index = rel_index();
  index.refresh();
  return any_of(index.statements, prover::id_key(p), test);
}

bool valued(const Term& p) {
  // The right side is not looked at: equ(s(A, B), 5) establishes s(A, B) whatever the number.
  auto test = [&](const Term& r) { return r.is(at::equ, 2) && prover::id(p, r[0]); };
  if (plain_walk) return facts().picture.rel.any([&](const fact::rel& r) { return test(r.r); });
  RelIndex& index = rel_index();
  index.refresh();
  return any_of(index.magnitudes, prover::id_key(p), test);
}

}  // namespace

bool prkon(const Term& p) { return stated(p) || valued(p) || prover::ident(p); }

bool pruefekon(const std::vector<Term>& premises) {
  for (const Term& p : premises)
    if (!prkon(p)) return false;
  return true;
}

void set_plain_rel_walk(bool plain) { plain_walk = plain; }

}  // namespace prooftutor::rexpert
