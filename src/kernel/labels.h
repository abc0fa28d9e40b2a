// Name labels of points, lines, rays, circles and lengths, and where they go.
// A label's place is kept in a tpos fact relative to its object, so it follows
// the object when the figure changes.
#pragma once

#include <optional>
#include <string>

#include "common/facts.h"

// A locus run is drawing: the drawing window is in the inverting draw mode.
bool varymod();

// Draws the label of NAME of KIND ("punkt", "gerade", "halbgerade", "kreis",
// "laenge") or nothing where the label rules hide it; (x, y) is the default
// place. Fails when a label that is not hidden cannot be made.
bool printname(Win w, const std::string& name, const std::string& kind, const std::string& letter_case, double x,
               double y);

struct LabelPlace {
  double x = 0, y = 0;
  std::string text;
};
// The label's place and text; creates or replaces its tpos fact.
std::optional<LabelPlace> findtextpos(const std::string& name, const std::string& kind, double x, double y);

// The frame (base point, direction) and text of a line, ray or length label.
struct LabelFrame {
  double x0 = 0, y0 = 0, dx = 0, dy = 0;
  std::string text;
};
std::optional<LabelFrame> get_obj(const std::string& kind, const std::string& name);
