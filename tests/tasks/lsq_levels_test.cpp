// Task frames of a folder and the placing of tasks into the levels of a
// learning sequence.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/factio.h"
#include "file_text.h"
#include "kernel/language.h"
#include "kernel/winnames.h"
#include "task_stage.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqdef.h"
#include "tasks/lsqnode.h"
#include "tasks/tables.h"
#include "workspace/tables.h"

namespace fs = std::filesystem;
using tasks::TaskFrame;

// Fixture and tests that write small task files into a scratch folder, run the listing, placing
// and update calls over them, and compare the resulting tables and saved files. The listing fills
// tasks::taskframes() and the placing distributes those frames over the facts in
// tasks::lsq_facts().lsq, so some tests set both tables by hand and call only genlsq(). The update
// does the whole path from the chosen file to the saved one. Answers to dialogs and file choices
// are queued before the call that opens them, and the texts of answered boxes gather in shown.
class LsqLevels : public TaskStage {
 protected:
  void SetUp() override {
    TaskStage::SetUp();
    dir = root / "COURSE";
    fs::create_directories(dir);
    // The folder, the file type and the sequence file are set together, because the listing is
    // called without arguments and takes its folder and extension from such state.
    fs::current_path(dir);
    facts().config.filetype.set({".KON"});
    tasks::set_lsqfile((dir / "LSQ-C.LSK").string());
  }
  // Saves a picture that holds a frame and nothing else. The assertion inside ends only this
  // helper, so after a failed save the calling test still runs on.
  void task(const std::string& file, std::vector<std::string> ops, int i1, int i2, const char* kind = "aufg") {
    PictureFacts p;
    p.taskfr.set({kind, std::move(ops), {}, i1, i2});
    ASSERT_TRUE(save_section(p, dir / file).ok());
  }
  static std::vector<std::string> level(int l) {
    const auto* f = tasks::lsq_facts().lsq.find([&](const fact::lsq& x) { return x.level == l; });
    return f ? f->tasks : std::vector<std::string>{"<none>"};
  }
  fs::path dir;
};

TEST_F(LsqLevels, FramesOfTheFolderSortedByNameSkippingFilesWithoutOne) {
  // The lower-case name and extension check that matching ignores case and that the listed name is
  // put in upper case without its extension: b2.kon becomes B2.
  task("b2.kon", {"mp"}, 1, 2);
  task("A1.KON", {"schnp"}, 3, 4);
  task("C3.KON", {"mp"}, 1, 1, "frame");
  // Has a valid frame but another extension than the configured .KON, so it is passed over without
  // a box; only two answers are queued.
  task("D4.BEW", {"mp"}, 1, 1);
  { std::ofstream(dir / "BAD.KON") << "taskfr(\"aufg\",[\"mp\"\r\n"; }
  // A marker in the current picture. If the listing read frames into this table, the object count
  // checked at the end would change.
  facts().picture.obj.add({"X", so::punkt(), ao::p(0, 0)});
  press("OK");  // BAD.KON cannot be read
  press("OK");  // C3.KON has no frame of kind "aufg"
  tasks::gen_taskframe();
  EXPECT_EQ(tasks::taskframes(), (std::vector<TaskFrame>{{"A1", {"schnp"}, 3, 4}, {"B2", {"mp"}, 1, 2}}));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(testing::PrintToString(shown[0]).find("BAD.KON"), std::string::npos);
  EXPECT_EQ(test_ShownDialogs().back(), "C3.KON") << "the note is titled with the file's name";
  EXPECT_TRUE(fs::exists(dir / "BAD.KON")) << "a damaged task is reported, not offered for deletion";
  EXPECT_EQ(facts().picture.obj.size(), 1u) << "the frames are read beside the figure in memory";
}

// Operations add up from level to level, and a task goes to the first level at which all it needs
// is known. AB needs a and b and fits level 1; AC and C wait for c in level 2. D needs d, which no
// level introduces, and NONE needs no operation at all; neither is placed.
TEST_F(LsqLevels, TasksGoToTheLevelsWhoseOperationsTheyNeed) {
  tasks::taskframes() = {{"AB", {"a", "b"}, 1, 1}, {"AC", {"a", "c"}, 2, 2}, {"C", {"c"}, 3, 3},
                         {"D", {"d"}, 4, 4},       {"NONE", {}, 5, 5}};
  tasks::lsq_facts().lsq.add({1, {"a", "b"}, {"OLD"}});
  tasks::lsq_facts().lsq.add({2, {"c"}, {}});
  // Introduces nothing new, so no task can become possible here, and its old list has to end up
  // empty.
  tasks::lsq_facts().lsq.add({3, {}, {"OLD"}});
  ASSERT_TRUE(tasks::genlsq());
  EXPECT_EQ(level(1), (std::vector<std::string>{"AB"}));
  EXPECT_EQ(level(2), (std::vector<std::string>{"AC", "C"}));
  EXPECT_EQ(level(3), (std::vector<std::string>{}));
  ASSERT_EQ(tasks::lsq_facts().lsq.size(), 3u);
  EXPECT_EQ(tasks::lsq_facts().lsq[0].level, 1) << "the levels keep their order";
  const auto* b = tasks::lsq_facts().bewsum.get();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->file, (dir / "LSQ-C.LSK").string());
  // The sums run over placed tasks only: 1 + 2 + 3 = 6 for both counts. With D and NONE they would
  // be 15.
  EXPECT_EQ(std::make_pair(b->a, b->b), std::make_pair(6, 6));
}

TEST_F(LsqLevels, OrderByCountsTiesKeepTheirListingOrder) {
  // The first count decides and the second breaks ties; their sum plays no part. T29 comes first
  // with 2 and 9, although its sum of 11 is the largest. T34 and X34 are equal in both counts and
  // stay as listed.
  tasks::taskframes() = {{"T35", {"a"}, 3, 5}, {"T34", {"a"}, 3, 4}, {"X34", {"a"}, 3, 4}, {"T29", {"a"}, 2, 9}};
  tasks::lsq_facts().lsq.add({1, {"a"}, {}});
  ASSERT_TRUE(tasks::genlsq());
  EXPECT_EQ(level(1), (std::vector<std::string>{"T29", "T34", "X34", "T35"}));
}

// A level above a gap keeps its tasks, and its place among the levels.
TEST_F(LsqLevels, GapsKeepTheLevelsAboveThemInPlace) {
  // U needs just the operation of level 4, so it would replace KEPT there if the placing went on
  // past the missing level 3.
  tasks::taskframes() = {{"T", {"a"}, 1, 1}, {"U", {"d"}, 1, 1}};
  tasks::lsq_facts().lsq.add({1, {"a"}, {}});
  tasks::lsq_facts().lsq.add({4, {"d"}, {"KEPT"}});
  // Added after level 4 on purpose: the facts are out of numerical order, and the final check
  // expects 1, 4, 2 rather than a sorted table.
  tasks::lsq_facts().lsq.add({2, {"b"}, {}});
  ASSERT_TRUE(tasks::genlsq());
  EXPECT_EQ(level(4), (std::vector<std::string>{"KEPT"})) << "level 3 is missing";
  EXPECT_EQ(level(1), (std::vector<std::string>{"T"}));
  std::vector<int> order;
  for (const auto& l : tasks::lsq_facts().lsq) order.push_back(l.level);
  EXPECT_EQ(order, (std::vector<int>{1, 4, 2}));
}

// Levels 1 to 101: the update recomputes every one, level 100 too, and writes
// them in the order of the file.
TEST_F(LsqLevels, UpdateRecomputesEveryLevelOfTheFileInItsOrder) {
  task("T100.KON", {"k"}, 1, 1);
  task("T101.KON", {"kr"}, 1, 1);
  LsqFacts seq;
  for (int l = 1; l <= 99; ++l) seq.lsq.add({l, {"op" + std::to_string(l)}, {}});
  seq.lsq.add({100, {"k", "schnp"}, {}});
  // STALE has no file in the folder, so it must vanish when the last level is recomputed.
  seq.lsq.add({101, {"kr"}, {"STALE"}});
  const fs::path file = dir / "LONG.LSK";
  ASSERT_TRUE(save_section(seq, file).ok());
  choose_file(file.string());
  ASSERT_TRUE(tasks::actualize_lsq());
  LsqFacts out;
  ASSERT_TRUE(consult_section(out, file).ok());
  ASSERT_EQ(out.lsq.size(), 101u);
  // The fact at index l - 1 must hold level l, so this catches a lost or repeated level as well as
  // a changed order.
  for (int l = 1; l <= 101; ++l) EXPECT_EQ(out.lsq[static_cast<std::size_t>(l - 1)].level, l);
  EXPECT_EQ(out.lsq[99].new_ops, (std::vector<std::string>{"k", "schnp"}));
  EXPECT_EQ(out.lsq[99].tasks, (std::vector<std::string>{"T100"}));
  EXPECT_EQ(out.lsq[100].tasks, (std::vector<std::string>{"T101"}));
}

TEST_F(LsqLevels, EmptyFolderAndNoSequenceFile) {
  tasks::lsq_facts().lsq.add({1, {"a"}, {"OLD"}});
  tasks::gen_taskframe();
  EXPECT_TRUE(tasks::taskframes().empty());
  // An empty frame table is no failure: the old list is emptied and the sums are written as 0.
  ASSERT_TRUE(tasks::genlsq());
  EXPECT_EQ(level(1), (std::vector<std::string>{}));
  EXPECT_EQ(tasks::lsq_facts().bewsum.get()->a, 0);

  // Without a sequence file genlsq() must fail before it touches anything. The level is filled
  // again and the sums are cleared first, so that results of the call above cannot pass for
  // results of this one.
  facts().config.lsqfile.clear();
  tasks::lsq_facts().lsq.clear();
  tasks::lsq_facts().lsq.add({1, {"a"}, {"OLD"}});
  tasks::lsq_facts().bewsum.clear();
  EXPECT_FALSE(tasks::genlsq());
  EXPECT_EQ(level(1), (std::vector<std::string>{"OLD"}));
  EXPECT_TRUE(tasks::lsq_facts().bewsum.empty());
}

// Only the operations no level introduces are named, in the order of the frame: N needs x, a and
// y, and a is known, so x and y remain. E needs nothing, is still unused, and gets a line with no
// operation after the colon.
TEST_F(LsqLevels, NotUsedTasksNameTheOperationsThatKeepThemOut) {
  tasks::taskframes() = {{"T", {"a"}, 1, 1}, {"N", {"x", "a", "y"}, 1, 1}, {"E", {}, 1, 1}};
  tasks::lsq_facts().lsq.add({1, {"a"}, {}});
  ASSERT_TRUE(tasks::genlsq());
  const std::string because = "  " + transl("because") + ": ";
  EXPECT_EQ(tasks::not_used_lines(), (std::vector<std::string>{"N" + because + transl("x") + ", " + transl("y"),
                                                               "E" + because}));
}

TEST_F(LsqLevels, UpdateKeepsLevelsAndSwitchedOffTasksAndDropsRemovedFiles) {
  task("A1.KON", {"mp"}, 2, 1);
  task("A2.KON", {"mp", "schnp"}, 1, 1);
  task("Z9.KON", {"pt"}, 1, 1);
  LsqFacts seq;
  // GONE has no file and must drop out, while A1 is found again from its own frame.
  seq.lsq.add({1, {"mp"}, {"GONE", "A1"}});
  seq.lsq.add({2, {"schnp"}, {}});
  seq.lsq.add({3, {"norm"}, {"GONE"}});
  seq.deactivated.add({"A1"});
  const fs::path file = dir / "Course.lsk";
  ASSERT_TRUE(save_section(seq, file).ok());
  // Both the file type and the current folder are set wrong here, so the tasks are found only if
  // the update takes them from the chosen file.
  facts().config.filetype.set({".BEW"});
  fs::current_path(root);
  choose_file(file.string());
  press("OK");  // the report of the tasks no level uses
  ASSERT_TRUE(tasks::actualize_lsq());
  EXPECT_EQ(offered.at(0).filters.at(0).mask, "*.LSK") << "the update dialog offers the construction kind first";
  EXPECT_EQ(facts().config.filetype.get()->ext, ".KON");
  EXPECT_EQ(tasks::get_lsqfile(), file.string());
  EXPECT_TRUE(window(winname::sequence));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(test_ShownDialogs().at(0), transl("notused")) << "Z9 needs pt, which no level introduces";

  LsqFacts out;
  ASSERT_TRUE(consult_section(out, file).ok());
  ASSERT_EQ(out.lsq.size(), 3u);
  EXPECT_EQ(out.lsq[0].tasks, (std::vector<std::string>{"A1"}));
  EXPECT_EQ(out.lsq[1].tasks, (std::vector<std::string>{"A2"}));
  EXPECT_EQ(out.lsq[2].tasks, (std::vector<std::string>{}));
  ASSERT_EQ(out.deactivated.size(), 1u);
  // A1 is switched off but still placed and counted: 2 + 1 = 3 and 1 + 1 = 2. Z9 belongs to no
  // level and adds nothing.
  EXPECT_EQ(std::make_pair(out.bewsum.get()->a, out.bewsum.get()->b), std::make_pair(3, 2));
  // The frames serve only while the update runs; none are left behind for a later call.
  EXPECT_TRUE(tasks::taskframes().empty());
}

TEST_F(LsqLevels, UpdateOfADamagedFileChangesNothing) {
  const fs::path file = dir / "BAD.LSK";
  { std::ofstream(file) << "lsq(1,[\"mp\"\r\n"; }
  // A level that stands in no file: it survives only if a failed read leaves the sequence in
  // memory alone.
  tasks::lsq_facts().lsq.add({7, {"kept"}, {}});
  choose_file(file.string());
  press("OK");  // the note that names it
  EXPECT_FALSE(tasks::actualize_lsq());
  ASSERT_EQ(tasks::lsq_facts().lsq.size(), 1u);
  EXPECT_EQ(tasks::lsq_facts().lsq[0].level, 7);
  EXPECT_TRUE(fs::exists(file));
}

// A file that holds a level twice is damaged: the update would take one
// entry's operations and lose the other's. It is refused with the note that
// names it and kept byte for byte.
TEST_F(LsqLevels, UpdateRefusesAFileThatHoldsALevelTwice) {
  const fs::path course = fs::path(TARVEK_DATA) / "tasks";
  for (const char* t : {"MIDPOINT.KON", "EQUILAT.KON", "ISOSCEL.KON"})
    if (fs::exists(course / t)) fs::copy_file(course / t, dir / t);
  const fs::path file = dir / "ODD.LSK";
  {
    // Binary mode keeps the written line ends as they are, which the comparison of the whole file
    // text below relies on.
    std::ofstream(file, std::ios::binary) << "lsq(1,[\"norm\",\"mp\"],[])\r\nlsq(2,[\"k\",\"schnp\"],[])\r\n"
                                             "lsq(2,[\"kr\"],[])\r\nlsq(3,[\"ms\"],[])\r\nbewsum(\"ODD.LSK\",0,0)\r\n";
  }
  const std::string before = file_text(file);
  tasks::lsq_facts().lsq.add({7, {"kept"}, {}});
  choose_file(file.string());
  press("OK");  // the note that names it
  command(2062);
  ASSERT_EQ(shown.size(), 1u);
  // A message number without a text turns into "?", so the comparison fails instead of reading an
  // empty optional.
  EXPECT_EQ(shown[0], (std::vector<std::string>{message_text("n", 1243, {so::n(file.string())}).value_or("?")}));
  EXPECT_EQ(file_text(file), before);
  ASSERT_EQ(tasks::lsq_facts().lsq.size(), 1u);
  EXPECT_EQ(tasks::lsq_facts().lsq[0].level, 7);
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

// A sequence names its tasks in upper case: two task files whose names differ
// only in case cannot be told apart. The update and the definition refuse
// the folder with a note naming them, and a node neither loads nor deletes
// either of them; with one of them gone the other is its task again.
TEST_F(LsqLevels, TaskFilesWhoseNamesDifferOnlyInCaseAreRefused) {
  const fs::path course = fs::path(TARVEK_DATA) / "tasks";
  fs::copy_file(course / "MIDPOINT.KON", dir / "MIDPOINT.KON");
  // Needs a file system that tells case apart; elsewhere this copy would meet the file made above
  // and throw.
  fs::copy_file(course / "EQUILAT.KON", dir / "midpoint.kon");
  LsqFacts seq;
  seq.lsq.add({1, {"norm", "mp"}, {"MIDPOINT"}});
  seq.lsq.add({2, {"k", "schnp"}, {}});
  seq.bewsum.set({"COURSE.LSK", 1, 0});
  const fs::path file = dir / "COURSE.LSK";
  ASSERT_TRUE(save_section(seq, file).ok());
  const std::string before = file_text(file);
  const auto note = std::vector<std::string>{message_text("n", 6123, {so::n("MIDPOINT.KON, midpoint.kon")}).value_or("?")};

  choose_file(file.string());
  press("OK");
  command(2062);
  // The boxes are never cleared in this test, so the counts run on: one after the update, two
  // after the definition, four after the load and the delete.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], note);
  EXPECT_EQ(file_text(file), before);
  EXPECT_TRUE(test_UnansweredDialogs().empty());

  choose_file((dir / "NEW.LSK").string());
  press("OK");
  command(2061);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], note);
  EXPECT_FALSE(fs::exists(dir / "NEW.LSK"));

  ASSERT_TRUE(tasks::set_lsqfile(file.string()));
  ASSERT_TRUE(tasks::read_lsq(file.string()));
  press("OK");
  EXPECT_FALSE(tasks::action_load(1, "MIDPOINT"));
  // Only an OK is queued, for the note; no Yes is ready for a deletion question.
  press("OK");
  EXPECT_FALSE(tasks::delete_task("MIDPOINT")) << "refused before its question";
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[2], note);
  EXPECT_EQ(shown[3], note);
  EXPECT_TRUE(facts().picture.aufg.empty()) << "nothing was loaded";
  EXPECT_TRUE(fs::exists(dir / "MIDPOINT.KON"));
  EXPECT_TRUE(fs::exists(dir / "midpoint.kon"));
  EXPECT_EQ(file_text(file), before);

  fs::remove(dir / "MIDPOINT.KON");
  ASSERT_TRUE(tasks::action_load(1, "MIDPOINT"));
  // The sequence says MIDPOINT, but the path kept is that of the file as it is really spelled on
  // disk.
  EXPECT_EQ(file_facts().datei.get()->file, (dir / "midpoint.kon").string());
  EXPECT_EQ(shown.size(), 4u);
}
