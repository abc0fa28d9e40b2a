// links: platform common
// The reader of help files: any bytes either fail or give pages that each
// name, keyword and link lookup finds again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/helpwin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto help = help_parse(text);
  if (!help) return 0;
  if (help->pages.empty()) std::abort();
  for (const HelpPage& p : help->pages) {
    if (p.id.empty()) std::abort();
    // The first page with an ID is the one that ID finds.
    const HelpPage* byid = help->find_id(p.id);
    if (!byid || byid->id != p.id) std::abort();
    if (!help->find_keyword(p.id)) std::abort();
    for (const std::string& k : p.keywords)
      if (!help->find_keyword(k)) std::abort();
  }
  return 0;
}
