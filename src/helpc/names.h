// Names of files and folders, and the text encodings of help sources.
//
// Folders and files that the program spells in one way ("TEXT", "Res",
// "HPJDatei.HLP", a bitmap named in a page) are found without regard to the
// case of the letters a to z, an exact match first. Upper case (a to z only)
// is for display, keys and comparisons; file operations use the real paths
// these lookups give. A new file gets the spelling the program gives it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace helpc {

// S without the blanks, tabs and line ends at its two ends.
std::string trim(std::string_view s);

std::string upper_az(std::string s);
std::string lower_az(std::string s);
bool equal_nocase(std::string_view a, std::string_view b);

// The entry NAME directly inside DIR (an exact match first, then the first
// in name order without regard to case); empty when there is none.
std::filesystem::path find_nocase(const std::filesystem::path& dir, const std::string& name);
// The existing entry NAME of DIR found as above, else DIR / NAME: where a file
// of that name is read from or made.
std::filesystem::path place_nocase(const std::filesystem::path& dir, const std::string& name);
// PATH with each of its parts found without regard to case, from the first
// part that does not exist as spelled on; the parts that do not exist at all
// stay as spelled.
std::filesystem::path resolve_nocase(const std::filesystem::path& path);
// The regular files of DIR (links to regular files included), sorted by name
// without regard to case; empty when DIR cannot be listed.
std::vector<std::filesystem::path> list_files(const std::filesystem::path& dir);
// A name that names an entry directly in its folder: not empty, no "/" or
// "\\", not "." or "..".
bool is_bare_name(std::string_view name);

// Windows-1252 bytes as UTF-8; each byte keeps its own code point (the five
// undefined ones map to the C1 controls), so nothing is lost.
std::string cp1252_to_utf8(std::string_view bytes);
// The code point of one Windows-1252 byte.
char32_t cp1252_char(unsigned char byte);
void append_utf8(std::string& out, char32_t c);

}  // namespace helpc
