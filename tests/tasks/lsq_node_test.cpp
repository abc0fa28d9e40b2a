// Loading a task from a node of a learning sequence, switching it off and on,
// deleting it, and a hostile sequence file.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/factio.h"
#include "file_text.h"
#include "kernel/language.h"
#include "task_stage.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqnode.h"
#include "construct/tables.h"
#include "tasks/tables.h"
#include "workspace/tables.h"

namespace fs = std::filesystem;

class LsqNode : public TaskStage {
 protected:
  void SetUp() override {
    TaskStage::SetUp();
    seq = root / "TASKS" / "Kurs.lsk";
    tasks::lsq_facts().lsq.add({1, {"punkt", "b"}, {"X"}});
    tasks::lsq_facts().lsq.add({2, {"s"}, {"Q", "T1", "T1"}});
    ASSERT_TRUE(save_section(tasks::lsq_facts(), seq).ok());
    ASSERT_TRUE(tasks::set_lsqfile(seq.string()));
    fs::current_path(root / "USER");
  }
  static std::string text_with(int nr, const std::string& object) {
    return message_text("n", nr, {so::n(object)}).value_or("<missing>");
  }
  fs::path seq;
};

TEST_F(LsqNode, LoadedTaskAdmitsExactlyTheOperationsOfItsLevel) {
  ASSERT_TRUE(tasks::action_load(2, "T1"));
  const auto* le = tasks::lsqtask_facts().le_aufg.get();
  ASSERT_TRUE(le);
  EXPECT_EQ(le->level, 2);
  EXPECT_EQ(le->task_file, "T1");
  EXPECT_EQ(le->ops, (std::vector<std::string>{"punkt", "b", "s"}));
  EXPECT_EQ(conops::conrules_facts().kon_regeln.get()->ops, (std::vector<std::string>{"s", "poly", "punkt", "b", "s"}));
  ASSERT_TRUE(facts().picture.aufg.get());
  EXPECT_EQ(file_facts().datei.get()->file, (root / "TASKS" / "T1.KON").string()) << "the full path, for a later save";
  EXPECT_TRUE(fs::exists(fs::path(shell::workpath()) / "aufgabe"));
  EXPECT_EQ(win_GetText(aufgabe), "T1   " + transl("lu") + ":2 POS:2");
}

TEST_F(LsqNode, MissingOrDamagedTaskFileLeavesTheCurrentTask) {
  facts().picture.aufg.set({{}, {}});
  facts().picture.obj.add({"KEEP", so::punkt(), ao::p(0, 0)});
  press("OK");
  EXPECT_TRUE(tasks::action_load(2, "Q"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(testing::PrintToString(shown[0]).find("Q"), std::string::npos);
  press("OK");  // the note that names it: a task file of the course is not offered for deletion
  EXPECT_FALSE(tasks::action_load(2, "BROKEN"));
  ASSERT_EQ(shown.size(), 2u);
  const std::string broken = (root / "TASKS" / "BROKEN.KON").string();
  EXPECT_EQ(shown[1], std::vector<std::string>{message_text("n", 1243, {so::n(broken)}).value_or("?")});
  EXPECT_TRUE(fs::exists(root / "TASKS" / "BROKEN.KON"));
  ASSERT_EQ(facts().picture.obj.size(), 1u);
  EXPECT_EQ(facts().picture.obj[0].name, "KEEP");
  EXPECT_TRUE(tasks::lsqtask_facts().le_aufg.empty());
}

TEST_F(LsqNode, HostileNamesOpenAndDeleteNothing) {
  // A sequence file that names a task outside its folder.
  fs::create_directories(root / "OUTSIDE");
  { std::ofstream(root / "OUTSIDE" / "VICTIM.KON") << "keep\r\n"; }
  { std::ofstream(root / "TASKS" / "EVIL.LSK") << "lsq(1,[\"punkt\"],[\"../OUTSIDE/VICTIM\",\"/etc/passwd\"])\r\n"; }
  ASSERT_TRUE(tasks::read_lsq((root / "TASKS" / "EVIL.LSK").string()));
  ASSERT_TRUE(tasks::set_lsqfile((root / "TASKS" / "EVIL.LSK").string()));
  press("OK");
  EXPECT_FALSE(tasks::action_load(1, "../OUTSIDE/VICTIM"));
  EXPECT_TRUE(facts().picture.aufg.empty());
  press("Yes");  // delete?
  press("OK");   // not a plain name
  EXPECT_FALSE(tasks::delete_task("../OUTSIDE/VICTIM"));
  EXPECT_TRUE(fs::exists(root / "OUTSIDE" / "VICTIM.KON"));
  EXPECT_EQ(shown.size(), 3u);
}

TEST_F(LsqNode, DeleteRemovesEveryEntryOfTheTaskAndItsFile) {
  press("Yes");
  ASSERT_TRUE(tasks::delete_task("T1"));
  EXPECT_FALSE(fs::exists(root / "TASKS" / "T1.KON"));
  LsqFacts out;
  ASSERT_TRUE(consult_section(out, seq).ok());
  ASSERT_EQ(out.lsq.size(), 2u);
  EXPECT_EQ(out.lsq[1].level, 2) << "the changed level goes to the end";
  EXPECT_EQ(out.lsq[1].tasks, (std::vector<std::string>{"Q"}));
  press("No");
  EXPECT_FALSE(tasks::delete_task("Q"));
  press("Yes");
  EXPECT_FALSE(tasks::delete_task("NOWHERE"));
}

TEST_F(LsqNode, SwitchingOffAndOnIsSavedAtOnce) {
  EXPECT_TRUE(tasks::deactivate_task("T1"));
  EXPECT_FALSE(tasks::deactivate_task("T1"));
  LsqFacts out;
  ASSERT_TRUE(consult_section(out, seq).ok());
  EXPECT_EQ(out.deactivated.size(), 1u);
  EXPECT_TRUE(tasks::reactivate_task("T1"));
  EXPECT_FALSE(tasks::reactivate_task("T1"));
  out.clear();
  ASSERT_TRUE(consult_section(out, seq).ok());
  EXPECT_TRUE(out.deactivated.empty());
}

// A sequence file that can no longer be written (its folder has gone): the
// note says the file cannot be written, and the sequence stays as the file
// holds it, so no task is drawn switched off that the file has on.
TEST_F(LsqNode, AChangeThatCannotBeSavedIsNotKept) {
  ASSERT_TRUE(tasks::deactivate_task("T1"));
  const std::string saved = section_to_text(tasks::lsq_facts());
  fs::rename(root / "TASKS", root / "GONE");
  const std::string note = message_text("n", 1248, {so::n(seq.string())}).value_or("<missing>");
  struct Case {
    const char* what;
    bool (*change)(const std::string&);
    const char* task;
  };
  const Case cases[] = {{"switch off", tasks::deactivate_task, "Q"},
                        {"switch on", tasks::reactivate_task, "T1"},
                        {"delete", tasks::delete_task, "Q"}};
  for (const Case& c : cases) {
    shown.clear();
    if (c.change == tasks::delete_task) press("Yes");
    press("OK");
    EXPECT_FALSE(c.change(c.task)) << c.what;
    ASSERT_FALSE(shown.empty()) << c.what;
    std::string box;
    for (const std::string& t : shown.back()) box += t + "\n";
    EXPECT_NE(box.find(note), std::string::npos) << c.what << ": " << box;
    EXPECT_EQ(section_to_text(tasks::lsq_facts()), saved) << c.what;
  }
  EXPECT_EQ(section_to_text(tasks::lsq_facts()), file_text(root / "GONE" / "Kurs.lsk"));
}

// A sequence file marked read-only is never replaced, whoever runs the
// program: each change ends in the note that the file is write-protected,
// and the file and the sequence in memory stay as they were.
TEST_F(LsqNode, AWriteProtectedSequenceIsNotChanged) {
  ASSERT_TRUE(tasks::deactivate_task("T1"));
  const std::string saved = section_to_text(tasks::lsq_facts());
  const std::string bytes = file_text(seq);
  fs::permissions(seq, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string note = message_text("n", 1249, {so::n(seq.string())}).value_or("<missing>");
  struct Case {
    const char* what;
    bool (*change)(const std::string&);
    const char* task;
  };
  const Case cases[] = {{"switch off", tasks::deactivate_task, "Q"},
                        {"switch on", tasks::reactivate_task, "T1"},
                        {"delete", tasks::delete_task, "Q"}};
  for (const Case& c : cases) {
    shown.clear();
    if (c.change == tasks::delete_task) press("Yes");
    press("OK");
    EXPECT_FALSE(c.change(c.task)) << c.what;
    ASSERT_FALSE(shown.empty()) << c.what;
    ASSERT_FALSE(shown.back().empty()) << c.what;
    EXPECT_EQ(shown.back().front(), note) << c.what;
    EXPECT_EQ(section_to_text(tasks::lsq_facts()), saved) << c.what;
    EXPECT_EQ(file_text(seq), bytes) << c.what;
  }
}

// A construction task without deduction lines cannot be judged: it is refused
// at load, from a node as through the load command, with a box that names it,
// and the current task stays.
TEST_F(LsqNode, AConstructionTaskWithoutDeductionLinesIsRefusedAtLoad) {
  PictureFacts p;
  ASSERT_TRUE(consult_section(p, fs::path(TARVEK_DATA) / "tasks" / "EQUILAT.KON").ok());
  ASSERT_FALSE(p.zeile.empty());
  p.zeile.clear();
  ASSERT_TRUE(save_section(p, root / "TASKS" / "NOLINES.KON").ok());
  fs::copy_file(fs::path(TARVEK_DATA) / "tasks" / "BASEANG.BEW", root / "TASKS" / "BASEANG.KON");
  for (const char* name : {"NOLINES", "BASEANG"}) {
    for (const bool from_node : {true, false}) {
      SCOPED_TRACE(std::string(name) + (from_node ? " from a node" : " through the load command"));
      ASSERT_TRUE(tasks::action_load(2, "T1"));
      const std::string before = section_to_text(facts().picture);
      const auto givens = given_texts();
      shown.clear();
      press("OK");
      const fs::path file = root / "TASKS" / (std::string(name) + ".KON");
      if (from_node) {
        EXPECT_FALSE(tasks::action_load(2, name));
      } else {
        choose_file(file.string());
        win_SendEvent(task, ev::menu(2012));
      }
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(testing::PrintToString(shown[0]),
                testing::PrintToString(std::vector<std::string>{text_with(6201, file.string())}));
      EXPECT_EQ(section_to_text(facts().picture), before);
      EXPECT_EQ(given_texts(), givens);
      EXPECT_EQ(file_facts().datei.get()->file, (root / "TASKS" / "T1.KON").string());
      EXPECT_TRUE(tasks::lsqtask_facts().le_aufg.get());
    }
  }
}
