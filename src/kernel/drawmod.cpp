/*
 * Draws the objects of the construction into a window and writes the number objects as text.
 * bildausgabe and zahlausgabe walk the object table and pass each object through ausgabe, which
 * finds the current window, to ausgabe4, which picks the pen and adds length labels and angle
 * marks. The shape itself comes from plot, which tells the kinds of value apart by matching the
 * term. Coordinates stay real until the last step, where a value that cannot be rounded to a
 * drawing point makes that object fail.
 */
#include "kernel/drawmod.h"

#include <charconv>
#include <cmath>

#include "kernel/anglemark.h"
#include "kernel/clip.h"
#include "kernel/labels.h"
#include "kernel/measure.h"
#include "kernel/decimaltext.h"
#include "kernel/pens.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/draw.h"
#include "platform/window.h"

namespace {

std::optional<Pnt> pnt(double x, double y) {
  auto ix = round_coord(x), iy = round_coord(y);
  if (!ix || !iy) return std::nullopt;
  return Pnt{*ix, *iy};
}

bool line(Win w, double x1, double y1, double x2, double y2) {
  auto a = pnt(x1, y1), b = pnt(x2, y2);
  if (!a || !b) return false;
  draw_Line(w, *a, *b);
  return true;
}

// Without the setting one decimal is used. The whole text must be a number, so an empty value or
// "2x" gives none; "-1" passes here but gets no text from grround.
std::optional<int> decimals_setting() {
  const fact::lboxedit* d = facts().config.lboxedit.find([](const fact::lboxedit& f) { return f.name == "decimals"; });
  if (!d) return 1;
  int n = 0;
  const char* b = d->value.data();
  const char* e = b + d->value.size();
  auto res = std::from_chars(b, e, n);
  if (res.ec != std::errc() || res.ptr != e) return std::nullopt;
  return n;
}

bool is_hidden(const std::string& name) {
  return facts().picture.hidden.find_named(name, [](const fact::hidden&) { return true; }) != nullptr;
}

std::optional<Win> current_window() {
  auto ctx = draw_context();
  if (!ctx) return std::nullopt;
  return w_handle_of(*ctx);
}

}  // namespace

std::optional<std::vector<Pnt>> reallist_pntlist(const std::vector<double>& reals) {
  if (reals.size() % 2 != 0) return std::nullopt;
  std::vector<Pnt> out;
  out.reserve(reals.size() / 2);
  for (std::size_t i = 0; i < reals.size(); i += 2) {
    auto p = pnt(reals[i], reals[i + 1]);
    if (!p) return std::nullopt;
    out.push_back(*p);
  }
  return out;
}

// The last two fields are a width and a height, although they are filled from right and bottom.
// For a client area of 800 by 600 starting at 0, the result 0, 25, 800, 575 reaches from y = 25
// down to 600, which keeps the top 25 units free.
std::optional<DrawArea> zeichnungData5(Win w) {
  auto draw = w_handle_of(winname::drawing);
  if (draw && *draw == w) {
    Rct r = win_GetClientRect(w);
    return DrawArea{r.left, r.top + 25, r.right, r.bottom - 25};
  }
  auto task = w_handle_of(winname::task_figure);
  if (task && *task == w) {
    Rct r = win_GetClientRect(w);
    return DrawArea{r.left, r.top, r.right, r.bottom};
  }
  if (!draw) return std::nullopt;
  // A print target: the drawing window's area. The figure keeps its stored
  // coordinates there; the page's mapping places it on the paper.
  Rct r = win_GetClientRect(*draw);
  return DrawArea{r.left, r.top + 25, r.right, r.bottom - 25};
}

bool plot(Win w, const std::string& name, const Term& val) {
  // Replaces the pen that ausgabe4 has just set, so a selected object shows the selection pen
  // instead of its own.
  if (is_selected(name)) win_SetPen(w, kSelectPen);
  double x, y, dx, dy, r;
  std::vector<double> c;
  if (ao::match_p(val, x, y)) {
    auto shape = findshape(name);
    auto p = pnt(x, y);
    if (!shape || !p) return false;
    if (!draw_point(w, *shape, name, p->x, p->y)) return false;
    return printname(w, name, "punkt", "gross", x + 5, y + 12);
  }
  if (ao::match_polya(val, c)) {
    // Four numbers are the two ends of a segment, which needs no brush; longer lists are filled
    // polygons.
    if (c.size() == 4) return line(w, c[0], c[1], c[2], c[3]);
    auto pts = reallist_pntlist(c);
    auto brush = findbrush(name);
    if (!pts || !brush) return false;
    win_SetBrush(w, *brush);
    draw_Polygon(w, *pts);
    return true;
  }
  if (ao::match_g(val, x, y, dx, dy)) {
    auto area = zeichnungData5(w);
    if (!area) return false;
    auto rp = g_randpunkt(x, y, dx, dy, area->a, area->b, area->c, area->d);
    // Other than two border points means that the line misses the area or touches it in one point,
    // and the object counts as not drawn.
    if (rp.size() != 2) return false;
    if (!line(w, rp[0].x, rp[0].y, rp[1].x, rp[1].y)) return false;
    // The label sits an eighth of the way from the first anchor to the second: anchors at 10 and
    // 90 give (70 + 90) / 8 = 20.
    return printname(w, name, "gerade", "klein", (7 * rp[0].tx + rp[1].tx) / 8, (7 * rp[0].ty + rp[1].ty) / 8);
  }
  if (ao::match_h(val, x, y, dx, dy)) {
    auto area = zeichnungData5(w);
    if (!area) return false;
    auto rp = h_randpunkt(x, y, dx, dy, area->a, area->b, area->c, area->d);
    if (0 <= x && x <= area->c && 0 <= y && y <= area->d + 20 && rp.size() == 1) {
      if (!line(w, x, y, rp[0].x, rp[0].y)) return false;
      return printname(w, name, "halbgerade", "klein", (7 * rp[0].tx + x) / 8, (7 * rp[0].ty + y) / 8);
    }
    // Two border points ahead mean that the ray starts outside and crosses the area, so only the
    // part between them is drawn.
    if (rp.size() == 2) {
      if (!line(w, rp[0].x, rp[0].y, rp[1].x, rp[1].y)) return false;
      return printname(w, name, "halbgerade", "klein", rp[1].tx, rp[1].ty);
    }
    return false;
  }
  if (ao::match_k(val, x, y, r)) {
    auto tl = pnt(x - r, y - r), br = pnt(x + r, y + r);
    if (!tl || !br) return false;
    win_SetBrush(w, kHollowBrush);
    draw_Ellipse(w, Rct{tl->x, tl->y, br->x, br->y});
    // Dividing by the root of 2 puts the label on the circle at 45 degrees, to the upper right
    // because y grows downwards; a radius of 100 gives an offset of about 70.7 each way.
    return printname(w, name, "kreis", "klein", x + r / std::sqrt(2.0), y - r / std::sqrt(2.0));
  }
  return false;
}

bool ausgabe4(Win w, const std::string& name, const Term& def, const Term& val) {
  double v;
  // Numbers are handled before the hidden test, so hiding a name does not keep its number from
  // being written.
  if (ao::match_r(val, v)) {
    auto n = decimals_setting();
    if (!n) return false;
    auto text = grround(v, *n);
    if (!text) return false;
    if (!printgroesse(name, name + "=" + *text)) return false;
    printDist(w, name, def, val);
    printAngle(w, name, def, val);
    return true;
  }
  if (is_hidden(name)) return true;
  auto pen = findpen(name, def);
  if (!pen) return false;
  win_SetPen(w, *pen);
  if (!plot(w, name, val)) return false;
  printDist(w, name, def, val);
  printAngle(w, name, def, val);
  return true;
}

bool ausgabe(const std::string& name, const Term& def, const Term& val) {
  auto w = current_window();
  if (!w) return false;
  return ausgabe4(*w, name, def, val);
}

bool bildausgabe() {
  auto ctx = draw_context();
  const auto& table = facts().picture.obj;
  if (table.empty()) {
    if (!ctx) return false;
    clearWin(*ctx);
    clearWin(winname::measure);
    return true;
  }
  if (ctx) clearWin(*ctx);
  resetGroessen();
  // The walk works on a copy: drawing an angle mark may evaluate its angle.
  std::vector<fact::obj> all = table.all();
  for (const fact::obj& o : all)
    if (!o.val.is(at::p)) ausgabe(o.name, o.def, o.val);
  // A second pass puts the points over the lines and fills of the first. Results are ignored in
  // both, so one object that cannot be drawn does not stop the rest.
  for (const fact::obj& o : all)
    if (o.val.is(at::p)) ausgabe(o.name, o.def, o.val);
  return true;
}

void zahlausgabe() {
  resetGroessen();
  for (const fact::obj& o : facts().picture.obj.all())
    if (o.val.is(at::r)) ausgabe(o.name, o.def, o.val);
}
