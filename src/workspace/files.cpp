// Guarded reading of the user's data files, and the construction section as a file.
#include "workspace/files.h"

#include <system_error>

#include "common/error.h"
#include "common/factio.h"
#include "workspace/fileutil.h"
#include "workspace/vary.h"

namespace fs = std::filesystem;

namespace {

// A load that failed on the file's content, not on opening or reading it.
bool content_damaged(const FileResult& r) { return !r.ok() && r.error < fileerr::system; }

template <class S>
bool guarded_read(S& section, const std::string& file) {
  FileResult r = consult_section(section, fs::path(file));
  if (r.ok()) return true;
  if (content_damaged(r)) filedamaged(file);
  return false;
}

// The construction's steps as the question before replacing compares them:
// the program lines and the objects' names and definitions, without the
// trace points of loci. Dragging changes only values, so it changes nothing here.
struct StepState {
  std::vector<fact::kschr> lines;
  std::vector<std::pair<std::string, Term>> objects;
  bool operator==(const StepState&) const = default;
};
StepState step_state() {
  StepState s;
  for (const auto& k : facts().picture.kschr) s.lines.push_back(k);
  for (const auto& o : facts().picture.obj)
    if (!(o.def.is(at::punkt, 0) && is_numeral_name(o.name))) s.objects.emplace_back(o.name, o.def);
  return s;
}
StepState& saved_state() {
  static StepState s;
  return s;
}

}  // namespace

bool consultBild(const std::string& file) { return guarded_read(facts().picture, file); }
bool consultProz(const std::string& file) { return guarded_read(facts().procedure, file); }
bool consultMac(const std::string& file) { return guarded_read(facts().macro, file); }
bool consultSM(const std::string& file) { return guarded_read(facts().studentrecord, file); }
bool consultLSQ(const std::string& file) { return guarded_read(facts().lsq, file); }

bool reads_whole_picture(const std::string& file) {
  PictureFacts scratch;
  return guarded_read(scratch, file);
}
bool reads_whole_procedure(const std::string& file, ProcedureFacts& into) { return guarded_read(into, file); }
bool reads_whole_macro(const std::string& file, MacroFacts& into) { return guarded_read(into, file); }

void filedamaged(const std::string& file) {
  if (!ask_yes_no(1002, {so::n(file)}, /*default_yes=*/false)) return;
  std::error_code ec;
  fs::path p(file);
  if (!fs::exists(p, ec)) return;
  fs::remove(p);  // any other failure is the event's error
}

void save_construction(const fs::path& file) {
  FileResult r = save_section(facts().picture, file);
  if (!r) throw NumberedError(r.error, "The file " + file.string() + " cannot be written.");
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

void mark_construction_saved() { saved_state() = step_state(); }
bool construction_changed() { return !(step_state() == saved_state()); }
