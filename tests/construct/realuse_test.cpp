// The program used as a student uses it: constructing by pointing and by typed
// lines with the program window open, dragging, and the commands around them.
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "kernel/winnames.h"
#include "program_stage.h"

namespace {

class RealUse : public AppStage {};

// Menu ids of the construction menus: the menu's id plus the item's position.
constexpr int kFreePoint = 801, kFreeNumber = 501;

TEST_F(RealUse, AFreeNumberWithTheProgramWindowOpen) {
  command(163);  // the program window
  ASSERT_TRUE(window(winname::program));
  answer("3");
  command(kFreeNumber);
  ASSERT_TRUE(obj("a"));
  EXPECT_EQ(program_text(), "a = 3\n");
  // The window still takes typed lines.
  type_line("b = a + 1");
  EXPECT_TRUE(obj("b"));
}

}  // namespace

namespace {

constexpr int kSegment = 602, kReplay = 173;

// The replay places the base objects by clicks one after the other and gives
// the drawing window its own handler back at the end.
TEST_F(RealUse, ReplayPlacesEveryBasePointAndGivesTheWindowBack) {
  command(kSegment);
  click(100, 100);
  click(300, 100);
  ASSERT_EQ(names(), (std::vector<std::string>{"A", "B", "1"}));
  command(kReplay);
  click(100, 200);
  click(200, 250);
  double x = 0, y = 0;
  ASSERT_TRUE(ao::match_p(obj("B")->val, x, y));
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 250);
  std::vector<double> c;
  ASSERT_TRUE(ao::match_polya(obj("1")->val, c));
  EXPECT_EQ(c, (std::vector<double>{100, 200, 200, 250}));
  // The window is the drawing window again: Shift selects.
  click(100, 200, mod_shift);
  EXPECT_TRUE(facts().session.selected.any([](const fact::selected& s) { return s.name == "A"; }));
}

}  // namespace

namespace {

// A typed line that cannot run stays in the program window as typed; the next
// step made by pointing gets a line of its own instead of being glued onto it.
TEST_F(RealUse, AStepAfterAFailedTypedLineGoesOnALineOfItsOwn) {
  command(163);
  ok_box();  // foo is no word of the command language
  type_line("X = foo(P)");
  EXPECT_FALSE(obj("X"));
  EXPECT_EQ(shown.size(), 1u);
  command(kFreePoint);
  click(200, 200);
  ASSERT_TRUE(obj("A"));
  EXPECT_EQ(program_text(), "X = foo(P)\nA = point\n");
}

}  // namespace

namespace {

// A quick drag whose first move already lies beyond the hit distance still
// takes the point that was pressed.
TEST_F(RealUse, AQuickDragTakesThePressedPoint) {
  command(kFreePoint);
  click(300, 300);
  drag(300, 300, 340, 320);
  double x = 0, y = 0;
  ASSERT_TRUE(ao::match_p(obj("A")->val, x, y));
  EXPECT_EQ(x, 340);
  EXPECT_EQ(y, 320);
}

}  // namespace

namespace {

// Ctrl+Z in the program window undoes what the user typed, never the text the
// program wrote there: the listing stays, and the next Enter keeps the figure.
TEST_F(RealUse, UndoInTheProgramWindowKeepsTheProgramsOwnText) {
  command(163);
  answer("3");
  command(kFreeNumber);
  type_line("b = a + 1");
  ASSERT_TRUE(obj("b"));
  Win prog = window(winname::program);
  for (int i = 0; i < 3; ++i) test_Key(prog, 26);  // Ctrl+Z
  EXPECT_EQ(program_text(), "a = 3\nb = a + 1\n");
  command(kFreePoint);  // a step by pointing adds its line
  click(200, 200);
  const std::string listing = program_text();
  EXPECT_EQ(listing, "a = 3\nb = a + 1\nA = point\n");
  for (int i = 0; i < 3; ++i) test_Key(prog, 26);
  EXPECT_EQ(program_text(), listing);
  test_Key(prog, k_enter);
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "A"}));
  EXPECT_EQ(program_text(), listing);
  // The user's own typing is still undone.
  edit_FileEnd(prog);
  test_Type(prog, "c = b");
  test_Key(prog, 26);
  EXPECT_EQ(program_text(), listing);
}

}  // namespace

namespace {

// A typed line whose number is asked for: the number's line comes before the
// object's, and the window's text ends with the object's line, without an
// empty line below it; also when the line then waits for a click.
TEST_F(RealUse, ATypedLineWithANumberQuestionEndsTheListingCleanly) {
  command(kFreePoint);
  click(200, 200);
  command(163);
  answer("4");
  type_line("k = circle_r(A, q)");
  ASSERT_TRUE(obj("k"));
  EXPECT_EQ(program_text(), "A = point\nq = number\nk = circle_r(A,q)\n");
  answer("5");
  type_line("m = circle_r(B, t)");
  click(300, 300);
  ASSERT_TRUE(obj("m"));
  EXPECT_EQ(program_text(), "A = point\nq = number\nk = circle_r(A,q)\nB = point\nt = number\nm = circle_r(B,t)\n");
  type_line("s = q + t");
  EXPECT_EQ(program_text(), "A = point\nq = number\nk = circle_r(A,q)\nB = point\nt = number\nm = circle_r(B,t)\ns = q + t\n");
}

}  // namespace

namespace {

constexpr int kExpertMode = 1082, kOptions = 1068;

class ForgettingWork : public AppStage {
 protected:
  std::string mode() { return facts().config.sys.get() ? facts().config.sys.get()->mode : std::string(); }
  // The question before the construction is forgotten, answered with BUTTON;
  // a yes leads to the save dialog, answered with FILE (empty: cancelled).
  void question(const std::string& button, const std::string& file = "") {
    test_PushModalHook([this, button](Win dlg) {
      shown.push_back(test_Texts(dlg));
      test_PressText(dlg, button);
    });
    test_SetCommonDialogHook([this, file](const CommonRequest&) -> std::optional<CommonAnswer> {
      ++save_dialogs;
      if (file.empty()) return std::nullopt;
      return CommonAnswer{(root / "USER" / file).string(), 0, 0, {}};
    });
  }
  bool asked_to_save() {
    for (const auto& texts : shown)
      for (const auto& t : texts)
        if (t.find("is about to be replaced") != std::string::npos) return true;
    return false;
  }
  // A fresh start: nothing shown, nothing saved yet in this program's life.
  void restart() {
    TearDown();
    SetUp();
    shown.clear();
    save_dialogs = 0;
    mark_construction_saved();
  }
  void TearDown() override {
    test_SetCommonDialogHook({});
    AppStage::TearDown();
  }
  int save_dialogs = 0;
};

// A change of mode asks before it forgets a construction with unsaved steps:
// no forgets it, yes saves it first, and a cancelled save keeps the
// construction, the mode and its windows as they were.
TEST_F(ForgettingWork, AChangeOfModeAsksFirst) {
  struct Case {
    const char* button;
    const char* file;
    bool changes;
  } cases[] = {{"No", "", true}, {"Yes", "TRI", true}, {"Yes", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.file);
    restart();
    command(kFreePoint);
    click(200, 200);
    ASSERT_TRUE(obj("A"));
    question(c.button, c.file);
    command(kExpertMode);
    EXPECT_TRUE(asked_to_save());
    EXPECT_EQ(mode(), c.changes ? "zivexpert" : "tarvek");
    EXPECT_EQ(obj("A") == nullptr, c.changes);
    EXPECT_EQ(save_dialogs, std::string(c.button) == "Yes" ? 1 : 0);
    EXPECT_EQ(std::filesystem::exists(root / "USER" / "TRI.PCT"), std::string(c.file) == "TRI");
    if (!c.changes) {
      EXPECT_EQ(window(winname::drawing), zeichnung);
      click(300, 300);  // the drawing window still works as before
      command(kFreePoint);
      click(300, 300);
      EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
    }
  }
  // Saved work is forgotten without a question, as an empty picture is.
  restart();
  command(kExpertMode);
  EXPECT_EQ(mode(), "zivexpert");
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

// The file of a forgotten construction is not the current file of the next
// mode: saving new work there asks for a name and leaves the old file alone.
TEST_F(ForgettingWork, TheNextModeSavesNothingOverTheOldFile) {
  namespace fs = std::filesystem;
  restart();
  command(kFreePoint);
  click(200, 200);
  command(kFreePoint);
  click(300, 300);
  question("Yes", "TRI");
  command(kExpertMode);
  ASSERT_TRUE(fs::exists(root / "USER" / "TRI.PCT"));
  const auto saved = fs::file_size(root / "USER" / "TRI.PCT");
  command(1081);  // back to the free construction: nothing to ask
  zeichnung = window(winname::drawing);
  command(kFreePoint);
  click(250, 250);
  ASSERT_EQ(names(), std::vector<std::string>{"A"});
  save_dialogs = 0;
  question("Yes");  // only the save dialog is answered: cancelled
  test_ClearModalHooks();
  command(1013);  // save
  EXPECT_EQ(save_dialogs, 1);
  EXPECT_EQ(fs::file_size(root / "USER" / "TRI.PCT"), saved);
}

// A change of language in the options dialog asks the same before the mode
// restarts in the new language; a cancelled save keeps the language too.
TEST_F(ForgettingWork, AChangeOfLanguageAsksFirst) {
  namespace fs = std::filesystem;
  for (bool save_cancelled : {true, false}) {
    SCOPED_TRACE(save_cancelled);
    restart();
    fs::create_directories(root / "EXE" / "LANGDE");
    fs::copy_file(fs::path(TARVEK_DATA) / "LANGDE" / "TARVEK.MES", root / "EXE" / "LANGDE" / "TARVEK.MES");
    command(kFreePoint);
    click(200, 200);
    ASSERT_TRUE(obj("A"));
    test_PushModalHook([](Win dlg) {
      Win box = win_GetCtlHandle(dlg, 224);
      for (int i = 0; i < lbox_CountAll(box); ++i)
        if (lbox_GetItem(box, i) == "Deutsch") lbox_SetSel(box, i, true);  // the language by its name
      test_PressId(dlg, 1);
    });
    if (save_cancelled) question("Yes");
    else question("No");
    command(kOptions);
    EXPECT_TRUE(asked_to_save());
    const auto* lang = facts().config.lboxedit.find([](const fact::lboxedit& l) { return l.name == "lang"; });
    ASSERT_TRUE(lang);
    EXPECT_EQ(lang->value, save_cancelled ? "US" : "DE");
    EXPECT_EQ(obj("A") != nullptr, save_cancelled);
    EXPECT_TRUE(test_UnansweredDialogs().empty());
  }
}

}  // namespace

namespace {

// The program window opens wide enough for its longest line, so that nothing
// is cut, but no wider than the drawing window.
TEST_F(RealUse, TheProgramWindowOpensWideEnoughForItsLongestLine) {
  answer("3");
  command(kFreeNumber);
  command(163);
  type_line("length = a + a + a + a + a + a + a + a + a + a");
  ASSERT_TRUE(obj("length"));
  auto reopen = [this] {
    command(163);
    command(163);
    vpi_ProcessEvents();
    QPlainTextEdit* editor = nullptr;
    for (QWidget* w : QApplication::allWidgets())
      if (auto* p = qobject_cast<QPlainTextEdit*>(w); p && p->isVisible()) editor = p;
    return editor;
  };
  QPlainTextEdit* editor = reopen();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->horizontalScrollBar()->maximum(), 0) << "a line is cut";
  const Rct room = win_GetClientRect(zeichnung);
  Rct outer = win_GetOuterRect(window(winname::program));
  EXPECT_GT(outer.right - outer.left, 153);
  EXPECT_LE(outer.right, room.right);
  // A line longer than the drawing window is wide: as wide as it allows.
  std::string sum = "b = a";
  for (int i = 0; i < 80; ++i) sum += " + a";
  type_line(sum);
  ASSERT_TRUE(obj("b"));
  ASSERT_TRUE(reopen());
  outer = win_GetOuterRect(window(winname::program));
  EXPECT_EQ(outer.right, room.right);
}

}  // namespace
namespace {

// A circle about a centre with a radius whose question is answered with a new
// name and then its value makes the number and the circle, each with its
// step: with the program window open or closed, with quick mode on or off
// (the centre an existing point), and in the expert mode.
TEST_F(RealUse, ACircleWhoseRadiusIsANewlyNamedNumber) {
  struct Case {
    int mode;  // menu command of the mode, 0: the free construction as started
    bool quick, program_window;
  } cases[] = {{0, true, false}, {0, true, true}, {0, false, true}, {1082, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << " quick " << c.quick << " program " << c.program_window);
    TearDown();
    SetUp();
    if (c.mode) command(c.mode);
    zeichnung = window(winname::drawing);
    ASSERT_TRUE(shell::call(shell::hooks().runFig, "punkt"));
    click(200, 200);
    ASSERT_TRUE(obj("A"));
    if (c.program_window) command(163);
    if (c.quick) facts().session.quickmodus.raise();
    else facts().session.quickmodus.lower();
    answer("q");
    answer("4");
    ASSERT_TRUE(shell::call(shell::hooks().runFig, "kr"));
    click(200, 200);
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "q", "a"}));
    ASSERT_TRUE(obj("a"));
    EXPECT_EQ(obj("a")->def, so::kr(so::n("A"), so::n("q")));
    EXPECT_EQ(obj("q")->val, ao::r(4));
    std::vector<std::string> steps;
    for (const auto& k : facts().picture.kschr) steps.push_back(k.line);
    EXPECT_EQ(steps, (std::vector<std::string>{"A = point", "q = number", "a = circle_r(A,q)"}));
    if (c.program_window) {
      EXPECT_EQ(program_text(), "A = point\nq = number\na = circle_r(A,q)\n");
    }
    EXPECT_TRUE(test_UnansweredDialogs().empty());
  }
}

}  // namespace

namespace {

// A typed decimal number is shown with the decimal comma once the program
// window is filled again from the steps, here by taking the last step back.
// The next typed line is only added: the construction stays as it is, and a
// save while the new point waits for its click keeps every place.
TEST_F(RealUse, ATypedDecimalNumberAfterTheWindowIsFilledAgain) {
  test_SetModalHook([this](Win dlg) {
    shown.push_back(test_Texts(dlg));
    test_PressText(dlg, "OK");
  });
  command(163);
  type_line("A = point");
  click(150, 200);
  type_line("k = circle_r(A,5.5)");
  type_line("B = point");
  click(300, 300);
  ASSERT_EQ(names(), (std::vector<std::string>{"A", "k", "B"}));
  ASSERT_EQ(program_text(), "A = point\nk = circle_r(A,5.5)\nB = point\n");
  command(183);  // the last step taken back
  ASSERT_EQ(program_text(), "A = point\nk = circle_r(A, 5,5)\n");
  type_line("C = point");
  EXPECT_TRUE(shown.empty()) << shown.front().front();
  test_SetCommonDialogHook([this](const CommonRequest&) -> std::optional<CommonAnswer> {
    return CommonAnswer{(root / "USER" / "KC.PCT").string(), 0, 0, {}};
  });
  command(1014);  // save as
  test_SetCommonDialogHook({});
  PictureFacts saved;
  ASSERT_TRUE(consult_section(saved, root / "USER" / "KC.PCT").ok());
  std::vector<Term> values;
  for (const auto& o : saved.obj) values.push_back(o.val);
  EXPECT_EQ(values, (std::vector<Term>{ao::p(150, 200), ao::k(ao::p(150, 200), 5.5 * 26)}));
  click(250, 250);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "k", "C"}));
  EXPECT_EQ(obj("A")->val, ao::p(150, 200));
  EXPECT_EQ(obj("C")->val, ao::p(250, 250));
  EXPECT_EQ(program_text(), "A = point\nk = circle_r(A, 5,5)\nC = point\n");
}

}  // namespace

namespace {

// A program line stands for its step under the decimal comma it was typed or
// shown with: after the setting is switched in the options, an edit of
// another line rebuilds the construction with the untouched line meaning what
// it meant, and the replay places every point again.
TEST_F(RealUse, AnEditAfterTheDecimalCommaWasSwitchedKeepsTheUntouchedLines) {
  struct Case {
    bool comma;          // the setting the program is typed with
    const char* typed;   // the line of the circle
    bool filled_again;   // the window closed and opened again before the switch
    bool switched;       // the setting is switched before the edit
  };
  const Case cases[] = {
      {true, "k = circle_r(A,5.5)", true, true},    // shown as circle_r(A, 5,5)
      {true, "k = circle_r(A,5,5)", false, true},   // as typed
      {true, "k = circle_r(A,5,5)", true, true},
      {false, "k = circle_r(A,5.5)", true, true},   // the switch the other way
      {true, "k = circle_r(A,5.5)", true, false},   // no switch
      {false, "k = circle_r(A,5.5)", false, false},
  };
  constexpr int kOptions = 1068, kCommaBox = 228;
  const auto set_comma = [&](bool on) {
    test_PushModalHook([on](Win dlg) {
      win_Check(win_GetCtlHandle(dlg, kCommaBox), on);
      test_PressId(dlg, 1);
    });
    command(kOptions);
    const auto* c = facts().config.checkbstate.find([](const fact::checkbstate& f) { return f.name == "comma"; });
    ASSERT_TRUE(c);
    ASSERT_EQ(c->state, on ? 1 : 0);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.comma ? ", comma on" : ", comma off") +
                 (c.filled_again ? ", window filled again" : "") + (c.switched ? ", switched" : ""));
    TearDown();
    SetUp();
    shown.clear();
    test_SetModalHook([this](Win dlg) {
      shown.push_back(test_Texts(dlg));
      test_PressText(dlg, "OK");
    });
    if (!c.comma) set_comma(false);
    command(163);
    type_line("A = point");
    click(100, 200);
    type_line(c.typed);
    type_line("B = point");
    click(200, 200);
    ASSERT_EQ(names(), (std::vector<std::string>{"A", "k", "B"}));
    const Term circle = obj("k")->def;
    ASSERT_EQ(circle, so::kr(so::n("A"), so::z(5.5)));
    if (c.filled_again) {
      command(163);
      command(163);
    }
    if (c.switched) set_comma(!c.comma);
    type_line("C = point");
    click(300, 200);
    ASSERT_EQ(names(), (std::vector<std::string>{"A", "k", "B", "C"}));
    ASSERT_TRUE(shown.empty()) << shown.front().front();
    // The last line edited to D = point, and Enter.
    std::string text = program_text();
    const std::size_t at = text.rfind("C = point");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, 1, "D");
    Win prog = window(winname::program);
    edit_SetText(prog, text);
    edit_FileEnd(prog);
    test_Key(prog, k_enter);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown.front().front().find("built again from the program"), std::string::npos) << shown.front().front();
    EXPECT_EQ(edit_GetSelectedText(prog), "") << "no line is faulty";
    ASSERT_EQ(names(), (std::vector<std::string>{"A", "k", "B", "D"}));
    EXPECT_EQ(obj("k")->def, circle);
    // The replay places the points again.
    click(110, 210);
    click(210, 210);
    click(310, 210);
    double x = 0, y = 0;
    ASSERT_TRUE(ao::match_p(obj("D")->val, x, y));
    EXPECT_EQ(x, 310);
    EXPECT_EQ(y, 210);
    EXPECT_EQ(obj("k")->val, ao::k(ao::p(110, 210), 5.5 * 26));
    EXPECT_EQ(shown.size(), 1u);
  }
}

}  // namespace
