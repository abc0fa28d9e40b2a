// Dynamic dialogs and the common boxes, answered through the modal hook.
#include <QApplication>
#include <QCheckBox>

#include "fixture.h"

namespace {

// The question dialog of the kernel, in miniature: answer field 181, OK 1,
// cancel 2, help 3 (hidden), a prompt.
struct Question {
  // Neither OK nor cancel writes this value, so a dialog that ended without an answer can be told
  // from an empty text or "esc".
  std::string answer = "<none>";
  Win dlg = 0;
  // The dialog is modal, so a test has to push its hook before calling this: the hook acts while
  // the call is still running, and on return the window is already gone. The handler keeps a
  // pointer to this object, which must therefore outlive the dialog, while def is captured by
  // value.
  Win run(const std::string& def, unsigned edit_flags = ctl_autohscroll) {
    // The order counts: test_Controls gives the controls back in this order, so the tests find OK
    // at 0, help at 2 and the prompt at 4.
    std::vector<CtlDef> ctls = {
        {wc_pushbutton, Rct{114, 2, 132, 14}, "OK", 1, ctl_default | ctl_group | ctl_tabstop},
        {wc_pushbutton, Rct{134, 2, 170, 14}, "Cancel", 2, ctl_group | ctl_tabstop},
        {wc_pushbutton, Rct{172, 2, 190, 14}, "Help", 3, ctl_hidden},
        {wc_edit, Rct{8, 3, 108, 15}, "", 181, edit_flags},
        {wc_text, Rct{9, 17, 180, 49}, "Name of the point?", 182, ctl_leftalign},
    };
    return win_CreateDynDialog(0, DlgDef{w_modal, Rct{0, -20, 200, 30}, "Question", wsf_titlebar | wsf_close}, ctls,
                               [this, def](Win w, const Event& e) {
                                 dlg = w;
                                 switch (e.type) {
                                   case e_create: {
                                     // The text goes in before the selection, whose range is
                                     // counted on it: "P1" selects 0 to 2. With the focus in the
                                     // field as well, the first key typed replaces the whole
                                     // default.
                                     Win ed = win_GetCtlHandle(w, 181);
                                     win_SetText(ed, def);
                                     win_SelectText(ed, 0, static_cast<int>(def.size()));
                                     win_SetFocus(ed);
                                     return true;
                                   }
                                   case e_control:
                                     // The field is read before win_Destroy, because it goes away
                                     // with its dialog. Any id other than 1 and 2 leaves with
                                     // false, so it neither changes the answer nor closes the
                                     // window.
                                     if (e.id == 1) answer = win_GetText(win_GetCtlHandle(w, 181));
                                     else if (e.id == 2) answer = "esc";
                                     else return false;
                                     win_Destroy(w);
                                     return true;
                                   // Ends like the cancel button. The handler destroys the window
                                   // itself and returns true to mark the request as dealt with.
                                   case e_closerequest:
                                     answer = "esc";
                                     win_Destroy(w);
                                     return true;
                                   default: return false;
                                 }
                               });
  }
};

}  // namespace

TEST_F(PlatformTest, DynamicDialogControlsAreReadFilledAndPressedThroughTheHook) {
  std::vector<TestCtl> seen;
  std::string title;
  // Runs inside q.run below, the only time the controls exist; what is checked after the run is
  // copied out to title and seen.
  test_PushModalHook([&](Win dlg) {
    title = win_GetText(dlg);
    seen = test_Controls(dlg);
    Win ed = win_GetCtlHandle(dlg, 181);
    EXPECT_EQ(win_GetText(ed), "P1");
    EXPECT_EQ(win_GetFocus(), ed);
    win_SetText(ed, "Q7");
    test_PressId(dlg, 1);
  });
  Question q;
  Win d = q.run("P1");
  // The handle returned is already stale, since the handler destroyed the window on OK.
  EXPECT_FALSE(win_IsValid(d));
  EXPECT_EQ(q.answer, "Q7");
  EXPECT_EQ(title, "Question");
  // Stops the test here if the count is wrong, as the indexes up to 4 below would otherwise read
  // past the end.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].id, 1);
  EXPECT_TRUE(seen[0].is_default);
  EXPECT_FALSE(seen[2].visible);  // the hidden help button
  EXPECT_EQ(seen[4].text, "Name of the point?");
}

TEST_F(PlatformTest, DialogKeysEnterEscAndCloseBox) {
  // Each case performs one way of ending the dialog, with "P1" as the default text, and names the
  // answer it must leave.
  struct Case {
    const char* name;
    std::function<void(Win)> act;
    std::string expect;
  } cases[] = {
      {"typing replaces the selected default, Enter is OK",
       [](Win d) {
         // The default stands selected, so the result is "abc" and not "P1abc".
         test_Type(d, "abc");
         test_Key(d, k_enter);
       },
       "abc"},
      {"Enter without typing", [](Win d) { test_Key(d, k_enter); }, "P1"},
      {"Esc", [](Win d) { test_Key(d, k_esc); }, "esc"},
      {"cancel button", [](Win d) { test_PressText(d, "Cancel"); }, "esc"},
      {"close box", [](Win d) { test_Close(d); }, "esc"},
  };
  // A new Question for each case puts the answer back to its starting value, so no case can pass
  // on the result of the one before.
  for (auto& c : cases) {
    test_PushModalHook(c.act);
    Question q;
    q.run("P1");
    EXPECT_EQ(q.answer, c.expect) << c.name;
  }
}

TEST_F(PlatformTest, MultiLineEditTakesEnterInsteadOfPressingOk) {
  test_PushModalHook([](Win d) {
    test_Key(d, 'x');
    // With these edit flags Enter goes into the text as a newline. If it pressed OK as in the
    // single-line field, the answer would be "x" and the "y" would come too late.
    test_Key(d, k_enter);
    test_Key(d, 'y');
    test_PressId(d, 1);
  });
  Question q;
  q.run("", ctl_multiline | ctl_wantreturn | ctl_vscroll);
  EXPECT_EQ(q.answer, "x\ny");
}

TEST_F(PlatformTest, ListBoxSelectionAndDoubleClick) {
  std::vector<std::string> got;
  int dbl = 0;
  auto run = [&](unsigned flags, std::function<void(Win)> hook) {
    // Pushed first, because the modal call below does not return until the hook has ended the
    // dialog.
    test_PushModalHook(std::move(hook));
    win_CreateDynDialog(task, DlgDef{w_modal, Rct{50, 50, 250, 150}, "Choice"},
                        {{wc_pushbutton, Rct{2, 4, 20, 16}, "OK", 1, ctl_default},
                         {wc_lbox, Rct{4, 20, 196, 96}, "", 180, flags}},
                        [&](Win w, const Event& e) {
                          Win lb = win_GetCtlHandle(w, 180);
                          if (e.type == e_create) {
                            // The items must be in the list before row 1 can be selected.
                            // Unsorted, the rows stay c, a, b, so row 1 is "a".
                            lbox_AddList(lb, {"c", "a", "b"});
                            lbox_SetSel(lb, 1, true);
                            return true;
                          }
                          // Both OK and a double click on the list finish the dialog; other
                          // notifications of the list fall through to false and leave it open.
                          if (e.type == e_control && (e.id == 1 || (e.id == 180 && e.notify == cn_dblclick))) {
                            // Adds 1 for the list and 0 for OK, so the three runs together give 1.
                            dbl += e.id == 180;
                            got = lbox_GetSel(lb).items;
                            win_Destroy(w);
                            return true;
                          }
                          return false;
                        });
  };
  run(0, [](Win d) { test_PressId(d, 1); });
  EXPECT_EQ(got, (std::vector<std::string>{"a"}));
  run(ctl_sort, [](Win d) { test_DblClickItem(win_GetCtlHandle(d, 180), 2); });
  EXPECT_EQ(got, (std::vector<std::string>{"c"}));  // sorted: a b c
  EXPECT_EQ(dbl, 1);
  run(ctl_multisel, [](Win d) {
    Win lb = win_GetCtlHandle(d, 180);
    // Row 1 was selected at creation and would stay in a multiple selection, so it is cleared
    // first. Rows 0 and 2 then give "c" and "b", in list order.
    lbox_SetSel(lb, 1, false);
    lbox_SetSel(lb, 0, true);
    lbox_SetSel(lb, 2, true);
    test_PressId(d, 1);
  });
  EXPECT_EQ(got, (std::vector<std::string>{"c", "b"}));
}

// Esc gives the last button shown; the close box the safe answer named, else as Esc.
TEST_F(PlatformTest, AskAnswersByListPositionEscLastShownCloseTheSafeAnswer) {
  struct Case {
    // An empty caption makes no button but keeps its place: with "", "b", "c", pressing "c"
    // answers 2. A fourth caption gets no button, so Esc there still answers 2.
    std::vector<std::string> buttons;
    std::function<void(Win)> act;
    int expect;
    // Position of the answer the close box gives; -1 names none. For "no", "yes" with 0 the close
    // box answers 0, while Esc still answers 1.
    int dismiss = -1;
  } cases[] = {
      {{"yes", "no", ""}, [](Win d) { test_PressText(d, "yes"); }, 0},
      {{"yes", "no", ""}, [](Win d) { test_PressText(d, "no"); }, 1},
      {{"yes", "no", ""}, [](Win d) { test_Key(d, k_esc); }, 1},
      {{"yes", "no", ""}, [](Win d) { test_Close(d); }, 1},
      {{"retry", "drop", "cancel"}, [](Win d) { test_Close(d); }, 2},
      {{"no", "yes"}, [](Win d) { test_Close(d); }, 0, 0},
      {{"no", "yes"}, [](Win d) { test_Key(d, k_esc); }, 1, 0},
      {{"OK", "?", ""}, [](Win d) { test_Close(d); }, 0, 0},
      {{"yes", "no", ""}, [](Win d) { test_Close(d); }, 1, 2},  // not shown: the last shown
      {{"ok", "print", "file"}, [](Win d) { test_Key(d, k_esc); }, 2},
      {{"ok", "print", "file"}, [](Win d) { test_Key(d, k_enter); }, 0},
      {{"", "b", "c"}, [](Win d) { test_PressText(d, "c"); }, 2},
      {{"a", "b", "c", "d"}, [](Win d) { EXPECT_EQ(test_FindCtl(d, "d"), 0); test_Key(d, k_esc); }, 2},
  };
  for (auto& c : cases) {
    test_PushModalHook(c.act);
    EXPECT_EQ(dlg_Ask("T", "Question?", c.buttons, c.dismiss), c.expect) << c.buttons[0] << " " << c.dismiss;
  }
}

TEST_F(PlatformTest, NoteMessageBoxAndTheirTitles) {
  std::vector<std::string> titles, texts;
  // Set once, this hook answers all three boxes below, where the other tests push one hook for
  // each dialog.
  test_SetModalHook([&](Win d) {
    titles.push_back(win_GetText(d));
    auto t = test_Texts(d);
    // A box without any text is recorded as an empty string, which avoids reading t[0] of an empty
    // vector and keeps texts in step with titles.
    texts.push_back(t.empty() ? "" : t[0]);
    test_PressText(d, "OK");
  });
  // A single argument is the text, under the title "Note"; with two, the first is the title.
  dlg_Note("Compilation not successful");
  dlg_Note("enter_infomod", "on");
  dlg_MessageBox("hint", "Message text");
  EXPECT_EQ(titles, (std::vector<std::string>{"Note", "enter_infomod", "hint"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"Compilation not successful", "on", "Message text"}));
  // The close box gives the safe answer: Cancel, No, or the only OK.
  test_SetModalHook([](Win d) { test_Close(d); });
  // The result is the button's position, so Cancel is 2 after Yes and No, but 1 after OK.
  EXPECT_EQ(dlg_MessageBox("t", "x", mesbox_iconquestion, mesbox_buttonsyesnocancel), 2);
  EXPECT_EQ(dlg_MessageBox("t", "x", mesbox_iconquestion, mesbox_buttonsyesno), 1);
  EXPECT_EQ(dlg_MessageBox("t", "x", mesbox_iconquestion, mesbox_buttonsokcancel), 1);
  EXPECT_EQ(dlg_MessageBox("t", "x"), 0);
}

TEST_F(PlatformTest, UnansweredModalDialogIsClosedAndReported) {
  std::vector<std::string> reported;
  // The reporter refers to the local vector, so the old one has to be put back before this test
  // ends.
  auto old = test_SetUnansweredReporter([&](const std::string& t) { reported.push_back(t); });
  // No hook is pushed, yet the call must return. The empty third caption is not shown, which makes
  // "b" at position 1 the last button.
  int answer = dlg_Ask("Nobody answers", "?", {"a", "b", ""});
  test_SetUnansweredReporter(old);
  EXPECT_EQ(answer, 1);  // as by the close box: the last button
  EXPECT_EQ(reported, (std::vector<std::string>{"Nobody answers"}));
  EXPECT_EQ(test_UnansweredDialogs(), (std::vector<std::string>{"Nobody answers"}));
  test_ClearModalHooks();
}

TEST_F(PlatformTest, ModelessDialogReturnsAtOnceAndLivesUntilClosed) {
  Recorder rec;
  Win d = win_CreateDynDialog(task, DlgDef{w_modeless, Rct{10, 10, 160, 100}, "List", wsf_titlebar | wsf_close | wsf_sizeborder},
                              {{wc_pushbutton, Rct{5, 5, 45, 17}, "OK", 1, ctl_default},
                               {wc_edit, Rct{5, 25, 150, 86}, "", 200, ctl_multiline | ctl_readonly}},
                              rec.handler());
  // The handle is still valid here because a modeless dialog does not wait for an answer; the test
  // works on it directly, without a hook.
  ASSERT_TRUE(win_IsValid(d));
  // ctl_readonly does not keep the program from setting the text, and the newline at the end must
  // survive the round trip.
  win_SetText(win_GetCtlHandle(d, 200), "line 1\nline 2\n");
  EXPECT_EQ(win_GetText(win_GetCtlHandle(d, 200)), "line 1\nline 2\n");
  test_PressId(d, 1);  // not taken: OK closes by default
  EXPECT_FALSE(win_IsValid(d));
  // The press reached the handler once before the dialog closed.
  EXPECT_EQ(rec.count(e_control), 1);
}

// A question placed above the top of the screen (as the text question stands
// above the task window's client area) is moved onto the screen whole.
TEST_F(PlatformTest, DialogPlacedOffTheScreenIsMovedOntoIt) {
  // Negative start values make the checks below fail if the hook never runs.
  Pnt top_left{-1, -1}, bottom_right{-1, -1};
  test_PushModalHook([&](Win dlg) {
    // Measured while the dialog stands: the corners of the client area are turned into screen
    // positions, which can't be asked for after the press on OK.
    const Rct c = win_GetClientRect(dlg);
    top_left = test_ScreenPos(dlg, Pnt{0, 0});
    bottom_right = test_ScreenPos(dlg, Pnt{c.right, c.bottom});
    test_PressId(dlg, 1);
  });
  // The rectangle starts left of and above the owner's origin. The handler takes nothing, so OK
  // closes the dialog by default.
  win_CreateDynDialog(task, DlgDef{w_modal, Rct{-30, -40, 170, 10}, "Question", wsf_titlebar},
                      {{wc_pushbutton, Rct{5, 2, 45, 14}, "OK", 1, ctl_default}}, [](Win, const Event&) { return false; });
  EXPECT_GE(top_left.x, 0);
  EXPECT_GE(top_left.y, 0);
  EXPECT_GT(bottom_right.y, top_left.y);
}

// A group box drawn around controls, made before or after them, lets the
// clicks through to the controls inside it.
TEST_F(PlatformTest, ControlsInsideAGroupBoxTakeTheClicks) {
  // Both orders are tried because the stacking of sibling widgets follows their creation, so a box
  // made last could cover the check box.
  for (bool box_first : {true, false}) {
    std::vector<CtlDef> ctls{{wc_checkbox, Rct{10, 12, 70, 22}, "Quick mode", 190, ctl_tabstop}};
    const CtlDef box{wc_groupbox, Rct{4, 2, 90, 40}, "Input", 191, 0};
    // Inserting at the front makes the box control 0, at the end control 1; its rectangle encloses
    // the check box either way.
    ctls.insert(box_first ? ctls.begin() : ctls.end(), box);
    Win d = win_CreateDynDialog(task, DlgDef{w_modeless, Rct{10, 10, 120, 60}, "Options", wsf_titlebar}, ctls,
                                [](Win, const Event&) { return false; });
    QWidget* dialog = nullptr;
    // The Qt widget is found by its title, which both passes share, so the dialog of the first
    // pass has to be destroyed before the second looks for its own.
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->isVisible() && t->windowTitle() == "Options") dialog = t;
    ASSERT_TRUE(dialog);
    const Rct r = win_GetOuterRect(win_GetCtlHandle(d, 190));
    // Takes the widget a click at the middle of the check box would reach; if the group box lay on
    // top, it would be found instead.
    QWidget* hit = dialog->childAt(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    // The cast also gives null when nothing was hit, hence the separate "none" in the message.
    EXPECT_TRUE(qobject_cast<QCheckBox*>(hit)) << box_first << " " << (hit ? hit->metaObject()->className() : "none");
    win_Destroy(d);
  }
}

// A dialog whose texts are longer than their controls grows, its controls in
// proportion, until every text fits; one whose texts fit keeps its size.
TEST_F(PlatformTest, ADialogGrowsUntilItsTextsFitAndKeepsItsLayout) {
  const std::string long_text = "A text longer than its box";
  // Only the text of the check box differs between the dialogs made here, so any difference in
  // size comes from that text.
  const auto make = [&](const std::string& text) {
    return win_CreateDynDialog(task, DlgDef{w_modeless, Rct{10, 10, 130, 60}, "Grows", wsf_titlebar},
                               {{wc_checkbox, Rct{8, 8, 48, 18}, text, 190, 0},
                                {wc_pushbutton, Rct{60, 8, 100, 20}, "OK", 1, ctl_default},
                                {wc_lbox, Rct{8, 24, 48, 34}, "", 191, 0}},
                               [](Win, const Event&) { return false; });
  };
  Win small = make("Quick");
  const Rct small_size = win_GetClientRect(small);
  const Rct small_ok = test_DialogLayout(small)[1].rect;
  Win big = make(long_text);
  const Rct big_size = win_GetClientRect(big);
  // Only width was lacking, so the height must stay the same.
  EXPECT_EQ(small_size.bottom, big_size.bottom);
  EXPECT_GT(big_size.right, small_size.right);
  std::vector<TestCtlLayout> ctls = test_DialogLayout(big);
  ASSERT_EQ(ctls.size(), 3u);
  // The width is measured for the control's own window, then compared with the room the control
  // leaves for its text.
  EXPECT_GE(ctls[0].text_room.right - ctls[0].text_room.left, test_TextWidth(ctls[0].win, long_text));
  EXPECT_LE(ctls[0].rect.right, ctls[1].rect.left);  // the button stays right of the check box
  EXPECT_EQ(ctls[1].rect.right - ctls[1].rect.left, small_ok.right - small_ok.left);  // and keeps its width
  win_Destroy(small);
  win_Destroy(big);
  // A list made taller than its rows promise only when the entries are filled in at its creation.
  Win listed = win_CreateDynDialog(task, DlgDef{w_modeless, Rct{10, 10, 130, 60}, "Rows", wsf_titlebar},
                                   {{wc_lbox, Rct{8, 8, 100, 36}, "", 191, 0}}, [](Win d, const Event& e) {
                                     // The rows are added while the dialog is being created, so
                                     // that its layout can still take them into account.
                                     if (e.type == e_create)
                                       for (const char* s : {"one", "two", "three"}) lbox_Add(win_GetCtlHandle(d, 191), s);
                                     return false;
                                   });
  ctls = test_DialogLayout(listed);
  ASSERT_EQ(ctls.size(), 1u);
  EXPECT_GE(ctls[0].rows, 3);
  // Checks the height itself as well as the row count: three entries need three times the row
  // height.
  EXPECT_GE(ctls[0].text_room.bottom - ctls[0].text_room.top, 3 * ctls[0].row_height);
  win_Destroy(listed);
}
