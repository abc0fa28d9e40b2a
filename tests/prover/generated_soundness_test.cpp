// The soundness check on random constructions of 5 to 14 points (see
// support/generator.h), with true lengths and angles, congruences, a named
// length and parallels as givens, every rule admitted, to depth 20. A false
// line fails with the figure's construction, ready to become a fixture.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "prover/driver.h"
#include "prover/vrules.h"
#include "support/generator.h"
#include "support/soundness.h"

namespace {

class GeneratedSoundness : public ::testing::Test {
 protected:
  void TearDown() override { figs::clear(); }
};

TEST_F(GeneratedSoundness, NoFalseLineOnRandomConstructions) {
  std::mt19937 rng(30);
  soundness::Report report;
  int redrawn = 0;
  for (int i = 0; i < 300; ++i) {
    std::string construction;
    gen::deduce_random(rng, 5 + i % 10, construction, redrawn);
    const std::size_t before = report.false_lines.size();
    soundness::check_table(report);
    for (std::size_t k = before; k < report.false_lines.size(); ++k)
      ADD_FAILURE() << "figure " << i << ": false line of rule " << report.false_lines[k] << "\nconstruction:\n"
                    << construction;
    if (report.false_lines.size() > before + 20) break;  // one figure's cascade is enough to read
  }
  std::printf("generated soundness: %d lines, %d checked, %zu false; %d drawn again\n", report.lines,
              report.checked, report.false_lines.size(), redrawn);
}

}  // namespace
