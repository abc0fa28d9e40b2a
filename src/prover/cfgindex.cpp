#include "prover/cfgindex.h"

#include <limits>
#include <unordered_map>

#include "common/facts.h"

namespace prover::cfgindex {
namespace {

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

// An index is brought up to date on the first query after its table
// changed: by indexing the facts appended since, when nothing else changed,
// else from scratch.
struct RowIndex {
  std::uint64_t stamp = kNever;
  std::size_t count = 0;
  std::unordered_map<Term, std::vector<Place>, TermHash> places;
};

struct PointIndex {
  std::uint64_t stamp = kNever;
  std::size_t count = 0;
  struct Pos {
    bool ok;
    double x, y;
  };
  std::unordered_map<Term, Pos, TermHash> pos;
};

template <class Index, class Table>
bool only_appended(const Index& index, const Table& table) {
  return index.stamp != kNever && table.base_stamp() <= index.stamp && table.size() >= index.count;
}

RowIndex& rows() {
  static RowIndex index;
  const auto& table = facts().configuration.punktreihe;
  if (index.stamp != table.stamp()) {
    if (!only_appended(index, table)) {
      index.places.clear();
      index.count = 0;
    }
    for (std::size_t r = index.count; r < table.size(); ++r) {
      const auto& pts = table[r].points;
      for (std::size_t i = 0; i < pts.size(); ++i)
        index.places[pts[i]].push_back({static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(i)});
    }
    index.count = table.size();
    index.stamp = table.stamp();
  }
  return index;
}

PointIndex& points() {
  static PointIndex index;
  const auto& table = facts().configuration.punkt2;
  if (index.stamp != table.stamp()) {
    if (!only_appended(index, table)) {
      index.pos.clear();
      index.count = 0;
    }
    for (std::size_t i = index.count; i < table.size(); ++i) {
      PointIndex::Pos p{false, 0, 0};
      p.ok = ao::match_p(table[i].coord, p.x, p.y);
      index.pos.try_emplace(table[i].point, p);  // the first fact of a point counts
    }
    index.count = table.size();
    index.stamp = table.stamp();
  }
  return index;
}

}  // namespace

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

}  // namespace prover::cfgindex
