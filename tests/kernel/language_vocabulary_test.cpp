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
#include "kernel/language.h"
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

// The texts kept by key give what the scan of the tables gives, for every key
// a fact holds and for names that none holds, also after the tables change:
// a key put in front, a fact removed, a key added at the end.
TEST_P(ShippedVocabulary, KeptTextsAreTheTextsOfTheScan) {
  auto texts = [](const std::vector<std::string>& keys, bool plain) {
    set_plain_text_lookup(plain);
    std::vector<std::string> out = translate(keys);
    set_plain_text_lookup(false);
    return out;
  };
  auto keys = [] {
    const auto& lang = facts().language;
    std::vector<std::string> out = {"", "A", "P17", "help_1", "nothing such"};
    for (const auto& m : lang.menu) out.push_back(m.key);
    for (const auto& l : lang.lexicon) out.push_back(l.key);
    for (const auto& r : lang.rule) {
      out.push_back(r.b);
      out.push_back(r.c);
    }
    return out;
  };
  auto& lang = facts().language;
  ASSERT_FALSE(lang.menu.empty());
  ASSERT_FALSE(lang.lexicon.empty());
  const std::string menu_key = lang.menu[0].key, lexicon_key = lang.lexicon[0].key;
  EXPECT_EQ(texts(keys(), false), texts(keys(), true));
  lang.menu.add_front(fact::menu{lexicon_key, "put in front", ""});
  EXPECT_EQ(transl(lexicon_key), "put in front");
  lang.menu.remove_all([&](const fact::menu& m) { return m.key == menu_key; });
  lang.rule.add(fact::rule{"prf", "P17", "a rule's name", "", "", ""});
  lang.rule.add_front(fact::rule{"con", "A", "", "a construction's title", "", ""});
  EXPECT_EQ(transl("P17"), "a rule's name");
  EXPECT_EQ(texts(keys(), false), texts(keys(), true));
  // The lexicon moved out of the language: none of its texts is given any more.
  const auto taken = std::move(lang.lexicon);
  EXPECT_EQ(texts(keys(), false), texts(keys(), true));
  lang.lexicon = taken;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedVocabulary, ::testing::Values("LANGUS", "LANGDE"));

}  // namespace
