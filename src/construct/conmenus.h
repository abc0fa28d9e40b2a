// The contents of the construction menus, the admitted construction
// operations and proof rules, the rule demonstration and its window.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/facts.h"
#include "common/term.h"
#include "platform/events.h"

namespace conops {

using Strings = std::vector<std::string>;

// ---- admitted operations of the construction menus ------------------------------
std::optional<Strings> max_ops(int menu_id);
// The operation list of the modes tarvek and zivproof.
const Strings& full_ops();
std::optional<int> type_pos(const Term& kind);
std::optional<Term> type_pos_kind(int menu_id);
std::optional<Term> objtype(const Term& term);
Strings append_proz(const Strings& ops, const Strings& procs);
// The entries of construction menu MENU_ID in the current mode.
std::optional<Strings> zul_ops(int menu_id);

// ---- procedures and macros in the menus --------------------------------------------
// The menu text of a definition: Name(P1, P2, ...).
std::string menu_text(const std::string& name, const Strings& params);
void load_procedures();
void load_macros();
// Registers a procedure: its menu text and kind; none when it has no kind.
std::optional<std::pair<std::string, Term>> assert_procedure(const std::string& name, const Strings& params,
                                                             const Term& compiled);
bool add_procedure(const std::string& menu_text, const Term& kind);
void add_macro(const std::string& menu_text);
void rem_Mp(const std::string& name, const std::string& ext);

// ---- admitted construction operations and proof rules ---------------------------------
std::optional<Strings> maxregeln(const std::string& file_type);
void reset_prfrules();
void reset_konrules();
void demo_prfrules();
void demo_konrules();
bool del_prfrules();
bool del_konrules();
std::optional<std::string> selRule(const Term& relation);
// Saves the construction section to this copy's DEMOPCT in the working folder
// (its own name while another copy holds the folder), keeps the current files,
// given back when a demonstration ends; when it cannot be written, a note, false.
bool park_construction();
// The same for a caller that gives up then: throws after the note.
void save_demopct();

// ---- the rule demonstration ------------------------------------------------------------
bool demorule(const std::string& rule);
bool reset_demorul();
std::string getline(const std::string& name, const Term& def);
Strings isprogline();
// The file of the example figure of RULE in the program's rules folder.
std::string rule_figure_file(const std::string& rule);

// ---- the demonstration window --------------------------------------------------------
void demowin(const std::string& title_key);
void demowin_clear();
void demowin_close();
bool demowin_addlist(const std::string& title_key, const Strings& keys);
bool demowin_run(const std::string& key);
bool win_demowin_eh(Win w, const Event& e);
inline constexpr int kDemoList = 183;

// Installs the operations of the construction input in the shell's registry
// and the hooks of the lower layers that lead here.
void ops_install();

}  // namespace conops
