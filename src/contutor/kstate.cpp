#include "contutor/kstate.h"

#include "common/facts.h"

namespace contutor {

// ---- the help section ------------------------------------------------------------

void assertkhelp(int level, const std::vector<Term>& items) {
  auto& t = facts().conhelp.khelp;
  t.clear();
  t.add_front({level, items});
}

std::optional<HelpInProgress> current_khelp() {
  const auto* f = facts().conhelp.khelp.get();
  if (!f) return std::nullopt;
  return HelpInProgress{f->level, f->points};
}

void remove_khelp() { facts().conhelp.khelp.clear(); }

void set_last_help() { facts().conhelp.last_help.raise(); }

void add_deadend(const Term& norm) { facts().conhelp.deadend.add({norm}); }

bool any_deadend() { return facts().conhelp.deadend.on(); }

bool deadend_pair(const Term& a, const Term& b) {
  return facts().conhelp.deadend.any([&](const fact::deadend& d) {
    return d.t.is(at::norm, 3) && ((d.t[0] == a && d.t[1] == b) || (d.t[0] == b && d.t[1] == a));
  });
}

void remove_deadends() { facts().conhelp.deadend.clear(); }

void set_stop_pruefe() { facts().conhelp.stop_pruefe.raise(); }

bool consume_stop_pruefe() { return facts().conhelp.stop_pruefe.consume(); }

void clear_conhelp_facts() { facts().conhelp.clear(); }

}  // namespace contutor
