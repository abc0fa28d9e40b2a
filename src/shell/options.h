// The options dialog of the settings menu (check boxes, the labels of the
// figure, decimals and language) and the language switch it makes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "platform/events.h"

namespace shell {

// Builds the options dialog over the task window and runs it; returns when it
// has been closed. False only without a task window.
bool input_output();
// The dialog's handler: fills the controls on creation; OK stores and applies them.
bool dlg_setup_eh(Win dlg, const Event& e);

// The language codes: the upper-cased rest of the name of every folder
// directly inside the program folder whose upper-cased name begins with
// "LANG", in the order the listing gives.
std::vector<std::string> findlang();
// CODE when it is one of CODES (letter case aside, giving the listed form);
// otherwise the code the user picks from CODES; nothing when that is cancelled.
std::optional<std::string> evalhelplg(const std::string& code, const std::vector<std::string>& codes);
// The effect of a changed list-box setting NAME from OLD to NEW (NEW is stored
// by the caller, except that a language that cannot be switched to keeps OLD).
bool set_lboxedit(const std::string& name, const std::string& old_value, const std::string& new_value);

// Registers the settings commands (options menu, drawing tools of the edit
// menu) in the command registry.
void setup_install();

}  // namespace shell
