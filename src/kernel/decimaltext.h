// Number texts of the drawing context: a real rounded to a number of decimals
// in fixed-point form, with the decimal comma of the settings.
#pragma once

#include <optional>
#include <string>

// Value rounded half away from zero to exactly `decimals` decimals, never in
// exponent form, with a decimal comma unless checkbstate("comma", 0) holds.
// No text for a negative number of decimals or a value that is not finite.
std::optional<std::string> grround(double value, int decimals);
// The first "." replaced by "," unless the comma option is 0.
std::string substKomma2(const std::string& in);
// 10 to the power -n by repeated division; none for n < 0.
std::optional<double> decpot(int n);

// While it lives, number texts (these, and the numbers of term texts) show
// the decimal comma ON or leave it out, and the command language reads a
// comma between digits as a decimal comma or as a separator, whatever the
// settings say; the settings stay as they are.
class DecimalCommaAs {
 public:
  explicit DecimalCommaAs(bool on);
  ~DecimalCommaAs();
  DecimalCommaAs(const DecimalCommaAs&) = delete;
  DecimalCommaAs& operator=(const DecimalCommaAs&) = delete;
  // The choice in force, none when the settings decide.
  static std::optional<bool> now();

 private:
  std::optional<bool> before_;
};
