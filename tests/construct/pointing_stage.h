// The stage of the pointing tests: the shipped language file, a task window
// with its help line and naming toggle, the drawing window with a handler of
// its own, and helpers that click, answer questions and read what was made.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/factio.h"
#include "common/facts.h"
#include "figure.h"
#include "construct/conhooks.h"
#include "construct/parser.h"
#include "construct/commandtable.h"
#include "construct/naming.h"
#include "construct/pointing.h"
#include "kernel/hooks.h"
#include "kernel/message.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "platform/testhooks.h"
#include "platform/toolbar.h"
#include "platform/window.h"

// Terms print in their readable form in failure messages.
inline void PrintTo(const Term& t, std::ostream* os) { *os << t.debug(); }

class PtStage : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_all_facts();
    pick::dialogue().clear();
    test_ClearModalHooks();
    test_ClearTones();
    FileResult r = consult_section(facts().language, std::filesystem::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES");
    ASSERT_TRUE(r) << r.error;
    auto& c = facts().config;
    c.sys.set({"tarvek"});
    c.pen_basobj.set({Pen{1, 0, 0x0000FF}});
    c.pen_conobj.set({Pen{1, 0, 0xFF0000}});
    c.brush_sys.set({Brush{1, 0}});
    c.point_shape.set({"square"});
    c.wincol.add({winname::drawing, 0xC0C0C0});
    c.textcol.add({winname::drawing, 0});
    c.checkbstate.add({"comma", 0});
    c.lboxedit.add({"decimals", "1"});
    auto none = [](Win, const Event&) { return false; };
    task = win_Create(w_toplevel, Rct{0, 0, 700, 80}, winname::task, 0, 0, none);
    toolbar_create(tb_top, 0xC0C0C0, task, {tb_ctrl(170, tb_checkb, 0, 0, 0, "naming")});
    toolbar_create(tb_bottom, 0xC0C0C0, task, {tb_text(179, tb_static, 400, 0, 0, 10, 0, "")});
    facts().window.w_handle.add({winname::task, task});
    zeichnung = win_Create(w_toplevel, Rct{0, 0, 600, 450}, "drawing", 0, 0, [this](Win, const Event& e) {
      own_events.push_back(e.type);
      return true;
    });
    facts().window.w_handle.add({winname::drawing, zeichnung});
    facts().session.draw_window.set({winname::drawing});
    facts().session.quickmodus.raise();
    parser_install();
    pick::pointing_install();
    judged = 0;
    construct_hooks().pruefe_kschritt = [this](const auto&) { ++judged; };
    kernel_hooks().prog_addLine = [this](const std::string& l) { prog_lines.push_back(l); };
    kernel_hooks().helpMp = [this](int id) {
      helps.push_back(id);
      return true;
    };
  }
  void TearDown() override {
    pick::resetall();
    construct_hooks() = ConstructHooks{};
    kernel_hooks() = KernelHooks{};
    for (Win w : {zeichnung, task})
      if (win_IsValid(w)) win_Destroy(w);
    facts().window.w_handle.clear();
    test_ClearModalHooks();
  }

  // ---- the figure ----
  static void pt(const std::string& name, double x, double y) { testfig::pt(name, x, y); }
  static void put(const std::string& name, const Term& def) { testfig::put(name, def); }
  const fact::obj& last_obj() { return facts().picture.obj[facts().picture.obj.size() - 1]; }
  const fact::kschr& last_step() { return facts().picture.kschr[facts().picture.kschr.size() - 1]; }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const auto& k : facts().picture.kschr) out.push_back(k.line);
    return out;
  }

  // ---- the user ----
  bool click(int x, int y, int mod = 0, int button = mouse_left) {
    return win_SendEvent(zeichnung, ev::mousedown(x, y, mod, button));
  }
  bool right_click(int x = 300, int y = 300) { return click(x, y, 0, mouse_right); }
  // The next question is answered with TEXT (OK), or cancelled for "<cancel>".
  void answer(const std::string& text) {
    test_PushModalHook([this, text](Win dlg) {
      shown.push_back(test_Texts(dlg));
      if (text == "<cancel>") {
        test_Close(dlg);
        return;
      }
      test_Type(dlg, text);
      test_PressText(dlg, "OK");
    });
  }
  // The next box is closed with OK; its texts are recorded.
  void ok_box() {
    test_PushModalHook([this](Win dlg) {
      shown.push_back(test_Texts(dlg));
      test_PressText(dlg, "OK");
    });
  }
  bool shown_text(const std::string& t) const {
    for (const auto& d : shown)
      for (const auto& s : d)
        if (s == t) return true;
    return false;
  }
  std::string text(const char* kind, int nr, const std::vector<Term>& objs = {}) {
    return message_text(kind, nr, objs).value_or("<missing>");
  }
  std::string helpline() { return test_ToolbarText(task, 179); }
  void naming_down(bool down) { toolbar_SetValue(task, 170, ctrl_value(1, down ? 0 : 1)); }
  // Whether the drawing window has its own handler back.
  bool own_handler_back() {
    own_events.clear();
    win_SendEvent(zeichnung, ev::user(1));
    return !own_events.empty();
  }
  // What the dialogue waits for, in the words of the kinds.
  std::vector<std::string> tasklist() {
    std::vector<std::string> out;
    for (pick::Want w : pick::dialogue().wants) out.emplace_back(pick::word_of(w));
    return out;
  }

  Win task = 0, zeichnung = 0;
  std::vector<int> own_events;
  std::vector<std::vector<std::string>> shown;
  std::vector<std::string> prog_lines;
  std::vector<int> helps;
  int judged = 0;
};
