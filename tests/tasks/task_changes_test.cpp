// The teacher's changes to a task (its givens, its goal, its deduction lines,
// its frame, its relation table, its task figure) are unsaved work at every
// way out of the expert mode: a new task (168, 2011), a load (2012), a mode
// change, the program's end (1018) and the task window's close request. Yes
// saves the task into its file, Cancel changes nothing, an unchanged task
// asks nothing; the tutors never ask about the teacher's task.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <string>
#include <vector>

#include "common/factio.h"
#include "construct/conmenus.h"
#include "file_text.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/edit.h"
#include "platform/events.h"
#include "shell/setup.h"
#include "task_stage.h"
#include "tasks/loadtask.h"
#include "tasks/newtask.h"
#include "tasks/tables.h"
#include "workspace/drawing.h"
#include "workspace/files.h"

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

Term N(const char* s) { return so::n(s); }
// <CAB = <CBA, true on T1.KON's figure.
Term base_angles() { return so::kgr(so::w(N("C"), N("A"), N("B")), so::w(N("C"), N("B"), N("A"))); }

class TaskChanges : public TaskStage, public PlannedAnswers {
 protected:
  void SetUp() override {
    TaskStage::SetUp();
    if (HasFatalFailure()) return;
    answer_boxes();
  }
  fs::path task_file(const char* name) { return root / "TASKS" / name; }
  void load(const char* name) {
    load_task_file(task_file(name).string());
    ASSERT_TRUE(facts().picture.aufg.get()) << name;
  }
  void add_base_angles() { tasks::printGiven(base_angles(), "<CAB = <CBA"); }
  // The way out ID: a command, or 0 for the task window's close request.
  void way_out(int id) {
    if (id == 2012) {
      load_task_file(task_file("P1.BEW").string());
    } else if (id == 0) {
      win_SendEvent(task, ev::closerequest());
    } else {
      command(id);
    }
  }
  bool asked_task_question() {
    const std::string q = message_text("w", 6190, {}).value_or("<missing>");
    for (const auto& t : questions)
      if (t.find(q) != std::string::npos) return true;
    return false;
  }
  static std::vector<Term> givens_in(const fs::path& file) {
    PictureFacts p;
    EXPECT_TRUE(consult_section(p, file).ok()) << file;
    return p.aufg.get() ? p.aufg.get()->givens : std::vector<Term>{};
  }
};

std::string way_name(const ::testing::TestParamInfo<int>& info) {
  return info.param ? "way" + std::to_string(info.param) : std::string("close_request");
}

class EveryWayOut : public TaskChanges, public ::testing::WithParamInterface<int> {};

// Cancel keeps the task, its change and its file as they were; Yes saves the
// change into the task's file before the way out goes on.
TEST_P(EveryWayOut, AChangedGivenIsAskedAboutAndSavedOrKept) {
  const int id = GetParam();
  const std::string before = file_text(task_file("T1.KON"));
  ASSERT_NO_FATAL_FAILURE(load("T1.KON"));
  add_base_angles();
  answers = {"Cancel"};
  way_out(id);
  EXPECT_TRUE(asked_task_question());
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(win_IsValid(task));
  EXPECT_EQ(shell::mode(), std::optional<std::string>(modename::expert));
  EXPECT_EQ(given_texts(), (Strings{"AC = BC", "AB = 4", "<CAB = <CBA"}));
  EXPECT_EQ(file_text(task_file("T1.KON")), before);
  questions.clear();
  answers = {"Yes", "Yes"};  // save the task, over its file
  way_out(id);
  EXPECT_TRUE(asked_task_question());
  EXPECT_TRUE(answers.empty());
  const auto saved = givens_in(task_file("T1.KON"));
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[2], base_angles());
}

INSTANTIATE_TEST_SUITE_P(TheExpertMode, EveryWayOut, ::testing::Values(168, 2011, 2012, 1081, 1084, 1018, 0),
                         way_name);

// A rule demonstration during a changed task gives the task back unchanged
// at Esc and at the ways out that stay in the mode or end the program: its
// change is still asked about, and Yes saves the task with its figure and all
// its givens.
class WayOutDuringADemonstration : public EveryWayOut {};

TEST_P(WayOutDuringADemonstration, GivesTheChangedTaskBack) {
  const int id = GetParam();
  ASSERT_NO_FATAL_FAILURE(load("T1.KON"));
  PictureFacts figure;
  ASSERT_TRUE(consult_section(figure, task_file("T1.KON")).ok());
  add_base_angles();
  ASSERT_NO_FATAL_FAILURE(show_first_rule());
  win_SendEvent(window(winname::drawing), ev::chr(k_esc));
  ASSERT_FALSE(facts().session.drule.get());
  EXPECT_EQ(given_texts(), (Strings{"AC = BC", "AB = 4", "<CAB = <CBA"}));
  ASSERT_NO_FATAL_FAILURE(show_first_rule());
  answers = {"Cancel"};
  way_out(id);
  EXPECT_TRUE(asked_task_question());
  EXPECT_FALSE(facts().session.drule.get());
  EXPECT_EQ(given_texts(), (Strings{"AC = BC", "AB = 4", "<CAB = <CBA"}));
  EXPECT_TRUE(facts().picture.obj.empty()) << "the drawing window's own picture";
  EXPECT_EQ(file_facts().datei.get() ? file_facts().datei.get()->file : "", task_file("T1.KON").string());
  questions.clear();
  ASSERT_NO_FATAL_FAILURE(show_first_rule());
  answers = {"Yes", "Yes"};  // save the task, over its file
  way_out(id);
  EXPECT_TRUE(asked_task_question());
  EXPECT_TRUE(answers.empty());
  PictureFacts saved;
  ASSERT_TRUE(consult_section(saved, task_file("T1.KON")).ok());
  ASSERT_TRUE(saved.aufg.get());
  EXPECT_EQ(saved.aufg.get()->givens.size(), 3u);
  EXPECT_EQ(saved.obj.size(), figure.obj.size());
}

INSTANTIATE_TEST_SUITE_P(TheExpertMode, WayOutDuringADemonstration, ::testing::Values(168, 2011, 2012, 1018, 0),
                         way_name);

// A point added to the task figure is a change of the task still after a
// rule demonstration has come and gone: asked about, and saved by Yes.
TEST_F(TaskChanges, AChangedTaskFigureOutlivesADemonstration) {
  ASSERT_NO_FATAL_FAILURE(load("T1.KON"));
  change_DrawWin(winname::drawing, winname::task_figure);
  facts().picture.obj.add({"D", so::punkt(), ao::p(60, 60)});
  facts().picture.kschr.add({"D = point", "D", {"D"}});
  change_DrawWin(winname::task_figure, winname::drawing);
  command(2036);
  const auto w = w_handle_of(winname::demonstration);
  ASSERT_TRUE(w);
  test_DblClickItem(win_GetCtlHandle(*w, conops::kDemoList), 0);
  ASSERT_TRUE(facts().session.drule.get());
  win_SendEvent(window(winname::drawing), ev::chr(k_esc));
  ASSERT_FALSE(facts().session.drule.get());
  answers = {"Cancel"};
  command(168);
  EXPECT_TRUE(asked_task_question()) << testing::PrintToString(questions);
  answers = {"Yes", "Yes"};  // 6190, then over T1.KON
  command(168);
  EXPECT_TRUE(answers.empty());
  PictureFacts saved;
  ASSERT_TRUE(consult_section(saved, task_file("T1.KON")).ok());
  EXPECT_TRUE(saved.obj.any([](const fact::obj& o) { return o.name == "D"; }));
}

// The notebook keeps the task's note, whichever drawing context is current:
// an edit is saved by the task's save (2013), with the notebook closed or
// still open, and asked about at a way out.
TEST_F(TaskChanges, ANoteEditIsTheTasksToSaveAndToAskAbout) {
  auto note_in = [](const fs::path& file) {
    PictureFacts p;
    EXPECT_TRUE(consult_section(p, file).ok()) << file;
    return p.note.get() ? p.note.get()->text : std::string("<none>");
  };
  for (bool close_first : {true, false}) {
    SCOPED_TRACE(close_first ? "notebook closed" : "notebook open");
    ASSERT_NO_FATAL_FAILURE(load("T1.KON"));
    command(164);
    Win nb = window(winname::notebook);
    ASSERT_TRUE(nb);
    EXPECT_EQ(edit_GetText(nb), "Construct the triangle.");
    edit_SetText(nb, "Construct it with compasses.");
    if (close_first) command(164);
    answers = {"Yes"};  // over its file
    command(2013);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(note_in(task_file("T1.KON")), "Construct it with compasses.");
    questions.clear();
    way_out(168);
    EXPECT_FALSE(asked_task_question()) << "saved: no change any more";
    fs::copy_file(fs::path(TARVEK_FIXTURES) / "tasks" / "T1.KON", task_file("T1.KON"),
                  fs::copy_options::overwrite_existing);
  }
  const std::string before = file_text(task_file("T1.KON"));
  for (int id : {2011, 2012, 1081}) {
    SCOPED_TRACE(id);
    ASSERT_NO_FATAL_FAILURE(load("T1.KON"));
    command(164);
    ASSERT_TRUE(window(winname::notebook));
    edit_SetText(window(winname::notebook), "A new note.");
    command(164);
    questions.clear();
    answers = {"Cancel"};
    way_out(id);
    EXPECT_TRUE(asked_task_question());
    EXPECT_EQ(file_text(task_file("T1.KON")), before);
    answers = {"No"};
    way_out(id);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(file_text(task_file("T1.KON")), before);
  }
}

// A note edit still open in the notebook stays the task's when a rule
// demonstration (2036 and a rule) or a picture load (1012) closes the
// notebook: the demonstration's end gives it back to the save, the load
// leaves it to be asked about.
TEST_F(TaskChanges, AnOpenNoteEditOutlivesADemonstrationAndAPictureLoad) {
  auto edit_note = [&] {
    ASSERT_NO_FATAL_FAILURE(load("T1.KON"));
    command(164);
    ASSERT_TRUE(window(winname::notebook));
    edit_SetText(window(winname::notebook), "Construct it with compasses.");
  };
  ASSERT_NO_FATAL_FAILURE(edit_note());
  command(2036);
  ASSERT_TRUE(conops::demorule("mp"));
  EXPECT_NE(edit_GetText(window(winname::notebook)), "Construct it with compasses.") << "the rule's text";
  win_SendEvent(zeichnung, ev::chr(k_esc));
  ASSERT_EQ(facts().session.drule.get(), nullptr);
  answers = {"Yes"};  // over its file
  command(2013);
  EXPECT_TRUE(answers.empty());
  PictureFacts saved;
  ASSERT_TRUE(consult_section(saved, task_file("T1.KON")).ok());
  ASSERT_TRUE(saved.note.get());
  EXPECT_EQ(saved.note.get()->text, "Construct it with compasses.");

  fs::copy_file(fs::path(TARVEK_FIXTURES) / "tasks" / "T1.KON", task_file("T1.KON"),
                fs::copy_options::overwrite_existing);
  const fs::path picture = root / "USER" / "PIC.PCT";
  {
    PictureFacts p;
    p.obj.add({"Q", so::punkt(), ao::p(10, 10)});
    ASSERT_TRUE(save_section(p, picture).ok());
  }
  ASSERT_NO_FATAL_FAILURE(edit_note());
  choose_file(picture.string());
  command(1012);
  ASSERT_EQ(facts().picture.obj.size(), 1u);
  questions.clear();
  answers = {"Cancel"};
  way_out(168);
  EXPECT_TRUE(asked_task_question());
}

// The update (2062) and the definition (2061) of a learning sequence read the
// task frames of the folder beside the loaded proof task: no way out asks
// about it afterwards, and its file stays byte for byte.
class AfterASequenceCommand : public TaskChanges, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(AfterASequenceCommand, TheLoadedTaskIsNoChangeAndItsFileStays) {
  const auto [sequence_command, id] = GetParam();
  const fs::path course = task_file("COURSE.LSB");
  { std::ofstream(course, std::ios::binary) << "lsq(1,[\"pgr1\"],[])\r\n"; }
  const std::string before = file_text(task_file("P1.BEW"));
  ASSERT_NO_FATAL_FAILURE(load("P1.BEW"));
  const std::size_t objects = facts().picture.obj.size();
  ASSERT_GT(objects, 0u);
  fs::current_path(root / "TASKS");
  facts().config.filetype.set({".BEW"});
  test_SetCommonDialogHook([&](const CommonRequest&) -> std::optional<CommonAnswer> {
    CommonAnswer a;
    a.text = (sequence_command == 2062 ? course : task_file("NEW.LSB")).string();
    return a;
  });
  if (sequence_command == 2061) {
    test_PushModalHook([](Win dlg) { test_PressText(dlg, "Yes"); });  // the levels proposed
    test_PushModalHook([](Win dlg) { test_PressText(dlg, "OK"); });   // strike out nothing
    test_PushModalHook([](Win dlg) { test_PressText(dlg, "OK"); });   // the level proposed
  }
  command(sequence_command);
  test_SetCommonDialogHook({});
  EXPECT_TRUE(answers.empty());
  LsqFacts written;
  ASSERT_TRUE(consult_section(written, sequence_command == 2062 ? course : task_file("NEW.LSB")).ok());
  ASSERT_EQ(written.lsq.size(), 1u);
  EXPECT_EQ(written.lsq[0].tasks, Strings{"P1"});
  questions.clear();
  way_out(id);
  EXPECT_FALSE(asked_task_question()) << testing::PrintToString(questions);
  EXPECT_EQ(file_text(task_file("P1.BEW")), before);
}

INSTANTIATE_TEST_SUITE_P(UpdateAndDefinition, AfterASequenceCommand,
                         ::testing::Combine(::testing::Values(2062, 2061),
                                            ::testing::Values(168, 2011, 2012, 1081, 1084, 1018)),
                         [](const auto& info) {
                           return "after" + std::to_string(std::get<0>(info.param)) + "_way" +
                                  std::to_string(std::get<1>(info.param));
                         });

// An unchanged task asks nothing at any way out; a task loaded again after
// its changes were saved is unchanged too.
TEST_F(TaskChanges, AnUnchangedTaskAsksNothing) {
  for (int id : {168, 2011, 2012, 1082, 0}) {
    SCOPED_TRACE(id);
    ASSERT_NO_FATAL_FAILURE(load(id == 2012 ? "P1.BEW" : "T1.KON"));
    way_out(id);
    EXPECT_TRUE(questions.empty()) << testing::PrintToString(questions);
  }
  EXPECT_FALSE(win_IsValid(task));
}

// A given removed, deduction lines and a frame made, are changes of the task.
TEST_F(TaskChanges, RemovedGivensLinesAndFramesAreChanges) {
  ASSERT_NO_FATAL_FAILURE(load("T1.KON"));
  Win givens = window(winname::givens);
  ASSERT_TRUE(givens);
  lbox_SetSel(win_GetCtlHandle(givens, tasks::id_givens), 0, true);
  win_SendEvent(givens, ev::control(tasks::id_remove));
  ASSERT_EQ(given_texts(), Strings{"AB = 4"});
  answers = {"Cancel"};
  way_out(2012);
  EXPECT_TRUE(asked_task_question());
  EXPECT_EQ(given_texts(), Strings{"AB = 4"});
  // The proof task: a relation table and a frame, made in the task figure.
  answers = {"No"};
  ASSERT_NO_FATAL_FAILURE(load("P1.BEW"));
  questions.clear();
  ASSERT_EQ(facts().session.draw_window.get()->win, winname::task_figure);
  facts().picture.rel.add({base_angles()});
  answers = {"Cancel"};
  command(168);
  EXPECT_TRUE(asked_task_question());
  questions.clear();
  // Taken back, the table is as it was: nothing to ask.
  facts().picture.rel.remove_first([](const fact::rel& r) { return r.r == base_angles(); });
  ASSERT_NO_FATAL_FAILURE(load("P1.BEW"));
  EXPECT_TRUE(answers.empty());
  facts().picture.taskfr.set({"aufg", {"sk_sgl"}, {}, 2, 0});
  answers = {"Cancel"};
  command(168);
  EXPECT_TRUE(asked_task_question());
}

// The mode change from the expert mode saves a changed task as the task: its
// file then holds the point added to the task figure and all three givens.
TEST_F(TaskChanges, TheModeChangeSavesTheChangedTaskFigureAsTheTask) {
  ASSERT_NO_FATAL_FAILURE(load("T1.KON"));
  change_DrawWin(winname::drawing, winname::task_figure);
  facts().picture.obj.add({"D", so::punkt(), ao::p(60, 60)});
  facts().picture.kschr.add({"D = point", "D", {"D"}});
  change_DrawWin(winname::task_figure, winname::drawing);
  add_base_angles();
  answers = {"Yes", "Yes"};  // 6190, then over T1.KON
  choose_file(std::nullopt);  // a file dialog would be recorded and cancelled
  command(1084);
  EXPECT_TRUE(answers.empty());
  ASSERT_EQ(questions.size(), 2u) << testing::PrintToString(questions);
  EXPECT_TRUE(asked_task_question());
  EXPECT_TRUE(offered.empty()) << "no picture dialog";
  EXPECT_EQ(shell::mode(), std::optional<std::string>(modename::construction_tutor));
  PictureFacts saved;
  ASSERT_TRUE(consult_section(saved, task_file("T1.KON")).ok());
  EXPECT_TRUE(saved.obj.any([](const fact::obj& o) { return o.name == "D"; }));
  ASSERT_TRUE(saved.aufg.get());
  EXPECT_EQ(saved.aufg.get()->givens.size(), 3u);
}

// A task saved as a name typed in small letters is saved under the name in
// capitals: an existing task file meets its replace question, and no twin
// is written beside it.
TEST_F(TaskChanges, SaveAsInSmallLettersMeetsTheExistingTaskFile) {
  ASSERT_NO_FATAL_FAILURE(load("T1.KON"));
  add_base_angles();
  const std::string before = file_text(task_file("T1.KON"));
  const std::string typed = (root / "TASKS" / "t1").string();
  for (const char* a : {"No", "Yes"}) {
    SCOPED_TRACE(a);
    int asked = 0;  // the dialog answers the typed name once, then is cancelled
    test_SetCommonDialogHook([&](const CommonRequest&) -> std::optional<CommonAnswer> {
      if (asked++) return std::nullopt;
      CommonAnswer r;
      r.text = typed;
      return r;
    });
    questions.clear();
    answers = {a};
    command(2014);
    test_SetCommonDialogHook({});
    ASSERT_EQ(questions.size(), 1u) << testing::PrintToString(questions);
    EXPECT_NE(questions[0].find(message_text("w", 1008, {so::n(task_file("T1.KON").string())}).value_or("<missing>")),
              std::string::npos)
        << questions[0];
    EXPECT_FALSE(fs::exists(root / "TASKS" / "t1.KON"));
    if (std::string(a) == "No") {
      EXPECT_EQ(asked, 2) << "the dialog opened again";
      EXPECT_EQ(file_text(task_file("T1.KON")), before);
    }
  }
  EXPECT_EQ(givens_in(task_file("T1.KON")).size(), 3u);
}

// The tutors never ask about, or save, the teacher's task.
TEST_F(TaskChanges, TheTutorsNeverAskAboutTheTeachersTask) {
  const std::string before = file_text(task_file("T1.KON"));
  command(1084);
  zeichnung = window(winname::drawing);
  for (int id : {168, 1082}) {
    SCOPED_TRACE(id);
    ASSERT_NO_FATAL_FAILURE(load("T1.KON"));
    add_base_angles();
    way_out(id);
    EXPECT_TRUE(questions.empty()) << testing::PrintToString(questions);
  }
  EXPECT_EQ(file_text(task_file("T1.KON")), before);
}

}  // namespace
