// The plain text field under the editor windows and the dialogs' multi-line
// edit controls (inside the windowing layer only).
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace pd {

// Qt 6.4 reads the first format of pasted data without asking whether it has
// one, so a paste from a clipboard or an X selection that holds nothing (one
// that no client owns) crashes. This field pastes only data that is there; a
// middle click with nothing in the selection is ignored.
class PlainEdit : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override {
    return holds_data(source) && QPlainTextEdit::canInsertFromMimeData(source);
  }
  void insertFromMimeData(const QMimeData* source) override {
    if (holds_data(source)) QPlainTextEdit::insertFromMimeData(source);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::MiddleButton && !selection_holds_data()) {
      e->accept();
      return;
    }
    QPlainTextEdit::mouseReleaseEvent(e);
  }

 private:
  static bool holds_data(const QMimeData* m) { return m && !m->formats().isEmpty(); }
  static bool selection_holds_data() {
    const QClipboard* cb = QGuiApplication::clipboard();
    return cb->supportsSelection() && holds_data(cb->mimeData(QClipboard::Selection));
  }
};

}  // namespace pd
