// The whole program on the offscreen platform: a temporary program tree with
// the shipped language file and rule figures, every subsystem installed as the
// program's main installs it, the task window started and its logo closed, so
// the mode's drawing window is open. The user acts through the real handlers:
// menu and button ids on the task window, clicks on the drawing window, keys
// typed into the program window, questions answered through the dialog hooks.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/subsystems.h"
#include "common/facts.h"
#include "construct/conhooks.h"
#include "construct/keyinput.h"
#include "construct/conmenus.h"
#include "construct/procedur.h"
#include "kernel/hooks.h"
#include "kernel/winnames.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/testhooks.h"
#include "platform/texts.h"
#include "platform/window.h"
#include "shell/folders.h"
#include "shell/helpsvc.h"
#include "shell/logo.h"
#include "shell/modemenus.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "shell/startup.h"
#include "shell/taskwin.h"
#include "workspace/files.h"
#include "workspace/drawing.h"

class AppStage : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    old_cwd = fs::current_path();
    std::random_device rd;
    root = fs::temp_directory_path() / ("tarvek-app-" + std::to_string(rd()));
    fs::create_directories(root / "EXE" / "LANGUS");
    fs::create_directories(root / "USER");
    fs::copy_file(fs::path(TARVEK_DATA) / texts_from() / "TARVEK.MES", root / "EXE" / "LANGUS" / "TARVEK.MES");
    if (fs::exists(fs::path(TARVEK_DATA) / "rules"))
      fs::copy(fs::path(TARVEK_DATA) / "rules", root / "EXE" / "rules", fs::copy_options::recursive);
    clear_all_facts();
    test_ClearModalHooks();
    test_ClearTones();
    shell::reset_commands();
    shell::hooks() = {};
    kernel_hooks() = KernelHooks{};
    construct_hooks() = ConstructHooks{};
    install_program();
    shell::set_program_folder(root / "EXE");
    ASSERT_TRUE(shell::inittarvek());
    task = vpi_CreateTaskWin(wsf_titlebar | wsf_close | wsf_sizeborder, shell::task_win_eh, *shell::menubar(),
                             "tarvek", "TARVEK");
    ASSERT_TRUE(win_IsValid(task));
    Win logo = window(winname::logo);
    if (!logo) {  // the logo registers at its first paint
      win_SendEvent(shell::last_logo(), ev::update());
      logo = window(winname::logo);
    }
    ASSERT_TRUE(logo);
    win_SendEvent(logo, ev::chr('x'));
    zeichnung = window(winname::drawing);
    ASSERT_TRUE(zeichnung) << "the mode opened no drawing window";
  }
  void TearDown() override {
    if (win_IsValid(task)) win_Destroy(task);
    test_ClearModalHooks();
    shell::reset_commands();
    shell::hooks() = {};
    kernel_hooks() = KernelHooks{};
    construct_hooks() = ConstructHooks{};
    platform_SetTextLookup({});
    std::filesystem::current_path(old_cwd);
    shell::set_program_folder({});
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    clear_all_facts();
  }

  // The shipped language folder whose texts the program starts with.
  virtual std::string texts_from() const { return "LANGUS"; }

  static Win window(const std::string& name) {
    const auto* h = facts().window.w_handle.find([&](const fact::w_handle& f) { return f.name == name; });
    return h ? h->win : 0;
  }

  // ---- the user ----
  // A menu entry, a construction menu item or a button of the task window.
  void command(int id) { win_SendEvent(task, ev::menu(id)); }
  // File > Load task with FILE chosen in its file dialog.
  void load_task_file(const std::string& file) {
    test_SetCommonDialogHook([file](const CommonRequest&) -> std::optional<CommonAnswer> {
      CommonAnswer a;
      a.text = file;
      return a;
    });
    command(2012);
    test_SetCommonDialogHook({});
  }
  void click(int x, int y, int mod = 0, int button = mouse_left) {
    win_SendEvent(zeichnung, ev::mousedown(x, y, mod, button));
    win_SendEvent(zeichnung, ev::mouseup(x, y, mod, button));
  }
  void drag(int x0, int y0, int x1, int y1) {
    win_SendEvent(zeichnung, ev::mousedown(x0, y0));
    win_SendEvent(zeichnung, ev::mousemove((x0 + x1) / 2, (y0 + y1) / 2));
    win_SendEvent(zeichnung, ev::mousemove(x1, y1));
    win_SendEvent(zeichnung, ev::mouseup(x1, y1));
  }
  // The next question is answered with TEXT and OK; its texts are recorded.
  void answer(const std::string& text) {
    test_PushModalHook([this, text](Win dlg) {
      shown.push_back(test_Texts(dlg));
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
  // A command line typed at the end of the open program window and Enter.
  void type_line(const std::string& line) {
    Win prog = window(winname::program);
    ASSERT_TRUE(prog) << "no program window";
    edit_FileEnd(prog);
    test_Type(prog, line);
    test_Key(prog, k_enter);
  }

  // ---- what the user sees ----
  const fact::obj* obj(const std::string& name) {
    return facts().picture.obj.find([&](const fact::obj& o) { return o.name == name; });
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& o : facts().picture.obj) out.push_back(o.name);
    return out;
  }
  std::string program_text() {
    Win prog = window(winname::program);
    return prog ? edit_GetText(prog) : std::string("<closed>");
  }

  std::filesystem::path root, old_cwd;
  Win task = 0, zeichnung = 0;
  std::vector<std::vector<std::string>> shown;
};
