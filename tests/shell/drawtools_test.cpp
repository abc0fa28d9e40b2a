// The drawing-tool and colour commands, the picker they open and how a
// confirmed choice reaches the settings, the selected objects and the drawing.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/facts.h"
#include "common/term.h"
#include "kernel/winnames.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/testhooks.h"
#include "platform/toolbar.h"
#include "platform/window.h"
#include "shell/drawtools.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "shell/picker.h"
#include "shell/setup.h"
#include "shell/buttonbar.h"
#include "shell/ui.h"
#include "shell_fixture.h"

namespace {

using shell::DrawDates;

// Default settings, a task window and a drawing window registered under their
// names, the drawing window the current drawing context.
class DrawTools : public shell_test::ProgramTree {
 protected:
  void SetUp() override {
    ProgramTree::SetUp();
    shell::init_setup();
    shell::clear_pending();
    task = vpi_CreateTaskWin(wsf_titlebar | wsf_close | wsf_sizeborder, [](Win, const Event&) { return false; },
                             Term(), winname::task, "TARVEK");
    facts().window.w_handle.add({winname::task, task});
    drawing = win_Create(w_toplevel, Rct{0, 0, 400, 300}, winname::drawing, task, wsf_titlebar,
                         [](Win, const Event&) { return false; });
    facts().window.w_handle.add({winname::drawing, drawing});
    facts().session.draw_window.set({winname::drawing});
  }
  void TearDown() override {
    for (Win w : test_AllWindows())
      if (win_IsValid(w) && win_GetType(w) == w_toplevel) win_SetHandler(w, [](Win, const Event&) { return false; });
    if (win_IsValid(task)) win_Destroy(task);
    shell::clear_pending();
    ProgramTree::TearDown();
  }
  // The picker opened since the test began: the only document window besides the drawing.
  Win picker() {
    for (Win w : test_AllWindows())
      if (win_IsValid(w) && win_GetType(w) == w_toplevel && w != drawing) return w;
    return 0;
  }
  static void add_obj(const std::string& name, Term def, Term val) {
    facts().picture.obj.add({name, std::move(def), std::move(val)});
  }
  static void select(const std::string& name) { facts().session.selected.add({name}); }
  static std::vector<std::string> selection() {
    std::vector<std::string> v;
    for (const auto& s : facts().session.selected) v.push_back(s.name);
    return v;
  }
  // How many pixels of COLOUR the drawing shows in the box of radius R around (X, Y).
  int pixels_near(int x, int y, int r, int colour) {
    Image img = test_GrabImage(drawing);
    int n = 0;
    for (int yy = y - r; yy <= y + r; ++yy)
      for (int xx = x - r; xx <= x + r; ++xx)
        if (xx >= 0 && yy >= 0 && xx < img.width && yy < img.height && img.at(xx, yy) == colour) ++n;
    return n;
  }
  // Answers the next choice list by selecting ROW (-1: cancel).
  static void answer_list(int row) {
    test_PushModalHook([row](Win dlg) {
      if (row < 0) {
        test_PressId(dlg, 2);
        return;
      }
      for (const auto& c : test_Controls(dlg))
        if (c.kind == wc_lbox) lbox_SetSel(c.win, row, true);
      test_PressId(dlg, 1);
    });
  }

  Win task = 0, drawing = 0;
};

TEST_F(DrawTools, PickerCommandsRecordTheCurrentValueAndOpenThePicker) {
  struct Dates {  // DrawDates without its member initializers, which GCC 12 takes for unset in a table
    const char* window;
    std::int16_t width;
    int style, pattern, colour;
  };
  struct Case {
    std::function<bool()> command;
    std::string target, kind;
    Dates dates;
    std::string title;
  };
  const Case cases[] = {
      {[] { return shell::wincolor(winname::toolbar); }, "wincolor", "color", {winname::toolbar, 0, 0, 0, 0x808080}, "Farben"},
      {[] { return shell::textcolor(winname::help_line); }, "textcolor", "color", {winname::help_line, 0, 0, 0, 0}, "Farben"},
      {shell::setPenBasStyle, "penbas", "penstyle", {"", 2, 0, 0, 0x0000FF}, "BasisStyle"},
      {shell::setPenConColor, "pencon", "color", {"", 2, 0, 0, 0xFF0000}, "KonFarben"},
      {shell::setPenConStyle, "pencon", "penstyle", {"", 2, 0, 0, 0xFF0000}, "KonFarben"},
      {shell::setSysPatStyle, "sysbrush", "patstyle", {"", 0, 0, 1, 0}, "SysPatstyle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title + " " + c.target + " " + c.kind);
    ASSERT_TRUE(c.command());
    ASSERT_TRUE(shell::pending_task());
    EXPECT_EQ(shell::pending_task()->target, c.target);
    EXPECT_EQ(shell::pending_task()->kind, c.kind);
    EXPECT_EQ(shell::pending_dates(),
              (DrawDates{c.dates.window, c.dates.width, c.dates.style, c.dates.pattern, c.dates.colour}));
    Win p = picker();
    ASSERT_TRUE(p);
    EXPECT_EQ(win_GetText(p), c.title);  // the key itself: no language file is loaded
    win_Destroy(p);
  }
}

TEST_F(DrawTools, PerObjectCommandsTakeTheSelection) {
  // A dashed blue segment, then a polygon with its own fill.
  add_obj("s", so::s(so::n("A"), so::n("B")), ao::polya({0, 0, 10, 10}));
  add_obj("q", so::poly({so::n("A"), so::n("B"), so::n("C")}), ao::polya({0, 0, 10, 0, 10, 10}));
  facts().picture.objpen.add({"s", Pen{3, 1, 0xFF0000}});
  facts().picture.objbrush.add({"q", Brush{5, 0x00FF00}});
  select("s");
  select("q");

  ASSERT_TRUE(shell::setPenStyle());  // the pen row in black, the segment's own pen marked
  EXPECT_EQ(shell::pending_dates(), (DrawDates{"", 3, 1, 0, 0}));
  EXPECT_EQ(win_GetText(picker()), "Linien");
  win_Destroy(picker());

  ASSERT_TRUE(shell::setPatColor());  // the first selected polygon, by name
  EXPECT_EQ(shell::pending_task()->target, "brush");
  EXPECT_EQ(shell::pending_dates(), (DrawDates{"q", 0, 0, 5, 0x00FF00}));
  win_Destroy(picker());
  EXPECT_EQ(selection(), (std::vector<std::string>{"s", "q"}));  // opening the picker keeps the selection
}

TEST_F(DrawTools, CommandsThatFindNoValueOpenNothing) {
  // No colour of that window: the pending change keeps its task alone.
  EXPECT_FALSE(shell::wincolor("nowhere"));
  EXPECT_TRUE(shell::pending_task());
  EXPECT_FALSE(shell::pending_dates());
  EXPECT_FALSE(picker());
  // Nothing selected.
  EXPECT_FALSE(shell::setPenColor());
  EXPECT_EQ(shell::pending_task()->target, "pen");
  EXPECT_FALSE(picker());
  // No polygon selected: fails before it touches the pending change.
  ASSERT_TRUE(shell::setPenBasColor());
  win_Destroy(picker());
  add_obj("A", so::punkt(), ao::p(5, 5));
  select("A");
  EXPECT_FALSE(shell::setPatStyle());
  EXPECT_EQ(shell::pending_task()->target, "penbas");
  EXPECT_TRUE(shell::pending_dates());
  // No drawing window: the change is recorded, no picker opens.
  facts().window.w_handle.remove_all([](const fact::w_handle& h) { return h.name == winname::drawing; });
  EXPECT_FALSE(shell::setSysPatColor());
  EXPECT_EQ(shell::pending_task()->target, "sysbrush");
  EXPECT_TRUE(shell::pending_dates());
  EXPECT_FALSE(picker());
}

TEST_F(DrawTools, AClickedColourReachesTheDrawing) {
  add_obj("A", so::punkt(), ao::p(100, 100));
  ASSERT_TRUE(shell::setPenBasColor());
  Win p = picker();
  ASSERT_TRUE(p);
  win_SendEvent(p, ev::update());
  int w = shell::get_incr();
  ASSERT_GT(w, 0);
  Rct client = win_GetClientRect(p);
  // Green is the second swatch; only the horizontal position counts.
  test_Mouse(p, e_mousedown, Pnt{w + w / 2, client.bottom - 1});
  EXPECT_FALSE(win_IsValid(p));
  EXPECT_EQ(facts().config.pen_basobj.get()->pen, (Pen{2, 0, 0x00FF00}));
  EXPECT_FALSE(shell::pending_task());
  // The free point is drawn with the new pen, no longer with the old one.
  EXPECT_GT(pixels_near(100, 100, 4, 0x00FF00), 8);
  EXPECT_EQ(pixels_near(100, 100, 4, 0x0000FF), 0);
}

TEST_F(DrawTools, ClicksMapToSwatches) {
  struct Case {
    std::string what;
    std::function<bool()> command;
    int x_in_widths_times_2;  // the click's x in half swatch widths; -1 the last pixel of the row
    int button;
    DrawDates expected;
  };
  const Case cases[] = {
      // Right of the 15th colour swatch: the 15th colour.
      {"strip", [] { return shell::wincolor(winname::measure); }, -1, mouse_left, {winname::measure, 0, 0, 0, 0x00FF80}},
      {"right button", [] { return shell::wincolor(winname::measure); }, 2 * 6 + 1, mouse_right, {winname::measure, 0, 0, 0, 0}},
      {"middle button", [] { return shell::wincolor(winname::measure); }, 2 * 9 + 1, mouse_middle,
       {winname::measure, 0, 0, 0, 0xFFFFFF}},
      {"dotted pen", shell::setPenConStyle, 2 * 5 + 1, mouse_left, {"", 1, 2, 0, 0xFF0000}},
      {"cross hatch", shell::setSysPatStyle, 2 * 6 + 1, mouse_left, {"", 0, 0, 7, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.command());
    Win p = picker();
    ASSERT_TRUE(p);
    win_SendEvent(p, ev::update());
    int w = shell::get_incr();
    auto task = *shell::pending_task();
    int right = win_GetClientRect(p).right;
    int x = c.x_in_widths_times_2 < 0 ? right - 1 : c.x_in_widths_times_2 * w / 2;
    if (c.x_in_widths_times_2 < 0) {
      ASSERT_GE(x, 15 * w);
    }
    win_SendEvent(p, ev::mousedown(x, 3, 0, c.button));
    EXPECT_FALSE(win_IsValid(p));
    if (task.target == "wincolor") {
      EXPECT_EQ(shell::wincol(winname::measure), c.expected.colour);
    } else if (task.target == "pencon") {
      EXPECT_EQ(facts().config.pen_conobj.get()->pen, (Pen{c.expected.width, c.expected.style, c.expected.colour}));
    } else {
      EXPECT_EQ(facts().config.brush_sys.get()->brush, (Brush{c.expected.pattern, c.expected.colour}));
    }
  }
}

TEST_F(DrawTools, EscAppliesNothingEnterAndCloseApplyTheCurrentValue) {
  ASSERT_TRUE(shell::wincolor(winname::drawing));
  auto before = facts().config;
  win_SendEvent(picker(), ev::chr(k_esc));
  EXPECT_FALSE(picker());
  EXPECT_FALSE(shell::pending_task());
  EXPECT_FALSE(shell::pending_dates());
  EXPECT_EQ(section_to_text(facts().config), section_to_text(before));

  // Enter re-applies the window's colour: the fact moves to the end, the drawing is cleared in it.
  ASSERT_TRUE(shell::wincolor(winname::drawing));
  win_Clear(drawing, 0x000000);
  win_SendEvent(picker(), ev::chr(k_enter));
  EXPECT_FALSE(picker());
  EXPECT_EQ(facts().config.wincol[facts().config.wincol.size() - 1].win, winname::drawing);
  EXPECT_EQ(shell::wincol(winname::drawing), 0xC0C0C0);
  EXPECT_EQ(test_Pixel(drawing, 10, 10), 0xC0C0C0);

  ASSERT_TRUE(shell::textcolor(winname::drawing));
  test_Close(picker());
  EXPECT_FALSE(picker());
  EXPECT_FALSE(shell::pending_task());
  EXPECT_EQ(facts().config.textcol[facts().config.textcol.size() - 1].win, winname::drawing);
}

TEST_F(DrawTools, TheRowsMarkThePendingValue) {
  // The corner pixel of a rounded swatch is left as it was; a plain one has its outline there.
  auto corner = [](Win p, int i) { return test_Pixel(p, i * shell::get_incr(), 0); };
  auto centre = [](Win p, int i) {
    return test_Pixel(p, i * shell::get_incr() + shell::get_incr() / 2, win_GetClientRect(p).bottom / 2);
  };

  ASSERT_TRUE(shell::wincolor(winname::toolbar));  // grey, swatch 7
  Win p = picker();
  win_Clear(p, 0x123456);
  win_SendEvent(p, ev::update());
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(centre(p, i), *shell::color_table(i));
    EXPECT_EQ(corner(p, i), i == 7 ? 0x123456 : 0x000000);
  }
  win_Destroy(p);

  // A colour the row does not offer leaves every swatch plain.
  facts().config.wincol.add({"strange", 0x010203});
  ASSERT_TRUE(shell::wincolor("strange"));
  p = picker();
  win_Clear(p, 0x123456);
  win_SendEvent(p, ev::update());
  for (int i = 0; i < 15; ++i) EXPECT_EQ(corner(p, i), 0x000000) << i;
  win_Destroy(p);

  // The pen row: cleared to the drawing's background, pens and diagonals in the
  // pending colour, the pending pen (width 2, solid: swatch 2) rounded.
  ASSERT_TRUE(shell::setPenBasStyle());
  p = picker();
  win_Clear(p, 0x123456);
  win_SendEvent(p, ev::update());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Beside the corner, on the top edge: the outline, or the background inside the rounded corner.
    EXPECT_EQ(test_Pixel(p, i * shell::get_incr() + 6, 0), i == 2 ? 0xC0C0C0 : 0x0000FF);
    if (i < 4) {
      EXPECT_EQ(centre(p, i), 0x0000FF);  // where the solid diagonals cross
    }
  }
  win_Destroy(p);

  // The pattern row: the hollow swatch shows the background, the solid one the pending colour.
  facts().config.brush_sys.set({Brush{3, 0xFF0000}});
  ASSERT_TRUE(shell::setSysPatStyle());
  p = picker();
  win_SendEvent(p, ev::update());
  EXPECT_EQ(centre(p, 0), 0xC0C0C0);
  EXPECT_EQ(centre(p, 1), 0xFF0000);
  EXPECT_EQ(corner(p, 2), 0xC0C0C0);  // the pending pattern, rounded
  EXPECT_EQ(corner(p, 3), 0x000000);
  win_Destroy(p);
}

TEST_F(DrawTools, AClickWithoutAPendingChangeOrSwatchAppliesNothing) {
  ASSERT_TRUE(shell::wincolor(winname::measure));
  Win first = picker();
  win_SendEvent(first, ev::update());
  ASSERT_TRUE(shell::wincolor(winname::measure));  // a second picker shares the pending change
  Win second = 0;
  for (Win w : test_AllWindows())
    if (win_IsValid(w) && win_GetType(w) == w_toplevel && w != drawing && w != first) second = w;
  ASSERT_TRUE(second);
  win_SendEvent(second, ev::chr(k_esc));
  auto before = facts().config;
  win_SendEvent(first, ev::mousedown(3, 3));
  EXPECT_FALSE(win_IsValid(first));
  EXPECT_EQ(section_to_text(facts().config), section_to_text(before));

  // A narrow picker: a click beyond the strip chooses nothing and keeps the change.
  ASSERT_TRUE(shell::wincolor(winname::measure));
  Win p = picker();
  win_Move(p, Rct{100, 200, 180, 300});
  win_SendEvent(p, ev::update());
  int w = shell::get_incr();
  Rct client = win_GetClientRect(p);
  ASSERT_GT(client.right - 15 * w, w);
  win_SendEvent(p, ev::mousedown(client.right, 3));
  EXPECT_FALSE(win_IsValid(p));
  EXPECT_TRUE(shell::pending_task());
  EXPECT_EQ(shell::wincol(winname::measure), 0xFFFFFF);

  // Narrower than the 15 colours: swatches of width 0, and a click chooses none.
  ASSERT_TRUE(shell::wincolor(winname::measure));
  p = picker();
  win_Move(p, Rct{100, 200, 110, 300});
  win_SendEvent(p, ev::update());
  ASSERT_LT(win_GetClientRect(p).right, 15);
  EXPECT_EQ(shell::get_incr(), 0);
  win_SendEvent(p, ev::mousedown(1, 3));
  EXPECT_FALSE(win_IsValid(p));
  EXPECT_EQ(shell::wincol(winname::measure), 0xFFFFFF);
}

TEST_F(DrawTools, SelectedObjectsGetTheirOwnTools) {
  add_obj("s", so::s(so::n("A"), so::n("B")), ao::polya({0, 0, 10, 10}));
  add_obj("A", so::punkt(), ao::p(0, 0));
  facts().picture.objpen.add({"s", Pen{3, 1, 0x00FF00}});
  facts().picture.angle.add({"angle_w", 30, 1, 2, 3, 4, 0x000000});

  // Colour of the pen: the angle mark's own colour, the segment keeps its width and style.
  select("angle_w");
  select("s");
  shell::clear_pending();
  ASSERT_TRUE(shell::setPenColor());
  shell::set_pending_dates({"", 0, 0, 0, 0xFF00FF});
  EXPECT_TRUE(shell::runplan());
  EXPECT_TRUE(selection().empty());
  ASSERT_EQ(facts().picture.angle.size(), 1u);
  EXPECT_EQ(facts().picture.angle[0], (fact::angle{"angle_w", 30, 1, 2, 3, 4, 0xFF00FF}));
  EXPECT_FALSE(facts().picture.objpen.any([](const fact::objpen& f) { return f.name == "angle_w"; }));
  EXPECT_EQ(shell::getoldpen("s"), (Pen{3, 1, 0xFF00FF}));
  EXPECT_EQ(facts().picture.objpen.size(), 1u);
  win_Destroy(picker());

  // Width and style: the angle mark gets a pen and keeps its angle fact; the free point keeps its colour.
  select("angle_w");
  select("A");
  ASSERT_TRUE(shell::setPenStyle());
  shell::set_pending_dates({"", 4, 0, 0, 0});
  EXPECT_TRUE(shell::runplan());
  EXPECT_EQ(shell::getoldpen("angle_w"), (Pen{4, 0, 0xFF0000}));
  EXPECT_EQ(shell::getoldpen("A"), (Pen{4, 0, 0x0000FF}));
  EXPECT_EQ(facts().picture.angle[0].colour, 0xFF00FF);
  win_Destroy(picker());

  // A fill colour keeps each object's own pattern.
  facts().picture.objbrush.add({"s", Brush{7, 0}});
  add_obj("q", so::poly({so::n("A"), so::n("B"), so::n("C")}), ao::polya({0, 0, 10, 0, 10, 10}));
  select("s");
  select("A");
  select("q");
  ASSERT_TRUE(shell::setPatColor());
  shell::set_pending_dates({"q", 0, 0, 2, 0x0000FF});
  win_SendEvent(picker(), ev::chr(k_enter));
  EXPECT_EQ(shell::getoldbrush("s"), (Brush{7, 0x0000FF}));
  EXPECT_EQ(shell::getoldbrush("A"), (Brush{1, 0x0000FF}));
  EXPECT_EQ(shell::getoldbrush("q"), (Brush{1, 0x0000FF}));
  EXPECT_TRUE(selection().empty());
}

TEST_F(DrawTools, APenChangeWithNothingSelectedRedrawsAndBringsTheDrawingUp) {
  std::vector<std::string> switches;
  shell::hooks().change_DrawWin = [&](const std::string& from, const std::string& to) {
    switches.push_back(from + ">" + to);
    return true;
  };
  add_obj("A", so::punkt(), ao::p(50, 50));
  ASSERT_TRUE(shell::setPenBasColor());
  win_Destroy(picker());
  shell::clear_pending();
  win_Clear(drawing, 0);
  facts().session.selected.clear();
  ASSERT_TRUE(shell::setPenConColor());
  win_Destroy(picker());
  // Record a "pen" change by hand: nothing is selected.
  shell::clear_pending();
  shell::set_pending_dates({"", 0, 0, 0, 0x00FF00});
  EXPECT_TRUE(shell::runplan());
  EXPECT_EQ(test_Pixel(drawing, 10, 10), 0xC0C0C0);  // redrawn
  EXPECT_EQ(switches, (std::vector<std::string>{"zeichnung>aufgabe", "aufgabe>zeichnung"}));
  EXPECT_TRUE(facts().picture.objpen.empty());

  // A proof task: the proof-graph window when it is open, else the drawing window.
  facts().picture.aufg.set({{so::n("goal")}, {}});
  Win graph = win_Create(w_toplevel, Rct{0, 0, 100, 100}, winname::proof, task, wsf_titlebar,
                         [](Win, const Event&) { return false; });
  facts().window.w_handle.add({winname::proof, graph});
  win_BringToTop(drawing);
  EXPECT_TRUE(shell::bringtotop());
  EXPECT_EQ(win_GetActiveWindow(), graph);
  facts().picture.aufg.set({{}, {}});  // a construction task
  EXPECT_TRUE(shell::bringtotop());
  EXPECT_EQ(win_GetActiveWindow(), drawing);
  facts().window.w_handle.remove_all([](const fact::w_handle& h) { return h.name == winname::drawing; });
  EXPECT_FALSE(shell::bringtotop());
}

TEST_F(DrawTools, PointShapes) {
  add_obj("A", so::punkt(), ao::p(10, 10));
  add_obj("B", so::punkt(), ao::p(20, 20));
  add_obj("c", so::kreis(), ao::k(ao::p(50, 50), 10));
  facts().picture.objpntshape.add({"B", "circle"});
  select("c");
  select("A");
  select("B");
  EXPECT_EQ(shell::getoldshape(), "circle");  // the first selected one that has its own

  // Only the point gets a shape; all are deselected.
  facts().session.selected.clear();
  select("A");
  select("c");
  answer_list(1);
  EXPECT_TRUE(shell::setPntShape());
  EXPECT_TRUE(selection().empty());
  EXPECT_EQ(facts().picture.objpntshape.find_all([](const auto&) { return true; }),
            (std::vector<fact::objpntshape>{{"B", "circle"}, {"A", "cross"}}));

  // Nothing selected: still asks, changes nothing.
  answer_list(3);
  EXPECT_TRUE(shell::setPntShape());
  EXPECT_EQ(facts().picture.objpntshape.size(), 2u);

  // The default shape: cancelled keeps it; a shape the list does not know is not preselected.
  answer_list(-1);
  EXPECT_TRUE(shell::setSysPntShape());
  EXPECT_EQ(facts().config.point_shape.get()->shape, "square");
  facts().config.point_shape.set({"hexagon"});
  answer_list(-1);
  EXPECT_TRUE(shell::setSysPntShape());
  EXPECT_EQ(facts().config.point_shape.get()->shape, "hexagon");
  answer_list(0);
  EXPECT_TRUE(shell::setSysPntShape());
  EXPECT_EQ(facts().config.point_shape.get()->shape, "circle");
  facts().config.point_shape.clear();
  EXPECT_FALSE(shell::setSysPntShape());
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

TEST_F(DrawTools, ResetTakesTheOwnToolsOfTheSelectionBack) {
  auto& p = facts().picture;
  add_obj("A", so::punkt(), ao::p(10, 10));
  p.objpen.add({"A", Pen{4, 1, 0}});
  p.objbrush.add({"A", Brush{3, 0}});
  p.objpntshape.add({"A", "cross"});
  p.angle.add({"angle_w", 30, 1, 2, 3, 4, 0xFF});
  p.objpen.add({"B", Pen{4, 1, 0}});
  select("A");
  select("angle_w");
  EXPECT_TRUE(shell::resetdrawtools());
  EXPECT_TRUE(selection().empty());
  EXPECT_TRUE(p.angle.empty());
  EXPECT_TRUE(p.objbrush.empty());
  EXPECT_TRUE(p.objpntshape.empty());
  ASSERT_EQ(p.objpen.size(), 1u);
  EXPECT_EQ(p.objpen[0].name, "B");
}

TEST_F(DrawTools, CheckBoxesThatTakeEffectAtOnce) {
  int program_calls = 0;
  shell::add_command(3003, [&] {
    ++program_calls;
    return true;
  });
  ASSERT_TRUE(shell::tb_project_toolbar_Create(task));
  EXPECT_TRUE(shell::set_Checkb("constrmenu", 0));
  EXPECT_EQ(program_calls, 1);  // the program window was closed
  for (int id : shell::kDropDownButtons) EXPECT_EQ(shell::ui::toolbar_get(task, id)->enabled, 0) << id;
  facts().window.w_handle.add({winname::program, drawing});
  EXPECT_TRUE(shell::set_Checkb("constrmenu", 0));
  EXPECT_EQ(program_calls, 1);  // open: stays open
  EXPECT_TRUE(shell::set_Checkb("constrmenu", 1));
  for (int id : shell::kDropDownButtons) EXPECT_EQ(shell::ui::toolbar_get(task, id)->enabled, 1) << id;

  EXPECT_TRUE(shell::set_Checkb("quickmodus", 1));
  EXPECT_TRUE(shell::set_Checkb("quickmodus", 1));
  EXPECT_EQ(facts().session.quickmodus.size(), 1u);
  EXPECT_TRUE(shell::set_Checkb("quickmodus", 0));
  EXPECT_FALSE(facts().session.quickmodus.on());
  EXPECT_TRUE(shell::set_Checkb("comma", 1));

  facts().window.w_handle.remove_all([](const fact::w_handle& h) { return h.name == winname::task; });
  EXPECT_FALSE(shell::set_Checkb("constrmenu", 1));
}

TEST_F(DrawTools, AColourOfTheBarsRebuildsThem) {
  ASSERT_TRUE(shell::tb_project_toolbar_Create(task));
  ASSERT_TRUE(shell::tb_help_line_Create(task));
  Win old_bar = facts().window.w_handle.find([](const fact::w_handle& h) { return h.name == winname::toolbar; })->win;
  ASSERT_TRUE(shell::wincolor(winname::toolbar));
  win_SendEvent(picker(), ev::update());
  win_SendEvent(picker(), ev::mousedown(3, 3));  // red
  EXPECT_EQ(shell::wincol(winname::toolbar), 0x0000FF);
  const auto* bar = facts().window.w_handle.find([](const fact::w_handle& h) { return h.name == winname::toolbar; });
  ASSERT_TRUE(bar);
  EXPECT_NE(bar->win, old_bar);
  EXPECT_FALSE(win_IsValid(old_bar));
  EXPECT_TRUE(shell::ui::toolbar_get(task, 185).has_value());
}

}  // namespace
