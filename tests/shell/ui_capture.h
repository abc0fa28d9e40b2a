// What the shell showed and sounded during a test: the notes answered by
// the modal hook (title, text) and the recorded tones.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/testhooks.h"
#include "platform/window.h"

struct UiCapture {
  std::vector<std::pair<std::string, std::string>> notes;
  std::vector<std::pair<int, int>> tones;
  void start() {
    notes.clear();
    tones.clear();
    test_ClearModalHooks();
    test_ClearTones();
    test_SetModalHook([this](Win dlg) {
      auto texts = test_Texts(dlg);
      notes.emplace_back(win_GetText(dlg), texts.empty() ? std::string() : texts[0]);
      test_Close(dlg);
    });
  }
  // The tones recorded since start.
  void sync() {
    tones.clear();
    for (const auto& t : test_Tones()) tones.emplace_back(t.freq, t.duration_ms);
  }
  void stop() { test_ClearModalHooks(); }
};
