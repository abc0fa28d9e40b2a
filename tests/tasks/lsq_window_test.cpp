// The sequence window: its layout by level and mode, drawing, opening and
// closing, clicks on labels and nodes, and the node menu of the expert mode.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/factio.h"
#include "file_text.h"
#include "kernel/language.h"
#include "kernel/winnames.h"
#include "platform/draw.h"
#include "platform/menu.h"
#include "task_stage.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqnode.h"
#include "tasks/lsqwin.h"
#include "tasks/tables.h"
#include "workspace/tables.h"

namespace fs = std::filesystem;
using tasks::LsqNode;

namespace {
// The nodes in the order they were placed (the table holds the last first).
std::vector<LsqNode> placed() {
  const auto& n = tasks::lsq_nodes();
  return {n.rbegin(), n.rend()};
}
// Pixels of COLOUR inside the box of a node.
int pixels_in_box(Win w, const LsqNode& n, int colour) {
  const Rct box = tasks::node_box(n.task, n.x, n.y);
  int count = 0;
  for (int y = box.top + 1; y < box.bottom; ++y)
    for (int x = box.left + 1; x < box.right; ++x) count += test_Pixel(w, x, y) == colour;
  return count;
}
// Pixels other than the window's colour in the band beneath a node's box.
int ink_beneath(Win w, const LsqNode& n) {
  const Rct box = tasks::node_box(n.task, n.x, n.y);
  int count = 0;
  for (int y = box.bottom + 2; y < box.bottom + 11; ++y)
    for (int x = box.left; x < box.right; ++x) count += test_Pixel(w, x, y) != 0x80FF00;
  return count;
}
}  // namespace

class LsqWindow : public TaskStage {
 protected:
  void SetUp() override {
    TaskStage::SetUp();
    if (HasFatalFailure()) return;
    seq = root / "TASKS" / "Kurs.LSK";
    write_sequence();
  }
  void write_sequence() {
    LsqFacts s;
    s.lsq.add({1, {"punkt"}, {"T1", "OFF"}});
    s.lsq.add({2, {"s"}, {}});
    s.deactivated.add({"OFF"});
    ASSERT_TRUE(save_section(s, seq).ok());
    ASSERT_TRUE(tasks::set_lsqfile(seq.string()));
  }
  // Button 169, and the window painted.
  Win open() {
    command(169);
    Win w = window(winname::sequence);
    if (w) win_SendEvent(w, ev::update());
    return w;
  }
  static LsqNode at_level_of(int level) {
    for (const auto& n : tasks::lsq_nodes())
      if (n.level == level) return n;
    return LsqNode{};
  }
  const LsqNode* node(const std::string& task) {
    for (const auto& n : tasks::lsq_nodes())
      if (n.task == task) return &n;
    return nullptr;
  }
  void left(Win w, int x, int y) { win_SendEvent(w, ev::mousedown(x, y)); }
  void right(Win w, int x, int y) { win_SendEvent(w, ev::mousedown(x, y, 0, mouse_right)); }
  // A command of the open pop-up menu, delivered as the event loop does.
  bool choose(int id) {
    if (!test_ChoosePopup(id)) return false;
    vpi_ProcessEvents();
    return true;
  }
  fs::path seq;
};

TEST_F(LsqWindow, RowsAndPlacesFollowTheZoomTheLevelsAndTheMode) {
  struct Case {
    int mode_command;
    double zoom;
    std::vector<fact::lsq> levels;
    std::vector<LsqNode> nodes;  // in the order of placement
  };
  const std::vector<fact::lsq> four = {{1, {"a"}, {"A", "B", "C", "D"}}, {2, {"b"}, {"E"}}, {3, {"c"}, {"F"}}, {4, {"d"}, {}}};
  const std::vector<Case> cases = {
      // 1024 pixels wide: zoom 1.6; B is switched off.
      {1082, 1.6, four,
       {{1, "A", 80, 10}, {1, "B", 136, 10}, {1, "C", 192, 10}, {1, "D", 248, 10},
        {2, "E", 80, 138}, {3, "F", 80, 266}, {4, "nil", 80, 394}}},
      {1084, 1.6, four,
       {{1, "A", 80, 10}, {1, "C", 144, 10}, {1, "D", 208, 10},
        {2, "E", 80, 138}, {3, "F", 80, 266}, {4, "nil", 80, 394}}},
      // 640 pixels wide, one level.
      {1082, 1.0, {{1, {"a"}, {"A", "B"}}}, {{1, "A", 50, 10}, {1, "B", 85, 10}}},
      {1084, 1.0, {{1, {"a"}, {"A", "X"}}}, {{1, "A", 50, 10}, {1, "X", 90, 10}}},
      // The rows are spaced by level number, whatever the order of the facts.
      {1084, 1.0, {{2, {"b"}, {"Y"}}, {1, {"a"}, {"X"}}}, {{2, "Y", 50, 170}, {1, "X", 50, 10}}},
      // A level number from a hostile file far beyond any screen gets no row;
      // a second fact of a level lists its tasks in the same row once.
      {1084, 1.0, {{2147483647, {"b"}, {"FAR"}}, {1, {"a"}, {"X"}}, {1, {"c"}, {"Z"}}},
       {{1, "X", 50, 10}, {1, "Z", 90, 10}}},
  };
  for (const Case& c : cases) {
    command(c.mode_command);
    for (const auto& l : c.levels) tasks::lsq_facts().lsq.add(l);
    tasks::lsq_facts().deactivated.add({"B"});
    tasks::set_zoomfactor(c.zoom);
    tasks::gen_aufgknoten();
    EXPECT_EQ(placed(), c.nodes) << "mode " << c.mode_command << ", zoom " << c.zoom;
    tasks::lsq_facts().clear();
  }
}

TEST_F(LsqWindow, OpenedByTheButtonZoomedToTheScreenAndReopenedWhereItFirstWas) {
  Win w = open();
  ASSERT_TRUE(w);
  EXPECT_EQ(win_GetText(w), "Kurs.LSK");
  EXPECT_EQ(tasks::zoomfactor(), win_GetScreenWidth(task) / 640.0);
  EXPECT_EQ(helpline(), text("a", 5270));
  const Rct first = win_GetOuterRect(w);
  win_Move(w, Rct{first.left + 40, first.top + 30, first.right + 40, first.bottom + 30});

  // A second press closes it and opens the sequence anew, at its first place.
  Win again = open();
  ASSERT_TRUE(again);
  EXPECT_FALSE(win_IsValid(w));
  EXPECT_EQ(win_GetOuterRect(again), first);

  win_SendEvent(again, ev::closerequest());
  EXPECT_FALSE(window(winname::sequence));
  EXPECT_TRUE(tasks::lsq_nodes().empty());
  EXPECT_EQ(helpline(), "");
}

TEST_F(LsqWindow, ExpertModeHatchesSwitchedOffTasksAndNamesEveryNode) {
  Win w = open();
  ASSERT_TRUE(w);
  const LsqNode* on = node("T1");
  const LsqNode* off = node("OFF");
  ASSERT_TRUE(on && off);
  EXPECT_GT(pixels_in_box(w, *off, 0xFF0000), 10) << "switched off: hatched in blue";
  EXPECT_EQ(pixels_in_box(w, *on, 0xFF0000), 0);
  EXPECT_GT(pixels_in_box(w, *on, 0xFFFFFF), 200) << "a white box";
  EXPECT_GT(ink_beneath(w, *on), 0) << "the name beneath the box";
  // F5 changes nothing in the expert mode: names stay on.
  win_SendEvent(w, ev::chr(k_fkey(5)));
  EXPECT_GT(ink_beneath(w, *node("T1")), 0);
}

TEST_F(LsqWindow, TutorModeShowsScoresAndNamesOnF5AndLeavesSwitchedOffTasksOut) {
  command(1084);
  write_sequence();
  StudentrecordFacts rec;
  rec.gsm.add({"T1", "75"});
  ASSERT_TRUE(save_section(rec, fs::path(shell::workpath()) / "KURS.SMK").ok());
  Win w = open();
  ASSERT_TRUE(w);
  EXPECT_EQ(helpline(), text("a", 5271));
  EXPECT_FALSE(node("OFF"));
  const LsqNode t1 = *node("T1");
  const Rct box = tasks::node_box(t1.task, t1.x, t1.y);
  EXPECT_LT(pixels_in_box(w, t1, 0xFFFFFF), (box.right - box.left - 1) * (box.bottom - box.top - 1))
      << "the score is written into the box";
  EXPECT_EQ(ink_beneath(w, t1), 0) << "no names at first";
  win_SendEvent(w, ev::chr(k_fkey(5)));
  EXPECT_GT(ink_beneath(w, t1), 0);
  win_SendEvent(w, ev::chr(k_fkey(5)));
  EXPECT_EQ(ink_beneath(w, t1), 0);
  // No node menu outside the expert mode.
  right(w, t1.x + 5, t1.y + 5);
  EXPECT_TRUE(test_PopupItems().empty());
}

// Whatever the fonts of the machine, a score lies inside its box, which
// grows with the zoom of the layout and, where the score needs it, beyond.
TEST_F(LsqWindow, TheScoreLiesInsideItsBoxWhateverTheFont) {
  command(1084);
  write_sequence();
  StudentrecordFacts rec;
  rec.gsm.add({"T1", "100"});
  ASSERT_TRUE(save_section(rec, fs::path(shell::workpath()) / "KURS.SMK").ok());
  Win w = open();
  ASSERT_TRUE(w);
  tasks::set_zoomfactor(2.0);
  EXPECT_EQ(tasks::node_box("NONE", 50, 10), (Rct{50, 10, 106, 36})) << "28 by 13, zoomed";
  for (int points : {8, 20}) {
    SCOPED_TRACE(points);
    win_SetFont(w, font_Create(ff_system, fs_none, points));
    win_SendEvent(w, ev::update());
    const LsqNode t1 = *node("T1");
    const Rct box = tasks::node_box(t1.task, t1.x, t1.y);
    int inside = 0, outside = 0;
    for (int y = box.top - 6; y < box.bottom + 2; ++y)
      for (int x = box.left - 6; x < box.right + 40; ++x) {
        const bool ink = test_Pixel(w, x, y) != 0x80FF00 && test_Pixel(w, x, y) != 0xFFFFFF;
        const bool in = box.left < x && x < box.right && box.top < y && y < box.bottom;
        (in ? inside : outside) += ink;
      }
    EXPECT_GT(inside, 0) << "the score";
    // The box's own frame is the only ink about it.
    EXPECT_LE(outside, 2 * (box.right - box.left + box.bottom - box.top + 2));
    EXPECT_TRUE(tasks::match(t1, box.right, box.bottom + 2)) << "the click area follows the box";
  }
}

TEST_F(LsqWindow, LabelClickShowsTheLevelsOperationsNodeClickLoadsItsTask) {
  Win w = open();
  ASSERT_TRUE(w);
  const LsqNode row2 = *node("nil");
  // The label area ends at x = 36; the label wins over a node box.
  left(w, 37, row2.y + 5);
  EXPECT_FALSE(window(winname::demonstration));
  left(w, 36, row2.y + 15);
  const auto demo = window(winname::demonstration);
  ASSERT_TRUE(demo);
  Win lb = win_GetCtlHandle(demo, conops::kDemoList);
  ASSERT_EQ(lbox_CountAll(lb), 2);
  EXPECT_EQ(lbox_GetItem(lb, 1), transl("s"));
  EXPECT_EQ(lbox_GetSelIndex(lb), 1) << "the first operation that level 2 introduces";

  // The place holder of the empty level looks for a task named nil.
  press("OK");
  left(w, row2.x + 28, row2.y + 15);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(testing::PrintToString(shown[0]).find("nil"), std::string::npos);
  EXPECT_TRUE(window(winname::sequence));

  const LsqNode t1 = *node("T1");
  left(w, t1.x, t1.y);
  ASSERT_TRUE(tasks::lsqtask_facts().le_aufg.get());
  EXPECT_EQ(tasks::lsqtask_facts().le_aufg.get()->task_file, "T1");
  EXPECT_EQ(tasks::lsqtask_facts().le_aufg.get()->level, 1);
  EXPECT_FALSE(window(winname::sequence)) << "the window closes after a load";
  EXPECT_TRUE(tasks::lsq_nodes().empty());
}

TEST_F(LsqWindow, NodeMenuShowsTheFrameAndSwitchesTasksOffAndOn) {
  facts().picture.obj.add({"KEEP", so::punkt(), ao::p(0, 0)});
  Win w = open();
  ASSERT_TRUE(w);
  right(w, 5, 300);
  EXPECT_TRUE(test_PopupItems().empty()) << "outside every node";

  const LsqNode t1 = *node("T1");
  right(w, t1.x + 28, t1.y + 15);
  const auto items = test_PopupItems();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].text, "&Info: T1");
  EXPECT_EQ(items[0].id, 3101);
  EXPECT_EQ(items[1].text, transl("task_deactivate"));
  EXPECT_EQ(items[4].id, 3105);

  press("OK");
  ASSERT_TRUE(choose(3101));
  ASSERT_EQ(shown.size(), 1u);
  const std::string info = testing::PrintToString(shown[0]);
  EXPECT_NE(info.find(transl("punkt") + ", " + transl("s")), std::string::npos) << info;
  EXPECT_NE(info.find(": 4"), std::string::npos) << "the two counts of the frame, 3 and 1";
  ASSERT_EQ(facts().picture.obj.size(), 1u) << "the info leaves the construction as it was";
  EXPECT_EQ(facts().picture.obj[0].name, "KEEP");

  right(w, t1.x, t1.y);
  ASSERT_TRUE(choose(3102));
  EXPECT_GT(pixels_in_box(w, t1, 0xFF0000), 10) << "redrawn hatched at once";
  LsqFacts out;
  ASSERT_TRUE(consult_section(out, seq).ok());
  EXPECT_EQ(out.deactivated.size(), 2u);

  right(w, t1.x, t1.y);
  ASSERT_TRUE(choose(3103));
  EXPECT_EQ(pixels_in_box(w, t1, 0xFF0000), 0) << "redrawn white at once";
  out.clear();
  ASSERT_TRUE(consult_section(out, seq).ok());
  EXPECT_EQ(out.deactivated.size(), 1u);

  // A command without a node of a right click does nothing.
  EXPECT_FALSE(tasks::runlsqmenu(w, 3102));
  // Any other command goes on to the main window: here its load dialog.
  choose_file(std::nullopt);
  win_SendEvent(w, ev::menu(2016));
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].filters.at(0).mask, "*.LSB");
}

// In the tutor, a damaged task or sequence file of the course gets the note
// that names it and stays as it is; the student's own record file keeps its
// deletion question.
TEST_F(LsqWindow, DamagedCourseFilesAreNamedAndKeptOnlyTheRecordFileMayGo) {
  command(1084);
  LsqFacts s;
  s.lsq.add({1, {"punkt"}, {"BROKEN", "T1"}});
  ASSERT_TRUE(save_section(s, seq).ok());
  ASSERT_TRUE(tasks::set_lsqfile(seq.string()));
  auto note = [](const fs::path& f) {
    return std::vector<std::string>{message_text("n", 1243, {so::n(f.string())}).value_or("?")};
  };
  Win w = open();
  ASSERT_TRUE(w);
  const fs::path task_file = root / "TASKS" / "BROKEN.KON";
  const std::string task_text = file_text(task_file);
  // A deletion question would be answered yes.
  auto yes_or_ok = [&](Win dlg) {
    shown.push_back(test_Texts(dlg));
    test_PressText(dlg, test_FindCtl(dlg, "Yes") ? "Yes" : "OK");
  };
  test_PushModalHook(yes_or_ok);
  const LsqNode broken = *node("BROKEN");
  left(w, broken.x + 2, broken.y + 2);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], note(task_file));
  EXPECT_EQ(file_text(task_file), task_text);
  EXPECT_TRUE(window(winname::sequence)) << "nothing was loaded";

  { std::ofstream(seq, std::ios::app) << "lsq(2,[\"s\"\r\n"; }
  const std::string seq_text = file_text(seq);
  shown.clear();
  test_PushModalHook(yes_or_ok);
  EXPECT_FALSE(open());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], note(seq));
  EXPECT_EQ(file_text(seq), seq_text);
  EXPECT_EQ(helpline(), text("a", 5271));

  ASSERT_TRUE(save_section(s, seq).ok());
  const fs::path record = fs::path(shell::workpath()) / "Kurs.SMK";
  { std::ofstream(record) << "gsm(\"T1\",\r\n"; }
  shown.clear();
  press("No");  // keep it
  EXPECT_TRUE(open());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::vector<std::string>{message_text("w", 1002, {so::n(record.string())}).value_or("?")});
  EXPECT_TRUE(fs::exists(record));
}

// A node whose file holds no task (empty, a bare picture, a frame alone) is
// read and checked before the current task is given up: a note names the
// file, and the task loaded before stays with its level.
TEST_F(LsqWindow, ANodeWithoutATaskLeavesTheCurrentTask) {
  const fs::path dir = root / "TASKS";
  { std::ofstream(dir / "EMPTY.KON"); }
  { std::ofstream(dir / "PICTURE.KON") << "streckfaktor(26)\r\nobj(\"A\",punkt,p(60,200))\r\n"; }
  { std::ofstream(dir / "FRAME.KON") << "taskfr(\"aufg\",[\"mp\"],[],1,0)\r\n"; }
  LsqFacts s;
  s.lsq.add({1, {"punkt"}, {"T1", "EMPTY", "PICTURE", "FRAME"}});
  ASSERT_TRUE(save_section(s, seq).ok());
  Win w = open();
  ASSERT_TRUE(w);
  left(w, node("T1")->x + 2, node("T1")->y + 2);
  ASSERT_TRUE(facts().picture.aufg.get());
  const std::size_t objects = facts().picture.obj.size();
  for (const char* task : {"EMPTY", "PICTURE", "FRAME"}) {
    SCOPED_TRACE(task);
    w = open();
    ASSERT_TRUE(w);
    shown.clear();
    press("OK");
    left(w, node(task)->x + 2, node(task)->y + 2);
    const fs::path file = dir / (std::string(task) + ".KON");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::vector<std::string>{message_text("n", 6120, {so::n(file.string())}).value_or("?")});
    EXPECT_TRUE(facts().picture.aufg.get()) << "the task stays";
    EXPECT_EQ(facts().picture.obj.size(), objects);
    EXPECT_EQ(file_facts().datei.get()->file, (dir / "T1.KON").string());
    EXPECT_EQ(tasks::lsqtask_facts().le_aufg.get()->task_file, "T1");
    EXPECT_TRUE(window(winname::sequence));
  }
}

// A sequence of many levels, its rows closer than a box is tall: where two
// boxes overlap, a click loads the task of the box seen there (the one drawn
// on top covers the other's frame), beneath it the lower box's task; the
// node menu of the expert mode names the same node, and a label click the
// row whose label is there.
TEST_F(LsqWindow, OverlappingRowsAnswerWithTheBoxSeenThere) {
  fs::copy_file(root / "TASKS" / "T1.KON", root / "TASKS" / "T2.KON");
  auto task_of = [](int level) { return level % 2 ? "T1" : "T2"; };
  for (int levels : {30, 48}) {
    SCOPED_TRACE(levels);
    command(1084);
    LsqFacts s;
    for (int l = 1; l <= levels; ++l) s.lsq.add({l, {"op" + std::to_string(l)}, {task_of(l)}});
    ASSERT_TRUE(save_section(s, seq).ok());
    ASSERT_TRUE(tasks::set_lsqfile(seq.string()));
    for (int upper : {1, levels / 2, levels - 1}) {
      SCOPED_TRACE(upper);
      Win w = open();
      ASSERT_TRUE(w);
      const LsqNode a = at_level_of(upper), b = at_level_of(upper + 1);
      const Rct ab = tasks::node_box(a.task, a.x, a.y), bb = tasks::node_box(b.task, b.x, b.y);
      ASSERT_LT(bb.top, ab.bottom) << "the rows overlap";
      const int x = ab.left + 4;
      const bool a_on_top = test_Pixel(w, x, bb.top) == 0xFFFFFF;
      left(w, x, bb.top + 1);
      ASSERT_TRUE(tasks::lsqtask_facts().le_aufg.get());
      EXPECT_EQ(tasks::lsqtask_facts().le_aufg.get()->level, a_on_top ? upper : upper + 1);
      w = open();
      ASSERT_TRUE(w);
      ASSERT_LT(ab.bottom + 1, bb.bottom);
      left(w, x, ab.bottom + 1);
      EXPECT_EQ(tasks::lsqtask_facts().le_aufg.get()->level, upper + 1) << "only the lower box is seen here";
    }
  }
  // The expert mode names every node beneath its box: the node menu is
  // that of the box or name seen at the point.
  command(1082);
  Win w = open();
  ASSERT_TRUE(w);
  const LsqNode a = at_level_of(1), b = at_level_of(2);
  const Rct ab = tasks::node_box(a.task, a.x, a.y), bb = tasks::node_box(b.task, b.x, b.y);
  const bool a_on_top = test_Pixel(w, ab.left + 4, bb.top) == 0xFFFFFF;
  right(w, ab.left + 4, bb.top + 1);
  const auto items = test_PopupItems();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0].text, std::string("&Info: ") + task_of(a_on_top ? 1 : 2));
  // Beneath the upper box, past its click area, its name covers the lower
  // box: the node of the name is seen there.
  const Pnt under{ab.left + 1, ab.bottom + 4};
  ASSERT_LT(under.y, bb.bottom);
  ASSERT_NE(test_Pixel(w, under.x, under.y), 0xFFFFFF) << "the name's band, not the lower box's white";
  right(w, under.x, under.y);
  ASSERT_FALSE(test_PopupItems().empty());
  EXPECT_EQ(test_PopupItems()[0].text, std::string("&Info: ") + task_of(1));
  // A label where two rows' label areas overlap is that of the row that
  // starts nearest above the point: level 2 admits two operations.
  ASSERT_LT(b.y, a.y + 15);
  left(w, 20, b.y + 1);
  const auto demo = window(winname::demonstration);
  ASSERT_TRUE(demo);
  EXPECT_EQ(lbox_CountAll(win_GetCtlHandle(demo, conops::kDemoList)), 2);
}

// The sequence file changed on disk while the window showed it: a change of
// the node menu is refused with a note and writes nothing over the file,
// which is read again; the next change is made on what the file holds.
TEST_F(LsqWindow, AChangeOverAFileChangedOnDiskIsRefusedAndTheFileReadAgain) {
  Win w = open();
  ASSERT_TRUE(w);
  { std::ofstream(seq, std::ios::app | std::ios::binary) << "lsq(7,[\"x\"],[])\r\n"; }
  const std::string changed = file_text(seq);
  const auto refused = std::vector<std::string>{message_text("n", 6121, {so::n(seq.string())}).value_or("?")};
  const LsqNode t1 = *node("T1");
  right(w, t1.x + 2, t1.y + 2);
  press("OK");
  ASSERT_TRUE(choose(3102));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], refused);
  EXPECT_EQ(file_text(seq), changed);
  EXPECT_TRUE(tasks::lsq_facts().lsq.any([](const fact::lsq& l) { return l.level == 7; })) << "read again";
  EXPECT_EQ(tasks::lsq_facts().deactivated.size(), 1u);

  right(w, t1.x + 2, t1.y + 2);
  ASSERT_TRUE(choose(3102));
  EXPECT_EQ(shown.size(), 1u);
  LsqFacts out;
  ASSERT_TRUE(consult_section(out, seq).ok());
  EXPECT_EQ(out.deactivated.size(), 2u);
  EXPECT_TRUE(out.lsq.any([](const fact::lsq& l) { return l.level == 7; })) << "the level added on disk stays";

  // A delete is refused before the task file goes.
  { std::ofstream(seq, std::ios::app | std::ios::binary) << "lsq(8,[\"y\"],[])\r\n"; }
  const std::string again = file_text(seq);
  right(w, t1.x + 2, t1.y + 2);
  press("Yes");
  press("OK");
  ASSERT_TRUE(choose(3104));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2], refused);
  EXPECT_EQ(file_text(seq), again);
  EXPECT_TRUE(fs::exists(root / "TASKS" / "T1.KON"));
}
