#include "tasks/wayout.h"

#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <system_error>
#include <vector>

#include "common/factio.h"
#include "common/facts.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "shell/setup.h"
#include "tasks/loadtask.h"
#include "tasks/student.h"
#include "tasks/tables.h"
#include "workspace/drawing.h"
#include "workspace/editor.h"
#include "workspace/files.h"
#include "workspace/wshooks.h"

namespace fs = std::filesystem;

namespace tasks {

namespace {

// The task's facts as the task file writes them, so that a figure parked in
// its exchange file and read back compares equal to the one in memory.
using TaskState = std::string;

template <class Table>
void append(std::string& out, const Table& table) {
  for (const auto& f : table) factio::append_fact_line(out, std::decay_t<decltype(f)>::kind, fact_args(f));
}

TaskState& saved_state() {
  static TaskState s;
  return s;
}

bool figure_loaded() {
  if (shell::mode() == modename::full) return true;
  const fact::draw_window* dw = facts().session.draw_window.get();
  return dw && dw->win == winname::task_figure;
}

// The task's facts go with the task figure: in the construction section while
// it is the drawing context, else in its exchange file.
TaskState state_now() {
  TaskState s;
  append(s, taskgiven_facts().given);
  append(s, taskgiven_facts().goalobj);
  std::optional<PictureFacts> parked;
  const PictureFacts* p = &facts().picture;
  if (!figure_loaded()) {
    const fs::path file = exchange_file(winname::task_figure);
    std::error_code ec;
    if (!file.empty() && fs::exists(file, ec)) parked = parked_picture(file);
    p = parked ? &*parked : nullptr;
  }
  if (p) {
    append(s, p->zeile);
    append(s, p->taskfr);
    append(s, p->taskframe);
    append(s, p->taskdegree);
    append(s, p->rel);
    append(s, p->note);
  }
  return s;
}

// The task figure's own steps: the expert's; in the full mode the one
// construction is the drawing's to ask about.
bool figure_changed() {
  if (shell::mode() != modename::expert) return false;
  if (figure_loaded()) return !facts().picture.obj.empty() && construction_changed();
  const fs::path file = exchange_file(winname::task_figure);
  std::error_code ec;
  return !file.empty() && fs::exists(file, ec) && parked_construction_changed(winname::task_figure);
}

}  // namespace

void mark_task_saved() { saved_state() = state_now(); }

void forget_saved_task() { saved_state().clear(); }

bool task_changed() { return figure_changed() || state_now() != saved_state(); }

bool teacher_task() {
  const auto m = shell::mode();
  if (m == modename::expert) return true;
  return m == modename::full && facts().picture.aufg.get();
}

bool keep_changed_task() {
  if (!teacher_task()) return true;
  save_task_note();  // an open notebook's text is the task's note
  if (!task_changed()) return true;
  const auto answer = auswahl(6190, "", {}, {"yes", "no", "cancel"});
  if (!answer || *answer == 2) return false;
  if (*answer == 1) return true;
  return savetask();
}

bool may_leave_task() { return end_demonstration() && ask_attempt() && keep_changed_task(); }

}  // namespace tasks
