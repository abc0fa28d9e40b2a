// The construction tutor's own state between its commands: what the step
// judgement and the construction help learn in one event and need in the
// next. The expert's state, which the tutor reads too, is in
// conexpert/expert_state.h.
//
// - The help section (in memory only): khelp(Level, Items), the help in
//   progress for the current step (at most one); last_help; deadend(Norm),
//   a first step after which no sought point had a method; stop_pruefe, the
//   help's own first step that the judgement skips. Cleared by every judged
//   step and by showing a construction task.
//
// The section tables themselves are declared with the shared fact sections
// (common/facts.h); these are the operations with the meaning each reader
// relies on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/term.h"

namespace contutor {

// ---- the help section ------------------------------------------------------------
// Removes every khelp fact, then stores khelp(LEVEL, ITEMS) in front.
void assertkhelp(int level, const std::vector<Term>& items);
// The help in progress, if any.
struct HelpInProgress {
  int level = 0;
  std::vector<Term> items;
};
std::optional<HelpInProgress> current_khelp();
void remove_khelp();
// Sets last_help (an old one is removed first).
void set_last_help();
// Appends deadend(NORM).
void add_deadend(const Term& norm);
bool any_deadend();
// A deadend(norm(A, B, _)) or deadend(norm(B, A, _)) exists.
bool deadend_pair(const Term& a, const Term& b);
void remove_deadends();
// Marks the next construction step as the help's own; one flag remains
// however often it is set.
void set_stop_pruefe();
// Removes the mark; true when it was set.
bool consume_stop_pruefe();
// Marks the point NAME, which the help's picking dialogue places next, as the
// help's own step; a mark set before is replaced.
void set_help_pick(const std::string& name);
// Removes the mark; the point it named, if one was marked.
std::optional<std::string> consume_help_pick();
// Empties the whole help section.
void clear_conhelp_facts();

}  // namespace contutor
