// A region selection of the proof window while a step of the proof tutor
// waits for a click: every way out of the selection leaves the step where it
// was, with its handler, its mouse capture, its buttons and its instruction.

#include <functional>
#include <stdexcept>
#include <string>

#include "prftutor_stage.h"

#include "platform/toolbar.h"
#include "workspace/region.h"

namespace {

using namespace prftutor;

class TutorRegion : public TutorStage {
 protected:
  void TearDown() override {
    region::resetall();
    TutorStage::TearDown();
  }
  // The buttons a step turns off and on (those of this stage's button bar),
  // as enabled and state, and the help line.
  std::string bar() {
    std::string out;
    for (int id : {169, 183, 182, 184}) {
      const TbValue v = toolbar_GetValue(task, id).value_or(TbValue{});
      out += std::to_string(id) + ":" + std::to_string(v.enabled) + std::to_string(v.state) + " ";
    }
    return out + test_ToolbarText(task, 179);
  }
};

TEST_F(TutorRegion, EveryWayOutOfASelectionLeavesTheStepWhereItWas) {
  const auto drag = [&](int button, Pnt from, Pnt to) {
    win_SendEvent(graph, ev::mousedown(from.x, from.y, 0, button));
    win_SendEvent(graph, ev::mousemove(to.x, to.y, 0, button));
    win_SendEvent(graph, ev::mouseup(to.x, to.y, 0, button));
  };
  struct Case {
    const char* what;
    int command;
    bool at_premises;  // else the step waits for its goal
    std::function<void()> end;
  };
  const Case cases[] = {
      {"Esc while the goal is awaited", 1015, false, [&] { key(k_esc); }},
      {"Enter after a drawn region while the goal is awaited", 1015, false,
       [&] {
         drag(mouse_left, Pnt{10, 10}, Pnt{30, 25});
         test_PushModalHook([](Win dlg) { test_PressText(dlg, transl("ok")); });
         key(k_enter);
       }},
      {"Esc of the button's selection while premises are awaited", 172, true, [&] { key(k_esc); }},
      {"a close request while premises are awaited", 1015, true,
       [&] { EXPECT_TRUE(win_SendEvent(graph, ev::closerequest())); }},
      {"Enter on a region moved off the window while the goal is awaited", 1015, false,
       [&] {
         drag(mouse_right, Pnt{0, 0}, Pnt{-3000, -3000});
         EXPECT_THROW(key(k_enter), std::runtime_error);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load("BASEANG.BEW");
    command(166);
    if (c.at_premises) left(goal());
    ASSERT_EQ(agenda().front(), c.at_premises ? "vor" : "ziel");
    const auto before = bar();
    ASSERT_EQ(toolbar_GetValue(task, 169), ctrl_value(0, 1)) << "the step's buttons are off";
    ASSERT_EQ(win_GetCapture(), graph);
    const auto& records = tasks::tutorstep_facts().b_student;
    const std::size_t done = records.size();
    win_SetFocus(graph);
    vpi_ProcessEvents();
    command(c.command);
    ASSERT_TRUE(selection_active());
    c.end();
    ASSERT_FALSE(selection_active());
    ASSERT_TRUE(win_IsValid(graph));
    EXPECT_EQ(bar(), before);
    EXPECT_EQ(win_GetCapture(), graph);
    // The step takes its clicks again and can be completed.
    if (!c.at_premises) {
      left(goal());
      EXPECT_EQ(agenda().front(), "vor");
    }
    left(given());
    EXPECT_EQ(tutor().vorslist.value_or(std::vector<Term>{}), std::vector<Term>{given()});
    rules = {"wk_sk"};
    right();
    EXPECT_EQ(tutor().token, 0u) << "the step has ended";
    ASSERT_EQ(records.size(), done + 1);
    EXPECT_EQ(records[done], (fact::b_student{"wk_sk", {"z", "v", "r"}}));
    EXPECT_EQ(toolbar_GetValue(task, 169), ctrl_value(1, 1));
  }
}

}  // namespace
