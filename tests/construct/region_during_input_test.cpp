// A region selection of the drawing window while a command waits for its
// clicks: the pointing dialogue of a construction command and the replay of
// the program take their clicks again after it, and the band is gone.
#include <algorithm>
#include <functional>

#include "kernel/language.h"
#include "kernel/winnames.h"
#include "program_stage.h"
#include "workspace/ownhandler.h"
#include "workspace/region.h"

namespace {

class RegionDuringInput : public AppStage {
 protected:
  void TearDown() override {
    region::resetall();
    AppStage::TearDown();
  }
  // 1015 on the focused drawing window, then END.
  void select_region(const std::function<void()>& end) {
    win_SetFocus(zeichnung);
    vpi_ProcessEvents();
    const Image before = test_GrabImage(zeichnung);
    const EventHandler handler = win_GetHandler(zeichnung);
    command(1015);
    ASSERT_TRUE(selection_active());
    end();
    ASSERT_FALSE(selection_active());
    const Image after = test_GrabImage(zeichnung);
    int changed = 0;  // on the part both images cover (the help line may change the window's height)
    for (int y = 0; y < std::min(before.height, after.height); ++y)
      for (int x = 0; x < std::min(before.width, after.width); ++x) changed += after.at(x, y) != before.at(x, y);
    EXPECT_EQ(changed, 0) << "the band is gone";
    EXPECT_EQ(win_GetHandler(zeichnung).target_type(), handler.target_type());
  }
  void esc() { win_SendEvent(zeichnung, ev::chr(k_esc)); }
  // A region drawn with the left button, taken to the clipboard with Enter.
  void drawn_and_enter() {
    win_SendEvent(zeichnung, ev::mousedown(20, 20));
    win_SendEvent(zeichnung, ev::mousemove(40, 30));
    win_SendEvent(zeichnung, ev::mouseup(40, 30));
    test_PushModalHook([](Win dlg) { test_PressText(dlg, transl("ok")); });
    win_SendEvent(zeichnung, ev::chr(k_enter));
  }
};

constexpr int kSegment = 602;

TEST_F(RegionDuringInput, ThePointingDialogueTakesItsSecondClickAfterTheSelection) {
  const std::function<void()> ends[] = {[&] { esc(); }, [&] { drawn_and_enter(); }};
  for (const auto& end : ends) {
    facts().picture.obj.clear();
    command(kSegment);
    click(100, 100);
    select_region(end);
    click(300, 100);
    ASSERT_EQ(names().size(), 3u);
    EXPECT_EQ(names()[1], "B");
  }
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

// A command started from the menu during the selection ends the dialogue the
// selection took the window from, one by pointing or a typed line. However
// the selection ends then, the window gets nothing of that dialogue back: its
// own handler, no capture and an empty help line, so that a point is dragged
// as ever.
TEST_F(RegionDuringInput, ADialogueEndedDuringTheSelectionGetsNothingBack) {
  struct Start {
    const char* what;
    std::function<void()> run;
    const char* point;  // the name of the point made at (150, 300)
  };
  const Start starts[] = {
      {"a segment by pointing with its first point", [&] { command(kSegment), click(100, 100); }, "B"},
      {"a typed point", [&] { command(163), type_line("E = point"); }, "A"},
  };
  const std::pair<const char*, std::function<void()>> ends[] = {{"Esc", [&] { esc(); }},
                                                                {"Enter", [&] { drawn_and_enter(); }}};
  const auto fn = [](const EventHandler& h) {
    auto* f = h.target<bool (*)(Win, const Event&)>();
    return f ? *f : nullptr;
  };
  for (const Start& start : starts)
    for (const auto& [how, end] : ends) {
      SCOPED_TRACE(std::string(start.what) + ", " + how);
      TearDown();
      SetUp();
      start.run();
      win_SetFocus(zeichnung);
      vpi_ProcessEvents();
      command(1015);
      ASSERT_TRUE(selection_active());
      command(kSegment);
      click(150, 300);
      click(300, 300);
      ASSERT_TRUE(obj(start.point));
      end();
      ASSERT_FALSE(selection_active());
      EXPECT_EQ(fn(win_GetHandler(zeichnung)), fn(own_handler(winname::drawing)));
      EXPECT_NE(fn(win_GetHandler(zeichnung)), nullptr);
      EXPECT_NE(win_GetCapture(), zeichnung);
      EXPECT_EQ(test_ToolbarText(task, 179), "");
      drag(150, 300, 200, 350);
      double x = 0, y = 0;
      ASSERT_TRUE(ao::match_p(obj(start.point)->val, x, y));
      EXPECT_EQ(x, 200);
      EXPECT_EQ(y, 350);
      EXPECT_TRUE(test_UnansweredDialogs().empty());
    }
}

TEST_F(RegionDuringInput, TheReplayTakesItsNextClickAfterTheSelection) {
  command(kSegment);
  click(100, 100);
  click(300, 100);
  command(173);  // the replay
  click(100, 200);
  select_region([&] { drawn_and_enter(); });
  click(200, 250);
  double x = 0, y = 0;
  ASSERT_TRUE(ao::match_p(obj("B")->val, x, y));
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 250);
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

}  // namespace
