#include "prover/cfgindex.h"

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
  std::unordered_map<Term, Pos, TermHash> pos;
  std::vector<std::pair<Term, Pos>> in_order;              // the first fact of each point, in table order
  std::unordered_map<Term, Term, TermHash> place_names;    // asked so far
  bool shared = false;                                     // two points stand at one place
};

RowIndex& rows() {
  static RowIndex index;
  const auto& table = prover::configuration_facts().punktreihe;
  refresh(
      index.kept, table, [&] { index.places.clear(); },
      [&](std::size_t r) {
        const auto& pts = table[r].points;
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
        index.shared = false;
      },
      [&](std::size_t i) {
        PointIndex::Pos p{false, 0, 0};
        p.ok = ao::match_p(table[i].coord, p.x, p.y);
        if (!index.pos.try_emplace(table[i].point, p).second) return;  // the first fact of a point counts
        if (p.ok && !index.shared)
          for (const auto& [q, at] : index.in_order)
            if (at.ok && same_place(at.x, at.y, p.x, p.y)) {
              index.shared = true;
              break;
            }
        index.in_order.emplace_back(table[i].point, p);
        index.place_names.clear();
      });
  return index;
}

}  // namespace

bool same_place(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) <= kPlace && std::fabs(y1 - y2) <= kPlace;
}

const std::vector<Place>& places(const Term& p) {
  static const std::vector<Place> none;
  const auto& idx = rows().places;
  auto it = idx.find(p);
  return it == idx.end() ? none : it->second;
}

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

bool has_position(const Term& p) { return points().pos.count(p) != 0; }

bool shared_places() { return points().shared; }

Term place_name(const Term& p) {
  PointIndex& idx = points();
  if (!idx.shared) return p;
  auto known = idx.place_names.find(p);
  if (known != idx.place_names.end()) return known->second;
  Term name = p;
  auto it = idx.pos.find(p);
  if (it != idx.pos.end() && it->second.ok) {
    const auto& here = it->second;
    for (const auto& [q, at] : idx.in_order)
      if (at.ok && same_place(at.x, at.y, here.x, here.y)) {
        name = q;
        break;
      }
  }
  idx.place_names.emplace(p, name);
  return name;
}

}  // namespace prover::cfgindex
