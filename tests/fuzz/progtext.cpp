// links: construct
// Arbitrary bytes as the text of the program window: split into its lines
// as Enter splits it, and each line split at its "=" and read as a typed
// definition, with the decimal comma on and off. The lines are the text's
// pieces between line feeds, without a carriage return at their end and
// without the blank ones, in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/facts.h"
#include "construct/keyinput.h"
#include "construct/parser.h"
#include "kernel/tools.h"
#include "vocabulary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool ready = [] {
    fuzz_vocabulary();
    return true;
  }();
  (void)ready;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines = string_prog(text);
  // The same pieces, found another way: every line is the next non-blank piece.
  std::size_t next = 0, start = 0;
  while (start <= text.size()) {
    std::size_t lf = text.find('\n', start);
    std::string piece = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    if (!piece.empty() && piece.back() == '\r') piece.pop_back();
    if (piece.find_first_not_of(" \t\r") != std::string::npos) {
      if (next >= lines.size() || lines[next] != piece) std::abort();
      ++next;
    }
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  if (next != lines.size()) std::abort();
  facts().config.checkbstate.clear();
  if (size % 2) facts().config.checkbstate.add({"comma", 0});
  for (std::size_t i = 0; i < lines.size() && i < 64; ++i) {
    if (leerwort(lines[i])) std::abort();
    auto tokens = tokl(lines[i]);
    if (!tokens) continue;
    std::string name;
    std::vector<std::string> rest;
    if (zerlege(*tokens, name, rest)) (void)parse(rest);
    else (void)parse(*tokens);
  }
  return 0;
}
