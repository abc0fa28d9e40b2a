#include "shell/mode.h"

#include <system_error>
#include <vector>

#include "common/facts.h"
#include "kernel/winnames.h"
#include "shell/folders.h"
#include "shell/langfile.h"
#include "shell/modemenus.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "shell/setup.h"
#include "shell/text.h"
#include "shell/buttonbar.h"
#include "shell/ui.h"

namespace shell {
namespace fs = std::filesystem;

namespace {

Win task_window() {
  const auto* w = facts().window.w_handle.find([](const fact::w_handle& h) { return h.name == winname::task; });
  return w ? w->win : 0;
}

void set_drawWin(const std::string& name) { facts().session.draw_window.set({name}); }

bool bars_and_menu(Win task) {
  if (!tb_help_line_Create(task)) return false;
  if (!tb_project_toolbar_Create(task)) return false;
  auto menu = menubar();
  if (!menu) return false;
  ui::menu_set(task, *menu);
  return true;
}

bool registered(const std::string& name) {
  return facts().window.w_handle.any([&](const fact::w_handle& h) { return h.name == name; });
}

// One step of a mode's start, with the name or text it works on.
struct Step {
  enum Kind {
    menu,         // the construction menus of the mode (setMenu)
    title,        // the mode's title on the task window
    context,      // the drawing context becomes NAME
    open,         // opens the window NAME (a window nobody registered is not opened)
    tutor,        // the tutor's state flag
    demo,         // the demonstration window of the rule section NAME
    end_if_open,  // the start ends here when the window NAME is open already
    // Ends the start: the program window for typed commands, unless the
    // settings ask for the construction menus.
    program_window,
    // Ends the start: the mode's task files (ModeStart::files) and the folder
    // of its learning sequences.
    task_files
  } kind;
  const char* name = "";
};

// What a mode does to the quick-drawing flag before anything else.
enum class Quick { keep, from_settings, on, off };

// The task files of a tutor mode: the drawing context of its tasks, the
// extensions of its task, learning-sequence and student-record files.
struct TaskFiles {
  const char *context = "", *task = "", *sequence = "", *record = "";
};

// A mode's start. After its button bar and menu the layers' part for the mode
// runs (shell::on_mode_start), then its steps in their order.
struct ModeStart {
  const char* mode;
  Quick quick;
  // The full mode gives up quietly when its bar or menu cannot be built; the
  // others fail.
  bool quiet_without_bars;
  std::vector<Step> steps;
  TaskFiles files = {};
};

const std::vector<ModeStart>& mode_starts() {
  using S = Step;
  static const std::vector<ModeStart> rows = {
      {modename::full, Quick::from_settings, true,
       {{S::menu}, {S::title}, {S::context, winname::drawing}, {S::end_if_open, winname::drawing},
        {S::open, winname::drawing}, {S::program_window}}},
      {modename::expert, Quick::on, false,
       {{S::title}, {S::open, winname::task_figure}, {S::open, winname::givens}, {S::menu},
        {S::context, winname::drawing}, {S::open, winname::proof}, {S::open, winname::drawing}}},
      {modename::proof_tutor, Quick::keep, false,
       {{S::tutor}, {S::title}, {S::demo, "prf_rules"}, {S::open, winname::drawing}, {S::menu},
        {S::open, winname::proof}, {S::open, winname::task_figure}, {S::context, winname::task_figure},
        {S::task_files}},
       {winname::task_figure, ".BEW", ".LSB", ".SMB"}},
      {modename::construction_tutor, Quick::off, false,
       {{S::title}, {S::context, winname::drawing}, {S::open, winname::task_figure}, {S::open, winname::givens},
        {S::open, winname::drawing}, {S::menu}, {S::context, winname::drawing}, {S::tutor}, {S::task_files}},
       {winname::drawing, ".KON", ".LSK", ".SMK"}},
  };
  return rows;
}

void set_quick(Quick q) {
  auto& flag = facts().session.quickmodus;
  switch (q) {
    case Quick::keep: return;
    case Quick::from_settings: set_quickmodus(); return;
    case Quick::on: flag.set({}); return;
    case Quick::off: flag.lower(); return;
  }
}

bool start(const ModeStart& m) {
  set_quick(m.quick);
  Win task = task_window();
  if (!task) return true;
  if (!bars_and_menu(task)) return m.quiet_without_bars;
  run_mode_start(m.mode);
  for (const Step& s : m.steps) {
    switch (s.kind) {
      case Step::menu: setMenu(); break;
      case Step::title: ui::set_title(task, transl(m.mode)); break;
      case Step::context: set_drawWin(s.name); break;
      case Step::open: open_window(s.name, task); break;
      case Step::tutor: facts().session.tutmodus.set({1}); break;
      case Step::demo:
        if (hooks().demowin) hooks().demowin(s.name);
        break;
      case Step::end_if_open:
        if (registered(s.name)) return true;
        break;
      case Step::program_window:
        if (checkb("constrmenu") != 0) return true;
        // Committed: typed commands instead of the construction buttons.
        return run_command(3003);
      case Step::task_files:
        facts().session.lsqdat.set({m.files.context, m.files.task, m.files.sequence, m.files.record});
        facts().config.filetype.set({m.files.task});
        return setlsqdir(m.files.sequence);
    }
  }
  return true;
}

void del_win(const std::string& name) {
  auto h = facts().window.w_handle.remove_first([&](const fact::w_handle& f) { return f.name == name; });
  if (h) ui::destroy(h->win);
}

}  // namespace

bool startTarvek() {
  auto m = mode();
  if (!m) return true;
  for (const ModeStart& row : mode_starts())
    if (*m == row.mode) return start(row);
  return true;
}

bool close_tutorial() { return !hooks().quit_tutor || hooks().quit_tutor(); }

bool way_out_certain() { return !hooks().settle_leaving || hooks().settle_leaving(); }

bool resetTarvek() {
  if (!close_tutorial() || !way_out_certain()) return false;
  // The notebook outlives the mode: it goes before the construction it
  // belongs to is cleared, so that its closing stores nothing anywhere.
  call(hooks().hold_notebook);
  facts().window.w_rect.clear();
  facts().session.clear();
  facts().picture.clear();
  // Each layer forgets its tables of the mode (shell::on_mode_reset): the
  // current files, the configuration, the task, the proof graph, the learning
  // sequence and the student record.
  run_mode_resets();
  call(hooks().reset_lsqmod);
  for (const char* name : {winname::program, winname::drawing, winname::proof, winname::sequence, winname::givens, winname::task_figure, winname::demonstration}) del_win(name);
  // The exchange files of the two drawing contexts.
  std::error_code ec;
  for (const char* f : {"ZEICHNUN.HHH", "AUFGABE.HHH"}) {
    fs::path p = fs::path(workpath()) / exchange_name(fs::path(workpath()), f);
    if (fs::exists(p, ec)) fs::remove(p, ec);
  }
  Win task = task_window();
  if (!task) return true;
  ui::set_helpline(task, "");
  ui::toolbar_remove(task);
  return true;
}

bool may_forget_construction() { return !hooks().save_unsaved || hooks().save_unsaved(); }

bool resetSetup() {
  if (!may_forget_construction()) return true;
  if (!resetTarvek()) return true;  // the tutorial editor stays open: the settings stay too
  init_setup();
  if (!loadmess()) return false;
  return startTarvek();
}

}  // namespace shell
