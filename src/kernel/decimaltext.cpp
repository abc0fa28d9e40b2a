/*
 * Turns real numbers into the texts the drawing shows. A call to grround either returns its
 * remembered text or rounds by adding half a unit of the last decimal and cutting the digits off;
 * substKomma2 then sets the decimal mark. Which mark is used is decided at each call, first by a
 * living DecimalCommaAs and otherwise by the settings.
 */
#include "kernel/decimaltext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/facts.h"

namespace {

std::optional<bool>& comma_override() {
  static std::optional<bool> on;
  return on;
}

// A missing setting counts as comma on; only a stored state of 0 turns it off.
bool comma_off() {
  if (const auto& on = comma_override()) return !*on;
  const fact::checkbstate* c = facts().config.checkbstate.find([](const fact::checkbstate& f) { return f.name == "comma"; });
  return c && c->state == 0;
}

std::string substr(const std::string& text, std::size_t n) { return text.size() < n ? text : text.substr(0, n); }

}  // namespace

// Keeps the earlier choice and puts it back at the end, so nested objects must be destroyed in
// reverse order of their creation, as local variables are.
DecimalCommaAs::DecimalCommaAs(bool on) : before_(comma_override()) { comma_override() = on; }
DecimalCommaAs::~DecimalCommaAs() { comma_override() = before_; }
std::optional<bool> DecimalCommaAs::now() { return comma_override(); }

std::optional<double> decpot(int n) {
  if (n < 0) return std::nullopt;
  double p = 1.0;
  for (int i = 0; i < n; ++i) p = p / 10.0;
  return p;
}

std::string substKomma2(const std::string& in) {
  if (comma_off()) return in;
  std::string out = in;
  if (auto pos = out.find('.'); pos != std::string::npos) out[pos] = ',';
  return out;
}

namespace {

std::optional<std::string> rounded_text(double value, int decimals) {
  if (!std::isfinite(value)) return std::nullopt;
  if (value < 0) {
    auto rest = rounded_text(-value, decimals);
    if (!rest) return std::nullopt;
    return "-" + *rest;
  }
  auto pot = decpot(decimals);
  if (!pot) return std::nullopt;
  // With 2.25 and one decimal, 0.05 is added, the text becomes 2.3000000000 and is cut to 2.3.
  // Negative values were mirrored above, so -2.25 gives -2.3.
  double s = *pot * 0.5 + value;
  // Fixed point with ten decimals; a finite double has at most 309 integer digits.
  std::array<char, 400> buf;
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), s, std::chars_format::fixed, 10);
  if (res.ec != std::errc()) return std::nullopt;
  std::string t(buf.data(), res.ptr);
  std::size_t point = t.find('.');
  if (point == std::string::npos) return std::nullopt;
  return substKomma2(substr(t, point + 1 + static_cast<std::size_t>(decimals)));
}

}  // namespace

// The text of the last value is kept: a redraw writes the same values many times.
std::optional<std::string> grround(double value, int decimals) {
  struct Last {
    bool used = false;
    std::uint64_t bits = 0;
    int decimals = 0;
    bool comma_off = false;
    std::optional<std::string> text;
  };
  static Last last;
  // Comparing the bits lets a NaN match itself and keeps 0.0 apart from -0.0.
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool off = comma_off();
  if (last.used && last.bits == bits && last.decimals == decimals && last.comma_off == off) return last.text;
  last = Last{true, bits, decimals, off, rounded_text(value, decimals)};
  return last.text;
}
