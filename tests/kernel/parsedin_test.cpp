/*
 * Tests the question that wants a term for an answer: the typed text is split into tokens, parsed
 * and checked, and the question is repeated until an answer is accepted or cancelled. Each repeat
 * offers the last typed text as its default. The tests script the dialogs in order and compare the
 * defaults recorded on the way.
 */
#include <gtest/gtest.h>

#include "dialog_answers.h"
#include "language_facts.h"
#include "name_parser.h"
#include "kernel/hooks.h"
#include "kernel/parsedin.h"

namespace {

using namespace so;

class ParsedInput : public ::testing::Test {
 protected:
  void SetUp() override {
    k1_reset_facts();
    // Clearing the hooks must come before the help recorder below is installed, or it would be
    // lost.
    kernel_hooks() = KernelHooks{};
    install_name_parser();
    k1_mess("f", 1102, {}, "Length?");
    k1_mess("n", 1107, {"%1"}, "%1 is no number");
    facts().language.lexicon.add(fact::lexicon{"help", "Help"});
    facts().language.lexicon.add(fact::lexicon{"cancel", "Cancel"});
    // A is a point and x a number, giving one name that is refused and one that is accepted.
    facts().picture.obj.add(fact::obj{"A", punkt(), ao::p(1, 2)});
    facts().picture.obj.add(fact::obj{"x", zahl(), ao::r(3)});
    kernel_hooks().helpMp = [this](int nr) {
      helps.push_back(nr);
      return true;
    };
  }
  void TearDown() override { kernel_hooks() = KernelHooks{}; }
  // Answers a question: types TEXT and presses OK, recording the default it showed.
  K1Dialogs::Act type(const std::string& text) {
    // The text is captured by value, as the act runs later, when the dialog is open.
    return [this, text](Win dlg) {
      // The default has to be read before typing replaces it.
      defaults.push_back(win_GetText(win_GetCtlHandle(dlg, 181)));
      test_Type(dlg, text);
      test_PressId(dlg, 1);
    };
  }
  std::vector<int> helps;
  std::vector<std::string> defaults;
};

TEST_F(ParsedInput, NumberObjectNameIsTakenAndTheDefaultStartsEmpty) {
  K1Dialogs d;
  d.answer(type("x"));
  EXPECT_EQ(parsed_anfrage(1102, 0, {}), n("x"));
  EXPECT_EQ(defaults, (std::vector<std::string>{""}));
  EXPECT_EQ(facts().session.old.get()->text, "x");
}

TEST_F(ParsedInput, APointNameIsRefusedAndAskedAgainWithItSelected) {
  K1Dialogs d;
  d.answer(type("A"));
  d.answer(K1Dialogs::press("OK"));  // message 1107
  d.answer(type("x"));
  EXPECT_EQ(parsed_anfrage(1102, 0, {}), n("x"));
  ASSERT_EQ(d.shown.size(), 3u);
  EXPECT_TRUE(d.shown[1].has_text("A is no number"));
  EXPECT_EQ(defaults, (std::vector<std::string>{"", "A"}));
}

TEST_F(ParsedInput, AnswerThatDoesNotParseIsAskedAgainWithoutMessage) {
  std::vector<std::vector<std::string>> seen;
  kernel_hooks().parse = [&](const std::vector<std::string>& tokens) -> std::optional<Term> {
    seen.push_back(tokens);
    // Stands in for a grammar: three tokens become the sum of the first and third, other counts
    // fail.
    if (tokens.size() == 3) return sum(n(tokens[0]), n(tokens[2]));
    return std::nullopt;
  };
  K1Dialogs d;
  d.answer(type("1 2"));
  d.answer(type("a\t"));  // no tokens: trailing tab
  d.answer(type("a+b"));
  EXPECT_EQ(parsed_anfrage(1102, 0, {}), sum(n("a"), n("b")));
  EXPECT_EQ(d.shown.size(), 3u);
  EXPECT_EQ(defaults, (std::vector<std::string>{"", "1 2", "a\t"}));
  // Three dialogs but two parser calls, since "a\t" yields no tokens and never gets there.
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"1", "2"}, {"a", "+", "b"}}));
}

TEST_F(ParsedInput, HelpAsksAgainWithTheSameDefault) {
  K1Dialogs d;
  d.answer(type("q r"));  // two tokens: no term without a parser
  d.answer(K1Dialogs::press("Help"));
  d.answer(type("5"));
  EXPECT_EQ(parsed_anfrage(1102, 1102, {}), n("5"));
  EXPECT_EQ(helps, (std::vector<int>{1102}));
  // The Help press records no default. The second entry comes from the third dialog and shows that
  // "q r" outlived the help.
  EXPECT_EQ(defaults, (std::vector<std::string>{"", "q r"}));
}

TEST_F(ParsedInput, CancelAndMissingTextGiveEsc) {
  for (auto act : {K1Dialogs::press("Cancel"), K1Dialogs::key(k_esc), K1Dialogs::close()}) {
    K1Dialogs d;
    d.answer(act);
    EXPECT_EQ(parsed_anfrage(1102, 0, {}), n("esc"));
  }
  // The question cannot be shown: the note once, then the answer of a cancel.
  K1Dialogs d;
  d.answer(K1Dialogs::press("OK"));
  // A missing text must end the repetition, or the note would return without end.
  EXPECT_EQ(parsed_anfrage(9999, 0, {}), n("esc"));
  ASSERT_EQ(d.shown.size(), 1u);
  EXPECT_TRUE(d.shown[0].has_text("Anfrage 9999 fehlt oder fehlerhaft"));
  EXPECT_TRUE(d.unanswered().empty());
}

}  // namespace
