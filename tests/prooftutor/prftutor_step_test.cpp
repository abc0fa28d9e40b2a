// Whole proof steps of the proof tutor through the real handlers: button
// 166, clicks and the right button in the proof graph, the relation dialog,
// the rule choice and the value question.

#include "prftutor_stage.h"

#include "construct/conmenus.h"
#include "tasks/loadtask.h"
#include "prooftutor/proof.h"

#include "prover/simplify.h"
#include "prooftutor/tables.h"
#include "prover/tables.h"
#include "tasks/tables.h"


namespace {

using namespace prftutor;

Term N(const char* s) { return so::n(s); }
Term par(const char* a, const char* b, const char* c, const char* d) {
  return so::par_rel(so::g(N(a), N(b)), so::g(N(c), N(d)));
}

class TutorStep : public TutorStage {
 protected:
  // The first step on PGRSIDES: the goal AB = CD rests on the parallelogram
  // ABCD, typed as its premise, by sk_pgr.
  void goal_from_typed_parallelogram() {
    command(166);
    left(goal());
    type_at_empty("pgrABCD");
    rules = {"sk_pgr"};
    right();
  }
  // In a step whose goal is awaited: the open parallelogram ABCD proved from
  // its two pairs of parallel sides by pgr_par.
  void parallelogram_from_its_parallels() {
    left(so::parallelogramm(N("A"), N("B"), N("C"), N("D")));
    left(par("A", "B", "D", "C"));
    left(par("A", "D", "B", "C"));
    rules = {"pgr_par"};
    right();
  }
};

TEST_F(TutorStep, AStepChoosesTheGoalItsPremiseAndItsRuleAndLeavesARecord) {
  load("BASEANG.BEW");
  command(166);
  EXPECT_EQ(agenda().front(), "ziel");
  EXPECT_EQ(test_ToolbarText(task, 179), *message_text("a", 3100, {}));
  left(goal());
  EXPECT_EQ(agenda().front(), "vor");
  EXPECT_EQ(proof::proofgraph_facts().knoten[0].level, -1);
  left(given());
  EXPECT_EQ(*tutor().vorslist, std::vector<Term>{given()});
  rules = {"wk_sk"};
  right();
  EXPECT_EQ(tutor().token, 0u) << "the step has ended";
  EXPECT_TRUE(rules.empty());
  const fact::knoten* g = node(goal());
  ASSERT_TRUE(g);
  EXPECT_EQ(g->rule, "wk_sk");
  EXPECT_EQ(g->premises, std::vector<Term>{given()});
  ASSERT_EQ(tasks::tutorstep_facts().b_student.size(), 1u);
  EXPECT_EQ(tasks::tutorstep_facts().b_student[0], (fact::b_student{"wk_sk", {"z", "v", "r"}}));
  EXPECT_EQ(test_ToolbarText(task, 179), *message_text("a", 2100, {}));
  // The proof is complete now.
  shown.clear();
  command(166);
  EXPECT_TRUE(box_shown(6328));
  EXPECT_EQ(tutor().token, 0u);
}

}  // namespace

namespace {


TEST_F(TutorStep, APremiseTypedAtAnEmptyPlaceAndMissingPremisesAskedAgain) {
  load("PGRSIDES.BEW");
  const Term pgr = so::parallelogramm(N("A"), N("B"), N("C"), N("D"));
  command(166);
  left(goal());
  type_at_empty("pgrABCD");
  EXPECT_EQ(agenda().front(), "vor");
  ASSERT_TRUE(node(pgr));
  EXPECT_EQ(node(pgr)->premises, std::vector<Term>{so::nil()});
  rules = {"sk_pgr"};
  right();
  ASSERT_EQ(tasks::tutorstep_facts().b_student.size(), 1u);
  EXPECT_EQ(tasks::tutorstep_facts().b_student[0], (fact::b_student{"sk_pgr", {"z", "v", "r"}}));
  EXPECT_EQ(node(goal())->premises, std::vector<Term>{pgr});
  // The parallelogram from one parallel only: premises are missing.
  command(166);
  left(pgr);
  left(par("A", "B", "D", "C"));
  right();
  EXPECT_TRUE(box_shown(6157));
  EXPECT_EQ(agenda().front(), "vor");
  EXPECT_EQ(*tutor().vorslist, std::vector<Term>{});
  left(par("A", "B", "D", "C"));
  left(par("A", "D", "B", "C"));
  rules = {"pgr_par"};
  right();
  ASSERT_EQ(tasks::tutorstep_facts().b_student.size(), 2u);
  EXPECT_EQ(tasks::tutorstep_facts().b_student[1], (fact::b_student{"pgr_par", {"z", "v", "v2", "r"}}));
  // Taken back with 183 and done again; then the proof is complete.
  command(183);
  EXPECT_EQ(node(pgr)->premises, std::vector<Term>{so::nil()});
  command(166);
  left(pgr);
  left(par("A", "D", "B", "C"));
  left(par("A", "B", "D", "C"));
  rules = {"pgr_par"};
  right();
  EXPECT_EQ(tasks::tutorstep_facts().b_student.size(), 3u);
  EXPECT_EQ(node(pgr)->rule, "pgr_par");
  shown.clear();
  command(166);
  EXPECT_TRUE(box_shown(6328));
}

// Taking a premise out again, by a second click or by a rejection, removes
// only what the step itself put up: the task's goal keeps its open node,
// and the proof can be completed after it.
TEST_F(TutorStep, APremiseTakenOutAgainLeavesTheNodesOfTheGraph) {
  load("PGRSIDES.BEW");
  const Term pgr = so::parallelogramm(N("A"), N("B"), N("C"), N("D"));
  const Term typed_goal = tutor_terms::sk("A", "B", "C", "D");  // the task's goal, other spelling
  const auto goal_nodes = [&] {
    return proof::proofgraph_facts().knoten.find_all([&](const fact::knoten& k) { return prover::id(goal(), k.rel); });
  };
  const fact::knoten start = *node(goal());
  struct Case {
    const char* what;
    std::function<void()> enter;
  };
  const Case cases[] = {
      {"the task's goal clicked twice",
       [&] {
         type_at_empty("pgrABCD");
         left(goal());
         left(goal());
         EXPECT_EQ(*tutor().vorslist, std::vector<Term>{});
       }},
      {"the task's goal clicked, the premise rejected",
       [&] {
         type_at_empty("pgrABCD");
         left(goal());
         right();
       }},
      {"the task's goal clicked and typed again, the premises rejected",
       [&] {
         type_at_empty("pgrABCD");
         left(goal());
         type_at_empty("AB = CD");
         EXPECT_FALSE(node(typed_goal)) << "it rests on the goal's node";
         right();
       }},
      {"the task's goal typed again twice",
       [&] {
         type_at_empty("pgrABCD");
         type_at_empty("AB = CD");
         EXPECT_FALSE(node(typed_goal)) << "it rests on the goal's node";
         EXPECT_EQ(*tutor().vorslist, std::vector<Term>{typed_goal});
         type_at_empty("AB = CD");
         EXPECT_EQ(*tutor().vorslist, std::vector<Term>{});
       }},
      {"the step's goal clicked as its own premise",
       [&] {
         left(goal());
         left(goal());
         right();
         EXPECT_TRUE(box_shown(6151, {goal()}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load("PGRSIDES.BEW");
    shown.clear();
    command(166);
    c.enter();
    EXPECT_EQ(agenda().front(), "vor") << "asked again";
    EXPECT_EQ(goal_nodes().size(), 1u);
    key(k_esc);
    ASSERT_EQ(tutor().token, 0u);
    const auto kept = goal_nodes();
    if (kept.size() != 1) {
      ADD_FAILURE() << kept.size() << " nodes of the task's goal";
      continue;
    }
    EXPECT_EQ(kept[0], start);
    // The proof goes on from there and is complete only when the goal is proved.
    goal_from_typed_parallelogram();
    shown.clear();
    command(166);
    EXPECT_FALSE(box_shown(6328));
    parallelogram_from_its_parallels();
    EXPECT_EQ(node(goal())->premises, std::vector<Term>{pgr});
    shown.clear();
    command(166);
    EXPECT_TRUE(box_shown(6328));
  }
  // A premise left open by the step before, clicked twice in another step,
  // stays open: the proof is not complete without it.
  load("PGRSIDES.BEW");
  goal_from_typed_parallelogram();
  command(166);
  type_at_empty("AD = BC");
  ASSERT_EQ(agenda().front(), "vor");
  left(pgr);
  left(pgr);
  key(k_esc);
  EXPECT_TRUE(is_open_list_of(pgr));
  shown.clear();
  command(166);
  EXPECT_FALSE(box_shown(6328));
}

TEST_F(TutorStep, APremiseThatRestsOnTheGoalIsCircular) {
  load("PGRSIDES.BEW");
  const Term pgr = so::parallelogramm(N("A"), N("B"), N("C"), N("D"));
  goal_from_typed_parallelogram();
  command(166);
  left(pgr);
  left(goal());
  right();
  EXPECT_TRUE(box_shown(6151, {goal()}));
  EXPECT_EQ(tutor().stud->premise_codes, std::vector<std::string>{"v1"});
  EXPECT_EQ(agenda().front(), "vor");
  key(k_esc);
  EXPECT_EQ(tutor().token, 0u);
  EXPECT_EQ(tasks::tutorstep_facts().b_student.size(), 1u);
}

// The parallelogram is left open by the goal's step and taken as the premise
// of a second step; deleting that step, by 183 or on its node, keeps the
// parallelogram, which the goal still rests on, and the proof is not
// complete until it is proved.
TEST_F(TutorStep, DeletingAStepKeepsAnOpenPremiseThatAnotherNodeUses) {
  const Term pgr = so::parallelogramm(N("A"), N("B"), N("C"), N("D"));
  const Term other_sides = tutor_terms::sk("B", "C", "D", "A");
  struct Case {
    const char* what;
    std::function<void()> del;
  };
  const Case cases[] = {
      {"by 183", [&] { command(183); }},
      {"by a right click on its node",
       [&] {
         const fact::knoten* k = node(other_sides);
         ASSERT_TRUE(k);
         win_SendEvent(graph, ev::mousedown(k->x + 5, k->y + 5, 0, mouse_right));
         EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::vector<std::string>& box) {
           return std::find(box.begin(), box.end(), *message_text("w", 4025, {other_sides})) != box.end();
         }));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load("PGRSIDES.BEW");
    goal_from_typed_parallelogram();
    command(166);
    type_at_empty("BC = DA");
    ASSERT_TRUE(node(other_sides));
    left(pgr);
    rules = {"sk_pgr"};
    right();
    ASSERT_EQ(node(other_sides)->premises, std::vector<Term>{pgr});
    ASSERT_TRUE(is_open_list_of(pgr));
    shown.clear();
    c.del();
    EXPECT_FALSE(node(other_sides));
    EXPECT_TRUE(is_open_list_of(pgr)) << "the goal rests on it";
    EXPECT_EQ(node(goal())->premises, std::vector<Term>{pgr});
    shown.clear();
    command(166);
    EXPECT_FALSE(box_shown(6328));
    EXPECT_NE(tutor().token, 0u) << "a step starts";
    key(k_esc);
    // Proved, the parallelogram completes the proof.
    command(166);
    parallelogram_from_its_parallels();
    shown.clear();
    command(166);
    EXPECT_TRUE(box_shown(6328));
  }
}

// A premise typed in any form of a relation that has a node already rests
// on that node: no second node is placed, so the node can be the next step's
// goal and the proof is completed. Deleting the step keeps the node while the
// goal rests on it, and takes it away with the last step that uses it.
TEST_F(TutorStep, APremiseTypedInAnyFormOfANodeRestsOnThatNode) {
  const Term pgr = so::parallelogramm(N("A"), N("B"), N("C"), N("D"));
  const Term other_sides = tutor_terms::sk("B", "C", "D", "A");
  const auto pgr_nodes = [&] {
    return proof::proofgraph_facts().knoten.find_all([&](const fact::knoten& k) { return prover::id(pgr, k.rel); });
  };
  const auto right_click = [&](const Term& rel) {
    const fact::knoten* k = node(rel);
    ASSERT_TRUE(k) << term_string(rel);
    win_SendEvent(graph, ev::mousedown(k->x + 5, k->y + 5, 0, mouse_right));
  };
  // The goal rests on the typed parallelogram, BC = DA on the same one typed again.
  const auto two_steps = [&](const char* typed_pgr) {
    load("PGRSIDES.BEW");
    tasks::tutorstep_facts().b_student.clear();
    goal_from_typed_parallelogram();
    command(166);
    type_at_empty("BC = DA");
    type_at_empty(typed_pgr);
    EXPECT_EQ(pgr_nodes().size(), 1u) << "no second node";
    rules = {"sk_pgr"};
    right();
    ASSERT_EQ(tasks::tutorstep_facts().b_student.size(), 2u);
    EXPECT_EQ(tasks::tutorstep_facts().b_student[1], (fact::b_student{"sk_pgr", {"z", "v", "r"}}));
    ASSERT_TRUE(node(other_sides));
    ASSERT_EQ(pgr_nodes().size(), 1u);
    EXPECT_TRUE(is_open_list_of(pgr));
  };
  for (const char* typed_pgr : {"pgrABCD", "pgrBCDA", "pgrDCBA"}) {
    SCOPED_TRACE(typed_pgr);
    two_steps(typed_pgr);
    // The parallelogram proved as the goal of the next step completes the proof.
    shown.clear();
    command(166);
    parallelogram_from_its_parallels();
    EXPECT_FALSE(box_shown(6159));
    ASSERT_EQ(tasks::tutorstep_facts().b_student.size(), 3u);
    EXPECT_EQ(tasks::tutorstep_facts().b_student[2], (fact::b_student{"pgr_par", {"z", "v", "r"}}));
    EXPECT_EQ(node(pgr)->rule, "pgr_par");
    shown.clear();
    command(166);
    EXPECT_TRUE(box_shown(6328));

    // Deleting the step keeps the open parallelogram, which the goal rests on.
    two_steps(typed_pgr);
    command(183);
    EXPECT_FALSE(node(other_sides));
    EXPECT_EQ(pgr_nodes().size(), 1u);
    EXPECT_TRUE(is_open_list_of(pgr));
    EXPECT_EQ(node(goal())->premises, std::vector<Term>{pgr});

    // The goal's step deleted first, BC = DA alone uses the parallelogram;
    // deleting its step then takes the open parallelogram away.
    two_steps(typed_pgr);
    right_click(goal());
    EXPECT_TRUE(is_open_list_of(goal()));
    EXPECT_EQ(pgr_nodes().size(), 1u) << "BC = DA rests on it";
    right_click(other_sides);
    EXPECT_FALSE(node(other_sides));
    EXPECT_TRUE(pgr_nodes().empty());
    EXPECT_TRUE(is_open_list_of(goal()));
  }
}

// ISOMED: the triangles rest on the task's goal, clicked or typed in any
// form; deleting their step leaves the goal's open node alone.
TEST_F(TutorStep, DeletingAStepThatRestsOnTheOpenGoalKeepsTheGoal) {
  const Term triangles = so::kgr(so::dr(N("B"), N("C"), N("M")), so::dr(N("A"), N("C"), N("M")));
  const auto goal_nodes = [&] {
    return proof::proofgraph_facts().knoten.find_all([&](const fact::knoten& k) { return prover::id(goal(), k.rel); });
  };
  struct Case {
    const char* what;
    std::function<void()> goal_premise;
  };
  const Case cases[] = {
      {"clicked", [&] { left(goal()); }},
      {"typed as it stands", [&] { type_at_empty("<ACM = <BCM"); }},
      {"typed in another form", [&] { type_at_empty("<BCM = <ACM"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load("ISOMED.BEW");
    command(166);
    type_at_empty("BCM = ACM");
    left(given(0));
    c.goal_premise();
    type_at_empty("CM = CM");
    EXPECT_EQ(goal_nodes().size(), 1u);
    rules = {"dk_sws"};
    right();
    ASSERT_EQ(tutor().token, 0u);
    ASSERT_EQ(node(triangles)->rule, "dk_sws");
    command(183);
    EXPECT_FALSE(node(triangles));
    EXPECT_EQ(goal_nodes().size(), 1u);
    EXPECT_TRUE(is_open_list_of(goal()));
  }
}

// BASEANG: the triangle ABC typed as congruent to itself. Corner for corner
// it is an identity and the step ends at once; in another order it pairs
// sides of different lengths (AB and BC), or the equal sides AC and BC, and
// is judged as any relation, as the goal of a step and as a premise.
TEST_F(TutorStep, ATriangleCongruentToItselfInAnotherOrderIsNoIdentity) {
  const Term ABC = so::dr(N("A"), N("B"), N("C"));
  const struct {
    const char* text;
    Term other;
  } orders[] = {{"ABC = ABC", so::dr(N("A"), N("B"), N("C"))}, {"ABC = BCA", so::dr(N("B"), N("C"), N("A"))},
                {"ABC = CAB", so::dr(N("C"), N("A"), N("B"))}, {"ABC = CBA", so::dr(N("C"), N("B"), N("A"))},
                {"ABC = BAC", so::dr(N("B"), N("A"), N("C"))}, {"ABC = ACB", so::dr(N("A"), N("C"), N("B"))}};
  for (const auto& o : orders) {
    SCOPED_TRACE(o.text);
    const Term rel = so::kgr(ABC, o.other);
    const bool trivial = o.other == ABC;
    // As the goal of a step.
    load("BASEANG.BEW");
    command(166);
    type_at_empty(o.text);
    ASSERT_TRUE(node(rel));
    EXPECT_EQ(node(rel)->rule, trivial ? "id" : "");
    EXPECT_EQ(is_open_list_of(rel), !trivial);
    EXPECT_EQ(tutor().token == 0, trivial) << "the step ends at once only for an identity";
    if (!trivial) {
      EXPECT_EQ(agenda().empty() ? "" : agenda().front(), "vor");
      key(k_esc);
    }
    EXPECT_EQ(tutor().token, 0u);
    // As a premise of the task's goal.
    load("BASEANG.BEW");
    command(166);
    left(goal());
    type_at_empty(o.text);
    ASSERT_TRUE(node(rel));
    EXPECT_EQ(node(rel)->rule, trivial ? "id" : "");
    EXPECT_EQ(is_open_list_of(rel), !trivial);
    EXPECT_EQ(*tutor().vorslist, std::vector<Term>{rel});
    key(k_esc);
    EXPECT_EQ(tutor().token, 0u);
  }
}

// Every way out of a step before its end leaves no record and gives the
// proof window its own handler back.
TEST_F(TutorStep, EscAndCancelAtEachDialogEndOrRepeatTheStep) {
  load("BASEANG.BEW");
  const std::size_t nodes = proof::proofgraph_facts().knoten.size();
  struct Case {
    const char* what;
    std::function<void()> act;
    bool ends;
  };
  const std::vector<Case> cases = {
      {"Esc at the goal", [&] { key(k_esc); }, true},
      {"Cancel of the goal's dialog", [&] { type_at_empty("<cancel>"); }, true},
      {"Cancel of the premise's dialog",
       [&] {
         left(goal());
         type_at_empty("<cancel>");
       },
       false},
      {"Cancel of the rule choice",
       [&] {
         left(goal());
         left(given());
         rules = {"<cancel>"};
         right();
       },
       true},
  };
  for (const Case& c : cases) {
    command(166);
    c.act();
    EXPECT_EQ(tutor().token == 0, c.ends) << c.what;
    if (!c.ends) {
      EXPECT_EQ(agenda().front(), "vor") << c.what;
      EXPECT_EQ(test_ToolbarText(task, 179), *message_text("a", 3104, {})) << c.what;
      key(k_esc);
    }
    EXPECT_TRUE(tasks::tutorstep_facts().b_student.empty()) << c.what;
    EXPECT_EQ(proof::proofgraph_facts().knoten.size(), nodes) << c.what;
    EXPECT_TRUE(is_open_list_of(goal())) << c.what;
    // The proof window's own handler: Esc sets the stop flag.
    facts().session.escape.clear();
    key(k_esc);
    EXPECT_TRUE(facts().session.escape.on()) << c.what;
    facts().session.escape.clear();
  }
}

}  // namespace

namespace {

// The right angle at M of the isosceles triangle: its value is asked, an
// empty answer asked again with the short beep, a wrong one rejected.
TEST_F(TutorStep, TheValueOfAnAngleIsAskedAndJudged) {
  load("ISOMED.BEW");
  prover::prfrules_facts().bew_regeln.set({{"w_orth", "dk_sss", "wk_dk"}});
  const Term ortho = so::ortho_rel(so::g(N("A"), N("B")), so::g(N("C"), N("M")));
  const Term angle = so::w(N("A"), N("M"), N("C"));
  const Pnt p = empty_spot();
  proof::proofgraph_facts().knoten.add({0, "vor", ortho, {}, so::nil(), p.x, p.y});
  command(166);
  type_at_empty("<AMC");
  ASSERT_TRUE(node(angle));
  left(ortho);
  typed = {"", "45", "90"};
  rules = {"w_orth"};
  test_ClearTones();
  right();
  EXPECT_TRUE(typed.empty());
  EXPECT_EQ(test_Tones().size(), 1u);
  EXPECT_TRUE(box_shown(6250, {angle}));
  ASSERT_EQ(tasks::tutorstep_facts().b_student.size(), 1u);
  EXPECT_EQ(tasks::tutorstep_facts().b_student[0], (fact::b_student{"w_orth", {"z", "v", "r", "w", "w1"}}));
  const fact::knoten* k = node(angle);
  ASSERT_TRUE(k);
  EXPECT_EQ(k->rule, "w_orth");
  EXPECT_EQ(k->premises, std::vector<Term>{ortho});
  EXPECT_TRUE(prover::termaequ(k->value, so::z(90)));
}

TEST_F(TutorStep, CancelOfTheValueQuestionEndsTheStep) {
  load("ISOMED.BEW");
  prover::prfrules_facts().bew_regeln.set({{"w_orth"}});
  const Term ortho = so::ortho_rel(so::g(N("A"), N("B")), so::g(N("C"), N("M")));
  const Pnt p = empty_spot();
  proof::proofgraph_facts().knoten.add({0, "vor", ortho, {}, so::nil(), p.x, p.y});
  command(166);
  type_at_empty("<AMC");
  left(ortho);
  typed = {"<cancel>"};
  right();
  EXPECT_EQ(tutor().token, 0u);
  EXPECT_TRUE(tasks::tutorstep_facts().b_student.empty());
  EXPECT_FALSE(node(so::w(N("A"), N("M"), N("C"))));
}

}  // namespace

namespace {

// Each sample proof task is proved in the tutor with the rules of its frame,
// and no step makes a node rest on itself.
TEST_F(TutorStep, EverySampleProofTaskCanBeProvedStepByStep) {
  for (const char* name : {"ALTANG.BEW", "ANGLEBIS.BEW", "BASEANG.BEW", "CIRCUMC.BEW", "ISOMED.BEW", "PERPBIS.BEW",
                           "PGRDIAG.BEW", "PGRSIDES.BEW"}) {
    tasks::tutorstep_facts().b_student.clear();
    load(name);
    const auto* frame = facts().picture.taskfr.get();
    ASSERT_TRUE(frame) << name;
    prover::prfrules_facts().bew_regeln.set({frame->ops});
    std::vector<double> ms;
    const auto error = replay::prove(task, graph, answers, ms, 40,
                                     [&] { EXPECT_FALSE(replay::some_node_rests_on_itself()) << name; });
    EXPECT_FALSE(error) << name << ": " << error.value_or("");
    for (const fact::b_student& r : tasks::tutorstep_facts().b_student)
      EXPECT_EQ(r.codes, (std::vector<std::string>{"z", "v", "r"})) << name << " " << r.kind_;
    shown.clear();
    command(166);
    EXPECT_TRUE(box_shown(6328)) << name;
  }
}

}  // namespace

namespace {

// A step abandoned, by Esc or by Cancel of the relation dialog, withdraws
// only what it placed itself: a given or a proved node clicked as the goal
// and refused, and every node that shares the place of the step's own goal
// node, stay. The proof is then completed by clicks.
TEST_F(TutorStep, AnAbandonedStepWithdrawsOnlyTheNodesItPlaced) {
  const Term pgr = so::parallelogramm(N("A"), N("B"), N("C"), N("D"));
  const Term given_par = par("A", "B", "D", "C");
  const auto nodes_now = [] { return proof::proofgraph_facts().knoten.all(); };
  const auto drag = [&](Pnt from, Pnt to) {
    // The proof window's own handler moves a node while no step runs.
    win_SendEvent(graph, ev::mousedown(from.x + 2, from.y + 2));
    win_SendEvent(graph, ev::mousemove(from.x + 3, from.y + 2));
    win_SendEvent(graph, ev::mousemove(to.x, to.y));
    win_SendEvent(graph, ev::mouseup(to.x, to.y));
  };
  struct Case {
    const char* what;
    const char* task;
    std::function<void()> before;  // with no step running
    std::function<void()> abandon;  // a step started
    int refused;                    // the box of the refused goal, or 0
  };
  const Case cases[] = {
      {"a given clicked as the goal, then Esc", "PGRSIDES.BEW", [] {},
       [&] {
         left(given_par);
         key(k_esc);
       },
       6317},
      {"a given clicked as the goal, then Cancel of a typed goal", "PGRSIDES.BEW", [] {},
       [&] {
         left(given_par);
         type_at_empty("<cancel>");
       },
       6317},
      {"the isosceles triangle's given clicked, then Esc", "ISOMED.BEW", [] {},
       [&] {
         left(given());
         key(k_esc);
       },
       6317},
      {"a proved node that no node uses clicked, then Esc", "PGRSIDES.BEW",
       [&] {
         command(166);
         type_at_empty("pgrABCD");
         left(given_par);
         left(par("A", "D", "B", "C"));
         rules = {"pgr_par"};
         right();
         ASSERT_EQ(node(pgr)->rule, "pgr_par");
       },
       [&] {
         left(pgr);
         key(k_esc);
       },
       6316},
      {"the help's goal placed on the corner of the goal's node, then Esc", "PGRSIDES.BEW", [] {},
       [&] {
         const fact::knoten g = *node(goal());
         test_SetModalHook([&](Win dlg) {
           if (win_GetText(dlg) != transl("select")) return answers.answer(dlg);
           for (const TestCtl& c : test_Controls(dlg))
             if (c.kind == wc_lbox)
               for (int i = 0; i < lbox_CountAll(c.win); ++i)
                 if (lbox_GetItem(c.win, i) == proof::relList_strList({pgr}).at(0)) lbox_SetSel(c.win, i, true);
           test_PressText(dlg, "OK");
         });
         key(k_f1);
         answers.install();
         ASSERT_EQ(agenda().front(), "h_ziel");
         left(Pnt{g.x, g.y});
         ASSERT_TRUE(node(goal())) << "the goal's node shares the place";
         key(k_esc);
       },
       0},
      {"the goal's node dragged onto a given's corner, the given clicked, then Esc", "PGRSIDES.BEW",
       [&] {
         const fact::knoten g = *node(goal()), p = *node(given_par);
         drag(Pnt{g.x, g.y}, Pnt{p.x, p.y});
         ASSERT_EQ(node(goal())->x, p.x);
         ASSERT_EQ(node(goal())->y, p.y);
       },
       [&] {
         left(given_par);
         key(k_esc);
       },
       6317},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(c.task);
    tasks::tutorstep_facts().b_student.clear();
    c.before();
    const auto before = nodes_now();
    shown.clear();
    command(166);
    c.abandon();
    EXPECT_EQ(tutor().token, 0u);
    if (c.refused) {
      EXPECT_TRUE(box_shown(c.refused));
    }
    EXPECT_EQ(nodes_now(), before);
    shown.clear();
    command(166);
    EXPECT_FALSE(box_shown(6328)) << "the goal is not proved";
    key(k_esc);
    if (std::string(c.task) != "PGRSIDES.BEW") continue;
    // The proof completed by clicks, the two nodes at one place moved apart first.
    const fact::knoten g = *node(goal());
    if (proof::proofgraph_facts().knoten.find_all([&](const fact::knoten& k) { return k.x == g.x && k.y == g.y; }).size() > 1)
      drag(Pnt{g.x, g.y}, empty_spot());
    goal_from_typed_parallelogram();
    if (!node(pgr) || node(pgr)->rule.empty()) {
      command(166);
      parallelogram_from_its_parallels();
    }
    shown.clear();
    command(166);
    EXPECT_TRUE(box_shown(6328));
  }
}

}  // namespace

namespace {

// In the square ABCD with its centre M the triangles ABM and CBM are
// congruent in two correspondences, and the prover finds both. Either one,
// typed as the premise of AB = CB, is right; a correspondence that holds in
// neither is corrected to the one that fits.
TEST_F(TutorStep, APremiseThatFitsOneOfTwoCorrespondencesIsRight) {
  // The teacher's deduction fills the task's relations; the task is saved with them.
  ASSERT_NO_FATAL_FAILURE(deduce_and_save_fixture("SQUAREM.BEW"));
  ASSERT_FALSE(facts().picture.rel.empty());
  answers.install();
  const auto all_rules = conops::maxregeln(".BEW");
  ASSERT_TRUE(all_rules);
  struct Case {
    const char* typed;
    std::vector<std::string> codes;
  };
  const auto dr = [](const char* a, const char* b, const char* c) { return so::dr(N(a), N(b), N(c)); };
  const Case cases[] = {
      {"ABM = CBM", {"z", "v", "r"}},
      {"ABM = BCM", {"z", "v", "r"}},
      {"ABM = BMC", {"z", "v4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    load("ISOMED.BEW");
    load("SQUAREM.BEW");
    prover::prfrules_facts().bew_regeln.set({*all_rules});
    tasks::tutorstep_facts().b_student.clear();
    shown.clear();
    command(166);
    left(goal());
    type_at_empty(c.typed);
    rules = {"sk_dk"};
    right();
    if (c.codes.back() == "r") {
      EXPECT_FALSE(box_shown(6152, {})) << "no correction";
      EXPECT_EQ(tutor().token, 0u) << "the step has ended";
      ASSERT_EQ(tasks::tutorstep_facts().b_student.size(), 1u);
      EXPECT_EQ(tasks::tutorstep_facts().b_student[0].codes, c.codes);
      EXPECT_EQ(node(goal())->rule, "sk_dk");
    } else {
      EXPECT_EQ(tutor().stud->premise_codes.front(), "v4");
      ASSERT_EQ(tutor().stud->premise_objects.size(), 2u);
      const Term offered = tutor().stud->premise_objects[1];
      EXPECT_TRUE(prover::id(offered, so::kgr(dr("A", "B", "M"), dr("C", "B", "M"))) ||
                  prover::id(offered, so::kgr(dr("A", "B", "M"), dr("B", "C", "M"))))
          << term_string(offered);
      key(k_esc);
    }
  }
}

}  // namespace

namespace {

// A teacher's kite ABCD (AB = AD, BC = DC) with its diagonal AC: the goal
// <BAC = <CAD names its second angle the other way round than the triangles
// BAC and DAC correspond. Each form of the one correspondence is a right
// premise for wk_dk; a correspondence that does not hold is not.
class KiteStep : public TutorStep {
 protected:
  // The teacher's deduction gives the task its frame and relations.
  void prepare_kite() {
    ASSERT_NO_FATAL_FAILURE(deduce_and_save_fixture("KITE.BEW"));
    ASSERT_TRUE(facts().picture.taskfr.get());
    const auto ops = facts().picture.taskfr.get()->ops;
    EXPECT_NE(std::find(ops.begin(), ops.end(), "wk_dk"), ops.end());
    EXPECT_NE(std::find(ops.begin(), ops.end(), "dk_sss"), ops.end());
    answers.install();
  }
  void start_kite() {
    load("ISOMED.BEW");
    load("KITE.BEW");
    prover::prfrules_facts().bew_regeln.set({facts().picture.taskfr.get()->ops});
    tasks::tutorstep_facts().b_student.clear();
    shown.clear();
  }
};

Term dr(const char* a, const char* b, const char* c) { return so::dr(N(a), N(b), N(c)); }

TEST_F(KiteStep, TheAnglesAtTheDiagonalRestOnTheTrianglesThatCorrespond) {
  prepare_kite();
  for (const char* typed_premise : {"ABC = ADC", "BAC = DAC", "CAB = CAD"}) {
    SCOPED_TRACE(typed_premise);
    start_kite();
    command(166);
    left(goal());
    type_at_empty(typed_premise);
    rules = {"wk_dk"};
    right();
    EXPECT_FALSE(box_shown(6152, {})) << "no correction";
    ASSERT_EQ(tutor().token, 0u) << "the step has ended";
    ASSERT_TRUE(node(goal()));
    EXPECT_EQ(node(goal())->rule, "wk_dk");
    ASSERT_EQ(tasks::tutorstep_facts().b_student.size(), 1u);
    EXPECT_EQ(tasks::tutorstep_facts().b_student[0].codes, (std::vector<std::string>{"z", "v", "r"}));
  }
  // The premise stands open for its own step.
  EXPECT_TRUE(is_open_list_of(so::kgr(dr("C", "A", "B"), dr("C", "A", "D"))));
}

TEST_F(KiteStep, ACorrespondenceThatDoesNotHoldIsNoPremiseOfTheAngles) {
  prepare_kite();
  for (const char* typed_premise : {"ABC = CDA", "BAC = CAD"}) {
    SCOPED_TRACE(typed_premise);
    start_kite();
    command(166);
    left(goal());
    type_at_empty(typed_premise);
    rules = {"wk_dk"};
    right();
    ASSERT_TRUE(node(goal()));
    EXPECT_NE(node(goal())->rule, "wk_dk");
    const auto& records = tasks::tutorstep_facts().b_student;
    const std::vector<std::string> right_step{"z", "v", "r"};
    EXPECT_TRUE(records.empty() || records[0].codes != right_step);
    key(k_esc);
    key(k_esc);
  }
}

}  // namespace

namespace {

// The expert's proof demonstration (2044) is refused in the tutors, through
// the command table: its graph would stand where the student's proof is
// read, and the next step would find the proof complete.
TEST_F(TutorStep, TheProofDemonstrationIsRefusedInTheTutors) {
  load("ISOMED.BEW");
  const auto before = proof::proofgraph_facts().knoten.all();
  ASSERT_FALSE(before.empty()) << "the task's start graph";
  for (const char* mode : {"zivcon", "zivproof"}) {
    SCOPED_TRACE(mode);
    facts().config.sys.set({mode});
    shown.clear();
    test_ClearTones();
    command(2044);
    EXPECT_EQ(test_Tones().size(), 1u) << "refused with the short beep";
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(proof::proofgraph_facts().knoten.all(), before);
  }
  command(166);
  EXPECT_FALSE(box_shown(6328)) << "the proof is not complete";
  EXPECT_NE(tutor().token, 0u) << "a step begins";
}

}  // namespace
