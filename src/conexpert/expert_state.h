// The construction expert's state between its commands: what its loci,
// method choice and planner learn in one command and need in the next. The
// construction tutor uses it too.
//
// - The loci section (in memory only): locus(Point, Locus), a locus
//   established for a sought point, and ort_kompl(Construction, Rules), a
//   construction the expert proposed with the proof rules behind it. Facts
//   accumulate while one task is worked on; a construction task shown and the
//   demonstration clear the section, and the plan search removes the locus
//   facts each time it completes a plan.
// - taskdegree(D) of the construction section: the highest degrees of freedom
//   a construction of the task may reach. Saved and loaded with the
//   construction; stored as the task figure's degrees (100 without a task
//   figure) by the judgement, the help and the planner when none exists;
//   lowered by each plan the planner accepts.
// - The escape flag: an Esc pressed before or during a command that asks the
//   expert abandons that command at the expert's next method choice
//   (Abandoned, caught at the command's top with run_abandonable).
//
// The section tables themselves are declared with the shared fact sections
// (common/facts.h); these are the operations with the meaning each reader
// relies on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/term.h"

namespace contutor {

// ---- the loci section ----------------------------------------------------------
// Appends locus(POINT, LOCUS).
void add_locus(const Term& point, const Term& locus);
// locus(POINT, LOCUS) exists, both compared term for term.
bool has_locus(const Term& point, const Term& locus);
// A locus fact whose locus equals LOCUS term for term exists (any point).
bool locus_recorded(const Term& locus);
// Removes every locus fact; the ort_kompl facts stay.
void remove_loci();
// Appends ort_kompl(CONSTRUCTION, RULES), unless an equal fact is held: every
// reader takes the first fact that fits.
void add_ort_kompl(const Term& construction, const std::vector<std::string>& rules);
// Tests: add_ort_kompl records a fact equal to one held before it again.
void set_keep_repeated_proposals(bool on);
// The rules of the first ort_kompl fact whose construction equals
// CONSTRUCTION term for term; none when there is none.
std::optional<std::vector<std::string>> ort_kompl_rules(const Term& construction);
// Empties the whole loci section.
void clear_locus_facts();

// ---- the degree limit ---------------------------------------------------------
// The taskdegree value; none without a fact.
std::optional<int> taskdegree();
// The degrees of freedom of the task figure, that of the task-figure window
// (loaded or parked), less the one that the student's unit fixes when the
// figure has no unit of its own: 3 for two free points and points built
// from them. None without a task figure.
std::optional<int> task_degrees();
// The definition of the object NAME in that task figure; none without the
// figure or such an object.
std::optional<Term> task_figure_definition(const std::string& name);
// The definitions of the lines, rays and circles of that task figure, in its
// order, each with the named lines and circles in it written out as their
// definitions; empty without a task figure.
std::vector<Term> task_figure_loci();
// The taskdegree value, after storing the task's degrees (100 without a task
// figure) when no fact exists.
int ensure_taskdegree();
// The value of the task figure's number NAME (loaded or parked); none
// without a task figure or without such a number. The student cannot draw
// the task's numbers under their names: where a given names one, its value
// stands for it.
std::optional<double> task_number(const std::string& name);
// DEGREES within the limit: the limit becomes DEGREES (true); above it, or
// without a limit, nothing changes (false).
bool minimize(int degrees);

// ---- Esc -----------------------------------------------------------------------
// Thrown by the expert's method choice when it finds the escape flag: the
// whole command that asked the expert is abandoned, nothing done before is
// undone.
struct Abandoned {};
// Ends the command when the escape flag is set: removes the flag and throws
// Abandoned. Returns normally otherwise.
void abandon_on_escape();
// Runs COMMAND; true when it ran to its end, false when it was abandoned:
// then, with the command's search ended, the note that the solution was
// abandoned is shown and the help line cleared.
bool run_abandonable(const std::function<void()>& command);

}  // namespace contutor
