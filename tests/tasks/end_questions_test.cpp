// Unsaved work at the program's end and at the ways out that ask about the
// drawing. The end (1018, and the task window's close request) asks what a
// new picture or task (168) asks, before the settings are written: in the
// full mode 1063 about the picture, in the expert mode and the tutors 6191
// about each drawing context with unsaved work. Yes saves (a cancelled save
// dialog keeps the program running), No ends without saving. Every change
// that the next save would write differently (a value, a label's place, a
// hidden flag, the note, the scale) is unsaved work at 168 and 1082; a load
// with no change asks nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/factio.h"
#include "file_text.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/edit.h"
#include "platform/events.h"
#include "shell/setup.h"
#include "task_stage.h"
#include "tasks/lsqdata.h"
#include "workspace/tables.h"

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

class EndQuestions : public TaskStage, public PlannedAnswers {
 protected:
  void SetUp() override {
    TaskStage::SetUp();
    if (HasFatalFailure()) return;
    answer_boxes();
  }
  void TearDown() override {
    test_SetCommonDialogHook({});
    TaskStage::TearDown();
  }
  // The mode ID with its drawing window and the program window open.
  void to_mode(int id) {
    command(id);
    zeichnung = window(winname::drawing);
    ASSERT_TRUE(zeichnung);
    if (!window(winname::program)) command(163);
  }
  // A, B and the circle k about A through B, nothing saved.
  void circle_figure() {
    type_line("A = point");
    click(200, 300);
    type_line("B = point");
    click(400, 300);
    type_line("k = circle(A,B)");
    ASSERT_TRUE(obj("k")) << program_text();
  }
  // The next file dialog gives FILE, or is cancelled without one.
  void save_dialog(std::optional<fs::path> file) {
    test_SetCommonDialogHook([file](const CommonRequest&) -> std::optional<CommonAnswer> {
      if (!file) return std::nullopt;
      CommonAnswer a;
      a.text = file->string();
      return a;
    });
  }
  void end(bool close_request) {
    if (close_request)
      win_SendEvent(task, ev::closerequest());
    else
      command(1018);
  }
  static std::string picture_question(const std::string& name) {
    return message_text("w", 1063, {so::n(name)}).value_or("<missing>");
  }
  static std::string drawing_question() { return message_text("w", 6191, {}).value_or("<missing>"); }
  // The questions asked, each by the text it was found by.
  Strings asked(const Strings& texts) {
    Strings out;
    for (const auto& q : questions)
      for (const auto& t : texts)
        if (q.find(t) != std::string::npos) out.push_back(t);
    return out;
  }
  static Strings object_names(const fs::path& file) {
    PictureFacts p;
    EXPECT_TRUE(consult_section(p, file).ok()) << file;
    Strings out;
    for (const auto& o : p.obj) out.push_back(o.name);
    return out;
  }
  static std::string note_in(const fs::path& file) {
    PictureFacts p;
    EXPECT_TRUE(consult_section(p, file).ok()) << file;
    return p.note.get() ? p.note.get()->text : std::string("<none>");
  }
  Strings pictures() {
    Strings out;
    for (const auto& e : fs::directory_iterator(root / "USER"))
      if (e.path().extension() == ".PCT") out.push_back(e.path().filename().string());
    return out;
  }
  std::optional<std::string> settings() {
    const fs::path cfg = root / "USER" / "TARVEK.CFG";
    return fs::exists(cfg) ? std::optional<std::string>(file_text(cfg)) : std::nullopt;
  }
  fs::path one() { return root / "USER" / "ONE.PCT"; }
};

// The three answers at both ways of ending, in the full mode (1063 about the
// unnamed picture) and the expert mode (6191 about the drawing, loaded or
// parked while the task figure is focused).
struct EndCase {
  const char* name;
  int mode;               // 1081 or 1082
  bool drawing_parked;    // the task figure focused
  bool close_request;     // else 1018
};

class EveryEnd : public EndQuestions, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EveryEnd, TheEndAsksAboutTheDrawingAsANewPictureDoes) {
  const EndCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(to_mode(c.mode));
  ASSERT_NO_FATAL_FAILURE(circle_figure());
  if (c.drawing_parked) {
    win_SendEvent(window(winname::task_figure), ev::focus(true));
    ASSERT_EQ(draw_context(), std::optional<std::string>(winname::task_figure));
  }
  const std::string question = c.mode == 1081 ? picture_question(transl("noname")) : drawing_question();
  const auto cfg_before = settings();
  // Yes, the save dialog cancelled: the program runs on, the settings unwritten.
  save_dialog(std::nullopt);
  answers = {"Yes"};
  end(c.close_request);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(asked({question}), Strings{question}) << testing::PrintToString(questions);
  ASSERT_TRUE(win_IsValid(task)) << "the program runs on";
  EXPECT_EQ(settings(), cfg_before);
  EXPECT_TRUE(pictures().empty());
  win_SendEvent(zeichnung, ev::focus(true));
  EXPECT_TRUE(obj("k")) << testing::PrintToString(names());
  // Yes, saved as ONE.PCT: the figure is in it and the program ends.
  questions.clear();
  save_dialog(one());
  if (c.drawing_parked) win_SendEvent(window(winname::task_figure), ev::focus(true));
  answers = {"Yes"};
  end(c.close_request);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(asked({question}), Strings{question}) << testing::PrintToString(questions);
  EXPECT_FALSE(win_IsValid(task));
  ASSERT_TRUE(fs::exists(one()));
  EXPECT_EQ(object_names(one()), (Strings{"A", "B", "k"}));
  EXPECT_TRUE(settings()) << "written after the question";
}

TEST_P(EveryEnd, NoEndsWithoutSaving) {
  const EndCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(to_mode(c.mode));
  ASSERT_NO_FATAL_FAILURE(circle_figure());
  if (c.drawing_parked) win_SendEvent(window(winname::task_figure), ev::focus(true));
  answers = {"No"};
  end(c.close_request);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(questions.size(), 1u) << testing::PrintToString(questions);
  EXPECT_FALSE(win_IsValid(task));
  EXPECT_TRUE(pictures().empty());
  EXPECT_TRUE(settings());
}

// A figure saved at a new picture (168), and in the full mode loaded again
// (1012): the end asks nothing.
TEST_P(EveryEnd, NothingChangedAsksNothing) {
  const EndCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(to_mode(c.mode));
  ASSERT_NO_FATAL_FAILURE(circle_figure());
  save_dialog(one());
  answers = {"Yes"};
  command(168);
  EXPECT_TRUE(answers.empty());
  ASSERT_TRUE(fs::exists(one()));
  if (c.mode == 1081) {
    command(1012);
    ASSERT_TRUE(obj("k"));
  }
  if (c.drawing_parked) win_SendEvent(window(winname::task_figure), ev::focus(true));
  questions.clear();
  end(c.close_request);
  EXPECT_TRUE(questions.empty()) << testing::PrintToString(questions);
  EXPECT_FALSE(win_IsValid(task));
}

INSTANTIATE_TEST_SUITE_P(FullAndExpertMode, EveryEnd,
                         ::testing::Values(EndCase{"full_1018", 1081, false, false},
                                           EndCase{"full_close_request", 1081, false, true},
                                           EndCase{"expert_1018", 1082, false, false},
                                           EndCase{"expert_close_request", 1082, false, true},
                                           EndCase{"expert_drawing_parked", 1082, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sentence typed into the notebook of a saved picture: the end asks about
// the picture by its name, and Yes writes the sentence into its file.
TEST_F(EndQuestions, TheNotebooksTextIsSavedWithThePictureAtTheEnd) {
  ASSERT_NO_FATAL_FAILURE(to_mode(1081));
  ASSERT_NO_FATAL_FAILURE(circle_figure());
  save_dialog(one());
  command(1013);
  ASSERT_TRUE(fs::exists(one()));
  command(164);
  Win nb = window(winname::notebook);
  ASSERT_TRUE(nb);
  test_Type(nb, "The circle about A.");
  answers = {"Yes"};
  command(1018);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(asked({picture_question("ONE.PCT")}), Strings{picture_question("ONE.PCT")}) << testing::PrintToString(questions);
  EXPECT_FALSE(win_IsValid(task));
  EXPECT_EQ(note_in(one()), "The circle about A.");
}

// Each change that a save writes, made to a picture just loaded, is asked
// about at a new picture (168) and at a mode change (1082); the load alone
// asks nothing.
TEST_F(EndQuestions, EveryChangeASaveWritesIsAskedAboutAtANewPictureAndAModeChange) {
  ASSERT_NO_FATAL_FAILURE(to_mode(1081));
  ASSERT_NO_FATAL_FAILURE(circle_figure());
  save_dialog(one());
  command(1013);
  ASSERT_TRUE(fs::exists(one()));
  const std::string saved = file_text(one());
  auto load_one = [&] {
    questions.clear();
    save_dialog(one());
    command(1012);
    ASSERT_TRUE(questions.empty()) << "the picture loaded was unchanged: " << testing::PrintToString(questions);
    ASSERT_TRUE(obj("k"));
    zeichnung = window(winname::drawing);
  };
  auto select = [](const char* name) {
    facts().session.selected.clear();
    facts().session.selected.add({name});
  };
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Change> changes = {
      {"nothing", [] {}},
      {"a sentence in the notebook",
       [&] {
         command(164);
         ASSERT_TRUE(window(winname::notebook));
         test_Type(window(winname::notebook), "A sentence.");
       }},
      {"an object hidden",
       [&] {
         select("k");
         command(1021);
       }},
      {"a name hidden",
       [&] {
         select("A");
         command(1029);
       }},
      {"a label moved with an arrow key",
       [&] {
         select("A");
         win_SendEvent(zeichnung, ev::chr(k_right));
       }},
      {"the view zoomed", [&] { win_SendEvent(zeichnung, ev::chr(k_end)); }},
      {"the view moved", [&] { win_SendEvent(zeichnung, ev::chr(k_right)); }},
  };
  for (int way : {168, 1082}) {
    for (const Change& c : changes) {
      SCOPED_TRACE(std::string(c.what) + " then " + std::to_string(way));
      ASSERT_NO_FATAL_FAILURE(load_one());
      c.make();
      questions.clear();
      const bool changed = std::string(c.what) != "nothing";
      if (changed) answers = {"No"};
      command(way);
      EXPECT_TRUE(answers.empty());
      EXPECT_EQ(asked({picture_question("ONE.PCT")}), changed ? Strings{picture_question("ONE.PCT")} : Strings{})
          << testing::PrintToString(questions);
      EXPECT_EQ(file_text(one()), saved);
      if (way == 1082) {
        ASSERT_NO_FATAL_FAILURE(to_mode(1081));
      }
    }
  }
}

}  // namespace

namespace {

// Two copies on one working folder: the settings that one copy saved (1060)
// while the other ran stay when the other ends (1018); the other's own
// changes go in beside them. The other copy is this test program started
// once more, with the folder.
class TwoCopiesSettings : public EndQuestions {
 protected:
  static std::vector<fact::lsqfile> sequences_in(const fs::path& cfg) {
    ConfigFacts c;
    EXPECT_TRUE(consult_section(c, cfg).ok()) << cfg;
    return c.lsqfile.all();
  }
};

// The other copy, only when the test below starts it: it chooses the
// sequence COURSE.LSK and saves its settings, then its process ends.
TEST_F(TwoCopiesSettings, OtherCopy) {
  const char* folder = std::getenv("TARVEK_OTHER_COPY_FOLDER");
  if (!folder) GTEST_SKIP() << "run by TwoCopiesSettings.TheEndKeepsWhatTheOtherCopySaved";
  facts().window.workpath.set({folder});
  ASSERT_TRUE(tasks::set_lsqfile((fs::path(folder) / "COURSE.LSK").string()));
  command(1060);
}

TEST_F(TwoCopiesSettings, TheEndKeepsWhatTheOtherCopySaved) {
  const fs::path cfg = root / "USER" / "TARVEK.CFG";
  ASSERT_TRUE(tasks::set_lsqfile((root / "USER" / "PROOFS.LSB").string()));  // this copy's own change
  const fs::path self = fs::read_symlink("/proc/self/exe");
  const std::string run = "env -u GTEST_OUTPUT -u GTEST_SHARD_INDEX -u GTEST_TOTAL_SHARDS TARVEK_OTHER_COPY_FOLDER='" +
                          (root / "USER").string() + "' '" + self.string() +
                          "' --gtest_filter=TwoCopiesSettings.OtherCopy >/dev/null 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0);
  ASSERT_EQ(sequences_in(cfg), (std::vector<fact::lsqfile>{{".LSK", (root / "USER" / "COURSE.LSK").string()}}));
  command(1018);
  ASSERT_FALSE(win_IsValid(task));
  EXPECT_EQ(sequences_in(cfg), (std::vector<fact::lsqfile>{{".LSK", (root / "USER" / "COURSE.LSK").string()},
                                                           {".LSB", (root / "USER" / "PROOFS.LSB").string()}}));
}

// One copy alone that changed nothing since it saved its settings (1060)
// leaves the file byte for byte at its end.
TEST_F(TwoCopiesSettings, AnEndWithoutAChangedSettingLeavesTheFile) {
  const fs::path cfg = root / "USER" / "TARVEK.CFG";
  ASSERT_NO_FATAL_FAILURE(to_mode(1081));
  command(1060);
  ASSERT_TRUE(fs::exists(cfg));
  // Line ends that a rewrite would not keep.
  std::string lf = file_text(cfg);
  lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
  { std::ofstream(cfg, std::ios::binary | std::ios::trunc) << lf; }
  const std::string before = file_text(cfg);
  command(1018);
  ASSERT_FALSE(win_IsValid(task));
  EXPECT_EQ(file_text(cfg), before);
}

}  // namespace
