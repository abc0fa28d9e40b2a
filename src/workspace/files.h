// The file module: the guarded readers of the user's data files, the
// construction section as a file, the picture commands, the working folder,
// the procedure and macro file commands.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/factio.h"
#include "common/facts.h"
#include "workspace/tables.h"

// ---- Guarded reading ---------------------------------------------------------

// Each reads FILE (absolute, or relative to the current folder) into its
// section, appending to what is there. True when the whole file was read.
// When the file's content is damaged (a line that does not parse, a number out
// of range, a second fact of a one-fact kind) the user is offered its deletion
// (choice 1002, default "no") and the reader fails; a file that cannot be
// opened or read (not there, no permission, not a regular file, too large)
// fails with a note that says so. The facts of the lines before the damaged
// one stay.
bool consultBild(const std::string& file);  // construction section
bool consultProz(const std::string& file);  // procedure section
bool consultMac(const std::string& file);   // macro section
// The same checks on a scratch picture section: does FILE read whole? (With
// the deletion offer when its content is damaged.)
bool reads_whole_picture(const std::string& file);

// The procedure and macro sections change above the workspace only through
// these. The construction input holds the record of the procedure or macro it
// runs (REC alone, the section's older records kept), lets it go again
// (release: no record held) or forgets the whole section; the construction
// menus read each definition file into the emptied section through the
// guarded readers above to offer its definitions.
void hold_procedure(const fact::proz8& rec);
void hold_macro(const fact::macro9& rec);
void release_procedure();
void release_macro();
void forget_procedures();
void forget_macros();
// The damaged-file choice for FILE: "yes" deletes it; true when it was
// deleted. A file of the program folder is never offered: it gets the note
// that it is damaged.
bool filedamaged(const std::string& file);
// The message that says why a file could not be read at all (R: not found,
// no permission, not a regular file, too large, any other error).
int unreadable_message(const FileResult& r);
// That note, naming FILE.
void file_unreadable(const std::string& file, const FileResult& r);
// The message that says why a file could not be written (R: the file is
// write-protected, or its folder or the disk would not take it).
int unwritable_message(const FileResult& r);
// Ends the command that wrote FILE with the event's error box: throws
// NumberedError with R's error number and that message, naming FILE.
[[noreturn]] void file_unwritable(const std::filesystem::path& file, const FileResult& r);

// ---- The construction section as a file ------------------------------------

// Writes the construction section (or PICTURE) to FILE (a picture, a task, a work copy),
// replacing it once the new file is complete. A file that cannot be written,
// a write-protected one included, is left as it was: file_unwritable.
void save_construction(const std::filesystem::path& file, const PictureFacts& picture = facts().picture);
// Writes the construction section to an exchange file with every real in the
// shortest text that reads back as the same double. False when it cannot be
// written (the old file, if any, stays).
bool save_exchange(const std::filesystem::path& file);
// A bare file name in the program's current folder.
std::filesystem::path in_current_folder(std::string_view name);

// ---- Picture commands --------------------------------------------------------

bool newpict();
bool loadpict();
bool savepict();
bool savepict_as();
// The construction parked in the exchange file EXCHANGE; none when the file
// does not read whole or holds no object.
std::optional<PictureFacts> parked_picture(const std::filesystem::path& exchange);
// The construction parked in the exchange file EXCHANGE saved as a picture
// under a name the user gives; false when the dialog was cancelled.
bool save_parked(const std::filesystem::path& exchange);
// PICTURE saved as a picture under a name the user gives in the save dialog,
// which starts in the working folder; false when the dialog was cancelled.
bool save_as_picture(const PictureFacts& picture);
bool delpict();
// The question before the picture is replaced; false when the user agreed to
// save and the save did not happen.
bool aske_save_old();
// Reads the picture FILE into the cleared construction section and makes it
// the current file; false when FILE does not exist or is damaged.
bool loadpict1(const std::string& file);
// Makes FILE the current file and titles the drawing window with its base name.
void set_filename(const std::string& file);
// The current file of any kind, else the current folder joined with the text
// of "noname" and ".PCT".
std::string get_filename();

// Unsaved work: what a save of the construction would write differs from
// what it was at the last load, save or new picture (its steps, the values,
// the scale, hidden objects and names, pens, brushes, angle marks, the note
// with the open notebook's text; trace points and the task's own facts left
// out), or an object was dragged or a label moved since. Whoever loads a
// construction as the user's saved work (a task) calls mark_construction_saved;
// a drag and a label moved call mark_construction_moved.
void mark_construction_saved();
void mark_construction_moved();
bool construction_changed();
// A drawing context's construction parked in its exchange file keeps what it
// was last saved as: park_construction before it goes, unpark_construction
// once the context's construction is back (one never parked counts as saved).
// parked_construction_changed: the construction parked for CONTEXT holds unsaved work.
void park_construction(const std::string& context);
void unpark_construction(const std::string& context);
bool parked_construction_changed(const std::string& context);
// The exchange files are gone: what the parked constructions were is forgotten.
void forget_parked_constructions();
// Before the construction is forgotten (a change of working folder, mode or
// language): a construction with unsaved steps is offered for saving with the
// question the picture commands ask, save or go on without saving. False when
// the user chose to save and no save happened (its dialog was cancelled):
// nothing may be forgotten then. A rule's demonstration figure is no work.
// Without WITH_TASK_FIGURE the task figure is left out: the expert's task
// figure is the task, which the tasks ask about themselves.
bool save_unsaved(bool with_task_figure = true);

// ---- Working folder ------------------------------------------------------------

// Moves the program to another working folder (menu 1019). Its dialog opens
// at the working folder, or, when that has gone, at the nearest folder left.
bool workingDir();
// Makes PATH (with or without a separator at its end) the current folder;
// otherwise the note "Path not found" with PATH, and false.
bool setpath(const std::string& path);

// ---- Procedure and macro files ---------------------------------------------------

bool editProcedure();
bool editMacro();
bool delProcedure();
bool delMacro();

// ---- Printing and region export (printpage.cpp, region.cpp) -------------------------

bool printpict();
bool print_proof();
bool cutpict();

// Registers the commands of this module in the shell's command registry.
void install_file_commands();
