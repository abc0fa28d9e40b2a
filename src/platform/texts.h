// The few fixed texts of the windowing layer (box titles, button texts, the
// overwrite question, the note of a help file that cannot be shown). The layer
// asks a lookup for them, which the program installs at start-up so that they
// come in the user's language; without one, or when it has no text for a key,
// the English words below are used.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Keys and default texts. A text with "<file>" gets a file name there.
//   "ok" OK, "cancel" Cancel, "yes" Yes, "no" No, "error" Error,
//   "box_note" Note, "program_error" Program Error,
//   "replace_file" <file> already exists.\nDo you want to replace it?
//   "help_unreadable" The help file <file> cannot be shown.
//   "help_no_topic" The topic <file> is not in this help file.
//   "help_refused" The help file <file> is not beside this one; it is not opened.
//   the help window's "help_back" Back, "help_contents" Contents,
//   "help_index" Index, "help_search" Search keywords,
//   "qt_language" en: the language of Qt's own dialogs (the print dialog)
std::string platform_text(std::string_view key);
// The same with "<file>" replaced by FILE.
std::string platform_text(std::string_view key, std::string_view file);

// Installs the lookup (an empty function removes it). It gives the text of a
// key, or nothing to keep the default.
using TextLookup = std::function<std::optional<std::string>(std::string_view key)>;
void platform_SetTextLookup(TextLookup lookup);
