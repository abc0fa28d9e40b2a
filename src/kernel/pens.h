// The pen, fill and point shape of an object, and the point marks.
#pragma once

#include <optional>
#include <string>

#include "common/facts.h"
#include "common/term.h"

// The highlight pen of everything selected.
inline constexpr Pen kSelectPen{4, 0, 0x000000};
// The hollow brush: nothing is filled.
inline constexpr Brush kHollowBrush{1, 0};

// Free points, points on a figure, free lines, rays and circles.
bool basisobj(const Term& def);
// The pen of an object or an angle-mark key: selected, angle mark, own pen,
// then the settings' pen of base or constructed objects (none when missing).
std::optional<Pen> findpen(const std::string& name, const Term& def);
std::optional<Brush> findbrush(const std::string& name);
std::optional<std::string> findshape(const std::string& name);
// The colours of the settings' two pens.
std::optional<int> basobj_colour();
std::optional<int> conobj_colour();
bool is_selected(const std::string& name);
// The mark of SHAPE ("circle", "cross", "square", "pixel") centred on (x, y)
// with the window's current pen; fails for any other shape.
bool draw_point(Win w, const std::string& shape, const std::string& name, int x, int y);
