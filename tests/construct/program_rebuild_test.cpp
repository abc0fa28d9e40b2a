// The program window's edits as the user makes them in the free construction:
// a rebuild that cannot be carried out leaves the construction as it was, a
// rebuild keeps the objects' settings and the scale, every value follows the
// scale of a unit of length, and every refused typed line is ended and said
// why.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kernel/message.h"
#include "kernel/termtext.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "platform/toolbar.h"
#include "program_stage.h"
#include "workspace/objcmd.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFreePoint = 801, kSaveAs = 1014, kLoad = 1012, kNewPicture = 168, kRename = 1023;

class ProgramEdits : public AppStage {
 protected:
  void TearDown() override {
    test_SetCommonDialogHook({});
    AppStage::TearDown();
  }
  std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path user(const std::string& file) { return root / "USER" / file; }
  // The file dialog answers FILE in the working folder.
  void file_dialog(const std::string& file) {
    test_SetCommonDialogHook([this, file](const CommonRequest&) -> std::optional<CommonAnswer> {
      return CommonAnswer{user(file).string(), 0, 0, {}};
    });
  }
  void point_at(int x, int y) {
    command(kFreePoint);
    click(x, y);
  }
  void open_program() {
    if (!window(winname::program)) command(163);
    ASSERT_TRUE(window(winname::program));
  }
  // Every box from now on is closed with OK (or Yes), its texts kept.
  void boxes_ok() {
    test_SetModalHook([this](Win dlg) {
      shown.push_back(test_Texts(dlg));
      test_PressText(dlg, test_FindCtl(dlg, "Yes") ? "Yes" : "OK");
    });
  }
  bool box_said(int nr, const std::vector<Term>& objects = {}) {
    const std::string text = message_text("n", nr, objects).value_or("<missing>");
    for (const auto& texts : shown)
      for (const auto& t : texts)
        if (t == text) return true;
    return false;
  }
  std::string helpline() { return test_ToolbarText(task, 179); }
  std::string helpline_text(int nr, const std::vector<Term>& objects) {
    return message_text("a", nr, objects).value_or("<missing>");
  }
  // The program window's text replaced by TEXT, then Enter.
  void edit_program(const std::string& text) {
    Win prog = window(winname::program);
    ASSERT_TRUE(prog);
    edit_SetText(prog, text);
    edit_FileEnd(prog);
    test_Key(prog, k_enter);
  }
  std::string selected_text() {
    Win prog = window(winname::program);
    return prog ? edit_GetSelectedText(prog) : std::string();
  }
  static std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }
  // The figure of the worked example: A, B, C, a line, a circle with a pen
  // of its own, a midpoint, a hidden perpendicular and a note.
  void figure() {
    point_at(200, 300);
    point_at(400, 300);
    point_at(300, 150);
    open_program();
    for (const char* line : {"a = line(A,B)", "k = circle(A,C)", "M = midpoint(A,B)", "h = perp(C,a)"})
      type_line(line);
    ASSERT_EQ(names(), (std::vector<std::string>{"A", "B", "C", "a", "k", "M", "h"}));
    facts().picture.hidden.add({"h"});
    facts().picture.objpen.add({"k", Pen{3, 0, 4}});
    facts().picture.objpntshape.add({"M", "cross"});
    facts().picture.note.set({"my note"});
  }
  void save_as(const std::string& file) {
    file_dialog(file);
    command(kSaveAs);
    test_SetCommonDialogHook({});
    ASSERT_TRUE(fs::exists(user(file)));
  }
  void load(const std::string& file) {
    file_dialog(file);
    command(kLoad);
    test_SetCommonDialogHook({});
    zeichnung = window(winname::drawing);
  }
  void f2() { win_SendEvent(zeichnung, ev::chr(k_f2)); }
  // A value as a file holds it: its numbers to the digits written.
  static bool near(const Term& a, const Term& b) {
    if (a.is_real() && b.is_real()) {
      const double x = a.as_real(), y = b.as_real();
      return std::fabs(x - y) <= 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
    }
    if (a.is_int() || a.is_string() || b.is_int() || b.is_string()) return a == b;
    if (a.type() != b.type() || a.arity() != b.arity()) return false;
    if (a.is_compound() && a.functor() != b.functor()) return false;
    for (std::size_t i = 0; i < a.arity(); ++i)
      if (!near(a[i], b[i])) return false;
    return true;
  }
  // The names of the objects whose values differ from their definitions
  // evaluated afresh under the scale now in force.
  std::vector<std::string> stale() {
    std::vector<std::string> out;
    for (const fact::obj& o : facts().picture.obj.all()) {
      if (o.def.is(at::punkt, 0) || o.def.is(at::zahl, 0)) continue;
      std::optional<Term> fresh = transform(o.def);
      if (!fresh || !near(*fresh, o.val)) out.push_back(o.name);
    }
    return out;
  }
};

// A faulty line of an edited program, by each way it comes about, leaves the
// construction, its settings and its file as they were: F2 writes the same
// bytes, and a new picture afterwards loses nothing that was not saved.
TEST_F(ProgramEdits, AFaultyLineOfAnEditLeavesTheConstructionAsItWas) {
  boxes_ok();
  figure();
  save_as("ONE.PCT");
  load("ONE.PCT");
  open_program();
  // Each redraw places the labels anew; F2 writes them as they stand.
  f2();
  const std::string saved = bytes(user("ONE.PCT"));
  const std::vector<std::string> before = names();

  // 1. A mistyped word.
  const std::string listing = program_text();
  edit_program(replaced(listing, "circle(A,C)", "cirlce(A,C)"));
  EXPECT_EQ(names(), before);
  EXPECT_EQ(selected_text(), "k = cirlce(A,C)");
  EXPECT_EQ(helpline(), helpline_text(1120, {so::n("k = cirlce(A,C)")}));
  EXPECT_TRUE(facts().picture.hidden.any([](const fact::hidden& h) { return h.name == "h"; }));
  EXPECT_EQ(stale(), std::vector<std::string>{});
  f2();
  EXPECT_EQ(bytes(user("ONE.PCT")), saved);

  // 2. The call of a procedure that is gone.
  edit_program(listing + "X = gone(A,B,C)\n");
  EXPECT_EQ(names(), before);
  edit_program(replaced(listing + "X = gone(A,B,C)\n", "M = midpoint(A,B)", "M = midpoint(B,A)"));
  EXPECT_EQ(names(), before);
  EXPECT_EQ(obj("M")->def, so::mp(so::n("A"), so::n("B")));
  f2();
  EXPECT_EQ(bytes(user("ONE.PCT")), saved);

  // 3. A unit of no length among the edited lines.
  edit_program(replaced(listing + "e = unit(A,B,0)\n", "M = midpoint(A,B)", "M = midpoint(B,A)"));
  EXPECT_EQ(names(), before);
  EXPECT_EQ(selected_text(), "e = unit(A,B,0)");
  f2();
  EXPECT_EQ(bytes(user("ONE.PCT")), saved);
  command(kNewPicture);
  EXPECT_EQ(bytes(user("ONE.PCT")), saved);
}

// A point cannot be renamed to a name its own line would refuse; a stored
// picture that holds such a name still loads, and a rebuild marks its line
// without loss.
TEST_F(ProgramEdits, ARenameRefusesANameItsLineWouldRefuse) {
  boxes_ok();
  point_at(200, 300);
  point_at(400, 300);
  open_program();
  type_line("g = line(A,B)");
  facts().session.selected.add({"B"});
  int asked = 0;
  test_SetModalHook([&](Win dlg) {
    shown.push_back(test_Texts(dlg));
    if (test_FindCtl(dlg, "Cancel") && ++asked <= 2) {
      test_Type(dlg, asked == 1 ? "b" : "D");
      test_PressText(dlg, "OK");
      return;
    }
    test_PressText(dlg, "OK");
  });
  command(kRename);
  EXPECT_TRUE(box_said(1105, {so::n("b")}));
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "D", "g"}));
  boxes_ok();

  // A picture written with the small name, as an older program let it.
  substname_obj("D", "b");
  substname_kschr("D", "b");
  save_as("LOW.PCT");
  load("LOW.PCT");
  ASSERT_TRUE(obj("b"));
  open_program();
  f2();  // the labels as the redraw placed them
  const std::string saved = bytes(user("LOW.PCT"));
  edit_program(program_text() + "c = circle(A,b)\nM = midpoint(A,b)\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "b", "g"}));
  EXPECT_EQ(selected_text(), "b = point");
  f2();
  EXPECT_EQ(bytes(user("LOW.PCT")), saved);
}

// A right edit rebuilds the construction and keeps, for every name that
// remains, its settings, and the note and the scale, which F2 writes.
TEST_F(ProgramEdits, ARebuildKeepsTheSettingsAndTheScale) {
  boxes_ok();
  figure();
  win_SendEvent(zeichnung, ev::chr(k_end));  // a zoom: the scale changes
  const double scale = facts().picture.streckfaktor.get()->f;
  ASSERT_NE(scale, 26.0);
  facts().picture.tpos.add({"C", 0, 0, 5, 5});
  std::vector<std::pair<int, int>> places;
  for (const char* p : {"A", "B", "C"}) {
    double x = 0, y = 0;
    ASSERT_TRUE(ao::match_p(obj(p)->val, x, y));
    places.emplace_back(static_cast<int>(x), static_cast<int>(y));
  }
  open_program();
  type_line("d = length(A,B)");
  double d = 0;
  ASSERT_TRUE(ao::match_r(obj("d")->val, d));
  edit_program(replaced(program_text(), "M = midpoint(A,B)", "M = midpoint(B,A)"));
  for (auto [x, y] : places) click(x, y);  // the replay places the points where they stand
  EXPECT_TRUE(box_said(1206));
  EXPECT_EQ(obj("M")->def, so::mp(so::n("B"), so::n("A")));
  EXPECT_TRUE(facts().picture.hidden.any([](const fact::hidden& h) { return h.name == "h"; }));
  const fact::objpen* pen = facts().picture.objpen.find([](const fact::objpen& p) { return p.name == "k"; });
  ASSERT_TRUE(pen);
  EXPECT_EQ(pen->pen, (Pen{3, 0, 4}));
  EXPECT_TRUE(facts().picture.objpntshape.any([](const fact::objpntshape& s) { return s.name == "M"; }));
  EXPECT_TRUE(facts().picture.tpos.any([](const fact::tpos& t) { return t.name == "C" && t.c == 5; }));
  ASSERT_TRUE(facts().picture.note.get());
  EXPECT_EQ(facts().picture.note.get()->text, "my note");
  ASSERT_TRUE(facts().picture.streckfaktor.get());
  EXPECT_EQ(facts().picture.streckfaktor.get()->f, scale);
  double d_after = 0;
  ASSERT_TRUE(ao::match_r(obj("d")->val, d_after));
  EXPECT_EQ(d_after, d);
  EXPECT_TRUE(stale().empty());
  save_as("TWO.PCT");
  const std::string written = bytes(user("TWO.PCT"));
  EXPECT_NE(written.find("hidden(\"h\")"), std::string::npos) << written;
  EXPECT_NE(written.find("streckfaktor("), std::string::npos) << written;
  EXPECT_NE(written.find("my note"), std::string::npos) << written;
}

// Every value equals its definition under the scale in force: after the unit
// is made, after each drag and after a load; with the unit typed first too.
TEST_F(ProgramEdits, EveryValueFollowsTheUnitOfLength) {
  boxes_ok();
  for (bool unit_first : {false, true}) {
    SCOPED_TRACE(unit_first ? "the unit first" : "the unit last");
    if (unit_first) {
      TearDown();
      SetUp();
      boxes_ok();
    }
    point_at(200, 300);
    point_at(400, 300);
    point_at(300, 150);
    open_program();
    answer("3");
    type_line("n = number");
    if (unit_first) type_line("unit(A,B,4)");
    for (const char* line : {"c = circle_r(C,n)", "r = ray(A,C)", "Q = along(r,n)", "d = length(A,C)"})
      type_line(line);
    if (!unit_first) type_line("unit(A,B,4)");
    ASSERT_EQ(facts().picture.obj.size(), 9u) << testing::PrintToString(names());
    EXPECT_EQ(facts().picture.streckfaktor.get()->f, 50.0);
    EXPECT_EQ(stale(), std::vector<std::string>{});
    double r = 0, x = 0, y = 0;
    ASSERT_TRUE(ao::match_k(obj("c")->val, x, y, r));
    EXPECT_EQ(r, 150.0);
    drag(400, 300, 420, 300);
    EXPECT_EQ(stale(), std::vector<std::string>{});
    drag(420, 300, 440, 320);
    EXPECT_EQ(stale(), std::vector<std::string>{});
    save_as("UNIT.PCT");
    load("UNIT.PCT");
    EXPECT_EQ(stale(), std::vector<std::string>{});
    // A file whose circle holds its radius under the scale of before is
    // worked out again as it is loaded.
    std::string stored = bytes(user("UNIT.PCT"));
    const std::string circle = "obj(\"c\",kr(n(\"C\"),n(\"n\")),k(p(300,150),";
    const std::size_t at = stored.find(circle);
    ASSERT_NE(at, std::string::npos) << stored;
    const std::size_t radius = at + circle.size();
    stored.replace(radius, stored.find(')', radius) - radius, "78");
    std::ofstream(user("UNIT.PCT"), std::ios::binary) << stored;
    load("UNIT.PCT");
    EXPECT_EQ(stale(), std::vector<std::string>{});
  }
}

// Every refused typed line is ended, so the next line goes on its own, and
// marked; where no box says why, the help line does.
TEST_F(ProgramEdits, ARefusedTypedLineIsEndedAndSaysWhy) {
  boxes_ok();
  point_at(200, 300);
  point_at(400, 300);
  open_program();
  struct Case {
    const char* line;
    int box;  // 0: said in the help line
  };
  const Case cases[] = {
      {"k = circle_r(A,-5)", 0}, {"k = circle_r(A,0)", 0}, {"x = sqrt(-1)", 0},   {"k = arc(A,B,0)", 0},
      {"M = midpoint(A,A)", 0},  {"M = midpoint(A,B", 0},  {"unit(A,B,0)", 1115}, {"B = point", 1104},
      {"M = mp(A,B)", 1113},
  };
  int built = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    shown.clear();
    const std::size_t steps = facts().picture.kschr.size();
    type_line(c.line);
    EXPECT_EQ(facts().picture.kschr.size(), steps);
    EXPECT_EQ(selected_text(), c.line);
    if (c.box) {
      EXPECT_TRUE(box_said(c.box, c.box == 1104 ? std::vector<Term>{so::n("B")}
                                   : c.box == 1113 ? std::vector<Term>{so::n("mp")}
                                                   : std::vector<Term>{}));
    } else {
      EXPECT_TRUE(shown.empty()) << testing::PrintToString(shown);
      EXPECT_EQ(helpline(), helpline_text(1121, {so::n(c.line)}));
    }
    // The next line is built on a line of its own.
    const std::string next = "l" + std::to_string(++built) + " = line(A,B)";
    type_line(next);
    EXPECT_EQ(facts().picture.kschr.all().back().line, next);
  }
}

// A number the kernel cannot use is refused with a message that says so.
TEST_F(ProgramEdits, ANumberTooLargeIsSaidToBeSo) {
  boxes_ok();
  point_at(200, 300);
  open_program();
  type_line("k = circle_r(A,1e307)");
  EXPECT_FALSE(obj("k"));
  EXPECT_TRUE(box_said(1116, {so::z(1e307)})) << testing::PrintToString(shown);
  EXPECT_EQ(selected_text(), "k = circle_r(A,1e307)");
  EXPECT_FALSE(box_said(1111, {so::n("k")}));
}

}  // namespace
