// The program window belongs to the drawing: in the expert mode it closes
// when the task figure takes the focus, its text (a half-typed line too) kept
// for the drawing's return, and no text runs as the task figure's program.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "construct/conmenus.h"
#include "kernel/language.h"
#include "kernel/winutil.h"
#include "task_stage.h"
#include "workspace/files.h"

namespace {

namespace fs = std::filesystem;

class ProgramContext : public TaskStage {
 protected:
  void SetUp() override {
    TaskStage::SetUp();
    if (HasFatalFailure()) return;
    for (const char* f : {"BASEANG.BEW", "MIDPOINT.KON"})
      fs::copy_file(fs::path(TARVEK_DATA) / "tasks" / f, root / "TASKS" / f);
    plan.answer_boxes();
  }
  std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void focus(Win w) { win_SendEvent(w, ev::focus(true)); }
  // The drawing focused, its program window open: Q typed and placed, then
  // "E = po" typed without Enter.
  void point_and_half_line_in_the_drawing() {
    focus(zeichnung);
    ASSERT_EQ(draw_context(), std::optional<std::string>(winname::drawing));
    if (!window(winname::program)) command(163);
    ASSERT_TRUE(window(winname::program));
    type_line("Q = point");
    click(200, 200);
    ASSERT_TRUE(obj("Q"));
    Win prog = window(winname::program);
    edit_FileEnd(prog);
    test_Type(prog, "E = po");
  }
  PlannedAnswers plan;
};

TEST_F(ProgramContext, TheTaskFigureNeverRunsTheDrawingsProgram) {
  for (const char* file : {"BASEANG.BEW", "MIDPOINT.KON"}) {
    SCOPED_TRACE(file);
    const fs::path task_file = root / "TASKS" / file;
    load_task_file(task_file.string());
    ASSERT_TRUE(facts().picture.aufg.get() || window(winname::task_figure));
    // The task as this program writes it, before anything is typed.
    plan.answers = {"Yes", "Yes", "Yes"};
    command(2013);
    const std::string saved = bytes(task_file);
    plan.answers.clear();

    ASSERT_NO_FATAL_FAILURE(point_and_half_line_in_the_drawing());

    focus(aufgabe);
    ASSERT_EQ(draw_context(), std::optional<std::string>(winname::task_figure));
    EXPECT_FALSE(window(winname::program)) << "the drawing's program window stays open over the task figure";
    EXPECT_FALSE(obj("Q"));
    plan.answers = {"Yes", "Yes", "Yes"};
    command(2013);
    plan.answers.clear();
    EXPECT_EQ(bytes(task_file), saved);

    // Back in the drawing: the window again, with the text it had.
    focus(zeichnung);
    ASSERT_EQ(draw_context(), std::optional<std::string>(winname::drawing));
    ASSERT_TRUE(window(winname::program));
    EXPECT_EQ(program_text(), "Q = point\nE = po");
    EXPECT_TRUE(obj("Q"));
    // Finished and entered, it is the drawing's step.
    Win prog = window(winname::program);
    edit_FileEnd(prog);
    test_Type(prog, "int");
    test_Key(prog, k_enter);
    click(300, 250);
    EXPECT_TRUE(obj("E"));
    // Clean for the next task.
    plan.answers = {"No", "No", "No"};
  }
}

// A half-typed line of the program window comes back when a rule
// demonstration ends, in the free construction and in the expert mode.
TEST_F(ProgramContext, AHalfTypedLineComesBackAfterARuleDemonstration) {
  for (int mode : {1081, 1082}) {
    SCOPED_TRACE(mode);
    plan.answers = {"No", "No"};
    command(mode);
    plan.answers.clear();
    zeichnung = window(winname::drawing);
    ASSERT_TRUE(zeichnung);
    focus(zeichnung);
    plan.answers = {"No", "No"};
    command(168);  // a new picture
    plan.answers.clear();
    if (!window(winname::program)) command(163);
    ASSERT_TRUE(window(winname::program));
    ASSERT_EQ(program_text(), "");
    type_line("U = point");
    click(300, 300);
    type_line("V = point");
    click(400, 320);
    type_line("g = line(U,V)");
    ASSERT_TRUE(obj("g")) << testing::PrintToString(names()) << program_text();
    Win prog = window(winname::program);
    edit_FileEnd(prog);
    test_Type(prog, "h = line(V,");
    const std::string text = program_text();
    ASSERT_EQ(text, "U = point\nV = point\ng = line(U,V)\nh = line(V,");

    ASSERT_NO_FATAL_FAILURE(show_first_rule());
    win_SendEvent(zeichnung, ev::chr(k_esc));
    ASSERT_FALSE(facts().session.drule.get());
    EXPECT_EQ(program_text(), text);
    EXPECT_TRUE(obj("g"));
  }
}

// A text kept while the task figure has the focus survives a rule
// demonstration shown from there: the drawing, focused again, opens its
// program window with the half-typed line.
TEST_F(ProgramContext, AHalfTypedLineKeptForTheDrawingSurvivesARuleShownFromTheTaskFigure) {
  const fs::path task_file = root / "TASKS" / "BASEANG.BEW";
  load_task_file(task_file.string());
  ASSERT_NO_FATAL_FAILURE(point_and_half_line_in_the_drawing());

  focus(aufgabe);
  ASSERT_EQ(draw_context(), std::optional<std::string>(winname::task_figure));
  ASSERT_FALSE(window(winname::program));
  ASSERT_NO_FATAL_FAILURE(show_first_rule());
  win_SendEvent(zeichnung, ev::chr(k_esc));
  ASSERT_FALSE(facts().session.drule.get());
  EXPECT_FALSE(window(winname::program)) << "the drawing's program window opens over the task figure";

  focus(zeichnung);
  ASSERT_EQ(draw_context(), std::optional<std::string>(winname::drawing));
  ASSERT_TRUE(window(winname::program));
  EXPECT_EQ(program_text(), "Q = point\nE = po");
  EXPECT_TRUE(obj("Q"));
  plan.answers = {"No", "No", "No"};
}

}  // namespace
