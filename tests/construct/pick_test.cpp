// Constructing by pointing through the real pick handler of the drawing window.
#include <cmath>

#include "kernel/termtext.h"
#include "kernel/winnames.h"
#include "pointing_stage.h"
#include "workspace/tables.h"

namespace {

using so::n;
using so::z;

// A figure to pick from: points A, B, C, the line f = AB, the rays r from A
// through C and q from B through C, the circle c about C through A.
class PtFigure : public PtStage {
 protected:
  void SetUp() override {
    PtStage::SetUp();
    pt("A", 100, 300);
    pt("B", 400, 300);
    pt("C", 250, 100);
    put("f", so::g(n("A"), n("B")));
    put("r", so::h(n("A"), n("C")));
    put("q", so::h(n("B"), n("C")));
    put("c", so::k(n("C"), n("A")));
  }
};

struct Click {
  int x, y;
};
struct Row {
  const char* word;
  std::vector<Click> clicks;
  std::vector<std::string> numbers;  // typed into the number questions, in order
  const char* name;
  Term def;
};

// Points: A (100,300), B (400,300), C (250,100). A spot on f away from the
// other figures: (330,300). On r: (130,260). On q: (370,260). On c: (250,350).
TEST_F(PtFigure, EveryConstructionOfTheTableIsMadeFromItsPicks) {
  const Click A{100, 300}, B{400, 300}, C{250, 100}, onf{330, 300}, onr{130, 260}, onq{370, 260}, onc{250, 350};
  const std::vector<Row> rows = {
      {"s", {A, B}, {}, "1", so::s(n("A"), n("B"))},
      {"norm", {A, B}, {"2"}, "1", so::norm(n("A"), n("B"), z(2))},
      {"g", {A, C}, {}, "a", so::g(n("A"), n("C"))},
      {"ortho", {C, onf}, {}, "a", so::ortho(n("C"), n("f"))},
      {"par", {C, onf}, {}, "a", so::par(n("C"), n("f"))},
      {"par", {C, onr}, {}, "a", so::par(n("C"), n("r"))},  // a ray where a line is asked for
      {"h", {B, A}, {}, "a", so::h(n("B"), n("A"))},
      {"hg", {onr}, {"30"}, "a", so::hg(n("r"), z(30))},
      {"k", {A, B}, {}, "a", so::k(n("A"), n("B"))},
      {"kr", {A}, {"3"}, "a", so::kr(n("A"), z(3))},
      {"schnp", {onr, onf}, {}, "D", so::schnp(n("r"), n("f"))},
      {"pt", {onq}, {"2"}, "D", so::pt(n("q"), z(2))},
      {"anfp", {onr}, {}, "D", so::anfp(n("r"))},
      {"krmp", {onc}, {}, "D", so::krmp(n("c"))},
      {"l", {A, B}, {}, "a", so::l(n("A"), n("B"))},
      {"w", {A, C, B}, {}, "a", so::w(n("A"), n("C"), n("B"))},
      {"w2", {onr, onq}, {}, "a", so::w2(n("r"), n("q"))},
      {"mp", {A, B}, {}, "D", so::mp(n("A"), n("B"))},
      {"ps", {A, B}, {}, "D", so::ps(n("A"), n("B"))},
      {"paral", {A, B, }, {"2"}, "a", so::paral(n("A"), n("B"), z(2))},
      {"thales", {A, B}, {}, "a", so::thales(n("A"), n("B"))},
      {"fasskr", {A, B}, {"60"}, "a", so::fasskr(n("A"), n("B"), z(60))},
      {"ms", {A, B}, {}, "a", so::ms(n("A"), n("B"))},
  };
  const std::size_t base_objs = facts().picture.obj.size();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.word);
    for (const std::string& s : row.numbers) answer(s);
    judged = 0;
    facts().session.task_changed.clear();
    ASSERT_TRUE(pick::runFig(row.word));
    for (const Click& c : row.clicks) EXPECT_TRUE(click(c.x, c.y));
    ASSERT_EQ(facts().picture.obj.size(), base_objs + 1);
    const fact::obj made = last_obj();
    EXPECT_EQ(made.name, row.name);
    EXPECT_EQ(made.def, row.def) << made.def.debug();
    EXPECT_EQ(transform(made.def), std::optional<Term>(made.val));
    const std::string shown = term_string(row.def);
    const std::string expect_line = std::string(row.name) == "1" ? shown : std::string(row.name) + " = " + shown;
    EXPECT_EQ(last_step().line, expect_line);
    EXPECT_EQ(last_step().key, row.name);
    EXPECT_EQ(last_step().names, std::vector<std::string>{row.name});
    EXPECT_EQ(prog_lines.back(), expect_line);
    EXPECT_EQ(judged, 1);
    EXPECT_TRUE(facts().session.task_changed.on());
    EXPECT_TRUE(pick::dialogue().empty());
    EXPECT_TRUE(own_handler_back());
    EXPECT_TRUE(test_UnansweredDialogs().empty());
    // Undo, so each row meets the same figure.
    facts().picture.obj.remove_all([&](const fact::obj& o) { return o.name == made.name; });
    facts().picture.kschr.remove_all([&](const fact::kschr& k) { return k.key == made.name; });
    facts().picture.pseudoname.clear();
    facts().picture.streckfaktor.clear();
  }
}

TEST_F(PtFigure, TheAngleTakesItsSecondPointAsTheVertex) {
  ASSERT_TRUE(pick::runFig("w"));
  click(100, 300);
  click(400, 300);
  click(250, 100);
  EXPECT_EQ(last_obj().def, so::w(n("A"), n("B"), n("C")));
}

TEST_F(PtStage, QuickModeMakesTheMissingArgumentsOnEmptyGround) {
  // Perpendicular with its point and its line clicked on empty ground: a free
  // point, a free line by two clicks, then the perpendicular, in that order.
  ASSERT_TRUE(pick::runFig("ortho"));
  EXPECT_EQ(helpline(), text("a", 1104));
  EXPECT_TRUE(click(200, 200));
  EXPECT_EQ(helpline(), text("a", 1107));
  EXPECT_TRUE(click(20, 30));
  EXPECT_EQ(tasklist(), (std::vector<std::string>{"gerade2"}));
  EXPECT_EQ(prog_lines.size(), 1u);  // nothing for the first click of the line
  EXPECT_EQ(helpline(), text("a", 1107));
  EXPECT_TRUE(click(50, 30));
  ASSERT_EQ(facts().picture.obj.size(), 3u);
  EXPECT_EQ(facts().picture.obj[0].name, "A");
  EXPECT_EQ(facts().picture.obj[0].val, ao::p(200, 200));
  EXPECT_EQ(facts().picture.obj[1].name, "a");
  EXPECT_EQ(facts().picture.obj[1].val, ao::g(ao::p(20, 30), ao::v(-30, 0)));
  EXPECT_EQ(facts().picture.obj[2].def, so::ortho(n("A"), n("a")));
  const std::string P = term_string(so::punkt()), G = term_string(so::gerade());
  EXPECT_EQ(lines(), (std::vector<std::string>{"A = " + P, "a = " + G, "b = " + term_string(so::ortho(n("A"), n("a")))}));
  EXPECT_EQ(prog_lines, lines());
}

TEST_F(PtStage, FreeRayAndCircleTakeTheirValuesFromTheTwoClicks) {
  ASSERT_TRUE(pick::runFig("halbgerade"));
  EXPECT_EQ(helpline(), text("a", 1108));
  click(20, 30);
  click(50, 30);
  EXPECT_EQ(last_obj().val, ao::h(ao::p(20, 30), ao::v(30, 0)));
  EXPECT_EQ(last_obj().def, so::halbgerade());
  ASSERT_TRUE(pick::runFig("kreis"));
  click(100, 100);
  click(130, 140);
  EXPECT_EQ(last_obj().val, ao::k(ao::p(100, 100), 50));
  EXPECT_EQ(last_obj().name, "b");
  EXPECT_EQ(judged, 2);
}

// A second click that cannot finish a two-click object keeps the first click
// and is refused; the next click finishes it.
TEST_F(PtStage, ASecondClickOnTheFirstPositionIsRefusedAndTheFirstKept) {
  for (const char* word : {"gerade", "halbgerade", "kreis"}) {
    SCOPED_TRACE(word);
    ASSERT_TRUE(pick::runFig(word));
    click(100, 100);
    EXPECT_FALSE(click(100, 100));
    EXPECT_EQ(pick::dialogue().first_click, std::optional<Term>(ao::p(100, 100)));
    EXPECT_TRUE(click(160, 140));
    EXPECT_EQ(facts().picture.obj[facts().picture.obj.size() - 1].val.functor(),
              std::string(word) == "kreis" ? at::k : std::string(word) == "gerade" ? at::g : at::h);
  }
  EXPECT_EQ(facts().picture.obj.size(), 3u);
}

TEST_F(PtStage, ASecondClickWithoutANameLeftKeepsTheFirstClick) {
  for (const std::string& s : pick::name_series(false)) pt(s == "a" ? "a" : s, 0, 0);
  ASSERT_TRUE(pick::runFig("gerade"));
  click(100, 100);
  EXPECT_FALSE(click(200, 100));
  EXPECT_TRUE(pick::dialogue().first_click.has_value());
  EXPECT_EQ(tasklist(), (std::vector<std::string>{"gerade2", "nil"}));
}

TEST_F(PtFigure, APointClickedWhereTheLineIsAskedForGivesTheLineThroughTwoPoints) {
  ASSERT_TRUE(pick::runFig("ortho"));
  click(250, 100);  // C
  click(100, 300);  // A where the line is asked for
  EXPECT_EQ(tasklist(), (std::vector<std::string>{"punkt"}));
  EXPECT_EQ(helpline(), text("a", 1104));
  click(400, 300);  // B
  EXPECT_EQ(last_obj().def, so::ortho(n("C"), so::g(n("A"), n("B"))));
}

TEST_F(PtFigure, APointClickedWhereTheRayOfATurnIsAskedForGivesTheRayThroughTwoPoints) {
  answer("45");
  ASSERT_TRUE(pick::runFig("hg"));
  click(100, 300);
  click(400, 300);
  EXPECT_EQ(last_obj().def, so::hg(so::h(n("A"), n("B")), z(45)));
}

// Without a template to rewrite, a point clicked where a line is asked for is
// passed on: in the free-line command it is the first click of a free line.
TEST_F(PtFigure, APointClickedInTheFreeLineCommandStartsAFreeLine) {
  pt("E", 550, 400);
  facts().session.quickmodus.lower();
  ASSERT_TRUE(pick::runFig("gerade"));
  EXPECT_TRUE(click(550, 400));
  EXPECT_EQ(tasklist(), (std::vector<std::string>{"gerade2", "nil"}));
  EXPECT_FALSE(pick::dialogue().picked.has_value());
  click(550, 300);
  EXPECT_EQ(last_obj().val, ao::g(ao::p(550, 400), ao::v(0, 100)));
}

TEST_F(PtFigure, OutsideQuickModeAClickOnEmptyGroundIsRefusedWithAHint) {
  facts().session.quickmodus.lower();
  ASSERT_TRUE(pick::runFig("ortho"));
  EXPECT_EQ(helpline(), text("a", 1103));
  ok_box();
  EXPECT_FALSE(click(500, 400));
  EXPECT_TRUE(shown_text(text("n", 1102)));
  EXPECT_EQ(tasklist(), (std::vector<std::string>{"punkt", "gerade"}));
  EXPECT_EQ(helpline(), text("a", 1103));
  // The unit of length admits new points, the polygon does not.
  ASSERT_TRUE(pick::runFig("norm"));
  EXPECT_EQ(helpline(), text("a", 1102));
  EXPECT_TRUE(click(500, 400));
  EXPECT_EQ(last_obj().def, so::punkt());
  ASSERT_TRUE(pick::runFig("poly"));
  ok_box();
  EXPECT_FALSE(click(550, 420));
  // In the construction tutor nothing is shown.
  facts().config.sys.set({"zivcon"});
  shown.clear();
  ASSERT_TRUE(pick::runFig("ortho"));
  EXPECT_FALSE(click(500, 420));
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

TEST_F(PtFigure, LinesWinOverRaysAndSegmentsAreNeverLines) {
  // On AC lie the ray r (older), the segment 1 and, in one case, the line e.
  put("1", so::s(n("A"), n("C")));
  ASSERT_TRUE(pick::runFig("ortho"));
  click(400, 300);
  click(175, 200);
  EXPECT_EQ(last_obj().def, so::ortho(n("B"), n("r")));
  put("e", so::g(n("A"), n("C")));
  ASSERT_TRUE(pick::runFig("ortho"));
  click(400, 300);
  click(175, 200);
  EXPECT_EQ(last_obj().def, so::ortho(n("B"), n("e")));
  // Where a ray is asked for, a line alone is never taken.
  facts().session.quickmodus.lower();
  ASSERT_TRUE(pick::runFig("anfp"));
  ok_box();
  EXPECT_FALSE(click(330, 300));
  EXPECT_EQ(tasklist(), std::vector<std::string>{"halbgerade"});
}

TEST_F(PtFigure, AFreeCommandOnAnExistingObjectEndsWithoutANewOne) {
  const auto before = facts().picture.obj.size();
  ASSERT_TRUE(pick::runFig("punkt"));
  EXPECT_EQ(helpline(), text("a", 1102));
  EXPECT_TRUE(click(102, 298));
  ASSERT_TRUE(pick::runFig("kreis"));
  EXPECT_TRUE(click(250, 350));
  EXPECT_EQ(facts().picture.obj.size(), before);
  EXPECT_EQ(judged, 2);
  EXPECT_TRUE(own_handler_back());
}

TEST_F(PtStage, OneClickAtACrossingOfTwoCirclesMakesThatCrossing) {
  pt("M", 200, 200);
  pt("N", 300, 200);
  put("c", so::kr(n("M"), z(80.0 / 26.0)));
  put("d", so::kr(n("N"), z(80.0 / 26.0)));
  const double h = std::sqrt(80.0 * 80.0 - 50.0 * 50.0);
  for (double y : {200 - h, 200 + h}) {
    SCOPED_TRACE(y);
    ASSERT_TRUE(pick::runFig("schnp"));
    EXPECT_EQ(helpline(), text("a", 1117));
    EXPECT_TRUE(click(250, static_cast<int>(std::lround(y))));
    const fact::obj made = last_obj();
    double x = 0, yy = 0;
    ASSERT_TRUE(ao::match_p(made.val, x, yy));
    EXPECT_NEAR(yy, y, 1e-9);
    // Recomputing the stored definition keeps the point where it was taken.
    EXPECT_EQ(transform(made.def), std::optional<Term>(made.val)) << made.def.debug();
  }
  EXPECT_EQ(judged, 2);
}

TEST_F(PtStage, APolygonAndItsSidesNeverCrossThemselves) {
  pt("A", 100, 100);
  pt("B", 300, 100);
  pt("C", 200, 300);
  put("1", so::poly({n("A"), n("B"), n("C")}));
  const auto cands = pick::is_figure();
  ASSERT_EQ(cands.size(), 4u);  // whole (by its definition), then three sides
  EXPECT_EQ(cands[0].term, so::poly({n("A"), n("B"), n("C")}));
  EXPECT_EQ(cands[1].term, so::s(n("A"), n("B")));
  EXPECT_EQ(cands[3].term, so::s(n("C"), n("A")));
  ASSERT_TRUE(pick::runFig("schnp"));
  EXPECT_TRUE(click(102, 102));  // a corner: taken as the figure, no crossing
  EXPECT_EQ(pick::dialogue().picked->names, std::vector<std::string>{"1"});
}

TEST_F(PtStage, APointOnAFigureLiesWhereTheClickMeetsIt) {
  pt("M", 100, 100);
  put("c", so::kr(n("M"), z(20.0 / 26.0)));
  ASSERT_TRUE(pick::runFig("punktauf"));
  EXPECT_EQ(helpline(), text("a", 1115));
  EXPECT_TRUE(click(100, 113));
  EXPECT_EQ(last_obj().def, so::punktauf(n("c")));
  EXPECT_EQ(last_obj().val, ao::p(100, 120));
  EXPECT_EQ(judged, 1);
  // A click 10 units or more from the circle starts the command again.
  ASSERT_TRUE(pick::runFig("punktauf"));
  EXPECT_TRUE(click(100, 130));
  EXPECT_EQ(tasklist(), std::vector<std::string>{"punktauf"});
  EXPECT_EQ(facts().picture.obj.size(), 3u);
}

TEST_F(PtStage, APolygonIsClosedByTheRightButton) {
  pt("A", 100, 100);
  pt("B", 300, 100);
  pt("C", 200, 300);
  ASSERT_TRUE(pick::runFig("poly"));
  EXPECT_NE(helpline().find("Right click: cancel."), std::string::npos) << helpline();
  for (auto [x, y] : {std::pair{100, 100}, {300, 100}, {200, 300}}) {
    EXPECT_TRUE(click(x, y));
    EXPECT_EQ(tasklist(), (std::vector<std::string>{"punkt", "polygon"}));
    // With a corner the right button closes the polygon, and the help line says so.
    EXPECT_NE(helpline().find("Right click: close the polygon."), std::string::npos) << helpline();
  }
  EXPECT_TRUE(right_click());
  const Term def = so::poly({n("A"), n("B"), n("C")});
  EXPECT_EQ(last_obj().name, "1");
  EXPECT_EQ(last_obj().def, def);
  EXPECT_EQ(last_step().line, term_string(def));
  EXPECT_EQ(judged, 1);
  // A right click before any vertex only cancels.
  ASSERT_TRUE(pick::runFig("poly"));
  right_click();
  EXPECT_EQ(facts().picture.obj.size(), 4u);
  EXPECT_TRUE(own_handler_back());
}

// The help line of every picking instruction says that the right button ends
// it, and it does: the help line is cleared and the window has its own handler.
TEST_F(PtFigure, EveryPickingInstructionSaysThatTheRightButtonCancels) {
  for (const char* cmd : {"punkt", "gerade", "halbgerade", "kreis", "punktauf", "schnp", "mp", "ortho", "norm", "kr", "w", "anfp"}) {
    ASSERT_TRUE(pick::runFig(cmd)) << cmd;
    EXPECT_NE(helpline().find("Right click: cancel."), std::string::npos) << cmd << ": " << helpline();
    right_click();
    EXPECT_TRUE(own_handler_back()) << cmd;
    EXPECT_EQ(helpline(), "") << cmd;
  }
}

TEST_F(PtFigure, TheWaysOutGiveTheWindowItsHandlerBack) {
  facts().session.last_op.set({905});
  ASSERT_TRUE(pick::runFig("ortho"));
  EXPECT_EQ(win_GetCapture(), zeichnung);
  click(250, 100);
  EXPECT_TRUE(win_SendEvent(zeichnung, ev::chr(k_f1)));
  EXPECT_EQ(helps, std::vector<int>{905});
  EXPECT_TRUE(pick::dialogue().empty());
  EXPECT_TRUE(own_handler_back());
  EXPECT_EQ(win_GetCapture(), 0);
  EXPECT_EQ(helpline(), "");
  ASSERT_TRUE(pick::runFig("mp"));
  procedure_facts().proz8.add({});
  EXPECT_FALSE(right_click());  // no program window: not taken, but ended
  EXPECT_TRUE(own_handler_back());
  EXPECT_TRUE(procedure_facts().proz8.empty());
  // A new command forgets the arguments picked so far.
  ASSERT_TRUE(pick::runFig("mp"));
  click(100, 300);
  ASSERT_TRUE(pick::runFig("punkt"));
  EXPECT_FALSE(pick::dialogue().picked.has_value());
}

TEST_F(PtFigure, ModifiedClicksOtherButtonsStripAndProgramWindowAreNoPicks) {
  ASSERT_TRUE(pick::runFig("mp"));
  EXPECT_FALSE(click(100, 300, mod_shift));
  EXPECT_FALSE(click(100, 300, 0, mouse_middle));
  EXPECT_FALSE(click(300, 10));  // the measuring strip
  Win prog = win_Create(w_child, Rct{0, 350, 300, 450}, "", zeichnung, 0, [](Win, const Event&) { return false; });
  facts().window.w_handle.add({winname::program, prog});
  EXPECT_FALSE(click(100, 400));
  EXPECT_FALSE(pick::dialogue().picked.has_value());
  EXPECT_TRUE(click(100, 300));
  // With a program window a right click that ends the dialogue is taken.
  EXPECT_TRUE(right_click());
  win_Destroy(prog);
}

TEST_F(PtFigure, AConstructionThatCannotBeComputedStoresNothingAndWaits) {
  put("e", so::par(n("C"), n("f")));
  ASSERT_TRUE(pick::runFig("schnp"));
  click(330, 300);  // f
  EXPECT_FALSE(click(330, 100));  // the parallel through C: no crossing
  EXPECT_EQ(last_obj().name, "e");
  EXPECT_TRUE(tasklist().empty());
  EXPECT_FALSE(own_handler_back());
}

TEST_F(PtFigure, TheUnitOfLengthIsSetOnce) {
  put("1", so::norm(n("A"), n("B"), z(2)));
  ok_box();
  EXPECT_TRUE(pick::runFig("norm"));
  EXPECT_TRUE(shown_text(text("n", 8006)));
  EXPECT_TRUE(pick::dialogue().empty());
  // A word that differs in letter case only is a procedure name.
  EXPECT_FALSE(pick::runFig("Mp"));
}

TEST(PtTable, ReplaceRewritesOnlyItsFourTemplates) {
  using so::n;
  const Term U = n("U"), V = n("V");
  EXPECT_TRUE(pick::replace(so::ortho(U, V), {"U", "V"}));
  EXPECT_TRUE(pick::replace(so::pt(U, V), {"U", "V"}));
  EXPECT_FALSE(pick::replace(so::w2(U, V), {"U", "V"}));
  EXPECT_FALSE(pick::replace(so::anfp(U), {"U"}));
  EXPECT_FALSE(pick::replace(so::kr(U, V), {"U", "V"}));
  EXPECT_FALSE(pick::replace(so::ortho(U, V), {"V", "U"}));
  EXPECT_TRUE(pick::ger_halbger(ao::g(0, 0, 1, 0)));
  EXPECT_TRUE(pick::ger_halbger(ao::h(0, 0, 1, 0)));
  EXPECT_FALSE(pick::ger_halbger(ao::polya({0, 0, 1, 0})));
  EXPECT_FALSE(pick::ger_halbger(ao::k(0, 0, 1)));
  EXPECT_FALSE(pick::ger_halbger(ao::p(0, 0)));
}

}  // namespace
