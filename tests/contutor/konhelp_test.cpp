// The construction help in the whole program, in the construction-tutor mode
// with a sample task: F1 and the "?" of its boxes give a hint, a specific
// hint and then the step; the records it leaves for the student record; the
// dead end; a stale Esc before the help; a step of the student's own ending it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "box_log.h"
#include "../tasks/task_stage.h"
#include "contutor/konhelp.h"
#include "contutor/kstate.h"
#include "conexpert/expert_state.h"
#include "conexpert/kloci.h"
#include "../conexpert/expert_support.h"
#include "figure.h"
#include "sample_tutor_task.h"
#include "tutor_records.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/termtext.h"
#include "kernel/winnames.h"
#include "platform/events.h"
#include "prover/konfig_build.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqnode.h"
#include "conexpert/tables.h"
#include "contutor/tables.h"
#include "tasks/tables.h"
#include "prover/tables.h"

namespace {

namespace fs = std::filesystem;
using ktest::N;
using so::kr, so::z;
using Strings = std::vector<std::string>;

using ttest::Record;

constexpr int kChoiceList = 180;

// The isosceles triangle ABC of the sample course (AB = 6, AC = BC = 5)
// taken from its learning sequence in the construction tutor. Boxes are
// closed with OK (or with "?" while `ask_more` counts down) and their texts
// kept; a choice list is answered with its line `row`, or cancelled.
class Help : public SampleTutorTask {
 protected:
  void SetUp() override {
    SampleTutorTask::SetUp();
    if (HasFatalFailure()) return;
    tasks::tutorstep_facts().k_student.clear();
    test_SetModalHook([this](Win dlg) {
      if (Win list = win_GetCtlHandle(dlg, kChoiceList)) {
        std::string shown = "list " + win_GetText(dlg) + ":";
        for (const auto& l : test_DialogLayout(dlg))
          if (l.id == kChoiceList)
            for (const auto& t : l.texts) shown += " " + t;
        boxes.push_back(shown);
        if (row < 0) {
          test_PressText(dlg, "Cancel");
          return;
        }
        lbox_SetSel(list, row, true);
        test_PressId(dlg, 1);
        return;
      }
      std::string text;
      for (const auto& t : test_Texts(dlg)) text += t;
      boxes.push_back(text);
      icons.push_back(test_BoxIcon(dlg));
      if (ask_more > 0 && test_FindCtl(dlg, "?")) {
        --ask_more;
        test_PressText(dlg, "?");
      } else {
        test_PressText(dlg, "OK");
      }
    });
  }
  void f1() { test_Key(zeichnung, k_f1); }
  static std::vector<Record> records() { return ttest::k_student_records(); }
  std::optional<contutor::HelpInProgress> help() { return contutor::current_khelp(); }
  // The help's unit step AB = 6, its points placed by the student.
  void unit_step_by_help() {
    f1();
    f1();
    click(100, 300);
    click(256, 300);
  }

  std::vector<std::string> boxes;
  std::vector<int> icons;  // of the boxes that are no choice list, mesbox_icon...
  int row = 0, ask_more = 0;
  const Term A = N("A"), B = N("B"), C = N("C");
};

TEST_F(Help, ThreeLevelsForEachStepThenTheHelpMakesIt) {
  // The unit step: a hint, then the choice of the candidates, which the
  // student completes by placing the two points.
  f1();
  EXPECT_EQ(boxes, Strings{box(8101)});
  EXPECT_EQ(icons, std::vector<int>{mesbox_iconquestion}) << "a hint asks";
  ASSERT_TRUE(help());
  EXPECT_EQ(help()->level, 2);
  EXPECT_EQ(help()->items.size(), 3u);
  facts().session.quickmodus.raise();
  f1();
  EXPECT_EQ(boxes.back(), "list Last help: unit(A,B,6) unit(A,C,5) unit(B,C,5)");
  EXPECT_FALSE(help());
  EXPECT_FALSE(contutor::conhelp_facts().stop_pruefe.empty()) << "the unit step to come is the help's own";
  EXPECT_TRUE(facts().session.quickmodus.empty());
  EXPECT_FALSE(contutor::conhelp_facts().last_help.empty());
  EXPECT_EQ(records(), (std::vector<Record>{{"norm", {"h1"}, {}}, {"norm", {"h3"}, {}}}));
  click(100, 300);
  click(256, 300);
  ASSERT_TRUE(testfig::obj("1"));
  EXPECT_EQ(testfig::obj("1")->def, so::norm(A, B, z(6.0)));
  EXPECT_EQ(boxes.size(), 2u) << "the help's unit step is not judged";
  EXPECT_TRUE(contutor::conhelp_facts().stop_pruefe.empty());

  // C: neither circle drawn, then one, then both; the help draws the first
  // circle, then the second, then makes the point.
  boxes.clear();
  icons.clear();
  tasks::tutorstep_facts().k_student.clear();
  for (int i = 0; i < 9; ++i) f1();
  const Term k1 = kr(A, z(5.0)), k2 = kr(B, z(5.0));
  const Term goal = so::equ(C, so::schnp(k1, k2));
  EXPECT_EQ(boxes, (Strings{box(8170, {C}), box(8171, {C, k1}), box(8190, {k1}),  //
                            box(8174, {C, k1}), box(8175, {C, k1, k2}), box(8190, {k2}),
                            box(8172, {C}), box(8173, {C, k1, k2}), box(8190, {goal})}));
  EXPECT_EQ(icons, std::vector<int>(9, mesbox_iconquestion)) << "every level's hint asks";
  EXPECT_EQ(records(), (std::vector<Record>{{"schnp", {"h1"}, {}},
                                            {"kr", {"h2"}, {}},
                                            {"kr", {"h3"}, {}},
                                            {"kr", {"h1"}, {}},
                                            {"kr", {"h2"}, {}},
                                            {"kr", {"h3"}, {}},
                                            {"schnp", {"h1"}, {}},
                                            {"schnp", {"h2"}, {}},
                                            {"schnp", {"h3"}, {}}}));
  EXPECT_EQ(testfig::names(), (Strings{"A", "B", "1", "a", "b", "C"}));
  ASSERT_TRUE(testfig::obj("C"));
  EXPECT_EQ(testfig::obj("C")->def, so::schnp(N("a"), N("b"))) << "the crossing of the objects its line names";
  std::string word;
  ASSERT_TRUE(construction_word("schnp", word));
  Strings lines;
  for (const auto& k : facts().picture.kschr) lines.push_back(k.line);
  EXPECT_EQ(lines, (Strings{"A = point", "B = point", "unit(A,B,6)", "a = circle_r(A,5)", "b = circle_r(B,5)",
                            "C = a" + word + "b"}));
  EXPECT_FALSE(help());
  // Everything is drawn: the plain note, nothing else.
  f1();
  EXPECT_EQ(boxes.back(), box(8105));
  EXPECT_EQ(icons.back(), mesbox_iconinfo);
  EXPECT_EQ(records().size(), 9u);
}

TEST_F(Help, TheQuestionMarkOfAHintGivesTheNextLevelAtOnce) {
  unit_step_by_help();
  boxes.clear();
  ask_more = 5;
  f1();
  const Term k1 = kr(A, z(5.0));
  EXPECT_EQ(boxes, (Strings{box(8170, {C}), box(8171, {C, k1}), box(8190, {k1})}))
      << "the last help's box has no \"?\"";
  EXPECT_TRUE(testfig::obj("a"));
  EXPECT_FALSE(help());
}

TEST_F(Help, ACancelledChoiceOfTheUnitStepLeavesTheHelpAtItsLastLevel) {
  row = -1;
  f1();
  f1();
  ASSERT_EQ(boxes.size(), 2u);
  ASSERT_TRUE(help());
  EXPECT_EQ(help()->level, 2);
  EXPECT_FALSE(contutor::conhelp_facts().last_help.empty());
  EXPECT_TRUE(contutor::conhelp_facts().stop_pruefe.empty());
  EXPECT_EQ(records(), (std::vector<Record>{{"norm", {"h1"}, {}}}));
  row = 2;
  f1();
  EXPECT_EQ(boxes.back(), boxes[1]) << "the next request offers the choice again";
  EXPECT_EQ(records().back(), (Record{"norm", {"h3"}, {}}));
  EXPECT_FALSE(contutor::conhelp_facts().stop_pruefe.empty());
}

// A unit step from which no sought point can be reached (the task admits
// nothing else): the construction goes, the pair is not offered again, and
// the "?" of the dead end's box offers the other unit steps at once.
TEST_F(Help, ADeadEndDeletesTheConstructionAndTheNextHelpOffersTheOtherUnitSteps) {
  testfig::pt("A", 100, 300);
  testfig::pt("B", 256, 300);
  ktest::object("1", so::norm(A, B, z(6.0)), ao::nil());
  ktest::admit({"norm"});
  ask_more = 1;
  f1();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], box(8180));
  EXPECT_EQ(boxes[1], "list Last help: unit(A,C,5) unit(B,C,5)");
  EXPECT_TRUE(facts().picture.obj.empty());
  EXPECT_TRUE(facts().picture.kschr.empty());
  EXPECT_TRUE(contutor::deadend_pair(B, A));
  EXPECT_EQ(records(), (std::vector<Record>{{"norm", {"h3"}, {}}})) << "no first hint after a dead end";
  EXPECT_FALSE(contutor::conhelp_facts().stop_pruefe.empty());
}

TEST_F(Help, AStaleEscLeavesTheHelpAndItsLevelsAsTheyAre) {
  // An Esc pressed while nothing ran (or one a box left behind) belongs to no
  // run: the help starts at its first hint and goes on level by level.
  test_Key(zeichnung, k_esc);
  ASSERT_TRUE(facts().session.escape.on());
  f1();
  EXPECT_EQ(boxes, Strings{box(8101)});
  EXPECT_TRUE(facts().session.escape.empty());
  ASSERT_TRUE(help());
  EXPECT_EQ(help()->level, 2);
  EXPECT_EQ(records(), (std::vector<Record>{{"norm", {"h1"}, {}}}));
}

TEST_F(Help, AStepOfTheStudentsOwnEndsTheHelpInProgress) {
  unit_step_by_help();
  command(163);  // the program window
  ASSERT_TRUE(window(winname::program));
  boxes.clear();
  f1();
  f1();
  ASSERT_TRUE(help());
  EXPECT_EQ(help()->level, 3);
  type_line("k1 = circle_r(A, 5)");
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[2], box(8020, {so::strl({"C"}), kr(A, z(5.0))}));
  EXPECT_FALSE(help());
  EXPECT_TRUE(contutor::conhelp_facts().last_help.empty());
  // The next request starts afresh, with the student's circle drawn.
  f1();
  EXPECT_EQ(boxes.back(), box(8174, {C, kr(A, z(5.0))}));
}

TEST_F(Help, UnitStepsStayWithinTheDegreeLimitAndSkipADeadEndInEitherOrder) {
  using contutor::konhelp::ist_meth1;
  const std::vector<Term> sought{A, B, C};
  const Term ab = so::norm(A, B, z(6.0)), ac = so::norm(A, C, z(5.0)), bc = so::norm(B, C, z(5.0));
  EXPECT_EQ(ist_meth1(sought, 3, 0), (std::vector<Term>{ab, ac, bc})) << "exactly at the limit";
  EXPECT_TRUE(ist_meth1(sought, 3, 1).empty()) << "one degree above it";
  contutor::add_deadend(so::norm(C, A, z(1.0)));
  EXPECT_EQ(ist_meth1(sought, 100, 0), (std::vector<Term>{ab, bc}));
}

// Before the unit the help offers the units on the drawn points, found from
// the pairs that hold them, as the plain walk finds them in the list of every
// pair: for each set of drawn points (none, one, two in either order, all
// three, one twice, one that is no point of the task), with and without a
// dead end, both offer the same units, and a press shows the same boxes and
// leaves the same records.
TEST_F(Help, TheUnitOfferOnTheDrawnPointsIsThatOfThePlainWalk) {
  using contutor::konhelp::unit_offer;
  const Term X = N("X");
  const std::vector<std::vector<Term>> drawn = {{},     {A},       {B},       {C},    {A, B}, {B, A},
                                                {A, C}, {C, B},    {A, B, C}, {A, A}, {A, X}, {X}};
  const std::vector<Term> points{A, B, C};
  for (bool dead_end : {false, true}) {
    contutor::remove_deadends();
    if (dead_end) contutor::add_deadend(so::norm(B, A, z(1.0)));
    for (const auto& d : drawn) {
      SCOPED_TRACE(testing::PrintToString(termlist_slist(d)) + (dead_end ? " with a dead end" : ""));
      std::vector<Term> offers[2];
      for (bool plain : {true, false}) {
        contutor::set_plain_locus_walk(plain);
        offers[plain] = unit_offer(points, d, 100);
      }
      contutor::set_plain_locus_walk(false);
      EXPECT_EQ(offers[false], offers[true]);
      EXPECT_FALSE(offers[true].empty());
    }
  }
  contutor::remove_deadends();
  // Through F1, the points drawn as the student draws them.
  const std::vector<std::vector<std::string>> placed = {{}, {"A"}, {"C"}, {"B", "A"}, {"A", "C"}, {"A", "B", "C"}};
  for (const auto& names : placed) {
    SCOPED_TRACE(testing::PrintToString(names));
    std::vector<std::string> shown[2];
    std::vector<Record> recorded[2];
    for (bool plain : {true, false}) {
      contutor::set_plain_locus_walk(plain);
      ASSERT_NO_FATAL_FAILURE(take(3, "ISOSCEL"));
      tasks::tutorstep_facts().k_student.clear();
      if (!window(winname::program)) command(163);
      int x = 100;
      for (const auto& n : names) {
        type_line(n + " = point");
        click(x, 300);
        x += 60;
      }
      boxes.clear();
      f1();
      f1();
      shown[plain] = boxes;
      recorded[plain] = records();
    }
    contutor::set_plain_locus_walk(false);
    EXPECT_EQ(shown[false], shown[true]);
    EXPECT_EQ(recorded[false], recorded[true]);
    EXPECT_FALSE(shown[true].empty());
  }
}

// The student chooses the goal point from a sorted list of its names; the
// chosen name leads to that point's method.
TEST_F(Help, TheGoalPointChosenByNameLeadsToItsMethod) {
  using contutor::konhelp::punktwahl;
  const Term D = N("D");
  const Term for_d = so::equ(D, so::mp(A, B)), for_c = so::equ(C, so::pt(so::h(A, B), z(3.0)));
  row = 0;
  ASSERT_TRUE(punktwahl({for_d, for_c}));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "list Goal point: C D");
  EXPECT_EQ(boxes[1], box(8150, {C}));
  ASSERT_TRUE(help());
  EXPECT_EQ(help()->items, std::vector<Term>{for_c});
  row = 1;
  ASSERT_TRUE(punktwahl({for_d, for_c}));
  EXPECT_EQ(boxes.back(), box(8130, {D}));
  // Nothing to choose and no unit step to blame: an empty list, and no hint
  // when it is closed.
  boxes.clear();
  row = -1;
  EXPECT_FALSE(punktwahl({}));
  EXPECT_EQ(boxes, Strings{"list Goal point:"});
}

// ---- What the help makes itself ------------------------------------------------------

TEST_F(Help, ALocusIsDrawnOnceAndATransferredLengthOrAngleIsRecorded) {
  using contutor::konhelp::ausgobj;
  testfig::pt("A", 100, 300);
  testfig::pt("B", 256, 300);
  testfig::pt("C", 180, 200);
  const Term l = so::l(A, B), angle = so::w(C, A, B);
  struct Case {
    Term def;
    const char* record;  // nothing: no record
  };
  const Case cases[] = {
      {kr(C, l), "l"},
      {so::hg(so::h(A, B), angle), "w"},
      {so::hg(so::h(A, B), so::neg(angle)), "w"},
      {kr(C, z(3.0)), nullptr},
      {so::hg(so::h(A, B), z(90.0)), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.def.debug());
    tasks::tutorstep_facts().k_student.clear();
    const std::size_t before = facts().picture.obj.size();
    const auto name = ausgobj(c.def);
    ASSERT_TRUE(name);
    ASSERT_EQ(facts().picture.obj.size(), before + 1);
    EXPECT_EQ(facts().picture.obj[before].def, c.def);
    EXPECT_EQ(facts().picture.kschr[facts().picture.kschr.size() - 1].line, *name + " = " + term_string(c.def));
    const std::vector<Record> expected = c.record ? std::vector<Record>{{c.record, {"h3"}, {}}} : std::vector<Record>{};
    EXPECT_EQ(records(), expected);
    // Again: the same object, nothing recorded or drawn.
    tasks::tutorstep_facts().k_student.clear();
    EXPECT_EQ(ausgobj(c.def), name);
    EXPECT_EQ(facts().picture.obj.size(), before + 1);
    EXPECT_TRUE(records().empty());
  }
  // The same line with its points swapped is another object.
  const auto ab = ausgobj(so::g(A, B));
  const auto ba = ausgobj(so::g(B, A));
  ASSERT_TRUE(ab && ba);
  EXPECT_NE(*ab, *ba);
}

TEST_F(Help, OnlyARayGivesAStartPoint) {
  using contutor::konhelp::halbger;
  EXPECT_EQ(halbger(so::h(A, B)), A);
  EXPECT_EQ(halbger(so::hg(so::h(A, B), z(30.0))), A);
  EXPECT_FALSE(halbger(so::g(A, B)));
  EXPECT_FALSE(halbger(so::hg(so::g(A, B), z(30.0))));
}

TEST_F(Help, TheHelpBuildsAMidpointAndAPointOnARayItselfWithoutJudgingThem) {
  using contutor::konhelp::exeschr;
  command(163);  // the program window
  testfig::pt("A", 100, 300);
  testfig::pt("B", 256, 300);
  const Term M = N("M"), P = N("P");
  contutor::add_ort_kompl(so::mp(A, B), {"R_mp"});
  ASSERT_TRUE(exeschr(so::equ(M, so::mp(A, B))));
  ASSERT_TRUE(testfig::obj("M"));
  EXPECT_EQ(testfig::obj("M")->def, so::mp(A, B));
  // The ray is drawn first; the point keeps it as a term.
  const Term ray = so::h(A, B);
  contutor::add_ort_kompl(ray, {"vor"});
  ASSERT_TRUE(exeschr(so::equ(P, so::pt(ray, z(3.0)))));
  ASSERT_TRUE(testfig::obj("P"));
  EXPECT_EQ(testfig::obj("P")->def, so::pt(ray, z(3.0)));
  Strings lines;
  for (const auto& k : facts().picture.kschr) lines.push_back(k.line);
  ASSERT_EQ(lines.size(), 3u);
  std::string midpoint;
  ASSERT_TRUE(construction_word("mp", midpoint));
  EXPECT_EQ(lines[0], "M = " + midpoint + "(A,B)") << "in the words the student types";
  EXPECT_EQ(lines[1], "a = " + term_string(ray));
  EXPECT_EQ(lines[2], term_string(so::equ(P, so::pt(N("a"), z(3.0)))));
  EXPECT_EQ(program_text(), lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n");
  EXPECT_TRUE(boxes.empty()) << "nothing the help builds is judged";
  EXPECT_EQ(records(), (std::vector<Record>{{"mp", {"h3"}, {"R_mp"}}, {"h", {"h3"}, {"vor"}}, {"pt", {"h3"}, {}}}));
  // A step of no known form, or a point on a ray that is no ray, is not made.
  EXPECT_FALSE(exeschr(so::equ(P, so::pt(so::g(A, B), z(3.0)))));
  EXPECT_FALSE(exeschr(so::equ(P, so::schnp(so::g(A, B), so::g(A, M)))));
  EXPECT_EQ(facts().picture.kschr.size(), 3u);
}

// A free point is placed by the student after the last help, and that
// placing is the help's step: it is not judged.
TEST_F(Help, AFreePointHasNoSpecificHintAndItsPlacingIsTheHelpsStep) {
  using contutor::konhelp::khilfe;
  unit_step_by_help();
  boxes.clear();
  tasks::tutorstep_facts().k_student.clear();
  const Term P = N("P"), step = so::equ(P, so::punkt());
  ASSERT_TRUE(khilfe(1, step));
  ASSERT_TRUE(help());
  EXPECT_EQ(help()->level, 2);
  ASSERT_TRUE(khilfe(2, step));
  EXPECT_EQ(boxes, (Strings{box(8110, {P}), box(8190, {step})}));
  EXPECT_EQ(helpline(), message_text("a", 1202, {P}));
  EXPECT_EQ(records(), (std::vector<Record>{{"punkt", {"h1"}, {}}, {"punkt", {"h3"}, {}}}));
  EXPECT_TRUE(contutor::conhelp_facts().stop_pruefe.empty());
  const std::size_t shown = boxes.size();
  click(200, 150);
  EXPECT_EQ(boxes.size(), shown) << "no judgement";
  EXPECT_TRUE(testfig::obj("P"));
  EXPECT_EQ(records(), (std::vector<Record>{{"punkt", {"h1"}, {}}, {"punkt", {"h3"}, {}}}));
}

// The help's placing of a free point abandoned with Esc: the point the
// student then places is the student's own step, and it is judged.
TEST_F(Help, AFreePointPlacedAfterTheHelpsPlacingWasAbandonedIsJudged) {
  using contutor::konhelp::khilfe;
  unit_step_by_help();
  const Term P = N("P"), step = so::equ(P, so::punkt());
  ASSERT_TRUE(khilfe(1, step));
  ASSERT_TRUE(khilfe(2, step));
  test_Key(zeichnung, k_esc);
  command(163);  // the program window
  ASSERT_TRUE(window(winname::program));
  boxes.clear();
  type_line("P = point");
  click(200, 150);
  EXPECT_EQ(boxes, Strings{box(8015, {P})}) << "the task has no point P";
  EXPECT_FALSE(testfig::obj("P"));
}

// A term the hints know no words for: its text in a note with a beep, then
// the last help, which cannot make it and says so.
TEST_F(Help, AnUnknownStepIsShownAsItsTextWithABeep) {
  using contutor::konhelp::khilfe;
  const Term odd = so::g(A, B);
  test_ClearTones();
  ASSERT_TRUE(khilfe(1, odd));
  EXPECT_EQ(test_Tones(), (std::vector<Tone>{{1000, 500}}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(term_string(odd)), std::string::npos) << boxes[0];
  EXPECT_TRUE(records().empty());
  ASSERT_TRUE(help());
  EXPECT_EQ(help()->level, 2);
  // The last level cannot make it: it says so once, without blaming the
  // drawn points, records nothing, and the next request starts afresh
  // instead of showing the same last help again.
  EXPECT_TRUE(khilfe(2, odd));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes.back(), box(8044, {}));
  EXPECT_FALSE(help());
  EXPECT_TRUE(records().empty());
  EXPECT_TRUE(contutor::conhelp_facts().last_help.empty());
}

// A task of free points in a row, all drawn but the sought M: at the bound of
// drawn points the help gives its hint; one point more and a press gives only
// the note, records nothing and leaves the figure and the help's facts as
// they were.
TEST_F(Help, PastItsBoundOfDrawnPointsTheHelpOnlySaysSo) {
  using contutor::konhelp::kMaxKnownPoints;
  const Term M = N("M");
  const struct {
    std::size_t drawn;
    Strings boxes;
    std::vector<Record> records;
  } cases[] = {
      {kMaxKnownPoints, {box(8110, {M})}, {{"punkt", {"h1"}, {}}}},
      {kMaxKnownPoints + 1, {box(8106)}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawn);
    auto& f = facts();
    f.picture.obj.clear();
    f.picture.kschr.clear();
    prover::configuration_facts().clear();
    for (std::size_t i = 0; i < c.drawn; ++i)
      f.picture.obj.add({"P" + std::to_string(i), so::punkt(), ao::p(20 + 3.0 * i, 20 + 7.0 * (i % 2))});
    f.picture.obj.add({"M", so::punkt(), ao::p(10, 40)});
    ASSERT_TRUE(prover::konfig());
    f.picture.obj.remove_all([](const fact::obj& o) { return o.name == "M"; });
    f.picture.aufg.set({{}, {}});
    f.picture.taskdegree.set({static_cast<int>(2 * c.drawn + 2)});  // every point free
    ktest::admit({"punkt"});
    const std::vector<fact::obj> figure = f.picture.obj.all();
    boxes.clear();
    tasks::tutorstep_facts().k_student.clear();
    contutor::conhelp_facts().clear();
    contutor::locus_facts().clear();

    f1();
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(records(), c.records);
    EXPECT_EQ(f.picture.obj.all(), figure);
    if (!c.records.empty()) continue;
    EXPECT_FALSE(help());
    EXPECT_TRUE(contutor::locus_facts().ort_kompl.empty());
    EXPECT_TRUE(contutor::conhelp_facts().last_help.empty());
  }
}

// The student abandons the dialogue of the help's unit step (a right click
// after the first point): the skip mark goes with it, and the student's own
// unit step, typed next, is judged.
TEST_F(Help, AnAbandonedUnitStepOfTheHelpLeavesTheNextStepJudged) {
  f1();
  f1();
  ASSERT_FALSE(contutor::conhelp_facts().stop_pruefe.empty());
  click(100, 300);
  click(200, 300, 0, mouse_right);
  EXPECT_TRUE(contutor::conhelp_facts().stop_pruefe.empty());
  EXPECT_FALSE(testfig::obj("1")) << "no unit step was made";
  command(163);  // the program window
  ASSERT_TRUE(window(winname::program));
  boxes.clear();
  type_line("unit(A, B, 6)");
  click(256, 300);
  const Term unit = so::norm(A, B, z(6.0));
  EXPECT_TRUE(facts().picture.obj.any([&](const fact::obj& o) { return o.def == unit; }));
  EXPECT_EQ(boxes.size(), 1u) << "the student's unit step is judged";
}

}  // namespace

namespace {

// The student types what the help wrote: the same step. A word of another
// language is named in a box instead of passing in silence.
TEST_F(Help, TheHelpsStepTypedBackIsTheStepAndAnUnknownWordIsNamed) {
  using contutor::konhelp::exeschr;
  command(163);  // the program window
  type_line("e = unit(A, B, 6)");
  click(100, 300);
  click(256, 300);
  ASSERT_TRUE(testfig::obj("e"));
  contutor::add_ort_kompl(so::mp(A, B), {"R_mp"});
  ASSERT_TRUE(exeschr(so::equ(N("M"), so::mp(A, B))));
  std::string line = facts().picture.kschr[facts().picture.kschr.size() - 1].line;
  line.replace(0, 1, "T");
  boxes.clear();
  type_line(line);
  EXPECT_EQ(boxes, Strings{box(8015, {N("T")})}) << "built and judged: the task has no point T";
  boxes.clear();
  type_line("U = mp(A, B)");
  EXPECT_FALSE(testfig::obj("U"));
  EXPECT_EQ(boxes, Strings{box(1113, {N("mp")})});
}

// A point on a locus: the help draws the locus, and while the student places
// the point the help line names it (the picking dialogue's own prompt does not).
TEST_F(Help, ThePointOnALocusIsNamedWhileTheStudentPlacesIt) {
  using contutor::konhelp::exeschr;
  testfig::pt("A", 100, 300);
  const Term Q = N("Q"), circle = kr(A, z(50.0));
  contutor::add_ort_kompl(circle, {"kr"});
  ASSERT_TRUE(exeschr(so::equ(Q, so::punktauf(circle))));
  EXPECT_EQ(helpline(), message_text("a", 1203, {Q, circle}));
}

}  // namespace
