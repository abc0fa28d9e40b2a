// The command registry: every command that a menu entry, a button or a key of
// the program runs, keyed by its menu id. Each subsystem registers its own
// commands in its installer (the program's main calls every installer before
// the shell starts); the dispatcher (shell/dispatch.cpp, run_Mp) and the task
// window's buttons run them from here.
//
// Commands that no menu entry shows (the buttons' own commands) are registered
// under the id of their help topic: 3002 clears the construction, 3003 toggles
// the program window, 3004 the notebook, 3005 ends the tutored task, 3006 is
// the proof step, 3007 the rule demonstration of the construction tutor, 3009
// takes back the last step, 1041 replays the program, 1043 traces a locus and
// 2011 starts a new task.
//
// An id that nobody has registered has no command: running it fails.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "common/facts.h"

namespace shell {

// What a command does besides its run (flags, combined with |).
enum CommandFlags : unsigned {
  no_flags = 0,
  // After it succeeds, the current task counts as changed.
  marks_task_changed = 1,
  // It loads a file: an error that the file's own checks do not catch ends in
  // the note that the file cannot be loaded, and the command fails.
  reports_load_error = 2,
};

struct Command {
  std::function<bool()> run;
  unsigned flags = no_flags;
  // The help topic that the help mode shows for the command: its own id
  // unless it is registered with another (shell/helpsvc.cpp holds the topics).
  int help_id = 0;
};

// Registers RUN as the command of ID (a later registration of ID replaces it).
void add_command(int id, std::function<bool()> run, unsigned flags = no_flags, int help_id = 0);
// Registers for each (id, text) row the command that runs RUN with the text:
// one command of several menu entries that differ in what they work on.
void add_commands(std::initializer_list<std::pair<int, const char*>> rows,
                  const std::function<bool(const std::string&)>& run);
// Removes the command of ID.
void remove_command(int id);
// The command of ID, null when none is registered.
const Command* find_command(int id);
// Runs the command of ID as its flags say. False when ID has no command or the
// command fails.
bool run_command(int id);
// Forgets an Esc pressed while nothing ran: an Esc counts only during the
// run it was pressed in, so every command that the user starts (a menu entry,
// a button, a key of the drawing window) begins without one.
void forget_stale_escape();
// Marks the current task changed (what marks_task_changed does after a
// command; the construction steps and the task's own editors call it too).
void set_task_changed();

// Registers CLEAR to run as the mode is reset (resetTarvek), after the shared
// tables are cleared and before the learning sequence ends: each layer clears
// its own tables of the mode there. A function registered again is kept once.
void on_mode_reset(void (*clear)());
// Runs the registered resets in the order of their registration.
void run_mode_resets();

// ---- windows and mode starts ----
// The layer that owns a window registers how it is opened; a mode's start
// (shell/mode.cpp) opens its windows by name (kernel/winnames.h).
//
// Registers CREATE as the opening of the window NAME in the task window PARENT
// (a later registration of NAME replaces it).
void add_window(const std::string& name, std::function<bool(Win parent)> create);
// Opens the window NAME in PARENT. False when no layer has registered NAME or
// its opening fails.
bool open_window(const std::string& name, Win parent);

// Registers PART as a layer's part of the start of MODE, which runs right
// after the mode's button bar and menu, before its own steps (a later
// registration for MODE replaces it).
void on_mode_start(const std::string& mode, std::function<void()> part);
// Runs the part registered for MODE, when there is one.
void run_mode_start(const std::string& mode);

// Back to the shell's own commands only: the mode switches, the setup reset
// and the about box, the angle measurement of the edit menu (each subsystem's
// installer adds its own again). The windows and the parts of the mode starts
// are forgotten too.
void reset_commands();

}  // namespace shell
