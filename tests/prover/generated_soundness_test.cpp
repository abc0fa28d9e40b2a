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
  for (int i = 0; i < 300; ++i) {
    std::string construction;
    gen::deduce_random(rng, 5 + i % 10, construction);
    const std::size_t before = report.false_lines.size();
    soundness::check_table(report);
    for (std::size_t k = before; k < report.false_lines.size(); ++k)
      ADD_FAILURE() << "figure " << i << ": false line of rule " << report.false_lines[k] << "\nconstruction:\n"
                    << construction;
    if (report.false_lines.size() > before + 20) break;  // one figure's cascade is enough to read
  }
  std::printf("generated soundness: %d lines, %d checked, %zu false\n", report.lines, report.checked,
              report.false_lines.size());
}

}  // namespace

namespace {

// The same check on constructions with points a hair apart (see
// gen::HairBuilder): one place or two, rows through them, triangles at them.
// The long soundness run (bench_soundness) checks ten times as many.
TEST_F(GeneratedSoundness, NoFalseLineWherePointsStandAHairApart) {
  std::mt19937 rng(60);
  soundness::Report report;
  int failed = 0;
  for (int i = 0; i < 1400; ++i) {
    std::string construction;
    gen::deduce_hair(rng, construction);
    const std::size_t before = report.false_lines.size();
    soundness::check_table(report);
    if (report.false_lines.size() == before) continue;
    if (++failed <= 20)
      ADD_FAILURE() << "figure " << i << ": " << report.false_lines.size() - before << " false lines, the first of rule "
                    << report.false_lines[before] << "\nconstruction:\n" << construction;
  }
  std::printf("hair-apart soundness: 1400 figures, %d lines, %d checked, %zu false in %d figures\n", report.lines,
              report.checked, report.false_lines.size(), failed);
}

}  // namespace
