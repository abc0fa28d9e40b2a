// Editor windows on QPlainTextEdit.
#include "platform/edit.h"
#include "platform/texts.h"

#include <algorithm>
#include <cmath>

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/detail.h"
#include "platform/dialog.h"
#include "platform/hyperedit.h"
#include "platform/windowedit.h"

namespace {

using Editor = pd::WindowEdit;

// The cast gives null when the window has no client or its client is another kind of widget; the
// functions below then do nothing or return an empty answer.
QPlainTextEdit* ed(Win w) { return dynamic_cast<QPlainTextEdit*>(pd::client_of(w)); }

// Shared by both creators, which differ in the wrap mode alone. The text goes in before the caret
// is placed, since the caret's range depends on its length.
Win create(bool wrap, WinType type, Rct rect, const std::string& title, Win parent, unsigned flags, const Font& font,
           bool read_only, bool indent, const std::string& text, int init_pos, EventHandler handler) {
  auto* e = new Editor;
  e->auto_indent = indent;
  e->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  e->setReadOnly(read_only);
  e->setFont(pd::qfont(font));
  e->setPlainText(QString::fromStdString(text));
  // The initial text counts as unmodified and cannot be undone away.
  e->document()->setModified(false);
  e->document()->clearUndoRedoStacks();
  QTextCursor c = e->textCursor();
  // characterCount counts the closing paragraph separator too, so "abc" gives 4 and n is 3. The
  // 1-based init_pos then maps 1 to offset 0 and 99 to offset 3, while 0 is clamped to the start.
  int n = e->document()->characterCount() - 1;
  c.setPosition(std::clamp(init_pos - 1, 0, n));
  e->setTextCursor(c);
  return pd::create_window(type, rect, title, parent, flags, std::move(handler), 0, e, false, [e](Win w) { e->id = w; });
}

// Shared by all editor windows: a text searched in one is offered by the dialogs and repeated by
// edit_SearchAgain in another.
std::string g_last_search;

}  // namespace

Win edit_Create(WinType type, Rct rect, const std::string& title, Win parent, unsigned flags, const Font& font,
                bool read_only, bool indent, const std::string& text, int init_pos, EventHandler handler) {
  return create(false, type, rect, title, parent, flags, font, read_only, indent, text, init_pos, std::move(handler));
}
Win edit_CreateWrap(WinType type, Rct rect, const std::string& title, Win parent, unsigned flags, const Font& font,
                    bool read_only, bool indent, const std::string& text, int init_pos, EventHandler handler) {
  return create(true, type, rect, title, parent, flags, font, read_only, indent, text, init_pos, std::move(handler));
}

std::string edit_GetText(Win w) {
  QPlainTextEdit* e = ed(w);
  return e ? e->toPlainText().toStdString() : std::string();
}
// setPlainText replaces the whole document and resets Qt's undo history, so no undo calls are
// needed here.
void edit_SetText(Win w, const std::string& text) {
  if (QPlainTextEdit* e = ed(w)) e->setPlainText(QString::fromStdString(text));
}

// The length without the closing separator: an empty document has a characterCount of 1 and so
// length 0. It is also the highest valid cursor offset.
static int length(QPlainTextEdit* e) { return e->document()->characterCount() - 1; }

// Text that the program puts in is no step of the user's: Undo does not take
// it out again, nor go back past it to edits of a text that has changed since.
void edit_PasteStr(Win w, int pos, const std::string& text) {
  QPlainTextEdit* e = ed(w);
  if (!e) return;
  QTextDocument* d = e->document();
  // Switching undo off empties the document's undo and redo stacks and keeps the insertion from
  // being recorded; it must be on again before the user types.
  d->setUndoRedoEnabled(false);
  QTextCursor c = e->textCursor();
  // Setting the position without KeepAnchor drops the selection, so the insertion replaces
  // nothing. In "abcd", position 3 inserts between b and c, and the caret ends after the new text.
  c.setPosition(std::clamp(pos - 1, 0, length(e)));
  c.insertText(QString::fromStdString(text));
  e->setTextCursor(c);
  d->setUndoRedoEnabled(true);
}
// The anchor goes to the first position and the caret to the second. In "abcde", 2 and 4 select
// "bc"; 4 and 2 select the same with the caret in front, and equal positions leave a bare caret.
void edit_SetSelection(Win w, int from, int to) {
  QPlainTextEdit* e = ed(w);
  if (!e) return;
  QTextCursor c = e->textCursor();
  c.setPosition(std::clamp(from - 1, 0, length(e)));
  c.setPosition(std::clamp(to - 1, 0, length(e)), QTextCursor::KeepAnchor);
  e->setTextCursor(c);
}
// The smaller position comes first whichever way the selection was made. Without a selection both
// values are the caret's position.
EditSel edit_GetSelection(Win w) {
  QPlainTextEdit* e = ed(w);
  if (!e) return {};
  QTextCursor c = e->textCursor();
  return EditSel{c.selectionStart() + 1, c.selectionEnd() + 1};
}
std::string edit_GetSelectedText(Win w) {
  QPlainTextEdit* e = ed(w);
  if (!e) return {};
  // Qt separates the lines of a selection with U+2029, which callers would not recognise as a line
  // break.
  return e->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n').toStdString();
}
// 0 means that the window is no editor, since real positions begin at 1.
int edit_GetPos(Win w) {
  QPlainTextEdit* e = ed(w);
  return e ? e->textCursor().position() + 1 : 0;
}
void edit_SetPos(Win w, int pos) { edit_SetSelection(w, pos, pos); }
// A caret of width 0 is not drawn, though it keeps its place.
void edit_CaretShow(Win w, bool on) {
  if (QPlainTextEdit* e = ed(w)) e->setCursorWidth(on ? 1 : 0);
}
void edit_FileEnd(Win w) {
  if (QPlainTextEdit* e = ed(w)) e->moveCursor(QTextCursor::End);
}
void edit_LineEnd(Win w) {
  if (QPlainTextEdit* e = ed(w)) e->moveCursor(QTextCursor::EndOfBlock);
}
void edit_Enter(Win w) {
  if (auto* e = dynamic_cast<pd::WindowEdit*>(pd::client_of(w))) e->new_line();
}
// Counts text blocks, so a long line that wraps over several rows is one line, and an empty text
// has one.
int edit_GetNumberOfLines(Win w) {
  QPlainTextEdit* e = ed(w);
  return e ? e->document()->blockCount() : 0;
}
// A number past the last line gives the same empty string as an empty line; edit_GetNumberOfLines
// tells them apart.
std::string edit_GetLine(Win w, int line) {
  QPlainTextEdit* e = ed(w);
  if (!e) return {};
  QTextBlock b = e->document()->findBlockByNumber(line - 1);
  return b.isValid() ? b.text().toStdString() : std::string();
}
int edit_GetLineOfPos(Win w, int pos) {
  QPlainTextEdit* e = ed(w);
  if (!e) return 0;
  return e->document()->findBlock(std::clamp(pos - 1, 0, length(e))).blockNumber() + 1;
}

// With a longest line of 300 pixels, a document margin of 4, a frame of 1, a caret of 1 and a
// scroll bar of 16, the answer is 300 + 8 + 2 + 1 + 16 = 327.
int edit_WidthOfLines(Win w) {
  QPlainTextEdit* e = ed(w);
  if (!e) return 0;
  const QFontMetrics fm(e->font());
  int widest = 0;
  for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next())
    widest = std::max(widest, fm.horizontalAdvance(b.text()));
  const int margins = static_cast<int>(std::ceil(e->document()->documentMargin() * 2));
  const int bar = e->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, e);
  return widest + margins + e->frameWidth() * 2 + e->cursorWidth() + bar;
}

// An Editor takes its undo steps itself; any other plain text client uses Qt's. edit_CanUndo makes
// the same choice and must keep matching it.
void edit_Undo(Win w) {
  if (Editor* e = dynamic_cast<Editor*>(pd::client_of(w))) e->undo_step();
  else if (QPlainTextEdit* e = ed(w)) e->undo();
}
void edit_Redo(Win w) {
  if (Editor* e = dynamic_cast<Editor*>(pd::client_of(w))) e->redo_step();
  else if (QPlainTextEdit* e = ed(w)) e->redo();
}
void edit_Cut(Win w) {
  if (QPlainTextEdit* e = ed(w)) e->cut();
}
void edit_Copy(Win w) {
  if (QPlainTextEdit* e = ed(w)) e->copy();
}
void edit_Paste(Win w) {
  if (QPlainTextEdit* e = ed(w)) e->paste();
}
// textCursor returns a copy, but removing through it changes the document itself. With nothing
// selected nothing happens.
void edit_Delete(Win w) {
  if (QPlainTextEdit* e = ed(w)) e->textCursor().removeSelectedText();
}
void edit_SelectAll(Win w) {
  if (QPlainTextEdit* e = ed(w)) e->selectAll();
}
bool edit_CanUndo(Win w) {
  if (Editor* e = dynamic_cast<Editor*>(pd::client_of(w))) return e->can_undo();
  QPlainTextEdit* e = ed(w);
  return e && e->document()->isUndoAvailable();
}
bool edit_CanRedo(Win w) {
  if (Editor* e = dynamic_cast<Editor*>(pd::client_of(w))) return e->can_redo();
  QPlainTextEdit* e = ed(w);
  return e && e->document()->isRedoAvailable();
}
bool edit_IsModified(Win w) {
  QPlainTextEdit* e = ed(w);
  return e && e->document()->isModified();
}
void edit_SetModified(Win w, bool on) {
  if (QPlainTextEdit* e = ed(w)) e->document()->setModified(on);
}

bool edit_Search(Win w, const std::string& text) {
  QPlainTextEdit* e = ed(w);
  if (!e || text.empty()) return false;
  g_last_search = text;
  QString t = QString::fromStdString(text);
  // find starts at the caret, ignores letter case and selects the hit, so the same search again
  // moves on to the next one. A failure leads to one more try from the start of the text.
  if (e->find(t)) return true;
  QTextCursor c = e->textCursor();
  c.movePosition(QTextCursor::Start);
  e->setTextCursor(c);
  return e->find(t);
}

// A small dialog with one or two text fields, OK 1 and cancel 2.
static std::optional<std::pair<std::string, std::string>> ask_texts(const std::string& title, const std::string& a,
                                                                    const std::string* b) {
  // Filled by the handler through a reference, so the dialog must be over before this function
  // returns; it stays empty unless OK was pressed.
  std::optional<std::pair<std::string, std::string>> out;
  std::vector<CtlDef> ctls = {
      {wc_edit, Rct{6, 6, 150, 18}, a, 101, ctl_autohscroll | ctl_tabstop},
      {wc_pushbutton, Rct{156, 6, 196, 18}, platform_text("ok"), 1, ctl_default | ctl_tabstop},
      {wc_pushbutton, Rct{156, 22, 196, 34}, platform_text("cancel"), 2, ctl_tabstop},
  };
  if (b) ctls.push_back({wc_edit, Rct{6, 22, 150, 34}, *b, 102, ctl_autohscroll | ctl_tabstop});
  win_CreateDynDialog(vpi_GetTaskWin(), DlgDef{w_modal, Rct{20, 20, 220, 40}, title}, ctls,
                      [&out](Win d, const Event& e) {
                        if (e.type == e_create) {
                          Win f = win_GetCtlHandle(d, 101);
                          win_SelectText(f, 0, -1);
                          win_SetFocus(f);
                          return true;
                        }
                        if (e.type == e_control && e.id == 1) {
                          // The texts are read before win_Destroy takes the fields away.
                          // edit_SearchDlg has no field 102 and uses the first text alone.
                          out = std::make_pair(win_GetText(win_GetCtlHandle(d, 101)),
                                               win_GetText(win_GetCtlHandle(d, 102)));
                          win_Destroy(d);
                          return true;
                        }
                        // Cancel is not taken here: the layer's default processing closes the
                        // dialog, and the callers see no value.
                        return false;
                      });
  return out;
}

bool edit_SearchDlg(Win w) {
  auto t = ask_texts("Find", g_last_search, nullptr);
  return t && edit_Search(w, t->first);
}
bool edit_SearchAgain(Win w) {
  if (g_last_search.empty()) return edit_SearchDlg(w);
  return edit_Search(w, g_last_search);
}
int edit_Replace(Win w, const std::string& find, const std::string& by) {
  // Hypertext windows have their own replacement and must be sorted out before the plain editor is
  // looked up.
  if (hyper_Is(w)) return hyper_Replace(w, find, by);
  QPlainTextEdit* e = ed(w);
  if (!e || find.empty()) return 0;
  QTextCursor c(e->document());
  // The edit block joins all replacements into one undo step of the document.
  c.beginEditBlock();
  int n = 0;
  QTextCursor hit = e->document()->find(QString::fromStdString(find), 0, QTextDocument::FindCaseSensitively);
  while (!hit.isNull()) {
    hit.insertText(QString::fromStdString(by));
    ++n;
    // The search resumes behind the inserted text, so a replacement containing the search text is
    // not found again: "a" by "aa" turns "aba" into "aabaa" with n = 2 and ends. Unlike
    // edit_Search, letter case counts.
    hit = e->document()->find(QString::fromStdString(find), hit.position(), QTextDocument::FindCaseSensitively);
  }
  c.endEditBlock();
  return n;
}
bool edit_ReplaceDlg(Win w) {
  std::string empty;
  auto t = ask_texts("Replace", g_last_search, &empty);
  if (!t) return false;
  // Remembered even if nothing gets replaced, so edit_SearchAgain looks for this text next.
  g_last_search = t->first;
  return edit_Replace(w, t->first, t->second) > 0;
}
void edit_SetFont(Win w, const Font& f) {
  if (QPlainTextEdit* e = ed(w)) e->setFont(pd::qfont(f));
}
bool edit_SetFontDlg(Win w) {
  auto f = dlg_ChooseFont(Font{});
  if (!f) return false;
  edit_SetFont(w, *f);
  return true;
}
