// The hypertext editor on a plain text field: the bytes are the model, the
// field shows them with the hidden parts left out and the links drawn by a
// highlighter (no undo step), and every change of the field is carried back
// into the bytes. Undo and Redo work on the bytes, since the field's own
// steps cannot bring back a hidden part.
#include "platform/hyperedit.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>

#include "helpc/names.h"
#include "platform/detail.h"
#include "platform/windowedit.h"

namespace {

constexpr char kOpen = 0x0B, kSep = 0x0E, kClose = 0x0F;

// The character a byte shows as: line ends and tabs as they are, the other C0
// controls as their control pictures, the rest as Windows-1252 has them.
char32_t shown_char(unsigned char b) {
  if (b == '\n' || b == '\t') return b;
  if (b < 0x20) return 0x2400 + b;
  return helpc::cp1252_char(b);
}

// The byte of a typed character; '?' for one that has none or is a field byte.
const std::array<short, 0x10000>& byte_table() {
  static const std::array<short, 0x10000> table = [] {
    std::array<short, 0x10000> t;
    t.fill(-1);
    for (int b = 0; b < 256; ++b) t[shown_char(static_cast<unsigned char>(b))] = static_cast<short>(b);
    for (char c : {kOpen, kSep, kClose}) t[shown_char(static_cast<unsigned char>(c))] = -1;
    t[0x2029] = '\n';  // the field's paragraph end
    t[0x2028] = '\n';
    return t;
  }();
  return table;
}

QString to_display(std::string_view shown) {
  QString s;
  s.reserve(static_cast<qsizetype>(shown.size()));
  for (char c : shown) s.append(QChar(static_cast<char16_t>(shown_char(static_cast<unsigned char>(c)))));
  return s;
}

class Hyper;

class LinkMarks : public QSyntaxHighlighter {
 public:
  LinkMarks(QTextDocument* d, const Hyper* h) : QSyntaxHighlighter(d), h_(h) {}

 protected:
  void highlightBlock(const QString& text) override;

 private:
  const Hyper* h_;
};

class Hyper : public pd::WindowEdit {
 public:
  std::string bytes;
  HyperLayout lay;

  Hyper() {
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int pos, int removed, int added) { changed(pos, removed, added); });
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] { note_selection(); });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { note_selection(); });
    new LinkMarks(document(), this);  // owned by the document
    document()->setUndoRedoEnabled(false);
    // Its own menu bar along the top, above the text.
    menu_ = new QMenuBar(this);
    menu_->setObjectName("window_menu");
    menu_->setVisible(false);
    menu_->installEventFilter(this);
  }

  // The program's text: no step to undo, and none before it.
  void set_bytes(std::string text, int caret) {
    bytes = std::move(text);
    done_.clear();
    undone_.clear();
    typing_ = false;
    show(caret);
  }
  // Byte positions from 1.
  void set_caret(int from, int to) {
    auto g = [this](int p) { return lay.back[static_cast<std::size_t>(std::clamp(p - 1, 0, int(bytes.size())))]; };
    QTextCursor c = textCursor();
    c.setPosition(g(from));
    c.setPosition(g(to), QTextCursor::KeepAnchor);
    setTextCursor(c);
  }
  int byte_of_gap(int g) const { return lay.gap[static_cast<std::size_t>(std::clamp(g, 0, int(lay.shown.size())))] + 1; }

  bool can_undo() const override { return !done_.empty(); }
  bool can_redo() const override { return !undone_.empty(); }
  void undo_step() override { step(done_, undone_, false); }
  void redo_step() override { step(undone_, done_, true); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == menu_ && (e->type() == QEvent::Show || e->type() == QEvent::Hide)) place_menu();
    return pd::WindowEdit::eventFilter(o, e);
  }
  bool event(QEvent* e) override {
    // F1, F2 and Ctrl+K are the window's before any shortcut.
    if (e->type() == QEvent::ShortcutOverride) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_F1 || k->key() == Qt::Key_F2 ||
          (k->key() == Qt::Key_K && (k->modifiers() & Qt::ControlModifier))) {
        e->accept();
        return true;
      }
    }
    return pd::WindowEdit::event(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    const QPointer<Hyper> self(this);
    ++keyed_;
    pd::WindowEdit::keyPressEvent(e);
    if (self) --keyed_;
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && pd::lookup(id)) {
      const int g = cursorForPosition(e->position().toPoint()).position();
      int f = -1;
      const int n = static_cast<int>(lay.link.size());
      if (g < n && lay.link[static_cast<std::size_t>(g)] >= 0) f = lay.link[static_cast<std::size_t>(g)];
      else if (g > 0 && g <= n) f = lay.link[static_cast<std::size_t>(g - 1)];
      if (f >= 0) {
        const HyperField& h = lay.fields[static_cast<std::size_t>(f)];
        const Win self = id;
        if (pd::deliver_trapped(self, ev::user(kHyperFieldDbl, 0, bytes.substr(h.sep + 1, h.close - h.sep - 1))))
          return;
        if (!pd::lookup(self)) return;
      }
    }
    pd::WindowEdit::mouseDoubleClickEvent(e);
  }
  void resizeEvent(QResizeEvent* e) override {
    place_menu();
    pd::WindowEdit::resizeEvent(e);
  }

 private:
  // One change of the bytes as Undo takes it back and Redo does it again:
  // from byte AT on, the bytes OLD became NEU.
  struct Step {
    int at = 0;
    std::string old, neu;
  };
  std::vector<Step> done_, undone_;
  bool typing_ = false;  // the last step is typed text that the next typed characters join

  bool busy_ = false;
  QMenuBar* menu_ = nullptr;

  // The field's selection (display positions, FROM before TO) as it stood
  // when the field last showed what the bytes show: a change of the field
  // reports the selection after it, and a drop moves the selection it found.
  int sel_from_ = 0, sel_to_ = 0;
  QString seen_;  // the field's text as the bytes last accounted for it

  void note_selection() {
    if (busy_ || document()->characterCount() - 1 != static_cast<int>(lay.shown.size())) return;
    if (document()->toRawText() != seen_) return;  // moved by a change not carried into the bytes yet
    const QTextCursor c = textCursor();
    sel_from_ = c.selectionStart();
    sel_to_ = c.selectionEnd();
  }
  // The bytes now account for what the field shows.
  void settled() {
    seen_ = document()->toRawText();
    note_selection();
  }

  // Shows the bytes anew, the caret at byte position CARET; the scroll position stays.
  void show(int caret) {
    lay = hyper_layout(bytes);
    const int scroll = verticalScrollBar()->value();
    busy_ = true;
    setPlainText(to_display(lay.shown));
    busy_ = false;
    seen_ = document()->toRawText();
    set_caret(caret, caret);
    note_selection();
    verticalScrollBar()->setValue(scroll);
  }

  void record(int at, std::string old, std::string neu) {
    if (old == neu) return;
    undone_.clear();
    const bool typed = old.empty() && neu.find('\n') == std::string::npos;
    if (typed && typing_ && !done_.empty() && done_.back().at + static_cast<int>(done_.back().neu.size()) == at) {
      done_.back().neu += neu;
      return;
    }
    done_.push_back({at, std::move(old), std::move(neu)});
    typing_ = typed;
  }

  // Takes the last step of FROM back (or does it again, AGAIN) and keeps it in TO.
  void step(std::vector<Step>& from, std::vector<Step>& to, bool again) {
    if (from.empty()) return;
    Step s = std::move(from.back());
    from.pop_back();
    const std::string& now = again ? s.old : s.neu;
    const std::string& then = again ? s.neu : s.old;
    bytes.replace(static_cast<std::size_t>(s.at), now.size(), then);
    const int caret = s.at + static_cast<int>(then.size()) + 1;
    to.push_back(std::move(s));
    typing_ = false;
    show(caret);
    ensureCursorVisible();
  }

  void place_menu() {
    const int h = menu_->isVisibleTo(this) ? menu_->sizeHint().height() : 0;
    menu_->setGeometry(0, 0, width(), h);
    setViewportMargins(0, h, 0, 0);
  }

  // One change of the shown text carried into the bytes: from byte A up to B
  // the old bytes went and SIZE new ones came; the caret belongs at byte
  // index CARET.
  struct Change {
    int a = 0, b = 0, size = 0, caret = 0;
  };

  // From display position POS, REMOVED characters go and the bytes IN come.
  // A link whose shown text the removal covers goes whole; one that it
  // covers in part keeps its marks, its target and the rest of its text. IN
  // goes where the first removed character was, inside a link only when that
  // character was the link's and the link stays; with nothing removed, at a
  // link's either end it stays outside. KEEP (a replaced word): a link whose
  // text is all removed from its first letter on stays and takes IN, when IN
  // is not empty.
  Change apply(int pos, int removed, const std::string& in, bool keep) {
    int a = lay.gap[static_cast<std::size_t>(pos)];
    int b = lay.gap[static_cast<std::size_t>(pos + removed)];
    std::string kept;  // what stays of the bytes from A up to B
    int at = 0;        // where in it the new characters go
    if (removed > 0) {
      const auto& fields = lay.fields;
      std::size_t k = 0;
      while (k < fields.size() && fields[k].close < a) ++k;
      if (k < fields.size() && fields[k].open < a) a = fields[k].open;
      for (std::size_t j = k; j < fields.size() && fields[j].open < b; ++j) b = std::max(b, fields[j].close + 1);
      // whether the shown byte C is one of the removed characters
      const auto gone = [&](int c) {
        const int shown_at = lay.back[static_cast<std::size_t>(c)];
        return shown_at >= pos && shown_at < pos + removed;
      };
      for (int i = a; i < b;) {
        if (k == fields.size() || fields[k].open != i) {
          ++i;  // a character outside the links: removed
          continue;
        }
        const HyperField& f = fields[k++];
        i = f.close + 1;
        const bool taken = keep && !in.empty() && lay.back[static_cast<std::size_t>(f.open + 1)] == pos;
        if (f.sep == f.open + 1 || (gone(f.open + 1) && gone(f.sep - 1) && !taken)) continue;  // all of its text: gone
        kept += kOpen;
        for (int c = f.open + 1; c < f.sep; ++c) {
          if (!gone(c)) kept += bytes[static_cast<std::size_t>(c)];
          else if (lay.back[static_cast<std::size_t>(c)] == pos) at = static_cast<int>(kept.size());
        }
        kept.append(bytes, static_cast<std::size_t>(f.sep), static_cast<std::size_t>(f.close - f.sep + 1));
      }
    }
    kept.insert(static_cast<std::size_t>(at), in);
    bytes.replace(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a), kept);
    lay = hyper_layout(bytes);
    return {a, b, static_cast<int>(kept.size()), a + at + static_cast<int>(in.size())};
  }

  // One of several changes that came as one: at display position POS,
  // REMOVED characters went and the bytes IN came.
  struct Part {
    int pos = 0, removed = 0;
    std::string in;
  };

  // The bytes that carry the shown characters from display position FROM up
  // to TO to the byte index TO_BYTE: a link whose text they hold whole goes
  // along with its target; the letters of a link cut by either end go as
  // plain text. Into a link, the plain letters join it and a whole link
  // splits it around itself, so that each keeps its own target.
  std::string carried(int from, int to, int to_byte) const {
    const HyperField* host = link_around(to_byte);
    std::string out;
    bool in_host = host != nullptr;  // the bytes written last are the host's text
    for (int p = from; p < to;) {
      const int f = lay.link[static_cast<std::size_t>(p)];
      if (f >= 0) {
        const HyperField& h = lay.fields[static_cast<std::size_t>(f)];
        const int first = lay.back[static_cast<std::size_t>(h.open + 1)];
        const int last = lay.back[static_cast<std::size_t>(h.sep - 1)];
        if (first >= from && last < to) {
          if (in_host) {  // the host's text so far ends here, with its target
            out.append(bytes, static_cast<std::size_t>(host->sep), static_cast<std::size_t>(host->close - host->sep + 1));
            in_host = false;
          }
          out.append(bytes, static_cast<std::size_t>(h.open), static_cast<std::size_t>(h.close - h.open + 1));
          p = last + 1;
          continue;
        }
      }
      if (host && !in_host) {
        out += kOpen;
        in_host = true;
      }
      out += lay.shown[static_cast<std::size_t>(p)];
      ++p;
    }
    if (host && !in_host) out += kOpen;  // the rest of the host's text follows
    return out;
  }

  // The link between whose first letter and hidden part the byte index A
  // lies; none.
  const HyperField* link_around(int a) const {
    for (const HyperField& f : lay.fields)
      if (f.open < a && a < f.sep) return &f;
    return nullptr;
  }

  // How many link letters a piece of the shown text from FROM up to TO
  // leaves outside their links: those of the links it cuts.
  int letters_lost(int from, int to) const {
    int lost = 0;
    for (int p = from; p < to; ++p) {
      const int f = lay.link[static_cast<std::size_t>(p)];
      if (f < 0) continue;
      const HyperField& h = lay.fields[static_cast<std::size_t>(f)];
      const bool whole = lay.back[static_cast<std::size_t>(h.open + 1)] >= from &&
                         lay.back[static_cast<std::size_t>(h.sep - 1)] < to;
      if (!whole) ++lost;
    }
    return lost;
  }

  // The shown characters from display position POS on, OLD of them, became
  // the bytes IN in one change of the field (a drop, one edit block of the
  // program). When IN is OLD with a piece moved from its front to its end or
  // from its end to its front, the piece moved is the field's selection when
  // the change began, the piece a drop takes, when it is one of those;
  // otherwise the one that leaves the fewest link letters outside their
  // links, then the shorter one. Empty when no such piece is found.
  std::vector<Part> moved(int pos, int old, const std::string& in) const {
    const std::string was = lay.shown.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(old));
    if (old < 2 || static_cast<int>(in.size()) != old || was == in) return {};
    const std::string twice = in + in;
    const int end_byte = lay.gap[static_cast<std::size_t>(pos + old)];
    const int start_byte = lay.gap[static_cast<std::size_t>(pos)];
    int best_k = 0, best_lost = 0, best_len = 0;
    bool front = false;
    int tries = 0;
    for (std::size_t j = twice.find(was, 1); j != std::string::npos && j < in.size() && tries < 64;
         j = twice.find(was, j + 1), ++tries) {
      const int k = old - static_cast<int>(j);  // IN is WAS from K on, then WAS up to K
      const bool front_taken = sel_from_ == pos && sel_to_ == pos + k;
      if (front_taken || (sel_from_ == pos + k && sel_to_ == pos + old)) {
        best_k = k;
        front = front_taken;
        break;
      }
      for (const bool f : {true, false}) {
        const int lost = f ? letters_lost(pos, pos + k) : letters_lost(pos + k, pos + old);
        const int len = f ? k : old - k;
        if (best_k == 0 || lost < best_lost || (lost == best_lost && len < best_len)) {
          best_k = k;
          best_lost = lost;
          best_len = len;
          front = f;
        }
      }
    }
    if (best_k == 0) return {};
    if (front)  // the first BEST_K characters went to the end
      return {{pos, best_k, {}}, {pos + old, 0, carried(pos, pos + best_k, end_byte)}};
    return {{pos, 0, carried(pos + best_k, pos + old, start_byte)}, {pos + best_k, old - best_k, {}}};
  }

  // The field changed at display position POS: REMOVED characters went,
  // ADDED came. The bytes follow, as one step (see apply). A change that
  // came in one piece from the keys is one change; one that holds a moved
  // piece is taken as that piece's removal and its insertion, so that the
  // text between keeps its links. When the bytes cannot show what the field
  // now shows (a character turned into "?"), the field is built anew from
  // them.
  void changed(int pos, int removed, int added) {
    if (busy_) return;
    const int old_len = static_cast<int>(lay.shown.size());
    const int len = document()->characterCount() - 1;
    pos = std::clamp(pos, 0, old_len);
    removed = std::clamp(removed, 0, old_len - pos);
    added = std::clamp(added, 0, len - pos);
    if (removed == added && removed > 0 && old_len == len) {
      // A change of format only (the document reports it like an edit).
      bool same = true;
      for (int i = 0; i < added && same; ++i)
        same = document()->characterAt(pos + i) ==
               QChar(static_cast<char16_t>(shown_char(static_cast<unsigned char>(lay.shown[pos + i]))));
      if (same) return;
    }
    std::string in;
    in.reserve(static_cast<std::size_t>(added));
    bool rebuild = false;
    const auto& table = byte_table();
    for (int i = 0; i < added; ++i) {
      const QChar c = document()->characterAt(pos + i);
      if (c.isHighSurrogate() && i + 1 < added && document()->characterAt(pos + i + 1).isLowSurrogate()) ++i;
      const short byte = c.isSurrogate() ? -1 : table[c.unicode()];
      if (byte < 0 || (byte != '\n' && shown_char(static_cast<unsigned char>(byte)) != c.unicode())) rebuild = true;
      in.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    std::vector<Part> parts = keyed_ == 0 ? moved(pos, removed, in) : std::vector<Part>{};
    if (parts.empty()) {
      narrow(pos, removed, in);
      if (keyed_ == 0) parts = moved(pos, removed, in);
    }
    const std::string before = bytes;
    int caret = 0;  // the byte index after the inserted characters
    if (parts.empty()) {
      const Change c = apply(pos, removed, in, false);
      record(c.a, before.substr(static_cast<std::size_t>(c.a), static_cast<std::size_t>(c.b - c.a)),
             bytes.substr(static_cast<std::size_t>(c.a), static_cast<std::size_t>(c.size)));
      caret = c.caret;
    } else {
      // From the last part to the first, so that the display positions of
      // those before stay.
      bool placed = false;
      for (auto p = parts.rbegin(); p != parts.rend(); ++p) {
        const Change c = apply(p->pos, p->removed, p->in, false);
        if (placed && c.a < caret) caret += c.size - (c.b - c.a);
        if (!placed && !p->in.empty()) {
          caret = c.caret;
          placed = true;
        }
      }
      record_span(before);
    }
    settled();
    if (rebuild || lay.shown.size() != static_cast<std::size_t>(len)) {
      // Not inside the document's own change: built anew as the next event.
      QMetaObject::invokeMethod(this, [this, caret] { show(caret + 1); }, Qt::QueuedConnection);
    }
    // The highlighter marks the changed blocks itself; the others keep their marks.
  }

  // The field may report more than changed (a paste at its very start as the
  // whole first line removed and inserted again): the change, REMOVED shown
  // characters from display position POS replaced by IN, is narrowed to the
  // span where they differ, so that every link outside it keeps its marks.
  // The span keeps the field's selection of when the change began, where the
  // change covers it: what a paste or typing replaced, or the piece a drop
  // took, and the place of an insertion beside a twin letter.
  void narrow(int& pos, int& removed, std::string& in) const {
    const std::string_view was(lay.shown.data() + pos, static_cast<std::size_t>(removed));
    const int added = static_cast<int>(in.size());
    int max_p = std::min(removed, added), max_s = max_p;
    if (pos <= sel_from_ && sel_to_ <= pos + removed) {
      max_p = std::min(max_p, sel_from_ - pos);
      max_s = std::min(max_s, pos + removed - sel_to_);
    }
    int p = 0, s = 0;
    while (p < max_p && was[static_cast<std::size_t>(p)] == in[static_cast<std::size_t>(p)]) ++p;
    max_s = std::min(max_s, std::min(removed, added) - p);
    while (s < max_s && was[static_cast<std::size_t>(removed - 1 - s)] == in[static_cast<std::size_t>(added - 1 - s)]) ++s;
    pos += p;
    removed -= p + s;
    in = in.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(added - p - s));
  }

  // One step from the bytes BEFORE to the bytes now: the span where they differ.
  void record_span(const std::string& before) {
    const std::size_t n = before.size(), m = bytes.size();
    std::size_t p = 0;
    while (p < n && p < m && before[p] == bytes[p]) ++p;
    std::size_t s = 0;
    while (s < n - p && s < m - p && before[n - 1 - s] == bytes[m - 1 - s]) ++s;
    record(static_cast<int>(p), before.substr(p, n - p - s), bytes.substr(p, m - p - s));
  }

 public:
  // Every occurrence of FIND in the shown text, from the start on and not
  // overlapping, becomes BY, as one step; see apply for the links. The
  // number of occurrences replaced; none in a read-only field.
  int replace_all(const QString& find, const QString& by) {
    if (isReadOnly() || find.isEmpty()) return 0;
    const auto to_bytes = [](const QString& t, bool strict) -> std::optional<std::string> {
      std::string out;
      const auto& table = byte_table();
      for (QChar c : t) {
        const short byte = c.isSurrogate() ? -1 : table[c.unicode()];
        if (byte < 0 && strict) return std::nullopt;
        if (byte < 0 && c.isLowSurrogate()) continue;
        out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
      }
      return out;
    };
    const std::optional<std::string> what = to_bytes(find, true);
    if (!what) return 0;  // a character that no text here holds
    const std::string with = *to_bytes(by, false);
    std::vector<int> hits;
    for (std::size_t p = lay.shown.find(*what); p != std::string::npos; p = lay.shown.find(*what, p + what->size()))
      hits.push_back(static_cast<int>(p));
    if (hits.empty()) return 0;
    const std::string before = bytes;
    int caret = byte_of_gap(textCursor().position()) - 1;
    for (auto h = hits.rbegin(); h != hits.rend(); ++h) {
      const Change c = apply(*h, static_cast<int>(what->size()), with, true);
      if (caret >= c.b) caret += c.size - (c.b - c.a);
      else if (caret > c.a) caret = c.a + c.size;
    }
    record_span(before);
    typing_ = false;
    show(caret + 1);
    return static_cast<int>(hits.size());
  }

 private:
  int keyed_ = 0;  // inside a key press: its change is one change
};

void LinkMarks::highlightBlock(const QString& text) {
  const int start = currentBlock().position();
  QTextCharFormat link;
  link.setForeground(QColor(0, 0, 192));
  link.setFontUnderline(true);
  const auto& marks = h_->lay.link;
  for (int i = 0; i < text.size(); ++i) {
    const std::size_t at = static_cast<std::size_t>(start + i);
    if (at < marks.size() && marks[at] >= 0) setFormat(i, 1, link);
  }
}

Hyper* hy(Win w) { return dynamic_cast<Hyper*>(pd::client_of(w)); }

}  // namespace

HyperLayout hyper_layout(std::string_view bytes) {
  HyperLayout l;
  const int n = static_cast<int>(bytes.size());
  l.shown.reserve(bytes.size());
  l.link.reserve(bytes.size());
  l.gap.reserve(bytes.size() + 1);
  l.back.assign(bytes.size() + 1, 0);
  auto set_gap = [&l](int p, int at) {
    if (static_cast<int>(l.gap.size()) == p) l.gap.push_back(at);
    else l.gap[static_cast<std::size_t>(p)] = at;
  };
  int p = 0;
  for (int i = 0; i < n;) {
    if (bytes[static_cast<std::size_t>(i)] == kOpen) {
      const std::size_t sep = bytes.find_first_of(std::string_view("\x0B\x0E\x0F", 3), static_cast<std::size_t>(i) + 1);
      const std::size_t close = sep != std::string_view::npos && bytes[sep] == kSep
                                    ? bytes.find_first_of(std::string_view("\x0B\x0E\x0F", 3), sep + 1)
                                    : std::string_view::npos;
      if (close != std::string_view::npos && bytes[close] == kClose) {
        const int f = static_cast<int>(l.fields.size());
        l.fields.push_back({i, static_cast<int>(sep), static_cast<int>(close)});
        set_gap(p, i);
        l.back[static_cast<std::size_t>(i)] = p;
        for (int c = i + 1; c < static_cast<int>(sep); ++c) {
          l.back[static_cast<std::size_t>(c)] = p;
          l.shown.push_back(bytes[static_cast<std::size_t>(c)]);
          l.link.push_back(f);
          ++p;
          if (c + 1 < static_cast<int>(sep)) set_gap(p, c + 1);
        }
        for (int m = static_cast<int>(sep); m <= static_cast<int>(close); ++m) l.back[static_cast<std::size_t>(m)] = p;
        i = static_cast<int>(close) + 1;
        continue;
      }
    }
    set_gap(p, i);
    l.back[static_cast<std::size_t>(i)] = p;
    l.shown.push_back(bytes[static_cast<std::size_t>(i)]);
    l.link.push_back(-1);
    ++p;
    ++i;
  }
  set_gap(p, n);
  l.back[static_cast<std::size_t>(n)] = p;
  return l;
}

Win hyper_Create(Rct rect, const std::string& title, Win parent, unsigned flags, const Font& font, bool read_only,
                 bool indent, const std::string& text, EventHandler handler) {
  auto* e = new Hyper;
  e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  e->setReadOnly(read_only);
  e->auto_indent = indent;
  e->setFont(pd::qfont(font));
  e->set_bytes(text, 1);
  return pd::create_window(w_toplevel, rect, title, parent, flags, std::move(handler), 0, e, false,
                           [e](Win w) { e->id = w; });
}

bool hyper_Is(Win w) { return hy(w) != nullptr; }

std::string hyper_GetText(Win w) {
  Hyper* e = hy(w);
  return e ? e->bytes : std::string();
}

void hyper_SetText(Win w, const std::string& text) {
  if (Hyper* e = hy(w)) e->set_bytes(text, e->byte_of_gap(e->textCursor().position()));
}

EditSel hyper_GetSelection(Win w) {
  Hyper* e = hy(w);
  if (!e) return {};
  const QTextCursor c = e->textCursor();
  return {e->byte_of_gap(c.selectionStart()), e->byte_of_gap(c.selectionEnd())};
}

void hyper_SetSelection(Win w, int from, int to) {
  if (Hyper* e = hy(w)) e->set_caret(from, to);
}

int hyper_GetPos(Win w) {
  Hyper* e = hy(w);
  return e ? e->byte_of_gap(e->textCursor().position()) : 0;
}

void hyper_SetPos(Win w, int pos) { hyper_SetSelection(w, pos, pos); }

bool hyper_DeleteField(Win w) {
  Hyper* e = hy(w);
  if (!e || e->isReadOnly()) return false;
  const int c = e->byte_of_gap(e->textCursor().position()) - 1;
  for (const HyperField& f : e->lay.fields) {
    if (c < f.open || c > f.close + 1) continue;
    std::string shown = e->bytes.substr(static_cast<std::size_t>(f.open) + 1, static_cast<std::size_t>(f.sep - f.open - 1));
    if (shown.starts_with("FN: ")) shown.erase(0, 4);
    std::string text = e->bytes;
    text.replace(static_cast<std::size_t>(f.open), static_cast<std::size_t>(f.close - f.open + 1), shown);
    e->set_bytes(std::move(text), f.open + 1);
    return true;
  }
  return false;
}

int hyper_Replace(Win w, const std::string& find, const std::string& by) {
  Hyper* e = hy(w);
  return e ? e->replace_all(QString::fromStdString(find), QString::fromStdString(by)) : 0;
}

std::string hyper_ShownText(Win w) {
  Hyper* e = hy(w);
  return e ? e->toPlainText().toStdString() : std::string();
}
