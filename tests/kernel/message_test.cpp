/*
 * Checks how message texts are put together: objects are substituted for placeholders, and a
 * stored fact is chosen by its kind, number and fit. The fixture resets the facts before each
 * test, so a test registers the messages it then looks up.
 */
#include <gtest/gtest.h>

#include "language_facts.h"
#include "kernel/message.h"

namespace {

using namespace so;
using S = std::vector<std::string>;

class MessageText : public ::testing::Test {
 protected:
  void SetUp() override { k1_reset_facts(); }
};

TEST_F(MessageText, PlaceholdersFillLeftToRightOnTheTextAsItStands) {
  struct Case {
    S placeholders;
    std::vector<Term> objects;
    const char* text;
    std::optional<std::string> filled;
  };
  const Case cases[] = {
      {{}, {}, "plain", "plain"},
      {{}, {n("A")}, "plain", std::nullopt},
      {{"#"}, {}, "#", std::nullopt},
      {{"#", "#"}, {n("A"), n("B")}, "# und #", "A und B"},
      {{"X"}, {n("P")}, "X ist X", "P ist X"},
      // The first insert holds the second marker before the text's own: it takes the second object.
      {{"%1", "%2"}, {n("a%2"), n("b")}, "%1 and %2", "ab and %2"},
      {{"%1", "%2"}, {n("a"), z(2.5)}, "%2: %1", "2.5: a"},
      {{"%1"}, {n("a")}, "no marker", std::nullopt},
      {{""}, {n("a")}, "text", std::nullopt},
      {{"%1"}, {n("x")}, "%1%1", "x%1"},
  };
  // One object fills one marker: "%1%1" with x becomes "x%1", and the second marker stays.
  for (const Case& c : cases) EXPECT_EQ(substobjl(c.placeholders, c.objects, c.text), c.filled) << c.text;
  EXPECT_EQ(subststring("ab", "X", "cabab"), "cXab");
  EXPECT_FALSE(subststring("AB", "X", "cabab"));
}

TEST_F(MessageText, TheFirstFactThatFitsIsUsed) {
  // The two-placeholder fact stands first but is passed over for a single object. Among those that
  // fit, "one" wins over "later" because it was added earlier.
  k1_mess("n", 7, {"%1", "%2"}, "two %1 %2");
  k1_mess("a", 7, {"%1"}, "instruction %1");
  k1_mess("n", 7, {"%1"}, "one %1");
  k1_mess("n", 7, {"%1"}, "later %1");
  EXPECT_EQ(message_text("n", 7, {n("A")}), "one A");
  EXPECT_EQ(message_text("n", 7, {n("A"), n("B")}), "two A B");
  EXPECT_EQ(message_text("a", 7, {n("A")}), "instruction A");
  EXPECT_FALSE(message_text("n", 8, {}));
  EXPECT_FALSE(message_text("f", 7, {n("A")}));
}

}  // namespace
