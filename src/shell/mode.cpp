#include "shell/mode.h"

#include <system_error>

#include "common/facts.h"
#include "shell/folders.h"
#include "shell/langfile.h"
#include "shell/modemenus.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "shell/setup.h"
#include "shell/text.h"
#include "shell/buttonbar.h"
#include "shell/ui.h"

namespace shell {
namespace fs = std::filesystem;

namespace {

Win task_window() {
  const auto* w = facts().window.w_handle.find([](const fact::w_handle& h) { return h.name == "task"; });
  return w ? w->win : 0;
}

void set_drawWin(const std::string& name) { facts().session.draw_window.set({name}); }

void set_title(Win task, const std::string& key) { ui::set_title(task, transl(key)); }

bool bars_and_menu(Win task) {
  if (!tb_help_line_Create(task)) return false;
  if (!tb_project_toolbar_Create(task)) return false;
  auto menu = menubar();
  if (!menu) return false;
  ui::menu_set(task, *menu);
  return true;
}

bool registered(const std::string& name) {
  return facts().window.w_handle.any([&](const fact::w_handle& h) { return h.name == name; });
}

// A window of a subsystem that has not been installed is not opened.
void open(const std::function<bool(Win)>& create, Win task) { call(create, task); }

void tutmodus1() { facts().session.tutmodus.set({1}); }

bool start_tarvek() {
  set_quickmodus();
  Win task = task_window();
  // The full mode gives up quietly before its last step; only the program window can fail it.
  if (!task || !bars_and_menu(task)) return true;
  call(hooks().load_procedures);
  call(hooks().load_macros);
  setMenu();
  set_title(task, "tarvek");
  set_drawWin("zeichnung");
  if (registered("zeichnung")) return true;
  open(hooks().win_zeichnung_Create, task);
  if (checkb("constrmenu") != 0) return true;
  // Committed: typed commands instead of the construction buttons.
  return run_command(3003);
}

bool start_zivexpert() {
  facts().session.quickmodus.set({});
  Win task = task_window();
  if (!task) return true;
  if (!bars_and_menu(task)) return false;
  call(hooks().reset_prfrules);
  call(hooks().reset_konrules);
  set_title(task, "zivexpert");
  open(hooks().win_aufgabe_Create, task);
  open(hooks().win_konfiguration_Create, task);
  setMenu();
  set_drawWin("zeichnung");
  open(hooks().win_graph_Create, task);
  open(hooks().win_zeichnung_Create, task);
  return true;
}

bool start_zivproof() {
  Win task = task_window();
  if (!task) return true;
  if (!bars_and_menu(task)) return false;
  call(hooks().reset_prfrules);
  tutmodus1();
  set_title(task, "zivproof");
  if (hooks().demowin) hooks().demowin("prf_rules");
  open(hooks().win_zeichnung_Create, task);
  setMenu();
  open(hooks().win_graph_Create, task);
  open(hooks().win_aufgabe_Create, task);
  set_drawWin("aufgabe");
  facts().session.lsqdat.set({"aufgabe", ".BEW", ".LSB", ".SMB"});
  facts().config.filetype.set({".BEW"});
  return setlsqdir(".LSB");
}

bool start_zivcon() {
  facts().session.quickmodus.lower();
  Win task = task_window();
  if (!task) return true;
  if (!bars_and_menu(task)) return false;
  call(hooks().reset_konrules);
  set_title(task, "zivcon");
  set_drawWin("zeichnung");
  open(hooks().win_aufgabe_Create, task);
  open(hooks().win_konfiguration_Create, task);
  open(hooks().win_zeichnung_Create, task);
  setMenu();
  set_drawWin("zeichnung");
  tutmodus1();
  facts().session.lsqdat.set({"zeichnung", ".KON", ".LSK", ".SMK"});
  facts().config.filetype.set({".KON"});
  return setlsqdir(".LSK");
}

void del_win(const std::string& name) {
  auto h = facts().window.w_handle.remove_first([&](const fact::w_handle& f) { return f.name == name; });
  if (h) ui::destroy(h->win);
}

}  // namespace

bool startTarvek() {
  auto m = mode();
  if (!m) return true;
  if (*m == "tarvek") return start_tarvek();
  if (*m == "zivexpert") return start_zivexpert();
  if (*m == "zivproof") return start_zivproof();
  if (*m == "zivcon") return start_zivcon();
  return true;
}

bool resetTarvek() {
  call(hooks().quit_tutor);
  facts().window.w_rect.clear();
  facts().session.clear();
  facts().picture.clear();
  // Each layer forgets its tables of the mode (shell::on_mode_reset): the
  // current files, the configuration, the task, the proof graph, the learning
  // sequence and the student record.
  run_mode_resets();
  call(hooks().reset_lsqmod);
  for (const char* name : {"prog", "zeichnung", "graph", "lsq", "konfiguration", "aufgabe", "demowin"}) del_win(name);
  // The exchange files of the two drawing contexts.
  std::error_code ec;
  for (const char* f : {"ZEICHNUN.HHH", "AUFGABE.HHH"}) {
    fs::path p = fs::path(workpath()) / f;
    if (fs::exists(p, ec)) fs::remove(p, ec);
  }
  Win task = task_window();
  if (!task) return true;
  ui::set_helpline(task, "");
  ui::toolbar_remove(task);
  return true;
}

bool may_forget_construction() { return !hooks().save_unsaved || hooks().save_unsaved(); }

bool resetSetup() {
  if (!may_forget_construction()) return true;
  resetTarvek();
  init_setup();
  if (!loadmess()) return false;
  return startTarvek();
}

}  // namespace shell
