// Configurations for the prover's tests: point rows, joined pairs and
// positions written straight into the configuration facts, and terms written
// short.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/facts.h"
#include "common/term.h"
#include "prover/tables.h"

namespace ptest {

inline Term N(const std::string& name) { return so::n(name); }

inline std::vector<Term> pts(const std::string& names) {  // "ABC": n(A), n(B), n(C)
  std::vector<Term> out;
  for (char c : names) out.push_back(N(std::string(1, c)));
  return out;
}

inline void row(const std::string& names) { prover::configuration_facts().punktreihe.add({pts(names)}); }
inline void join(const std::string& a, const std::string& b) { prover::configuration_facts().str.add({N(a), N(b)}); }
inline void place(const std::string& name, double x, double y) { prover::configuration_facts().punkt2.add({N(name), ao::p(x, y)}); }

// A term written short: a point n("A") as A, a number z(40.0) as 40.
inline std::string brief(const Term& t) {
  std::string name;
  double x;
  if (so::match_n(t, name)) return name;
  if (so::match_z(t, x)) return Term::real(x).debug();
  if (t.is_list() || (t.is_compound() && t.arity() > 0)) {
    std::string s = t.is_list() ? "[" : std::string(t.functor().name()) + "(";
    for (std::size_t i = 0; i < t.items().size(); ++i) {
      if (i) s += ",";
      s += brief(t.items()[i]);
    }
    return s + (t.is_list() ? "]" : ")");
  }
  return t.debug();
}
inline std::string text(const std::vector<Term>& terms) {
  std::string out;
  for (const Term& t : terms) {
    out += out.empty() ? "" : " ";
    out += brief(t);
  }
  return out;
}

// Empties the construction and the configuration before and after each test.
class Config : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    facts().picture.clear();
    prover::configuration_facts().clear();
  }
};

}  // namespace ptest
