/*
 * Checks which buttons the tool bar holds in each mode, which texts and faces they carry, and how
 * those faces are drawn. Input reaches the shell through shared facts: the mode sits in the
 * config's sys fact, the words in the language section. Since a bar or face is worked out from
 * what these hold at the call, each test sets them first and asks for the result afterwards. The
 * bitmap tests run without the fixture and therefore set up the facts they depend on themselves.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/factio.h"
#include "common/facts.h"
#include "kernel/winnames.h"
#include "shell/bitmaps.h"
#include "shell/setup.h"
#include "shell/buttonbar.h"
#include "shell/ui.h"
#include "platform/toolbar.h"
#include "platform/window.h"

namespace fs = std::filesystem;

namespace {

// Writes a bar as one line so that order and separators are compared in a single expectation:
// button 168, a separator and button 169 give "168 S 169".
std::string ids(const std::vector<shell::TbButton>& bar) {
  std::string out;
  for (const auto& b : bar) out.append(out.empty() ? "" : " ").append(b.separator() ? std::string("S") : std::to_string(b.id));
  return out;
}

// Clearing the language section makes a button show its bare key until a test adds a menu fact for
// it.
class ToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    facts().language.clear();
    shell::init_setup();
  }
  void set_mode(const std::string& m) { facts().config.sys.set({m}); }
};

TEST_F(ToolbarTest, EachModeShowsItsButtons) {
  struct Case {
    const char* mode;
    // Separators standing side by side are not merged, so "172 S S 162" demands two of them in a
    // row.
    const char* bar;
  } cases[] = {
      {"tarvek", "168 180 181 172 S S 162 163 183 185 186 187 188 189 160 161 184 S 173 174 S 164 S 170 S 171 S 182"},
      {"zivexpert", "168 180 181 172 S 169 S S 162 163 183 185 186 187 188 189 160 S 184 S 170 S S 171 S 182"},
      {"zivcon", "S 168 S 169 S 165 S S S S 162 163 183 185 186 187 188 189 160 S 184 S S S 167 S 171 S 182"},
      {"zivproof", "S 168 S 169 S 165 S S S S S S S S S 166 S S 183 S S S 171 S 182"},
  };
  for (const auto& c : cases) {
    set_mode(c.mode);
    auto bar = shell::toolbarMenu();
    ASSERT_TRUE(bar) << c.mode;
    EXPECT_EQ(ids(*bar), c.bar) << c.mode;
  }
  set_mode("other");
  EXPECT_FALSE(shell::toolbarMenu());
  EXPECT_FALSE(shell::gettbmenu({}));
}

TEST_F(ToolbarTest, ButtonsCarryTheirTextsAndFaces) {
  // Button 180 takes its text from open_pict under tarvek and from loadtask under zivexpert, so
  // both facts must exist before the bars are built.
  facts().language.menu.add({"open_pict", "Open picture;Opens a picture file", ""});
  facts().language.menu.add({"loadtask", "Load task", ""});
  set_mode("tarvek");
  auto full = shell::full_toolbar();
  ASSERT_EQ(full.size(), 26u);
  // Captures the variable, not its contents: after full is assigned the zivexpert bar below, the
  // same lambda searches that one. An id that is not found yields a default button.
  auto find = [&](int id) {
    for (const auto& b : full)
      if (b.id == id) return b;
    return shell::TbButton{};
  };
  EXPECT_EQ(find(180).text, "Open picture;Opens a picture file");
  EXPECT_EQ(find(181).text, "savepict");  // a key without text shows itself
  EXPECT_EQ(find(183).up, find(183).down);  // undo: one face for both
  EXPECT_TRUE(find(170).toggle);
  EXPECT_TRUE(find(171).toggle);
  EXPECT_FALSE(find(185).toggle);
  set_mode("zivexpert");
  full = shell::full_toolbar();
  EXPECT_EQ(find(180).text, "Load task");
}

// The buttons show their faces as drawn, and no face goes through a file:
// nothing is written to the temporary folder, so nothing planted there is
// followed and nothing stays behind.
TEST_F(ToolbarTest, ButtonsShowTheirFacesWithoutAFile) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const fs::path tmp = fs::temp_directory_path() / ("toolbar_faces_" + std::to_string(::getpid()));
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  const char* old_tmpdir = std::getenv("TMPDIR");
  // Copied because the setenv below may invalidate the pointer from getenv. From then on
  // old_tmpdir only tells whether the variable was set at all.
  const std::string keep = old_tmpdir ? old_tmpdir : "";
  ::setenv("TMPDIR", tmp.c_str(), 1);
  set_mode("tarvek");
  Win task = vpi_CreateTaskWin(wsf_titlebar, [](Win, const Event&) { return false; }, Term::atom(at::no_menu),
                               winname::task, "TARVEK");
  shell::ui::toolbar_buttons(task, 0x808080, {shell::TbButton{180, false, 153, 152, 135, "Open"}});
  TbFace f = test_ToolbarFace(task, 180);
  const shell::Bitmap drawn = shell::button_bitmap(153);
  EXPECT_EQ(f.width, drawn.width);
  EXPECT_EQ(f.height, drawn.height);
  EXPECT_EQ(f.pixels, drawn.pixels);
  EXPECT_TRUE(fs::is_empty(tmp));
  win_Destroy(task);
  // An unset variable is removed again, not left empty, because the two are different states for
  // later readers.
  if (old_tmpdir) ::setenv("TMPDIR", keep.c_str(), 1);
  else ::unsetenv("TMPDIR");
  fs::remove_all(tmp);
}

TEST(Bitmaps, EveryFaceIsDrawn) {
  std::vector<int> needed;
  facts().config.sys.set({"tarvek"});
  // Up, down and grey faces are gathered for each real button. A button with one face for two
  // states puts its id in twice, which only repeats a check.
  for (const auto& b : shell::full_toolbar())
    if (!b.separator()) needed.insert(needed.end(), {b.up, b.down, b.grey});
  for (int id : needed) {
    auto bm = shell::button_bitmap(id);
    // These four belong to the toggles that carry words and need the wider face; the others are 20
    // by 20.
    bool wide = id == 133 || id == 134 || id == 136 || id == 137;
    EXPECT_EQ(bm.width, wide ? 64 : 20) << id;
    EXPECT_EQ(bm.height, 20) << id;
  }
  // A face shows a picture on its plain ground, and its pressed face differs.
  auto up = shell::button_bitmap(153), down = shell::button_bitmap(152);
  EXPECT_NE(up.pixels, down.pixels);
  int ink = 0;
  // Each comparison adds 0 or 1, so ink counts the black pixels among the 400 of the face.
  for (int p : up.pixels) ink += p == 0;
  EXPECT_GT(ink, 10);
  // An id without a drawing gives a bitmap of width 0 instead of an error.
  EXPECT_FALSE(shell::button_bitmap(138).width);
  EXPECT_NE(shell::button_bitmap(136).pixels, shell::button_bitmap(137).pixels);  // crossed out when down
}

// The two toggles carry words of the user's language, each line whole on the face.
TEST(Bitmaps, TheTogglesShowWordsOfTheLanguage) {
  // Each language appends face 137 and then 134, so entries 0 and 1 are LANGUS, 2 and 3 LANGDE.
  // Comparing 0 with 2 and 1 with 3 sets the same face against itself in the other language.
  std::vector<std::vector<int>> faces;
  for (const char* lang : {"LANGUS", "LANGDE"}) {
    facts().language.clear();
    ASSERT_TRUE(consult_section(facts().language, std::filesystem::path(TARVEK_DATA) / lang / "TARVEK.MES"));
    for (const char* key : {"face_autoname", "face_infomod"}) {
      const std::vector<std::string> lines = shell::face_words(key);
      ASSERT_FALSE(lines.empty()) << lang << " " << key;
      EXPECT_LE(lines.size(), 2u) << lang << " " << key;
      for (const std::string& l : lines) EXPECT_TRUE(shell::face_can_show(l)) << lang << " " << key << ": " << l;
    }
    faces.push_back(shell::button_bitmap(137).pixels);
    faces.push_back(shell::button_bitmap(134).pixels);
  }
  // With no language loaded, face_words falls back to built-in English words.
  facts().language.clear();
  EXPECT_EQ(shell::face_words("face_autoname"), (std::vector<std::string>{"AUTO", "NAMES"}));
  EXPECT_EQ(shell::face_words("face_infomod"), (std::vector<std::string>{"HELP", "MODE"}));
  EXPECT_NE(faces[0], faces[2]);  // English and German faces differ
  EXPECT_NE(faces[1], faces[3]);
  EXPECT_FALSE(shell::face_can_show("ABCDEFGHIJK"));  // wider than the face
  EXPECT_FALSE(shell::face_can_show("\xC3\x84"));    // a letter the face's font lacks
  // Ten letters still fit, while the eleven above do not.
  EXPECT_TRUE(shell::face_can_show("QUICKBROWN"));
}

}  // namespace
