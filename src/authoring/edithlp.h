// Tutorial projects on disk and the commands around their help files.
//
// Projects lie in the folder PROJECTS beside the program folder EXE, one
// folder each: its pages in TEXT (the start page @START.TXT), its bitmaps in
// Res, its settings file <NAME>.CFG and its RTF file <NAME>.RTF; the compiled
// help file <NAME>.HLP lies beside the project folder. Folder and file names
// are found without regard to case; new ones get the spelling given here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace authoring {

namespace fs = std::filesystem;

// The projects folder (made when missing, then current); none when the
// program folder is not named EXE or the folder can neither be entered nor
// made (after the note).
std::optional<fs::path> get_tutpath();
// True when the start page of the project folder exists; otherwise message
// 9101 names the folder.
bool exist_startfile(const fs::path& project);
// A page's text (CR dropped); empty for a missing page while pages may be
// edited; none when it cannot be read (after the note) or is missing in a
// read-only tutorial.
std::optional<std::string> get_file_data(const fs::path& file);
// Makes the project folder NAME in ROOT, replacing a project of that name in
// any spelling;
// true without effect for "esc"; false for a name that is no bare folder name.
bool make_dir(const std::string& name, const fs::path& root);
// Deletes the project NAME of ROOT: its folder tree (links are removed, never
// followed), its help file and the viewer's index file.
void path_delete(const std::string& name, const fs::path& root);

// A whole text file: each LF written as CR LF, a new file renamed over the
// old one, which stays as ".BAK" (an older ".BAK" deleted first); a link is
// followed to the file it names, which is written, its ".BAK" beside it.
// False when it cannot be written, and at once, changing nothing, for a file
// that may not be written.
bool write_text_file(const fs::path& file, const std::string& text);

// The project of the open page (textfile): its real folder and its name in
// capitals; none without an open page or when the page's folder is not TEXT.
struct Project {
  fs::path folder;
  std::string name;
};
std::optional<Project> get_projpath();
// The title of the open project's help file (its settings), none without a project.
std::optional<std::string> get_projname();

// Starts the word processor (the setting wordproc, else one chosen in a
// dialog, which is stored) on RTF_FILE; false when the stored one cannot be
// started. Without one the note "Wordprocessor not found".
bool open_tp(const std::string& rtf_file);

// A help file chosen in the projects folder (its full path); none when cancelled.
std::optional<std::string> choose_hlp();

// The commands of the task window's menu: 1075 a help file shown, 1078 an RTF
// file opened in the word processor, 1079 an RTF file compiled.
bool hlp_open();
bool open_rtf();
bool comp_rtf();

// Registers the commands.
void authoring_install();

}  // namespace authoring
