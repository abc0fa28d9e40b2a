// Text editor windows (plain and word-wrapping). Their events go first to the
// handler given at creation; what it does not take is the editor's own
// processing (typing, caret movement, selection). Positions are 1-based: 1 is
// before the first character, length + 1 after the last.
#pragma once

#include <string>

#include "platform/draw.h"
#include "platform/window.h"

// type w_toplevel (a document window of the task window) or w_child.
Win edit_Create(WinType type, Rct rect, const std::string& title, Win parent, unsigned flags, const Font& font,
                bool read_only, bool indent, const std::string& text, int init_pos, EventHandler handler);
Win edit_CreateWrap(WinType type, Rct rect, const std::string& title, Win parent, unsigned flags, const Font& font,
                    bool read_only, bool indent, const std::string& text, int init_pos, EventHandler handler);

std::string edit_GetText(Win w);
// The program's own text: neither is an undo step, and Undo does not go back
// past it.
void edit_SetText(Win w, const std::string& text);
void edit_PasteStr(Win w, int pos, const std::string& text);
void edit_SetSelection(Win w, int from, int to);
struct EditSel {
  int from = 1, to = 1;
};
EditSel edit_GetSelection(Win w);
std::string edit_GetSelectedText(Win w);
int edit_GetPos(Win w);
void edit_SetPos(Win w, int pos);
void edit_CaretShow(Win w, bool on);
void edit_FileEnd(Win w);
void edit_LineEnd(Win w);    // caret to the end of its line
void edit_Enter(Win w);      // a line break at the caret
int edit_GetNumberOfLines(Win w);
std::string edit_GetLine(Win w, int line);  // 1-based
int edit_GetLineOfPos(Win w, int pos);
// The client width at which the editor shows its longest line whole, with its
// margins, frame and a vertical scroll bar.
int edit_WidthOfLines(Win w);

void edit_Undo(Win w);
void edit_Redo(Win w);
void edit_Cut(Win w);
void edit_Copy(Win w);
void edit_Paste(Win w);
void edit_Delete(Win w);   // removes the selection without touching the clipboard
void edit_SelectAll(Win w);
bool edit_CanUndo(Win w);
bool edit_CanRedo(Win w);
bool edit_IsModified(Win w);
void edit_SetModified(Win w, bool on);

// Search: the dialog asks for a text and finds it from the caret on (wrapping
// once); search again repeats the last search; replace asks for both texts
// and replaces every occurrence. Each answers whether it found something.
bool edit_Search(Win w, const std::string& text);
bool edit_SearchDlg(Win w);
bool edit_SearchAgain(Win w);
int edit_Replace(Win w, const std::string& find, const std::string& by);
bool edit_ReplaceDlg(Win w);
void edit_SetFont(Win w, const Font& f);
bool edit_SetFontDlg(Win w);
