#include "shell/setup.h"

#include <cerrno>
#include <system_error>

#include "common/factio.h"
#include "shell/ui.h"

namespace shell {
namespace fs = std::filesystem;

namespace {

// Where the copy of a damaged settings file goes: TARVEK.BAK, or when that
// holds an earlier one, TARVEK.BA1 to TARVEK.BA9, so that no backup is lost;
// empty when one of them already holds these very bytes, or all are taken.
fs::path backup_name(const fs::path& file) {
  std::string bytes;
  (void)factio::read_file_bytes(file, bytes);
  for (int i = 0; i <= 9; ++i) {
    fs::path bak = file.parent_path() / (i == 0 ? std::string("TARVEK.BAK") : "TARVEK.BA" + std::to_string(i));
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(bak, ec))) return bak;
    std::string old;
    if (factio::read_file_bytes(bak, old).ok() && old == bytes) return {};
  }
  return {};
}

}  // namespace

void cfg_error() {
  fs::path file = settings_file();
  ui::note(file.string(), "File is damaged and will be removed");
  // A copy that cannot be made must not end the program: the defaults follow all the same.
  std::error_code ec;
  const fs::path bak = backup_name(file);
  if (bak.empty()) {
    ui::beep(1000, 500);
    return;
  }
  fs::copy_file(file, bak, fs::copy_options::none, ec);
  if (!ec) {
    auto t = fs::last_write_time(file, ec);
    if (!ec) fs::last_write_time(bak, t, ec);
    ec.clear();
    auto p = fs::status(file, ec).permissions();
    if (!ec) fs::permissions(bak, p, ec);
  }
  ui::beep(1000, 500);
}

void loadcfg(bool at_startup) {
  fs::path file = settings_file();
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    init_setup();
    return;
  }
  auto& c = facts().config;
  c.clear();
  FileResult r = consult_section(c, file);
  if (!r.ok() && !r.damaged()) {
    ui::note(file.string(), "File cannot be read and is left as it is");
    init_setup();
    return;
  }
  bool damaged = !r.ok();
  if (!damaged && at_startup) {
    auto m = mode();
    damaged = !m || !is_mode(*m) || !lboxedit("lang");
  }
  if (damaged) {
    cfg_error();
    init_setup();
  }
}

bool settings_replaceable(const fs::path& file) {
  std::string bytes;
  FileResult r = factio::read_file_bytes(file, bytes);
  return r.ok() || r.error == fileerr::system + ENOENT;
}

}  // namespace shell
