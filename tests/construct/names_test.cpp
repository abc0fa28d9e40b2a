// Names of new objects, number arguments, procedures and the prompts.
#include "kernel/termtext.h"
#include "pointing_stage.h"
#include "workspace/tables.h"

namespace {

using so::n;
using so::z;

// The points all stand at (0, 0) because only their names count here. The search runs in series
// order and takes the first gap: with A, B and D present it gives C, and once C is held back in gr
// it gives E.
TEST_F(PtStage, GeneratedNamesTakeTheFirstFreeOfTheirSeries) {
  EXPECT_EQ(pick::gross(), "A");
  EXPECT_EQ(pick::klein(), "a");
  pt("A", 0, 0);
  pt("B", 0, 0);
  pt("D", 0, 0);
  EXPECT_EQ(pick::gross(), "C");
  pick::dialogue().gr = {"C"};
  EXPECT_EQ(pick::gross(), "E");
  EXPECT_EQ(pick::klein(), "a");  // gr is for points only
  // Every name of the capital series is now in use, so gross() has nothing left and returns no
  // name. The small series is searched apart from it and still begins at a.
  for (const std::string& s : pick::name_series(true)) pt(s, 0, 0);
  EXPECT_FALSE(pick::gross());
  EXPECT_EQ(pick::klein(), "a");
  const auto series = pick::name_series(false);
  // The 260 names are 26 letters in ten rounds, first bare and then with the digits 1 to 9. A name
  // stands at 26 * digit + letter, so index 52 is 2 * 26 + 0, a2, and index 259 is 9 * 26 + 25,
  // z9.
  ASSERT_EQ(series.size(), 260u);
  EXPECT_EQ(series[25], "z");
  EXPECT_EQ(series[26], "a1");
  EXPECT_EQ(series[52], "a2");
  EXPECT_EQ(series[259], "z9");
  // A given whose value is the name a makes a taken for small names.
  facts().picture.zeile.add({0, "vor", so::equ(n("x"), n("a")), {}, so::nil(), n("a")});
  // No object is called a at this point; the value in the zeile record alone blocks it.
  EXPECT_EQ(pick::klein(), "b");
}

// The answers are queued in the order the boxes will appear, before the call that opens them. A
// refused name brings a message box and then the question again, so each bad answer is followed by
// an ok_box().
TEST_F(PtStage, TheNamingToggleAsksAndTheNameCheckRefuses) {
  naming_down(true);
  pt("A", 0, 0);
  pick::dialogue().gr = {"Q"};  // reserved by an earlier argument of this command
  answer("a");   // not a capital: 1105
  ok_box();
  answer("A");   // taken: 1104
  ok_box();
  answer("Q");   // reserved: 1104
  ok_box();
  answer("");    // empty: 1105
  ok_box();
  answer("P1");
  EXPECT_EQ(pick::gross(), "P1");
  // Nine boxes: five questions (a, A, Q, the empty text, P1) and four refusals.
  ASSERT_EQ(shown.size(), 9u);
  EXPECT_TRUE(shown_text(text("n", 1105, {n("a")})));
  EXPECT_TRUE(shown_text(text("n", 1104, {n("A")})));
  EXPECT_TRUE(shown_text(text("n", 1104, {n("Q")})));
  // Cancel falls back to the generated name; for lines the small letter is asked.
  answer("<cancel>");
  // gross() only returned P1 and no object was made from it, so the generated name passes over A
  // alone and gives B.
  EXPECT_EQ(pick::gross(), "B");
  answer("B");
  ok_box();
  answer("g1");
  // The capital B was refused first, which is the mirror of the small a refused for a point.
  EXPECT_EQ(pick::klein(), "g1");
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

TEST_F(PtStage, TheTutorModeAlwaysAsksForAPointName) {
  facts().config.sys.set({"zivcon"});
  answer("P");
  EXPECT_EQ(pick::gross(), "P");
  EXPECT_EQ(pick::klein(), "a");  // lines are still generated
  // A cancel refuses the new point: the click stays unanswered.
  ASSERT_TRUE(pick::runFig("punkt"));
  answer("<cancel>");
  EXPECT_FALSE(click(200, 200));
  EXPECT_TRUE(facts().picture.obj.empty());
  // The cancelled click used up nothing: the same point is still awaited, and a further click
  // could supply it.
  EXPECT_EQ(tasklist(), (std::vector<std::string>{"punkt", "nil"}));
}

// The name is queued before the click because the question opens while the click is handled. The
// expected line takes its word from term_string, so the test does not depend on the wording of the
// vocabulary.
TEST_F(PtStage, ANewPointNamedByTypingIsStoredUnderThatName) {
  naming_down(true);
  ASSERT_TRUE(pick::runFig("punkt"));
  answer("Z");
  EXPECT_TRUE(click(200, 200));
  EXPECT_EQ(last_obj().name, "Z");
  EXPECT_EQ(last_step().line, "Z = " + term_string(so::punkt()));
}

// The operands are capitals in all four terms, so the case can come only from the outer operation:
// mp and ps yield points and get A, s and kr do not and get a.
TEST_F(PtStage, GenGrklChoosesTheCaseByTheOuterOperation) {
  EXPECT_EQ(pick::gen_grkl(so::mp(n("U"), n("V"))), "A");
  EXPECT_EQ(pick::gen_grkl(so::ps(n("U"), n("V"))), "A");
  EXPECT_EQ(pick::gen_grkl(so::s(n("U"), n("V"))), "a");
  EXPECT_EQ(pick::gen_grkl(so::kr(n("U"), n("V"))), "a");
}

// The question opens inside runFig, so answers must be queued before it. A typed value becomes a
// constant under a generated name, with the number in def. A typed name becomes a free number: def
// is then the bare kind zahl() and the number stands in val only.
TEST_F(PtStage, TheFreeNumberCommandMakesConstantsAndNamedNumbers) {
  answer("2.5");
  ASSERT_TRUE(pick::runFig("zahl"));
  EXPECT_EQ(last_obj().name, "a");
  EXPECT_EQ(last_obj().def, z(2.5));
  EXPECT_EQ(last_obj().val, ao::r(2.5));
  EXPECT_EQ(last_step().line, "a = 2.5");
  EXPECT_EQ(judged, 1);
  // A new name: its value is asked; a product is no plain value.
  answer("r");
  answer("2*3");
  ok_box();
  answer("-3");
  ASSERT_TRUE(pick::runFig("zahl"));
  // The product 2*3 was turned down with 1103 and the value asked again, which is why -3 is the
  // value stored.
  EXPECT_TRUE(shown_text(text("n", 1103, {n("r")})));
  EXPECT_EQ(last_obj().name, "r");
  EXPECT_EQ(last_obj().def, so::zahl());
  EXPECT_EQ(last_obj().val, ao::r(-3));
  EXPECT_EQ(last_step().line, "r = " + term_string(so::zahl()));
  // An existing name: box 1109 and nothing new.
  answer("r");
  ok_box();
  ASSERT_TRUE(pick::runFig("zahl"));
  EXPECT_TRUE(shown_text(text("n", 1109, {n("r")})));
  // The two objects are a and r from the earlier steps.
  EXPECT_EQ(facts().picture.obj.size(), 2u);
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

TEST_F(PtStage, NumberArgumentsAreConstantsNumbersOrNewNamedNumbers) {
  pt("M", 200, 200);
  facts().picture.obj.add({"r", so::zahl(), ao::r(2)});
  struct Case {
    std::vector<std::string> answers;
    Term radius;
  };
  // Each row lists what is typed, in order, and the radius term that must result. A name stays a
  // name in the term: r has the value 2, yet the circle is kr(M, r) and not kr(M, 2).
  const std::vector<Case> cases = {
      {{"3"}, z(3)},
      {{"r"}, n("r")},
      {{"q", "4"}, n("q")},  // a new name, then its value
      {{"r+1"}, so::sum(n("r"), z(1))},
  };
  for (const Case& c : cases) {
    for (const std::string& a : c.answers) answer(a);
    ASSERT_TRUE(pick::runFig("kr"));
    // The click picks M for the centre, and handling it goes straight on to the radius question,
    // which takes the queued answers.
    EXPECT_TRUE(click(200, 200));
    EXPECT_EQ(last_obj().def, so::kr(n("M"), c.radius)) << last_obj().def.debug();
  }
  // The new number q has its own line before the circle's.
  const auto l = lines();
  ASSERT_GE(l.size(), 2u);
  // Counted from the end: the circle with r+1 is last, the circle with q comes before it, and the
  // line of q itself is third from last.
  EXPECT_EQ(l[l.size() - 3], "q = " + term_string(so::zahl()));
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

TEST_F(PtStage, ACancelledNumberQuestionKeepsTheDialogueWaiting) {
  pt("M", 200, 200);
  ASSERT_TRUE(pick::runFig("kr"));
  answer("<cancel>");
  EXPECT_FALSE(click(200, 200));
  // The centre was accepted before the cancel, so only the number is still open.
  EXPECT_EQ(tasklist(), std::vector<std::string>{"zahl"});
  EXPECT_FALSE(click(300, 300));  // no click satisfies a number
  EXPECT_EQ(facts().picture.obj.size(), 1u);
  right_click();
  EXPECT_TRUE(own_handler_back());
  // A number term whose value is no number ends the dialogue.
  ASSERT_TRUE(pick::runFig("kr"));
  answer("M");
  ok_box();  // 1107: M is not a number
  answer("<cancel>");
  EXPECT_FALSE(click(200, 200));
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

TEST_F(PtStage, TheUnitLengthAsksItsOwnQuestion) {
  ASSERT_TRUE(pick::runFig("norm"));
  click(100, 200);
  answer("<cancel>");
  click(200, 200);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().front(), text("f", 1101));
}

// The record is put straight into the procedure facts, so no file is read. The clicks replace P
// and Q in the result by A and B. The object keeps the expanded term mp(A, B), while its program
// line keeps the call.
TEST_F(PtStage, AProcedureMakesOneObjectWithItsCallAsTheLine) {
  pt("A", 100, 100);
  pt("B", 300, 100);
  fact::proz8 p;
  p.name = "Mitte";
  p.param_kinds = {so::punkt(), so::punkt()};
  p.param_names = {"P", "Q"};
  p.result = so::mp(n("P"), n("Q"));
  procedure_facts().proz8.add(p);
  ASSERT_TRUE(pick::runFig("Mitte(P, Q)"));
  click(100, 100);
  click(300, 100);
  EXPECT_EQ(last_obj().name, "C");
  EXPECT_EQ(last_obj().def, so::mp(n("A"), n("B")));
  EXPECT_EQ(last_step().line, "C = Mitte(A, B)");
  EXPECT_EQ(last_step().names, std::vector<std::string>{"nil"});
  EXPECT_EQ(judged, 0);
  EXPECT_FALSE(facts().session.task_changed.on());
  // The finished command leaves no procedure record behind.
  EXPECT_TRUE(procedure_facts().proz8.empty());
}

TEST_F(PtStage, ANameParameterIsFilledWithoutAClickAndReserved) {
  fact::proz8 p;
  p.name = "Zwei";
  p.param_kinds = {so::gross(), so::punkt()};
  p.param_names = {"X", "P"};
  p.result = so::mp(n("X"), n("P"));
  procedure_facts().proz8.add(p);
  ASSERT_TRUE(pick::runFig("Zwei"));
  // The gross() parameter receives its name as soon as the command starts. It must be reserved in
  // gr, since no object called A exists yet that would keep the next new point from taking the
  // name.
  EXPECT_EQ(pick::dialogue().gr, std::vector<std::string>{"A"});
  EXPECT_EQ(pick::dialogue().picked->names, std::vector<std::string>{"A"});
  click(200, 200);  // a new free point: not A, which is reserved
  EXPECT_EQ(facts().picture.obj[0].name, "B");
}

// One row: the open wants, whether quick mode is on, whether the command is norm, and the number
// of the prompt expected.
struct Prompt {
  std::vector<std::string> tasklist;
  bool quick;
  bool norm;
  int nr;
};

TEST_F(PtStage, ThePromptFollowsKindQuickModeAndCommand) {
  const std::vector<Prompt> table = {
      {{"punkt", "nil"}, false, false, 1102}, {{"punkt", "nil"}, true, false, 1102},
      {{"punkt", "punkt"}, false, false, 1103}, {{"punkt", "punkt"}, true, false, 1104},
      {{"punkt", "punkt", "zahl"}, false, true, 1102}, {{"punkt", "punkt", "zahl"}, true, true, 1104},
      {{"punkt", "polygon"}, false, false, 1103}, {{"gerade", "nil"}, true, false, 1105},
      {{"gerade"}, false, false, 1106}, {{"gerade"}, true, false, 1107},
      {{"halbgerade", "nil"}, false, false, 1108}, {{"halbgerade"}, false, false, 1109},
      {{"halbgerade"}, true, false, 1110}, {{"kreis", "nil"}, true, false, 1111},
      {{"kreis"}, false, false, 1112}, {{"kreis"}, true, false, 1113},
      {{"punktauf"}, false, false, 1115}, {{"figur"}, true, false, 1117},
  };
  for (const Prompt& p : table) {
    SCOPED_TRACE(p.nr);
    // Without the clear, the template set by a norm row would still be there for the rows after
    // it.
    pick::dialogue().clear();
    pick::dialogue().wants = pick::wants_of(p.tasklist);
    if (p.norm) pick::dialogue().templ = pick::Template{so::norm(n("U"), n("V"), n("D")), {"U", "V", "D"}};
    if (p.quick) facts().session.quickmodus.raise();
    else facts().session.quickmodus.lower();
    // Only the first want is passed in; the rest is found through the dialogue. That is why the
    // same word punkt gives 1102 before nil but 1103 before another punkt.
    pick::drawnote(pick::want_of(p.tasklist.front()));
    EXPECT_EQ(helpline(), text("a", p.nr));
  }
  // The second-click words keep the prompt of the first click.
  pick::drawnote(pick::want_of("gerade2"));
  // 1117 is left over from the last row of the table, figur, so the call has changed nothing.
  EXPECT_EQ(helpline(), text("a", 1117));
}

}  // namespace
