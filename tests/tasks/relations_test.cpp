// The givens window, the relation dialog and the entry of a relation by
// pointing, driven through their handlers as the user drives them.

#include <algorithm>
#include <filesystem>

#include "kernel/language.h"
#include "kernel/message.h"
#include "tasks/givencheck.h"
#include "kernel/winnames.h"
#include "task_stage.h"
#include "tasks/newtask.h"
#include "workspace/drawing.h"
#include "prooftutor/tables.h"
#include "tasks/tables.h"

namespace fs = std::filesystem;

namespace {

Term N(const char* s) { return so::n(s); }
Term S(const char* a, const char* b) { return so::s(N(a), N(b)); }

class Relations : public TaskStage {
 protected:
  void SetUp() override {
    TaskStage::SetUp();
    konfiguration = window(winname::givens);
    ASSERT_TRUE(konfiguration);
    list = win_GetCtlHandle(konfiguration, tasks::id_givens);
    ASSERT_TRUE(list);
  }
  // The square ABCD in the task figure, the loaded context.
  void square() {
    change_DrawWin(winname::drawing, winname::task_figure);
    auto& obj = facts().picture.obj;
    obj.add({"A", so::punkt(), ao::p(50, 50)});
    obj.add({"B", so::punkt(), ao::p(150, 50)});
    obj.add({"C", so::punkt(), ao::p(150, 150)});
    obj.add({"D", so::punkt(), ao::p(50, 150)});
    obj.add({"E", so::punkt(), ao::p(55, 50)});  // within reach of A, made later
  }
  void click(int x, int y, int button = mouse_left) { win_SendEvent(aufgabe, ev::mousedown(x, y, 0, button)); }
  // The next relation dialog: the template at INDEX double-clicked.
  void pick_template(int index) {
    test_PushModalHook([this, index](Win dlg) {
      templates.clear();
      Win lb = win_GetCtlHandle(dlg, tasks::id_rel_templates);
      for (int i = 0; i < lbox_CountAll(lb); ++i) templates.push_back(lbox_GetItem(lb, i));
      test_DblClickItem(lb, index);
    });
  }
  // The next relation dialog: TEXT typed and OK; when it stays open, Cancel.
  void type_relation(const std::string& text) {
    test_PushModalHook([this, text](Win dlg) {
      test_Type(dlg, text);
      test_PressId(dlg, 1);
      if (win_IsValid(dlg)) {
        stayed_open = true;
        test_PressId(dlg, 2);
      }
    });
  }
  void select(std::initializer_list<int> lines) {
    for (int i : lines) lbox_SetSel(list, i, true);
  }
  Win konfiguration = 0, list = 0;
  std::vector<std::string> templates;
  bool stayed_open = false;
};

TEST_F(Relations, GivensAreListedAndRemovedTogether) {
  for (const char* t : {"AB = CD", "AB = EF", "AB = CD", "GH = IJ", "KL = MN"}) tasks::printGiven(so::n(t), t);
  // An equation whose value entry was cancelled or left empty adds nothing.
  tasks::printGiven(so::equ(S("A", "B"), N("esc")), "AB = esc");
  tasks::printGiven(so::equ(S("A", "B"), N("")), "AB = ");
  EXPECT_EQ(list_lines(), given_texts());
  EXPECT_EQ(given_texts().size(), 5u);
  EXPECT_TRUE(lbox_GetSel(list).indices.empty());
  proof::proofgraph_facts().knoten.add({0, "vor", so::n("GH = IJ"), {}, so::nil(), 0, 0});
  proof::proofgraph_facts().knoten.add({1, "x", so::n("other"), {}, so::nil(), 0, 0});
  // Lines 2 and 4 (0-based 1 and 3); the former line 5 becomes line 3.
  select({1, 3});
  win_SendEvent(konfiguration, ev::control(tasks::id_remove));
  EXPECT_EQ(list_lines(), (std::vector<std::string>{"AB = CD", "AB = CD", "KL = MN"}));
  EXPECT_EQ(list_lines(), given_texts());
  EXPECT_EQ(proof::proofgraph_facts().knoten.size(), 1u);
  EXPECT_TRUE(facts().session.task_changed.get());
  // The second of two equal lines removes the first given of that text: they still agree.
  tasks::taskgiven_facts().given.clear();
  tasks::taskgiven_facts().given.add({so::n("first"), "AB = CD"});
  tasks::taskgiven_facts().given.add({so::n("second"), "AB = CD"});
  tasks::taskgiven_facts().given.add({so::n("third"), "KL = MN"});
  select({1});
  win_SendEvent(konfiguration, ev::control(tasks::id_remove));
  EXPECT_EQ(tasks::taskgiven_facts().given.size(), 2u);
  EXPECT_EQ(tasks::taskgiven_facts().given.get()->rel, so::n("second"));
  EXPECT_EQ(list_lines().size(), 2u);
}

TEST_F(Relations, RemoveStopsAtALineWithoutItsGiven) {
  tasks::printGiven(so::n("a"), "AB = CD");
  lbox_Add(list, "stray");
  tasks::printGiven(so::n("b"), "EF = GH");
  facts().session.task_changed.clear();
  select({0, 1, 2});
  win_SendEvent(konfiguration, ev::control(tasks::id_remove));
  EXPECT_EQ(list_lines(), (std::vector<std::string>{"stray", "EF = GH"}));
  EXPECT_EQ(given_texts(), (std::vector<std::string>{"EF = GH"}));
  EXPECT_FALSE(facts().session.task_changed.get());
  // Nothing selected: nothing removed, and still marked changed.
  for (int i : lbox_GetSel(list).indices) lbox_SetSel(list, i, false);
  win_SendEvent(konfiguration, ev::control(tasks::id_remove));
  EXPECT_EQ(list_lines().size(), 2u);
  EXPECT_TRUE(facts().session.task_changed.get());
}

TEST_F(Relations, TypedRelationBecomesAGivenAsTyped) {
  square();
  type_relation("  AB = CD");
  win_SendEvent(konfiguration, ev::chr(k_enter));
  EXPECT_FALSE(stayed_open);
  EXPECT_EQ(given_texts(), (std::vector<std::string>{"  AB = CD"}));
  EXPECT_EQ(tasks::taskgiven_facts().given.get()->rel, so::kgr(S("A", "B"), S("C", "D")));
  EXPECT_TRUE(facts().session.task_changed.get());
  EXPECT_EQ(facts().session.draw_window.get()->win, winname::task_figure);
  // Text that is no relation, and an empty text, keep the dialog open.
  for (const char* t : {"AB = ", ""}) {
    stayed_open = false;
    type_relation(t);
    win_SendEvent(konfiguration, ev::control(tasks::id_enter));
    EXPECT_TRUE(stayed_open) << t;
  }
  EXPECT_EQ(given_texts().size(), 1u);
  // Ctrl with a key is not the givens window's.
  EXPECT_FALSE(win_SendEvent(konfiguration, ev::chr(k_enter, mod_ctrl)));
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

TEST_F(Relations, TemplatesOfTheModes) {
  square();
  pick_template(0);
  ASSERT_TRUE(tasks::get_relation(109, 29, "printgiven"));
  const std::string number = transl("number");
  EXPECT_EQ(templates, (std::vector<std::string>{"UV = XY", "<UVW = <XYZ", "UV par XY", "UV orth XY", "pgrUVXY",
                                                 "UV = " + number, "<UVW = " + number}));
  tasks::resetall();
  facts().config.sys.set({"zivcon"});
  EXPECT_EQ(tasks::menu_structure(),
            (std::vector<std::string>{"UV = XY", "<UVW = <XYZ", "UVW = XYZ", "UV par XY", "UV orth XY", "pgrUVXY",
                                      "UV = " + number, "UVW = " + number}));
}

TEST_F(Relations, PointingAtTheSegmentsOfACongruence) {
  square();
  pick_template(0);
  win_SendEvent(konfiguration, ev::control(tasks::id_enter));
  ASSERT_TRUE(tasks::pick_list());
  EXPECT_EQ(helpline(), text("a", 2102));
  EXPECT_EQ(win_GetCapture(), aufgabe);
  click(52, 48);  // A, not E: the earlier point wins
  EXPECT_EQ(helpline(), "");
  ASSERT_EQ(test_Tones().size(), 1u);
  EXPECT_EQ(test_Tones()[0], (Tone{165, 150}));
  click(150, 50);
  EXPECT_EQ(helpline(), text("a", 2102));
  click(300, 300);  // beside every point
  EXPECT_EQ(test_Tones().back(), (Tone{1000, 500}));
  EXPECT_EQ(helpline(), text("a", 2112));
  click(150, 150);
  EXPECT_EQ(helpline(), "");
  click(50, 150);
  EXPECT_FALSE(tasks::pick_list());
  ASSERT_EQ(tasks::taskgiven_facts().given.size(), 1u);
  EXPECT_EQ(tasks::taskgiven_facts().given.get()->rel, so::kgr(S("A", "B"), S("C", "D")));
  EXPECT_EQ(tasks::taskgiven_facts().given.get()->text, "AB = CD");
  EXPECT_EQ(list_lines(), (std::vector<std::string>{"AB = CD"}));
  EXPECT_EQ(win_GetCapture(), Win(0));
  // The window has its own handler again: a key reaches the keyboard commands.
  EXPECT_TRUE(win_SendEvent(aufgabe, ev::chr('x')));
}

TEST_F(Relations, ValueOfAnEquationIsAskedAfterThePoints) {
  square();
  struct Case {
    const char* answer;  // nullptr: Cancel
    std::optional<Term> given;
  };
  const Case cases[] = {{"3", so::equ(S("A", "B"), so::z(3))},
                        {"x", so::equ(S("A", "B"), N("x"))},
                        {nullptr, std::nullopt}};
  for (const Case& c : cases) {
    tasks::taskgiven_facts().given.clear();
    pick_template(5);
    test_PushModalHook([&](Win dlg) {
      if (c.answer) {
        test_Type(dlg, c.answer);
        test_PressText(dlg, "OK");
      } else {
        test_PressId(dlg, 2);
      }
    });
    ASSERT_TRUE(tasks::get_relation(109, 29, "printgiven"));
    click(50, 50);
    click(150, 50);
    EXPECT_FALSE(tasks::pick_list());
    if (c.given) {
      ASSERT_EQ(tasks::taskgiven_facts().given.size(), 1u) << c.answer;
      EXPECT_EQ(tasks::taskgiven_facts().given.get()->rel, *c.given);
    } else {
      EXPECT_TRUE(tasks::taskgiven_facts().given.empty());
    }
  }
}

TEST_F(Relations, EmptyValueBlocksUntilARightClick) {
  square();
  pick_template(6);  // "<UVW = " and the number word: three points of an angle
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "OK"); });
  ASSERT_TRUE(tasks::get_relation(109, 29, "printgiven"));
  EXPECT_EQ(helpline(), text("a", 2104));
  click(50, 50);
  click(150, 50);
  click(150, 150);
  ASSERT_TRUE(tasks::pick_list());
  test_ClearTones();
  click(50, 50);  // on a point (its tone), and still refused
  EXPECT_EQ(test_Tones(), (std::vector<Tone>{{165, 150}, {1000, 500}}));
  EXPECT_EQ(helpline(), text("a", 2112));
  // Keys and the middle button are not the dialogue's.
  EXPECT_FALSE(win_SendEvent(aufgabe, ev::chr(k_esc)));
  EXPECT_FALSE(win_SendEvent(aufgabe, ev::mousedown(50, 50, 0, mouse_middle)) && !tasks::pick_list());
  click(10, 10, mouse_right);
  EXPECT_FALSE(tasks::pick_list());
  EXPECT_EQ(helpline(), "");
  EXPECT_TRUE(tasks::taskgiven_facts().given.empty());
}

TEST_F(Relations, CancelAndTheCloseBoxEndTheEntry) {
  int goal_exits = 0;
  task_hooks().exit_exeplan_goal = [&] { return ++goal_exits, true; };
  test_PushModalHook([](Win dlg) { test_Close(dlg); });
  ASSERT_TRUE(tasks::get_relation(0, 5, "exeplan_goal"));
  EXPECT_EQ(goal_exits, 1);
  EXPECT_FALSE(tasks::relation_action());
  // A right click during the pointing tells the proof tutor too.
  square();
  facts().config.sys.set({"zivproof"});
  pick_template(0);
  ASSERT_TRUE(tasks::get_relation(0, 5, "exeplan_goal"));
  click(50, 50);
  click(10, 10, mouse_right);
  EXPECT_EQ(goal_exits, 2);
  EXPECT_EQ(helpline(), text("a", 2100));
}

TEST_F(Relations, ARefusedGoalKeepsTheDialogOpen) {
  std::vector<Term> goals;
  task_hooks().run_exeplan_goal = [&](const Term& r) {
    goals.push_back(r);
    return goals.size() > 1;
  };
  int goal_exits = 0;
  task_hooks().exit_exeplan_goal = [&] { return ++goal_exits, true; };
  type_relation("AB par CD");
  ASSERT_TRUE(tasks::get_relation(0, 5, "exeplan_goal"));
  EXPECT_TRUE(stayed_open);
  EXPECT_EQ(goals.size(), 1u);
  // After the refusal Cancel still reaches the tutor, and a second OK is taken.
  EXPECT_EQ(goal_exits, 1);
  goals.clear();
  test_PushModalHook([](Win dlg) {
    test_Type(dlg, "AB par CD");
    test_PressId(dlg, 1);
    test_PressId(dlg, 1);
  });
  ASSERT_TRUE(tasks::get_relation(0, 5, "exeplan_goal"));
  EXPECT_EQ(goals.size(), 2u);
  EXPECT_EQ(goal_exits, 1);
  EXPECT_FALSE(tasks::relation_action());
}

TEST_F(Relations, TemplateWinsOverTextUntilTheFieldGetsTheFocus) {
  square();
  // A template chosen and text typed: OK points with the template.
  test_PushModalHook([](Win dlg) {
    test_Type(dlg, "AB = CD");
    lbox_SetSel(win_GetCtlHandle(dlg, tasks::id_rel_templates), 4, true);
    test_PressId(dlg, 1);
  });
  ASSERT_TRUE(tasks::get_relation(109, 29, "printgiven"));
  ASSERT_TRUE(tasks::pick_list());
  EXPECT_EQ(helpline(), text("a", 2110));
  EXPECT_TRUE(tasks::taskgiven_facts().given.empty());
  tasks::resetall();
  // Going back into the field drops the chosen template: OK reads the text.
  test_PushModalHook([](Win dlg) {
    Win edit = win_GetCtlHandle(dlg, tasks::id_rel_text);
    Win lb = win_GetCtlHandle(dlg, tasks::id_rel_templates);
    lbox_SetSel(lb, 4, true);
    win_SetFocus(lb);
    win_SetFocus(edit);
    EXPECT_EQ(lbox_GetSelIndex(lb), -1);
    test_Type(dlg, "AB = CD");
    test_PressId(dlg, 1);
  });
  ASSERT_TRUE(tasks::get_relation(109, 29, "printgiven"));
  EXPECT_FALSE(tasks::pick_list());
  EXPECT_EQ(given_texts(), (std::vector<std::string>{"AB = CD"}));
}

TEST_F(Relations, TemplateWithoutAFigureIsANote) {
  change_DrawWin(winname::drawing, winname::task_figure);
  pick_template(0);
  press("OK");
  ASSERT_TRUE(tasks::get_relation(109, 29, "printgiven"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(std::find(shown[0].begin(), shown[0].end(), text("n", 6191)), shown[0].end());
  EXPECT_FALSE(tasks::pick_list());
}

TEST_F(Relations, TaskFigureClickWhileSelectedOnlyClearsTheSelection) {
  square();
  facts().session.selected.add({"A"});
  win_SendEvent(aufgabe, ev::mousedown(50, 50));
  EXPECT_TRUE(facts().session.selected.empty());
  EXPECT_EQ(facts().session.draw_window.get()->win, winname::task_figure);
}

}  // namespace

namespace {

class TaskGivens : public Relations {
 protected:
  // The task FILE (a fixture, or one of the sample course) loaded through menu 2012.
  void load(const std::string& file) {
    const fs::path from = fs::exists(root / "TASKS" / file) ? root / "TASKS" / file : fs::path(TARVEK_DATA) / "tasks" / file;
    choose_file(from.string());
    win_SendEvent(task, ev::menu(2012));
  }
  // TEXT typed into the relation dialog of the givens window; a refusal is
  // answered with OK and the dialog then cancelled. The boxes are recorded.
  void enter(const std::string& text) {
    test_PushModalHook([this, text](Win dlg) {
      test_SetModalHook([this](Win box) {
        shown.push_back(test_Texts(box));
        test_PressText(box, "OK");
      });
      test_Type(dlg, text);
      test_PressId(dlg, 1);
      test_ClearModalHooks();
      if (win_IsValid(dlg)) {
        stayed_open = true;
        test_PressId(dlg, 2);
      }
    });
    win_SendEvent(konfiguration, ev::control(tasks::id_enter));
  }
};

// A given is one of the forms a task holds, on points of the task figure, with
// a value of its kind, and true on the figure; any other relation is refused
// with a box that says why, and the list stays as it was.
TEST_F(TaskGivens, AGivenThatTheTaskFigureDoesNotShowIsRefused) {
  load("EQUILAT.KON");
  const std::vector<std::string> before = given_texts();
  ASSERT_EQ(before.size(), 3u);
  auto why = [](int nr, const char* text, const char* point = nullptr) {
    std::vector<Term> objects = {so::n(text)};
    if (point) objects.push_back(so::n(point));
    return message_text("n", nr, objects).value_or("<missing>");
  };
  struct Case {
    const char* typed;
    int box;
    const char* point;
  };
  const Case refused[] = {
      {"<BAC = 90", 6207, nullptr},          {"AB = 7", 6207, nullptr},   {"<BAC = 200", 6206, nullptr},
      {"<ABC = 360", 6206, nullptr},         {"<ABC = 0", 6206, nullptr}, {"AA = BC", 6204, "A"},
      {"<ABA = <ABC", 6204, "A"},            {"XY = ZW", 6203, "X"},      {"AB par XC", 6203, "X"},
      {"<ABC = A", 6205, nullptr},           {"<ABC = circle(A,B)", 6205, nullptr},
      {"AB", 6202, nullptr},                 {"<ABC", 6202, nullptr},     {"nil", 6202, nullptr},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.typed);
    shown.clear();
    stayed_open = false;
    enter(c.typed);
    EXPECT_TRUE(stayed_open);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(std::find(shown[0].begin(), shown[0].end(), why(c.box, c.typed, c.point)), shown[0].end())
        << testing::PrintToString(shown[0]);
    EXPECT_EQ(given_texts(), before);
    EXPECT_EQ(list_lines(), before);
  }
  // Pointed at, with the value asked after the points: a root is no length.
  struct Pointed {
    int template_index;
    std::vector<std::pair<int, int>> clicks;
    const char* value;
    int box;
    const char* text;
  };
  const Pointed pointed[] = {
      {5, {{50, 200}, {115, 87}}, "sqrt(25)", 6205, "AC = sqrt(25)"},
      {6, {{180, 200}, {50, 200}, {115, 87}}, "90", 6207, "<BAC = 90"},
  };
  for (const Pointed& c : pointed) {
    SCOPED_TRACE(c.text);
    shown.clear();
    pick_template(c.template_index);
    win_SendEvent(konfiguration, ev::control(tasks::id_enter));
    answer(c.value);
    ok_box();
    for (auto [x, y] : c.clicks) click(x, y);
    EXPECT_FALSE(tasks::pick_list());
    ASSERT_EQ(shown.size(), 2u);  // the value, then the refusal
    EXPECT_NE(std::find(shown[1].begin(), shown[1].end(), why(c.box, c.text)), shown[1].end())
        << testing::PrintToString(shown[1]);
    EXPECT_EQ(given_texts(), before);
    EXPECT_FALSE(tasks::relation_action());
  }
  for (const char* typed : {"<BAC = 60", "AB = BC", "<BAC = sqrt(3600)", "<ACB = <CBA"}) {
    SCOPED_TRACE(typed);
    shown.clear();
    stayed_open = false;
    enter(typed);
    EXPECT_FALSE(stayed_open);
    EXPECT_TRUE(shown.empty());
    ASSERT_FALSE(given_texts().empty());
    EXPECT_EQ(given_texts().back(), typed);
  }
  // A point under a name the program made is a point of the figure too.
  facts().picture.obj.add({"C1", so::punkt(), ao::p(115, 87.416697508)});
  EXPECT_TRUE(tasks::given_admissible(so::kgr(S("A", "C1"), S("A", "B")), "AC1 = AB"));
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

// Every given of the sample course and of the fixture tasks is taken again
// when it is entered once more on its own figure, in its own order.
TEST_F(TaskGivens, TheGivensOfTheTasksAreTakenAgain) {
  fs::copy_file(fs::path(TARVEK_FIXTURES) / "tasks" / "SQUAREM.BEW", root / "TASKS" / "SQUAREM.BEW");
  std::vector<std::string> files = {"T1.KON", "P1.BEW", "SQUAREM.BEW"};
  for (const auto& e : fs::directory_iterator(fs::path(TARVEK_DATA) / "tasks")) {
    const std::string ext = e.path().extension().string();
    if (ext == ".KON" || ext == ".BEW") files.push_back(e.path().filename().string());
  }
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    load(file);
    ASSERT_TRUE(facts().picture.aufg.get() || !facts().picture.obj.empty());
    const auto givens = tasks::taskgiven_facts().given;
    ASSERT_FALSE(givens.empty());
    change_DrawWin(winname::drawing, winname::task_figure);
    tasks::taskgiven_facts().given.clear();
    shown.clear();
    for (const auto& g : givens) {
      EXPECT_TRUE(tasks::given_admissible(g.rel, g.text)) << g.text;
      tasks::taskgiven_facts().given.add(g);
    }
    EXPECT_TRUE(shown.empty()) << testing::PrintToString(shown);
  }
}

}  // namespace
