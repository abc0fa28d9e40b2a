// The tutorial editor across every way the program closes it: a changed page
// that the author chooses to save and whose file cannot be written keeps the
// editor open with the change, and the command that would have closed it
// stops before it changes anything. The page file is marked read-only, which
// the page writer refuses for every user, the superuser included.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "kernel/winnames.h"
#include "platform/hyperedit.h"
#include "platform/menu.h"
#include "shell/text.h"
#include "shell/ui.h"
#include "program_stage.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOpenProject = 1076, kExpertMode = 1082, kOptions = 1068, kDefaults = 1069, kWorkingFolder = 1019,
              kEnd = 1018, kEditorQuit = 5016, kMenuTexts = 10670;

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
  static std::string decimals() {
    const auto* l = facts().config.lboxedit.find([](const fact::lboxedit& f) { return f.name == "decimals"; });
    return l ? l->value : std::string("<none>");
  }
  bool was_shown(const std::string& text) const {
    for (const auto& box : shown)
      if (std::find(box.begin(), box.end(), text) != box.end()) return true;
    return false;
  }

  fs::path start;
  std::string original, edited, mode, folder;
  Win editor = 0;
};

TEST_F(TutorialClosing, APageThatCannotBeSavedKeepsTheEditorAndStopsTheCommandThatClosesIt) {
  const std::string stays = shell::transl("editor_stays");
  struct Case {
    const char* way;
    std::function<void()> run;
  } cases[] = {
      {"mode", [this] { save_refused(); command(kExpertMode); }},
      {"defaults", [this] { save_refused(); command(kDefaults); }},
      {"language",
       [this] {
         test_PushModalHook([](Win dlg) {  // the options switched to the German texts
           Win box = win_GetCtlHandle(dlg, 224);
           for (int i = 0; i < lbox_CountAll(box); ++i)
             if (lbox_GetItem(box, i) == "Deutsch") lbox_SetSel(box, i, true);
           test_PressId(dlg, 1);
         });
         save_refused();
         command(kOptions);
       }},
      {"folder",
       [this] {
         test_SetCommonDialogHook([this](const CommonRequest&) { return chosen(root / "COURSE"); });
         save_refused();
         command(kWorkingFolder);
         test_SetCommonDialogHook({});
       }},
      {"folder to be made",
       [this] {
         test_SetCommonDialogHook([this](const CommonRequest&) { return chosen(root / "NEU"); });
         press("Yes");  // make the folder
         save_refused();
         command(kWorkingFolder);
         test_SetCommonDialogHook({});
       }},
      {"program end", [this] { save_refused(); command(kEnd); }},
      {"task window closed", [this] { save_refused(); win_SendEvent(task, ev::closerequest()); }},
      {"editor closed",
       [this] {
         press("Yes");  // close the editor
         save_refused();
         win_SendEvent(editor, ev::closerequest());
       }},
      {"editor's quit", [this] { save_refused(); win_SendEvent(editor, ev::menu(kEditorQuit, 0)); }},
      {"language editor's restart",
       [this] {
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
         save_refused();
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
    EXPECT_TRUE(was_shown(stays));
    EXPECT_EQ(window(winname::tutorial_editor), editor);
    ASSERT_TRUE(win_IsValid(editor));
    EXPECT_EQ(hyper_GetText(editor), edited);
    EXPECT_EQ(bytes(start), original);
    EXPECT_EQ(facts().config.sys.get()->mode, mode);
    EXPECT_EQ(decimals(), "3");
    EXPECT_EQ(facts().window.workpath.get()->dir, folder);
    EXPECT_FALSE(fs::exists(root / "NEU"));
    EXPECT_EQ(shell::transl("yes"), "Yes");
    EXPECT_EQ(window(winname::drawing), zeichnung);
    EXPECT_EQ(test_MenuEntry(task, 1013).text, "Save picture");  // the mode did not start again
    EXPECT_TRUE(test_UnansweredDialogs().empty());
  }
  // Once the file can be written, the mode change saves the page and goes on.
  fs::permissions(start, fs::perms::owner_read | fs::perms::owner_write);
  press("Yes");
  command(kExpertMode);
  EXPECT_FALSE(window(winname::tutorial_editor));
  EXPECT_EQ(bytes(start).substr(0, 4), "NEU ");
  EXPECT_NE(facts().config.sys.get()->mode, mode);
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
