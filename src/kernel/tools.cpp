/*
 * Holds the helpers that need no template: joining and sorting of string lists, a tokenizer, an
 * angle, and two calls to the user interface. The tokenizer is the one with inner structure: tokl
 * walks the text by byte offsets, decode and is_letter judge the character at an offset, and
 * number_end finds where a number stops. Every token takes at least one byte, which is what ends
 * the loop.
 */
#include "kernel/tools.h"

#include <cmath>
#include <iterator>

#include "kernel/msgboxes.h"

std::vector<std::string> list_set(const std::vector<std::string>& list) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (std::find(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.end(), list[i]) == list.end())
      out.push_back(list[i]);
  return out;
}

std::vector<std::string> ordne(const std::vector<std::string>& list) {
  // std::string compares its bytes as unsigned codes, a proper prefix first.
  std::vector<std::string> out = list;
  std::sort(out.begin(), out.end());
  // Only equal neighbours are dropped, so the sort has to come first.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::string concatlist(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& s : list) out += s;
  return out;
}

std::vector<std::string> kommata(const std::vector<std::string>& list) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out.emplace_back(", ");
    out.push_back(list[i]);
  }
  return out;
}

std::string concatReturn(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& s : list) {
    out += s;
    out += '\n';
  }
  return out;
}

namespace {

struct Range {
  char32_t lo, hi;
};
// is_letter finds a range by binary search, so the rows must ascend without overlap. Both bounds
// belong to the range.
constexpr Range kLetters[] = {
#include "kernel/letters.inc"
};

// One character of UTF-8 text at POS: its code point and byte length. A byte
// that does not start a well-formed sequence is one character of its own,
// never a letter.
struct Char {
  char32_t cp;
  std::size_t len;
  bool valid;
};

Char decode(std::string_view s, std::size_t pos) {
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c0 = b(pos);
  if (c0 < 0x80) return {c0, 1, true};
  std::size_t len = c0 >= 0xF0 && c0 <= 0xF4 ? 4 : c0 >= 0xE0 ? 3 : c0 >= 0xC2 && c0 < 0xE0 ? 2 : 0;
  if (len == 0 || pos + len > s.size()) return {c0, 1, false};
  // The mask takes the length bits off the first byte, and each further byte adds six bits: C3 A4
  // starts with 3 and gives 3 * 64 + 36 = 228, which is U+00E4.
  char32_t cp = len == 2 ? c0 & 0x1F : len == 3 ? c0 & 0x0F : c0 & 0x07;
  for (std::size_t i = 1; i < len; ++i) {
    unsigned char c = b(pos + i);
    if ((c & 0xC0) != 0x80) return {c0, 1, false};
    cp = (cp << 6) | (c & 0x3F);
  }
  // A value that fits a shorter sequence is refused, such as E0 80 80, which would give 0. Two
  // bytes need no test, since C0 and C1 are not taken as a start.
  bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {c0, 1, false};
  return {cp, len, true};
}

bool is_space(char c) { return c == ' ' || (c >= 9 && c <= 13) || c == 26; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool is_oct(char c) { return c >= '0' && c <= '7'; }

bool letter_at(std::string_view s, std::size_t pos, std::size_t& len) {
  Char ch = decode(s, pos);
  len = ch.len;
  return ch.valid && is_letter(ch.cp);
}

// The number token that starts with a digit at POS; gives its end.
std::size_t number_end(std::string_view s, std::size_t pos) {
  // Gives a zero character past the end, which passes none of the digit tests, so the lookahead
  // below needs no bounds checks.
  auto at = [&](std::size_t i) { return i < s.size() ? s[i] : '\0'; };
  std::size_t i = pos;
  // The prefix counts only with a hexadecimal digit behind it: "0x1F" is one token, but "0xg" ends
  // after the "0".
  if (at(i) == '0' && (at(i + 1) == 'x' || at(i + 1) == 'X') && is_hex(at(i + 2))) {
    i += 2;
    while (is_hex(at(i))) ++i;
    return i;
  }
  if (at(i) == '0' && (at(i + 1) == 'o' || at(i + 1) == 'O') && is_oct(at(i + 2))) {
    i += 2;
    while (is_oct(at(i))) ++i;
    return i;
  }
  while (is_digit(at(i))) ++i;
  char c = at(i);
  bool starts_real = (c == '.' || c == 'e' || c == 'E') &&
                     (is_digit(at(i + 1)) || (at(i + 1) == '-' && is_digit(at(i + 2))));
  if (!starts_real) return i;
  if (at(i) == '.' && is_digit(at(i + 1))) {
    i += 1;
    while (is_digit(at(i))) ++i;
  }
  if (at(i) == 'e' || at(i) == 'E') {
    // The exponent is tried on a separate index and taken only when a digit follows, so "1.5e"
    // ends after "1.5" and leaves the e for the next token.
    std::size_t j = i + 1;
    if (at(j) == '+' || at(j) == '-') ++j;
    if (is_digit(at(j))) {
      while (is_digit(at(j))) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

bool is_letter(char32_t c) {
  // This finds the first range that begins after C, so only the range before it can contain C.
  auto it = std::upper_bound(std::begin(kLetters), std::end(kLetters), c,
                             [](char32_t v, const Range& r) { return v < r.lo; });
  if (it == std::begin(kLetters)) return false;
  --it;
  return c <= it->hi;
}

std::optional<std::vector<std::string>> tokl(std::string_view text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  for (;;) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos == text.size()) return out;
    while (pos < text.size() && is_space(text[pos])) ++pos;
    // Blanks at the end were accepted above, but other white space there fails: "A " gives one
    // token, "A" with a tab behind it gives none. An empty text gives an empty list.
    if (pos == text.size()) return std::nullopt;
    std::size_t start = pos, len = 0;
    if (letter_at(text, pos, len)) {
      pos += len;
      while (pos < text.size()) {
        if (is_digit(text[pos]) || text[pos] == '_') {
          ++pos;
        } else if (letter_at(text, pos, len)) {
          pos += len;
        } else {
          break;
        }
      }
    } else if (is_digit(text[pos])) {
      pos = number_end(text, pos);
    } else {
      pos += decode(text, pos).len;
    }
    out.emplace_back(text.substr(start, pos - start));
  }
}

double atang(double x, double y) {
  // This is pi / 4, so 2 * a is a quarter turn and 8 * a a full one. The cases with x == 0 come
  // first because y / x needs a divisor.
  const double a = std::atan(1.0);
  if (x == 0 && y > 0) return 2 * a;
  if (x == 0 && y < 0) return 6 * a;
  if (x == 0) return 0;  // the zero vector
  if (x > 0 && y >= 0) return std::atan(y / x);
  // The quotient is the same for opposite vectors, so half a turn is added on the left side: (-1,
  // 1) gives -pi/4 + pi = 3 pi/4.
  if (x < 0) return std::atan(y / x) + 4 * a;
  double r = std::atan(y / x) + 8 * a;
  return r < 8 * a ? r : 0;  // a tiny negative angle rounds to a full turn
}

void shortbeep() { ui_tone(1000, 100); }

bool setCursor(std::string_view win_name, int cursor_kind) {
  Win w = ui_window(win_name);
  if (w == 0) return false;
  ui_set_cursor(w, cursor_kind);
  return true;
}
