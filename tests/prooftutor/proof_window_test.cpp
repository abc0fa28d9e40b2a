// The proof window in the whole program: the expert mode with a sample proof
// task loaded, driven through the real handlers and menu ids, the dialogs
// answered through the test hooks.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "../construct/program_stage.h"
#include "renamed_task.h"
#include "common/factio.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/termtext.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "platform/runinput.h"
#include "prooftutor/proof.h"
#include "prooftutor/proofcmd.h"
#include "prooftutor/proofgraph.h"
#include "prooftutor/proofwin.h"
#include "prover/identity.h"
#include "tasks/newtask.h"
#include "prooftutor/tables.h"
#include "prover/tables.h"
#include "tasks/tables.h"
#include "workspace/region.h"
#include "workspace/tables.h"

namespace fs = std::filesystem;

namespace {

Term N(const std::string& s) { return so::n(s); }
Term seg(const char* a, const char* b) { return so::s(N(a), N(b)); }
Term kgr(const char* a, const char* b, const char* c, const char* d) { return so::kgr(seg(a, b), seg(c, d)); }

class ProofStage : public AppStage {
 protected:
  void SetUp() override {
    AppStage::SetUp();
    if (HasFatalFailure()) return;
    fs::create_directories(root / "TASKS");
    for (const auto& f : fs::directory_iterator(fs::path(TARVEK_DATA) / "tasks"))
      fs::copy_file(f.path(), root / "TASKS" / f.path().filename());
    command(1082);  // the expert mode
    graph = window(winname::proof);
    ASSERT_TRUE(graph);
    test_ClearTones();
  }
  void TearDown() override {
    test_SetCommonDialogHook({});
    proof::reset_drag();
    AppStage::TearDown();
  }
  void load(const std::string& name) {
    load_task_file((root / "TASKS" / name).string());
    ASSERT_TRUE(tasks::taskgiven_facts().goalobj.get()) << name;
  }
  // Every modal box is answered by the button BUTTON when it has one, else by
  // OK; its title and texts are recorded.
  void answer_all(const std::string& button = "OK") {
    test_SetModalHook([this, button](Win dlg) {
      titles.push_back(win_GetText(dlg));
      shown.push_back(test_Texts(dlg));
      test_PressText(dlg, test_FindCtl(dlg, button) ? button : "OK");
    });
  }
  const fact::knoten* node(const Term& rel) {
    return proof::proofgraph_facts().knoten.find([&](const fact::knoten& k) { return k.rel == rel && k.x > 0; });
  }
  Rct client() { return win_GetClientRect(graph); }
  // The open modeless string list of the title key KEY.
  Win string_list(const std::string& key) {
    for (Win w : test_AllWindows())
      if (win_GetType(w) == w_modeless && win_GetText(w) == transl(key)) return w;
    return 0;
  }
  bool box_shown(const char* kind, int nr, const std::vector<Term>& objects = {}) {
    const auto t = message_text(kind, nr, objects);
    for (const auto& box : shown)
      if (t && std::find(box.begin(), box.end(), *t) != box.end()) return true;
    return false;
  }

  Win graph = 0;
  std::vector<std::string> titles;
};

TEST_F(ProofStage, AProofTaskShowsItsStartGraphAndTheDemonstrationDrawsTheProofOnTheGoalsPlace) {
  load("BASEANG.BEW");
  const Rct c = client();
  const Term goal = tasks::taskgiven_facts().goalobj.get()->rel;
  const auto& k = proof::proofgraph_facts().knoten;
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(k[0], (fact::knoten{-1, "", goal, {Term()}, Term(), (c.left + c.right) / 3, 20}));
  EXPECT_EQ(k[1], (fact::knoten{0, "vor", kgr("A", "C", "B", "C"), {}, Term(), 30, c.bottom - c.top - 30}));
  // The box of the given is drawn in the window's colour's frame.
  EXPECT_EQ(test_Pixel(graph, 30, c.bottom - 30), 0);

  answer_all();
  command(2044);
  // The goal's node stands on the placeholder's place, the placeholder is gone.
  ASSERT_TRUE(node(goal));
  EXPECT_EQ(node(goal)->x, (c.left + c.right) / 3);
  EXPECT_EQ(node(goal)->y, 20);
  EXPECT_FALSE(k.any([](const fact::knoten& n) { return n.level == -1; }));
  EXPECT_EQ(node(goal)->rule, "wk_sk");
  EXPECT_EQ(facts().picture.taskfr.get()->ops, std::vector<std::string>{"wk_sk"});
  EXPECT_FALSE(facts().session.task_changed.on());
  EXPECT_FALSE(facts().picture.rel.empty());
  // Unchanged, the second run takes the short way to the same proof.
  const auto proof = k.all();
  command(2044);
  EXPECT_EQ(k.all(), proof);

  // The proof as text, then deleted back to the start graph.
  command(2051);
  const Win list = string_list("proof");
  ASSERT_TRUE(list);
  EXPECT_NE(win_GetText(win_GetCtlHandle(list, 200)).find(rel_string(goal) + " <== "), std::string::npos);
  test_PressId(list, 1);
  command(2052);
  EXPECT_EQ(k.size(), 2u);
  EXPECT_EQ(k[0].level, -1);
  EXPECT_TRUE(facts().picture.zeile.empty());
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

TEST_F(ProofStage, WithoutAGoalOrGivensTheCommandsSayWhy) {
  answer_all();
  // No task: the demonstration names the missing goal and switches nothing.
  command(2044);
  EXPECT_TRUE(box_shown("n", 6110));
  EXPECT_EQ(facts().session.draw_window.get()->win, winname::drawing);
  // A task without givens: deduce-all clears the frame, the nodes and the lines, then message 6112.
  load("BASEANG.BEW");
  shown.clear();
  tasks::taskgiven_facts().given.clear();
  facts().picture.taskfr.set({"aufg", {"x"}, {}, 1, 0});
  facts().picture.zeile.add({0, "vor", seg("A", "B"), {}, Term(), Term()});
  command(2045);
  EXPECT_TRUE(box_shown("n", 6112));
  EXPECT_TRUE(facts().picture.taskfr.empty());
  EXPECT_TRUE(proof::proofgraph_facts().knoten.empty());
  EXPECT_TRUE(facts().picture.zeile.empty());
  EXPECT_FALSE(window(winname::relations));
  // Deleting the proof of a task without a goal leaves an empty graph.
  tasks::taskgiven_facts().goalobj.clear();
  command(2052);
  EXPECT_TRUE(proof::proofgraph_facts().knoten.empty());
}

TEST_F(ProofStage, EveryRelationListedByDeduceAllHasItsProofDrawnOnRequest) {
  load("PGRDIAG.BEW");
  std::vector<std::string> listed;
  std::vector<std::vector<fact::knoten>> graphs;
  std::vector<Term> goals;
  test_PushModalHook([&](Win dlg) {
    EXPECT_TRUE(window(winname::relations));
    const Win lb = win_GetCtlHandle(dlg, 191);
    for (int i = 0; i < lbox_CountAll(lb); ++i) listed.push_back(lbox_GetItem(lb, i));
    test_PressId(dlg, 1);  // nothing selected: nothing happens
    graphs.push_back(proof::proofgraph_facts().knoten.all());
    lbox_SetSel(lb, static_cast<int>(listed.size()) - 1, true);
    test_PressId(dlg, 1);
    graphs.push_back(proof::proofgraph_facts().knoten.all());
    goals.push_back(tasks::taskgiven_facts().goalobj.get()->rel);
    test_DblClickItem(lb, 0);
    graphs.push_back(proof::proofgraph_facts().knoten.all());
    goals.push_back(tasks::taskgiven_facts().goalobj.get()->rel);
    test_PressId(dlg, 2);
  });
  answer_all();
  command(2045);
  // The givens first, in their order, then the deduced lines.
  ASSERT_GE(listed.size(), 3u);
  EXPECT_EQ(listed[0], rel_string(tasks::taskgiven_facts().given[0].rel));
  EXPECT_EQ(listed[1], rel_string(tasks::taskgiven_facts().given[1].rel));
  std::vector<std::string> lines;
  for (const auto& z : facts().picture.zeile) lines.push_back(rel_string(proof::line_relation(z)));
  EXPECT_EQ(listed, lines);
  ASSERT_EQ(graphs.size(), 3u);
  EXPECT_TRUE(graphs[0].empty());
  // The last relation's proof ends in its node on the goal's place; the first is a given alone.
  ASSERT_FALSE(graphs[1].empty());
  EXPECT_EQ(graphs[1].back().y, 20);
  EXPECT_EQ(goals[0], proof::reduzgr(*tasks::string_Rel(listed.back())));
  ASSERT_EQ(graphs[2].size(), 2u);  // the placeholder and the given
  EXPECT_EQ(graphs[2][1].rule, "vor");
  EXPECT_EQ(facts().picture.taskfr.get()->n1, 0);
  EXPECT_FALSE(window(winname::relations));
  EXPECT_FALSE(proof::proofwin().relations);
}

TEST_F(ProofStage, OpenedBesideATutorialPageItHasTheEditorPlaceTheWindows) {
  int placed = 0;
  bool page_open = false;
  shell::hooks().moveWin = [&] { return ++placed, true; };
  shell::hooks().tutorial_open = [&] { return page_open; };
  ASSERT_TRUE(proof::win_graph_Create(task));
  EXPECT_EQ(placed, 0);
  page_open = true;
  ASSERT_TRUE(proof::win_graph_Create(task));
  EXPECT_EQ(placed, 1);
}

TEST_F(ProofStage, TheWindowsEventsFollowTheirRules) {
  load("BASEANG.BEW");
  answer_all();
  command(2044);
  const Term goal = tasks::taskgiven_facts().goalobj.get()->rel;
  const fact::knoten g = *node(goal);
  const fact::knoten given = proof::proofgraph_facts().knoten[0];
  // A close request beeps and the window stays.
  win_SendEvent(graph, ev::closerequest());
  EXPECT_TRUE(win_IsValid(graph));
  EXPECT_EQ(window(winname::proof), graph);
  EXPECT_EQ(test_Tones(), (std::vector<Tone>{{1000, 100}}));
  // Esc raises the stop flag once.
  win_SendEvent(graph, ev::chr(k_esc));
  win_SendEvent(graph, ev::chr(k_esc));
  EXPECT_EQ(facts().session.escape.size(), 1u);
  facts().session.escape.clear();
  // A double click on a given is handled and shows nothing; on the derived goal its rule's figure.
  EXPECT_TRUE(win_SendEvent(graph, ev::mousedbl(given.x + 5, given.y + 5)));
  EXPECT_TRUE(titles.empty());
  EXPECT_FALSE(win_SendEvent(graph, ev::mousedbl(g.x + 5, g.y + 5, 0, mouse_right)));
  win_SendEvent(graph, ev::mousedbl(g.x + 5, g.y + 5));
  EXPECT_EQ(facts().session.last_actwin.get()->win, winname::proof);
  EXPECT_EQ(facts().session.drule.get()->rule, "wk_sk");
  EXPECT_FALSE(box_shown("n", 5125, {N("wk_sk")}));
  // A rule name that is no plain file name reads nothing, not even a figure it names.
  fs::copy_file(root / "EXE" / "rules" / "wk_sk.PCT", root / "EXE" / "wk_sk.PCT");
  proof::proofgraph_facts().knoten.add({1, "../wk_sk", so::kgr(seg("X", "Y"), seg("Y", "Z")), {}, Term(), 400, 300});
  win_SendEvent(graph, ev::mousedbl(405, 305));
  EXPECT_TRUE(box_shown("n", 5125, {N("../wk_sk")}));
  const std::string outside = (root / "EXE" / "wk_sk.PCT").string();
  EXPECT_FALSE(file_facts().datei.any([&](const fact::datei& d) { return d.file == outside; }));
  // Closing the demonstration brings the proof window back with its graph.
  command(2052);
}

TEST_F(ProofStage, MenuCommandsGoOnToTheTaskWindowAndAnEscDuringThePauseStopsNothing) {
  load("BASEANG.BEW");
  // A menu command chosen in the proof window runs as if chosen in the task window.
  win_SendEvent(graph, ev::menu(2051));
  const Win list = string_list("proof");
  ASSERT_TRUE(list);
  test_PressId(list, 1);
  // An Esc typed while the demonstration pauses is held back; the layout
  // places every node and the Esc then raises the stop flag.
  const Term goal = tasks::taskgiven_facts().goalobj.get()->rel;
  proof::proofgraph_facts().knoten.add({0, "vor", kgr("A", "C", "B", "C"), {}, Term(), 0, 0});
  proof::proofgraph_facts().knoten.add({1, "wk_sk", goal, {kgr("A", "C", "B", "C")}, Term(), 0, 0});
  runinput::test_queue_key(graph, k_esc);
  proof::proof_graph(20);
  ASSERT_TRUE(node(goal));
  EXPECT_EQ(node(goal)->y, 20);
  EXPECT_TRUE(facts().session.escape.on());
}

TEST_F(ProofStage, ARightClickOffersToDeleteANodeOnlyInTheProofTutor) {
  load("BASEANG.BEW");
  answer_all();
  command(2044);
  const Term goal = tasks::taskgiven_facts().goalobj.get()->rel;
  const fact::knoten g = *node(goal);
  titles.clear();
  EXPECT_FALSE(win_SendEvent(graph, ev::mousedown(g.x + 5, g.y + 5, 0, mouse_right)));
  EXPECT_TRUE(titles.empty());
  facts().config.sys.set({"zivproof"});
  answer_all("Cancel");
  EXPECT_FALSE(win_SendEvent(graph, ev::mousedown(g.x + 5, g.y + 5, 0, mouse_right)));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(std::find(shown[0].begin(), shown[0].end(), *message_text("w", 4025, {goal})), shown[0].end());
  EXPECT_EQ(node(goal)->rule, "wk_sk");
  answer_all("OK");
  EXPECT_TRUE(win_SendEvent(graph, ev::mousedown(g.x + 5, g.y + 5, 0, mouse_right)));
  EXPECT_EQ(proof::proofgraph_facts().knoten[0], (fact::knoten{1, "", goal, {Term()}, Term(), g.x, g.y}));
  // Button 183 of the proof tutor takes back the last step: none is left.
  test_ClearTones();
  command(183);
  EXPECT_EQ(test_Tones(), (std::vector<Tone>{{1000, 100}}));
}

TEST_F(ProofStage, DraggingANodeRedrawsItWhereThePointerIs) {
  load("BASEANG.BEW");
  const fact::knoten given = proof::proofgraph_facts().knoten[1];
  EXPECT_TRUE(win_SendEvent(graph, ev::mousedown(given.x + 2, given.y + 2)));
  EXPECT_TRUE(win_SendEvent(graph, ev::mousemove(given.x + 3, given.y + 2)));
  EXPECT_EQ(win_GetCapture(), graph);
  EXPECT_TRUE(win_SendEvent(graph, ev::mousemove(200, 100)));
  EXPECT_TRUE(win_SendEvent(graph, ev::mouseup(200, 100)));
  EXPECT_EQ(win_GetCapture(), 0);
  EXPECT_EQ(proof::proofgraph_facts().knoten.all().back(), (fact::knoten{-1, "vor", given.rel, {}, Term(), 200, 100}));
  EXPECT_EQ(test_Pixel(graph, 200, 100), 0);
  EXPECT_NE(test_Pixel(graph, given.x, given.y), 0);
  // A size change lays nothing out again while every node has its place.
  win_SendEvent(graph, ev::size(300, 200));
  EXPECT_EQ(proof::proofgraph_facts().knoten.all().back().x, 200);
}

// A region selection on the graph, by the menu and by the button, ended with
// Enter and with Esc, gives the window its own handler back: it repaints, a
// close request beeps, Esc raises the stop flag and a node can be dragged.
TEST_F(ProofStage, AfterARegionSelectionTheWindowHasItsOwnHandlerBack) {
  load("BASEANG.BEW");
  test_PushModalHook([](Win dlg) { test_PressText(dlg, transl("ok")); });  // the region to the clipboard
  const struct {
    int command;
    int key;
  } ends[] = {{1015, k_enter}, {172, k_esc}};
  for (const auto& end : ends) {
    SCOPED_TRACE(end.command);
    win_SetFocus(graph);
    vpi_ProcessEvents();
    command(end.command);
    ASSERT_TRUE(selection_active());
    win_SendEvent(graph, ev::chr(end.key));
    ASSERT_FALSE(selection_active());
    const fact::knoten given = proof::proofgraph_facts().knoten[1];
    // Repaint: the cleared window shows the graph again.
    win_Clear(graph, 0xFFFFFF);
    EXPECT_TRUE(win_SendEvent(graph, ev::update()));
    EXPECT_EQ(test_Pixel(graph, given.x, given.y), 0);
    test_ClearTones();
    EXPECT_TRUE(win_SendEvent(graph, ev::closerequest()));
    EXPECT_TRUE(win_IsValid(graph));
    EXPECT_EQ(test_Tones(), (std::vector<Tone>{{1000, 100}}));
    facts().session.escape.clear();
    EXPECT_TRUE(win_SendEvent(graph, ev::chr(k_esc)));
    EXPECT_TRUE(facts().session.escape.on());
    const Pnt to{given.x + 40, given.y - 30};
    EXPECT_TRUE(win_SendEvent(graph, ev::mousedown(given.x + 2, given.y + 2)));
    EXPECT_TRUE(win_SendEvent(graph, ev::mousemove(given.x + 3, given.y + 2)));
    EXPECT_TRUE(win_SendEvent(graph, ev::mousemove(to.x, to.y)));
    EXPECT_TRUE(win_SendEvent(graph, ev::mouseup(to.x, to.y)));
    const fact::knoten moved = proof::proofgraph_facts().knoten.all().back();
    EXPECT_EQ(moved.rel, given.rel);
    EXPECT_EQ((Pnt{moved.x, moved.y}), to);
  }
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

// The proof demonstration alone is no change of the task: after 2044 on the
// untouched BASEANG a new task asks nothing; a task changed before it is
// still asked about (6190).
TEST_F(ProofStage, TheProofDemonstrationAloneIsNoChangeOfTheTask) {
  const std::string changed = message_text("w", 6190, {}).value_or("<missing>");
  auto asked = [&] {
    return std::any_of(shown.begin(), shown.end(), [&](const std::vector<std::string>& box) {
      return std::find(box.begin(), box.end(), changed) != box.end();
    });
  };
  for (const bool change : {false, true}) {
    SCOPED_TRACE(change ? "a changed task" : "an untouched task");
    answer_all("No");
    load("BASEANG.BEW");
    if (change) {  // the given written twice
      auto& given = tasks::taskgiven_facts().given;
      given.add(given.all().front());
    }
    command(2044);
    ASSERT_TRUE(node(tasks::taskgiven_facts().goalobj.get()->rel));
    shown.clear();
    command(168);
    EXPECT_EQ(asked(), change) << testing::PrintToString(shown);
    EXPECT_TRUE(tasks::taskgiven_facts().given.empty());
  }
}

class Consequences : public ProofStage {
 protected:
  // In the drawing window: the segment AB with its midpoint M and a free point P.
  void SetUp() override {
    ProofStage::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(facts().session.draw_window.get()->win, winname::drawing);
    auto& o = facts().picture.obj;
    o.add({"A", so::punkt(), ao::p(40, 200)});
    o.add({"B", so::punkt(), ao::p(200, 200)});
    o.add({"M", so::mp(N("A"), N("B")), ao::p(120, 200)});
    o.add({"P", so::punkt(), ao::p(120, 60)});
    fs::current_path(root / "USER");
  }
  void given(const Term& r) { tasks::taskgiven_facts().given.add({r, rel_string(r)}); }
  // 2043, then OK in its list.
  std::vector<std::string> consequences() {
    command(2043);
    const Win list = string_list("consequences");
    if (!list) return {};
    std::istringstream in(win_GetText(win_GetCtlHandle(list, 200)));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      if (!l.empty()) lines.push_back(l);
    }
    test_PressId(list, 1);
    return lines;
  }
};

TEST_F(Consequences, TheConsequencesAreListedWithTheirExplanations) {
  given(kgr("M", "B", "A", "M"));  // guaranteed by the midpoint, written the other way round
  answer_all();
  const std::vector<std::string> lines = consequences();
  const Term half = kgr("M", "A", "M", "B");
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      rel_string(half) + " <== M = " + term_string(so::mp(N("A"), N("B")))),
            lines.end());
  EXPECT_EQ(lines.size(), facts().picture.zeile.size());
  // OK finds nothing left to prove and writes nothing.
  EXPECT_TRUE(box_shown("n", 8216));
  EXPECT_FALSE(fs::exists(root / "USER" / "KESTRUN.PRO"));
}

// A picture with C three units behind the start A of the ray h from A through
// B, and D three units along it, opened in this mode: C is listed three from
// A, and no length is negative; each point makes its straight angle on the
// ray's row, C at A, D between A and B.
TEST_F(Consequences, APointBehindTheStartOfARayIsListedAtItsDistanceFromTheStart) {
  PictureFacts picture;
  picture.obj.add({"A", so::punkt(), ao::p(40, 200)});
  picture.obj.add({"B", so::punkt(), ao::p(200, 160)});
  facts().picture.obj.clear();
  for (const auto& o : picture.obj) facts().picture.obj.add(o);
  for (auto [name, def] : {std::pair{"h", so::h(N("A"), N("B"))}, std::pair{"C", so::pt(N("h"), so::neg(so::z(3.0)))},
                           std::pair{"D", so::pt(N("h"), so::z(3.0))}}) {
    auto v = transform(def);
    ASSERT_TRUE(v) << name;
    facts().picture.obj.add({name, def, *v});
    picture.obj.add({name, def, *v});
  }
  const fs::path file = root / "USER" / "BEHIND.PCT";
  ASSERT_TRUE(save_section(picture, file).ok());
  test_SetCommonDialogHook([&](const CommonRequest&) -> std::optional<CommonAnswer> {
    CommonAnswer a;
    a.text = file.string();
    return a;
  });
  answer_all("No");  // the picture in memory is not saved
  command(1012);
  test_SetCommonDialogHook({});
  ASSERT_TRUE(obj("C"));
  const std::vector<std::string> lines = consequences();
  std::vector<std::string> relations;
  for (const std::string& l : lines) relations.push_back(l.substr(0, l.find(" <== ")));
  const Term straight = so::z(180.0);
  EXPECT_EQ(relations, (std::vector<std::string>{rel_string(so::equ(seg("A", "C"), so::z(3.0))),
                                                 rel_string(so::equ(so::w(N("C"), N("A"), N("B")), straight)),
                                                 rel_string(so::equ(seg("A", "D"), so::z(3.0))),
                                                 rel_string(so::equ(so::w(N("A"), N("D"), N("B")), straight))}));
}

// A picture with the ray from S through B turned by -(0-30) and by -a, a
// number object of -30, with a point on each: P is listed at the turn's
// size of 30 degrees, Q not at all, since a may have any value.
TEST_F(Consequences, APointOnARayTurnedByANegatedTermIsListedAtTheTurnsSize) {
  PictureFacts picture;
  facts().picture.obj.clear();
  const auto add = [&](const char* name, const Term& def, std::optional<Term> value = std::nullopt) {
    auto v = value ? value : transform(def);
    ASSERT_TRUE(v) << name;
    facts().picture.obj.add({name, def, *v});
    picture.obj.add({name, def, *v});
  };
  add("S", so::punkt(), ao::p(100, 200));
  add("B", so::punkt(), ao::p(300, 200));
  add("a", so::z(-30.0));
  add("r", so::hg(so::h(N("S"), N("B")), so::neg(so::dif(so::z(0.0), so::z(30.0)))));
  add("q", so::hg(so::h(N("S"), N("B")), so::neg(N("a"))));
  for (const auto& [point, ray] : {std::pair{"P", "r"}, std::pair{"Q", "q"}}) {
    double x, y, dx, dy;
    ASSERT_TRUE(ao::match_h(obj(ray)->val, x, y, dx, dy));
    add(point, so::punktauf(N(ray)), ao::p(x + 100 * dx, y + 100 * dy));
  }
  const fs::path file = root / "USER" / "TURNED.PCT";
  ASSERT_TRUE(save_section(picture, file).ok());
  test_SetCommonDialogHook([&](const CommonRequest&) -> std::optional<CommonAnswer> {
    CommonAnswer a;
    a.text = file.string();
    return a;
  });
  answer_all("No");  // the picture in memory is not saved
  command(1012);
  test_SetCommonDialogHook({});
  ASSERT_TRUE(obj("P"));
  const std::vector<std::string> lines = consequences();
  std::vector<std::string> relations;
  for (const std::string& l : lines) relations.push_back(l.substr(0, l.find(" <== ")));
  EXPECT_EQ(relations, (std::vector<std::string>{rel_string(so::equ(so::w(N("P"), N("S"), N("B")), so::z(30.0)))}));
}

TEST_F(Consequences, AListedGivenTheConstructionDoesNotGuaranteeIsCheckedAfterTheConfigurationIsWritten) {
  given(kgr("M", "B", "A", "M"));  // guaranteed by the midpoint, written the other way round
  given(kgr("A", "P", "B", "P"));  // not guaranteed, and not deducible
  std::vector<std::string> asked;
  test_PushModalHook([&](Win dlg) {  // the question: "proof"
    asked = test_Texts(dlg);
    test_PressText(dlg, transl("proof"));
  });
  test_PushModalHook([&](Win dlg) {  // the report of the unproved: No
    asked.push_back(win_GetText(dlg));
    test_PressText(dlg, "No");
  });
  consequences();
  const std::string unproved = rel_string(kgr("A", "P", "B", "P")), guaranteed = rel_string(kgr("M", "B", "A", "M"));
  ASSERT_FALSE(asked.empty());
  EXPECT_NE(asked.front().find(unproved), std::string::npos);
  EXPECT_EQ(asked.front().find(guaranteed), std::string::npos);
  EXPECT_EQ(asked.back(), transl("noproof"));
  const fs::path dump = root / "USER" / "KESTRUN.PRO";
  ASSERT_TRUE(fs::exists(dump));
  ConfigurationFacts read;
  ASSERT_TRUE(consult_section(read, dump).ok());
  EXPECT_FALSE(read.punkt2.empty());
  EXPECT_TRUE(read.prot_rel.empty());
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

}  // namespace

namespace {

// Every sample proof task: its start graph, its demonstrated proof ending on
// the goal's place, the frame that its file keeps (their counts add up to the
// proof sequence's sum), and a figure for every proof rule its proof uses.
TEST_F(ProofStage, EverySampleProofTaskIsDemonstrated) {
  answer_all();
  LsqFacts course;
  ASSERT_TRUE(consult_section(course, root / "TASKS" / "COURSE.LSB").ok());
  int sum = 0;
  for (const auto& level : course.lsq)
    for (const std::string& task : level.tasks) {
      SCOPED_TRACE(task);
      PictureFacts file;
      ASSERT_TRUE(consult_section(file, root / "TASKS" / (task + ".BEW")).ok());
      // The relation table the last demonstration made is a change of that
      // task, given up.
      if (sum > 0) test_PushModalHook([](Win dlg) { test_PressText(dlg, transl("no")); });
      load(task + ".BEW");
      const Rct c = client();
      ASSERT_EQ(proof::proofgraph_facts().knoten.size(), tasks::taskgiven_facts().given.size() + 1);
      EXPECT_EQ(proof::proofgraph_facts().knoten[0].y, 20);
      ASSERT_TRUE(proof::prf_demo(0));
      const Term goal = tasks::taskgiven_facts().goalobj.get()->rel;
      ASSERT_TRUE(node(goal));
      EXPECT_EQ(node(goal)->x, (c.left + c.right) / 3);
      EXPECT_EQ(node(goal)->y, 20);
      EXPECT_TRUE(std::all_of(proof::proofgraph_facts().knoten.begin(), proof::proofgraph_facts().knoten.end(),
                              [](const fact::knoten& k) { return k.x > 0 && k.y > 0; }));
      ASSERT_TRUE(facts().picture.taskfr.get());
      const fact::taskfr fr = *facts().picture.taskfr.get();
      EXPECT_EQ(file.taskfr.all(), std::vector<fact::taskfr>{fr});
      sum += fr.n1 + fr.n2;
      for (const std::string& rule : fr.ops) {
        PictureFacts figure;
        EXPECT_TRUE(consult_section(figure, fs::path(TARVEK_DATA) / "rules" / (rule + ".PCT")).ok()) << rule;
      }
    }
  ASSERT_TRUE(course.bewsum.get());
  EXPECT_EQ(course.bewsum.get()->a, sum);
  EXPECT_TRUE(titles.empty());
}

}  // namespace

namespace {

// The relations dialog lists deduced relations, not givens: its title, which
// the givens window and its colour entry share, says so in both languages.
class RelationsTitle : public ProofStage, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
 protected:
  std::string texts_from() const override { return GetParam().first; }
};

TEST_P(RelationsTitle, TheRelationsDialogIsTitledRelations) {
  load("PGRDIAG.BEW");
  std::string title;
  test_PushModalHook([&](Win dlg) {
    title = win_GetText(dlg);
    test_PressId(dlg, 2);
  });
  answer_all();
  command(2045);
  EXPECT_EQ(title, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, RelationsTitle,
                         ::testing::Values(std::pair{"LANGUS", "Relations"}, std::pair{"LANGDE", "Relationen"}));

}  // namespace

namespace {

// Each line of the relations dialog keeps its relation: a relation whose
// points have names with a digit has its proof drawn as any other.
TEST_F(ProofStage, ARelationOfPointsNamedWithADigitHasItsProofDrawn) {
  write_baseang_with_c1(root / "TASKS" / "BASEC1.BEW");
  load("BASEC1.BEW");
  const Term apex = N("C1");
  const Term sides = so::kgr(so::s(N("A"), apex), so::s(N("B"), apex));
  const Term angles = so::kgr(so::w(apex, N("A"), N("B")), so::w(N("A"), N("B"), apex));
  std::vector<std::string> listed;
  std::vector<Term> goals;
  test_PushModalHook([&](Win dlg) {
    const Win lb = win_GetCtlHandle(dlg, 191);
    for (int i = 0; i < lbox_CountAll(lb); ++i) listed.push_back(lbox_GetItem(lb, i));
    for (const Term& wanted : {sides, angles}) {
      const auto at = std::find(listed.begin(), listed.end(), rel_string(wanted));
      if (at == listed.end()) continue;
      lbox_SetSel(lb, static_cast<int>(at - listed.begin()), true);
      test_PressId(dlg, 1);
      goals.push_back(tasks::taskgiven_facts().goalobj.get()->rel);
    }
    test_PressId(dlg, 2);
  });
  answer_all();
  command(2045);
  ASSERT_EQ(goals.size(), 2u) << "both relations listed";
  EXPECT_EQ(goals[0], sides);
  EXPECT_EQ(goals[1], angles);
  // The angles' proof rests on the given by wk_sk.
  const auto& nodes = proof::proofgraph_facts().knoten;
  const fact::knoten* top = nodes.find([&](const fact::knoten& k) { return k.rel == angles && k.x > 0; });
  ASSERT_TRUE(top);
  EXPECT_EQ(top->rule, "wk_sk");
}

// Two lines crossing at S: the vertical angles are equal by wk_sw, a rule
// without premises. The demonstrated proof shows the goal proved, on the
// goal's place.
TEST_F(ProofStage, AProofByARuleWithoutPremisesShowsTheGoalProved) {
  fs::copy_file(fs::path(TARVEK_FIXTURES) / "tasks" / "VERTANG.BEW", root / "TASKS" / "VERTANG.BEW");
  load("VERTANG.BEW");
  answer_all(transl("yes"));
  command(2044);
  const Term goal = tasks::taskgiven_facts().goalobj.get()->rel;
  ASSERT_TRUE(facts().picture.zeile.any(
      [&](const fact::zeile& z) { return prover::id(z.statement, goal) && z.rule == "wk_sw" && z.level == 1; }));
  const auto& nodes = proof::proofgraph_facts().knoten;
  const fact::knoten* g = nodes.find([&](const fact::knoten& k) { return k.rel == goal && k.x > 0; });
  ASSERT_TRUE(g) << "the goal has its node";
  EXPECT_EQ(g->rule, "wk_sw");
  EXPECT_EQ(g->y, 20) << "on the goal's place";
  EXPECT_FALSE(nodes.any([](const fact::knoten& k) { return k.level == -1 && k.rule.empty(); }))
      << "no open placeholder is left";
}

}  // namespace
