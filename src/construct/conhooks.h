// The calls from the construction input up to the layers above it: the step
// judgement and the construction help of the construction tutor, the proof
// window, which the rule demonstration brings to the top, and the learning
// sequence's current level.
//
// The owner of each service installs it at start-up; a hook nobody has
// installed does nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "kernel/objtable.h"

struct ConstructHooks {
  // The construction tutor judges the step just made, whose object is STEP
  // (none: the construction has no object).
  std::function<void(const std::optional<StepObject>& step)> pruefe_kschritt;
  // The construction tutor judges the objects of the macro call just made,
  // the last program step.
  std::function<void()> pruefe_makro;
  // Brings the proof window to the top.
  std::function<void()> graph_toTop;
  // The proof window holds a graph. Not installed: no.
  std::function<bool()> proof_graph_shown;
  // The number of construction rules that the level of the learning
  // sequence's current task adds. Not installed: nothing.
  std::function<std::optional<std::size_t>()> level_new_rules;
  // A typed dialogue ended without its step, or another start took it over:
  // the construction help forgets the mark of its own unit step.
  std::function<void()> typed_step_abandoned;
};

ConstructHooks& construct_hooks();

void call_pruefe_kschritt(const std::optional<StepObject>& step);
void call_pruefe_makro();
void call_graph_toTop();
