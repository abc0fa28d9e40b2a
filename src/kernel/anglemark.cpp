/*
 * Draws the arc and label of an angle object. printAngle first drops the cases that show no mark,
 * then gets the vertex and legs from find_angle and the stored or default layout from getanglepos.
 * All coordinates are rounded and range-checked before the picture facts change, so a mark that
 * cannot be drawn leaves its stored layout alone. The layout is then stored again with the new
 * anchor, and arc and text are drawn.
 */
#include "kernel/anglemark.h"

#include <cmath>

#include "common/numtext.h"
#include "kernel/intersec.h"
#include "kernel/labels.h"
#include "kernel/pens.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/draw.h"

namespace {

// round(x) of the marks: the nearest integer with halves up.
std::optional<int> round_up(double x) {
  // Converting NaN or a value outside int would be undefined. Halves go up for negative numbers
  // too: 2.5 gives 3 and -2.5 gives -2.
  if (!std::isfinite(x) || std::fabs(x) > 1e9) return std::nullopt;
  return static_cast<int>(std::floor(x + 0.5));
}

// Integer window coordinates computed from stored layouts stay far inside int.
bool drawable(long long v) { return v >= -10000000LL && v <= 10000000LL; }

// Works for a term that names an object with a point value; otherwise it fails.
bool point_value(const Term& t, double& x, double& y) {
  std::string name;
  if (!so::match_n(t, name)) return false;
  auto v = obj_value(name, at::p);
  return v && ao::match_p(*v, x, y);
}

}  // namespace

// For h(A, B) with B named, the value of B serves. A named ray gives its start plus its direction:
// start (2, 1) and direction (3, 0) give (5, 1).
std::optional<Term> pointh(const Term& h) {
  if (h.is(at::h, 2) && so::is_n(h[1])) {
    if (auto v = obj_value(so::name_of(h[1]), at::p)) return v;
  }
  std::string ray;
  if (so::match_n(h, ray)) {
    auto v = obj_value(ray, at::h);
    double x0, y0, dx, dy;
    if (v && ao::match_h(*v, x0, y0, dx, dy)) return ao::p(x0 + dx, y0 + dy);
  }
  return std::nullopt;
}

std::optional<int> value(const Term& w) {
  std::string num;
  double x;
  if (so::match_n(w, num)) {
    auto v = obj_value(num, at::r);
    if (v && ao::match_r(*v, x)) return round_up(x);
  }
  // Reached by terms that are no name, and by names without a number value.
  auto v = transform(w);
  if (v && ao::match_r(*v, x)) return round_up(x);
  return std::nullopt;
}

std::optional<AngleLegs> find_angle(const Term& def, const Term& val) {
  AngleLegs l;
  double x;
  if (def.is(at::w, 3) && ao::match_r(val, x)) {
    auto r = round_up(x);
    double xa, ya, xs, ys, xb, yb;
    if (!r || !point_value(def[0], xa, ya) || !point_value(def[1], xs, ys) || !point_value(def[2], xb, yb))
      return std::nullopt;
    l.r = *r;
    l.bx = xs;
    l.by = ys;
    // plotarc takes the arc's two ends from the order of the legs, so the outer points change
    // places when linkstripel does not hold for them as given.
    if (linkstripel(ao::p(xa, ya), ao::p(xs, ys), ao::p(xb, yb))) {
      l.ax = xa, l.ay = ya, l.cx = xb, l.cy = yb;
    } else {
      l.ax = xb, l.ay = yb, l.cx = xa, l.cy = ya;
    }
    return l;
  }
  double x0, y0, dx, dy;
  if (def.is(at::hg, 2) && ao::match_h(val, x0, y0, dx, dy)) {
    // Here VAL is the turned ray and not the angle, so the number comes from the second argument.
    // The base ray gives the point C, the turned ray the point A, and the sign of the number is
    // kept for plotarc.
    auto pc = pointh(def[0]);
    if (!pc || !ao::match_p(*pc, l.cx, l.cy)) return std::nullopt;
    auto r = value(def[1]);
    if (!r) return std::nullopt;
    l.r = *r;
    l.bx = x0, l.by = y0;
    l.ax = x0 + dx, l.ay = y0 + dy;
    return l;
  }
  return std::nullopt;
}

AngleLayout getanglepos(const std::string& key, const Term& def) {
  // A stored layout wins over the defaults, which is how a changed radius or shift survives
  // redrawing.
  if (const fact::angle* a = facts().picture.angle.find([&](const fact::angle& f) { return f.key == key; }))
    return {a->radius, a->a, a->b, a->colour};
  AngleLayout l;
  if (def.is(at::hg, 2) && so::is_n(def[1]))
    l.colour = basobj_colour().value_or(0);
  else
    l.colour = conobj_colour().value_or(0);
  return l;
}

std::optional<Pnt> angle_namepos(int radius, int x1, int y1, int x2, int y2, int x3, int y3) {
  double ax = x1 - x2, ay = y1 - y2, cx = x3 - x2, cy = y3 - y2;
  double la = std::sqrt(ax * ax + ay * ay), lc = std::sqrt(cx * cx + cy * cy);
  if (la <= 0 || lc <= 0) return std::nullopt;
  double r = radius + 10.0;
  // Adds the legs' unit vectors, so their lengths do not matter. With radius 50, r is 60, and legs
  // along +x and +y give 60 * (1 + 0) / 3 = 20 each way. For opposite legs the sum is 0 and the
  // anchor falls on the vertex.
  auto dx = round_up(r * (ax / la + cx / lc) / 3), dy = round_up(r * (ay / la + cy / lc) / 3);
  if (!dx || !dy) return std::nullopt;
  return Pnt{x2 + *dx, y2 + *dy};
}

void plotarc(Win w, int r, int radius, int x1, int y1, int x2, int y2, int x3, int y3) {
  // The square about the vertex bounds the full circle; a negative angle swaps the arc's start and
  // end.
  Rct rect{x2 - radius, y2 - radius, x2 + radius, y2 + radius};
  if (r >= 0)
    draw_Arc(w, rect, {x3, y3}, {x1, y1});
  else
    draw_Arc(w, rect, {x1, y1}, {x3, y3});
}

std::optional<std::string> get_text(const std::string& name, double r) {
  if (facts().session.drule.get()) return std::nullopt;
  if (draw_context() == winname::task_figure) return std::nullopt;
  // In this mode names are shown: the name of a turned ray's angle if that is an object defined as
  // a number, or the object's own name if it is no turned ray. Other turned rays fall through to
  // the size without its sign.
  if (magnitudes() == 3) {
    const fact::obj* turned = find_obj(name, [](const fact::obj& o) { return o.def.is(at::hg, 2); });
    if (turned && so::is_n(turned->def[1])) {
      const std::string& num = so::name_of(turned->def[1]);
      if (find_obj(num, [](const fact::obj& o) { return o.def == so::zahl(); })) return num;
    }
    if (!turned) return name;
  }
  return int_to_text(static_cast<std::int64_t>(std::fabs(r)));
}

void printAngle(Win w, const std::string& name, const Term& def, const Term& val) {
  if (!def.is(at::w, 3) && !def.is(at::hg, 2)) return;  // no angle (see find_angle)
  if (!facts().session.drule.get() && magnitudes() == 1 && draw_context() == winname::drawing) return;
  if (varymod()) return;
  auto legs = find_angle(def, val);
  if (!legs) return;
  std::string key = "angle_" + name;
  AngleLayout lay = getanglepos(key, def);
  auto& f = facts().picture;
  if (f.hidden.find_named(key, [](const fact::hidden&) { return true; })) return;
  auto x1 = round_coord(legs->ax), y1 = round_coord(legs->ay), x2 = round_coord(legs->bx), y2 = round_coord(legs->by),
       x3 = round_coord(legs->cx), y3 = round_coord(legs->cy);
  if (!x1 || !y1 || !x2 || !y2 || !x3 || !y3) return;
  // A layout read from a file may hold any radius and shift; one that puts the
  // mark beyond any window has no drawing.
  if (!drawable(lay.radius) || !drawable(static_cast<long long>(*x2) - lay.radius) ||
      !drawable(static_cast<long long>(*x2) + lay.radius) || !drawable(static_cast<long long>(*y2) - lay.radius) ||
      !drawable(static_cast<long long>(*y2) + lay.radius))
    return;
  auto anchor = angle_namepos(lay.radius, *x1, *y1, *x2, *y2, *x3, *y3);
  if (!anchor) return;
  // Replaces the entry of this key, so redrawing does not pile up duplicates.
  f.angle.remove_all([&](const fact::angle& a) { return a.key == key; });
  f.angle.add({key, lay.radius, lay.shift_x, lay.shift_y, anchor->x, anchor->y, lay.colour});
  if (auto pen = findpen(key, def)) win_SetPen(w, *pen);
  plotarc(w, legs->r, lay.radius, *x1, *y1, *x2, *y2, *x3, *y3);
  // Hides only the text; the arc is already drawn.
  if (f.namehidden.has_named(key)) return;
  auto text = get_text(name, legs->r);
  if (!text) return;
  // With the default shifts (-5, 5) an anchor at (120, 120) puts the text at (110, 125). The sum
  // is formed in long long, as a stored shift may be huge.
  long long tx = static_cast<long long>(anchor->x) + lay.shift_x - 5, ty = static_cast<long long>(anchor->y) + lay.shift_y;
  if (!drawable(tx) || !drawable(ty)) return;
  draw_Text(w, static_cast<int>(tx), static_cast<int>(ty), *text);
}
