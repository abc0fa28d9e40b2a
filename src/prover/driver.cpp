#include "prover/driver.h"

#include <string>
#include <vector>

#include "common/facts.h"
#include "common/numtext.h"
#include "kernel/message.h"
#include "platform/dialog.h"
#include "platform/runinput.h"
#include "platform/window.h"
#include "prover/deduce.h"
#include "prover/identity.h"
#include "prover/rulehelp.h"
#include "prover/vrules.h"
#include "prover/tables.h"

namespace prover {
namespace {

constexpr int kLastLevel = 20;

// A size goal equ(M, V): a magnitude M and the value V a line of M has.
bool size_goal(const Term& goal, Term& magnitude, Term& size) {
  return so::match_equ(goal, magnitude, size) && (magnitude.is(at::s, 2) || magnitude.is(at::w, 3));
}

// The goal test: once the goal is settled by a line of the table (not merely
// trivially true), that line moves to the end and states the goal as the
// caller wrote it; a size goal by a line of its magnitude with its value,
// which then states the magnitude.
bool goal_reached(const Term& goal) {
  if (goal == so::nil()) return false;
  Term magnitude, size;
  const bool sized = size_goal(goal, magnitude, size);
  if (!sized && !geloest(goal)) return false;
  auto& table = facts().picture.zeile;
  std::size_t found = table.size();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const fact::zeile& z = table[i];
    if (sized ? id(magnitude, z.statement) && same_size(z.value, size) : id(goal, z.statement)) {
      found = i;
      break;
    }
  }
  if (found == table.size()) return false;
  const fact::zeile line = table[found];
  auto moved = table.remove_first([&](const fact::zeile& z) {
    return sized ? z.statement == line.statement && z.value == line.value : z.statement == line.statement;
  });
  moved->statement = sized ? magnitude : goal;
  table.add(*moved);
  return true;
}

bool has_level(int level) {
  return facts().picture.zeile.any([&](const fact::zeile& z) { return z.level == level; });
}

// An Esc pressed since the last look raises the stop flag, which the next
// level tests.
void look_for_escape() {
  if (runinput::poll()) facts().session.escape.set({});
}

// The rule pass of one level: true when the goal was reached.
bool rule_pass(const Term& goal, int level, const std::vector<std::string>& rules) {
  std::size_t tested_size = static_cast<std::size_t>(-1);
  for (const std::string& rule : rules) {
    kurzanweisung("Level:" + int_to_text(level + 1) + "  Rule:" + rule);
    look_for_escape();
    bool reached = regel(rule, level, [&] {
      look_for_escape();
      // Only a new line can settle the goal.
      std::size_t size = facts().picture.zeile.size();
      if (size == tested_size) return false;
      tested_size = size;
      return goal_reached(goal);
    });
    if (reached) return true;
  }
  return false;
}

// Input is held back while the rules run; the boxes at the end take it again.
class InputWatch {
 public:
  InputWatch() { runinput::begin(); }
  ~InputWatch() { stop(); }
  void stop() {
    if (on_) runinput::end();
    on_ = false;
  }

 private:
  bool on_ = true;
};

}  // namespace

Ending v_expert(const Term& goal, int max_depth) {
  const fact::bew_regeln* admitted = prover::prfrules_facts().bew_regeln.get();
  if (!admitted) return Ending::failed;
  const std::vector<std::string> rules = admitted->rules;
  const bool no_goal = goal == so::nil();
  InputWatch watch;
  for (int level = 0; level <= kLastLevel; ++level) {
    vpi_Sleep(0);
    if (facts().session.escape.consume()) {
      facts().session.task_changed.raise();
      watch.stop();
      nachricht(6108, 0, "hint", {});
      return Ending::escape;
    }
    if (no_goal && level == max_depth) return Ending::depth;
    if (level == max_depth) {
      watch.stop();
      dlg_Note(kDepthNote);
      return Ending::depth;
    }
    if (no_goal && !has_level(level)) return Ending::no_lines;
    if (has_level(level) && rule_pass(goal, level, rules)) return Ending::goal;
  }
  return Ending::failed;
}

}  // namespace prover
