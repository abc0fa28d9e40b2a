// links: construct
// Arbitrary bytes as a typed definition: split into tokens and parsed, with
// the decimal comma on and off. The parser must give a term or fail, never
// crash; whatever it gives, read as a macro argument list too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/facts.h"
#include "construct/parser.h"
#include "kernel/tools.h"
#include "vocabulary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool ready = [] {
    fuzz_vocabulary();
    return true;
  }();
  (void)ready;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto tokens = tokl(text);
  if (!tokens) return 0;
  facts().config.checkbstate.clear();
  if (size % 2) facts().config.checkbstate.add({"comma", 0});
  (void)parse(*tokens);
  (void)arglisteM(*tokens);
  (void)str_real2(text);
  return 0;
}
