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

// One object of a construction: name, definition, value.
struct fact_obj_record {
  std::string name;
  Term def, val;
};

// Makes the procedure NAME available: true when a record of that name (letter
// case ignored) is in memory or its file in the working folder has been
// loaded. Its file is NAME.PRZ, or for a procedure that the menus offer from a
// file of another name, that file. Otherwise the records in memory are removed
// and it fails; a damaged file is reported by the loading.
bool loadProcedure(const std::string& name);

// Whether DEF is one of the free kinds punkt, gerade, halbgerade, kreis, zahl.
bool basic_obj(const Term& def);

// The file NAME + EXT in FOLDER, whatever the letter case of the entry there;
// none when there is no such file.
std::optional<std::filesystem::path> file_in_folder(const std::filesystem::path& folder, const std::string& name);
// The working folder; empty when none is set.
std::filesystem::path working_folder();

// Makes the macro NAME available, as loadProcedure does for procedures.
bool loadMacro(const std::string& name);

// One call of the macro in memory. SOURCE "menu" and "key" compute and draw
// the objects ("menu" also appends the call to the program window), "edit"
// stores them without values. ARGS are the argument terms in the order of the
// macro's argument names, ARG_NAMES their texts for the call's line. The names
// of new objects are refused before anything is stored when an object of that
// name exists or the name does not suit its object.
bool evalMac(const std::string& source, const std::vector<Term>& args, const std::vector<std::string>& arg_names);

// The menu commands: the construction saved as a procedure (one result, a
// .PRZ file) or a macro (its visible constructed objects, a .MAC file),
// registered in the construction menus. Neither changes the construction.
bool defProcedure();
bool defMacro();

// The expansion of the constructed objects into the last one; none for none.
std::optional<Term> compile(const std::vector<fact_obj_record>& body);
