// The calls from the construction input up to the layers above it: the step
// judgement of the construction tutor, and the proof window, which the rule
// demonstration brings to the top.
//
// The owner of each service installs it at start-up; a hook nobody has
// installed does nothing.
#pragma once

#include <functional>
#include <optional>

#include "kernel/objtable.h"

struct ConstructHooks {
  // The construction tutor judges the step just made, whose object is STEP
  // (none: the construction has no object).
  std::function<void(const std::optional<StepObject>& step)> pruefe_kschritt;
  // Brings the proof window to the top.
  std::function<void()> graph_toTop;
};

ConstructHooks& construct_hooks();

void call_pruefe_kschritt(const std::optional<StepObject>& step);
void call_graph_toTop();
