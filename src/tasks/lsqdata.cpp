#include "tasks/lsqdata.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/factio.h"
#include "common/facts.h"
#include "construct/conmenus.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/folders.h"
#include "shell/setup.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "tasks/loadtask.h"
#include "tasks/lsqdef.h"
#include "tasks/lsqwin.h"
#include "tasks/report.h"
#include "tasks/student.h"
#include "workspace/files.h"
#include "tasks/tables.h"

namespace fs = std::filesystem;

namespace tasks {

namespace {

std::string mode_now() { return shell::mode().value_or(""); }

const fact::lsqdat* lsqdat() { return facts().session.lsqdat.get(); }

// The folder that holds the program folder, when that is named EXE.
std::optional<std::string> lsq_start_folder() {
  fs::path p = shell::program_folder();
  if (!p.has_filename()) p = p.parent_path();
  if (upper(p.filename().string()) != "EXE") return std::nullopt;
  return p.parent_path().string();
}

// The dialog opens with the filter of LSQ_EXT, the current kind, selected.
bool choose_lsqfile(const std::vector<FileFilter>& filters, const std::string& lsq_ext) {
  const auto start = lsq_start_folder();
  if (!start) return false;
  const auto own = std::find_if(filters.begin(), filters.end(), [&](const FileFilter& f) { return f.mask == "*" + lsq_ext; });
  const int index = own == filters.end() ? 0 : static_cast<int>(own - filters.begin());
  const auto file = dlg_GetFileName(false, transl("sel_filename"), filters, index, *start, "*" + lsq_ext);
  if (!file || file->empty()) return false;
  // A tutor works on the tasks of its own kind: a sequence of the other kind
  // (typed, or picked from all files) is refused before anything changes.
  const bool tutor = mode_now() == modename::construction_tutor || mode_now() == modename::proof_tutor;
  if (tutor && task_ext(*file) != upper(lsq_ext)) {
    nachricht(6263, 0, "errormess", {so::n(*file)});
    return false;
  }
  // The running task ends in the record file of the sequence it came from,
  // with that sequence's totals, before another sequence becomes current.
  if (!exit_tutor()) return false;
  set_lsqfile(*file);
  return loadLsqTask();
}

bool in_range(int v, int low, int high) { return v >= low && v <= high; }
bool total_in_range(int a, int b) { return in_range(a, 0, kMaxTotal) && in_range(b, 0, kMaxTotal); }
bool counts_in_range(int a, int b) { return in_range(a, 0, kMaxTaskCount) && in_range(b, 0, kMaxTaskCount); }

// A score as the end of a task writes it: 0 to 100, or "$$$" for a task
// ended unfinished.
bool score_text(const std::string& s) {
  if (s == "$$$") return true;
  if (s.empty() || s.size() > 3 || (s.size() > 1 && s[0] == '0')) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return std::stoi(s) <= 100;
}

bool name_in_range(const std::string& s) { return s.size() <= kMaxNameBytes; }

bool names_in_range(const std::vector<std::string>& names) {
  return std::all_of(names.begin(), names.end(), name_in_range);
}

}  // namespace

bool values_in_range(const LsqFacts& s) {
  // A level stands once: its operations and tasks would be taken from one
  // entry and the other's lost at the next update.
  std::unordered_set<int> levels;
  for (const auto& l : s.lsq)
    if (!in_range(l.level, 1, kMaxLevel) || !names_in_range(l.tasks) || !names_in_range(l.new_ops) ||
        !levels.insert(l.level).second)
      return false;
  for (const auto& d : s.deactivated)
    if (!name_in_range(d.task)) return false;
  const auto* b = s.bewsum.get();
  return !b || total_in_range(b->a, b->b);
}

bool values_in_range(const StudentrecordFacts& s) {
  for (const auto& l : s.lsm)
    if (!counts_in_range(l.i1, l.i2)) return false;
  for (const auto& g : s.gsm)
    if (!score_text(g.score)) return false;
  const auto* b = s.bewsum3.get();
  return !b || total_in_range(b->a, b->b);
}

bool values_in_range(const PictureFacts& s) {
  const auto* fr = s.taskfr.get();
  return !fr || counts_in_range(fr->n1, fr->n2);
}

int add_to_total(int total, int count) {
  return static_cast<int>(std::min<long long>(static_cast<long long>(total) + count, kMaxTotal));
}

template <class S>
bool read_whole(S& into, const std::string& file) {
  S scratch;
  FileResult r = consult_section(scratch, fs::path(file));
  if (r && !values_in_range(scratch)) r.error = fileerr::bad_int;
  if (!r) {
    // Only a student's own record file is offered for deletion; a sequence
    // or task file of the course gets the note that names it and stays.
    if (!r.damaged()) file_unreadable(file, r);
    else if constexpr (std::is_same_v<S, StudentrecordFacts>) filedamaged(file);
    else nachricht(1243, 0, "errormess", {so::n(file)});
    return false;
  }
  into = std::move(scratch);
  return true;
}
template bool read_whole(LsqFacts&, const std::string&);
template bool read_whole(StudentrecordFacts&, const std::string&);
template bool read_whole(PictureFacts&, const std::string&);

std::optional<std::string> findext(const std::string& ext) {
  const std::string e = upper(ext);
  if (e == ".KON") return ".LSK";
  if (e == ".LSK") return ".KON";
  if (e == ".BEW") return ".LSB";
  if (e == ".LSB") return ".BEW";
  return std::nullopt;
}

std::optional<std::string> problemclass(const std::string& lsq_ext) {
  const std::string e = upper(lsq_ext);
  if (e == ".LSK") return "con_problem";
  if (e == ".LSB") return "prf_problem";
  return std::nullopt;
}

std::optional<std::string> get_lsqfile() {
  const auto* t = facts().config.filetype.get();
  if (!t) return std::nullopt;
  const auto ext = findext(t->ext);
  if (!ext || upper(t->ext) == ".LSK" || upper(t->ext) == ".LSB") return std::nullopt;
  if (const auto* f = facts().config.lsqfile.find([&](const fact::lsqfile& l) { return l.ext == *ext; })) return f->file;
  return std::nullopt;
}

bool set_lsqfile(const std::string& file) {
  const std::string ext = task_ext(file);
  auto& t = facts().config.lsqfile;
  t.remove_all([&](const fact::lsqfile& l) { return l.ext == ext; });
  t.add({ext, file});
  const auto type = findext(ext);
  if (!type || (ext != ".LSK" && ext != ".LSB")) return false;
  facts().config.filetype.set({*type});
  return true;
}

std::optional<fs::path> gsm_filename() {
  const auto file = get_lsqfile();
  const auto* d = lsqdat();
  if (!file || !d) return std::nullopt;
  const std::string work = shell::workpath();
  if (work.empty()) return std::nullopt;
  const std::string name = fs::path(*file).stem().string() + d->record_ext;
  if (fs::path found = shell::find_nocase(work, name); !found.empty()) return found;
  return fs::path(work) / name;
}

namespace {

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A sequence file without its totals gets them summed from the frames of the
// tasks its levels place, read from the sequence's folder; a task that cannot
// be read counts nothing. So the student records of the sequence can be made.
void complete_totals(const std::string& file) {
  auto& s = tasks::lsq_facts();
  if (s.bewsum.get()) return;
  const auto ext = findext(task_ext(file));
  std::unordered_map<std::string, fs::path> in_folder;  // by the lower-case name
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(file).parent_path(), ec), end; !ec && it != end; it.increment(ec))
    in_folder.try_emplace(lower(it->path().filename().string()), it->path());
  std::unordered_map<std::string, std::pair<int, int>> counts;  // by task
  int a = 0, b = 0;
  for (const auto& l : s.lsq)
    for (const auto& task : l.tasks) {
      auto [c, fresh] = counts.try_emplace(task, 0, 0);
      const auto found = ext && is_plain_name(task) ? in_folder.find(lower(task + *ext)) : in_folder.end();
      if (fresh && found != in_folder.end()) {
        PictureFacts frame;
        if (consult_section(frame, found->second).ok() && values_in_range(frame))
          if (const auto* fr = frame.taskfr.get()) c->second = {fr->n1, fr->n2};
      }
      a = add_to_total(a, c->second.first);
      b = add_to_total(b, c->second.second);
    }
  s.bewsum.set({file, a, b});
}

// The bytes of the sequence file as this run last read or wrote them.
struct LsqStamp {
  std::string file;
  std::string bytes;
};
std::optional<LsqStamp>& lsq_stamp() {
  static std::optional<LsqStamp> s;
  return s;
}

}  // namespace

bool read_lsq(const std::string& file) {
  // Taken before the read: a change in between is taken for a change since.
  std::string bytes;
  const bool stamped = factio::read_file_bytes(fs::path(file), bytes).ok();
  if (!read_whole(tasks::lsq_facts(), file)) return false;
  if (stamped) lsq_stamp() = LsqStamp{file, std::move(bytes)};
  else lsq_stamp().reset();
  complete_totals(file);
  return true;
}

bool lsq_file_unchanged(const std::string& file, const LsqFacts& expected) {
  std::string now;
  if (!factio::read_file_bytes(fs::path(file), now).ok()) return true;
  const auto& stamp = lsq_stamp();
  if (stamp && stamp->file == file) return now == stamp->bytes;
  return now == section_to_text(expected);
}

bool write_lsq(const std::string& file) {
  const std::string text = section_to_text(tasks::lsq_facts());
  FileResult r = factio::write_file_replacing(fs::path(file), text);
  if (r) {
    lsq_stamp() = LsqStamp{file, text};
    return true;
  }
  nachricht(unwritable_message(r), 0, "errormess", {so::n(file)});
  return false;
}

namespace {

void name_twins(const std::vector<fs::path>& files) {
  std::string names;
  for (const auto& f : files) names += (names.empty() ? "" : ", ") + f.filename().string();
  nachricht(6123, 0, "errormess", {so::n(names)});
}

}  // namespace

fs::path unique_task_file(const fs::path& dir, const std::string& name, bool* twins) {
  if (twins) *twins = false;
  std::vector<fs::path> found;
  std::error_code ec;
  const std::string want = lower(name);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (lower(it->path().filename().string()) == want && it->is_regular_file(ec)) found.push_back(it->path());
  if (found.size() == 1) return found.front();
  if (found.size() > 1) {
    std::sort(found.begin(), found.end());
    name_twins(found);
    if (twins) *twins = true;
  }
  return {};
}

bool no_case_twins(const fs::path& dir, const std::string& ext) {
  std::map<std::string, std::vector<fs::path>> by_name;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && task_ext(it->path().string()) == upper(ext))
      by_name[lower(it->path().filename().string())].push_back(it->path());
  std::vector<fs::path> twins;
  for (auto& [name, files] : by_name)
    if (files.size() > 1) {
      std::sort(files.begin(), files.end());
      twins.insert(twins.end(), files.begin(), files.end());
    }
  if (twins.empty()) return true;
  name_twins(twins);
  return false;
}

bool is_plain_name(const std::string& name) {
  const fs::path p(name);
  return !name.empty() && name.size() <= kMaxNameBytes && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos && name != "." && name != ".." &&
         !p.has_root_path();
}

bool plain_task_name(const std::string& name) {
  const bool plain = is_plain_name(name);
  if (!plain) nachricht(6180, 0, "errormess", {so::n(name)});
  return plain;
}

bool loadlsq() {
  if (mode_now() == modename::expert) {
    const auto* t = facts().config.filetype.get();
    const auto ext = t ? findext(t->ext) : std::nullopt;
    if (!ext || (*ext != ".LSK" && *ext != ".LSB")) return false;
    return choose_lsqfile({{transl("lsq_prf_problem"), "*.LSB"}, {transl("lsq_con_problem"), "*.LSK"}},
                          *ext);
  }
  const auto* d = lsqdat();
  if (!d) return false;
  const auto key = problemclass(d->lsq_ext);
  if (!key) return false;
  return choose_lsqfile({{transl("lsq_" + *key), "*" + d->lsq_ext}}, d->lsq_ext);
}

void close_lsq_windows() {
  auto& handles = facts().window.w_handle;
  while (auto h = handles.remove_first([](const fact::w_handle& w) { return w.name == winname::sequence; }))
    if (win_IsValid(h->win)) win_Destroy(h->win);
}

bool loadLsqTask() {
  close_lsq_windows();
  bool opened = false;
  try {
    conops::save_demopct();
    opened = exit_tutor() && plotlsq();
  } catch (const std::exception&) {
    opened = false;
  }
  if (opened && mode_now() == modename::expert) {
    anweisung(5270);
    return true;
  }
  anweisung(5271);
  return true;
}

bool plotlsq() {
  clear_lsqwin();
  std::optional<std::string> file;
  if (set_zoomfactor()) file = get_lsqfile();
  std::error_code ec;
  if (!file || !setpath(fs::path(*file).parent_path().string()) || !fs::is_regular_file(*file, ec)) return loadlsq();
  if (!read_lsq(*file)) return false;
  get_gsm();
  return plotlsq1();
}

bool get_gsm() {
  auto& rec = tasks::studentrecord_facts();
  rec.gsm.clear();
  const auto file = gsm_filename();
  std::error_code ec;
  if (!file || !fs::is_regular_file(*file, ec)) return true;
  StudentrecordFacts scratch;
  if (!read_whole(scratch, file->string())) return true;
  rec.clear();
  rec.gsm = std::move(scratch.gsm);
  return true;
}

bool end_tutored_task() {
  const auto& steps = tasks::tutorstep_facts();
  // Only a task of the sequence is recorded and makes way for the next.
  const bool recorded = (!steps.k_student.empty() || !steps.b_student.empty()) && tasks::lsqtask_facts().le_aufg.get();
  if (!exit_tutor()) return false;
  // A task that was recorded makes way for the next: the sequence window
  // comes back with its instruction, as after button 169 (no file dialog
  // when the sequence file is gone).
  const auto file = get_lsqfile();
  std::error_code ec;
  if (!recorded || !steps.k_student.empty() || !steps.b_student.empty() || !file || !fs::is_regular_file(*file, ec))
    return true;
  close_lsq_windows();
  if (plotlsq()) anweisung(mode_now() == modename::expert ? 5270 : 5271);
  return true;
}

void reset_lsqmod() {
  tasks::lsq_facts().clear();
  clear_lsqwin();
  tasks::studentrecord_facts().clear();
}

void lsq_install() {
  using shell::add_command;
  add_command(2016, [] { return loadlsq(); });
  add_command(2021, [] { return demostud(); });
  add_command(2023, [] { return printstud(); });
  add_command(2062, [] { return actualize_lsq(); });
  add_command(3005, [] { return end_tutored_task(); });
  shell::hooks().loadLsqTask = [] { return loadLsqTask(); };
  shell::hooks().reset_lsqmod = [] { reset_lsqmod(); };
}

}  // namespace tasks
