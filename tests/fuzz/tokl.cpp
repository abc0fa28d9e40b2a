// links: kernel
// Arbitrary bytes as a typed answer split into tokens. The splitter must end
// with a result, never crash; a token list must hold every byte of the text
// but its white space, in order, and no empty token.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kernel/tools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto tokens = tokl(text);
  if (!tokens) return 0;
  std::string joined, expected;
  for (const auto& t : *tokens) {
    if (t.empty()) std::abort();
    joined += t;
  }
  for (char c : text)
    if (!(c == ' ' || (c >= 9 && c <= 13) || c == 26)) expected += c;
  if (joined != expected) std::abort();
  return 0;
}
