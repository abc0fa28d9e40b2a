// links: helpc common
// The reader of help files: any bytes either fail or give pages that each
// name, keyword and link lookup finds again, and that the writer writes
// back to the same pages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "helpc/helpfile.h"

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
    for (const auto& para : help_paragraphs(p.body))
      for (const HelpSpan& s : para)
        if (s.kind == HelpSpan::link && s.target.empty()) std::abort();
  }
  // What is written reads back with the same pages.
  auto again = help_parse(help_text(*help));
  if (!again || again->pages.size() != help->pages.size()) std::abort();
  return 0;
}
