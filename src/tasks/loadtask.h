// The commands on whole tasks: a new task, loading a task file, saving it (to
// its file or under a new name), and showing a task that was just read.
//
// A task is the construction section together with its task facts (aufg,
// taskfr, taskdegree, taskframe, zeile, rel); the kind is the extension of its
// file: ".KON" a construction task, ".BEW" a proof task.
#pragma once

#include <string>
#include <vector>

#include "common/facts.h"
#include "common/term.h"

namespace tasks {

// Clears the construction, the task, the student's steps on it, the sequence
// task it was and the windows of a task; always succeeds (only a failing
// rebuild of the program window can fail it).
bool newtask();
// The command of the button and menu: asks first about the student's attempt
// and the teacher's changed task (may_leave_task: the expert's changed task
// figure is saved as the task), then about each other construction with steps
// that were not saved (saved as a picture), then newtask.
bool newtask_cmd();
// The questions of newtask_cmd before the program ends, the answers about
// the attempt not yet carried out (settle_asked_attempt): in the full mode
// only may_leave_task, its picture being asked about as a new picture asks.
// False: the user stays.
bool ask_as_new_task();
// Chooses a task file and shows it. The file is read whole before anything of
// the current task changes; a file that cannot be read leaves it as it was.
bool loadtask();
// Whether the task section READ from FILE, of kind EXT, can be given: it
// holds a task (a proof task with its one goal), and a construction task the
// deduction lines that the construction tutor judges by. A file that lacks
// either is refused with a box that names it.
bool task_complete(const PictureFacts& read, const std::string& ext, const std::string& file);
// Saves the task to its file after asking (choice 1008), else savetask_as.
bool savetask();
// Saves the task under a name chosen in the save dialog.
bool savetask_as();
// Shows the task just read into the construction section. A stored relation
// that the task's figure refutes, or has no measure of, leaves the relation
// table; the next deduction rebuilds it.
bool plottask(const std::string& ext);
// Notes each relation that the last plottask dropped (message 6370 for one
// the figure refutes, 6371 for one it cannot measure), once,
// after the task is shown: a box while the windows are set up would run
// their handlers in the middle.
void note_dropped_relations();

bool settitle(const std::string& file_name, const std::string& ext);
// Lists each relation as a given. The list is taken by value: the note of a
// relation of unknown form runs other handlers, which may clear the task.
void printgivens(std::vector<Term> relations);
// The same with the notes about relations of unknown form held back in HELD.
void printgivens(std::vector<Term> relations, std::vector<std::string>& held);
// May a task of kind EXT be loaded in the current mode? Otherwise message 3012.
bool admitted(const std::string& ext);
// Prepares the construction section for saving a task of kind EXT; fails
// (after message 3010 for an incomplete task) and then leaves it whole.
bool save_input(const std::string& ext);
struct SaveType {
  std::string default_name;
  std::vector<std::string> types;  // description and pattern
};
SaveType get_type();

// Upper case of the ASCII letters: task names, extensions and shown file names.
std::string upper(std::string s);
// The upper-case extension of FILE with its point (".KON"), empty without one.
std::string task_ext(const std::string& file);

}  // namespace tasks
