#include "shell/setup.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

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

// The settings as this copy read them from the settings file or last wrote
// them there: the end writes only what differs from them.
ConfigFacts& settings_known() {
  static ConfigFacts known;
  return known;
}

// A settings section as its file lines, table by table, each line with its
// key: the first value of a kind that the section holds several of (the
// check box, the window, the sequence kind), none for a kind held once.
using KeyedLines = std::vector<std::pair<std::string, std::string>>;
std::vector<KeyedLines> keyed_lines(const ConfigFacts& c) {
  std::vector<KeyedLines> out;
  c.each([&](const auto& table) {
    using T = typename std::decay_t<decltype(table)>::value_type;
    KeyedLines lines;
    for (const T& f : table) {
      const std::vector<Term> args = fact_args(f);
      std::string line;
      factio::append_fact_line(line, T::kind, args);
      lines.emplace_back(T::one || args.empty() ? std::string() : term_to_text(args[0]), std::move(line));
    }
    out.push_back(std::move(lines));
  });
  return out;
}

std::vector<std::string> lines_of(const KeyedLines& lines, const std::string& key) {
  std::vector<std::string> out;
  for (const auto& [k, l] : lines)
    if (k == key) out.push_back(l);
  return out;
}

// FILE's lines with every setting that NOW holds differently from KNOWN
// put in: in the place of the file's lines of its key, or after the lines
// of its kind when the file has none.
std::string merged_settings(const std::vector<KeyedLines>& file, const std::vector<KeyedLines>& known,
                            const std::vector<KeyedLines>& now) {
  std::string out;
  for (std::size_t t = 0; t < file.size(); ++t) {
    KeyedLines merged = file[t];
    std::vector<std::string> keys;
    for (const auto* side : {&known[t], &now[t]})
      for (const auto& [k, l] : *side)
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    for (const std::string& key : keys) {
      const std::vector<std::string> mine = lines_of(now[t], key);
      if (mine == lines_of(known[t], key)) continue;  // this copy left it as it was
      auto at = std::find_if(merged.begin(), merged.end(), [&](const auto& kl) { return kl.first == key; });
      const std::ptrdiff_t place = at - merged.begin();
      merged.erase(std::remove_if(merged.begin(), merged.end(), [&](const auto& kl) { return kl.first == key; }),
                   merged.end());
      KeyedLines put;
      for (const std::string& l : mine) put.emplace_back(key, l);
      merged.insert(merged.begin() + std::min<std::ptrdiff_t>(place, static_cast<std::ptrdiff_t>(merged.size())),
                    put.begin(), put.end());
    }
    for (const auto& kl : merged) out += kl.second;
  }
  return out;
}

}  // namespace

void settings_written() { settings_known() = facts().config; }

bool save_settings_changes(const fs::path& file) {
  std::string bytes;
  FileResult r = factio::read_file_bytes(file, bytes);
  ConfigFacts standing;
  // A file that is gone or damaged now gets the whole section; one that
  // cannot be read stays as it is.
  if (!r.ok() && r.error != fileerr::system + ENOENT) return false;
  if (!r.ok() || !consult_section_text(standing, bytes).ok()) {
    r = save_section(facts().config, file);
  } else {
    const std::string merged =
        merged_settings(keyed_lines(standing), keyed_lines(settings_known()), keyed_lines(facts().config));
    if (merged == section_to_text(standing)) return true;  // this copy changed nothing
    r = factio::write_file_replacing(file, merged);
  }
  if (r.ok()) settings_written();
  return r.ok();
}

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
    settings_written();
    return;
  }
  auto& c = facts().config;
  c.clear();
  FileResult r = consult_section(c, file);
  if (!r.ok() && !r.damaged()) {
    ui::note(file.string(), "File cannot be read and is left as it is");
    init_setup();
    settings_written();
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
  settings_written();
}

bool settings_replaceable(const fs::path& file) {
  std::string bytes;
  FileResult r = factio::read_file_bytes(file, bytes);
  return r.ok() || r.error == fileerr::system + ENOENT;
}

}  // namespace shell
