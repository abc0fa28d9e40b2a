// The language-file editor: the texts of one kind of the current language in
// a choice list, each picked text edited in place in the language facts, and
// at the end the offer to write them to the language file and restart the
// mode with them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shell {

// The kinds: "men" menu texts, "lex" lexicon texts, "nachr" messages of the
// kinds "n", "w" and "f", "anw" instructions of the kinds "a" and "z",
// "con_ops" shown texts of the construction words, "prf_ops" names of the
// proof rules.

// The texts of KIND in table order, duplicates included; nothing for an
// unknown kind.
std::optional<std::vector<std::string>> is_mess(const std::string& kind);
// The width of KIND's choice list in dialog units; nothing for an unknown kind.
std::optional<int> width(const std::string& kind);

// The editor loop of menu ids 10670 to 10675: false only without a task
// window or for an unknown kind.
bool editmess(const std::string& kind);

// One pick of the list: "esc" ends the editor (true), after the offer to save
// when texts were changed; when that save is declined at the overwrite
// question or fails (the error said) the list comes again (false), the
// changes still pending. Any other item is edited with edm1,
// and the list comes again (false).
bool edm(const std::string& kind, const std::string& item);
// Asks the new text of ITEM and stores it in the first fact of KIND that
// carries ITEM, moved to the end of its kind; false when cancelled or when no
// fact carries it.
bool edm1(const std::string& kind, const std::string& item);
// A new shown text NEW for the construction word shown as ITEM: when NEW reads
// "word(...", its first token also becomes the word of typed commands.
bool assert_kon(const std::string& item, const std::string& new_text);

// Set by every stored edit, cleared when the editor starts.
bool changed();

// Registers the editor's commands (10670..10675, one per kind of entry).
void langedit_install();

}  // namespace shell
