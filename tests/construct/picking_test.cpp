// The picking dialogue itself: one dialogue whichever road starts it, what
// each road's way out leaves, and the kinds that nothing can supply.
#include <gtest/gtest.h>

#include "construct/conhooks.h"
#include "construct/keyinput.h"
#include "construct/picking.h"
#include "construct/pointing.h"
#include "kernel/termtext.h"
#include "pointing_stage.h"
#include "typed_windows.h"
#include "workspace/tables.h"

namespace {

using S = std::vector<std::string>;

class PickingTyped : public TyWindows {
 protected:
  bool own_handler_back() {
    own_events.clear();
    click(10, 10);
    return own_events == std::vector<int>{e_mousedown};
  }
};

// A typed line while a construction command waits for its clicks takes the
// dialogue over: the command is forgotten, the typed step is built, and the
// drawing window gets its own handler back, not the command's.
TEST_F(PickingTyped, ATypedLineTakesOverACommandThatWaitsForClicks) {
  ASSERT_TRUE(pick::runFig("ortho"));
  EXPECT_EQ(pick::dialogue().road, pick::Road::pointing);
  ASSERT_TRUE(enter("A = point\n"));
  EXPECT_EQ(pick::dialogue().road, pick::Road::typed);
  EXPECT_TRUE(click(120, 80));
  ASSERT_TRUE(obj("A"));
  EXPECT_EQ(steps(), S{"A = point"});
  EXPECT_TRUE(pick::dialogue().empty());
  EXPECT_TRUE(own_handler_back());
}

// A typed line that is refused starts nothing, so the command goes on.
TEST_F(PickingTyped, ARefusedTypedLineLeavesACommandWaiting) {
  ASSERT_TRUE(pick::runFig("punkt"));
  ASSERT_TRUE(enter("no line at all\n"));
  EXPECT_EQ(selected(), "no line at all");
  EXPECT_TRUE(click(120, 80));
  ASSERT_TRUE(obj("A"));
  EXPECT_EQ(obj("A")->val, ao::p(120, 80));
  EXPECT_TRUE(own_handler_back());
}

// Closing the program window forgets a typed dialogue, but a command started
// from the menu goes on.
TEST_F(PickingTyped, ClosingTheProgramWindowForgetsOnlyATypedDialogue) {
  ASSERT_TRUE(pick::runFig("punkt"));
  reset_keyinput();
  EXPECT_TRUE(click(120, 80));
  ASSERT_TRUE(obj("A"));
  EXPECT_EQ(obj("A")->val, ao::p(120, 80));
  EXPECT_TRUE(own_handler_back());

  ASSERT_TRUE(enter(edit_GetText(prog) + "B = point\n"));
  reset_keyinput();
  EXPECT_TRUE(pick::dialogue().empty());
  EXPECT_FALSE(click(200, 80));
  EXPECT_FALSE(obj("B"));
  EXPECT_TRUE(click(5, 5, mouse_right));  // the way out gives the window back
  EXPECT_TRUE(own_handler_back());
}

// The first click of a free line, ray or circle waits for the second; a
// second click on the same spot is refused for each of the three, on either
// road, and the dialogue goes on from the kept first click.
TEST_F(PickingTyped, TheSecondClickOfEachTwoClickObjectOnBothRoads) {
  using pick::Want;
  struct Case {
    const char* command;
    const char* line;
    Want second;
  };
  const std::vector<Case> cases = {
      {"gerade", "g = line\n", Want::second_line},
      {"halbgerade", "h = ray\n", Want::second_ray},
      {"kreis", "k = circle\n", Want::second_circle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    for (bool typed : {false, true}) {
      SCOPED_TRACE(typed ? "typed" : "pointing");
      facts().picture.obj.clear();
      facts().picture.kschr.clear();
      if (typed) ASSERT_TRUE(enter(c.line));
      else ASSERT_TRUE(pick::runFig(c.command));
      EXPECT_TRUE(click(100, 100));
      EXPECT_EQ(pick::dialogue().next(), std::optional<Want>(c.second));
      EXPECT_EQ(pick::dialogue().first_click, std::optional<Term>(ao::p(100, 100)));
      EXPECT_FALSE(click(100, 100));
      EXPECT_EQ(pick::dialogue().first_click, std::optional<Term>(ao::p(100, 100)));
      EXPECT_TRUE(click(160, 180));
      ASSERT_EQ(facts().picture.obj.size(), 1u);
      const Term v = facts().picture.obj[0].val;
      if (c.second == Want::second_circle) EXPECT_EQ(v, ao::k(ao::p(100, 100), 100));
      else if (c.second == Want::second_line) EXPECT_EQ(v, ao::g(ao::p(100, 100), ao::v(-60, -80)));
      else EXPECT_EQ(v, ao::h(ao::p(100, 100), ao::v(60, 80)));
      EXPECT_TRUE(pick::dialogue().empty());
      EXPECT_TRUE(own_handler_back());
    }
  }
}

// Every finished step hands the object it made to the step hook, on both
// roads; a free-object command given an object that is there made none and
// hands on the construction's last object.
class PickingSteps : public PickingTyped {
 protected:
  void SetUp() override {
    PickingTyped::SetUp();
    construct_hooks().pruefe_kschritt = [this](const std::optional<StepObject>& step) {
      heard.push_back(step ? std::pair{step->name, step->def} : std::pair{std::string("none"), so::nil()});
    };
  }
  void TearDown() override {
    construct_hooks() = ConstructHooks{};
    PickingTyped::TearDown();
  }
  std::vector<std::pair<std::string, Term>> heard;
};

TEST_F(PickingSteps, AFinishedStepHandsTheObjectItMadeToTheStepHook) {
  const Term A = so::n("A"), B = so::n("B");
  ASSERT_TRUE(enter("A = point\n"));
  EXPECT_TRUE(click(120, 80));
  ASSERT_TRUE(enter(edit_GetText(prog) + "B = point\n"));
  EXPECT_TRUE(click(200, 80));
  ASSERT_TRUE(enter(edit_GetText(prog) + "M = " + term_string(so::mp(A, B)) + "\n"));
  ASSERT_TRUE(obj("M"));
  ASSERT_TRUE(pick::runFig("s"));
  EXPECT_TRUE(click(120, 80));
  EXPECT_TRUE(click(200, 80));
  facts().picture.obj.add({"q", so::gerade(), ao::g(0, 300, 1, 0)});  // an object no step made
  ASSERT_TRUE(pick::runFig("punkt"));
  EXPECT_TRUE(click(200, 80));
  ASSERT_TRUE(pick::runFig("punkt"));
  EXPECT_TRUE(click(300, 200));
  const std::vector<std::pair<std::string, Term>> expected = {
      {"A", so::punkt()}, {"B", so::punkt()}, {"M", so::mp(A, B)},
      {"1", so::s(A, B)}, {"q", so::gerade()}, {"C", so::punkt()},
  };
  EXPECT_EQ(heard, expected);
}

// A procedure parameter of a kind that no click or question supplies: the
// command waits, takes no click, and ends by the right button as any other.
TEST_F(PtStage, AParameterOfNoKnownKindTakesNoClickAndEndsByTheRightButton) {
  fact::proz8 p;
  p.name = "Eck";
  p.param_kinds = {so::n("vieleck")};
  p.param_names = {"P"};
  p.result = so::anfp(so::n("P"));
  procedure_facts().proz8.add(p);
  ASSERT_TRUE(pick::runFig("Eck"));
  EXPECT_EQ(pick::dialogue().next(), std::optional<pick::Want>(pick::Want::other));
  EXPECT_FALSE(click(200, 200));
  EXPECT_TRUE(facts().picture.obj.empty());
  right_click();
  EXPECT_TRUE(pick::dialogue().empty());
  EXPECT_TRUE(procedure_facts().proz8.empty());
  EXPECT_TRUE(own_handler_back());
}

}  // namespace
