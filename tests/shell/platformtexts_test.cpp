// The windowing layer's fixed texts come from the language file once the
// shell has installed its lookup; a key the file lacks keeps the English word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "common/factio.h"
#include "common/facts.h"
#include "platform/dialog.h"
#include "platform/helpwin.h"
#include "platform/testhooks.h"
#include "platform/texts.h"
#include "platform/window.h"
#include "shell/platformtexts.h"

namespace fs = std::filesystem;

namespace {

// One dialog as the hook saw it; controls without text are left out.
struct Shown {
  std::string title;
  std::vector<std::string> texts;  // static texts and buttons
};

// Loads the German file into the fact store, installs the shell's lookup and records every dialog
// that the standing hook answers. A test calls a dialog function and then looks at the last
// record.
class PlatformTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    facts().language.clear();
    ASSERT_TRUE(consult_section(facts().language, fs::path(TARVEK_DATA) / "LANGDE" / "TARVEK.MES"));
    shell::platform_texts_install();
    test_ClearModalHooks();
    // The standing hook closes a dialog as soon as it is recorded, so that a modal call returns.
    // It holds a pointer to this fixture, which is why TearDown() clears the hooks.
    test_SetModalHook([this](Win dlg) {
      Shown s{win_GetText(dlg), {}};
      for (const TestCtl& c : test_Controls(dlg))
        if (!c.text.empty()) s.texts.push_back(c.text);
      shown.push_back(s);
      test_Close(dlg);
    });
  }
  void TearDown() override {
    // The lookup and the hooks belong to the platform layer and not to the fixture, so they would
    // otherwise last into the next test.
    platform_SetTextLookup({});
    test_ClearModalHooks();
    test_SetCommonDialogHook({});
    vpi_HelpClose();
    facts().language.clear();
  }
  // Looks at the last dialog and compares whole texts, not parts. At least one dialog must have
  // been recorded, since back() needs a non-empty list.
  bool has(const std::string& text) const {
    for (const auto& t : shown.back().texts)
      if (t == text) return true;
    return false;
  }
  std::vector<Shown> shown;
};

TEST_F(PlatformTexts, BoxesAndButtonsSpeakTheLanguageOfTheFile) {
  // With an empty title the box takes its fixed one, which is the text under test.
  dlg_Note("", "x");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.back().title, "Mitteilung");
  EXPECT_TRUE(has("OK"));
  dlg_Error("x");
  EXPECT_EQ(shown.back().title, "Fehler");
  dlg_MessageBox("t", "x", mesbox_iconquestion, mesbox_buttonsyesnocancel);
  EXPECT_TRUE(has("Ja"));
  EXPECT_TRUE(has("Nein"));
  EXPECT_TRUE(has("Abbrechen"));
  EXPECT_FALSE(has("Yes"));
}

TEST_F(PlatformTexts, TheOverwriteQuestionAndTheUnreadableHelpFileNameTheFile) {
  // The process number in the name keeps test runs going on at the same time out of each other's
  // folder.
  fs::path dir = fs::temp_directory_path() / ("tarvek-ptexts-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "A.PCT") << "x";
  // The question is answered "Nein", so the dialog asks for a name again,
  // which the hook cancels.
  int asked = 0;
  test_SetCommonDialogHook([&asked](const CommonRequest&) -> std::optional<CommonAnswer> {
    // The first request is answered with the existing file, when asked is 0; the next one gets no
    // answer, which counts as a cancel and ends the asking.
    if (asked++ > 0) return std::nullopt;
    return CommonAnswer{"A.PCT", 0, 0, {}};
  });
  // Takes the place of the standing hook for the overwrite question, so it has to record the
  // dialog itself before it presses "Nein".
  test_PushModalHook([this](Win dlg) {
    Shown q{win_GetText(dlg), {}};
    for (const TestCtl& c : test_Controls(dlg))
      if (!c.text.empty()) q.texts.push_back(c.text);
    shown.push_back(q);
    test_PressText(dlg, "Nein");
  });
  EXPECT_FALSE(dlg_GetFileName(true, "Speichern", {{"Bild", "*.PCT"}}, 0, dir.string(), "*.PCT"));
  ASSERT_FALSE(shown.empty());
  const std::string question = (dir / "A.PCT").lexically_normal().string() + " gibt es schon.\nSoll die Datei ersetzt werden?";
  EXPECT_TRUE(has(question)) << shown.back().texts.front();
  EXPECT_TRUE(has("Ja"));

  fs::path bad = dir / "KAPUTT.HLP";
  std::ofstream(bad) << "no help file";
  EXPECT_FALSE(vpi_ShowHelp(bad.string()));
  // The help window shows the failure as its text, with the file name set into the sentence.
  EXPECT_EQ(test_HelpView().text, "Die Hilfedatei " + bad.string() + " kann nicht gezeigt werden.");
  fs::remove_all(dir);
}

TEST_F(PlatformTexts, AKeyTheFileLacksAndNoLookupGiveTheEnglishWords) {
  // The key is removed after the lookup was installed and still takes effect: the lookup reads the
  // fact store when a text is needed.
  facts().language.lexicon.remove_all([](const fact::lexicon& l) { return l.key == "box_note"; });
  dlg_Note("", "x");
  EXPECT_EQ(shown.back().title, "Note");
  platform_SetTextLookup({});
  dlg_MessageBox("t", "x", mesbox_iconquestion, mesbox_buttonsyesno);
  EXPECT_TRUE(has("Yes"));
  EXPECT_TRUE(has("No"));
  EXPECT_EQ(platform_text("program_error"), "Program Error");
}

}  // namespace
