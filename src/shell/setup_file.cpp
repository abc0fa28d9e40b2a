#include "shell/setup.h"

#include <system_error>

#include "common/factio.h"
#include "shell/ui.h"

namespace shell {
namespace fs = std::filesystem;

void cfg_error() {
  fs::path file = settings_file();
  ui::note(file.string(), "File is damaged and will be removed");
  // A copy that cannot be made must not end the program: the defaults follow all the same.
  std::error_code ec;
  fs::path bak = file.parent_path() / "TARVEK.BAK";
  fs::copy_file(file, bak, fs::copy_options::overwrite_existing, ec);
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
  bool damaged = !consult_section(c, file);
  if (!damaged && at_startup) {
    auto m = mode();
    damaged = !m || !is_mode(*m) || !lboxedit("lang");
  }
  if (damaged) {
    cfg_error();
    init_setup();
  }
}

}  // namespace shell
