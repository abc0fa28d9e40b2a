// The proof tutor's checks as case tables, its reactions with message,
// objects and agenda after, the withdrawals of nodes, and the graph walks
// on a graph with a cycle. The figure is the isosceles triangle ABC with the
// midpoint M of AB.

#include <functional>

#include "prftutor_stage.h"

#include "prover/simplify.h"
#include "prooftutor/tables.h"

namespace {

using namespace prftutor;
using namespace tutor_terms;
using Agenda = std::vector<std::string>;
using Terms = std::vector<Term>;

// Corners correspond by position: dk("A", "C", "M", "B", "C", "M") pairs A with B, C with C and M
// with M. Reordering the letters of one triangle therefore states another congruence, which the z3
// and v4 rows rely on.
Term dk(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f) {
  return so::kgr(so::dr(N(a), N(b), N(c)), so::dr(N(d), N(e), N(f)));
}
const Term nil = so::nil();
// A premise list holding just nil marks a node whose premises are still to be found. It differs
// from the empty list, which the givens put on the graph here carry.
const Terms open{so::nil()};

// Each test starts with ISOMED loaded and a proof step running, so tutor().zust and the graph are
// filled before a test changes them.
class TutorChecks : public TutorStage {
 protected:
  // A fatal assertion leaves only the function it stands in, so a failure in the base set-up has
  // to be asked for here before the task is loaded.
  void SetUp() override {
    TutorStage::SetUp();
    if (HasFatalFailure()) return;
    load("ISOMED.BEW");
    command(166);
    ASSERT_NE(tutor().token, 0u);
  }
  // Adds the node at the front: knoten[0] is the node put last, and remove_first() without a
  // condition takes that one away again. Tests that put two nodes of one relation depend on this
  // order.
  void put(int level, const std::string& rule, const Term& rel, const Terms& premises, const Term& value, int x,
           int y) {
    proof::proofgraph_facts().knoten.add_front({level, rule, rel, premises, value, x, y});
  }
  const Term ortho = so::ortho_rel(so::g(N("A"), N("B")), so::g(N("C"), N("M")));
};

// Table of goal, premises and value against the verdict's code and objects. The premises matter as
// much as the goal: AB orthogonal to CM is "z" with open premises, but "z1" once its premise is
// the given AC = BC.
TEST_F(TutorChecks, TheGoalCheck) {
  struct Case {
    const char* what;
    Term goal;
    Terms premises;
    Term value;
    // Runs after the graph and the step's state are reset, so what it puts or sets holds for its
    // own row.
    std::function<void()> setup;
    std::string code;
    // The terms the verdict carries along. For z3 they are the congruence as entered and the one
    // that fits: ACM with CBM pairs A with C, while the second object, ACM with BCM, pairs A with
    // B.
    Terms objects;
  };
  const Term given = sk("A", "C", "B", "C");
  const std::vector<Case> cases = {
      {"standing elsewhere", sk("C", "A", "B", "C"), open, nil,
       [&] {
         tutor().zust->goal = sk("C", "A", "B", "C");
         tutor().zust->y = 7;
       },
       "z9", {}},
      {"an open node", sk("A", "M", "B", "M"), Terms{given}, nil, [&] { put(-1, "", sk("A", "M", "B", "M"), open, nil, 9, 9); },
       "z", {}},
      {"a given", given, {}, nil, [] {}, "z2", {}},
      {"parallels through one point", so::par_rel(so::g(N("A"), N("B")), so::g(N("A"), N("C"))), open, nil, [] {},
       "z7", {so::par_rel(so::g(N("A"), N("B")), so::g(N("A"), N("C")))}},
      {"perpendiculars that do not meet", so::ortho_rel(so::g(N("A"), N("B")), so::g(N("B"), N("M"))), open, nil,
       [] {}, "z8", {so::ortho_rel(so::g(N("A"), N("B")), so::g(N("B"), N("M")))}},
      {"a magnitude with a value", seg("A", "B"), open, so::z(3), [] {}, "z5", {seg("A", "B")}},
      {"a magnitude whose premises are computed", seg("A", "B"), Terms{given}, nil, [] {}, "u", {}},
      {"a magnitude whose premise is proved without a value", seg("A", "B"), Terms{seg("A", "C")}, nil,
       [&] { put(0, "vor", seg("A", "C"), {}, nil, 9, 9); }, "z6", {seg("A", "B")}},
      {"proved already", ortho, Terms{given}, nil, [] {}, "z1", {}},
      {"congruent triangles deduced", dk("A", "C", "M", "B", "C", "M"), open, nil, [] {}, "z", {}},
      {"the triangles' corners in a wrong order", dk("A", "C", "M", "C", "B", "M"), open, nil, [] {}, "z3",
       {dk("A", "C", "M", "C", "B", "M"), dk("A", "C", "M", "B", "C", "M")}},
      {"anything else", ortho, open, nil, [] {}, "z", {}},
  };
  // A copy of the graph as the task starts it. Each row gets it back, otherwise the open AM = BM
  // or the valueless AC put by one row would still be there for the next.
  const auto nodes = proof::proofgraph_facts().knoten;
  for (const Case& c : cases) {
    proof::proofgraph_facts().knoten = nodes;
    tutor().zust = Zust{};
    c.setup();
    const Verdict v = pruefeziel(c.goal, c.premises, c.value);
    EXPECT_EQ(v.code, c.code) << c.what;
    EXPECT_EQ(v.objects, c.objects) << c.what;
  }
}

// The entered premises are compared with the rule applications in rkon. The code tells whether
// they fit, fall short, go beyond or match nothing, and the rule is "nil" where no application is
// left to name.
TEST_F(TutorChecks, ThePremiseCheck) {
  const Term g = ang("A", "C", "M");
  // p1 and p2 get nodes as givens below, p3 is the identity CM = CM and gets none.
  const Term p1 = sk("A", "C", "B", "C"), p2 = sk("A", "M", "B", "M"), p3 = sk("C", "M", "C", "M");
  struct Case {
    const char* what;
    std::vector<Rkon> rkon;
    Terms entered;
    std::string code, rule;
    // For missing or surplus premises this is a single name term holding their text as vors_str
    // writes it, not one term for each premise.
    Terms objects;
  };
  const std::vector<Case> cases = {
      {"one congruence of triangles in a wrong order", {{"dk_sss", g, {dk("A", "C", "M", "B", "C", "M")}, "t"}},
       {dk("A", "C", "M", "C", "B", "M")}, "v4", "dk_sss",
       {dk("A", "C", "M", "C", "B", "M"), dk("A", "C", "M", "B", "C", "M")}},
      {"one congruence that fits the second of two correspondences",
       {{"dk_sss", g, {dk("A", "C", "M", "B", "C", "M")}, "t"}, {"dk_sss", g, {dk("A", "C", "M", "C", "B", "M")}, "t"}},
       {dk("A", "C", "M", "C", "B", "M")}, "v", "dk_sss", {}},
      {"one congruence that fits the first of two correspondences",
       {{"dk_sss", g, {dk("A", "C", "M", "B", "C", "M")}, "t"}, {"dk_sss", g, {dk("A", "C", "M", "C", "B", "M")}, "t"}},
       {dk("A", "C", "M", "B", "C", "M")}, "v", "dk_sss", {}},
      {"one congruence that fits neither of two correspondences",
       {{"dk_sss", g, {dk("A", "C", "M", "B", "C", "M")}, "t"}, {"dk_sss", g, {dk("A", "C", "M", "C", "B", "M")}, "t"}},
       {dk("A", "C", "M", "B", "M", "C")}, "v4", "dk_sss",
       {dk("A", "C", "M", "B", "M", "C"), dk("A", "C", "M", "B", "C", "M")}},
      {"the premises of an application, in any order and written otherwise",
       {{"x", g, {p3}, "t"}, {"dk_sss", g, {p1, p2}, "t"}}, {sk("M", "B", "M", "A"), p1}, "v", "dk_sss", {}},
      {"premises missing", {{"dk_sss", g, {p1, p2, p3}, "t"}}, {p1}, "v2", "dk_sss",
       {so::n(vors_str({p2, p3}))}},
      {"premises too many", {{"dk_sss", g, {p1}, "t"}}, {p1, p2}, "v3", "dk_sss", {so::n(vors_str({p2}))}},
      {"an application of proved premises", {{"dk_sss", g, {p1}, "t"}}, {ortho}, "v6", "dk_sss", {}},
      {"no application, premises proved", {}, {p1, p2}, "v5", "nil", {g}},
      {"no application at all", {}, {ortho}, "v7", "nil", {g}},
  };
  // With nodes for p1 and p2 the two rows without an application differ: entering p1 and p2 gives
  // v5, entering the relation ortho gives v7.
  put(0, "vor", p1, {}, nil, 9, 9);
  put(0, "vor", p2, {}, nil, 9, 19);
  for (const Case& c : cases) {
    // Set anew for each row, because an accepted entry cuts rkon down to the one application that
    // fits.
    tutor().rkon = c.rkon;
    const Verdict v = pruefevor(g, c.entered);
    EXPECT_EQ(v.code, c.code) << c.what;
    EXPECT_EQ(v.rule, c.rule) << c.what;
    EXPECT_EQ(v.objects, c.objects) << c.what;
    if (c.code == "v") {
      ASSERT_EQ(tutor().rkon.size(), 1u) << c.what;
      EXPECT_EQ(tutor().rkon[0].rule, "dk_sss");
      EXPECT_EQ(tutor().rkon[0].text, "");
      // Both correspondences go by the rule dk_sss, so the rule's name cannot tell which was kept.
      // Only its premises show that it is the one the student entered.
      EXPECT_TRUE(teilvor(c.entered, tutor().rkon[0].premises)) << c.what << ": the connection that fits is kept";
    }
  }
}

// The value is computed from the rule and its premises: w_orth on AB orthogonal to CM makes the
// angle AMC 90, so 90 is accepted and 45 is w1.
TEST_F(TutorChecks, TheValueAndRuleChecks) {
  const Term g = ang("A", "M", "C");
  put(0, "vor", ortho, {}, nil, 9, 9);
  struct Case {
    const char* what;
    std::vector<Rkon> rkon;
    Terms premises;
    Term value;
    // None means that the check reaches no verdict, as with neither an application nor a node of
    // the goal to take a rule from.
    std::optional<std::string> code;
    std::string rule;
  };
  const std::vector<Case> cases = {
      {"right", {{"w_orth", g, {ortho}, ""}}, {ortho}, so::z(90), "w", "w_orth"},
      {"wrong", {{"w_orth", g, {ortho}, ""}}, {ortho}, so::z(45), "w1", "w_orth"},
      {"a rule without a formula", {{"dk_sss", ang("M", "A", "C"), {ortho}, ""}, {"dk_sss", g, {ortho}, ""}},
       {ortho}, so::z(90), "w1", "dk_sss"},
      {"a premise without a value", {{"w_orth", g, {ortho}, ""}}, {seg("A", "B")}, so::z(90), "w2", "nil"},
      {"no application and no node", {}, {ortho}, so::z(90), std::nullopt, ""},
  };
  for (const Case& c : cases) {
    tutor().rkon = c.rkon;
    const auto v = pruefewert(g, c.premises, c.value);
    ASSERT_EQ(v.has_value(), c.code.has_value()) << c.what;
    if (!v) continue;
    EXPECT_EQ(v->code, *c.code) << c.what;
    EXPECT_EQ(v->rule, c.rule) << c.what;
  }
  // Without an application the node of the goal gives rule and premises.
  tutor().rkon.clear();
  // The node holds the angle as CMA while the goal asked for is AMC, so the lookup has to
  // recognise one angle written from either side.
  put(-1, "w_orth", ang("C", "M", "A"), {ortho}, nil, 30, 30);
  EXPECT_EQ(pruefewert(g, {ortho}, so::z(90))->code, "w");

  tutor().rkon = {{"wk_dk", g, {}, ""}, {"sk_sk", g, {}, ""}};
  EXPECT_EQ(prueferegel("id")->code, "r");
  EXPECT_EQ(prueferegel("wk_dk")->code, "r");
  // sk_sk is refused although rkon was set with an application of it too. The verdict names wk_dk,
  // the rule a correction would enter.
  const auto wrong = prueferegel("sk_sk");
  EXPECT_EQ(wrong->code, "r1");
  EXPECT_EQ(wrong->rule, "wk_dk");
  tutor().rkon.clear();
  EXPECT_FALSE(prueferegel("wk_dk"));
  // This call comes last because it ends the step as well as giving no verdict.
  EXPECT_FALSE(prueferegel("esc"));
  EXPECT_EQ(tutor().token, 0u) << "esc ends the step";
}

// Each reaction shows its box and puts the steps to be repeated before the rest of the agenda.
TEST_F(TutorChecks, EachRejectionShowsItsMessageAndAsksAgain) {
  const Term g = ang("A", "C", "M");
  struct Case {
    const char* what;
    std::function<bool()> react;
    int nr;
    Terms objects;
    Agenda front;
  };
  const Terms obj{g};
  // The order of the rows counts: v5 stands last, since the check of the emptied state after the
  // loop looks at what that row left behind.
  const std::vector<Case> cases = {
      {"z1", [&] { return reactz("z1", obj); }, 6316, {}, {"ziel", "checkgoal"}},
      {"z2", [&] { return reactz("z2", obj); }, 6317, {}, {"ziel", "checkgoal"}},
      {"z3", [&] { return reactz("z3", {g, g}); }, 6152, {g, g}, {"ziel", "checkgoal"}},
      {"z5", [&] { return reactz("z5", obj); }, 6346, obj, {"ziel", "checkgoal"}},
      {"z6", [&] { return reactz("z6", obj); }, 6348, obj, {"ziel", "checkgoal"}},
      {"z7", [&] { return reactz("z7", obj); }, 6153, {}, {"ziel", "checkgoal"}},
      {"z8", [&] { return reactz("z8", obj); }, 6154, {}, {"ziel", "checkgoal"}},
      {"z9", [&] { return reactz("z9", obj); }, 6159, {}, {"ziel", "checkgoal"}},
      {"v1", [&] { return reactv("v1", obj); }, 6151, obj, {"vors", "checkpred"}},
      {"v2", [&] { return reactv("v2", obj); }, 6157, {}, {"vors", "checkpred"}},
      {"v3", [&] { return reactv("v3", obj); }, 6156, {}, {"vors", "checkpred"}},
      {"v4", [&] { return reactv("v4", {g, g}); }, 6152, {g, g}, {"vors", "checkpred"}},
      {"v6", [&] { return reactv("v6", {}); }, 6158, {}, {"vors", "checkpred"}},
      {"v7", [&] { return reactv("v7", obj); }, 6155, obj, {"vors", "checkpred"}},
      {"v5", [&] { return reactv("v5", obj); }, 6155, obj, {"ziel", "checkgoal", "reactgoal", "vors", "checkpred"}},
  };
  for (const Case& c : cases) {
    // One made-up entry stands for the rest of the agenda. After v1 it reads vors, checkpred,
    // react: the repeated steps go in front and nothing behind them is lost.
    tutor().tasklist = Agenda{"react"};
    tutor().rkon = {{"dk_sss", g, {}, "t"}};
    tutor().zust->goal = g;
    // Some rows share a message number, 6152 for z3 and v4 and 6155 for v7 and v5, so a box left
    // from an earlier row could pass for this one's.
    shown.clear();
    EXPECT_TRUE(c.react()) << c.what;
    EXPECT_TRUE(box_shown(c.nr, c.objects)) << c.what;
    Agenda expected = c.front;
    expected.push_back("react");
    EXPECT_EQ(agenda(), expected) << c.what;
    // After v5 and v7 the rule applications are dropped, after the other codes they stay for the
    // next try. The conversion to std::string makes this a comparison of text, not of pointers.
    const bool drops = c.what == std::string("v5") || c.what == std::string("v7");
    EXPECT_EQ(tutor().rkon.empty(), drops) << c.what;
  }
  EXPECT_EQ(*tutor().zust, Zust{}) << "v5 starts the step again";
  EXPECT_FALSE(reactv("v9", {}));
  EXPECT_FALSE(reactw("w9", {}));
  EXPECT_FALSE(reactr("r9"));
}

TEST_F(TutorChecks, AcceptedAndCorrectedRuleAndValueReactions) {
  const Term g = ang("A", "C", "M");
  tutor().zust = Zust{"dk_sss", g, {ortho}, nil, 40, 50};
  // The open node stands at the place named in zust, 40 and 50, as it would after the student has
  // chosen the goal.
  put(-1, "", g, open, nil, 40, 50);
  tutor().rkon = {{"wk_dk", g, {ortho}, ""}};
  EXPECT_TRUE(reactr("r1"));
  EXPECT_TRUE(box_shown(6352, {so::n(transl("wk_dk"))}));
  // The node takes wk_dk from the application, not the dk_sss that stood in zust, and its open
  // premise list gives way to the step's premises.
  EXPECT_EQ(proof::proofgraph_facts().knoten[0], (fact::knoten{-1, "wk_dk", g, {ortho}, nil, 40, 50}));
  // One node means that the open node was replaced, not joined by a second one of the same
  // relation.
  EXPECT_EQ(proof::proofgraph_facts().knoten.find_all([&](const fact::knoten& k) { return k.rel == g; }).size(), 1u);
  // A value that cannot be found: the step is taken back and ends.
  EXPECT_TRUE(reactw("w2", {g}));
  EXPECT_TRUE(box_shown(6252, {g}));
  EXPECT_EQ(tutor().token, 0u);
  EXPECT_FALSE(proof::proofgraph_facts().knoten.any([&](const fact::knoten& k) { return k.rel == g; }));
}

TEST_F(TutorChecks, WithdrawingNodesKeepsWhatOtherStepsUse) {
  const Term r = sk("C", "M", "C", "M"), q = sk("A", "M", "B", "M");
  // The open node found is the one removed, not a proved node of the same term.
  put(-1, "", r, open, nil, 50, 50);
  // Put later, this node stands before the open one, so a search by relation alone would meet it
  // first.
  put(-1, "sk_sk", r, {q}, nil, 10, 10);
  tutor().vorslist = Terms{r};
  EXPECT_TRUE(retractvors());
  EXPECT_TRUE(proof::proofgraph_facts().knoten.any([&](const fact::knoten& k) { return k.rel == r && k.rule == "sk_sk"; }));
  EXPECT_FALSE(proof::proofgraph_facts().knoten.any([&](const fact::knoten& k) { return k.rel == r && k.rule.empty(); }));
  EXPECT_EQ(*tutor().vorslist, Terms{});
  // A second click takes a premise out again, with the open node at its place.
  setnode(q, 70, 70);
  addvor(q, 70, 70);
  EXPECT_EQ(*tutor().vorslist, Terms{q});
  addvor(q, 70, 70);
  EXPECT_EQ(*tutor().vorslist, Terms{});
  EXPECT_FALSE(proof::proofgraph_facts().knoten.any([](const fact::knoten& k) { return k.x == 70; }));
  // The goal's node goes unless it is the task's goal or another node uses it.
  const auto at = [](int x) { return proof::proofgraph_facts().knoten.any([x](const fact::knoten& k) { return k.x == x; }); };
  put(-1, "", ortho, open, nil, 80, 80);
  tutor().zust = Zust{"", ortho, open, nil, 80, 80};
  delgoal();
  EXPECT_FALSE(at(80));
  // The same open node again, but now the node at 90 rests on it, which is what keeps it.
  put(-1, "", ortho, open, nil, 80, 80);
  put(-1, "x", q, {ortho}, nil, 90, 90);
  delgoal();
  EXPECT_TRUE(at(80));
  // Moves the step to the place where the next line puts the task's goal.
  tutor().zust->x = tutor().zust->y = 20;
  put(-1, "", goal(), open, nil, 20, 20);
  delgoal();
  EXPECT_TRUE(at(20));
  // The open nodes nothing uses go, the task's goal stays.
  put(-1, "", seg("A", "B"), open, nil, 100, 100);
  delsingles();
  EXPECT_FALSE(at(100));
  // This open node survives because the node at 90 still names its relation as a premise.
  EXPECT_TRUE(at(80));
  EXPECT_TRUE(at(20));
}

// Two nodes that each rest on the other, and a goal used by two nodes.
TEST_F(TutorChecks, TheWalksEndOnACycleAndFollowEveryUsingNode) {
  const Term a = sk("A", "M", "B", "M"), b = sk("C", "M", "A", "M"), x = sk("A", "C", "B", "C");
  auto& k = proof::proofgraph_facts().knoten;
  k.clear();
  put(-1, "sk_sk", a, {b}, nil, 10, 10);
  put(-1, "sk_sk", b, {a}, nil, 30, 10);
  EXPECT_FALSE(gelvor({a}));
  // Neither node is open, so this query finds nothing although neither is proved. Only gelvor
  // shows that the circle has no ground.
  EXPECT_FALSE(ungeloest());
  // The result is the entered premise through which the goal would come to rest on itself. A goal
  // outside the circle, as in the next line, gives none.
  EXPECT_EQ(zirkel(a, {b}), b);
  EXPECT_FALSE(zirkel(x, {a, b}));
  // The goal X is a premise of two nodes; the circle runs through the later one.
  k.clear();
  put(-1, "r", ortho, {x}, nil, 10, 10);
  put(-1, "r", a, {x}, nil, 30, 10);
  EXPECT_EQ(zirkel(x, {ortho}), ortho);
  EXPECT_EQ(zirkel(x, {b, a}), a);
  // Established through a given; open nodes and nil are not.
  put(0, "vor", x, {}, nil, 50, 10);
  // MA = MB is AM = BM in another form. Its node rests on x, which has just become a given, so the
  // walk from premise to premise now ends on solid ground.
  EXPECT_TRUE(gelvor({sk("M", "A", "M", "B")}));
  EXPECT_FALSE(gelvor({nil}));
  put(-1, "", b, open, nil, 70, 10);
  EXPECT_TRUE(ungeloest());
  EXPECT_FALSE(gelvor({b}));
}

TEST_F(TutorChecks, ProofCompleteOnlyWithoutOpenNodesAndComputableValues) {
  auto& k = proof::proofgraph_facts().knoten;
  k.clear();
  put(0, "vor", ortho, {}, nil, 10, 10);
  EXPECT_FALSE(ungeloest() || unber());
  // AB = BA needs no proof, so its open node does not hold the proof up.
  put(-1, "", sk("A", "B", "B", "A"), open, nil, 30, 10);
  EXPECT_FALSE(ungeloest()) << "an open identity";
  put(-1, "w_orth", ang("A", "M", "C"), {ortho}, nil, 50, 10);
  EXPECT_TRUE(unber());
  // Takes away the angle's node put last, so that the same angle can rest on AM, which has no
  // value to compute from.
  k.remove_first();
  put(-1, "w_orth", ang("A", "M", "C"), {seg("A", "M")}, nil, 50, 10);
  EXPECT_FALSE(unber()) << "a premise without a value";
}

// A node that rests on a relation no node holds is not proved, though no
// node is open; nor is a graph without a proved node of the task's goal.
TEST_F(TutorChecks, ProofNotCompleteWhileANodeRestsOnARelationWithoutNode) {
  struct Case {
    const char* what;
    Term premise;
    bool complete;
    // Defaults to true, so only the row without a goal node spells it out.
    bool goal_node = true;
  };
  const Case cases[] = {
      {"no node holds it", sk("A", "C", "B", "C"), false},
      {"a given holds it in another form", sk("C", "B", "C", "A"), true},
      {"trivially true", sk("C", "M", "M", "C"), true},
      {"the task's goal has no node", sk("C", "B", "C", "A"), false, false},
  };
  for (const Case& c : cases) {
    auto& k = proof::proofgraph_facts().knoten;
    k.clear();
    put(0, "vor", ortho, {}, nil, 10, 10);
    put(0, "vor", sk("A", "M", "B", "M"), {}, nil, 30, 10);
    // The given AC = BC goes in for the complete rows. There CB = CA is matched to it in its other
    // form, while CM = MC holds without a node.
    if (c.complete) put(0, "vor", sk("A", "C", "B", "C"), {}, nil, 50, 10);
    put(-1, "dk_sss", dk("A", "M", "C", "B", "M", "C"), {sk("A", "M", "B", "M"), c.premise, sk("C", "M", "C", "M")},
        nil, 70, 10);
    if (c.goal_node)
      put(-1, "wk_dk", so::kgr(ang("B", "C", "M"), ang("A", "C", "M")), {dk("A", "M", "C", "B", "M", "C")}, nil, 90,
          10);
    // Both queries are false for every row, so they cannot tell the complete graphs from the
    // others. That is left to problem_solved, which also looks for the premises' grounds and the
    // goal's node.
    EXPECT_FALSE(ungeloest() || unber()) << c.what;
    shown.clear();
    EXPECT_EQ(problem_solved(), c.complete) << c.what;
    EXPECT_EQ(box_shown(6328), c.complete) << c.what;
  }
}

}  // namespace
