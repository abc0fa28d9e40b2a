// The tutorial project KURS of the fixtures in a program tree of its own: the
// program folder EXE with the help folder @Hlp (the RTF header and our help
// compiler), the project in PROJECTS, the English language file, and a task
// window whose process-end event is the shell's.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/factio.h"
#include "common/facts.h"
#include "helpc/names.h"
#include "kernel/winnames.h"
#include "platform/dialog.h"
#include "platform/helpwin.h"
#include "platform/testhooks.h"
#include "platform/window.h"
#include "shell/buttonbar.h"
#include "shell/folders.h"
#include "shell/taskwin.h"
#include "shell/ui.h"
#include "authoring/tables.h"

namespace kurs {

namespace fs = std::filesystem;

inline std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
inline void write(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}
// A page that no one can read, the superuser included: it begins as a page
// but is larger than any file of the program (a sparse file, no disk used).
inline void unreadable(const fs::path& p) {
  write(p, "Gross\r\nGross\r\n\r\n");
  fs::resize_file(p, kMaxFileBytes + 1);
}

class Kurs : public ::testing::Test {
 protected:
  void SetUp() override {
    home = fs::temp_directory_path() /
           ("tarvek_kurs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));
    fs::remove_all(home);
    exe = home / "EXE";
    hlp = exe / "@Hlp";
    fs::create_directories(hlp);
    fs::copy_file(fs::path(TARVEK_DATA) / "@Hlp" / "RtfStart.rta", hlp / "RtfStart.rta");
    fs::copy_file(fs::path(TARVEK_EXE_DIR) / "@Hlp" / "hcp", hlp / "hcp");
    fs::copy_file(fs::path(TARVEK_EXE_DIR) / "@Hlp" / "Hilfe.HLP", hlp / "Hilfe.HLP");
    projects = home / "PROJECTS";
    project = projects / "KURS";
    fs::create_directories(projects);
    fs::copy(fs::path(TARVEK_FIXTURES) / "authoring" / "KURS", project, fs::copy_options::recursive);
    fs::copy_file(fs::path(TARVEK_FIXTURES) / "authoring" / "EXTERN.HLP", projects / "EXTERN.HLP");
    shell::set_program_folder(exe);
    facts().language.clear();
    ASSERT_TRUE(consult_section(facts().language, fs::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES"));
    facts().config.clear();
    facts().session.clear();
    authoring::helpwin_facts().clear();
    authoring::textfile_facts().clear();
    open_page("@START.TXT");
    task = vpi_CreateTaskWin(wsf_titlebar | wsf_close,
                             [](Win w, const Event& e) { return e.type == e_endapplication && shell::task_win_eh(w, e); },
                             Term::atom(at::no_menu), winname::task, "TARVEK");
    facts().window.w_handle.add(fact::w_handle{winname::task, task});
    shell::ui::toolbar_helpline(task, 0xC0C0C0, 0);
    test_ClearModalHooks();
    test_SetModalHook([this](Win dlg) {
      std::string shown = win_GetText(dlg) + ":";
      for (const std::string& t : test_Texts(dlg)) shown += " " + t;
      boxes.push_back(shown);
      test_Close(dlg);
    });
  }
  void TearDown() override {
    test_ClearModalHooks();
    test_SetCommonDialogHook({});
    vpi_HelpClose();
    shell::set_compiler_process(0);
    win_Destroy(task);
    facts().window.w_handle.clear();
    facts().session.clear();
    authoring::textfile_facts().clear();
    authoring::helpwin_facts().clear();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(home);
  }
  // The page NAME of KURS as the open page (its path upper-cased, as the editor keeps it).
  void open_page(const std::string& name) {
    authoring::textfile_facts().textfile.clear();
    authoring::textfile_facts().textfile.add({helpc::upper_az((project / "TEXT" / name).string())});
  }
  // The diagnosis toggle of the tutorial toolbar: up (check off) or down.
  void diagnosis(bool down) {
    shell::ui::toolbar_buttons(task, 0x808080, {shell::TbButton{201, true, 0, 0, 135, "diagnosis"}});
    shell::ui::toolbar_set(task, 201, {1, down ? 0 : 1});
  }
  // Waits for the compiler's end (handled by the task window).
  // Up to 30 s: on a loaded machine the compiler's own start takes seconds.
  bool wait_for_compiler() {
    for (int i = 0; i < 15000 && shell::compiler_process() != 0; ++i) {
      vpi_ProcessEvents();
      vpi_Sleep(2);
    }
    vpi_ProcessEvents();
    return shell::compiler_process() == 0;
  }
  std::string help_line() const { return test_ToolbarText(task, 179); }

  fs::path home, exe, hlp, projects, project;
  Win task = 0;
  std::vector<std::string> boxes;
};

}  // namespace kurs
