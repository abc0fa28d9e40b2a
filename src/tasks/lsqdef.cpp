#include "tasks/lsqdef.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "common/factio.h"
#include "common/facts.h"
#include "common/numtext.h"
#include "kernel/dialogs.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "workspace/fileutil.h"
#include "workspace/files.h"
#include "tasks/loadtask.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqops.h"
#include "tasks/lsqwin.h"
#include "tasks/tables.h"

namespace fs = std::filesystem;

namespace tasks {

namespace {

bool contains(const std::vector<std::string>& l, const std::string& x) {
  return std::find(l.begin(), l.end(), x) != l.end();
}

const TaskFrame* frame_of(const std::string& task) {
  for (const auto& f : taskframes())
    if (f.task == task) return &f;
  return nullptr;
}

// A precedes B: smaller I1, or equal I1 and I2 not greater.
bool vor2(const std::string& a, const std::string& b) {
  const TaskFrame* fa = frame_of(a);
  const TaskFrame* fb = frame_of(b);
  if (!fa || !fb) return false;
  return fa->i1 < fb->i1 || (fa->i1 == fb->i1 && fa->i2 <= fb->i2);
}

// Insertion from the last element to the first, each in front of the first
// element of the ordered rest that it precedes.
std::vector<std::string> sequent(const std::vector<std::string>& tasks) {
  std::vector<std::string> sorted;
  for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
    auto at = std::find_if(sorted.begin(), sorted.end(), [&](const std::string& b) { return vor2(*it, b); });
    sorted.insert(at, *it);
  }
  return sorted;
}

void add_bewsum(int d1, int d2) {
  auto& t = tasks::lsq_facts().bewsum;
  if (auto b = t.remove_first()) t.add({b->file, add_to_total(b->a, d1), add_to_total(b->b, d2)});
}

// The levels of the sequence as its table holds them: the first fact of each
// level, how far the levels 1, 2, ... go on without a gap, and for each
// operation the first of those levels that introduces it.
struct Levels {
  std::unordered_map<int, const fact::lsq*> first;
  int without_gap = 0;
  std::unordered_map<std::string, int> introduced;
};

Levels levels_of(const std::vector<fact::lsq>& table) {
  Levels l;
  for (const auto& f : table) l.first.emplace(f.level, &f);
  for (auto it = l.first.find(1); it != l.first.end(); it = l.first.find(++l.without_gap + 1))
    for (const auto& op : it->second->new_ops) l.introduced.emplace(op, it->first);
  return l;
}

// The level recomputed from the task frames: the tasks that need one of its
// new operations and no operation that a later level brings. None at a gap
// below it (the level then keeps its tasks).
std::optional<fact::lsq> gen_lsq1(const Levels& levels, int level) {
  if (level > levels.without_gap) return std::nullopt;
  const std::vector<std::string>& new_ops = levels.first.at(level)->new_ops;
  auto known = [&](const std::string& o) {
    const auto it = levels.introduced.find(o);
    return it != levels.introduced.end() && it->second <= level;
  };
  std::vector<std::string> found;
  for (const auto& fr : taskframes()) {
    const bool meets = std::any_of(new_ops.begin(), new_ops.end(), [&](const std::string& o) { return contains(fr.ops, o); });
    if (meets && std::all_of(fr.ops.begin(), fr.ops.end(), known)) {
      found.push_back(fr.task);
      add_bewsum(fr.i1, fr.i2);
    }
  }
  return fact::lsq{level, new_ops, sequent(found)};
}

}  // namespace

std::vector<TaskFrame>& taskframes() {
  static std::vector<TaskFrame> t;
  return t;
}

void gen_taskframe() {
  taskframes().clear();
  const auto* ft = facts().config.filetype.get();
  const std::string ext = ft ? upper(ft->ext) : std::string();
  std::vector<fs::path> files;
  std::error_code ec;
  if (!ext.empty())
    for (const auto& e : fs::directory_iterator(fs::current_path(), ec))
      if (e.is_regular_file(ec) && task_ext(e.path().string()) == ext) files.push_back(e.path());
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return upper(a.filename().string()) < upper(b.filename().string()); });
  for (const fs::path& p : files) {
    const std::string name = upper(p.filename().string());
    kurzanweisung(name);
    PictureFacts scratch;
    if (!consult_section(scratch, p).ok()) {
      nachricht(6182, 0, "errormess", {so::n(name)});
      continue;
    }
    const fact::taskfr* fr = scratch.taskfr.get();
    if (!values_in_range(scratch)) {
      nachricht(6182, 0, "errormess", {so::n(name)});
      continue;
    }
    if (!fr || fr->kind_ != "aufg") {
      nachricht(5122, 0, name);
      continue;
    }
    taskframes().push_back({upper(p.stem().string()), fr->ops, fr->n1, fr->n2});
  }
}

bool genlsq() {
  const auto file = get_lsqfile();
  if (!file) return false;
  auto& f = tasks::lsq_facts();
  f.bewsum.clear();
  f.bewsum.add({*file, 0, 0});
  // Every level the file holds, in the order of the file: a level's first fact
  // is replaced by the level recomputed, a second fact of it goes.
  const std::vector<fact::lsq> before = f.lsq.all();
  const Levels levels = levels_of(before);
  std::unordered_map<int, std::optional<fact::lsq>> recomputed;
  for (const auto& l : before) {
    if (recomputed.count(l.level)) continue;
    kurzanweisung(int_to_text(l.level));
    recomputed.emplace(l.level, gen_lsq1(levels, l.level));
  }
  f.lsq.clear();
  std::unordered_set<int> written;
  for (const auto& l : before) {
    const auto& now = recomputed.at(l.level);
    if (!now)
      f.lsq.add(l);
    else if (written.insert(l.level).second)
      f.lsq.add(*now);
  }
  return true;
}

std::vector<std::string> not_used_lines() {
  std::vector<std::string> used;
  for (const auto& l : tasks::lsq_facts().lsq) used.insert(used.end(), l.new_ops.begin(), l.new_ops.end());
  auto on_lsq = [](const std::string& task) {
    return tasks::lsq_facts().lsq.any([&](const fact::lsq& l) { return contains(l.tasks, task); });
  };
  std::vector<std::string> lines;
  for (const auto& fr : taskframes()) {
    if (on_lsq(fr.task)) continue;
    std::string line = fr.task + "  " + transl("because") + ": ";
    bool first = true;
    for (const auto& op : fr.ops) {
      if (contains(used, op)) continue;
      if (!first) line += ", ";
      line += transl(op);
      first = false;
    }
    lines.push_back(line);
  }
  return lines;
}

namespace {

// The update step after the question about unsaved work.
bool actualize_asked(const std::string& file) {
  taskwin_update();
  // Recorded first, so the frames are read for its kind and the totals carry its name.
  if (!set_lsqfile(file)) return false;
  gen_taskframe();
  if (!genlsq()) return false;
  if (!write_lsq(file)) return false;
  if (const auto lines = not_used_lines(); !lines.empty()) printStrlist(transl("notused"), lines);
  tasks::lsq_facts().clear();
  taskframes().clear();
  loadLsqTask();
  if (const auto* h = facts().window.w_handle.find([](const fact::w_handle& w) { return w.name == winname::sequence; }))
    win_Invalidate(h->win);
  return true;
}

std::optional<std::string> get_lsq_file() {
  const auto* ft = facts().config.filetype.get();
  const auto ext = ft ? findext(ft->ext) : std::nullopt;
  if (!ext || (*ext != ".LSK" && *ext != ".LSB")) return std::nullopt;
  // A typed name without extension gets the current kind's.
  const auto file = dlg_GetFileName(false, transl("sel_filename"),
                                    {{transl("lsq_prf_problem"), "*.LSB"}, {transl("lsq_con_problem"), "*.LSK"}},
                                    *ext == ".LSB" ? 0 : 1, fs::current_path().string(), "*" + *ext, fdf_newname);
  if (!file || file->empty()) return std::nullopt;
  // The sequence's name in capital letters, as its records are named: an
  // existing sequence in any letter case is the one asked about and replaced.
  return save_target(*file);
}

// A sequence names its tasks by upper-case name: task files of FILE's kind
// whose names differ only in case cannot be told apart, and are refused.
bool tasks_told_apart(const std::string& file) {
  const auto ext = findext(task_ext(file));
  return !ext || no_case_twins(fs::path(file).parent_path(), *ext);
}

}  // namespace

bool actualize(const std::string& file) {
  return tasks_told_apart(file) && aske_save_old() && actualize_asked(file);
}

bool def_lsq() {
  if (!aske_save_old()) return false;
  const auto file = get_lsq_file();
  if (!file || !tasks_told_apart(*file)) return false;
  // A definition replaces the whole sequence: an existing one only after a yes.
  std::error_code ec;
  if (fs::exists(*file, ec)) {
    const auto replace = auswahl(6122, "", {so::n(*file)}, {"yes", "no"}, 1);
    if (!replace || *replace != 0) return false;
  }
  const auto answer = auswahl(5154, *file, {}, {"yes", "no", "cancel"});
  if (!answer) return false;
  taskwin_update();
  if (!setpath(fs::path(*file).parent_path().string())) return false;
  switch (*answer) {
    case 0:
      if (!def_auto_lsq(*file)) return false;
      break;
    case 1:
      if (!def_self_lsq(*file)) return false;
      break;
    case 2: nachricht(5140, 0, "hint"); return false;
    default: return false;
  }
  // Left before any level was chosen: the file stays as it was.
  if (tasks::lsq_facts().lsq.empty()) {
    nachricht(5140, 0, "hint");
    return false;
  }
  return write_lsq(*file) && actualize_asked(*file);
}

bool def_auto_lsq(const std::string& file) {
  tasks::lsq_facts().clear();
  taskframes().clear();
  closelsqwin();
  const auto drawing = w_handle_of(winname::drawing);
  if (!drawing) return false;
  win_BringToTop(*drawing);
  if (!set_lsqfile(file)) return false;
  gen_taskframe();
  const auto levels = start_iter(get_ops());
  if (!levels) return false;
  assertlsq(1, *levels);
  return true;
}

bool def_self_lsq(const std::string& file) {
  tasks::lsq_facts().clear();
  taskframes().clear();
  closelsqwin();
  const auto ops = operators(task_ext(file));
  if (!ops) return false;
  selops(1, *ops);
  return true;
}

bool actualize_lsq() {
  close_lsq_windows();
  const auto* ft = facts().config.filetype.get();
  const auto ext = ft ? findext(ft->ext) : std::nullopt;
  if (!ext || (*ext != ".LSK" && *ext != ".LSB")) return false;
  const auto file = dlg_GetFileName(false, transl("sel_filename"),
                                    {{transl("lsq_con_problem"), "*.LSK"}, {transl("lsq_prf_problem"), "*.LSB"}},
                                    *ext == ".LSK" ? 0 : 1, fs::current_path().string(), "*" + *ext);
  if (!file || file->empty()) return false;
  if (!read_lsq(*file)) return false;
  const auto type = findext(task_ext(*file));
  if (!type || (*type != ".KON" && *type != ".BEW")) return false;
  facts().config.filetype.set({*type});
  if (!setpath(fs::path(*file).parent_path().string())) return false;
  return actualize(*file);
}

}  // namespace tasks
