// A small program on the layer: task window with a menu, a button bar and a
// help line, a drawing window, and a modal question. Offscreen the test drives
// it through the hooks; with TARVEK_SCENARIO_LIVE set (under Xvfb, see
// xvfb_scenario.sh) it runs the real loop and waits for real input.
#include <QTimer>

#include <cstdlib>
#include <fstream>

#include "fixture.h"
#include "platform/menu.h"
#include "platform/toolbar.h"

namespace {

struct Scenario {
  Win task = 0, drawing = 0;
  int answers = 0, last_answer = -1, clicks = 0;
  bool cleared = false;

  static Term txt(int id, const std::string& t, std::vector<Term> sub = {}) {
    return Term::compound(at::txt, {Term::integer(id), Term::string(t), Term::integer(0), Term::integer(1),
                                    Term::integer(0), Term::list(std::move(sub))});
  }

  bool drawing_eh(Win w, const Event& e) {
    switch (e.type) {
      case e_update:
        if (cleared) {
          win_Clear(w, 0xFFFFFF);
          return true;
        }
        win_Clear(w, 0xFFFFE0);
        win_SetPen(w, Pen{2, ps_solid, 0xFF0000});
        win_SetBrush(w, Brush{pat_hollow, 0});
        draw_Polygon(w, {{60, 200}, {260, 200}, {140, 60}});
        win_SetPen(w, Pen{1, ps_solid, 0x0000FF});
        draw_Ellipse(w, Rct{100, 100, 180, 180});
        win_SetForeColor(w, 0);
        win_SetBackMode(w, bk_transparent);
        win_SetFont(w, font_Create(ff_helvetica, 0, 12));
        draw_Text(w, 60, 220, "A");
        draw_Text(w, 262, 220, "B");
        draw_Text(w, 140, 55, "C");
        return true;
      case e_mousedown: {
        ++clicks;
        win_SetPen(w, Pen{1, ps_solid, 0});
        win_SetBrush(w, Brush{pat_solid, 0});
        draw_Ellipse(w, Rct{e.pnt.x - 3, e.pnt.y - 3, e.pnt.x + 4, e.pnt.y + 4});
        toolbar_SetValue(task, 179, text_value("Point at " + std::to_string(e.pnt.x) + ", " + std::to_string(e.pnt.y)));
        return true;
      }
      case e_char:
        if (e.key == 'q') {
          win_Destroy(task);
          return true;
        }
        return false;
      default:
        return false;
    }
  }

  bool task_eh(Win w, const Event& e) {
    switch (e.type) {
      case e_create:
        return true;
      case e_size:
        toolbar_resize(w);
        return true;
      case e_menu:
        if (e.id == 168 && e.mod == 0) {
          last_answer = dlg_Ask("Question", "Clear the drawing?", {"yes", "no", ""});
          ++answers;
          if (last_answer == 0) {
            cleared = true;
            win_Invalidate(drawing);
          }
          return true;
        }
        if (e.id == 104) {
          win_Destroy(w);
          return true;
        }
        return false;
      default:
        return false;
    }
  }

  void build() {
    Term menu = Term::compound(at::dyn_menu, {Term::list({txt(102, "File", {txt(168, "Clear"), txt(104, "Exit")})})});
    task = vpi_CreateTaskWin(wsf_maximized, [this](Win w, const Event& e) { return task_eh(w, e); }, menu, "tarvek",
                             "TARVEK");
    toolbar_create(tb_bottom, 0xC0C0C0, task,
                   {tb_text(178, tb_context, 160, fs_bold, ff_times, 10, 0, ""),
                    tb_text(179, tb_context, 640, fs_bold, ff_times, 10, 0, "")});
    toolbar_create(tb_top, 0xC0C0C0, task,
                   {tb_ctrl(168, tb_pushb, 0, 0, 0, "Clear;Clear the drawing"),
                    tb_ctrl(171, tb_checkb, 0, 0, 0, "Help;Help mode")});
    drawing = win_Create(w_toplevel, Rct{3, 24, 400, 330}, "Drawing", task, wsf_titlebar | wsf_sizeborder,
                         [this](Win w, const Event& e) { return drawing_eh(w, e); });
    toolbar_SetValue(task, 179, text_value("Press Clear"));
  }
};

}  // namespace

TEST(Scenario, TaskWindowDrawingBarsMenuAndQuestion) {
  test_ClearModalHooks();
  Scenario s;
  s.build();
  vpi_ProcessEvents();
  EXPECT_EQ(test_Pixel(s.drawing, 20, 20), 0xFFFFE0);
  EXPECT_EQ(test_ToolbarText(s.task, 179), "Press Clear");

  // The button posts its command; the question is answered "no", then "yes".
  test_PushModalHook([](Win d) {
    EXPECT_EQ(test_Texts(d).at(0), "Clear the drawing?");
    test_PressText(d, "no");
  });
  ASSERT_TRUE(test_ToolbarPress(s.task, 168));
  vpi_ProcessEvents();
  EXPECT_EQ(s.answers, 1);
  EXPECT_EQ(s.last_answer, 1);
  EXPECT_EQ(test_Pixel(s.drawing, 20, 20), 0xFFFFE0);
  test_PushModalHook([](Win d) { test_Key(d, k_enter); });
  ASSERT_TRUE(test_ChooseMenu(s.task, 168));  // the same command from the menu
  vpi_ProcessEvents();
  EXPECT_EQ(s.last_answer, 0);
  EXPECT_EQ(test_Pixel(s.drawing, 20, 20), 0xFFFFFF);

  // A click draws a point and writes the help line.
  test_Mouse(s.drawing, e_mousedown, {50, 60});
  EXPECT_EQ(s.clicks, 1);
  EXPECT_EQ(test_Pixel(s.drawing, 50, 60), 0);
  EXPECT_EQ(test_ToolbarText(s.task, 179), "Point at 50, 60");

  ASSERT_TRUE(test_ChooseMenu(s.task, 104));
  EXPECT_FALSE(win_IsValid(s.task));
  EXPECT_FALSE(win_IsValid(s.drawing));
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

// Under Xvfb: the real loop, real clicks and keys from xdotool.
TEST(Scenario, LiveUnderX) {
  const char* info = std::getenv("TARVEK_SCENARIO_LIVE");
  if (!info) GTEST_SKIP() << "set by xvfb_scenario.sh";
  test_ClearModalHooks();
  Scenario s;
  s.build();
  // Tell the driver where the drawing window is on the screen.
  QTimer::singleShot(800, [&] {
    Pnt centre = test_ScreenPos(s.drawing, Pnt{150, 150});
    std::ofstream(info) << centre.x << " " << centre.y << "\n";
    test_ToolbarPress(s.task, 168);
  });
  QTimer::singleShot(60000, [&] {
    if (win_IsValid(s.task)) win_Destroy(s.task);
  });
  vpi_Run();
  EXPECT_EQ(s.answers, 1);
  EXPECT_EQ(s.last_answer, 0);  // Return pressed the default button "yes"
  EXPECT_EQ(s.clicks, 1);
}
