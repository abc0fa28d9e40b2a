// Windows, handlers and events, driven through the layer and through real Qt input.
#include "fixture.h"
#include "platform/runinput.h"
#include "platform/toolbar.h"

TEST_F(PlatformTest, DocumentWindowGetsCreateSizeUpdateAndUserInput) {
  Recorder rec;
  // The last argument, 77, is creation data: it comes back in the data field of the create event.
  // That event must already be recorded when win_Create returns, since the checks on the first
  // event run before any event processing.
  Win w = win_Create(w_toplevel, Rct{10, 10, 310, 210}, "doc", task, wsf_titlebar, rec.handler(), 77);
  ASSERT_TRUE(win_IsValid(w));
  ASSERT_FALSE(rec.events.empty());
  EXPECT_EQ(rec.events.front().type, e_create);
  EXPECT_EQ(rec.events.front().data, 77);
  vpi_ProcessEvents();
  EXPECT_GE(rec.count(e_size), 1);
  EXPECT_GE(rec.count(e_update), 1);

  // Every mouse event below reads its own last entry from the recorder. The press carries shift
  // and the right button so that a lost modifier or a swapped button shows up.
  test_Mouse(w, e_mousedown, {20, 30}, mod_shift, mouse_right);
  test_Mouse(w, e_mouseup, {21, 31});
  test_Mouse(w, e_mousemove, {22, 32});
  test_Mouse(w, e_mousedbl, {22, 32});
  const Event* d = rec.last(e_mousedown);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->pnt, (Pnt{20, 30}));
  EXPECT_EQ(d->mod, mod_shift);
  EXPECT_EQ(d->button, mouse_right);
  ASSERT_NE(rec.last(e_mouseup), nullptr);
  ASSERT_NE(rec.last(e_mousemove), nullptr);
  EXPECT_EQ(rec.last(e_mousemove)->pnt, (Pnt{22, 32}));
  ASSERT_NE(rec.last(e_mousedbl), nullptr);

  // Key codes as the program compares them.
  struct K {
    // Each row holds the code handed to test_Key, the modifier, and the number the handler must
    // see. The expected values are written as literals, so renumbering a key constant fails here.
    // Ctrl+Left has a code of its own, 313, and comes without a modifier in its row.
    int code, mod, expect;
  } keys[] = {{k_f1, 0, 331}, {k_up, 0, 301}, {k_pgdn, 0, 306}, {k_end, 0, 308}, {k_esc, 0, 27}, {k_enter, mod_shift, 13},
              {k_tab, 0, 9}, {'a', 0, 'a'}, {11, mod_ctrl, 11}, {k_ctrl_left, 0, 313}, {k_ctrl_home, 0, 309}};
  for (const K& k : keys) {
    // Emptied for each row, so that last() cannot find the key of the row before when the current
    // one produced no event.
    rec.events.clear();
    test_Key(w, k.code, k.mod);
    const Event* c = rec.last(e_char);
    ASSERT_NE(c, nullptr) << k.code;
    EXPECT_EQ(c->key, k.expect);
    if (k.mod) {
      // Masked, because further modifier bits may be set as well; rows with modifier 0 make no
      // claim about the field.
      EXPECT_EQ(c->mod & k.mod, k.mod);
    }
  }
}

TEST_F(PlatformTest, CloseRequestNotTakenDestroysTakenKeepsWindow) {
  Recorder keep;
  // Listing a type in take makes the recorder's handler return true for it, which here refuses the
  // close.
  keep.take = {e_closerequest};
  Win a = win_Create(w_toplevel, Rct{0, 0, 100, 100}, "a", task, wsf_close, keep.handler());
  test_Close(a);
  EXPECT_EQ(keep.count(e_closerequest), 1);
  EXPECT_TRUE(win_IsValid(a));

  Recorder plain;
  Win b = win_Create(w_toplevel, Rct{0, 0, 100, 100}, "b", task, wsf_close, plain.handler());
  test_Close(b);
  EXPECT_FALSE(win_IsValid(b));
  EXPECT_EQ(plain.count(e_destroy), 1);
}

TEST_F(PlatformTest, MenuEventOfDocumentWindowGoesOnToTaskWindowWhenNotTaken) {
  task_rec.take = {e_menu};
  Recorder doc;
  Win w = win_Create(w_toplevel, Rct{0, 0, 100, 100}, "d", task, 0, doc.handler());
  // The result is false although the task window's recorder takes the event: it does not report
  // what the task window did with the menu choice. Id and modifier must reach that window
  // unchanged.
  EXPECT_FALSE(win_SendEvent(w, ev::menu(1011, 2)));
  ASSERT_NE(task_rec.last(e_menu), nullptr);
  EXPECT_EQ(task_rec.last(e_menu)->id, 1011);
  EXPECT_EQ(task_rec.last(e_menu)->mod, 2);
}

TEST_F(PlatformTest, ReplacedHandlerRunsAndRestoredHandlerTakesOver) {
  Recorder own, picking;
  Win w = win_Create(w_toplevel, Rct{0, 0, 100, 100}, "d", task, 0, own.handler());
  // Keep the old handler before replacing it; putting this value back is what lets the window's
  // own recorder run again. The counts end at one each, so no event went to both handlers.
  EventHandler saved = win_GetHandler(w);
  win_SetHandler(w, picking.handler());
  win_SendEvent(w, ev::mousedown(1, 2));
  EXPECT_EQ(picking.count(e_mousedown), 1);
  EXPECT_EQ(own.count(e_mousedown), 0);
  win_SetHandler(w, saved);
  win_SendEvent(w, ev::mousedown(1, 2));
  EXPECT_EQ(own.count(e_mousedown), 1);
  EXPECT_EQ(picking.count(e_mousedown), 1);
}

TEST_F(PlatformTest, HandlerMayReplaceItselfAndDestroyItsWindowWhileRunning) {
  Win w = 0;
  int after = 0;
  // The handler swaps itself out and then destroys its window, all inside its own call. The layer
  // must therefore keep the running closure and its captures alive until it returns, and must
  // still pass its true back to the sender.
  w = win_Create(w_toplevel, Rct{0, 0, 50, 50}, "d", task, 0, [&](Win self, const Event& e) {
    if (e.type != e_char) return false;
    win_SetHandler(self, [&](Win, const Event& e2) {
      // Adds 1 for a character event and 0 for others, so a destroy event reaching the replacement
      // would not disturb the count. It must stay 0: the character being handled is not offered to
      // the new handler too.
      after += e2.type == e_char;
      return true;
    });
    win_Destroy(self);
    return true;
  });
  EXPECT_TRUE(win_SendEvent(w, ev::chr('x')));
  EXPECT_FALSE(win_IsValid(w));
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(win_SendEvent(w, ev::chr('x')));  // a stale handle is no window
}

TEST_F(PlatformTest, DestroyReachesChildrenAndStaleHandlesAreHarmless) {
  Recorder parent_rec, child_rec;
  Win p = win_Create(w_toplevel, Rct{0, 0, 200, 200}, "p", task, 0, parent_rec.handler());
  Win c = win_Create(w_child, Rct{5, 5, 50, 50}, "c", p, 0, child_rec.handler());
  EXPECT_EQ(win_GetParent(c), p);
  win_Destroy(p);
  EXPECT_FALSE(win_IsValid(c));
  EXPECT_EQ(child_rec.count(e_destroy), 1);
  EXPECT_EQ(parent_rec.count(e_destroy), 1);
  // From here on both handles are stale. Each call must do nothing, and the text getter must give
  // an empty string, not the "x" set just above.
  win_Destroy(p);
  win_SetText(c, "x");
  win_Move(c, Rct{0, 0, 1, 1});
  draw_Line(c, {0, 0}, {5, 5});
  EXPECT_EQ(win_GetText(c), "");
}

TEST_F(PlatformTest, TimerUserAndPostedEventsArriveThroughTheLoop) {
  Recorder rec;
  rec.take = {e_timer, e_user};
  Win w = win_Create(w_toplevel, Rct{0, 0, 50, 50}, "t", task, 0, rec.handler());
  int id = timer_Set(w, 5);
  win_PostEvent(w, ev::user(10003, 5, "field"));
  // Waits for two ticks, which shows that the timer repeats. The limit of 200 rounds keeps a dead
  // timer from hanging the suite.
  for (int i = 0; i < 200 && rec.count(e_timer) < 2; ++i) {
    vpi_ProcessEvents();
    vpi_Sleep(1);
  }
  // Stopped before the assertions, since a failing ASSERT leaves the test at once and would skip
  // the call.
  timer_Kill(id);
  ASSERT_GE(rec.count(e_timer), 2);
  EXPECT_EQ(rec.last(e_timer)->id, id);
  ASSERT_NE(rec.last(e_user), nullptr);
  EXPECT_EQ(rec.last(e_user)->id, 10003);
  EXPECT_EQ(rec.last(e_user)->text, "field");
}

TEST_F(PlatformTest, GeometryIsInTheTaskWindowsClientCoordinates) {
  Win w = win_Create(w_toplevel, Rct{30, 40, 330, 240}, "g", task, wsf_titlebar, {});
  Rct o = win_GetOuterRect(w);
  EXPECT_EQ(o, (Rct{30, 40, 330, 240}));
  win_Move(w, Rct{5, 6, 105, 106});
  EXPECT_EQ(win_GetOuterRect(w), (Rct{5, 6, 105, 106}));
  // The client rectangle starts at 0 in its own coordinates. The outer width is now 105 - 5 = 100,
  // so the client can be at most that wide.
  Rct c = win_GetClientRect(w);
  EXPECT_EQ(c.left, 0);
  EXPECT_GT(c.right, 0);
  EXPECT_LE(c.right, 100);
}

// A document window placed where the button bar stands is put just below the
// bar, so its title bar shows; it keeps its size.
TEST_F(PlatformTest, DocumentWindowIsNotHiddenUnderTheButtonBar) {
  Win bar = toolbar_create(tb_top, 0xC0C0C0, task, {tb_ctrl(168, tb_pushb, 163, 162, 135, "New")});
  const Rct b = win_GetOuterRect(bar);
  ASSERT_GT(b.bottom, 10);
  // The first round checks placement at creation, the second placement by a later move. Both ask
  // for a top edge (3, then 0) above the bar's bottom, which is beyond 10, and both rectangles are
  // 300 by 200, so one set of checks serves them.
  for (bool moved : {false, true}) {
    Win w = win_Create(w_toplevel, Rct{-5, 3, 295, 203}, "d", task, wsf_titlebar, {});
    if (moved) win_Move(w, Rct{10, 0, 310, 200});
    const Rct o = win_GetOuterRect(w);
    EXPECT_GE(o.top, b.bottom) << moved;
    EXPECT_GE(o.left, 0) << moved;
    EXPECT_EQ(o.right - o.left, 300) << moved;
    EXPECT_EQ(o.bottom - o.top, 200) << moved;
    win_Destroy(w);
  }
}

TEST_F(PlatformTest, ModalDialogReleasesMouseCaptureAndTakesItBack) {
  Win w = win_Create(w_toplevel, Rct{0, 0, 100, 100}, "c", task, 0, {});
  win_CaptureMouse(w);
  EXPECT_EQ(win_GetCapture(), w);
  // Starts at -1, which is neither a released capture (0) nor the window, so a hook that never ran
  // fails the check.
  Win during = -1;
  // The hook has to be in place before dlg_Note, which returns only once its box has been
  // answered.
  test_PushModalHook([&](Win dlg) {
    during = win_GetCapture();
    test_PressText(dlg, "OK");
  });
  dlg_Note("x");
  EXPECT_EQ(during, 0);
  EXPECT_EQ(win_GetCapture(), w);
  win_ReleaseMouse();
  EXPECT_EQ(win_GetCapture(), 0);
}

TEST_F(PlatformTest, EscapingExceptionOfAUserEventIsReportedAndTheLoopGoesOn) {
  std::vector<std::string> reported;
  vpi_SetErrorReporter([&](const std::string& s) { reported.push_back(s); });
  Win w = win_Create(w_toplevel, Rct{0, 0, 100, 100}, "e", task, 0, [](Win, const Event& e) {
    if (e.type == e_char) throw std::runtime_error("boom");
    return false;
  });
  // test_Key takes the path of user input, where the layer catches the exception and hands its
  // message to the reporter.
  test_Key(w, 'q');
  // The reporter refers to a local vector, so it is taken out before an ASSERT can end the test
  // and leave it dangling.
  vpi_SetErrorReporter({});
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], "boom");
  EXPECT_TRUE(win_IsValid(w));
  // Sent by code, the exception reaches the caller.
  EXPECT_THROW(win_SendEvent(w, ev::chr('q')), std::runtime_error);
}

TEST_F(PlatformTest, SleepRunsNoHandler) {
  Recorder rec;
  Win w = win_Create(w_toplevel, Rct{0, 0, 100, 100}, "s", task, 0, rec.handler());
  // Drops the events of creation, so that anything recorded during the sleep must come from the
  // two requests below.
  rec.events.clear();
  win_Invalidate(w);
  win_PostEvent(w, ev::user(1));
  vpi_Sleep(2);
  EXPECT_TRUE(rec.events.empty());
  vpi_ProcessEvents();
  EXPECT_EQ(rec.count(e_update), 1);
  EXPECT_EQ(rec.count(e_user), 1);
}

TEST_F(PlatformTest, ChildWindowWithTitleBarHasItsFrameInsideItsRectangle) {
  Win parent = win_Create(w_toplevel, Rct{0, 0, 400, 300}, "parent", task, wsf_titlebar, [](Win, const Event&) {
    return false;
  });
  Recorder rec;
  rec.take = {e_closerequest};
  // The rectangle is 150 wide and 120 high. The title bar must take some of that height, hence a
  // client bottom below 120 but above 60, and the sizing border may take some of the width.
  Win child = win_Create(w_child, Rct{10, 20, 160, 140}, "Program", parent,
                         wsf_titlebar | wsf_close | wsf_sizeborder, rec.handler());
  vpi_ProcessEvents();
  // The rectangle is the whole window; the client lies below the title bar.
  EXPECT_EQ(win_GetOuterRect(child), (Rct{10, 20, 160, 140}));
  const Rct client = win_GetClientRect(child);
  EXPECT_LT(client.bottom, 120);
  EXPECT_GT(client.bottom, 60);
  EXPECT_LE(client.right, 150);
  EXPECT_EQ(win_GetText(child), "Program");
  win_SetText(child, "Notes");
  EXPECT_EQ(win_GetText(child), "Notes");
  // The close box asks the window, which may refuse.
  test_Close(child);
  EXPECT_EQ(rec.count(e_closerequest), 1);
  EXPECT_TRUE(win_IsValid(child));
  win_Move(child, Rct{30, 40, 230, 200});
  EXPECT_EQ(win_GetOuterRect(child), (Rct{30, 40, 230, 200}));

  // Without a title bar the client is the whole rectangle.
  Win plain = win_Create(w_child, Rct{0, 0, 100, 25}, "", parent, 0, [](Win, const Event&) { return false; });
  EXPECT_EQ(win_GetClientRect(plain), (Rct{0, 0, 100, 25}));
  win_Destroy(parent);
  EXPECT_FALSE(win_IsValid(child));
}

TEST_F(PlatformTest, DuringALongRunOnlyPaintingAndEscGetThroughAndAFocusChangeWaitsForItsEnd) {
  Recorder rec;
  Win w = win_Create(w_toplevel, Rct{0, 0, 100, 100}, "r", task, 0, rec.handler());
  vpi_ProcessEvents();
  rec.events.clear();
  runinput::begin();
  // Focus change, letter and Esc are queued in this order. The poll reports the Esc by returning
  // true and paints the window, but holds the other two back until the run has ended.
  runinput::test_queue_focus(w, true);
  runinput::test_queue_key(w, 'x');
  runinput::test_queue_key(w, k_esc);
  win_Invalidate(w);
  EXPECT_TRUE(runinput::poll());
  EXPECT_EQ(rec.count(e_update), 1);
  EXPECT_EQ(rec.count(e_getfocus), 0);
  EXPECT_EQ(rec.count(e_char), 0);
  runinput::end();
  vpi_ProcessEvents();
  EXPECT_EQ(rec.count(e_getfocus), 1);
  // Exactly one character: the letter. The Esc was used up by the poll and must not turn up again
  // as a key event.
  ASSERT_EQ(rec.count(e_char), 1);
  EXPECT_EQ(rec.last(e_char)->key, 'x');
  // the focus change came first, as it was queued
  std::size_t focus = 0, key = 0;
  for (std::size_t i = 0; i < rec.events.size(); ++i) {
    if (rec.events[i].type == e_getfocus) focus = i;
    if (rec.events[i].type == e_char) key = i;
  }
  EXPECT_LT(focus, key);
}

// A box shown while a computation holds the input back takes its keys (Esc
// there is the box's own, not the computation's); the windows beneath it
// still get theirs only when the computation ends.
TEST_F(PlatformTest, ABoxShownDuringAComputationTakesItsInput) {
  Recorder rec;
  Win w = win_Create(w_toplevel, Rct{0, 0, 100, 100}, "r", task, 0, rec.handler());
  vpi_ProcessEvents();
  rec.events.clear();
  runinput::begin();
  struct Case {
    int key;
    int answer;
  } cases[] = {{k_enter, 0}, {k_esc, 1}};
  // Enter picks the first button, answer 0, and Esc picks "no", answer 1. A new hook is pushed in
  // each round, ahead of the box it answers.
  for (const Case& c : cases) {
    test_PushModalHook([&](Win box) {
      runinput::test_queue_key(w, 'x');  // to the window beneath: held back
      // Processes events while the box is open, which would deliver the 'x' to the window beneath
      // if it were not held back.
      vpi_ProcessEvents();
      test_Key(box, c.key);
    });
    EXPECT_EQ(dlg_Ask("Search", "The solution was abandoned.", {"yes", "no", ""}), c.answer) << c.key;
  }
  EXPECT_TRUE(test_UnansweredDialogs().empty());
  // False, because the Esc of the second round went to the box and must not count as a request to
  // stop the computation.
  EXPECT_FALSE(runinput::poll());
  EXPECT_EQ(rec.count(e_char), 0);
  runinput::end();
  vpi_ProcessEvents();
  // One held 'x' from each of the two rounds; none is lost or merged.
  EXPECT_EQ(rec.count(e_char), 2);
  win_Destroy(w);
}
