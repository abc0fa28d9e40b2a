/*
 * Runs a question loop around a one-answer check: the last answer is stored as a session fact and
 * read back as the default of the next round.
 */
#include "kernel/parsedin.h"

#include "common/facts.h"
#include "kernel/hooks.h"
#include "kernel/message.h"
#include "kernel/tools.h"

namespace {

void set_old(std::string text) { facts().session.old.set(fact::old{std::move(text)}); }

}  // namespace

std::optional<Term> check(const std::string& answer) {
  const auto* o = facts().picture.obj.find([&](const fact::obj& f) { return f.name == answer; });
  // Only a known object whose value is no r term is refused here; a name without an object goes on
  // to the tokenizer and the parser.
  if (o && !o->val.is(at::r, 1)) {
    nachricht(1107, 0, "error", {so::n(answer)});
    return std::nullopt;
  }
  auto tokens = tokl(answer);
  if (!tokens) return std::nullopt;
  return call_parse(*tokens);
}

Term parsed_anfrage(int msg_nr, int help_nr, const std::vector<Term>& objects) {
  set_old("");
  for (;;) {
    const std::string def = facts().session.old.get()->text;
    AskFailure why{};
    auto answer = anfrage(msg_nr, "", help_nr, objects, def, &why);
    if (!answer) {
      if (why == AskFailure::missing) return so::n("esc");
      continue;  // the help is showing; ask again
    }
    set_old(*answer);
    if (auto term = check(*answer)) return *term;
  }
}
