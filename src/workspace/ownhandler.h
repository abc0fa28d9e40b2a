// The own event handlers of the windows that a picking dialogue borrows (the
// program replay, the region selection), by window name (kernel/winnames.h):
// the drawing, task-figure, proof, sequence and givens windows. Each window's
// module registers its handler when it starts; a dialogue gives a window back
// its own handler from here on every way out.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/events.h"

void register_own_handler(const std::string& win_name, EventHandler handler);
// The registered handler; an empty function when none is registered.
EventHandler own_handler(std::string_view win_name);

// A dialogue that takes windows over with its handler HANDLER tells through
// RUN the number of its run that holds window W now, 0 when none does; each
// run has a number of its own. Whoever keeps a window's handler aside while
// it borrows the window (the region selection) gives it back only to the run
// it took it from.
using DialogueRun = std::function<std::uint64_t(Win w)>;
void register_dialogue(bool (*handler)(Win, const Event&), DialogueRun run);
// The run holding W of the dialogue whose handler H is; none when H is no
// registered dialogue's handler.
std::optional<std::uint64_t> dialogue_run(const EventHandler& h, Win w);
// The handler of the registered dialogue whose run holds W now; an empty
// function when no run holds it.
EventHandler running_dialogue(Win w);
