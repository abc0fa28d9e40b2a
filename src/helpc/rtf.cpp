/*
 * Reads RTF in one pass over the bytes, with a stack that holds one formatting state per open
 * brace. Characters gather in runs of equal look, or in the footnote buffer while a footnote is
 * open. The end of a paragraph turns the runs into help file markup, where underlined text
 * followed by hidden text becomes a link; the end of a topic stores the body together with what
 * its footnotes gave. A paragraph must be ended before its topic, or its runs would fall into the
 * next one.
 */
#include "helpc/rtf.h"

#include <optional>
#include <set>

#include "helpc/helpfile.h"
#include "helpc/names.h"

namespace helpc {

namespace {

enum class Dest { text, skip, footnote };

// Copied at each opening brace and dropped at the closing one, so a change made inside a group
// ends with it. A nested group inherits the destination too.
struct State {
  bool bold = false, italic = false, ul = false, uldb = false, hidden = false;
  Dest dest = Dest::text;
  int uc = 1;
  bool star = false;  // "\*" opened this group
};

// A stretch of text in one look. Hidden runs are not shown; they carry the targets of links.
struct Run {
  std::string text;  // UTF-8; "\n" a line break
  bool bold = false, italic = false, ul = false, uldb = false, hidden = false;
  bool same(const Run& o) const {
    return bold == o.bold && italic == o.italic && ul == o.ul && uldb == o.uldb && hidden == o.hidden;
  }
};

// Control words that carry nothing the help file shows.
const std::set<std::string_view> kQuiet = {
    "rtf", "ansi", "ansicpg", "deff", "deflang", "deflangfe", "f", "fs", "s", "lang", "langfe", "langnp", "up",
    "dn", "cf", "cb", "highlight", "sb", "sa", "li", "ri", "fi", "ql", "qc", "qr", "qj", "keepn", "keep",
    "widctlpar", "nowidctlpar", "sl", "slmult", "viewkind", "uc", "pard", "plain", "sectd", "nosupersub",
    "super", "sub", "fnil", "fswiss", "froman", "fmodern", "fscript", "fdecor", "ftech", "fcharset", "fprq",
    "red", "green", "blue", "pc", "mac", "pca", "noproof", "insrsid", "charrsid", "rtlch", "ltrch", "ltrpar",
    "loch", "hich", "dbch", "af", "afs", "alang", "kerning", "expnd", "expndtw", "outlinelevel", "itap",
    "tx", "tqr", "tqc", "tqdec", "snext", "sbasedon", "additive", "margl", "margr", "margt", "margb", "paperw", "paperh", "sectdefaultcl"};
// Destinations whose text the help file does not show.
const std::set<std::string_view> kSkipped = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header",
                                             "footer", "headerl", "headerr", "footerl", "footerr", "object",
                                             "fldinst", "listtable", "listoverridetable", "generator", "xmlnstbl"};

// Good for one run() only, which moves the result out. The input is viewed, not copied, and must
// outlive the reader.
class Reader {
 public:
  explicit Reader(std::string_view in) : s_(in) {}

  RtfContent run() {
    std::vector<State> stack{State{}};
    std::size_t depth_warned = 0;
    std::size_t i = 0;
    int skip_chars = 0;  // after \uN
    while (i < s_.size()) {
      const char c = s_[i];
      // Refers into the stack and goes stale when a brace grows or shrinks it; those branches
      // continue without using it again.
      State& st = stack.back();
      if (c == '{') {
        stack.push_back(st);
        stack.back().star = false;
        ++i;
        continue;
      }
      if (c == '}') {
        // The bottom state is never popped, so stack.back() exists even after surplus closing
        // braces. Only the first of them warns.
        if (stack.size() == 1) {
          if (!depth_warned++) warn("a closing brace without its opening one");
        } else {
          end_group(stack);
        }
        ++i;
        continue;
      }
      if (c == '\r' || c == '\n') {
        ++i;
        continue;
      }
      if (c != '\\') {
        if (skip_chars > 0) --skip_chars;
        else text(st, cp1252_char(static_cast<unsigned char>(c)));
        ++i;
        continue;
      }
      // A control word or symbol.
      if (i + 1 >= s_.size()) break;
      const char n = s_[i + 1];
      if (n == '\\' || n == '{' || n == '}') {
        if (skip_chars > 0) --skip_chars;
        else text(st, static_cast<unsigned char>(n));
        i += 2;
        continue;
      }
      if (n == '\'') {
        // \'e4 gives 14 * 16 + 4 = 228. Without two digits only the \' itself is passed over, and
        // what follows is read as usual.
        int v = i + 3 < s_.size() ? hex2(s_[i + 2], s_[i + 3]) : -1;
        if (v >= 0) {
          if (skip_chars > 0) --skip_chars;
          else text(st, cp1252_char(static_cast<unsigned char>(v)));
          i += 4;
        } else {
          warn("a \\' without two hexadecimal digits");
          i += 2;
        }
        continue;
      }
      if (n == '*') {
        // Only noted here; word() decides at the next control word whether the group is skipped.
        st.star = true;
        i += 2;
        continue;
      }
      if (n == '\r' || n == '\n') {
        // A backslash before a line end means \par. After "\\\r" a following "\n" is dropped as a
        // raw line end, so there is no second paragraph.
        word(stack, "par", false, 0);
        i += 2;
        continue;
      }
      if (!is_letter(n)) {
        if (n == '~') text(st, 0xA0);
        else if (n == '_') text(st, '-');
        else if (n != '-' && n != ':' && n != '|') warn_once(std::string("\\") + n);
        i += 2;
        continue;
      }
      std::size_t j = i + 1;
      while (j < s_.size() && is_letter(s_[j]) && j - i <= 32) ++j;
      std::string w(s_.substr(i + 1, j - i - 1));
      bool has_num = false;
      long num = 0;
      bool neg = false;
      // The minus belongs to the word only when a digit follows; otherwise it stays in the text.
      if (j < s_.size() && s_[j] == '-' && j + 1 < s_.size() && is_digit(s_[j + 1])) {
        neg = true;
        ++j;
      }
      std::size_t digits = 0;
      while (j < s_.size() && is_digit(s_[j])) {
        // Nine digits fit a 32-bit long; further ones are consumed but not counted, so num cannot
        // overflow.
        if (digits++ < 9) num = num * 10 + (s_[j] - '0');
        has_num = true;
        ++j;
      }
      if (neg) num = -num;
      // One blank ends the control word and is part of it; a second blank is text.
      if (j < s_.size() && s_[j] == ' ') ++j;
      i = j;
      if (w == "u" && has_num) {
        // RTF writes the number as a signed 16-bit value, so -4064 means 65536 - 4064 = 61472.
        // Zero, surrogates and values past the Unicode range become U+FFFD.
        long cp = num < 0 ? num + 65536 : num;
        text(st, static_cast<char32_t>(cp > 0 && cp < 0x110000 && (cp < 0xD800 || cp > 0xDFFF) ? cp : 0xFFFD));
        skip_chars = st.uc;
        continue;
      }
      if (w == "uc") {
        st.uc = has_num && num >= 0 && num < 10 ? static_cast<int>(num) : 1;
        continue;
      }
      word(stack, w, has_num, num);
    }
    // Groups left open are ended as if closed, so that a footnote still open reaches its topic
    // before the topic is stored.
    if (stack.size() > 1) warn("an opening brace without its closing one");
    while (stack.size() > 1) end_group(stack);
    end_paragraph();
    end_topic();
    for (std::size_t k = 0; k < out_.topics.size(); ++k)
      if (out_.topics[k].context.empty())
        warn("topic " + std::to_string(k + 1) + (out_.topics[k].title.empty() ? "" : " \"" + out_.topics[k].title + "\"") +
             " has no context name: no link reaches it");
    return std::move(out_);
  }

 private:
  static bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool is_digit(char c) { return c >= '0' && c <= '9'; }
  static int hex1(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  static int hex2(char a, char b) {
    int x = hex1(a), y = hex1(b);
    return x < 0 || y < 0 ? -1 : x * 16 + y;
  }

  // The limit keeps badly broken input from filling the list.
  void warn(const std::string& w) {
    if (out_.warnings.size() < 100) out_.warnings.push_back(w);
  }
  void warn_once(const std::string& word) {
    if (warned_.insert(word).second) warn("skipped " + word);
  }

  void text(const State& st, char32_t c) {
    if (st.dest == Dest::skip) return;
    if (st.dest == Dest::footnote) {
      append_utf8(foot_, c);
      return;
    }
    Run r{{}, st.bold, st.italic, st.ul, st.uldb, st.hidden};
    // A new run starts only when the look changes, so a run exists only once it has a character.
    if (runs_.empty() || !runs_.back().same(r)) runs_.push_back(r);
    append_utf8(runs_.back().text, c);
  }

  void word(std::vector<State>& stack, const std::string& w, bool has_num, long num) {
    State& st = stack.back();
    // "\b" and "\b1" switch on, "\b0" switches off.
    const bool on = !has_num || num != 0;
    if (st.dest == Dest::skip) return;
    // A group opened with "\*" is skipped at its first control word unless that is \footnote. The
    // skip lasts until the brace that ends the group restores the outer state.
    if (st.star && st.dest == Dest::text && w != "footnote") {
      st.dest = Dest::skip;
      return;
    }
    if (kSkipped.count(w)) {
      st.dest = Dest::skip;
      return;
    }
    if (w == "footnote") {
      if (st.dest == Dest::footnote) return;
      // The footnote's mark is the character just before it.
      mark_ = 0;
      // Only an ASCII byte is taken, as removing the last byte of a longer UTF-8 character would
      // leave a broken one. The mark leaves the text so that it is not shown in the paragraph.
      if (!runs_.empty() && !runs_.back().text.empty() &&
          static_cast<unsigned char>(runs_.back().text.back()) < 0x80) {
        mark_ = runs_.back().text.back();
        runs_.back().text.pop_back();
        if (runs_.back().text.empty()) runs_.pop_back();
      }
      foot_.clear();
      // Groups nested in the footnote share its destination; the depth tells which closing brace
      // really ends it. In "#{\footnote {\b x}}" that is the one at depth 2, not the inner one at
      // 3.
      foot_depth_ = stack.size();
      st.dest = Dest::footnote;
      return;
    }
    // The two kinds of underline exclude each other because end_paragraph tells pop-ups from jumps
    // by them; \strike counts as the mark of a jump. \plain clears the look but leaves the
    // destination alone.
    if (w == "b") st.bold = on;
    else if (w == "i") st.italic = on;
    else if (w == "ul") st.ul = on, st.uldb = false;
    else if (w == "uldb" || w == "strike") st.uldb = on, st.ul = false;
    else if (w == "ulnone" || w == "ul0") st.ul = st.uldb = false;
    else if (w == "v") st.hidden = on;
    else if (w == "plain") st.bold = st.italic = st.ul = st.uldb = st.hidden = false;
    else if (w == "par") {
      // Breaks become blanks in a footnote, so a title or context name stays on one line.
      if (st.dest == Dest::footnote) foot_ += ' ';
      else end_paragraph();
    } else if (w == "line") {
      if (st.dest == Dest::footnote) foot_ += ' ';
      else text(st, '\n');
    } else if (w == "tab") {
      text(st, ' ');
    } else if (w == "page") {
      if (st.dest != Dest::footnote) {
        end_paragraph();
        end_topic();
      }
    } else if (w == "lquote") text(st, 0x2018);
    else if (w == "rquote") text(st, 0x2019);
    else if (w == "ldblquote") text(st, 0x201C);
    else if (w == "rdblquote") text(st, 0x201D);
    else if (w == "bullet") text(st, 0x2022);
    else if (w == "endash") text(st, 0x2013);
    else if (w == "emdash") text(st, 0x2014);
    else if (!kQuiet.count(w)) warn_once("\\" + w);
  }

  void end_group(std::vector<State>& stack) {
    // Must be worked out before the pop, which removes both the state and the depth it compares.
    const bool closes_footnote = stack.back().dest == Dest::footnote && stack.size() == foot_depth_;
    stack.pop_back();
    if (closes_footnote) footnote();
  }

  void footnote() {
    std::string t = trim(foot_);
    // The footnote usually repeats its mark: "# intro" gives "intro".
    if (mark_ && !t.empty() && t[0] == mark_) t = trim(t.substr(1));
    switch (mark_) {
      case '#':
        // The first context name stays, a later title replaces the earlier one, and keywords add
        // up.
        if (topic_.context.empty()) topic_.context = t;
        else warn("the topic \"" + topic_.context + "\" has a second context name " + t + "; it is not used");
        break;
      case '$': topic_.title = t; break;
      case 'K':
        // "circle; radius;" gives "circle" and "radius"; the empty piece after the last semicolon
        // is passed over.
        for (std::size_t p = 0; p <= t.size();) {
          std::size_t q = t.find(';', p);
          if (q == std::string::npos) q = t.size();
          std::string k = trim(t.substr(p, q - p));
          if (!k.empty()) topic_.keywords.push_back(k);
          p = q + 1;
        }
        break;
      default: warn(std::string("a footnote \"") + (mark_ ? mark_ : '?') + "\" is not used"); break;
    }
    foot_.clear();
    foot_depth_ = 0;
    // Lets end_topic keep a topic that has footnotes but no paragraph.
    has_content_ = true;
  }

  // The text of a run outside links: escaped, with its bitmap references.
  std::string plain(const std::string& t) {
    std::string out;
    std::size_t at = 0;
    while (at < t.size()) {
      // The brace is one that the source wrote escaped, since bare braces only open and close
      // groups. "{bmc a.bmp}" becomes "{{a.bmp}}"; the letter after "bm" may be c, l or r and
      // makes no difference to the result.
      std::size_t b = t.find("{bm", at);
      if (b == std::string::npos || b + 4 >= t.size() || (t[b + 3] != 'c' && t[b + 3] != 'l' && t[b + 3] != 'r') ||
          t[b + 4] != ' ') {
        // The copied piece includes the brace that began no reference, so the search moves on and
        // the loop ends.
        std::size_t stop = b == std::string::npos ? t.size() : b + 1;
        out += help_escape(t.substr(at, stop - at));
        at = stop;
        continue;
      }
      std::size_t e = t.find('}', b);
      if (e == std::string::npos) {
        out += help_escape(t.substr(at));
        break;
      }
      out += help_escape(t.substr(at, b - at));
      std::string name = trim(t.substr(b + 5, e - b - 5));
      // The name is written without escaping, so one with characters of the markup is refused.
      if (is_bare_name(name) && name.find_first_of("{}[]|@\\") == std::string::npos) {
        out += "{{" + name + "}}";
        bool known = false;
        // Names that differ only in case are listed once, while the body keeps each spelling.
        for (const std::string& n : out_.bitmaps) known = known || equal_nocase(n, name);
        if (!known) out_.bitmaps.push_back(name);
      } else {
        warn("the bitmap \"" + name + "\" is not a bare file name; it is left out");
      }
      at = e + 1;
    }
    return out;
  }

  void end_paragraph() {
    // Adjacent runs of one look are one.
    std::vector<Run> rs;
    for (Run& r : runs_) {
      if (!rs.empty() && rs.back().same(r)) rs.back().text += r.text;
      else rs.push_back(std::move(r));
    }
    runs_.clear();
    std::string line;
    bool b = false, it = false, u = false;
    // Writes tags only where the look changes: a bold run "x" and then a bold italic "y" give
    // "[b]x[i]y[/i][/b]".
    auto look = [&](bool nb, bool ni, bool nu) {
      if (u && !nu) line += "[/u]";
      if (it && !ni) line += "[/i]";
      if (b && !nb) line += "[/b]";
      if (nb && !b) line += "[b]";
      if (ni && !it) line += "[i]";
      if (nu && !u) line += "[u]";
      b = nb, it = ni, u = nu;
    };
    auto emit_text = [&](const std::string& t) {
      std::size_t at = 0;
      while (at <= t.size()) {
        std::size_t e = t.find('\n', at);
        if (e == std::string::npos) e = t.size();
        line += plain(t.substr(at, e - at));
        // A line break inside a paragraph is a backslash at the line's end; a bare line end is not
        // written for it.
        if (e < t.size()) line += "\\\n";
        at = e + 1;
      }
    };
    for (std::size_t k = 0; k < rs.size();) {
      const Run& r = rs[k];
      if (r.hidden) {
        ++k;  // hidden text that follows no link
        continue;
      }
      if (r.ul || r.uldb) {
        // Neighbouring runs with the same underline form one link text even if bold or italic
        // changes between them; the first run's look then holds for all of it. The hidden runs
        // right after them form the target. A double underlined "Circle" with the hidden "ctx"
        // gives "[[ctx|Circle]]", a single underlined one "[[?ctx|Circle]]".
        const bool jump = r.uldb;
        std::string shown;
        std::size_t m = k;
        while (m < rs.size() && !rs[m].hidden && (jump ? rs[m].uldb : rs[m].ul)) shown += rs[m++].text;
        std::string target;
        while (m < rs.size() && rs[m].hidden) target += rs[m++].text;
        k = m;
        std::optional<std::string> l;
        if (!target.empty()) l = link(shown, target, jump);
        if (l) {
          look(r.bold, r.italic, false);
          line += *l;
        } else {
          // Without a usable target the text is kept as plain underlined text, whichever underline
          // it had.
          look(r.bold, r.italic, true);
          emit_text(shown);
        }
        continue;
      }
      look(r.bold, r.italic, false);
      emit_text(r.text);
      ++k;
    }
    // Tags do not reach past a paragraph, so what is still open is closed here.
    look(false, false, false);
    if (trim(line).empty()) return;
    topic_.body += line + "\n\n";
    has_content_ = true;
  }

  // The link to TARGET shown as SHOWN in the help file format; none when it cannot be one.
  std::optional<std::string> link(const std::string& shown, const std::string& target, bool jump) {
    std::string t = trim(target);
    while (!t.empty() && (t[0] == '%' || t[0] == '*')) t.erase(0, 1);
    std::string file;
    if (std::size_t at = t.find('@'); at != std::string::npos) {
      file = trim(t.substr(at + 1));
      t = t.substr(0, at);
    }
    if (std::size_t gt = t.find('>'); gt != std::string::npos) t = t.substr(0, gt);
    t = trim(t);
    if (t.empty()) {
      warn("a link \"" + trim(shown) + "\" without a context name");
      return std::nullopt;
    }
    if (!file.empty() && !is_bare_name(file)) {
      warn("the help file \"" + file + "\" of the link \"" + trim(shown) + "\" is not a bare file name; it is left out");
      return std::nullopt;
    }
    std::string s = trim(shown);
    // The link is written on one line, so breaks in its text become blanks. A blank text is
    // replaced by the target's name.
    for (char& c : s)
      if (c == '\n') c = ' ';
    return std::string("[[") + (jump ? "" : "?") + help_escape(t) + (file.empty() ? std::string() : std::string("@") + help_escape(file)) + "|" +
           help_escape(s.empty() ? t : s) + "]]";
  }

  void end_topic() {
    // Two page breaks in a row, or one at the end of the input, make no empty topic.
    if (has_content_ || !topic_.body.empty()) {
      if (!topic_.context.empty() || !topic_.title.empty() || !topic_.keywords.empty() || !topic_.body.empty())
        out_.topics.push_back(std::move(topic_));
    }
    topic_ = RtfTopic{};
    has_content_ = false;
  }

  std::string_view s_;
  RtfContent out_;
  RtfTopic topic_;
  // Set by a stored paragraph or a closed footnote of the current topic.
  bool has_content_ = false;
  std::vector<Run> runs_;
  std::string foot_;
  // Stack size at the open footnote's group; 0 when none is open.
  std::size_t foot_depth_ = 0;
  // 0 when no ASCII character stood before the footnote; such a footnote is dropped with a
  // warning.
  char mark_ = 0;
  std::set<std::string> warned_;
};

}  // namespace

RtfContent read_rtf(std::string_view bytes) { return Reader(bytes).run(); }

}  // namespace helpc
