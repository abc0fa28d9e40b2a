// Every instruction shown in the help line fits into its text field (179, 640
// pixels in bold Times 10) in both languages, so no instruction is cut off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/factio.h"
#include "common/facts.h"
#include "platform/draw.h"
#include "platform/window.h"

namespace {

// The field's frame takes a few pixels of its width.
constexpr int kFieldWidth = 640 - 8;

std::string filled(std::string text) {
  for (char d = '1'; d <= '9'; ++d)
    for (std::size_t p; (p = text.find(std::string("%") + d)) != std::string::npos;) text.replace(p, 2, "kr1");
  return text;
}

TEST(HelpLineTexts, EveryInstructionFitsIntoTheHelpLine) {
  Win w = win_Create(w_toplevel, Rct{0, 0, 700, 40}, "measure", 0, 0, [](Win, const Event&) { return false; });
  win_SetFont(w, font_Create(ff_times, fs_bold, 10));
  for (const char* lang : {"LANGUS", "LANGDE"}) {
    LanguageFacts language;
    FileResult r = consult_section(language, std::filesystem::path(TARVEK_DATA) / lang / "TARVEK.MES");
    ASSERT_TRUE(r) << lang << ": " << r.error;
    int instructions = 0;
    for (const auto& m : language.mess) {
      // Kind "a" goes to the help line; "z" 1002 is the note of a drag with Alt.
      if (m.kind_ != "a" && !(m.kind_ == "z" && m.no == 1002)) continue;
      ++instructions;
      const std::string text = filled(m.text);
      EXPECT_LE(win_GetTextExtent(w, text).width, kFieldWidth) << lang << " " << m.kind_ << " " << m.no << ": " << text;
    }
    EXPECT_GT(instructions, 20) << lang;
  }
  win_Destroy(w);
}

}  // namespace
