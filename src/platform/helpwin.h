// The help window and the help file format.
//
// A help file is one UTF-8 text file of pages:
//
//   #TARVEK-HELP 1                      first line, the format's mark
//   @page ID                            starts a page; ID is its link target
//   @title Text                         the page's title (shown as heading)
//   @keywords word; other word          the keywords that find the page
//   Body lines. A blank line ends a paragraph.
//   [[ID]] or [[ID|shown text]]         a link to page ID
//   {{NAME}}                            the bitmap NAME, at that place
//   @bitmap NAME                        a bitmap: PNG or BMP bytes in base64
//   iVBORw0KGgo...                        on the following lines,
//   @end                                  up to this line
//
// Lines starting with "#" after the first are comments. The first page is the
// contents page. A keyword is found without regard to letter case; a page's
// ID counts as one of its keywords.
//
// The window is a text browser inside the program: showing a page never
// waits for the user, and the file is read whole and closed before the
// window shows it. Above the page stand Back (to the page shown before),
// Contents (the first page) and Index (the keywords of every page, sorted,
// with a search field that keeps the keywords holding its text; Enter opens
// the first). Esc closes the window.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct HelpPage {
  std::string id, title;
  std::vector<std::string> keywords;
  std::string body;
};
struct HelpBitmap {
  std::string name;
  std::string bytes;  // decoded
};
struct HelpFile {
  std::vector<HelpPage> pages;
  std::vector<HelpBitmap> bitmaps;
  // The page a keyword finds: nullptr when none.
  const HelpPage* find_keyword(const std::string& keyword) const;
  const HelpPage* find_id(const std::string& id) const;
};
// Reads the text of a help file; nothing when the mark is missing, a page has
// no ID, a bitmap is not closed or not valid base64, or there is no page.
std::optional<HelpFile> help_parse(const std::string& text);

// Shows FILE at its contents page. False when the file cannot be read or is
// not a help file (the window then shows a line saying so).
bool vpi_ShowHelp(const std::string& file);
// Shows the page of FILE that KEYWORD finds, or its contents page when none.
bool vpi_ShowHelpKeyWord(const std::string& file, const std::string& keyword);
// Closes the help window (nothing when it is closed).
void vpi_HelpClose();

// What the help window shows, for tests.
struct HelpView {
  bool open = false;
  std::string file, page_id, title, text;  // text: the shown page as plain text
  bool can_go_back = false, index_shown = false;
  std::vector<std::string> index;          // the index entries the search leaves
};
HelpView test_HelpView();
// Follows a link of the shown page as a click would.
bool test_HelpFollow(const std::string& page_id);
enum class HelpButton { back, contents, index };
void test_HelpPress(HelpButton b);
// Types TEXT into the index's search field (replacing its text), then Enter when ENTER.
void test_HelpSearch(const std::string& text, bool enter);
// Esc pressed in the help window.
void test_HelpKeyEsc();
