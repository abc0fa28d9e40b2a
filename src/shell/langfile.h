// Loading the language file TARVEK.MES of the configured language from the
// folder "LANG" + code inside the program folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/facts.h"

namespace shell {

// The language file of CODE as it would be named: the program folder +
// "LANG" + CODE + "/TARVEK.MES", with folder and file matched without regard
// to letter case where they exist. Nothing for a code that is not a single
// path component (a separator, NUL, "." or "..").
std::optional<std::filesystem::path> language_file(const std::string& code);

// Replaces the language section by the file of the configured language. False
// without a note when no language is set; false after the note "File not
// found", "File cannot be read" or "File damaged!!!", titled with the file's
// path, otherwise.
bool loadmess();

// The default language: appends lboxedit("lang", "US").
void initlang();

// The note for a damaged language file.
void mess_error(const std::string& file);
// Reads the language file FILE into INTO; false after the note titled SHOWN:
// "File cannot be read" when it cannot be read at all, "File damaged!!!" when
// a line of it cannot be read or it holds no text.
bool read_language(LanguageFacts& into, const std::filesystem::path& file, const std::string& shown);

// The bytes with which LANG replaces the language file FILE: its facts kind
// by kind in table order, where every line of FILE whose facts LANG still
// holds is written as FILE has it, byte for byte with its own line end (in
// whatever encoding it was read), and FILE's byte-order mark stays. Other
// facts get new lines, ended as FILE's first line is (CR LF when it has
// none). Without a FILE to read, the plain text of the section.
std::string language_bytes(const LanguageFacts& lang, const std::filesystem::path& file);

}  // namespace shell
