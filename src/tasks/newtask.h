// The task-figure window "aufgabe" and the givens window "konfiguration", the
// givens they list, the relation notation, the relation dialog and the entry
// of a relation by pointing at the points of the task figure.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "common/term.h"
#include "platform/events.h"

namespace tasks {

// ---- the two windows (newtask.cpp) ---------------------------------------------------
bool win_aufgabe_Create(Win parent);
bool win_konfiguration_Create(Win parent);
bool win_aufgabe_eh(Win w, const Event& e);
bool win_konfiguration_eh(Win w, const Event& e);
Rct aufgabe_rct(Rct task_client);
Rct konfig_rct(Rct task_client);

// Ids of the givens window's controls.
enum : int { id_givens = 187, id_enter = 185, id_givens_help = 186, id_remove = 188 };

// Adds the given RELATION shown as TEXT (a fact and a line of the givens
// window); an equation whose value is the name "esc" or "" adds nothing.
void printGiven(const Term& relation, const std::string& text);
// Adds each of RELATIONS as printGiven does, with the text TEXT_OF gives it
// (worked out just before it is added), but lists them all before the last
// added line is selected and deselected once: a task of many givens is
// listed in time that grows with their number.
void printGivens(const std::vector<Term>& relations, const std::function<std::string(const Term&)>& text_of);
// Empties the list of the givens window; the given facts stay.
void konfig_clear();
// Removes the selected lines of LIST and their givens (with the proof-graph
// nodes of the same relations); false when a line has no given of its text,
// where the removal stops.
bool del_listbox(Win list);

// ---- relation notation (relation.cpp) -------------------------------------------------
// The relation a text in the notation stands for; none when it is none.
std::optional<Term> string_Rel(const std::string& text);
// The decimal comma: the leftmost comma between two tokens joins them into a
// number; none when a comma is not accepted.
std::optional<std::vector<std::string>> comma_point(std::vector<std::string> tokens);
std::optional<Term> getterm2(const std::vector<std::string>& tokens);

// ---- relation dialog (relation.cpp) ------------------------------------------------------
enum : int { id_rel_text = 189, id_rel_templates = 190 };
// Opens the relation dialog at (X, Y) dialog units for ACTION ("printgiven",
// "exeplan_goal", "exeplan_pred"); returns when it is closed (and, for a
// chosen template, once the pointing has started). Fails without a task window.
bool get_relation(int x, int y, const std::string& action);
bool run_relation(const Term& relation, const std::string& text);
bool exit_relation(const std::string& action);
std::vector<std::string> menu_structure();
// The stored action of the running entry.
std::optional<std::string> relation_action();

// ---- entering a relation by pointing (relation.cpp) ----------------------------------------
bool runmp(const std::string& template_text);
std::optional<std::string> translmp(const std::string& template_text);
std::optional<std::vector<std::string>> gettasklist(const std::string& key);
std::optional<int> getanw(const std::string& kind);
bool nexttask();
bool menu_handler(Win w, const Event& e);
bool resetall();
std::optional<Term> str_value(const std::string& text);
// The pick list still to go and the points picked (latest first); none while
// no pointing runs.
std::optional<std::vector<std::string>> pick_list();
std::vector<Term> picked_names();

}  // namespace tasks
