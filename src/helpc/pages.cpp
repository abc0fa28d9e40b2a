/*
 * Builds one help file per source folder in three stages: the shared pages are read once into a
 * map, each folder's text is joined with its "@use" lines expanded, and the joined text is parsed
 * back and checked before it is written. The checks work on the parsed result, so shared pages are
 * checked in every file that uses them. A failed folder does not stop the others; its reason is
 * added to the report.
 */
#include "helpc/pages.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/factio.h"
#include "helpc/helpfile.h"
#include "helpc/names.h"

namespace fs = std::filesystem;

namespace helpc {

namespace {

std::string read(const fs::path& p) {
  std::string bytes;
  (void)factio::read_file_bytes(p, bytes);
  return bytes;
}

// A line end at the close of the text makes no extra empty line: "a\r\nb\n" gives "a" and "b".
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t e = text.find('\n', at);
    if (e == std::string::npos) e = text.size();
    std::string line = text.substr(at, e - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
    at = e + 1;
  }
  return out;
}

std::vector<fs::path> txt_files(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const fs::path& f : list_files(dir))
    if (lower_az(f.extension().string()) == ".txt") out.push_back(f);
  return out;
}

bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

using Shared = std::map<std::string, std::vector<std::string>>;

// The shared pages by ID, each as its lines from "@page" on.
Shared shared_pages(const fs::path& dir, std::vector<std::string>& report, bool& ok) {
  Shared out;
  for (const fs::path& f : txt_files(dir)) {
    // Null until the first "@page" of a file, so lines before it are dropped and no page runs on
    // into the next file. Map entries do not move on insertion, so the pointer stays valid.
    std::vector<std::string>* page = nullptr;
    for (const std::string& line : lines_of(read(f))) {
      if (starts(line, "@page")) {
        std::string id = trim(line.substr(5));
        if (id.empty() || out.count(id)) {
          report.push_back(f.string() + ": shared page without ID or twice: " + id);
          ok = false;
        }
        page = &out[id];
      }
      if (page) page->push_back(line);
    }
  }
  return out;
}

bool build(const fs::path& dir, const Shared& shared, const fs::path& out, std::vector<std::string>& report) {
  auto fail = [&](const std::string& why) {
    report.push_back(out.string() + ": " + why);
    return false;
  };
  std::string text = "#TARVEK-HELP 1\n";
  for (const fs::path& f : txt_files(dir))
    for (const std::string& line : lines_of(read(f))) {
      if (!starts(line, "@use")) {
        text += line + "\n";
        continue;
      }
      auto it = shared.find(trim(line.substr(4)));
      if (it == shared.end()) return fail("no shared page " + trim(line.substr(4)));
      for (const std::string& l : it->second) text += l + "\n";
      text += "\n";
    }
  std::optional<HelpFile> help = help_parse(text);
  if (!help) return fail("not a help file (a page without ID, or a bitmap not closed)");
  std::set<std::string> ids;
  // Keys are lower case. A keyword equal to its own page's ID passes, while "circle" on one page
  // and "Circle" on another fails.
  std::map<std::string, std::string> names;  // each name finds one page
  for (const HelpPage& p : help->pages) {
    if (!ids.insert(p.id).second) return fail("page twice: " + p.id);
    std::vector<std::string> all = p.keywords;
    all.push_back(p.id);
    for (const std::string& n : all) {
      auto [it, fresh] = names.emplace(lower_az(n), p.id);
      if (!fresh && it->second != p.id) return fail("\"" + n + "\" finds both " + it->second + " and " + p.id);
    }
  }
  // A second pass, since a link may lead to a page further down. Targets must match an ID exactly,
  // not a keyword; links into other help files are not checked.
  for (const HelpPage& p : help->pages)
    for (const auto& para : help_paragraphs(p.body))
      for (const HelpSpan& s : para) {
        if (s.kind == HelpSpan::link && s.file.empty() && !ids.count(s.target))
          return fail("link to a missing page: " + s.target);
        if (s.kind == HelpSpan::bitmap && !help->find_bitmap(s.text)) return fail("missing bitmap: " + s.text);
      }
  if (!factio::write_file_replacing(out, text)) return fail("cannot be written");
  return true;
}

}  // namespace

bool compile_pages(const fs::path& source, const fs::path& target, std::vector<std::string>& report) {
  std::error_code ec;
  fs::create_directories(target, ec);
  bool ok = true;
  Shared shared = shared_pages(source / "shared", report, ok);
  std::vector<fs::path> dirs;
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory() && it->path().filename() != "shared") dirs.push_back(it->path());
  if (ec) {
    report.push_back(source.string() + ": cannot be listed");
    return false;
  }
  // Directory order is unspecified; sorting keeps the order of the builds and of the report
  // stable.
  std::sort(dirs.begin(), dirs.end());
  for (const fs::path& d : dirs)
    if (!build(d, shared, target / (d.filename().string() + ".HLP"), report)) ok = false;
  return ok;
}

}  // namespace helpc
