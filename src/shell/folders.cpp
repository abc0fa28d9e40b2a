/*
 * Finds the folders the program works with and builds the names of files in them. The program
 * folder comes from an override or from the path of the running file, and setwkdir derives the
 * working folder from it and enters it. The current folder belongs to the whole process and
 * setlsqdir moves it too, so scratch_file builds on the recorded working folder. exchange_name
 * keeps a folder lock open between calls.
 */
#include "shell/folders.h"

#include "helpc/names.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "common/facts.h"
#include "shell/ui.h"

namespace shell {
namespace fs = std::filesystem;

namespace {
std::optional<fs::path>& program_folder_override() {
  static std::optional<fs::path> p;
  return p;
}

std::string with_trailing_sep(std::string s) {
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}
}  // namespace

fs::path program_folder() { return fs::path(program_folder_text()); }

std::string program_folder_text() {
  if (auto& o = program_folder_override()) return with_trailing_sep(o->string());
  std::error_code ec;
  // The link names the running file itself, so the result does not depend on how the program was
  // started. If it cannot be read, the folder current at the time of the call is used.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return with_trailing_sep(fs::current_path(ec).string());
  return with_trailing_sep(exe.parent_path().string());
}

void set_program_folder(const fs::path& dir) { program_folder_override() = dir; }

bool make_current(const std::string& dir) {
  std::error_code ec;
  fs::current_path(fs::path(dir), ec);
  if (!ec) return true;
  // The length test keeps the root "/" from being cut down to an empty path.
  if (dir.size() > 1 && dir.back() == '/') {
    ec.clear();
    fs::current_path(fs::path(dir.substr(0, dir.size() - 1)), ec);
    return !ec;
  }
  return false;
}

std::string setwkdir() {
  std::string home = program_folder_text();
  const std::string tail = "/EXE/";
  // The comparison is exact: "/opt/geo/EXE/" gives the base "/opt/geo" and the candidate
  // "/opt/geo/USER", while "/opt/geo/exe/" stays the working folder itself.
  if (home.size() >= tail.size() && home.compare(home.size() - tail.size(), tail.size(), tail) == 0) {
    std::string base = home.substr(0, home.size() - tail.size());
    std::string dir = base + "/USER";
    std::error_code ec;
    // The folder is never created: only an existing USER folder that can be entered counts.
    if (fs::is_directory(dir, ec) && make_current(dir)) return dir;
  }
  if (!make_current(home)) throw std::runtime_error("the program folder cannot be entered: " + home);
  return home;
}

bool setlsqdir(const std::string& ext) {
  const auto* f = facts().config.lsqfile.find([&](const fact::lsqfile& l) { return l.ext == ext; });
  if (!f) return true;
  std::string file = f->file;
  auto slash = file.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
  // setpath: one trailing separator goes, then the folder is entered.
  std::string path = folder;
  // "/a/b/x.LSK" gives the folder "/a/b/" and the path "/a/b"; a file directly under the root
  // keeps "/". A name without a slash gives an empty path and ends in the note.
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty() || !make_current(path)) {
    ui::note("Path not found", folder);
    return false;
  }
  return true;
}

namespace {

// The working folder this copy holds, open for its lock.
struct FolderHold {
  fs::path folder;
  int fd = -1;
  bool own = true;
};

FolderHold& folder_hold() {
  static FolderHold h;
  return h;
}

}  // namespace

std::string exchange_name(const fs::path& folder, const std::string& base) {
  FolderHold& h = folder_hold();
  if (h.fd < 0 || h.folder != folder) {
    // Closing the descriptor gives up the lock on the previous folder. The reset below leaves fd
    // at -1, so after a failed open the next call tries again.
    if (h.fd >= 0) ::close(h.fd);
    h = FolderHold{};
    // O_CLOEXEC keeps a started program from inheriting the descriptor, which would hold the lock
    // beyond the end of this process.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened holds no other copy's files either.
    if (fd < 0) return base;
    h.folder = folder;
    h.fd = fd;
    // The attempt does not wait, and its outcome is kept while the folder stays the same. A copy
    // that was refused therefore keeps its own names even after the holder ends, and finds its
    // parked files again.
    h.own = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  }
  if (h.own) return base;
  const fs::path b(base);
  return b.stem().string() + "-" + std::to_string(::getpid()) + b.extension().string();
}

std::string workpath() {
  const auto* w = facts().window.workpath.get();
  return w ? w->dir : std::string();
}

fs::path scratch_file(const std::string& name) {
  const std::string dir = workpath();
  std::error_code ec;
  return (dir.empty() ? fs::current_path(ec) : fs::path(dir)) / name;
}

fs::path find_nocase(const fs::path& dir, const std::string& name) { return helpc::find_nocase(dir, name); }

fs::path help_folder() { return find_nocase(program_folder(), "@Hlp"); }

fs::path help_compiler() {
  fs::path hlp = help_folder();
  if (hlp.empty()) return {};
  fs::path exe = find_nocase(hlp, "hcp");
  std::error_code ec;
  if (exe.empty() || !fs::is_regular_file(exe, ec)) return {};
  if ((fs::status(exe, ec).permissions() & fs::perms::owner_exec) == fs::perms::none) return {};
  return exe;
}

}  // namespace shell
