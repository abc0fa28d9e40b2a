/*
 * Helpers for strings and file names: trimming, case folding, finding files whose names differ in
 * case, and turning Windows-1252 bytes into UTF-8. Folding touches only the bytes A to Z, so UTF-8
 * text stays intact, but accented letters match only exactly. place_nocase and resolve_nocase rest
 * on find_nocase, which looks at the disk at each call. A folder that cannot be read counts as one
 * without matches.
 */
#include "helpc/names.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace helpc {

namespace {
// Windows-1252 bytes 0x80..0x9F.
const char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

std::string trim(std::string_view s) {
  std::size_t a = s.find_first_not_of(" \t\r\n");
  // A string of nothing but blanks ends here; substr would throw on npos.
  if (a == std::string_view::npos) return {};
  std::size_t b = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(a, b - a + 1));
}

std::string upper_az(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string lower_az(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool equal_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

fs::path find_nocase(const fs::path& dir, const std::string& name) {
  if (name.empty()) return {};
  std::error_code ec;
  // An exact match wins before the folder is searched. symlink_status does not follow links, so
  // even a link to nothing counts as present.
  if (fs::exists(fs::symlink_status(dir / name, ec))) return dir / name;
  std::string best;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string n = it->path().filename().string();
    // A folder is listed in no fixed order, so the smallest name in byte order is taken: of
    // "a.bmp" and "A.BMP", a search for "A.bmp" gives "A.BMP".
    if (equal_nocase(n, name) && (best.empty() || n < best)) best = n;
  }
  return best.empty() ? fs::path() : dir / best;
}

// Falls back to NAME as given when nothing matches, so the result can name a file still to be
// created.
fs::path place_nocase(const fs::path& dir, const std::string& name) {
  fs::path p = find_nocase(dir, name);
  return p.empty() ? dir / name : p;
}

// Rebuilds the path part by part in the spelling found on disk: "/data/RES/x.bmp" becomes
// "/data/res/X.BMP" if those exist. The first part is taken as it is. After a part that is not
// found, the rest is appended unchanged, as there is no folder to search.
fs::path resolve_nocase(const fs::path& path) {
  fs::path out;
  bool lost = false;
  for (const fs::path& part : path) {
    const std::string s = part.string();
    if (out.empty() || lost || s == "." || s == ".." || s == "/") {
      out /= part;
      continue;
    }
    fs::path found = find_nocase(out, s);
    if (found.empty()) {
      lost = true;
      out /= part;
    } else {
      out = found;
    }
  }
  return out;
}

std::vector<fs::path> list_files(const fs::path& dir) {
  std::vector<std::pair<std::string, fs::path>> found;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (fs::is_regular_file(it->path(), e2)) found.emplace_back(lower_az(it->path().filename().string()), it->path());
  }
  // Sorts without regard to case; names equal but for case are then ordered by their exact
  // spelling, which keeps the result the same on every run.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.filename() < b.second.filename();
  });
  std::vector<fs::path> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

// Both slashes are refused, also on systems where "\" is an ordinary character in a name.
bool is_bare_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}

// Outside 0x80 to 0x9F a byte equals its Unicode number, so only that range needs the table.
char32_t cp1252_char(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
  return byte;
}

// The first byte tells the length, each further one carries six bits: 0xE9 becomes 0xC3 0xA9. C is
// not checked, so it must be a valid code point.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string cp1252_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  // The cast brings a negative char into 0 to 255 before the table is indexed.
  for (char c : bytes) append_utf8(out, cp1252_char(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace helpc
