// Context help: the help of a command id or help number, the help files of
// the modes, and in info mode the change of a stored help keyword.
#pragma once

#include <optional>
#include <string>

namespace shell {

// The help file and menu key of command id ID in the current mode.
struct HelpTopic {
  std::string base, menu_key;
};
std::optional<HelpTopic> idh(int id);
// The help file of a construction word (compared exactly).
std::optional<std::string> idk(const std::string& con_key);

// Shows the help of a command id or help number; false when it cannot be shown.
bool helpMp(int id);
// Opens the help file BASE at its contents; false without a language code.
bool helpfile_open(const std::string& base);
// The path of help file BASE in the language folder (folder and file found
// without regard to case); message 1007 when it is missing. Nothing without a
// language code.
std::optional<std::string> find_helpfile(const std::string& base);
// Message 1007 naming FILE when it does not exist; always true.
bool exist_hlp(const std::string& file);

// After a topic was shown: in info mode offers to change its keyword.
bool find_key(const std::string& menu_key, const std::string& help_key);
bool find_key_con(const std::string& con_key, const std::string& help_key);
bool find_key_dialog(int id, const std::string& help_key);

// Writes the language section to the language file of CODE (replacing the
// file only once the new one is complete). False after a note when it fails.
bool save_mess(const std::string& code);

// Registers the help menus' commands (the help files of each mode) and
// installs context help as the kernel's help hook.
void help_install();

}  // namespace shell
