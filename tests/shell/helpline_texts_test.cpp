// Every instruction shown in the help line fits into its text field (179, 640
// pixels in bold Times 10, which the program draws in DejaVu Serif) in both
// languages, so no instruction is cut off; so does every button's status text
// into the status field (178, 160 pixels). The texts are measured in the
// font's own design widths at 96 dots per inch, not as this machine's font
// configuration hints them, and must leave a margin that covers any hinting.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>

#include <filesystem>
#include <string>

#include "common/factio.h"
#include "common/facts.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "shell/buttonbar.h"

namespace {

// The field's frame takes a few pixels of its width.
constexpr int kFieldWidth = 640 - 8;
// The room hinting may add to a text's design width: a text fits when its
// design width stays this share below the field's width.
constexpr double kMargin = 0.04;

std::string filled(std::string text) {
  for (char d = '1'; d <= '9'; ++d)
    for (std::size_t p; (p = text.find(std::string("%") + d)) != std::string::npos;) text.replace(p, 2, "kr1");
  return text;
}

// The help line's font (bold Times 10 at 96 dots per inch: 13 pixels) without
// hinting, and the shipped language files.
class HelpLineTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    font.setFamily("DejaVu Serif");
    font.setPixelSize(13);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    ASSERT_EQ(QFontInfo(font).family().toStdString(), "DejaVu Serif") << "the font the program draws the help line in";
  }
  void TearDown() override {
    facts().language.clear();
    facts().config.clear();
  }
  static bool fits(double width, int field) { return width <= field * (1.0 - kMargin); }
  static void load(const char* lang, LanguageFacts& into) {
    FileResult r = consult_section(into, std::filesystem::path(TARVEK_DATA) / lang / "TARVEK.MES");
    ASSERT_TRUE(r) << lang << ": " << r.error;
  }
  double width(const std::string& text) const {
    return QFontMetricsF(font).horizontalAdvance(QString::fromStdString(text));
  }
  static constexpr const char* kLanguages[] = {"LANGUS", "LANGDE"};
  QFont font;
};

TEST_F(HelpLineTexts, EveryInstructionFitsIntoTheHelpLine) {
  for (const char* lang : kLanguages) {
    LanguageFacts language;
    load(lang, language);
    int instructions = 0;
    for (const auto& m : language.mess) {
      // Kind "a" goes to the help line; "z" 1002 is the note of a drag with Alt.
      if (m.kind_ != "a" && !(m.kind_ == "z" && m.no == 1002)) continue;
      ++instructions;
      const std::string text = filled(m.text);
      EXPECT_TRUE(fits(width(text), kFieldWidth))
          << lang << " " << m.kind_ << " " << m.no << ": " << width(text) << " px: " << text;
    }
    EXPECT_GT(instructions, 20) << lang;
  }
}

// The status text of a button: its text after the first ";", or all of it.
std::string status_text(const std::string& text) {
  const std::size_t semi = text.find(';');
  return semi == std::string::npos ? text : text.substr(semi + 1);
}

TEST_F(HelpLineTexts, EveryButtonStatusFitsIntoTheStatusField) {
  constexpr int kStatusWidth = 160 - 8;
  for (const char* lang : kLanguages) {
    load(lang, facts().language);
    // The full mode and a task mode differ in the texts of the load and save buttons.
    for (const char* mode : {"tarvek", "zivcon"}) {
      facts().config.sys.set({mode});
      for (const shell::TbButton& b : shell::full_toolbar()) {
        if (b.separator()) continue;
        ASSERT_FALSE(b.text.empty()) << lang << " " << b.id;
        const std::string status = status_text(b.text);
        EXPECT_TRUE(fits(width(status), kStatusWidth))
            << lang << " " << mode << " " << b.id << ": " << width(status) << " px: " << status;
      }
    }
    facts().language.clear();
  }
}

}  // namespace
