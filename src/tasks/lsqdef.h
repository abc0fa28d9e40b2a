// Task frames and level assignment: the frames of the task files of a folder,
// and the placing of each task into the levels of a learning sequence whose
// operations it needs, ordered by the task's two counts, with the totals.
#pragma once

#include <string>
#include <vector>

namespace tasks {

// The frame of one task file: its task name (upper-case base name), the
// operations or rules it needs and its two counts.
struct TaskFrame {
  std::string task;
  std::vector<std::string> ops;
  int i1 = 0, i2 = 0;
  bool operator==(const TaskFrame&) const = default;
};
// The frames read last, in the order of the file names.
std::vector<TaskFrame>& taskframes();

// Reads the frames of every task file of the current task type in the current
// folder (names sorted); a file without a frame of kind "aufg" gets message
// 5122, one that cannot be read message 6182, and both are skipped. Each file is
// read into a section of its own: the figure in memory stays as it is.
void gen_taskframe();
// Recomputes the tasks of every level of the learning-sequence section and the
// totals (bewsum) from the frames; fails, changing nothing, without a current
// sequence file.
bool genlsq();

}  // namespace tasks

namespace tasks {

// Menu command: define a learning sequence over the task files of a folder.
// The teacher chooses the sequence file and then the way of choosing the
// levels' operations: proposed from what the tasks need, or picked by hand.
// The levels are then filled with the tasks, saved and opened. Asks first when
// the construction holds unsaved work, since reading the tasks clears it.
bool def_lsq();
// The two ways of choosing the levels into the emptied learning-sequence
// section; false when the teacher cancels or the way cannot run.
bool def_auto_lsq(const std::string& file);
bool def_self_lsq(const std::string& file);

// Menu command: choose a sequence file and update it from the task files now
// in its folder; its levels and switched-off tasks stay.
bool actualize_lsq();
// The update step: frames, levels, totals, save to FILE, the report of the
// tasks no level uses, and the sequence opened anew. Asks first when the
// construction holds unsaved work, since reading the frames clears it.
bool actualize(const std::string& file);
// The lines of the report of the tasks no level uses: the task, two blanks,
// the text of "because", ": " and the operations that keep it out.
std::vector<std::string> not_used_lines();

}  // namespace tasks
