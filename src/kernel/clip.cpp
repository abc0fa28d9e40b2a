/*
 * Finds where a line or ray from (x, y) along (dx, dy) crosses the border of the rectangle with
 * corner (a, b), width c and height d. Each result pairs the crossing with a second point offset
 * towards the inside.
 */
#include "kernel/clip.h"

namespace {

std::vector<Randpunkt> randpunkte(double x, double y, double dx, double dy, double a, double b, double c, double d, bool ray) {
  std::vector<Randpunkt> out;
  auto ahead = [&](double t) { return !ray || t > 0; };
  if (dx != 0.0) {
    double t = (a - x) / dx;
    double yy = t * dy + y;
    if (ahead(t) && b <= yy && yy <= b + d) out.push_back({a, yy, a + 10, yy});
    t = ((a + c) - x) / dx;
    yy = t * dy + y;
    if (ahead(t) && b <= yy && yy <= b + d) out.push_back({a + c, yy, a + c - 10, yy});
  }
  if (dy != 0.0) {
    double t = (b - y) / dy;
    double xx = t * dx + x;
    // Strict bounds here, inclusive ones above: a crossing exactly at a corner is reported once,
    // by the vertical side.
    if (ahead(t) && a < xx && xx < a + c) out.push_back({xx, b, xx, b + 10});
    t = ((b + d) - y) / dy;
    xx = t * dx + x;
    if (ahead(t) && a < xx && xx < a + c) out.push_back({xx, b + d, xx, b + d - 15});
  }
  return out;
}

}  // namespace

std::vector<Randpunkt> g_randpunkt(double x, double y, double dx, double dy, double a, double b, double c, double d) {
  return randpunkte(x, y, dx, dy, a, b, c, d, false);
}

std::vector<Randpunkt> h_randpunkt(double x, double y, double dx, double dy, double a, double b, double c, double d) {
  return randpunkte(x, y, dx, dy, a, b, c, d, true);
}
