// Menus and the button bar, driven as the user drives them.
#include "fixture.h"
#include "platform/menu.h"
#include "platform/toolbar.h"

namespace {
// Builds menus from terms and button bars from control lists, works them through the test hooks
// and checks which events reach the handlers. The menu tests share one tree, made by the two
// helpers here. A choice in the menu bar and a toggle deliver their event at once, but a pop-up
// choice and a push button only post it, so those tests call vpi_ProcessEvents before they look
// for it. Windows, bars and recorders hang on the fixture's task window, whose handler takes only
// the event types listed in `take`.
Term txt(int id, const std::string& text, std::vector<Term> sub = {}) {
  return Term::compound(at::txt, {Term::integer(id), Term::string(text), Term::integer(0), Term::integer(1),
                                  Term::integer(0), Term::list(std::move(sub))});
}
// Open has entries of its own, so 10121 lies two levels below File, which lets the tests show that
// ids are found at depth. Rearrange has none and stands in the bar itself.
Term menu_term() {
  return Term::compound(at::dyn_menu, {Term::list({txt(102, "File", {txt(1011, "New"), Term::atom(at::separator),
                                                                     txt(1012, "Open", {txt(10121, "Deep")})}),
                                                   txt(101, "Rearrange")})});
}
}  // namespace

TEST_F(PlatformTest, MenuBarEntriesByIdAndInitMenuBeforeOpening) {
  task_rec.take = {e_menu, e_initmenu};
  menu_Set(task, menu_term());
  EXPECT_TRUE(test_MenuEntry(task, 10121).exists);
  menu_Enable(task, 1011, false);
  menu_Enable(task, 99999, false);  // unknown ids are ignored
  menu_Check(task, 10121, true);
  menu_SetText(task, 101, "Rearrange windows");
  EXPECT_FALSE(test_MenuEntry(task, 1011).enabled);
  EXPECT_TRUE(test_MenuEntry(task, 10121).checked);
  EXPECT_EQ(test_MenuEntry(task, 101).text, "Rearrange windows");
  EXPECT_FALSE(test_ChooseMenu(task, 1011));  // greyed
  // Index 0 is the first entry of the bar, File. Opening it sends a single e_initmenu.
  test_OpenMenu(task, 0);
  EXPECT_EQ(task_rec.count(e_initmenu), 1);
  menu_Enable(task, 1011, true);
  EXPECT_TRUE(test_ChooseMenu(task, 1011));
  ASSERT_NE(task_rec.last(e_menu), nullptr);
  EXPECT_EQ(task_rec.last(e_menu)->id, 1011);
  EXPECT_EQ(task_rec.last(e_menu)->mod, 0);
}

TEST_F(PlatformTest, MenuChoiceGoesToTheActiveDocumentWindowFirst) {
  task_rec.take = {e_menu};
  menu_Set(task, menu_term());
  Recorder doc;
  // Both handlers would take the event, so the counts 1 and 0 show that the task window is not
  // asked once the document window has taken it.
  doc.take = {e_menu};
  Win w = win_Create(w_toplevel, Rct{0, 0, 100, 100}, "doc", task, 0, doc.handler());
  win_SetFocus(w);
  test_ChooseMenu(task, 1011);
  EXPECT_EQ(doc.count(e_menu), 1);
  EXPECT_EQ(task_rec.count(e_menu), 0);
}

TEST_F(PlatformTest, PopUpMenuChoiceArrivesAsMenuEvent) {
  task_rec.take = {e_menu};
  menu_PopUp(task, menu_term(), Pnt{234, 25});
  auto items = test_PopupItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "File");
  // The separator counts as an item: New is 0, the separator 1 and Open 2.
  ASSERT_EQ(items[0].sub.size(), 3u);
  EXPECT_TRUE(items[0].sub[1].separator);
  EXPECT_TRUE(test_ChoosePopup(10121));
  vpi_ProcessEvents();
  ASSERT_NE(task_rec.last(e_menu), nullptr);
  EXPECT_EQ(task_rec.last(e_menu)->id, 10121);
  EXPECT_TRUE(test_PopupItems().empty());
}

// A chosen item's command runs after the menu's own event is over, so it may
// open a modal dialog while the menu that was clicked goes away.
TEST_F(PlatformTest, PopUpChoiceRunsAfterTheMenuEventAndMayAskAQuestion) {
  bool returned = false, ran_after = false, asked = false;
  Win w = win_Create(w_toplevel, Rct{0, 0, 100, 100}, "doc", task, 0, [&](Win, const Event& e) {
    if (e.type != e_menu) return false;
    // Copies the flag that the test sets only after test_ChoosePopup has returned; a handler
    // called from inside that call would leave ran_after false.
    ran_after = returned;
    // The hook has to be in place before the dialog is created, as it is what presses OK (id 1)
    // and ends the modal dialog.
    test_PushModalHook([&](Win dlg) {
      asked = true;
      test_PressId(dlg, 1);
    });
    win_CreateDynDialog(task, DlgDef{w_modal, Rct{10, 10, 100, 60}, "Question", wsf_titlebar},
                        {{wc_pushbutton, Rct{5, 5, 45, 17}, "OK", 1, ctl_default}}, [](Win, const Event&) { return false; });
    return true;
  });
  menu_PopUp(w, menu_term(), Pnt{10, 10});
  ASSERT_TRUE(test_ChoosePopup(10121));
  returned = true;
  vpi_ProcessEvents();
  EXPECT_TRUE(ran_after);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(test_PopupItems().empty());
}

TEST_F(PlatformTest, ButtonBarPushToggleStatusAndHelpLine) {
  task_rec.take = {e_menu, e_control};
  // Two text fields share the lower bar: 178 shows the text of the button under the mouse, 179 the
  // program's own help line.
  Win help = toolbar_create(tb_bottom, 0xC0C0C0, task,
                            {tb_text(178, tb_context, 160, fs_bold, ff_times, 10, 0, ""),
                             tb_text(179, tb_context, 640, fs_bold, ff_times, 10, 0, "")});
  // The first semicolon parts the tooltip from the status text, and later ones belong to the
  // status text. A string without one, like "help mode", is status text only.
  Win bar = toolbar_create(tb_top, 0xC0C0C0, task,
                           {tb_separator(), tb_ctrl(168, tb_pushb, 163, 162, 135, "New;Start a new picture"),
                            tb_ctrl(171, tb_checkb, 134, 133, 135, "help mode"),
                            tb_ctrl(185, tb_dropdown, 153, 152, 135, "Points;Point;with a second ;")});
  ASSERT_TRUE(win_IsValid(help));
  ASSERT_TRUE(win_IsValid(bar));

  // Push button: posts e_menu(Id, 0).
  EXPECT_TRUE(test_ToolbarPress(task, 168));
  // The press has only posted its event so far; a handler called directly would already give 1
  // here.
  EXPECT_EQ(task_rec.count(e_menu), 0);
  vpi_ProcessEvents();
  ASSERT_EQ(task_rec.count(e_menu), 1);
  EXPECT_EQ(task_rec.last(e_menu)->id, 168);

  // Toggle: a control event, and its state reads back (0 down, 1 up).
  EXPECT_EQ(toolbar_GetValue(task, 171), ctrl_value(1, 1));
  test_ToolbarPress(task, 171);
  EXPECT_EQ(toolbar_GetValue(task, 171), ctrl_value(1, 0));
  ASSERT_NE(task_rec.last(e_control), nullptr);
  EXPECT_EQ(task_rec.last(e_control)->id, 171);
  toolbar_SetValue(task, 171, ctrl_value(1, 1));
  EXPECT_EQ(toolbar_GetValue(task, 171), ctrl_value(1, 1));
  // Still the one from the push button: neither the toggle's press nor setting its value sends an
  // e_menu.
  EXPECT_EQ(task_rec.count(e_menu), 1);

  // Greyed buttons ignore the mouse.
  toolbar_SetValue(task, 168, ctrl_value(0, 1));
  // The first number of ctrl_value is the enabled state, so (0, 1) means greyed and up.
  EXPECT_FALSE(test_ToolbarPress(task, 168));

  // Tooltip and status text; the help line keeps its text meanwhile.
  toolbar_SetValue(task, 179, text_value("Click a point"));
  EXPECT_EQ(test_ToolbarTooltip(task, 168), "New");
  EXPECT_EQ(test_ToolbarTooltip(task, 171), "");
  test_ToolbarHover(task, 185, true);
  EXPECT_EQ(test_ToolbarText(task, 178), "Point;with a second ;");
  test_ToolbarHover(task, 185, false);
  // Leaving the button empties 178 again.
  EXPECT_EQ(test_ToolbarText(task, 178), "");
  test_ToolbarHover(task, 171, true);
  EXPECT_EQ(test_ToolbarText(task, 178), "help mode");
  EXPECT_EQ(test_ToolbarText(task, 179), "Click a point");

  // Unknown ids are ignored; removing takes every bar.
  toolbar_SetValue(task, 4711, text_value("x"));
  EXPECT_FALSE(toolbar_GetValue(task, 4711).has_value());
  // Takes the task window, not a bar, so the top and the bottom bar go in one call.
  toolbar_remove(task);
  EXPECT_FALSE(win_IsValid(bar));
  EXPECT_FALSE(win_IsValid(help));
  EXPECT_FALSE(toolbar_GetValue(task, 171).has_value());
  toolbar_SetValue(task, 179, text_value("no help line"));  // does nothing, no failure
}
