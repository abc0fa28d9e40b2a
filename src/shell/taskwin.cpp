#include "shell/taskwin.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

#include "common/factio.h"
#include "platform/window.h"
#include "shell/dispatch.h"
#include "shell/enabling.h"
#include "shell/folders.h"
#include "shell/logo.h"
#include "kernel/hooks.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "platform/helpwin.h"
#include "platform/toolbar.h"
#include "shell/commands.h"
#include "shell/helpsvc.h"
#include "shell/shellhooks.h"
#include "shell/setup.h"
#include "shell/text.h"
#include "shell/buttonbar.h"
#include "shell/ui.h"

namespace shell {
namespace fs = std::filesystem;

namespace {
long g_compiler = 0;

// The lock of the help compile, the file ".HPJDatei.HPJ.lock" in the help
// folder while it is held (a copy that ended without letting go holds it no
// more). Taken without waiting: busy when another copy holds it.
class CompileLock {
 public:
  explicit CompileLock(const fs::path& file) : name_(file.string()) {
    // The holder removes the file before it lets go: a copy that opened the
    // removed one tries again with the file now in its place.
    for (int tries = 0; tries < 100; ++tries) {
      const int fd = ::open(name_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
      if (fd < 0) return;  // a folder that may not be written: nothing is locked
      int locked;
      while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
      }
      if (locked != 0) {
        busy_ = errno == EWOULDBLOCK;
        ::close(fd);
        return;
      }
      struct stat held {}, named {};
      if (::fstat(fd, &held) == 0 && ::lstat(name_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
          held.st_ino == named.st_ino) {
        fd_ = fd;
        return;
      }
      ::close(fd);
    }
  }
  ~CompileLock() {
    if (fd_ < 0) return;
    ::unlink(name_.c_str());
    ::close(fd_);
  }
  CompileLock(const CompileLock&) = delete;
  CompileLock& operator=(const CompileLock&) = delete;
  bool busy() const { return busy_; }

 private:
  std::string name_;
  int fd_ = -1;
  bool busy_ = false;
};

std::unique_ptr<CompileLock> g_compile_lock;
}  // namespace

void set_compiler_process(long process) {
  g_compiler = process;
  if (process == 0) g_compile_lock.reset();
}
long compiler_process() { return g_compiler; }

bool lock_help_compile() {
  g_compile_lock.reset();
  const fs::path hlp = help_folder();
  if (hlp.empty()) return true;
  auto lock = std::make_unique<CompileLock>(hlp / ".HPJDatei.HPJ.lock");
  if (lock->busy()) return false;
  g_compile_lock = std::move(lock);
  return true;
}

void unlock_help_compile() { g_compile_lock.reset(); }

Win task_window() {
  const auto* w = facts().window.w_handle.find([](const fact::w_handle& h) { return h.name == winname::task; });
  return w ? w->win : 0;
}

bool callhelp(Win win, int help_id) {
  auto v = ui::toolbar_get(win, 171);
  if (!v || v->state != 0) return false;
  ui::toolbar_set(win, 171, {1, 1});
  // A command whose help cannot be shown does not run in its place.
  if (!kernel_hooks().helpMp || !kernel_hooks().helpMp(help_id)) ui::beep(1000, 100);
  return true;
}

namespace {

bool tarvek_mode() { return mode() == modename::full; }

void shortbeep() { ui::beep(1000, 100); }

// Every window with a stored rectangle goes back to it.
bool window_rearrang() {
  for (const auto& r : facts().window.w_rect.all())
    if (win_IsValid(r.win)) win_Move(r.win, r.rect);
  return true;
}

// The drop-down menu of button BUTTON opens under it (else at x 234, height Y).
bool popup(Win win, int menu_id, int y, int button = 0) {
  const auto* d = facts().session.dynmenu.find([&](const fact::dynmenu& f) { return f.id == menu_id; });
  if (!d) return false;
  const std::optional<Rct> under = button ? toolbar_GetButtonRect(win, button) : std::nullopt;
  ui::menu_popup(win, d->menu, under ? under->left : 234, under ? under->bottom : y);
  return true;
}

// The first lines of a report, at most MAX of them.
std::string first_lines(const std::string& report, int max) {
  std::string out;
  std::size_t at = 0;
  for (int n = 0; n < max && at < report.size(); ++n) {
    std::size_t e = report.find('\n', at);
    if (e == std::string::npos) e = report.size();
    out += "\n" + report.substr(at, e - at);
    at = e + 1;
  }
  return out;
}

// The end of a started process: the compiler's finishes a pending help compilation.
bool end_of_process(const Event& e) {
  if (e.data == 0 || e.data != g_compiler) return true;
  g_compiler = 0;
  // The next compile, of this copy or another, may start once this one's
  // output is copied or given up.
  struct Unlock {
    ~Unlock() { g_compile_lock.reset(); }
  } unlock;
  auto& hf = facts().session.hlp_file;
  if (hf.empty()) return true;
  if (Win t = task_window()) ui::set_helpline(t, "");
  std::string target = hf.remove_first()->file;
  fs::path out;
  if (fs::path hlp = help_folder(); !hlp.empty()) out = find_nocase(hlp, "HPJDatei.HLP");
  std::error_code ec;
  if (e.id != 0 || out.empty() || !fs::is_regular_file(out, ec)) {
    ui::note("", transl("comp_failed") + first_lines(e.text, 6));
    return true;
  }
  // The help file is replaced whole, as every save replaces its file; a
  // write-protected one is refused before anything is written, and the
  // compile did not finish.
  std::string bytes;
  FileResult r = factio::read_file_bytes(out, bytes);
  if (r) r = factio::write_file_replacing(target, bytes);
  if (r.error == fileerr::write_protected) {
    nachricht(1249, 0, "errormess", {so::n(target)});
    ui::note("", transl("comp_failed"));
    return true;
  }
  if (!r)
    throw std::runtime_error("The compiled help file cannot be copied to " + target + ": " +
                             (r.error > fileerr::system ? std::generic_category().message(r.error - fileerr::system)
                                                        : "error " + std::to_string(r.error)));
  fs::remove(out, ec);
  vpi_ShowHelp(target);
  return true;
}

// The create event: register the window and show the logo.
bool create(Win win) {
  ui::set_task_window_closing(false);
  facts().window.w_handle.remove_all([](const fact::w_handle& h) { return h.name == winname::task; });
  facts().window.w_handle.add({winname::task, win});
  ui::menu_settext(win, 101, transl("rearrange"));
  win_logo_create(win);
  return true;
}

// The help topic of the command ID (its own id when it has none registered).
int help_of(int id) {
  const Command* c = find_command(id);
  return c ? c->help_id : id;
}

// A button that runs the registered command ID: in help mode the command's
// help; otherwise true when the command succeeds, nothing when it fails or is
// not registered (the id goes on to the generic cases).
std::optional<bool> own_command(Win win, int id) {
  if (callhelp(win, help_of(id))) return true;
  if (run_command(id)) return true;
  return std::nullopt;
}

// The cases of the button ids. Gives true when the id's case was taken and
// succeeded, false when the event is to fail, and nothing when the id goes on
// to the generic cases.
std::optional<bool> button(Win win, int id) {
  switch (id) {
    case 182: {
      auto m = mode().value_or("");
      const char* base = m == modename::full ? "TARVEK" : m == modename::expert ? "ZIVEXP" : m == modename::construction_tutor ? "ZIVCON"
                       : m == modename::proof_tutor ? "ZIVPRF" : nullptr;
      if (!base) return std::nullopt;
      return helpfile_open(base);
    }
    case 186: case 187: case 188: case 189: case 160:
      if (popup(win, dropdown_menu_of(id), 28, id)) return true;
      return std::nullopt;
    case 161:
      if (popup(win, 700, 28, id)) return true;
      ui::message(1400, 0, "hint");
      return true;
    case 162: {
      if (callhelp(win, 3002)) return true;
      // The cleared construction is kept in the working folder; when it
      // cannot be, it is not cleared.
      if (const fs::path keep = scratch_file("@@@.pct"); !save_section(facts().picture, keep)) {
        nachricht(1248, 0, "errormess", {so::n(keep.string())});
        return true;
      }
      if (run_command(3002)) return true;
      return std::nullopt;
    }
    case 163: return own_command(win, 3003);
    case 164: return own_command(win, 3004);
    case 165: return own_command(win, 3005);
    case 166: return own_command(win, 3006);
    case 167: return own_command(win, 3007);
    case 168:
      if (tarvek_mode()) {
        if (callhelp(win, 1011)) return true;
        return call(hooks().newpict);
      }
      return own_command(win, 2011);
    case 180:
      if (tarvek_mode()) {
        if (callhelp(win, 1012)) return true;
        return run_command(1012);
      }
      return own_command(win, 2012);
    case 181:
      if (tarvek_mode()) {
        if (callhelp(win, 1013)) return true;
        if (condition("program")) return run_command(1013);
        return true;  // an empty construction: nothing at all
      }
      if (callhelp(win, 2013)) return true;
      if (condition("savetask")) return run_command(2013);
      shortbeep();
      if (hooks().change_DrawWin) hooks().change_DrawWin(winname::task_figure, winname::drawing);
      return true;
    case 183:
      if (callhelp(win, 3009)) return true;
      if (mode() == modename::proof_tutor) return call(hooks().del_laststep);
      if (run_command(3009)) return true;
      return std::nullopt;
    case 184: if (callhelp(win, 3001)) return true; if (repeat_last()) return true; return std::nullopt;
    case 169: if (callhelp(win, 2016)) return true; if (call(hooks().loadLsqTask)) return true; return std::nullopt;
    case 172: return own_command(win, 1015);
    case 173: return own_command(win, 1041);
    case 174: return own_command(win, 1043);
    default: return std::nullopt;
  }
}

bool menu(Win win, int id, int modifier) {
  forget_stale_escape();
  if (modifier == 0 && hooks().tutorial_bar && hooks().tutorial_bar(id)) return true;
  if (id == 101) {
    if (callhelp(win, 1080)) return true;
    if (window_rearrang()) return true;
  } else if (id == 104) {
    ui::set_task_window_closing(true);
    win_Destroy(win);  // the program ends at once, nothing saved
    return true;
  } else if (id == 185) {
    if (popup(win, 800, 25)) return true;
  } else if (modifier == 0) {
    if (auto r = button(win, id)) return *r;
  }
  if (callhelp(win, help_of(id))) return true;
  return run_Mp(id);
}

}  // namespace

bool task_win_eh(Win win, const Event& e) {
  switch (e.type) {
    case e_create: return create(win);
    case e_move: return true;
    case e_endapplication: return end_of_process(e);
    case e_closerequest:
      // Whether the program end runs or the window's default closing does, nothing new starts on it.
      ui::set_task_window_closing(true);
      if (!run_command(1018)) return false;
      // The program end was refused (a tutorial page that cannot be saved): the window stays open.
      if (win_IsValid(win)) ui::set_task_window_closing(false);
      return true;
    case e_size: ui::toolbar_resize(win); return true;
    case e_menu: return menu(win, e.id, e.mod);
    case e_initmenu: {
      auto v = ui::toolbar_get(win, 171);
      if (!v) return false;
      return initmenu(win, v->state);
    }
    default: return false;
  }
}

}  // namespace shell
