// The colour, pattern and pen picker: a small window with one row of swatches
// (15 colours, 8 fill patterns or 8 pens, as the pending change asks), the
// current value drawn with rounded corners. A click on a swatch applies it,
// Enter or the close box applies the current value, Esc applies nothing; the
// window closes itself first in every case.
#pragma once

#include <optional>
#include <string>

#include "common/facts.h"
#include "platform/events.h"

namespace shell {

// The rows: colour of index 0..14, pattern code of 0..7, pen (width, style) of 0..7.
std::optional<int> color_table(int index);
std::optional<int> pat_table(int index);
std::optional<Pen> pen_table(int index);  // colour 0

// Creates the picker over PARENT (the task window) titled TITLE; 0 when it
// cannot be created.
Win win_setup_create(Win parent, const std::string& title);
bool win_setup_eh(Win w, const Event& e);

// The swatch of a click at X among COUNT swatches of the last layout's width;
// a click right of the last swatch, within one width, takes the last one.
// Nothing when no swatch has been laid out with a width.
std::optional<int> calc_index(int count, int x);
// The swatch width of the most recent layout (1 before any).
int get_incr();

}  // namespace shell
