// Pictures (bitmaps taken from a window's backing image) and the clipboard.
#pragma once

#include <cstdint>
#include <string>

#include "platform/events.h"

using Pict = std::int64_t;  // 0 is no picture

// The rectangle of the window's client area as a picture.
Pict pict_GetFromWin(Win w, Rct r);
// Draws the picture with its top left corner at the point, in copy mode.
void pict_Draw(Win w, Pict p, Pnt at);
// Draws the picture scaled into the rectangle.
void pict_DrawScaled(Win w, Pict p, Rct dst);
struct PictSize {
  int width = 0, height = 0;
};
PictSize pict_GetSize(Pict p);
// The picture as the bytes of a BMP file; empty when there is no such picture.
std::string pict_BmpBytes(Pict p);
Pict pict_Load(const std::string& path);          // BMP or PNG; 0 when unreadable
void pict_Destroy(Pict p);

void cb_PutPicture(Pict p);
void cb_PutText(const std::string& text);
std::string cb_GetText();
Pict cb_GetPicture();  // 0 when the clipboard holds none
