// Tutorial projects on disk, the word processor, and the task window's
// commands for help and RTF files.
#include "authoring/edithlp.h"

#include "authoring/hyper.h"
#include "authoring/tutor.h"
#include "common/factio.h"
#include "common/facts.h"
#include "helpc/names.h"
#include "kernel/message.h"
#include "platform/dialog.h"
#include "platform/helpwin.h"
#include "platform/services.h"
#include "shell/commands.h"
#include "shell/folders.h"
#include "shell/setup.h"
#include "shell/text.h"
#include "shell/ui.h"
#include "authoring/tables.h"

namespace authoring {

namespace {

bool is_dir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(p, ec));
}

}  // namespace

// ---- projects ----------------------------------------------------------------

std::optional<fs::path> get_tutpath() {
  const fs::path exe = shell::program_folder();
  fs::path folder = exe.filename().empty() ? exe.parent_path() : exe;
  if (folder.filename() != "EXE") return std::nullopt;
  const fs::path parent = folder.parent_path();
  fs::path projects = helpc::find_nocase(parent, "PROJECTS");
  std::error_code ec;
  if (projects.empty() || !fs::is_directory(projects, ec)) {
    projects = parent / "PROJECTS";
    if (!fs::create_directory(projects, ec) && !fs::is_directory(projects, ec)) {
      shell::ui::note("", shell::transl("projects_not_made"));
      return std::nullopt;
    }
  }
  if (!shell::make_current(projects.string())) return std::nullopt;
  return projects;
}

bool exist_startfile(const fs::path& project) {
  const fs::path text = helpc::find_nocase(project, "TEXT");
  if (!text.empty() && !helpc::find_nocase(text, "@START.TXT").empty()) return true;
  nachricht(9101, 0, "hint", {so::n(helpc::upper_az(project.string()))});
  return false;
}

std::optional<std::string> get_file_data(const fs::path& file) {
  std::error_code ec;
  if (fs::exists(file, ec)) {
    std::optional<std::string> text = read_page(file);
    if (!text) shell::ui::note("", shell::transl("file_not_loaded"));
    return text;
  }
  if (shell::checkb("tutorial_readonly").value_or(0) == 1) return std::nullopt;
  return std::string();
}

bool make_dir(const std::string& name, const fs::path& root) {
  if (name == "esc") return true;
  if (!helpc::is_bare_name(name) || name.find(':') != std::string::npos) return false;
  // The old project goes first, in whatever spelling of the name it has:
  // the editor finds projects without regard to case.
  if (const fs::path old = helpc::find_nocase(root, name); !old.empty()) path_delete(old.filename().string(), root);
  std::error_code ec;
  return fs::create_directory(root / name, ec);
}

void path_delete(const std::string& name, const fs::path& root) {
  if (!helpc::is_bare_name(name)) return;
  std::error_code ec;
  const fs::path folder = root / name;
  // remove_all takes a link itself away and never what it points to; the
  // folder lies directly in ROOT, as the name is bare.
  if (fs::is_symlink(folder, ec)) {
    fs::remove(folder, ec);  // the link alone
    if (ec) throw std::runtime_error("The project folder " + folder.string() + " cannot be deleted: " + ec.message());
  } else if (is_dir(folder)) {
    fs::remove_all(folder, ec);
    if (ec) throw std::runtime_error("The project folder " + folder.string() + " cannot be deleted: " + ec.message());
  }
  for (const char* ext : {".HLP", ".GID"}) {
    const fs::path f = helpc::find_nocase(root, name + ext);
    if (!f.empty() && !is_dir(f)) fs::remove(f, ec);
  }
  shell::make_current(root.string());
}

bool write_text_file(const fs::path& named, const std::string& text) {
  std::string crlf;
  crlf.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') crlf.push_back('\r');
    crlf.push_back(c);
  }
  // A page that is a link: the file it names is saved, its former version
  // kept beside that file.
  int link_error = 0;
  const std::optional<fs::path> target = factio::written_file(named, link_error);
  if (!target) return false;
  const fs::path& file = *target;
  std::error_code ec;
  const bool exists = fs::exists(file, ec);
  // A file that may not be written is refused before anything changes: the
  // rename below would replace even that.
  if (factio::write_protected(file)) return false;
  if (exists) {
    // The old file stays as ".BAK" under a second name, so that the page
    // never lacks its file while the new one is put in its place.
    fs::path bak = file;
    bak.replace_extension(".BAK");
    bak = helpc::place_nocase(file.parent_path(), bak.filename().string());
    fs::remove(bak, ec);
    fs::create_hard_link(file, bak, ec);
    if (ec) {
      ec.clear();
      fs::copy_file(file, bak, ec);
      if (ec) return false;
    }
  }
  return factio::write_file_replacing(file, crlf).ok();
}

std::optional<Project> get_projpath() {
  const auto* open = authoring::textfile_facts().textfile.find([](const auto&) { return true; });
  if (!open) return std::nullopt;
  const fs::path key(open->file);
  if (key.parent_path().filename() != "TEXT") return std::nullopt;
  const fs::path project = key.parent_path().parent_path();
  return Project{helpc::resolve_nocase(project), helpc::upper_az(project.filename().string())};
}

std::optional<std::string> get_projname() {
  std::optional<Project> p = get_projpath();
  if (!p) return std::nullopt;
  loadTutCfg(helpc::place_nocase(p->folder, p->name + ".CFG"));
  const auto* pos = authoring::helpwin_facts().helpposition.find([](const auto&) { return true; });
  return pos ? pos->a : p->name;
}

// ---- the word processor ------------------------------------------------------

bool open_tp(const std::string& rtf_file) {
  auto& wp = facts().config.wordproc;
  auto not_found = [] { shell::ui::note("", shell::transl("wordproc_not_found")); };
  if (!wp.empty()) {
    if (vpi_CreateProcess(wp.all().front().path, {rtf_file})) return true;
    not_found();
    return false;
  }
  std::optional<std::string> program =
      dlg_GetFileName(false, shell::transl("sel_wordprocessor"), {{shell::transl("program_file"), "*"}}, 0, "", "");
  if (program) {
    wp.set({*program});
    if (vpi_CreateProcess(*program, {rtf_file})) return true;
  }
  not_found();
  return true;
}

// ---- the commands --------------------------------------------------------------

namespace {
std::optional<std::string> choose_rtf() {
  return dlg_GetFileName(false, shell::transl("select_rtf"), {{shell::transl("rtf_file"), "*.rtf"}}, 0,
                         shell::program_folder_text(), "*.rtf");
}
}  // namespace

std::optional<std::string> choose_hlp() {
  std::optional<fs::path> projects = get_tutpath();
  if (!projects) return std::nullopt;
  std::optional<std::string> file =
      dlg_GetFileName(false, shell::transl("sel_filename"), {{shell::transl("hlp_file"), "*.hlp"}}, 0,
                      projects->string(), "*.hlp");
  if (file && fs::path(*file).is_relative()) return (*projects / *file).string();
  return file;
}

bool hlp_open() {
  std::optional<std::string> file = choose_hlp();
  if (!file) return false;
  vpi_ShowHelp(*file);
  return true;
}

bool open_rtf() {
  std::optional<std::string> file = choose_rtf();
  return file && open_tp(*file);
}

bool comp_rtf() {
  std::optional<std::string> file = choose_rtf();
  return file && compile_rtf(*file);
}

void authoring_install() {
  shell::add_command(1075, hlp_open);
  shell::add_command(1078, open_rtf);
  shell::add_command(1079, comp_rtf);
  tutor_install();
}

}  // namespace authoring
