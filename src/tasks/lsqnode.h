// The commands on a node of the sequence window: loading its task with
// exactly the operations or rules of its level admitted, switching a task off
// and on, and deleting it from the sequence and its folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/events.h"
#include "tasks/lsqwin.h"

namespace tasks {

// (X, Y) lies in the click area of node N: its box (node_box) and two pixels
// more beneath it, bounds included.
bool match(const LsqNode& n, int x, int y);
// A left click in the sequence window: on a level label, the operations
// admitted up to that level are shown in the rule-demonstration window; on a
// node, its task is loaded. False when the point is on neither.
bool sel_load(int x, int y);
// A command of the node menu (ids 3101 info, 3102 switch off, 3103 switch on,
// 3104 delete, 3105 help) on the node of the last right click; false for
// any other id, without such a node, or when the command fails.
bool runlsqmenu(Win w, int id);
// Shows the frame of TASK: the operations it needs and its points. The task
// file is read from the current folder; the construction is left as it is.
// False when the file is missing or has no frame.
bool lsq_info(const std::string& task);

// The new operations of the levels 1 to LEVEL that the sequence has, in level
// order (a level missing between brings none); none when LEVEL itself has no
// fact.
std::optional<std::vector<std::string>> verkette(int level);
// "<lu>:2 POS:3": the task's level and 1-based place in it.
std::optional<std::string> lsqpos(int level, const std::string& task);
// Loads TASK of LEVEL: the task file is found in the current sequence's
// folder first, then in the folders of the other recorded sequences. A
// missing file gets message 5120, a damaged one its message, one that holds
// no task of the current kind (empty, a bare picture, a frame alone) the note
// that names it, a name that several files bear in different letter case the
// note that names them; all leave the current task as it was. A name that is
// not plain is refused (6180). The current task is left only after
// may_leave_task.
bool action_load(int level, const std::string& task);
// Switches TASK off / on in the sequence and saves it; false when it
// already is. A sequence file that cannot be written keeps the sequence as
// it was, in memory too (after the note that says so), and gives false; so
// does one changed on disk since it was read, which is then read again.
bool deactivate_task(const std::string& task);
bool reactivate_task(const std::string& task);
// Asks, removes TASK from the first level that lists it, saves the sequence
// (as above) and deletes the task file from the sequence's folder. A task
// file that is not told apart from another by more than letter case is
// refused before the question.
bool delete_task(const std::string& task);

}  // namespace tasks
