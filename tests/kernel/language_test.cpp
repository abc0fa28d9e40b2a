/*
 * Pins the lookup between language keys and their shown texts, in both directions, on a small
 * hand-made set of rules, lexicon and menu entries. The fixture refills the global fact store
 * before each test, so the entry that one test adds for the empty key does not reach the next.
 */
#include <gtest/gtest.h>

#include "language_facts.h"
#include "kernel/language.h"

namespace {

class Language : public ::testing::Test {
 protected:
  void SetUp() override {
    k1_reset_facts();
    auto& l = facts().language;
    // The key both stands in two rules, con first, so PrfName as its text shows that the kind of
    // rule decides and not the table order.
    l.rule.add(fact::rule{"con", "both", "ConName", "ConTitle", "", ""});
    l.rule.add(fact::rule{"prf", "both", "PrfName", "PrfTitle", "", ""});
    l.rule.add(fact::rule{"con", "schnp", "cut", "Intersection", "", ""});
    l.lexicon.add(fact::lexicon{"ok", "Fine"});
    l.lexicon.add(fact::lexicon{"help", "Lexicon help"});
    l.menu.add(fact::menu{"help", "Menu help", ""});
    l.menu.add(fact::menu{"help", "Second help", ""});
  }
};

TEST_F(Language, KeyToTextInLookupOrder) {
  EXPECT_EQ(transl("help"), "Menu help");
  EXPECT_EQ(transl("ok"), "Fine");
  EXPECT_EQ(transl("both"), "PrfName");
  EXPECT_EQ(transl("schnp"), "Intersection");
  EXPECT_EQ(transl("Help"), "Help");
  EXPECT_EQ(transl(""), "");
  facts().language.lexicon.add(fact::lexicon{"", "Empty"});
  EXPECT_EQ(transl(""), "Empty");
  EXPECT_EQ(translate({"ok", "nothing", "help"}), (std::vector<std::string>{"Fine", "nothing", "Menu help"}));
  EXPECT_EQ(translate({}), std::vector<std::string>{});
}

// A shadowed text still leads back to its key: Lexicon help gives help, although transl answers
// that key with Menu help.
TEST_F(Language, TextToKey) {
  EXPECT_EQ(transl_key("Menu help"), "help");
  EXPECT_EQ(transl_key("Lexicon help"), "help");
  EXPECT_EQ(transl_key("Intersection"), "schnp");
  EXPECT_EQ(transl_key("PrfName"), "both");
  EXPECT_EQ(transl_key("ConName"), "ConName");  // the con Name is no shown text of a key
  EXPECT_EQ(transl_key("unknown"), "unknown");
  EXPECT_EQ(translate_keys({"Fine", "x"}), (std::vector<std::string>{"ok", "x"}));
}

TEST_F(Language, MissingTextNote) {
  EXPECT_EQ(fehlt_text("Anweisung", 1102), "Anweisung 1102 fehlt oder fehlerhaft");
  EXPECT_EQ(fehlt_text("Nachricht", 1306), "Nachricht 1306 fehlt oder fehlerhaft");
  EXPECT_EQ(fehlt_text("auswahl", -5), "auswahl -5 fehlt oder fehlerhaft");
}

}  // namespace
