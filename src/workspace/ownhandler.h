// The own event handlers of the windows that a picking dialogue borrows (the
// program replay, the region selection), by window name (kernel/winnames.h):
// the drawing, task-figure, proof, sequence and givens windows. Each window's
// module registers its handler when it starts; a dialogue gives a window back
// its own handler from here on every way out.
#pragma once

#include <string>
#include <string_view>

#include "platform/events.h"

void register_own_handler(const std::string& win_name, EventHandler handler);
// The registered handler; an empty function when none is registered.
EventHandler own_handler(std::string_view win_name);
