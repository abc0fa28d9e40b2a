// Immediate drawing: each window's drawing tools, the backing images of the
// drawing windows, and the drawing primitives.
//
// A run of drawing calls on one window shares one painter on its backing
// image. The painter keeps the state it was last given; a call sets only what
// it needs and the painter does not have yet. The painter is ended before the
// image is shown, read, resized or given up, and before the application goes.
// The picture is the same as when each call opens a painter of its own, sets
// every tool and ends it, which the layer does when a test asks for it
// (test_SetPainterPerCall). A print window draws with its job's painter, set
// up afresh between save and restore for every call.
#include "platform/draw.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPointer>
#include <QScreen>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/detail.h"
#include "platform/testhooks.h"

namespace {

// The pen of a call: the window's pen, a plain pen of a colour (text) or a
// cosmetic one (pixels).
struct PenKey {
  enum Kind { tools, plain, cosmetic } kind = tools;
  Pen pen;
  int colour = 0;
  friend bool operator==(const PenKey&, const PenKey&) = default;
};
struct FontKey {
  Font font;
  bool raster = false;  // invert and xor modes draw text without antialiasing
  friend bool operator==(const FontKey&, const FontKey&) = default;
};
// The painter's mapping: none, or a window and a viewport.
struct MapKey {
  bool on = false;
  Pnt wo, we, vo, ve;
  friend bool operator==(const MapKey&, const MapKey&) = default;
};

// What a painter has been given; an empty field is not known.
struct Applied {
  std::optional<PenKey> pen;
  std::optional<Brush> brush;
  std::optional<int> back_colour, back_mode;
  std::optional<FontKey> font;
  std::optional<QPainter::CompositionMode> comp;
  std::optional<MapKey> map;
};

// Pixels a call takes from a store, put on the image when the batch needs
// them: a stored shape's spans at a place, with their colour, or a text's
// stamp there. Such a call sets its pixels whatever lay under them, so of two
// that set the same pixels, the earlier cannot show once the later is put.
struct Span;
struct Stamp;
struct Pending {
  const std::vector<Span>* spans = nullptr;  // or
  const Stamp* stamp = nullptr;
  Pnt at;
  QRgb value = 0;  // of spans
  bool covered = false;
};

// The texts a window's drawing looked up in the text store, in their order
// since its image was last cleared as a whole: a redraw asks for the same
// texts in the same order, and finds each where it found it the last time.
struct TextKey;
struct TextShape;
using TextEntry = std::pair<const TextKey, TextShape>;  // of the text store
struct TextTrail {
  std::vector<TextEntry*> seen;  // none: not in the store when looked up
  std::size_t next = 0;
};

struct Surface {
  QPointer<QWidget> client;  // shows the image
  bool has_image = false;
  QImage image;
  int last_clear = 0xFFFFFF;
  DrawTools tools;
  int map_mode = mm_text;
  Pnt wo, we{1, 1}, vo, ve{1, 1};
  QPainter* ext_painter = nullptr;  // print windows: the job's painter
  QPainter batch;                   // on image; declared after it, so ended before the image goes
  Applied applied;                  // of batch
  std::optional<Font> font_key;     // the font built last, kept until the batch ends
  QFont font;
  std::vector<Pending> pending;     // of batch: stored pixels not yet put on the image
  TextTrail trail;
};

std::unordered_map<Win, std::unique_ptr<Surface>>& surfaces() {
  static std::unordered_map<Win, std::unique_ptr<Surface>> s;
  return s;
}
bool g_per_call = false;

// The surfaces found last: a redraw's calls go to one window, or to two by turns.
struct FoundSurface {
  Win w = 0;
  Surface* s = nullptr;
};
FoundSurface g_found[2];

Surface* find_surface(Win w) {
  for (const FoundSurface& f : g_found)
    if (f.s && f.w == w) return f.s;
  auto& m = surfaces();
  auto it = m.find(w);
  if (it == m.end()) return nullptr;
  g_found[1] = g_found[0];
  g_found[0] = FoundSurface{w, it->second.get()};
  return g_found[0].s;
}

// The surface of a window, made at its first use; it goes with the window.
Surface* surface(Win w) {
  if (Surface* s = find_surface(w)) return s;
  if (!pd::lookup(w)) return nullptr;
  Surface* s = (surfaces()[w] = std::make_unique<Surface>()).get();
  pd::add_on_destroy(w, [w] {
    for (FoundSurface& f : g_found)
      if (f.w == w) f = FoundSurface{};
    surfaces().erase(w);
  });
  return s;
}

void flush_pending(Surface& s);

void end_batch(Surface& s) {
  flush_pending(s);
  if (s.batch.isActive()) s.batch.end();
  s.applied = {};
  s.font_key.reset();
}

// Before a store lets go of pixels that calls may still have pending.
void flush_all_pending() {
  for (auto& [w, s] : surfaces()) flush_pending(*s);
}

void end_all_batches() {
  for (auto& [w, s] : surfaces()) end_batch(*s);
}

void clear_text_store();

// The application's end ends every batch and lets go of the fonts, while the
// font system is still there.
void at_application_end() {
  end_all_batches();
  clear_text_store();
  for (auto& [w, s] : surfaces()) s->font = QFont();
}

QColor qcol(int c) { return QColor(colour_red(c), colour_green(c), colour_blue(c)); }

int screen_dpi() {
  QScreen* s = QGuiApplication::primaryScreen();
  int d = s ? static_cast<int>(std::lround(s->logicalDotsPerInchY())) : 96;
  return d > 0 ? d : 96;
}

QPen qpen(const Pen& p) {
  if (p.style == ps_hollow) return QPen(Qt::NoPen);
  QPen q(qcol(p.colour));
  q.setWidth(p.width <= 1 ? 0 : p.width);
  switch (p.style) {
    case ps_dash: q.setStyle(Qt::DashLine); break;
    case ps_dot: q.setStyle(Qt::DotLine); break;
    case ps_dashdot: q.setStyle(Qt::DashDotLine); break;
    case ps_dashdotdot: q.setStyle(Qt::DashDotDotLine); break;
    default: q.setStyle(Qt::SolidLine); break;
  }
  if (p.width > 1) {
    q.setCapStyle(Qt::RoundCap);
    q.setJoinStyle(Qt::RoundJoin);
  }
  return q;
}

QBrush qbrush(const Brush& b) {
  QColor c = qcol(b.colour);
  switch (b.pattern) {
    case pat_hollow: return QBrush(Qt::NoBrush);
    case pat_horz: return QBrush(c, Qt::HorPattern);
    case pat_vert: return QBrush(c, Qt::VerPattern);
    case pat_fdiag: return QBrush(c, Qt::FDiagPattern);
    case pat_bdiag: return QBrush(c, Qt::BDiagPattern);
    case pat_cross: return QBrush(c, Qt::CrossPattern);
    case pat_diagcross: return QBrush(c, Qt::DiagCrossPattern);
    default: return QBrush(c, Qt::SolidPattern);
  }
}

bool raster_mode(int m) { return m == dm_not || m == dm_xorpen; }

QPainter::CompositionMode composition(int draw_mode) {
  switch (draw_mode) {
    case dm_not: return QPainter::RasterOp_NotDestination;
    case dm_xorpen: return QPainter::RasterOp_SourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

const QFont& font_of(Surface& s, const Font& f) {
  if (s.font_key != f) {
    s.font = pd::qfont(f);
    s.font_key = f;
  }
  return s.font;
}

// A call's painter with what it has been given.
struct Ctx {
  QPainter& p;
  Surface& s;
  Applied& a;
  unsigned uses = 0;  // of the window's tools; the painter is given them by commit()
  bool committed = false;

  void pen(const PenKey& k) {
    if (a.pen == k) return;
    switch (k.kind) {
      case PenKey::tools: p.setPen(qpen(k.pen)); break;
      case PenKey::plain: p.setPen(QPen(qcol(k.colour))); break;
      case PenKey::cosmetic: p.setPen(QPen(qcol(k.colour), 0)); break;
    }
    a.pen = k;
  }
  void brush(const Brush& b) {
    if (a.brush == b) return;
    p.setBrush(qbrush(b));
    a.brush = b;
  }
  void comp(QPainter::CompositionMode m) {
    if (a.comp == m) return;
    p.setCompositionMode(m);
    a.comp = m;
  }
  void map(const MapKey& m) {
    if (a.map == m) return;
    if (m.on) {
      p.setWindow(m.wo.x, m.wo.y, m.we.x, m.we.y);
      p.setViewport(m.vo.x, m.vo.y, m.ve.x, m.ve.y);
    } else {
      p.setViewTransformEnabled(false);
    }
    a.map = m;
  }
  void back() {
    const DrawTools& t = s.tools;
    if (a.back_colour != t.back_colour) {
      p.setBackground(QBrush(qcol(t.back_colour)));
      a.back_colour = t.back_colour;
    }
    if (a.back_mode != t.back_mode) {
      p.setBackgroundMode(t.back_mode == bk_transparent ? Qt::TransparentMode : Qt::OpaqueMode);
      a.back_mode = t.back_mode;
    }
  }
  void font() {
    FontKey k{s.tools.font, raster_mode(s.tools.draw_mode)};
    if (a.font == k) return;
    if (k.raster) {
      QFont f = font_of(s, k.font);
      f.setStyleStrategy(QFont::NoAntialias);
      p.setFont(f);
    } else {
      p.setFont(font_of(s, k.font));
    }
    a.font = k;
  }
  bool raster() const { return raster_mode(s.tools.draw_mode); }
};

// What of the window's tools a call draws with; with may_defer, the call may
// put stored pixels only and leaves the painter alone unless it commits.
enum : unsigned {
  use_pen = 1,
  use_brush = 2,
  use_back = 4,
  use_font = 8,
  use_mode = 16,
  use_map = 32,
  use_all = 63,
  may_defer = 64
};

bool mapped(const Surface& s) { return s.map_mode == mm_anisotropic && s.we.x != 0 && s.we.y != 0; }

void prepare(Ctx& c, unsigned uses) {
  const Surface& s = c.s;
  if (uses & use_pen) c.pen(PenKey{PenKey::tools, s.tools.pen, 0});
  if (uses & use_brush) c.brush(s.tools.brush);
  if (uses & use_back) c.back();
  if (uses & use_font) c.font();
  if (uses & use_mode) c.comp(composition(s.tools.draw_mode));
  if (uses & use_map) c.map(mapped(s) ? MapKey{true, s.wo, s.we, s.vo, s.ve} : MapKey{});
}

// Puts the pending pixels on the image and gives the painter what the call
// draws with: done before each drawing with the painter, so that it comes
// after what the call itself left pending.
void commit(Ctx& c) {
  flush_pending(c.s);
  if (c.committed) return;
  c.committed = true;
  prepare(c, c.uses);
}

// The image grows to hold w x h; what it held stays, the rest takes the last clearing colour.
void fit(Surface& s, int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (!s.image.isNull() && s.image.width() >= w && s.image.height() >= h) return;
  end_batch(s);
  QImage img(std::max(w, s.image.isNull() ? 0 : s.image.width()), std::max(h, s.image.isNull() ? 0 : s.image.height()),
             QImage::Format_RGB32);
  img.fill(qcol(s.last_clear));
  if (!s.image.isNull()) {
    QPainter p(&img);
    p.drawImage(0, 0, s.image);
  }
  s.image = img;
}

void fit_client(Surface& s) {
  QWidget* c = s.client;
  fit(s, c ? c->width() : 1, c ? c->height() : 1);
}

// The pixels of a short line, or of a hollow ellipse in a solid pen two or
// more wide, depend on the pen's width and on the shape's extent, not on
// where it lies. So such a shape drawn in copy mode without a mapping, as
// point marks and circles are, takes its pixels from a store, filled by
// drawing each shape once with a painter into an image of its own.
struct Shape {
  enum Kind { line, ellipse } kind = line;
  int width = 1, a = 0, b = 0;  // a line's extent dx, dy; an ellipse's rectangle's width and height
  friend bool operator==(const Shape&, const Shape&) = default;
};
struct ShapeHash {
  std::size_t operator()(const Shape& k) const {
    return std::hash<long long>()((static_cast<long long>(k.kind * 64 + k.width) << 32) ^
                                  (static_cast<long long>(k.a & 0xFFFF) << 16) ^ (k.b & 0xFFFF));
  }
};
struct Span {
  int y, x0, x1;  // from the line's start or the rectangle's corner; x1 included
};
constexpr int kShortLine = 16, kSmallEllipse = 128, kLargeEllipse = 2048;

bool stored_shapes(const Surface& s) {
  return !g_per_call && !s.ext_painter && !mapped(s) && s.image.isDetached() &&
         composition(s.tools.draw_mode) == QPainter::CompositionMode_SourceOver && s.tools.pen.style == ps_solid &&
         s.tools.pen.width <= 8;
}

// Whether the hollow ellipse of extent W x H in PEN (two or more wide) takes
// its pixels from the store. The ring of an odd pen round an ellipse hardly
// wider than the pen depends on where it lies, so such a one is drawn each
// time. A large ellipse is stored when it is drawn a second time: finding
// its pixels reads the whole probe, which one that is never drawn again does
// not repay.
bool stored_ellipse(const Pen& pen, int w, int h) {
  if (w <= pen.width + 2 || h <= pen.width + 2 || w > kLargeEllipse || h > kLargeEllipse) return false;
  if (w <= kSmallEllipse && h <= kSmallEllipse) return true;
  static std::unordered_set<Shape, ShapeHash> seen;
  if (seen.size() >= 16384) seen.clear();
  return !seen.insert(Shape{Shape::ellipse, pen.width, w, h}).second;
}

const std::vector<Span>& shape_spans(const Pen& pen, Shape key) {
  static std::unordered_map<Shape, std::vector<Span>, ShapeHash> store;
  key.width = std::max(pen.width, 1);
  auto it = store.find(key);
  if (it != store.end()) return it->second;
  if (store.size() >= 4096) {
    flush_all_pending();
    store.clear();
  }
  const int pad = key.width + 4;
  const bool line = key.kind == Shape::line;
  const int ox = pad + (line ? std::max(0, -key.a) : 0), oy = pad + (line ? std::max(0, -key.b) : 0);
  QImage probe(std::abs(key.a) + 2 * pad + 1, std::abs(key.b) + 2 * pad + 1, QImage::Format_RGB32);
  probe.fill(Qt::black);
  {
    QPainter p(&probe);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(qpen(Pen{pen.width, ps_solid, 0xFFFFFF}));
    p.setBrush(Qt::NoBrush);
    if (line)
      p.drawLine(ox, oy, ox + key.a, oy + key.b);
    else
      p.drawEllipse(QRect(ox, oy, key.a, key.b));
  }
  std::vector<Span> spans;
  for (int y = 0; y < probe.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
    for (int x = 0; x < probe.width(); ++x) {
      if ((line[x] & 0xFFFFFF) == 0) continue;
      int e = x;
      while (e + 1 < probe.width() && (line[e + 1] & 0xFFFFFF) != 0) ++e;
      spans.push_back({y - oy, x - ox, e - ox});
      x = e;
    }
  }
  return store.emplace(key, std::move(spans)).first->second;
}

void put_spans(QImage& image, const std::vector<Span>& spans, Pnt at, QRgb value) {
  const int w = image.width(), h = image.height();
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (const Span& sp : spans) {
    const int y = at.y + sp.y;
    if (y < 0 || y >= h) continue;
    const int x0 = std::max(0, at.x + sp.x0), x1 = std::min(w - 1, at.x + sp.x1);
    QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
    for (int x = x0; x <= x1; ++x) line[x] = value;
  }
}

// A long line drawn again where it was, as the lines a drag leaves in place
// are drawn on every move, takes its pixels from a store too. They are found
// by drawing the line with a painter, at the same place, into an image of the
// window image's size, so they are the painter's own. They are kept for the
// line's place, not for its extent as short lines are: the painter works out
// a long line's edges from its end points, and where it lies may decide a
// pixel there.
struct LineKey {
  int x0, y0, x1, y1, width, image_w, image_h;
  int back_mode = 0;  // of an ellipse
  friend bool operator==(const LineKey&, const LineKey&) = default;
};
struct LineKeyHash {
  std::size_t operator()(const LineKey& k) const {
    std::size_t h = 0;
    for (int v : {k.x0, k.y0, k.x1, k.y1, k.width, k.image_w, k.image_h, k.back_mode})
      h = h * 0x100000001b3ULL ^ static_cast<std::size_t>(static_cast<unsigned>(v));
    return h;
  }
};
struct LineStore {
  std::unordered_map<LineKey, std::vector<Span>, LineKeyHash> spans;  // from the image's corner
  std::unordered_map<LineKey, bool, LineKeyHash> seen;                // drawn once; true: cannot be stored
  std::size_t span_count = 0;
  QImage probe;  // black but while a line is found
};
LineStore& line_store() {
  static LineStore s;
  return s;
}
// Hollow ellipses kept for their place (the key's x0, y0 their rectangle's
// corner, x1, y1 its width and height).
LineStore& ellipse_store() {
  static LineStore s;
  return s;
}

// The pixels of the line from A to B in PEN on an image of SIZE: found by
// drawing it and reading back each row only near the line, where its pixels
// can be (within the pen's width and two pixels more); nullptr when they
// reach out of that band.
const std::vector<Span>* find_line(const Pen& pen, Pnt a, Pnt b, QSize size) {
  LineStore& st = line_store();
  if (st.probe.size() != size) {
    st.probe = QImage(size, QImage::Format_RGB32);
    st.probe.fill(Qt::black);
  }
  {
    QPainter p(&st.probe);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(qpen(Pen{pen.width, ps_solid, 0xFFFFFF}));
    p.drawLine(a.x, a.y, b.x, b.y);
  }
  const int reach = std::max(pen.width, 1) + 2;
  const int w = size.width(), h = size.height();
  std::vector<Span> spans;
  bool escaped = false;
  for (int y = std::max(0, std::min(a.y, b.y) - reach); y <= std::min(h - 1, std::max(a.y, b.y) + reach); ++y) {
    // The line's x over the rows y - reach .. y + reach.
    double lo, hi;
    if (a.y == b.y) {
      lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
    } else {
      auto x_at = [&](double yy) {
        double t = std::clamp((yy - a.y) / double(b.y - a.y), 0.0, 1.0);
        return a.x + t * (b.x - a.x);
      };
      double u = x_at(y - reach), v = x_at(y + reach);
      lo = std::min(u, v), hi = std::max(u, v);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(lo)) - reach);
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(hi)) + reach);
    QRgb* row = reinterpret_cast<QRgb*>(st.probe.scanLine(y));
    if (x0 <= x1 && (((row[x0] & 0xFFFFFF) && x0 > 0) || ((row[x1] & 0xFFFFFF) && x1 < w - 1))) escaped = true;
    for (int x = x0; x <= x1; ++x) {
      if ((row[x] & 0xFFFFFF) == 0) continue;
      int e = x;
      while (e + 1 <= x1 && (row[e + 1] & 0xFFFFFF) != 0) ++e;
      spans.push_back({y, x, e});
      std::fill(row + x, row + e + 1, 0xFF000000);
      x = e;
    }
  }
  if (escaped) {
    st.probe.fill(Qt::black);
    return nullptr;
  }
  if (st.span_count + spans.size() > (1u << 21) || st.spans.size() >= 8192) {
    flush_all_pending();
    st.spans.clear();
    st.span_count = 0;
  }
  st.span_count += spans.size();
  return &st.spans.emplace(LineKey{a.x, a.y, b.x, b.y, pen.width, w, h}, std::move(spans)).first->second;
}

// The stored pixels of the line, or none: a line seen the first time is only
// noted, a line that changes with every move is not worth the finding.
const std::vector<Span>* line_spans(const Pen& pen, Pnt a, Pnt b, QSize size) {
  LineStore& st = line_store();
  const LineKey key{a.x, a.y, b.x, b.y, pen.width, size.width(), size.height()};
  if (auto it = st.spans.find(key); it != st.spans.end()) return &it->second;
  if (st.seen.size() >= 16384) st.seen.clear();
  auto [it, first] = st.seen.emplace(key, false);
  if (first || it->second) return nullptr;
  const std::vector<Span>* found = find_line(pen, a, b, size);
  if (!found) it->second = true;
  return found;
}

// The pixels of the hollow ellipse inscribed in E in PEN on an image of
// SIZE, found as a line's are, inside E and the pen's reach round it; nullptr
// when they reach out of that band. The painter strokes a one-pixel pen's
// ellipse otherwise in opaque background mode, so the probe is drawn in the
// window's mode, with a background colour of its own: a pixel of that colour
// would depend on the window's, and the ellipse is then not stored.
const std::vector<Span>* find_ellipse(const Pen& pen, const QRect& e, QSize size, int back_mode) {
  LineStore& st = ellipse_store();
  if (st.probe.size() != size) {
    st.probe = QImage(size, QImage::Format_RGB32);
    st.probe.fill(Qt::black);
  }
  {
    QPainter p(&st.probe);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(qpen(Pen{pen.width, ps_solid, 0xFFFFFF}));
    p.setBrush(Qt::NoBrush);
    p.setBackground(QBrush(QColor(0x80, 0x80, 0x80)));
    p.setBackgroundMode(back_mode == bk_transparent ? Qt::TransparentMode : Qt::OpaqueMode);
    p.drawEllipse(e);
  }
  const int reach = std::max(pen.width, 1) + 2;
  const int w = size.width(), h = size.height();
  const int top = e.top() - reach, bottom = e.top() + e.height() + reach;
  const int left = e.left() - reach, right = e.left() + e.width() + reach;
  const int y0 = std::max(0, top), y1 = std::min(h - 1, bottom), x0 = std::max(0, left), x1 = std::min(w - 1, right);
  std::vector<Span> spans;
  bool escaped = false;
  for (int y = y0; y <= y1; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(st.probe.scanLine(y));
    const bool edge_row = (y == top || y == bottom);
    for (int x = x0; x <= x1; ++x) {
      if ((row[x] & 0xFFFFFF) == 0) continue;
      int end = x;
      while (end + 1 <= x1 && (row[end + 1] & 0xFFFFFF) != 0) ++end;
      if (edge_row || x == left || end == right) escaped = true;
      for (int k = x; k <= end; ++k)
        if ((row[k] & 0xFFFFFF) != 0xFFFFFF) escaped = true;
      spans.push_back({y, x, end});
      std::fill(row + x, row + end + 1, 0xFF000000);
      x = end;
    }
  }
  if (escaped) {
    st.probe.fill(Qt::black);
    return nullptr;
  }
  if (st.span_count + spans.size() > (1u << 21) || st.spans.size() >= 8192) {
    flush_all_pending();
    st.spans.clear();
    st.span_count = 0;
  }
  st.span_count += spans.size();
  const LineKey key{e.left(), e.top(), e.width(), e.height(), pen.width, w, h, back_mode};
  return &st.spans.emplace(key, std::move(spans)).first->second;
}

// The stored pixels of the hollow ellipse inscribed in E, drawn again where
// it was, or none, as for a line. It serves the ellipses that the store by
// extent does not, such as those in a pen one pixel wide: the painter's
// pixels of those depend on where they lie.
const std::vector<Span>* ellipse_spans(const Pen& pen, const QRect& e, QSize size, int back_mode) {
  LineStore& st = ellipse_store();
  const LineKey key{e.left(), e.top(), e.width(), e.height(), pen.width, size.width(), size.height(), back_mode};
  if (auto it = st.spans.find(key); it != st.spans.end()) return &it->second;
  if (st.seen.size() >= 16384) st.seen.clear();
  auto [it, first] = st.seen.emplace(key, false);
  if (first || it->second) return nullptr;
  const std::vector<Span>* found = find_ellipse(pen, e, size, back_mode);
  if (!found) it->second = true;
  return found;
}

// A text drawn again is shaped once for each font and kept with its layout;
// drawing the layout gives the pixels of the painter's own drawText. The store is emptied
// when the screen's resolution or the application's font changes.
struct TextKey {
  Font font;
  bool raster = false;
  std::string text;
  friend bool operator==(const TextKey&, const TextKey&) = default;
};
// A key to look a text up by, without copying it.
struct TextRef {
  const Font& font;
  bool raster;
  std::string_view text;
};
struct TextKeyHash {
  using is_transparent = void;
  std::size_t operator()(const TextRef& k) const {
    std::size_t h = std::hash<std::string_view>()(k.text);
    h ^= std::hash<std::string>()(k.font.face) + 0x9e3779b9 + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(k.font.family * 131 + k.font.style * 17 + k.font.size * 2 + (k.raster ? 1 : 0)) *
         0x9e3779b97f4a7c15ULL;
    return h;
  }
  std::size_t operator()(const TextKey& k) const { return (*this)(TextRef{k.font, k.raster, k.text}); }
};
struct TextKeyEq {
  using is_transparent = void;
  static TextRef ref(const TextKey& k) { return TextRef{k.font, k.raster, k.text}; }
  static const TextRef& ref(const TextRef& k) { return k; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    const TextRef& x = ref(a);
    const TextRef& y = ref(b);
    return x.raster == y.raster && x.text == y.text && x.font == y.font;
  }
};
// The pixels of a text drawn in opaque mode, copied onto the image in place
// of drawing it again. Found by drawing the layout twice into images of its
// own, on black and on white: a pixel that comes out the same on both does
// not depend on what lay under it (the background box is filled before the
// glyphs go on), a pixel that stays as it was on both is not touched. A text
// with any other pixel, such as the ink of a glyph reaching out of its box,
// is not stamped and is drawn each time.
struct Stamp {
  int fore = 0, back = 0;  // the colours it was made in
  bool usable = false;
  int left = 0, top = 0;   // of its pixel box, from the text's drawing point
  int width = 0, height = 0;
  bool box = false;          // it sets every pixel of its box
  std::vector<Span> spans;   // the pixels it sets, from the box's corner
  std::vector<QRgb> pixels;  // the box's pixels, row by row
};
struct TextShape {
  std::unique_ptr<QTextLayout> layout;
  qreal ascent = 0;
  std::optional<Stamp> stamp;
  std::optional<TextExtent> extent;  // the font metrics' width of the text and the font's height
};
using TextStore = std::unordered_map<TextKey, TextShape, TextKeyHash, TextKeyEq>;
TextStore& texts() {
  static TextStore t;
  return t;
}
static_assert(std::is_same_v<TextEntry, TextStore::value_type>);

void clear_text_store() {
  flush_all_pending();
  texts().clear();
  for (auto& [w, s] : surfaces()) s->trail = {};
}

// The store's entry of the text, or none, looked up where the window's trail
// has it next; *SLOT is then the trail's place of it, or none past its end.
TextEntry* find_text(Surface& s, const Font& font, bool raster, const std::string& text, TextEntry*** slot = nullptr) {
  TextTrail& t = s.trail;
  TextEntry** at = t.next < t.seen.size() ? &t.seen[t.next] : nullptr;
  if (at && *at) {
    const TextKey& k = (*at)->first;
    if (k.raster == raster && k.text == text && k.font == font) {
      ++t.next;
      if (slot) *slot = at;
      return *at;
    }
  }
  auto& store = texts();
  auto it = store.find(TextRef{font, raster, text});
  TextEntry* e = it == store.end() ? nullptr : &*it;
  if (!at && t.seen.size() < 65536) {
    t.seen.push_back(nullptr);
    at = &t.seen.back();
  }
  if (at) {
    *at = e;
    ++t.next;
  }
  if (slot) *slot = at;
  return e;
}

// Checked once for each batch.
void check_text_store() {
  static int dpi = 0;
  static QString family;
  const int d = screen_dpi();
  const QString f = QApplication::font().family();
  if (d != dpi || f != family) {
    clear_text_store();
    dpi = d;
    family = f;
  }
}

// The shaped text, or none for a text seen the first time: a text that
// changes with every drawing, such as a measure being dragged, is not worth
// the keeping.
TextShape* text_shape(const QFont& font, const FontKey& key, const std::string& text) {
  auto& store = texts();
  TextKey k{key.font, key.raster, text};
  auto it = store.find(k);
  if (it == store.end()) {
    if (store.size() >= 16384) clear_text_store();
    store.emplace(std::move(k), TextShape{});
    return nullptr;
  }
  TextShape& t = it->second;
  if (t.layout) return &t;
  t.layout = std::make_unique<QTextLayout>(QString::fromStdString(text), font);
  t.layout->setCacheEnabled(true);
  QTextOption opt;
  opt.setWrapMode(QTextOption::NoWrap);
  t.layout->setTextOption(opt);
  t.layout->beginLayout();
  QTextLine line = t.layout->createLine();
  if (line.isValid()) {
    line.setLineWidth(1e6);
    line.setPosition(QPointF(0, 0));
  }
  t.layout->endLayout();
  if (line.isValid()) t.ascent = line.ascent();
  return &t;
}

// The text's stamp in the window's colours where it has been made already.
const Stamp* ready_stamp(Surface& s, const Font& font, bool raster, const std::string& text, const DrawTools& tools) {
  const TextEntry* e = find_text(s, font, raster, text);
  if (!e) return nullptr;
  const TextShape& t = e->second;
  if (!t.layout || !t.stamp || !t.stamp->usable || t.stamp->fore != tools.fore_colour || t.stamp->back != tools.back_colour)
    return nullptr;
  return &*t.stamp;
}

// Stamps replace the painter where nothing but the text's own pixels decides
// the outcome: opaque text in copy mode, without a mapping, on a batch.
bool stamps_apply(const Surface& s) {
  return !g_per_call && !s.ext_painter && !mapped(s) && s.image.isDetached() &&
         s.tools.back_mode == bk_opaque && composition(s.tools.draw_mode) == QPainter::CompositionMode_SourceOver;
}

Stamp make_stamp(const TextShape& t, const QFont& font, int fore, int back) {
  Stamp st;
  st.fore = fore;
  st.back = back;
  const QTextLine line = t.layout->lineCount() ? t.layout->lineAt(0) : QTextLine();
  if (!line.isValid()) return st;
  const QSizeF box(line.naturalTextWidth(), line.height());
  // The drawing point (x, y) of the text goes to (pad, base) of the images,
  // so the layout's corner has the same fraction of a pixel there as on the window.
  const int pad = 8 + font.pixelSize() / 2, base = pad + static_cast<int>(std::ceil(t.ascent));
  const int w = static_cast<int>(std::ceil(box.width())) + 2 * pad, h = base + static_cast<int>(std::ceil(box.height())) + pad;
  if (w > 4096 || h > 1024) return st;
  const QPointF at(pad, base - t.ascent);
  auto draw_on = [&](QRgb ground) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(ground);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(qcol(fore)));
    p.setBackground(QBrush(qcol(back)));
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setFont(font);
    t.layout->draw(&p, at);
    p.end();
    return img;
  };
  const QRgb black = 0xFF000000, white = 0xFFFFFFFF;
  const QImage on_black = draw_on(black), on_white = draw_on(white);
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const QRgb* b = reinterpret_cast<const QRgb*>(on_black.constScanLine(y));
    const QRgb* v = reinterpret_cast<const QRgb*>(on_white.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      if (b[x] == v[x]) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      } else if (b[x] != black || v[x] != white) {
        return st;  // depends on the ground
      }
    }
  }
  if (x1 < 0 || x0 == 0 || y0 == 0 || x1 == w - 1 || y1 == h - 1) return st;  // nothing, or up to the edge
  st.left = x0 - pad;
  st.top = y0 - base;
  st.width = x1 - x0 + 1;
  for (int y = y0; y <= y1; ++y) {
    const QRgb* b = reinterpret_cast<const QRgb*>(on_black.constScanLine(y));
    const QRgb* v = reinterpret_cast<const QRgb*>(on_white.constScanLine(y));
    for (int x = x0; x <= x1; ++x) {
      st.pixels.push_back(b[x]);
      if (b[x] != v[x]) continue;
      int e = x;
      while (e + 1 <= x1 && b[e + 1] == v[e + 1]) ++e;
      st.spans.push_back({y - y0, x - x0, e - x0});
      for (int k = x + 1; k <= e; ++k) st.pixels.push_back(b[k]);
      x = e;
    }
  }
  st.height = y1 - y0 + 1;
  st.box = static_cast<int>(st.spans.size()) == st.height &&
           std::all_of(st.spans.begin(), st.spans.end(), [&](const Span& sp) { return sp.x0 == 0 && sp.x1 == st.width - 1; });
  st.usable = true;
  return st;
}

// The text's stamp in the window's colours, made at need; nullptr when the
// text cannot be stamped.
const Stamp* stamp_of(TextShape& t, const QFont& font, const DrawTools& tools) {
  if (!t.stamp || t.stamp->fore != tools.fore_colour || t.stamp->back != tools.back_colour) {
    if (t.stamp) flush_all_pending();
    t.stamp = make_stamp(t, font, tools.fore_colour, tools.back_colour);
  }
  return t.stamp->usable ? &*t.stamp : nullptr;
}

void put_stamp(QImage& image, const Stamp& st, int x, int y) {
  const int w = image.width(), h = image.height();
  const int left = x + st.left, top = y + st.top;
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (const Span& sp : st.spans) {
    const int row = top + sp.y;
    if (row < 0 || row >= h) continue;
    const int a = std::max(sp.x0, -left), b = std::min(sp.x1, w - 1 - left);
    if (a > b) continue;
    const QRgb* from = st.pixels.data() + static_cast<std::size_t>(sp.y) * st.width + a;
    QRgb* to = reinterpret_cast<QRgb*>(bits + row * stride) + left + a;
    std::copy(from, from + (b - a + 1), to);
  }
}

// The pixel boxes of the later stamps that fill theirs, by their drawing
// point; each holds none of the others of its point.
struct Box {
  int left, top, right, bottom;  // included
  bool holds(const Box& o) const { return left <= o.left && top <= o.top && right >= o.right && bottom >= o.bottom; }
};
std::unordered_map<std::uint64_t, std::vector<Box>>& boxes() {
  static std::unordered_map<std::uint64_t, std::vector<Box>> b;
  return b;
}

// What flush_pending left out since the tests last asked.
TestLeftOut g_left_out;

// Marks the stamp O covered where a later box at its drawing point holds its
// own, or else adds its box when it fills it.
void cover_by_boxes(Pending& o) {
  const Stamp& st = *o.stamp;
  const Box b{o.at.x + st.left, o.at.y + st.top, o.at.x + st.left + st.width - 1, o.at.y + st.top + st.height - 1};
  std::vector<Box>& at = boxes()[(static_cast<std::uint64_t>(static_cast<std::uint32_t>(o.at.x)) << 32) |
                                 static_cast<std::uint32_t>(o.at.y)];
  for (const Box& later : at)
    if (later.holds(b)) {
      o.covered = true;
      ++g_left_out.in_box;
      return;
    }
  if (!st.box) return;
  std::erase_if(at, [&](const Box& other) { return b.holds(other); });
  at.push_back(b);
}

// The pending pixels put on the image in their order, each but those that
// a later one sets again: one of the same stored shape or stamp at the same
// place, or, for a stamp, one that fills a box round it (as the labels of
// objects at one place, in the same font, each fill their box).
void flush_pending(Surface& s) {
  std::vector<Pending>& ops = s.pending;
  if (ops.empty()) return;
  static std::vector<std::uint32_t> later;  // an open hash of the later ones: place + 1
  std::size_t cap = 16;
  while (cap < 2 * ops.size()) cap <<= 1;
  later.assign(cap, 0);
  boxes().clear();
  auto same = [](const Pending& a, const Pending& b) {
    return a.spans == b.spans && a.stamp == b.stamp && a.at == b.at;
  };
  for (std::size_t i = ops.size(); i-- > 0;) {
    Pending& o = ops[i];
    std::size_t h = std::hash<const void*>()(o.spans ? static_cast<const void*>(o.spans) : o.stamp);
    h = (h ^ (h >> 17)) * 0x9e3779b97f4a7c15ULL + static_cast<unsigned>(o.at.x) * 0x85ebca6bU + static_cast<unsigned>(o.at.y);
    h = (h ^ (h >> 29)) & (cap - 1);
    for (; later[h]; h = (h + 1) & (cap - 1))
      if (same(ops[later[h] - 1], o)) {
        o.covered = true;
        ++g_left_out.again;
        break;
      }
    if (o.covered) continue;
    later[h] = static_cast<std::uint32_t>(i + 1);
    if (o.stamp) cover_by_boxes(o);
  }
  for (const Pending& o : ops) {
    if (o.covered) continue;
    if (o.spans)
      put_spans(s.image, *o.spans, o.at, o.value);
    else
      put_stamp(s.image, *o.stamp, o.at.x, o.at.y);
  }
  ops.clear();
}

void defer_spans(Ctx& c, const std::vector<Span>& spans, Pnt at, int colour) {
  c.s.pending.push_back(Pending{&spans, nullptr, at, qcol(colour).rgb()});
}

void defer_stamp(Ctx& c, const Stamp& st, int x, int y) { c.s.pending.push_back(Pending{nullptr, &st, Pnt{x, y}}); }

// Runs F(Ctx&) with the painter of W set up for USES: the batch on the
// backing image, or the print job's painter. A window with neither draws
// nothing. With may_defer in USES, F commits before it draws with the painter.
template <class F>
void paint(Win w, unsigned uses, F f) {
  Surface* s = surface(w);
  if (!s) return;
  if (s->ext_painter) {
    QPainter& p = *s->ext_painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    Applied fresh;
    Ctx c{p, *s, fresh, use_all};
    commit(c);
    f(c);
    p.restore();
    return;
  }
  if (!s->has_image) return;
  fit_client(*s);
  if (!s->batch.isActive()) {
    static const bool ends = (qAddPostRoutine(at_application_end), true);
    (void)ends;
    s->batch.begin(&s->image);
    s->batch.setRenderHint(QPainter::Antialiasing, false);
    check_text_store();
    if (s->client) s->client->update();
  }
  Ctx c{s->batch, *s, s->applied, g_per_call ? unsigned(use_all) : (uses & use_all)};
  if (g_per_call || !(uses & may_defer)) commit(c);
  f(c);
  if (g_per_call) end_batch(*s);
}

}  // namespace

// ---- the layer's own use ------------------------------------------------------

namespace pd {

void open_surface(Win w, QWidget* client, int width, int height) {
  Surface* s = surface(w);
  if (!s) return;
  s->client = client;
  s->has_image = true;
  fit(*s, width, height);
}

bool has_surface_image(Win w) {
  Surface* s = find_surface(w);
  return s && s->has_image;
}

void fit_surface(Win w, int width, int height) {
  if (Surface* s = find_surface(w); s && s->has_image) fit(*s, width, height);
}

// Shows the backing image, at least width x height, on the widget's painter.
bool show_surface(Win w, QPainter& p, int width, int height) {
  Surface* s = find_surface(w);
  if (!s || !s->has_image) return false;
  fit(*s, width, height);
  end_batch(*s);
  p.drawImage(0, 0, s->image);
  return true;
}

void set_external_painter(Win w, QPainter* p) {
  if (Surface* s = surface(w)) {
    end_batch(*s);
    s->ext_painter = p;
  }
}

QImage* image_of(Win w) {
  Surface* s = find_surface(w);
  if (!s || !s->has_image) return nullptr;
  fit_client(*s);
  end_batch(*s);
  return &s->image;
}

void draw_qimage(Win w, int x, int y, const QImage& img) {
  paint(w, use_map, [&](Ctx& c) {
    c.comp(QPainter::CompositionMode_SourceOver);
    c.p.drawImage(x, y, img);
  });
}

QFont qfont(const Font& f) {
  QFont q;
  QString face = QString::fromStdString(f.face);
  if (face.isEmpty()) {
    switch (f.family) {
      case ff_fixed:
      case ff_courier: face = "DejaVu Sans Mono"; q.setStyleHint(QFont::Monospace); break;
      case ff_times: face = "DejaVu Serif"; q.setStyleHint(QFont::Serif); break;
      case ff_helvetica: face = "DejaVu Sans"; q.setStyleHint(QFont::SansSerif); break;
      default: face = QApplication::font().family(); break;
    }
  }
  q.setFamily(face);
  // Pixel sizes by the screen's resolution: under the printer mapping one unit
  // is one screen pixel, so a point size keeps its size on paper.
  q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * screen_dpi() / 72.0))));
  q.setBold(f.style & fs_bold);
  q.setItalic(f.style & fs_italic);
  q.setUnderline(f.style & fs_underline);
  return q;
}

}  // namespace pd

void test_SetPainterPerCall(bool on) {
  end_all_batches();
  g_per_call = on;
}

TestLeftOut test_LeftOut() {
  end_all_batches();
  return std::exchange(g_left_out, TestLeftOut{});
}

// ---- tools ---------------------------------------------------------------------

Font font_Create(int family, int style, int size) { return Font{family, style, size, {}}; }

DrawTools win_GetDrawTools(Win w) {
  Surface* s = find_surface(w);
  return s ? s->tools : DrawTools{};
}
void win_SetDrawTools(Win w, const DrawTools& t) {
  if (Surface* s = surface(w)) s->tools = t;
}
void win_SetPen(Win w, Pen p) {
  if (Surface* s = surface(w)) s->tools.pen = p;
}
Pen win_GetPen(Win w) { return win_GetDrawTools(w).pen; }
void win_SetBrush(Win w, Brush b) {
  if (Surface* s = surface(w)) s->tools.brush = b;
}
Brush win_GetBrush(Win w) { return win_GetDrawTools(w).brush; }
void win_SetForeColor(Win w, int colour) {
  if (Surface* s = surface(w)) s->tools.fore_colour = colour;
}
void win_SetBackColor(Win w, int colour) {
  if (Surface* s = surface(w)) s->tools.back_colour = colour;
}
void win_SetBackMode(Win w, int mode) {
  if (Surface* s = surface(w)) s->tools.back_mode = mode;
}
void win_SetDrawMode(Win w, int mode) {
  if (Surface* s = surface(w)) s->tools.draw_mode = mode;
}
int win_GetDrawMode(Win w) {
  Surface* s = find_surface(w);
  return s ? s->tools.draw_mode : DrawTools{}.draw_mode;
}
void win_SetFont(Win w, const Font& f) {
  if (Surface* s = surface(w)) s->tools.font = f;
  // A control shows its own texts in the font.
  if (pd::ctl_kind(w) != 0)
    if (QWidget* c = pd::client_of(w)) c->setFont(pd::qfont(f));
}
Font win_GetFont(Win w) { return win_GetDrawTools(w).font; }

// ---- primitives --------------------------------------------------------------

void win_Clear(Win w, int colour) {
  Surface* s = surface(w);
  if (!s) return;
  if (!s->ext_painter) s->last_clear = colour;
  paint(w, may_defer, [&](Ctx& c) {
    // Every pixel of the image takes the colour: none pending can show. A
    // new picture begins, which asks for its texts in the order of the last.
    if (!c.s.ext_painter) {
      c.s.pending.clear();
      c.s.trail.next = 0;
    }
    commit(c);
    c.comp(QPainter::CompositionMode_Source);
    c.p.resetTransform();
    c.p.setViewTransformEnabled(false);
    c.a.map = MapKey{};
    QRect area = c.s.ext_painter ? c.p.viewport() : c.s.image.rect();
    c.p.fillRect(area, qcol(colour));
  });
}

void win_ClearRect(Win w, Rct rc, int colour) {
  paint(w, use_map, [&](Ctx& c) {
    c.comp(QPainter::CompositionMode_Source);
    c.p.fillRect(QRect(QPoint(rc.left, rc.top), QPoint(rc.right - 1, rc.bottom - 1)), qcol(colour));
  });
}

void draw_Pixel(Win w, Pnt pt, int colour) {
  paint(w, use_mode | use_map, [&](Ctx& c) {
    c.pen(PenKey{PenKey::cosmetic, {}, colour});
    c.p.drawPoint(pt.x, pt.y);
  });
}

// Lines and arcs draw with the pen; its gaps take the background.
constexpr unsigned kStroke = use_pen | use_back | use_mode | use_map;
// Shapes also fill with the brush.
constexpr unsigned kShape = kStroke | use_brush;

static void line_on(Ctx& c, Pnt a, Pnt b) {
  const bool stored = stored_shapes(c.s);
  if (stored && std::abs(b.x - a.x) <= kShortLine && std::abs(b.y - a.y) <= kShortLine) {
    defer_spans(c, shape_spans(c.s.tools.pen, Shape{Shape::line, 0, b.x - a.x, b.y - a.y}), a, c.s.tools.pen.colour);
  } else if (const std::vector<Span>* spans = stored ? line_spans(c.s.tools.pen, a, b, c.s.image.size()) : nullptr) {
    defer_spans(c, *spans, Pnt{0, 0}, c.s.tools.pen.colour);
  } else {
    commit(c);
    c.p.drawLine(a.x, a.y, b.x, b.y);
  }
}

void draw_Line(Win w, Pnt a, Pnt b) {
  paint(w, kStroke | may_defer, [&](Ctx& c) { line_on(c, a, b); });
}

void draw_Lines(Win w, const std::pair<Pnt, Pnt>* lines, std::size_t count) {
  if (g_per_call) {  // a painter for each line, as each draw_Line opens
    for (std::size_t i = 0; i < count; ++i) draw_Line(w, lines[i].first, lines[i].second);
    return;
  }
  paint(w, kStroke | may_defer, [&](Ctx& c) {
    for (std::size_t i = 0; i < count; ++i) line_on(c, lines[i].first, lines[i].second);
  });
}

void draw_Polyline(Win w, const std::vector<Pnt>& pts) {
  if (pts.size() < 2) return;
  QPolygon poly;
  for (auto& q : pts) poly << QPoint(q.x, q.y);
  paint(w, kStroke, [&](Ctx& c) { c.p.drawPolyline(poly); });
}

// Filled shapes: in the raster modes the outline and the interior must not
// overlap, or the inverted pixels of the border would be inverted back.
static void fill_and_stroke(Ctx& c, const QPainterPath& path) {
  QPainter& p = c.p;
  if (c.raster() && p.pen().style() != Qt::NoPen && p.brush().style() != Qt::NoBrush) {
    QPainterPathStroker st(p.pen());
    if (p.pen().width() == 0) st.setWidth(1);
    QPainterPath outline = st.createStroke(path);
    QPainterPath inner = path.subtracted(outline);
    p.fillPath(inner, p.brush());
    QBrush keep = p.brush();
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setBrush(keep);
    return;
  }
  p.drawPath(path);
}

void draw_Polygon(Win w, const std::vector<Pnt>& pts) {
  if (pts.size() < 2) return;
  QPolygon poly;
  for (auto& q : pts) poly << QPoint(q.x, q.y);
  paint(w, kShape, [&](Ctx& c) {
    if (!c.raster()) {
      c.p.drawPolygon(poly);
      return;
    }
    QPainterPath path;
    path.addPolygon(QPolygonF(poly));
    path.closeSubpath();
    fill_and_stroke(c, path);
  });
}

static QRect inner_rect(Rct r) {
  int l = std::min(r.left, r.right), rr = std::max(r.left, r.right);
  int t = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
  return QRect(QPoint(l, t), QPoint(std::max(l, rr - 1), std::max(t, b - 1)));
}

void draw_Rect(Win w, Rct rc) {
  QRect q = inner_rect(rc);
  paint(w, kShape, [&](Ctx& c) {
    QPainter& p = c.p;
    if (!c.raster()) {
      // The brush fills the inside; the pen draws the border on the outermost pixels.
      if (p.brush().style() != Qt::NoBrush) p.fillRect(q, p.brush());
      if (p.pen().style() != Qt::NoPen) {
        c.brush(Brush{pat_hollow, 0});
        p.drawRect(q.adjusted(0, 0, -1, -1));
      }
      return;
    }
    QPainterPath path;
    path.addRect(QRectF(q.adjusted(0, 0, -1, -1)));
    fill_and_stroke(c, path);
  });
}

void draw_RoundRect(Win w, Rct rc, int ew, int eh) {
  QRect q = inner_rect(rc);
  paint(w, kShape, [&](Ctx& c) {
    QPainterPath path;
    path.addRoundedRect(QRectF(q.adjusted(0, 0, -1, -1)), ew / 2.0, eh / 2.0);
    fill_and_stroke(c, path);
  });
}

void draw_Ellipse(Win w, Rct rc) {
  QRect q = inner_rect(rc);
  paint(w, kShape | may_defer, [&](Ctx& c) {
    QRect e = q.adjusted(0, 0, -1, -1);
    if (c.s.tools.brush.pattern == pat_hollow && stored_shapes(c.s)) {
      const Pen& pen = c.s.tools.pen;
      if (pen.width >= 2 && stored_ellipse(pen, e.width(), e.height())) {
        defer_spans(c, shape_spans(pen, Shape{Shape::ellipse, 0, e.width(), e.height()}), Pnt{e.x(), e.y()},
                    pen.colour);
        return;
      }
      if (const std::vector<Span>* spans = ellipse_spans(pen, e, c.s.image.size(), c.s.tools.back_mode)) {
        defer_spans(c, *spans, Pnt{0, 0}, pen.colour);
        return;
      }
    }
    commit(c);
    if (!c.raster()) {
      c.p.drawEllipse(e);
      return;
    }
    QPainterPath path;
    path.addEllipse(QRectF(q.adjusted(0, 0, -1, -1)));
    fill_and_stroke(c, path);
  });
}

// Angles, in degrees counter-clockwise as seen on the screen, of the rays from
// the centre towards start and stop.
static void arc_angles(Rct rc, Pnt start, Pnt stop, double& a0, double& span) {
  double cx = (rc.left + rc.right) / 2.0, cy = (rc.top + rc.bottom) / 2.0;
  const double deg = 180.0 / 3.14159265358979323846;
  a0 = std::atan2(-(start.y - cy), start.x - cx) * deg;
  double a1 = std::atan2(-(stop.y - cy), stop.x - cx) * deg;
  span = a1 - a0;
  while (span <= 0) span += 360.0;
  while (span > 360.0) span -= 360.0;
}

void draw_Arc(Win w, Rct rc, Pnt start, Pnt stop) {
  double a0, span;
  arc_angles(rc, start, stop, a0, span);
  QRect q = inner_rect(rc);
  paint(w, kStroke, [&](Ctx& c) {
    c.p.drawArc(q.adjusted(0, 0, -1, -1), static_cast<int>(std::lround(a0 * 16)), static_cast<int>(std::lround(span * 16)));
  });
}

void draw_Pie(Win w, Rct rc, Pnt start, Pnt stop) {
  double a0, span;
  arc_angles(rc, start, stop, a0, span);
  QRect q = inner_rect(rc);
  paint(w, kShape, [&](Ctx& c) {
    QPainterPath path;
    path.moveTo(QRectF(q).center());
    path.arcTo(QRectF(q), a0, span);
    path.closeSubpath();
    fill_and_stroke(c, path);
  });
}

// Whether a text drawn at (x, y) on the backing image, without a mapping,
// lies so far right of, above or below the image that none of its pixels can
// reach it: its box and underline start at x, and no glyph's ink reaches out
// of its line by anything near twice the font's size. The measuring strip
// writes every number of a large figure, most of them beyond its right edge.
static bool beyond_image(Ctx& c, int x, int y) {
  if (g_per_call || c.s.ext_painter || mapped(c.s)) return false;
  const int margin = 2 * std::max(font_of(c.s, c.s.tools.font).pixelSize(), 1) + 8;
  return x >= c.s.image.width() + margin || y >= c.s.image.height() + margin || y <= -margin;
}

void draw_Text(Win w, int x, int y, const std::string& text) {
  paint(w, use_back | use_font | use_mode | use_map | may_defer, [&](Ctx& c) {
    if (beyond_image(c, x, y)) return;
    const bool stores = !c.s.ext_painter && !g_per_call;
    if (stores && stamps_apply(c.s))
      if (const Stamp* st = ready_stamp(c.s, c.s.tools.font, raster_mode(c.s.tools.draw_mode), text, c.s.tools)) {
        defer_stamp(c, *st, x, y);
        return;
      }
    commit(c);
    c.pen(PenKey{PenKey::plain, {}, c.s.tools.fore_colour});
    TextShape* t = stores && c.a.font ? text_shape(c.p.font(), *c.a.font, text) : nullptr;
    if (t && stamps_apply(c.s))
      if (const Stamp* st = stamp_of(*t, c.p.font(), c.s.tools)) {
        defer_stamp(c, *st, x, y);
        return;
      }
    if (t)
      t->layout->draw(&c.p, QPointF(x, y - t->ascent));
    else
      c.p.drawText(x, y, QString::fromStdString(text));
  });
}

TextExtent win_GetTextExtent(Win w, const std::string& text) {
  Surface* s = surface(w);
  if (!s) {
    QFontMetrics fm(pd::qfont(Font{}));
    return TextExtent{fm.horizontalAdvance(QString::fromStdString(text)), fm.height()};
  }
  // Measured once for each font and kept with the text's shape.
  check_text_store();
  TextEntry** slot = nullptr;
  TextEntry* e = find_text(*s, s->tools.font, false, text, &slot);
  if (!e) {
    auto& store = texts();
    if (store.size() >= 16384) {
      clear_text_store();
      slot = nullptr;
    }
    e = &*store.emplace(TextKey{s->tools.font, false, text}, TextShape{}).first;
    if (slot) *slot = e;
  }
  TextShape& t = e->second;
  if (!t.extent) {
    QFontMetrics fm(font_of(*s, s->tools.font));
    t.extent = TextExtent{fm.horizontalAdvance(QString::fromStdString(text)), fm.height()};
  }
  return *t.extent;
}

int win_GetFontAscent(Win w) {
  Surface* s = surface(w);
  return QFontMetrics(s ? font_of(*s, s->tools.font) : pd::qfont(Font{})).ascent();
}

// ---- mapping and resolution ------------------------------------------------------

void win_SetMapMode(Win w, int mode) {
  if (Surface* s = surface(w)) s->map_mode = mode;
}
int win_GetMapMode(Win w) {
  if (!pd::lookup(w)) return 0;
  Surface* s = find_surface(w);
  return s ? s->map_mode : mm_text;
}
void win_SetMapScale(Win w, Pnt wo, Pnt we, Pnt vo, Pnt ve) {
  if (Surface* s = surface(w)) {
    s->wo = wo;
    s->we = we;
    s->vo = vo;
    s->ve = ve;
  }
}

std::int64_t win_GetAttrVal(Win w, int attr) {
  switch (attr) {
    case attr_screen_hres: {
      QScreen* s = QGuiApplication::primaryScreen();
      return s ? std::lround(s->logicalDotsPerInchX()) : 96;
    }
    case attr_screen_vres: return screen_dpi();
    default: return pd::printer_attr(w, attr);
  }
}
