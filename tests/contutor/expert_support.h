// Deduction tables, admitted operations and small constructions for the
// construction expert's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../prover/prover_support.h"
#include "common/facts.h"

namespace ktest {

using ptest::N;

// A deduction line; a given is level 0 with no premises.
inline void line(int level, const std::string& rule, const Term& statement, std::vector<Term> premises = {},
                 const Term& value = so::nil()) {
  facts().picture.zeile.add({level, rule, statement, std::move(premises), so::nil(), value});
}
inline void given(const Term& statement, const Term& value = so::nil()) { line(0, "vor", statement, {}, value); }
inline void admit(std::vector<std::string> ops) { facts().conrules.kon_regeln.set({std::move(ops)}); }
inline void object(const std::string& name, const Term& def, const Term& val = ao::nil()) {
  facts().picture.obj.add({name, def, val});
}

// Empties the construction, the configuration, the admitted operations and the
// locus facts before and after each test.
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
    facts().conrules.clear();
    facts().locus.clear();
  }
  const Term A = N("A"), B = N("B"), C = N("C"), D = N("D"), E = N("E"), F = N("F"), M = N("M"), P = N("P"),
             Q = N("Q"), R = N("R"), S = N("S"), X = N("X"), Y = N("Y"), Z = N("Z");
};

}  // namespace ktest
