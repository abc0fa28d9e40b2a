// Assembles the help files of one language from their page sources.
//
//   tarvek_helpmake SOURCE_FOLDER TARGET_FOLDER
//
// Every folder NAME inside SOURCE_FOLDER except "shared" becomes the help file
// TARGET_FOLDER/NAME.HLP: the mark line, then the text of NAME's *.txt files
// in the order of their file names. A line "@use ID" in them stands for the
// page ID of the folder "shared" (the pages that several help files hold).
// The file is checked before it is written: every page has an ID, no ID is
// used twice, every [[link]] names a page of the same file and every "@use"
// names a shared page. A failed check stops the build with the reason.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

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
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".txt") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The shared pages by ID, each as its lines from "@page" on.
std::map<std::string, std::vector<std::string>> shared_pages(const fs::path& dir, bool& ok) {
  std::map<std::string, std::vector<std::string>> out;
  if (!fs::is_directory(dir)) return out;
  for (const fs::path& f : txt_files(dir)) {
    std::vector<std::string>* page = nullptr;
    for (const std::string& line : lines_of(read(f))) {
      if (starts(line, "@page")) {
        std::string id = trim(line.substr(5));
        if (id.empty() || out.count(id)) {
          std::fprintf(stderr, "%s: shared page without ID or twice: %s\n", f.string().c_str(), id.c_str());
          ok = false;
        }
        page = &out[id];
      }
      if (page) page->push_back(line);
    }
  }
  return out;
}

bool build(const fs::path& dir, const std::map<std::string, std::vector<std::string>>& shared, const fs::path& out) {
  std::vector<std::string> lines;
  for (const fs::path& f : txt_files(dir))
    for (const std::string& line : lines_of(read(f))) {
      if (starts(line, "@use")) {
        std::string id = trim(line.substr(4));
        auto it = shared.find(id);
        if (it == shared.end()) {
          std::fprintf(stderr, "%s: no shared page %s\n", f.string().c_str(), id.c_str());
          return false;
        }
        lines.insert(lines.end(), it->second.begin(), it->second.end());
        lines.emplace_back();
      } else {
        lines.push_back(line);
      }
    }
  std::set<std::string> ids;
  std::vector<std::string> links;
  // Each name (ID or keyword, compared without regard to case) finds one page.
  std::map<std::string, std::string> names;
  std::string current;
  auto name = [&](const std::string& n) {
    std::string k = lower(trim(n));
    if (k.empty()) return true;
    auto [it, fresh] = names.emplace(k, current);
    if (!fresh && it->second != current) {
      std::fprintf(stderr, "%s: \"%s\" finds both %s and %s\n", out.string().c_str(), n.c_str(), it->second.c_str(),
                   current.c_str());
      return false;
    }
    return true;
  };
  bool in_bitmap = false;
  for (const std::string& line : lines) {
    if (in_bitmap) {
      in_bitmap = trim(line) != "@end";
      continue;
    }
    if (starts(line, "@bitmap")) {
      in_bitmap = true;
    } else if (starts(line, "@page")) {
      std::string id = trim(line.substr(5));
      if (id.empty() || !ids.insert(id).second) {
        std::fprintf(stderr, "%s: page without ID or twice: %s\n", out.string().c_str(), id.c_str());
        return false;
      }
      current = id;
      if (!name(id)) return false;
    } else if (starts(line, "@keywords")) {
      std::string rest = line.substr(9);
      for (std::size_t p = 0; p <= rest.size();) {
        std::size_t q = rest.find(';', p);
        if (q == std::string::npos) q = rest.size();
        if (!name(rest.substr(p, q - p))) return false;
        p = q + 1;
      }
    } else {
      for (std::size_t at = line.find("[["); at != std::string::npos; at = line.find("[[", at + 2)) {
        std::size_t e = line.find("]]", at + 2);
        if (e == std::string::npos) break;
        std::string inner = line.substr(at + 2, e - at - 2);
        links.push_back(trim(inner.substr(0, inner.find('|'))));
      }
    }
  }
  if (ids.empty()) {
    std::fprintf(stderr, "%s: no page\n", out.string().c_str());
    return false;
  }
  for (const std::string& l : links)
    if (!ids.count(l)) {
      std::fprintf(stderr, "%s: link to a missing page: %s\n", out.string().c_str(), l.c_str());
      return false;
    }
  std::string text = "#TARVEK-HELP 1\n";
  for (const std::string& line : lines) text += line + "\n";
  fs::path tmp = out;
  tmp += ".new";
  {
    std::ofstream o(tmp, std::ios::binary);
    o << text;
    if (!o.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, out, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE_FOLDER TARGET_FOLDER\n", argv[0]);
    return 2;
  }
  fs::path src = argv[1], dst = argv[2];
  std::error_code ec;
  fs::create_directories(dst, ec);
  bool ok = true;
  auto shared = shared_pages(src / "shared", ok);
  for (const auto& e : fs::directory_iterator(src)) {
    if (!e.is_directory() || e.path().filename() == "shared") continue;
    fs::path out = dst / (e.path().filename().string() + ".HLP");
    if (!build(e.path(), shared, out)) {
      std::fprintf(stderr, "cannot build %s\n", out.string().c_str());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
