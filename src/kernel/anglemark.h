// Angle marks: an arc about the vertex of a measured angle w(A, S, B) or of a
// ray turned from another ray hg(H, W), with the angle's size or name.
#pragma once

#include <optional>
#include <string>

#include "common/facts.h"
#include "common/term.h"
#include "platform/events.h"

// Draws the object's mark when it has one; always succeeds.
void printAngle(Win w, const std::string& name, const Term& def, const Term& val);

struct AngleLegs {
  int r = 0;                    // the rounded angle; its sign sets the arc's direction
  double ax = 0, ay = 0;        // PA, a point on the first leg
  double bx = 0, by = 0;        // PB, the vertex
  double cx = 0, cy = 0;        // PC, a point on the other leg
};
std::optional<AngleLegs> find_angle(const Term& def, const Term& val);
// A point on the base ray of an hg other than its start.
std::optional<Term> pointh(const Term& h);
// The angle term's number, rounded (floor(x + 0.5)).
std::optional<int> value(const Term& w);

struct AngleLayout {
  int radius = 50, shift_x = -5, shift_y = 5, colour = 0;
};
AngleLayout getanglepos(const std::string& key, const Term& def);
// The text anchor on the bisector of the legs; fails for a leg of length 0.
std::optional<Pnt> angle_namepos(int radius, int x1, int y1, int x2, int y2, int x3, int y3);
void plotarc(Win w, int r, int radius, int x1, int y1, int x2, int y2, int x3, int y3);
std::optional<std::string> get_text(const std::string& name, double r);
