// What the construction expert shows of a developed plan: its listing, the
// task frame it gives the construction task, and the plan dialog in which the
// user runs the plan, asks for the next one or stops.
//
// A developed plan is the list of objects that carries out one plan, in
// construction order (each object after the objects it names), every value
// still empty (nil): the free points and the unit step of a plan that begins
// with one, the auxiliary lines, rays and circles under generated names, and
// the sought points with their constructions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "common/term.h"
#include "conexpert/kexpert.h"
#include "platform/window.h"

namespace contutor {

using Developed = std::vector<fact::obj>;  // as the planner develops a plan

// ---- Listing ----------------------------------------------------------------------
// One line per object: the unit step as the display text of its definition
// alone, every other object as its name, " = " and the display text of its
// definition; the task's numbers in them are written as their values, as the
// plan runs. None when an object already has a value.
std::optional<std::vector<std::string>> plan_slist(const Developed& plan);

// ---- Task frame ------------------------------------------------------------------
// The measurement a step needs besides its own operation: "w" for a ray turned
// by a measured angle (the angle, its negation, or twice or half of it), "l"
// for a circle whose radius is a segment length; none for every other term.
std::optional<std::string> measurement(const Term& def);

struct PlanOps {
  std::vector<std::string> ops;  // one or two operation words per object, in plan order
  Chain chains;                  // the rules recorded for the plan's steps, joined, repeats kept
  int degrees = 0;               // 2 per free point, 1 per point on an object
};
// The operations of a plan, the rules behind its steps (the first non-empty
// chain recorded for a step's very definition among the locus facts) and its
// free choices; none when an object has no category.
std::optional<PlanOps> plan_oplist(const Developed& plan);
// OPS without a leading "punkt", "punkt", "norm": the two free points and the
// unit step of a plan's first step are no operations the task asks for.
std::vector<std::string> ifnorm(std::vector<std::string> ops);
// The construction word of each operation; none when one has no word.
std::optional<std::vector<std::string>> transf_ops(const std::vector<std::string>& ops);
// The rules the user switched off; empty when none are.
std::vector<std::string> find_deactiv_rules();

// Replaces the task frame by the frame of PLAN and shows the plan's
// operations and the task's total count in the help line (instruction 2212).
// A plan without free choices, with an object that has no category, or with
// an operation that has no construction word gives no frame: a beep, and the
// help line and the frame stay as they were. False then; true with a frame.
bool settaskframe(const Developed& plan);

// ---- Plan dialog ---------------------------------------------------------------
// The dialog's height in dialog units for N lines: 8 per line and 24 up to
// twelve lines, 104 beyond (the list scrolls).
int get_depth(int n);

// The modal plan dialog over PARENT, TITLE in its title bar, HEIGHT dialog
// units high and 80 wide, its list filled from the planner's fact
// planboxlist. Its buttons "run" (the default), "cancel" and "more", the
// close box and Esc replace that fact by the answer ("run", "more", "esc");
// returns when the dialog has gone.
void dlg_planbox_create(Win parent, const std::string& title, int height);

// How the plan dialog ended for the demonstration.
enum class PlanAnswer {
  done,  // "run" replayed the plan in the drawing window, or the user cancelled
  next,  // the user asked for the next plan ("more"), or gave no answer
  end,   // the demonstration cannot go on: the drawing window is closed, the
         // drawing context could not change, or the replay failed
};
// Shows PLAN with its LINES in the plan dialog, titled with its degrees of
// freedom, and acts on the answer: "run" stores the plan as the drawing
// window's construction and replays it there, "more" repaints the task window,
// "cancel" clears the help line.
PlanAnswer demoplan(const std::string& degrees, const Developed& plan, const std::vector<std::string>& lines);

// ---- The user's drawing while a plan is demonstrated ----------------------------
// The demonstration empties the drawing window; the construction it held (its
// objects, current files, title and whether it holds unsaved work) waits
// meanwhile. park_drawing takes the loaded drawing context's construction;
// give_back_drawing loads the drawing context with it again (nothing without a
// parked drawing), then makes LOADED_AFTER the drawing context; false when the
// drawing context could not be loaded (the drawing stays parked).
void park_drawing();
bool give_back_drawing(const std::string& loaded_after);
// Before a plan replaces the drawing: the parked drawing is given back, the
// drawing context loaded, and a drawing that holds unsaved work is offered for
// saving (question 1063). False when the user chose to save and no save
// happened, or the drawing could not be given back: the plan is not run then.
bool may_replace_drawing();

// Whether the drawing window is open; when it is not, a note tells the user
// that the demonstration needs it.
bool drawing_window_needed();

// Switches the drawing context from FROM to TO; false when TO is not the
// current context afterwards (its construction could not be parked).
bool switch_context(const std::string& from, const std::string& to);

}  // namespace contutor
