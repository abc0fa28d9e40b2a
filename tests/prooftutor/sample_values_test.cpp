// The sample proof tasks deduce as they did when sizes less than a thousandth
// apart counted as equal: no two sizes in their tables differ by more than
// the rounding of their arithmetic and less than a thousandth. The rules
// compare sizes only of lines in the table, so the tables are line for line
// the same under either comparison. Nor do two of their points stand so
// close that a shape the figure cannot tell keeps a line out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "prover/cfgindex.h"
#include "prover/rulehelp.h"
#include "rexpert_samples.h"

namespace {

bool within_a_thousandth(const Term& x, const Term& y) {
  double a = 0, b = 0;
  return x == y || (so::match_z(x, a) && so::match_z(y, b) && std::fabs(a - b) <= 0.001);
}

TEST(SampleDeductions, NoTwoSizesLieBetweenTheRoundingAndAThousandthNorTwoPointsWithinATenthOfAPixel) {
  samples::TaskWindow window;
  std::size_t sizes = 0;
  for (const std::string& name : samples::proof_tasks()) {
    samples::load(name);
    EXPECT_FALSE(prover::cfgindex::close_places()) << name;
    std::vector<Term> values;
    for (const fact::zeile& z : facts().picture.zeile)
      if ((z.statement.is(at::s, 2) || z.statement.is(at::w, 3)) && !(z.value == so::nil())) values.push_back(z.value);
    sizes += values.size();
    for (std::size_t i = 0; i < values.size(); ++i)
      for (std::size_t j = i + 1; j < values.size(); ++j)
        EXPECT_EQ(prover::gleichgross(values[i], values[j]), within_a_thousandth(values[i], values[j]))
            << name << ": " << values[i].debug() << " and " << values[j].debug();
  }
  EXPECT_GT(sizes, 1u);  // the isosceles and perpendicular bisector tasks have sizes
}

}  // namespace
