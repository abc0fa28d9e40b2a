// Printing the picture: the page's parts.
#pragma once

#include <string>
#include <vector>

#include "common/facts.h"
#include "platform/draw.h"

// The page, in units of the drawing window's pixels: the file name at the top,
// below it a frame around the figure with a margin inside, so that points at
// the window's edge keep their marks and labels inside the frame; below the
// frame the rows of numbers and the program, on further pages when needed.
inline constexpr int kPrintLeft = 70, kPrintRight = 40, kPrintNameTop = 100, kPrintFrameTop = 130,
                     kPrintFrameMargin = 24, kPrintBelowFrame = 16, kPrintBottom = 40, kPrintLineStep = 18;

struct PrintLayout {
  double shrink = 1;          // the page's scale, below 1 when the frame would not fit at full size
  int page_width = 0, page_height = 0;  // the printable area in units
  Rct frame;                  // the frame around the figure
  Pnt figure_origin;          // the figure's point that goes to the page's (0, 0)
  int text_width = 0;         // the width of the rows of numbers and program lines
};
// The layout for the figure's AREA (drawing window pixels) on a printable area
// of PAGE_WIDTH x PAGE_HEIGHT units at full size, with LABEL the size of the
// largest label.
PrintLayout print_layout(Rct area, int page_width, int page_height, TextExtent label);

// Prints the page of the figure's AREA (drawing window pixels) to the chosen printer.
bool prpict(Rct area);
// Every object of the construction into the print window.
void printobjects(Win job);
// The texts Name=value of the visible numbers, one decimal, in construction order.
std::vector<std::string> groessenstr();
// The texts in rows at most WIDTH wide, each text 8 units after the one before.
std::vector<std::vector<std::string>> grlist_rows(Win job, const std::vector<std::string>& texts, int width);
// Texts side by side at height Y, each 8 units after the end of the one before.
void printgrlist(Win job, int x, int y, const std::vector<std::string>& texts);
// Lines one below the other, kPrintLineStep units apart.
void druckeliste(Win job, int x, int y, const std::vector<std::string>& lines);
