// The tutorial editor across every way the program closes it: a changed page
// that the author chooses to save and whose file cannot be written, or whose
// save question is left without an answer (its close box, Esc), keeps the
// editor open with the change, and the command that would have closed it
// stops before it changes anything. The page file is marked read-only, which
// the page writer refuses for every user, the superuser included.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "kernel/message.h"
#include "kernel/winnames.h"
#include "platform/hyperedit.h"
#include "platform/menu.h"
#include "shell/text.h"
#include "shell/ui.h"
#include "program_stage.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOpenProject = 1076, kExpertMode = 1082, kOptions = 1068, kDefaults = 1069, kWorkingFolder = 1019,
              kEnd = 1018, kEditorQuit = 5016, kOpenPage = 5012, kNewProject = 1077, kMenuTexts = 10670;

std::string bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<CommonAnswer> chosen(const fs::path& p) { return CommonAnswer{p.string(), 0, 0, {}}; }

class TutorialClosing : public AppStage {
 protected:
  void SetUp() override {
    AppStage::SetUp();
    if (HasFatalFailure()) return;
    fs::create_directories(root / "EXE" / "LANGDE");
    fs::copy_file(fs::path(TARVEK_DATA) / "LANGDE" / "TARVEK.MES", root / "EXE" / "LANGDE" / "TARVEK.MES");
    fs::create_directories(root / "COURSE");
    const fs::path project = root / "PROJECTS" / "KURS";
    fs::create_directories(project.parent_path());
    fs::copy(fs::path(TARVEK_FIXTURES) / "authoring" / "KURS", project, fs::copy_options::recursive);
    start = project / "TEXT" / "@START.TXT";
    original = bytes(start);
    test_SetCommonDialogHook([this](const CommonRequest&) { return chosen(root / "PROJECTS" / "KURS.HLP"); });
    command(kOpenProject);
    test_SetCommonDialogHook({});
    editor = window(winname::tutorial_editor);
    ASSERT_TRUE(editor) << "KURS did not open";
    hyper_SetSelection(editor, 0, 0);
    for (char c : std::string("NEU ")) test_Key(editor, c);
    vpi_ProcessEvents();
    edited = hyper_GetText(editor);
    ASSERT_EQ(edited.substr(0, 4), "NEU ");
    fs::permissions(start, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // a setting of the user's own, which the defaults would take back
    facts().config.lboxedit.remove_all([](const fact::lboxedit& l) { return l.name == "decimals"; });
    facts().config.lboxedit.add({"decimals", "3"});
    mode = facts().config.sys.get()->mode;
    folder = facts().window.workpath.get()->dir;
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(start, fs::perms::owner_read | fs::perms::owner_write, ec);
    test_SetCommonDialogHook({});
    AppStage::TearDown();
  }
  // The next box is answered by its button TEXT; its texts are recorded.
  void press(const std::string& text) {
    test_PushModalHook([this, text](Win dlg) {
      shown.push_back(test_Texts(dlg));
      test_PressText(dlg, text);
    });
  }
  // The save question answered Yes, and the note that the save failed closed.
  void save_refused() {
    press("Yes");
    ok_box();
  }
  // The next box left by LEAVE (its close box, Esc); its texts are recorded.
  void leave(const std::function<void(Win)>& how) {
    test_PushModalHook([this, how](Win dlg) {
      shown.push_back(test_Texts(dlg));
      how(dlg);
    });
  }
  static std::string decimals() {
    const auto* l = facts().config.lboxedit.find([](const fact::lboxedit& f) { return f.name == "decimals"; });
    return l ? l->value : std::string("<none>");
  }
  bool was_shown(const std::string& text) const {
    for (const auto& box : shown)
      if (std::find(box.begin(), box.end(), text) != box.end()) return true;
    return false;
  }

  // Every way out of the program's state that closes the editor, each
  // asking the page's save question, which ANSWER answers: each keeps the
  // editor with its page, the page file as it was, and changes nothing else.
  // NOTE_STAYS: the note that the editor stays open, or that the page was
  // not saved, comes after the question.
  void each_way_keeps_the_editor(const std::function<void()>& answer, bool note_stays) {
    const std::string stays = shell::transl("editor_stays"), unsaved = shell::transl("page_not_saved");
    const std::string asked = message_text("w", 1062, {}).value_or("?");
  struct Case {
    const char* way;
    std::function<void()> run;
  } cases[] = {
      {"mode", [this, &answer] { answer(); command(kExpertMode); }},
      {"defaults", [this, &answer] { answer(); command(kDefaults); }},
      {"language",
       [this, &answer] {
         test_PushModalHook([](Win dlg) {  // the options switched to the German texts
           Win box = win_GetCtlHandle(dlg, 224);
           for (int i = 0; i < lbox_CountAll(box); ++i)
             if (lbox_GetItem(box, i) == "Deutsch") lbox_SetSel(box, i, true);
           test_PressId(dlg, 1);
         });
         answer();
         command(kOptions);
       }},
      {"folder",
       [this, &answer] {
         test_SetCommonDialogHook([this](const CommonRequest&) { return chosen(root / "COURSE"); });
         answer();
         command(kWorkingFolder);
         test_SetCommonDialogHook({});
       }},
      {"folder to be made",
       [this, &answer] {
         test_SetCommonDialogHook([this](const CommonRequest&) { return chosen(root / "NEU"); });
         press("Yes");  // make the folder
         answer();
         command(kWorkingFolder);
         test_SetCommonDialogHook({});
       }},
      {"program end", [this, &answer] { answer(); command(kEnd); }},
      {"task window closed", [this, &answer] { answer(); win_SendEvent(task, ev::closerequest()); }},
      {"editor closed",
       [this, &answer] {
         press("Yes");  // close the editor
         answer();
         win_SendEvent(editor, ev::closerequest());
       }},
      {"editor's quit", [this, &answer] { answer(); win_SendEvent(editor, ev::menu(kEditorQuit, 0)); }},
      {"project opened",
       [this, &answer] {
         test_SetCommonDialogHook([this](const CommonRequest&) { return chosen(root / "PROJECTS" / "KURS.HLP"); });
         answer();
         command(kOpenProject);
         test_SetCommonDialogHook({});
       }},
      {"page opened",
       [this, &answer] {
         test_PushModalHook([](Win dlg) {  // the list of pages: "Kreis" chosen
           Win lb = win_GetCtlHandle(dlg, 180);
           for (int i = 0; i < lbox_CountAll(lb); ++i)
             if (lbox_GetItem(lb, i) == "Kreis") test_DblClickItem(lb, i);
         });
         answer();
         win_SendEvent(editor, ev::menu(kOpenPage, 0));
       }},
      {"new project",
       [this, &answer] {
         for (const char* typed : {"Neu", "NEUPROJ"}) {  // its title, its folder
           test_PushModalHook([typed](Win dlg) {
             for (const TestCtl& c : test_Controls(dlg))
               if (c.kind == wc_edit || c.kind == wc_lboxedit) win_SetText(c.win, typed);
             test_PressId(dlg, 1);
           });
         }
         answer();
         command(kNewProject);
       }},
      {"language editor's restart",
       [this, &answer] {
         test_PushModalHook([](Win dlg) {  // the menu texts: "Save picture" chosen
           Win lb = win_GetCtlHandle(dlg, 180);
           for (int i = 0; i < lbox_CountAll(lb); ++i)
             if (lbox_GetItem(lb, i) == "Save picture") test_DblClickItem(lb, i);
         });
         test_PushModalHook([](Win dlg) {  // its new text
           win_SetText(win_GetCtlHandle(dlg, 181), "Store picture");
           test_PressId(dlg, 1);
         });
         test_PushModalHook([](Win dlg) { test_Close(dlg); });  // the list again: left
         press("Yes");                                          // save the changed texts
         press("Yes");                                          // replace the language file
         answer();
         command(kMenuTexts);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    shown.clear();
    c.run();
    vpi_ProcessEvents();
    ASSERT_TRUE(win_IsValid(task));
    EXPECT_FALSE(shell::ui::task_window_closing());
    EXPECT_TRUE(was_shown(asked));
    EXPECT_EQ(was_shown(stays) || was_shown(unsaved), note_stays);
    EXPECT_EQ(window(winname::tutorial_editor), editor);
    ASSERT_TRUE(win_IsValid(editor));
    EXPECT_EQ(hyper_GetText(editor), edited);
    EXPECT_EQ(bytes(start), original);
    EXPECT_EQ(facts().config.sys.get()->mode, mode);
    EXPECT_EQ(decimals(), "3");
    EXPECT_EQ(facts().window.workpath.get()->dir, folder);
    EXPECT_FALSE(fs::exists(root / "NEU"));
    EXPECT_FALSE(fs::exists(root / "PROJECTS" / "NEUPROJ"));
    EXPECT_EQ(shell::transl("yes"), "Yes");
    EXPECT_EQ(window(winname::drawing), zeichnung);
    EXPECT_EQ(test_MenuEntry(task, 1013).text, "Save picture");  // the mode did not start again
    EXPECT_TRUE(test_UnansweredDialogs().empty());
  }
  }

  fs::path start;
  std::string original, edited, mode, folder;
  Win editor = 0;
};

TEST_F(TutorialClosing, APageThatCannotBeSavedKeepsTheEditorAndStopsTheCommandThatClosesIt) {
  each_way_keeps_the_editor([this] { save_refused(); }, true);
  // Once the file can be written, the mode change saves the page and goes on.
  fs::permissions(start, fs::perms::owner_read | fs::perms::owner_write);
  press("Yes");
  command(kExpertMode);
  EXPECT_FALSE(window(winname::tutorial_editor));
  EXPECT_EQ(bytes(start).substr(0, 4), "NEU ");
  EXPECT_NE(facts().config.sys.get()->mode, mode);
}

// The question left without an answer, by its close box or by Esc, gives
// nothing up: the editor and its page stay, and the command stops.
TEST_F(TutorialClosing, AQuestionClosedByItsCloseBoxKeepsTheEditorAndStopsTheCommand) {
  each_way_keeps_the_editor([this] { leave([](Win dlg) { test_Close(dlg); }); }, false);
}

TEST_F(TutorialClosing, AQuestionLeftByEscKeepsTheEditorAndStopsTheCommand) {
  each_way_keeps_the_editor([this] { leave([](Win dlg) { test_Key(dlg, k_esc); }); }, false);
}

// Answered No, the question gives the changes up: the editor closes and the
// command goes on, the page file as it was.
TEST_F(TutorialClosing, AnsweredNoTheChangesAreGivenUpAndTheCommandGoesOn) {
  press("No");
  command(kExpertMode);
  EXPECT_FALSE(window(winname::tutorial_editor));
  EXPECT_EQ(bytes(start), original);
  EXPECT_NE(facts().config.sys.get()->mode, mode);
}

}  // namespace
