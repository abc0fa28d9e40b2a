// The construction demonstration of the expert mode: the expert plans the
// construction of the task figure's points, shows each plan in the plan
// dialog with its degrees of freedom and its task frame, and runs the plan the
// user chooses in the drawing window.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/term.h"
#include "conexpert/kplanshow.h"

namespace contutor {

// What the demonstration asks of the plan search, started for the task
// figure's points: the next plan (none when the search has no further plan),
// the development of a plan into its objects (none when a step has no form
// the development knows), and the end of a development's name counter.
struct Planner {
  std::function<std::optional<std::vector<Term>>()> next_plan;
  std::function<std::optional<Developed>(const std::vector<Term>& plan)> develop;
};
using PlannerFor = std::function<Planner(const std::vector<Term>& sought)>;

// The demonstration with the plan search that START gives for the sought
// points: empties the drawing window and keeps the task figure loaded, builds
// the figure's configuration and shows plan after plan until the user runs
// one or cancels, or message 2330 says that no (further) plan exists. Ends at
// once, with a note, while the drawing window is closed, and before it deletes
// anything when the drawing context cannot change. The drawing window's
// construction waits meanwhile and comes back at every end but a plan run,
// which asks about it first when it holds unsaved work; a task that was
// unchanged before is unchanged after.
bool demonstrate(const PlannerFor& start);

// The menu command: the demonstration with the expert's own plan search.
bool constr_Demo();

// Installs the construction tutor's commands in the shell.
void contutor_install();

}  // namespace contutor
