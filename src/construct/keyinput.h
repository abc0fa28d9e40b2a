// Typed construction steps: the program window's lines, the check of an
// edited program, and the dialogue that completes a typed step by clicks and
// number questions before it is built.
//
// A program line is "Name = term", an unnamed segment, polygon or unit step,
// or a macro call "Macro(args)". The dialogue keeps its whole state in the
// typed pick state below, between the events of the drawing window.
#pragma once

#include "workspace/editor.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/facts.h"
#include "common/term.h"
#include "platform/events.h"

// ---- The typed pick state ----------------------------------------------------

struct NameZeile {
  std::string name, line;
  std::vector<std::string> names;
};

struct TypedPickState {
  std::optional<std::vector<std::string>> tasklist;  // what is still to be taken, head first
  std::optional<std::vector<std::string>> namelist;  // the names of those entries
  std::optional<std::pair<std::vector<Term>, std::vector<std::string>>> arguments;  // a pending macro call
  std::optional<std::pair<std::string, Term>> currentobj;  // the object waiting to be built
  std::optional<Term> hpoint;                              // the first click of a two-click object
  std::optional<NameZeile> name_zeile;                     // the typed line being carried out
  void clear() { *this = TypedPickState{}; }
  bool empty() const {
    return !tasklist && !namelist && !arguments && !currentobj && !hpoint && !name_zeile;
  }
};
TypedPickState& typed_state();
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

// ---- Starting and building a typed object -----------------------------------------

bool run_Sobj(const std::string& name, const Term& def);
bool nexttask();
std::optional<std::vector<std::string>> convert(const std::vector<Term>& terms);
std::optional<std::string> conv(const Term& kind);
std::optional<Term> getFigAobj(const Term& def);
void reset_keyinput();

// The kinds and names of the bare names in TERM, in written order.
struct KindsNames {
  std::vector<std::string> kinds, names;
};
std::optional<KindsNames> type_var(const Term& term);
std::optional<KindsNames> redlist(const KindsNames& in);

bool setbasis(const std::string& name, const Term& def);
bool runtask(const std::string& kind, const std::string& name);
// The drawing window's handler during the typed picking dialogue (the
// replay of the workspace has a handler of the same name of its own).
namespace typed {
bool keyboard_handler(Win w, const Event& e);
}
void resetall();
bool exeplan(const std::string& kind, const Term& click);
bool runobj(const std::string& name, const Term& def);
bool newtasklist();
void assert_name_zeile(const std::string& first_word, const std::string& name, const std::string& line);
bool notpntinsideprog(Pnt p);

// prog_update (rewriting the program window) is the workspace's: workspace/editor.h.

// Installs the typed road in the registries of the lower layers.
void keyinput_install();
