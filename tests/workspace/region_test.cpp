// Region selection on the focused window and the output of the region.
#include <filesystem>

#include "platform/pict.h"
#include "workspace/files.h"
#include "workspace/ownhandler.h"
#include "workspace/region.h"
#include "drawing_fixture.h"
#include "kernel/winnames.h"

namespace fs = std::filesystem;

namespace {

class WS2Region : public ws2::Figure {
 public:
  void SetUp() override {
    Figure::SetUp();
    // The drawing window as a document window of a task window, so it can have the focus.
    task = vpi_CreateTaskWin(wsf_titlebar | wsf_close, [](Win, const Event&) { return false; }, Term::atom(at::no_menu),
                             winname::task, "TARVEK");
    facts().window.w_handle.add({winname::task, task});
    win_Destroy(win);
    facts().window.w_handle.remove_all([](const fact::w_handle& h) { return h.name == winname::drawing; });
    win = win_Create(w_toplevel, Rct{0, 0, 400, 325}, "drawing", task, 0, [](Win, const Event&) { return false; });
    facts().window.w_handle.add({winname::drawing, win});
    own_updates = 0;
    register_own_handler(winname::drawing, [this](Win w, const Event& e) {
      if (e.type != e_update) return false;
      ++own_updates;
      win_Clear(w, ws2::kGrey);
      return true;
    });
    win_SetHandler(win, own_handler(winname::drawing));
    win_SetFocus(win);
    vpi_ProcessEvents();
    own_updates = 0;
    facts().language.mess.add({"a", 1030, {}, "Drag the frame, then Enter."});
    facts().language.mess.add({"w", 1030, {}, "Clipboard, print or file?"});
    folder = fs::temp_directory_path() / ("ws2_region_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    facts().window.workpath.set({folder.string()});
  }
  void TearDown() override {
    region::resetall();
    register_own_handler(winname::drawing, {});
    test_SetCommonDialogHook({});
    fs::remove_all(folder);
    Figure::TearDown();
    win_Destroy(task);
  }
  bool send(const Event& e) { return win_SendEvent(win, e); }
  int own_updates = 0;
  Win task = 0;
  fs::path folder;
};

TEST_F(WS2Region, TheBandStartsOnTheMiddleThirdAndFollowsBothButtons) {
  ASSERT_EQ(win_GetFocus(), win);
  const Rct c = win_GetClientRect(win);
  ASSERT_TRUE(cutpict());
  ASSERT_TRUE(selection_active());
  const int x1 = c.right / 3, y1 = c.bottom / 3;
  EXPECT_EQ(selection_rect(), (Rct{x1, y1, 2 * x1, 2 * y1}));
  // Left drag: right and bottom edges move by twice the pointer's movement.
  EXPECT_TRUE(send(ev::mousedown(0, 0)));
  EXPECT_TRUE(send(ev::mousemove(10, 5)));
  EXPECT_EQ(selection_rect(), (Rct{x1, y1, 2 * x1 + 20, 2 * y1 + 10}));
  // Enter while a button is held: a long beep, the selection goes on.
  test_ClearTones();
  EXPECT_TRUE(send(ev::chr(k_enter)));
  EXPECT_EQ(test_Tones(), (std::vector<Tone>{{1000, 500}}));
  EXPECT_TRUE(send(ev::mouseup(10, 5)));
  // Right drag: the whole band moves.
  EXPECT_TRUE(send(ev::mousedown(50, 50, 0, mouse_right)));
  EXPECT_TRUE(send(ev::mousemove(60, 50, 0, mouse_right)));
  EXPECT_EQ(selection_rect(), (Rct{x1 + 10, y1, 2 * x1 + 30, 2 * y1 + 10}));
  EXPECT_TRUE(send(ev::mouseup(60, 50, 0, mouse_right)));
  // A repaint request is refused while the band is shown.
  test_ClearTones();
  EXPECT_TRUE(send(ev::update()));
  EXPECT_EQ(own_updates, 0);
}

TEST_F(WS2Region, EscEndsTheSelectionAndASecondStartReplacesTheFirst) {
  const DrawTools before = win_GetDrawTools(win);
  ASSERT_TRUE(cutpict());
  send(ev::mousedown(0, 0));
  send(ev::mousemove(30, 30));
  send(ev::mouseup(30, 30));
  ASSERT_TRUE(cutpict());  // the band starts again where a first start puts it
  const Rct c = win_GetClientRect(win);
  EXPECT_EQ(selection_rect(), (Rct{c.right / 3, c.bottom / 3, 2 * (c.right / 3), 2 * (c.bottom / 3)}));
  EXPECT_TRUE(send(ev::chr(k_esc)));
  EXPECT_FALSE(selection_active());
  EXPECT_EQ(win_GetDrawTools(win), before);
  EXPECT_EQ(own_updates, 1);  // the window redrew itself with its own handler
  EXPECT_EQ(win_GetCapture(), 0);
  // Nothing of the band is left.
  EXPECT_EQ(count(0, 0, c.right - 1, c.bottom - 1, 0x000000) + count(0, 0, c.right - 1, c.bottom - 1, 0xFFFFFF), 0);
}

TEST_F(WS2Region, EnterTakesTheInsideOfTheFrameToTheClipboardAndAFile) {
  const Rct c = win_GetClientRect(win);
  ASSERT_TRUE(cutpict());
  test_SetCommonDialogHook([&](const CommonRequest& rq) -> std::optional<CommonAnswer> {
    EXPECT_EQ(rq.start_folder, folder.string());
    CommonAnswer a;
    a.text = "part";
    return a;
  });
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "file"); });
  EXPECT_TRUE(send(ev::chr(k_enter)));
  EXPECT_FALSE(selection_active());
  const int x1 = c.right / 3, y1 = c.bottom / 3;
  Pict clip = cb_GetPicture();
  ASSERT_NE(clip, 0);
  EXPECT_EQ(pict_GetSize(clip).width, (2 * x1 - 2) - (x1 + 1));
  EXPECT_EQ(pict_GetSize(clip).height, (2 * y1 - 2) - (y1 + 1));
  pict_Destroy(clip);
  EXPECT_TRUE(fs::exists(folder / "PART.BMP"));
  Pict saved = pict_Load((folder / "PART.BMP").string());
  ASSERT_NE(saved, 0);
  EXPECT_EQ(pict_GetSize(saved).width, (2 * x1 - 2) - (x1 + 1));
  pict_Destroy(saved);
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

// A band dragged up and to the left is turned over: what Enter takes is still
// the inside of its frame, and no pixel of the band.
TEST_F(WS2Region, ABandTurnedOverTakesTheInsideWithoutTheBand) {
  const Rct c = win_GetClientRect(win);
  const int x1 = c.right / 3, y1 = c.bottom / 3;
  ASSERT_TRUE(cutpict());
  send(ev::mousedown(200, 200));
  send(ev::mousemove(100, 140));  // right 2 * x1 - 200, bottom 2 * y1 - 120
  send(ev::mouseup(100, 140));
  const Rct band = selection_rect();
  ASSERT_LT(band.right, band.left);
  ASSERT_LT(band.bottom, band.top);
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "ok"); });
  EXPECT_TRUE(send(ev::chr(k_enter)));
  EXPECT_FALSE(selection_active());
  Pict clip = cb_GetPicture();
  ASSERT_NE(clip, 0);
  const PictSize size = pict_GetSize(clip);
  EXPECT_EQ(size.width, (x1 - 2) - (band.right + 1));
  EXPECT_EQ(size.height, (y1 - 2) - (band.bottom + 1));
  win_Clear(win, 0xFFFFFF);
  pict_Draw(win, clip, Pnt{0, 0});
  pict_Destroy(clip);
  EXPECT_EQ(count(0, 0, size.width - 1, size.height - 1, ws2::kGrey), size.width * size.height);
}

// The window changes hands during a selection: a dialogue that takes it
// keeps it when the selection ends elsewhere, and gives back a handler whose
// selection is over, which hands the window to its own; a window that goes
// ends the selection, and its handler from before hears of it.
TEST_F(WS2Region, AWindowTakenOrClosedDuringTheSelection) {
  int dialogue_events = 0;
  const EventHandler dialogue = [&](Win, const Event&) { return ++dialogue_events, true; };
  ASSERT_TRUE(cutpict());
  const EventHandler borrowed = win_GetHandler(win);
  win_SetHandler(win, dialogue);
  region::resetall();
  EXPECT_FALSE(selection_active());
  EXPECT_TRUE(send(ev::mousedown(5, 5)));
  EXPECT_EQ(dialogue_events, 1) << "the dialogue keeps the window";
  win_SetHandler(win, borrowed);
  EXPECT_TRUE(send(ev::update()));
  EXPECT_EQ(own_updates, 1);
  EXPECT_TRUE(send(ev::update()));
  EXPECT_EQ(own_updates, 2);

  std::vector<int> heard;
  win_SetHandler(win, [&](Win, const Event& e) { return heard.push_back(e.type), false; });
  ASSERT_TRUE(cutpict());
  win_Destroy(win);
  EXPECT_FALSE(selection_active());
  EXPECT_EQ(heard, std::vector<int>{e_destroy});
}

// Two registered dialogues of the test and the numbers of their runs that
// hold the window.
std::uint64_t g_first_run = 0, g_second_run = 0;
Win g_held = 0;
int g_first_events = 0, g_second_events = 0;
bool first_dialogue(Win, const Event&) { return ++g_first_events, true; }
bool second_dialogue(Win, const Event&) { return ++g_second_events, true; }

// The selection gives a registered dialogue's handler and capture back only
// to the run it took them from. After that run's end the window gets the
// handler of the run that holds it now, of the same dialogue or another, or,
// when none does, its own handler and no capture.
TEST_F(WS2Region, ADialogueGetsTheWindowBackOnlyWhileItsRunGoesOn) {
  register_dialogue(&first_dialogue, [](Win w) { return w == g_held ? g_first_run : 0; });
  register_dialogue(&second_dialogue, [](Win w) { return w == g_held ? g_second_run : 0; });
  g_held = win;
  enum Gets { first, second, own };
  struct Case {
    const char* what;
    std::uint64_t first_after, second_after;
    Gets gets;
  };
  const Case cases[] = {
      {"the run goes on", 1, 0, first},
      {"the run has ended", 0, 0, own},
      {"a later run of the same dialogue holds the window", 2, 0, first},
      {"another dialogue holds the window", 0, 1, second},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_first_run = 1;
    g_second_run = 0;
    win_SetHandler(win, &first_dialogue);
    win_CaptureMouse(win);
    ASSERT_TRUE(cutpict());
    g_first_run = c.first_after;
    g_second_run = c.second_after;
    if (c.gets == own) win_ReleaseMouse();  // the ended dialogue let the mouse go
    region::resetall();
    ASSERT_FALSE(selection_active());
    g_first_events = g_second_events = own_updates = 0;
    EXPECT_TRUE(send(c.gets == own ? ev::update() : ev::mousedown(5, 5)));
    EXPECT_EQ(g_first_events, c.gets == first ? 1 : 0);
    EXPECT_EQ(g_second_events, c.gets == second ? 1 : 0);
    EXPECT_EQ(own_updates, c.gets == own ? 1 : 0);
    if (c.gets != second) {
      EXPECT_EQ(win_GetCapture() == win, c.gets == first);
    }
    win_ReleaseMouse();
  }
  register_dialogue(&first_dialogue, {});
  register_dialogue(&second_dialogue, {});
  g_held = 0;
}

TEST_F(WS2Region, NoAdmittedFocusedWindowOnlyBeeps) {
  Win other = win_Create(w_toplevel, Rct{0, 0, 100, 100}, "other", task, 0, [](Win, const Event&) { return false; });
  win_SetFocus(other);
  test_ClearTones();
  EXPECT_TRUE(cutpict());
  EXPECT_FALSE(selection_active());
  EXPECT_EQ(test_Tones(), (std::vector<Tone>{{1000, 100}}));
  win_Destroy(other);
}

}  // namespace
