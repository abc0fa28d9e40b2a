// The help file format, read by the help window and written by the help compiler.
//
// A help file is one UTF-8 text file:
//
//   #TARVEK-HELP 1                      first line, the format's mark
//   @helptitle Text                     the file's title (optional)
//   @window X Y W H R G B ONTOP         the window (optional): left, top, width
//                                       and height in 1024ths of the screen,
//                                       the page's background colour, on top 0/1
//   @page ID                            starts a page; ID is its context name
//   @title Text                         the page's title (shown as heading)
//   @keywords word; other word          the keywords that find the page
//   @ownheading                         the body holds its own heading
//   Body lines. A blank line ends a paragraph; a line that ends in a single
//   "\" breaks the line there.
//   [[ID]] or [[ID|shown text]]         a jump to page ID
//   [[?ID|shown text]]                  the page ID as a pop-up
//   [[ID@FILE.HLP|shown text]]          a jump to page ID of the help file FILE.HLP
//                                       beside this one ("?" before ID: a pop-up)
//   {{NAME}}                            the bitmap NAME, at that place
//   [b]..[/b] [i]..[/i] [u]..[/u]       bold, italic, underlined
//   \c                                  the character c itself (\\, \[, \{, \|, ...)
//   @bitmap NAME                        a bitmap: PNG or BMP bytes in base64
//   iVBORw0KGgo...                        on the following lines,
//   @end                                  up to this line
//
// Lines starting with "#" after the first are comments. The first page is the
// contents page. A context name is found exactly, and only when none matches,
// as the first without regard to case; a keyword without regard to case; a
// page's ID counts as one of its keywords; a bitmap name without regard to case.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct HelpPage {
  std::string id, title;
  std::vector<std::string> keywords;
  std::string body;
  bool own_heading = false;
};
struct HelpBitmap {
  std::string name;
  std::string bytes;  // decoded
};
struct HelpWindowLine {
  int x = 0, y = 0, w = 0, h = 0;  // 1024ths of the screen
  int r = 255, g = 255, b = 255;
  bool on_top = false;
  friend bool operator==(const HelpWindowLine&, const HelpWindowLine&) = default;
};
struct HelpFile {
  std::string title;
  std::optional<HelpWindowLine> window;
  std::vector<HelpPage> pages;
  std::vector<HelpBitmap> bitmaps;
  // The page a keyword finds: nullptr when none.
  const HelpPage* find_keyword(const std::string& keyword) const;
  const HelpPage* find_id(const std::string& id) const;
  const HelpBitmap* find_bitmap(const std::string& name) const;
};
// Reads the text of a help file; nothing when the mark is missing, a page has
// no ID, a bitmap is not closed or not valid base64, or there is no page.
std::optional<HelpFile> help_parse(const std::string& text);
// The text of a help file (help_parse reads it back).
std::string help_text(const HelpFile& help);

// TEXT with every character that the body lines give a meaning escaped.
std::string help_escape(const std::string& text);
std::string base64_encode(const std::string& bytes);

// One piece of a paragraph.
struct HelpSpan {
  enum Kind { plain, link, bitmap, line_break } kind = plain;
  std::string text;                  // plain: the text; link: the shown text; bitmap: the name
  bool bold = false, italic = false, underline = false;
  std::string target, file;          // link: the context name and the other help file (empty: this one)
  bool popup = false;
};
// The paragraphs of a page's body, each as its pieces.
std::vector<std::vector<HelpSpan>> help_paragraphs(const std::string& body);
