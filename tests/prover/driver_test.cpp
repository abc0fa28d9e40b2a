// The deduction driver: its endings (goal, depth with and without a goal,
// an empty level, Esc before and during a run, no admitted rules), the
// help-line texts, the goal line moved to the end in the caller's form, and
// the deduction table saved with the picture.
#include <gtest/gtest.h>

#include "common/factio.h"
#include "kernel/winnames.h"
#include "platform/events.h"
#include "platform/runinput.h"
#include "platform/testhooks.h"
#include "platform/toolbar.h"
#include "platform/window.h"
#include "prover/driver.h"
#include "prover/vrules.h"
#include "prover_support.h"
#include "support/figures.h"
#include "prover/tables.h"

namespace {

using namespace ptest;
using prover::Ending;
using prover::v_expert;
using so::g;
using so::nil;
using so::ortho_rel;
using so::par_rel;

class Driver : public Config {
 protected:
  void SetUp() override {
    Config::SetUp();
    facts().session.escape.clear();
    facts().session.task_changed.clear();
    prover::prfrules_facts().bew_regeln.clear();
    facts().language.mess.add(fact::mess{"n", 6108, {}, "Stopped"});
    facts().language.lexicon.add(fact::lexicon{"hint", "Hint"});
    task = vpi_CreateTaskWin(wsf_titlebar | wsf_close, [](Win, const Event&) { return false; },
                             Term::atom(at::no_menu), winname::task, "TARVEK");
    doc = win_Create(w_toplevel, Rct{0, 0, 200, 200}, "doc", task, 0, [](Win, const Event& e) {
      if (e.type != e_char) return false;
      chars().push_back(e.key);
      return true;
    });
    facts().window.w_handle.add(fact::w_handle{winname::task, task});
    toolbar_create(tb_bottom, 0xC0C0C0, task, {tb_text(179, tb_static, 640, 0, 0, 10, 0, "")});
    chars().clear();
    test_ClearModalHooks();
    test_SetModalHook([this](Win dlg) {
      boxes.push_back(win_GetText(dlg) + ": " + join(test_Texts(dlg)));
      test_PressText(dlg, "OK");
    });
  }
  void TearDown() override {
    test_ClearModalHooks();
    win_Destroy(task);
    facts().window.w_handle.clear();
    facts().language.clear();
    prover::prfrules_facts().clear();
    Config::TearDown();
  }
  static std::vector<int>& chars() {
    static std::vector<int> c;
    return c;
  }
  static std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& t : v) s += (s.empty() ? "" : "|") + t;
    return s;
  }
  std::string help_line() const { return test_ToolbarText(task, 179); }
  static void admit(std::vector<std::string> rules) { prover::prfrules_facts().bew_regeln.set({std::move(rules)}); }
  static void given(const Term& st) { facts().picture.zeile.add({0, "vor", st, {}, nil(), nil()}); }
  static int lines_of(int level) {
    int k = 0;
    for (const fact::zeile& z : facts().picture.zeile) k += z.level == level;
    return k;
  }
  // Three perpendicularities in a chain: par_orth deduces a parallel at every level.
  static void chain() {
    given(ortho_rel(g(N("A"), N("B")), g(N("C"), N("D"))));
    given(ortho_rel(g(N("C"), N("D")), g(N("E"), N("F"))));
  }
  Win task = 0, doc = 0;
  std::vector<std::string> boxes;
};

TEST_F(Driver, WithoutAdmittedRulesItFailsAndDoesNothing) {
  chain();
  EXPECT_EQ(v_expert(nil(), 20), Ending::failed);
  EXPECT_EQ(facts().picture.zeile.size(), 2u);
  EXPECT_EQ(help_line(), "");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(Driver, DepthEndings) {
  chain();
  admit({"par_orth"});
  // depth 0 without a goal: no rule runs
  EXPECT_EQ(v_expert(nil(), 0), Ending::depth);
  EXPECT_EQ(facts().picture.zeile.size(), 2u);
  EXPECT_EQ(help_line(), "");
  // depth 0 with a goal: the note at once
  EXPECT_EQ(v_expert(par_rel(g(N("A"), N("B")), g(N("E"), N("F"))), 0), Ending::depth);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Note: Ziel in der gegebenen Tiefe nicht deduziert");
  EXPECT_EQ(facts().picture.zeile.size(), 2u);
  // depth 1 without a goal: exactly one pass
  EXPECT_EQ(v_expert(nil(), 1), Ending::depth);
  EXPECT_EQ(lines_of(1), 1);
  EXPECT_EQ(help_line(), "Level:1  Rule:par_orth");
}

TEST_F(Driver, EmptyLevelsEndOnlyWithoutAGoal) {
  admit({"par_orth", "w_orth"});
  EXPECT_EQ(v_expert(nil(), 20), Ending::no_lines);
  EXPECT_EQ(help_line(), "");
  EXPECT_EQ(v_expert(par_rel(g(N("A"), N("B")), g(N("E"), N("F"))), 5), Ending::depth);
  EXPECT_EQ(boxes.size(), 1u);
  // after the lines of level 1 there is nothing to work on at level 2... with a goal the levels run to the depth
  chain();
  EXPECT_EQ(v_expert(nil(), 20), Ending::no_lines);
  EXPECT_EQ(lines_of(1), 1);  // the parallel
  EXPECT_EQ(help_line(), "Level:2  Rule:w_orth");
}

TEST_F(Driver, TheGoalLineMovesToTheEndInTheCallersForm) {
  chain();
  given(ortho_rel(g(N("G"), N("S")), g(N("H"), N("S"))));
  admit({"par_orth", "w_orth"});
  const Term goal = par_rel(g(N("F"), N("E")), g(N("B"), N("A")));
  EXPECT_EQ(v_expert(goal, 20), Ending::goal);
  const auto& t = facts().picture.zeile;
  ASSERT_EQ(t.size(), 4u);
  const fact::zeile& last = t[3];
  EXPECT_EQ(last.statement, goal);
  EXPECT_EQ(last.level, 1);
  EXPECT_EQ(last.rule, "par_orth");
  EXPECT_EQ(text(last.premises), "ortho_rel(g(A,B),g(C,D)) ortho_rel(g(C,D),g(E,F))");
  // the pass ended at the goal: w_orth, after par_orth, did not run
  EXPECT_EQ(help_line(), "Level:1  Rule:par_orth");
}

TEST_F(Driver, AGivenGoalIsFoundAfterTheFirstSolution) {
  chain();
  admit({"par_orth"});
  const Term goal = ortho_rel(g(N("F"), N("E")), g(N("D"), N("C")));
  EXPECT_EQ(v_expert(goal, 20), Ending::goal);
  const auto& t = facts().picture.zeile;
  EXPECT_EQ(t[t.size() - 1].statement, goal);
  EXPECT_EQ(t[t.size() - 1].level, 0);
  EXPECT_EQ(t[t.size() - 1].rule, "vor");
  EXPECT_EQ(t[0].statement, ortho_rel(g(N("A"), N("B")), g(N("C"), N("D"))));
  // no rule with a solution at level 0: the given goal is not found
  facts().picture.zeile.clear();
  chain();
  admit({"w_orth"});
  EXPECT_EQ(v_expert(goal, 3), Ending::depth);
  EXPECT_EQ(facts().picture.zeile[1].statement, ortho_rel(g(N("C"), N("D")), g(N("E"), N("F"))));
  // a goal that is only trivially true is never found
  admit({"par_orth"});
  EXPECT_EQ(v_expert(so::kgr(so::s(N("A"), N("B")), so::s(N("B"), N("A"))), 4), Ending::depth);
}

TEST_F(Driver, EscBeforeARunStopsItAtItsFirstLevel) {
  chain();
  admit({"par_orth"});
  facts().session.escape.set({});
  EXPECT_EQ(v_expert(nil(), 20), Ending::escape);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Hint: Stopped");
  EXPECT_TRUE(facts().session.task_changed.on());
  EXPECT_FALSE(facts().session.escape.on());
  EXPECT_EQ(facts().picture.zeile.size(), 2u);
  EXPECT_EQ(help_line(), "");
  // the flag is consumed: the next run goes through
  EXPECT_EQ(v_expert(nil(), 20), Ending::no_lines);
  EXPECT_EQ(lines_of(1), 1);
}

TEST_F(Driver, EscDuringARunStopsItAtTheNextLevel) {
  // A long chain of perpendiculars: par_orth adds a level after level.
  const std::string names = "ABCDEFGHIJKLMNOP";
  for (std::size_t i = 0; i + 2 < names.size(); i += 2)
    given(ortho_rel(g(N(names.substr(i, 1)), N(names.substr(i + 1, 1))),
                    g(N(names.substr(i + 2, 1)), N(names.substr(i + 3, 1)))));
  admit({"par_orth"});
  test_Key(doc, 'y');
  ASSERT_EQ(chars(), std::vector<int>{'y'});
  chars().clear();
  runinput::test_queue_key(doc, k_esc);
  runinput::test_queue_key(doc, 'x');
  EXPECT_EQ(v_expert(nil(), 20), Ending::escape);
  EXPECT_GT(lines_of(1), 0);
  EXPECT_EQ(lines_of(2), 0);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(facts().session.task_changed.on());
  // the other key typed meanwhile reaches the window after the run, the Esc does not
  vpi_ProcessEvents();
  EXPECT_EQ(chars(), std::vector<int>{'x'});
}

TEST_F(Driver, ARepeatedRuleAddsNothingTheSecondTime) {
  chain();
  admit({"par_orth", "par_orth"});
  EXPECT_EQ(v_expert(nil(), 1), Ending::depth);
  EXPECT_EQ(lines_of(1), 1);
}

TEST_F(Driver, TheDeductionTableIsSavedWithThePictureAndReadBack) {
  chain();
  admit({"par_orth"});
  v_expert(nil(), 20);
  const auto lines = facts().picture.zeile.all();
  std::string text;
  for (const fact::zeile& z : lines) factio::append_fact_line(text, fact::zeile::kind, fact_args(z));
  facts().picture.zeile.clear();
  auto kinds = factio::kinds_of(facts().picture);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    std::size_t kind;
    std::vector<Term> args;
    ASSERT_EQ(factio::read_fact_line(text.substr(start, end - start), kinds, kind, args), 0);
    fact::zeile z;
    ASSERT_TRUE(fact_from_args(args, z));
    facts().picture.zeile.add(z);
    start = end + 2;
  }
  ASSERT_EQ(facts().picture.zeile.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(fact_to_term(facts().picture.zeile[i]), fact_to_term(lines[i]));
}

// The lines of a deduction with the first 27 rules from the construction givens.
std::vector<std::string> deduced() {
  EXPECT_TRUE(figs::prepare());
  figs::admit(figs::first_rules());
  EXPECT_EQ(v_expert(nil(), 20), Ending::no_lines);
  std::vector<std::string> out;
  for (const fact::zeile& z : facts().picture.zeile)
    out.push_back(std::to_string(z.level) + " " + z.rule + ": " + brief(z.statement) + " <- " + text(z.premises));
  return out;
}

TEST_F(Driver, ReferenceFiguresGiveTheirLines) {
  figs::parallelogram_with_diagonals();
  EXPECT_EQ(deduced(), (std::vector<std::string>{
                           "0 vor: par_rel(g(C,D),g(A,B)) <- ",
                           "0 vor: par_rel(g(C,B),g(A,D)) <- ",
                           "1 pgr_par: parallelogramm(C,D,A,B) <- par_rel(g(C,D),g(A,B)) par_rel(g(C,B),g(A,D))",
                           "2 sk_pgr: kgr(s(C,D),s(A,B)) <- parallelogramm(C,D,A,B)",
                           "2 sk_pgr: kgr(s(D,A),s(B,C)) <- parallelogramm(C,D,A,B)",
                           "2 sk_pgrmp: kgr(s(C,M),s(A,M)) <- parallelogramm(C,D,A,B)",
                           "2 sk_pgrmp: kgr(s(D,M),s(B,M)) <- parallelogramm(C,D,A,B)",
                           "2 wk_pgr: kgr(w(B,C,D),w(D,A,B)) <- parallelogramm(C,D,A,B)",
                           "2 wk_pgr: kgr(w(C,D,A),w(A,B,C)) <- parallelogramm(C,D,A,B)",
                       }));
  figs::kite();
  EXPECT_EQ(deduced(), (std::vector<std::string>{
                           "0 vor: kgr(s(M,B),s(M,D)) <- ",
                           "0 vor: ortho_rel(g(M,B),g(A,C)) <- ",
                           "1 w_orth: w(B,M,A) <- ortho_rel(g(M,B),g(A,C))",
                           "1 w_orth: w(B,M,C) <- ortho_rel(g(M,B),g(A,C))",
                           "1 w_orth: w(D,M,A) <- ortho_rel(g(M,B),g(A,C))",
                           "1 w_orth: w(D,M,C) <- ortho_rel(g(M,B),g(A,C))",
                       }));
}

}  // namespace
