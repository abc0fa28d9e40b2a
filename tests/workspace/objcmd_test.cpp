// Selection order and toggling, deletion with dependants, hiding, renaming,
// angle marks and labels.
#include <gtest/gtest.h>

#include "kernel/hooks.h"
#include "platform/testhooks.h"
#include "workspace/loci.h"
#include "workspace/objcmd.h"
#include "figure_facts.h"
#include "name_parser.h"

using namespace ws1;
using strings = std::vector<std::string>;

namespace {

class ObjCmd : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all();
    install_name_parser();  // a new name must read as that name
  }
  void TearDown() override {
    clear_all();
    // The parser hook is global, so one left installed would carry over into tests that do not ask
    // for it.
    kernel_hooks().parse = {};
  }

  // A free point A with s = s(A, B), M = mp(A, B), k = k(M, A), a polygon
  // poly([A, C, D]) and an unrelated point E.
  void figure() {
    add_obj("A", so::punkt(), ao::p(10, 10));
    add_obj("B", so::punkt(), ao::p(100, 10));
    add_obj("C", so::punkt(), ao::p(10, 100));
    add_obj("D", so::punkt(), ao::p(100, 100));
    add_obj("s", so::s(so::n("A"), so::n("B")), ao::polya({10, 10, 100, 10}));
    add_obj("M", so::mp(so::n("A"), so::n("B")), ao::p(55, 10));
    // k depends on A twice, directly and through M, so deletion meets it along two paths.
    add_obj("k", so::k(so::n("M"), so::n("A")), ao::k(55, 10, 45));
    add_obj("f", so::poly({so::n("A"), so::n("C"), so::n("D")}), ao::polya({10, 10, 10, 100, 100, 100}));
    add_obj("E", so::punkt(), ao::p(300, 300));
    // Each object gets one program line keyed by its own name. The text after the equals sign is
    // only filler, as the deletion test compares keys.
    for (const char* n : {"A", "B", "C", "D", "s", "M", "k", "f", "E"}) add_step(n, std::string(n) + " = x");
  }
};

TEST_F(ObjCmd, DeletingAPointTakesEveryDependantAndTheirProgramLines) {
  figure();
  // These facts belong to M and k, not to the selected A, so their removal shows that the clean-up
  // covers dependants too.
  facts().picture.hidden.add({"M"});
  facts().picture.tpos.add({"k", 0, 0, 0, 0});
  select("A");
  delObj();
  // s, M and f name A in their definitions, and k follows through M and A, so five of the nine
  // objects go. C and D stay: f depends on them, not they on f.
  EXPECT_EQ(object_names(), (strings{"B", "C", "D", "E"}));
  strings keys;
  for (const auto& k : facts().picture.kschr) keys.push_back(k.key);
  EXPECT_EQ(keys, (strings{"B", "C", "D", "E"}));
  EXPECT_TRUE(facts().picture.hidden.empty());
  EXPECT_TRUE(facts().picture.tpos.empty());
  EXPECT_TRUE(facts().session.selected.empty());
}

TEST_F(ObjCmd, ObjectReachedAlongTwoPathsIsListedOnce) {
  add_obj("A", so::punkt(), ao::p(0, 0));
  add_obj("P", so::mp(so::n("A"), so::n("A")), ao::p(0, 0));
  add_obj("Q", so::mp(so::n("A"), so::n("P")), ao::p(0, 0));
  add_obj("R", so::mp(so::n("P"), so::n("Q")), ao::p(0, 0));
  auto all = nachfolger("A");
  // Sorting leaves the order of the result open and tests only its members. The starting name A
  // belongs to them, and R, reached through both P and Q, must not appear twice.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (strings{"A", "P", "Q", "R"}));
}

TEST_F(ObjCmd, DependencyIsFoundAtAnyDepthButNotInNumbersOrWords) {
  // A lies four levels down: sqrt, prod, l, n.
  const Term deep = so::sqrt(so::prod(so::l(so::n("A"), so::n("B")), so::z(2)));
  EXPECT_TRUE(incl("A", deep));
  EXPECT_TRUE(incl("B", so::poly({so::n("A"), so::n("B")})));
  // The 2 is a number term and punkt a word for a kind. Only names inside n terms count as
  // dependencies, or an object called 2 would seem to be used here.
  EXPECT_FALSE(incl("2", deep));
  EXPECT_FALSE(incl("punkt", so::punkt()));
  EXPECT_FALSE(incl("a", so::n("A")));  // names are case-sensitive
}

TEST_F(ObjCmd, DeletingAnAngleMarkTakesItsObjectAndTheMark) {
  add_obj("A", so::punkt(), ao::p(0, 0));
  add_obj("w", so::w(so::n("A"), so::n("A"), so::n("A")), ao::r(30));
  add_obj("x", so::prod(so::n("w"), so::z(2)), ao::r(60));
  // The prefix angle_ ties the mark to the object w. Selecting the mark therefore deletes w, and x
  // goes too because its definition uses w.
  facts().picture.angle.add({"angle_w", 50, -5, 5, 0, 0, 0});
  select("angle_w");
  delObj();
  EXPECT_EQ(object_names(), (strings{"A"}));
  EXPECT_TRUE(facts().picture.angle.empty());
}

TEST_F(ObjCmd, DeletingAnObjectByItsNameLeavesItsMarkAndAMacroLineStays) {
  add_obj("A", so::punkt(), ao::p(0, 0));
  add_obj("w", so::w(so::n("A"), so::n("A"), so::n("A")), ao::r(30));
  facts().picture.angle.add({"angle_w", 50, -5, 5, 0, 0, 0});
  // The key of this line is the macro call, and w stands only in its list of names. The line stays
  // even when that one object is gone.
  facts().picture.kschr.add({"mac(A)", "mac(A)", {"w"}});
  select("w");
  delObj();
  // Here the selection named w and not angle_w, so unlike in the test above the mark remains.
  EXPECT_EQ(facts().picture.angle.size(), 1u);
  EXPECT_EQ(facts().picture.kschr.size(), 1u);
}

TEST_F(ObjCmd, DelRemovesExactlyTheObjectsItsStepLists) {
  add_obj("A", so::punkt(), ao::p(0, 0));
  add_obj("B", so::punkt(), ao::p(1, 0));
  add_obj("m", so::g(so::n("A"), so::n("B")), ao::g(0, 0, 1, 0));
  facts().picture.kschr.add({"mac(A,B)", "mac(A,B)", {"A", "B"}});
  add_step("m", "m = g(A,B)");
  // The list nil names no object made by this step. The object to delete is then found through the
  // key P itself.
  facts().picture.kschr.add({"proc(A)", "P", {"nil"}});
  add_obj("P", so::punkt(), ao::p(5, 5));
  EXPECT_TRUE(del("mac(A,B)"));
  EXPECT_EQ(object_names(), (strings{"m", "P"}));  // m stays: del looks for no dependants
  EXPECT_TRUE(del("P"));
  EXPECT_EQ(object_names(), (strings{"m"}));
  // Of the three lines, those of the macro and of P are gone, which leaves the line of m.
  EXPECT_EQ(facts().picture.kschr.size(), 1u);
  EXPECT_FALSE(del("nothing"));
}

TEST_F(ObjCmd, HideNameTogglesAndDelhideShowsAllOrReports) {
  figure();
  select("A");
  // There is neither an object nor a mark called angle_x. hideObj still records the name, so two
  // entries are expected below.
  select("angle_x");
  hideObj();
  EXPECT_EQ(facts().picture.hidden.size(), 2u);
  EXPECT_TRUE(facts().session.selected.empty());
  select("B");
  hideName();
  select("B");
  hideName();
  // The second call takes back what the first one stored, so a repeated command shows the name
  // again.
  EXPECT_TRUE(facts().picture.namehidden.empty());
  delhide();
  EXPECT_TRUE(facts().picture.hidden.empty());
  int boxes = 0;
  test_SetModalHook([&](Win dlg) {
    ++boxes;
    test_Close(dlg);
  });
  delhide();  // nothing hidden: message 1020
  EXPECT_EQ(boxes, 1);
}

// ---- selection ------------------------------------------------------------

TEST_F(ObjCmd, CandidatesComeInTheOrderOfTheirKinds) {
  // The lines are added before the points, so points at the front of the result cannot come from
  // the stored order.
  add_obj("g1", so::gerade(), ao::g(0, 0, 1, 0));
  add_obj("h1", so::halbgerade(), ao::h(0, 0, 1, 0));
  add_obj("s1", so::s(so::n("A"), so::n("B")), ao::polya({0, 0, 50, 0}));
  add_obj("n1", so::zahl(), ao::r(3));
  add_obj("A", so::punkt(), ao::p(0, 0));
  add_obj("B", so::punkt(), ao::p(50, 0));
  add_obj("d", so::l(so::n("A"), so::n("B")), ao::r(50));
  strings order;
  for (const auto& [name, shape] : get_obj()) order.push_back(name);
  // Seven objects give fourteen candidates: g1 comes once, d three times and the other five twice.
  // A caller must therefore expect repeats. Within the points, the stored order holds: A before B.
  EXPECT_EQ(order, (strings{"A", "B", "d", "n1", "d", "s1", "h1", "g1", "h1", "s1", "n1", "A", "B", "d"}));
}

TEST_F(ObjCmd, SelectingALengthCouplesItsSegmentAndTogglingRemovesAllCopies) {
  add_obj("A", so::punkt(), ao::p(0, 0));
  add_obj("B", so::punkt(), ao::p(50, 0));
  // s runs from B to A while d measures from A to B, so the two are coupled only if the order of
  // the end points does not matter.
  add_obj("s", so::s(so::n("B"), so::n("A")), ao::polya({50, 0, 0, 0}));
  add_obj("d", so::l(so::n("A"), so::n("B")), ao::r(50));
  assert_sel("s");
  assert_sel("d");
  // Selecting d appends d and then its segment, without checking that s is selected already. That
  // is how the second copy of s arises.
  EXPECT_EQ(selected_names(), (strings{"s", "d", "s"}));
  assert_sel("s");
  // Both copies of s go at once, while d stays: the coupling works when a length is selected, not
  // when its segment is taken away.
  EXPECT_EQ(selected_names(), (strings{"d"}));
  assert_sel("d");
  EXPECT_TRUE(selected_names().empty());
}

// ---- renaming ---------------------------------------------------------------

TEST_F(ObjCmd, RenameCarriesTheNameIntoDefinitionsLinesMarksAndKeyedFacts) {
  add_obj("A", so::punkt(), ao::p(0, 0));
  add_obj("B", so::punkt(), ao::p(50, 0));
  add_obj("s", so::s(so::n("A"), so::n("B")), ao::polya({0, 0, 50, 0}));
  add_obj("r", so::sqrt(so::l(so::n("A"), so::n("B"))), ao::r(7));
  add_step("A", "A = punkt");
  add_step("s", "s = s(A, B)");
  facts().picture.kschr.add({"mac(A,B)", "mac(A,B)", {"A", "B"}});
  facts().picture.kschr.add({"proc(A)", "A", {"nil"}});
  facts().picture.angle.add({"angle_A", 60, 1, 2, 3, 4, 9});
  facts().picture.angle.add({"angle_z", 50, 0, 0, 0, 0, 0});
  facts().picture.hidden.add({"A"});
  facts().picture.objpen.add({"A", Pen{3, 1, 255}});
  // The name also hides behind prefixes such as Le_ and angle_. Facts with such keys must be
  // renamed too, or they would lose their object.
  facts().picture.tpos.add({"Le_A", 1, 2, 3, 4});
  facts().picture.namehidden.add({"angle_A"});
  // The driver of a locus is kept outside the picture. If a rename missed it, the next run would
  // look for a point A that no longer exists.
  loci_facts().namelist.set({{"s", "A"}});
  ASSERT_EQ(renobj("A", "P"), RenameAnswer::done);
  EXPECT_EQ(object_names(), (strings{"P", "B", "s", "r"}));
  EXPECT_EQ(find("s")->def, so::s(so::n("P"), so::n("B")));
  EXPECT_EQ(find("r")->def, so::sqrt(so::l(so::n("P"), so::n("B"))));
  const auto& k = facts().picture.kschr;
  // Lines are written anew and not patched, which is why the blanks of "A = punkt" are gone.
  EXPECT_EQ(k[0], (fact::kschr{"P=punkt", "P", {"P"}}));
  EXPECT_EQ(k[1], (fact::kschr{"s=s(P,B)", "s", {"s"}}));
  EXPECT_EQ(k[2], (fact::kschr{"mac(P,B)", "mac(P,B)", {"P", "B"}}));
  // The key follows the new name, but the list stays nil, since it holds no object name to
  // replace.
  EXPECT_EQ(k[3], (fact::kschr{"proc(P)", "P", {"nil"}}));
  // The renamed mark moves to the end: angle_A was added at index 0 and is now at 1, behind
  // angle_z. Its numbers are unchanged.
  EXPECT_EQ(facts().picture.angle[1], (fact::angle{"angle_P", 60, 1, 2, 3, 4, 9}));
  EXPECT_EQ(facts().picture.hidden[0].name, "P");
  EXPECT_EQ(facts().picture.objpen[0].name, "P");
  EXPECT_EQ(facts().picture.tpos[0].name, "Le_P");
  EXPECT_EQ(facts().picture.namehidden[0].name, "angle_P");
  EXPECT_EQ(loci_facts().namelist.get()->names, (strings{"s", "P"}));
}

TEST_F(ObjCmd, RenameRefusesTakenUnreadableAndNumeralNames) {
  add_obj("A", so::punkt(), ao::p(0, 0));
  add_obj("B", so::punkt(), ao::p(50, 0));
  int boxes = 0;
  // The hook refers to the local counter, so no dialog may open once the test body has returned.
  test_SetModalHook([&](Win dlg) {
    ++boxes;
    test_Close(dlg);
  });
  struct Case {
    const char* answer;
    RenameAnswer result;
    int boxes;
  };
  // An empty answer asks again without a box; the others each bring one. The object's own name A
  // is refused like the taken name B.
  const Case cases[] = {
      {"", RenameAnswer::again, 0},   {"B", RenameAnswer::again, 1},     {"A", RenameAnswer::again, 1},
      {"7", RenameAnswer::again, 1},  {"1.5", RenameAnswer::again, 1},   {"A B", RenameAnswer::again, 1},
      {"A+", RenameAnswer::again, 1}, {"+", RenameAnswer::again, 1},
  };
  for (const auto& c : cases) {
    boxes = 0;
    EXPECT_EQ(renobj("A", c.answer), c.result) << c.answer;
    EXPECT_EQ(boxes, c.boxes) << c.answer;
  }
  EXPECT_EQ(object_names(), (strings{"A", "B"}));
  // A point's name begins with a capital letter, as its program line needs.
  boxes = 0;
  // The name a is free and no numeral, so this refusal comes from the rule for points alone.
  EXPECT_EQ(renobj("A", "a"), RenameAnswer::again);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(object_names(), (strings{"A", "B"}));
  EXPECT_EQ(renobj("A", "C"), RenameAnswer::done);
  EXPECT_EQ(object_names(), (strings{"C", "B"}));
}

TEST_F(ObjCmd, RenameEscCancelsOnlyThatName) {
  add_obj("A", so::punkt(), ao::p(0, 0));
  select("A");
  select("B");
  // The word esc is an answer of its own and not a new name. It reports done, takes A out of the
  // selection and leaves the object as it was.
  EXPECT_EQ(renobj("A", "esc"), RenameAnswer::done);
  EXPECT_EQ(selected_names(), (strings{"B"}));
  EXPECT_EQ(object_names(), (strings{"A"}));
}

TEST_F(ObjCmd, RenamingAMarkNameChangesNoNameButRebuildsLines) {
  add_obj("A", so::punkt(), ao::p(0, 0));
  add_step("A", "A = punkt");
  facts().picture.angle.add({"angle_w", 50, 0, 0, 0, 0, 0});
  // The answer is done although q is used nowhere. The lines are still rebuilt, which shows in the
  // blanks missing below.
  EXPECT_EQ(renobj("angle_w", "q"), RenameAnswer::done);
  EXPECT_EQ(facts().picture.angle[0].key, "angle_w");
  EXPECT_EQ(facts().picture.kschr[0].line, "A=punkt");
}

// ---- angle marks and labels ------------------------------------------------------

TEST_F(ObjCmd, MarkRadiusAndTextMoveWithoutLimits) {
  facts().picture.angle.add({"angle_w", 50, -5, 5, 0, 0, 0});
  for (int i = 0; i < 3; ++i) changerad("angle_w", k_pgup);
  EXPECT_EQ(facts().picture.angle[0].radius, 56);
  for (int i = 0; i < 29; ++i) changerad("angle_w", k_pgdn);
  // One key press changes the radius by 2: 50 + 3 * 2 = 56, then 56 - 29 * 2 = -2. Zero is no
  // lower bound.
  EXPECT_EQ(facts().picture.angle[0].radius, -2);
  changearctext("angle_w", k_right);
  changearctext("angle_w", k_right);
  changearctext("angle_w", k_up);
  // Right adds 1 to a and up takes 1 from b: -5 + 2 = -3 and 5 - 1 = 4.
  EXPECT_EQ(facts().picture.angle[0].a, -3);
  EXPECT_EQ(facts().picture.angle[0].b, 4);
  // A key that does not change the radius gives false, and so does a mark that does not exist.
  EXPECT_FALSE(changerad("angle_w", k_up));
  EXPECT_FALSE(changearctext("angle_v", k_up));
}

TEST_F(ObjCmd, MovenameMovesOnlyTheFirstSelectedLabel) {
  facts().picture.tpos.add({"k", 0.5, 0.5, 0, 0});
  facts().picture.tpos.add({"P", 0, 0, 0, 0});
  // X has no label and is passed over. P is then the first selected name with one, although k
  // stands before it in the store.
  select("X");
  select("P");
  select("k");
  EXPECT_TRUE(movename(k_up));
  EXPECT_TRUE(movename(k_left));
  const fact::tpos& p = facts().picture.tpos[1];
  EXPECT_EQ(p.name, "P");
  // Left takes 3 from c and up adds 3 to d. Up thus raises the value here, while for the text of
  // an angle mark it lowers it.
  EXPECT_EQ(p.c, -3.0);
  EXPECT_EQ(p.d, 3.0);
  EXPECT_EQ(facts().picture.tpos[0].d, 0.0);
  facts().session.selected.clear();
  select("X");
  EXPECT_FALSE(movename(k_up));
}

}  // namespace
