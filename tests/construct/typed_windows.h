// The windows of the typed road in the tests: a task window, a drawing window
// (winname::drawing) as the current drawing context and the program window
// (winname::program), with every modal box recorded and answered.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "construct/keyinput.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/testhooks.h"
#include "platform/window.h"
#include "typed_facts.h"
#include "workspace/ownhandler.h"

class TyWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    ty_reset_facts();
    reset_keyinput();
    ty_shipped_language();
    test_ClearModalHooks();
    task = vpi_CreateTaskWin(0, [](Win, const Event&) { return false; }, Term::atom(at::no_menu), "tarvek", "TARVEK");
    draw = win_Create(w_child, Rct{0, 0, 600, 400}, winname::drawing, task, 0, own_handler_fn(), 0);
    // The drawing window's own handler, as its module registers it (a test
    // of the whole program before this one leaves its own registered).
    register_own_handler(winname::drawing, own_handler_fn());
    prog = edit_Create(w_child, Rct{610, 0, 900, 400}, winname::program, task, 0, Font{}, false, false, "", 1,
                       [](Win, const Event&) { return false; });
    facts().window.w_handle.add({winname::drawing, draw});
    facts().window.w_handle.add({winname::program, prog});
    facts().session.draw_window.set({winname::drawing});
    facts().session.quickmodus.raise();
    // Every box: its texts are kept, its first button pressed; questions get
    // the queued answers.
    test_SetModalHook([this](Win dlg) {
      std::vector<std::string> t = test_Texts(dlg);
      std::string all;
      for (const auto& s : t) all += s + "\n";
      shown.push_back(all);
      if (!answers.empty()) {
        std::string a = answers.front();
        answers.pop_front();
        if (a == "<cancel>") {
          test_Close(dlg);
          return;
        }
        test_Type(dlg, a);
        test_Key(dlg, k_enter);
        return;
      }
      test_Key(dlg, k_enter);
    });
  }
  void TearDown() override {
    reset_keyinput();
    register_own_handler(winname::drawing, {});
    for (Win w : test_AllWindows()) win_SetHandler(w, {});
    for (Win w : test_AllWindows()) win_Destroy(w);
    vpi_ProcessEvents();
    test_ClearModalHooks();
    ty_reset_facts();
  }

  // The drawing window's own handler: counts the events it gets.
  EventHandler own_handler_fn() {
    return [this](Win, const Event& e) {
      own_events.push_back(e.type);
      return e.type == e_mousedown;
    };
  }

  // Whether message NR of kind "n" with OBJECTS was shown.
  bool showed(int nr, const std::vector<Term>& objects = {}) const {
    auto text = message_text("n", nr, objects);
    if (!text) return false;
    for (const auto& s : shown)
      if (s.find(*text) != std::string::npos) return true;
    return false;
  }

  // Types TEXT as the whole program text and presses Enter.
  bool enter(const std::string& text) {
    edit_SetText(prog, text);
    edit_FileEnd(prog);
    return get_Prog_Text(prog);
  }
  // The selected text of the program window.
  std::string selected() const { return edit_GetSelectedText(prog); }

  bool click(int x, int y, int button = mouse_left) { return win_SendEvent(draw, ev::mousedown(x, y, 0, button)); }

  const fact::obj* obj(const std::string& name) const {
    return facts().picture.obj.find([&](const fact::obj& o) { return o.name == name; });
  }
  std::vector<std::string> steps() const {
    std::vector<std::string> out;
    for (const auto& k : facts().picture.kschr) out.push_back(k.line);
    return out;
  }
  void point(const std::string& name, double x, double y) {
    facts().picture.obj.add(fact::obj{name, so::punkt(), ao::p(x, y)});
    facts().picture.kschr.add(fact::kschr{name + " = point", name, {name}});
  }

  Win task = 0, draw = 0, prog = 0;
  std::vector<std::string> shown;
  std::deque<std::string> answers;
  std::vector<int> own_events;
};
