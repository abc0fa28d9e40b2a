// The measuring strip: one text per number object, side by side along the top
// of the drawing window, and the length labels drawn beside their segments.
#pragma once

#include <string>

#include "common/facts.h"
#include "common/term.h"

// Forgets every strip text and clears the strip window.
void resetGroessen();
// Writes TEXT for the number object NAME at the next free place of the strip.
// Fails only for an object that is not a free number while no strip is open.
bool printgroesse(const std::string& name, const std::string& text);
// Redraws a measure's strip text highlighted / plain.
bool setSelect(Win strip, const std::string& name);
bool resetSelect(Win strip, const std::string& name);
// The length label of an object, and its thick line when it is selected.
void printDist(Win w, const std::string& name, const Term& def, const Term& val);
int get_pos();
void set_pos(int x);
void printmode(Win w, int fore, int back, int mode);
// An object whose definition is zahl: a free number.
bool basiszahl(const std::string& name);
