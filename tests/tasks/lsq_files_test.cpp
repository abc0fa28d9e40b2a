// Learning-sequence files: the kinds, the current file of each kind, the load
// command's dialog, opening a sequence with its scores, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/factio.h"
#include "kernel/language.h"
#include "kernel/winnames.h"
#include "file_text.h"
#include "task_stage.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqdef.h"
#include "tasks/tables.h"

namespace fs = std::filesystem;

// The lookup ignores the case of its argument and answers in capitals: ".bew" gives ".LSB".
// problemclass knows only the sequence extensions, so ".KON" has a partner but no class.
TEST(LsqKinds, ExtensionsGoInPairs) {
  EXPECT_EQ(tasks::findext(".KON"), ".LSK");
  EXPECT_EQ(tasks::findext(".LSK"), ".KON");
  EXPECT_EQ(tasks::findext(".bew"), ".LSB");
  EXPECT_EQ(tasks::findext(".LSB"), ".BEW");
  EXPECT_EQ(tasks::findext(".PCT"), std::nullopt);
  EXPECT_EQ(tasks::problemclass(".LSK"), "con_problem");
  EXPECT_EQ(tasks::problemclass(".LSB"), "prf_problem");
  EXPECT_EQ(tasks::problemclass(".KON"), std::nullopt);
}

// Sequence tests run in the stage's own mode, or in the mode a derived fixture passes to the
// constructor; 0 sends no mode command.
class LsqFiles : public TaskStage {
 protected:
  explicit LsqFiles(int mode = 0) : mode_command(mode) {}
  void SetUp() override {
    TaskStage::SetUp();
    if (mode_command) command(mode_command);
    // Set after the mode command, so that each test starts with the construction kind whatever the
    // mode change left there. get_lsqfile and the dialogs depend on this value.
    facts().config.filetype.set({".KON"});
  }
  // A sequence of two levels in TASKS/Lsq-Basis.lsk.
  fs::path write_sequence() {
    // MITTE is placed in level 1 and switched off at the same time, and level 2 has an operation
    // but no task, so a round trip meets an empty list too.
    LsqFacts s;
    s.lsq.add({1, {"mp", "schnp"}, {"T1", "MITTE"}});
    s.lsq.add({2, {"pt"}, {}});
    s.deactivated.add({"MITTE"});
    s.bewsum.set({"LSQ-BASIS.LSK", 7, 5});
    // Mixed case in the name is deliberate input: the record file is looked for in capitals, while
    // the recorded path must keep this spelling.
    const fs::path f = root / "TASKS" / "Lsq-Basis.lsk";
    EXPECT_TRUE(save_section(s, f).ok());
    return f;
  }
  static std::string read(const fs::path& p) { return file_text(p); }
  int mode_command = 0;
};

TEST_F(LsqFiles, SequenceFileWrittenAndReadBackInItsOrder) {
  const fs::path f = write_sequence();
  const std::string text = read(f);
  EXPECT_LT(text.find("lsq(1"), text.find("lsq(2"));
  EXPECT_LT(text.find("lsq(2"), text.find("deactivated("));
  EXPECT_LT(text.find("deactivated("), text.find("bewsum("));
  ASSERT_TRUE(tasks::read_lsq(f.string()));
  ASSERT_EQ(tasks::lsq_facts().lsq.size(), 2u);
  EXPECT_EQ(tasks::lsq_facts().lsq[0].tasks, (std::vector<std::string>{"T1", "MITTE"}));
  EXPECT_EQ(tasks::lsq_facts().lsq[1].new_ops, (std::vector<std::string>{"pt"}));
  EXPECT_EQ(tasks::lsq_facts().bewsum.get()->a, 7);
  // The second file is written from the facts that read_lsq filled. Equal bytes therefore cover
  // what the checks above leave out, such as the deactivated entry and the second total.
  const fs::path again = root / "TASKS" / "AGAIN.LSK";
  ASSERT_TRUE(tasks::write_lsq(again.string()));
  EXPECT_EQ(read(again), text);
}

TEST_F(LsqFiles, DamagedSequenceLeavesTheLoadedOneAsItWas) {
  // A good sequence has to be in memory first. The damaged file opens with a complete level 1
  // holding only T1, so a reader that stored facts line by line would replace the two levels or
  // lose MITTE.
  ASSERT_TRUE(tasks::read_lsq(write_sequence().string()));
  const fs::path bad = root / "TASKS" / "BAD.LSK";
  { std::ofstream(bad) << "lsq(1,[\"mp\"],[\"T1\"])\r\nlsq(2,[\"pt\"\r\n"; }
  press("OK");  // the note that names it; a course file is not offered for deletion
  EXPECT_FALSE(tasks::read_lsq(bad.string()));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::vector<std::string>{message_text("n", 1243, {so::n(bad.string())}).value_or("?")});
  EXPECT_TRUE(fs::exists(bad));
  ASSERT_EQ(tasks::lsq_facts().lsq.size(), 2u);
  EXPECT_EQ(tasks::lsq_facts().lsq[0].tasks, (std::vector<std::string>{"T1", "MITTE"}));
}

// Values are checked where the files are read: one beyond its range makes
// the file damaged (a record file gets the deletion offer, refused here; a
// sequence or task file the note that names it), so nothing later
// computes with it or lays it out.
TEST_F(LsqFiles, ValuesBeyondTheirRangesMakeAFileDamaged) {
  // Neighbouring rows mark the limits: level 0 is refused, 100000 read, 100001 refused; a score of
  // "100" is read, "101" refused, and "$$$" is read although it is no number. TWICE.LSK repeats
  // level 1 with another level between, so comparing neighbours alone would not find it. The long
  // rows hold 4 << 20 = 4194304 characters.
  struct Case {
    const char* name;
    std::string text;
    bool ok;
  } cases[] = {
      {"LEVELMIN.LSK", "lsq(-2147483648,[\"mp\"],[\"T1\"])\nbewsum(\"L.LSK\",2,1)\n", false},
      {"LEVEL0.LSK", "lsq(0,[\"mp\"],[\"T1\"])\nbewsum(\"L.LSK\",2,1)\n", false},
      {"LEVELMAX.LSK", "lsq(100001,[\"mp\"],[\"T1\"])\nbewsum(\"L.LSK\",2,1)\n", false},
      {"TWICE.LSK", "lsq(1,[\"mp\"],[\"T1\"])\nlsq(2,[\"k\"],[])\nlsq(1,[\"kr\"],[])\n", false},
      {"TOTAL.LSK", "lsq(1,[\"mp\"],[\"T1\"])\nbewsum(\"L.LSK\",-1,1)\n", false},
      {"NAME.LSK", std::string("lsq(1,[\"mp\"],[\"") + std::string(4 << 20, 'T') + "\"])\n", false},
      {"GOOD.LSK", "lsq(100000,[\"mp\"],[\"T1\"])\nbewsum(\"L.LSK\",1000000000,0)\n", true},
      {"MAX.SMK", "lsm(\"1.1.2026\",\"9 5\",\"1\",\"T1\",\".KON\",2147483647,1,1,[],0)\n", false},
      {"TOTAL.SMK", "bewsum3(\"L.LSK\",2147483647,2147483647)\n", false},
      {"SCORE.SMK", "gsm(\"T1\",\"101\")\n", false},
      {"LONG.SMK", std::string("gsm(\"T1\",\"") + std::string(4 << 20, '7') + "\")\n", false},
      {"GOOD.SMK", "lsm(\"1.1.2026\",\"9 5\",\"1\",\"T1\",\".KON\",1000000,0,1,[],0)\ngsm(\"T1\",\"100\")\n"
                   "gsm(\"T2\",\"$$$\")\n", true},
      {"COUNT.KON", "taskfr(\"aufg\",[\"mp\"],[],3,-1)\n", false},
  };
  for (const auto& c : cases) {
    const fs::path f = root / "TASKS" / c.name;
    { std::ofstream(f) << c.text; }
    // Messages are counted for each file, so those of the file before must go.
    shown.clear();
    // The answer is queued before the read that opens the dialog, and only for a damaged file.
    // "No" refuses the deletion of a record file, which is why the file must still exist at the
    // end of the round.
    if (!c.ok) press(fs::path(c.name).extension() == ".SMK" ? "No" : "OK");
    const std::string ext = f.extension().string();
    // The extension picks the reader: a sequence goes through read_lsq, the other two through
    // read_whole with the facts they belong to.
    bool read = false;
    if (ext == ".LSK") read = tasks::read_lsq(f.string());
    if (ext == ".SMK") read = tasks::read_whole(tasks::studentrecord_facts(), f.string());
    if (ext == ".KON") read = tasks::read_whole(facts().picture, f.string());
    EXPECT_EQ(read, c.ok) << c.name;
    EXPECT_EQ(shown.size(), c.ok ? 0u : 1u) << c.name;
    EXPECT_TRUE(fs::exists(f));
  }
  // The sum stops at the largest total instead of passing it, so adding a full task count to a
  // total one below the limit gives exactly the limit.
  EXPECT_EQ(tasks::add_to_total(tasks::kMaxTotal - 1, tasks::kMaxTaskCount), tasks::kMaxTotal);
}

// Without its totals a sequence could make no student record: they are summed
// from the frames of the tasks placed in its levels (T1.KON counts 3 and 1; a
// task without a file counts nothing).
TEST_F(LsqFiles, MissingTotalsAreSummedFromTheTaskFrames) {
  const fs::path f = root / "TASKS" / "NOSUM.LSK";
  { std::ofstream(f) << "lsq(1,[\"punkt\"],[\"T1\",\"GONE\"])\nlsq(2,[\"s\"],[\"t1\"])\n"; }
  // With the file in small letters, neither "T1" nor "t1" plus ".KON" matches its name literally;
  // both levels find it only if case is ignored.
  fs::rename(root / "TASKS" / "T1.KON", root / "TASKS" / "t1.kon");
  ASSERT_TRUE(tasks::read_lsq(f.string()));
  ASSERT_TRUE(tasks::lsq_facts().bewsum.get());
  // Totals that were summed carry the path of the file as it was read, not a bare name like the
  // one write_sequence stores.
  EXPECT_EQ(tasks::lsq_facts().bewsum.get()->file, f.string());
  // T1 is placed twice, once in each level, and counts each time: 3 + 3 = 6 and 1 + 1 = 2. GONE
  // adds nothing.
  EXPECT_EQ(std::pair(tasks::lsq_facts().bewsum.get()->a, tasks::lsq_facts().bewsum.get()->b), std::pair(6, 2));
  // A file that has them keeps its own.
  ASSERT_TRUE(tasks::read_lsq(write_sequence().string()));
  EXPECT_EQ(tasks::lsq_facts().bewsum.get()->a, 7);
}

TEST_F(LsqFiles, CurrentFileOfEachKindAndTheTaskType) {
  EXPECT_EQ(tasks::get_lsqfile(), std::nullopt);
  const std::string con = (root / "TASKS" / "lsq-basis.lsk").string();
  const std::string prf = (root / "TASKS" / "Beweise.LSB").string();
  EXPECT_TRUE(tasks::set_lsqfile(con));
  EXPECT_EQ(tasks::get_lsqfile(), con);
  // Recording a proof sequence also switches the task type, and get_lsqfile answers for the type
  // now set.
  EXPECT_TRUE(tasks::set_lsqfile(prf));
  EXPECT_EQ(facts().config.filetype.get()->ext, ".BEW");
  EXPECT_EQ(tasks::get_lsqfile(), prf);
  facts().config.filetype.set({".KON"});
  EXPECT_EQ(tasks::get_lsqfile(), con) << "the construction sequence stays recorded";
  // Another extension is recorded under it, but changes no task type.
  EXPECT_FALSE(tasks::set_lsqfile((root / "X.PCT").string()));
  EXPECT_EQ(facts().config.filetype.get()->ext, ".KON");
  // One entry for each extension: the construction sequence, the proof sequence and X.PCT.
  EXPECT_EQ(facts().config.lsqfile.size(), 3u);
}

TEST_F(LsqFiles, LoadDialogStartsBesideTheProgramFolderWithTheProofFilterFirst) {
  facts().config.filetype.set({".BEW"});
  // No file means a cancelled dialog; the request is still recorded in offered, where its folder
  // and filters can be checked.
  choose_file(std::nullopt);
  EXPECT_FALSE(tasks::loadlsq());
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(fs::path(offered[0].start_folder), root);
  EXPECT_EQ(offered[0].proposed_name, "*.LSB");
  ASSERT_EQ(offered[0].filters.size(), 2u);
  EXPECT_EQ(offered[0].filters[0].mask, "*.LSB");
  EXPECT_EQ(offered[0].filters[0].name, transl("lsq_prf_problem"));
  EXPECT_EQ(offered[0].filters[1].name, transl("lsq_con_problem"));
  // The comparison with transl above would also hold if the bare key came back on both sides; this
  // one rules that out.
  EXPECT_NE(offered[0].filters[1].name, "lsq_con_problem") << "a text of the language file";
  EXPECT_EQ(offered[0].filters[1].mask, "*.LSK");

  // A program folder not named EXE: no dialog.
  fs::create_directories(root / "BIN");
  // The request of the first call is cleared below, so an empty list proves that the second call
  // opened no dialog.
  shell::set_program_folder(root / "BIN");
  offered.clear();
  EXPECT_FALSE(tasks::loadlsq());
  EXPECT_TRUE(offered.empty());
}

// Every dialog that chooses a sequence file opens with the filter of the
// current task type's kind selected, whatever the order of its filters.
TEST_F(LsqFiles, SequenceDialogsSelectTheFilterOfTheCurrentKind) {
  // A plain function pointer is enough, since a lambda without captures converts to it.
  struct Case {
    const char* command;
    bool (*run)();
  };
  const Case cases[] = {{"open (2016)", tasks::loadlsq},
                        {"button 169 without a sequence", [] { return tasks::loadLsqTask(); }},
                        {"update (2062)", tasks::actualize_lsq},
                        {"define (2061)", tasks::def_lsq}};
  for (const Case& c : cases)
    for (const char* type : {".KON", ".BEW"}) {
      facts().config.filetype.set({type});
      // With a sequence still recorded, button 169 would have no reason to ask for one.
      facts().config.lsqfile.clear();
      offered.clear();
      choose_file(std::nullopt);
      // The result is not compared because the commands differ on a cancelled dialog: loadlsq
      // returns false, loadLsqTask true.
      c.run();
      ASSERT_EQ(offered.size(), 1u) << c.command << " " << type;
      const CommonRequest& rq = offered[0];
      // The index is checked against both ends before it is used; a negative one would turn into a
      // huge number in the cast.
      ASSERT_GE(rq.filter, 0);
      ASSERT_LT(static_cast<std::size_t>(rq.filter), rq.filters.size()) << c.command;
      // For ".KON" findext gives ".LSK", so the selected mask must be "*.LSK"; for ".BEW" it must
      // be "*.LSB".
      EXPECT_EQ(rq.filters[static_cast<std::size_t>(rq.filter)].mask, *tasks::findext(type) == ".LSK" ? "*.LSK" : "*.LSB")
          << c.command << " " << type;
    }
}

TEST_F(LsqFiles, ChosenSequenceIsRecordedLoadedAndOpened) {
  const fs::path f = write_sequence();
  // Taken before the load, which makes TASKS the current folder; the parked construction is looked
  // for in the old one.
  const fs::path before = fs::current_path();
  choose_file(f.string());
  EXPECT_TRUE(tasks::loadlsq());
  EXPECT_EQ(tasks::get_lsqfile(), f.string()) << "kept as it is really named";
  EXPECT_EQ(facts().config.filetype.get()->ext, ".KON");
  EXPECT_EQ(fs::current_path(), root / "TASKS");
  EXPECT_EQ(tasks::lsq_facts().lsq.size(), 2u);
  EXPECT_TRUE(window(winname::sequence)) << "the sequence window is open";
  EXPECT_TRUE(fs::exists(before / "DEMOPCT")) << "the construction was parked where it was current";
  EXPECT_EQ(helpline(), text("a", 5270));
  // In the expert mode no scores, even with a record file of that name.
  EXPECT_TRUE(tasks::studentrecord_facts().gsm.empty());
}

TEST_F(LsqFiles, NothingToOpenShowsTheInstructionAndNoWindow) {
  choose_file(std::nullopt);
  // True although the dialog was cancelled and no sequence opened, so the result does not tell
  // whether one is loaded.
  EXPECT_TRUE(tasks::loadLsqTask());
  EXPECT_EQ(helpline(), text("a", 5271));
  EXPECT_EQ(offered.size(), 1u) << "without a recorded sequence the user is asked for one";
}

TEST_F(LsqFiles, PlainTaskNamesOnly) {
  for (const char* ok : {"T1", "MITTE", "A.B"}) EXPECT_TRUE(tasks::plain_task_name(ok)) << ok;
  // A dot inside a name is accepted, but "." and ".." alone are not, and a backslash is refused
  // like a slash.
  for (const char* bad : {"../T1", "..", ".", "/etc/passwd", "SUB/T1", "SUB\\T1", ""}) {
    press("OK");
    EXPECT_FALSE(tasks::plain_task_name(bad)) << bad;
  }
  // One message for each of the seven refused names, and none for the three accepted ones.
  EXPECT_EQ(shown.size(), 7u);
}

class LsqScores : public LsqFiles {
 protected:
  LsqScores() : LsqFiles(1084) {}  // the construction tutor
};

TEST_F(LsqScores, OnlyTheScoresOfTheRecordFileStayAndResetClearsAll) {
  ASSERT_TRUE(facts().session.lsqdat.get());
  EXPECT_EQ(facts().session.lsqdat.get()->record_ext, ".SMK");
  const fs::path f = write_sequence();
  // The record holds one fact of each kind, so the checks after loading can tell which kinds are
  // kept.
  StudentrecordFacts rec;
  rec.lsm.add({"1.1.2026", "9 5", "1", "T1", ".KON", 1, 1, 1, {}, 0});
  rec.gsm.add({"T1", "75"});
  rec.bewsum3.set({"LSQ-BASIS.LSK", 7, 5});
  // The record is found by the sequence's name in capitals with the mode's record extension, in
  // the work folder and not beside the sequence: Lsq-Basis.lsk leads to LSQ-BASIS.SMK.
  ASSERT_TRUE(save_section(rec, fs::path(shell::workpath()) / "LSQ-BASIS.SMK").ok());
  // With the sequence recorded beforehand, loadLsqTask opens it without a file dialog, so no
  // answer is queued.
  ASSERT_TRUE(tasks::set_lsqfile(f.string()));
  EXPECT_TRUE(tasks::loadLsqTask());
  EXPECT_TRUE(window(winname::sequence)) << "the sequence window is open";
  EXPECT_EQ(helpline(), text("a", 5271));
  ASSERT_EQ(tasks::studentrecord_facts().gsm.size(), 1u);
  EXPECT_EQ(tasks::studentrecord_facts().gsm[0].score, "75");
  EXPECT_TRUE(tasks::studentrecord_facts().lsm.empty());
  EXPECT_TRUE(tasks::studentrecord_facts().bewsum3.empty());

  // Clears the sequence and the scores in memory; the path lives in the configuration facts and
  // stays, so the same sequence can be opened again.
  tasks::reset_lsqmod();
  EXPECT_TRUE(tasks::lsq_facts().lsq.empty());
  EXPECT_TRUE(tasks::studentrecord_facts().gsm.empty());
  EXPECT_EQ(tasks::get_lsqfile(), f.string()) << "the recorded file outlives a mode change";
}
