/*
 * Forwards to the global functions; the leading :: prevents endless self-calls.
 */
#include "shell/text.h"

#include "kernel/language.h"

namespace shell {

std::string transl(const std::string& key) { return ::transl(key); }
std::string transl_back(const std::string& text) { return ::transl_key(text); }

}  // namespace shell
