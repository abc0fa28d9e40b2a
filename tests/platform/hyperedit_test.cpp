// The hypertext editor: how fields show, where caret and selection may stand,
// what edits do to the bytes, the double click and the field deletion.
#include "platform/hyperedit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "fixture.h"
#include "platform/edit.h"
#include "platform/pict.h"
#include "platform/testhooks.h"

namespace pd {
QWidget* client_of(Win w);
}

namespace {

const std::string kJump = "A \x0B" "Kreis\x0E{\\v Kreis> main}\x0F" " B";  // field at bytes 3..26

struct LayoutCase {
  std::string bytes;
  std::string shown;
  std::vector<int> gap;  // each display gap's byte position, from 1
};

TEST(HyperLayout, FieldsShowTheirShownPartAndGapsSkipHiddenOnes) {
  const std::vector<LayoutCase> cases = {
      {"ab", "ab", {1, 2, 3}},
      {"\x0B" "x\x0E" "h\x0F", "x", {1, 6}},
      {"a\x0B" "xy\x0E" "h\x0F" "b", "axyb", {1, 2, 4, 8, 9}},
      // two fields side by side: the gap between them lies between them
      {"\x0B" "x\x0E\x0F\x0B" "y\x0E\x0F", "xy", {1, 5, 9}},
      // broken and nested fields are plain text
      {"\x0B" "x\x0E" "h", "\x0B" "x\x0E" "h", {1, 2, 3, 4, 5}},
      {"\x0B" "a\x0B" "b\x0E" "c\x0F", "\x0B" "ab", {1, 2, 3, 8}},
      {"\x0F" "a", "\x0F" "a", {1, 2, 3}},
      // an empty shown part takes no gap of its own
      {"a\x0B\x0E" "h\x0F" "b", "ab", {1, 6, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    HyperLayout l = hyper_layout(c.bytes);
    EXPECT_EQ(l.shown, c.shown);
    std::vector<int> gap;
    for (int g : l.gap) gap.push_back(g + 1);
    EXPECT_EQ(gap, c.gap);
    // every byte position maps to a gap that maps back outside any hidden part
    for (std::size_t m = 0; m < l.back.size(); ++m) {
      int at = l.gap[static_cast<std::size_t>(l.back[m])];
      for (const HyperField& f : l.fields) EXPECT_FALSE(at > f.sep && at <= f.close) << m;
    }
  }
}

class HyperEditTest : public PlatformTest {
 protected:
  Win make(const std::string& text, bool read_only = false, bool indent = false) {
    return hyper_Create({10, 10, 400, 300}, "page", task, wsf_titlebar | wsf_sizeborder, Font{}, read_only, indent,
                        text, rec.handler());
  }
  Recorder rec;
};

TEST_F(HyperEditTest, PositionsAndSelectionsCountTheFieldBytes) {
  Win w = make(kJump);
  EXPECT_EQ(hyper_ShownText(w), "A Kreis B");
  EXPECT_EQ(hyper_GetText(w), kJump);
  // a selection ending in a hidden part stops after the field
  hyper_SetSelection(w, 3, 10);
  EXPECT_EQ(hyper_GetSelection(w).from, 3);
  EXPECT_EQ(hyper_GetSelection(w).to, 27);
  EXPECT_EQ(edit_GetSelectedText(w), "Kreis");
  hyper_SetSelection(w, 5, 6);  // inside the shown part: stays
  EXPECT_EQ(hyper_GetSelection(w).from, 5);
  EXPECT_EQ(hyper_GetSelection(w).to, 6);
  hyper_SetPos(w, 20);
  EXPECT_EQ(hyper_GetPos(w), 27);
}

// The jump of kJump with the shown text SHOWN.
std::string kreis(const std::string& shown) { return "\x0B" + shown + "\x0E{\\v Kreis> main}\x0F"; }

// Keys on a selection (FROM, TO) of TEXT: the letters of a link change and
// the link keeps its target; a removal that covers all of a link's text takes
// the link, one that covers it in part keeps its marks; what is typed at a
// link's ends stays outside it. Each change is one step that Undo takes back
// whole and Redo does again.
TEST_F(HyperEditTest, KeysEditTheLettersOfALinkAndKeepItsTarget) {
  struct Case {
    const char* what;
    std::string text;
    int from, to;
    std::vector<int> keys;
    std::string result;
  };
  const std::string two = "\x0B" "ab\x0E" "1\x0F-\x0B" "cd\x0E" "2\x0F";
  for (const Case& c : std::vector<Case>{
           {"a typo fixed", kJump, 6, 7, {'E'}, "A " + kreis("KrEis") + " B"},
           {"backspace", kJump, 7, 7, {k_bs}, "A " + kreis("Kris") + " B"},
           {"delete", kJump, 6, 6, {k_del}, "A " + kreis("Kris") + " B"},
           {"delete at the link's start", kJump, 3, 3, {k_del}, "A " + kreis("reis") + " B"},
           {"backspace at the link's end", kJump, 27, 27, {k_bs}, "A " + kreis("Krei") + " B"},
           {"the link's first letters typed over", kJump, 4, 6, {'Z'}, "A " + kreis("Zeis") + " B"},
           {"a word typed inside", kJump, 6, 6, {'x', 'y'}, "A " + kreis("Krxyeis") + " B"},
           {"a letter the code page lacks", kJump, 6, 7, {0x142}, "A " + kreis("Kr?is") + " B"},
           {"typed before the link", kJump, 3, 3, {'x'}, "A x" + kreis("Kreis") + " B"},
           {"typed after the link", kJump, 27, 27, {'x'}, "A " + kreis("Kreis") + "x B"},
           {"from plain text into the link, deleted", kJump, 2, 6, {k_del}, "A" + kreis("eis") + " B"},
           {"from plain text into the link, typed over", kJump, 2, 6, {'Z'}, "AZ" + kreis("eis") + " B"},
           {"from the link into plain text, typed over", kJump, 7, 28, {'Z'}, "A " + kreis("KreZ") + "B"},
           {"from one link into the next", two, 3, 10, {'Z'}, "\x0B" "aZ\x0E" "1\x0F\x0B" "d\x0E" "2\x0F"},
           {"the whole link", kJump, 3, 27, {k_del}, "A  B"},
           {"the last letter of a link", "A \x0Bx\x0E{\\v x> main}\x0F B", 19, 19, {k_bs}, "A  B"},
       }) {
    SCOPED_TRACE(c.what);
    Win w = make(c.text);
    hyper_SetSelection(w, c.from, c.to);
    for (int k : c.keys) test_Key(w, k);
    vpi_ProcessEvents();
    EXPECT_EQ(hyper_GetText(w), c.result);
    EXPECT_EQ(hyper_ShownText(w), hyper_layout(c.result).shown);
    test_Key(w, 26);  // Ctrl+Z
    vpi_ProcessEvents();
    EXPECT_EQ(hyper_GetText(w), c.text);
    test_Key(w, 26, mod_shift);  // Ctrl+Shift+Z
    vpi_ProcessEvents();
    EXPECT_EQ(hyper_GetText(w), c.result);
    win_Destroy(w);
  }
}

// Every way to Undo takes the bytes back, hidden parts included; the
// program's own text is no step and leaves none before it.
TEST_F(HyperEditTest, UndoFromTheMenuOrTheProgramBringsBackALinkDeletedWhole) {
  Win w = make(kJump);
  auto* field = dynamic_cast<QPlainTextEdit*>(pd::client_of(w));
  ASSERT_TRUE(field);
  auto menu_entry = [field](const char* name) {
    QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &e);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return false;
    QAction* entry = menu->findChild<QAction*>(name);
    const bool on = entry && entry->isEnabled();
    if (on) entry->trigger();
    menu->close();
    vpi_ProcessEvents();
    return on;
  };
  hyper_SetSelection(w, 3, 27);
  test_Key(w, k_del);
  EXPECT_EQ(hyper_GetText(w), "A  B");
  EXPECT_TRUE(edit_CanUndo(w));
  EXPECT_FALSE(edit_CanRedo(w));
  EXPECT_TRUE(menu_entry("edit-undo"));
  EXPECT_EQ(hyper_GetText(w), kJump);
  EXPECT_EQ(hyper_ShownText(w), "A Kreis B");
  EXPECT_TRUE(edit_CanRedo(w));
  edit_Redo(w);
  EXPECT_EQ(hyper_GetText(w), "A  B");
  edit_Undo(w);
  EXPECT_EQ(hyper_GetText(w), kJump);
  hyper_SetText(w, "neu");
  EXPECT_FALSE(edit_CanUndo(w));
  EXPECT_FALSE(edit_CanRedo(w));
  EXPECT_FALSE(menu_entry("edit-undo"));
  test_Key(w, 26);  // Ctrl+Z
  EXPECT_EQ(hyper_GetText(w), "neu");
}

// Which shown characters of W the field marks as links ('L') and which not ('.').
std::string marks(Win w) {
  auto* field = dynamic_cast<QPlainTextEdit*>(pd::client_of(w));
  std::string out;
  for (QTextBlock b = field->document()->begin(); b.isValid(); b = b.next()) {
    std::string line(static_cast<std::size_t>(b.length() - 1), '.');
    for (const QTextLayout::FormatRange& r : b.layout()->formats())
      if (r.format.fontUnderline())
        for (int i = r.start; i < r.start + r.length && i < static_cast<int>(line.size()); ++i)
          line[static_cast<std::size_t>(i)] = 'L';
    out += line;
    if (b.next().isValid()) out += '\n';
  }
  return out;
}

// The marks that TEXT's links give its shown characters, as marks() has them.
std::string marks_of(const std::string& text) {
  const HyperLayout l = hyper_layout(text);
  std::string out;
  for (std::size_t i = 0; i < l.shown.size(); ++i) out += l.shown[i] == '\n' ? '\n' : l.link[i] >= 0 ? 'L' : '.';
  return out;
}

// Undo gives back BEFORE and Redo AFTER, byte for byte.
void undo_redo(Win w, const std::string& before, const std::string& after) {
  EXPECT_TRUE(edit_CanUndo(w));
  edit_Undo(w);
  vpi_ProcessEvents();
  EXPECT_EQ(hyper_GetText(w), before);
  EXPECT_EQ(hyper_ShownText(w), hyper_layout(before).shown);
  EXPECT_EQ(marks(w), marks_of(before));
  edit_Redo(w);
  vpi_ProcessEvents();
  EXPECT_EQ(hyper_GetText(w), after);
  EXPECT_EQ(hyper_ShownText(w), hyper_layout(after).shown);
  EXPECT_EQ(marks(w), marks_of(after));
}

const std::string kAnhang = "\x0B" "Anhang\x0E{\\v Anhang> main @ EXTERN.HLP}\x0F";
std::string anhang(const std::string& shown) { return "\x0B" + shown + "\x0E{\\v Anhang> main @ EXTERN.HLP}\x0F"; }

// Replace changes the letters of each occurrence and nothing between them:
// the links there keep their marks and targets. An occurrence in a link's
// text changes it inside the link, also when it is all of that text; one
// begun before a link and covering it whole takes it, as a removal does.
// All occurrences are one step.
TEST_F(HyperEditTest, ReplaceChangesOnlyTheOccurrencesAndKeepsTheLinksBetween) {
  struct Case {
    const char* what;
    std::string text, find, by;
    int hits;
    std::string result;
  };
  for (const Case& c : std::vector<Case>{
           {"links between the occurrences", "x und " + kreis("Kreis") + " " + kAnhang + " und y", "und", "UND", 2,
            "x UND " + kreis("Kreis") + " " + kAnhang + " UND y"},
           {"in a link's text", "A " + kreis("Drei und Kreis") + " und B", "und", "UND", 2,
            "A " + kreis("Drei UND Kreis") + " UND B"},
           {"a link's whole text", kJump, "Kreis", "Kreise", 1, "A " + kreis("Kreise") + " B"},
           {"at both ends of a link", "und" + kreis("und") + "und", "und", "+", 3, "+" + kreis("+") + "+"},
           {"from plain text into a link", kJump, " Kr", "-k", 1, "A-k" + kreis("eis") + " B"},
           {"from a link into plain text", kJump, "is B", "!", 1, "A " + kreis("Kre!")},
           {"a link covered whole from before it", kJump, " Kreis ", "_", 1, "A_B"},
           {"removed, a link of the word only with it", "und " + kreis("und") + " und", "und", "", 3, "  "},
           {"a letter the code page lacks", kJump, "B", "\xC5\x81", 1, "A " + kreis("Kreis") + " ?"},
       }) {
    SCOPED_TRACE(c.what);
    Win w = make(c.text);
    EXPECT_EQ(edit_Replace(w, c.find, c.by), c.hits);
    vpi_ProcessEvents();
    EXPECT_EQ(hyper_GetText(w), c.result);
    EXPECT_EQ(hyper_ShownText(w), hyper_layout(c.result).shown);
    EXPECT_EQ(marks(w), marks_of(c.result));
    undo_redo(w, c.text, c.result);
    win_Destroy(w);
  }
  // nothing found, or a read-only window: no change and no step
  for (const bool read_only : {false, true}) {
    Win w = make(kJump, read_only);
    EXPECT_EQ(edit_Replace(w, read_only ? "Kreis" : "und", "x"), 0);
    EXPECT_EQ(edit_Replace(w, "\xC5\x81", "x"), 0);
    EXPECT_EQ(hyper_GetText(w), kJump);
    EXPECT_FALSE(edit_CanUndo(w));
    win_Destroy(w);
  }
}

// A piece of text moved in one change of the field, as a drop moves the
// selection it takes: the text it passes keeps its links; a link that the
// piece holds whole goes along with its target, and one that it cuts keeps
// the letters that stay, the moved ones going as plain text. Into a link,
// plain letters join it and a whole link splits it around itself, each link
// keeping its target. Plain text stays plain, even where a piece of the other
// side of the move would cut fewer links. One step.
TEST_F(HyperEditTest, AMovedPieceTakesOnlyItsOwnTextAlong) {
  const std::string text = "Wort A " + kreis("Kreis") + " und " + kAnhang + " B";  // "Wort A Kreis und Anhang B"
  struct Case {
    const char* what;
    int from, to, at;  // the piece's shown characters and where it goes (display positions)
    std::string result;
  };
  for (const Case& c : std::vector<Case>{
           {"a word to the end, past two links", 0, 5, 25, "A " + kreis("Kreis") + " und " + kAnhang + " BWort "},
           {"a word to the start, past a link", 13, 17, 0, "und Wort A " + kreis("Kreis") + " " + kAnhang + " B"},
           {"a link with its target", 7, 12, 25, "Wort A  und " + kAnhang + " B" + kreis("Kreis")},
           {"a word into a link's text", 0, 4, 9, " A " + kreis("KrWorteis") + " und " + kAnhang + " B"},
           {"part of a link out of it", 9, 12, 25, "Wort A " + kreis("Kr") + " und " + kAnhang + " Beis"},
           {"a piece that cuts two links to the start", 9, 19, 0,
            "eis und AnWort A " + kreis("Kr") + anhang("hang") + " B"},
           {"a link whole into another, which it splits", 17, 23, 9,
            "Wort A " + kreis("Kr") + kAnhang + kreis("eis") + " und  B"},
           {"a word and a link into another link", 13, 23, 9,
            "Wort A " + kreis("Krund ") + kAnhang + kreis("eis") + "  B"},
           {"the end of a link to the start", 19, 23, 0, "hangWort A " + kreis("Kreis") + " und " + anhang("An") + " B"},
       }) {
    SCOPED_TRACE(c.what);
    Win w = make(text);
    auto* field = dynamic_cast<QPlainTextEdit*>(pd::client_of(w));
    ASSERT_TRUE(field);
    QTextCursor piece(field->document());
    piece.setPosition(c.from);
    piece.setPosition(c.to, QTextCursor::KeepAnchor);
    field->setTextCursor(piece);  // the selection that the drop takes
    QTextCursor there(field->document());
    there.setPosition(c.at);
    const QString moved = piece.selectedText();
    there.beginEditBlock();
    piece.removeSelectedText();
    there.insertText(moved);
    there.endEditBlock();
    vpi_ProcessEvents();
    EXPECT_EQ(hyper_GetText(w), c.result);
    EXPECT_EQ(hyper_ShownText(w), hyper_layout(c.result).shown);
    EXPECT_EQ(marks(w), marks_of(c.result));
    undo_redo(w, text, c.result);
    win_Destroy(w);
  }
}

// A change at the very start of the page, which the field reports as its
// whole first line removed and inserted again: a paste there, a cut piece
// pasted back there and a drop there leave the links of that line as they
// were. One step each.
TEST_F(HyperEditTest, AChangeAtTheStartKeepsTheLinksOfTheFirstLine) {
  const std::string text = "Wort A " + kreis("Kreis") + " B";  // "Wort A Kreis B"
  // The clipboard pasted at the start of W, which held BEFORE: AFTER, one step.
  auto paste_at_start = [](Win w, const std::string& before, const std::string& after) {
    hyper_SetPos(w, 1);
    edit_Paste(w);
    vpi_ProcessEvents();
    EXPECT_EQ(hyper_GetText(w), after);
    EXPECT_EQ(marks(w), marks_of(after));
    undo_redo(w, before, after);
  };
  for (const std::string& page : {text, kreis("Kreis") + " B"}) {
    SCOPED_TRACE("a paste into " + page);
    Win w = make(page);
    cb_PutText("xy");
    paste_at_start(w, page, "xy" + page);
    win_Destroy(w);
  }
  {
    SCOPED_TRACE("a cut piece pasted back");
    Win w = make(text);
    hyper_SetSelection(w, 1, 6);  // "Wort "
    edit_Cut(w);
    vpi_ProcessEvents();
    const std::string cut = "A " + kreis("Kreis") + " B";
    EXPECT_EQ(hyper_GetText(w), cut);
    paste_at_start(w, cut, text);
    win_Destroy(w);
  }
  {
    SCOPED_TRACE("a drop");
    Win w = make(text);
    auto* field = dynamic_cast<QPlainTextEdit*>(pd::client_of(w));
    ASSERT_TRUE(field);
    QTextCursor piece(field->document());
    piece.setPosition(13);
    piece.setPosition(14, QTextCursor::KeepAnchor);  // "B"
    field->setTextCursor(piece);
    QTextCursor there(field->document());
    there.setPosition(0);
    there.beginEditBlock();
    piece.removeSelectedText();
    there.insertText("B");
    there.endEditBlock();
    vpi_ProcessEvents();
    const std::string dropped = "BWort A " + kreis("Kreis") + " ";
    EXPECT_EQ(hyper_GetText(w), dropped);
    EXPECT_EQ(marks(w), marks_of(dropped));
    undo_redo(w, text, dropped);
    win_Destroy(w);
  }
}

TEST_F(HyperEditTest, ALineEndTypedAfterALinkKeepsTheLinkAndItsMark) {
  Win w = make(kJump);
  hyper_SetPos(w, 27);  // just after the field
  test_Type(w, "\n");
  vpi_ProcessEvents();
  EXPECT_EQ(hyper_GetText(w), "A \x0B" "Kreis\x0E{\\v Kreis> main}\x0F" "\n B");
  EXPECT_TRUE(edit_CanUndo(w));  // typed, not built anew
}

// The tutorial page indents a new line like the line it was broken from;
// the fields of that line stay whole.
TEST_F(HyperEditTest, EnterIndentsTheNewLineWhereTheSwitchIsOn) {
  for (bool indent : {true, false}) {
    Win w = make("  " + kJump, false, indent);
    win_SetFocus(w);
    hyper_SetPos(w, 29);  // just after the field
    test_Key(w, k_enter);
    test_Type(w, "y");
    vpi_ProcessEvents();
    EXPECT_EQ(hyper_GetText(w), "  A \x0B" "Kreis\x0E{\\v Kreis> main}\x0F" + std::string(indent ? "\n  y" : "\ny") + " B");
    win_Destroy(w);
  }
}

TEST_F(HyperEditTest, TypedCharactersOutsideTheCodePageBecomeQuestionMarks) {
  Win w = make("ab");
  hyper_SetPos(w, 2);
  test_Type(w, "\xC3\xA4\xC5\x82\xE2\x82\xAC");  // ä, ł, €
  vpi_ProcessEvents();
  EXPECT_EQ(hyper_GetText(w), "a\xE4?\x80" "b");
  EXPECT_EQ(hyper_ShownText(w), "a\xC3\xA4?\xE2\x82\xAC" "b");
}

TEST_F(HyperEditTest, EveryByteSurvivesLoadingAndAnEditElsewhere) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  Win w = make(all);
  EXPECT_EQ(hyper_GetText(w), all);
  hyper_SetPos(w, 1);
  test_Type(w, "z");
  vpi_ProcessEvents();
  EXPECT_EQ(hyper_GetText(w), "z" + all);
}

TEST_F(HyperEditTest, DoubleClickInAFieldSendsItsHiddenPart) {
  rec.take = {e_user};
  Win w = make(kJump);
  auto dbl = [w](int x, int y) {
    QWidget* port = dynamic_cast<QPlainTextEdit*>(pd::client_of(w))->viewport();
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(x, y), port->mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &e);
  };
  dbl(5, 5);  // on "A": no field
  EXPECT_EQ(rec.count(e_user), 0);
  hyper_SetText(w, "\x0B" "Kreis\x0E{\\v Kreis> main}\x0F");
  dbl(8, 5);
  ASSERT_EQ(rec.count(e_user), 1);
  EXPECT_EQ(rec.last(e_user)->id, kHyperFieldDbl);
  EXPECT_EQ(rec.last(e_user)->text, "{\\v Kreis> main}");
}

TEST_F(HyperEditTest, DeletingTheFieldAtTheCaretKeepsItsWords) {
  Win w = make("x\x0B" "FN: Winkel\x0E{\\v Winkel FN}\x0F" "y");
  hyper_SetPos(w, 1);
  EXPECT_FALSE(hyper_DeleteField(w));
  hyper_SetPos(w, 4);
  EXPECT_TRUE(hyper_DeleteField(w));
  EXPECT_EQ(hyper_GetText(w), "xWinkely");
  Win ro = make(kJump, true);
  hyper_SetPos(ro, 4);
  EXPECT_FALSE(hyper_DeleteField(ro));
  EXPECT_EQ(hyper_GetText(ro), kJump);
}

TEST_F(HyperEditTest, ReplacingTheTextKeepsTheScrollPosition) {
  std::string long_text;
  for (int i = 0; i < 400; ++i) long_text += "line " + std::to_string(i) + "\n";
  Win w = make(long_text);
  auto* field = dynamic_cast<QPlainTextEdit*>(pd::client_of(w));
  ASSERT_TRUE(field);
  field->verticalScrollBar()->setValue(200);
  hyper_SetText(w, "[B]" + long_text);
  EXPECT_EQ(hyper_GetText(w), "[B]" + long_text);
  EXPECT_EQ(field->verticalScrollBar()->value(), 200);
}

}  // namespace
