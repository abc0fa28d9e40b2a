// Constructing by pointing: the start of a construction from its menu entry,
// the pick rules of each kind of argument, the completion of a step, number
// arguments, the figure candidates of a click and the help-line prompts.
//
// A command starts the picking dialogue (picking.h) with the kinds of its
// arguments (the command table, commandtable.h); the dialogue hands each
// accepted click to this road's rules and asks it for the next step. The new
// objects get their names from naming.h.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/term.h"
#include "construct/picking.h"

namespace pick {

// ---- the command start -------------------------------------------------------------
bool runFig(const std::string& command);
bool runMac(const std::string& name);
bool runfig1(const std::vector<Want>& wants);
bool runfig2(const Template& templ, const std::vector<Want>& wants);
void add_list(const Term& object, const std::string& name);

// ---- the pick rules ---------------------------------------------------------------
// (pointing_click and pointing_next, picking.h, are this road's exeplan and
// nexttask.)
bool ger_halbger(const Term& val);

// ---- number arguments ------------------------------------------------------------
bool eval_real(const Term& answer);
std::optional<double> is_real(const Term& answer, const std::string& name);

// ---- figure candidates, temporary points ---------------------------------------
struct FigCand {
  std::string name;
  Term term;  // how a new object refers to the figure
  Term value;
  Term shown{};  // where it is drawn, when only part of VALUE is (a unit's segment)
};
std::vector<FigCand> is_figure();
std::optional<std::pair<std::vector<Term>, std::vector<Term>>> pntlist_ger(const std::vector<Term>& vertices,
                                                                           const std::vector<double>& coords);
bool nachricht_quickmodus();

// ---- prompts ------------------------------------------------------------------------
void drawnote(Want want);

// Installs the hooks of the kernel that lead here (the number made during an
// evaluation joins the picked arguments).
void pointing_install();

}  // namespace pick
