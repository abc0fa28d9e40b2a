/*
 * Draws the button pictures in memory from strokes and a small built-in font, so that a picture is
 * found by its number alone. button_bitmap looks the number up in the table of faces, then among a
 * few special cases; a painter draws on a fresh Canvas and the edge is added around it. The two
 * word toggles take their text from face_words, which asks the language table first. The pictures
 * are painted anew at each call, and the only lasting state is the two constant tables, built on
 * first use.
 */
#include "shell/bitmaps.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "kernel/language.h"

namespace shell {

namespace {

constexpr int kFace = 0xC0C0C0;     // button face
constexpr int kLight = 0xFFFFFF;    // lit edge
constexpr int kShadow = 0x808080;   // shaded edge
constexpr int kDark = 0x404040;
constexpr int kInk = 0x000000;
// Colours hold red in the lowest byte and blue in the highest, the reverse of the usual web
// notation.
constexpr int kRed = 0x0000C0;
constexpr int kBlue = 0x800000;
constexpr int kGreen = 0x008000;
constexpr int kYellow = 0x00E0FF;
// toggle centres its words with the literal 64 and ends its cross stroke at 59, so a new width
// must be carried over there too.
constexpr int kToggleWidth = 64;

// A picture under construction: pixels lie row by row, with y growing downwards. Painters use
// coordinates of the released face and go through px, which alone applies the shift and the
// clipping.
struct Canvas {
  Bitmap b;
  int dx = 0, dy = 0;  // the pressed face draws its picture one pixel down and right
  Canvas(int w, int h) {
    b.width = w;
    b.height = h;
    b.pixels.assign(static_cast<std::size_t>(w) * h, kFace);
  }
  void px(int x, int y, int c) {
    x += dx;
    y += dy;
    // The test follows the shift and spares the outermost ring for edge. On a face of 20 pixels 1
    // to 18 can be painted; a pixel at 18 moves to 19 when pressed and is dropped. Painters may
    // therefore overrun without harm.
    if (x >= 1 && y >= 1 && x < b.width - 1 && y < b.height - 1) b.pixels[static_cast<std::size_t>(y) * b.width + x] = c;
  }
  void line(int x0, int y0, int x1, int y1, int c) {
    // One step for each pixel of the longer span leaves no gaps. From (11,3) to (14,6) n is 3 and
    // four pixels are set, both ends included. When both ends coincide n is 0, and t is set to 0
    // to avoid dividing by it.
    int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= n; ++i) {
      double t = n ? static_cast<double>(i) / n : 0;
      px(static_cast<int>(std::lround(x0 + t * (x1 - x0))), static_cast<int>(std::lround(y0 + t * (y1 - y0))), c);
    }
  }
  // The second stroke lies one column to the right, so steep strokes become two pixels wide while
  // a horizontal one only grows one pixel longer.
  void thick(int x0, int y0, int x1, int y1, int c) {
    line(x0, y0, x1, y1, c);
    line(x0 + 1, y0, x1 + 1, y1, c);
  }
  void rect(int x0, int y0, int x1, int y1, int c) {
    line(x0, y0, x1, y0, c);
    line(x1, y0, x1, y1, c);
    line(x1, y1, x0, y1, c);
    line(x0, y1, x0, y0, c);
  }
  // Both corners are included; a range whose end lies before its start paints nothing.
  void fill(int x0, int y0, int x1, int y1, int c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) px(x, y, c);
  }
  void circle(double cx, double cy, double r, int c) {
    // The 96 points are about 0.43 pixels apart at radius 6.5, so the ring closes. Beyond a radius
    // of about 15 the spacing exceeds one pixel and gaps would appear.
    for (int i = 0; i < 96; ++i) {
      double a = i * 2 * M_PI / 96;
      px(static_cast<int>(std::lround(cx + r * std::cos(a))), static_cast<int>(std::lround(cy + r * std::sin(a))), c);
    }
  }
  void dot(int x, int y, int c) { fill(x - 1, y - 1, x + 1, y + 1, c); }
  // Text in a 5 by 7 pixel font, each pixel SCALE times.
  void text(int x, int y, const std::string& s, int c, int scale = 1);
  // The raised (released) or sunken (pressed) edge.
  void edge(bool pressed) {
    // The edge writes to the pixels directly, because px would shift it on a pressed face and
    // refuse the border.
    int w = b.width, h = b.height;
    int tl = pressed ? kShadow : kLight, br = pressed ? kLight : kDark;
    for (int x = 0; x < w; ++x) {
      b.pixels[x] = tl;
      b.pixels[static_cast<std::size_t>(h - 1) * w + x] = br;
    }
    // The columns come after the rows and so decide the shared corners: bottom left takes the
    // top-left colour, top right the bottom-right one.
    for (int y = 0; y < h; ++y) {
      b.pixels[static_cast<std::size_t>(y) * w] = tl;
      b.pixels[static_cast<std::size_t>(y) * w + w - 1] = br;
    }
  }
};

// The font, which also defines what face_can_show accepts. Canvas::text reads index r * 5 + col up
// to 34, so a new glyph needs exactly 35 digits. Capitals are not a substitute for small letters:
// a character without its own entry is not drawn.
const std::map<char, const char*>& glyphs() {
  // Rows of five pixels, top to bottom.
  static const std::map<char, const char*> g = {
      {'A', "01110100011000111111100011000110001"}, {'D', "11110100011000110001100011000111110"},
      {'E', "11111100001000011110100001000011111"}, {'F', "11111100001000011110100001000010000"},
      {'I', "01110001000010000100001000010001110"}, {'M', "10001110111010110101100011000110001"},
      {'N', "10001110011010110011100011000110001"}, {'O', "01110100011000110001100011000101110"},
      {'P', "11110100011000111110100001000010000"}, {'R', "11110100011000111110101001001010001"},
      {'S', "01111100001000001110000010000111110"}, {'T', "11111001000010000100001000010000100"},
      {'U', "10001100011000110001100011000101110"}, {'1', "00100011000010000100001000010001110"},
      {'8', "01110100011000101110100011000101110"}, {'p', "00000000001111010001111101000010000"},
      {'t', "01000010001110001000010000100100110"}, {' ', "00000000000000000000000000000000000"},
      {'B', "11110100011000111110100011000111110"}, {'C', "01110100011000010000100001000101110"},
      {'G', "01110100011000010111100011000101111"}, {'H', "10001100011000111111100011000110001"},
      {'J', "00111000100001000010000101001001100"}, {'K', "10001100101010011000101001001010001"},
      {'L', "10000100001000010000100001000011111"}, {'Q', "01110100011000110001101011001001101"},
      {'V', "10001100011000110001100010101000100"}, {'W', "10001100011000110101101011010101010"},
      {'X', "10001100010101000100010101000110001"}, {'Y', "10001100010101000100001000010000100"},
      {'Z', "11111000010001000100010001000011111"},
  };
  return g;
}

void Canvas::text(int x, int y, const std::string& s, int c, int scale) {
  for (char ch : s) {
    auto it = glyphs().find(ch);
    if (it != glyphs().end())
      for (int r = 0; r < 7; ++r)
        for (int col = 0; col < 5; ++col)
          if (it->second[r * 5 + col] == '1')
            fill(x + col * scale, y + r * scale, x + col * scale + scale - 1, y + r * scale + scale - 1, c);
    // Five columns and one blank, also for a character without a glyph, which leaves a gap. At
    // scale 2 a letter placed at (5,3) covers columns 5 to 14 and rows 3 to 16.
    x += 6 * scale;
  }
}

using Painter = void (*)(Canvas&);

// One picture with the numbers of its released and its pressed bitmap; both are drawn by the same
// painter.
struct Face {
  int up, down;
  Painter paint;
};

void help(Canvas& c) {  // a question mark
  c.thick(6, 6, 8, 4, kBlue);
  c.thick(8, 4, 12, 4, kBlue);
  c.thick(12, 4, 13, 7, kBlue);
  c.thick(13, 7, 10, 10, kBlue);
  c.thick(10, 10, 10, 12, kBlue);
  c.fill(10, 14, 11, 15, kBlue);
}
void points(Canvas& c) { c.dot(5, 13, kInk); c.dot(10, 6, kInk); c.dot(15, 12, kInk); }
void lines(Canvas& c) { c.thick(3, 16, 16, 3, kInk); }
void rays(Canvas& c) { c.dot(4, 14, kInk); c.thick(4, 14, 17, 5, kInk); }
// Two rings half a pixel apart in radius thicken the outline.
void circles(Canvas& c) { c.circle(10, 10, 6.5, kInk); c.circle(10, 10, 6, kInk); }
void segments(Canvas& c) { c.dot(4, 14, kInk); c.dot(15, 6, kInk); c.line(4, 14, 15, 6, kInk); }
void numbers(Canvas& c) { c.text(4, 6, "18", kInk); }
void macros(Canvas& c) { c.text(5, 3, "M", kGreen, 2); }
void del_program(Canvas& c) {
  c.rect(4, 4, 15, 15, kRed);
  c.thick(5, 5, 14, 14, kRed);
  c.thick(5, 14, 14, 5, kRed);
}
void program(Canvas& c) { c.text(5, 3, "P", kBlue, 2); }
void notes(Canvas& c) { c.text(5, 3, "N", kBlue, 2); }
void exit_task(Canvas& c) { c.text(5, 3, "E", kRed, 2); }
void prf_step(Canvas& c) { c.text(3, 6, "St", kInk); }
void adm_ops(Canvas& c) { c.text(3, 6, "Op", kInk); }
void newpage(Canvas& c) {
  // The paper is filled before its outline, which shares the same border pixels and would
  // otherwise be painted over.
  c.fill(5, 3, 14, 16, kLight);
  c.rect(5, 3, 14, 16, kInk);
  c.line(11, 3, 14, 6, kInk);
}
void load(Canvas& c) {
  c.fill(3, 8, 14, 15, kYellow);
  c.rect(3, 8, 14, 15, kInk);
  c.line(3, 8, 5, 6, kInk);
  c.line(5, 6, 8, 6, kInk);
  c.thick(10, 5, 15, 3, kBlue);
  c.line(15, 3, 13, 2, kBlue);
  c.line(15, 3, 14, 5, kBlue);
}
void save(Canvas& c) {
  // The body comes first, since the two lighter areas are painted on top of it.
  c.fill(4, 4, 15, 15, kBlue);
  c.fill(7, 4, 12, 8, kLight);
  c.fill(6, 11, 13, 15, kShadow);
}
void undo(Canvas& c) {
  c.thick(5, 10, 15, 10, kInk);
  c.thick(5, 10, 9, 6, kInk);
  c.thick(5, 10, 9, 14, kInk);
}
void redo(Canvas& c) {
  c.thick(4, 10, 14, 10, kInk);
  c.thick(14, 10, 10, 6, kInk);
  c.thick(14, 10, 10, 14, kInk);
}
void lsq(Canvas& c) {
  // Three rows of a square bullet and a bar, each two pixels high with two blank rows between.
  for (int y : {5, 9, 13}) {
    c.fill(4, y, 5, y + 1, kInk);
    c.line(8, y, 15, y, kInk);
    c.line(8, y + 1, 15, y + 1, kInk);
  }
}
void cutpict(Canvas& c) {  // scissors
  c.circle(6, 14, 2.5, kInk);
  c.circle(13, 14, 2.5, kInk);
  c.thick(7, 12, 13, 3, kInk);
  c.thick(12, 12, 6, 3, kInk);
}
void run_prog(Canvas& c) { c.text(5, 3, "R", kGreen, 2); }
void locus(Canvas& c) {
  c.circle(10, 10, 6, kRed);
  c.circle(10, 10, 3, kRed);
  // The dot sits on the outer ring: centre 10 plus radius 6 gives column 16.
  c.dot(16, 10, kInk);
}
// The tutorial editor's bar.
void home_page(Canvas& c) {  // a house: the start page
  c.line(3, 10, 10, 3, kInk);
  c.line(10, 3, 17, 10, kInk);
  c.rect(5, 10, 15, 16, kInk);
  c.fill(9, 12, 11, 16, kBlue);
}
void go_back(Canvas& c) {
  c.thick(5, 10, 15, 10, kBlue);
  c.thick(5, 10, 9, 6, kBlue);
  c.thick(5, 10, 9, 14, kBlue);
}
void make_link(Canvas& c) {
  c.text(3, 4, "L", kBlue);
  c.text(10, 4, "K", kBlue);
  c.line(3, 15, 16, 15, kBlue);
}
void bold(Canvas& c) { c.text(5, 3, "B", kInk, 2); }
void italic(Canvas& c) {
  c.thick(9, 4, 13, 4, kInk);
  c.thick(11, 4, 8, 15, kInk);
  c.thick(6, 15, 10, 15, kInk);
}
void underline(Canvas& c) {
  c.text(5, 2, "U", kInk, 2);
  // The letter ends at row 15, so the two strokes follow directly below it; pressed, they move to
  // 17 and 18 and still clear the border.
  c.line(4, 16, 15, 16, kInk);
  c.line(4, 17, 15, 17, kInk);
}
void compile(Canvas& c) {  // pages into one book
  c.rect(3, 4, 8, 12, kInk);
  c.rect(5, 6, 10, 14, kInk);
  c.thick(11, 10, 14, 10, kRed);
  c.fill(15, 6, 17, 15, kRed);
}
void help_file(Canvas& c) {
  c.fill(5, 3, 15, 16, kYellow);
  c.rect(5, 3, 15, 16, kInk);
  c.text(8, 7, "H", kInk);
}
void diagnosis(Canvas& c) { c.text(5, 3, "D", kRed, 2); }

Bitmap face(Painter p, bool pressed) {
  Canvas c(20, 20);
  // The shift must be set before the painter runs, because px applies it as each pixel is drawn.
  c.dx = c.dy = pressed ? 1 : 0;
  p(c);
  c.edge(pressed);
  return c.b;
}

// The toggles: a word on a wide face, crossed out in one of its two states.
Bitmap toggle(const std::string& line1, const std::string& line2, bool pressed, bool crossed) {
  Canvas c(kToggleWidth, 20);
  c.dx = c.dy = pressed ? 1 : 0;
  // A single line stands at row 6. Two lines start at rows 2 and 11 and end at 8 and 17, so even
  // the pressed face keeps them inside the border.
  if (line2.empty()) {
    c.text((64 - 6 * static_cast<int>(line1.size())) / 2, 6, line1, kInk);
  } else {
    // Each character counts 6 pixels: "HELP" takes 24, so it starts at column (64 - 24) / 2 = 20.
    c.text((64 - 6 * static_cast<int>(line1.size())) / 2, 2, line1, kInk);
    c.text((64 - 6 * static_cast<int>(line2.size())) / 2, 11, line2, kInk);
  }
  // The stroke is drawn after the words so that it lies over them.
  if (crossed) {
    c.line(4, 16, 59, 3, kRed);
    c.line(4, 17, 59, 4, kRed);
  }
  c.edge(pressed);
  return c.b;
}

// A toggle's words in the user's language: the text of KEY, its two lines
// parted by "|" (without a text, the key's own words).
Bitmap word_face(const std::string& key, bool pressed, bool crossed) {
  const std::vector<std::string> lines = face_words(key);
  // Parts beyond the second are ignored.
  return toggle(lines.empty() ? std::string() : lines[0], lines.size() > 1 ? lines[1] : std::string(), pressed, crossed);
}

// Each row gives the released number, the pressed number and the painter. The pressed number is
// not always the lower one, as the last row shows, so neither may be computed from the other. A
// number must occur only once, because button_bitmap stops at the first match.
const std::vector<Face>& faces() {
  static const std::vector<Face> f = {
      {171, 170, help},      {153, 152, points},      {169, 168, lines},   {149, 148, rays},
      {177, 176, circles},   {143, 142, segments},    {159, 158, numbers}, {165, 164, macros},
      {175, 174, del_program}, {151, 150, program},   {161, 160, notes},   {173, 172, exit_task},
      {141, 140, prf_step},  {155, 154, adm_ops},     {163, 162, newpage}, {157, 156, load},
      {145, 144, save},      {147, 146, redo},        {167, 166, lsq},     {132, 131, cutpict},
      {130, 129, run_prog},  {128, 127, locus},
      {112, 111, home_page}, {116, 115, go_back},     {126, 125, make_link}, {124, 123, bold},
      {122, 121, italic},    {120, 119, underline},   {118, 117, compile}, {110, 109, help_file},
      {105, 106, diagnosis},
  };
  return f;
}

}  // namespace

std::vector<std::string> face_words(const std::string& key) {
  std::string text = transl(key);
  // A translation equal to its key counts as missing. Any key other than "face_infomod" falls back
  // to the words of the name toggle.
  if (text == key) text = key == "face_infomod" ? "HELP|MODE" : "AUTO|NAMES";
  std::vector<std::string> lines;
  // "HELP|MODE" has its bar at 4, so "HELP" is stored and the search goes on at 5, where the rest
  // is "MODE". At least one line is stored, even for an empty text.
  for (std::size_t at = 0;;) {
    const std::size_t bar = text.find('|', at);
    lines.push_back(text.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    if (bar == std::string::npos) break;
    at = bar + 1;
  }
  return lines;
}

bool face_can_show(const std::string& line) {
  // Ten characters need 60 pixels and just fit; eleven need 66 and fail. An empty line passes.
  if (6 * static_cast<int>(line.size()) > kToggleWidth - 4) return false;
  for (char ch : line)
    if (glyphs().find(ch) == glyphs().end()) return false;
  return true;
}

// Returns the finished picture for a number, or a default Bitmap for an unknown one;
// button_bitmap_ids recognises the latter by its zero width.
Bitmap button_bitmap(int id) {
  for (const Face& f : faces()) {
    if (f.up == id) return face(f.paint, false);
    if (f.down == id) return face(f.paint, true);
  }
  switch (id) {
    case 139: return face(undo, false);  // one picture for both faces
    case 135: {                            // the greyed face
      Canvas c(20, 20);
      c.edge(false);
      return c.b;
    }
    // The two toggles cross out opposite states: the name toggle when pressed, the help toggle
    // when released.
    case 137: return word_face("face_autoname", false, false);
    case 136: return word_face("face_autoname", true, true);
    case 134: return word_face("face_infomod", false, true);
    case 133: return word_face("face_infomod", true, false);
    default: return {};
  }
}

std::vector<int> button_bitmap_ids() {
  std::vector<int> ids;
  // The bounds are the lowest and highest numbers in use; a picture numbered outside them would be
  // missing from the list. Gaps such as 107 are skipped, and the result is in ascending order.
  for (int id = 105; id <= 177; ++id)
    if (button_bitmap(id).width) ids.push_back(id);
  return ids;
}

}  // namespace shell
