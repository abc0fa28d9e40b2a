// The graded help of a proof step: a sample task proved by help alone
// through the real handlers, the help's rules as a table, and the queries it
// rests on (the solved relations, the one-level deduction, the goal and
// premise choices, the value that can be found, the rule of a goal).

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>

#include "prftutor_stage.h"
#include "renamed_task.h"

#include "construct/conmenus.h"
#include "platform/dialog.h"
#include "prover/simplify.h"
#include "prooftutor/proof.h"
#include "prooftutor/prftutor_help.h"
#include "tasks/loadtask.h"
#include "tasks/newtask.h"
#include "prooftutor/tables.h"
#include "prover/tables.h"
#include "tasks/tables.h"

namespace {

using namespace prftutor;
using namespace tutor_terms;
using Agenda = std::vector<std::string>;
using Terms = std::vector<Term>;

const Term nil = so::nil();
const Terms open{so::nil()};

// The help's choice lists answered from the queue of picks, each list shown kept.
class TutorHelp : public TutorStage {
 protected:
  void SetUp() override {
    TutorStage::SetUp();
    if (HasFatalFailure()) return;
    answer_help_lists();
  }
  void listed(const std::vector<std::string>& items, std::optional<std::size_t> picked) override {
    lists.push_back(items);
    if (follow && picked) follow_premise_pick(items[*picked]);
  }
  // The loaded task proved by the help alone, the first entry of each list
  // taken, each new node placed at an empty spot, each value asked of the
  // help; then the proof is complete.
  void prove_by_help() {
    follow = true;
    for (int step = 0; step < 30 && (ungeloest() || unber()); ++step) {
      offered.reset();
      ASSERT_NO_FATAL_FAILURE(help_step());
      if (offered) {
        const fact::knoten* k = proof::proofgraph_facts().knoten.find([&](const fact::knoten& n) {
          return n.rel == offered->goal && n.x == offered_at.x && n.y == offered_at.y;
        });
        ASSERT_TRUE(k) << offered->text;
        EXPECT_EQ(k->rule, offered->rule);
        EXPECT_TRUE(std::is_permutation(k->premises.begin(), k->premises.end(), offered->premises.begin(),
                                        offered->premises.end()))
            << offered->text << " stored " << vors_str(k->premises);
      }
      EXPECT_FALSE(replay::some_node_rests_on_itself());
    }
    shown.clear();
    command(166);
    EXPECT_TRUE(box_shown(6328));
  }
  void start(const std::string& task) {
    load(task);
    command(166);
    ASSERT_NE(tutor().token, 0u);
  }
  void put(int level, const std::string& rule, const Term& rel, const Terms& premises, const Term& value, int x,
           int y) {
    proof::proofgraph_facts().knoten.add({level, rule, rel, premises, value, x, y});
  }
  static std::string text(const Term& r) { return proof::relList_strList({r}).at(0); }
  // A pick in the premise list: its connection is remembered with the goal
  // node's place, and its rule is the one the student names.
  void follow_premise_pick(const std::string& entry) {
    const auto& t = tutor();
    if (!t.tasklist || t.tasklist->empty() || t.tasklist->front() != "vor" || !t.zust) return;
    for (const Rkon& r : t.rkon)
      if (r.text == entry) {
        offered = r;
        offered_at = Pnt{t.zust->x, t.zust->y};
        rules.push_back(r.rule);
        return;
      }
  }
  // No node placed on the graph holds the relation of another in any form
  // (two givens of the task may: a place of two names), and no premise list
  // the help offered holds the task's goal.
  void expect_one_node_each_and_no_list_with_the_goal() {
    const auto& nodes = proof::proofgraph_facts().knoten.all();
    for (std::size_t i = 0; i < nodes.size(); ++i)
      for (std::size_t j = i + 1; j < nodes.size(); ++j)
        EXPECT_FALSE(nodes[i].x > 0 && nodes[j].x > 0 && (nodes[i].rule != "vor" || nodes[j].rule != "vor") &&
                     prover::id(nodes[i].rel, nodes[j].rel))
            << term_string(nodes[i].rel) << " and " << term_string(nodes[j].rel);
    const std::string goal_text = text(goal());
    for (const auto& l : lists)
      for (const std::string& entry : l)
        if (entry.find(": ") != std::string::npos) {
          EXPECT_EQ(entry.find(goal_text), std::string::npos) << entry;
        }
  }
  std::vector<std::vector<std::string>> lists;
  bool follow = false;
  std::optional<Rkon> offered;
  Pnt offered_at{};
};

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST_F(TutorHelp, ASampleTaskIsProvedByHelpAlone) {
  start("PGRDIAG.BEW");
  const Term pgr = so::parallelogramm(N("A"), N("B"), N("C"), N("D"));
  // F1 at the goal step: the goals one rule reaches; the pick waits for its place.
  picks = {text(pgr)};
  key(k_f1);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_TRUE(has(lists[0], text(pgr)));
  EXPECT_EQ(agenda().front(), "h_ziel");
  EXPECT_EQ(*tutor().menitem, pgr);
  left(empty_spot());
  ASSERT_TRUE(node(pgr));
  EXPECT_EQ(agenda().front(), "vor");
  // F1 at the premise step: the two parallels, taken from their nodes; the rule is named.
  picks = {""};
  rules = {"pgr_par"};
  key(k_f1);
  ASSERT_EQ(lists.size(), 2u);
  ASSERT_EQ(lists[1].size(), 1u);
  EXPECT_TRUE(teilvor(node(pgr)->premises, {given(0), given(1)}) && teilvor({given(0), given(1)}, node(pgr)->premises))
      << term_string(Term::list(node(pgr)->premises));
  EXPECT_EQ(node(pgr)->rule, "pgr_par");
  EXPECT_EQ(tutor().token, 0u);
  ASSERT_EQ(tasks::tutorstep_facts().b_student.size(), 1u);
  EXPECT_EQ(std::count(tasks::tutorstep_facts().b_student[0].codes.begin(), tasks::tutorstep_facts().b_student[0].codes.end(), "h"),
            2);
  // The second step: the task's goal alone, an open node taken at once.
  command(166);
  picks = {""};
  key(k_f1);
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[2], std::vector<std::string>{text(goal())});
  EXPECT_EQ(agenda().front(), "vor");
  EXPECT_EQ(tutor().zust->goal, goal());
  picks = {""};
  rules = {"sk_pgrmp"};
  key(k_f1);
  EXPECT_EQ(node(goal())->premises, Terms{pgr});
  EXPECT_EQ(node(goal())->rule, "sk_pgrmp");
  ASSERT_EQ(tasks::tutorstep_facts().b_student.size(), 2u);
  EXPECT_TRUE(has(tasks::tutorstep_facts().b_student[1].codes, "h"));
  shown.clear();
  command(166);
  EXPECT_TRUE(box_shown(6328));
}

// Premises entered before the help is asked for are taken back: the
// parallelogram rests on the connection the help offers and on nothing else,
// never on the task's goal, which would make the proof circular; a node typed
// for the step goes, the task's goal keeps its open node.
TEST_F(TutorHelp, PremisesEnteredBeforeTheHelpAreTakenBack) {
  const Term pgr = so::parallelogramm(N("A"), N("B"), N("C"), N("D"));
  const auto par = [](const char* a, const char* b, const char* c, const char* d) {
    return so::par_rel(so::g(N(a), N(b)), so::g(N(c), N(d)));
  };
  const Terms connection = {par("A", "B", "D", "C"), par("B", "C", "A", "D")};
  const Term typed_rel = sk("A", "B", "C", "D");
  struct Case {
    const char* what;
    std::function<void()> enter;
  };
  const Case cases[] = {
      {"a given clicked", [&] { left(given(0)); }},
      {"the task's goal clicked", [&] { left(goal()); }},
      {"the goal and a given clicked, a relation typed", [&] {
         left(goal());
         left(given(1));
         type_at_empty("AB = CD");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start("PGRDIAG.BEW");
    picks = {text(pgr)};
    key(k_f1);
    left(empty_spot());
    ASSERT_EQ(agenda().front(), "vor");
    c.enter();
    picks = {""};
    rules = {"pgr_par"};
    key(k_f1);
    ASSERT_EQ(tutor().token, 0u);
    ASSERT_TRUE(node(pgr));
    const Terms& got = node(pgr)->premises;
    EXPECT_TRUE(std::is_permutation(got.begin(), got.end(), connection.begin(), connection.end())) << vors_str(got);
    EXPECT_FALSE(node(typed_rel));
    EXPECT_TRUE(is_open_list_of(goal()));
    // The second step by help: the proof is complete, and sound.
    command(166);
    picks = {""};
    key(k_f1);
    picks = {""};
    rules = {"sk_pgrmp"};
    key(k_f1);
    EXPECT_EQ(node(goal())->premises, Terms{pgr});
    EXPECT_FALSE(replay::some_node_rests_on_itself());
    shown.clear();
    command(166);
    EXPECT_TRUE(box_shown(6328));
  }
}

// Every sample proof task proved by the help alone, the first entry of each
// list taken, each new node placed at an empty spot, each value asked of the
// help: after every step the goal's node rests on exactly the connection the
// help offered, and no node rests on itself.
TEST_F(TutorHelp, EverySampleTaskProvedByHelpRestsOnTheConnectionsOffered) {
  follow = true;
  for (const char* name : {"ALTANG.BEW", "ANGLEBIS.BEW", "BASEANG.BEW", "CIRCUMC.BEW", "ISOMED.BEW", "PERPBIS.BEW",
                           "PGRDIAG.BEW", "PGRSIDES.BEW"}) {
    SCOPED_TRACE(name);
    load(name);
    prover::prfrules_facts().bew_regeln.set({facts().picture.taskfr.get()->ops});
    prove_by_help();
  }
}

// A teacher's kite whose goal <BAC = <CAD names its second angle the other
// way round than the triangles BAC and DAC correspond: the help with the
// task's rules (dk_sss, wk_dk) proves it.
TEST_F(TutorHelp, AKiteIsProvedByHelpThroughItsCongruentTriangles) {
  ASSERT_NO_FATAL_FAILURE(deduce_and_save_fixture("KITE.BEW"));
  load("KITE.BEW");
  prover::prfrules_facts().bew_regeln.set({facts().picture.taskfr.get()->ops});
  prove_by_help();
  const fact::knoten* g = node(goal());
  ASSERT_TRUE(g);
  EXPECT_EQ(g->rule, "wk_dk");
}

// The rules of each step and level, from the start graph of the task (the
// givens, the goal open) or a graph of their own.
TEST_F(TutorHelp, EachStepAndLevelGetsItsRule) {
  start("PGRDIAG.BEW");
  const Agenda fresh = agenda();
  const Agenda premise_step = {"vor", "checkpred", "reactpred", "ziel"};
  struct Case {
    const char* what;
    std::string step;
    int level;
    std::function<void()> setup;
    std::deque<std::string> picks;
    bool handled;
    std::optional<Agenda> after;  // none: not looked at
    int level_after;
    std::size_t lists_shown;
  };
  const auto at_premises = [&](const Term& g) {
    tutor().tasklist = premise_step;
    tutor().zust->goal = g;
  };
  const std::vector<Case> cases = {
      {"no help at the rule step", "regel", 1, [&] { tutor().tasklist = Agenda{"regel", "checkrule"}; }, {}, false,
       Agenda{"regel", "checkrule"}, 1, 0},
      {"none while a pick waits for its place", "h_ziel", 1, [&] { tutor().tasklist = Agenda{"h_ziel", "vors"}; }, {},
       false, Agenda{"h_ziel", "vors"}, 1, 0},
      {"none at the premises on level 2", "vor", 2, [&] { at_premises(goal()); }, {}, false, premise_step, 2, 0},
      {"none above level 2", "ziel", 3, [] {}, {}, false, fresh, 3, 0},
      {"level 2 at the goal with an open node left", "ziel", 2, [] {}, {}, false, fresh, 2, 0},
      {"a cancelled goal list: the instruction again", "ziel", 1, [] {}, {"<cancel>"}, true, fresh, 1, 1},
      {"a trivial goal skips its premises", "vor", 1, [&] { at_premises(sk("A", "B", "B", "A")); }, {}, true,
       Agenda{"ziel"}, 1, 0},
      {"a cancelled premise list: the instruction again", "vor", 1, [&] { at_premises(goal()); }, {"<cancel>"}, true,
       premise_step, 1, 1},
  };
  for (const Case& c : cases) {
    command(166);
    lists.clear();
    picks = c.picks;
    c.setup();
    tutor().helplevel = c.level;
    const Stud before = *tutor().stud;
    EXPECT_EQ(help4()(c.level, c.step), c.handled) << c.what;
    ASSERT_NE(tutor().token, 0u) << c.what;
    if (c.after) {
      EXPECT_EQ(agenda(), *c.after) << c.what;
    }
    EXPECT_EQ(*tutor().helplevel, c.level_after) << c.what;
    EXPECT_EQ(lists.size(), c.lists_shown) << c.what;
    EXPECT_EQ(*tutor().stud, before) << c.what;
    key(k_esc);
  }
  // The cancelled premise list keeps the rule applications it was made of.
  command(166);
  picks = {"<cancel>"};
  at_premises(goal());
  help4()(1, "vor");
  EXPECT_FALSE(tutor().rkon.empty());
}

// A value that can be found: the hint, the value step, the formula, the
// value entered; the level goes 1, 2, 1, 2, 1.
TEST_F(TutorHelp, TheValueHelpInTwoRequestsEach) {
  start("ISOMED.BEW");
  proof::proofgraph_facts().knoten.clear();
  const Term known = ang("A", "M", "C"), wanted = ang("B", "M", "C");
  put(0, "vor", known, {}, so::z(70.0), 40, 40);
  put(-1, "w_nw", wanted, {known}, nil, 80, 80);
  put(-1, "w_nw", wanted, {known}, nil, 120, 120);  // a second node of it
  EXPECT_EQ(unberechnet(), wanted);
  ASSERT_TRUE(prf_help());
  EXPECT_TRUE(box_shown(6166, {wanted}));
  EXPECT_EQ(*tutor().helplevel, 2);
  EXPECT_EQ(agenda().front(), "ziel");
  EXPECT_FALSE(help4()(2, "vor"));
  EXPECT_EQ(*tutor().helplevel, 2);
  // Level 2 at the goal: the value step of the first node of the magnitude;
  // its question asks for help twice. The formula reads the premise as the
  // rule's connection writes it.
  typed = {"<help>", "<help>"};
  shown.clear();
  ASSERT_TRUE(prf_help());
  const auto formula = prooftutor::rexpert::berechne("w_nw", {ang("C", "M", "A")});
  ASSERT_TRUE(formula);
  EXPECT_TRUE(box_shown(6162, {formula->aux}));
  EXPECT_EQ(tutor().token, 0u);  // the value entered, the agenda done
  ASSERT_EQ(tasks::tutorstep_facts().b_student.size(), 1u);
  EXPECT_EQ(tasks::tutorstep_facts().b_student[0].codes, (std::vector<std::string>{"h", "h"}));
  const fact::knoten& first = proof::proofgraph_facts().knoten[0];
  EXPECT_EQ(first.rel, wanted);
  EXPECT_EQ(first.value, so::z(110.0));
  EXPECT_EQ(first.x, 80);
}

// The solved part of a graph as givens: an identity twice, a computed value
// as the line's value, an open node and what rests on it left out.
TEST_F(TutorHelp, TheOneLevelDeductionStartsFromTheSolvedNodes) {
  start("ISOMED.BEW");
  proof::proofgraph_facts().knoten.clear();
  const Term identity = sk("A", "C", "C", "A"), given = sk("A", "C", "B", "C"), pending = sk("A", "M", "B", "M");
  const Term derived = so::kgr(so::dr(N("A"), N("M"), N("C")), so::dr(N("B"), N("M"), N("C")));
  const Term size = ang("A", "M", "C");
  put(-1, "", pending, open, nil, 10, 10);
  put(-1, "dk_sss", derived, {given, pending, identity}, nil, 20, 20);
  put(0, "id", identity, {}, nil, 30, 30);
  put(0, "vor", given, {}, nil, 40, 40);
  put(0, "vor", size, {}, so::z(90.0), 50, 50);
  EXPECT_EQ(gelkn_all(), (Terms{identity, identity, given, size}));
  deduz0();
  std::vector<fact::zeile> level0;
  for (const fact::zeile& z : facts().picture.zeile.all())
    if (z.level == 0) level0.push_back(z);
  ASSERT_EQ(level0.size(), 4u);
  EXPECT_EQ(level0[1].statement, identity);
  EXPECT_EQ(level0[3].value, so::z(90.0));
  EXPECT_EQ(level0[2].rule, "vor");
  // Once the pending premise is a given, what rests on it is solved too.
  proof::proofgraph_facts().knoten.remove_first([&](const fact::knoten& k) { return k.rel == pending; });
  put(0, "vor", pending, {}, nil, 10, 10);
  EXPECT_EQ(gelkn_all().back(), derived);
}

// The candidates of the level-1 lines: a trivial congruence without a node
// before the statement, repeats kept; an open node named alone.
TEST_F(TutorHelp, TheGoalCandidatesAndTheGoalList) {
  start("ISOMED.BEW");
  proof::proofgraph_facts().knoten.clear();
  auto& table = facts().picture.zeile;
  table.clear();
  const Term t1 = sk("A", "C", "C", "A"), t2 = sk("M", "C", "C", "M"), s1 = sk("A", "C", "B", "C");
  const Term s2 = sk("A", "M", "B", "M");
  table.add({0, "vor", s1, {}, nil, nil});
  table.add({1, "r", s2, {s1, t1, t2}, nil, nil});
  table.add({1, "r", s1, {t1}, nil, nil});
  EXPECT_EQ(istziel(), (Terms{t1, t1}));
  put(0, "id", sk("C", "A", "A", "C"), {}, nil, 10, 10);  // identical to t1
  EXPECT_EQ(istziel(), (Terms{t2, s1}));
  put(0, "id", t2, {}, nil, 20, 20);
  EXPECT_EQ(istziel(), (Terms{s2, s1}));
  EXPECT_EQ(menpunkte_z(), (Terms{s2, s1}));
  // A candidate on the graph with its step (not open) gets no second node.
  put(1, "sk_dk", sk("M", "A", "M", "B"), {s1}, nil, 40, 40);
  EXPECT_EQ(menpunkte_z(), (Terms{s1}));
  proof::proofgraph_facts().knoten.remove_all([](const fact::knoten& k) { return k.x == 40; });
  // An open node identical to a candidate: it alone, as the node holds it.
  const Term swapped = sk("C", "A", "C", "B");
  put(-1, "", swapped, open, nil, 30, 30);
  EXPECT_EQ(menpunkte_z(), Terms{swapped});
  table.clear();
  EXPECT_TRUE(menpunkte_z().empty());
}

// The goal list keeps each goal with its line: a goal whose points have
// names with a digit is picked as any other.
TEST_F(TutorHelp, AGoalOfPointsNamedWithADigitIsPickedFromTheList) {
  write_baseang_with_c1(root / "TASKS" / "BASEC1.BEW");
  start("BASEC1.BEW");
  ASSERT_EQ(goal(), so::kgr(so::w(N("C1"), N("A"), N("B")), so::w(N("C1"), N("B"), N("A"))));
  picks = {text(goal())};
  key(k_f1);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_TRUE(has(lists[0], text(goal())));
  ASSERT_FALSE(agenda().empty());
  EXPECT_EQ(agenda().front(), "vor");
  ASSERT_TRUE(tutor().zust);
  EXPECT_EQ(tutor().zust->goal, goal());
}

// The picked goal: an open node taken at once, else placed by the next click.
TEST_F(TutorHelp, APickedGoalIsTakenOrWaitsForItsPlace) {
  start("PGRDIAG.BEW");
  const fact::knoten goal_node = *node(goal());
  tutor().helplevel = 2;
  ASSERT_TRUE(h_inputgoal(goal()));
  EXPECT_EQ(agenda().front(), "vor");
  EXPECT_EQ(tutor().zust->goal, goal());
  EXPECT_EQ(tutor().zust->x, goal_node.x);
  key(k_esc);
  command(166);
  tutor().helplevel = 2;
  const Term pgr = so::parallelogramm(N("A"), N("B"), N("C"), N("D"));
  ASSERT_TRUE(h_inputgoal(pgr));
  EXPECT_EQ(agenda(), (Agenda{"h_ziel", "vors", "checkpred", "reactpred", "checkvalue", "reactvalue", "regel",
                              "checkrule", "reactrule"}));
  EXPECT_EQ(*tutor().menitem, pgr);
  EXPECT_EQ(*tutor().helplevel, 1);
  EXPECT_EQ(test_ToolbarText(task, 179), *message_text("a", 3120, {pgr}));
  // Not at the goal step: it fails.
  tutor().tasklist = Agenda{"vor", "checkpred", "reactpred"};
  EXPECT_FALSE(h_inputgoal(pgr));
}

// The premise list: the application whose premises are solved alone, else
// all; none at all ends the step. The picked premises' agenda.
TEST_F(TutorHelp, ThePremiseListAndThePickedPremises) {
  start("PGRDIAG.BEW");
  const Term a = given(0), b = given(1), other = sk("A", "B", "C", "D");
  tutor().zust->goal = goal();
  tutor().rkon = {{"r1", goal(), {other}, "one"}, {"r2", goal(), {a, b}, "two"}, {"r3", goal(), {}, "three"}};
  EXPECT_EQ(menpunkte_v(), std::vector<std::string>{"two"});
  tutor().rkon = {{"r1", goal(), {other}, "one"}, {"r4", goal(), {other, a}, "four"}};
  EXPECT_EQ(menpunkte_v(), (std::vector<std::string>{"one", "four"}));
  // Three premises without nodes: four placing steps, the first waits for
  // its place; none: the one step that records them, and the step goes on.
  const Term p1 = sk("A", "B", "C", "D"), p2 = sk("B", "C", "A", "D"), p3 = sk("A", "C", "B", "D");
  tutor().tasklist = Agenda{"vor", "checkpred", "reactpred", "checkvalue", "reactvalue", "ziel"};
  ASSERT_TRUE(h_inputpred({p1, p2, p3}));
  EXPECT_EQ(agenda(), (Agenda{"h_vor", "h_vor", "h_vor", "h_vor", "h_wert", "checkvalue", "reactvalue", "ziel"}));
  EXPECT_EQ(*tutor().menitemlist, (Terms{p1, p2, p3}));
  EXPECT_EQ(test_ToolbarText(task, 179), *message_text("a", 3120, {p1}));
  EXPECT_EQ(findtasklist({}), Agenda{"h_vor"});
  tutor().vorslist = Terms{};
  tutor().tasklist = Agenda{"vor", "checkpred", "reactpred", "checkvalue", "reactvalue", "ziel"};
  ASSERT_TRUE(h_inputpred({}));
  EXPECT_EQ(agenda(), Agenda{"ziel"});
  EXPECT_EQ(tutor().zust->premises, Terms{});
  tutor().tasklist = Agenda{"ziel"};
  EXPECT_FALSE(h_inputpred({p1}));
  // No rule application at all: 6329, and the Esc ends the step.
  shown.clear();
  tutor().rkon.clear();
  EXPECT_FALSE(menpunkte_v());
  EXPECT_TRUE(box_shown(6329));
  EXPECT_EQ(tutor().token, 0u);
  EXPECT_FALSE(tutor().tasklist);
}

// The magnitude whose value can be found now: a rule, no value yet, every
// magnitude premise stated by a node with a value.
TEST_F(TutorHelp, TheValueThatCanBeFoundNow) {
  start("ISOMED.BEW");
  const Term known = ang("A", "M", "C"), unknown = ang("A", "C", "M"), wanted = ang("B", "M", "C");
  const Term relation = sk("A", "C", "B", "C");
  struct Case {
    const char* what;
    fact::knoten node;
    bool found;
  } cases[] = {
      {"premises still open", {-1, "w_nw", wanted, open, nil, 10, 10}, false},
      {"no rule yet", {-1, "", wanted, {known}, nil, 10, 10}, false},
      {"a value already", {-1, "w_nw", wanted, {known}, so::z(1.0), 10, 10}, false},
      {"no magnitude", {-1, "sk_x", relation, {known}, nil, 10, 10}, false},
      {"a magnitude premise without a value", {-1, "w_nw", wanted, {unknown}, nil, 10, 10}, false},
      {"a known magnitude and a relation", {-1, "w_x", wanted, {relation, known}, nil, 10, 10}, true},
  };
  for (const Case& c : cases) {
    proof::proofgraph_facts().knoten.clear();
    put(0, "vor", known, {}, so::z(70.0), 40, 40);
    put(-1, "", unknown, {}, nil, 60, 60);  // no rule: not computable itself
    proof::proofgraph_facts().knoten.add(c.node);
    EXPECT_EQ(unberechnet().has_value(), c.found) << c.what;
    EXPECT_EQ(unber(), c.found) << c.what;
  }
  // No rule known for the goal: the value help gives nothing and the question comes again.
  proof::proofgraph_facts().knoten.clear();
  tutor().rkon.clear();
  tutor().zust->goal = wanted;
  tutor().tasklist = Agenda{"wert", "checkvalue", "reactvalue"};
  const Stud before = *tutor().stud;
  EXPECT_FALSE(help4()(1, "wert"));
  EXPECT_FALSE(help4()(2, "wert"));
  EXPECT_EQ(*tutor().stud, before);
}

// Rule and premises of a goal: a node with a rule before a rule application.
TEST_F(TutorHelp, TheRuleOfAGoal) {
  start("ISOMED.BEW");
  proof::proofgraph_facts().knoten.clear();
  const Term g = sk("A", "C", "B", "C"), swapped = sk("C", "B", "A", "C");
  tutor().rkon = {{"from_rkon", g, {goal()}, "t"}};
  EXPECT_EQ(get_rkon(swapped), (std::pair<std::string, Terms>{"from_rkon", {goal()}}));
  put(-1, "", g, open, nil, 10, 10);  // without a rule it does not count
  put(-1, "from_node", swapped, {given(0)}, nil, 20, 20);
  EXPECT_EQ(get_rkon(g), (std::pair<std::string, Terms>{"from_node", {given(0)}}));
  EXPECT_FALSE(get_rkon(sk("A", "M", "B", "M")));
}

// Every kind of goal candidate reads back from its display text.
TEST(HelpCandidates, EachKindReadsBackFromItsText) {
  const Term a = N("A"), b = N("B"), c = N("C"), d = N("D");
  const Terms kinds = {
      so::kgr(so::s(a, b), so::s(c, d)),
      so::kgr(so::w(a, b, c), so::w(b, c, d)),
      so::kgr(so::dr(a, b, c), so::dr(b, c, d)),
      so::par_rel(so::g(a, b), so::g(c, d)),
      so::ortho_rel(so::g(a, b), so::g(c, d)),
      so::parallelogramm(a, b, c, d),
      so::s(a, b),
      so::w(a, b, c),
  };
  for (const Term& k : kinds) {
    const std::string text = rel_string(k);
    EXPECT_EQ(tasks::string_Rel(text), k) << text;
  }
}

// ISOMED: the triangles BCM and ACM rest on the angles at C, the task's goal,
// which is open still. The goal may then not rest on the triangles, whatever
// form the premises are written in: the help's connections leave them out,
// and the step that names them is refused as circular.
TEST_F(TutorHelp, AGoalMayNotRestOnANodeThatRestsOnItInAnyForm) {
  const Term triangles = so::kgr(so::dr(N("B"), N("C"), N("M")), so::dr(N("A"), N("C"), N("M")));
  const Term triangles_otherwise = so::kgr(so::dr(N("A"), N("C"), N("M")), so::dr(N("B"), N("C"), N("M")));
  const Term angles_reversed = so::kgr(ang("B", "C", "M"), ang("A", "C", "M"));
  const std::function<void()> by_clicks = [&] {
    left(given(0));
    left(goal());
    type_at_empty("CM = CM");
    rules = {"dk_sws"};
    right();
  };
  // The help offers no list that holds the task's goal <ACM = <BCM (as SAS
  // with the angles at C would): its list is cancelled, the step clicked.
  const std::function<void()> by_help = [&] {
    picks = {"<cancel>"};
    lists.clear();
    key(k_f1);
    ASSERT_FALSE(lists.empty());
    for (const std::string& entry : lists.back()) EXPECT_EQ(entry.find("<BCM = <ACM"), std::string::npos) << entry;
    by_clicks();
  };
  const std::function<void()> clicked = [&] { left(triangles); };
  const std::function<void()> typed_otherwise = [&] { type_at_empty("ACM = BCM"); };
  struct Case {
    const char* what;
    const std::function<void()>& triangles_step;
    const std::function<void()>& premise;  // of the goal's step
    Term entered;
  };
  const Case cases[] = {
      {"the triangles by the help, then clicked", by_help, clicked, triangles},
      {"the triangles by the help, then typed in another form", by_help, typed_otherwise, triangles_otherwise},
      {"the triangles by clicks, then typed in another form", by_clicks, typed_otherwise, triangles_otherwise},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load("ISOMED.BEW");
    command(166);
    type_at_empty("BCM = ACM");
    c.triangles_step();
    ASSERT_EQ(tutor().token, 0u);
    ASSERT_TRUE(node(triangles));
    ASSERT_EQ(node(triangles)->rule, "dk_sws");
    ASSERT_TRUE(std::any_of(node(triangles)->premises.begin(), node(triangles)->premises.end(),
                            [&](const Term& p) { return prover::id(p, angles_reversed); }));
    command(166);
    left(goal());
    picks = {"<cancel>"};
    key(k_f1);
    ASSERT_EQ(agenda().front(), "vor");
    for (const Rkon& r : tutor().rkon)
      for (const Term& p : r.premises) EXPECT_FALSE(prover::id(p, triangles)) << r.text;
    c.premise();
    rules = {"wk_dk"};
    shown.clear();
    right();
    if (tutor().token == 0) {
      ADD_FAILURE() << "the circular step was accepted";
      continue;
    }
    EXPECT_TRUE(box_shown(6151, {c.entered}));
    EXPECT_EQ(tutor().stud->premise_codes, std::vector<std::string>{"v1"});
    EXPECT_EQ(agenda().front(), "vor");
    key(k_esc);
    EXPECT_TRUE(is_open_list_of(goal()));
    EXPECT_FALSE(replay::some_node_rests_on_itself());
    shown.clear();
    command(166);
    EXPECT_FALSE(box_shown(6328));
  }
}

}  // namespace

namespace {

// A teacher's task from the fixtures, worked by the student and by the help.
class TeacherTask : public TutorHelp {
 protected:
  void copy_fixture(const char* name) {
    namespace fs = std::filesystem;
    fs::copy_file(fs::path(TARVEK_FIXTURES) / "tasks" / name, root / "TASKS" / name);
  }
  const std::vector<std::string>& record() {
    static const std::vector<std::string> none;
    const auto& r = tasks::tutorstep_facts().b_student;
    return r.empty() ? none : r[r.size() - 1].codes;
  }
  // The student's steps of the task replayed: each right, and 166 finds the proof complete.
  void expect_the_student_proves_it() {
  std::vector<double> ms;
  const auto error = replay::prove(task, graph, answers, ms);
  EXPECT_FALSE(error) << error.value_or("");
  for (const fact::b_student& r : tasks::tutorstep_facts().b_student)
    EXPECT_EQ(r.codes, (std::vector<std::string>{"z", "v", "r"})) << r.kind_;
  shown.clear();
  command(166);
  EXPECT_TRUE(box_shown(6328));
  }
  // The saved task loaded again, after another, with every rule.
  void start(const std::string& name) {
    load("ISOMED.BEW");
    load(name);
    prover::prfrules_facts().bew_regeln.set({*conops::maxregeln(".BEW")});
    tasks::tutorstep_facts().b_student.clear();
  }
};

// Values the student types or the help enters, compared as the rules compare
// them: to the rounding of their arithmetic, never to a thousandth.
class DecimalValues : public TeacherTask {};

// <CAB = 47.3 and <ABC = 61.2 give <BCA = 71.5 by the angle sum: the student's
// 71.5 is right at once, and a value a thousandth off is wrong.
TEST_F(DecimalValues, AnAngleSumOfDecimalsIsItsValue) {
  copy_fixture("ANGSUM.BEW");
  const Term bca = ang("B", "C", "A");
  struct Case {
    std::deque<std::string> values;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      {{"71.5"}, {"z", "v", "r", "w"}},
      {{"71.501", "71.5"}, {"z", "v", "r", "w", "w1"}},
      {{"71.499", "71.5"}, {"z", "v", "r", "w", "w1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.front());
    load("ANGSUM.BEW");
    prover::prfrules_facts().bew_regeln.set({*conops::maxregeln(".BEW")});
    tasks::tutorstep_facts().b_student.clear();
    command(166);
    left(bca);  // the size goal's node stands on the graph from the start
    left(ang("C", "A", "B"));
    left(ang("A", "B", "C"));
    rules = {"w_dr"};
    typed = c.values;
    right();
    EXPECT_TRUE(typed.empty());
    EXPECT_EQ(tutor().token, 0u);
    EXPECT_EQ(record(), c.codes);
    const fact::knoten* k = node(bca);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->rule, "w_dr");
    EXPECT_TRUE(prover::termaequ(k->value, so::z(71.5))) << term_string(k->value);
    EXPECT_FALSE(ungeloest() || unber());  // the size goal is met
  }
}

// AB = 2.3 and BC = 1.4 along one line make AC 3.7, as long as DE: the
// deduction proves AC = DE, and so do the student and the help.
class DecimalSum : public TeacherTask {
 protected:
  void SetUp() override {
    TeacherTask::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(deduce_and_save_fixture("DECSUM.BEW"));
    EXPECT_TRUE(facts().picture.rel.any([&](const fact::rel& r) { return prover::id(r.r, goal()); }));
  }
};

TEST_F(DecimalSum, TheStudentProvesItWithEitherFormOfTheValue) {
  for (const char* value : {"3.7", "2.3 + 1.4"}) {
    SCOPED_TRACE(value);
    start("DECSUM.BEW");
    command(166);
    type_at_empty("AC");
    left(seg("A", "B"));
    left(seg("B", "C"));
    rules = {"s_sz"};
    typed = {value};
    right();
    EXPECT_EQ(record(), (std::vector<std::string>{"z", "v", "r", "w"}));
    command(166);
    left(goal());
    left(seg("A", "C"));
    left(seg("D", "E"));
    rules = {"sk_sgl"};
    right();
    EXPECT_EQ(record(), (std::vector<std::string>{"z", "v", "r"}));
    ASSERT_TRUE(node(goal()));
    EXPECT_EQ(node(goal())->rule, "sk_sgl");
    shown.clear();
    command(166);
    EXPECT_TRUE(box_shown(6328));
  }
}

TEST_F(DecimalSum, TheHelpProvesItAlone) {
  start("DECSUM.BEW");
  prove_by_help();
}

// The isosceles triangle ABC with the midpoint M of AB and the foot F of the
// perpendicular from C, which falls on M: the place has two names, and the
// median CM halves the angle at C all the same.
class FootOnMidpoint : public TeacherTask {
 protected:
  void SetUp() override {
    TeacherTask::SetUp();
    if (HasFatalFailure()) return;
    shown.clear();
    ASSERT_NO_FATAL_FAILURE(deduce_and_save_fixture("ISOFOOT.BEW"));
  }
};

TEST_F(FootOnMidpoint, TheDeductionProvesTheGoal) {
  EXPECT_FALSE(box_shown(2310, {goal()}));
  EXPECT_TRUE(facts().picture.rel.any([&](const fact::rel& r) { return prover::id(r.r, goal()); }));
  // M and F are one point to every statement: the angles at C and the triangles.
  EXPECT_TRUE(prover::id(goal(), so::kgr(ang("A", "C", "F"), ang("B", "C", "F"))));
  EXPECT_TRUE(prover::id(so::kgr(so::dr(N("A"), N("C"), N("M")), so::dr(N("B"), N("C"), N("M"))),
                         so::kgr(so::dr(N("A"), N("C"), N("F")), so::dr(N("B"), N("C"), N("F")))));
  EXPECT_FALSE(prover::id(seg("A", "M"), seg("A", "B")));
}

TEST_F(FootOnMidpoint, TheStudentProvesIt) {
  start("ISOFOOT.BEW");
  expect_the_student_proves_it();
}

TEST_F(FootOnMidpoint, TheHelpProvesItAlone) {
  start("ISOFOOT.BEW");
  prove_by_help();
}

// The figure's place of P, from its object.
std::optional<std::pair<double, double>> place_of(const Term& p) {
  std::string name;
  double x, y;
  if (!so::match_n(p, name)) return std::nullopt;
  const fact::obj* o = facts().picture.obj.find_named(name, [](const fact::obj&) { return true; });
  if (!o || !ao::match_p(o->val, x, y)) return std::nullopt;
  return std::make_pair(x, y);
}

// An angle somewhere in T with two of its points at one place (<AMA, <MAA,
// two names of one place alike), or, where FLAT, with its three points on
// one line: the triangle that an angle-sum or base-angle step reads.
bool degenerate_angle(const Term& t, bool flat) {
  if (t.is(at::w, 3)) {
    const auto a = place_of(t[0]), s = place_of(t[1]), b = place_of(t[2]);
    if (!a || !s || !b) return false;
    const double ax = a->first - s->first, ay = a->second - s->second, bx = b->first - s->first,
                 by = b->second - s->second;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (la < 1e-6 || lb < 1e-6 || std::hypot(ax - bx, ay - by) < 1e-6) return true;
    return flat && std::fabs(ax * by - ay * bx) < 1e-9 * la * lb;
  }
  if (!t.is_compound()) return false;
  for (const Term& item : t.items())
    if (degenerate_angle(item, flat)) return true;
  return false;
}

bool triangle_rule(const std::string& rule) { return rule == "w_dr" || rule == "w_glschd"; }

// Every line of the deduction table and every node of the proof graph names
// angles of the figure, and the triangle rules read triangles.
void expect_no_degenerate_step() {
  for (const fact::rel& r : facts().picture.rel) EXPECT_FALSE(degenerate_angle(r.r, false)) << term_string(r.r);
  for (const fact::zeile& z : facts().picture.zeile) {
    EXPECT_FALSE(degenerate_angle(z.statement, triangle_rule(z.rule))) << z.rule << " " << term_string(z.statement);
    for (const Term& p : z.premises) EXPECT_FALSE(degenerate_angle(p, false)) << z.rule << " from " << term_string(p);
  }
  for (const fact::knoten& k : proof::proofgraph_facts().knoten) {
    EXPECT_FALSE(degenerate_angle(k.rel, triangle_rule(k.rule))) << k.rule << " " << term_string(k.rel);
    for (const Term& p : k.premises) EXPECT_FALSE(degenerate_angle(p, false)) << k.rule << " from " << term_string(p);
  }
}

// Neither the deduction (2044) nor the help alone takes a step on an angle
// with a repeated point or on a flat triangle: the foot on the midpoint with
// its straight angle <AMB, and the segment sum along one line.
TEST_F(TutorHelp, NoStepOnAnAngleWithARepeatedPointOrAFlatTriangle) {
  for (const char* name : {"ISOFOOT.BEW", "DECSUM.BEW"}) {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(deduce_and_save_fixture(name));
    EXPECT_FALSE(facts().picture.rel.empty());
    expect_no_degenerate_step();
    load("ISOMED.BEW");
    load(name);
    prover::prfrules_facts().bew_regeln.set({*conops::maxregeln(".BEW")});
    command(166);
    ASSERT_NE(tutor().token, 0u);
    prove_by_help();
    expect_no_degenerate_step();
  }
}

// The foot F of the perpendicular from E on the line CD falls on the midpoint
// M of CD: the lines derived about the place name it M, the drawn triangle
// C F N names it F. The angle sum at the place is found under either name,
// and the deduction proves CF orthogonal to FE.
TEST_F(TutorHelp, TheDeductionReadsAnAngleSumAtAPlaceOfTwoNames) {
  ASSERT_NO_FATAL_FAILURE(deduce_and_save_fixture("FOOTMID.BEW"));
  EXPECT_FALSE(box_shown(2310, {goal()}));
  EXPECT_TRUE(facts().picture.rel.any([&](const fact::rel& r) { return prover::id(r.r, goal()); }));
  expect_no_degenerate_step();
}

// A parallelogram ABCD whose diagonals cross at S, the midpoint M of AC at the
// same place: the vertical angles at the place are equal by wk_sw whichever
// name each angle gives its vertex.
TEST_F(TutorHelp, VerticalAnglesAtAPlaceOfTwoNames) {
  std::filesystem::copy_file(std::filesystem::path(TARVEK_FIXTURES) / "tasks" / "TWONAME.BEW",
                             root / "TASKS" / "TWONAME.BEW");
  struct Case {
    const char* typed;  // nothing: the goal's node
    Term step;
  };
  const Case cases[] = {
      {nullptr, so::kgr(ang("A", "M", "B"), ang("C", "S", "D"))},
      {"<BMC = <DSA", so::kgr(ang("B", "M", "C"), ang("D", "S", "A"))},
      {"<CSB = <AMD", so::kgr(ang("C", "S", "B"), ang("A", "M", "D"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(term_string(c.step));
    load("ISOMED.BEW");
    load("TWONAME.BEW");
    prover::prfrules_facts().bew_regeln.set({*conops::maxregeln(".BEW")});
    command(166);
    ASSERT_NE(tutor().token, 0u);
    shown.clear();
    if (c.typed)
      type_at_empty(c.typed);
    else
      left(goal());
    rules = {"wk_sw"};
    right();
    const fact::knoten* k = node(c.step);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->rule, "wk_sw");
    EXPECT_FALSE(box_shown(6157)) << "premises are missing";
  }
}

}  // namespace

namespace {

// Triangles ABC and DEF with AB = DE, AC = DF and the oblique angles at B and
// E, opposite AC, the longer of the two sides: 2044 proves <BCA = <EFD by
// dk_ssw and wk_dk, and so do the student and the help.
class ObliqueSsw : public TeacherTask {
 protected:
  void SetUp() override {
    TeacherTask::SetUp();
    if (HasFatalFailure()) return;
    shown.clear();
    ASSERT_NO_FATAL_FAILURE(deduce_and_save_fixture("DKSSW2.BEW"));
  }
  // The saved task loaded again, after another, with its own rules (dk_ssw, wk_dk).
  void start(const std::string& name) {
    load("ISOMED.BEW");
    load(name);
    prover::prfrules_facts().bew_regeln.set({facts().picture.taskfr.get()->ops});
    tasks::tutorstep_facts().b_student.clear();
  }
};

TEST_F(ObliqueSsw, TheDeductionProvesTheGoalBySsw) {
  EXPECT_FALSE(box_shown(2310, {goal()}));
  EXPECT_TRUE(facts().picture.rel.any([&](const fact::rel& r) { return prover::id(r.r, goal()); }));
}

TEST_F(ObliqueSsw, TheStudentProvesIt) {
  start("DKSSW2.BEW");
  expect_the_student_proves_it();
}

// The help alone proves it, offers no list that holds the task's goal and
// places no second node of a relation.
TEST_F(ObliqueSsw, TheHelpProvesItAlone) {
  start("DKSSW2.BEW");
  prove_by_help();
  EXPECT_TRUE(proof::proofgraph_facts().knoten.any([](const fact::knoten& k) { return k.rule == "dk_ssw"; }));
  expect_one_node_each_and_no_list_with_the_goal();
}

// Every sample and fixture proof task that the deduction (2044, through the
// command table) proves, saved with its deduction, loaded again and proved by
// the help alone with the task's own rules: the help places no second node of
// a relation on the graph and offers no premise list that holds the goal. The
// sample course and the teacher's tasks among them must be deduced. One test
// for each task, so that each stays short in the sanitizer build.
class EveryProvedTask : public TeacherTask, public testing::WithParamInterface<std::string> {
 public:
  // The task files: "data/NAME" for a sample task, "fixture/NAME" for a fixture.
  static std::vector<std::string> files() {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    for (const auto& [dir, kind] : {std::pair{fs::path(TARVEK_DATA) / "tasks", "data/"},
                                    std::pair{fs::path(TARVEK_FIXTURES) / "tasks", "fixture/"}})
      for (const auto& f : fs::directory_iterator(dir))
        if (f.path().extension() == ".BEW") out.push_back(kind + f.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_P(EveryProvedTask, IsProvedByTheHelpAlone) {
  const std::string& file = GetParam();
  const bool fixture = file.rfind("fixture/", 0) == 0;
  const std::string name = file.substr(file.find('/') + 1);
  if (fixture) copy_fixture(name.c_str());
  load(name);
  facts().config.sys.clear();
  test_SetModalHook([](Win dlg) { test_PressText(dlg, test_FindCtl(dlg, transl("yes")) ? transl("yes") : "OK"); });
  command(2044);
  const bool deduced = facts().picture.rel.any([&](const fact::rel& r) { return prover::id(r.r, goal()); });
  static const std::vector<std::string> must = {"ALTANG.BEW",  "ISOMED.BEW",  "PGRDIAG.BEW",
                                                "DKSSW2.BEW",  "ISOFOOT.BEW", "FOOTMID.BEW"};
  if (std::find(must.begin(), must.end(), name) != must.end()) {
    EXPECT_TRUE(deduced) << name;
  }
  // The teacher's task is saved with its deduction; a sample task comes with its own.
  if (deduced && fixture) {
    ASSERT_TRUE(tasks::savetask());
  }
  answer_help_lists();
  facts().config.sys.set({"zivproof"});  // the mode the tasks are opened in
  if (!deduced) return;
  RecordProperty("proved", name);
  load("ISOMED.BEW");
  load(name);
  prover::prfrules_facts().bew_regeln.set({facts().picture.taskfr.get()->ops});
  lists.clear();
  ASSERT_NO_FATAL_FAILURE(prove_by_help());
  expect_one_node_each_and_no_list_with_the_goal();
}

INSTANTIATE_TEST_SUITE_P(Tasks, EveryProvedTask, testing::ValuesIn(EveryProvedTask::files()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string n;
                           for (char c : info.param)
                             if (std::isalnum(static_cast<unsigned char>(c))) n += c;
                           return n;
                         });

}  // namespace
