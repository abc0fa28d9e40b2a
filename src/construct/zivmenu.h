// Constructing by pointing: the construction command table, the pick
// dialogue on the drawing windows, the pick rules of each kind of argument,
// the completion of a step, number arguments, the figure candidates of a
// click, the names of new objects and the help-line prompts.
//
// A command fills the pick state and installs menu_handler on the drawing
// windows; each accepted click goes to exeplan, each finished argument moves
// the dialogue on through nexttask, and every way out ends in resetall.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/term.h"
#include "platform/events.h"

namespace pick {

// ---- the pick state ---------------------------------------------------------
struct PickState {
  std::optional<std::vector<std::string>> tasklist;  // the kinds still to pick, the next first
  // The arguments picked so far: terms and names, always of equal length.
  std::optional<std::pair<std::vector<Term>, std::vector<std::string>>> namelist;
  std::optional<std::pair<Term, std::vector<std::string>>> current;  // template and placeholders
  std::optional<Term> hpoint;  // the first click of a free line, ray or circle
  std::vector<std::string> gr, kl;  // names reserved during the command
  void clear() { *this = PickState{}; }
  bool empty() const { return !tasklist && !namelist && !current && !hpoint && gr.empty() && kl.empty(); }
};
PickState& pick_state();

// ---- the command table and the command start ---------------------------------
// One row of the command table.
struct CommandRow {
  std::string word;
  std::vector<std::string> kinds;
  std::optional<Term> templ;
  std::vector<std::string> placeholders;
};
// The rows of the built-in constructions (segment, unit length and the rest),
// in table order; the free objects and the polygon have no template.
const std::vector<CommandRow>& construction_rows();

bool runFig(const std::string& command);
bool runMac(const std::string& name);
bool runfig1(const std::vector<std::string>& kinds);
bool runfig2(const Term& templ, const std::vector<std::string>& kinds, const std::vector<std::string>& placeholders);
void add_list(const Term& object, const std::string& name);
// The pick-list words of procedure or macro parameter kinds; none when a kind
// has no word.
std::optional<std::vector<std::string>> convert(const std::vector<Term>& kinds);

// ---- the dialogue ---------------------------------------------------------------
bool set_handler();
void reset_handler();
bool menu_handler(Win w, const Event& e);
bool newtasklist();
void resetall();
bool changewin(const std::string& name);
void exit_pace();

// ---- the pick rules and the completion of a step --------------------------------
bool exeplan(const std::string& kind, const Term& click);
bool nexttask();
std::optional<std::string> getname(const Term& def);
std::string gettext(const std::string& name, const std::string& text);
std::optional<std::pair<Term, std::vector<std::string>>> replace(const Term& templ,
                                                                 const std::vector<std::string>& placeholders);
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
bool del_point(const Term& point);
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
void drawnote(const std::string& kind);

// Installs the hooks of the kernel that lead here (the number made during an
// evaluation joins the picked arguments).
void zivmenu_install();

}  // namespace pick
