// Key translation through the language facts, as the shell uses it.
#pragma once

#include <string>

namespace shell {

// The text of KEY (menu, lexicon, proof rule, construction rule), else KEY itself.
std::string transl(const std::string& key);
// The key of the shown TEXT (the same order backwards), else TEXT itself.
std::string transl_back(const std::string& text);

}  // namespace shell
