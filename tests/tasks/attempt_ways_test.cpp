// A student's attempt at a task of the sample course belongs to that task:
// every way out that gives the task up (another working folder, a mode
// change, another sequence, a new task or load, the program's end) records it
// in the record file of the sequence it came from or drops it, and no step is
// ever counted in the next task. Only a task taken from the sequence is
// recorded, under its own name and level.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "common/factio.h"
#include "file_text.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/events.h"
#include "shell/setup.h"
#include "task_stage.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqnode.h"
#include "tasks/student.h"
#include "construct/conhooks.h"
#include "construct/tables.h"
#include "tasks/tables.h"

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// The steps of a record line as "kind:code" words.
Strings words(const std::vector<Term>& steps) {
  Strings out;
  for (const Term& p : steps) {
    std::string w = p[0].as_string() + ":";
    for (const Term& c : p[1].items()) w += c.as_string();
    out.push_back(w);
  }
  return out;
}

// The construction tutor on a copy of the sample course, its working folder
// USER. Boxes are closed with OK; a question takes the next planned answer.
class AttemptWays : public TaskStage, public PlannedAnswers {
 protected:
  void SetUp() override {
    TaskStage::SetUp();
    if (HasFatalFailure()) return;
    course = root / "COURSE";
    fs::create_directories(course);
    for (const auto& e : fs::directory_iterator(fs::path(TARVEK_DATA) / "tasks"))
      fs::copy_file(e.path(), course / e.path().filename());
    fs::create_directories(root / "USER2");
    answer_boxes();
    ASSERT_TRUE(tasks::set_lsqfile((course / "COURSE.LSK").string()));
    facts().config.filetype.set({".KON"});
    tutor(1084);
  }
  // The working folder changed to TO through its dialog (1019).
  void change_folder(const fs::path& to) {
    choose_file(to.string());
    command(1019);
    test_SetCommonDialogHook({});
  }
  // The tutor mode ID with its drawing window and the program window open.
  void tutor(int id) {
    command(id);
    zeichnung = window(winname::drawing);
    ASSERT_TRUE(zeichnung);
    if (!window(winname::program)) command(163);
  }
  // Button 169, then the node TASK of LEVEL in the sequence window.
  void take(int level, const std::string& task) {
    command(169);
    ASSERT_TRUE(window(winname::sequence)) << "the sequence window opened";
    ASSERT_TRUE(tasks::action_load(level, task)) << task;
    ASSERT_TRUE(facts().picture.aufg.get());
    zeichnung = window(winname::drawing);  // a new working folder opens the windows anew
    if (!window(winname::program)) command(163);
  }
  void unit(const char* length) {
    type_line(std::string("e = unit(A, B, ") + length + ")");
    click(100, 300);
    click(256, 300);
  }
  // A point that is no point of the task: judged wrong (nil, p1) and removed.
  void wrong_point(const char* name) { type_line(std::string(name) + " = midpoint(A, B)"); }
  void midpoint_solved() {
    unit("6");
    type_line("M = midpoint(A,B)");
    ASSERT_EQ(tasks::complness(), std::optional<int>(0));
  }
  void midpoint_unfinished() {
    unit("6");
    wrong_point("P");
    wrong_point("Q");
    ASSERT_EQ(tasks::tutorstep_facts().k_student.size(), 3u) << testing::PrintToString(boxes) << program_text();
  }
  // The proof tutor on COURSE.LSB, BASEANG taken from its window, and two
  // steps as the proof tutor notes them: a goal refused, a goal accepted.
  void baseang_two_steps() {
    ASSERT_TRUE(tasks::set_lsqfile((course / "COURSE.LSB").string()));
    facts().config.filetype.set({".BEW"});
    ASSERT_NO_FATAL_FAILURE(tutor(1085));
    command(169);
    ASSERT_TRUE(window(winname::sequence));
    ASSERT_TRUE(tasks::action_load(1, "BASEANG"));
    ASSERT_TRUE(facts().picture.aufg.get());
    tasks::record_step(fact::b_student{"nil", {"z1"}});
    tasks::record_step(fact::b_student{"wk_sk", {"z", "v", "r"}});
  }
  StudentrecordFacts record(const fs::path& file) {
    StudentrecordFacts s;
    if (fs::exists(file)) {
      EXPECT_TRUE(consult_section(s, file).ok()) << file;
    }
    return s;
  }
  std::string score_of(const StudentrecordFacts& s, const std::string& task) {
    const auto* g = s.gsm.find([&](const fact::gsm& x) { return x.task == task; });
    return g ? g->score : "<none>";
  }
  std::string score_box(int r, int w, int h, int score) {
    return transl("correct") + ": " + std::to_string(r) + "\n" + transl("wrong") + ": " + std::to_string(w) + "\n" +
           transl("help") + ": " + std::to_string(h) + "\n" + transl("eval") + ": " + std::to_string(score);
  }
  bool shown_box(const std::string& text) {
    for (const auto& b : boxes)
      if (b.find(text) != std::string::npos) return true;
    return false;
  }
  static std::string question(int nr, const std::string& task) {
    return message_text("w", nr, {so::n(task)}).value_or("<missing>");
  }
  // A clean MIDPOINT, ended with 165: its record line and the score 100.
  void clean_midpoint_scores_100(const fs::path& file) {
    ASSERT_NO_FATAL_FAILURE(take(1, "MIDPOINT"));
    ASSERT_NO_FATAL_FAILURE(midpoint_solved());
    boxes.clear();
    command(165);
    EXPECT_TRUE(shown_box(score_box(2, 0, 0, 100))) << testing::PrintToString(boxes);
    const auto s = record(file);
    ASSERT_FALSE(s.lsm.empty()) << file;
    EXPECT_EQ(words(s.lsm[s.lsm.size() - 1].steps), (Strings{"norm:r", "mp:r"}));
    EXPECT_EQ(score_of(s, "MIDPOINT"), "100");
  }
  fs::path course;
};

// (a) Another student's working folder: Yes records the unfinished attempt in
// the first student's file, No drops it, Cancel keeps folder, task and steps.
TEST_F(AttemptWays, AnotherWorkingFolderRecordsOrDropsTheAttemptInItsOwnFolder) {
  for (const char* a : {"Yes", "No", "Cancel"}) {
    SCOPED_TRACE(a);
    std::error_code ec;
    fs::remove(root / "USER" / "COURSE.SMK", ec);
    fs::remove(root / "USER2" / "COURSE.SMK", ec);
    ASSERT_NO_FATAL_FAILURE(take(1, "MIDPOINT"));
    ASSERT_NO_FATAL_FAILURE(midpoint_unfinished());
    const std::string before = shell::workpath();
    answers = {a};
    if (std::string(a) != "Cancel") answers.push_back("No");  // the drawing is not kept as a picture
    change_folder(root / "USER2");
    ASSERT_FALSE(questions.empty());
    EXPECT_NE(questions.front().find(question(6260, "MIDPOINT")), std::string::npos) << questions.front();
    questions.clear();
    EXPECT_TRUE(answers.empty());
    if (std::string(a) == "Cancel") {
      EXPECT_EQ(shell::workpath(), before);
      EXPECT_EQ(tasks::tutorstep_facts().k_student.size(), 3u);
      EXPECT_TRUE(facts().picture.aufg.get());
      answers = {"No", "No"};  // now let it go
      change_folder(root / "USER2");
    }
    EXPECT_EQ(shell::workpath(), (root / "USER2").string());
    EXPECT_TRUE(tasks::tutorstep_facts().k_student.empty());
    const auto first = record(root / "USER" / "COURSE.SMK");
    if (std::string(a) == "Yes") {
      ASSERT_EQ(first.lsm.size(), 1u);
      EXPECT_EQ(words(first.lsm[0].steps), (Strings{"norm:r", "nil:p1", "nil:p1"}));
      EXPECT_EQ(first.lsm[0].i4, 2);
      EXPECT_EQ(score_of(first, "MIDPOINT"), "$$$");
    } else {
      EXPECT_TRUE(first.lsm.empty());
    }
    // The second student's clean solution counts only its own steps.
    ASSERT_NO_FATAL_FAILURE(clean_midpoint_scores_100(root / "USER2" / "COURSE.SMK"));
    EXPECT_EQ(record(root / "USER2" / "COURSE.SMK").lsm.size(), 1u);
    // Back to the first student for the next case.
    answers = {};
    change_folder(root / "USER");
    ASSERT_TRUE(answers.empty());
  }
}

// (a) in the proof tutor: the attempt at a proof task goes into the proof
// sequence's record file of the first student's folder, and no step of it is
// left for the next student.
TEST_F(AttemptWays, AnotherWorkingFolderRecordsTheProofAttemptInItsOwnFolder) {
  ASSERT_NO_FATAL_FAILURE(baseang_two_steps());
  answers = {"Yes"};  // record it unfinished
  change_folder(root / "USER2");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions.front().find(question(6260, "BASEANG")), std::string::npos) << questions.front();
  EXPECT_EQ(shell::workpath(), (root / "USER2").string());
  EXPECT_TRUE(tasks::tutorstep_facts().b_student.empty());
  const auto s = record(root / "USER" / "COURSE.SMB");
  ASSERT_EQ(s.lsm.size(), 1u);
  EXPECT_EQ(s.lsm[0].s4, "BASEANG");
  EXPECT_EQ(words(s.lsm[0].steps), (Strings{"nil:z1", "wk_sk:zvr"}));
  EXPECT_EQ(score_of(s, "BASEANG"), "$$$");
  EXPECT_FALSE(fs::exists(root / "USER2" / "COURSE.SMB"));
}

// (b) A mode change and back: the attempt is settled before the mode goes.
TEST_F(AttemptWays, AModeChangeSettlesTheAttemptBeforeTheModeGoes) {
  ASSERT_NO_FATAL_FAILURE(take(1, "MIDPOINT"));
  ASSERT_NO_FATAL_FAILURE(midpoint_unfinished());
  answers = {"Cancel"};
  command(1082);
  EXPECT_EQ(shell::mode(), std::optional<std::string>(modename::construction_tutor));
  EXPECT_EQ(tasks::tutorstep_facts().k_student.size(), 3u);
  answers = {"Yes", "No"};  // record it unfinished; the drawing is not kept
  command(1082);
  EXPECT_EQ(shell::mode(), std::optional<std::string>(modename::expert));
  EXPECT_TRUE(answers.empty());
  ASSERT_NO_FATAL_FAILURE(tutor(1084));
  ASSERT_TRUE(tasks::set_lsqfile((course / "COURSE.LSK").string()));
  ASSERT_NO_FATAL_FAILURE(clean_midpoint_scores_100(root / "USER" / "COURSE.SMK"));
  const auto s = record(root / "USER" / "COURSE.SMK");
  ASSERT_EQ(s.lsm.size(), 2u);
  EXPECT_EQ(words(s.lsm[0].steps), (Strings{"norm:r", "nil:p1", "nil:p1"}));
}

// (c) A record file that cannot be written: after Cancel the solved task
// stays with its steps; it is recorded on its own once the file takes it.
// The file is write-protected by its permission bits, which bind root too.
TEST_F(AttemptWays, ARecordPutOffKeepsTheTaskWithItsStepsUntilItIsWritten) {
  const fs::path file = root / "USER" / "COURSE.SMK";
  StudentrecordFacts old;
  old.gsm.add({"EQUILAT", "50"});
  old.bewsum3.set({"COURSE.LSK", 29, 1});
  ASSERT_TRUE(save_section(old, file).ok());
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ASSERT_NO_FATAL_FAILURE(take(1, "MIDPOINT"));
  ASSERT_NO_FATAL_FAILURE(midpoint_solved());
  answers = {"Cancel"};  // 6181: keep it for later
  command(165);
  EXPECT_TRUE(shown_box(score_box(2, 0, 0, 100)));
  EXPECT_TRUE(facts().picture.aufg.get()) << "the task stays until its record is written or dropped";
  EXPECT_EQ(tasks::tutorstep_facts().k_student.size(), 2u);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  // 169 ends the solved task again, without a question, and records it.
  questions.clear();
  command(169);
  ASSERT_TRUE(tasks::action_load(2, "EQUILAT"));
  EXPECT_TRUE(questions.empty());
  EXPECT_TRUE(tasks::tutorstep_facts().k_student.empty());
  const auto s = record(file);
  ASSERT_EQ(s.lsm.size(), 1u);
  EXPECT_EQ(s.lsm[0].s4, "MIDPOINT");
  EXPECT_EQ(words(s.lsm[0].steps), (Strings{"norm:r", "mp:r"}));
  EXPECT_EQ(score_of(s, "MIDPOINT"), "100");
  EXPECT_EQ(score_of(s, "EQUILAT"), "50");
  // An unfinished attempt put off, then another node: offered for its record there.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  unit("5");
  wrong_point("P");
  answers = {"Yes", "Cancel"};  // 8212: end it anyway; 6181: keep it
  command(165);
  EXPECT_EQ(tasks::tutorstep_facts().k_student.size(), 2u);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  answers = {"Yes"};  // 6260 at the node: record it unfinished
  ASSERT_TRUE(tasks::action_load(1, "MIDPOINT"));
  EXPECT_TRUE(answers.empty());
  const auto t = record(file);
  ASSERT_EQ(t.lsm.size(), 2u);
  EXPECT_EQ(t.lsm[1].s4, "EQUILAT");
  EXPECT_EQ(words(t.lsm[1].steps), (Strings{"norm:r", "nil:p1"}));
  EXPECT_EQ(score_of(t, "EQUILAT"), "$$$");
  EXPECT_TRUE(tasks::tutorstep_facts().k_student.empty());
}

// (d) and a task from the file menu: it is not recorded under the sequence
// task's name; its steps go with it; 165 says so; 169 opens the window.
TEST_F(AttemptWays, ATaskFromTheFileMenuIsNotRecordedAndItsStepsGoWithIt) {
  // MIDPOINT taken and left unsolved, then EQUILAT.KON from the file menu.
  ASSERT_NO_FATAL_FAILURE(take(1, "MIDPOINT"));
  unit("6");
  answers = {"No", "No"};  // MIDPOINT's attempt given up; its drawing not kept
  load_task_file((course / "EQUILAT.KON").string());
  EXPECT_TRUE(answers.empty());
  ASSERT_TRUE(facts().picture.aufg.get());
  EXPECT_FALSE(tasks::lsqtask_facts().le_aufg.get()) << "the sequence task is forgotten";
  if (!window(winname::program)) command(163);
  unit("5");
  wrong_point("P");
  // 165: not recorded, and said so.
  boxes.clear();
  command(165);
  EXPECT_TRUE(shown_box(message_text("n", 6262, {}).value_or("<missing>"))) << testing::PrintToString(boxes);
  EXPECT_TRUE(tasks::tutorstep_facts().k_student.empty());
  EXPECT_FALSE(fs::exists(root / "USER" / "COURSE.SMK"));
  // Steps again, then 168 and 169: no question about the attempt; the window opens.
  wrong_point("Q");
  answers = {"No"};  // the drawing is not kept
  command(168);
  EXPECT_TRUE(answers.empty());
  command(169);
  EXPECT_TRUE(window(winname::sequence));
  // A clean MIDPOINT then counts its own steps alone.
  ASSERT_NO_FATAL_FAILURE(clean_midpoint_scores_100(root / "USER" / "COURSE.SMK"));
  EXPECT_EQ(record(root / "USER" / "COURSE.SMK").lsm.size(), 1u);
}

// A task past a gap in the levels is the sequence task of its own level,
// with the operations of the levels the sequence has up to it.
TEST_F(AttemptWays, ATaskPastALevelGapIsTheSequenceTaskOfItsOwnLevel) {
  LsqFacts seq;
  ASSERT_TRUE(consult_section(seq, course / "COURSE.LSK").ok());
  seq.lsq.remove_all([](const fact::lsq& l) { return l.level == 3 || l.level > 4; });
  ASSERT_TRUE(save_section(seq, course / "COURSE.LSK").ok());
  ASSERT_NO_FATAL_FAILURE(take(1, "MIDPOINT"));
  ASSERT_NO_FATAL_FAILURE(midpoint_solved());
  command(165);
  ASSERT_NO_FATAL_FAILURE(take(4, "PERPBIS"));
  const auto* le = tasks::lsqtask_facts().le_aufg.get();
  ASSERT_TRUE(le);
  EXPECT_EQ(le->level, 4);
  EXPECT_EQ(le->task_file, "PERPBIS");
  EXPECT_EQ(le->ops, (Strings{"norm", "mp", "k", "schnp", "ms"}));
  EXPECT_EQ(conops::conrules_facts().kon_regeln.get()->ops, (Strings{"s", "poly", "norm", "mp", "k", "schnp", "ms"}));
  unit("6");
  answers = {"Yes"};  // 8212: end it anyway
  command(165);
  const auto s = record(root / "USER" / "COURSE.SMK");
  EXPECT_EQ(score_of(s, "MIDPOINT"), "100");
  EXPECT_EQ(score_of(s, "PERPBIS"), "$$$");
  ASSERT_EQ(s.lsm.size(), 2u);
  EXPECT_EQ(s.lsm[1].s3, "4");
}

// Another sequence chosen during a solved task: the task ends in its own
// sequence's record file; the other sequence's file, new or old, takes no
// line of it and keeps its own totals.
TEST_F(AttemptWays, AnotherSequenceEndsTheTaskInItsOwnRecordFile) {
  std::string lsq = file_text(course / "COURSE.LSK");
  const std::string totals = "bewsum(\"COURSE.LSK\",29,1)";
  ASSERT_NE(lsq.find(totals), std::string::npos);
  lsq.replace(lsq.find(totals), totals.size(), "bewsum(\"OTHER.LSK\",10,2)");
  { std::ofstream(course / "OTHER.LSK", std::ios::binary) << lsq; }
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "an existing OTHER.SMK" : "a new OTHER.SMK");
    const fs::path other = root / "USER" / "OTHER.SMK";
    std::error_code ec;
    fs::remove(other, ec);
    fs::remove(root / "USER" / "COURSE.SMK", ec);
    if (existing) {
      StudentrecordFacts old;
      old.gsm.add({"EQUILAT", "50"});
      old.bewsum3.set({"OTHER.LSK", 10, 2});
      ASSERT_TRUE(save_section(old, other).ok());
    }
    const std::string other_before = existing ? file_text(other) : "";
    ASSERT_TRUE(tasks::set_lsqfile((course / "COURSE.LSK").string()));
    ASSERT_NO_FATAL_FAILURE(take(1, "MIDPOINT"));
    ASSERT_NO_FATAL_FAILURE(midpoint_solved());
    choose_file((course / "OTHER.LSK").string());
    command(2016);
    test_SetCommonDialogHook({});
    EXPECT_EQ(tasks::get_lsqfile(), std::optional<std::string>((course / "OTHER.LSK").string()));
    const auto s = record(root / "USER" / "COURSE.SMK");
    ASSERT_EQ(s.lsm.size(), 1u);
    EXPECT_EQ(score_of(s, "MIDPOINT"), "100");
    ASSERT_TRUE(s.bewsum3.get());
    EXPECT_EQ(s.bewsum3.get()->a, 29);
    if (existing) {
      EXPECT_EQ(file_text(other), other_before);
    } else {
      EXPECT_FALSE(fs::exists(other));
    }
    // The first task of the other sequence: its file takes its own totals.
    ASSERT_NO_FATAL_FAILURE(take(1, "MIDPOINT"));
    ASSERT_NO_FATAL_FAILURE(midpoint_solved());
    command(165);
    const auto o = record(other);
    ASSERT_EQ(o.lsm.size(), 1u);
    ASSERT_TRUE(o.bewsum3.get());
    EXPECT_EQ(std::make_pair(o.bewsum3.get()->a, o.bewsum3.get()->b), std::make_pair(10, 2));
  }
}

// A tutor opens only sequences of its own kind; the expert opens either.
TEST_F(AttemptWays, ATutorRefusesASequenceOfTheOtherKind) {
  struct Case {
    int mode;
    const char* sequence;  // the one current in the mode
    const char* chosen;
  };
  for (const Case& c : {Case{1084, "COURSE.LSK", "COURSE.LSB"}, Case{1085, "COURSE.LSB", "COURSE.LSK"}}) {
    SCOPED_TRACE(c.chosen);
    ASSERT_TRUE(tasks::set_lsqfile((course / c.sequence).string()));
    ASSERT_NO_FATAL_FAILURE(tutor(c.mode));
    boxes.clear();
    choose_file((course / c.chosen).string());
    command(2016);
    test_SetCommonDialogHook({});
    EXPECT_TRUE(shown_box(message_text("n", 6263, {so::n((course / c.chosen).string())}).value_or("<missing>")))
        << testing::PrintToString(boxes);
    EXPECT_EQ(tasks::get_lsqfile(), std::optional<std::string>((course / c.sequence).string()));
  }
  // The expert's 2016 switches to the other kind.
  command(1082);
  ASSERT_TRUE(tasks::set_lsqfile((course / "COURSE.LSK").string()));
  choose_file((course / "COURSE.LSB").string());
  command(2016);
  test_SetCommonDialogHook({});
  EXPECT_EQ(tasks::get_lsqfile(), std::optional<std::string>((course / "COURSE.LSB").string()));
}

// The program's end offers to end a solved task that was not ended: Cancel
// stays, Yes records it, No gives it up; then, as at a new task, the
// student's drawing is offered for saving. After 165 nothing is asked.
TEST_F(AttemptWays, TheProgramsEndOffersToEndASolvedTask) {
  for (const char* a : {"Cancel", "Yes"}) {
    SCOPED_TRACE(a);
    answers = {a};
    if (std::string(a) == "Yes") answers.push_back("No");  // the drawing not kept as a picture
    questions.clear();
    if (std::string(a) == "Cancel") {
      ASSERT_NO_FATAL_FAILURE(take(1, "MIDPOINT"));
      ASSERT_NO_FATAL_FAILURE(midpoint_solved());
    }
    command(1018);
    EXPECT_TRUE(answers.empty());
    ASSERT_EQ(questions.size(), std::string(a) == "Yes" ? 2u : 1u);
    EXPECT_NE(questions[0].find(question(6261, "MIDPOINT")), std::string::npos) << questions[0];
    if (std::string(a) == "Cancel") {
      EXPECT_TRUE(win_IsValid(task));
      EXPECT_EQ(tasks::tutorstep_facts().k_student.size(), 2u);
      EXPECT_FALSE(fs::exists(root / "USER" / "COURSE.SMK"));
    }
  }
  EXPECT_FALSE(win_IsValid(task));
  const auto s = record(root / "USER" / "COURSE.SMK");
  ASSERT_EQ(s.lsm.size(), 1u);
  EXPECT_EQ(words(s.lsm[0].steps), (Strings{"norm:r", "mp:r"}));
  EXPECT_EQ(score_of(s, "MIDPOINT"), "100");
}

TEST_F(AttemptWays, NoAtTheProgramsEndGivesTheAttemptUp) {
  ASSERT_NO_FATAL_FAILURE(take(1, "MIDPOINT"));
  ASSERT_NO_FATAL_FAILURE(midpoint_solved());
  answers = {"No", "No"};  // the attempt, the drawing
  command(1018);
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(win_IsValid(task));
  EXPECT_FALSE(fs::exists(root / "USER" / "COURSE.SMK"));
}

TEST_F(AttemptWays, AfterTheTaskWasEndedTheProgramsEndAsksNothing) {
  ASSERT_NO_FATAL_FAILURE(clean_midpoint_scores_100(root / "USER" / "COURSE.SMK"));
  questions.clear();
  command(1018);
  EXPECT_TRUE(questions.empty());
  EXPECT_FALSE(win_IsValid(task));
  EXPECT_EQ(record(root / "USER" / "COURSE.SMK").lsm.size(), 1u);
}

// The program's end asks what a new task (168) asks: the attempt, then the
// student's drawing (6191). Yes with the save dialog cancelled keeps the
// program, the task and its steps; Yes saves the drawing as a picture.
TEST_F(AttemptWays, TheProgramsEndAsksAboutTheStudentsDrawingAsANewTaskDoes) {
  ASSERT_NO_FATAL_FAILURE(take(1, "MIDPOINT"));
  ASSERT_NO_FATAL_FAILURE(midpoint_unfinished());
  const std::string drawing = text("w", 6191);
  for (const char* how : {"cancelled", "saved"}) {
    SCOPED_TRACE(how);
    const bool saved = std::string(how) == "saved";
    choose_file(saved ? std::optional<std::string>((root / "USER" / "STUDENT.PCT").string()) : std::nullopt);
    questions.clear();
    answers = {"No", "Yes"};  // the attempt given up, the drawing saved
    command(1018);
    EXPECT_TRUE(answers.empty());
    ASSERT_EQ(questions.size(), 2u) << testing::PrintToString(questions);
    EXPECT_NE(questions[0].find(question(6260, "MIDPOINT")), std::string::npos) << questions[0];
    EXPECT_NE(questions[1].find(drawing), std::string::npos) << questions[1];
    EXPECT_EQ(win_IsValid(task), !saved);
    EXPECT_EQ(fs::exists(root / "USER" / "STUDENT.PCT"), saved);
    EXPECT_FALSE(fs::exists(root / "USER" / "COURSE.SMK"));
    if (!saved) {
      EXPECT_EQ(tasks::tutorstep_facts().k_student.size(), 3u) << "the attempt as it was";
    }
  }
  PictureFacts p;
  ASSERT_TRUE(consult_section(p, root / "USER" / "STUDENT.PCT").ok());
  EXPECT_TRUE(p.obj.any([](const fact::obj& o) { return o.name == "A"; }));
  EXPECT_FALSE(p.aufg.get()) << "a picture, not the task";
}

// A way out called off at a question after the attempt's: nothing of the
// attempt is settled, whatever was answered about it. The wrong steps stay
// and count when the task is finished.
TEST_F(AttemptWays, AWayOutCalledOffLaterLeavesTheAttemptAsItWas) {
  struct Case {
    const char* way;
    Strings answers;  // the attempt's question first, the calling off last
    std::function<void()> leave;
  };
  const std::vector<Case> cases = {
      {"168, the drawing's question cancelled", {"No", "Cancel"}, [this] { command(168); }},
      {"168 after Yes", {"Yes", "Cancel"}, [this] { command(168); }},
      {"2012, the drawing's question cancelled",
       {"No", "Cancel"},
       [this] { load_task_file((course / "EQUILAT.KON").string()); }},
      {"1019, no new folder made",
       {"No", "No", "No"},  // the attempt, the drawing, the new folder
       [this] { change_folder(root / "NEWFOLDER"); }},
      {"1019, a folder that cannot be made",
       {"No", "No", "Yes"},
       [this] {
         { std::ofstream(root / "AFILE") << "x"; }
         // The event's error, which the program's trap shows as its box.
         EXPECT_THROW(change_folder(root / "AFILE" / "NEWFOLDER"), std::exception);
         test_SetCommonDialogHook({});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    std::error_code ec;
    fs::remove(root / "USER" / "COURSE.SMK", ec);
    ASSERT_NO_FATAL_FAILURE(take(1, "MIDPOINT"));
    ASSERT_NO_FATAL_FAILURE(midpoint_unfinished());
    questions.clear();
    answers = c.answers;
    c.leave();
    EXPECT_TRUE(answers.empty()) << testing::PrintToString(questions);
    ASSERT_FALSE(questions.empty());
    EXPECT_NE(questions.front().find(question(6260, "MIDPOINT")), std::string::npos) << questions.front();
    EXPECT_FALSE(fs::exists(root / "NEWFOLDER"));
    EXPECT_EQ(shell::workpath(), (root / "USER").string());
    EXPECT_FALSE(fs::exists(root / "USER" / "COURSE.SMK")) << "no line of the attempt was written";
    ASSERT_TRUE(facts().picture.aufg.get());
    ASSERT_EQ(tasks::tutorstep_facts().k_student.size(), 3u);
    // Finished: the wrong steps count.
    type_line("M = midpoint(A,B)");
    boxes.clear();
    command(165);
    EXPECT_TRUE(shown_box(score_box(2, 2, 0, 50))) << testing::PrintToString(boxes);
    const auto s = record(root / "USER" / "COURSE.SMK");
    ASSERT_EQ(s.lsm.size(), 1u);
    EXPECT_EQ(words(s.lsm[0].steps), (Strings{"norm:r", "nil:p1", "nil:p1", "mp:r"}));
    EXPECT_EQ(score_of(s, "MIDPOINT"), "50");
  }
}

// With the focus in the task-figure window, the task figure is the loaded
// construction; the student's is parked in the drawing window's exchange
// file, and that is the one whose completeness every end and way out reads.
TEST_F(AttemptWays, TheTaskFigureFocusedIsNeverTakenForTheStudentsConstruction) {
  Win aufgabe = window(winname::task_figure);
  ASSERT_TRUE(aufgabe);
  auto focus_task_figure = [&] {
    win_SendEvent(aufgabe, ev::focus(true));
    ASSERT_EQ(draw_context(), std::optional<std::string>(winname::task_figure));
  };
  ASSERT_NO_FATAL_FAILURE(take(1, "MIDPOINT"));
  unit("6");
  ASSERT_NO_FATAL_FAILURE(focus_task_figure());
  EXPECT_EQ(tasks::complness(), std::optional<int>(2));
  // 165: the unsolved task's question; No goes on with it.
  answers = {"No"};
  command(165);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find(text("w", 8212)), std::string::npos) << questions[0];
  EXPECT_EQ(tasks::tutorstep_facts().k_student.size(), 1u);
  // A mode change and the program's end ask about an unfinished attempt.
  for (int way : {1082, 1018}) {
    SCOPED_TRACE(way);
    ASSERT_NO_FATAL_FAILURE(focus_task_figure());
    questions.clear();
    answers = {"Cancel"};
    command(way);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find(question(6260, "MIDPOINT")), std::string::npos) << questions[0];
    EXPECT_TRUE(win_IsValid(task));
    EXPECT_EQ(shell::mode(), std::optional<std::string>(modename::construction_tutor));
  }
  EXPECT_FALSE(fs::exists(root / "USER" / "COURSE.SMK"));
  // Solved, then the task figure focused: still complete, recorded with 100.
  win_SendEvent(zeichnung, ev::focus(true));
  type_line("M = midpoint(A,B)");
  ASSERT_NO_FATAL_FAILURE(focus_task_figure());
  EXPECT_EQ(tasks::complness(), std::optional<int>(0));
  questions.clear();
  boxes.clear();
  command(165);
  EXPECT_TRUE(questions.empty()) << testing::PrintToString(questions);
  EXPECT_TRUE(shown_box(score_box(2, 0, 0, 100))) << testing::PrintToString(boxes);
  EXPECT_EQ(score_of(record(root / "USER" / "COURSE.SMK"), "MIDPOINT"), "100");
}

// A rule shown in the rules window parks the task under the rule figure:
// every way out ends the demonstration first, the task back, and asks about
// the attempt as for a shown task; 165 and 169 act on the task.
class AttemptsDuringADemonstration : public AttemptWays {
 protected:
  // A double click on RULE's entry in the rules window, opened by BUTTON
  // when it is not open.
  void show_rule(const std::string& rule, int button) {
    auto entry = [&]() -> std::pair<Win, int> {
      const auto w = w_handle_of(winname::demonstration);
      Win lb = w ? win_GetCtlHandle(*w, conops::kDemoList) : 0;
      for (int i = 0; lb && i < lbox_CountAll(lb); ++i)
        if (lbox_GetItem(lb, i) == transl(rule)) return {lb, i};
      return {lb, -1};
    };
    if (entry().second < 0) command(button);
    const auto [lb, at] = entry();
    ASSERT_GE(at, 0) << rule << " in the rules window";
    test_DblClickItem(lb, at);
    ASSERT_TRUE(facts().session.drule.get());
    ASSERT_FALSE(facts().picture.aufg.get()) << "the rule figure is loaded";
  }
  struct Way {
    const char* name;
    std::function<void()> leave;
  };
  std::vector<Way> ways_out(const std::string& task, const std::string& other_file) {
    return {{"1082", [this] { command(1082); }},
            {"1018", [this] { command(1018); }},
            {"168", [this] { command(168); }},
            {"2012", [this, other_file] { load_task_file((course / other_file).string()); }},
            {"1019", [this] { change_folder(root / "USER2"); }},
            {"a node", [this, task] { tasks::action_load(1, task); }}};
  }
  // The way out called off at the attempt's question: the demonstration
  // is over and the task is back with its steps.
  void expect_asked_and_kept(const std::string& task, int nr, std::size_t steps) {
    ASSERT_EQ(questions.size(), 1u) << testing::PrintToString(questions);
    EXPECT_NE(questions[0].find(question(nr, task)), std::string::npos) << questions[0];
    EXPECT_FALSE(facts().session.drule.get()) << "the demonstration ended";
    EXPECT_TRUE(win_IsValid(task_win()));
    EXPECT_EQ(shell::workpath(), (root / "USER").string());
    const auto& t = tasks::tutorstep_facts();
    EXPECT_EQ(t.k_student.size() + t.b_student.size(), steps);
    ASSERT_TRUE(tasks::lsqtask_facts().le_aufg.get());
    EXPECT_EQ(tasks::lsqtask_facts().le_aufg.get()->task_file, task);
  }
  // Yes at 1082 during the demonstration: the attempt at TASK recorded
  // unfinished with its STEPS in the working folder's RECORD_FILE.
  void recorded_at_a_mode_change(Strings planned, const char* record_file, const std::string& task, const Strings& steps) {
    answers = std::move(planned);
    command(1082);
    EXPECT_TRUE(answers.empty()) << testing::PrintToString(answers);
    EXPECT_EQ(shell::mode(), std::optional<std::string>(modename::expert));
    const auto s = record(root / "USER" / record_file);
    ASSERT_EQ(s.lsm.size(), 1u);
    EXPECT_EQ(words(s.lsm[0].steps), steps);
    EXPECT_EQ(score_of(s, task), "$$$");
  }
  Win task_win() { return task; }
};

TEST_F(AttemptsDuringADemonstration, TheConstructionTutorsWaysOutAskAboutTheTask) {
  ASSERT_NO_FATAL_FAILURE(take(1, "MIDPOINT"));
  unit("6");
  wrong_point("P");
  for (const Way& w : ways_out("MIDPOINT", "EQUILAT.KON")) {
    SCOPED_TRACE(w.name);
    ASSERT_NO_FATAL_FAILURE(show_rule("mp", 3007));
    questions.clear();
    answers = {"Cancel"};
    w.leave();
    ASSERT_NO_FATAL_FAILURE(expect_asked_and_kept("MIDPOINT", 6260, 2));
    EXPECT_TRUE(facts().picture.aufg.get()) << "the task is back";
    EXPECT_TRUE(obj("A") && obj("B")) << testing::PrintToString(names());
  }
  // 165 and 169 ask about the unsolved task; No goes on with it.
  for (int button : {165, 169}) {
    SCOPED_TRACE(button);
    ASSERT_NO_FATAL_FAILURE(show_rule("mp", 3007));
    questions.clear();
    answers = {"No"};
    command(button);
    ASSERT_EQ(questions.size(), 1u) << testing::PrintToString(questions);
    EXPECT_NE(questions[0].find(text("w", 8212)), std::string::npos) << questions[0];
    EXPECT_FALSE(facts().session.drule.get());
    EXPECT_EQ(tasks::tutorstep_facts().k_student.size(), 2u);
  }
  // Yes at a mode change records the attempt unfinished.
  ASSERT_NO_FATAL_FAILURE(show_rule("mp", 3007));
  recorded_at_a_mode_change({"Yes", "No"}, "COURSE.SMK", "MIDPOINT", {"norm:r", "nil:p1"});  // the drawing not kept
}

TEST_F(AttemptsDuringADemonstration, TheProofTutorsWaysOutFindTheParkedTask) {
  ASSERT_NO_FATAL_FAILURE(baseang_two_steps());
  // The task parked by a click in the drawing window, or under a rule figure.
  const std::vector<std::pair<const char*, std::function<void()>>> parks = {
      {"the drawing window focused", [this] { win_SendEvent(window(winname::drawing), ev::focus(true)); }},
      {"a rule shown", [this] { show_rule("wk_sk", 2031); }}};
  for (const auto& [how, park] : parks) {
    for (const Way& w : ways_out("BASEANG", "ISOMED.BEW")) {
      SCOPED_TRACE(std::string(how) + ", " + w.name);
      park();
      if (HasFatalFailure()) return;
      ASSERT_FALSE(facts().picture.aufg.get()) << "the task is parked";
      questions.clear();
      answers = {"Cancel"};
      w.leave();
      ASSERT_NO_FATAL_FAILURE(expect_asked_and_kept("BASEANG", 6260, 2));
    }
  }
  ASSERT_NO_FATAL_FAILURE(show_rule("wk_sk", 2031));
  recorded_at_a_mode_change({"Yes"}, "COURSE.SMB", "BASEANG", {"nil:z1", "wk_sk:zvr"});
}

}  // namespace

// With the proof graph shown, the end of a rule demonstration gives the
// student's drawing back, by Esc and before a way out alike; the task and
// its steps stay as they were.
TEST_F(AttemptsDuringADemonstration, TheStudentsDrawingOutlivesTheRuleShownBesideTheProofGraph) {
  ASSERT_NO_FATAL_FAILURE(baseang_two_steps());
  ASSERT_TRUE(construct_hooks().proof_graph_shown && construct_hooks().proof_graph_shown());
  win_SendEvent(zeichnung, ev::focus(true));
  ASSERT_EQ(draw_context(), std::optional<std::string>(winname::drawing));
  type_line("Q = point");
  click(150, 200);
  ASSERT_TRUE(obj("Q")) << testing::PrintToString(names());
  ASSERT_EQ(draw_context(), std::optional<std::string>(winname::drawing));
  const std::vector<std::pair<const char*, std::function<void()>>> ends = {
      {"Esc", [this] { win_SendEvent(zeichnung, ev::chr(k_esc)); }},
      {"1082 called off", [this] {
         answers = {"Cancel"};
         command(1082);
       }}};
  for (const auto& [how, end] : ends) {
    SCOPED_TRACE(how);
    ASSERT_NO_FATAL_FAILURE(show_rule("wk_sk", 2031));
    ASSERT_FALSE(obj("Q")) << "the rule figure is shown";
    questions.clear();
    end();
    EXPECT_FALSE(facts().session.drule.get()) << "the demonstration ended";
    EXPECT_EQ(shell::mode(), std::optional<std::string>(modename::proof_tutor));
    EXPECT_EQ(draw_context(), std::optional<std::string>(winname::drawing));
    EXPECT_TRUE(obj("Q")) << "the student's drawing is back: " << testing::PrintToString(names());
    const auto& t = tasks::tutorstep_facts();
    EXPECT_EQ(t.b_student.size(), 2u);
    ASSERT_TRUE(tasks::lsqtask_facts().le_aufg.get());
    EXPECT_EQ(tasks::lsqtask_facts().le_aufg.get()->task_file, "BASEANG");
  }
  // The task figure focused: the task is there, the drawing parked with Q.
  win_SendEvent(window(winname::task_figure), ev::focus(true));
  ASSERT_EQ(draw_context(), std::optional<std::string>(winname::task_figure));
  EXPECT_TRUE(facts().picture.aufg.get());
  win_SendEvent(zeichnung, ev::focus(true));
  EXPECT_TRUE(obj("Q")) << testing::PrintToString(names());
}
