// The settings section: its defaults, the settings file TARVEK.CFG in the
// working folder, the quick-mode flag, and the pen and brush an object is
// drawn with now.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/facts.h"

namespace shell {

// Replaces the whole settings section by the defaults.
void init_setup();

// The settings file: the working folder joined with "TARVEK.CFG".
std::filesystem::path settings_file();

// Fills the settings section from the settings file, or with the defaults
// when it is missing or damaged (a damaged file is reported and copied to
// TARVEK.BAK first). At start-up a file that reads whole but names no mode or
// no language is treated as damaged too. A file that cannot be read at all (no
// permission, not a regular file, too large) is not damaged: the note says it
// cannot be read, and the defaults follow without a copy. Always succeeds.
void loadcfg(bool at_startup = false);

// May the settings be written to FILE? Not while a file there cannot be read:
// it stays the user's, whatever the program's settings are meanwhile.
bool settings_replaceable(const std::filesystem::path& file);

// The settings now in memory are what the settings file holds of this copy:
// loadcfg calls it, and whoever writes the whole section to the file.
void settings_written();
// At the end of a copy: only the settings that this copy changed since it
// read or last wrote them are written into FILE as it now stands (another
// copy's settings there stay), each in the place of its old line; nothing is
// written when none changed. A file that is gone or damaged gets the whole
// section; one that cannot be read is left. False when nothing could be written.
bool save_settings_changes(const std::filesystem::path& file);

// Reports a damaged settings file and keeps a copy of it as TARVEK.BAK.
void cfg_error();

// Sets the state flag quickmodus when the setting asks for it.
void set_quickmodus();

// The first value of a keyed setting.
std::optional<int> checkb(const std::string& name);
std::optional<std::string> lboxedit(const std::string& name);
std::optional<int> wincol(const std::string& win);
std::optional<int> textcol(const std::string& win);
// The current mode, when the settings hold one.
std::optional<std::string> mode();
bool is_mode(const std::string& m);  // one of the four modes

// The pen and brush with which object NAME is drawn now.
std::optional<Pen> getoldpen(const std::string& name);
std::optional<Brush> getoldbrush(const std::string& name);

}  // namespace shell
