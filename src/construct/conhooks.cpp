/*
 * Keeps the one shared set of hooks; each call tests its hook first, because calling an empty
 * std::function throws.
 */
#include "construct/conhooks.h"

ConstructHooks& construct_hooks() {
  static ConstructHooks hooks;
  return hooks;
}

void call_pruefe_kschritt(const std::optional<StepObject>& step) {
  if (auto& h = construct_hooks().pruefe_kschritt) h(step);
}

void call_pruefe_makro() {
  if (auto& h = construct_hooks().pruefe_makro) h();
}

void call_graph_toTop() {
  if (auto& h = construct_hooks().graph_toTop) h();
}
