/*
 * Compiles a help project into a help file. read_hpj takes the project text apart; compile_project
 * then reads the RTF files it names, makes a page of each topic, checks the links, loads the
 * bitmaps and writes the result. The order matters: links can be checked only when the pages of
 * all RTF files are there. An error ends the compile at once, while a warning joins the report and
 * the work goes on.
 */
#include "helpc/hpj.h"

#include <charconv>
#include <map>
#include <set>

#include "common/factio.h"
#include "helpc/names.h"
#include "helpc/rtf.h"

namespace fs = std::filesystem;

namespace helpc {

namespace {

// FIELDS split at the commas outside parentheses.
std::vector<std::string> split_fields(std::string_view s) {
  // Starts with one empty field, so that empty fields count and keep their places: ",(1,2),0"
  // gives "", "(1,2)" and "0". A ")" without its "(" does not lower the depth below zero.
  std::vector<std::string> out(1);
  int depth = 0;
  for (char c : s) {
    if (c == '(') ++depth;
    if (c == ')' && depth > 0) --depth;
    if (c == ',' && depth == 0) out.emplace_back();
    else out.back().push_back(c);
  }
  return out;
}

// The whole trimmed field must be the number: "-5" is taken, while "12x", "+5", an empty field and
// a value too big for an int give FALLBACK.
int number_or(std::string_view s, int fallback) {
  std::string t = trim(s);
  int v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return ec == std::errc() && p == t.data() + t.size() && !t.empty() ? v : fallback;
}

// "(a,b,...)" as numbers, each a default where it is none.
std::vector<int> numbers(std::string_view group, const std::vector<int>& defaults) {
  std::string g = trim(group);
  if (!g.empty() && g.front() == '(') g.erase(0, 1);
  if (!g.empty() && g.back() == ')') g.pop_back();
  std::vector<std::string> parts = split_fields(g);
  std::vector<int> out;
  // The result has as many numbers as DEFAULTS, so callers can index it unchecked. "(10,,30)" with
  // four defaults gives 10, the second default, 30 and the fourth default.
  for (std::size_t i = 0; i < defaults.size(); ++i) out.push_back(i < parts.size() ? number_or(parts[i], defaults[i]) : defaults[i]);
  return out;
}

// A relative NAME counts from BASE; an absolute one is used alone.
fs::path resolve_at(const fs::path& base, const std::string& name) {
  fs::path p(name);
  return resolve_nocase(p.is_absolute() ? p : base / p);
}

}  // namespace

// Reads the fields 1, 3 and 5, counted from 0, and ignores the others. A missing field is seen as
// empty and so takes its defaults: ",(0,0,512,1024)" gives the left half of the screen, white and
// on top.
HelpWindowLine window_of(std::string_view fields) {
  std::vector<std::string> f = split_fields(fields);
  auto at = [&](std::size_t i) { return i < f.size() ? std::string_view(f[i]) : std::string_view(); };
  std::vector<int> pos = numbers(at(1), {676, 115, 344, 865});
  std::vector<int> rgb = numbers(at(3), {255, 255, 255});
  HelpWindowLine w;
  w.x = pos[0], w.y = pos[1], w.w = pos[2], w.h = pos[3];
  // Keeps the low eight bits, so each colour ends up in 0 to 255: 300 becomes 44.
  w.r = rgb[0] & 255, w.g = rgb[1] & 255, w.b = rgb[2] & 255;
  w.on_top = number_or(at(5), 1) != 0;
  return w;
}

// Does not fail: a section, option, window or macro it has no use for becomes a warning. Lines
// before the first section or inside a skipped one are passed over without a warning of their own.
HelpProject read_hpj(std::string_view text) {
  HelpProject out;
  std::string section;
  std::size_t at = 0;
  std::size_t no = 0;
  while (at < text.size()) {
    std::size_t e = text.find('\n', at);
    if (e == std::string_view::npos) e = text.size();
    std::string line = trim(text.substr(at, e - at));
    at = e + 1;
    // Counted before blank lines and comments are skipped, so the warnings give the line's true
    // place in the text.
    ++no;
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = upper_az(line.substr(1, line.size() - 2));
      if (section != "OPTIONS" && section != "FILES" && section != "WINDOWS" && section != "CONFIG")
        out.warnings.push_back("line " + std::to_string(no) + ": the section [" + section + "] is skipped");
      continue;
    }
    // Taken before the line is cut at "=", since a path may contain one.
    if (section == "FILES") {
      out.files.push_back(line);
      continue;
    }
    std::size_t eq = line.find('=');
    // Without "=" the whole line is the key and the value is empty; a bare "main" thus gives a
    // window made of defaults.
    std::string key = upper_az(trim(line.substr(0, eq == std::string::npos ? line.size() : eq)));
    std::string value = eq == std::string::npos ? std::string() : trim(line.substr(eq + 1));
    if (section == "OPTIONS") {
      if (key == "BMROOT") out.bmroot = value;
      else if (key == "TITLE") out.title = value;
      else if (key != "WARNING" && key != "REPORT")
        out.warnings.push_back("line " + std::to_string(no) + ": the option " + key + " is skipped");
    } else if (section == "WINDOWS") {
      if (key == "MAIN") {
        out.window = window_of(value);
        out.has_window = true;
      } else {
        out.warnings.push_back("line " + std::to_string(no) + ": the window " + key + " is skipped");
      }
    } else if (section == "CONFIG") {
      out.warnings.push_back("line " + std::to_string(no) + ": the macro " + line + " is skipped");
    }
  }
  return out;
}

CompileReport compile_project(const fs::path& hpj_path) {
  CompileReport rep;
  // Returns a copy of the report, so "return error(...)" hands back the lines so far with ok still
  // false.
  auto error = [&](const std::string& e) {
    rep.lines.push_back("error: " + e);
    return rep;
  };
  auto warning = [&](const std::string& w) { rep.lines.push_back("warning: " + w); };
  std::string bytes;
  if (!factio::read_file_bytes(hpj_path, bytes)) return error(hpj_path.string() + " cannot be read");
  rep.lines.push_back("Help project " + hpj_path.string());
  HelpProject hpj = read_hpj(bytes);
  for (const std::string& w : hpj.warnings) warning(w);
  if (hpj.files.empty()) return error("the project names no RTF file");
  // Relative names in the project count from its own folder, not from the current one.
  const fs::path base = hpj_path.parent_path();
  HelpFile help;
  help.title = hpj.title;
  if (hpj.has_window) help.window = hpj.window;
  std::vector<std::string> bitmaps;
  for (const std::string& f : hpj.files) {
    fs::path rtf = resolve_at(base, f);
    std::string text;
    if (!factio::read_file_bytes(rtf, text)) return error(f + " cannot be read");
    RtfContent c = read_rtf(text);
    rep.lines.push_back("RTF file " + rtf.string() + ": " + std::to_string(c.topics.size()) + " topics");
    for (const std::string& w : c.warnings) warning(rtf.filename().string() + ": " + w);
    for (RtfTopic& t : c.topics) {
      HelpPage p;
      // A topic without a context name gets "#" and its page number, such as "#3". The count runs
      // on across the RTF files, so these made-up IDs differ from each other.
      p.id = t.context.empty() ? std::string("#") + std::to_string(help.pages.size() + 1) : t.context;
      p.title = t.title.empty() ? t.context : t.title;
      p.keywords = std::move(t.keywords);
      p.body = std::move(t.body);
      p.own_heading = true;
      help.pages.push_back(std::move(p));
    }
    for (std::string& b : c.bitmaps) {
      bool known = false;
      // Names that differ only in case are one bitmap, stored under the first spelling;
      // find_bitmap ignores case, so the other spellings find it too.
      for (const std::string& n : bitmaps) known = known || equal_nocase(n, b);
      if (!known) bitmaps.push_back(std::move(b));
    }
  }
  if (help.pages.empty()) return error("no topic");
  // Compared exactly, because find_id tries the exact ID first: two IDs that differ only in case
  // can both be reached.
  std::set<std::string> ids;
  for (const HelpPage& p : help.pages)
    if (!ids.insert(p.id).second) warning("the context name " + p.id + " is used twice; the first topic keeps it");
  // Uses the same splitting as the display, so escaped brackets are not mistaken for links. Links
  // into another help file are not checked.
  for (const HelpPage& p : help.pages)
    for (const auto& para : help_paragraphs(p.body))
      for (const HelpSpan& s : para)
        if (s.kind == HelpSpan::link && s.file.empty() && !help.find_id(s.target))
          warning("topic " + p.id + ": the link \"" + s.text + "\" leads to the missing context name " + s.target);
  // Without BMROOT the bitmaps are looked for in the project's folder.
  const fs::path bmroot = hpj.bmroot.empty() ? base : resolve_at(base, hpj.bmroot);
  for (const std::string& name : bitmaps) {
    fs::path file = find_nocase(bmroot, name);
    std::string data;
    // A bitmap that cannot be loaded does not stop the compile; the pages keep its name, for which
    // find_bitmap then returns nullptr.
    if (file.empty() || !factio::read_file_bytes(file, data)) {
      warning("the bitmap " + name + " is not in " + bmroot.string());
      continue;
    }
    help.bitmaps.push_back(HelpBitmap{name, std::move(data)});
  }
  fs::path out = hpj_path;
  out.replace_extension(".HLP");
  if (!factio::write_file_replacing(out, help_text(help))) return error(out.string() + " cannot be written");
  rep.lines.push_back(std::to_string(help.pages.size()) + " topics, " + std::to_string(help.bitmaps.size()) +
                      " bitmaps written to " + out.string());
  // Set only after the write succeeded, so a report with ok set names a file that was written.
  rep.ok = true;
  rep.output = out;
  return rep;
}

}  // namespace helpc
