// The whole program on the offscreen platform, for the fuzz targets that read
// a file through the program's own commands: a temporary program tree with the
// shipped language file, every subsystem installed as the program's main does
// it, the task window started and its logo closed, then the mode chosen. Every
// box or question that comes up is closed, every file dialog opens the one
// file the target names and every other common dialog is cancelled.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/subsystems.h"
#include "common/facts.h"
#include "kernel/winnames.h"
#include "offscreen.h"
#include "platform/events.h"
#include "platform/testhooks.h"
#include "platform/window.h"
#include "shell/folders.h"
#include "shell/logo.h"
#include "shell/modemenus.h"
#include "shell/startup.h"
#include "shell/taskwin.h"

struct FuzzProgram {
  std::filesystem::path root;
  Win task = 0;
  std::string open_file;  // what the next file dialog answers

  static Win window(const std::string& name) {
    const auto* h = facts().window.w_handle.find([&](const fact::w_handle& f) { return f.name == name; });
    return h ? h->win : 0;
  }
  void command(int id) const { win_SendEvent(task, ev::menu(id)); }
  // BYTES written as the file NAME in FOLDER.
  static std::string write(const std::filesystem::path& folder, const std::string& name, const std::uint8_t* data,
                           std::size_t size) {
    const auto file = folder / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    return file.string();
  }
};

// Starts the program in the mode of MODE_COMMAND (a mode menu id); the task
// files of the shipped course are copied into the tree's folder TASKS.
inline FuzzProgram& fuzz_program(int* argc, char*** argv, int mode_command) {
  namespace fs = std::filesystem;
  fuzz_offscreen_app(argc, argv);
  static FuzzProgram p;
  p.root = fs::temp_directory_path() / ("tarvek-fuzz-" + std::to_string(::getpid()));
  fs::remove_all(p.root);
  fs::create_directories(p.root / "EXE" / "LANGUS");
  fs::create_directories(p.root / "USER");
  fs::copy_file(fs::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES", p.root / "EXE" / "LANGUS" / "TARVEK.MES");
  fs::copy(fs::path(TARVEK_DATA) / "tasks", p.root / "TASKS");
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(p.root, ec);
  });
  test_SetModalHook([](Win dlg) { test_Close(dlg); });
  test_SetUnansweredReporter([](const std::string&) {});
  test_SetCommonDialogHook([](const CommonRequest& r) -> std::optional<CommonAnswer> {
    if (r.kind != CommonRequest::file_open || p.open_file.empty()) return std::nullopt;
    CommonAnswer a;
    a.text = p.open_file;
    return a;
  });
  install_program();
  shell::set_program_folder(p.root / "EXE");
  if (!shell::inittarvek()) std::abort();
  p.task = vpi_CreateTaskWin(wsf_titlebar | wsf_close | wsf_sizeborder, shell::task_win_eh, *shell::menubar(), "tarvek",
                             "TARVEK");
  Win logo = FuzzProgram::window(winname::logo);
  if (!logo) {
    win_SendEvent(shell::last_logo(), ev::update());
    logo = FuzzProgram::window(winname::logo);
  }
  if (logo) win_SendEvent(logo, ev::chr('x'));
  p.command(mode_command);
  return p;
}

// The target's program, started once in the mode of MODE_COMMAND.
#define FUZZ_PROGRAM_IN_MODE(mode_command)                         \
  FUZZ_FONTCONFIG_IS_NO_LEAK                                       \
  namespace {                                                      \
  FuzzProgram* program = nullptr;                                  \
  }                                                                \
  extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {   \
    program = &fuzz_program(argc, argv, mode_command);             \
    return 0;                                                      \
  }
