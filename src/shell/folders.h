// The program folder, the working folder and the current folder.
//
// The program folder is the folder of the running program file. When its
// name is exactly "EXE" and the sibling folder "USER" can be entered, USER is
// the working folder; otherwise the program folder is. Dialog start folders
// and started programs resolve through the process's current folder; the
// program's own scratch files (@@@.pct, DEMOPCT) and the file aufgabe of a
// task loaded from a learning sequence are written into the working folder.
#pragma once

#include <filesystem>
#include <string>

namespace shell {

// The program folder, always with a trailing separator in its text form.
std::filesystem::path program_folder();
std::string program_folder_text();
// Tests and embedders point it elsewhere.
void set_program_folder(const std::filesystem::path& dir);

// Makes DIR the current folder; a path ending in a separator that is refused
// is tried once more without it. False when the folder cannot be entered.
bool make_current(const std::string& dir);

// Settles the working folder (the rule above), makes it current and gives its
// text: "<parent>/USER" without, or the program folder with its trailing separator.
std::string setwkdir();

// Makes the folder of the last learning sequence of kind EXT (".LSK" or
// ".LSB") current. True without effect when none is recorded; false after the
// note "Path not found" when its folder cannot be entered.
bool setlsqdir(const std::string& ext);

// The working folder (workpath), empty before start-up.
std::string workpath();

// The file name under which this copy of the program parks the construction
// of the drawing context whose exchange file is BASE ("ZEICHNUN.HHH",
// "AUFGABE.HHH") in the working folder FOLDER. The first copy that parks a
// figure there holds the folder (a lock that ends with its process) and uses
// BASE itself; another copy working in the same folder meanwhile uses names
// of its own ("AUFGABE-4711.HHH"), so no copy reads, overwrites or deletes
// the figures of another.
std::string exchange_name(const std::filesystem::path& folder, const std::string& base);

// The program's help folder @Hlp (found without regard to case), empty when
// it is missing; the help compiler hcp in it, empty when it is missing or
// cannot be run.
std::filesystem::path help_folder();
std::filesystem::path help_compiler();

// The program's scratch file NAME in the working folder (in the current
// folder before start-up), wherever the current folder has moved to.
std::filesystem::path scratch_file(const std::string& name);

// The entry NAME directly inside DIR, matched without regard to letter case
// (an exact match first); empty when there is none.
std::filesystem::path find_nocase(const std::filesystem::path& dir, const std::string& name);

}  // namespace shell
