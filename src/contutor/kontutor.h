// The construction tutor's judgement of a student's construction step.
//
// After every construction step the construction input calls
// pruefe_kschritt with the object the step made. In the construction-tutor
// mode, with a construction task loaded, it works out which of the task's
// points are still sought and which points are drawn, and judges the step
// against the task with the expert's knowledge: a numbered message, a record
// of the step for the student record, and a wrong step undone. A judged step
// ends the construction help in progress (the facts of conhelp_facts).
//
// A step whose operation has no rule name (a line through two points, a
// segment, a free line, ...) or one that the task does not admit is not
// judged: there is nothing to say about it, so the judgement fails without a
// message and the step stays. A sought point is the exception: built with an
// operation that the task does not admit (the start of a ray and the centre of
// a circle too, which have no rule name), or on an object (cut, point on it,
// point along it) of such an operation, it would stand unjudged in the
// solution, so it is removed with message 8037, which names the operation.
//
// The judgement has three levels, whose names differ by a few letters:
//   pruefe_kschritt  the step hook, called after any construction step with
//                    the object it made: is the step to be judged at all, and
//                    the construction's state around that object;
//   prkschr          the judgement of one step: the early verdicts, then the
//                    step's admitted rule;
//   pruefe_kschr     the verdict on the step's construction by its kind (unit
//                    step, measure, locus, midpoint, intersection, point ...).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/term.h"
#include "conexpert/kexpert.h"
#include "kernel/objtable.h"

// The construction help has its own operations of the same names for the
// construction state (get_kzustand and the like), which work without a step.
namespace contutor::kontutor {

// ---- The answer to a judged step ----------------------------------------------------
// Shows message NO of kind "n" with OBJECTS in a plain box (OK only), then
// appends the record k_student(KIND, [CODE], EXTRA). A step that is not right
// (CODE other than "r") is undone: a wrong unit step takes the whole
// construction with it, any other only the last program step.
void reaction(int no, const std::vector<Term>& objects, const std::string& code, const std::string& kind,
              const Chain& extra);
// While it lives, the step judged is known by KEY (its expanded definition,
// or the locus a point step is found on): a right answer to a step whose key
// was recorded right before in this attempt (made again after an undo, drawn
// again as a copy, the same measure again) shows its box and adds no second
// right record. A wrong answer is recorded however often it comes.
class RightOnce {
 public:
  explicit RightOnce(const Term& key);
  ~RightOnce();
  RightOnce(const RightOnce&) = delete;
  RightOnce& operator=(const RightOnce&) = delete;

 private:
  Term key_;
  const Term* outer_;
};
// Records k_student(KIND, ["r"], EXTRA), but not a second time for the step
// of the living RightOnce.
void record_right(const std::string& kind, const Chain& extra);

// ---- Loci of a step -------------------------------------------------------------------
// LOCUS (a line, ray or circle as the step defines it) is a locus of POINT:
// one that the expert has chosen for the point, a line through two points
// collinear with it, or one of the loci that the expert proposes for the
// point from the PRESENT points. In the last case the student hears of it
// here: message 8020 with the point and the locus, recorded as right under the
// locus's rule name.
bool istort(const Term& point, const Term& locus, const std::vector<Term>& present);
// The verdict on a drawn locus that passes no sought point: the magnitude that
// would make a locus of its kind pass through POINT (the distance from a
// circle's centre, the angle of a turned ray or an arc, the distance from a
// parallel's line) can be computed from the task.
struct LocusVerdict {
  int no = 0;
  Term object;  // what follows the locus in the message
  std::string code;
  Chain extra;  // the rules behind the magnitude
};
std::optional<LocusVerdict> f_ort(const std::vector<Term>& present, const Term& point, const Term& locus);
// A second locus of POINT that can be intersected with LOCUS.
std::optional<Term> exist_zweiterort(const Term& point, const Term& locus, const std::vector<Term>& present);

// ---- Classification of a step -----------------------------------------------------------
// The start point of a ray h(A, B) or of a ray turned about it, hg(h(A, B), W).
std::optional<Term> anfp(const Term& ray);
// The lowest level of the judgement, the verdict on the step's construction by
// its kind: judges the step that made OBJECT (n(Name)) with the definition
// EXPANDED and the admitted rule name RULE; SOUGHT are the task's points not
// drawn before the step (the step's own point among them), PRESENT the drawn
// points, DEGREES the construction's degrees of freedom after the step.
void pruefe_kschr(const Term& object, const Term& expanded, const std::string& rule, const std::vector<Term>& sought,
                  const std::vector<Term>& present, int degrees);

// ---- The judgement of the last step -------------------------------------------------------
// The task's points not yet drawn and the drawn points other than the step's
// object NAME; for a unit step every task point is sought and none present.
struct KZustand {
  std::vector<Term> sought, present;
};
KZustand get_kzustand(const std::string& name);
// The definition with the named objects of an intersection, of a point at a
// distance on a ray and of a point on an object replaced by their
// definitions, as deep as such definitions go. A definition that leads back
// to a name on its own way (a damaged file) keeps that name.
Term decterm(const Term& def);
Term bestterm(const Term& term);
// The middle level of the judgement, the judgement of one step: the early
// verdicts on the step (a unit step too late or on points the task does not
// have, a point the task does not seek), else its classification by
// pruefe_kschr; false when the step has no admitted rule name and is no
// sought point of an operation the task does not admit.
bool prkschr(const std::string& name, const Term& def, const std::vector<Term>& sought,
             const std::vector<Term>& present);
// The top level of the judgement, the step hook: run after every construction
// step with the object STEP it made (conhooks.h), it judges the step with
// prkschr. True when the step is not to be judged or has been judged; false
// when it could not be judged (no object, no admitted rule name).
bool pruefe_kschritt(const std::optional<StepObject>& step);
// The same for the step whose object is the construction's last one
// (last_object, kernel/objtable.h).
bool pruefe_kschritt();

// The judgement of a macro call, the construction's last program step: each
// point of the task that the call made is judged as a typed step with the
// definition the macro gave it, its other objects are not; a point that is
// not right takes the whole call with it. True when there is nothing to judge
// or the call has been judged.
bool pruefe_makro();

// Puts the judgement behind the construction input's step hook.
void install();

}  // namespace contutor::kontutor
