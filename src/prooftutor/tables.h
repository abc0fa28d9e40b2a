// The proof window's table: the nodes of the proof graph (proofgraph_facts).
#pragma once

#include "common/facts.h"

namespace fact {
// proofgraph_facts
struct knoten {
  TARVEK_KIND(knoten, N, ty::i32(), ty::str(), ty::sobj(), ty::sobjlist(), ty::sobj(), ty::i32(), ty::i32())
  int level = 0; string rule; Term rel; terms premises; Term value; int x = 0, y = 0;
  TARVEK_FIELDS(level, rule, rel, premises, value, x, y)
};
}  // namespace fact

struct ProofgraphFacts {
  static constexpr std::string_view name = "proofgraph_facts";
  static constexpr bool saved = false;
  FactTable<fact::knoten> knoten;
  TARVEK_SECTION(knoten)
};

namespace proof {
inline ProofgraphFacts& proofgraph_facts() { return layer_section<ProofgraphFacts>(); }
}  // namespace proof
