// The task window: the multiple-document frame of the program. Its handler
// takes the frame's commands and the buttons of the button bar, turns a
// command into its help while help mode is on, and passes every other command
// to the dispatcher.
#pragma once

#include "common/facts.h"
#include "platform/events.h"

namespace shell {

bool task_win_eh(Win win, const Event& e);

// In help mode: ends it and shows the help of HELP_ID; false when help mode is off.
bool callhelp(Win win, int help_id);

// The window registered as "task", 0 when there is none.
Win task_window();

}  // namespace shell
