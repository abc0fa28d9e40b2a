// What every way out that gives up the current task asks first (a new task,
// a load, a mode change, another working folder, the program's end): the
// tutored student's attempt, then the teacher's changed task.
#pragma once

namespace tasks {

// The task as it was last shown or saved: its givens, goal, deduction lines,
// frame, relation table and note. A task whose facts differ from them, or whose task
// figure holds unsaved steps, has changes that are not saved.
void mark_task_saved();
bool task_changed();
// The mode's task is gone: the next mode starts from an empty task.
void forget_saved_task();
// The teacher's task is the program's to ask about in the expert mode, and in
// the full mode while a task is loaded; never in the tutors.
bool teacher_task();
// A changed teacher's task asks question 6190: yes saves it as the task (a
// save that does not happen stops), no gives the changes up, cancel stops.
bool keep_changed_task();
// A rule demonstration ends first (the task back), then the attempt is asked
// about (ask_attempt), then the task. False: the user stays. The attempt's
// answer is carried out by settle_asked_attempt once the way out is certain.
bool may_leave_task();

}  // namespace tasks
