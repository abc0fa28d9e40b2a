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

// The help compiler's run: its process number while it runs, 0 when none
// runs. Only its end finishes a pending help compilation (hlp_file): the
// compiled help file is moved to its target and shown, or the note that the
// compilation failed is shown with the first lines of the compiler's report.
void set_compiler_process(long process);
long compiler_process();
// The help compile of this program folder, held against every other copy of
// the program from the help project's writing until the compiled file is
// copied (the compiler's end, or set_compiler_process(0)): false, holding
// nothing, when another copy's compile holds it.
bool lock_help_compile();
// Lets it go where no compiler was started.
void unlock_help_compile();

}  // namespace shell
