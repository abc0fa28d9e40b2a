// The text field of the editor windows: its keys, clicks, focus changes and
// size go first to the window's handler; what the handler does not take is
// the field's own processing (inside the windowing layer only).
#pragma once

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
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

  // Undo and Redo: the document's own steps. A field whose text is more than
  // the document shows keeps steps of its own.
  virtual bool can_undo() const { return document()->isUndoAvailable(); }
  virtual bool can_redo() const { return document()->isRedoAvailable(); }
  virtual void undo_step() { undo(); }
  virtual void redo_step() { redo(); }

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
    if (!isReadOnly() && (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo))) {
      if (e->matches(QKeySequence::Undo)) undo_step();
      else redo_step();
      e->accept();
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
  // menu) opens no second, built-in menu. The built-in menu's Undo and Redo
  // take the field's steps.
  void contextMenuEvent(QContextMenuEvent* e) override {
    const bool taken = right_taken_ && e->reason() == QContextMenuEvent::Mouse;
    right_taken_ = false;
    if (taken) return;
    QMenu* menu = createStandardContextMenu(e->pos());
    for (QAction* a : menu->actions()) {
      const bool is_undo = a->objectName() == QLatin1String("edit-undo");
      if (!is_undo && a->objectName() != QLatin1String("edit-redo")) continue;
      a->disconnect();
      a->setEnabled(is_undo ? can_undo() : can_redo());
      QObject::connect(a, &QAction::triggered, this, [this, is_undo] { is_undo ? undo_step() : redo_step(); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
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
