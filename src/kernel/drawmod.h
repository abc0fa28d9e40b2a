// Drawing the figure: the whole picture, the numbers alone, or one object,
// each with its name label, length label and angle mark.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "common/term.h"
#include "platform/events.h"

// Redraws the whole picture into the current drawing context's window, points
// last. Fails only for an empty construction without a drawing context.
bool bildausgabe();
// Rewrites the measuring strip from the number objects.
void zahlausgabe();
// Draws one object into the current drawing window.
bool ausgabe(const std::string& name, const Term& def, const Term& val);
// Draws one object into WINDOW (the drawing window or a print target).
bool ausgabe4(Win w, const std::string& name, const Term& def, const Term& val);
// The figure itself with its name label, in the pen already set on WINDOW.
bool plot(Win w, const std::string& name, const Term& val);
// Integer points of a flat list of reals; fails for an odd count or a
// coordinate that has no drawing.
std::optional<std::vector<Pnt>> reallist_pntlist(const std::vector<double>& reals);

// The drawing area of a window: left, top, width and height as the clipping
// reads them.
struct DrawArea {
  int a = 0, b = 0, c = 0, d = 0;
};
std::optional<DrawArea> zeichnungData5(Win w);
