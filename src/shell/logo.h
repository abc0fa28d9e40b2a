// The logo window shown at start: it closes after 8 seconds or on a key or a
// click, and its closing starts the current mode.
#pragma once

#include "common/facts.h"
#include "platform/events.h"

namespace shell {

Win win_logo_create(Win parent);
// The logo window made last (it may be gone since).
Win last_logo();
bool win_logo_eh(Win win, const Event& e);
// Draws the logo into WIN, scaled to the screen's width.
void get_logo(Win win);

// The logo's layout: design units of a drawing 800 wide, scaled by F.
int logo_scale(double f, double v);  // F times V, halves away from zero

}  // namespace shell
