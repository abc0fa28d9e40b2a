// The pictures of the button bars, drawn in code: ids 105 to 177, each button
// face 20 by 20 pixels (the two toggles' faces 64 by 20, with their words).
#pragma once

#include <string>
#include <vector>

namespace shell {

struct Bitmap {
  int width = 0, height = 0;
  std::vector<int> pixels;  // 0x00BBGGRR, row by row
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The picture with resource id ID; an empty bitmap for an id that has none.
Bitmap button_bitmap(int id);
// Every id that has a picture.
std::vector<int> button_bitmap_ids();
// The lines of words on the toggle face of KEY ("face_autoname", "face_infomod")
// in the user's language, from the language file's text with its lines parted by "|".
std::vector<std::string> face_words(const std::string& key);
// Whether a toggle face shows LINE whole: letters its font has, within its width.
bool face_can_show(const std::string& line);

}  // namespace shell
