// The side of the student's figure: a construction may turn the other way
// round than the task figure (D taken below AB where the task has it above)
// and be as right. The expert's turned rays, parallels at a distance and arcs
// take their side from the task figure's configuration; while the student's
// figure is the mirror image, the judgement and the help work on the mirrored
// configuration, so that the loci they find and propose lie on the student's
// side.
#pragma once

#include <string>
#include <vector>

#include "common/facts.h"
#include "common/term.h"
#include "conexpert/tables.h"
#include "prover/tables.h"

namespace contutor::kontutor {

enum class Side { same, mirrored, unknown };

// How the drawn task points of POINTS (n(Name) with a point value) turn,
// compared with the same points of the task figure: the same way, the other
// way round, or unknown while they lie on one line (or are fewer than three).
Side student_side(const std::vector<Term>& points);

// The side that the drawn loci with a side (turned rays, parallels at a
// distance, arcs) other than the object EXCEPT fix: the first one recorded as
// a locus of a sought point on one side only. Unknown when none does.
Side drawn_loci_side(const std::string& except);

// The locus term with its side changed: a turned ray turned by the negated
// angle, a parallel at a distance and an arc over the segment in the other
// direction, inside any definition (an intersection, a point on a ray).
Term other_side(const Term& t);
// T holds a locus whose side comes from the configuration.
bool has_side(const Term& t);

// The configuration's point places stand mirrored now (an odd number of
// active MirroredTask).
bool task_mirrored();

// While it lives, the configuration's point places are mirrored and the
// expert's recorded loci have their sides changed; both are put back as they
// were at its end. Inactive when constructed with false.
class MirroredTask {
 public:
  explicit MirroredTask(bool active);
  ~MirroredTask();
  MirroredTask(const MirroredTask&) = delete;
  MirroredTask& operator=(const MirroredTask&) = delete;

 private:
  bool active_;
};

}  // namespace contutor::kontutor
