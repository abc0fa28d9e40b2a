// Answering the modal dialogs of the kernel tests through the windowing
// layer's test hooks, and recording what each showed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/testhooks.h"
#include "platform/window.h"

struct K1Shown {
  std::string title;
  std::vector<std::string> texts;
  std::vector<TestCtl> controls;
  // The visible push buttons, in creation order.
  std::vector<std::string> buttons() const {
    std::vector<std::string> out;
    for (const auto& c : controls)
      if (c.kind == wc_pushbutton && c.visible) out.push_back(c.text);
    return out;
  }
  bool has_text(const std::string& t) const {
    for (const auto& s : texts)
      if (s == t) return true;
    return false;
  }
};

// Records every modal dialog shown; each answer acts on one dialog, in order.
class K1Dialogs {
 public:
  K1Dialogs() { test_ClearModalHooks(); }
  ~K1Dialogs() { test_ClearModalHooks(); }
  using Act = std::function<void(Win)>;
  void answer(Act act) {
    test_PushModalHook([this, act](Win dlg) {
      shown.push_back(K1Shown{win_GetText(dlg), test_Texts(dlg), test_Controls(dlg)});
      act(dlg);
    });
  }
  static Act press(const std::string& text) {
    return [text](Win dlg) { test_PressText(dlg, text); };
  }
  static Act press_id(int id) {
    return [id](Win dlg) { test_PressId(dlg, id); };
  }
  static Act key(int k) {
    return [k](Win dlg) { test_Key(dlg, k); };
  }
  static Act close() {
    return [](Win dlg) { test_Close(dlg); };
  }
  std::vector<std::string> unanswered() const { return test_UnansweredDialogs(); }
  std::vector<K1Shown> shown;
};
