// The boxes the tutor shows in a test: each one's texts, joined, logged and
// the box closed with OK.
#pragma once

#include <string>
#include <vector>

#include "platform/testhooks.h"

inline void log_boxes(std::vector<std::string>& boxes) {
  test_SetModalHook([&boxes](Win dlg) {
    std::string text;
    for (const auto& t : test_Texts(dlg)) text += t;
    boxes.push_back(text);
    test_PressText(dlg, "OK");
  });
}
