// The task figure placed on the student's drawing: where the task's points
// stand once the task figure is built on the points the student has drawn.
//
// The student's unit AB places the task figure: the similarity that takes the
// task figure's A and B to the student's (through a mirror while the
// student's figure is the task's mirror image, kside.h). The task figure's
// free points (free points, points on an object) that the student has drawn,
// however the student built them, stand at the student's places; those not
// drawn keep the task figure's places. Every other object of the task figure
// is built anew from its definition. A point is fixed by the drawing when
// every free point it is built from is drawn: then its place is the one the
// task wants with the student's points; else its place tells nothing.
//
// Besides: whether a point of the task may be placed free, as a plan of the
// expert places it, the figure still to be completed from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/term.h"

namespace contutor::kontutor {

struct TaskPlace {
  double x = 0, y = 0;  // window units of the student's drawing
  bool fixed = false;   // every free point it is built from is drawn
  // The task figure's free points it is built from, itself if it is one.
  std::vector<std::string> built_from;
};

// The place of the task point POINT (n(Name)) in the task figure placed on
// the current drawing. None without a unit of length on two points of the
// task, without a task figure, or where the task figure does not build the
// point on those places.
std::optional<TaskPlace> task_place_on_drawing(const Term& point);

// POINT (n(Name)), placed free on top of the PRESENT points with the
// figure's DEGREES after the step within LIMIT, leaves the task's other
// sought points SOUGHT constructible by the expert, each by one of its
// methods, the free points and points on an object among them adding their
// degrees within the limit: a plan of the expert could place it so.
bool completable_from(const Term& point, const std::vector<Term>& present, const std::vector<Term>& sought,
                      int degrees, int limit);

}  // namespace contutor::kontutor
