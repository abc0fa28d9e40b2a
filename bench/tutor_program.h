// The whole program in a temporary tree for the proof tutor's benchmarks,
// with the sample proof tasks.
#pragma once

#include <filesystem>
#include <random>
#include <string>

#include "app/subsystems.h"
#include "common/facts.h"
#include "kernel/winnames.h"
#include "platform/dialog.h"
#include "platform/testhooks.h"
#include "platform/window.h"
#include "shell/commands.h"
#include "shell/folders.h"
#include "shell/logo.h"
#include "shell/modemenus.h"
#include "shell/setup.h"
#include "shell/startup.h"
#include "shell/taskwin.h"
#include "prover/tables.h"
#include "tasks/tables.h"

namespace benchprog {

namespace fs = std::filesystem;

// The benchmarks index this list with DenseRange(0, 7), so those ranges must change with the
// number of names. Each name is also the stem of a .BEW file in the tasks folder.
inline const char* const kTasks[] = {"ALTANG", "ANGLEBIS", "BASEANG", "CIRCUMC", "ISOMED", "PERPBIS", "PGRDIAG", "PGRSIDES"};

// Gives 0 when no window is on record under the name; start() relies on that to tell whether the
// logo and the proof window exist.
inline Win window(const std::string& name) {
  const auto* h = facts().window.w_handle.find([&](const fact::w_handle& f) { return f.name == name; });
  return h ? h->win : 0;
}

// The program in a temporary tree, in the expert mode; nothing when it cannot start.
struct Program {
  fs::path root;
  Win task = 0;
  bool start() {
    std::random_device rd;
    // The random suffix gives each Program a fresh tree; copy_file below throws if its target
    // already exists.
    root = fs::temp_directory_path() / ("tarvek-bench-" + std::to_string(rd()));
    fs::create_directories(root / "EXE" / "LANGUS");
    fs::create_directories(root / "USER");
    fs::create_directories(root / "TASKS");
    fs::copy_file(fs::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES", root / "EXE" / "LANGUS" / "TARVEK.MES");
    fs::copy(fs::path(TARVEK_DATA) / "rules", root / "EXE" / "rules", fs::copy_options::recursive);
    for (const auto& f : fs::directory_iterator(fs::path(TARVEK_DATA) / "tasks"))
      fs::copy_file(f.path(), root / "TASKS" / f.path().filename());
    // The facts are global and outlive a Program, so those of the benchmark before are cleared
    // ahead of the new setup.
    clear_all_facts();
    install_program();
    shell::set_program_folder(root / "EXE");
    if (!shell::inittarvek()) return false;
    task = vpi_CreateTaskWin(wsf_titlebar | wsf_close | wsf_sizeborder, shell::task_win_eh, *shell::menubar(), "tarvek",
                             "TARVEK");
    Win logo = window(winname::logo);
    if (!logo) {
      win_SendEvent(shell::last_logo(), ev::update());
      logo = window(winname::logo);
    }
    if (!logo) return false;
    win_SendEvent(logo, ev::chr('x'));
    win_SendEvent(task, ev::menu(1082));
    return window(winname::proof) != 0;
  }
  // Loads through the program's own menu command: the hook answers the file dialog with the task's
  // path and is then replaced by an empty one, so that later dialogs do not get this file. Without
  // a goal or a task frame the load counts as failed; otherwise the frame's ops become the rules
  // of the proof.
  bool load(const std::string& name) {
    const std::string file = (root / "TASKS" / (name + ".BEW")).string();
    test_SetCommonDialogHook([file](const CommonRequest&) -> std::optional<CommonAnswer> {
      CommonAnswer a;
      a.text = file;
      return a;
    });
    win_SendEvent(task, ev::menu(2012));
    test_SetCommonDialogHook({});
    const auto* frame = facts().picture.taskfr.get();
    if (!tasks::taskgiven_facts().goalobj.get() || !frame) return false;
    facts().config.sys.set({"zivproof"});
    prover::prfrules_facts().bew_regeln.set({frame->ops});
    return true;
  }
  // This also runs after a failed start, when task may still be 0. The error code keeps a failed
  // removal from throwing out of the destructor.
  ~Program() {
    if (task && win_IsValid(task)) win_Destroy(task);
    test_ClearModalHooks();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

}  // namespace benchprog
