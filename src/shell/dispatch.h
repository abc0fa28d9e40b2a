// The command dispatcher: every menu and button command that the task window
// does not take itself reaches its operation through run_Mp.
#pragma once

#include <optional>
#include <string>

namespace shell {

// Records ID as the last command (all but 154), then runs its operation: a
// user macro (700..799), a construction entry (100..999) or a fixed command.
// False for an id without an operation and when the operation fails.
bool run_Mp(int id);

// Runs the last recorded command again; false when none is recorded.
bool repeat_last();

// Resets the mode, makes MODE current and starts it.
bool change_mode(const std::string& mode);

// Is ID one of the fixed commands of the dispatcher's table?
bool is_fixed_command(int id);

// The first token of TEXT (leading blanks skipped), nothing when it has none.
std::optional<std::string> front_token(const std::string& text);

}  // namespace shell
