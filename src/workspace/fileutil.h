// Small helpers of the file module: file names chosen in dialogs, folder
// listings, and the yes/no question whose default answer can be "no".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "common/term.h"

// The working folder as its fact holds it; empty when none is set.
std::string workpath_text();
// PATH with its file name (not its folders) in capital letters.
std::string upcase_name(const std::string& path);
// A file chosen for reading: the name in capital letters when such a file
// exists, else the entry of that name in its folder whatever its letter case,
// else the upper-cased name.
std::string resolve_chosen(const std::string& path);
// The file that saving as CHOSEN writes: the entry of the upper-cased name
// in its folder, whatever its letter case, else the upper-cased name.
std::string save_target(const std::string& chosen);
// The save-as dialog (shell::getFilenameSave with NAME, FILTERS, TITLE and
// FOLDER): the file to write as save_target gives it. The dialog asked about
// the name as typed, so an existing file that only the final name meets is
// asked about here (1008); no opens the dialog again. None on cancel.
std::optional<std::string> chosen_save_name(std::string name, const std::vector<std::string>& filters,
                                            const std::string& title, std::string folder);
// An open dialog titled TITLE over the working folder, showing the files of
// MASK as TYPE_NAME: the chosen file as resolve_chosen gives it; nothing on
// cancel, and a short beep as well when nothing stands under the chosen name
// (a link leading nowhere is given back: its reader says what is wrong).
std::optional<std::string> choose_existing_file(const std::string& title, const std::string& type_name,
                                                const std::string& mask);
// The plain files of FOLDER whose extension is EXT in any letter case, by
// name, in the order of the folder listing.
std::vector<std::string> files_with_ext(const std::string& folder, const std::string& ext);
// The window registered under NAME; 0 when none.
Win ui_window_win(const std::string& name);
bool ui_window_open(const std::string& name);
// Question NR of kind "w" with the buttons "yes" and "no"; Enter presses the
// default button, Esc and the close box answer "no". True for "yes". A missing
// text shows the missing-text note and answers "no".
bool ask_yes_no(int nr, const std::vector<Term>& objects, bool default_yes);
