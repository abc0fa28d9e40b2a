// The working folder: moving the program to another folder, and entering a folder.
#include <exception>
#include <filesystem>
#include <system_error>

#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "platform/dialog.h"
#include "shell/folders.h"
#include "shell/langfile.h"
#include "shell/mode.h"
#include "shell/setup.h"
#include "workspace/drawing.h"
#include "workspace/fileutil.h"
#include "workspace/files.h"
#include "workspace/tables.h"
#include "workspace/wshooks.h"

namespace fs = std::filesystem;

namespace {
// The question before a folder that does not exist yet is made.
constexpr int kMakeFolder = 1019;

std::string without_end_separator(std::string s) {
  while (s.size() > 1 && (s.back() == '/' || s.back() == fs::path::preferred_separator)) s.pop_back();
  return s;
}

// The folder the working-folder dialog opens at, made current: the working
// folder OLD, or when it has gone (deleted, unmounted) the nearest of its
// parents that can be entered, else the program tree's USER folder (or the
// program folder), as at start-up. Empty, nothing changed, without one.
std::string dialog_start(const std::string& old) {
  if (old.empty()) return {};
  std::error_code ec;
  for (fs::path p(old); !p.empty(); p = p.parent_path()) {
    if (fs::is_directory(p, ec) && shell::make_current(p.string())) return p.string();
    if (p == p.parent_path()) break;
  }
  try {
    return shell::setwkdir();
  } catch (const std::exception&) {
    return {};  // the dialog opens in the current folder
  }
}
}  // namespace

bool setpath(const std::string& path) {
  std::error_code ec;
  fs::current_path(fs::path(without_end_separator(path)), ec);
  if (ec) {
    dlg_Note("Path not found", path);
    return false;
  }
  return true;
}

bool save_unsaved(bool with_task_figure) {
  // The user's own picture is asked about, never the rule figure over it.
  if (!end_demonstration()) return false;
  const fact::draw_window* dw = facts().session.draw_window.get();
  const bool figure_loaded = dw && dw->win == winname::task_figure;
  if (!facts().picture.obj.empty() && construction_changed() && (with_task_figure || !figure_loaded)) {
    const fact::datei* d = file_facts().datei.get();
    const std::string shown = d ? fs::path(d->file).filename().string() : transl("noname");
    auto answer = auswahl(1063, "", {so::n(shown)}, {"yes", "no", ""});
    if (answer && *answer == 0 && !savepict()) return false;
  }
  // The other drawing context's construction, parked in its exchange file, goes too.
  for (const char* context : {winname::drawing, winname::task_figure}) {
    if (dw && dw->win == context) continue;
    if (!with_task_figure && std::string_view(context) == winname::task_figure) continue;
    const fs::path parked = exchange_file(context);
    std::error_code ec;
    if (parked.empty() || !fs::exists(parked, ec) || !parked_construction_changed(context)) continue;
    auto answer = auswahl(1063, "", {so::n(transl(std::string_view(context) == winname::task_figure ? "planfigur" : "drawing"))},
                          {"yes", "no", ""});
    if (answer && *answer == 0 && !save_parked(parked)) return false;
  }
  return true;
}

bool workingDir() {
  const fact::workpath* wp = facts().window.workpath.get();
  const std::string old = wp ? wp->dir : std::string();
  auto chosen = dlg_GetFolderName(transl("sel_directory"), dialog_start(old));
  if (!chosen || chosen->empty()) {
    shortbeep();
    return true;
  }
  const std::string folder = without_end_separator(fs::path(*chosen).lexically_normal().string());
  if (folder == old) {
    shortbeep();
    return true;
  }
  // Unsaved work is offered for saving before anything is made or changed:
  // the task's and the student's through the hook, then the constructions.
  if (!shell::may_forget_construction()) return true;
  std::error_code ec;
  const bool missing = !fs::is_directory(fs::path(folder), ec);
  if (missing && !ask_yes_no(kMakeFolder, {so::n(folder)}, true)) {
    shortbeep();
    return true;
  }
  // The tutorial editor closes before the folder is made or changed; a page
  // it cannot save keeps it open and the working folder as it is.
  if (!shell::close_tutorial()) return true;
  if (missing) fs::create_directories(fs::path(folder));  // a folder that cannot be made is the event's error
  // Certain now: the student's attempt is recorded in the old folder or dropped.
  if (!shell::way_out_certain()) return true;
  if (!setpath(folder)) {
    shortbeep();
    return true;
  }
  nachricht(1005, 0, "hint", {so::n(folder)});
  facts().window.workpath.set(fact::workpath{folder});
  if (shell::find_nocase(fs::path(folder), "TARVEK.CFG").empty()) saveCfg();
  shell::resetTarvek();
  const fact::sys* s = facts().config.sys.get();
  const std::string mode = s ? s->mode : std::string(modename::full);
  shell::loadcfg();
  facts().config.sys.set(fact::sys{mode});
  if (!shell::loadmess()) return false;
  return shell::startTarvek();
}
