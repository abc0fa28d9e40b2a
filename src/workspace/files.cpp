// Guarded reading of the user's data files, and the construction section as a file.
#include "workspace/files.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <system_error>

#include "common/error.h"
#include "common/factio.h"
#include "kernel/message.h"
#include "shell/folders.h"
#include "workspace/editor.h"
#include "workspace/fileutil.h"
#include "workspace/vary.h"
#include "workspace/tables.h"

namespace fs = std::filesystem;

namespace {

template <class S>
bool guarded_read(S& section, const std::string& file) {
  FileResult r = consult_section(section, fs::path(file));
  if (r.ok()) return true;
  if (r.damaged()) filedamaged(file);
  else file_unreadable(file, r);
  return false;
}

// Whether FILE is one of the program's own: in the program folder or below
// it (rule figures, language files), but not directly in the working folder,
// which is the program folder when there is no folder of the user's beside it.
bool program_file(const fs::path& file) {
  std::error_code ec;
  const fs::path home = fs::weakly_canonical(shell::program_folder(), ec);
  if (ec || home.empty()) return false;
  const fs::path p = fs::weakly_canonical(fs::absolute(file, ec), ec);
  if (ec) return false;
  auto h = home.begin(), q = p.begin();
  for (; h != home.end() && !h->empty(); ++h, ++q)
    if (q == p.end() || *q != *h) return false;
  const fs::path work = fs::weakly_canonical(fs::path(workpath_text()), ec);
  return ec || workpath_text().empty() || p.parent_path() != work;
}

// The construction as the question before replacing compares it: its steps
// (the program lines and the objects' names and definitions) and everything
// else that its save writes (values, the scale, hidden objects and names,
// pens, brushes, angle marks, the note, the notebook's text included), without
// the trace points of loci, the counter of made-up names (which figure tests
// and demonstrations advance) and the task's own facts, which the task's
// question compares. Labels are placed anew by each redraw, so a label moved
// by the user is marked apart, as a drag is.
struct StepState {
  std::vector<fact::kschr> lines;
  std::vector<std::pair<std::string, Term>> objects;
  std::string written;
  bool operator==(const StepState&) const = default;
};
bool trace_point(const fact::obj& o) { return o.def.is(at::punkt, 0) && is_numeral_name(o.name); }
std::string without_line_ends(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
  return s;
}
StepState step_state() {
  const PictureFacts& p = facts().picture;
  StepState s;
  for (const auto& k : p.kschr) s.lines.push_back(k);
  PictureFacts kept;
  for (const auto& o : p.obj)
    if (!trace_point(o)) {
      s.objects.emplace_back(o.name, o.def);
      kept.obj.add(o);
    }
  kept.streckfaktor = p.streckfaktor;
  kept.angle = p.angle;
  kept.hidden = p.hidden;
  kept.namehidden = p.namehidden;
  kept.objpen = p.objpen;
  kept.objbrush = p.objbrush;
  kept.objpntshape = p.objpntshape;
  // The notebook gives a note back without carriage returns.
  if (const auto note = note_to_save()) kept.note.set({without_line_ends(*note)});
  s.written = section_to_text(kept);
  return s;
}
StepState& saved_state() {
  static StepState s;
  return s;
}
bool& moved_since_saved() {
  static bool moved = false;
  return moved;
}

}  // namespace

bool consultBild(const std::string& file) { return guarded_read(facts().picture, file); }
bool consultProz(const std::string& file) { return guarded_read(procedure_facts(), file); }
bool consultMac(const std::string& file) { return guarded_read(macro_facts(), file); }

bool reads_whole_picture(const std::string& file) {
  PictureFacts scratch;
  return guarded_read(scratch, file);
}

void hold_procedure(const fact::proz8& rec) {
  procedure_facts().proz8.clear();
  procedure_facts().proz8.add(rec);
}
void hold_macro(const fact::macro9& rec) {
  macro_facts().macro9.clear();
  macro_facts().macro9.add(rec);
}
// Only a record that goes changes the table: the parser keeps its reading of
// procedure calls while the table stays as it was.
void release_procedure() { procedure_facts().proz8.remove_all([](const fact::proz8&) { return true; }); }
void release_macro() { macro_facts().macro9.remove_all([](const fact::macro9&) { return true; }); }
void forget_procedures() { procedure_facts().clear(); }
void forget_macros() { macro_facts().clear(); }

bool filedamaged(const std::string& file) {
  // The program's own files are never offered for deletion.
  if (program_file(fs::path(file))) {
    nachricht(1243, 0, "errormess", {so::n(file)});
    return false;
  }
  if (!ask_yes_no(1002, {so::n(file)}, /*default_yes=*/false)) return false;
  std::error_code ec;
  fs::path p(file);
  if (!fs::exists(p, ec)) return false;
  fs::remove(p);  // any other failure is the event's error
  return true;
}

int unreadable_message(const FileResult& r) {
  if (r.error == fileerr::not_a_file) return 1241;
  if (r.error == fileerr::too_large) return 1242;
  if (r.error == fileerr::system + ENOENT || r.error == fileerr::system + ENOTDIR) return 1244;
  if (r.error == fileerr::system + EACCES || r.error == fileerr::system + EPERM) return 1245;
  return 1240;
}

void file_unreadable(const std::string& file, const FileResult& r) {
  nachricht(unreadable_message(r), 0, "errormess", {so::n(file)});
}

int unwritable_message(const FileResult& r) { return r.error == fileerr::write_protected ? 1249 : 1248; }

void file_unwritable(const fs::path& file, const FileResult& r) {
  const int nr = unwritable_message(r);
  throw NumberedError(r.error, message_text("n", nr, {so::n(file.string())}).value_or(file.string()));
}

void save_construction(const fs::path& file, const PictureFacts& picture) {
  if (FileResult r = save_section(picture, file); !r) file_unwritable(file, r);
}

bool save_exchange(const fs::path& file) {
  ExactReals exact;
  return save_section(facts().picture, file).ok();
}

fs::path in_current_folder(std::string_view name) {
  std::error_code ec;
  fs::path cur = fs::current_path(ec);
  return ec ? fs::path(name) : cur / fs::path(name);
}

void mark_construction_saved() {
  saved_state() = step_state();
  moved_since_saved() = false;
}
void mark_construction_moved() { moved_since_saved() = true; }
bool construction_changed() { return moved_since_saved() || !(step_state() == saved_state()); }

namespace {
struct Parked {
  StepState saved;
  bool moved = false, changed = false;
};
std::map<std::string, Parked>& parked() {
  static std::map<std::string, Parked> p;
  return p;
}
}  // namespace

void park_construction(const std::string& context) {
  parked()[context] = Parked{saved_state(), moved_since_saved(), construction_changed()};
}
void unpark_construction(const std::string& context) {
  auto it = parked().find(context);
  if (it == parked().end()) {
    mark_construction_saved();
    return;
  }
  saved_state() = it->second.saved;
  moved_since_saved() = it->second.moved;
  parked().erase(it);
}
bool parked_construction_changed(const std::string& context) {
  auto it = parked().find(context);
  return it != parked().end() && it->second.changed;
}
void forget_parked_constructions() { parked().clear(); }
