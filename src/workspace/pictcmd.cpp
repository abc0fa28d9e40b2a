// The picture commands: new, load, save, save as, delete picture files.
#include <algorithm>
#include <system_error>

#include "kernel/dialogs.h"
#include "kernel/drawmod.h"
#include "kernel/language.h"
#include "kernel/measure.h"
#include "kernel/message.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "common/factio.h"
#include "shell/about.h"
#include "shell/folders.h"
#include "shell/setup.h"
#include "workspace/fileutil.h"
#include "workspace/editor.h"
#include "workspace/files.h"
#include "workspace/vary.h"
#include "workspace/wshooks.h"
#include "workspace/loci.h"
#include "workspace/tables.h"

namespace fs = std::filesystem;

namespace {

bool is_mode(std::string_view mode) {
  const auto* s = facts().config.sys.get();
  return s && s->mode == mode;
}

const fact::datei* current_file() { return file_facts().datei.get(); }

bool is_picture_file(const fact::datei* d) { return d && d->ext == ".PCT"; }

// The question 1063 with OBJECT; true for "yes".
std::optional<bool> ask_save(const std::string& object) {
  auto answer = auswahl(1063, "", {so::n(object)}, {"yes", "no", ""});
  if (!answer) return std::nullopt;
  return *answer == 0;
}

// Steps 2 to 7 of a new picture, after the question.
bool clear_picture() {
  // A loaded task's note open in the notebook stays the task's: the task
  // figure is parked beside the picture that goes.
  save_task_note();
  facts().session.last_op.clear();
  facts().picture.clear();
  file_facts().datei.clear();
  resetGroessen();
  resetloci();
  facts().picture.streckfaktor.add({26.0});
  mark_construction_saved();
  clearWin(winname::measure);
  if (!setWinTitle(winname::drawing, "noname")) return false;
  prog_clear();
  destroy_note();
  if (const auto* dw = facts().session.draw_window.get()) clearWin(dw->win);
  return true;
}

void loadprogram() {
  if (ui_window_open(winname::program)) del_prog();
  if (is_mode(modename::full)) program();
}

// The save-as dialog for a picture, started at NAME in FOLDER: the file to
// write, none when the user cancels.
std::optional<std::string> picture_name(const std::string& name, const std::string& folder) {
  return chosen_save_name(name, {transl("picture"), "*.PCT"}, transl("title_save_as"), folder);
}

// The preset of the save-as dialog: name and folder.
std::pair<std::string, std::string> getold() {
  const fact::datei* d = current_file();
  if (is_picture_file(d)) {
    fs::path p(d->file);
    return {p.filename().string(), p.parent_path().string()};
  }
  return {"*.PCT", workpath_text()};
}

}  // namespace

// ---- Picture commands --------------------------------------------------------

bool aske_save_old() {
  // The question is about the user's picture, which the demonstration gives back.
  if (!end_demonstration()) return false;
  if (facts().session.drule.get()) return true;  // the demonstration is ending
  // Asked whenever the next save would write something else, in every mode
  // and for any file: a step, a value, a label, a hidden flag, the note, the scale.
  if (facts().picture.obj.empty() || !construction_changed()) return true;
  const fact::datei* d = current_file();
  auto yes = ask_save(d ? fs::path(d->file).filename().string() : transl("noname"));
  if (!yes || !*yes) return true;
  return d ? savepict() : savepict_as();
}

bool newpict() {
  if (!aske_save_old()) return false;
  return clear_picture();
}

bool loadpict1(const std::string& file) {
  std::error_code ec;
  if (!fs::exists(fs::path(file), ec)) return false;
  facts().picture.clear();
  if (!consultBild(file)) return false;
  recompute_if_unit();
  set_filename(file);
  mark_construction_saved();
  return true;
}

bool loadpict() {
  // The file is read before the old picture is given up.
  const auto chosen = choose_existing_file(transl("loadpict"), transl("picture"), "*.PCT");
  if (!chosen) return false;
  const std::string& file = *chosen;
  PictureFacts read;
  const FileResult r = consult_section(read, fs::path(file));
  if (!r.ok()) {
    if (!r.damaged()) {
      file_unreadable(file, r);
      return false;
    }
    // A damaged file that the user keeps: its lines before the damaged one
    // become a new picture, which can be saved under another name.
    if (filedamaged(file)) return false;
  }
  if (!aske_save_old()) return false;
  (void)clear_picture();
  facts().picture = std::move(read);
  recompute_if_unit();  // a picture saved with values of another scale
  if (r.ok()) {
    set_filename(file);
    mark_construction_saved();
  }
  const fact::note* note = facts().picture.note.get();
  load_note(Rct{0, 210, 153, 385}, 0, "", note ? note->text : std::string());
  loadprogram();
  bildausgabe();
  if (is_mode(modename::expert)) {
    if (Win z = ui_window_win(winname::drawing)) win_BringToTop(z);
    clearWin(winname::drawing);
    bildausgabe();
  }
  return true;
}

bool savepict() {
  // During a demonstration the current file is the program's rule figure:
  // written only where the program's help files may be written.
  if (facts().session.drule.get() && shell::checkb("helpfiles_readonly") != 0) {
    shortbeep();
    return false;
  }
  const fact::datei* d = current_file();
  if (!is_picture_file(d)) return savepict_as();  // also for a task, procedure or macro file
  const std::string file = d->file;
  save_note();
  save_construction(fs::path(file));
  mark_construction_saved();
  return true;
}

bool savepict_as() {
  if (facts().picture.obj.empty()) {
    nachricht(1025, 1014, "hint");
    return false;
  }
  auto [name, folder] = getold();
  const auto file = picture_name(name, folder);
  if (!file) return false;
  save_note();
  save_construction(fs::path(*file));
  set_filename(*file);
  mark_construction_saved();
  return true;
}

std::optional<PictureFacts> parked_picture(const fs::path& exchange) {
  PictureFacts parked;
  if (!consult_section(parked, exchange).ok() || parked.obj.empty()) return std::nullopt;
  return parked;
}

bool save_parked(const fs::path& exchange) {
  const std::optional<PictureFacts> parked = parked_picture(exchange);
  return !parked || save_as_picture(*parked);
}

bool save_as_picture(const PictureFacts& picture) {
  const auto file = picture_name("*.PCT", workpath_text());
  if (!file) return false;
  save_construction(fs::path(*file), picture);
  return true;
}

bool delpict() {
  const std::string folder = workpath_text();
  std::vector<std::string> names = files_with_ext(folder, ".PCT");
  if (names.empty()) return true;
  auto chosen = wahlbox(0, 0, 1, 100, 100, 100, transl("delpict"), "", names);
  if (!chosen || chosen->empty() || (chosen->size() == 1 && chosen->front() == "esc")) return true;
  for (const std::string& n : *chosen) {
    auto answer = auswahl(1010, folder, {so::n(n)}, {"yes", "no", ""});
    if (!answer || *answer != 0) continue;
    std::error_code ec;
    fs::path p = fs::path(folder) / n;
    if (fs::exists(p, ec)) fs::remove(p);
  }
  return true;
}

void set_filename(const std::string& file) {
  fs::path p(file);
  file_facts().datei.set(fact::datei{p.extension().string(), file});
  (void)setWinTitle(winname::drawing, p.stem().string());
}

std::string get_filename() {
  if (const fact::datei* d = current_file()) return d->file;
  return in_current_folder(transl("noname") + ".PCT").string();
}
