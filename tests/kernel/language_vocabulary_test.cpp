// The construction vocabulary of the shipped language files, as the display
// texts of terms write it: every construction with name arguments gets a text
// whose tokens are the construction word, the brackets, the names and the
// commas (or the two names around the intersection word), which is the form
// the command language reads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/factio.h"
#include "language_facts.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
#include "language_registry.h"

namespace {

class ShippedVocabulary : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    k1_reset_facts();
    FileResult r = consult_section(facts().language, std::filesystem::path(TARVEK_DATA) / GetParam() / "TARVEK.MES");
    ASSERT_TRUE(r.ok()) << "error " << r.error << " in line " << r.line;
  }
  void TearDown() override { k1_reset_facts(); }

  static std::string word(std::string_view key) {
    const fact::rule* r = facts().language.rule.find([&](const fact::rule& x) { return x.a == "con" && x.b == key; });
    return r ? r->c : std::string();
  }
};

TEST_P(ShippedVocabulary, ConstructionTextsSplitIntoTheirCommandTokens) {
  const std::vector<std::string> names = {"A", "B", "C"};
  for (const langreg::ConUse& use : langreg::constructions) {
    if (use.args < 0) continue;  // no typed form
    const std::string w = word(use.key);
    ASSERT_FALSE(w.empty()) << use.key;
    const int n = use.args == langreg::kList ? 3 : use.args;
    std::vector<Term> args;
    for (int i = 0; i < n; ++i) args.push_back(so::n(names[i]));
    const Term t = use.key == "poly" ? so::poly(args) : Term::compound(Atom::intern(use.key), args);

    std::vector<std::string> expected;
    if (use.key == "schnp") {
      expected = {"A", w, "B"};
    } else {
      expected = {w};
      for (int i = 0; i < n; ++i) {
        expected.push_back(i == 0 ? "(" : ",");
        expected.push_back(names[i]);
      }
      if (n > 0) expected.push_back(")");
    }
    const std::string text = term_string(t);
    const auto tokens = tokl(text);
    ASSERT_TRUE(tokens) << use.key << ": " << text;
    EXPECT_EQ(*tokens, expected) << use.key << ": " << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedVocabulary, ::testing::Values("LANGUS", "LANGDE"));

}  // namespace
