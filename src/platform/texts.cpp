/*
 * Gives a fixed text by its key: the installed lookup is asked first, then the built-in English
 * table, and a key found in neither comes back as its own text.
 */
#include "platform/texts.h"

#include <array>
#include <utility>

namespace {

TextLookup g_lookup;

constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kDefaults{{
    {"ok", "OK"},
    {"cancel", "Cancel"},
    {"yes", "Yes"},
    {"no", "No"},
    {"error", "Error"},
    {"box_note", "Note"},
    {"program_error", "Program Error"},
    {"replace_file", "<file> already exists.\nDo you want to replace it?"},
    {"help_unreadable", "The help file <file> cannot be shown."},
    {"help_back", "Back"},
    {"help_contents", "Contents"},
    {"help_index", "Index"},
    {"help_search", "Search keywords"},
    {"help_no_topic", "The topic <file> is not in this help file."},
    {"help_refused", "The help file <file> is not beside this one; it is not opened."},
    {"qt_language", "en"},
}};

}  // namespace

std::string platform_text(std::string_view key) {
  // An empty string from the lookup counts as an answer; only nullopt leads on to the defaults.
  if (g_lookup)
    if (auto t = g_lookup(key)) return *t;
  for (const auto& [k, text] : kDefaults)
    if (k == key) return std::string(text);
  return std::string(key);
}

std::string platform_text(std::string_view key, std::string_view file) {
  std::string t = platform_text(key);
  std::size_t at = t.find("<file>");
  if (at != std::string::npos) t.replace(at, 6, file);
  return t;
}

void platform_SetTextLookup(TextLookup lookup) { g_lookup = std::move(lookup); }
