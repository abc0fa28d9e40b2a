// The whole program in a task mode on the offscreen platform: a temporary
// program tree with the shipped language file, every subsystem installed as the
// program installs it, the task window started in MODE with its logo closed, so
// the drawing window, the task-figure window and (in the expert mode) the givens
// window are open. A stand-in proof-graph window is registered as "graph"
// until the proof window is built. The user acts through the real handlers and
// answers the dialogs through the test hooks.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/install.h"
#include "common/facts.h"
#include "construct/conhooks.h"
#include "kernel/hooks.h"
#include "kernel/message.h"
#include "platform/dialog.h"
#include "platform/testhooks.h"
#include "platform/texts.h"
#include "platform/toolbar.h"
#include "platform/window.h"
#include "shell/folders.h"
#include "shell/logo.h"
#include "shell/menu.h"
#include "shell/ops.h"
#include "shell/startup.h"
#include "shell/taskwin.h"
#include "tasks/taskhooks.h"

class TaskStage : public ::testing::Test {
 protected:
  explicit TaskStage(std::string mode = "zivexpert") : mode_(std::move(mode)) {}

  void SetUp() override {
    namespace fs = std::filesystem;
    old_cwd = fs::current_path();
    std::random_device rd;
    root = fs::temp_directory_path() / ("tarvek-tasks-" + std::to_string(rd()));
    fs::create_directories(root / "EXE" / "LANGUS");
    fs::create_directories(root / "USER");
    fs::create_directories(root / "TASKS");
    fs::copy_file(fs::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES", root / "EXE" / "LANGUS" / "TARVEK.MES");
    for (const char* f : {"T1.KON", "P1.BEW", "BROKEN.KON"})
      fs::copy_file(fs::path(TARVEK_FIXTURES) / "tasks" / f, root / "TASKS" / f);
    facts().each_section([](auto& s) { s.clear(); });
    test_ClearModalHooks();
    test_ClearTones();
    test_SetCommonDialogHook({});
    shell::ops() = {};
    kernel_hooks() = KernelHooks{};
    construct_hooks() = ConstructHooks{};
    task_hooks() = TaskHooks{};
    install_program();
    shell::set_program_folder(root / "EXE");
    ASSERT_TRUE(shell::inittarvek());
    facts().config.sys.set({mode_});
    task = vpi_CreateTaskWin(wsf_titlebar | wsf_close | wsf_sizeborder, shell::task_win_eh, *shell::menubar(),
                             "tarvek", "TARVEK");
    ASSERT_TRUE(win_IsValid(task));
    Win logo = window("logo");
    if (!logo) {
      win_SendEvent(shell::last_logo(), ev::update());
      logo = window("logo");
    }
    ASSERT_TRUE(logo);
    win_SendEvent(logo, ev::chr('x'));
    zeichnung = window("zeichnung");
    aufgabe = window("aufgabe");
    ASSERT_TRUE(zeichnung);
    ASSERT_TRUE(aufgabe);
    if (!window("graph")) {
      graph = win_Create(w_toplevel, Rct{300, 0, 500, 200}, "graph", task, wsf_titlebar,
                         [](Win, const Event&) { return false; });
      facts().window.w_handle.add({"graph", graph});
    }
  }
  void TearDown() override {
    test_SetCommonDialogHook({});
    if (win_IsValid(task)) win_Destroy(task);
    test_ClearModalHooks();
    shell::ops() = {};
    kernel_hooks() = KernelHooks{};
    construct_hooks() = ConstructHooks{};
    task_hooks() = TaskHooks{};
    platform_SetTextLookup({});
    std::filesystem::current_path(old_cwd);
    shell::set_program_folder({});
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    facts().each_section([](auto& s) { s.clear(); });
  }

  static Win window(const std::string& name) {
    const auto* h = facts().window.w_handle.find([&](const fact::w_handle& f) { return f.name == name; });
    return h ? h->win : 0;
  }
  static std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string text(const char* kind, int nr) { return message_text(kind, nr, {}).value_or("<missing>"); }
  std::string helpline() { return test_ToolbarText(task, 179); }

  // The next file dialog answers FILE (nothing: cancel) and records what it offered.
  void choose_file(std::optional<std::string> file, int filter = 0) {
    test_SetCommonDialogHook([this, file, filter](const CommonRequest& r) -> std::optional<CommonAnswer> {
      offered.push_back(r);
      if (!file) return std::nullopt;
      CommonAnswer a;
      a.text = *file;
      a.filter = filter;
      return a;
    });
  }
  // The next modal box is answered by the button of TEXT; its texts are recorded.
  void press(const std::string& button_text) {
    test_PushModalHook([this, button_text](Win dlg) {
      shown.push_back(test_Texts(dlg));
      test_PressText(dlg, button_text);
    });
  }
  std::vector<std::string> given_texts() {
    std::vector<std::string> out;
    for (const auto& g : facts().taskgiven.given) out.push_back(g.text);
    return out;
  }
  std::vector<std::string> list_lines() {
    std::vector<std::string> out;
    Win k = window("konfiguration");
    Win lb = k ? win_GetCtlHandle(k, 187) : 0;
    for (int i = 0; lb && i < lbox_CountAll(lb); ++i) out.push_back(lbox_GetItem(lb, i));
    return out;
  }

  std::string mode_;
  std::filesystem::path root, old_cwd;
  Win task = 0, zeichnung = 0, aufgabe = 0, graph = 0;
  std::vector<std::vector<std::string>> shown;
  std::vector<CommonRequest> offered;
};
