// links: common
// Arbitrary bytes as an exchange file of the construction: whatever the reader
// stores, written with the exact real texts, must read back as the very same
// facts. The shortest text of a double is unique to it, so a second writing
// gives the same bytes exactly when every double came back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/factio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  PictureFacts first;
  consult_section_text(first, bytes);
  ExactReals exact;
  const std::string text = section_to_text(first);
  PictureFacts again;
  if (!consult_section_text(again, text)) std::abort();
  if (section_to_text(again) != text) std::abort();
  return 0;
}
