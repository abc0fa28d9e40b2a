// From the deduction table to the proof: the lines become relations and the
// relation table, the proof of a goal becomes nodes, the nodes become proof
// lines and the task frame, and the construction's protocol explains its
// consequences.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/factio.h"
#include "common/facts.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/termtext.h"
#include "platform/testhooks.h"
#include "prooftutor/proof.h"
#include "prooftutor/proofcmd.h"
#include "prooftutor/tables.h"
#include "prover/tables.h"
#include "tasks/tables.h"

namespace {

using fact::knoten;
using fact::zeile;

Term N(const std::string& s) { return so::n(s); }
Term seg(const char* a, const char* b) { return so::s(N(a), N(b)); }
Term kgr(const char* a, const char* b, const char* c, const char* d) { return so::kgr(seg(a, b), seg(c, d)); }
Term ang(const char* a, const char* s, const char* b) { return so::w(N(a), N(s), N(b)); }

// The fact tables, the proof window and the modal hook are shared by the whole program, so each
// test starts and ends by clearing them. A dialog opened by the code under test is recorded and
// answered at once, which lets a test run without a user and count the messages afterwards.
class Extract : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clearing comes before the consult. The other way round, clear_all_facts could drop the
    // language facts just read, and the expected strings below are built from them with transl and
    // message_text.
    clear();
    ASSERT_TRUE(consult_section(facts().language, std::filesystem::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES").ok());
    test_ClearModalHooks();
    // The hook captures this fixture object, so it must not outlive the test; TearDown removes it
    // before anything else. The texts are read before OK is pressed, while the dialog is still
    // there to be read.
    test_SetModalHook([this](Win dlg) {
      boxes.push_back(test_Texts(dlg));
      test_PressText(dlg, "OK");
    });
  }
  void TearDown() override {
    test_ClearModalHooks();
    clear();
  }
  static void clear() {
    clear_all_facts();
    proof::proofwin().clear();
  }
  // Adds one deduction line in the order level, rule, statement, premises, an empty term, value. A
  // default Term as value means the line states a relation without a measure.
  static void line(int level, const std::string& rule, const Term& st, std::vector<Term> prem = {},
                   const Term& value = Term()) {
    facts().picture.zeile.add({level, rule, st, std::move(prem), Term(), value});
  }
  static std::vector<knoten> nodes() { return proof::proofgraph_facts().knoten.all(); }
  // How often message 2310 was shown for RELATION.
  int reported(const Term& relation) const {
    // The whole message text with RELATION filled in is compared, so a report about another
    // relation, or the same relation written the other way round, is not counted if its text
    // differs.
    const std::string text = *message_text("n", 2310, {relation});
    int n = 0;
    for (const auto& b : boxes)
      for (const auto& t : b) n += t == text;
    return n;
  }
  // One entry per dialog in the order shown, each holding that dialog's texts. It grows during the
  // whole test, so a test that counts again for a second goal clears it first.
  std::vector<std::vector<std::string>> boxes;
};

TEST_F(Extract, ARelationPerLineAndOneRelationFactPerStatement) {
  facts().picture.rel.add({kgr("A", "B", "C", "D")});
  facts().picture.rel.add({seg("E", "F")});
  // The three lines give three relations, since equal lines at levels 1 and 2 both count, but only
  // two distinct statements. The rel table holds the bare statement without the value, so 2 and 90
  // do not appear in it.
  line(0, "vor", seg("E", "F"), {}, so::z(2));
  line(1, "r", ang("A", "S", "B"), {seg("E", "F")}, so::z(90));
  line(2, "r", ang("A", "S", "B"), {}, so::z(90));
  EXPECT_EQ(proof::ist_relations(),
            (std::vector<Term>{so::equ(seg("E", "F"), so::z(2)), so::equ(ang("A", "S", "B"), so::z(90)),
                               so::equ(ang("A", "S", "B"), so::z(90))}));
  // The statement recorded before moves to the end; the angle is there once.
  EXPECT_EQ(facts().picture.rel.all(), (std::vector<fact::rel>{{kgr("A", "B", "C", "D")}, {seg("E", "F")},
                                                               {ang("A", "S", "B")}}));
  // Recording a statement already present moves it: the first congruence goes from the front to
  // behind the angle. The unknown segment XY is then appended after it.
  proof::record_rel(kgr("A", "B", "C", "D"));
  proof::record_rel(seg("X", "Y"));
  EXPECT_EQ(facts().picture.rel.all(), (std::vector<fact::rel>{{seg("E", "F")}, {ang("A", "S", "B")},
                                                               {kgr("A", "B", "C", "D")}, {seg("X", "Y")}}));
  // A table changed by others is read afresh.
  facts().picture.rel.clear();
  // EF was recorded before the table was emptied from outside. Anything remembered from that time
  // would wrongly count it as present; the size of 1 shows that it is entered again.
  proof::record_rel(seg("E", "F"));
  EXPECT_EQ(facts().picture.rel.size(), 1u);
}

TEST_F(Extract, AGoalIsProvedByAnIdentityAGivenOrADerivedLineItsPremisesFirst) {
  // An identity beats a line that states it.
  line(1, "r", kgr("A", "B", "B", "A"));
  // The node has level 0 and rule id, not level 1 and rule r, so the identity is tried before the
  // table is searched. The goal's text also goes to goalobj.
  proof::gen_proof(kgr("A", "B", "B", "A"));
  EXPECT_EQ(nodes(), (std::vector<knoten>{{0, "id", kgr("A", "B", "B", "A"), {}, Term(), 0, 0}}));
  EXPECT_EQ(tasks::taskgiven_facts().goalobj.get()->text, rel_string(kgr("A", "B", "B", "A")));

  // Of two given lines the one without a value comes first, wherever it stands;
  // a given's node keeps the given line's own statement.
  facts().picture.zeile.clear();
  line(0, "vor", seg("A", "B"), {}, so::z(3));
  line(0, "vor", seg("B", "A"));
  line(1, "x", ang("A", "B", "C"), {seg("A", "B")});
  line(3, "y", kgr("A", "C", "B", "C"), {ang("A", "B", "C"), seg("A", "B")});
  // The goal is written CA, BC while the line says AC, BC: the search accepts the other notation,
  // and a derived node takes the statement as asked. The premise AB, in contrast, is met by the
  // given BA and keeps BA. AB is used by both derived lines but yields one node, and the id node
  // of the first proof is gone because each call starts a new proof.
  proof::gen_proof(kgr("C", "A", "B", "C"));
  EXPECT_EQ(nodes(), (std::vector<knoten>{{0, "vor", seg("B", "A"), {}, Term(), 0, 0},
                                          {1, "x", ang("A", "B", "C"), {seg("A", "B")}, Term(), 0, 0},
                                          {3, "y", kgr("C", "A", "B", "C"), {ang("A", "B", "C"), seg("A", "B")},
                                           Term(), 0, 0}}));
  EXPECT_TRUE(boxes.empty());
}

// A triangle is congruent to itself by identity only corner for corner; in
// another order no line proves it here, and it is reported.
TEST_F(Extract, ATriangleCongruentToItselfInAnotherOrderIsNoIdentity) {
  const Term abc = so::dr(N("A"), N("B"), N("C"));
  proof::gen_proof(so::kgr(abc, abc));
  EXPECT_EQ(nodes(), (std::vector<knoten>{{0, "id", so::kgr(abc, abc), {}, Term(), 0, 0}}));
  // These are the five remaining orders of three corners. Nodes and boxes are emptied for each, so
  // the count of 1 belongs to that order alone.
  for (const Term& other : {so::dr(N("B"), N("C"), N("A")), so::dr(N("C"), N("A"), N("B")),
                            so::dr(N("C"), N("B"), N("A")), so::dr(N("B"), N("A"), N("C")),
                            so::dr(N("A"), N("C"), N("B"))}) {
    SCOPED_TRACE(other.debug());
    proof::proofgraph_facts().knoten.clear();
    boxes.clear();
    proof::gen_proof(so::kgr(abc, other));
    EXPECT_TRUE(nodes().empty());
    EXPECT_EQ(reported(so::kgr(abc, other)), 1);
  }
}

// PQ is a premise of both lines and is proved by none, so it is reported twice, once per use. The
// proof goes on regardless: both lines get nodes, and the premise list of the second still names
// PQ.
TEST_F(Extract, AMissingPremiseIsReportedAtEveryUseAndItsLineStillGetsItsNode) {
  line(1, "x", ang("A", "B", "C"), {seg("P", "Q")});
  line(2, "y", ang("D", "E", "F"), {ang("A", "B", "C"), seg("P", "Q")});
  proof::gen_proof(ang("D", "E", "F"));
  EXPECT_EQ(reported(seg("P", "Q")), 2);
  ASSERT_EQ(nodes().size(), 2u);
  EXPECT_EQ(nodes()[1].premises, (std::vector<Term>{ang("A", "B", "C"), seg("P", "Q")}));
  // A goal no line proves: reported, and no node.
  boxes.clear();
  // The nodes of the previous proof are not cleared here by the test; gen_proof itself drops them,
  // so a failed goal leaves an empty table instead of the old proof.
  proof::gen_proof(seg("X", "Y"));
  EXPECT_EQ(reported(seg("X", "Y")), 1);
  EXPECT_TRUE(nodes().empty());
}

// A premise is looked for only on lines below the level of the line that uses it, which makes
// every search end. The line for DEF has level 2, not less than the 2 of the line using it, so DEF
// is reported as unproved and only ABC gets a node. PQ at level 5 likewise cannot rest on itself.
TEST_F(Extract, AHandEditedTableWhosePremisesDoNotLieLowerStillEnds) {
  // Each line uses the other; and one uses itself.
  line(2, "x", ang("A", "B", "C"), {ang("D", "E", "F")});
  line(2, "y", ang("D", "E", "F"), {ang("A", "B", "C")});
  line(5, "z", seg("P", "Q"), {seg("P", "Q")});
  proof::gen_proof(ang("A", "B", "C"));
  EXPECT_EQ(reported(ang("D", "E", "F")), 1);
  EXPECT_EQ(nodes(), (std::vector<knoten>{{2, "x", ang("A", "B", "C"), {ang("D", "E", "F")}, Term(), 0, 0}}));
  proof::gen_proof(seg("Q", "P"));
  EXPECT_EQ(nodes().size(), 1u);
  // A long chain, each line resting on the one below it.
  facts().picture.zeile.clear();
  // One given and 3000 derived lines make 3001 nodes. The depth of the chain equals its length, so
  // this also guards against a search that cannot cope with deep premise chains.
  const int n = 3000;
  auto p = [](int i) { return so::s(N("P" + std::to_string(i)), N("Q")); };
  line(0, "vor", p(0));
  for (int i = 1; i <= n; ++i) line(i, "r", p(i), {p(i - 1)});
  proof::gen_proof(p(n));
  EXPECT_EQ(nodes().size(), static_cast<std::size_t>(n + 1));
}

// An equation is split, its left side becoming the statement and its right side the value, while a
// congruence is kept whole with an empty value. The second call finds both nodes present and adds
// nothing.
TEST_F(Extract, GivensBecomeStartGraphNodesOnceEach) {
  tasks::taskgiven_facts().given.add({so::equ(seg("A", "B"), so::z(4)), ""});
  tasks::taskgiven_facts().given.add({kgr("A", "C", "B", "C"), ""});
  proof::set_pred_nodes();
  proof::set_pred_nodes();
  EXPECT_EQ(nodes(), (std::vector<knoten>{{0, "vor", seg("A", "B"), {}, so::z(4), 0, 0},
                                          {0, "vor", kgr("A", "C", "B", "C"), {}, Term(), 0, 0}}));
}

// Of the six nodes the given and the open one at level -1 do not count, which leaves w_sw, id,
// s_sk, w_sw and so 4 steps. The rule list drops id and keeps the later w_sw, hence s_sk before
// w_sw. Of the two given values only the one named a is counted, not the number 2, hence 1.
TEST_F(Extract, TheTaskFrameCountsStepsAndNamedValuesAndListsEachRuleOnceAtItsLastPlace) {
  auto& k = proof::proofgraph_facts().knoten;
  k.add({0, "vor", seg("A", "B"), {}, Term(), 0, 0});
  k.add({-1, "", seg("C", "D"), {Term()}, Term(), 0, 0});
  k.add({1, "w_sw", ang("A", "B", "C"), {}, Term(), 0, 0});
  k.add({0, "id", kgr("A", "B", "B", "A"), {}, Term(), 0, 0});
  k.add({1, "s_sk", seg("E", "F"), {}, Term(), 0, 0});
  k.add({2, "w_sw", ang("D", "E", "F"), {}, Term(), 0, 0});
  tasks::taskgiven_facts().given.add({so::equ(seg("A", "B"), N("a")), ""});
  tasks::taskgiven_facts().given.add({so::equ(seg("C", "D"), so::z(2)), ""});
  // An old frame with other values is put in place to show that setPrfTaskf replaces it and adds
  // no second one.
  facts().picture.taskfr.set({"old", {}, {}, 9, 9});
  facts().session.deactiv_rules.set({{"wk_wk"}});
  proof::setPrfTaskf();
  EXPECT_EQ(facts().picture.taskfr.all(),
            (std::vector<fact::taskfr>{{"aufg", {"s_sk", "w_sw"}, {"wk_wk"}, 4, 1}}));
  EXPECT_EQ(proof::benutzt(), (std::vector<std::string>{"w_sw", "id", "s_sk", "w_sw"}));
  // A goal that is itself a given: no steps, no rules.
  k.clear();
  // The given with the named value stays in the table, so the last number remains 1 while steps,
  // rules and deactivated rules become empty.
  facts().session.deactiv_rules.clear();
  k.add({0, "vor", seg("A", "B"), {}, Term(), 0, 0});
  proof::setPrfTaskf();
  EXPECT_EQ(facts().picture.taskfr.all(), (std::vector<fact::taskfr>{{"aufg", {}, {}, 0, 1}}));
}

TEST_F(Extract, ProofLinesTakeTheirFormFromRulePremisesAndValue) {
  const std::string ab = rel_string(seg("A", "B")), cd = rel_string(seg("C", "D"));
  const std::string abc = rel_string(ang("A", "B", "C"));
  const std::string given = " (" + transl("vor") + ")", rule = " (" + transl("s_sk") + ")";
  // Only the angle written ABC has a line. In the cases below ABC is therefore shown with =60,
  // while CBA, the same angle written from the other side, is shown without a value.
  line(0, "vor", ang("A", "B", "C"), {}, so::z(60));
  struct Case {
    std::string rule;
    std::vector<Term> premises;
    Term value;
    std::string text;
  };
  // The spacing is part of the form: a given's value stands after " = ", a derived statement's
  // value after "=" without blanks. The statement's own value comes before the arrow, the premises
  // after it, and the rule in brackets closes the line.
  const std::vector<Case> cases{
      {"vor", {}, Term(), ab + given},
      {"vor", {}, so::z(3), ab + " = " + term_string(so::z(3)) + given},
      {"id", {}, Term(), ab + " (" + transl("id") + ")"},
      {"s_sk", {}, so::z(3), ab + "=" + term_string(so::z(3)) + rule},
      // An angle premise with a deduction line shows that line's value; others their text alone.
      {"s_sk", {ang("A", "B", "C"), seg("C", "D"), ang("C", "B", "A")}, Term(),
       ab + " <== " + abc + "=" + term_string(so::z(60)) + "," + cd + "," + rel_string(ang("C", "B", "A")) + rule},
      {"s_sk", {seg("C", "D")}, so::z(3), ab + "=" + term_string(so::z(3)) + " <== " + cd + rule},
  };
  for (const Case& c : cases) EXPECT_EQ(proof::knoten_string(c.rule, seg("A", "B"), c.premises, c.value), c.text);
}

// Nodes are stored with premises first. With zivexpert the text keeps that order; with zivproof it
// is turned round, so the goal leads and the given ends. The node at level -1 appears in neither.
TEST_F(Extract, TheProofTextLeavesOutOpenNodesAndIsReversedInTheProofTutor) {
  auto& k = proof::proofgraph_facts().knoten;
  k.add({0, "vor", seg("A", "B"), {}, Term(), 0, 0});
  k.add({-1, "r", seg("C", "D"), {Term()}, Term(), 0, 0});
  k.add({1, "s_sk", seg("E", "F"), {seg("A", "B")}, Term(), 0, 0});
  const std::vector<std::string> lines{proof::knoten_string("vor", seg("A", "B"), {}, Term()),
                                       proof::knoten_string("s_sk", seg("E", "F"), {seg("A", "B")}, Term())};
  facts().config.sys.set({"zivexpert"});
  EXPECT_EQ(proof::find_proof(), lines);
  facts().config.sys.set({"zivproof"});
  EXPECT_EQ(proof::find_proof(), (std::vector<std::string>{lines[1], lines[0]}));
  k.clear();
  EXPECT_TRUE(proof::find_proof().empty());
}

// Each record holds a relation, an object and the construction it came from. For half, len and onc
// the circle record is added first, yet the mp, norm or ps record explains the relation, so the
// kind outranks the place in the table. The circle serves only when nothing earlier in the rule
// order fits, as for onto.
TEST_F(Extract, AConsequenceIsExplainedByTheFirstRecordOfTheFirstKindInRuleOrder) {
  auto& p = prover::configuration_facts().prot_rel;
  const Term half = kgr("M", "A", "M", "B"), len = so::equ(seg("A", "B"), so::z(4));
  const Term onc = kgr("Z", "P", "Z", "Q");
  const Term mid = so::mp(N("A"), N("B")), circle = so::k(N("Z"), N("P")), norm = so::norm(N("A"), N("B"), so::z(4));
  p.add({half, N("X"), circle});
  p.add({half, N("M"), mid});
  p.add({len, N("P"), circle});
  p.add({len, N("A"), norm});
  p.add({onc, N("Q"), circle});
  p.add({onc, N("Q"), so::ps(N("Z"), N("P"))});
  const std::string is = " " + transl("is_point_of") + " ";
  // The norm form shows the construction term alone, without the object A; the mp and ps forms put
  // the object and an equals sign before it.
  EXPECT_EQ(proof::pr_con(len), rel_string(len) + " <== " + term_string(norm));
  EXPECT_EQ(proof::pr_con(half), rel_string(half) + " <== M = " + term_string(mid));
  EXPECT_EQ(proof::pr_con(onc), rel_string(onc) + " <== Q = " + term_string(so::ps(N("Z"), N("P"))));
  const Term onto = kgr("A", "C", "A", "D");
  p.add({onto, N("C"), circle});
  // A relation without a record still gets a text, its own, with no arrow. That differs from the
  // failed result below, which gives no text at all.
  EXPECT_EQ(proof::pr_con(onto), rel_string(onto) + " <== C" + is + term_string(circle));
  // Only the same term counts: the congruence the other way round has no record.
  EXPECT_EQ(proof::pr_con(kgr("M", "B", "M", "A")), rel_string(kgr("M", "B", "M", "A")));
  // A midpoint record that names no object: no text, and no list.
  p.add({seg("U", "V"), so::z(1), so::mp(N("U"), N("V"))});
  EXPECT_FALSE(proof::pr_con(seg("U", "V")));
  // One relation that cannot be explained spoils the whole list, although half alone has a text.
  // An empty input is no failure and gives an empty list.
  EXPECT_FALSE(proof::prove_consequ({half, seg("U", "V")}));
  EXPECT_EQ(proof::prove_consequ({}), std::vector<std::string>{});
}

TEST_F(Extract, DifferenceAndSplitByIdentity) {
  const Term a = kgr("M", "B", "A", "M"), b = kgr("C", "D", "E", "F");
  // Relations are compared up to notation: MB, AM equals AM, MB with the sides exchanged, so a
  // drops out. Both copies of b stay, as the difference does not remove duplicates.
  EXPECT_EQ(proof::difmenge3({a, b, b}, {kgr("A", "M", "M", "B")}), (std::vector<Term>{b, b}));
  EXPECT_EQ(proof::difmenge3({}, {a}), std::vector<Term>{});
  EXPECT_EQ(proof::difmenge3({a}, {}), std::vector<Term>{a});
  std::vector<Term> provable, unproved;
  // BM, MA matches a with the ends of each segment exchanged. The results carry the notation of
  // the first list, so a comes back as it was passed in.
  proof::find_provables({a, b}, {kgr("B", "M", "M", "A")}, provable, unproved);
  EXPECT_EQ(provable, std::vector<Term>{a});
  EXPECT_EQ(unproved, std::vector<Term>{b});
}

// With no givens the call returns false and shows a single box. With the same given entered twice
// it writes one line, split into statement and value, and ist_relations joins the two again into
// the original equation.
TEST_F(Extract, GivensBecomeLevelZeroLinesAndWithoutThemMessage6112) {
  EXPECT_FALSE(proof::set_givens());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(std::find(boxes[0].begin(), boxes[0].end(), *message_text("n", 6112, {})), boxes[0].end());
  tasks::taskgiven_facts().given.add({so::equ(seg("A", "B"), so::z(4)), ""});
  tasks::taskgiven_facts().given.add({so::equ(seg("A", "B"), so::z(4)), ""});
  EXPECT_TRUE(proof::set_givens());
  EXPECT_EQ(facts().picture.zeile.all(), (std::vector<zeile>{{0, "vor", seg("A", "B"), {}, Term(), so::z(4)}}));
  EXPECT_EQ(proof::ist_relations(), (std::vector<Term>{so::equ(seg("A", "B"), so::z(4))}));
}

}  // namespace
