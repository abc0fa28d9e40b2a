// Where a line or ray meets the border of the drawing area, with a label
// anchor a little inside the area for each border point.
#pragma once

#include <vector>

// A border point (x, y) and its label anchor (tx, ty).
struct Randpunkt {
  double x = 0, y = 0, tx = 0, ty = 0;
};

// The area runs from x = a to a + c and from y = b to b + d. The points come
// in the order left, right, top, bottom; corners only as left or right points.
std::vector<Randpunkt> g_randpunkt(double x, double y, double dx, double dy, double a, double b, double c, double d);
// The same for the ray from (x, y): only points strictly ahead of the start.
std::vector<Randpunkt> h_randpunkt(double x, double y, double dx, double dy, double a, double b, double c, double d);
