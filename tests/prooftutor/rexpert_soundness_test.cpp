// The soundness check of the proof-rule expert: on the reference figures, on
// generated figures and on the sample proof tasks, deduced to depth 20 with
// the relation table recorded from the lines, every rule admitted, the
// expert is asked for the connections of sampled goals, true and false.
// Every goal that gets a connection must hold on the coordinates, and a
// length or angle must have the measured value by the rule's formula. A
// false one fails and names rule, form and premises; the test prints how
// often each rule connected. The connections must be the same, in the same
// order, when the premise check walks the whole relation table.
#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

#include "../prover/support/generator.h"
#include "../prover/support/soundness.h"
#include "prover/simplify.h"
#include "rexpert_samples.h"
#include "rexpert_support.h"
#include "prooftutor/tables.h"
#include "prover/tables.h"

namespace {

using namespace prooftutor::rexpert;
using rtest::brief;
using so::kgr;
using so::s;
using so::w;

struct Tally {
  int goals = 0, connections = 0, figures = 0, skipped = 0;
  std::map<std::string, int> connected;
};

// The form of GOAL on which RULE built PREMISES.
std::string form_of(const std::string& rule, const Term& goal, const std::vector<Term>& premises) {
  std::string found = "?";
  genziel(rule, goal, [&](const Term& form) {
    return r_regel(rule, form, [&](const std::vector<Term>& p) {
      if (p == premises) found = brief(form);
      return p == premises;
    });
  });
  return found;
}

// Whether a connection's goal holds; for a length or an angle, whether the
// simplified value of the rule's formula is the measured one.
std::string judge(const std::string& rule, const Term& goal, const std::vector<Term>& premises) {
  if (goal.is(at::s, 2) || goal.is(at::w, 3)) {
    const auto f = berechne(rule, premises);
    if (!f) return "no value";
    const auto simple = prover::vereinfache(f->value);
    const auto value = simple ? soundness::number(*simple) : std::nullopt;
    const auto measured = soundness::measure(goal);
    if (!value || !measured) return "value " + brief(f->value) + " not a number";
    if (soundness::near(*value, *measured)) return "";
    return "value " + brief(f->value) + ", measured " + brief(so::z(*measured));
  }
  return soundness::check(goal, so::nil()) == soundness::Verdict::fails ? "false" : "";
}

void ask(Tally& tally, const std::string& where, const Term& goal, bool compare_plain) {
  ++tally.goals;
  const std::vector<Term> found = connections(goal);
  for (const Term& k : found) {
    std::string rule;
    Term g;
    std::vector<Term> premises;
    ASSERT_TRUE(so::match_kon(k, rule, g, premises));
    ASSERT_EQ(g, goal);
    ++tally.connections;
    ++tally.connected[rule];
    const std::string verdict = judge(rule, goal, premises);
    if (!verdict.empty())
      ADD_FAILURE() << where << ": " << rule << " connects " << brief(goal) << " (" << verdict << ") by the form "
                    << form_of(rule, goal, premises) << " from " << brief(Term::list(premises));
  }
  if (compare_plain) {
    set_plain_rel_walk(true);
    const std::vector<Term> plain = connections(goal);
    set_plain_rel_walk(false);
    EXPECT_EQ(plain, found) << where << ": the indexed premise check differs for " << brief(goal);
  }
}

// Goals of every kind from the figure's joined pairs and points: segment and
// angle congruences, triangle congruences in several correspondences,
// parallels, perpendiculars, parallelograms, lengths and angles; and some
// statements of the deduction table.
std::vector<Term> sample_goals(std::mt19937& rng) {
  std::vector<std::pair<Term, Term>> pairs;
  prover::gen_str_all([&](const Term& a, const Term& b) {
    pairs.emplace_back(a, b);
    return false;
  });
  std::vector<Term> points;
  for (const fact::punkt2& p : prover::configuration_facts().punkt2) points.push_back(p.point);
  std::vector<Term> goals;
  if (pairs.empty() || points.size() < 4) return goals;
  auto joined = [&] { return pairs[std::uniform_int_distribution<std::size_t>(0, pairs.size() - 1)(rng)]; };
  auto point = [&] { return points[std::uniform_int_distribution<std::size_t>(0, points.size() - 1)(rng)]; };
  auto angle = [&] {
    const auto [v, p] = joined();
    Term q = p;
    prover::gen_str_partners(v, [&](const Term& x) {
      if (!(x == p)) q = x;
      return !(x == p) && std::bernoulli_distribution(0.4)(rng);
    });
    return w(p, v, q);
  };
  auto segment = [&] {
    const auto [a, b] = joined();
    return s(a, b);
  };
  auto line = [&] {
    const auto [a, b] = joined();
    return so::g(a, b);
  };
  for (int i = 0; i < 3; ++i) {
    goals.push_back(kgr(segment(), segment()));
    goals.push_back(kgr(angle(), angle()));
    goals.push_back(so::par_rel(line(), line()));
    goals.push_back(so::ortho_rel(line(), line()));
    goals.push_back(segment());
    goals.push_back(angle());
  }
  for (int i = 0; i < 2; ++i) {
    Term t[6];
    for (Term& x : t) x = point();
    goals.push_back(kgr(so::dr(t[0], t[1], t[2]), so::dr(t[3], t[4], t[5])));
    goals.push_back(kgr(so::dr(t[0], t[1], t[2]), so::dr(t[4], t[3], t[5])));
    goals.push_back(so::parallelogramm(t[0], t[1], t[2], t[3]));
  }
  const auto lines = facts().picture.zeile.all();
  for (int i = 0; i < 8 && !lines.empty(); ++i)
    goals.push_back(lines[std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(rng)].statement);
  return goals;
}

// Deduces on the figure just built; false when the deduction table itself
// holds a false line (the prover's fault, not the expert's). A figure with
// points a hair apart gets the measured givens of the prover's hair-apart
// check.
bool deduce(std::mt19937& rng, bool hair = false) {
  if (!figs::prepare()) return false;
  if (hair) figs::add_measured(rng, gen::kHairEqual, gen::kHairShort, gen::kHairShort);
  else figs::add_measured(rng);
  figs::admit(prover::full_rule_list());
  prover::v_expert(so::nil(), 20);
  soundness::Report report;
  soundness::check_table(report);
  if (!report.false_lines.empty()) return false;
  facts().picture.rel.clear();
  samples::record_relations();
  // The lengths and angles of the table as nodes of a proof graph, for the
  // rules that read the graph.
  proof::proofgraph_facts().knoten.clear();
  for (const fact::zeile& z : facts().picture.zeile)
    if (!(z.value == so::nil())) proof::proofgraph_facts().knoten.add({z.level, z.rule, z.statement, z.premises, z.value, 10, 10});
  prover::prfrules_facts().bew_regeln.set({samples::expert_rules()});
  return true;
}

class Soundness : public rtest::Expert {
 protected:
  void TearDown() override {
    figs::clear();
    Expert::TearDown();
  }
};

// Generated figure I, from its own seed.
void generated(std::mt19937& rng, int i) {
  do figs::random_figure(rng, i % 2);
  while (figs::degenerate());
}

void print(const Tally& tally, const char* what) {
  std::printf("expert soundness, %s: %d figures (%d skipped for a false deduction line), %d goals, %d connections\n",
              what, tally.figures, tally.skipped, tally.goals, tally.connections);
  for (const std::string& rule : rule_names())
    std::printf("  %-9s %6d\n", rule.c_str(), tally.connected.count(rule) ? tally.connected.at(rule) : 0);
}

// The figure just built, deduced, asked for sampled goals.
void figure(Tally& tally, std::mt19937& rng, const std::string& name, bool compare_plain, bool hair = false) {
  ++tally.figures;
  if (!deduce(rng, hair)) {
    ++tally.skipped;
    return;
  }
  for (const Term& goal : sample_goals(rng)) ask(tally, name, goal, compare_plain);
}

// The reference figures, the sample tasks and 200 generated figures, in eight
// parts of 25 so that each runs well within the time of one test, also under
// the sanitizers.
class SoundnessPart : public Soundness, public ::testing::WithParamInterface<int> {};

TEST_P(SoundnessPart, EveryConnectedGoalHolds) {
  rtest::TaskWindow window;
  Tally tally;
  const int part = GetParam();
  if (part == 0) {
    std::mt19937 rng(31);
    for (const figs::Reference& r : figs::reference_figures()) {
      r.build();
      figure(tally, rng, r.name, false);
    }
    for (const std::string& task : samples::proof_tasks())
      for (const Term& statement : samples::proof_statements(samples::load(task))) ask(tally, task, statement, false);
  }
  for (int i = 25 * part; i < 25 * (part + 1); ++i) {
    std::mt19937 rng(3100 + i);
    generated(rng, i);
    figure(tally, rng, "generated figure " + std::to_string(i), false);
  }
  print(tally, ("part " + std::to_string(part)).c_str());
  EXPECT_LT(tally.skipped, tally.figures / 4) << "too few figures checked";
}

INSTANTIATE_TEST_SUITE_P(Figures, SoundnessPart, ::testing::Range(0, 8));

// Figures with points a hair apart (the prover's hair-apart check): no step
// rests on a shape the figure cannot tell.
TEST_F(Soundness, EveryConnectedGoalHoldsWherePointsStandAHairApart) {
  rtest::TaskWindow window;
  Tally tally;
  std::mt19937 rng(62);
  for (int i = 0; i < 300; ++i) {
    std::string construction;
    gen::hair_construction(rng, construction);
    figure(tally, rng, "hair figure " + std::to_string(i) + "\n" + construction, false, true);
  }
  print(tally, "points a hair apart");
  EXPECT_LT(tally.skipped, tally.figures / 4) << "too few figures checked";
}

// The premise check through the index of the relation table gives the
// connections of the plain walk over it, in the same order.
TEST_F(Soundness, TheIndexedPremiseCheckConnectsAsThePlainWalk) {
  rtest::TaskWindow window;
  Tally tally;
  for (int i = 0; i < 200; i += 40) {
    std::mt19937 rng(3100 + i);
    generated(rng, i);
    figure(tally, rng, "generated figure " + std::to_string(i), true);
  }
  for (const std::string& task : samples::proof_tasks())
    for (const Term& statement : samples::proof_statements(samples::load(task))) ask(tally, task, statement, true);
  EXPECT_GT(tally.connections, 300);
}

// In the sample task the false goal A B = B C connected through the
// parallelogram A B C D, with B taken for the crossing point of its diagonals.
TEST_F(Soundness, TheParallelogramTaskConnectsItsGoalButNoFalseOne) {
  rtest::TaskWindow window;
  const Term goal = samples::load("PGRDIAG");
  EXPECT_TRUE(connections(kgr(s(A, B), s(B, C))).empty());
  const auto found = rtest::briefs(connections(goal));
  EXPECT_NE(std::find(found.begin(), found.end(), "kon(\"sk_pgrmp\",kgr(s(A,M),s(M,C)),[parallelogramm(A,B,C,D)])"),
            found.end());
  EXPECT_EQ(goal, kgr(s(A, M), s(M, C)));
}

}  // namespace
