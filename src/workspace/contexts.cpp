// The two drawing contexts and the general commands on the whole construction.

#include <filesystem>
#include <system_error>

#include "common/factio.h"
#include "kernel/drawmod.h"
#include "kernel/measure.h"
#include "kernel/winutil.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/msgboxes.h"
#include "kernel/winnames.h"
#include "platform/window.h"
#include "shell/commands.h"
#include "shell/folders.h"
#include "shell/shellhooks.h"
#include "shell/dispatch.h"
#include "shell/mode.h"
#include "shell/setup.h"
#include "workspace/editor.h"
#include "workspace/files.h"
#include "workspace/loci.h"
#include "workspace/objcmd.h"
#include "workspace/drawing.h"
#include "workspace/vary.h"
#include "workspace/wshooks.h"

namespace fs = std::filesystem;

namespace {
std::optional<fs::path> work_folder() {
  const fact::workpath* w = facts().window.workpath.get();
  if (!w) return std::nullopt;
  return fs::path(w->dir);
}

bool mode_is(const char* m) {
  const fact::sys* s = facts().config.sys.get();
  return s && s->mode == m;
}

Rct task_client() { return win_GetClientRect(ui_window(winname::task)); }
}  // namespace

fs::path exchange_file(std::string_view context) {
  auto folder = work_folder();
  if (!folder) return {};
  if (context == winname::drawing) return *folder / shell::exchange_name(*folder, "ZEICHNUN.HHH");
  if (context == winname::task_figure) return *folder / shell::exchange_name(*folder, "AUFGABE.HHH");
  return {};
}

void set_drawWin(const std::string& name) { facts().session.draw_window.set({name}); }

bool change_DrawWin(const std::string& old_ctx, const std::string& new_ctx) {
  auto& dw = facts().session.draw_window;
  if (dw.get() && dw.get()->win == new_ctx) return true;
  if (mode_is(modename::full)) return true;
  if (!dw.get() || dw.get()->win != old_ctx) return true;
  auto folder = work_folder();
  const fs::path old_file = exchange_file(old_ctx), new_file = exchange_file(new_ctx);
  // The construction is parked before the context changes hands: when it
  // cannot be written, the old context stays loaded with its construction.
  if (!folder || old_file.empty() || !save_exchange(old_file)) {
    ui_info_note(folder ? folder->string() : std::string(), "Path not found");
    return true;
  }
  // The program window is the drawing's: its text waits for the drawing's return.
  if (old_ctx == winname::drawing) keep_program_text(ProgramKeeper::context);
  park_construction(old_ctx);
  set_drawWin(new_ctx);
  facts().picture.clear();
  std::error_code ec;
  if (new_file.empty() || !fs::exists(new_file, ec) || !consultBild(new_file.string())) {
    mark_construction_saved();  // the context starts empty
    if (new_ctx == winname::drawing) give_back_program_text(ProgramKeeper::context);
    return new_file.empty() || !fs::exists(new_file, ec);
  }
  unpark_construction(new_ctx);
  if (new_ctx == winname::drawing) give_back_program_text(ProgramKeeper::context);
  return true;
}

void del_help_files() {
  auto folder = work_folder();
  if (!folder) return;
  std::error_code ec;
  fs::remove(exchange_file(winname::drawing), ec);
  fs::remove(exchange_file(winname::task_figure), ec);
  forget_parked_constructions();
}

bool zeichnrct(int num, int den, Rct& rect) {
  if (!ui_window(winname::task) || den == 0) return false;
  Rct c = task_client();
  rect.left = (c.right - c.left) * num / den + 3;
  rect.top = c.top + 24;
  rect.right = c.right - 5;
  rect.bottom = c.bottom - 57;
  return true;
}

bool window_RCT(Rct& rect) {
  if (!ui_window(winname::task)) return false;
  if (mode_is(modename::full)) {
    if (ui_window(winname::tutorial_editor)) return zeichnrct(1, 3, rect);
    rect = task_client();
    return true;
  }
  return zeichnrct(1, 4, rect);
}

bool delall() {
  auto& p = facts().picture;
  p.obj.clear();
  p.streckfaktor.clear();
  p.kschr.clear();
  p.pseudoname.clear();
  p.hidden.clear();
  p.objpen.clear();
  p.tpos.clear();
  p.objbrush.clear();
  facts().session.selected.clear();
  p.angle.clear();
  p.namehidden.clear();
  p.objpntshape.clear();
  resetGroessen();
  loci_facts().clear();
  facts().session.vardif.clear();
  p.streckfaktor.add({26.0});
  clearWin(winname::measure);
  const fact::draw_window* dw = facts().session.draw_window.get();
  if (!dw) return false;
  clearWin(dw->win);
  prog_clear();
  shell::set_task_changed();
  return true;
}

bool dellast() {
  std::vector<std::string> keys;
  for (const auto& k : facts().picture.kschr) keys.push_back(k.key);
  if (keys.size() < 2) return delall();
  const std::string last = keys.back();
  facts().picture.hidden.remove_all([&](const fact::hidden& h) { return h.name == last; });
  if (!del(last)) return false;
  shell::set_task_changed();
  return true;
}

bool repeat_last() {
  const fact::last_op* op = facts().session.last_op.get();
  if (!op) return false;
  return shell::run_Mp(op->id);
}

void saveCfg() {
  auto folder = work_folder();
  if (!folder) return;
  if (!shell::settings_replaceable(*folder / "TARVEK.CFG")) return;
  if (!save_section(facts().config, *folder / "TARVEK.CFG")) ui_info_note("", transl("cfg_not_saved"));
  else shell::settings_written();
}

namespace {
// At the end: another copy on the working folder may have saved its settings
// since this one read them, so only this copy's changes go into the file.
void save_changed_cfg() {
  auto folder = work_folder();
  if (!folder) return;
  if (!shell::settings_replaceable(*folder / "TARVEK.CFG")) return;
  if (!shell::save_settings_changes(*folder / "TARVEK.CFG")) ui_info_note("", transl("cfg_not_saved"));
}
}  // namespace

bool exittarvek() {
  // A rule demonstration gives the user's picture back first; then what a new
  // picture or task (168) asks before the settings are written: the student's
  // attempt, the teacher's task and each construction with unsaved work. The
  // user may stay, also when a save's dialog is cancelled.
  if (!end_demonstration()) return true;
  if (shell::hooks().leave_task && !shell::hooks().leave_task()) return true;
  if (mode_is(modename::full) && !aske_save_old()) return true;
  // A tutorial page that cannot be saved keeps the editor, and the program, open.
  if (!shell::close_tutorial() || !shell::way_out_certain()) return true;
  facts().config.sys.set({modename::full});
  del_help_files();
  save_changed_cfg();
  Win task = ui_window(winname::task);
  if (!task) return false;
  vpi_Sleep(0);
  win_Destroy(task);
  return true;
}
