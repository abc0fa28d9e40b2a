// A rule demonstration shows the rule's figure over the user's picture, which
// waits in DEMOPCT: a mode change, a new task and a load end the
// demonstration first, the user's picture back, and then ask about it as
// always; a rules list opened again keeps the picture DEMOPCT holds; the
// rule figure is saved only where the program's help files may be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/factio.h"
#include "construct/conmenus.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/events.h"
#include "shell/setup.h"
#include "task_stage.h"
#include "workspace/drawing.h"
#include "workspace/files.h"
#include "tasks/tables.h"

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

class DemonstrationEnd : public TaskStage, public PlannedAnswers {
 protected:
  void SetUp() override {
    TaskStage::SetUp();
    if (HasFatalFailure()) return;
    answer_boxes();
    if (!window(winname::program)) command(163);
  }
  // The user's drawing: free points, typed and placed, not saved.
  void draw_points(const Strings& names) {
    int x = 60;
    for (const auto& n : names) {
      type_line(n + " = point");
      click(x, 120);
      x += 50;
    }
    ASSERT_EQ(user_points(), names);
  }
  Strings user_points() {
    Strings out;
    for (const auto& o : facts().picture.obj)
      if (o.def == so::punkt()) out.push_back(o.name);
    std::sort(out.begin(), out.end());
    return out;
  }
  // 2036 and a double click on the rule's entry.
  void show_rule(const std::string& rule) {
    command(2036);
    const auto w = w_handle_of(winname::demonstration);
    ASSERT_TRUE(w);
    Win lb = win_GetCtlHandle(*w, conops::kDemoList);
    int at = -1;
    for (int i = 0; i < lbox_CountAll(lb); ++i)
      if (lbox_GetItem(lb, i) == transl(rule)) at = i;
    ASSERT_GE(at, 0) << rule;
    test_DblClickItem(lb, at);
    ASSERT_TRUE(facts().session.drule.get());
    ASSERT_EQ(file_facts().datei.get()->file, conops::rule_figure_file(rule));
  }
  // The first entry of the list that COMMAND opens in the rules window.
  std::string first_entry_of(int command_id) {
    command(command_id);
    const auto w = w_handle_of(winname::demonstration);
    if (!w) return {};
    Win lb = win_GetCtlHandle(*w, conops::kDemoList);
    return lbox_CountAll(lb) > 0 ? lbox_GetItem(lb, 0) : std::string();
  }
  // The names of the drawing window's objects, loaded or parked.
  Strings drawing_objects() {
    const bool loaded = facts().session.draw_window.get()->win == winname::drawing;
    PictureFacts parked;
    if (!loaded) {
      EXPECT_TRUE(consult_section(parked, exchange_file(winname::drawing)).ok());
    }
    Strings out;
    for (const auto& o : (loaded ? facts().picture : parked).obj) out.push_back(o.name);
    std::sort(out.begin(), out.end());
    return out;
  }
  bool asked(int nr) {
    const std::string q = message_text("w", nr, {}).value_or("<missing>");
    for (const auto& t : questions)
      if (t.find(q.substr(0, q.find('%'))) != std::string::npos) return true;
    return false;
  }
};

// (a) A mode change: the user's picture is back before its question, and Yes
// saves it as a picture with its own points.
TEST_F(DemonstrationEnd, AModeChangeAsksAboutTheUsersPicture) {
  for (int mode : {1081, 1084}) {
    SCOPED_TRACE(mode);
    ASSERT_NO_FATAL_FAILURE(draw_points({"P", "Q", "R"}));
    ASSERT_NO_FATAL_FAILURE(show_rule("ortho"));
    const fs::path mine = root / "USER" / ("MINE" + std::to_string(mode) + ".PCT");
    choose_file(mine.string());
    questions.clear();
    answers = {"Yes"};
    command(mode);
    test_SetCommonDialogHook({});
    EXPECT_TRUE(answers.empty()) << "the drawing was asked about";
    PictureFacts saved;
    ASSERT_TRUE(consult_section(saved, mine).ok()) << mine;
    Strings points;
    for (const auto& o : saved.obj) points.push_back(o.name);
    std::sort(points.begin(), points.end());
    EXPECT_EQ(points, (Strings{"P", "Q", "R"}));
    EXPECT_FALSE(facts().session.drule.get());
    command(1082);
    zeichnung = window(winname::drawing);
    if (!window(winname::program)) command(163);
  }
}

// (b) The rules list opened again during a demonstration, then Esc: the
// user's points come back, and the current file is not the rule's.
TEST_F(DemonstrationEnd, TheListOpenedAgainKeepsTheUsersPicture) {
  ASSERT_NO_FATAL_FAILURE(draw_points({"P", "Q", "R"}));
  ASSERT_NO_FATAL_FAILURE(show_rule("ortho"));
  ASSERT_NO_FATAL_FAILURE(show_rule("mp"));
  command(2036);
  win_SendEvent(zeichnung, ev::chr(k_esc));
  EXPECT_FALSE(facts().session.drule.get());
  EXPECT_EQ(user_points(), (Strings{"P", "Q", "R"}));
  const auto* d = file_facts().datei.get();
  EXPECT_TRUE(!d || d->file.find("rules") == std::string::npos) << d->file;
  EXPECT_TRUE(questions.empty()) << testing::PrintToString(questions);
}

// (c) A new task asks about the user's drawing; after No the demonstration
// is over: a drawing made then is asked about by a load and kept by Esc.
TEST_F(DemonstrationEnd, ANewTaskEndsTheDemonstrationFirst) {
  ASSERT_NO_FATAL_FAILURE(draw_points({"P", "Q", "R"}));
  ASSERT_NO_FATAL_FAILURE(show_rule("ortho"));
  answers = {"No"};
  command(168);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(asked(6191)) << testing::PrintToString(questions);
  EXPECT_FALSE(facts().session.drule.get());
  EXPECT_TRUE(facts().picture.obj.empty());
  // A point placed with the point tool.
  ASSERT_TRUE(shell::hooks().runFig("punkt"));
  click(200, 200);
  ASSERT_EQ(facts().picture.obj.size(), 1u);
  const std::string placed = facts().picture.obj[0].name;
  win_SendEvent(zeichnung, ev::chr(k_esc));
  EXPECT_EQ(user_points(), Strings{placed}) << "no old picture over it";
  fs::copy_file(conops::rule_figure_file("mp"), root / "USER" / "OTHER.PCT");
  questions.clear();
  answers = {"No"};
  choose_file((root / "USER" / "OTHER.PCT").string());
  command(1012);
  test_SetCommonDialogHook({});
  EXPECT_EQ(questions.size(), 1u) << "the new drawing is asked about";
  EXPECT_TRUE(answers.empty());
}

// 1013 during a demonstration: with the help files read-only, the program's
// rule figure stays as it is.
TEST_F(DemonstrationEnd, TheRuleFigureIsNotSavedOverWhileHelpFilesAreReadOnly) {
  ASSERT_EQ(shell::checkb("helpfiles_readonly"), std::optional<int>(1));
  ASSERT_NO_FATAL_FAILURE(show_rule("ortho"));
  const fs::path figure = conops::rule_figure_file("ortho");
  const auto old = fs::last_write_time(figure) - std::chrono::hours(24);
  fs::last_write_time(figure, old);
  command(1013);
  EXPECT_EQ(fs::last_write_time(figure), old);
  EXPECT_TRUE(facts().session.drule.get()) << "the demonstration goes on";
  EXPECT_TRUE(questions.empty()) << testing::PrintToString(questions);
}

// A proof task loaded, the task figure current: the drawing comes back as it
// was after a rule shown beside the proof graph and Esc (a repaint of the task
// figure meanwhile parks the rule figure in the drawing's exchange file):
// untouched, it is empty and a new task asks nothing; the user's own drawing,
// current or not when the rule was shown, comes back and is asked about.
TEST_F(DemonstrationEnd, BesideAProofTaskTheDrawingComesBackAsItWas) {
  struct Case {
    const char* what;
    int points;
    bool drawing_current;
  };
  const Case cases[] = {
      {"untouched", 0, false},
      {"the user's drawing, current", 2, true},
      {"the user's drawing, the task figure current", 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    choose_file((root / "TASKS" / "P1.BEW").string());
    command(2012);
    test_SetCommonDialogHook({});
    ASSERT_TRUE(tasks::taskgiven_facts().goalobj.get());
    // Points placed with the point tool in the drawing window.
    Strings drawn;
    if (c.points > 0) {
      win_SendEvent(zeichnung, ev::focus(true));
      ASSERT_EQ(facts().session.draw_window.get()->win, winname::drawing);
      for (int i = 0; i < c.points; ++i) {
        ASSERT_TRUE(shell::hooks().runFig("punkt"));
        click(80 + 60 * i, 200);
      }
      drawn = drawing_objects();
      ASSERT_EQ(drawn.size(), static_cast<std::size_t>(c.points));
    }
    if (!c.drawing_current) win_SendEvent(aufgabe, ev::focus(true));
    ASSERT_EQ(facts().session.draw_window.get()->win, c.drawing_current ? winname::drawing : winname::task_figure);
    ASSERT_NO_FATAL_FAILURE(show_rule(transl_key(first_entry_of(2036))));
    win_SendEvent(zeichnung, ev::chr(k_esc));
    EXPECT_FALSE(facts().session.drule.get());
    EXPECT_EQ(drawing_objects(), drawn);
    EXPECT_TRUE(questions.empty()) << testing::PrintToString(questions);
    if (!drawn.empty()) answers = {"No"};
    command(168);
    EXPECT_TRUE(answers.empty()) << "the drawing was asked about";
    EXPECT_EQ(asked(6191), !drawn.empty()) << testing::PrintToString(questions);
    questions.clear();
  }
}

// Two copies of the program on one working folder, each showing rules over
// its own picture. The other copy is this test program started once more,
// with the folder and what it does there.
class TwoCopiesDemonstrate : public DemonstrationEnd {};

// The other copy, only when the test below starts it: in the working folder
// it is given it draws a point of its own and shows a rule, or opens a
// learning sequence (its picture parked as well; the file dialog cancelled),
// and lets its process end.
TEST_F(TwoCopiesDemonstrate, OtherCopy) {
  const char* folder = std::getenv("TARVEK_OTHER_COPY_FOLDER");
  const char* does = std::getenv("TARVEK_OTHER_COPY_DOES");
  if (!folder || !does) GTEST_SKIP() << "run by TwoCopiesDemonstrate.EachCopyGetsItsOwnPictureBack";
  facts().window.workpath.set({folder});
  facts().picture.obj.add({"Z", so::punkt(), ao::p(200, 200)});
  if (std::string(does) == "rule") {
    ASSERT_NO_FATAL_FAILURE(show_rule("mp"));
    return;
  }
  choose_file(std::nullopt);
  command(2016);
}

TEST_F(TwoCopiesDemonstrate, EachCopyGetsItsOwnPictureBack) {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  for (const char* other : {"rule", "sequence"}) {
    SCOPED_TRACE(std::string("the other copy does: ") + other);
    if (!window(winname::program)) command(163);
    ASSERT_NO_FATAL_FAILURE(draw_points({"P", "Q", "R"}));
    ASSERT_NO_FATAL_FAILURE(show_rule("ortho"));
    // The other copy runs its one test whole, and writes no report over this one's.
    const std::string run = "env -u GTEST_OUTPUT -u GTEST_SHARD_INDEX -u GTEST_TOTAL_SHARDS TARVEK_OTHER_COPY_FOLDER='" +
                            (root / "USER").string() + "' TARVEK_OTHER_COPY_DOES=" + other + " '" + self.string() +
                            "' --gtest_filter=TwoCopiesDemonstrate.OtherCopy >/dev/null 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    win_SendEvent(zeichnung, ev::chr(k_esc));
    EXPECT_FALSE(facts().session.drule.get());
    EXPECT_EQ(user_points(), (Strings{"P", "Q", "R"}));
    EXPECT_TRUE(questions.empty()) << testing::PrintToString(questions);
    // The next round starts from an empty picture.
    answers = {"No", "No"};
    command(168);
    answers.clear();
    questions.clear();
    ASSERT_TRUE(facts().picture.obj.empty());
  }
}

}  // namespace
