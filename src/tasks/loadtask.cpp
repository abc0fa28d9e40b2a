#include "tasks/loadtask.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "common/factio.h"
#include "common/facts.h"
#include "construct/conmenus.h"
#include "kernel/drawmod.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/termtext.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "prover/konfig_build.h"
#include "prover/onfigure.h"
#include "shell/commands.h"
#include "shell/about.h"
#include "shell/setup.h"
#include "workspace/editor.h"
#include "workspace/fileutil.h"
#include "tasks/lsqdata.h"
#include "tasks/newtask.h"
#include "tasks/student.h"
#include "tasks/taskhooks.h"
#include "tasks/wayout.h"
#include "workspace/files.h"
#include "workspace/drawing.h"
#include "workspace/wshooks.h"
#include "tasks/tables.h"
#include "workspace/tables.h"
#include "prover/tables.h"

namespace fs = std::filesystem;

namespace tasks {

namespace {

bool mode_is(const char* m) { return shell::mode() == m; }

Win open_window(const char* name) {
  auto w = w_handle_of(name);
  return w && win_IsValid(*w) ? *w : 0;
}

bool bring_to_top(const char* name) {
  Win w = open_window(name);
  if (!w) return false;
  win_BringToTop(w);
  return true;
}

std::vector<Term> given_relations() {
  std::vector<Term> out;
  for (const auto& g : tasks::taskgiven_facts().given) out.push_back(g.rel);
  return out;
}

// The construction of the drawing context CONTEXT when it holds steps that
// were not saved: the one loaded, or the one parked in its exchange file.
std::optional<PictureFacts> unsaved_construction(const std::string& context, const std::string& loaded) {
  if (context == loaded) {
    if (facts().picture.obj.empty() || !construction_changed()) return std::nullopt;
    return facts().picture;
  }
  if (!parked_construction_changed(context)) return std::nullopt;
  const fs::path file = exchange_file(context);
  std::error_code ec;
  if (file.empty() || !fs::exists(file, ec)) return std::nullopt;
  return parked_picture(file);
}

// A drawing as a picture: without the facts of the task, which belong to its file.
PictureFacts without_task(PictureFacts p) {
  p.aufg.clear();
  p.taskdegree.clear();
  p.taskframe.clear();
  p.taskfr.clear();
  p.zeile.clear();
  p.rel.clear();
  return p;
}

// The questions before a task replaces the current one: the tutored
// student's attempt and the teacher's changed task first (may_leave_task: in
// the expert mode a changed task figure is the task, saved as a task), then
// each drawing context with steps that were not saved, the loaded one first:
// every other changed construction, in the tutor modes every one, is the
// drawing (question 6191), saved as a picture in the working folder and never
// over the task file. Yes saves, no goes on, cancel or a save that does not
// happen stops. Nothing is settled yet (keep_unsaved_work, the program's end).
bool ask_unsaved_work() {
  if (!may_leave_task()) return false;
  const fact::draw_window* dw = facts().session.draw_window.get();
  const std::string loaded = dw ? dw->win : std::string(winname::drawing);
  const std::string other = loaded == winname::task_figure ? winname::drawing : winname::task_figure;
  for (const std::string& context : {loaded, other}) {
    if (context == winname::task_figure && mode_is(modename::expert)) continue;  // the task's, asked above
    std::optional<PictureFacts> work = unsaved_construction(context, loaded);
    if (!work) continue;
    auto answer = auswahl(6191, "", {}, {"yes", "no", "cancel"});
    if (!answer || *answer == 1) continue;
    if (*answer != 0) return false;
    if (context == loaded && context == winname::drawing && !facts().session.drule.get()) {
      save_note();  // the notebook's text goes with the drawing, as a saved picture's does
      work->note = facts().picture.note;
    }
    if (!save_as_picture(without_task(std::move(*work)))) return false;
  }
  return true;
}

// Nothing asked can call the way out off after the questions: the attempt is settled.
bool keep_unsaved_work() { return ask_unsaved_work() && settle_asked_attempt(); }

// The task figure, parked for the drawing window's context. When it cannot
// be written, no half task stays behind (a figure under the task's name with
// no givens listed, which a save would write back without them): the task is
// given up whole, and the error goes on to the box of the command.
void save_task_figure() {
  const fs::path file = exchange_file(winname::task_figure);
  if (!file.empty() && save_exchange(file)) return;
  newtask();
  throw std::runtime_error("The task figure cannot be written to " + file.string());
}

}  // namespace

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string task_ext(const std::string& file) { return upper(fs::path(file).extension().string()); }

bool newtask() {
  // A rule demonstration ends with the task it showed over.
  end_demonstration();
  auto& f = facts();
  prover::clear_configuration();
  f.picture.clear();
  tasks::taskgiven_facts().clear();
  // The student's steps and the sequence task belong to the task given up.
  tasks::tutorstep_facts().clear();
  tasks::lsqtask_facts().le_aufg.clear();
  facts().session.task_changed.clear();
  if (task_hooks().clear_proof_graph) task_hooks().clear_proof_graph();
  mark_construction_saved();
  forget_current_files({".BEW", ".KON", ".PCT"});
  del_help_files();
  conops::reset_prfrules();
  conops::reset_konrules();
  ::prog_clear();
  ::destroy_note();
  conops::demowin_clear();
  for (const char* w : {winname::drawing, winname::task_figure, winname::proof}) clearWin(w);
  clear_helpline();
  del_help_files();
  mark_task_saved();
  if (!bring_to_top(winname::givens)) return true;
  if (!bring_to_top(winname::drawing)) return true;
  setWinTitle(winname::drawing, "drawing");
  setWinTitle(winname::givens, "relations");
  setWinTitle(winname::task_figure, "planfigur");
  konfig_clear();
  if (!open_window(winname::program)) return true;
  // Closed and opened again: the program of the now empty construction.
  return ::program() && ::program();
}

bool ask_as_new_task() {
  // In the full mode a new picture asks, as the program's end does after the task.
  if (mode_is(modename::full)) return may_leave_task();
  return ask_unsaved_work();
}

bool newtask_cmd() {
  if (!keep_unsaved_work()) return false;
  return newtask();
}

bool admitted(const std::string& ext) {
  if (ext == ".KON" && (mode_is(modename::expert) || mode_is(modename::construction_tutor))) return true;
  if (ext == ".BEW" && (mode_is(modename::expert) || mode_is(modename::proof_tutor))) return true;
  nachricht(3012, 0, "errormess");
  return false;
}

bool task_complete(const PictureFacts& read, const std::string& ext, const std::string& file) {
  // Its task fact, and a proof task's one goal: an empty file, a bare picture
  // or a frame alone holds none.
  const auto* a = read.aufg.get();
  if (!a || (ext == ".BEW" && a->goals.size() != 1) || (ext != ".BEW" && ext != ".KON")) {
    nachricht(6120, 0, "errormess", {so::n(file)});
    return false;
  }
  if (ext != ".KON" || !read.zeile.empty()) return true;
  nachricht(6201, 0, "errormess", {so::n(file)});
  return false;
}

namespace {
// The relations that the last task loaded lost, each with the number of its
// note, for the notes after its load.
std::vector<std::pair<Term, int>>& dropped_relations() {
  static std::vector<std::pair<Term, int>> d;
  return d;
}

// A stored relation table is read as proved: each relation that the task's
// figure refutes, or cannot measure, goes (noted when the task is shown), and
// the next deduction rebuilds the table.
void drop_false_relations() {
  dropped_relations().clear();
  auto& rel = facts().picture.rel;
  std::vector<std::pair<Term, int>> wrong;
  for (const auto& r : rel) {
    const prover::OnFigure v = prover::on_figure(r.r);
    if (v != prover::OnFigure::holds) wrong.emplace_back(r.r, v == prover::OnFigure::fails ? 6370 : 6371);
  }
  if (wrong.empty()) return;
  for (const auto& w : wrong) rel.remove_first([&](const fact::rel& r) { return r.r == w.first; });
  shell::set_task_changed();
  dropped_relations() = std::move(wrong);
}
}  // namespace

void note_dropped_relations() {
  const auto dropped = std::exchange(dropped_relations(), {});
  for (const auto& [r, nr] : dropped) nachricht(nr, 0, "hint", {r});
}

bool loadtask() {
  const fact::filetype* ft = facts().config.filetype.get();
  const std::string type = ft ? upper(ft->ext) : ".KON";
  const std::vector<FileFilter> filters = {{transl("con_problem"), "*.KON"}, {transl("prf_problem"), "*.BEW"}};
  const int index = type == ".BEW" ? 1 : 0;
  auto chosen = dlg_GetFileName(false, transl("sel_filename"), filters, index, "", "*" + type);
  if (!chosen || chosen->empty()) return false;
  const fs::path file(*chosen);
  const std::string ext = task_ext(*chosen);
  const std::string name = upper(file.filename().string());
  // Everything is checked, and the file read whole, before the current task is given up.
  if (!admitted(ext)) return false;
  PictureFacts read;
  FileResult r = consult_section(read, file);
  if (r && !values_in_range(read)) r.error = fileerr::bad_int;
  if (!r.ok()) {
    // A student in a tutor is never offered to delete the teacher's task
    // file: it gets the note that names it and stays.
    if (r.damaged() && (mode_is(modename::construction_tutor) || mode_is(modename::proof_tutor)))
      nachricht(1243, 0, "errormess", {so::n(file.string())});
    else if (r.damaged())
      filedamaged(file.string());
    else
      file_unreadable(file.string(), r);
    return false;
  }
  if (!task_complete(read, ext, file.string())) return false;
  if (!keep_unsaved_work()) return false;
  if (!setpath(file.parent_path().string())) return false;
  newtask();
  set_current_files({{ext, file.string()}});
  facts().picture = std::move(read);
  mark_construction_saved();
  settitle(name, ext);
  facts().config.filetype.set({ext});
  const bool shown = plottask(ext);
  mark_construction_saved();
  mark_task_saved();
  note_dropped_relations();
  return shown;
}

namespace {

// The task's sections made ready for its kind and written to FILE. A write
// that fails gives the sections back as they were (the deduction lines of a
// proof task among them) before its error goes on to the box.
bool save_task_file(const std::string& ext, const fs::path& file) {
  save_task_note();  // an open notebook's text goes with the task
  auto& p = facts().picture;
  auto aufg = p.aufg;
  auto zeile = p.zeile;
  auto rel = p.rel;
  if (!save_input(ext)) return false;
  try {
    save_construction(file);
  } catch (...) {
    p.aufg = std::move(aufg);
    p.zeile = std::move(zeile);
    p.rel = std::move(rel);
    throw;
  }
  return true;
}

}  // namespace

bool savetask() {
  if (const fact::datei* d = file_facts().datei.get()) {
    const std::string ext = upper(d->ext), file = d->file;
    if (ext == ".KON" || ext == ".BEW") {
      auto answer = auswahl(1008, "", {so::n(upper(file))}, {"yes", "no"});
      if (answer && *answer == 0) {
        if (!save_task_file(ext, fs::path(file))) return false;
        mark_construction_saved();
        mark_task_saved();
        return true;
      }
    }
  }
  return savetask_as();
}

SaveType get_type() {
  const fact::datei* d = file_facts().datei.get();
  const std::vector<std::string> prf = {transl("prf_problem"), "*.BEW"}, con = {transl("con_problem"), "*.KON"};
  if (d && upper(d->ext) == ".BEW") return {fs::path(d->file).stem().string(), prf};
  if (d && upper(d->ext) == ".KON") return {fs::path(d->file).stem().string(), con};
  if (!tasks::taskgiven_facts().goalobj.empty()) return {"", prf};
  return {"", con};
}

bool savetask_as() {
  const SaveType t = get_type();
  // The task file's name in capital letters: an existing file in any letter
  // case meets its replace question, and no twin is written beside it.
  auto chosen = chosen_save_name(t.default_name, t.types, transl("title_save_as"), "");
  if (!chosen || chosen->empty()) return false;
  const fs::path file(*chosen);
  const std::string ext = task_ext(*chosen);
  if (!save_task_file(ext, file)) return false;
  mark_construction_saved();
  mark_task_saved();
  facts().config.filetype.set({ext});
  settitle(upper(file.filename().string()), ext);
  return true;
}

bool save_input(const std::string& ext) {
  auto& p = facts().picture;
  if (ext == ".KON") {
    change_DrawWin(winname::drawing, winname::task_figure);
    if (p.zeile.empty()) {
      nachricht(3010, 0, "errormess", {so::n("KON")});
      return false;
    }
    p.aufg.clear();
    p.aufg.add({{}, given_relations()});
    p.rel.clear();
    return true;
  }
  if (ext == ".BEW") {
    change_DrawWin(winname::drawing, winname::task_figure);
    // The goal is checked before anything is removed: a refused save leaves the task whole.
    const fact::goalobj* goal = tasks::taskgiven_facts().goalobj.get();
    if (!goal) {
      nachricht(3010, 0, "errormess", {so::n("PRF")});
      return false;
    }
    const Term g = goal->rel;
    p.aufg.clear();
    p.zeile.clear();
    p.aufg.add({{g}, given_relations()});
    return true;
  }
  return false;
}

bool settitle(const std::string& file_name, const std::string& ext) {
  const char* key = ext == ".KON" ? "goalconfig" : ext == ".BEW" ? "presup" : nullptr;
  if (!key) return false;
  setWinTitle(winname::task_figure, file_name);
  if (open_window(winname::givens)) setWinTitle(winname::givens, key);
  return true;
}

void printgivens(std::vector<Term> relations) {
  std::vector<std::string> held;
  printgivens(std::move(relations), held);
  show_rel_notes(held);
}

void printgivens(std::vector<Term> relations, std::vector<std::string>& held) {
  printGivens(relations, [&](const Term& r) { return rel_string(r, held); });
}

namespace {

// The notes about relations of unknown form, shown once the task is shown. A
// note's modal loop hands the focus to other windows, whose handlers switch
// the drawing context: the context that the task left current is made
// current again, so the task's facts stay where the task put them.
void show_held_notes(const std::vector<std::string>& held) {
  if (held.empty()) return;
  const fact::draw_window* dw = facts().session.draw_window.get();
  const std::string context = dw ? dw->win : std::string();
  show_rel_notes(held);
  dw = facts().session.draw_window.get();
  if (!context.empty() && dw && dw->win != context) change_DrawWin(dw->win, context);
}

bool show_task(const std::string& ext, std::vector<std::string>& held);

}  // namespace

bool plottask(const std::string& ext) {
  std::vector<std::string> held;
  const bool shown = show_task(ext, held);
  show_held_notes(held);
  return shown;
}

namespace {

bool show_task(const std::string& ext, std::vector<std::string>& held) {
  auto& f = facts();
  if (ext == ".KON") {
    f.session.draw_window.set({winname::task_figure});
    bildausgabe();
    save_task_figure();
    const fact::aufg* a = f.picture.aufg.get();
    if (!a) return false;
    printgivens(a->givens, held);
    if (!bring_to_top(winname::givens)) return false;
    if (!prover::konfig()) return false;
    // The end of a tutor task checks the student's figure against these points.
    remember_task_points();
    set_drawWin(winname::drawing);
    if (!open_window(winname::drawing)) return false;
    conops::demowin_close();
    bring_to_top(winname::drawing);
    delall();
    if (task_hooks().clear_construction_help) task_hooks().clear_construction_help();
    facts().session.task_changed.clear();
    return true;
  }
  if (ext == ".BEW") {
    f.session.draw_window.set({winname::task_figure});
    bildausgabe();
    save_task_figure();
    const fact::aufg* a = f.picture.aufg.get();
    if (!a || a->goals.size() != 1) return false;
    const Term goal = a->goals.front();
    const std::vector<Term> givens = a->givens;
    tasks::taskgiven_facts().goalobj.set({goal, rel_string(goal, held)});
    drop_false_relations();
    printgivens(givens, held);
    set_drawWin(winname::task_figure);
    if (!bring_to_top(winname::proof)) return false;
    taskhook::set_StartGraph();
    return prover::konfig();
  }
  return false;
}

}  // namespace

}  // namespace tasks
