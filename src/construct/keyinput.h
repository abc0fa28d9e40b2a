// Typed construction steps: the program window's lines, their parsing and
// checks, and the check of an edited program. A line that passes is handed to
// the picking dialogue (picking.h), which asks for what it still lacks by
// clicks and number questions and then builds it.
//
// A program line is "Name = term", an unnamed segment, polygon or unit step,
// or a macro call "Macro(args)".
#pragma once

#include "workspace/editor.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/facts.h"
#include "common/term.h"
#include "construct/picking.h"
#include "platform/events.h"

// The rebuild of an edited program has met a faulty line.
bool stop();


// ---- Program lines -------------------------------------------------------------

// Enter in the program window WINDOW: its lines checked against the program.
bool get_Prog_Text(Win window);
// The program lines of TEXT: cut at line feeds, empty lines dropped.
std::vector<std::string> string_prog(const std::string& text);
bool leerwort(const std::string& line);
// One typed line: started, or marked in the program window.
bool run_keyb(const std::string& line);
// The new name may not stand after a "(" of its own term (message 1111).
bool erlaubt1(const std::string& name, const std::vector<std::string>& term_tokens);
// A bare existing name is no definition (1109); the name must suit the kind,
// be free, read back, and not be "esc".
bool erlaubt2(const Term& term, const std::string& name);

// The check of the program window's lines against the stored steps.
bool pruefe(const std::vector<std::string>& lines);
bool idprog(const std::vector<std::string>& a, const std::vector<std::string>& b);
// Splits TOKENS at the first "="; the name is the tokens before it joined.
bool zerlege(const std::vector<std::string>& tokens, std::string& name, std::vector<std::string>& rest);
bool pseudoobj(const Term& def);
// so::gross() for a point-valued definition, so::klein() otherwise.
Term grkl(const Term& def);
// Selects LINE in the editor WINDOW whose text is TEXT and focuses it.
bool set_selection(Win window, const std::string& text, const std::string& line);

// ---- Starting a typed object ---------------------------------------------------------

// Hands the typed step NAME = DEF of LINE to the picking dialogue, with the
// objects it names that the construction still lacks.
bool run_Sobj(const std::string& name, const Term& def, const std::optional<pick::TypedLine>& line);
// The words of a macro call's arguments (the dialogue's conversion).
using pick::conv;
using pick::convert;
// Forgets a typed dialogue (the program window was closed).
void reset_keyinput();
// Whether the program window's lines are the stored steps, line by line.
bool program_window_in_line(Win program_window);

// The kinds and names of the bare names in TERM, in written order.
struct KindsNames {
  std::vector<std::string> kinds, names;
};
std::optional<KindsNames> type_var(const Term& term);
std::optional<KindsNames> redlist(const KindsNames& in);

// prog_update (rewriting the program window) is the workspace's: workspace/editor.h.

// Installs the typed road in the registries of the lower layers.
void keyinput_install();
