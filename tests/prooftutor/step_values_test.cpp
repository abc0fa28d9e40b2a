// Sizes in the proof tutor, through the real handlers on teacher's tasks
// (tests/fixtures/tasks, each loaded, demonstrated with 2044 and saved):
// a value typed with the goal is judged or left out, never taken unjudged;
// an abandoned step takes its node with it; a value given later is judged
// by the connection that proved its node, whatever order the premises came
// in; a size goal is met by its magnitude's node with its value; an angle
// whose leg ends at its vertex is no angle of a triangle.
//
// - IMAGEANG: the triangle ABC with <CAB = 40, <ABC = 51, and its image DEF
//   (<FDE = <CAB, <DEF = <ABC); the goal <BCA = <EFD. <EFD is 89 degrees.
// - ANGPAIR: <ABC = 75 split by the ray BD into <ABD (30) and <DBC, which is
//   <XYZ = 45; <UVW = 30; the goal <ABD = <UVW.
// - SEGSUM: C on the ray AB, AB = DE = 2.5, BC = 3.1; the goal AC = 5.6.
// - EQUI: the equilateral triangle ABC (AB = BC, BC = CA); the goal <ABC = 60.
// - TRIANG: the triangle ABC of IMAGEANG; the goal <BCA = 89.
#include <filesystem>
#include <map>

#include "prftutor_stage.h"

#include "construct/conmenus.h"
#include "platform/dialog.h"
#include "prooftutor/proof.h"
#include "prooftutor/tables.h"
#include "prover/driver.h"
#include "prover/tables.h"
#include "tasks/loadtask.h"
#include "tasks/tables.h"

namespace {

using namespace prftutor;
using namespace tutor_terms;
using Codes = std::vector<std::string>;

class StepValues : public TutorStage {
 protected:
  void SetUp() override {
    TutorStage::SetUp();
    if (HasFatalFailure()) return;
    answer_help_lists();
  }
  // A premise list picked by the help alone: the student names its rule.
  void listed(const std::vector<std::string>& items, std::optional<std::size_t> picked) override {
    if (!follow || !picked) return;
    for (const Rkon& r : tutor().rkon)
      if (r.text == items[*picked]) rules.push_back(r.rule);
  }
  // The teacher's task NAME: loaded, demonstrated (every dialog answered Yes
  // or OK and kept in `shown`) and saved.
  void demonstrate(const std::string& name) {
    namespace fs = std::filesystem;
    fs::copy_file(fs::path(TARVEK_FIXTURES) / "tasks" / name, root / "TASKS" / name);
    load(name);
    facts().config.sys.clear();
    shown.clear();
    test_PushModalHook([this](Win dlg) {
      shown.push_back(test_Texts(dlg));
      test_PressText(dlg, test_FindCtl(dlg, transl("yes")) ? transl("yes") : "OK");
    });
    command(2044);
    ASSERT_TRUE(tasks::savetask());
  }
  // The saved task in the proof tutor with every rule, from another task
  // first, so that nothing of an earlier run stays in its graph.
  void start(const std::string& name) {
    load("ISOMED.BEW");
    load(name);
    const auto all_rules = conops::maxregeln(".BEW");
    ASSERT_TRUE(all_rules);
    prover::prfrules_facts().bew_regeln.set({*all_rules});
    tasks::tutorstep_facts().b_student.clear();
    shown.clear();
    typed.clear();
    rules.clear();
    picks.clear();
    follow = false;
  }
  // One step: the goal GOAL clicked or typed, the premises clicked where they
  // stand or typed, the right button, RULE and the answers to the value question.
  void step(const std::string& goal, const std::vector<std::string>& premises, const std::string& rule,
            std::deque<std::string> values = {}) {
    typed.clear();
    command(166);
    enter(goal);
    for (const std::string& p : premises) enter(p);
    rules = {rule};
    typed = std::move(values);
    right();
  }
  // A relation: "@" and a node's relation clicks the node, else it is typed at an empty place.
  void enter(const std::string& what) {
    if (what.front() != '@') return type_at_empty(what);
    const Term rel = clicks.at(what);
    left(rel);
  }
  // The help at the premises, its first list entry taken, the rule named.
  void premises_by_help(const std::string& rule, std::deque<std::string> values = {}) {
    picks = {""};
    rules = {rule};
    typed = std::move(values);
    key(k_f1);
    for (int i = 0; i < 5 && !agenda().empty() && agenda().front() == "h_vor"; ++i) left(empty_spot());
  }
  // The loaded task proved by the help alone: the first entry of each list,
  // each new node placed at an empty spot, each value asked of the help.
  void prove_by_help() {
    follow = true;
    for (int s = 0; s < 12 && (ungeloest() || unber()); ++s) {
      ASSERT_NO_FATAL_FAILURE(help_step());
    }
  }
  int nodes_of(const Term& rel) {
    return static_cast<int>(proof::proofgraph_facts().knoten.find_all([&](const fact::knoten& k) {
      return k.x > 0 && prover::id(rel, k.rel);
    }).size());
  }
  bool complete() {
    shown.clear();
    command(166);
    const bool done = box_shown(6328);
    if (tutor().token != 0) key(k_esc);
    return done;
  }
  bool text_shown(const std::string& text) {
    return std::any_of(shown.begin(), shown.end(), [&](const std::vector<std::string>& box) {
      return std::find(box.begin(), box.end(), text) != box.end();
    });
  }
  Codes last_codes() {
    const auto& r = tasks::tutorstep_facts().b_student;
    return r.empty() ? Codes{} : r[r.size() - 1].codes;
  }
  bool follow = false;
  std::map<std::string, Term> clicks;
};

Term z(double v) { return so::z(v); }

// ---- a value typed with the goal ------------------------------------------------------------

class GoalValue : public StepValues {
 protected:
  void SetUp() override {
    StepValues::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(demonstrate("IMAGEANG.BEW"));
    clicks = {{"@FDE=CAB", so::kgr(ang("F", "D", "E"), ang("C", "A", "B"))},
              {"@DEF=ABC", so::kgr(ang("D", "E", "F"), ang("A", "B", "C"))},
              {"@CAB", ang("C", "A", "B")},
              {"@ABC", ang("A", "B", "C")},
              {"@FDE", ang("F", "D", "E")},
              {"@DEF", ang("D", "E", "F")},
              {"@EFD", efd}};
  }
  // <FDE = 40 and <DEF = 51, each from its congruence and the given angle.
  void angles_at_d_and_e() {
    step("<FDE", {"@FDE=CAB", "@CAB"}, "w_wk", {"40"});
    step("<DEF", {"@DEF=ABC", "@ABC"}, "w_wk", {"51"});
    ASSERT_EQ(node(ang("F", "D", "E"))->value, z(40));
    ASSERT_EQ(node(ang("D", "E", "F"))->value, z(51));
  }
  const Term efd = ang("E", "F", "D");
};

// Before the angles at D and E are known, 90 for <EFD cannot be judged: it is
// left out with a note, whether the help or the student gives the premises,
// and no perpendicular rests on it.
TEST_F(GoalValue, AValueThatCannotBeJudgedYetIsLeftOut) {
  for (const bool by_help : {true, false}) {
    SCOPED_TRACE(by_help ? "premises by the help" : "premises by the student");
    start("IMAGEANG.BEW");
    command(166);
    type_at_empty("<EFD = 90");
    if (by_help) {
      premises_by_help("w_dr");
    } else {
      type_at_empty("<FDE");
      type_at_empty("<DEF");
      rules = {"w_dr"};
      right();
    }
    EXPECT_TRUE(box_shown(6253, {efd}));
    ASSERT_TRUE(node(efd));
    EXPECT_EQ(node(efd)->rule, "w_dr");
    EXPECT_EQ(node(efd)->value, so::nil());
    const Term perpendicular = so::ortho_rel(so::g(N("E"), N("F")), so::g(N("F"), N("D")));
    step("EF orth FD", {"@EFD"}, "orth_w");
    EXPECT_FALSE(node(perpendicular) && node(perpendicular)->rule == "orth_w");
    if (tutor().token != 0) key(k_esc);
    EXPECT_FALSE(complete());
  }
}

// Once the angles at D and E are known, the value typed with the goal is
// judged as a value typed at the question: 89 is right, 90 is wrong.
TEST_F(GoalValue, AValueWithTheGoalIsJudgedOnceThePremisesHaveValues) {
  struct Case {
    const char* typed;
    bool by_help;
    bool right;
  };
  for (const Case c : {Case{"<EFD = 89", true, true}, Case{"<EFD = 89", false, true}, Case{"<EFD = 90", true, false},
                       Case{"<EFD = 90", false, false}}) {
    SCOPED_TRACE(std::string(c.typed) + (c.by_help ? " by the help" : " by the student"));
    start("IMAGEANG.BEW");
    ASSERT_NO_FATAL_FAILURE(angles_at_d_and_e());
    command(166);
    type_at_empty(c.typed);
    if (c.by_help) {
      premises_by_help("w_dr", {"<cancel>"});
    } else {
      left(ang("F", "D", "E"));
      left(ang("D", "E", "F"));
      rules = {"w_dr"};
      typed = {"<cancel>"};
      right();
    }
    EXPECT_FALSE(box_shown(6253, {efd}));
    EXPECT_EQ(box_shown(6250, {efd}), !c.right);
    EXPECT_EQ(tutor().token, 0u);
    if (c.right) {
      ASSERT_TRUE(node(efd));
      EXPECT_EQ(node(efd)->rule, "w_dr");
      EXPECT_EQ(node(efd)->value, z(89));
      EXPECT_EQ(last_codes().back(), "w");
    } else {
      // The wrong value is asked again; the question cancelled, no node holds it.
      EXPECT_FALSE(proof::proofgraph_facts().knoten.any(
          [&](const fact::knoten& k) { return prover::id(efd, k.rel) && !(k.value == so::nil()); }));
    }
  }
}

// A size typed with its value where the graph holds that magnitude is the
// node to work on: the given <AMB = 180 gets no second node of 187.
TEST_F(StepValues, ASizeTypedWithAValueNamesTheNodeOfItsMagnitude) {
  start("ISOMED.BEW");
  command(166);
  type_at_empty("<AMB = 187");
  EXPECT_TRUE(box_shown(6159));
  EXPECT_EQ(agenda().front(), "ziel");
  key(k_esc);
  EXPECT_EQ(nodes_of(ang("A", "M", "B")), 1);
  EXPECT_EQ(node(ang("A", "M", "B"))->value, z(180));
}

// ---- an abandoned step -----------------------------------------------------------------------

class AngleParts : public StepValues {
 protected:
  void SetUp() override {
    StepValues::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(demonstrate("ANGPAIR.BEW"));
    clicks = {{"@ABC", ang("A", "B", "C")},
              {"@DBC", dbc},
              {"@ABD", ang("A", "B", "D")},
              {"@UVW", ang("U", "V", "W")},
              {"@XYZ", ang("X", "Y", "Z")},
              {"@DBC=XYZ", so::kgr(dbc, ang("X", "Y", "Z"))}};
  }
  const Term dbc = ang("D", "B", "C");
};

// <ABD from a new node <DBC and the given <ABC; then <DBC = 30 typed on the
// row of that node is sent to it, and abandoned it leaves no value: <DBC =
// <UVW (45 against 30) is no step of wk_wgl. An open node of <DBC that holds
// a value nobody judged lends it to no rule.
TEST_F(AngleParts, AnAbandonedSizeLeavesNoValue) {
  start("ANGPAIR.BEW");
  step("<ABD", {"<DBC", "@ABC"}, "w_wz");
  ASSERT_TRUE(node(dbc));
  const fact::knoten open = *node(dbc);
  const Term dbc_uvw = so::kgr(dbc, ang("U", "V", "W"));
  auto refused = [&] {
    step("<DBC = <UVW", {"@DBC", "@UVW"}, "wk_wgl");
    const bool taken = node(dbc_uvw) && node(dbc_uvw)->rule == "wk_wgl";
    if (tutor().token != 0) key(k_esc);
    if (tutor().token != 0) key(k_esc);
    return !taken;
  };
  command(166);
  int x = open.x + 60;
  while (proof::node_at(Pnt{x, open.y})) x += 30;
  typed = {"<DBC = 30"};
  left(Pnt{x, open.y});
  EXPECT_TRUE(box_shown(6159));
  key(k_esc);
  EXPECT_EQ(nodes_of(dbc), 1);
  EXPECT_EQ(node(dbc)->value, so::nil());
  EXPECT_TRUE(refused());
  // Without its node, <DBC typed with a value is placed anew; Esc withdraws
  // what the step placed, though <ABD rests on it.
  proof::proofgraph_facts().knoten.remove_all([&](const fact::knoten& k) { return k.rel == dbc; });
  command(166);
  type_at_empty("<DBC = 30");
  ASSERT_EQ(nodes_of(dbc), 1);
  key(k_esc);
  EXPECT_EQ(nodes_of(dbc), 0);
  // An open node with a value that no step judged.
  proof::proofgraph_facts().knoten.add_front({-1, "", dbc, {so::nil()}, z(30), open.x, open.y});
  EXPECT_TRUE(refused());
}

// ---- a value given later ---------------------------------------------------------------------

// <ABD from <ABC and <DBC by w_wz before <DBC = 45 is known, the premises in
// either order; then its value is 75 - 45: 30 is right and -30 wrong, and the
// help's formula and value are those of the connection.
TEST_F(AngleParts, AValueGivenLaterIsJudgedByTheConnectionThatProvedTheNode) {
  const Term abd = ang("A", "B", "D");
  for (const bool whole_first : {true, false}) {
    for (const bool by_help : {false, true}) {
      SCOPED_TRACE(std::string(whole_first ? "<ABC first" : "<DBC first") + (by_help ? ", the help" : ""));
      start("ANGPAIR.BEW");
      if (whole_first)
        step("<ABD", {"@ABC", "<DBC"}, "w_wz");
      else
        step("<ABD", {"<DBC", "@ABC"}, "w_wz");
      step("@DBC", {"@DBC=XYZ", "@XYZ"}, "w_wk", {"45"});
      ASSERT_EQ(node(dbc)->value, z(45));
      shown.clear();
      command(166);
      typed = by_help ? std::deque<std::string>{"<help>", "<help>"} : std::deque<std::string>{"-30", "30"};
      left(abd);
      EXPECT_EQ(tutor().token, 0u);
      EXPECT_EQ(node(abd)->value, z(30));
      if (by_help) {
        EXPECT_TRUE(box_shown(6162, {so::dif(ang("A", "B", "C"), dbc)}));
      } else {
        EXPECT_TRUE(box_shown(6250, {abd}));
        EXPECT_EQ(last_codes(), (Codes{"u", "w", "w1"}));
      }
    }
  }
}

// AC from AB and BC by s_sz before AB is known, in either order; AB then
// from AB = DE; AC is 5.6 and the goal is met.
TEST_F(StepValues, ASumOfSegmentsGivenLaterIsJudgedByItsConnection) {
  ASSERT_NO_FATAL_FAILURE(demonstrate("SEGSUM.BEW"));
  const Term ac = seg("A", "C"), ab = seg("A", "B");
  clicks = {{"@AC", ac}, {"@AB", ab}, {"@BC", seg("B", "C")}, {"@DE", seg("D", "E")},
            {"@AB=DE", sk("A", "B", "D", "E")}};
  for (const bool by_help : {false, true}) {
    for (const bool first_ab : {true, false}) {
      SCOPED_TRACE(std::string(first_ab ? "AB first" : "BC first") + (by_help ? ", the help" : ""));
      start("SEGSUM.BEW");
      if (first_ab)
        step("@AC", {"AB", "@BC"}, "s_sz");
      else
        step("@AC", {"@BC", "AB"}, "s_sz");
      ASSERT_EQ(node(ac)->rule, "s_sz");
      step("@AB", {"@AB=DE", "@DE"}, "s_sk", {"2.5"});
      ASSERT_EQ(node(ab)->value, z(2.5));
      shown.clear();
      command(166);
      typed = by_help ? std::deque<std::string>{"<help>", "<help>"} : std::deque<std::string>{"5.6"};
      left(ac);
      EXPECT_EQ(tutor().token, 0u);
      EXPECT_EQ(node(ac)->value, z(5.6));
      if (by_help) {
        EXPECT_TRUE(box_shown(6162, {so::sum(ab, seg("B", "C"))}));
      }
      EXPECT_TRUE(complete());
    }
  }
}

// ---- size goals ----------------------------------------------------------------------------

// The demonstration proves the size goal's magnitude with its value; the
// student's proof and the help's are complete once that node has its value.
TEST_F(StepValues, ASizeGoalIsMetByItsMagnitudeWithItsValue) {
  struct Case {
    const char* task;
    Term magnitude, value;
    std::vector<std::string> premises;
    const char* rule;
    const char* typed;
  };
  const Case cases[] = {
      {"EQUI.BEW", ang("A", "B", "C"), z(60), {"@AB=BC", "@BC=CA"}, "w_glsdr", "60"},
      {"TRIANG.BEW", ang("B", "C", "A"), z(89), {"@CAB", "@ABC"}, "w_dr", "89"},
      // its student's proof takes three steps (above)
      {"SEGSUM.BEW", seg("A", "C"), z(5.6), {}, "", ""},
  };
  clicks = {{"@AB=BC", sk("A", "B", "B", "C")}, {"@BC=CA", sk("B", "C", "C", "A")}, {"@CAB", ang("C", "A", "B")},
            {"@ABC", ang("A", "B", "C")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    ASSERT_NO_FATAL_FAILURE(demonstrate(c.task));
    EXPECT_FALSE(box_shown(2310, {so::equ(c.magnitude, c.value)}));
    // The saved task demonstrated again, from its relation table: the deduction
    // stops at the goal's line and does not report the goal as never reached.
    start(c.task);
    shown.clear();
    test_PushModalHook([this](Win dlg) {
      shown.push_back(test_Texts(dlg));
      test_PressText(dlg, test_FindCtl(dlg, transl("yes")) ? transl("yes") : "OK");
    });
    // As the expert demonstrates it: the tutors refuse 2044.
    const fact::sys mode = *facts().config.sys.get();
    facts().config.sys.clear();
    command(2044);
    facts().config.sys.set(mode);
    EXPECT_FALSE(text_shown(prover::kDepthNote));
    const fact::knoten* shown_goal = node(c.magnitude);
    ASSERT_TRUE(shown_goal);
    EXPECT_FALSE(shown_goal->rule.empty());
    EXPECT_EQ(shown_goal->value, c.value);
    clicks["@goal"] = c.magnitude;
    // The student: a wrong value first, then the right one.
    start(c.task);
    ASSERT_TRUE(node(c.magnitude));
    EXPECT_TRUE(is_open_list_of(c.magnitude));
    EXPECT_FALSE(complete());
    if (*c.rule) {
      step("@goal", c.premises, c.rule, {"1", c.typed});
      EXPECT_EQ(node(c.magnitude)->value, c.value);
      EXPECT_TRUE(complete());
    }
    // The help alone.
    start(c.task);
    ASSERT_NO_FATAL_FAILURE(prove_by_help());
    EXPECT_EQ(node(c.magnitude)->value, c.value);
    EXPECT_TRUE(complete());
  }
}

// ---- an angle with a repeated point ----------------------------------------------------------

// <MAA is no apex angle of a triangle M A A, though the task's relations
// hold the null angle <AMA: its step from MA = MA and <AMA by w_glschd is
// refused, and no node of it gets a value.
TEST_F(StepValues, AnAngleWithARepeatedPointIsNoApexAngle) {
  start("ISOMED.BEW");
  const Term maa = ang("M", "A", "A");
  step("<MAA", {"MA = MA", "<AMA"}, "w_glschd", {"90"});
  ASSERT_TRUE(node(maa));
  EXPECT_NE(node(maa)->rule, "w_glschd");
  if (tutor().token != 0) key(k_esc);
  EXPECT_FALSE(proof::proofgraph_facts().knoten.any(
      [&](const fact::knoten& k) { return prover::id(maa, k.rel) && !(k.value == so::nil()); }));
}

// A right angle at the perpendiculars CM and MM, the line of one point that
// the prover takes as AB: <CMM has a leg of no length and is no angle, by the
// help's premises or the student's.
TEST_F(StepValues, AnAngleWithALegOfNoLengthIsNoAngle) {
  const Term cmm = ang("C", "M", "M");
  for (const bool by_help : {true, false}) {
    SCOPED_TRACE(by_help ? "premises by the help" : "premises by the student");
    start("ISOMED.BEW");
    if (by_help) {
      command(166);
      type_at_empty("<CMM");
      premises_by_help("w_orth", {"90"});
    } else {
      step("<CMM", {"CM orth MM"}, "w_orth", {"90"});
    }
    for (int i = 0; i < 3 && tutor().token != 0; ++i) key(k_esc);
    EXPECT_FALSE(proof::proofgraph_facts().knoten.any(
        [&](const fact::knoten& k) { return prover::id(cmm, k.rel) && (!k.rule.empty() || !(k.value == so::nil())); }));
  }
}

}  // namespace
