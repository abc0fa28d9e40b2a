#include <gtest/gtest.h>

#include "dialog_answers.h"
#include "language_facts.h"
#include "kernel/hooks.h"
#include "kernel/objtable.h"

namespace {

using namespace so;

class ObjTable : public ::testing::Test {
 protected:
  void SetUp() override {
    k1_reset_facts();
    k1_mess("n", 1104, {"%1"}, "used %1");
    k1_mess("n", 1105, {"%1"}, "point %1");
    k1_mess("n", 1106, {"%1"}, "small %1");
    k1_mess("n", 1110, {"%1"}, "given %1");
    facts().picture.obj.add(fact::obj{"A", punkt(), ao::p(1, 2)});
    facts().picture.zeile.add(fact::zeile{0, "vor", kgr(s(n("A"), n("B")), s(n("C"), n("D"))), {}, nil(), n("G")});
  }
  // erlaubt, and the one message it showed ("" for none).
  std::pair<bool, std::string> ask(const Term& letter_case, const std::string& name) {
    K1Dialogs d;
    d.answer(K1Dialogs::press("OK"));
    bool ok = erlaubt(letter_case, name);
    EXPECT_TRUE(d.unanswered().empty());
    if (d.shown.empty()) return {ok, ""};
    EXPECT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].title, "");
    return {ok, d.shown[0].texts.empty() ? "?" : d.shown[0].texts.back()};
  }
};

TEST_F(ObjTable, NameRules) {
  struct Case {
    Term letter_case;
    const char* name;
    bool ok;
    const char* message;
  };
  const Case cases[] = {
      {gross(), "esc", true, ""},
      {klein(), "esc", true, ""},
      {gross(), "B", true, ""},
      {gross(), "Z9_x\xC3\xA4", true, ""},
      {gross(), "b", false, "point b"},
      {gross(), "1", false, "point 1"},
      {gross(), "\xC3\x84", false, "point \xC3\x84"},
      {gross(), "", false, "point "},
      {klein(), "a", true, ""},
      {klein(), "g2", true, ""},
      {klein(), "B", false, "small B"},
      {klein(), "", false, "small "},
      // The used-name test comes before the letter case.
      {klein(), "A", false, "used A"},
      {gross(), "A", false, "used A"},
      {gross(), "G", false, "given G"},
      {punkt(), "B", false, ""},
  };
  for (const Case& c : cases) {
    auto [ok, message] = ask(c.letter_case, c.name);
    EXPECT_EQ(ok, c.ok) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
  }
  // "esc" is accepted even when an object has that name.
  facts().picture.obj.add(fact::obj{"esc", punkt(), ao::p(0, 0)});
  EXPECT_EQ(ask(gross(), "esc"), (std::pair<bool, std::string>{true, ""}));
}

TEST_F(ObjTable, PseudoNames) {
  EXPECT_EQ(genpsna(), "1");
  EXPECT_EQ(genpsna(), "2");
  facts().picture.pseudoname.set(fact::pseudoname{7});
  EXPECT_EQ(genpsna(), "8");
  EXPECT_EQ(facts().picture.pseudoname.get()->n, 8);
  // A counter at its end starts again, past the pseudo names in use.
  facts().picture.obj.add(fact::obj{"1", s(n("A"), n("B")), ao::polya({0, 0, 1, 1})});
  facts().picture.pseudoname.set(fact::pseudoname{2147483647});
  EXPECT_EQ(genpsna(), "2");
}

TEST_F(ObjTable, ListsAreAppendedInOrder) {
  assertObj({});
  assertProg({});
  EXPECT_EQ(facts().picture.obj.size(), 1u);
  EXPECT_TRUE(facts().picture.kschr.empty());
  assertObj({Term::compound(at::obj, {Term::string("B"), punkt(), ao::p(3, 4)}),
             Term::compound(at::obj, {Term::string("g"), g(n("A"), n("B")), ao::g(1, 2, 2, 2)})});
  ASSERT_EQ(facts().picture.obj.size(), 3u);
  EXPECT_EQ(facts().picture.obj[1].name, "B");
  EXPECT_EQ(facts().picture.obj[2], (fact::obj{"g", g(n("A"), n("B")), ao::g(1, 2, 2, 2)}));
  assertProg({Term::compound(at::kschr, {Term::string("B = p"), Term::string("B"), Term::list({Term::string("B")})}),
              Term::compound(at::kschr, {Term::string("g = g(A,B)"), Term::string("g"), Term::list({})})});
  ASSERT_EQ(facts().picture.kschr.size(), 2u);
  EXPECT_EQ(facts().picture.kschr[0], (fact::kschr{"B = p", "B", {"B"}}));
  EXPECT_EQ(facts().picture.kschr[1].line, "g = g(A,B)");
}

// A new object enters the table, its step the program, and the running
// dialogue and the program window hear of it in that order; replayed objects
// take the place of their earlier run.
TEST_F(ObjTable, NewObjectsEnterWithTheirStep) {
  std::vector<std::string> heard;
  kernel_hooks().add_list = [&](const Term& t, const std::string& name) {
    EXPECT_EQ(t, n(name));
    EXPECT_TRUE(facts().picture.obj.any([&](const fact::obj& o) { return o.name == name; })) << "stored first";
    heard.push_back("picked " + name);
  };
  kernel_hooks().prog_addLine = [&](const std::string& line) { heard.push_back("line " + line); };
  auto& pic = facts().picture;
  const Term gAB = g(n("A"), n("B"));

  add_object({"B", punkt(), ao::p(3, 4), "B = punkt"}, {.draw = false, .program_window = true, .picked = true});
  add_object({"g", gAB, ao::g(1, 2, 2, 2)}, {.draw = false, .program_window = true});
  add_object({"p", so::s(n("A"), n("B")), ao::polya({1, 2, 3, 4}), "p = prz(A,B)", {"nil"}}, {.draw = false});
  EXPECT_EQ(heard, (std::vector<std::string>{"picked B", "line B = punkt"})) << "no line, no step, nothing to hear";
  ASSERT_EQ(pic.obj.size(), 4u);
  EXPECT_EQ(pic.obj[1], (fact::obj{"B", punkt(), ao::p(3, 4)}));
  EXPECT_EQ(pic.obj[2].name, "g");
  EXPECT_EQ(pic.kschr.all(), (std::vector<fact::kschr>{{"B = punkt", "B", {"B"}}, {"p = prz(A,B)", "p", {"nil"}}}));

  // Replayed: the same name and definition goes and comes back last; its
  // step is recorded once. A new name gets its step.
  add_object({"g", gAB, ao::g(5, 5, 1, 0), "g = g(A,B)"}, {.draw = false, .replayed = true});
  add_object({"g", gAB, ao::g(6, 6, 1, 0), "g = g(A,B)"}, {.draw = false, .replayed = true});
  add_object({"B", punkt(), ao::p(7, 7), "B = punkt"}, {.draw = false, .replayed = true});
  ASSERT_EQ(pic.obj.size(), 4u);
  EXPECT_EQ(pic.obj[2], (fact::obj{"g", gAB, ao::g(6, 6, 1, 0)}));
  EXPECT_EQ(pic.obj[3], (fact::obj{"B", punkt(), ao::p(7, 7)}));
  EXPECT_EQ(pic.kschr.size(), 3u);
  EXPECT_EQ(pic.kschr[2], (fact::kschr{"g = g(A,B)", "g", {"g"}}));

  // A trace point stands before everything; a step of its own goes to the
  // program window when asked.
  add_object({"9", punkt(), ao::p(0, 0)}, {.draw = false, .at_front = true});
  EXPECT_EQ(pic.obj[0].name, "9");
  heard.clear();
  add_step("mac(A,B)", "mac(A,B)", {"C", "d"}, true);
  EXPECT_EQ(pic.kschr[3], (fact::kschr{"mac(A,B)", "mac(A,B)", {"C", "d"}}));
  EXPECT_EQ(heard, (std::vector<std::string>{"line mac(A,B)"}));
  EXPECT_EQ(last_object()->name, "B");
  pic.obj.clear();
  EXPECT_FALSE(last_object());
  kernel_hooks() = KernelHooks{};
}

}  // namespace
