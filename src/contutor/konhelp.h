// The construction help: F1 on a construction task in the construction-tutor
// mode (or the "?" of one of its hint boxes) gives, for one step that the
// expert proposes, a hint, then a more specific hint, then makes the step.
//
// The help's level for the next request is kept in khelp (kstate.h); every
// level leaves a k_student record ("h1", "h2", "h3") for the student record.
// Objects the help builds itself are stored, drawn and listed directly and
// never reach the step judgement; the unit step, which the student completes
// in the construction input's picking dialogue, is marked with stop_pruefe,
// and a free point or a point on an object that the student places in that
// dialogue is marked with help_pick, so that the judgement skips them (a free
// point placed where the task figure cannot meet its givens is placed anew).
//
// The help has its own view of the construction state: with no step object,
// every drawn point counts as present (the judgement's operations of the same
// names in kontutor.h work around the step just made).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/term.h"

namespace contutor::konhelp {

// ---- The construction state ------------------------------------------------------
// The task's points (punkt2 order) that are not drawn, and the drawn points
// n(Name) in object order.
struct KZustand {
  std::vector<Term> sought, present;
};
KZustand get_kzustand();
// The sought points, in punkt2 order.
std::vector<Term> gsp();
// POINT is n(Name) and an object Name has a point value.
bool ggp(const Term& point);
// The drawn points, n(Name) for each object with a point value, in table order.
std::vector<Term> ggp();

// ---- Output of a step made by the help ----------------------------------------------
// Stores the object NAME with the definition DEF and its value, draws it,
// stores its program step TEXT and adds the line to the program window.
// False, storing nothing, when DEF cannot be evaluated.
bool ist3(const std::string& text, const std::string& name, const Term& def);
// The name of the first object whose definition is DEF term for term; else a
// new object under a new lower-case name, with a record for a transferred
// length (kr(M, l(A, B))) or angle (hg(h(..), w(..)) and its negative) first.
std::optional<std::string> ausgobj(const Term& def);
// The start point of a ray h(A, B) or hg(h(A, B), W); none for any other term.
std::optional<Term> halbger(const Term& ray);

// ---- The help's own step --------------------------------------------------------------
// Starts the construction input's picking dialogue for a new object NAME with
// the definition DEF (a free point, a point on a locus, a unit step) and
// returns at once; the dialogue goes on in later events.
bool start_picking(const std::string& name, const Term& def);
// Performs STEP (a unit step norm(..), a point step equ(n(P), C) with C a
// free point, a point on a locus, a midpoint, a reflection or a point on a
// ray, or a bare locus) and records it with "h3". False when STEP is of none
// of these forms or cannot be made.
bool exeschr(const Term& step);

// ---- Hints ---------------------------------------------------------------------------
// The help at LEVEL for the point step (or, at the last level, the bare
// locus) M: a hint, a specific hint, or the last help that makes the step.
bool khilfe(int level, const Term& m);
// The help at LEVEL (1 or 2) for the candidate unit steps U: a hint, or the
// choice of one, which is then started.
bool khilfe_b(int level, const std::vector<Term>& u);
// Which of the loci L1, L2 is drawn (L1 first) and the other one.
struct GivenLocus {
  Term given, other;
};
std::optional<GivenLocus> einort_geg(const Term& l1, const Term& l2);

// ---- Method tests and the goal-point choice ----------------------------------------------
// The unit steps for pairs of SOUGHT points (in sub-list order, dead ends left
// out) that keep DEGREES within LIMIT.
std::vector<Term> ist_meth1(const std::vector<Term>& sought, int limit, int degrees);
// The unit steps the help offers before the unit, of ist_meth1 over POINTS:
// those on every DRAWN point when there are any, else all of them. The plain
// walk of the loci takes the whole list and filters it.
std::vector<Term> unit_offer(const std::vector<Term>& points, const std::vector<Term>& drawn, int limit);
// The point steps for the SOUGHT points from the PRESENT ones that keep
// DEGREES within LIMIT, one per point at most.
std::vector<Term> ist_meth2(const std::vector<Term>& sought, const std::vector<Term>& present, int limit,
                            int degrees);
// A dead end when there is no method but a unit step; the first hint for a
// single method; else the student's choice of the goal point and its hint.
bool punktwahl(const std::vector<Term>& methods);
// The points of the point steps; none at an element that is no equ term.
std::optional<std::vector<Term>> terml_punkte(const std::vector<Term>& steps);

// ---- The help command ------------------------------------------------------------------
// The most drawn points for which the help still looks for a step: on a
// figure with more, one request would take too long.
inline constexpr std::size_t kMaxKnownPoints = 300;
// One help request: the note that nothing is left or that the figure has too
// many drawn points for the help, the next level of the help in progress, the
// help for the unit step, or for a goal point.
bool k_hilfe();
// k_hilfe as a command that an Esc pressed before it abandons: false then.
bool k_hilfe_command();

// Puts the help behind F1 of the construction-tutor mode.
void install();

}  // namespace contutor::konhelp
