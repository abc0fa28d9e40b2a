/*
 * Keeps two program-wide tables: one maps a window name to that window's own event handler, the
 * other maps a dialogue's plain handler function to a callback reporting which run holds a window.
 * Registering under a key already present replaces its entry, while a lookup that finds nothing
 * returns an empty result and adds no entry.
 */
#include "workspace/ownhandler.h"

#include <map>

namespace {
std::map<std::string, EventHandler, std::less<>>& registry() {
  static std::map<std::string, EventHandler, std::less<>> r;
  return r;
}

using DialogueHandler = bool (*)(Win, const Event&);
std::map<DialogueHandler, DialogueRun>& dialogues() {
  static std::map<DialogueHandler, DialogueRun> d;
  return d;
}
}  // namespace

void register_own_handler(const std::string& win_name, EventHandler handler) { registry()[win_name] = std::move(handler); }

EventHandler own_handler(std::string_view win_name) {
  auto it = registry().find(win_name);
  return it == registry().end() ? EventHandler{} : it->second;
}

void register_dialogue(bool (*handler)(Win, const Event&), DialogueRun run) { dialogues()[handler] = std::move(run); }

std::optional<std::uint64_t> dialogue_run(const EventHandler& h, Win w) {
  // target gives a pointer only if H wraps exactly this function pointer type; a lambda or an
  // empty function yields null and so no run.
  auto* fp = h.target<DialogueHandler>();
  if (!fp) return std::nullopt;
  auto it = dialogues().find(*fp);
  if (it == dialogues().end() || !it->second) return std::nullopt;
  return it->second(w);
}

EventHandler running_dialogue(Win w) {
  for (const auto& [handler, run] : dialogues())
    if (run && run(w) != 0) return handler;
  return {};
}
