// The sample proof tasks as the proof window deduces them: the task file's
// construction, its configuration, its givens as level-0 lines, the
// deduction to depth 20 with every rule, and the relation table recorded
// from the lines; and the statements of a goal's deduced proof. Shared by
// the expert's tests and its benchmark.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/factio.h"
#include "common/facts.h"
#include "kernel/winnames.h"
#include "platform/testhooks.h"
#include "platform/toolbar.h"
#include "platform/window.h"
#include "prooftutor/rexpert.h"
#include "prover/deduce.h"
#include "prover/konfig_build.h"
#include "prover/identity.h"
#include "prover/driver.h"
#include "prover/vrules.h"
#include "prooftutor/tables.h"
#include "prover/tables.h"

namespace samples {

inline const std::vector<std::string>& proof_tasks() {
  static const std::vector<std::string> names = {"ALTANG",  "ANGLEBIS", "BASEANG", "CIRCUMC",
                                                 "ISOMED",  "PERPBIS",  "PGRDIAG", "PGRSIDES"};
  return names;
}

// A task window with its help line, into which the expert writes each rule's name.
class TaskWindow {
 public:
  TaskWindow() {
    task = vpi_CreateTaskWin(wsf_titlebar | wsf_close, [](Win, const Event&) { return false; },
                             Term::atom(at::no_menu), winname::task, "TARVEK");
    facts().window.w_handle.add(fact::w_handle{winname::task, task});
    toolbar_create(tb_bottom, 0xC0C0C0, task, {tb_text(179, tb_static, 640, 0, 0, 10, 0, "")});
  }
  ~TaskWindow() {
    win_Destroy(task);
    facts().window.w_handle.clear();
  }
  TaskWindow(const TaskWindow&) = delete;
  TaskWindow& operator=(const TaskWindow&) = delete;
  std::string help_line() const { return test_ToolbarText(task, 179); }
  Win task = 0;
};

// The expert's rules, in the order of the prover's full list, those it lacks after them.
inline std::vector<std::string> expert_rules() {
  std::vector<std::string> out;
  for (const std::string& r : prover::full_rule_list())
    if (prooftutor::rexpert::has_sections(r)) out.push_back(r);
  for (const std::string& r : prooftutor::rexpert::rule_names())
    if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
  return out;
}

// The relation table as the proof window records it from the deduction table.
inline void record_relations() {
  auto& rel = facts().picture.rel;
  for (const fact::zeile& z : facts().picture.zeile) {
    rel.remove_all([&](const fact::rel& r) { return r.r == z.statement; });
    rel.add({z.statement});
  }
}

// Loads and deduces the task NAME; gives its goal (nil when it has none).
inline Term load(const std::string& name) {
  auto& f = facts();
  f.picture.clear();
  prover::configuration_facts().clear();
  proof::proofgraph_facts().clear();
  const auto file = std::filesystem::path(TARVEK_DATA) / "tasks" / (name + ".BEW");
  if (!consult_section(f.picture, file).ok() || !prover::konfig()) std::abort();
  const fact::aufg* task = f.picture.aufg.get();
  if (!task) std::abort();
  f.picture.zeile.clear();
  f.picture.rel.clear();
  for (const Term& g : task->givens) prover::assertgeg(g);
  prover::prfrules_facts().bew_regeln.set({prover::full_rule_list()});
  prover::v_expert(so::nil(), 20);
  record_relations();
  prover::prfrules_facts().bew_regeln.set({expert_rules()});
  return task->goals.empty() ? so::nil() : task->goals.front();
}

// The goal and every statement its deduction used, each once: the first line
// stating a statement gives the premises to follow.
inline std::vector<Term> proof_statements(const Term& goal) {
  std::vector<Term> out = {goal};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const fact::zeile* line =
        facts().picture.zeile.find([&](const fact::zeile& z) { return prover::id(z.statement, out[i]); });
    if (!line) continue;
    for (const Term& p : line->premises)
      if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  }
  return out;
}

}  // namespace samples
