// Indexes of the configuration facts for the prover's queries: where each
// point stands in the point rows, and the recorded position of each point.
// Each index is rebuilt on the first query after its table changed, so the
// answers are those of a walk over the table as it stands.
#pragma once

#include <cstdint>
#include <vector>

#include "common/term.h"

namespace prover::cfgindex {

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

// P has a punkt2 fact, whatever it holds.
bool has_position(const Term& p);

// P's coordinates from its punkt2 fact; false without one, or when it holds no point.
bool position(const Term& p, double& x, double& y);

}  // namespace prover::cfgindex
