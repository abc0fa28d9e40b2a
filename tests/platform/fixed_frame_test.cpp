// Windows and controls that keep the size they were given.
#include "fixture.h"

namespace {

TEST_F(PlatformTest, AFixedFrameWindowKeepsItsRectangleBesideAMaximizedOne) {
  Win big = win_Create(w_toplevel, Rct{0, 0, 300, 200}, "big", task,
                       wsf_titlebar | wsf_sizeborder | wsf_maximize | wsf_maximized, {});
  vpi_ProcessEvents();
  Rct maximized = win_GetOuterRect(big);
  Win fixed = win_Create(w_toplevel, Rct{100, 200, 595, 300}, "fixed", task, wsf_titlebar | wsf_close, {});
  vpi_ProcessEvents();
  EXPECT_EQ(win_GetOuterRect(big), maximized);  // still maximized
  Rct r = win_GetOuterRect(fixed);
  EXPECT_EQ(r.right - r.left, 495);
  EXPECT_EQ(r.bottom - r.top, 100);
  // Activated again after the maximized one, it still keeps its rectangle.
  win_BringToTop(big);
  win_BringToTop(fixed);
  vpi_ProcessEvents();
  EXPECT_EQ(win_GetOuterRect(fixed), r);
  EXPECT_EQ(win_GetOuterRect(big), maximized);
}

TEST_F(PlatformTest, AClosedComboBoxIsOneFieldHigh) {
  Win dlg = 0;
  int height = 0, list_height = 0;
  test_PushModalHook([&](Win d) {
    dlg = d;
    height = win_GetOuterRect(win_GetCtlHandle(d, 10)).bottom - win_GetOuterRect(win_GetCtlHandle(d, 10)).top;
    list_height = win_GetOuterRect(win_GetCtlHandle(d, 11)).bottom - win_GetOuterRect(win_GetCtlHandle(d, 11)).top;
    test_PressId(d, 2);
  });
  // The combo box's rectangle includes its dropped-down list, as the list box beside it shows.
  win_CreateDynDialog(task, DlgDef{w_modal, Rct{10, 10, 200, 120}, "combo"},
                      {{wc_lboxedit, Rct{10, 10, 80, 80}, "", 10, 0},
                       {wc_lbox, Rct{100, 10, 170, 80}, "", 11, 0},
                       {wc_pushbutton, Rct{10, 90, 50, 102}, "Cancel", 2, 0}},
                      [](Win, const Event&) { return false; });
  EXPECT_TRUE(dlg);
  EXPECT_GT(height, 0);
  EXPECT_LT(height * 2, list_height);
}

}  // namespace
