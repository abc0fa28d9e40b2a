#include "tasks/lsqnode.h"

#include <algorithm>
#include <filesystem>

#include "common/factio.h"
#include "common/facts.h"
#include "common/numtext.h"
#include "construct/conmenus.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/msgboxes.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/window.h"
#include "shell/folders.h"
#include "shell/modemenus.h"
#include "tasks/loadtask.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqwin.h"
#include "tasks/student.h"
#include "tasks/wayout.h"
#include "kernel/hooks.h"
#include "workspace/files.h"
#include "tasks/tables.h"
#include "workspace/tables.h"
#include "construct/tables.h"
#include "prover/tables.h"

namespace fs = std::filesystem;

namespace tasks {

namespace {

std::string task_type() {
  const auto* t = facts().config.filetype.get();
  return t ? t->ext : std::string();
}

// The task file of TASK: the current sequence's folder first, then those of
// the other recorded sequences. A folder with several files of the name in
// different letter case gives none and sets TWINS (after the note).
fs::path find_task_file(const std::string& name, bool& twins) {
  std::vector<fs::path> folders;
  if (const auto cur = get_lsqfile()) folders.push_back(fs::path(*cur).parent_path());
  for (const auto& l : facts().config.lsqfile) folders.push_back(fs::path(l.file).parent_path());
  for (const auto& d : folders) {
    fs::path p = unique_task_file(d, name, &twins);
    if (twins) return {};
    if (!p.empty()) return p;
  }
  return {};
}

void to_top(const char* name) {
  if (auto w = w_handle_of(name)) win_BringToTop(*w);
}

bool plottask2(const std::string& ext, int level, const std::string& task) {
  auto& f = facts();
  const auto ops = verkette(level);
  if (!ops) return false;
  std::vector<std::string> rules;
  if (const auto* fr = f.picture.taskfr.get()) rules = fr->rules;
  std::vector<std::string> admitted;
  for (const auto& o : *ops)
    if (std::find(rules.begin(), rules.end(), o) == rules.end()) admitted.push_back(o);
  if (ext == ".KON") {
    to_top(winname::drawing);
    to_top(winname::givens);
    setWinTitle(winname::givens, "goalconfig");
    tasks::lsqtask_facts().le_aufg.set({level, task, *ops});
    std::vector<std::string> k{"s", "poly"};
    k.insert(k.end(), admitted.begin(), admitted.end());
    conops::admit_construction_rules(k);
    shell::setMenu();
    closelsqwin();
    return true;
  }
  if (ext == ".BEW") {
    tasks::lsqtask_facts().le_aufg.set({level, task, *ops});
    prover::admit_proof_rules(admitted);
    if (!w_handle_of(winname::demonstration)) return true;
    conops::demowin_addlist("adm_ops", admitted);
    set_selector(level, admitted);
    closelsqwin();
    const auto* s = f.config.sys.get();
    if (s && s->mode == modename::proof_tutor) {
      to_top(winname::demonstration);
      to_top(winname::proof);
      anweisung(2100);
    }
    return true;
  }
  return false;
}

// Draws the first node of TASK again, in its state now.
void redraw_node(Win w, const std::string& task) {
  for (const LsqNode& n : lsq_nodes())
    if (n.task == task) {
      drawnode(w, n.task, n.x, n.y);
      return;
    }
}

// Saves the sequence as changed from BEFORE. When it cannot be written, the
// sequence goes back to BEFORE, as its file still holds it. A file changed on
// disk since it was read is not written over: the change is refused, and the
// file is read again and shown.
bool save_current_lsq(LsqFacts before) {
  const auto file = get_lsqfile();
  if (file && !lsq_file_unchanged(*file, before)) {
    tasks::lsq_facts() = std::move(before);
    nachricht(6121, 0, "errormess", {so::n(*file)});
    read_lsq(*file);
    if (auto w = w_handle_of(winname::sequence)) win_Invalidate(*w);
    return false;
  }
  if (file && write_lsq(*file)) return true;
  tasks::lsq_facts() = std::move(before);
  return false;
}

}  // namespace

std::optional<std::vector<std::string>> verkette(int level) {
  // The levels up to LEVEL that the sequence has, in level order: a missing
  // level brings no operations of its own.
  std::vector<const fact::lsq*> levels;
  for (const auto& l : tasks::lsq_facts().lsq)
    if (l.level >= 1 && l.level <= level &&
        std::none_of(levels.begin(), levels.end(), [&](const fact::lsq* x) { return x->level == l.level; }))
      levels.push_back(&l);
  if (std::none_of(levels.begin(), levels.end(), [&](const fact::lsq* l) { return l->level == level; })) return std::nullopt;
  std::stable_sort(levels.begin(), levels.end(), [](const fact::lsq* a, const fact::lsq* b) { return a->level < b->level; });
  std::vector<std::string> ops;
  for (const fact::lsq* l : levels) ops.insert(ops.end(), l->new_ops.begin(), l->new_ops.end());
  return ops;
}

std::optional<std::string> lsqpos(int level, const std::string& task) {
  const auto* f = tasks::lsq_facts().lsq.find([&](const fact::lsq& x) { return x.level == level; });
  if (!f) return std::nullopt;
  const auto it = std::find(f->tasks.begin(), f->tasks.end(), task);
  if (it == f->tasks.end()) return std::nullopt;
  return transl("lu") + ":" + int_to_text(level) + " POS:" + int_to_text(it - f->tasks.begin() + 1);
}

bool action_load(int level, const std::string& task) {
  if (!plain_task_name(task)) return false;
  const std::string ext = task_type();
  const std::string name = task + ext;
  bool twins = false;
  const fs::path file = find_task_file(name, twins);
  if (twins) return false;
  if (file.empty()) {
    nachricht(5120, 0, "", {so::n(task)});
    return true;
  }
  PictureFacts read;
  if (!read_whole(read, file.string())) return false;
  // Checked before the current task is given up.
  if (!task_complete(read, ext, file.string())) return false;
  if (!may_leave_task() || !settle_asked_attempt()) return false;
  if (!newtask()) return false;
  facts().picture = std::move(read);
  const std::string work = shell::workpath();
  if (!work.empty()) save_section(facts().picture, fs::path(work) / "aufgabe");
  if (auto w = w_handle_of(winname::task_figure)) win_SetText(*w, task + "   " + lsqpos(level, task).value_or(""));
  set_current_files({{ext, file.string()}});
  mark_construction_saved();
  if (!plottask(ext)) return false;
  const bool placed = plottask2(ext, level, task);
  mark_task_saved();
  note_dropped_relations();
  return placed;
}

bool deactivate_task(const std::string& task) {
  const LsqFacts before = tasks::lsq_facts();
  auto& d = tasks::lsq_facts().deactivated;
  if (d.any([&](const fact::deactivated& x) { return x.task == task; })) return false;
  d.add({task});
  return save_current_lsq(before);
}

bool reactivate_task(const std::string& task) {
  const LsqFacts before = tasks::lsq_facts();
  if (!tasks::lsq_facts().deactivated.remove_first([&](const fact::deactivated& x) { return x.task == task; })) return false;
  return save_current_lsq(before);
}

bool delete_task(const std::string& task) {
  // Which file goes is settled before anything is asked or changed.
  const auto seq = get_lsqfile();
  if (seq && is_plain_name(task)) {
    bool twins = false;
    unique_task_file(fs::path(*seq).parent_path(), task + task_type(), &twins);
    if (twins) return false;
  }
  if (ui_ask(task, task + " " + transl("delete") + "? ", {transl("yes"), transl("no"), ""}) != 0) return false;
  const LsqFacts before = tasks::lsq_facts();
  auto& t = tasks::lsq_facts().lsq;
  auto level = t.remove_first([&](const fact::lsq& l) {
    return std::find(l.tasks.begin(), l.tasks.end(), task) != l.tasks.end();
  });
  if (!level) return false;
  level->tasks.erase(std::remove(level->tasks.begin(), level->tasks.end(), task), level->tasks.end());
  t.add(*level);
  if (!save_current_lsq(before)) return false;
  // Only a plain name is joined to the sequence's folder.
  if (!plain_task_name(task) || !seq) return false;
  const fs::path file = unique_task_file(fs::path(*seq).parent_path(), task + task_type());
  std::error_code ec;
  return !file.empty() && fs::remove(file, ec);
}

bool match(const LsqNode& n, int x, int y) {
  const Rct box = node_box(n.task, n.x, n.y);
  return box.left <= x && x <= box.right && box.top <= y && y <= box.bottom + 2;
}

bool sel_load(int x, int y) {
  const auto& nodes = lsq_nodes();
  // Where rows overlap, the row that starts nearest above the point, whose
  // label's letters are there; of one row, the first node in the table.
  const LsqNode* label = nullptr;
  for (const LsqNode& n : nodes)
    if (8 <= x && x <= 36 && n.y <= y && y <= n.y + 15 && (!label || n.y > label->y)) label = &n;
  if (label) {
    const int level = label->level;
    const auto ops = verkette(level);
    if (!ops) return false;
    conops::demowin("operatoren");
    conops::demowin_addlist("adm_ops", *ops);
    set_selector(level, *ops);
    return true;
  }
  const LsqNode* node = node_at(x, y);
  if (!node) return false;
  // Copied: loading closes the window, which forgets the nodes.
  const LsqNode hit = *node;
  return action_load(hit.level, hit.task);
}

bool lsq_info(const std::string& task) {
  if (!plain_task_name(task)) return false;
  const fs::path file = unique_task_file(fs::current_path(), task + task_type());
  if (file.empty()) return false;
  PictureFacts read;
  if (!read_whole(read, file.string())) return false;
  const auto* fr = read.taskfr.get();
  if (!fr) return false;
  std::string ops;
  for (const auto& t : translate(fr->ops)) ops += (ops.empty() ? "" : ", ") + t;
  return nachricht(5130, 0, task, {so::n(ops), so::z(fr->n1 + fr->n2)});
}

bool runlsqmenu(Win w, int id) {
  if (id < 3101 || id > 3105) return false;
  const auto task = take_popup();
  if (!task) return false;
  switch (id) {
    case 3101: return lsq_info(*task);
    case 3102:
    case 3103: {
      if (!(id == 3102 ? deactivate_task(*task) : reactivate_task(*task))) return false;
      redraw_node(w, *task);
      return true;
    }
    case 3104: return delete_task(*task);
    default: return call_helpMp(3105);
  }
}

}  // namespace tasks
