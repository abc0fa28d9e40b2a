// Choosing the operations of the levels (proposed from the task frames or
// picked by hand) and defining a learning sequence through its menu command.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/factio.h"
#include "common/numtext.h"
#include "file_text.h"
#include "kernel/language.h"
#include "kernel/winnames.h"
#include "task_stage.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqdef.h"
#include "tasks/lsqops.h"
#include "tasks/tables.h"

namespace fs = std::filesystem;
using tasks::OpSet;

namespace fact {
void PrintTo(const lsq& l, std::ostream* os) {
  *os << "lsq(" << l.level << ", " << testing::PrintToString(l.new_ops) << ", " << testing::PrintToString(l.tasks) << ")";
}
}  // namespace fact

class LsqDefine : public TaskStage {
 protected:
  void SetUp() override {
    TaskStage::SetUp();
    if (HasFatalFailure()) return;
    dir = root / "COURSE";
    fs::create_directories(dir);
    fs::current_path(dir);
    facts().config.filetype.set({".KON"});
  }
  void task(const std::string& file, std::vector<std::string> ops, int i1, int i2) {
    PictureFacts p;
    p.taskfr.set({"aufg", std::move(ops), {}, i1, i2});
    ASSERT_TRUE(save_section(p, dir / file).ok());
  }
  // What a choice list offered.
  struct Offer {
    std::string title, helpline;
    std::vector<std::string> items, selected;
  };
  // The next choice list: recorded; the entries shown as PICK are selected
  // and OK is pressed, or Cancel.
  void pick(std::vector<std::string> texts, bool cancel = false) {
    test_PushModalHook([this, texts, cancel](Win dlg) {
      Win lb = win_GetCtlHandle(dlg, 180);
      Offer o{win_GetText(dlg), helpline(), {}, lbox_GetSel(lb).items};
      for (int i = 0; i < lbox_CountAll(lb); ++i) {
        o.items.push_back(lbox_GetItem(lb, i));
        if (std::find(texts.begin(), texts.end(), o.items.back()) != texts.end()) lbox_SetSel(lb, i, true);
      }
      offers.push_back(o);
      test_PressText(dlg, cancel ? transl("cancel") : "OK");
    });
  }
  void cancel_list() { pick({}, true); }
  static std::string level_title(int n) { return transl("lu") + ": " + int_to_text(n); }
  static std::vector<fact::lsq> levels_of(const fs::path& file) {
    LsqFacts out;
    EXPECT_TRUE(consult_section(out, file).ok());
    return out.lsq.all();
  }
  fs::path dir;
  std::vector<Offer> offers;
};

TEST_F(LsqDefine, CandidatesAreTheFewestNewOperationsOfTheAdmittedTasks) {
  struct Case {
    std::vector<std::vector<std::string>> frames;
    std::vector<std::string> admitted, known;
    std::vector<OpSet> candidates;
  };
  const std::vector<Case> cases = {
      {{{"a", "b"}, {"a", "b"}, {"c"}}, {"a", "b", "c"}, {}, {{"c"}}},
      {{{"a", "b"}, {"a", "b"}, {"c"}}, {"a", "b", "c"}, {"c"}, {{"a", "b"}, {"a", "b"}}},
      // Same keys in another order are another candidate.
      {{{"a", "b"}, {"b", "a"}}, {"a", "b"}, {}, {{"a", "b"}, {"b", "a"}}},
      // A repeated key stands at its last place.
      {{{"a", "b", "a"}}, {"a", "b"}, {}, {{"b", "a"}}},
      // Six new keys are too many; five are not.
      {{{"a", "b", "c", "d", "e", "f"}}, {"a", "b", "c", "d", "e", "f"}, {}, {}},
      {{{"a", "b", "c", "d", "e", "f"}}, {"a", "b", "c", "d", "e", "f"}, {"a"}, {{"b", "c", "d", "e", "f"}}},
      // A task with a key that is not admitted is never proposed.
      {{{"a", "x"}, {"a", "b"}}, {"a", "b"}, {}, {{"a", "b"}}},
  };
  for (const Case& c : cases) {
    tasks::taskframes().clear();
    for (const auto& f : c.frames) tasks::taskframes().push_back({"T", f, 1, 1});
    EXPECT_EQ(tasks::findops(c.admitted, c.known), c.candidates) << testing::PrintToString(c.frames);
  }
}

TEST_F(LsqDefine, ProposalsLevelByLevelWithTheNumberOfTasksEachCompletes) {
  tasks::taskframes() = {{"AB", {"a", "b"}, 1, 1}, {"AB2", {"a", "b"}, 1, 1}, {"C", {"c"}, 1, 1},
                         {"BIG", {"d", "e", "f", "g", "h", "i"}, 1, 1}};
  pick({});  // level 1: the first line is selected
  pick({});  // level 2
  pick({});  // the keys no level holds
  const auto levels = tasks::start_iter({"a", "b", "c", "d", "e", "f", "g", "h", "i"});
  ASSERT_TRUE(levels);
  EXPECT_EQ(*levels, (std::vector<OpSet>{{"c"}, {"a", "b"}}));
  ASSERT_EQ(offers.size(), 3u);
  EXPECT_EQ(offers[0].title, level_title(1));
  EXPECT_EQ(offers[0].items, (std::vector<std::string>{"c  1"}));
  EXPECT_EQ(offers[0].selected, offers[0].items);
  EXPECT_EQ(offers[1].title, level_title(2));
  EXPECT_EQ(offers[1].items, (std::vector<std::string>{"a,   b  2"}));
  EXPECT_EQ(offers[2].title, transl("no_task_for_ops"));
  EXPECT_EQ(offers[2].items, (std::vector<std::string>{"d", "e", "f", "g", "h", "i"}));

  tasks::assertlsq(1, *levels);
  ASSERT_EQ(tasks::lsq_facts().lsq.size(), 2u);
  EXPECT_EQ(tasks::lsq_facts().lsq[1], (fact::lsq{2, {"a", "b"}, {}}));
}

TEST_F(LsqDefine, CancelledProposalDefinesNoLevel) {
  tasks::taskframes() = {{"A", {"a"}, 1, 1}, {"B", {"a", "b"}, 1, 1}};
  pick({});
  cancel_list();
  press("OK");  // 5140
  EXPECT_FALSE(tasks::start_iter({"a", "b"}));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].at(0), text("n", 5140));
}

TEST_F(LsqDefine, StruckOutOperationsAreNotAdmitted) {
  tasks::taskframes() = {{"A", {"a", "b"}, 1, 1}, {"B", {"b", "c"}, 1, 1}};
  pick({"b"});
  EXPECT_EQ(tasks::get_ops(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(offers.at(0).title, transl("del_ops"));
  EXPECT_EQ(offers[0].helpline, transl("del_ops"));
  EXPECT_EQ(offers[0].items, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(offers[0].selected.empty());
  cancel_list();
  EXPECT_EQ(tasks::get_ops(), (std::vector<std::string>{"a", "b", "c"})) << "cancel strikes out nothing";
}

TEST_F(LsqDefine, LevelsPickedByHandUntilNothingRemainsOrTheTeacherStops) {
  pick({"y"});
  pick({"x", "z"});
  tasks::selops(1, {"x", "y", "z"});
  ASSERT_EQ(offers.size(), 2u) << "nothing left after level 2: no third list";
  EXPECT_EQ(offers[0].title, level_title(1));
  EXPECT_EQ(offers[1].items, (std::vector<std::string>{"x", "z"}));
  EXPECT_EQ(offers[1].helpline, message_text("a", 5260, {so::n("2")}).value_or("<missing>"));
  ASSERT_EQ(tasks::lsq_facts().lsq.size(), 2u);
  EXPECT_EQ(tasks::lsq_facts().lsq[0], (fact::lsq{1, {"y"}, {}}));
  EXPECT_EQ(tasks::lsq_facts().lsq[1], (fact::lsq{2, {"x", "z"}, {}}));
  EXPECT_EQ(helpline(), "");

  tasks::lsq_facts().clear();
  pick({"x"});
  pick({});  // OK without a choice ends the levels
  tasks::selops(1, {"x", "y"});
  EXPECT_EQ(tasks::lsq_facts().lsq.size(), 1u);
  ASSERT_TRUE(tasks::operators(".lsk"));
  EXPECT_EQ(tasks::operators(".LSK")->size(), 19u);
  EXPECT_EQ(tasks::operators(".LSB")->size(), 50u);
  EXPECT_FALSE(tasks::operators(".KON"));
}

TEST_F(LsqDefine, MenuCommandDefinesProposedLevelsFillsSavesAndOpensThem) {
  task("A1.KON", {"mp"}, 1, 1);
  task("B2.KON", {"mp", "schnp"}, 2, 1);
  task("C3.KON", {"pt"}, 1, 1);
  choose_file((dir / "Neu").string(), 1);  // typed without extension, the construction kind
  press(transl("yes"));                    // proposed levels
  pick({});                                // strike out nothing
  pick({transl("mp") + "  1"});
  pick({transl("schnp") + "  1"});
  pick({});
  command(2061);
  const fs::path file = dir / "NEU.LSK";  // the name in capitals
  ASSERT_TRUE(fs::exists(file));
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].filters.at(0).mask, "*.LSB") << "the define dialog lists the proof kind first";
  ASSERT_EQ(offers.size(), 4u);
  EXPECT_EQ(offers[1].items, (std::vector<std::string>{transl("mp") + "  1", transl("pt") + "  1"}));
  EXPECT_EQ(levels_of(file), (std::vector<fact::lsq>{{1, {"mp"}, {"A1"}}, {2, {"schnp"}, {"B2"}}, {3, {"pt"}, {"C3"}}}));
  EXPECT_EQ(tasks::get_lsqfile(), file.string());
  EXPECT_TRUE(window(winname::sequence)) << "the new sequence is shown";
  EXPECT_EQ(fs::current_path(), dir);
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

TEST_F(LsqDefine, LevelsPickedByHandAndTheTasksNoLevelUsesReported) {
  task("A1.KON", {"mp"}, 1, 1);
  task("B2.KON", {"mp", "schnp"}, 2, 1);
  task("C3.KON", {"pt"}, 1, 1);
  choose_file((dir / "HAND.LSK").string());
  press(transl("no"));  // picked by hand
  pick({transl("mp"), transl("schnp")});
  cancel_list();
  pick({});  // the report of the tasks no level uses
  command(2061);
  // The picked keys come in the order of the list, which is sorted by the shown texts.
  std::vector<std::string> picked{"mp", "schnp"};
  std::sort(picked.begin(), picked.end(), [](const auto& a, const auto& b) { return transl(a) < transl(b); });
  EXPECT_EQ(levels_of(dir / "HAND.LSK"), (std::vector<fact::lsq>{{1, picked, {"A1", "B2"}}}));
  ASSERT_EQ(offers.size(), 3u);
  EXPECT_EQ(offers[0].items.size(), 19u);
  EXPECT_EQ(offers[2].title, transl("notused"));
  EXPECT_EQ(offers[2].items, (std::vector<std::string>{"C3  " + transl("because") + ": " + transl("pt")}));
  EXPECT_TRUE(window(winname::sequence));
}

TEST_F(LsqDefine, UnsavedWorkIsAskedForFirstAndCancelWritesNothing) {
  task("A1.KON", {"mp"}, 1, 1);
  // A cancelled question about the way of choosing: message 5140, no file.
  choose_file((dir / "X.LSK").string());
  press(transl("cancel"));
  press("OK");
  command(2061);
  EXPECT_FALSE(fs::exists(dir / "X.LSK"));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].at(0), text("n", 5140));

  // Unsaved work: the question comes first; a cancelled save stops the command.
  facts().picture.obj.add({"P", so::punkt(), ao::p(1, 1)});
  facts().picture.kschr.add({"P = point", "P", {"P"}});
  offered.clear();
  shown.clear();
  press(transl("yes"));  // save it
  choose_file(std::nullopt);
  command(2061);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(offered.size(), 1u) << "only the save dialog, not the sequence's";
  EXPECT_EQ(offered[0].kind, CommonRequest::file_save);
  EXPECT_EQ(facts().picture.obj.size(), 1u);
}

// A definition replaces a sequence file whole, its switched-off tasks too:
// over an existing file it asks first, and No leaves the file byte for byte.
TEST_F(LsqDefine, DefinitionOverAnExistingSequenceAsksFirst) {
  task("A1.KON", {"mp"}, 1, 1);
  const fs::path file = dir / "OLD.LSK";
  { std::ofstream(file, std::ios::binary) << "lsq(1,[\"mp\"],[\"A1\"])\r\ndeactivated(\"A1\")\r\n"; }
  const std::string before = file_text(file);
  choose_file(file.string());
  press(transl("no"));
  command(2061);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::vector<std::string>{message_text("w", 6122, {so::n(file.string())}).value_or("?")});
  EXPECT_EQ(file_text(file), before);
  EXPECT_TRUE(test_UnansweredDialogs().empty()) << "nothing more is asked";

  choose_file(file.string());
  press(transl("yes"));  // replace it
  press(transl("no"));   // the levels picked by hand
  pick({transl("mp")});
  cancel_list();
  command(2061);
  EXPECT_EQ(levels_of(file), (std::vector<fact::lsq>{{1, {"mp"}, {"A1"}}}));
  EXPECT_EQ(file_text(file).find("deactivated"), std::string::npos);

  // A new file is not asked for.
  shown.clear();
  choose_file((dir / "NEW.LSK").string());
  press(transl("no"));
  pick({transl("mp")});
  cancel_list();
  command(2061);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].at(0), text("w", 5154));
  EXPECT_TRUE(fs::exists(dir / "NEW.LSK"));
}

// A definition left before any level is chosen (the first list cancelled, or
// confirmed empty by hand) leaves an existing sequence byte for byte, with
// message 5140.
TEST_F(LsqDefine, DefinitionLeftBeforeItsFirstLevelKeepsTheFile) {
  task("A1.KON", {"mp"}, 1, 1);
  const fs::path file = dir / "COURSE.LSK";
  { std::ofstream(file, std::ios::binary) << "lsq(1,[\"mp\"],[\"A1\"])\r\ndeactivated(\"A1\")\r\n"; }
  const std::string before = file_text(file);
  struct Case {
    const char* way;
    bool by_hand, cancel;
  };
  for (const Case& c : {Case{"by hand, closed", true, true}, Case{"by hand, nothing chosen", true, false},
                        Case{"proposed, closed", false, true}}) {
    SCOPED_TRACE(c.way);
    shown.clear();
    offers.clear();
    choose_file(file.string());
    press(transl("yes"));                         // replace it
    press(transl(c.by_hand ? "no" : "yes"));      // the way of choosing
    if (!c.by_hand) pick({});                      // strike out nothing
    pick({}, c.cancel);                            // the level-1 list
    press("OK");                                   // 5140
    command(2061);
    EXPECT_EQ(file_text(file), before);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().at(0), text("n", 5140));
    EXPECT_TRUE(test_UnansweredDialogs().empty());
  }
}

// A typed name in small letters is the sequence's name in capitals: the
// existing file meets its question and no twin is written beside it.
TEST_F(LsqDefine, ANameTypedInSmallLettersMeetsTheExistingSequence) {
  task("A1.KON", {"mp"}, 1, 1);
  const fs::path file = dir / "OLD.LSK";
  { std::ofstream(file, std::ios::binary) << "lsq(1,[\"mp\"],[\"A1\"])\r\n"; }
  const std::string before = file_text(file);
  choose_file((dir / "old.lsk").string());
  press(transl("no"));
  command(2061);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::vector<std::string>{message_text("w", 6122, {so::n(file.string())}).value_or("?")});
  EXPECT_EQ(file_text(file), before);
  EXPECT_FALSE(fs::exists(dir / "old.lsk"));
  // A new name in small letters is written in capitals.
  choose_file((dir / "new.lsk").string());
  press(transl("no"));
  pick({transl("mp")});
  cancel_list();
  command(2061);
  EXPECT_TRUE(fs::exists(dir / "NEW.LSK"));
  EXPECT_FALSE(fs::exists(dir / "new.lsk"));
}

// The levels picked by hand are offered every word a construction frame can
// hold: with all of them in one level, each task of the sample course is
// placed, the equilateral triangle (a circle through a point) too.
TEST_F(LsqDefine, EveryOperationOfAFrameIsOfferedToPickByHand) {
  for (const auto& e : fs::directory_iterator(fs::path(TARVEK_DATA) / "tasks"))
    if (e.path().extension() == ".KON") fs::copy_file(e.path(), dir / e.path().filename());
  const fs::path file = dir / "SELF.LSK";
  choose_file(file.string());
  press(transl("no"));  // picked by hand
  pick(translate(*tasks::operators(".LSK")));
  cancel_list();
  command(2061);
  ASSERT_FALSE(offers.empty());
  EXPECT_NE(std::find(offers[0].items.begin(), offers[0].items.end(), transl("k")), offers[0].items.end());
  const auto levels = levels_of(file);
  ASSERT_EQ(levels.size(), 1u);
  std::vector<std::string> placed = levels[0].tasks;
  std::sort(placed.begin(), placed.end());
  EXPECT_EQ(placed, (std::vector<std::string>{"CIRCUMC", "EQUILAT", "ISOSCEL", "MIDPOINT", "PARALLEL", "PERPBIS",
                                              "RIGHTANG", "THALES"}));
}
