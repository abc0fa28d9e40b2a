/*
 * Turns the text of a help file into pages, bitmaps and a window, writes it back, and cuts page
 * bodies into pieces for display. help_parse goes through the text once, line by line, and decodes
 * a bitmap's base64 when its @end comes; help_text puts out the same commands in an order that
 * help_parse accepts. Bodies stay raw in HelpPage: their tags and escapes are undone only by
 * help_paragraphs, which joins lines into paragraphs and hands each to spans_of. The find
 * functions return pointers into the HelpFile's own vectors, so these hold only while the vectors
 * are unchanged.
 */
#include "helpc/helpfile.h"

#include <charconv>

#include "helpc/names.h"

namespace {

using helpc::trim;

bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// Gathers six bits per character and puts out a byte as soon as eight are there: "TWFu" gives 19,
// 22, 5 and 46, whose 24 bits are "Man". Blanks, line ends and "=" are passed over wherever they
// stand; any other foreign character makes the whole result nullopt. Bits left over at the end
// that fill no byte are dropped.
std::optional<std::string> base64_decode(const std::string& in) {
  std::string out;
  unsigned buf = 0;
  int bits = 0;
  for (char c : in) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else if (c == '=' || c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    else return std::nullopt;
    // Used bits are not cleared: they shift out at the top, which is well defined for an unsigned,
    // and the mask below picks out the newest byte.
    buf = (buf << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buf >> bits) & 0xFF));
    }
  }
  return out;
}

// "X Y W H R G B ONTOP": eight whole numbers.
std::optional<HelpWindowLine> window_line(const std::string& s) {
  int v[8];
  const char* p = s.data();
  const char* end = s.data() + s.size();
  for (int& x : v) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    // from_chars skips no leading blanks, hence the loop above. A missing number or one too big
    // for an int gives nothing; text after the eighth is not looked at.
    auto [q, ec] = std::from_chars(p, end, x);
    if (ec != std::errc()) return std::nullopt;
    p = q;
  }
  return HelpWindowLine{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7] != 0};
}

// S with its escapes undone.
std::string unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The character after a backslash is kept whatever it is, so a doubled backslash gives one; a
    // lone one at the end is dropped.
    if (s[i] == '\\' && i + 1 < s.size()) ++i;
    else if (s[i] == '\\') continue;
    out.push_back(s[i]);
  }
  return out;
}

// The position of the first unescaped C in S from AT; npos when none.
std::size_t find_unescaped(const std::string& s, char c, std::size_t at = 0) {
  for (std::size_t i = at; i < s.size(); ++i) {
    // Steps over the escaped character too, so AT must not point between a backslash and its
    // character.
    if (s[i] == '\\') ++i;
    else if (s[i] == c) return i;
  }
  return std::string::npos;
}

HelpSpan link_span(const std::string& inner) {
  HelpSpan sp;
  sp.kind = HelpSpan::link;
  std::size_t bar = find_unescaped(inner, '|');
  std::string target = bar == std::string::npos ? inner : inner.substr(0, bar);
  std::string shown = bar == std::string::npos ? std::string() : inner.substr(bar + 1);
  std::string t = trim(target);
  // A target that itself begins with "?" is written "\?": then the first character here is the
  // backslash, and unescape removes it later.
  if (!t.empty() && t[0] == '?') {
    sp.popup = true;
    t.erase(0, 1);
  }
  std::size_t at = find_unescaped(t, '@');
  sp.target = trim(unescape(at == std::string::npos ? t : t.substr(0, at)));
  if (at != std::string::npos) sp.file = trim(unescape(t.substr(at + 1)));
  sp.text = trim(unescape(shown));
  if (sp.text.empty()) sp.text = sp.target;
  return sp;
}

// Scans a paragraph once from left to right and gathers plain text in cur. The three styles are
// independent switches, so tags need not nest, and one left open ends with the paragraph.
std::vector<HelpSpan> spans_of(const std::string& s) {
  std::vector<HelpSpan> out;
  HelpSpan cur;
  bool bold = false, italic = false, underline = false;
  // Ends the current piece and starts the next in the styles now set. An empty piece is not
  // pushed, so an extra flush does no harm.
  auto flush = [&] {
    if (!cur.text.empty()) out.push_back(cur);
    cur = HelpSpan{};
    cur.bold = bold;
    cur.italic = italic;
    cur.underline = underline;
  };
  flush();
  // Once no closing "]]" or "}}" follows, none is looked for again: a long
  // line of openers stays linear.
  bool no_link_end = false, no_bitmap_end = false;
  std::size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '\\') {
      if (i + 1 < s.size()) cur.text.push_back(s[i + 1]);
      i += 2;
      continue;
    }
    // A "\n" gets in here only where help_paragraphs joined two lines at a line break.
    if (c == '\n') {
      flush();
      HelpSpan br;
      br.kind = HelpSpan::line_break;
      out.push_back(br);
      ++i;
      continue;
    }
    if (!no_link_end && s.compare(i, 2, "[[") == 0) {
      // A single "]" belongs to the link's inside: "[[a]b]]" has the inside "a]b". The search goes
      // on until two stand together, the first of them unescaped.
      std::size_t e = i + 2;
      while ((e = find_unescaped(s, ']', e)) != std::string::npos && (e + 1 >= s.size() || s[e + 1] != ']')) ++e;
      if (e == std::string::npos) {
        no_link_end = true;
      } else {
        flush();
        HelpSpan l = link_span(s.substr(i + 2, e - i - 2));
        l.bold = bold;
        l.italic = italic;
        l.underline = underline;
        // A link without a target, such as "[[|text]]", is consumed but leaves no piece.
        if (!l.target.empty()) out.push_back(l);
        i = e + 2;
        continue;
      }
    }
    if (!no_bitmap_end && s.compare(i, 2, "{{") == 0) {
      std::size_t e = s.find("}}", i + 2);
      if (e == std::string::npos) {
        no_bitmap_end = true;
      } else {
        flush();
        HelpSpan b;
        b.kind = HelpSpan::bitmap;
        b.text = trim(s.substr(i + 2, e - i - 2));
        if (!b.text.empty()) out.push_back(b);
        i = e + 2;
        continue;
      }
    }
    if (c == '[') {
      bool* flag = nullptr;
      std::size_t len = 0;
      bool on = true;
      // Looks for "[b]", "[/b]" and their like at this place. When none matches, flag stays null
      // and the "[" is kept as text.
      for (auto [tag, f] : {std::pair{'b', &bold}, std::pair{'i', &italic}, std::pair{'u', &underline}}) {
        if (i + 2 < s.size() && s[i + 1] == tag && s[i + 2] == ']') flag = f, len = 3;
        else if (i + 3 < s.size() && s[i + 1] == '/' && s[i + 2] == tag && s[i + 3] == ']') flag = f, len = 4, on = false;
        if (flag) break;
      }
      // cur still carries the styles it was started with, so the switch can be set before flush:
      // the text so far goes out in the old style, the next piece begins in the new one.
      if (flag) {
        *flag = on;
        flush();
        i += len;
        continue;
      }
    }
    cur.text.push_back(c);
    ++i;
  }
  flush();
  return out;
}

}  // namespace

// Goes page by page, so a keyword on an earlier page wins over the ID of a later one. Only A to Z
// are folded; an accented letter must match exactly.
const HelpPage* HelpFile::find_keyword(const std::string& keyword) const {
  std::string k = helpc::lower_az(trim(keyword));
  for (const HelpPage& p : pages) {
    if (helpc::lower_az(p.id) == k) return &p;
    for (const std::string& w : p.keywords)
      if (helpc::lower_az(w) == k) return &p;
  }
  return nullptr;
}

// Two passes let an exact ID win over an earlier page that differs in case: with the pages "Intro"
// and "intro", "intro" finds the second and "INTRO" the first.
const HelpPage* HelpFile::find_id(const std::string& id) const {
  for (const HelpPage& p : pages)
    if (p.id == id) return &p;
  for (const HelpPage& p : pages)
    if (helpc::equal_nocase(p.id, id)) return &p;
  return nullptr;
}

// Of bitmaps whose names differ only in case, the first is found.
const HelpBitmap* HelpFile::find_bitmap(const std::string& name) const {
  for (const HelpBitmap& b : bitmaps)
    if (helpc::equal_nocase(b.name, name)) return &b;
  return nullptr;
}

// @helptitle and @window count only before the first page; after it they become body text, like
// every other line on a page that no command claims. Before the first page, unclaimed lines are
// dropped.
std::optional<HelpFile> help_parse(const std::string& text) {
  HelpFile out;
  std::size_t at = 0;
  bool first = true;
  HelpBitmap* bitmap = nullptr;
  std::string b64;
  while (at < text.size()) {
    std::size_t e = text.find('\n', at);
    if (e == std::string::npos) e = text.size();
    std::string line = text.substr(at, e - at);
    at = e + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      // A UTF-8 byte order mark would make the comparison with the format's mark fail.
      if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
      if (trim(line) != "#TARVEK-HELP 1") return std::nullopt;
      first = false;
      continue;
    }
    // Tested before comments and commands, so that between @bitmap and @end every line counts as
    // base64.
    if (bitmap) {
      if (trim(line) == "@end") {
        std::optional<std::string> bytes = base64_decode(b64);
        if (!bytes) return std::nullopt;
        bitmap->bytes = std::move(*bytes);
        bitmap = nullptr;
        b64.clear();
      } else {
        b64 += line;
      }
      continue;
    }
    if (!line.empty() && line[0] == '#') continue;
    // Commands are told by how the line begins, so body text that starts with "@" or "#" must have
    // it escaped, as help_escape does.
    if (starts(line, "@page")) {
      std::string id = trim(line.substr(5));
      if (id.empty()) return std::nullopt;
      // The ID serves as the title until a @title line replaces it.
      out.pages.push_back(HelpPage{id, id, {}, {}});
    } else if (starts(line, "@title") && !out.pages.empty()) {
      out.pages.back().title = trim(line.substr(6));
    } else if (starts(line, "@keywords") && !out.pages.empty()) {
      std::string rest = line.substr(9);
      std::size_t p = 0;
      while (p <= rest.size()) {
        std::size_t q = rest.find(';', p);
        if (q == std::string::npos) q = rest.size();
        std::string w = trim(rest.substr(p, q - p));
        if (!w.empty()) out.pages.back().keywords.push_back(w);
        // After the last word this goes past the end and stops the loop. Empty words, as in
        // "a;;b", were left out above.
        p = q + 1;
      }
    } else if (trim(line) == "@ownheading" && !out.pages.empty()) {
      out.pages.back().own_heading = true;
    } else if (starts(line, "@helptitle") && out.pages.empty()) {
      out.title = trim(line.substr(10));
    } else if (starts(line, "@window") && out.pages.empty()) {
      // A malformed line leaves the window unset but does not fail the file.
      out.window = window_line(line.substr(7));
    } else if (starts(line, "@bitmap")) {
      std::string name = trim(line.substr(7));
      if (name.empty()) return std::nullopt;
      out.bitmaps.push_back(HelpBitmap{name, {}});
      // The pointer into the vector stays valid because no bitmap can be added before @end resets
      // it.
      bitmap = &out.bitmaps.back();
    } else if (!out.pages.empty()) {
      out.pages.back().body += line + "\n";
    }
  }
  // first is still set for an empty text, and bitmap when the text ended before its @end.
  if (first || bitmap || out.pages.empty()) return std::nullopt;
  return out;
}

std::string base64_encode(const std::string& bytes) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts matter: a char may be negative, and its sign bits would spill over the other
    // bytes.
    unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                 static_cast<unsigned char>(bytes[i + 2]);
    for (int s : {18, 12, 6, 0}) out.push_back(k[(v >> s) & 63]);
  }
  // One byte left gives two characters and "==", two give three and "=": "M" becomes "TQ==", "Ma"
  // becomes "TWE=".
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out.push_back(k[(v >> 18) & 63]);
    out.push_back(k[(v >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? k[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

// Working byte by byte does not harm UTF-8, since the bytes of a longer character are all 0x80 or
// above.
std::string help_escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '[' || c == ']' || c == '{' || c == '}' || c == '|' || c == '@' || c == '#') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

// Texts go out as they stand: a body must already be escaped, and IDs, titles and names must hold
// no line end.
std::string help_text(const HelpFile& help) {
  std::string out = "#TARVEK-HELP 1\n";
  if (!help.title.empty()) out += "@helptitle " + help.title + "\n";
  if (help.window) {
    const HelpWindowLine& w = *help.window;
    out += "@window";
    for (int v : {w.x, w.y, w.w, w.h, w.r, w.g, w.b, w.on_top ? 1 : 0}) {
      out += ' ';
      out += std::to_string(v);
    }
    out += "\n";
  }
  for (const HelpPage& p : help.pages) {
    out += "@page " + p.id + "\n@title " + p.title + "\n";
    if (!p.keywords.empty()) {
      out += "@keywords ";
      for (std::size_t i = 0; i < p.keywords.size(); ++i) out += (i ? "; " : "") + p.keywords[i];
      out += "\n";
    }
    if (p.own_heading) out += "@ownheading\n";
    out += p.body;
    if (!p.body.empty() && p.body.back() != '\n') out += "\n";
    // This blank line is read back as part of the body, where help_paragraphs passes over it.
    out += "\n";
  }
  for (const HelpBitmap& b : help.bitmaps) {
    out += "@bitmap " + b.name + "\n";
    std::string enc = base64_encode(b.bytes);
    for (std::size_t i = 0; i < enc.size(); i += 76) out += enc.substr(i, 76) + "\n";
    out += "@end\n";
  }
  return out;
}

// Trims each line and joins it to the paragraph with a blank, or with "\n" after a line break:
// "one\", "two" and "three" become "one", a break, and "two three".
std::vector<std::vector<HelpSpan>> help_paragraphs(const std::string& body) {
  std::vector<std::vector<HelpSpan>> out;
  std::string para;
  auto flush = [&] {
    if (!trim(para).empty()) out.push_back(spans_of(para));
    para.clear();
  };
  std::size_t at = 0;
  bool broken = false;  // the line before ended in a line break
  while (at < body.size()) {
    std::size_t e = body.find('\n', at);
    if (e == std::string::npos) e = body.size();
    std::string line = trim(body.substr(at, e - at));
    at = e + 1;
    if (line.empty()) {
      flush();
      broken = false;
      continue;
    }
    // Pairs of backslashes at the end are escaped backslashes and stay text; only an odd count
    // leaves one over that breaks the line.
    std::size_t slashes = 0;
    while (slashes < line.size() && line[line.size() - 1 - slashes] == '\\') ++slashes;
    const bool breaks = slashes % 2 == 1;
    if (breaks) line.pop_back();
    if (!para.empty()) para += broken ? "\n" : " ";
    para += line;
    broken = breaks;
  }
  flush();
  return out;
}
