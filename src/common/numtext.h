// Conversions between numbers and their texts: the one real text form of the
// program (files, display texts of terms) and the reading of reals and
// integers in the fact text syntax. Locale-independent (std::to_chars /
// std::from_chars); nothing else in the program turns reals into text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Error numbers of number reading.
namespace numerr {
inline constexpr int bad_int = 1401;   // malformed integer, or beyond its declared width
inline constexpr int bad_real = 1402;  // no digit where the digits of a real must begin
inline constexpr int range = 1030;     // a real beyond the range of a double
}  // namespace numerr

// The real text form: "0", "26", "0.5", "0.6666666667", "1.E+09",
// "-3.5527136788E-15". A fraction between 1e-10 and 1e8 in magnitude has at
// most ten decimal places; whole numbers below 1e9 have no point; outside that
// the exponent form with at least two exponent digits.
//  - Whole numbers of 1e18 and more are written with all their exact decimal
//    digits in the exponent form (2^70 is "1.180591620717411303424E+21").
//  - Subnormal values are written like every value below 1e-10: eleven
//    significant digits in the exponent form ("4.9406564584E-324").
//  - Not-a-number and the infinities are "nan", "inf" and "-inf"; the fact
//    text reader accepts exactly these words in a real slot.
std::string real_to_text(double x);

// Integers in decimal: "-1", "0", "12632256".
std::string int_to_text(std::int64_t v);

// Reads a real in the fact text syntax at TEXT[POS]: an optional "+" or "-",
// one or more digits, optionally "." and digits, optionally "E" or "e", an
// optional sign and digits (none means exponent 0). The value is the double
// nearest to the number the text shows. On success sets VALUE, moves POS past
// the number and gives 0; otherwise gives numerr::bad_real (no digit) or
// numerr::range (beyond the range of a double; a value too small for a double
// reads as zero) and leaves POS.
// With ALLOW_WORDS the words "nan", "inf" and "-inf" are read too (the form
// the writer gives non-finite reals).
int scan_real(std::string_view text, std::size_t& pos, double& value, bool allow_words = false);

// Reads an integer at TEXT[POS]: an optional "-", then decimal digits, or
// "0x"/"0X" and hexadecimal digits, or "0o"/"0O" and octal digits; leading
// zeros allowed. It must lie in [MIN, MAX]. Gives 0 and moves POS past it, or
// numerr::bad_int.
int scan_int(std::string_view text, std::size_t& pos, std::int64_t min, std::int64_t max, std::int64_t& value);

// The whole-text reading of a real, with all its outcomes.
struct RealText {
  enum Status { Ok, NotReal, OutOfRange };
  Status status = NotReal;
  double value = 0;
};
// TEXT must hold, after leading blanks, one real in the reader's syntax and
// then nothing but blanks. The whole text "NAN" or "INF" in any case, with an
// optional sign (blanks around allowed), gives not-a-number or an infinity.
// OutOfRange for a value beyond the range of a double, and for an exponent of
// more than 308 in magnitude whose digits end the text.
RealText parse_real_text(std::string_view text);

// The same, as the program's callers use it: nothing when TEXT is no real;
// a real beyond range throws NumberedError(1030).
std::optional<double> text_to_real(std::string_view text);
