// Shared fixture of the layer's tests: a fresh task window per test, hooks cleared.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/testhooks.h"
#include "platform/window.h"

// Records every event a handler receives; takes those listed in `take`.
struct Recorder {
  std::vector<Event> events;
  std::vector<int> take;
  EventHandler handler() {
    return [this](Win, const Event& e) {
      events.push_back(e);
      for (int t : take)
        if (t == e.type) return true;
      return false;
    };
  }
  int count(int type) const {
    int n = 0;
    for (auto& e : events) n += e.type == type;
    return n;
  }
  const Event* last(int type) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->type == type) return &*it;
    return nullptr;
  }
};

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_ClearModalHooks();
    test_ClearTones();
    task = vpi_CreateTaskWin(0, task_rec.handler(), Term::atom(at::no_menu), "tarvek", "TARVEK");
    vpi_ProcessEvents();
  }
  void TearDown() override {
    // The tests' handlers refer to their locals: detach them before the windows go.
    for (Win w : test_AllWindows()) win_SetHandler(w, {});
    for (Win w : test_AllWindows()) win_Destroy(w);
    vpi_ProcessEvents();
    EXPECT_TRUE(test_UnansweredDialogs().empty());
    test_ClearModalHooks();
    test_SetCommonDialogHook({});
  }
  Win task = 0;
  Recorder task_rec;
};
