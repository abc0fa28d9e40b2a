// The compile commands, the project's help-window settings with their dialog,
// the help project and the run of our help compiler.
#include <charconv>

#include "authoring/edithlp.h"
#include "authoring/hyper.h"
#include "authoring/tutor.h"
#include "common/factio.h"
#include "common/facts.h"
#include "helpc/names.h"
#include "kernel/message.h"
#include "kernel/msgboxes.h"
#include "kernel/winutil.h"
#include "platform/dialog.h"
#include "platform/helpwin.h"
#include "platform/services.h"
#include "platform/window.h"
#include "shell/folders.h"
#include "shell/taskwin.h"
#include "shell/text.h"
#include "shell/ui.h"
#include "authoring/tables.h"

namespace authoring {

namespace {

// One minute, handed to vpi_CreateProcess as its last argument when run_hc starts the compiler.
constexpr int kCompilerLimitMs = 60000;

// In the order of the fields b to f of helpposition: on-top flag, x, y, width, height. The values
// just fit the limits of assert_helpposition: 676 + 344 = 1020 and 115 + 865 = 980, below 985.
const char* const kDefaultPosition[] = {"1", "676", "115", "344", "865"};

// Clears both tables before adding, so each holds exactly one row; the readers take the first row
// they find. NAME becomes the title of the help file.
void default_settings(const std::string& name) {
  auto& h = authoring::helpwin_facts();
  h.helpcolor.clear();
  h.helpcolor.add({"255", "255", "255"});
  h.helpposition.clear();
  h.helpposition.add({name, kDefaultPosition[0], kDefaultPosition[1], kDefaultPosition[2], kDefaultPosition[3],
                      kDefaultPosition[4]});
}

// Both tables need a row, because write_hpj gives up when either is empty.
bool complete_settings() {
  return !authoring::helpwin_facts().helpcolor.empty() && !authoring::helpwin_facts().helpposition.empty();
}

// Accepts a text only when all of it is a decimal number: "-5" gives -5, while "", "12a", " 5" and
// a number too large for long give none.
std::optional<long> whole(const std::string& s) {
  long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// The compile is refused while the compiler of an earlier one runs.
bool refused_while_running() {
  // True means refused, with the message already shown. The compile commands then return true
  // themselves, as the request has been dealt with.
  if (!compile_running()) return false;
  nachricht(9117, 0, "hint");
  return true;
}

// The compile is refused while another copy of the program compiles help in
// this program folder: the two would write one help project and take each
// other's output.
bool refused_for_another_copy() {
  // When this returns false, the lock is held by this copy. The caller must create its
  // UnlessStarted object directly afterwards, or an early return would keep the lock.
  if (shell::lock_help_compile()) return false;
  nachricht(9118, 0, "hint");
  return true;
}

// Lets the help compile go on every way out that started no compiler.
struct UnlessStarted {
  // Being a destructor, this also runs when write_hpj or save_tutcfg throws. Once run_hc has
  // stored a process number, the lock outlives the command, since the compiler is still using the
  // shared help project.
  ~UnlessStarted() {
    if (!compile_running()) shell::unlock_help_compile();
  }
};

}  // namespace

// ---- settings ----------------------------------------------------------------

fs::path get_cfgfile(const fs::path& file) {
  return helpc::place_nocase(file.parent_path(), file.stem().string() + ".CFG");
}

void loadTutCfg(const fs::path& cfg_file) {
  authoring::helpwin_facts().clear();
  std::error_code ec;
  if (fs::exists(cfg_file, ec)) {
    // Read into a separate object first, so that a damaged or incomplete file leaves nothing
    // behind in the shared settings. They are replaced only when both tables have a row.
    HelpwinFacts read;
    FileResult r = consult_section(read, cfg_file);
    if (r.ok() && !read.helpcolor.empty() && !read.helpposition.empty()) {
      authoring::helpwin_facts() = std::move(read);
      return;
    }
    // Only a damaged file leads to the question; a file that is merely incomplete goes straight to
    // the defaults. Answer 0 is "yes" and deletes the file; after any other answer it stays, and
    // the defaults are loaded all the same.
    if (r.damaged()) {
      std::optional<int> answer = auswahl(1002, "", {so::n(cfg_file.string())}, {"yes", "no", ""});
      if (answer && *answer == 0) fs::remove(cfg_file, ec);
    }
  }
  default_settings(cfg_file.stem().string());
}

bool set_cfg() {
  std::optional<Project> p = get_projpath();
  if (!p) return false;
  const fs::path cfg = helpc::place_nocase(p->folder, p->name + ".CFG");
  std::error_code ec;
  if (fs::exists(cfg, ec)) {
    // Unlike loadTutCfg, this reads straight into the shared settings and throws when the file
    // cannot be read, without offering to delete it. A readable file that lacks one of the tables
    // falls through to the defaults.
    authoring::helpwin_facts().clear();
    FileResult r = consult_section(authoring::helpwin_facts(), cfg);
    if (!r.ok()) throw std::runtime_error("The settings file " + cfg.string() + " cannot be read.");
    if (complete_settings()) return true;
  }
  default_settings(p->name);
  return true;
}

// Failure is reported by the exception, never by false, which is why the callers ignore the
// result.
bool save_tutcfg(const fs::path& cfg_file) {
  FileResult r = save_section(authoring::helpwin_facts(), cfg_file);
  if (!r.ok()) throw std::runtime_error("The settings file " + cfg_file.string() + " cannot be written.");
  return true;
}

void assert_helpposition(const std::string& name, const std::string& on_top, const std::string& x0,
                         const std::string& y0, const std::string& w0, const std::string& h0) {
  std::string x = x0, y = y0, w = w0, h = h0;
  // The former row is needed only for the two comparisons below; it must be read before the table
  // is cleared at the end.
  const auto* stored = authoring::helpwin_facts().helpposition.find([](const auto&) { return true; });
  // A position outside the screen is first brought to its nearer edge.
  if (auto v = whole(x); v && (*v < 0 || *v > 1020)) x = std::to_string(*v < 0 ? 0 : 1020);
  if (auto v = whole(y); v && (*v < 0 || *v > 985)) y = std::to_string(*v < 0 ? 0 : 985);
  // Decides what gives way when the window sticks out: after a changed position the size shrinks,
  // otherwise the position moves. With x changed from 676 to 800 and width 344, the width becomes
  // 220; with x still 676 and width 500, x becomes 520.
  const bool x_changed = stored && stored->c != x;
  const bool y_changed = stored && stored->d != y;
  // Each pass makes one correction and reads the numbers again. At most four are needed, two
  // across and two down, so the loop leaves by its break before the bound of 8.
  for (int guard = 0; guard < 8; ++guard) {
    auto X = whole(x), Y = whole(y), W = whole(w), H = whole(h);
    // The size is capped before the sum is tested, so 1020 - W below cannot become negative. A
    // text that is no number fails its tests and is stored as typed.
    if (W && *W > 1020) w = "1020";
    else if (X && W && *X + *W > 1020 && x_changed) w = std::to_string(1020 - *X);
    else if (X && W && *X + *W > 1020) x = std::to_string(1020 - *W);
    else if (H && *H > 985) h = "985";
    else if (Y && H && *Y + *H > 985 && y_changed) h = std::to_string(985 - *Y);
    else if (Y && H && *Y + *H > 985) y = std::to_string(985 - *H);
    else break;
  }
  authoring::helpwin_facts().helpposition.clear();
  authoring::helpwin_facts().helpposition.add({name, on_top, x, y, w, h});
}

// ---- the settings dialog -----------------------------------------------------

namespace {

// compsetup also uses the plain numbers 299 and 308 to 311 for the group box and the captions, so
// a new control needs a number outside these.
enum : int {
  id_ok = 1, id_cancel = 2, id_help = 3, id_colour = 300, id_ontop = 301, id_y = 302, id_w = 303, id_h = 304,
  id_x = 305, id_reset = 306, id_name = 307
};

// Carries the Cancel button's result from the event handler to compsetup, which resets it before
// and after the dialog.
bool g_cancelled = false;

// A control that does not exist is passed over here, and ctl_text reads it as empty text.
void set_ctl(Win dlg, int id, const std::string& text) {
  if (Win c = win_GetCtlHandle(dlg, id)) win_SetText(c, text);
}
std::string ctl_text(Win dlg, int id) {
  Win c = win_GetCtlHandle(dlg, id);
  return c ? win_GetText(c) : std::string();
}

// The stored colour, or white; none when it does not read as numbers.
std::optional<int> oldcolor() {
  const auto* c = authoring::helpwin_facts().helpcolor.find([](const auto&) { return true; });
  if (!c) return 0xFFFFFF;
  auto r = whole(c->r), g = whole(c->g), b = whole(c->b);
  if (!r || !g || !b) return std::nullopt;
  // Red lies in the lowest byte and blue in the third: 255, 128, 0 gives 255 + 128 * 256 = 33023.
  // helpwin_color takes the chosen number apart in the same order. Only the low eight bits of each
  // part count, so 256 would become 0.
  return static_cast<int>((*r & 255) | ((*g & 255) << 8) | ((*b & 255) << 16));
}

bool helpwin_color() {
  std::optional<int> old = oldcolor();
  if (!old) return false;
  std::optional<int> chosen = dlg_ChooseColor(*old);
  if (!chosen) return false;
  // The colour is stored as soon as it is chosen, while the settings dialog is still open; the OK
  // branch stores only the name, flag, position and size.
  authoring::helpwin_facts().helpcolor.clear();
  authoring::helpwin_facts().helpcolor.add(
      {std::to_string(*chosen & 255), std::to_string((*chosen >> 8) & 255), std::to_string((*chosen >> 16) & 255)});
  return true;
}

bool dlg_position_eh(Win dlg, const Event& e) {
  if (e.type == e_create) {
    const auto* p = authoring::helpwin_facts().helpposition.find([](const auto&) { return true; });
    fact::helpposition shown;
    if (p) {
      shown = *p;
    } else {
      std::optional<Project> proj = get_projpath();
      shown = {proj ? proj->name : std::string(), kDefaultPosition[0], kDefaultPosition[1], kDefaultPosition[2],
               kDefaultPosition[3], kDefaultPosition[4]};
    }
    // A flag that is no number ends the setup here, before any field is filled.
    std::optional<long> on_top = whole(shown.b);
    if (!on_top) return false;
    if (Win c = win_GetCtlHandle(dlg, id_ontop)) win_Check(c, *on_top == 1);
    set_ctl(dlg, id_x, shown.c);
    set_ctl(dlg, id_y, shown.d);
    set_ctl(dlg, id_w, shown.e);
    set_ctl(dlg, id_h, shown.f);
    set_ctl(dlg, id_name, shown.a);
    return true;
  }
  if (e.type != e_control) return false;
  switch (e.id) {
    case id_ok: {
      Win c = win_GetCtlHandle(dlg, id_ontop);
      const std::string on_top = c && win_IsChecked(c) ? "1" : "0";
      // All fields are read before win_Destroy, because the controls go with their window. The
      // corrected values are therefore never shown in this dialog, only stored.
      const std::string x = ctl_text(dlg, id_x), y = ctl_text(dlg, id_y), w = ctl_text(dlg, id_w),
                        h = ctl_text(dlg, id_h), name = ctl_text(dlg, id_name);
      win_Destroy(dlg);
      assert_helpposition(name, on_top, x, y, w, h);
      return true;
    }
    case id_cancel:
      g_cancelled = true;
      win_Destroy(dlg);
      return true;
    case id_help: {
      const fs::path hlp = shell::help_folder();
      // The two escaped bytes are the letter ä in UTF-8. The second escape ends before the "n",
      // which is no hexadecimal digit.
      vpi_ShowHelpKeyWord(helpc::place_nocase(hlp, "Hilfe.HLP").string(), "Kartei-Attribute \xC3\xA4ndern");
      return true;
    }
    case id_colour:
      helpwin_color();
      return true;
    case id_reset:
      // Changes only what the dialog shows; the settings follow with OK. The name and the colour
      // keep their values.
      if (Win c = win_GetCtlHandle(dlg, id_ontop)) win_Check(c, true);
      set_ctl(dlg, id_x, kDefaultPosition[1]);
      set_ctl(dlg, id_y, kDefaultPosition[2]);
      set_ctl(dlg, id_w, kDefaultPosition[3]);
      set_ctl(dlg, id_h, kDefaultPosition[4]);
      return true;
    default: return false;
  }
}

}  // namespace

bool compsetup() {
  g_cancelled = false;
  const Win task = shell::task_window();
  // Without a task window there is no parent for the dialog, and the callers treat this like a
  // cancelled one.
  if (!task) return false;
  using shell::transl;
  const unsigned button = ctl_group | ctl_tabstop;
  const unsigned edit = ctl_group | ctl_tabstop | ctl_autohscroll | ctl_leftalign;
  const std::vector<CtlDef> ctls = {
      {wc_pushbutton, Rct{126, 5, 166, 17}, "OK", id_ok, button | ctl_default},
      {wc_pushbutton, Rct{125, 20, 165, 32}, transl("cancel"), id_cancel, button},
      {wc_pushbutton, Rct{125, 35, 165, 47}, transl("help"), id_help, button},
      {wc_checkbox, Rct{8, 23, 116, 32}, transl("win_foreground"), id_ontop, button},
      {wc_edit, Rct{45, 60, 75, 72}, transl("left"), id_x, edit},
      {wc_edit, Rct{45, 75, 75, 87}, transl("top"), id_y, edit},
      {wc_edit, Rct{45, 90, 75, 102}, transl("width"), id_w, edit},
      {wc_edit, Rct{45, 104, 75, 116}, transl("height"), id_h, edit},
      {wc_pushbutton, Rct{88, 103, 155, 115}, transl("reset_measures"), id_reset, button},
      {wc_pushbutton, Rct{5, 35, 55, 47}, transl("helpwin_color"), id_colour, button},
      {wc_edit, Rct{8, 5, 95, 17}, transl("name"), id_name, edit},
      {wc_text, Rct{10, 62, 43, 71}, transl("left"), 308, ctl_leftalign},
      {wc_text, Rct{10, 77, 43, 86}, transl("top"), 309, ctl_leftalign},
      {wc_text, Rct{10, 92, 43, 101}, transl("width"), 310, ctl_leftalign},
      {wc_text, Rct{10, 106, 43, 115}, transl("height"), 311, ctl_leftalign},
      {wc_groupbox, Rct{5, 49, 165, 123}, transl("win_pos"), 299, 0},
  };
  DlgDef dlg;
  dlg.type = w_modal;
  dlg.rect = Rct{50, 40, 220, 171};
  dlg.title = transl("helpwin_settings");
  dlg.flags = wsf_titlebar | wsf_close;
  // The result is read in the next line, so this relies on the modal call returning only after the
  // dialog is closed.
  win_CreateDynDialog(task, dlg, ctls, dlg_position_eh);
  const bool cancelled = g_cancelled;
  g_cancelled = false;
  return !cancelled;
}

// ---- the help project and the compiler's run ------------------------------

bool no_compiler() {
  if (!shell::help_compiler().empty()) return false;
  nachricht(1016, 100, "hint");
  return true;
}

namespace {
// The bitmap folder Res beside FILE; made on request when missing.
std::optional<fs::path> get_respath(const fs::path& file) {
  const fs::path folder = file.parent_path();
  const fs::path res = helpc::find_nocase(folder, "RES");
  std::error_code ec;
  if (!res.empty() && fs::is_directory(res, ec)) return res;
  std::optional<int> answer = auswahl(1066, "", {so::n(file.string())}, {"yes", "no", ""});
  if (!answer || *answer != 0) return std::nullopt;
  // create_directory also returns false for a folder that already exists, hence the second test: a
  // folder that has appeared in the meantime is accepted.
  if (!fs::create_directory(folder / "RES", ec) && !fs::is_directory(folder / "RES", ec)) {
    shell::ui::note("", shell::transl("res_not_made"));
    return std::nullopt;
  }
  return folder / "RES";
}
}  // namespace

bool write_hpj(const fs::path& rtf_file) {
  const auto* c = authoring::helpwin_facts().helpcolor.find([](const auto&) { return true; });
  const auto* p = authoring::helpwin_facts().helpposition.find([](const auto&) { return true; });
  // The caller must have loaded the settings before; with either table empty nothing is asked and
  // nothing is written.
  if (!c || !p) return false;
  std::optional<fs::path> res = get_respath(rtf_file);
  if (!res) return false;
  // With the default settings the window line reads
  // main=,(676,115,344,865),0,(255,255,255),(192,192,192),1: position and size, the chosen colour,
  // a fixed grey and the on-top flag last. The lines end in plain LF, as write_text_file adds each
  // CR.
  const std::string text = "[OPTIONS]\nWARNING=3\nREPORT=ON\nBMROOT=" + res->string() + "\nTITLE=" + p->a +
                           "\n[FILES]\n" + rtf_file.string() + "\n[WINDOWS]\nmain=,(" + p->c + "," + p->d + "," + p->e +
                           "," + p->f + "),0,(" + c->r + "," + c->g + "," + c->b + "),(192,192,192)," + p->b +
                           "\n[CONFIG]\n";
  const fs::path hlp = shell::help_folder();
  // The help project has one fixed name in the help folder, whichever tutorial is compiled. That
  // is why the compile commands take the lock before they come here.
  if (hlp.empty() || !write_text_file(helpc::place_nocase(hlp, "HPJDatei.HPJ"), text))
    throw std::runtime_error("The help project " + (shell::program_folder() / "@Hlp" / "HPJDatei.HPJ").string() +
                             " cannot be written.");
  return true;
}

// For PROJECTS/KREIS/KREIS.RTF this gives PROJECTS/KREIS.HLP, the place where path_delete looks
// for a project's help file.
fs::path hlp_target(const fs::path& rtf_file) {
  const fs::path parent = rtf_file.parent_path().parent_path();
  return helpc::place_nocase(parent, rtf_file.stem().string() + ".HLP");
}

// The stored process number is the whole state: 0 means idle. The refusal of a second compile and
// the release of the lock both depend on it.
bool compile_running() { return shell::compiler_process() != 0; }

bool run_hc(const fs::path& return_folder, const fs::path& rtf_file) {
  const fs::path hcp = shell::help_compiler();
  const fs::path hlp = shell::help_folder();
  // Undoes what may have been set up by then, so it can be called from every step before the
  // process number is stored. Its false is handed on as the result of run_hc.
  auto failed_start = [&] {
    facts().session.hlp_file.clear();
    clear_helpline();
    shell::make_current(return_folder.string());
    shell::ui::note("", shell::transl("comp_failed"));
    return false;
  };
  if (hcp.empty()) return failed_start();
  // An old output must not pass for the new one.
  std::error_code ec;
  const fs::path old = helpc::find_nocase(hlp, "HPJDatei.HLP");
  if (!old.empty() && !fs::remove(old, ec)) return failed_start();
  // Recorded before the start, so that the target is known however soon the compiler ends;
  // failed_start clears it again.
  facts().session.hlp_file.set({hlp_target(rtf_file).string()});
  anweisung(1042);
  const long process = vpi_CreateProcess(hcp.string(), {helpc::place_nocase(hlp, "HPJDatei.HPJ").string()},
                                         hlp.string(), kCompilerLimitMs);
  if (!process) return failed_start();
  // From here on compile_running() is true: the caller's UnlessStarted keeps the lock, and further
  // compile commands are refused.
  shell::set_compiler_process(process);
  shell::make_current(return_folder.string());
  return true;
}

// ---- the compile commands -----------------------------------------------

bool compile_hlp() {
  // The refusals come first, so a compile that cannot start neither closes the help viewer nor
  // offers to save a page. The result is true wherever the user has already been told why nothing
  // is compiled.
  if (refused_while_running() || no_compiler()) return true;
  vpi_HelpClose();
  taskwin_update();
  // The help file is made from the pages on disk: a changed page is offered
  // for saving first. A save that fails has said so; nothing is compiled.
  if (!checktut()) return true;
  const auto* open = authoring::textfile_facts().textfile.find([](const auto&) { return true; });
  const fs::path page = open ? helpc::resolve_nocase(open->file) : fs::path();
  // The start page is looked for in the folder of the open page. The test of open comes first, so
  // the empty path is never searched.
  if (!open || helpc::find_nocase(page.parent_path(), "@START.TXT").empty()) {
    shell::ui::note("", shell::transl("no_startfile"));
    return true;
  }
  std::optional<Project> p = get_projpath();
  if (!p) return false;
  if (refused_for_another_copy()) return true;
  const UnlessStarted unlock;
  WaitCursor wait;  // while the compile generates its files
  const fs::path rtf = helpc::place_nocase(p->folder, p->name + ".RTF");
  const fs::path cfg = get_cfgfile(rtf);
  // Settings left in memory are dropped in favour of the file beside the RTF file, or the defaults
  // when there is no usable one. write_hpj depends on this call.
  loadTutCfg(cfg);
  if (!gen_rtf(p->folder, rtf)) return false;
  if (!write_hpj(rtf)) return false;
  // Saved only after the help project was written, so a compile given up earlier leaves the
  // settings file unwritten. Defaults loaded above thus become a real file, and the copy in memory
  // can be cleared.
  save_tutcfg(cfg);
  authoring::helpwin_facts().clear();
  return run_hc(p->folder, rtf);
}

// Compiles an RTF file that already exists: no page needs to be open and gen_rtf is not called.
// The settings come from the file beside it and are confirmed in the dialog each time.
bool compile_rtf(const std::string& rtf_file) {
  if (refused_while_running() || no_compiler()) return true;
  vpi_HelpClose();
  const fs::path rtf = helpc::resolve_nocase(rtf_file);
  const fs::path cfg = get_cfgfile(rtf);
  if (refused_for_another_copy()) return true;
  const UnlessStarted unlock;
  loadTutCfg(cfg);
  // Cancelling starts no compiler, so UnlessStarted releases the lock on this way out.
  if (!compsetup()) return false;
  if (!write_hpj(rtf)) return false;
  save_tutcfg(cfg);
  authoring::helpwin_facts().clear();
  return run_hc(rtf.parent_path(), rtf);
}

// The dialog's values reach the compile only through the settings file, because compile_hlp loads
// the settings from it again. Saving must therefore come before that call.
bool comp_setup() {
  if (!set_cfg()) return false;
  if (!compsetup()) return false;
  std::optional<Project> p = get_projpath();
  if (!p) return false;
  save_tutcfg(helpc::place_nocase(p->folder, p->name + ".CFG"));
  return compile_hlp();
}

}  // namespace authoring
