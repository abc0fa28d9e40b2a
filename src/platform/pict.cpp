// Pictures, the clipboard, and grabbing backing images for tests.
#include "platform/pict.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QWidget>
#include <QPainter>

#include <map>

#include "platform/detail.h"
#include "platform/testhooks.h"

namespace {
// Keeps pictures as QImages under integer handles, draws and measures them, writes them as BMP
// bytes and exchanges them with the clipboard. Window grabs, loaded files and clipboard images all
// enter the map through keep and stay there until pict_Destroy. A handle that is not in the map
// leads to no action or an empty result. The test hooks read a window's pixels as plain numbers
// instead and make no picture.
std::map<Pict, QImage>& picts() {
  static std::map<Pict, QImage> p;
  return p;
}
// Counts up and reuses no number, so a destroyed handle does not come to mean another picture.
Pict g_next = 1;
Pict keep(QImage img) {
  // A failed load or a clipboard without an image arrives here as a null image and becomes 0.
  if (img.isNull()) return 0;
  Pict id = g_next++;
  picts()[id] = std::move(img);
  return id;
}
// The pointer stays good while other pictures are added, but not after this one is destroyed.
const QImage* get(Pict p) {
  auto it = picts().find(p);
  return it == picts().end() ? nullptr : &it->second;
}
// Red goes in the lowest byte: red 1, green 2, blue 3 gives 0x030201.
int bgr(QRgb c) { return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16); }
}  // namespace

Pict pict_GetFromWin(Win w, Rct r) {
  QImage* img = pd::image_of(w);
  if (!img) return 0;
  QWidget* c = pd::client_of(w);
  QRect area = c ? QRect(0, 0, c->width(), c->height()) : img->rect();
  // The corners may come in either order. Right and bottom are exclusive, but a QRect made of two
  // points includes both, hence the -1: 10 to 20 covers pixels 10 to 19.
  QRect q = QRect(QPoint(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                  QPoint(std::max(r.left, r.right) - 1, std::max(r.top, r.bottom) - 1))
                .intersected(area);
  if (q.isEmpty()) return 0;
  return keep(img->copy(q));
}

void pict_Draw(Win w, Pict p, Pnt at) {
  if (const QImage* img = get(p)) pd::draw_qimage(w, at.x, at.y, *img);
}

void pict_DrawScaled(Win w, Pict p, Rct dst) {
  const QImage* img = get(p);
  if (!img) return;
  // At least one pixel each way, since scaling to an empty size would give a null image.
  QImage s = img->scaled(std::max(1, dst.right - dst.left), std::max(1, dst.bottom - dst.top), Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
  pd::draw_qimage(w, dst.left, dst.top, s);
}

PictSize pict_GetSize(Pict p) {
  const QImage* img = get(p);
  return img ? PictSize{img->width(), img->height()} : PictSize{};
}

std::string pict_BmpBytes(Pict p) {
  const QImage* img = get(p);
  if (!img) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!img->save(&buffer, "BMP")) return {};
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

Pict pict_Load(const std::string& path) { return keep(QImage(QString::fromStdString(path))); }

void pict_Destroy(Pict p) { picts().erase(p); }

void cb_PutPicture(Pict p) {
  if (const QImage* img = get(p)) QApplication::clipboard()->setImage(*img);
}
void cb_PutText(const std::string& text) { QApplication::clipboard()->setText(QString::fromStdString(text)); }
std::string cb_GetText() { return QApplication::clipboard()->text().toStdString(); }
Pict cb_GetPicture() { return keep(QApplication::clipboard()->image()); }

Image test_GrabImage(Win w) {
  Image out;
  QImage* img = pd::image_of(w);
  if (!img) return out;
  QWidget* c = pd::client_of(w);
  // The backing image and the client area can differ in size; only the part they share is read.
  out.width = c ? std::min(c->width(), img->width()) : img->width();
  out.height = c ? std::min(c->height(), img->height()) : img->height();
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img->constScanLine(y));
    for (int x = 0; x < out.width; ++x) out.pixels[static_cast<std::size_t>(y) * out.width + x] = bgr(line[x]);
  }
  return out;
}

Image test_GrabWindow(Win w) {
  Image out;
  QWidget* f = pd::frame_of(w);
  if (!f) return out;
  // The loop below reads each pixel as a 32-bit QRgb, so the grab is brought to such a format
  // first.
  const QImage img = f->grab().toImage().convertToFormat(QImage::Format_RGB32);
  out.width = img.width();
  out.height = img.height();
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < out.width; ++x) out.pixels[static_cast<std::size_t>(y) * out.width + x] = bgr(line[x]);
  }
  return out;
}

int test_Pixel(Win w, int x, int y) {
  QImage* img = pd::image_of(w);
  // -1 cannot be mistaken for a colour, as bgr gives 0 to 0xFFFFFF.
  if (!img || x < 0 || y < 0 || x >= img->width() || y >= img->height()) return -1;
  return bgr(img->pixel(x, y));
}
