// An error that carries the system's error number (a damaged file, a real
// beyond the range of a double, ...). Thrown where an operation cannot go on;
// the error trap of an event turns it into its message.
#pragma once

#include <stdexcept>
#include <string>

class NumberedError : public std::runtime_error {
 public:
  NumberedError(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};
