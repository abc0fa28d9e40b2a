// The selection of a region of a window with a rubber band, and the output of
// the selected picture to the clipboard, a printer or a bitmap file.
#pragma once

#include <cstdint>

#include "common/facts.h"
#include "platform/events.h"
#include "platform/pict.h"

// The handler of a window during a selection. Every way out of the selection
// (Enter, Esc, a close request, the window's end, an error) gives the window
// back the handler, the mouse capture and the help line it had when the
// selection began, so that a step or dialogue that waited for clicks goes on;
// but a dialogue that ended during the selection gets nothing back: the window
// then has the handler of the dialogue that holds it now, or its own handler,
// no capture and an empty help line (ownhandler.h: register_dialogue).
bool get_pict_eh(Win w, const Event& e);
// Ends the selection without output (as Esc does). In its own namespace: the
// picking dialogue has its own resetall.
namespace region {
void resetall();
}
// Output target 0 clipboard only, 1 printed at screen size, 2 BMP file; false
// for another target or when the set-up or the file dialog is cancelled.
bool savepict_tofile(Pict pict, int target);
// The selection in progress: its window and rectangle.
bool selection_active();
Rct selection_rect();
