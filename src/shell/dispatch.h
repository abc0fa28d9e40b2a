// The command dispatcher: every menu and button command that the task window
// does not take itself reaches its command through run_Mp (the commands of
// fixed ids are in the registry, shell/commands.h).
#pragma once

#include <optional>
#include <string>

namespace shell {

// Records ID as the last command (all but 154), then runs its command: a
// user macro (700..799), a construction entry (100..999) or the registered
// command of ID. False for an id without a command and when the command fails.
bool run_Mp(int id);

// Runs the last recorded command again; false when none is recorded.
bool repeat_last();

// Resets the mode, makes MODE current and starts it.
bool change_mode(const std::string& mode);

// The first token of TEXT (leading blanks skipped), nothing when it has none.
std::optional<std::string> front_token(const std::string& text);

}  // namespace shell
