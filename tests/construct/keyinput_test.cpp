// Typed program lines, the picking dialogue through the real handlers, and
// program edits that rebuild the construction.
#include <gtest/gtest.h>

#include <cmath>

#include "construct/keyinput.h"
#include "construct/names.h"
#include "shell/commands.h"
#include "typed_windows.h"

namespace {

Term N(const char* s) { return so::n(s); }

using S = std::vector<std::string>;

TEST(TyLines, SplittingAndComparing) {
  EXPECT_EQ(string_prog(""), S{});
  EXPECT_EQ(string_prog("\nA = punkt\n\n"), S{"A = punkt"});
  EXPECT_EQ(string_prog("a\n  \nb\n"), (S{"a", "b"}));
  EXPECT_TRUE(idprog({"A=punkt"}, {"A = punkt"}));
  EXPECT_FALSE(idprog({"a = g(A,B)"}, {"a = g(A,b)"}));
  EXPECT_FALSE(idprog({"a"}, {"a", "b"}));
  std::string name;
  S rest;
  ASSERT_TRUE(zerlege({"A", "'", "=", "g", "(", "B", ")"}, name, rest));
  EXPECT_EQ(name, "A'");
  EXPECT_EQ(rest, (S{"g", "(", "B", ")"}));
  ASSERT_TRUE(zerlege({"=", "x"}, name, rest));
  EXPECT_EQ(name, "");
  EXPECT_FALSE(zerlege({"g", "(", "A", ")"}, name, rest));
  EXPECT_EQ(grkl(so::mp(N("A"), N("B"))), so::gross());
  EXPECT_EQ(grkl(so::g(N("A"), N("B"))), so::klein());
  EXPECT_EQ(grkl(N("b")), so::klein());
}

TEST(TyKinds, KindsOfTheNamesOfATerm) {
  struct Case {
    Term term;
    std::optional<KindsNames> kn;
  };
  using KN = KindsNames;
  const Case cases[] = {
      {so::g(N("A"), N("B")), KN{{"punkt", "punkt"}, {"A", "B"}}},
      {so::g(N("A"), N("A")), std::nullopt},
      {so::w(N("A"), N("B"), N("A")), std::nullopt},
      {so::g(so::mp(N("A"), N("B")), so::mp(N("A"), N("B"))), std::nullopt},
      {so::ortho(N("P"), N("P")), KN{{"punkt", "gerade"}, {"P", "P"}}},
      {so::fasskr(N("A"), N("B"), N("A")), KN{{"punkt", "punkt", "zahl"}, {"A", "B", "A"}}},
      {so::kr(N("M"), so::z(3)), KN{{"punkt"}, {"M"}}},
      {so::pt(so::h(N("A"), N("B")), so::z(3)), KN{{"punkt", "punkt"}, {"A", "B"}}},
      {so::schnp(so::g(N("A"), N("B")), so::k(N("M"), N("A"))),
       KN{{"punkt", "punkt", "punkt", "punkt"}, {"A", "B", "M", "A"}}},
      {so::sum(N("a"), so::l(N("a"), N("B"))), KN{{"zahl", "punkt", "punkt"}, {"a", "a", "B"}}},
      {so::poly({N("A"), N("B")}), KN{{"punkt", "punkt"}, {"A", "B"}}},
      {so::poly({N("A"), so::mp(N("B"), N("C"))}), std::nullopt},
      {so::z(2), KN{}},
      {so::sqrt(so::z(2)), KN{}},
      {N("A"), std::nullopt},
      {so::g(N("A"), so::punkt()), std::nullopt},
      {so::g(N("A"), so::punktauf(N("k"))), std::nullopt},
  };
  for (const Case& c : cases) {
    auto got = type_var(c.term);
    ASSERT_EQ(got.has_value(), c.kn.has_value()) << c.term.debug();
    if (got) {
      EXPECT_EQ(got->kinds, c.kn->kinds) << c.term.debug();
      EXPECT_EQ(got->names, c.kn->names) << c.term.debug();
    }
  }
  auto red = redlist(KindsNames{{"punkt", "gerade", "punkt"}, {"A", "g", "A"}});
  EXPECT_EQ(red->kinds, (S{"gerade", "punkt"}));
  EXPECT_EQ(red->names, (S{"g", "A"}));
  EXPECT_EQ(*convert({N("A"), so::klein(), so::zahl()}), (S{"A", "klein", "zahl"}));
  EXPECT_FALSE(convert({so::z(1)}));
  EXPECT_FALSE(conv(so::punktauf(N("c"))));
}

class TyTyped : public TyWindows {};

TEST_F(TyTyped, NamesThatCannotBeReadBackAreRefused) {
  for (const char* ok : {"A", "A'", "b1", "sqrt", "g"}) EXPECT_TRUE(name_reads_back(ok)) << ok;
  for (const char* bad : {"f(x)", "A B", "nan", "line", "1", "", "A,B"}) EXPECT_FALSE(name_reads_back(bad)) << bad;
  EXPECT_TRUE(erlaubt_new_name(so::gross(), "esc"));  // the cancel answer of the name questions
  EXPECT_FALSE(erlaubt_new_name(so::klein(), "f(x)"));
  EXPECT_TRUE(showed(1106, {N("f(x)")}));
}

TEST_F(TyTyped, RefusedLinesShowTheirMessageAndAreMarked) {
  point("A", 100, 100);
  point("B", 200, 100);
  facts().picture.obj.add(fact::obj{"b", so::zahl(), ao::r(2)});
  facts().picture.kschr.add(fact::kschr{"b = number", "b", {"b"}});
  struct Case {
    const char* line;
    int message;  // 0: marked without a message
    std::vector<Term> objects;
  };
  const Case cases[] = {
      {"A = mp(A, B)", 1111, {N("A")}},
      {"A = mp(A', B)", 1111, {N("A")}},
      {"a = b", 1109, {N("b")}},
      {"= line(A, B)", 1106, {N("")}},
      {"M = line(A, B)", 1106, {N("M")}},
      {"m = midpoint(A, B)", 1105, {N("m")}},
      {"A = midpoint(A, B)", 1111, {N("A")}},
      {"B = point", 1104, {N("B")}},
      {"f(x) = line(A, B)", 1106, {N("f(x)")}},
      {"esc = line(A, B)", 1106, {N("esc")}},
      {"line(A, B)", 0, {}},
      {"M = mp(A, B)", 1113, {N("mp")}},  // the word of the other language
      {"M = midpoint(A, B) + ortho(A, B)", 1113, {N("ortho")}},
      {"a = line(A, Q)", 1302, {N("Q")}},  // quick mode off: the evaluator refuses Q
  };
  facts().session.quickmodus.lower();
  for (const Case& c : cases) {
    shown.clear();
    std::string text = "A = point\nB = point\nb = number\n" + std::string(c.line) + "\n";
    std::size_t objects = facts().picture.obj.size();
    EXPECT_TRUE(enter(text)) << c.line;
    if (c.message) EXPECT_TRUE(showed(c.message, c.objects)) << c.line;
    else EXPECT_TRUE(shown.empty()) << c.line << ": " << (shown.empty() ? "" : shown[0]);
    EXPECT_EQ(selected(), c.line);
    EXPECT_EQ(facts().picture.obj.size(), objects) << c.line;
  }
}

TEST_F(TyTyped, ANewLastLineIsBuiltWithItsLineAsTyped) {
  point("A", 100, 100);
  point("B", 200, 100);
  facts().session.quickmodus.lower();
  ASSERT_TRUE(enter("A = point\nB = point\nM=midpoint(A,B)\n"));
  const fact::obj* m = obj("M");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->def, so::mp(N("A"), N("B")));
  EXPECT_EQ(m->val, ao::p(150, 100));
  EXPECT_EQ(steps().back(), "M=midpoint(A,B)");
  EXPECT_TRUE(facts().session.task_changed.on());
  // Unchanged text: nothing happens, nothing is shown.
  shown.clear();
  EXPECT_TRUE(enter("A = point\nB=point\n\nM = midpoint ( A , B )\n"));
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(facts().picture.obj.size(), 3u);
  // An unnamed segment gets the next pseudo name; a repeated unit is refused.
  ASSERT_TRUE(enter("A = point\nB = point\nM=midpoint(A,B)\nsegment(A,B)\n"));
  ASSERT_TRUE(obj("1"));
  EXPECT_EQ(obj("1")->def, so::s(N("A"), N("B")));
  ASSERT_TRUE(enter(edit_GetText(prog) + "unit(A,B,5)\n"));
  EXPECT_TRUE(obj("2"));
  shown.clear();
  ASSERT_TRUE(enter(edit_GetText(prog) + "unit(A,B,3)\n"));
  EXPECT_TRUE(showed(8006));
  EXPECT_FALSE(obj("3"));
}

TEST_F(TyTyped, IntersectionsAndTheirRepetition) {
  point("A", 100, 100);
  point("B", 300, 100);
  point("C", 200, 0);
  point("D", 200, 300);
  facts().session.quickmodus.lower();
  std::string text = "A = point\nB = point\nC = point\nD = point\n";
  ASSERT_TRUE(enter(text += "g = line(A,B)\n"));
  ASSERT_TRUE(enter(text += "h = line(C,D)\n"));
  ASSERT_TRUE(enter(text += "S = g & h\n"));
  ASSERT_TRUE(obj("S"));
  EXPECT_EQ(obj("S")->val, ao::p(200, 100));
  shown.clear();
  ASSERT_TRUE(enter(text + "T = g & h\n"));
  EXPECT_TRUE(showed(1108, {N("g"), N("h")}));
  EXPECT_FALSE(obj("T"));
  // The other order is another intersection; parallel lines have none.
  ASSERT_TRUE(enter(text += "T = h & g\n"));
  EXPECT_TRUE(obj("T"));
  ASSERT_TRUE(enter(text += "p = parallel(C, g)\n"));
  shown.clear();
  ASSERT_TRUE(enter(text + "U = g & p\n"));
  EXPECT_TRUE(showed(1304, {N("g"), N("p")}));
  EXPECT_FALSE(obj("U"));
}

TEST_F(TyTyped, AFreePointIsPlacedByAClickBelowTheStrip) {
  ASSERT_TRUE(enter("A = point\n"));
  EXPECT_FALSE(obj("A"));
  // The strip, and a click when nothing is asked for, are refused.
  EXPECT_FALSE(click(50, 10));
  EXPECT_TRUE(click(120, 80));
  ASSERT_TRUE(obj("A"));
  EXPECT_EQ(obj("A")->val, ao::p(120, 80));
  EXPECT_EQ(steps(), S{"A = point"});
  EXPECT_TRUE(pick::dialogue().empty());
  // The drawing window has its own handler back.
  own_events.clear();
  click(10, 10);
  EXPECT_EQ(own_events, std::vector<int>{e_mousedown});
}

TEST_F(TyTyped, QuickModeAsksForTheMissingNames) {
  // h = line(A, B) with A and B new: two clicks, then h is built.
  ASSERT_TRUE(enter("h = line(A,B)\n"));
  EXPECT_TRUE(click(100, 100));
  EXPECT_TRUE(click(200, 150));
  ASSERT_TRUE(obj("h"));
  EXPECT_EQ(steps(), (S{"A = point", "B = point", "h = line(A,B)"}));
  EXPECT_EQ(string_prog(edit_GetText(prog)), steps());
  // A new number by its question; the answer 2.5 with blanks.
  answers.push_back(" 2.5 ");
  ASSERT_TRUE(enter(edit_GetText(prog) + "c = circle_r(A, r)\n"));
  ASSERT_TRUE(obj("r"));
  EXPECT_EQ(obj("r")->val, ao::r(2.5));
  ASSERT_TRUE(obj("c"));
  // A decimal comma is no answer: the step fails and nothing is built.
  answers.push_back("2,5");
  ASSERT_FALSE(enter(edit_GetText(prog) + "d = circle_r(A, s)\n") && obj("d"));
  EXPECT_FALSE(obj("s"));
  // A name of another kind where a number is asked for is refused.
  shown.clear();
  std::string text;
  for (const auto& l : steps()) text += l + "\n";
  enter(text + "e = circle_r(A, h)\n");
  EXPECT_TRUE(showed(1104, {N("h")}));
  EXPECT_FALSE(obj("e"));
}

TEST_F(TyTyped, TwoClickObjectsAndCancelling) {
  ASSERT_TRUE(enter("k = circle\n"));
  EXPECT_TRUE(click(100, 100));
  EXPECT_FALSE(click(100, 100));  // zero radius: refused, the first click stays
  EXPECT_TRUE(click(200, 200));
  ASSERT_TRUE(obj("k"));
  double r = 0;
  ASSERT_TRUE(obj("k")->val.is(at::k));
  ASSERT_TRUE(ao::match_r(ao::r(std::sqrt(20000.0)), r));
  ASSERT_TRUE(enter(edit_GetText(prog) + "h = ray\n"));
  EXPECT_TRUE(click(100, 100));
  EXPECT_FALSE(click(100, 100));  // no direction: refused, the first click stays
  EXPECT_FALSE(obj("h"));
  EXPECT_TRUE(click(200, 150));
  EXPECT_EQ(obj("h")->val, ao::h(ao::p(100, 100), ao::v(100, 50)));
  ASSERT_TRUE(enter(edit_GetText(prog) + "g = line\n"));
  EXPECT_TRUE(click(100, 100));
  EXPECT_FALSE(click(100, 100));
  EXPECT_FALSE(obj("g"));
  EXPECT_TRUE(click(200, 150));
  EXPECT_EQ(obj("g")->val, ao::g(ao::p(100, 100), ao::v(-100, -50)));
  // A right click ends the dialogue: the points made so far stay, the typed step does not.
  ASSERT_TRUE(enter(edit_GetText(prog) + "m = line(P, Q)\n"));
  EXPECT_TRUE(click(300, 300));
  EXPECT_TRUE(click(5, 5, mouse_right));
  EXPECT_TRUE(obj("P"));
  EXPECT_FALSE(obj("Q"));
  EXPECT_FALSE(obj("m"));
  EXPECT_EQ(string_prog(edit_GetText(prog)), steps());
}

TEST_F(TyTyped, APointOnAFigure) {
  point("M", 200, 200);
  facts().picture.obj.add(fact::obj{"c", so::kr(N("M"), so::z(2)), ao::k(200, 200, 52)});
  facts().picture.kschr.add(fact::kschr{"c = circle_r(M, 2)", "c", {"c"}});
  ASSERT_TRUE(enter("M = point\nc = circle_r(M, 2)\nP = on(c)\n"));
  EXPECT_FALSE(click(200 + 52 + 10, 200));  // 10 units away
  EXPECT_TRUE(click(200 + 52 + 9, 200));
  ASSERT_TRUE(obj("P"));
  EXPECT_EQ(obj("P")->def, so::punktauf(N("c")));
  EXPECT_EQ(obj("P")->val, ao::p(252, 200));
}

TEST_F(TyTyped, EditsRebuildTheConstruction) {
  point("A", 100, 100);
  point("B", 200, 100);
  facts().session.quickmodus.lower();
  ASSERT_TRUE(enter("A = point\nB = point\nM = midpoint(A,B)\n"));
  // A changed line rebuilds everything; the objects wait for the replay.
  int replays = 0;
  shell::add_command(1041, [&] {
    ++replays;
    return true;
  });
  shown.clear();
  ASSERT_TRUE(enter("A = point\nB = point\nM = midpoint(B,A)\nsegment(A,B)\n x = length(A,B)\n"));
  EXPECT_TRUE(showed(1206));
  EXPECT_EQ(replays, 1);
  ASSERT_TRUE(obj("M"));
  EXPECT_EQ(obj("M")->def, so::mp(N("B"), N("A")));
  EXPECT_EQ(obj("M")->val, so::nil());
  EXPECT_EQ(obj("1")->def, so::s(N("A"), N("B")));
  EXPECT_EQ(steps(), (S{"A = point", "B = point", "M = midpoint(B,A)", "segment(A,B)", "x = length(A,B)"}));
  // The window shows the stored lines, so the next new line is only added.
  EXPECT_EQ(string_prog(edit_GetText(prog)), steps());
  // A faulty third line is marked and leaves the construction as it was; no replay.
  const std::vector<std::string> rebuilt = steps();
  ASSERT_TRUE(enter("A = point\nB = point\nQ = nothing(A)\nM = midpoint(A,B)\n"));
  EXPECT_EQ(selected(), "Q = nothing(A)");
  EXPECT_EQ(steps(), rebuilt);
  EXPECT_EQ(facts().picture.obj.size(), 5u);
  EXPECT_EQ(replays, 1);
  EXPECT_FALSE(stop());
  // In the construction tutor such an edit is refused.
  facts().config.sys.set({"zivcon"});
  facts().picture.clear();
  point("A", 100, 100);
  point("B", 200, 100);
  shown.clear();
  ASSERT_TRUE(enter("B = point\nA = point\n"));
  EXPECT_TRUE(showed(1205));
  EXPECT_EQ(facts().picture.obj.size(), 2u);
  shell::remove_command(1041);
}

}  // namespace

namespace {

// After the program window is filled again from the steps it shows each
// step's line as the program writes it, which for a decimal number with the
// decimal comma on is not the line that was typed. Both forms of a line stand
// for its step: a new last line is only added. A line really edited is still
// an edit, with the comma on and off.
TEST_F(TyTyped, ATypedDecimalNumberIsTheSameStepAsTypedAndAsShown) {
  struct Case {
    const char* typed;
    int comma;
    const char* shown;   // the step's line in the window filled again
    const char* edited;  // the same line with a number changed
  };
  const Case cases[] = {
      {"k = circle_r(A,5.5)", 1, "k = circle_r(A, 5,5)", "k = circle_r(A, 6,5)"},
      {"k = circle_r(A,5.5)", 0, "k = circle_r(A,5.5)", "k = circle_r(A,6.5)"},
      {"x = 1.5 + 2.25", 1, "x = 1,5+2,25", "x = 1,5+2,75"},
      {"x = 1.5 + 2.25", 0, "x = 1.5+2.25", "x = 1.5+2.75"},
      {"x = -0.5", 1, "x = -0,5", "x = -0,6"},
      {"x = 2.5 - -0.5", 1, "x = 2,5--0,5", "x = 2,5--0,6"},
  };
  facts().session.quickmodus.lower();
  int replays = 0;
  shell::add_command(1041, [&] {
    ++replays;
    return true;
  });
  const std::string next = "m = circle_r(A,2)";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.comma ? " with" : " without") + " the decimal comma");
    const std::string typed = c.typed, shown_line = c.shown;
    facts().picture.clear();
    facts().config.checkbstate.remove_all([](const fact::checkbstate& f) { return f.name == "comma"; });
    facts().config.checkbstate.add({"comma", c.comma});
    point("A", 100, 100);
    ASSERT_TRUE(enter("A = point\n" + typed + "\n"));
    ASSERT_EQ(steps(), (S{"A = point", typed}));
    const Term def = facts().picture.obj.all().back().def;
    prog_update();
    ASSERT_EQ(edit_GetText(prog), "A = point\n" + shown_line + "\n");
    // Enter on the text as shown, and a new last line below it.
    shown.clear();
    ASSERT_TRUE(enter(edit_GetText(prog)));
    ASSERT_TRUE(enter(edit_GetText(prog) + next + "\n"));
    EXPECT_TRUE(shown.empty()) << shown.front();
    EXPECT_EQ(replays, 0);
    EXPECT_EQ(obj("A")->val, ao::p(100, 100));
    EXPECT_EQ(steps(), (S{"A = point", typed, next}));
    // The text as typed is unchanged too.
    ASSERT_TRUE(enter("A = point\n" + typed + "\n" + next + "\n"));
    EXPECT_TRUE(shown.empty()) << shown.front();
    // A number changed is an edit: the construction is rebuilt.
    ASSERT_TRUE(enter("A = point\n" + std::string(c.edited) + "\n" + next + "\n"));
    EXPECT_TRUE(showed(1206));
    EXPECT_EQ(replays, 1);
    ASSERT_EQ(facts().picture.obj.size(), 3u);
    EXPECT_EQ(obj("A")->val, so::nil());
    EXPECT_NE(facts().picture.obj.all()[1].def, def);
    replays = 0;
  }
  shell::remove_command(1041);
}

// The window keeps its text when the decimal comma is switched: the step's
// line shown with the comma before the switch is still the step, either way.
TEST_F(TyTyped, AStepShownBeforeTheDecimalCommaWasSwitchedIsTheSameStep) {
  const struct {
    int before, after;
    const char* shown;
  } cases[] = {{1, 0, "k = circle_r(A, 5,5)"}, {0, 1, "k = circle_r(A,5.5)"}};
  facts().session.quickmodus.lower();
  int replays = 0;
  shell::add_command(1041, [&] {
    ++replays;
    return true;
  });
  const auto set_comma = [](int state) {
    facts().config.checkbstate.remove_all([](const fact::checkbstate& f) { return f.name == "comma"; });
    facts().config.checkbstate.add({"comma", state});
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    facts().picture.clear();
    set_comma(c.before);
    point("A", 100, 100);
    ASSERT_TRUE(enter("A = point\nk = circle_r(A,5.5)\n"));
    prog_update();
    ASSERT_EQ(edit_GetText(prog), "A = point\n" + std::string(c.shown) + "\n");
    set_comma(c.after);
    const auto settings = facts().config.checkbstate.all();
    shown.clear();
    ASSERT_TRUE(enter(edit_GetText(prog) + "m = circle_r(A,2)\n"));
    EXPECT_TRUE(shown.empty()) << shown.front();
    EXPECT_EQ(replays, 0);
    ASSERT_TRUE(obj("A"));
    EXPECT_EQ(obj("A")->val, ao::p(100, 100));
    EXPECT_EQ(steps(), (S{"A = point", "k = circle_r(A,5.5)", "m = circle_r(A,2)"}));
    EXPECT_EQ(facts().config.checkbstate.all(), settings) << "the settings stay as they are";
  }
  shell::remove_command(1041);
}

}  // namespace

namespace {

// After the decimal comma is switched only the untouched lines keep the
// setting they were shown with: a line inserted before the circle rebuilds
// the construction with the circle as it was, and a number edited in the
// circle's line reads under the new setting, where "6,5" is no number.
TEST_F(TyTyped, AfterTheDecimalCommaWasSwitchedOnlyUntouchedLinesKeepTheirSetting) {
  struct Case {
    const char* program;  // after "A = point"
    const char* faulty;   // the line marked, "" for none
  };
  const Case cases[] = {
      {"B = point\nk = circle_r(A, 5,5)\n", ""},
      {"k = circle_r(A, 6,5)\nm = circle_r(A,2)\n", "k = circle_r(A, 6,5)"},
  };
  facts().session.quickmodus.lower();
  int replays = 0;
  shell::add_command(1041, [&] {
    ++replays;
    return true;
  });
  const auto set_comma = [](int state) {
    facts().config.checkbstate.remove_all([](const fact::checkbstate& f) { return f.name == "comma"; });
    facts().config.checkbstate.add({"comma", state});
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    facts().picture.clear();
    replays = 0;
    set_comma(1);
    point("A", 100, 100);
    ASSERT_TRUE(enter("A = point\nk = circle_r(A,5.5)\n"));
    prog_update();
    ASSERT_EQ(edit_GetText(prog), "A = point\nk = circle_r(A, 5,5)\n");
    set_comma(0);
    shown.clear();
    ASSERT_TRUE(enter("A = point\n" + std::string(c.program)));
    // A faulty line leaves the construction as it was, before anything is
    // rebuilt.
    EXPECT_EQ(showed(1206), !*c.faulty);
    EXPECT_EQ(selected(), c.faulty);
    EXPECT_EQ(replays, *c.faulty ? 0 : 1);
    if (*c.faulty) {
      EXPECT_EQ(facts().picture.obj.size(), 2u);
      ASSERT_TRUE(obj("k"));
      EXPECT_EQ(obj("k")->def, so::kr(N("A"), so::z(5.5)));
    } else {
      ASSERT_TRUE(obj("k"));
      EXPECT_EQ(obj("k")->def, so::kr(N("A"), so::z(5.5)));
    }
  }
  shell::remove_command(1041);
}

}  // namespace
