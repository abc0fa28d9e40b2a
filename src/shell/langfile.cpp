#include "shell/langfile.h"

#include <system_error>

#include "common/factio.h"
#include "common/facts.h"
#include "shell/folders.h"
#include "shell/setup.h"
#include "shell/ui.h"

namespace shell {
namespace fs = std::filesystem;

namespace {
bool single_component(const std::string& code) {
  if (code == "." || code == "..") return false;
  for (char c : code)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}
}  // namespace

std::optional<fs::path> language_file(const std::string& code) {
  if (!single_component(code)) return std::nullopt;
  fs::path home = program_folder();
  std::string folder_name = "LANG" + code;
  fs::path folder = find_nocase(home, folder_name);
  if (folder.empty()) return home / folder_name / "TARVEK.MES";
  fs::path file = find_nocase(folder, "TARVEK.MES");
  return file.empty() ? folder / "TARVEK.MES" : file;
}

void initlang() { facts().config.lboxedit.add({"lang", "US"}); }

void mess_error(const std::string& file) { ui::note(file, "File damaged!!!"); }

bool read_language(LanguageFacts& into, const fs::path& file, const std::string& shown) {
  FileResult r = consult_section(into, file);
  if (!r.ok() && !r.damaged()) {
    ui::note(shown, "File cannot be read");
    return false;
  }
  // A file that reads but holds no text is as useless as a damaged one.
  if (!r.ok() || into.empty()) {
    mess_error(shown);
    return false;
  }
  return true;
}

bool loadmess() {
  auto& lang = facts().language;
  lang.clear();
  auto code = lboxedit("lang");
  if (!code) return false;
  auto file = language_file(*code);
  std::string shown = file ? file->string() : program_folder_text() + "LANG" + *code + "/TARVEK.MES";
  std::error_code ec;
  if (!file || !fs::is_regular_file(*file, ec)) {
    ui::note(shown, "File not found");
    return false;
  }
  return read_language(lang, *file, shown);
}

}  // namespace shell
