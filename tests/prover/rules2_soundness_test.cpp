// The soundness check with every rule of the rule base admitted: deductions
// on the reference figures and on generated figures, every line checked on
// the figure's coordinates. A false line fails and names its rule; the test
// prints how often each rule fired, and every rule fires on some figure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "prover/driver.h"
#include "prover/vrules.h"
#include "support/soundness.h"

namespace {

class SoundnessAllRules : public ::testing::Test {
 protected:
  void TearDown() override { figs::clear(); }
};

using figs::n;

// Points A, B, M, C, D in this order on one line, M the midpoint of AD and of
// BC: equal parts of equal segments on one row.
void row_of_midpoints() {
  figs::clear();
  figs::pt("A", 80, 300);
  figs::pt("D", 460, 240);
  figs::put("M", so::mp(n("A"), n("D")));
  figs::put("B", so::mp(n("A"), n("M")));
  figs::put("C", so::ps(n("M"), n("B")));
  figs::put("l", so::g(n("A"), n("D")));
}

// Deduces on the figure just built and checks every line.
void deduce_and_check(soundness::Report& report, const std::string& figure, std::mt19937& rng) {
  EXPECT_TRUE(figs::prepare()) << figure;
  figs::add_measured(rng);
  figs::admit(prover::full_rule_list());
  prover::v_expert(so::nil(), 20);
  std::size_t before = report.false_lines.size();
  soundness::check_table(report);
  for (std::size_t i = before; i < report.false_lines.size(); ++i)
    ADD_FAILURE() << figure << ": false line of rule " << report.false_lines[i];
}

TEST_F(SoundnessAllRules, EveryLineHoldsOnReferenceAndGeneratedFigures) {
  soundness::Report report;
  int figures = 0;
  std::vector<figs::Reference> refs = figs::reference_figures();
  refs.push_back({"row of midpoints", row_of_midpoints});
  for (const figs::Reference& r : refs) {
    r.build();
    std::mt19937 rng(7);
    deduce_and_check(report, r.name, rng);
    ++figures;
  }
  std::mt19937 rng(20261227);
  for (int i = 0; i < 240; ++i) {
    do figs::random_figure(rng, i % 2);
    while (figs::degenerate());
    deduce_and_check(report, "generated figure " + std::to_string(i), rng);
    ++figures;
  }
  std::printf("soundness, all rules: %d figures, %d lines, %d checked, %zu false\n", figures, report.lines,
              report.checked, report.false_lines.size());
  for (const std::string& rule : prover::rule_base_names()) {
    int n = report.fired.count(rule) ? report.fired.at(rule) : 0;
    std::printf("  %-9s %7d\n", rule.c_str(), n);
    EXPECT_GT(n, 0) << rule << " fired on no figure";
  }
}

}  // namespace
