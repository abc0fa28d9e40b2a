// The object commands of the drawing window: the selection (Shift and Ctrl
// clicks), deletion with every dependant, hiding objects and names, renaming,
// and moving angle marks and labels with the keys.
//
// Selected names are object names, angle-mark names ("angle_" + object) and
// length-label names ("Le_" + object); all of them live in the session's
// `selected` table in the order of selection.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/facts.h"
#include "common/term.h"
#include "platform/events.h"

// ---- selection --------------------------------------------------------------
// Shift+click: toggles the angle mark, object or length label under the click.
// Succeeds after toggling a mark (either way) or adding a name; fails when
// nothing is hit, outside the window, or after the click removed a name.
bool selectObj(Win win, Pnt click);
// Ctrl+click: the same for polygons (segments excluded).
bool selectPoly(Win win, Pnt click);
// Toggles NAME in the selection; a length selected with it couples its segment.
void assert_sel(const std::string& name);
// The candidates of a click, in the order they are tested: (name, shape).
std::vector<std::pair<std::string, Term>> get_obj();

// ---- deletion and hiding -----------------------------------------------------
void delObj();    // 1027: the selection with all dependants
void hideObj();   // 1021
void hideName();  // 1029
void delhide();   // 1022: show every hidden object again
// NAME and all its dependants deleted, then the windows refreshed.
void delobj1(const std::string& name);
// NAME itself, then every dependant depth first (once per path).
std::vector<std::string> nachfolger(const std::string& name);
// The objects whose definitions refer to NAME directly, in table order.
std::vector<std::string> dirnachf(const std::string& name);
// NAME occurs in DEF as an object reference.
bool incl(const std::string& name, const Term& def);
void delobjects(const std::vector<std::string>& names);
// Removes the facts keyed by NAME from the nine keyed tables.
void deleteobject(const std::string& name);
void delliste(const std::vector<std::string>& names);
// Removes the construction step KEY and the objects it introduced; fails when
// no program line has that key.
bool del(const std::string& key);
void hidename1(const std::string& name);
// Measuring strip cleared, measures forgotten, figure redrawn, program rebuilt.
void refresh_after_delete();

// ---- renaming ----------------------------------------------------------------
void renameObj();  // 1023
// How an answer to the rename question is judged.
enum class RenameAnswer { done, again };
RenameAnswer renobj(const std::string& old_name, const std::string& answer);
void renameobj1(const std::string& old_name);
// The passes of a rename, each with OLD -> NEW.
void substname_obj(const std::string& old_name, const std::string& new_name);
void substname_kschr(const std::string& old_name, const std::string& new_name);
fact::kschr kschrneu(const std::string& old_name, const std::string& new_name, const fact::kschr& line);
void substname_arc(const std::string& old_name, const std::string& new_name);
// The facts keyed by an object's name move to its new name.
void substname_keyed(const std::string& old_name, const std::string& new_name);
// Whether NAME can be given to an object: the command language reads it back
// as that name, and it is no number (numeral names are locus trace points).
bool readable_name(const std::string& name);

// ---- angle marks and labels --------------------------------------------------
bool changerad(const std::string& angle_name, int key);
bool changearctext(const std::string& angle_name, int key);
bool movename(int key);
bool addtextpos(const std::string& name, int key);
bool newpos(int key, double& dx, double& dy);
// The first selected name that keys an angle mark.
std::optional<std::string> first_selected_mark();
