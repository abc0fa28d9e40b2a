// Step counts, scores, record lines and the student record file, from fixture
// step records of the two tutors.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/factio.h"
#include "file_text.h"
#include "task_stage.h"
#include "kernel/language.h"
#include "kernel/winnames.h"
#include "tasks/lsqdata.h"
#include "tasks/report.h"
#include "tasks/student.h"
#include "prover/tables.h"
#include "tasks/tables.h"

namespace fs = std::filesystem;
using tasks::pace;

namespace {

std::vector<Term> steps(std::initializer_list<std::pair<const char*, std::vector<std::string>>> l) {
  std::vector<Term> out;
  for (const auto& [k, c] : l) out.push_back(pace(k, c));
  return out;
}

struct Counts {
  int r, f, h;
  bool operator==(const Counts&) const = default;
};
Counts counts(const std::string& ft, const std::vector<Term>& s) {
  return {tasks::r_schrittzahl(ft, s), tasks::f_schrittzahl(ft, s), tasks::h_schrittzahl(ft, s)};
}

}  // namespace

TEST(StepCounts, ClassesOfCodesByTaskKind) {
  struct Case {
    const char* ft;
    std::vector<std::string> codes;
    Counts want;
  } cases[] = {
      {".KON", {"r"}, {1, 0, 0}},         {".KON", {"p6"}, {0, 1, 0}},       {".KON", {"f"}, {0, 1, 0}},
      {".KON", {"m12"}, {0, 1, 0}},       {".KON", {"h3"}, {0, 0, 1}},       {".KON", {"r1", ""}, {0, 0, 0}},
      {".BEW", {"z", "u", "v", "w"}, {4, 0, 0}}, {".BEW", {"z9", "v1", "w2"}, {0, 3, 0}},
      {".BEW", {"r", "r1", "f", "id", "u2"}, {0, 0, 0}}, {".BEW", {"h3"}, {0, 0, 1}},
      {".PCT", {"r", "p1", "h1"}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    tasks::evaluation().clear();
    EXPECT_EQ(counts(c.ft, {pace("mp", c.codes)}), c.want) << c.ft << " " << c.codes.front();
  }
}

TEST(StepCounts, OperationAndErrorTablesInOrderOfLatestUpdate) {
  tasks::evaluation().clear();
  const auto s = steps({{"mp", {"r"}}, {"schnp", {"h1"}}, {"schnp", {"p6"}}, {"l", {"r"}}});
  EXPECT_EQ(counts(".KON", s), (Counts{2, 1, 1}));
  using R = tasks::OpsRow;
  EXPECT_EQ(tasks::evaluation().ops, (std::vector<R>{{"mp", 1, 0, 0}, {"l", 1, 0, 0}, {"schnp", 0, 1, 1}}));
  EXPECT_EQ(tasks::evaluation().fehler, (std::vector<tasks::FehlerRow>{{"p6", 1}}));

  tasks::evaluation().clear();
  EXPECT_EQ(counts(".BEW", steps({{"w_sw", {"z", "v1", "h", "w"}}})), (Counts{2, 1, 1}));
  EXPECT_EQ(tasks::evaluation().ops, (std::vector<R>{{"w_sw", 2, 1, 1}}));
  EXPECT_EQ(tasks::evaluation().fehler, (std::vector<tasks::FehlerRow>{{"v1", 1}}));
  // Counting again adds to the tables; an empty list changes nothing.
  counts(".BEW", steps({{"w_sw", {"v1"}}}));
  counts(".BEW", {});
  EXPECT_EQ(tasks::evaluation().fehler, (std::vector<tasks::FehlerRow>{{"v1", 2}}));
}

TEST(StepCounts, ScoreRoundsHalvesUp) {
  EXPECT_EQ(tasks::score(1, 7, 0), 13);
  EXPECT_EQ(tasks::score(2, 1, 0), 67);
  EXPECT_EQ(tasks::score(2, 1, 1), 50);
  EXPECT_EQ(tasks::score(0, 3, 0), 0);
  EXPECT_EQ(tasks::score(0, 0, 0), std::nullopt);
}

TEST(StepCounts, DateAndTimeTexts) {
  EXPECT_EQ(tasks::date_text(2001, 1, 5), "5.1.2001");
  EXPECT_EQ(tasks::date_text(1998, 3, 15), "15.3.1998");
  EXPECT_EQ(tasks::time_text(14, 7), "14 7");
  EXPECT_EQ(tasks::time_text(9, 5), "9 5");
  EXPECT_EQ(tasks::time_text(0, 0), "0 0");
}

// The construction tutor with a sequence task loaded from LSQ-A.LSK.
class TutorEnd : public TaskStage {
 protected:
  void SetUp() override {
    TaskStage::SetUp();
    command(1084);  // the construction tutor
    auto& f = facts();
    f.config.filetype.set({".KON"});
    facts().session.lsqdat.set({winname::drawing, ".KON", ".LSK", ".SMK"});
    f.config.lsqfile.add({".LSK", (root / "TASKS" / "lsq-a.lsk").string()});
    tasks::lsq_facts().bewsum.set({"LSQ-A.LSK", 12, 9});
    f.session.tutmodus.set({1});
    load_task();
    record = fs::path(shell::workpath()) / "lsq-a.SMK";
  }
  // The sequence task DREIECK of level 2, whose figure has the points A and
  // B, both constructed, on their unit of length.
  void load_task() {
    auto& f = facts();
    tasks::lsqtask_facts().le_aufg.set({2, "DREIECK", {"mp", "schnp"}});
    f.picture.aufg.set({{}, {}});
    f.picture.taskfr.set({"aufg", {"mp"}, {}, 4, 3});
    prover::configuration_facts().punkt2.clear();
    for (const char* p : {"A", "B"}) prover::configuration_facts().punkt2.add({so::n(p), ao::p(0, 0)});
    tasks::remember_task_points();
    f.picture.obj.clear();
    for (const char* p : {"A", "B"}) f.picture.obj.add({p, so::punkt(), ao::p(0, 0)});
    f.picture.obj.add({"e", so::norm(so::n("A"), so::n("B"), so::z(1)), ao::polya({0, 0, 0, 0})});
  }
  void step(const char* kind, const char* code) { tasks::tutorstep_facts().k_student.add({kind, {code}, {}}); }
  StudentrecordFacts file_content() {
    StudentrecordFacts s;
    EXPECT_TRUE(consult_section(s, record).ok());
    return s;
  }
  static std::string read(const fs::path& p) { return file_text(p); }
  fs::path record;
};

TEST_F(TutorEnd, CompleteTaskGetsScoreNoteAndCreatesTheRecordFile) {
  for (auto [k, c] : {std::pair{"mp", "r"}, {"schnp", "r"}, {"schnp", "h1"}, {"pt", "p7"}}) step(k, c);
  press("OK");
  ASSERT_TRUE(tasks::exit_tutor());
  ASSERT_EQ(shown.size(), 1u);
  std::string note;
  for (const auto& t : shown[0]) note += t + "|";
  const std::string want = transl("correct") + ": 2\n" + transl("wrong") + ": 1\n" + transl("help") + ": 1\n" +
                           transl("eval") + ": 50";
  EXPECT_NE(note.find(want), std::string::npos) << note;
  EXPECT_TRUE(facts().picture.aufg.empty()) << "the task is cleared after the note";
  EXPECT_TRUE(tasks::tutorstep_facts().k_student.empty());
  EXPECT_TRUE(tasks::studentrecord_facts().lsm.empty());

  const auto s = file_content();
  ASSERT_EQ(s.lsm.size(), 1u);
  const auto& l = s.lsm[0];
  EXPECT_EQ(l.s3, "2");
  EXPECT_EQ(l.s4, "DREIECK");
  EXPECT_EQ(l.s5, ".KON");
  EXPECT_EQ(std::tie(l.i1, l.i2, l.i3, l.i4), std::make_tuple(4, 3, 1, 0));
  EXPECT_EQ(l.steps, steps({{"mp", {"r"}}, {"schnp", {"r"}}, {"schnp", {"h1"}}, {"pt", {"p7"}}}));
  ASSERT_EQ(s.gsm.size(), 1u);
  EXPECT_EQ(s.gsm[0].score, "50");
  ASSERT_TRUE(s.bewsum3.get());
  EXPECT_EQ(s.bewsum3.get()->a, 12);
  EXPECT_EQ(s.bewsum3.get()->b, 9);
}

TEST_F(TutorEnd, RecordedTwiceKeepsBothLinesAndTheLaterScoreBehindTheOthers) {
  // An older file: another task's score first, then this task's.
  StudentrecordFacts old;
  old.gsm.add({"DREIECK", "10"});
  old.gsm.add({"KREIS", "80"});
  old.bewsum3.set({"LSQ-A.LSK", 1, 1});
  ASSERT_TRUE(save_section(old, record).ok());
  // Scores loaded by the sequence window must not come back as this record.
  tasks::studentrecord_facts().gsm.add({"KREIS", "80"});
  step("mp", "r");
  press("OK");
  ASSERT_TRUE(tasks::exit_tutor());
  load_task();
  step("mp", "p8");
  press("OK");
  ASSERT_TRUE(tasks::exit_tutor());
  const auto s = file_content();
  ASSERT_EQ(s.lsm.size(), 2u);
  EXPECT_EQ(s.lsm[0].steps, steps({{"mp", {"r"}}}));
  EXPECT_EQ(s.lsm[1].steps, steps({{"mp", {"p8"}}}));
  ASSERT_EQ(s.gsm.size(), 2u);
  EXPECT_EQ(s.gsm[0].task, "KREIS");
  EXPECT_EQ(s.gsm[1].task, "DREIECK");
  EXPECT_EQ(s.gsm[1].score, "0");
  EXPECT_EQ(s.bewsum3.get()->a, 1) << "the totals are those of the file's creation";
}

TEST_F(TutorEnd, UnfinishedTaskAsksAndIsRecordedUnfinishedOrKept) {
  facts().picture.obj.remove_first([](const fact::obj& o) { return o.name == "B"; });
  // A configuration of the student's drawing does not hide the missing point.
  prover::configuration_facts().punkt2.remove_all([](const auto&) { return true; });
  step("mp", "r");
  press("No");
  EXPECT_FALSE(tasks::exit_tutor());
  EXPECT_EQ(tasks::tutorstep_facts().k_student.size(), 1u);
  EXPECT_FALSE(fs::exists(record));

  press("Yes");
  ASSERT_TRUE(tasks::exit_tutor());
  EXPECT_FALSE(facts().picture.aufg.empty()) << "an unfinished task stays on the screen";
  const auto s = file_content();
  ASSERT_EQ(s.lsm.size(), 1u);
  EXPECT_EQ(s.lsm[0].i4, 2);
  ASSERT_EQ(s.gsm.size(), 1u);
  EXPECT_EQ(s.gsm[0].score, "$$$");
  // Nothing left to record: only the help line is cleared.
  EXPECT_TRUE(tasks::exit_tutor());
  EXPECT_EQ(file_content().lsm.size(), 1u);
}

TEST_F(TutorEnd, FailedWriteAsksAndKeepsTheRecordUntilDropped) {
  fs::create_directories(record);  // a folder where the file should be
  step("mp", "r");
  press("OK");  // the score
  press("OK");  // the record file cannot be read
  press("Cancel");
  EXPECT_FALSE(tasks::exit_tutor());
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_NE(testing::PrintToString(shown[2]).find(record.string()), std::string::npos) << "the question names the file";
  EXPECT_EQ(tasks::tutorstep_facts().k_student.size(), 1u) << "nothing of the student's work goes without asking";

  // Try again once the folder is gone: the record is written.
  fs::remove(record);
  load_task();
  fs::create_directories(record);
  press("OK");
  press("OK");
  test_PushModalHook([&](Win dlg) {
    fs::remove(record);
    test_PressText(dlg, "Try again");
  });
  ASSERT_TRUE(tasks::exit_tutor());
  EXPECT_EQ(file_content().lsm.size(), 1u);
  EXPECT_TRUE(tasks::tutorstep_facts().k_student.empty());
}

TEST_F(TutorEnd, DamagedRecordFileIsNotOverwritten) {
  { std::ofstream(record) << "lsm(\"broken\n"; }
  const std::string before = read(record);
  step("mp", "r");
  press("OK");       // score note
  press("No");       // do not delete the damaged file
  press("Drop");     // drop this record
  ASSERT_TRUE(tasks::exit_tutor());
  EXPECT_EQ(read(record), before);
  EXPECT_TRUE(tasks::tutorstep_facts().k_student.empty());
}

// No step that counts gives no score, and an existing record file takes no
// line without one: the student is told so, not asked to try again.
TEST_F(TutorEnd, AttemptWithoutScoreIsExplainedNotRetried) {
  StudentrecordFacts old;
  old.gsm.add({"KREIS", "80"});
  old.bewsum3.set({"LSQ-A.LSK", 1, 1});
  ASSERT_TRUE(save_section(old, record).ok());
  const std::string before = read(record);
  step("mp", "r1");  // a code that counts as nothing
  press("OK");
  ASSERT_TRUE(tasks::exit_tutor());
  ASSERT_EQ(shown.size(), 1u);
  const auto want = message_text("n", 6196, {so::n(record.string())});
  ASSERT_TRUE(want);
  EXPECT_EQ(shown[0], std::vector<std::string>{*want});
  EXPECT_EQ(read(record), before);
  EXPECT_TRUE(tasks::tutorstep_facts().k_student.empty());
}

// A task solved and ended three times within one minute: the evaluation of
// first attempts counts the first alone.
TEST_F(TutorEnd, QuickRepeatsCountOnceInTheEvaluation) {
  for (int k = 0; k < 3; ++k) {
    load_task();
    step("mp", "r");
    press("OK");
    ASSERT_TRUE(tasks::exit_tutor());
  }
  ASSERT_EQ(file_content().lsm.size(), 3u);
  choose_file(record.string());
  command(2021);
  const auto lines = tasks::get_studlist();
  ASSERT_TRUE(lines);
  const auto at = std::find(lines->begin(), lines->end(), text("z", 1021));
  ASSERT_NE(at, lines->end());
  ASSERT_GE(lines->end() - at, 4);
  EXPECT_EQ(at[1], tasks::field(text("z", 1022), 50) + "   7.0") << "one attempt of 7 points";
  EXPECT_EQ(at[3], tasks::field(text("z", 1024), 50) + "  33.3");
}

namespace {

// Two copies of the program on one working folder record their attempts into
// one record file at the same time. The other copy is this test program
// started once more, told the folder to record into.
class TwoCopiesRecord : public TutorEnd {
 protected:
  static constexpr int kAttempts = 60;
  // Records kAttempts complete attempts of DREIECK into the record file of
  // the working folder; gives the text of every box but the score notes.
  std::string record_attempts() {
    std::string boxes;
    test_SetModalHook([&boxes](Win dlg) {
      if (test_FindCtl(dlg, "OK")) {
        test_PressText(dlg, "OK");
        return;
      }
      for (const std::string& t : test_Texts(dlg)) boxes += t + "\n";
      test_PressText(dlg, transl("drop"));
    });
    for (int i = 0; i < kAttempts; ++i) {
      load_task();
      step("mp", "r");
      if (!tasks::exit_tutor()) boxes += "attempt " + std::to_string(i) + " not recorded\n";
    }
    test_SetModalHook({});
    return boxes;
  }
  static bool wait_for(const fs::path& file) {
    for (int i = 0; i < 1200 && !fs::exists(file); ++i) ::usleep(50 * 1000);
    return fs::exists(file);
  }
};

// The other copy, only when the test below starts it: it says it is ready,
// waits for the start, records its attempts and leaves the boxes it saw.
TEST_F(TwoCopiesRecord, OtherCopy) {
  const char* folder = std::getenv("TARVEK_OTHER_COPY_FOLDER");
  if (!folder) GTEST_SKIP() << "run by TwoCopiesRecord.NoRecordOfEitherIsLost";
  facts().window.workpath.set({folder});
  const fs::path shared(folder);
  std::ofstream(shared / "READY") << "ready";
  ASSERT_TRUE(wait_for(shared / "GO"));
  const std::string boxes = record_attempts();
  std::ofstream(shared / "OTHER-BOXES.TXT") << boxes;
  EXPECT_EQ(boxes, "");
}

// Each copy's every record line reaches the file, and neither fails a save.
TEST_F(TwoCopiesRecord, NoRecordOfEitherIsLost) {
  const fs::path shared = record.parent_path();
  const fs::path self = fs::read_symlink("/proc/self/exe");
  const std::string run = "env -u GTEST_OUTPUT -u GTEST_SHARD_INDEX -u GTEST_TOTAL_SHARDS TARVEK_OTHER_COPY_FOLDER='" +
                          shared.string() + "' '" + self.string() +
                          "' --gtest_filter=TwoCopiesRecord.OtherCopy >/dev/null 2>&1";
  FILE* other = ::popen(run.c_str(), "r");
  ASSERT_NE(other, nullptr);
  const bool ready = wait_for(shared / "READY");
  std::ofstream(shared / "GO") << "go";
  const std::string boxes = ready ? record_attempts() : std::string();
  const int status = ::pclose(other);
  ASSERT_TRUE(ready) << "the other copy did not start";
  EXPECT_EQ(boxes, "");
  EXPECT_EQ(status, 0) << file_text(shared / "OTHER-BOXES.TXT");
  const StudentrecordFacts s = file_content();
  EXPECT_EQ(s.lsm.size(), 2u * kAttempts);
  EXPECT_EQ(s.gsm.size(), 1u);
  for (const auto& e : fs::directory_iterator(shared))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

}  // namespace
