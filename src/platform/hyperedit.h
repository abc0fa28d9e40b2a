// The hypertext editor: a word-wrapping editor window whose text is
// Windows-1252 bytes, one character per byte. A hypertext field is the span
// 0x0B shown 0x0E hidden 0x0F: its shown part appears as a link, its hidden
// part takes no room. Positions count bytes from 1, field bytes and line ends
// included; caret and selection never stop inside a hidden part.
//
// Typing and the clipboard change the bytes. A removal that covers all of a
// field's shown part takes the whole field; one that covers it in part takes
// those characters only, and the field keeps its marks and its hidden part.
// What replaces a removal goes where its first character was: into a field
// when that character was the field's and the field stays, otherwise outside.
// A character typed at either end of a field, with nothing selected, stays
// outside it. A piece of text moved in one change of the field (as a drop
// moves it) is taken out and put in on its own, so that the text it passes
// keeps its links; a link that the piece holds whole goes along with its
// target. A character that Windows-1252 lacks (and the three field bytes
// themselves) becomes "?" as it is typed. Undo and Redo take the user's
// changes back and do them again on the bytes, one change a step (characters
// typed in a row are one step); the program's own text is no step and leaves
// none before it. A double click in a field sends e_user(kHyperFieldDbl) with
// the hidden part as its text to the window's handler. Broken or nested
// fields show as plain text; the other control bytes show as their control
// pictures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/draw.h"
#include "platform/edit.h"
#include "platform/window.h"

inline constexpr int kHyperFieldDbl = 10003;

// A document window of PARENT (the task window) holding TEXT; the caret at 1.
// INDENT switches the automatic indentation of new lines on.
Win hyper_Create(Rct rect, const std::string& title, Win parent, unsigned flags, const Font& font, bool read_only,
                 bool indent, const std::string& text, EventHandler handler);
bool hyper_Is(Win w);
std::string hyper_GetText(Win w);
// The program's own text (no undo step); the scroll position stays.
void hyper_SetText(Win w, const std::string& text);
EditSel hyper_GetSelection(Win w);
void hyper_SetSelection(Win w, int from, int to);
int hyper_GetPos(Win w);
void hyper_SetPos(Win w, int pos);
// Replaces the field at the caret (inside it or at either end) by its shown
// text without a leading "FN: "; false when there is none or the window is read-only.
bool hyper_DeleteField(Win w);
// Replaces every occurrence of FIND (UTF-8) in the shown text by BY, as one
// step: only the letters of each occurrence change, and the links between
// keep their marks and targets. An occurrence inside a link, or one that
// begins with a link's first letter, changes the link's letters and keeps the
// link with its target (unless BY is empty and the occurrence holds all of
// the link's text); a link that an occurrence begins before and covers whole
// goes, as a removal takes it. The number of occurrences replaced; none in a
// read-only window.
int hyper_Replace(Win w, const std::string& find, const std::string& by);
// The text as it shows (UTF-8), for tests.
std::string hyper_ShownText(Win w);

// How a text shows: the shown bytes, for each the field it belongs to (-1
// for none), each display gap's byte position and each byte position's gap
// (both 0-based), and the fields (byte indexes of 0x0B, 0x0E, 0x0F).
struct HyperField {
  int open = 0, sep = 0, close = 0;
};
struct HyperLayout {
  std::string shown;
  std::vector<int> link;
  std::vector<int> gap;
  std::vector<int> back;
  std::vector<HyperField> fields;
};
HyperLayout hyper_layout(std::string_view bytes);
