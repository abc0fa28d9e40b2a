/*
 * Turns a menu or button id into an action. run_Mp records the id, then tries macros,
 * constructions and the registry by range; repeat_last sends the recorded id through it again, and
 * change_mode resets, stores the mode and starts it.
 */
#include "shell/dispatch.h"

#include "common/facts.h"
#include "shell/commands.h"
#include "shell/modemenus.h"
#include "shell/mode.h"
#include "shell/shellhooks.h"
#include "shell/text.h"

namespace shell {

namespace {

bool is_letter(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }

}  // namespace

// A word, a number or one other character: "  w12 x" gives "w12", "3.5a" gives "3.5" and "+b"
// gives "+".
std::optional<std::string> front_token(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i >= text.size()) return std::nullopt;
  unsigned char c = static_cast<unsigned char>(text[i]);
  std::size_t j = i + 1;
  if (is_letter(c)) {
    while (j < text.size() && (is_letter(static_cast<unsigned char>(text[j])) || std::isdigit(static_cast<unsigned char>(text[j])))) ++j;
  } else if (std::isdigit(c)) {
    while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) ++j;
  }
  return text.substr(i, j - i);
}

bool run_Mp(int id) {
  forget_stale_escape();
  // Recorded before the run, so a command that fails can be repeated too.
  if (id != 154) facts().session.last_op.set({id});

  // A macro that does not run falls through to the construction range, which contains 700 to 799.
  if (id >= 700 && id <= 799) {
    if (auto shown = get_menuitem(id))
      if (auto name = front_token(transl_back(*shown)))
        if (call(hooks().runMac, *name)) return true;
  }
  if (id >= 100 && id <= 999) {
    if (auto shown = get_menuitem(id)) {
      // The language rule leads from the shown text back to the construction word; without a rule
      // the shown text itself is tried.
      const auto* r = facts().language.rule.find([&](const fact::rule& f) { return f.a == "con" && f.d == *shown; });
      if (r) return call(hooks().runFig, r->b);
      if (call(hooks().runFig, *shown)) return true;
    }
    return false;
  }
  return run_command(id);
}

bool repeat_last() {
  const auto* l = facts().session.last_op.get();
  if (!l) return false;
  return run_Mp(l->id);
}

bool change_mode(const std::string& m) {
  if (!may_forget_construction()) return true;
  if (!resetTarvek()) return true;  // the tutorial editor stays open: so does the mode
  // startTarvek takes no argument, so the mode must be stored before it.
  facts().config.sys.set({m});
  return startTarvek();
}

}  // namespace shell
