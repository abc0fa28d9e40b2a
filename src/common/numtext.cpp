/*
 * Writes doubles and integers as text and reads them back. real_to_text takes the exact decimal
 * digits from exact_digits, cuts them to a set number of decimals through round_even, then picks
 * the plain or the exponent layout. Reading goes through scan_real_impl, which checks the syntax
 * itself and leaves the value to std::from_chars; scan_real serves numbers inside a longer text,
 * parse_real_text and text_to_real whole texts. The scanners move the caller's position only on
 * success.
 */
#include "common/numtext.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "common/error.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The exact decimal expansion of a finite A > 0: its integer digits and its
// fraction digits (no trailing zeros beyond what the binary value needs).
void exact_digits(double a, std::string& int_part, std::string& frac_part) {
  // Once m is stripped to an odd number, a = m * 2^exp2, and a negative exp2 is exactly the count
  // of decimal places needed. For 0.375, f is 0.75 and e is -1; m ends as 3 and exp2 as -3, so
  // three places.
  int e = 0;
  double f = std::frexp(a, &e);  // a = f * 2^e, 0.5 <= f < 1
  auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
  int exp2 = e - 53;
  while (m != 0 && (m & 1) == 0) {
    m >>= 1;
    ++exp2;
  }
  int frac_digits = exp2 < 0 ? -exp2 : 0;
  // The largest double has 309 integer digits, so this holds them, the point and the fraction, and
  // to_chars cannot run out of room.
  std::string buf(400 + static_cast<std::size_t>(frac_digits), '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, frac_digits);
  buf.resize(static_cast<std::size_t>(r.ptr - buf.data()));
  auto dot = buf.find('.');
  if (dot == std::string::npos) {
    int_part = buf;
    frac_part.clear();
  } else {
    int_part = buf.substr(0, dot);
    frac_part = buf.substr(dot + 1);
  }
}

std::string u64_text(std::uint64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Round a non-negative double below 2^63 to the nearest whole number, ties to even.
std::uint64_t round_even(double d) {
  double t = std::floor(d);
  double diff = d - t;  // exact
  // 2.5 stays 2 and 3.5 becomes 4. From 2^52 on a double has no fraction, so diff is 0.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(t, 2.0) != 0.0)) t += 1.0;
  return static_cast<std::uint64_t>(t);
}

struct RealScan {
  int error = 0;
  bool exp_digits_at_end = false;  // the exponent's digits end the text
  std::int64_t exponent = 0;       // the written exponent (saturated)
};

bool word_at(std::string_view text, std::size_t pos, std::string_view word) {
  return text.substr(pos, word.size()) == word;
}
bool continues_name(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return false;
  char c = text[pos];
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.';
}

RealScan scan_real_impl(std::string_view text, std::size_t& pos, double& value, bool allow_words) {
  RealScan out;
  std::size_t i = pos;
  const std::size_t n = text.size();
  if (allow_words) {
    // The words match in lower case only, and "-inf" alone may carry a sign: "+inf" falls through
    // to the digit scan and ends as bad_real.
    for (auto [word, v] : {std::pair<std::string_view, double>{"nan", NAN}, {"inf", INFINITY}, {"-inf", -INFINITY}}) {
      if (word_at(text, i, word) && !continues_name(text, i + word.size())) {
        value = v;
        pos = i + word.size();
        return out;
      }
    }
  }
  const std::size_t start = i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t int_begin = i;
  while (i < n && is_digit(text[i])) ++i;
  const std::size_t int_end = i;
  if (int_end == int_begin) {
    out.error = numerr::bad_real;
    return out;
  }
  std::size_t frac_begin = i, frac_end = i;
  if (i < n && text[i] == '.') {
    frac_begin = ++i;
    while (i < n && is_digit(text[i])) ++i;
    frac_end = i;
  }
  // The mark is consumed even when no digit follows: "5e+" reads as 5. from_chars stops before the
  // mark there, which is why POS is taken from i and not from r.ptr.
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool neg = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
    std::size_t exp_begin = i;
    std::int64_t x = 0;
    while (i < n && is_digit(text[i])) {
      // Growth stops once x has reached 10^12, so x stays below 10^13 however many digits follow
      // and cannot overflow.
      if (x < 1000000000000LL) x = x * 10 + (text[i] - '0');
      ++i;
    }
    out.exponent = neg ? -x : x;
    out.exp_digits_at_end = i > exp_begin && i == n;
  }
  const char* b = text.data() + start;
  if (*b == '+') ++b;
  double v = 0;
  auto r = std::from_chars(b, text.data() + i, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Overflow or underflow: the power of ten of the leading digit decides.
    std::int64_t mag = out.exponent;
    std::size_t j = int_begin;
    while (j < int_end && text[j] == '0') ++j;
    // from_chars reports overflow and underflow alike. "123e400" gives 400 + 2 = 402, a range
    // error; "0.001e-400" gives -400 - 3 = -403 and reads as zero.
    if (j < int_end) {
      mag += static_cast<std::int64_t>(int_end - j) - 1;
    } else {
      std::size_t z = frac_begin;
      while (z < frac_end && text[z] == '0') ++z;
      mag -= static_cast<std::int64_t>(z - frac_begin) + 1;
    }
    if (mag > 0) {
      out.error = numerr::range;
      return out;
    }
    v = text[start] == '-' ? -0.0 : 0.0;
  } else if (r.ec != std::errc()) {
    out.error = numerr::bad_real;  // cannot happen after the scan above
    return out;
  }
  value = v;
  pos = i;
  return out;
}

// Only A is folded, so B must be given in lower case.
bool iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::string real_to_text(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  // Both zeros leave here, since exact_digits needs a value above 0; negative zero loses its sign.
  if (x == 0) return "0";
  const bool neg = std::signbit(x);
  const double a = std::fabs(x);
  std::string ip, fp;
  exact_digits(a, ip, fp);
  const bool whole = fp.empty();

  int k = 0;  // 10^k <= a < 10^(k+1)
  if (ip != "0") {
    k = static_cast<int>(ip.size()) - 1;
  } else {
    std::size_t z = fp.find_first_not_of('0');
    k = -static_cast<int>(z) - 1;
  }

  std::string d;
  int m = 0;
  if (whole) {
    d = ip;  // every digit, unrounded
  } else {
    // m is the number of decimals kept. k = -15 gives m = 25, which is 11 significant digits; k =
    // 8 gives m = 9, which is 18. So a * 10^m is at most 10^18 and within reach of round_even. A
    // double with a fraction is below 2^52, so k is at most 15 and m stays positive.
    m = k <= -11 ? 10 - k : (k >= 8 ? 17 - k : 10);
    // a * 10^m exactly, rounded to the nearest double, then to a whole number.
    std::string shifted = ip;
    // Moving the point in the text, instead of multiplying doubles, adds no rounding error. 0.5
    // has m = 10 and becomes "05000000000".
    if (fp.size() >= static_cast<std::size_t>(m)) {
      shifted += fp.substr(0, static_cast<std::size_t>(m));
      shifted += '.';
      shifted += fp.substr(static_cast<std::size_t>(m));
    } else {
      shifted += fp;
      shifted.append(static_cast<std::size_t>(m) - fp.size(), '0');
    }
    double prod = 0;
    std::from_chars(shifted.data(), shifted.data() + shifted.size(), prod, std::chars_format::fixed);
    d = u64_text(round_even(prod));
  }
  // p counts the digits before the point; at zero or below, -p zeros follow the point. It must be
  // fixed before the trailing zeros are dropped, as it is worked out from the length of d.
  int p = k + 1;
  // Rounding can carry into a new digit: 9.99999999999 has k = 0 and m = 10, d becomes
  // 100000000000 with 12 digits, p becomes 2 and the text "10".
  if (static_cast<int>(d.size()) == k + 1 + m + 1) p = k + 2;
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  const int l = static_cast<int>(d.size());

  std::string out = neg ? "-" : "";
  // The leading digit's exponent is p - 1: 1e9 has p = 10 and becomes "1.E+09", while 1e-10 has p
  // = -9 and stays plain.
  if (p >= 10 || p <= -10) {
    out += d[0];
    out += '.';
    out.append(d, 1, std::string::npos);
    out += 'E';
    int e = p - 1;
    out += e >= 0 ? '+' : '-';
    std::string digits = int_to_text(e >= 0 ? e : -e);
    if (digits.size() < 2) out += '0';
    out += digits;
  } else if (p <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-p), '0');
    out += d;
  } else {
    if (l <= p) {
      out += d;
      out.append(static_cast<std::size_t>(p - l), '0');
    } else {
      out.append(d, 0, static_cast<std::size_t>(p));
      out += '.';
      out.append(d, static_cast<std::size_t>(p), std::string::npos);
    }
  }
  return out;
}

std::string int_to_text(std::int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Drops what the scan learned about the exponent, so "1e-400" is zero here but OutOfRange in
// parse_real_text.
int scan_real(std::string_view text, std::size_t& pos, double& value, bool allow_words) {
  return scan_real_impl(text, pos, value, allow_words).error;
}

int scan_int(std::string_view text, std::size_t& pos, std::int64_t min, std::int64_t max, std::int64_t& value) {
  std::size_t i = pos;
  const std::size_t n = text.size();
  bool neg = false;
  if (i < n && text[i] == '-') {
    neg = true;
    ++i;
  }
  int base = 10;
  if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'o' || text[i + 1] == 'O')) {
    base = 8;
    i += 2;
  }
  const std::size_t begin = i;
  std::uint64_t v = 0;
  // MIN and MAX must lie strictly between -2^40 and 2^40: a longer number is held at the cap, and
  // the range check below is what rejects it.
  constexpr std::uint64_t cap = std::uint64_t(1) << 40;  // far beyond every width, no overflow
  for (; i < n; ++i) {
    char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else break;
    // "0o18" stops at the 8, gives 1 and leaves POS on the 8; what follows the number is left to
    // the caller.
    if (digit >= base) break;
    v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (v > cap) v = cap;
  }
  if (i == begin) return numerr::bad_int;
  auto sv = static_cast<std::int64_t>(v);
  if (neg) sv = -sv;
  if (sv < min || sv > max) return numerr::bad_int;
  value = sv;
  pos = i;
  return 0;
}

RealText parse_real_text(std::string_view text) {
  RealText out;
  std::size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return out;
  std::size_t e = text.find_last_not_of(' ');
  std::string_view word = text.substr(b, e - b + 1);
  bool neg = false;
  if (!word.empty() && (word[0] == '+' || word[0] == '-')) {
    neg = word[0] == '-';
    word.remove_prefix(1);
  }
  if (iequal(word, "nan")) return {RealText::Ok, neg ? -NAN : NAN};
  if (iequal(word, "inf")) return {RealText::Ok, neg ? -INFINITY : INFINITY};

  std::size_t pos = b;
  double v = 0;
  RealScan s = scan_real_impl(text, pos, v, false);
  if (s.error == numerr::range) return {RealText::OutOfRange, 0};
  if (s.error) return out;
  // Judged by the written exponent, not the value: "1e-400" and "0e999" are refused though both
  // scan as zero. With a blank behind it, "1e-400 " passes as 0, because its digits no longer end
  // the text.
  if (s.exp_digits_at_end && (s.exponent > 308 || s.exponent < -308)) return {RealText::OutOfRange, 0};
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos != text.size()) return out;
  return {RealText::Ok, v};
}

std::optional<double> text_to_real(std::string_view text) {
  RealText r = parse_real_text(text);
  if (r.status == RealText::OutOfRange)
    throw NumberedError(numerr::range, "real beyond the range of a double: " + std::string(text));
  if (r.status == RealText::NotReal) return std::nullopt;
  return r.value;
}
