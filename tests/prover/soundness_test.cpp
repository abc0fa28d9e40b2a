// The soundness check: deductions with every rule of the first 27 places on
// the reference figures and on generated figures, every line checked on the
// figure's coordinates. A false line fails and names its rule; the test
// prints how often each rule fired, and every rule fires on some figure.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "prover/vexpert.h"
#include "support/soundness.h"

namespace {

class Soundness : public ::testing::Test {
 protected:
  void TearDown() override { figs::clear(); }
};

// Deduces to depth 20 on the figure just built and checks every line.
void deduce_and_check(soundness::Report& report, const std::string& figure, std::mt19937* rng = nullptr) {
  ASSERT_TRUE(figs::prepare()) << figure;
  if (rng) figs::add_measured(*rng);
  figs::admit(figs::first_rules());
  prover::v_expert(so::nil(), 20);
  std::size_t before = report.false_lines.size();
  soundness::check_table(report);
  for (std::size_t i = before; i < report.false_lines.size(); ++i)
    ADD_FAILURE() << figure << ": false line of rule " << report.false_lines[i];
}

TEST_F(Soundness, EveryLineHoldsOnReferenceAndGeneratedFigures) {
  soundness::Report report;
  int figures = 0;
  struct Ref {
    const char* name;
    void (*build)();
  };
  const Ref refs[] = {{"parallelogram", figs::parallelogram_with_diagonals},
                      {"kite", figs::kite},
                      {"medians", figs::triangle_with_medians},
                      {"nine-point", figs::nine_point}};
  for (const Ref& r : refs) {
    r.build();
    std::mt19937 rng(7);
    deduce_and_check(report, r.name, &rng);
    ++figures;
  }
  std::mt19937 rng(20261226);
  for (int i = 0; i < 240; ++i) {
    do figs::random_figure(rng, i % 2);
    while (figs::degenerate());
    deduce_and_check(report, "generated figure " + std::to_string(i), &rng);
    ++figures;
  }
  std::printf("soundness: %d figures, %d lines, %d checked, %zu false\n", figures, report.lines, report.checked,
              report.false_lines.size());
  for (const std::string& rule : figs::first_rules()) {
    int n = report.fired.count(rule) ? report.fired.at(rule) : 0;
    std::printf("  %-9s %6d\n", rule.c_str(), n);
    EXPECT_GT(n, 0) << rule << " fired on no figure";
  }
}

}  // namespace
