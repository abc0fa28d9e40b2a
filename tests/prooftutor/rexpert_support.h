// Figures, deduction lines, relations and proof-graph nodes for the tests of
// the proof-rule expert, and the premise lists of a rule written short.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../prover/prover_support.h"
#include "common/facts.h"
#include "platform/testhooks.h"
#include "prooftutor/rexpert.h"
#include "rexpert_samples.h"
#include "prooftutor/tables.h"
#include "prover/tables.h"

namespace rtest {

using ptest::brief;
using ptest::join;
using ptest::N;
using ptest::place;
using ptest::row;

inline void line(const Term& statement, const Term& value = so::nil(), int level = 0) {
  facts().picture.zeile.add({level, level == 0 ? "vor" : "x", statement, {}, so::nil(), value});
}
inline void rel(const Term& r) { facts().picture.rel.add({r}); }
inline void node(const Term& relation, const Term& value = so::nil()) {
  proof::proofgraph_facts().knoten.add({1, "x", relation, {}, value, 10, 10});
}
inline void admit(std::vector<std::string> rules) { prover::prfrules_facts().bew_regeln.set({std::move(rules)}); }

using samples::TaskWindow;

// The premise lists of RULE for GOAL before the premise check, over all its
// goal forms in order, each written short.
inline std::vector<std::string> lists(const std::string& rule, const Term& goal) {
  std::vector<std::string> out;
  prooftutor::rexpert::genziel(rule, goal, [&](const Term& form) {
    return prooftutor::rexpert::r_regel(rule, form, [&](const std::vector<Term>& premises) {
      out.push_back(brief(Term::list(premises)));
      return false;
    });
  });
  return out;
}

inline std::vector<std::string> forms(const std::string& rule, const Term& goal) {
  std::vector<std::string> out;
  prooftutor::rexpert::genziel(rule, goal, [&](const Term& form) {
    out.push_back(brief(form));
    return false;
  });
  return out;
}

// One case of a table of rules: the premise lists of RULE for GOAL on the
// configuration that FIGURE writes.
struct RuleCase {
  const char* rule;
  Term goal;
  std::function<void()> figure;
  std::vector<std::string> want;
};

inline void check_lists(const std::vector<RuleCase>& cases) {
  for (const RuleCase& c : cases) {
    prover::configuration_facts().clear();
    proof::proofgraph_facts().clear();
    c.figure();
    EXPECT_EQ(lists(c.rule, c.goal), c.want) << c.rule << " for " << brief(c.goal);
  }
}

inline std::vector<std::string> briefs(const std::vector<Term>& terms) {
  std::vector<std::string> out;
  for (const Term& t : terms) out.push_back(brief(t));
  return out;
}

// Empties the construction, the configuration, the proof graph and the admitted
// rules before and after each test.
class Expert : public ptest::Config {
 protected:
  void SetUp() override {
    Config::SetUp();
    wipe();
  }
  void TearDown() override {
    wipe();
    Config::TearDown();
  }
  static void wipe() {
    proof::proofgraph_facts().clear();
    prover::prfrules_facts().clear();
    test_ClearTones();
  }
  const Term A = N("A"), B = N("B"), C = N("C"), D = N("D"), E = N("E"), F = N("F"), M = N("M"), P = N("P"),
             Q = N("Q"), R = N("R"), S = N("S"), X = N("X"), Y = N("Y");
};

}  // namespace rtest
