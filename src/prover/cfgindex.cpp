/*
 * Keeps two lookups built from the configuration facts: the places of each point in the point
 * rows, and its coordinates. Queries go through rows() or points(), which bring their static index
 * up to date with its table before handing it out. Points within kPlace of each other, directly or
 * through a chain, form one place named by its first point in punkt2. find_places works these
 * names out on first need, and only when points() has flagged a shared place; the renaming
 * functions then read them.
 */
#include "prover/cfgindex.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "common/facts.h"
#include "prover/tables.h"

namespace prover::cfgindex {
namespace {

struct RowIndex {
  Kept kept;
  std::unordered_map<Term, std::vector<Place>, TermHash> places;
};

struct PointIndex {
  Kept kept;
  struct Pos {
    bool ok;
    double x, y;
  };
  // Points whose coordinates could not be read are kept as well, with ok false.
  std::unordered_map<Term, Pos, TermHash> pos;
  std::vector<std::pair<Term, Pos>> in_order;              // the first fact of each point, in table order
  std::unordered_map<Term, Term, TermHash> place_names;    // of the points at a place with others
  std::unordered_map<Term, Term, TermHash> figure_names;   // the place names that hold their point
  bool places_known = false;                               // place_names is up to date
  bool shared = false;                                     // two points stand at one place
  bool close = false;                                      // two points stand within kNear
};

RowIndex& rows() {
  static RowIndex index;
  const auto& table = prover::configuration_facts().punktreihe;
  refresh(
      index.kept, table, [&] { index.places.clear(); },
      [&](std::size_t r) {
        const auto& pts = table[r].points;
        // A point that occurs twice in a row gets two entries, one for each position.
        for (std::size_t i = 0; i < pts.size(); ++i)
          index.places[pts[i]].push_back({static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(i)});
      });
  return index;
}

PointIndex& points() {
  static PointIndex index;
  const auto& table = prover::configuration_facts().punkt2;
  refresh(
      index.kept, table,
      [&] {
        index.pos.clear();
        index.in_order.clear();
        index.place_names.clear();
        index.figure_names.clear();
        index.places_known = false;
        index.shared = false;
        index.close = false;
      },
      [&](std::size_t i) {
        PointIndex::Pos p{false, 0, 0};
        p.ok = ao::match_p(table[i].coord, p.x, p.y);
        // A later fact for a known point is dropped here, before it can touch the flags or the
        // order.
        if (!index.pos.try_emplace(table[i].point, p).second) return;  // the first fact of a point counts
        // This scan only raises flags, so it may stop at the first pair within kPlace; the full
        // classes are left to find_places.
        if (p.ok && !index.shared)
          for (const auto& [q, at] : index.in_order) {
            if (!at.ok) continue;
            const double d = std::hypot(at.x - p.x, at.y - p.y);
            if (d <= kNear) index.close = true;
            if (d <= kPlace) {
              index.shared = true;
              break;
            }
          }
        index.in_order.emplace_back(table[i].point, p);
        // A new point can join or link places, so names worked out earlier no longer count.
        index.places_known = false;
      });
  detail::names = {&table, index.kept.stamp, index.shared};
  return index;
}

}  // namespace

bool same_place(double x1, double y1, double x2, double y2) { return std::hypot(x1 - x2, y1 - y2) <= kPlace; }

// The reference points into the index, or to a shared empty list for a point on no row. Do not
// hold it across a change of punktreihe, since a refresh may clear or extend the lists.
const std::vector<Place>& places(const Term& p) {
  static const std::vector<Place> none;
  const auto& idx = rows().places;
  auto it = idx.find(p);
  return it == idx.end() ? none : it->second;
}

// On false, x and y are left untouched.
bool position(const Term& p, double& x, double& y) {
  const auto& idx = points().pos;
  auto it = idx.find(p);
  if (it == idx.end() || !it->second.ok) return false;
  x = it->second.x;
  y = it->second.y;
  return true;
}

}  // namespace prover::cfgindex

namespace prover::cfgindex {

// The result -1 marks an unknown position; no real distance is negative, so callers can tell it
// apart by its sign.
double distance(const Term& p, const Term& q) {
  double xp, yp, xq, yq;
  if (!position(p, xp, yp) || !position(q, xq, yq)) return -1;
  return std::hypot(xp - xq, yp - yq);
}

// Asks only whether punkt2 has a fact for p; position() also needs readable coordinates.
bool has_position(const Term& p) { return points().pos.count(p) != 0; }

namespace detail {
// Calling points() also renews detail::names, which holds the table, the stamp and the shared
// flag.
bool refresh_names() { return points().shared; }
}  // namespace detail

bool close_places() { return points().close; }

namespace {
// The places of the points in punkt2 order: each entry joined with every
// earlier one within kPlace, transitively, and named by the first entry of
// its class.
void find_places(PointIndex& idx) {
  const std::size_t n = idx.in_order.size();
  std::vector<std::uint32_t> up(n);
  for (std::size_t i = 0; i < n; ++i) up[i] = static_cast<std::uint32_t>(i);
  // Follows the links up to the entry that points to itself, shortening the path on the way.
  auto root = [&](std::uint32_t i) {
    while (up[i] != i) i = up[i] = up[up[i]];
    return i;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const auto& a = idx.in_order[i].second;
    // An entry without coordinates stays a class of its own and gets no other name.
    if (!a.ok) continue;
    for (std::size_t j = 0; j < i; ++j) {
      const auto& b = idx.in_order[j].second;
      if (!b.ok || !same_place(a.x, a.y, b.x, b.y)) continue;
      const std::uint32_t ri = root(static_cast<std::uint32_t>(i)), rj = root(static_cast<std::uint32_t>(j));
      // Linking the larger index to the smaller keeps the root the earliest entry. If entry 2 lies
      // near both 0 and 1, which are apart, 2 is linked to 0 and then 1 to 0, so all three bear
      // the name of entry 0.
      if (ri != rj) up[std::max(ri, rj)] = std::min(ri, rj);  // the earlier entry names the class
    }
  }
  idx.place_names.clear();
  idx.figure_names.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t r = root(static_cast<std::uint32_t>(i));
    // The entry that names its class needs no record, since renamed gives back p when it finds
    // none.
    if (r == i) continue;
    idx.place_names.emplace(idx.in_order[i].first, idx.in_order[r].first);
    // Held at its place where every other place is far enough (kTurnable).
    const auto& a = idx.in_order[i].second;
    const auto& q = idx.in_order[r].second;
    // The shift that renaming would cause. The point loses its figure name if a point of another
    // class lies so near to the naming point that its distance times kTurnable is below this
    // shift; members of the same class do not count.
    const double hair = std::hypot(a.x - q.x, a.y - q.y);
    bool held = true;
    for (std::size_t j = 0; j < n && held; ++j) {
      const auto& b = idx.in_order[j].second;
      if (b.ok && root(static_cast<std::uint32_t>(j)) != r && std::hypot(b.x - q.x, b.y - q.y) * kTurnable < hair)
        held = false;
    }
    if (held) idx.figure_names.emplace(idx.in_order[i].first, idx.in_order[r].first);
  }
  idx.places_known = true;
}

// P's entry in one of the name tables of the places; P itself without one.
using Names = std::unordered_map<Term, Term, TermHash> PointIndex::*;
// Returns either p itself or a term inside the index, so p must outlive the reference and the
// index must not be rebuilt while it is in use.
const Term& renamed(const Term& p, Names names) {
  PointIndex& idx = points();
  if (!idx.shared) return p;
  if (!idx.places_known) find_places(idx);
  auto it = (idx.*names).find(p);
  return it == (idx.*names).end() ? p : it->second;
}
}  // namespace

const Term& detail::figure_name_of(const Term& p) { return renamed(p, &PointIndex::figure_names); }

namespace {
Term figure_form_of(const Term& t, const PointIndex& idx) {
  if (!t.is_compound() || t.arity() == 0) return t;
  // A point term is looked up whole; its argument is not searched.
  if (t.is(at::n, 1)) {
    auto it = idx.figure_names.find(t);
    return it == idx.figure_names.end() ? t : it->second;
  }
  std::vector<Term> items;
  bool changed = false;
  items.reserve(t.arity());
  for (const Term& item : t.items()) {
    items.push_back(figure_form_of(item, idx));
    // A child that came back as the same node is unchanged. If all are, t itself is returned
    // below, and unchanged subterms stay shared.
    changed = changed || !items.back().shares_node(item);
  }
  return changed ? Term::compound(t.functor(), std::move(items)) : t;
}
}  // namespace

Term figure_form(const Term& t) {
  PointIndex& idx = points();
  if (!idx.shared) return t;
  // The names must be worked out before the emptiness test, which would otherwise read a stale
  // table.
  if (!idx.places_known) find_places(idx);
  if (idx.figure_names.empty()) return t;
  return figure_form_of(t, idx);
}

// Renames each point that is not first at its place, also those that figure_name_of leaves alone
// because another place is too near.
const Term& place_name(const Term& p) { return renamed(p, &PointIndex::place_names); }

}  // namespace prover::cfgindex
