// Windows reached by their registered names (w_handle), and the small readers
// of the drawing settings that the drawing operations share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/facts.h"

// The window registered under NAME (the first w_handle fact of that name).
std::optional<Win> w_handle_of(std::string_view name);

// Repaints the task window at once; fails when it is not registered.
bool taskwin_update();
// Destroys the window registered under NAME and drops its registration.
void delWin(std::string_view name);
// Fills the window registered under NAME with its wincol colour.
void clearWin(std::string_view name);
// The translated KEY as the title of the window registered under NAME.
bool setWinTitle(std::string_view name, std::string_view key);
// Releases any capture, then captures the mouse for the window NAME.
bool captureMouse(std::string_view name);
// Moves every window of a w_rect fact back to its rectangle.
void window_rearrang();

// ---- settings read while drawing ----
// checkbstate(NAME, 0) holds: the option is off (no fact means on).
bool checkb_off(std::string_view name);
// radiobutton(magnitudes, M): 1 nothing, 2 values, 3 names; 1 without a fact.
int magnitudes();
std::optional<int> wincol_of(std::string_view win);
std::optional<int> textcol_of(std::string_view win);
// The loaded drawing context (winname::drawing or winname::task_figure), if any.
std::optional<std::string> draw_context();

// A real window coordinate as an integer, halves away from zero; none for a
// value that is not finite or lies beyond any drawable range.
std::optional<int> round_coord(double x);
