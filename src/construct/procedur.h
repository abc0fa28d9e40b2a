// User procedures and macros: constructions saved as new command words.
//
// A procedure yields one object: its free objects become parameters and the
// last constructed object, with every earlier one written into it, its
// definition. A macro yields several objects. Both are kept in files of the
// working folder, <name>.PRZ and <name>.MAC, and one of each at a time in
// memory (the procedure and the macro section).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/term.h"

// Makes the procedure NAME available: true when a record of that name (letter
// case ignored) is in memory or its file in the working folder has been
// loaded. Otherwise the records in memory are removed and it fails; a damaged
// file is reported by the loading.
bool loadProcedure(const std::string& name);

// Whether DEF is one of the free kinds punkt, gerade, halbgerade, kreis, zahl.
bool basic_obj(const Term& def);

// The file NAME + EXT in FOLDER, whatever the letter case of the entry there;
// none when there is no such file.
std::optional<std::filesystem::path> file_in_folder(const std::filesystem::path& folder, const std::string& name);
// The working folder; empty when none is set.
std::filesystem::path working_folder();
