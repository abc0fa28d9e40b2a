// The RTF file of a tutorial project: its pages in the order of the start
// page's links, each one topic, and their markup as RTF.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "authoring/hyper.h"
#include "authoring/hyper_run.h"
#include "common/error.h"
#include "common/factio.h"
#include "helpc/names.h"
#include "kernel/message.h"
#include "kernel/msgboxes.h"
#include "shell/folders.h"
#include "shell/text.h"
#include "shell/ui.h"
#include "workspace/files.h"

namespace authoring {

namespace {

struct Tables {
  std::vector<PageEntry> topics;
  std::vector<std::string> doc_files;
};
Tables g_tables;

struct RunState {
  fs::path project;
  std::string actual;
};
RunState g_run;

// Each note form of a line shows a page: past this many, the rest of the line stays literal.
constexpr int kMaxNotesPerLine = 1000;

// One line of text split at its LF: the text before, none when there is no LF.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (std::size_t e; (e = text.find('\n', at)) != std::string::npos; at = e + 1) out.push_back(text.substr(at, e - at));
  return out;
}

bool in_topics(const std::string& title) {
  for (const PageEntry& t : g_tables.topics)
    if (t.topic == title) return true;
  return false;
}

// A note's page must exist: otherwise the box "Page does not exist" titled with it.
bool exist_note(const std::string& title) {
  if (in_topics(title)) return true;
  ui_info_note(helpc::cp1252_to_utf8(title), shell::transl("page_not_exist"));
  return false;
}

// The pairs of one format kind: every OPEN with the first CLOSE after it that
// no earlier pair took, in the order in which the repeated replacement of the
// first opening marker with its first closing marker would take them.
std::string replace_pairs(const std::string& text, const char* open, const char* close, const char* before,
                          const char* after) {
  std::vector<std::size_t> opens, closes;
  for (std::size_t p = text.find(open); p != std::string::npos; p = text.find(open, p + 3)) opens.push_back(p);
  for (std::size_t p = text.find(close); p != std::string::npos; p = text.find(close, p + 3)) closes.push_back(p);
  std::vector<std::pair<std::size_t, const char*>> edits;  // position, replacement (each marker is 3 bytes)
  std::size_t c = 0, last = 0;
  for (std::size_t o : opens) {
    while (c < closes.size() && (closes[c] < o || (last && closes[c] <= last))) ++c;
    if (c == closes.size()) break;
    edits.emplace_back(o, before);
    edits.emplace_back(closes[c], after);
    last = closes[c++];
  }
  if (edits.empty()) return text;
  std::sort(edits.begin(), edits.end());
  std::string out;
  std::size_t at = 0;
  for (auto& [pos, rep] : edits) {
    out.append(text, at, pos - at);
    out += rep;
    at = pos + 3;
  }
  out.append(text, at);
  return out;
}

}  // namespace

// ---- context names and characters -------------------------------------

std::string subst_komma(std::string_view text) {
  std::string out;
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case 0xE4: out += "ae"; continue;
      case 0xF6: out += "oe"; continue;
      case 0xFC: out += "ue"; continue;
      case 0xC4: out += "Ae"; continue;
      case 0xD6: out += "Oe"; continue;
      case 0xDC: out += "Ue"; continue;
      case 0xDF: out += "ss"; continue;
      default: break;
    }
    const bool keep = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    out.push_back(keep ? ch : '_');
  }
  return out;
}

std::optional<std::string> rtf_code(unsigned char c) {
  if (c == 0x91) return "\\lquote ";
  if (c == 0x92) return "\\rquote ";
  if (c == 0xA0) return "\\~";
  if (c >= 0xA1 && c <= 0xFD) {
    static const char* hex = "0123456789abcdef";
    return std::string("\\'") + hex[c >> 4] + hex[c & 15];
  }
  return std::nullopt;
}

namespace {
// The escape of the table that begins at TEXT[I]: its length and character; 0 when none.
std::size_t escape_at(std::string_view text, std::size_t i, unsigned char& ch) {
  if (text[i] != '\\') return 0;
  std::string_view rest = text.substr(i);
  if (rest.substr(0, 8) == "\\lquote ") return ch = 0x91, 8;
  if (rest.substr(0, 8) == "\\rquote ") return ch = 0x92, 8;
  if (rest.substr(0, 2) == "\\~") return ch = 0xA0, 2;
  if (rest.size() >= 4 && rest[1] == '\'') {
    auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    int a = hex(rest[2]), b = hex(rest[3]);
    if (a >= 0 && b >= 0 && a * 16 + b >= 0xA1 && a * 16 + b <= 0xFD) return ch = static_cast<unsigned char>(a * 16 + b), 4;
  }
  return 0;
}

// The escapes of the table never overlap and no replacement makes one, so
// one pass from the left replaces them all, as the repeated search does.
std::string replace_escapes(std::string_view text, bool by_char) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char ch = 0;
    if (std::size_t n = escape_at(text, i, ch)) {
      out.push_back(by_char ? static_cast<char>(ch) : '_');
      i += n;
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}
}  // namespace

std::string subst_str(std::string_view text) { return replace_escapes(text, false); }
std::string subst_char(std::string_view text) { return replace_escapes(text, true); }

// ---- pages ----------------------------------------------------------------

namespace {

FileResult read_page_text(const fs::path& file, std::string& text) {
  std::string bytes;
  text.clear();
  FileResult r = factio::read_file_bytes(file, bytes);
  if (!r) return r;
  text.reserve(bytes.size());
  for (char c : bytes)
    if (c != '\r') text.push_back(c);
  return r;
}

bool gone(const FileResult& r) { return r.error == fileerr::system + ENOENT; }

// A page that cannot be read ends the command that needs it, saying which and why.
[[noreturn]] void page_unreadable(const fs::path& file, const FileResult& r) {
  const std::string path = helpc::cp1252_to_utf8(file.string());
  throw NumberedError(r.error, message_text("n", unreadable_message(r), {so::n(path)}).value_or(path));
}

}  // namespace

std::optional<std::string> read_page(const fs::path& file) {
  std::string text;
  if (!read_page_text(file, text)) return std::nullopt;
  return text;
}

std::vector<PageEntry> find_topic(const fs::path& folder) {
  std::vector<PageEntry> out;
  for (const fs::path& f : helpc::list_files(folder)) {
    if (!helpc::equal_nocase(f.extension().string(), ".TXT")) continue;
    std::string text;
    if (FileResult r = read_page_text(f, text); !r) {
      if (gone(r)) continue;  // removed since the folder was listed
      page_unreadable(f, r);
    }
    std::size_t lf = text.find('\n');
    if (lf == std::string::npos) continue;
    out.push_back(PageEntry{f, helpc::upper_az(f.string()), text.substr(0, lf)});
  }
  return out;
}

std::vector<std::string> find_topics(const fs::path& folder) {
  std::vector<std::string> out;
  for (PageEntry& e : find_topic(folder)) out.push_back(std::move(e.topic));
  return out;
}

std::optional<fs::path> topic_filename(const fs::path& folder, const std::string& topic) {
  for (PageEntry& e : find_topic(folder))
    if (e.topic == topic) return e.file;
  return std::nullopt;
}

std::optional<std::string> filename_topic(const fs::path& file) {
  for (PageEntry& e : find_topic(helpc::resolve_nocase(file).parent_path()))
    if (helpc::equal_nocase(e.file.string(), file.string())) return e.topic;
  return std::nullopt;
}

bool set_topicfiles(const fs::path& project) {
  clear_page_tables();
  const fs::path text_dir = helpc::find_nocase(project, "TEXT");
  if (text_dir.empty()) return false;
  g_tables.topics = find_topic(text_dir);
  const fs::path start = helpc::find_nocase(text_dir, "@START.TXT");
  std::optional<std::string> text = start.empty() ? std::nullopt : read_page(start);
  if (!text) return false;
  g_tables.doc_files.push_back(helpc::upper_az(start.string()));
  for (const std::string& line : lines_of(*text + "\n")) {
    // The first link field of the line names its page by its shown text.
    std::size_t a = line.find('\x0B'), b = line.find('\x0E');
    if (a == std::string::npos || b == std::string::npos || b < a) continue;
    std::string shown = line.substr(a + 1, b - a - 1);
    if (shown.rfind("FN: ", 0) == 0) shown.erase(0, 4);
    for (const PageEntry& t : g_tables.topics)
      if (t.topic == shown && !run::in_page_list(t.key)) {
        g_tables.doc_files.push_back(t.key);
        break;
      }
  }
  return true;
}

const std::vector<PageEntry>& topic_table() { return g_tables.topics; }
const std::vector<std::string>& page_list() { return g_tables.doc_files; }
void clear_page_tables() { g_tables = Tables{}; }

// ---- what the check reads of the run -----------------------------------

const fs::path& run::project() { return g_run.project; }
const PageEntry* run::entry_of_key(const std::string& key) {
  for (const PageEntry& t : g_tables.topics)
    if (t.key == key) return &t;
  return nullptr;
}
const PageEntry* run::actual_entry() { return g_run.actual.empty() ? nullptr : entry_of_key(g_run.actual); }
bool run::in_page_list(const std::string& key) {
  for (const std::string& d : g_tables.doc_files)
    if (d == key) return true;
  return false;
}

// ---- markup -----------------------------------------------------------------

std::string scan_line2(std::string_view line) {
  std::string out;
  out.reserve(line.size() + line.size() / 4);
  auto at = [&](std::size_t i, std::string_view p) { return line.substr(i, p.size()) == p; };
  for (std::size_t i = 0; i < line.size();) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (at(i, "\\")) {
      out += "\\\\";
      i += 1;
    } else if (at(i, "{\\")) {
      out += "{\\";
      i += 2;
    } else if (at(i, "{")) {
      out += "\\{";
      i += 1;
    } else if (at(i, "}{\\v")) {
      out += "}{\\v";
      i += 4;
    } else if (at(i, "main}")) {
      out += "main}";
      i += 5;
    } else if (at(i, "HLP}")) {
      out += "HLP}";
      i += 4;
    } else if (at(i, "FN}")) {
      out += "}";
      i += 3;
    } else if (at(i, "}")) {
      out += "\\}";
      i += 1;
    } else if (c == 0x0B && at(i + 1, "FN: ")) {
      run::test_error(3, line.substr(i + 5));
      out += "{\\ul ";
      i += 5;
    } else if (c == 0x0B) {
      run::test_error(3, line.substr(i + 1));
      out += "{\\uldb ";
      i += 1;
    } else if (c == 0x0E) {
      out += "}";
      i += 1;
    } else if (c == 0x0F) {
      i += 1;
    } else if (c >= 0x81) {
      std::optional<std::string> e = rtf_code(c);
      out += e ? *e : "@";
      i += 1;
    } else {
      out.push_back(line[i]);
      i += 1;
    }
  }
  return out;
}

std::string subst_fonttype(std::string text) {
  text = replace_pairs(text, "[B]", "[b]", "{\\b ", "}");
  text = replace_pairs(text, "[I]", "[i]", "{\\i ", "}");
  text = replace_pairs(text, "[U]", "[u]", "{\\ul ", "}");
  // Notes last, one after another; the first whose page is missing ends the pass.
  std::size_t from = 0;
  for (int n = 0; n < kMaxNotesPerLine; ++n) {
    std::size_t o = text.find("[N]", from);
    if (o == std::string::npos) break;
    std::size_t c = text.find("[n]", o + 3);
    if (c == std::string::npos) break;
    const std::string x = text.substr(o + 3, c - o - 3);
    // The note's context is that of its page's title, as the page's own topic has it.
    const std::string title = subst_char(x);
    const std::string context = subst_komma(title);
    if (!exist_note(title)) break;
    text.replace(o, c + 3 - o, "{\\ul " + x + "}{\\v " + context + " }");
    from = o;
  }
  return text;
}

std::string subst_linefeed(std::string_view head) {
  std::string h(head);
  if (std::size_t p = h.find("\n "); p != std::string::npos) h.erase(p + 1);
  for (char& c : h)
    if (c == '\n') c = ';';
  return h;
}

std::string translate_line(int no, const std::string& text) {
  if (text.empty()) return "\\par\n";
  if (no == 1) {
    const std::size_t semi = text.find(';');
    const std::string title = semi == std::string::npos ? text : text.substr(0, semi);
    const std::string keys = semi == std::string::npos ? std::string() : text.substr(semi);
    if (run::test_error(2, keys)) {
      const std::string k = scan_line2(keys);
      // The topic's context is that of the page's whole first line, as links name it.
      const PageEntry* e = run::actual_entry();
      const std::string c = subst_komma(e ? e->topic : title);
      const std::string t = scan_line2(title);
      return "{\\up6 #{\\footnote \\pard\\plain \\s245 \\lang2057 {\\up6 #}" + c +
             "}}{\\up6 ${\\footnote \\pard\\plain \\s245 \\lang2057 {\\up6 $}" + t +
             "}}{\\up6 K{\\footnote \\pard\\plain \\s245 \\lang2057 {\\up6 K}" + k + "}}\n" + "\\pard \\f1\\fs20 {\\b " + t +
             "}\n";
    }
  }
  return "\\par " + subst_fonttype(scan_line2(text)) + "\n";
}

// ---- the RTF file ----------------------------------------------------------

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool write_all(std::FILE* f, const std::string& text) {
  std::string crlf;
  crlf.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') crlf.push_back('\r');
    crlf.push_back(c);
  }
  return std::fwrite(crlf.data(), 1, crlf.size(), f) == crlf.size() && std::fflush(f) == 0;
}

// One page into the RTF file: false when it gives no text or its text cannot be written.
bool compile_file(std::FILE* out, const PageEntry& page) {
  g_run.actual = page.key;
  std::string text;
  if (FileResult r = read_page_text(page.file, text); !r) page_unreadable(page.file, r);
  if (!run::test_error(1, text)) return false;
  const std::size_t empty = text.find("\n\n");
  if (empty == std::string::npos) return true;
  const std::string header = subst_linefeed(std::string_view(text).substr(0, empty + 1));
  const std::vector<std::string> lines = lines_of(header + "\n" + text.substr(empty + 1) + "\n");
  std::string rtf;
  int no = 0;
  for (const std::string& line : lines) {
    ++no;
    if (!run::test_error(4, line)) continue;
    rtf += translate_line(no, line);
  }
  if (rtf.empty()) return false;
  rtf += "\\par\\pard\\plain \\page\n";
  if (!write_all(out, rtf)) {
    shell::ui::note("", shell::transl("file_too_big"));
    return false;
  }
  return true;
}

bool rtf_not_written(const fs::path& rtf_file) {
  nachricht(9501, 0, "errormess", {so::n(rtf_file.filename().string())});
  return false;
}

// A write-protected RTF file is refused before anything is written: the box
// names it, and the compile says that it did not finish.
bool rtf_refused(const fs::path& rtf_file) {
  nachricht(1249, 0, "errormess", {so::n(rtf_file.string())});
  shell::ui::note("", shell::transl("comp_failed"));
  return false;
}

}  // namespace

bool gen_rtf(const fs::path& project, const fs::path& rtf_file) {
  if (factio::write_protected(rtf_file)) return rtf_refused(rtf_file);
  anweisung(1043);
  run::clear_check();
  g_run = RunState{project, {}};
  struct End {
    ~End() { g_run = RunState{}; }
  } end;
  set_topicfiles(project);
  run::files_not_used();
  std::string header;
  const fs::path hlp = shell::help_folder();
  const fs::path head = hlp.empty() ? fs::path() : helpc::find_nocase(hlp, "RtfStart.rta");
  std::optional<std::string> head_text = head.empty() ? std::nullopt : read_page(head);
  if (!head_text) throw std::runtime_error("The RTF header " + (hlp / "RtfStart.rta").string() + " cannot be read.");
  File f(std::fopen(rtf_file.c_str(), "wb"));
  if (!f || !write_all(f.get(), *head_text)) return rtf_not_written(rtf_file);
  for (const std::string& key : std::vector<std::string>(g_tables.doc_files)) {
    const PageEntry* page = run::entry_of_key(key);
    if (page) compile_file(f.get(), *page);
  }
  if (std::fputs("}", f.get()) == EOF || std::fflush(f.get()) != 0) return rtf_not_written(rtf_file);
  if (std::fclose(f.release()) != 0) return rtf_not_written(rtf_file);
  clear_page_tables();
  run::bitmaps_not_used(project);
  return run::demo_protocol();
}

}  // namespace authoring
