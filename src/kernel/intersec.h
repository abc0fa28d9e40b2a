// Where two figure values meet, the foot of a point on a figure, and whether a
// click hits an object value.
//
// All values are aobj terms in drawing-window units (x to the right, y down):
// p(X, Y), g(P, V) lines, h(P, V) rays, k(C, R) circles and polya(List)
// polygons (a polya of exactly four reals is a segment). Nothing here writes a
// fact or shows a message; where there is no point the operation fails.
#pragma once

#include <optional>
#include <vector>

#include "common/term.h"

// The real roots of a*t^2 + b*t + c = 0 in the order of qugl.
std::vector<double> quadrgl(double a, double b, double c);
// One root when |d| < 1e-6, the two roots (larger first for a > 0) when d > 0,
// none otherwise. a == 0 gives no root.
std::vector<double> qugl(double a, double b, double d);

// X lies strictly left of the directed line P -> Q as seen on the screen.
bool linkstripel(const Term& p, const Term& q, const Term& x);
// X lies in the closed axis-parallel rectangle spanned by A and B (exact).
bool zwischen(const Term& a, const Term& x, const Term& b);
// The carrying line of a segment polya([x1, y1, x2, y2]).
std::optional<Term> str_ger(const Term& segment);
// The first point of L (which must hold exactly two points) left of P -> Q.
std::optional<Term> schnittbed(const std::vector<Term>& l, const Term& p, const Term& q);

// Every intersection point of a line and a circle (line first) or of two
// circles, in their fixed order.
std::vector<Term> schnittpkte(const Term& a, const Term& b);
// The one intersection point of two lines, rays or circles chosen by the
// orientation rules; swapping two circles, or a line and a circle, gives the
// other point.
std::optional<Term> schnittp(const Term& a, const Term& b);

// The sides of a polygon's coordinate list, each as x1, y1, x2, y2, closing
// side last.
std::vector<std::vector<double>> polyside(const std::vector<double>& coords);
// A tone of f Hz for n * 10 ms; nothing when n is 0.
void sound2(int n, int f);
// The click point hits the value within the pick radius of 10 units; on a hit
// sounds 165 Hz for dur * 10 ms (dur 0: silent).
bool incident(const Term& click, const Term& val, int dur);
// The foot of point P on a segment, ray, line or circle.
std::optional<Term> getPointOnFig(const Term& p, const Term& fig);
