// The notebook across the four ways the mode starts anew: a change of mode, a
// change of language, the settings back to their defaults and a change of
// working folder. The notebook stays open in the new drawing window with the
// text it held; that text reaches a construction only when the user closes or
// saves the notebook.
#include <filesystem>
#include <functional>

#include "kernel/winnames.h"
#include "platform/edit.h"
#include "program_stage.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNotebook = 164, kExpertMode = 1082, kOptions = 1068, kDefaults = 1069, kWorkingFolder = 1019;

class NotebookOverReset : public AppStage {
 protected:
  void SetUp() override {
    AppStage::SetUp();
    if (HasFatalFailure()) return;
    fs::create_directories(root / "EXE" / "LANGDE");
    fs::copy_file(fs::path(TARVEK_DATA) / "LANGDE" / "TARVEK.MES", root / "EXE" / "LANGDE" / "TARVEK.MES");
    fs::create_directories(root / "COURSE");
  }
  void TearDown() override {
    test_SetCommonDialogHook({});
    AppStage::TearDown();
  }
  static std::string note() {
    const fact::note* n = facts().picture.note.get();
    return n ? n->text : std::string("<none>");
  }
  // The options dialog switched to the German texts.
  void to_german() {
    test_PushModalHook([](Win dlg) {
      Win box = win_GetCtlHandle(dlg, 224);
      for (int i = 0; i < lbox_CountAll(box); ++i)
        if (lbox_GetItem(box, i) == "Deutsch") lbox_SetSel(box, i, true);
      test_PressId(dlg, 1);
    });
    command(kOptions);
  }
  // The working folder moved to COURSE; the note that says so is closed.
  void to_course_folder() {
    test_SetCommonDialogHook([this](const CommonRequest&) -> std::optional<CommonAnswer> {
      return CommonAnswer{(root / "COURSE").string(), 0, 0, {}};
    });
    ok_box();
    command(kWorkingFolder);
  }
};

TEST_F(NotebookOverReset, TheTextStaysInTheNotebookAndGoesIntoNoConstruction) {
  struct Case {
    const char* reset;
    std::function<void()> run;
  } cases[] = {
      {"mode", [this] { command(kExpertMode); }},
      {"language", [this] { to_german(); }},
      {"defaults", [this] { command(kDefaults); }},
      {"folder", [this] { to_course_folder(); }},
  };
  command(kNotebook);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reset);
    Win nb = window(winname::notebook);
    ASSERT_TRUE(nb);
    const std::string text = std::string("written before the ") + c.reset;
    edit_SelectAll(nb);
    test_Type(nb, text);
    ASSERT_EQ(edit_GetText(nb), text);
    c.run();
    zeichnung = window(winname::drawing);
    ASSERT_TRUE(zeichnung);
    EXPECT_EQ(note(), "<none>");
    nb = window(winname::notebook);
    EXPECT_TRUE(nb) << "the notebook did not stay open";
    if (!nb) {
      command(kNotebook);
      continue;
    }
    EXPECT_EQ(win_GetParent(nb), zeichnung);
    EXPECT_EQ(edit_GetText(nb), text);
  }
  EXPECT_EQ(facts().window.workpath.get()->dir, (root / "COURSE").string());
  // Closed by the user, the notebook gives its text to the construction of now.
  command(kNotebook);
  EXPECT_FALSE(window(winname::notebook));
  EXPECT_EQ(note(), "written before the folder");
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

}  // namespace
