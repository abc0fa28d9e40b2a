/*
 * Turns names picked in file dialogs into the files that are read or written, lists folders, finds
 * registered windows and asks yes/no questions. Saving and reading both start from the upper-cased
 * name and fall back on a search that ignores letter case, so one name does not end up as two
 * files. Nothing is kept between calls: the working folder and the window handles are looked up in
 * the shared facts each time.
 */
#include "workspace/fileutil.h"

#include <filesystem>
#include <system_error>

#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/tools.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/about.h"
#include "shell/folders.h"

namespace fs = std::filesystem;

namespace {
// Works on the letters a to z alone, whatever the locale; the bytes of an umlaut pass through
// unchanged.
std::string upper_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}
std::string lower_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
}  // namespace

std::string workpath_text() {
  const auto* w = facts().window.workpath.get();
  return w ? w->dir : std::string();
}

std::string upcase_name(const std::string& path) {
  fs::path p(path);
  return (p.parent_path() / upper_ascii(p.filename().string())).string();
}

std::string save_target(const std::string& chosen) {
  const fs::path up(upcase_name(chosen));
  // With Fig.pct in the folder, a typed fig.pct is looked up as FIG.PCT and gives Fig.pct, so the
  // save replaces that file instead of putting a second one beside it.
  const fs::path found = shell::find_nocase(up.parent_path(), up.filename().string());
  return found.empty() ? up.string() : found.string();
}

std::optional<std::string> chosen_save_name(std::string name, const std::vector<std::string>& filters,
                                            const std::string& title, std::string folder) {
  for (;;) {
    auto chosen = shell::getFilenameSave(name, filters, title, folder);
    if (!chosen || chosen->empty()) return std::nullopt;
    std::string file = save_target(*chosen);
    if (file == *chosen || shell::checkfilename(file)) return file;
    // The next round offers the name as typed, not the upper-cased target, in the folder last
    // chosen.
    name = fs::path(*chosen).filename().string();
    folder = fs::path(*chosen).parent_path().string();
  }
}

std::string resolve_chosen(const std::string& path) {
  const std::string up = upcase_name(path);
  std::error_code ec;
  // The upper-cased file wins: where FIG.PCT and fig.pct stand side by side, choosing fig.pct
  // gives FIG.PCT.
  if (fs::exists(fs::path(up), ec)) return up;
  fs::path p(path);
  fs::path found = shell::find_nocase(p.parent_path(), p.filename().string());
  return found.empty() ? up : found.string();
}

std::optional<std::string> choose_existing_file(const std::string& title, const std::string& type_name,
                                                const std::string& mask) {
  auto chosen = dlg_GetFileName(false, title, {{type_name, mask}}, 0, workpath_text(), mask);
  if (!chosen || chosen->empty()) return std::nullopt;
  std::string file = resolve_chosen(*chosen);
  // Whatever stands there, a link that leads nowhere included, is the
  // reader's to report; only a name with nothing behind it is refused here.
  std::error_code ec;
  // symlink_status looks at the link itself; exists on the path would follow it and count a
  // dangling link as absent.
  if (!fs::exists(fs::symlink_status(fs::path(file), ec))) {
    shortbeep();
    return std::nullopt;
  }
  return file;
}

std::vector<std::string> files_with_ext(const std::string& folder, const std::string& ext) {
  std::vector<std::string> out;
  std::error_code ec;
  // EXT needs its leading dot, because extension() returns ".pct" with it.
  const std::string want = lower_ascii(ext);
  // A folder that cannot be opened gives an empty list, and a listing that breaks off gives the
  // names found so far.
  for (fs::directory_iterator it(fs::path(folder), ec), end; !ec && it != end; it.increment(ec)) {
    // A separate error code, so that an entry whose type cannot be read is skipped without ending
    // the loop.
    std::error_code e2;
    if (!it->is_regular_file(e2)) continue;
    if (lower_ascii(it->path().extension().string()) == want) out.push_back(it->path().filename().string());
  }
  return out;
}

Win ui_window_win(const std::string& name) {
  // A registered handle whose window is no longer valid counts as no window.
  const auto* f = facts().window.w_handle.find([&](const fact::w_handle& h) { return h.name == name; });
  return f && win_IsValid(f->win) ? f->win : 0;
}
bool ui_window_open(const std::string& name) { return ui_window_win(name) != 0; }

bool ask_yes_no(int nr, const std::vector<Term>& objects, bool default_yes) {
  auto text = message_text("w", nr, objects);
  if (!text) {
    fehlt("auswahl", nr);
    return false;
  }
  enum { id_yes = 101, id_no = 102 };
  // Stays false unless the yes button sets it, so every other way out of the dialog answers "no".
  bool yes = false;
  DlgDef dlg;
  dlg.rect = Rct{20, 20, 220, 90};
  std::vector<CtlDef> ctls = {
      {wc_text, Rct{8, 8, 192, 48}, *text, 100, 0},
      {wc_pushbutton, Rct{40, 56, 90, 70}, transl("yes"), id_yes, default_yes ? ctl_default : 0u},
      {wc_pushbutton, Rct{110, 56, 160, 70}, transl("no"), id_no, default_yes ? 0u : ctl_default},
  };
  Win parent = vpi_GetTaskWin();
  win_CreateDynDialog(parent, dlg, ctls, [&](Win d, const Event& e) {
    if (e.type != e_control) return false;
    if (e.id == id_yes || e.id == id_no) {
      yes = e.id == id_yes;
      win_Destroy(d);
      return true;
    }
    return false;  // Esc (control 2) closes the dialog: "no"
  });
  return yes;
}
