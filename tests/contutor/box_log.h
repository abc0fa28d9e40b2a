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
// SHOWN is the text of box NO with its COUNT objects, whatever they are: the
// box's own words stand in SHOWN in their order.
inline bool is_box(const std::string& shown, int no, std::size_t count) {
  const std::string mark = "\x01";
  const std::string text = box(no, std::vector<Term>(count, so::n(mark)));
  std::size_t at = 0, from = 0;
  while (true) {
    const std::size_t end = text.find(mark, from);
    const std::string piece = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    at = shown.find(piece, at);
    if (at == std::string::npos) return false;
    at += piece.size();
    if (end == std::string::npos) return true;
    from = end + mark.size();
  }
}
}  // namespace ttest
using ttest::box;
