/*
 * Shows the about box, asks for a name to save under, and asks before an existing file is
 * replaced. getFilenameSave repeats its dialog until it has a usable name or a cancel, then
 * completes the name through filter_extension and with_extension. It does not test whether the
 * file exists; checkfilename does that as a separate call.
 */
#include "shell/about.h"

#include <filesystem>
#include <system_error>

#include "kernel/message.h"
#include "platform/dialog.h"
#include "shell/ui.h"

namespace shell {
namespace fs = std::filesystem;

bool version() {
  std::string text = std::string(kTitle) + ", " + kVersion + "\n" + kNotice + "\n" + kAuthor + "\n\n";
  ui::note(std::string("About ") + kTitle, text);
  return true;
}

std::string filter_extension(const std::string& pattern) {
  auto dot = pattern.find('.');
  if (dot == std::string::npos) return {};
  // Only the first extension of a list counts: "*.BMP;*.DIB" has its point at 1 and the next ";"
  // at 5, which gives ".BMP".
  auto end = pattern.find_first_of("*;", dot);
  return pattern.substr(dot, end == std::string::npos ? std::string::npos : end - dot);
}

std::string with_extension(const std::string& file, const std::string& ext) {
  // Only the last path component is searched, so a point in a folder's name does not suppress the
  // extension.
  std::string name = fs::path(file).filename().string();
  if (name.find('.') != std::string::npos) return file;
  return file + ext;
}

std::optional<std::string> getFilenameSave(const std::string& start_name, const std::vector<std::string>& filters,
                                           const std::string& title, const std::string& start_path) {
  std::vector<FileFilter> ff;
  // Filters come as label and mask in turn; a last entry without a partner is dropped.
  for (std::size_t i = 0; i + 1 < filters.size(); i += 2) ff.push_back({filters[i], filters[i + 1]});
  int index = 0;
  for (std::size_t i = 0; i < ff.size(); ++i)
    if (ff[i].mask == start_name) {
      index = static_cast<int>(i);
      break;
    }
  std::string folder = start_path, name = start_name;
  for (;;) {
    auto file = dlg_GetFileName(true, title, ff, index, folder, name);
    if (!file || file->empty()) return std::nullopt;
    const fs::path p(*file);
    // "*.PCT" is the dialog's pattern, never a file's name.
    if (p.filename().string().find_first_of("*?") == std::string::npos)
      return with_extension(*file, ff.empty() ? std::string() : filter_extension(ff[index].mask));
    nachricht(1246, 0, "errormess", {so::n(p.filename().string())});
    // The dialog reopens in the folder the user had reached, with the starting name again.
    folder = p.parent_path().string();
  }
}

bool checkfilename(const std::string& file) {
  if (file.empty()) return true;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return true;
  auto answer = ui::choice(1008, "", {file}, {"yes", "no", ""}, /*default_button=*/1);
  // Answer 0 is "yes"; a dismissed question counts as a refusal.
  return answer && *answer == 0;
}

}  // namespace shell
