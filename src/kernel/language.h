// The texts of the language file: keys to shown texts and back, and the note
// for a numbered text that is missing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The shown text of KEY: the first menu text, else the first lexicon text,
// else the name of a proof rule, else the title of a construction operation,
// else KEY itself. Never fails.
std::string transl(std::string_view key);
// With ON, transl scans the tables for each key, as it does without the
// texts it keeps by key.
void set_plain_text_lookup(bool on);
// The other direction: the key whose text is TEXT, looked up in the same
// order; TEXT itself when no fact holds it.
std::string transl_key(std::string_view text);
std::vector<std::string> translate(const std::vector<std::string>& keys);
std::vector<std::string> translate_keys(const std::vector<std::string>& texts);

// The construction word of an operation (the name of the first construction
// rule with that key); false when there is none.
bool construction_word(std::string_view key, std::string& word);

// Shows the note "<KindWord> <Nr> fehlt oder fehlerhaft".
void fehlt(std::string_view kind_word, int nr);
// The text of that note.
std::string fehlt_text(std::string_view kind_word, int nr);
