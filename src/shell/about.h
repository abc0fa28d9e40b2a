// The about box and the file-name dialogs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shell {

// The program's fixed texts, shared by the logo and the about box.
inline constexpr const char* kTitle = "TARVEK";
inline constexpr const char* kVersion = "Version 4.2";
inline constexpr const char* kTagline = "Explore, construct and prove plane geometry";
inline constexpr const char* kAuthor = "Made by the TARVEK team";
inline constexpr const char* kNotice = "Free for learning and teaching";

// Shows the about box; true when it is closed.
bool version();

// Asks for the name of a file to write with the save-file dialog; nothing on
// cancel. A file name without a point gets the extension of the chosen filter.
// A name holding the wildcard "*" or "?" is refused with a note, and the
// dialog asks again.
std::optional<std::string> getFilenameSave(const std::string& start_name, const std::vector<std::string>& filters,
                                           const std::string& title, const std::string& start_path);
// The extension of filter PATTERN ("*.BMP" gives ".BMP"), empty when it has none.
std::string filter_extension(const std::string& pattern);
// FILE with EXT appended when its file name holds no point.
std::string with_extension(const std::string& file, const std::string& ext);

// May FILE be written? Asks before an existing file is overwritten (No the default).
bool checkfilename(const std::string& file);

}  // namespace shell
