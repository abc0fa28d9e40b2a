// Constructing by pointing: the construction command table, the pick rules
// of each kind of argument, the completion of a step, number arguments, the
// figure candidates of a click, the names of new objects and the help-line
// prompts.
//
// A command starts the picking dialogue (picking.h) with the kinds of its
// arguments; the dialogue hands each accepted click to this road's rules and
// asks it for the next step.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/term.h"
#include "construct/picking.h"
#include "platform/events.h"

namespace pick {

// ---- the command table and the command start ---------------------------------
// One row of the command table.
struct CommandRow {
  std::string word;
  std::vector<Want> wants;
  Template templ;
};
// The rows of the built-in constructions (segment, unit length and the rest),
// in table order; the free objects and the polygon are no rows.
const std::vector<CommandRow>& construction_rows();

bool runFig(const std::string& command);
bool runMac(const std::string& name);
bool runfig1(const std::vector<Want>& wants);
bool runfig2(const Template& templ, const std::vector<Want>& wants);
void add_list(const Term& object, const std::string& name);

// ---- the pick rules and the completion of a step --------------------------------
// (pointing_click and pointing_next, picking.h, are this road's exeplan and
// nexttask.)
std::optional<std::string> getname(const Term& def);
std::string gettext(const std::string& name, const std::string& text);
// The template of a construction on a line or ray rewritten for the line or
// ray through two points; none for the others.
std::optional<Template> replace(const Term& templ, const std::vector<std::string>& placeholders);
bool ger_halbger(const Term& val);

// ---- number arguments ------------------------------------------------------------
bool eval_real(const Term& answer);
std::optional<double> is_real(const Term& answer, const std::string& name);

// ---- figure candidates, temporary points ---------------------------------------
struct FigCand {
  std::string name;
  Term term;  // how a new object refers to the figure
  Term value;
};
std::vector<FigCand> is_figure();
std::optional<std::pair<std::vector<Term>, std::vector<Term>>> pntlist_ger(const std::vector<Term>& vertices,
                                                                           const std::vector<double>& coords);
bool nachricht_quickmodus();

// ---- names of new objects ---------------------------------------------------------
std::optional<std::string> gross();
std::optional<std::string> klein();
std::optional<std::string> readname(int msg_nr, const Term& letter_case);
std::optional<std::string> gen_grkl(const Term& def);
// The generated series: A..Z, A1..Z1, ..., A9..Z9 (and the small letters).
std::vector<std::string> name_series(bool capital);
// Whether the naming toggle of the button bar (170) is down.
bool naming_toggle_down();

// ---- prompts ------------------------------------------------------------------------
void drawnote(Want want);

// Installs the hooks of the kernel that lead here (the number made during an
// evaluation joins the picked arguments).
void zivmenu_install();

}  // namespace pick
