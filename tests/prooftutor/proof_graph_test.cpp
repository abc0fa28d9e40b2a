// The proof graph without a window: where the layout puts the nodes of a
// node table in a client area of a given size, which nodes the edges join,
// what deleting a node does to the table, and the states of a drag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/facts.h"
#include "platform/testhooks.h"
#include "prooftutor/proof.h"
#include "prooftutor/proofgraph.h"
#include "prooftutor/tables.h"
#include "tasks/tables.h"

namespace {

using fact::knoten;

Term N(const std::string& s) { return so::n(s); }
Term seg(const char* a, const char* b) { return so::s(N(a), N(b)); }
Term kgr(const char* a, const char* b, const char* c, const char* d) { return so::kgr(seg(a, b), seg(c, d)); }
// A relation of its own for each name, so that nodes are told apart.
Term R(const std::string& name) { return so::par_rel(so::g(N(name), N("X")), so::g(N(name), N("Y"))); }
const std::vector<Term> kOpen{Term()};

struct Place {
  int level;
  std::string rel;
  int x, y;
  friend bool operator==(const Place&, const Place&) = default;
};
std::ostream& operator<<(std::ostream& o, const Place& p) {
  return o << "(" << p.level << " " << p.rel << " " << p.x << "," << p.y << ")";
}

class Graph : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    clear_all_facts();
    proof::proofwin().clear();
    proof::reset_drag();
  }
  // An unplaced node named NAME (its relation R(NAME)).
  static void node(int level, const std::string& name, std::vector<Term> premises = {}, std::string rule = "r") {
    proof::proofgraph_facts().knoten.add({level, level == 0 ? "vor" : rule, R(name), std::move(premises), Term(), 0, 0});
  }
  static void goal(const std::string& name) { tasks::taskgiven_facts().goalobj.set({R(name), name}); }
  // The table after the layout, each relation by its name (the goal placeholder "?").
  static std::vector<Place> places() {
    std::vector<Place> out;
    for (const auto& k : proof::proofgraph_facts().knoten) {
      std::string name = "?";
      for (const char* n : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"})
        if (k.rel == R(n) && !(k.level == -1 && k.rule.empty())) name = n;
      out.push_back({k.level, name, k.x, k.y});
    }
    return out;
  }
};

TEST_F(Graph, LaysOutTheTwoWorkedExamples) {
  // 400 x 300: three givens, two nodes of level 1, one of level 2 and the goal's node at level 3.
  for (const char* n : {"a", "b", "c"}) node(0, n);
  node(1, "d");
  node(1, "e");
  node(2, "f");
  node(3, "g");
  goal("g");
  proof::lay_out(Rct{0, 0, 400, 300}, {});
  EXPECT_EQ(places(), (std::vector<Place>{{0, "a", 30, 270}, {0, "b", 130, 245}, {0, "c", 230, 220},
                                          {1, "d", 40, 195}, {1, "e", 240, 170}, {2, "f", 30, 120},
                                          {3, "g", 133, 20}}));
  // 600 x 400: the goal derived at level 2.
  clear();
  for (const char* n : {"a", "b", "c"}) node(0, n);
  node(1, "d");
  node(1, "e");
  node(2, "f");
  goal("f");
  proof::lay_out(Rct{0, 0, 600, 400}, {});
  EXPECT_EQ(places(), (std::vector<Place>{{0, "a", 30, 370}, {0, "b", 180, 345}, {0, "c", 330, 320},
                                          {1, "d", 40, 237}, {1, "e", 340, 212}, {2, "f", 200, 20}}));
}

TEST_F(Graph, TheTopLevelsFirstNodeTakesOverTheGoalsPlaceAndASecondStartsARow) {
  node(0, "a");
  node(1, "b");
  node(1, "c");
  goal("b");
  proof::lay_out(Rct{0, 0, 400, 300}, {});
  // Rows 300 div 2 = 150 apart; the second top node starts row 1 at x 40.
  EXPECT_EQ(places(), (std::vector<Place>{{0, "a", 30, 270}, {1, "b", 133, 20}, {1, "c", 40, 120}}));
}

TEST_F(Graph, WithoutDerivedNodesThePlaceholderStaysAboveTheGivens) {
  node(0, "a");
  node(0, "b");
  goal("z");
  proof::lay_out(Rct{0, 0, 300, 200}, {});
  EXPECT_EQ(places(), (std::vector<Place>{{-1, "?", 100, 20}, {0, "a", 30, 170}, {0, "b", 130, 145}}));
}

// A proof whose first step has no premises has no node at level 0: its
// nodes are placed all the same, the top one on the goal's place.
TEST_F(Graph, ALayoutWithoutALevelZeroNodeStartsAtItsFirstNode) {
  node(1, "a");
  node(2, "b");
  goal("b");
  proof::lay_out(Rct{0, 0, 300, 200}, {});
  EXPECT_EQ(places(), (std::vector<Place>{{1, "a", 40, 104}, {2, "b", 100, 20}}));
}

TEST_F(Graph, ALayoutDropsThePlacedNodesAndDoesNothingWhenNoneWaits) {
  proof::proofgraph_facts().knoten.add({0, "vor", R("x"), {}, Term(), 50, 50});
  node(0, "a");
  proof::lay_out(Rct{0, 0, 300, 200}, {});
  EXPECT_EQ(places(), (std::vector<Place>{{0, "a", 30, 170}}));
  // Every node has its place: a second run changes nothing.
  int drawn = 0;
  proof::lay_out(Rct{0, 0, 300, 200}, {{}, [&](const knoten&) { return ++drawn > 0; }, {}});
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(places(), (std::vector<Place>{{0, "a", 30, 170}}));
}

TEST_F(Graph, ARowThatWouldLeaveTheTopStartsAgainFurtherRight) {
  // Seven givens in a window 100 high: row 0 climbs from 70 in steps of 25.
  for (const char* n : {"a", "b", "c", "d", "e", "f", "g"}) node(0, n);
  proof::lay_out(Rct{0, 0, 800, 100}, {});
  EXPECT_EQ(places(), (std::vector<Place>{{0, "a", 30, 70}, {0, "b", 130, 45}, {0, "c", 230, 20},
                                          {0, "d", 330, 70}, {0, "e", 430, 45}, {0, "f", 530, 20},
                                          {0, "g", 630, 70}}));
}

TEST_F(Graph, TheWaitComesBeforeEachNodeAboveLevelZeroOnly) {
  node(0, "a");
  node(1, "b");
  node(2, "c");
  goal("c");
  std::vector<int> waits;
  std::vector<std::string> drawn;
  proof::LayoutPaint paint;
  paint.wait = [&](int level) { waits.push_back(level); };
  paint.plot = [&](const knoten& k) {
    drawn.push_back(std::to_string(k.x) + "," + std::to_string(k.y));
    return true;
  };
  proof::lay_out(Rct{0, 0, 300, 300}, paint);
  EXPECT_EQ(waits, (std::vector<int>{1, 2}));
  EXPECT_EQ(drawn, (std::vector<std::string>{"100,20", "30,270", "40,170", "100,20"}));
}

TEST_F(Graph, HitAreaIsTheBoxWidenedBySevenPixels) {
  struct Case {
    int px, py;
    bool hit;
  };
  for (const Case c : {Case{92, 205, false}, Case{93, 205, true}, Case{127, 205, true}, Case{128, 205, false},
                       Case{110, 192, false}, Case{110, 193, true}, Case{110, 217, true}, Case{110, 218, false}})
    EXPECT_EQ(proof::match(100, 200, c.px, c.py), c.hit) << c.px << "," << c.py;
  // Where hit areas overlap, the node first in the table counts.
  proof::proofgraph_facts().knoten.add({0, "vor", R("a"), {}, Term(), 100, 100});
  proof::proofgraph_facts().knoten.add({1, "r", R("b"), {R("a")}, Term(), 110, 105});
  EXPECT_EQ(proof::node_at({115, 106})->rel, R("a"));
}

TEST_F(Graph, EdgesJoinTheFirstPlacedNodesOfARelationAndAnIdenticalPremise) {
  auto& k = proof::proofgraph_facts().knoten;
  k.add({0, "vor", kgr("B", "A", "C", "D"), {}, Term(), 30, 200});
  k.add({0, "vor", kgr("B", "A", "C", "D"), {}, Term(), 60, 180});  // a later node of the same relation
  k.add({1, "r", R("a"), {kgr("A", "B", "C", "D"), R("missing")}, Term(), 40, 100});
  k.add({1, "s", R("a"), {R("b")}, Term(), 90, 90});
  k.add({0, "vor", R("b"), {}, Term(), 0, 0});  // not placed
  k.add({-1, "", R("c"), kOpen, Term(), 100, 20});
  // The premise's node is found by the prover's identity; the relation's by equality.
  const auto e = proof::edge_ends(R("a"), kgr("A", "B", "C", "D"));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->first, (Pnt{40, 100}));
  EXPECT_EQ(e->second, (Pnt{30, 200}));
  EXPECT_FALSE(proof::edge_ends(R("a"), R("missing")));
  EXPECT_FALSE(proof::edge_ends(R("a"), R("b")));  // its node has no place
  EXPECT_FALSE(proof::edge_ends(R("c"), Term()));  // an open node has none
}

// ---- deleting ----------------------------------------------------------------------------

class Delete : public Graph {
 protected:
  // The goal g proved from the derived premise d (itself from the given a)
  // and the open premise o; besides them a leaf l and the given a.
  void SetUp() override {
    Graph::SetUp();
    auto& k = proof::proofgraph_facts().knoten;
    k.add({0, "vor", R("a"), {}, Term(), 30, 270});
    k.add({1, "r1", R("d"), {R("a")}, Term(), 40, 200});
    k.add({-1, "", R("o"), kOpen, Term(), 140, 200});
    k.add({-1, "", R("o"), kOpen, Term(), 150, 150});  // a second open node of the same relation
    k.add({2, "r2", R("g"), {R("d"), R("o")}, so::z(3), 133, 20});
    k.add({1, "r3", R("l"), {R("e")}, Term(), 240, 200});
    goal("g");
  }
  static bool del(const std::string& name) {
    const auto* n = proof::proofgraph_facts().knoten.find([&](const knoten& k) { return k.rel == R(name); });
    return proof::delnode(n->rule, n->rel, n->premises, n->x, n->y);
  }
};

TEST_F(Delete, AGivenOrAnOpenNodeIsOnlyABeep) {
  const std::vector<Place> before = places();
  test_ClearTones();
  EXPECT_TRUE(del("a"));
  EXPECT_TRUE(del("o"));
  EXPECT_EQ(places(), before);
  EXPECT_EQ(test_Tones(), (std::vector<Tone>{{1000, 100}, {1000, 100}}));
}

TEST_F(Delete, TheProvedGoalBecomesOpenInFrontAndTakesItsOpenPremisesAlong) {
  EXPECT_TRUE(del("g"));
  const auto& k = proof::proofgraph_facts().knoten;
  ASSERT_EQ(k.size(), 4u);
  EXPECT_EQ(k[0], (knoten{2, "", R("g"), kOpen, so::z(3), 133, 20}));
  EXPECT_EQ(k[1].rel, R("a"));
  EXPECT_EQ(k[2].rel, R("d"));  // justified premises stay
  EXPECT_EQ(k[3].rel, R("l"));
}

TEST_F(Delete, AUsedNodeIsResetAndALeafIsRemoved) {
  EXPECT_TRUE(del("d"));
  const auto& k = proof::proofgraph_facts().knoten;
  EXPECT_EQ(k[0], (knoten{1, "", R("d"), kOpen, Term(), 40, 200}));
  EXPECT_EQ(k.size(), 6u);
  EXPECT_TRUE(del("l"));
  EXPECT_FALSE(k.any([](const knoten& n) { return n.rel == R("l"); }));
  // A node not in the table is not deleted.
  EXPECT_FALSE(proof::delnode("r3", R("l"), {R("e")}, 240, 200));
}

TEST_F(Delete, TheLastStepIsTheFirstJustifiedNodeAndWithoutOneABeep) {
  EXPECT_TRUE(proof::del_laststep());  // d, the first node neither given nor open
  EXPECT_EQ(proof::proofgraph_facts().knoten[0], (knoten{1, "", R("d"), kOpen, Term(), 40, 200}));
  EXPECT_TRUE(proof::del_laststep());  // then g
  EXPECT_TRUE(proof::del_laststep());  // then the leaf l
  const std::vector<Place> rest = places();
  test_ClearTones();
  EXPECT_TRUE(proof::del_laststep());
  EXPECT_EQ(places(), rest);
  EXPECT_EQ(test_Tones(), (std::vector<Tone>{{1000, 100}}));
}

// ---- dragging ----------------------------------------------------------------------------

TEST_F(Graph, ADragGrabsOnTheFirstMoveOverANodeAndMovesItToThePointer) {
  auto& k = proof::proofgraph_facts().knoten;
  k.add({2, "r", R("a"), {R("b")}, Term(), 100, 200});
  k.add({0, "vor", R("b"), {}, Term(), 30, 270});
  EXPECT_FALSE(proof::mouseevent(0, "move", {105, 203}));  // no press
  EXPECT_TRUE(proof::mouseevent(0, "down", {50, 50}));     // on empty ground
  EXPECT_FALSE(proof::mouseevent(0, "down", {50, 50}));    // a second press is refused
  EXPECT_FALSE(proof::mouseevent(0, "move", {60, 60}));    // sweeping over nothing
  EXPECT_TRUE(proof::mouseevent(0, "move", {106, 203}));   // grabbed: nothing moves yet
  EXPECT_EQ(proof::drag_record()->state, 1);
  EXPECT_EQ(k[0].x, 100);
  EXPECT_TRUE(proof::mouseevent(0, "move", {150, 210}));
  EXPECT_FALSE(proof::mouseevent(0, "move", {150, 210}));  // the same place again
  EXPECT_TRUE(proof::mouseevent(0, "up", {150, 210}));
  EXPECT_FALSE(proof::drag_record());
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(k[1], (knoten{-1, "r", R("a"), {R("b")}, Term(), 150, 210}));
  EXPECT_TRUE(proof::mouseevent(0, "up", {0, 0}));  // a release with no drag
}

TEST_F(Graph, ANodeDraggedOffTheTopLeftStaysDrawnAndPlaced) {
  auto& k = proof::proofgraph_facts().knoten;
  k.add({0, "vor", R("a"), {}, Term(), 100, 100});
  proof::mouseevent(0, "down", {100, 100});
  proof::mouseevent(0, "move", {101, 100});
  EXPECT_TRUE(proof::mouseevent(0, "move", {-20, 0}));
  EXPECT_EQ(k[0].x, 1);
  EXPECT_EQ(k[0].y, 1);
  EXPECT_TRUE(proof::mouseevent(0, "move", {40, 50}));  // the same drag still moves it
  EXPECT_EQ(k[0].x, 40);
  proof::mouseevent(0, "up", {40, 50});
}

TEST_F(Graph, AMoveWithNoButtonHeldEndsAPressWhoseReleaseWentElsewhere) {
  proof::proofgraph_facts().knoten.add({0, "vor", R("a"), {}, Term(), 100, 100});
  proof::mouseevent(0, "down", {10, 10});
  EXPECT_TRUE(proof::mouseevent(0, "move", {102, 102}, false));
  EXPECT_FALSE(proof::drag_record());
  EXPECT_EQ(proof::proofgraph_facts().knoten[0].x, 100);
  EXPECT_TRUE(proof::mouseevent(0, "down", {10, 10}));  // a new press is taken
}

}  // namespace
