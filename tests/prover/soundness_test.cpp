// The soundness check: deductions with every rule of the first 27 places on
// the reference figures and on generated figures, every line checked on the
// figure's coordinates. A false line fails and names its rule; the test
// prints how often each rule fired, and every rule fires on some figure.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "common/factio.h"
#include "prover/driver.h"
#include "prover/vrules.h"
#include "support/soundness.h"

namespace {

class Soundness : public ::testing::Test {
 protected:
  void TearDown() override { figs::clear(); }
};

// The triangle with its medians and the length of the median from A: the
// centroid's parts of it.
void medians_with_a_length() {
  figs::triangle_with_medians();
  auto a = figs::pos(so::n("A")), e = figs::pos(so::n("E"));
  figs::extra_givens().push_back(so::equ(so::s(so::n("A"), so::n("E")), so::z(figs::dist(*a, *e) / figs::unit())));
}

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
  std::vector<figs::Reference> refs = figs::reference_figures();
  refs.push_back({"medians with a length", medians_with_a_length});
  for (const figs::Reference& r : refs) {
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

// The pair rules pass over pairs of two lines below the level; the table must
// be the one the plain walk gives, line for line and in order.
TEST_F(Soundness, PassingOverOldPairsKeepsTheTable) {
  std::mt19937 rng(4711);
  for (int i = 0; i < 120; ++i) {
    do figs::random_figure(rng, i % 2);
    while (figs::degenerate());
    ASSERT_TRUE(figs::prepare());
    figs::add_measured(rng);
    figs::admit(figs::first_rules());
    const auto givens = facts().picture.zeile.all();
    std::vector<Term> tables[2];
    for (int plain = 0; plain < 2; ++plain) {
      facts().picture.zeile.clear();
      for (const fact::zeile& z : givens) facts().picture.zeile.add(z);
      prover::set_plain_walk(plain == 1);
      prover::v_expert(so::nil(), 20);
      for (const fact::zeile& z : facts().picture.zeile) tables[plain].push_back(fact_to_term(z));
    }
    prover::set_plain_walk(false);
    ASSERT_EQ(tables[0].size(), tables[1].size()) << "figure " << i;
    for (std::size_t k = 0; k < tables[0].size(); ++k) EXPECT_EQ(tables[0][k], tables[1][k]) << "figure " << i;
  }
}

}  // namespace
