// The check of a relation before it becomes a given of the task in the
// task-figure window: a relation of a form that a task can hold, on points of
// the figure, with a value of the right kind, and true on the figure.
#pragma once

#include <string>

#include "common/term.h"

namespace tasks {

// Whether RELATION may become a given of the task whose figure is the current
// drawing context. A relation that may not is refused with a box that says
// why, TEXT naming it there.
bool given_admissible(const Term& relation, const std::string& text);

}  // namespace tasks
