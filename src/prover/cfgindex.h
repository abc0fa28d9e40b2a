// Indexes of the configuration facts for the prover's queries: where each
// point stands in the point rows, and the recorded position of each point.
// Each index is rebuilt on the first query after its table changed, so the
// answers are those of a walk over the table as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/term.h"
#include "prover/tables.h"

namespace prover::cfgindex {

// What an index beside a fact table has taken in: the table's stamp then, and
// how many facts.
struct Kept {
  std::uint64_t stamp = std::numeric_limits<std::uint64_t>::max();
  std::size_t count = 0;
};

// Brings an index up to date with TABLE on the first query after the table
// changed: ADD(i) indexes the facts appended since, when nothing else
// changed; otherwise CLEAR empties the index and every fact is indexed again.
template <class Table, class Clear, class Add>
void refresh(Kept& kept, const Table& table, Clear clear, Add add) {
  if (kept.stamp == table.stamp()) return;
  const bool appended = kept.stamp != std::numeric_limits<std::uint64_t>::max() && table.base_stamp() <= kept.stamp &&
                        table.size() >= kept.count;
  if (!appended) {
    clear();
    kept.count = 0;
  }
  for (std::size_t i = kept.count; i < table.size(); ++i) add(i);
  kept.count = table.size();
  kept.stamp = table.stamp();
}

struct Place {
  std::uint32_t row, pos;
};

// Every place of P in the point rows: rows in table order, positions ascending.
// Valid until the row table changes.
const std::vector<Place>& places(const Term& p);

// The rows that hold P, in table order, each once: F(row index) returns true
// to stop, and then so does rows_holding.
template <class F>
bool rows_holding(const Term& p, F&& f) {
  const std::vector<Place>& pl = places(p);
  for (std::size_t n = 0; n < pl.size();) {
    const std::uint32_t r = pl[n].row;
    while (n < pl.size() && pl[n].row == r) ++n;
    if (f(r)) return true;
  }
  return false;
}

// Two positions no farther apart than kPlace are one place, and so are two
// that a chain of such steps joins: the places are the classes of that
// relation. The evaluator's rounding leaves points that should coincide (or
// share an x) some 1e-10 apart; a pixel is 1.
inline constexpr double kPlace = 1e-6;
bool same_place(double x1, double y1, double x2, double y2);

// The shortest length on which a decision of the figure rests: two rows are
// one line only through two points farther apart than this, and a right
// angle, a longer side or a point's side of another is read off the figure
// only where the lengths it measures exceed it. Below it the figure's
// rounding, or a place a hair off, can turn a direction any way.
inline constexpr double kDecide = 1e-4;

// The least ratio of the shortest to the longest leg of an angle, or side of
// a triangle, on which a rule decides (where some points stand within
// kDecide). Two lengths that differ by a leg that much shorter differ by
// less than its square, which no comparison of values (1e-12) tells from
// equal: a triangle with such a side turns its angles with the rounding.
inline constexpr double kShape = 1e-5;

// The name under which the point rows know P's place: the first point, in
// the order of the punkt2 facts, of the place that P stands at; P itself when
// it has no position. Two names of one place come to one name. As
// figure_name, the name is P or an entry of the table of names.
const Term& place_name(const Term& p);
// A name that stands a hair off its place's first name is that name to the
// figure only where no other place is so near that the hair could turn a
// direction: where the hair is at most kTurnable times the distance to
// every other place.
inline constexpr double kTurnable = 1e-9;
// The name under which the figure tests know P: its place name where P is
// held there (see kTurnable), P itself otherwise. The name is P or an entry
// of the configuration's table of names, valid while the points stay.
inline const Term& figure_name(const Term& p);
// T with every point named by its figure name; T itself (the same node) when
// no name changes.
Term figure_form(const Term& t);
// P and Q are one point to the figure tests: the same name, or two names
// that both are known by one figure name.
inline bool same_point(const Term& p, const Term& q);
// Some two points of the configuration stand at one place.
inline bool shared_places();
// Some two points of the configuration stand no farther apart than kNear
// (at one place or at two): only then can a length fall below kDecide, or
// below kShape times a length on the sheet (up to 10,000 px).
inline constexpr double kNear = 0.1;
bool close_places();

// P has a punkt2 fact, whatever it holds.
bool has_position(const Term& p);

// P's coordinates from its punkt2 fact; false without one, or when it holds no point.
bool position(const Term& p, double& x, double& y);
// The distance of P and Q on the figure; negative when either has no position.
double distance(const Term& p, const Term& q);

// ---- The table of names, looked up in place ----------------------------------------
// The names are built once for each state of the punkt2 table, on the first
// query after it changed; with one name at each place every query is the
// comparison of that table's stamp and nothing else.
namespace detail {
struct Names {
  const FactTable<fact::punkt2>* table = nullptr;                    // the punkt2 table, once known
  std::uint64_t stamp = std::numeric_limits<std::uint64_t>::max();  // of the punkt2 table they were built for
  bool shared = false;                                                // some place has two names
};
inline Names names;
// Brings the index of the points up to date; gives Names::shared.
bool refresh_names();
// P's figure name where some place has two names.
const Term& figure_name_of(const Term& p);
}  // namespace detail

inline bool shared_places() {
  const detail::Names& n = detail::names;
  return n.table && n.table->stamp() == n.stamp ? n.shared : detail::refresh_names();
}
inline const Term& figure_name(const Term& p) { return shared_places() ? detail::figure_name_of(p) : p; }
inline bool same_point(const Term& p, const Term& q) {
  return p == q || (shared_places() && detail::figure_name_of(p) == detail::figure_name_of(q));
}

}  // namespace prover::cfgindex
