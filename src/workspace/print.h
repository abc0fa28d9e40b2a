// Printing the picture: the page's parts.
#pragma once

#include <string>
#include <vector>

#include "common/facts.h"

// Prints the page of the picture; RECT's left and bottom are the left edge of
// the texts and the bottom of the drawing area.
bool prpict(Rct rect);
// Every object of the construction into the print window.
void printobjects(Win job);
// The texts Name=value of the visible numbers, one decimal, in construction order.
std::vector<std::string> groessenstr();
// Texts side by side at height Y, each 8 units after the end of the one before.
void printgrlist(Win job, int x, int y, const std::vector<std::string>& texts);
// Lines one below the other, 18 units apart.
void druckeliste(Win job, int x, int y, const std::vector<std::string>& lines);
