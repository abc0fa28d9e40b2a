#include "shell/langfile.h"

#include <deque>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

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

namespace {
// The fact lines of TEXT (each ended by CR LF), without their ends.
std::vector<std::string> fact_lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// A line of the old file: its bytes, its end, and the lines of its facts.
struct OldLine {
  std::string_view bytes, end;
  std::vector<std::string> facts;
  std::size_t taken = 0;
  bool written = false;
};
}  // namespace

std::string language_bytes(const LanguageFacts& lang, const fs::path& file) {
  const std::vector<std::string> lines = fact_lines(section_to_text(lang));
  std::string old;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || !factio::read_file_bytes(file, old)) {
    std::string plain;
    for (const std::string& l : lines) plain += l + "\r\n";
    return plain;
  }
  std::string_view rest(old);
  const std::string_view bom = "\xEF\xBB\xBF";
  const bool has_bom = rest.substr(0, 3) == bom;
  if (has_bom) rest.remove_prefix(3);
  std::vector<OldLine> olds;
  while (!rest.empty()) {
    OldLine o;
    const std::size_t e = rest.find_first_of("\r\n");
    if (e == std::string_view::npos) {
      o.bytes = rest;
      rest = {};
    } else {
      const std::size_t n = rest[e] == '\r' && e + 1 < rest.size() && rest[e + 1] == '\n' ? 2 : 1;
      o.bytes = rest.substr(0, e);
      o.end = rest.substr(e, n);
      rest.remove_prefix(e + n);
    }
    // The line's facts as the section writes them: read as a file of this
    // one line (decoded as the whole file was, line by line).
    LanguageFacts one;
    if (consult_section_text(one, o.bytes).ok()) o.facts = fact_lines(section_to_text(one));
    olds.push_back(std::move(o));
  }
  const std::string_view usual = !olds.empty() && !olds.front().end.empty() ? olds.front().end : "\r\n";
  // Each fact line takes the first old line, in file order, that holds it
  // and is not yet taken for as many facts as it holds.
  std::unordered_map<std::string, std::deque<std::size_t>> holders;
  for (std::size_t i = 0; i < olds.size(); ++i)
    for (const std::string& f : olds[i].facts) holders[f].push_back(i);
  std::vector<std::optional<std::size_t>> from(lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    auto it = holders.find(lines[k]);
    if (it == holders.end() || it->second.empty()) continue;
    from[k] = it->second.front();
    it->second.pop_front();
    ++olds[*from[k]].taken;
  }
  // An old line is written back whole where all of its facts stay, at the
  // place of the first of them; the facts of any other line get new lines.
  std::string out(has_bom ? bom : std::string_view());
  bool last_unended = false;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    OldLine* o = from[k] ? &olds[*from[k]] : nullptr;
    if (o && o->taken == o->facts.size()) {
      if (o->written) continue;
      o->written = true;
      out += o->bytes;
      out += o->end.empty() ? usual : o->end;
      last_unended = o->end.empty();
    } else {
      out += lines[k];
      out += usual;
      last_unended = false;
    }
  }
  // A file that did not end its last line still does not, where that line stays last.
  if (last_unended) out.resize(out.size() - usual.size());
  return out;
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
