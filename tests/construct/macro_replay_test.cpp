// A macro call in the program: one step through replays and rebuilds, so
// that the program window and the stored program keep agreeing and what is
// typed afterwards is one more step.
#include "kernel/winnames.h"
#include "program_stage.h"
#include "workspace/vary.h"

namespace {

using S = std::vector<std::string>;

constexpr int kProgramWindow = 163, kReplay = 173, kDefineMacro = 1034, kLoadPicture = 1012, kSavePictureAs = 1014;

class MacroReplay : public AppStage {
 protected:
  void TearDown() override {
    test_SetCommonDialogHook({});
    AppStage::TearDown();
  }
  // The next file dialog is answered with FILE in the working folder.
  void file_dialog(const std::string& file) {
    test_SetCommonDialogHook([this, file](const CommonRequest&) -> std::optional<CommonAnswer> {
      return CommonAnswer{(root / "USER" / file).string(), 0, 0, {}};
    });
  }
  std::vector<std::string> steps() const {
    std::vector<std::string> out;
    for (const auto& k : facts().picture.kschr) out.push_back(k.line);
    return out;
  }
  std::vector<std::string> window_lines() {
    Win prog = window(winname::program);
    return prog ? string_prog(edit_GetText(prog)) : S{"<closed>"};
  }
  // The program window's text replaced by TEXT, then Enter.
  void edit_program(const std::string& text) {
    Win prog = window(winname::program);
    ASSERT_TRUE(prog);
    edit_SetText(prog, text);
    edit_FileEnd(prog);
    test_Key(prog, k_enter);
  }
  // Every base point of a replay placed, in table order (right of the
  // program window, which stands in the drawing window's top left corner).
  void place_base_points() {
    click(320, 340);
    click(520, 320);
    click(410, 210);
  }
  // The objects are those of WANT (pseudo names may be new: a rebuild numbers
  // them afresh), each once and with a value.
  void expect_whole(const S& want) {
    auto named = [](S v) {
      std::erase_if(v, [](const std::string& n) { return is_numeral_name(n); });
      std::sort(v.begin(), v.end());
      return v;
    };
    S got = names();
    EXPECT_EQ(named(got), named(want));
    EXPECT_EQ(got.size(), want.size());
    for (const auto& o : facts().picture.obj) EXPECT_FALSE(o.val == ao::nil()) << o.name << " has no value";
  }
  // The window's lines are the stored steps, compared as the program compares them.
  void expect_window_agrees() { EXPECT_TRUE(idprog(window_lines(), steps())) << program_text(); }
};

// The macro of the perpendicular from a point, defined on its own figure and
// called on it again; then the program is replayed, extended, saved, opened
// again and edited.
TEST_F(MacroReplay, AMacroCallStaysOneStepThroughReplaysAndRebuilds) {
  facts().session.quickmodus.lower();  // typed lines take the existing objects as named
  command(kProgramWindow);
  type_line("A = point");
  click(300, 300);
  type_line("B = point");
  click(500, 300);
  type_line("C = point");
  click(400, 200);
  for (const char* line : {"a = line(A,B)", "h = perp(C,a)", "F = h & a", "polygon(A,B,C)"}) type_line(line);
  ASSERT_EQ(steps().size(), 7u);
  facts().picture.hidden.add({"a"});
  file_dialog("lot");
  ok_box();  // the macro is saved
  command(kDefineMacro);
  ASSERT_TRUE(std::filesystem::exists(root / "USER" / "LOT.MAC"));

  type_line("lot(B,C,A,k,S)");
  ASSERT_TRUE(obj("k"));
  ASSERT_TRUE(obj("S"));
  ASSERT_EQ(steps().size(), 8u);
  // The call's polygon has the next pseudo name.
  S all = names();
  ASSERT_EQ(all.size(), 10u);
  expect_whole(all);

  // A replay gives every object a new value and writes no step of its own.
  command(kReplay);
  place_base_points();
  EXPECT_EQ(obj("A")->val, ao::p(320, 340));
  EXPECT_EQ(steps().size(), 8u);
  EXPECT_EQ(steps().back(), "lot(B, C, A, k, S)");
  expect_window_agrees();
  expect_whole(all);

  // The next typed line is one more step: no rebuild, no base point asked again.
  type_line("d = line(A,C)");
  ASSERT_TRUE(obj("d"));
  EXPECT_EQ(steps().size(), 9u);
  expect_window_agrees();
  EXPECT_EQ(shown.size(), 1u);  // the macro's saving, nothing since

  // Saved, opened again, and an earlier line edited: the rebuild makes the
  // macro's objects again from its one line, and the replay keeps them.
  file_dialog("lotpic");
  command(kSavePictureAs);
  ASSERT_TRUE(std::filesystem::exists(root / "USER" / "LOTPIC.PCT"));
  file_dialog("LOTPIC.PCT");
  command(kLoadPicture);  // the picture open is saved already: nothing is asked
  ASSERT_TRUE(window(winname::program));
  expect_window_agrees();
  S lines = window_lines();
  ASSERT_EQ(lines.size(), 9u);
  ASSERT_EQ(lines[3], "a = line(A,B)");
  lines[3] = "a = line(B,A)";
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  ok_box();  // the program is rebuilt
  edit_program(text);
  EXPECT_EQ(shown.size(), 2u);
  place_base_points();
  all.push_back("d");
  expect_whole(all);
  EXPECT_EQ(steps().size(), 9u);
  expect_window_agrees();
  EXPECT_EQ(obj("a")->def, so::g(so::n("B"), so::n("A")));

  // And a replay after the rebuild: still one step, still nothing asked.
  command(kReplay);
  place_base_points();
  EXPECT_EQ(steps().size(), 9u);
  expect_window_agrees();
  type_line("e = line(B,C)");
  EXPECT_TRUE(obj("e"));
  all.push_back("e");
  expect_whole(all);
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

}  // namespace
