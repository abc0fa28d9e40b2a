/*
 * Drives the shell's task window with synthetic events inside a temporary program tree and checks
 * what follows in the fact store, the menus, the button bar, the opened windows and the notes. The
 * fixture starts the program as far as the closed logo, because closing the logo is what builds
 * the surface of the mode. Most tests then send menu events to the window and read the result back
 * through the test hooks. Facts, hooks and added commands are shared by the whole process, so
 * replacements have to be in place before the event that uses them. Modal dialogs need a hook
 * pushed beforehand that answers them.
 */
#include <gtest/gtest.h>

#include "kernel/hooks.h"
#include "kernel/winnames.h"

#include "common/factio.h"
#include "common/facts.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/testhooks.h"
#include "platform/toolbar.h"
#include "platform/window.h"
#include "shell/about.h"
#include "shell/logo.h"
#include "shell/modemenus.h"
#include "shell/mode.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "shell/startup.h"
#include "shell/taskwin.h"
#include "shell/text.h"
#include "shell/buttonbar.h"
#include "shell/ui.h"
#include "shell_fixture.h"
#include "tasks/tables.h"
#include "workspace/tables.h"

namespace fs = std::filesystem;

namespace {

// A started program in a temporary tree: the task window with its logo closed
// and the mode of the settings started.
class TaskWindow : public shell_test::ProgramTree {
 protected:
  // The tree must exist before the language file is copied into it, and the copy must be there
  // before inittarvek, which returns false without it. A missing source makes copy_file throw, so
  // a wrong TARVEK_DATA already fails here.
  void SetUp() override {
    ProgramTree::SetUp();
    make_tree(true);
    fs::create_directories(root / "EXE" / "LANGUS");
    fs::copy_file(fs::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES", root / "EXE" / "LANGUS" / "TARVEK.MES");
  }
  void TearDown() override {
    // A test may have closed the window itself, as the exit entry 104 does, so the handle is
    // checked before it is destroyed.
    if (win_IsValid(task)) win_Destroy(task);
    // Hooks pushed by a test body hold references to its local variables, which are gone once the
    // body has returned.
    test_ClearModalHooks();
    ProgramTree::TearDown();
  }
  // Start-up up to the open task window; the logo is closed by a key.
  void start(const std::string& mode = "tarvek") {
    // A failed ASSERT leaves only start(), not the test that called it, which goes on with
    // whatever handles were set so far.
    ASSERT_TRUE(shell::inittarvek());
    // The mode has to be stored before the logo closes, since closing it starts the mode that is
    // stored here.
    facts().config.sys.set({mode});
    task = vpi_CreateTaskWin(wsf_titlebar | wsf_close | wsf_sizeborder, shell::task_win_eh, *shell::menubar(),
                             "tarvek", "TARVEK");
    ASSERT_TRUE(win_IsValid(task));
    logo = window(winname::logo);
    if (!logo) {  // the logo registers at its first paint
      win_SendEvent(logo_window(), ev::update());
      logo = window(winname::logo);
    }
    ASSERT_TRUE(logo);
    win_SendEvent(logo, ev::chr('x'));
    ASSERT_FALSE(win_IsValid(logo));
  }
  Win logo_window() { return shell::last_logo(); }
  // Gives the first handle registered under the name, or 0, which reads as false in the
  // expectations. Several facts can share one name, so tests that care about duplicates count them
  // with find_all.
  static Win window(const std::string& name) {
    const auto* h = facts().window.w_handle.find([&](const fact::w_handle& f) { return f.name == name; });
    return h ? h->win : 0;
  }
  // Both helpers ask whether the entry or button exists, not whether it can be used: a greyed one
  // still counts as present.
  bool menu_has(int id) { return test_MenuEntry(task, id).exists; }
  bool button_has(int id) { return shell::ui::toolbar_get(task, id).has_value(); }
  // Registers the opening of every window of the modes as a recorder that opens a plain child window.
  void record_windows() {
    // The name is captured by value because the opener runs long after the loop that registered
    // it. Call record_windows before start() if the windows of the first mode are to be logged as
    // well.
    auto creator = [this](const std::string& name) {
      return [this, name](Win parent) {
        opened.push_back(name);
        Win w = win_Create(w_child, Rct{0, 0, 50, 50}, name, parent, 0, [](Win, const Event&) { return false; });
        // The handle is registered because the shell finds its windows by name; a drawing window
        // that is already registered is not opened a second time.
        facts().window.w_handle.add({name, w});
        return true;
      };
    };
    for (const char* name : {winname::drawing, winname::task_figure, winname::givens, winname::proof})
      shell::add_window(name, creator(name));
    // Opens no window and only logs the key with a prefix, so the key prf_rules appears in the
    // list as "demowin prf_rules".
    shell::hooks().demowin = [this](const std::string& key) { opened.push_back("demowin " + key); };
  }
  Win task = 0, logo = 0;
  std::vector<std::string> opened;
};

// Repeats the steps of start() by hand, because the state between the window's creation and the
// closing of the logo is what it checks.
TEST_F(TaskWindow, StartShowsTheLogoThenTheMode) {
  ASSERT_TRUE(shell::inittarvek());
  task = vpi_CreateTaskWin(wsf_titlebar | wsf_close | wsf_sizeborder, shell::task_win_eh, *shell::menubar(), "tarvek",
                           "TARVEK");
  EXPECT_EQ(window(winname::task), task);
  EXPECT_FALSE(window(winname::toolbar));  // nothing of the mode before the logo goes
  Win l = shell::last_logo();
  ASSERT_TRUE(win_IsValid(l));
  EXPECT_EQ(win_GetText(l), "LOGO");
  win_SendEvent(l, ev::update());
  win_SendEvent(l, ev::update());
  // Every paint adds a fact, so two updates give two facts of the same name. Closing the logo must
  // remove both, which the lookup after the click confirms.
  EXPECT_EQ(facts().window.w_handle.find_all([](const fact::w_handle& h) { return h.name == winname::logo; }).size(), 2u);
  EXPECT_EQ(test_Pixel(l, 3, 3), 0x0080FF00);
  win_SendEvent(l, ev::mousedown(10, 10));
  EXPECT_FALSE(win_IsValid(l));
  EXPECT_FALSE(window(winname::logo));
  EXPECT_TRUE(window(winname::toolbar));
  EXPECT_EQ(win_GetText(task), shell::transl("tarvek"));
  EXPECT_TRUE(menu_has(1082));
  EXPECT_TRUE(button_has(185));
  EXPECT_EQ(test_ToolbarText(task, 179), "");
  EXPECT_EQ(facts().session.draw_window.get()->win, winname::drawing);
}

// The modes are switched one after the other in the same window, so each case also shows that
// nothing of the previous mode is left. The order of the cases therefore matters.
TEST_F(TaskWindow, EachModeBuildsItsSurface) {
  record_windows();
  start("tarvek");
  EXPECT_EQ(opened, (std::vector<std::string>{winname::drawing}));
  EXPECT_TRUE(facts().session.quickmodus.on());
  EXPECT_TRUE(menu_has(1011));
  EXPECT_TRUE(button_has(161));
  EXPECT_FALSE(button_has(169));

  struct Case {
    int id;
    const char* mode;
    // Names in the order of their opening, since the whole vector is compared.
    std::vector<std::string> windows;
    const char* context;
    bool quick, tutor;
    const char* filetype;
  } cases[] = {
      {1082, "zivexpert", {winname::task_figure, winname::givens, winname::proof, winname::drawing}, winname::drawing, true, false, ".KON"},
      {1084, "zivcon", {winname::task_figure, winname::givens, winname::drawing}, winname::drawing, false, true, ".KON"},
      {1085, "zivproof", {"demowin prf_rules", winname::drawing, winname::proof, winname::task_figure}, winname::task_figure, false, true, ".BEW"},
      {1081, "tarvek", {winname::drawing}, winname::drawing, true, false, ".BEW"},
  };
  for (const auto& c : cases) {
    opened.clear();
    // Raised before each switch so that the expected false of zivcon and zivproof proves that the
    // mode lowers it, and is not just a value left from before.
    facts().session.quickmodus.raise();
    EXPECT_TRUE(win_SendEvent(task, ev::menu(c.id))) << c.mode;
    EXPECT_EQ(facts().config.sys.get()->mode, c.mode);
    EXPECT_EQ(opened, c.windows) << c.mode;
    EXPECT_EQ(facts().session.draw_window.get()->win, c.context) << c.mode;
    EXPECT_EQ(facts().session.quickmodus.on(), c.quick) << c.mode;
    EXPECT_EQ(!facts().session.tutmodus.empty(), c.tutor) << c.mode;
    EXPECT_EQ(facts().config.filetype.get()->ext, c.filetype) << c.mode;
    // zivproof follows zivcon and still finds one entry, not two, so the reset has dropped the
    // entry of the earlier tutor mode.
    EXPECT_EQ(facts().session.lsqdat.size(), c.tutor ? 1u : 0u) << c.mode;
    EXPECT_FALSE(facts().session.last_op.get()) << c.mode;  // the reset forgot the mode command
    EXPECT_EQ(facts().window.w_handle.find_all([](const fact::w_handle& h) { return h.name == winname::toolbar; }).size(), 1u);
    EXPECT_EQ(win_GetText(task), shell::transl(c.mode)) << c.mode;
  }
  // The bars and menus of the tutor modes.
  win_SendEvent(task, ev::menu(1085));
  EXPECT_TRUE(button_has(166));
  EXPECT_FALSE(button_has(185));
  EXPECT_TRUE(menu_has(2051));
  EXPECT_FALSE(menu_has(1012));
  EXPECT_TRUE(menu_has(1084));
  // A mode's menu offers the other modes but not its own: in zivproof 1084 is there and 1085 is
  // missing.
  EXPECT_FALSE(menu_has(1085));
}

// Puts one item into each store, resets the mode and sorts the outcome: the drawing window, the
// objects, the givens, the window rectangles and two working files go, while the notebook window,
// the student's steps and the procedures stay. A new store needs a decision for one of the two
// groups.
TEST_F(TaskWindow, TheResetClearsTheModeAndKeepsWhatOutlivesIt) {
  start("tarvek");
  Win note_win = win_Create(w_child, Rct{0, 0, 20, 20}, "note", task, 0, [](Win, const Event&) { return false; });
  Win draw = win_Create(w_child, Rct{0, 0, 20, 20}, "draw", task, 0, [](Win, const Event&) { return false; });
  facts().window.w_handle.add({winname::notebook, note_win});
  facts().window.w_handle.add({winname::drawing, draw});
  facts().picture.obj.add({"A", so::punkt(), ao::p(1, 1)});
  tasks::tutorstep_facts().k_student.add({"k", {}, {}});
  tasks::taskgiven_facts().given.add({so::n("x"), "x"});
  procedure_facts().proz.add({});
  facts().window.w_rect.add({winname::drawing, draw, Rct{}});
  shell_test::write_file(root / "USER" / "ZEICHNUN.HHH", "");
  shell_test::write_file(root / "USER" / "AUFGABE.HHH", "");
  shell::on_mode_reset([] { tasks::taskgiven_facts().clear(); });  // as the tasks' installer does
  win_SendEvent(task, ev::menu(1081));  // the current mode again: reset and rebuilt
  EXPECT_FALSE(win_IsValid(draw));
  EXPECT_TRUE(win_IsValid(note_win));
  EXPECT_TRUE(facts().picture.obj.empty());
  EXPECT_TRUE(tasks::taskgiven_facts().empty());
  EXPECT_TRUE(facts().window.w_rect.empty());
  EXPECT_EQ(tasks::tutorstep_facts().k_student.size(), 1u);
  EXPECT_EQ(procedure_facts().proz.size(), 1u);
  EXPECT_FALSE(fs::exists(root / "USER" / "ZEICHNUN.HHH"));
  EXPECT_FALSE(fs::exists(root / "USER" / "AUFGABE.HHH"));
  EXPECT_TRUE(button_has(185));
}

TEST_F(TaskWindow, HelpModeShowsTheHelpInsteadOfRunning) {
  start("tarvek");
  std::vector<int> helps;
  int cleared = 0;
  // The comma expression records the number and then returns true, which tells the shell that the
  // help was shown.
  kernel_hooks().helpMp = [&](int id) { return helps.push_back(id), true; };
  shell::add_command(3002, [&] { return ++cleared, true; });
  // The pair is enabled and state, and state 0 means pressed. Help mode lasts for one command,
  // after which the button comes up again, so it is pressed anew before each event.
  auto help_on = [&] { shell::ui::toolbar_set(task, 171, {1, 0}); };

  help_on();
  EXPECT_TRUE(win_SendEvent(task, ev::menu(162)));
  // The help number is that of the command behind the button, not the button's id: button 162 asks
  // for 3002 and button 168 for 1011.
  EXPECT_EQ(helps, (std::vector<int>{3002}));
  EXPECT_EQ(cleared, 0);
  EXPECT_EQ(shell::ui::toolbar_get(task, 171)->state, 1);  // the button came up

  help_on();
  win_SendEvent(task, ev::menu(168));
  EXPECT_EQ(helps.back(), 1011);
  help_on();
  win_SendEvent(task, ev::menu(1012));  // a menu entry: its own id
  EXPECT_EQ(helps.back(), 1012);
  EXPECT_FALSE(facts().session.last_op.get());  // it never reached the dispatcher

  // A command whose help cannot be shown does not run either.
  kernel_hooks().helpMp = [](int) { return false; };
  help_on();
  win_SendEvent(task, ev::menu(162));
  EXPECT_EQ(cleared, 0);

  // Out of help mode the button clears the construction, keeping it in
  // @@@.pct in the working folder, wherever the current folder is.
  facts().picture.obj.add({"A", so::punkt(), ao::p(1, 1)});
  fs::create_directories(root / "TASKS");
  // Moves the current folder away from the working folder, so that a file written by a relative
  // path would land in TASKS and be noticed.
  fs::current_path(root / "TASKS");
  EXPECT_TRUE(win_SendEvent(task, ev::menu(162)));
  EXPECT_EQ(cleared, 1);
  EXPECT_NE(shell_test::read_file(root / "USER" / "@@@.pct").find("obj(\"A\""), std::string::npos);
  EXPECT_FALSE(fs::exists(root / "TASKS" / "@@@.pct"));
  // Where it cannot be kept, the note says so and nothing is cleared.
  std::ofstream(root / "NOFOLDER") << "a file where the working folder should be";
  // A path below a regular file cannot be opened whatever rights the user running the test has,
  // which makes the failure reliable.
  facts().window.workpath.set({(root / "NOFOLDER").string()});
  std::vector<std::string> texts;
  test_PushModalHook([&](Win dlg) {
    texts = test_Texts(dlg);
    test_Key(dlg, k_enter);
  });
  EXPECT_TRUE(win_SendEvent(task, ev::menu(162)));
  EXPECT_EQ(cleared, 1);
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts.front().find((root / "NOFOLDER" / "@@@.pct").string() + " cannot be written"), std::string::npos);
}

TEST_F(TaskWindow, ButtonsAndTheirModes) {
  start("tarvek");
  int saves = 0;
  shell::add_command(1013, [&] { return ++saves, true; });
  // The event counts as taken although the save command does not run and no tone sounds.
  EXPECT_TRUE(win_SendEvent(task, ev::menu(181)));  // an empty construction: nothing at all
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(test_Tones().empty());

  // The macro button without macros says so.
  std::vector<std::string> texts;
  test_PushModalHook([&](Win dlg) {
    texts = test_Texts(dlg);
    test_Close(dlg);
  });
  EXPECT_TRUE(win_SendEvent(task, ev::menu(161)));
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0], "There are no macros yet.");

  // A button id with a modifier goes to the dispatcher, which records it.
  win_SendEvent(task, ev::menu(163, 1));
  EXPECT_EQ(facts().session.last_op.get()->id, 163);

  win_SendEvent(task, ev::menu(1082));
  int switched = 0;
  shell::hooks().change_DrawWin = [&](const std::string&, const std::string&) { return ++switched, true; };
  EXPECT_TRUE(win_SendEvent(task, ev::menu(181)));  // no task frame: a beep
  EXPECT_EQ(test_Tones(), (std::vector<Tone>{{1000, 100}}));
  // In zivexpert the same button 181 calls the hook twice and gives one tone of frequency 1000
  // lasting 100 ms.
  EXPECT_EQ(switched, 2);
}

// Each construction button's drop-down menu opens under that button.
TEST_F(TaskWindow, ADropDownOpensUnderItsButton) {
  start("tarvek");
  std::vector<Pnt> seen;
  for (int id : {186, 187, 188, 189, 160}) {
    SCOPED_TRACE(id);
    // Fills the menu first, so that there are items to pop up. The expected place is the lower
    // left corner of the button, converted to screen coordinates.
    shell::setDynmenu(shell::dropdown_menu_of(id), {"punkt", "gerade"});
    ASSERT_TRUE(win_SendEvent(task, ev::menu(id)));
    ASSERT_FALSE(test_PopupItems().empty());
    const std::optional<Rct> r = toolbar_GetButtonRect(task, id);
    ASSERT_TRUE(r);
    EXPECT_EQ(test_PopupPos(), test_ScreenPos(task, {r->left, r->bottom}));
    seen.push_back(test_PopupPos());
  }
  // Guards the comparison in the loop, which would also hold if all the buttons reported the same
  // rectangle.
  EXPECT_NE(seen.front(), seen.back()) << "not all at one place";
}

TEST_F(TaskWindow, EventsTheWindowTakesAndLeaves) {
  start("tarvek");
  EXPECT_TRUE(win_SendEvent(task, ev::move()));
  // Calls the handler directly to read its answer; the window itself stays alive for the rest of
  // the test.
  EXPECT_FALSE(shell::task_win_eh(task, ev::destroy()));
  EXPECT_FALSE(shell::task_win_eh(task, ev::closerequest()));  // no program end installed
  // A process ended without a pending help compilation: nothing changes.
  shell::ui::set_helpline(task, "busy");
  EXPECT_TRUE(win_SendEvent(task, ev::endapplication()));
  EXPECT_EQ(test_ToolbarText(task, 179), "busy");
  // With one pending, the end of another process changes nothing either.
  facts().session.hlp_file.set({(root / "out.HLP").string()});
  shell::set_compiler_process(7);
  Event other = ev::endapplication();
  // The event's data is the number of the ended process. 6 does not match the stored 7 and is
  // taken without effect; 7 below matches and is handled as the compiler's end.
  other.data = 6;
  EXPECT_TRUE(win_SendEvent(task, other));
  EXPECT_EQ(facts().session.hlp_file.size(), 1u);
  EXPECT_EQ(test_ToolbarText(task, 179), "busy");
  // The compiler's end without its output: the note with the report's first
  // lines, and the pending file is forgotten.
  std::vector<std::string> notes_seen;
  test_PushModalHook([&](Win dlg) {
    notes_seen = test_Texts(dlg);
    test_Close(dlg);
  });
  Event compiler = ev::endapplication();
  compiler.data = 7;
  compiler.id = 1;
  compiler.text = "Help project P.HPJ\nerror: no topic\n";
  EXPECT_TRUE(win_SendEvent(task, compiler));
  EXPECT_TRUE(facts().session.hlp_file.empty());
  EXPECT_EQ(shell::compiler_process(), 0);
  EXPECT_EQ(test_ToolbarText(task, 179), "");
  ASSERT_FALSE(notes_seen.empty());
  EXPECT_NE(notes_seen[0].find("Compilation not successful\nHelp project P.HPJ\nerror: no topic"), std::string::npos)
      << notes_seen[0];

  // Help mode opens every menu entry of the enabling table.
  facts().session.selected.clear();
  shell::ui::toolbar_set(task, 171, {1, 0});
  EXPECT_TRUE(win_SendEvent(task, ev::initmenu()));
  EXPECT_TRUE(test_MenuEntry(task, 1013).enabled);
  shell::ui::toolbar_set(task, 171, {1, 1});
  EXPECT_TRUE(win_SendEvent(task, ev::initmenu()));
  EXPECT_FALSE(test_MenuEntry(task, 1013).enabled);
  EXPECT_TRUE(test_MenuEntry(task, 1012).enabled);

  // The frame's exit entry ends the program at once.
  EXPECT_TRUE(win_SendEvent(task, ev::menu(104)));
  EXPECT_FALSE(win_IsValid(task));
}

TEST_F(TaskWindow, AboutBoxAndFileNames) {
  std::vector<std::string> texts;
  test_PushModalHook([&](Win dlg) {
    texts = test_Texts(dlg);
    test_Close(dlg);
  });
  EXPECT_TRUE(shell::version());
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts[0].find("TARVEK, Version 4.2"), std::string::npos);

  EXPECT_EQ(shell::filter_extension("*.BMP"), ".BMP");
  // The star in front and the one behind are both dropped. In the next two checks a dot in a
  // folder name does not count as an extension, and an extension the user typed is kept even if it
  // differs from the filter's.
  EXPECT_EQ(shell::filter_extension("*.PC*"), ".PC");
  EXPECT_EQ(shell::with_extension("/a.b/name", ".BMP"), "/a.b/name.BMP");
  EXPECT_EQ(shell::with_extension("/a/name.png", ".BMP"), "/a/name.png");

  test_SetCommonDialogHook([&](const CommonRequest& r) -> std::optional<CommonAnswer> {
    EXPECT_EQ(r.kind, CommonRequest::file_save);
    CommonAnswer a;
    a.text = "fig";
    return a;
  });
  fs::create_directories(root / "with.point");
  auto f = shell::getFilenameSave("*.BMP", {"*.BMP", "*.BMP"}, "Save", (root / "with.point").string());
  ASSERT_TRUE(f);
  EXPECT_EQ(*f, (root / "with.point" / "fig.BMP").string());
  // An empty answer means that the dialog was cancelled, and the function then returns no name.
  test_SetCommonDialogHook([](const CommonRequest&) { return std::nullopt; });
  EXPECT_FALSE(shell::getFilenameSave("*.BMP", {"*.BMP", "*.BMP"}, "Save", root.string()));
  test_SetCommonDialogHook({});

  // The overwrite question: only for an existing file.
  ASSERT_TRUE(shell::inittarvek());
  EXPECT_TRUE(shell::checkfilename(""));
  EXPECT_TRUE(shell::checkfilename(root.string()));
  shell_test::write_file(root / "old.TXT", "x");
  std::vector<std::string> asked;
  // Makes a hook that notes the question and presses the visible push button with the given index.
  // The index is copied because the parameter no longer exists when the dialog opens. Button 1
  // declines and button 0 agrees.
  auto press = [&](int button) {
    return [&, button](Win dlg) {
      asked.push_back(test_Texts(dlg).empty() ? "" : test_Texts(dlg)[0]);
      auto ctls = test_Controls(dlg);
      std::vector<Win> buttons;
      for (const auto& c : ctls)
        if (c.kind == wc_pushbutton && c.visible) buttons.push_back(c.win);
      ASSERT_GT(buttons.size(), static_cast<std::size_t>(button));
      test_Press(buttons[button]);
    };
  };
  test_PushModalHook(press(1));
  EXPECT_FALSE(shell::checkfilename((root / "old.TXT").string()));
  test_PushModalHook(press(0));
  EXPECT_TRUE(shell::checkfilename((root / "old.TXT").string()));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NE(asked[0].find((root / "old.TXT").string()), std::string::npos);
}

TEST(Logo, LayoutScalesWithTheScreen) {
  EXPECT_EQ(shell::logo_scale(1.0, 90), 90);
  // 1.28 times 90 is 115.2 and gives 115; 1.28 times 16 is 20.48 and gives 20; 0.5 times 5 is 2.5
  // and gives 3.
  EXPECT_EQ(shell::logo_scale(1.28, 90), 115);
  EXPECT_EQ(shell::logo_scale(1.28, 65), 83);
  EXPECT_EQ(shell::logo_scale(1.28, 16), 20);
  EXPECT_EQ(shell::logo_scale(0.5, 5), 3);  // halves away from zero
}

}  // namespace

namespace {

// The same fixture under a second name, so that the start-up tests form a suite of their own.
class StartUp : public TaskWindow {};

TEST_F(StartUp, WithoutItsLanguageFileTheProgramOpensNoWindow) {
  fs::remove_all(root / "EXE" / "LANGUS");
  EXPECT_FALSE(shell::inittarvek());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], std::make_pair((root / "EXE" / "LANGUS" / "TARVEK.MES").string(), std::string("File not found")));
  // The working folder and the scale factor are set even though the start fails, so they do not
  // depend on the language file.
  EXPECT_EQ(facts().window.workpath.get()->dir, (root / "USER").string());
  EXPECT_EQ(facts().picture.streckfaktor.get()->f, 26.0);
}

TEST_F(StartUp, TypedCommandsInPlaceOfTheConstructionButtons) {
  ASSERT_TRUE(shell::inittarvek());
  // Removes the entry that start-up left before adding the new one, so that one value remains.
  // This must happen after inittarvek and before the logo closes, because the mode reads it when
  // it is built.
  facts().config.checkbstate.remove_all([](const fact::checkbstate& c) { return c.name == "constrmenu"; });
  facts().config.checkbstate.add({"constrmenu", 0});
  int programs = 0;
  shell::add_command(3003, [&] { return ++programs, true; });
  record_windows();
  task = vpi_CreateTaskWin(wsf_titlebar | wsf_close, shell::task_win_eh, *shell::menubar(), "tarvek", "TARVEK");
  win_SendEvent(shell::last_logo(), ev::timer(1));
  EXPECT_EQ(programs, 1);
  for (int id : {185, 186, 187, 188, 189, 160, 161}) EXPECT_EQ(shell::ui::toolbar_get(task, id)->enabled, 0) << id;
  EXPECT_EQ(shell::ui::toolbar_get(task, 162)->enabled, 1);
  EXPECT_EQ(shell::ui::toolbar_get(task, 170)->state, 1);  // both toggles start released
  EXPECT_EQ(shell::ui::toolbar_get(task, 171)->state, 1);
  // The buttons carry their tooltip and status text.
  facts().language.menu.add_front({"open_pict", "Open;Opens a picture", ""});
  shell::ui::toolbar_remove(task);
  ASSERT_TRUE(shell::tb_project_toolbar_Create(task));
  EXPECT_EQ(test_ToolbarTooltip(task, 180), "Open");
  EXPECT_EQ(facts().window.w_handle.find_all([](const fact::w_handle& h) { return h.name == winname::toolbar; }).size(), 1u);
  // A rebuilt bar keeps the construction buttons greyed while the setting says so.
  EXPECT_EQ(shell::ui::toolbar_get(task, 185)->enabled, 0);

  // A drawing window already open: the mode is built around it, nothing opened twice.
  opened.clear();
  programs = 0;
  EXPECT_TRUE(shell::resetTarvek());
  // The task window's own handle serves here, because the start only looks for a window registered
  // under that name.
  facts().window.w_handle.add({winname::drawing, task});
  EXPECT_TRUE(shell::startTarvek());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(programs, 0);
  EXPECT_TRUE(shell::ui::toolbar_get(task, 185));
}

}  // namespace
