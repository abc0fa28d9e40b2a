// The prover's configuration tests that the program replay and the closing
// segments of a demonstration use. The prover installs its own functions when
// it starts; until then each falls back to a reading of the configuration
// facts (punkt2, str, punktreihe) as they stand in the shared store.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "common/term.h"

struct ProverTests {
  // The recorded points n(A), n(B), n(C) turn counter-clockwise on the screen
  // by more than the margin 0.1 (all three need a punkt2 fact).
  std::function<bool(const Term& a, const Term& b, const Term& c)> ltripel;
  // The lines identical to a line term, in their fixed order.
  std::function<std::vector<Term>(const Term& line)> line_ids;
  // The joined point pairs of the configuration, in their fixed order.
  std::function<std::vector<std::pair<Term, Term>>()> gen_str;
};

// The one registry; assign a member to install a test, {} to go back to the default.
ProverTests& prover_tests();

bool call_ltripel(const Term& a, const Term& b, const Term& c);
std::vector<Term> call_line_ids(const Term& line);
std::vector<std::pair<Term, Term>> call_gen_str();

// The defaults, on the configuration facts.
bool config_ltripel(const Term& a, const Term& b, const Term& c);
std::vector<Term> config_line_ids(const Term& line);
std::vector<std::pair<Term, Term>> config_gen_str();
