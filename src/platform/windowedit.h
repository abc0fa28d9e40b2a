// The text field of the editor windows: its keys, clicks, focus changes and
// size go first to the window's handler; what the handler does not take is
// the field's own processing (inside the windowing layer only).
#pragma once

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/detail.h"
#include "platform/plainedit.h"

namespace pd {

class WindowEdit : public PlainEdit {
 public:
  Win id = 0;
  // Automatic indentation: a new line starts with the blanks that begin the
  // line it was broken from.
  bool auto_indent = false;

  // A line break at the caret, in place of the selection, as one undo step;
  // nothing in a read-only field. With automatic indentation the new line
  // takes the spaces and tabs that begin the caret's line, as far as they
  // reach before the caret.
  void new_line() {
    if (isReadOnly()) return;
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    QString text = QStringLiteral("\n");
    if (auto_indent) {
      const QString line = c.block().text();
      const int column = c.positionInBlock();
      int n = 0;
      while (n < column && n < line.size() && (line[n] == u' ' || line[n] == u'\t')) ++n;
      text += line.left(n);
    }
    c.insertText(text);
    c.endEditBlock();
    setTextCursor(c);
    ensureCursorVisible();
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    int code = key_code(e);
    if (code && lookup(id)) {
      int mod = key_modifiers(e);
      if (deliver_trapped(id, ev::keydown(code, mod))) return;
      if (lookup(id) && deliver_trapped(id, ev::chr(code, mod))) return;
    }
    if (!lookup(id)) return;
    const bool plain_enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
                             (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain_enter && auto_indent && !isReadOnly()) {
      new_line();
      return;
    }
    QPlainTextEdit::keyPressEvent(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    const bool taken = send(e_mousedown, e);
    if (e->button() == Qt::RightButton) right_taken_ = taken;
    if (taken) return;
    QPlainTextEdit::mousePressEvent(e);
  }
  // A right click that the window's handler took (it shows its own pop-up
  // menu) opens no second, built-in menu.
  void contextMenuEvent(QContextMenuEvent* e) override {
    const bool taken = right_taken_ && e->reason() == QContextMenuEvent::Mouse;
    right_taken_ = false;
    if (!taken) QPlainTextEdit::contextMenuEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (send(e_mouseup, e)) return;
    PlainEdit::mouseReleaseEvent(e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (send(e_mousedbl, e)) return;
    QPlainTextEdit::mouseDoubleClickEvent(e);
  }
  void focusInEvent(QFocusEvent* e) override {
    QPlainTextEdit::focusInEvent(e);
    if (lookup(id)) deliver_trapped(id, ev::focus(true));
  }
  void focusOutEvent(QFocusEvent* e) override {
    QPlainTextEdit::focusOutEvent(e);
    if (lookup(id)) deliver_trapped(id, ev::focus(false));
  }
  void resizeEvent(QResizeEvent* e) override {
    QPlainTextEdit::resizeEvent(e);
    if (lookup(id)) deliver_trapped(id, ev::size(width(), height()));
  }

 protected:
  // Sends the mouse event to the window's handler: true when it took it (or
  // the window is gone).
  bool send(int type, QMouseEvent* e) {
    if (!lookup(id)) return true;
    int mod = 0;
    if (e->modifiers() & Qt::ShiftModifier) mod |= mod_shift;
    if (e->modifiers() & Qt::ControlModifier) mod |= mod_ctrl;
    if (e->modifiers() & Qt::AltModifier) mod |= mod_alt;
    int b = e->button() == Qt::RightButton ? mouse_right : e->button() == Qt::MiddleButton ? mouse_middle : mouse_left;
    QPoint p = e->position().toPoint();
    return deliver_trapped(id, ev::mouse(type, p.x(), p.y(), mod, b));
  }

 private:
  bool right_taken_ = false;
};


}  // namespace pd
