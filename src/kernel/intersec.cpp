#include "kernel/intersec.h"

#include <cmath>
#include <utility>

#include "common/facts.h"
#include "kernel/segcross.h"
#include "platform/services.h"

namespace {

struct Pt {
  double x = 0, y = 0;
};

bool point_of(const Term& t, Pt& p) { return ao::match_p(t, p.x, p.y); }

// A line or ray as base point and direction.
struct Ln {
  double x = 0, y = 0, u = 0, w = 0;
};

bool line_of(const Term& t, Ln& l) { return ao::match_g(t, l.x, l.y, l.u, l.w); }
bool ray_of(const Term& t, Ln& l) { return ao::match_h(t, l.x, l.y, l.u, l.w); }

struct Circ {
  double cx = 0, cy = 0, r = 0;
};

bool circle_of(const Term& t, Circ& c) { return ao::match_k(t, c.cx, c.cy, c.r); }

bool finite(double a) { return std::isfinite(a); }

// The crossing point of two lines or rays. Kind of test on the parameters:
// 0 none (two lines), 1 t >= 0 (first is a ray), 2 t >= 0 and s >= 0.
std::optional<Term> crossing(const Ln& a, const Ln& b, int test) {
  double d = a.w * b.u - a.u * b.w;
  if (!(std::fabs(d) > 10)) return std::nullopt;  // parallel (or not a number)
  double dx = b.x - a.x, dy = b.y - a.y;
  double t = (dy * b.u - dx * b.w) / d;
  double s = (dy * a.u - dx * a.w) / d;
  if (test >= 1 && t < 0) return std::nullopt;
  if (test >= 2 && s < 0) return std::nullopt;
  double X = t * a.u + a.x;
  if (!finite(X) || std::fabs(X) >= 32767) return std::nullopt;
  double Y = t * a.w + a.y;
  if (!finite(Y) || std::fabs(Y) >= 32767) return std::nullopt;
  return ao::p(X, Y);
}

std::vector<Term> line_circle_points(const Ln& l, const Circ& c) {
  std::vector<Term> out;
  double dx = l.x - c.cx, dy = l.y - c.cy;
  double a = l.u * l.u + l.w * l.w;
  double b = (l.u * dx + l.w * dy) * 2;
  double cc = (dx * dx + dy * dy) - c.r * c.r;
  for (double t : quadrgl(a, b, cc)) out.push_back(ao::p(t * l.u + l.x, t * l.w + l.y));
  return out;
}

// The crossings of two circles, computed along the line of centres on values
// scaled by 0.01: the chord's foot lies at distance `foot` from A's centre,
// the points at +-h across. Two points when either discriminant reaches 1e-6:
// that of the equation for B's cosine, 4 dy^2 (e - q^2) = 4 h^2 dy^2 e / r2^2,
// or 4 h^2 / r^2 with r the smaller radius (that of the sine on a circle
// whose centre shares the other's height); one (touching) when both stay
// below it. Two points come larger cosine first; when the cosine equation has
// one root (the centres at one height, or nearly), the one with positive sine
// (below on the screen) first.
std::vector<Term> circle_circle_points(const Circ& a, const Circ& b) {
  std::vector<Term> out;
  double x1 = a.cx * 0.01, y1 = a.cy * 0.01, r1 = a.r * 0.01;
  double x2 = b.cx * 0.01, y2 = b.cy * 0.01, r2 = b.r * 0.01;
  double dx = x2 - x1, dy = y2 - y1, e = dx * dx + dy * dy;
  if (!(std::fabs(e) >= 1e-6)) return out;  // concentric
  if (r2 == 0) return out;                   // a circle of radius 0 meets nothing here
  double d = std::sqrt(e);
  double foot = ((r1 * r1 - r2 * r2) + e) / (d * 2);
  double h2 = (r1 - foot) * (r1 + foot);
  double cos_disc = (((h2 * 4) / (r2 * r2)) * (dy * dy)) * e;
  double r = (r1 != 0 && std::fabs(r1) < std::fabs(r2)) ? r1 : r2;
  double sin_disc = (h2 * 4) / (r * r);
  double disc = std::fabs(cos_disc) > std::fabs(sin_disc) ? cos_disc : sin_disc;
  double ux = dx / d, uy = dy / d;
  double mx = x1 + foot * ux, my = y1 + foot * uy;
  if (std::fabs(disc) < 1e-6) {
    out.push_back(ao::p(mx * 100, my * 100));  // touching
    return out;
  }
  if (!(disc > 0)) return out;
  double h = std::sqrt(h2);
  Pt plus{mx - h * uy, my + h * ux}, minus{mx + h * uy, my - h * ux};
  bool one_cosine = std::fabs(cos_disc) < 1e-6;
  bool plus_first = one_cosine ? (dx > 0 || (dx == 0 && dy < 0)) : (dy < 0 || (dy == 0 && dx > 0));
  if (!plus_first) std::swap(plus, minus);
  out.push_back(ao::p(plus.x * 100, plus.y * 100));
  out.push_back(ao::p(minus.x * 100, minus.y * 100));
  return out;
}

Term midpoint(const Term& a, const Term& b) {
  Pt p, q;
  point_of(a, p);
  point_of(b, q);
  return ao::p((p.x + q.x) / 2, (p.y + q.y) / 2);
}

// Rules 6 and 8 (line first) of the one-point rule.
std::optional<Term> line_circle(const Ln& l, const Circ& c) {
  std::vector<Term> pts = line_circle_points(l, c);
  Term centre = ao::p(c.cx, c.cy);
  if (pts.size() == 2)
    if (auto r = schnittbed(pts, centre, midpoint(pts[0], pts[1]))) return r;
  return schnittbed(pts, centre, ao::p(c.cx + l.w, c.cy - l.u));
}

// Rules 7 and 9 (circle first).
std::optional<Term> circle_line(const Circ& c, const Ln& l) {
  std::vector<Term> pts = line_circle_points(l, c);
  Term centre = ao::p(c.cx, c.cy);
  if (pts.size() == 2)
    if (auto r = schnittbed(pts, midpoint(pts[0], pts[1]), centre)) return r;
  return schnittbed(pts, centre, ao::p(c.cx - l.w, c.cy + l.u));
}

// A ray and a circle; ray_first chooses rules 10, 12, 14 or 11, 13, 15.
std::optional<Term> ray_circle(const Ln& h, const Circ& c, bool ray_first) {
  if (h.u == 0 && h.w == 0) return std::nullopt;  // a ray without direction meets nothing
  if (h.x == c.cx && h.y == c.cy) {
    double len = std::sqrt(h.u * h.u + h.w * h.w);
    double X = h.x + h.u * c.r / len, Y = h.y + h.w * c.r / len;
    if (finite(X) && finite(Y)) return ao::p(X, Y);
  }
  double dx = h.x - c.cx, dy = h.y - c.cy;
  if (std::sqrt(dx * dx + dy * dy) <= c.r + 1e-4) {
    double a = h.u * h.u + h.w * h.w;
    double b = (h.u * dx + h.w * dy) * 2;
    double cc = (dx * dx + dy * dy) - c.r * c.r;
    for (double t : quadrgl(a, b, cc))
      if (ray_first ? t >= 0 : t > 0) return ao::p(t * h.u + h.x, t * h.w + h.y);
    return std::nullopt;
  }
  Ln line = h;
  std::optional<Term> x = ray_first ? line_circle(line, c) : circle_line(c, line);
  if (!x) return std::nullopt;
  Pt X;
  point_of(*x, X);
  Ln foot{X.x, X.y, h.w, -h.u};
  if (!crossing(h, foot, 1)) return std::nullopt;
  return x;
}

}  // namespace

std::vector<double> qugl(double a, double b, double d) {
  if (a == 0) return {};
  if (std::fabs(d) < 1e-6) return {(0 - b) / (a * 2)};
  if (d > 0) {
    double sd = std::sqrt(d);
    return {((0 - b) + sd) / (a * 2), ((0 - b) - sd) / (a * 2)};
  }
  return {};
}

std::vector<double> quadrgl(double a, double b, double c) { return qugl(a, b, b * b - (a * 4) * c); }

bool linkstripel(const Term& p, const Term& q, const Term& x) {
  Pt P, Q, X;
  if (!point_of(p, P) || !point_of(q, Q) || !point_of(x, X)) return false;
  double s = (P.x * Q.y - P.y * Q.x) + ((Q.x * X.y - Q.y * X.x) + (X.x * P.y - X.y * P.x));
  return s < -1e-6;
}

bool zwischen(const Term& a, const Term& x, const Term& b) {
  Pt A, X, B;
  if (!point_of(a, A) || !point_of(x, X) || !point_of(b, B)) return false;
  bool in_x = (A.x <= X.x && X.x <= B.x) || (B.x <= X.x && X.x <= A.x);
  bool in_y = (A.y <= X.y && X.y <= B.y) || (B.y <= X.y && X.y <= A.y);
  return in_x && in_y;
}

std::optional<Term> str_ger(const Term& segment) {
  std::vector<double> c;
  if (!ao::match_polya(segment, c) || c.size() != 4) return std::nullopt;
  return ao::g(c[0], c[1], c[2] - c[0], c[3] - c[1]);
}

std::optional<Term> schnittbed(const std::vector<Term>& l, const Term& p, const Term& q) {
  if (l.size() != 2) return std::nullopt;
  for (const Term& x : l)
    if (linkstripel(p, q, x)) return x;
  return std::nullopt;
}

std::vector<Term> schnittpkte(const Term& a, const Term& b) {
  Ln l;
  Circ c1, c2;
  if (line_of(a, l) && circle_of(b, c2)) return line_circle_points(l, c2);
  if (circle_of(a, c1) && circle_of(b, c2)) return circle_circle_points(c1, c2);
  return {};
}

std::optional<Term> schnittp(const Term& a, const Term& b) {
  Ln la, lb;
  Circ ca, cb;
  if (circle_of(a, ca) && circle_of(b, cb))
    return schnittbed(circle_circle_points(ca, cb), ao::p(ca.cx, ca.cy), ao::p(cb.cx, cb.cy));
  if (line_of(a, la) && line_of(b, lb)) return crossing(la, lb, 0);
  if (ray_of(a, la) && ray_of(b, lb)) return crossing(la, lb, 2);
  if (ray_of(a, la) && line_of(b, lb)) return crossing(la, lb, 1);
  if (line_of(a, la) && ray_of(b, lb)) return crossing(lb, la, 1);
  if (line_of(a, la) && circle_of(b, cb)) return line_circle(la, cb);
  if (circle_of(a, ca) && line_of(b, lb)) return circle_line(ca, lb);
  if (ray_of(a, la) && circle_of(b, cb)) return ray_circle(la, cb, true);
  if (circle_of(a, ca) && ray_of(b, lb)) return ray_circle(lb, ca, false);
  return std::nullopt;
}

// ---- foot points and incidence -------------------------------------------

std::vector<std::vector<double>> polyside(const std::vector<double>& c) {
  std::vector<std::vector<double>> sides;
  std::size_t n = c.size();
  if (n < 2) return sides;
  for (std::size_t i = 0;; i += 2) {
    std::size_t rest = n - i;
    if (rest == 2) {
      sides.push_back({c[i], c[i + 1], c[0], c[1]});
      break;
    }
    if (rest < 4) break;
    sides.push_back({c[i], c[i + 1], c[i + 2], c[i + 3]});
  }
  return sides;
}

void sound2(int n, int f) {
  if (n == 0) return;
  sound_Tone(f, n * 10);
}

bool incident(const Term& click, const Term& val, int dur) {
  Pt c;
  bool click_ok = point_of(click, c);
  Pt v;
  if (val.is(at::p)) {
    if (!click_ok || !point_of(val, v)) return false;
    double dx = c.x - v.x, dy = c.y - v.y;
    if ((dx / 100) * dx + (dy / 100) * dy < 1) {
      sound2(dur, 165);
      return true;
    }
    return false;
  }
  double num;
  if (ao::match_r(val, num)) {
    auto point_value = [](const std::string& name, Pt& p) {
      const fact::obj* o = facts().picture.obj.find([&](const fact::obj& f) { return f.name == name && f.val.is(at::p); });
      return o && point_of(o->val, p);
    };
    for (const fact::obj& o : facts().picture.obj) {
      Term a, b;
      std::string na, nb;
      if (!(o.val == val) || !so::match_l(o.def, a, b) || !so::match_n(a, na) || !so::match_n(b, nb)) continue;
      Pt p1, p2;
      if (!point_value(na, p1) || !point_value(nb, p2)) continue;
      return incident(click, ao::polya({p1.x, p1.y, p2.x, p2.y}), dur);
    }
  }
  std::vector<double> co;
  if (ao::match_polya(val, co)) {
    if (co.size() == 4) {
      double dx = co[2] - co[0], dy = co[3] - co[1];
      return incident(click, ao::h(co[0], co[1], dx, dy), 0) && incident(click, ao::h(co[2], co[3], -dx, -dy), dur);
    }
    for (const auto& side : polyside(co))
      if (incident(click, ao::polya(side), dur)) return true;
    return false;
  }
  if (!click_ok) return false;
  if (schnittp(ao::k(c.x, c.y, 10.0), val)) {
    sound2(dur, 165);
    return true;
  }
  return false;
}

std::optional<Term> getPointOnFig(const Term& p, const Term& fig) {
  Pt P;
  if (!point_of(p, P)) return std::nullopt;
  std::vector<double> co;
  if (ao::match_polya(fig, co) && co.size() == 4) {
    // The foot on the carrying line, kept between the end points.
    return existschnp(fig, ao::g(P.x, P.y, co[3] - co[1], co[0] - co[2]));
  }
  Circ c;
  if (circle_of(fig, c)) return schnittp(ao::h(c.cx, c.cy, P.x - c.cx, P.y - c.cy), fig);
  Ln l;
  if (ray_of(fig, l) || line_of(fig, l)) return schnittp(fig, ao::g(P.x, P.y, -l.w, l.u));
  return std::nullopt;
}
