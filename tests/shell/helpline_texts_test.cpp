// Every instruction shown in the help line fits into its text field (179, 640
// pixels in bold Times 10) in both languages, so no instruction is cut off;
// so does every button's status text into the status field (178, 160 pixels).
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

// The status text of a button: its text after the first ";", or all of it.
std::string status_text(const std::string& text) {
  const std::size_t semi = text.find(';');
  return semi == std::string::npos ? text : text.substr(semi + 1);
}

TEST(HelpLineTexts, EveryButtonStatusFitsIntoTheStatusField) {
  constexpr int kStatusWidth = 160 - 8;
  // The keys of the button bar's texts in every mode.
  const char* const keys[] = {"help",        "points",     "lines",      "rays",     "circles",  "segments",
                              "numbers",     "macros",     "del_program", "program", "notes",    "exit_task",
                              "prf_step",    "adm_ops",    "deleteall",  "del_laststep", "repeat_last",
                              "lsq_menu",    "autoname",   "infomod",    "cutpict",  "run_prog", "setlocus",
                              "open_pict",   "savepict",   "loadtask",   "savetask"};
  Win w = win_Create(w_toplevel, Rct{0, 0, 700, 40}, "measure", 0, 0, [](Win, const Event&) { return false; });
  win_SetFont(w, font_Create(ff_times, fs_bold, 10));
  for (const char* lang : {"LANGUS", "LANGDE"}) {
    LanguageFacts language;
    FileResult r = consult_section(language, std::filesystem::path(TARVEK_DATA) / lang / "TARVEK.MES");
    ASSERT_TRUE(r) << lang << ": " << r.error;
    for (const char* key : keys) {
      std::string text;
      if (const auto* m = language.menu.find([&](const fact::menu& f) { return f.key == key; })) text = m->text;
      else if (const auto* l = language.lexicon.find([&](const fact::lexicon& f) { return f.key == key; })) text = l->text;
      ASSERT_FALSE(text.empty()) << lang << " " << key;
      const std::string status = status_text(text);
      EXPECT_LE(win_GetTextExtent(w, status).width, kStatusWidth) << lang << " " << key << ": " << status;
    }
  }
  win_Destroy(w);
}

}  // namespace
