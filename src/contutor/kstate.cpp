/*
 * Thin access to the help section of the shared conhelp facts: the help in progress, dead ends,
 * and signals that one call leaves for a later one. The consume functions read and clear in one
 * step, so a signal acts once.
 */
#include "contutor/kstate.h"

#include "common/facts.h"
#include "contutor/tables.h"

namespace contutor {

// ---- the help section ------------------------------------------------------------

void assertkhelp(int level, const std::vector<Term>& items) {
  auto& t = contutor::conhelp_facts().khelp;
  // Cleared first, so at most one help is in progress and current_khelp finds the latest.
  t.clear();
  t.add_front({level, items});
}

std::optional<HelpInProgress> current_khelp() {
  const auto* f = contutor::conhelp_facts().khelp.get();
  if (!f) return std::nullopt;
  return HelpInProgress{f->level, f->points};
}

void remove_khelp() { contutor::conhelp_facts().khelp.clear(); }

void set_last_help() { contutor::conhelp_facts().last_help.raise(); }

void add_deadend(const Term& norm) { contutor::conhelp_facts().deadend.add({norm}); }

bool any_deadend() { return contutor::conhelp_facts().deadend.on(); }

bool deadend_pair(const Term& a, const Term& b) {
  return contutor::conhelp_facts().deadend.any([&](const fact::deadend& d) {
    // A norm matches with its two points in either order; its third argument is ignored.
    return d.t.is(at::norm, 3) && ((d.t[0] == a && d.t[1] == b) || (d.t[0] == b && d.t[1] == a));
  });
}

void remove_deadends() { contutor::conhelp_facts().deadend.clear(); }

void set_stop_pruefe() { contutor::conhelp_facts().stop_pruefe.raise(); }

bool consume_stop_pruefe() { return contutor::conhelp_facts().stop_pruefe.consume(); }

void set_help_pick(const std::string& name) { contutor::conhelp_facts().help_pick.set({name}); }

std::optional<std::string> consume_help_pick() {
  auto& t = contutor::conhelp_facts().help_pick;
  const auto* f = t.get();
  if (!f) return std::nullopt;
  // Copied before the clear, since f points into the table being emptied.
  std::string name = f->name;
  t.clear();
  return name;
}

void clear_conhelp_facts() { contutor::conhelp_facts().clear(); }

}  // namespace contutor
