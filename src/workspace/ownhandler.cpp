#include "workspace/ownhandler.h"

#include <map>

namespace {
std::map<std::string, EventHandler, std::less<>>& registry() {
  static std::map<std::string, EventHandler, std::less<>> r;
  return r;
}
}  // namespace

void register_own_handler(const std::string& win_name, EventHandler handler) { registry()[win_name] = std::move(handler); }

EventHandler own_handler(std::string_view win_name) {
  auto it = registry().find(win_name);
  return it == registry().end() ? EventHandler{} : it->second;
}
