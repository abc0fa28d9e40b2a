// The help window: a help file (format: helpc/helpfile.h) shown at a topic
// or keyword.
//
// The window is a text browser inside the program: showing a page never
// waits for the user, and the file is read whole and closed before the
// window shows it. Above the page stand Back (to the page shown before),
// Contents (the first page) and Index (the keywords of every page, sorted,
// with a search field that keeps the keywords holding its text; Enter opens
// the first). Esc closes the window. A file's window line places and sizes
// the window (on the screen, at least 240 by 160 pixels), colours its pages
// and keeps it on top. A jump shows its page; a pop-up shows its page in a
// small window that a click or Esc closes; a link into another help file
// opens that file, found by its bare name beside the shown one (a name with a
// folder part is refused). A missing topic or file is said in a line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "helpc/helpfile.h"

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
  std::vector<std::string> links;          // the shown texts of the page's links, in order
  std::vector<std::string> bitmaps;        // the bitmaps the page shows, each with its size "NAME WxH"
  bool popup_open = false;
  std::string popup_text;                  // the pop-up's page as plain text
  int x = 0, y = 0, width = 0, height = 0; // the window's frame on the screen
  int background = -1;                     // the pages' colour 0xRRGGBB; -1: the style's own
  bool on_top = false;
};
HelpView test_HelpView();
// Shows page PAGE_ID of the shown file as a jump to it would.
bool test_HelpFollow(const std::string& page_id);
// Clicks the link of the shown page whose shown text is TEXT; false when none.
bool test_HelpClickLink(const std::string& text);
// A click into the pop-up, and Esc there.
void test_HelpPopupClick();
void test_HelpPopupEsc();
enum class HelpButton { back, contents, index };
void test_HelpPress(HelpButton b);
// Types TEXT into the index's search field (replacing its text), then Enter when ENTER.
void test_HelpSearch(const std::string& text, bool enter);
// Esc pressed in the help window.
void test_HelpKeyEsc();
