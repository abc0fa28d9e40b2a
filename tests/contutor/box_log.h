// The boxes the tutor shows in a test: each one's texts, joined, logged and
// the box closed with OK.
#pragma once

#include <string>
#include <vector>

#include "common/term.h"
#include "kernel/message.h"
#include "platform/testhooks.h"

inline void log_boxes(std::vector<std::string>& boxes) {
  test_SetModalHook([&boxes](Win dlg) {
    std::string text;
    for (const auto& t : test_Texts(dlg)) text += t;
    boxes.push_back(text);
    test_PressText(dlg, "OK");
  });
}

namespace ttest {
// The text of box NO with OBJECTS filled in, as the tutor shows it.
inline std::string box(int no, const std::vector<Term>& objects = {}) {
  return message_text("n", no, objects).value_or("<missing " + std::to_string(no) + ">");
}
}  // namespace ttest
using ttest::box;
