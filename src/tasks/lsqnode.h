// The commands on a node of the sequence window: loading its task with
// exactly the operations or rules of its level admitted, switching a task off
// and on, and deleting it from the sequence and its folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tasks {

// The new operations of levels 1 to LEVEL in level order; none when a level
// between has no fact.
std::optional<std::vector<std::string>> verkette(int level);
// "<lu>:2 POS:3": the task's level and 1-based place in it.
std::optional<std::string> lsqpos(int level, const std::string& task);
// Loads TASK of LEVEL: the task file is found in the current sequence's
// folder first, then in the folders of the other recorded sequences. A
// missing file gets message 5120, a damaged one its message; both leave the
// current task as it was. A name that is not plain is refused (6180).
bool action_load(int level, const std::string& task);
// Switches TASK off / on in the sequence and saves it; false when it
// already is.
bool deactivate_task(const std::string& task);
bool reactivate_task(const std::string& task);
// Asks, removes TASK from the first level that lists it, saves the sequence
// and deletes the task file from the sequence's folder.
bool delete_task(const std::string& task);

}  // namespace tasks
