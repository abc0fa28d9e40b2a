#include "kernel/transf.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "common/factio.h"
#include "common/numtext.h"
#include "kernel/message.h"
#include "kernel/objtable.h"
#include "kernel/segcross.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "platform/window.h"

// ---- objects by name ----------------------------------------------------------

const fact::obj* find_obj(const std::string& name, const std::function<bool(const fact::obj&)>& test) {
  // The object table keeps an index of its names, so this costs no scan.
  return facts().picture.obj.find_named(name, [&](const fact::obj& o) { return !test || test(o); });
}

std::optional<Term> obj_value(const std::string& name, Atom f) {
  const fact::obj* o = find_obj(name, [f](const fact::obj& x) { return x.val.is(f); });
  if (!o) return std::nullopt;
  return o->val;
}

// ---- arguments whose places are known -------------------------------------------

namespace {
const KnownArguments* known = nullptr;
}  // namespace

KnownArguments::KnownArguments(const KnownArgument* begin, const KnownArgument* end)
    : begin_(begin), end_(end), stamp_(facts().picture.obj.stamp()), outer_(known) {
  known = this;
}
KnownArguments::~KnownArguments() { known = outer_; }

const KnownArgument* KnownArguments::find(const Term& t) {
  if (!known || known->stamp_ != facts().picture.obj.stamp()) return nullptr;
  for (const KnownArgument* k = known->begin_; k != known->end_; ++k)
    if (k->arg == &t) return k;
  return nullptr;
}

// ---- numeric helpers --------------------------------------------------------

double get_streckf() {
  const fact::streckfaktor* s = facts().picture.streckfaktor.get();
  if (!s || !std::isfinite(s->f) || !(s->f > 0)) return 26.0;
  return s->f;
}

bool is_fig(const Term& val) { return val.is(at::h) || val.is(at::g) || val.is(at::k) || val.is(at::polya); }

bool nullvektor(double dx, double dy) { return std::fabs(dx) < 0.001 && std::fabs(dy) < 0.001; }

namespace transf {

std::optional<double> acos(double c) {
  if (std::fabs(c) < 0.001) return pi / 2.0;
  if (c == 1.0) return 0.0;
  if (c > 0 && c * c < 1) return std::atan(std::sqrt(1 - c * c) / c);
  if (c > 0) return 0.0;
  if (c < 0) {
    auto a = acos(-c);
    if (!a) return std::nullopt;
    return pi - *a;
  }
  return std::nullopt;  // not a number
}

double radiant(double degrees) { return degrees * pi / 180; }
double grad(double radians) { return radians * 180 / pi; }

}  // namespace transf

std::optional<double> vektorwinkel(const Term& v1, const Term& v2) {
  double ux, uy, wx, wy;
  if (!ao::match_v(v1, ux, uy) || !ao::match_v(v2, wx, wy)) return std::nullopt;
  double len = std::sqrt((ux * ux + uy * uy) * (wx * wx + wy * wy));
  if (!(len > 0)) return std::nullopt;
  auto a = transf::acos((ux * wx + uy * wy) / len);
  if (!a) return std::nullopt;
  return *a * 180 / transf::pi;
}

// ---- lookups ----------------------------------------------------------------

namespace {

bool quick_mode() { return facts().session.quickmodus.on(); }

// The stored value of the first object named as T (a name n(Name)) whose
// value passes TEST, read in place; none for any other term or when no object
// passes.
template <class Test>
const Term* stored_value(const Term& t, Test&& test) {
  if (const KnownArgument* k = KnownArguments::find(t)) {
    const fact::obj& o = facts().picture.obj[k->place];
    return test(o.val) ? &o.val : nullptr;
  }
  if (!so::is_n(t)) return nullptr;
  const fact::obj* o =
      facts().picture.obj.find_named(so::name_of(t), [&](const fact::obj& x) { return test(x.val); });
  return o ? &o->val : nullptr;
}

// The common rule of the figure lookups.
template <class Test>
std::optional<Term> find_kind(const Term& t, Test&& test) {
  if (const Term* v = stored_value(t, test)) return *v;
  if (auto v = transform(t)) return v;
  if (so::is_n(t) && !quick_mode()) nachricht(1302, 3014, "", {so::n(so::name_of(t))});
  return std::nullopt;
}

bool is_point(const Term& v) { return v.is(at::p); }
bool is_line(const Term& v) { return v.is(at::g); }
bool is_ray(const Term& v) { return v.is(at::h); }
bool is_circle(const Term& v) { return v.is(at::k); }
bool is_number(const Term& v) { return v.is(at::r); }

std::optional<double> read_real(const std::string& text) {
  RealText r = parse_real_text(text);
  if (r.status != RealText::Ok || !std::isfinite(r.value)) return std::nullopt;
  return r.value;
}

// A number the user is asked for during an evaluation in quick mode becomes an
// object of its own, before the object whose evaluation needed it.
std::optional<Term> ask_number(const std::string& name) {
  // No two objects share a name: a name taken by an object of another kind
  // gets no number object beside it.
  if (find_obj(name)) return std::nullopt;
  auto answer = anfrage(1104, "", 0, {so::n(name)}, "");
  if (!answer || *answer == "esc") return std::nullopt;
  auto x = read_real(*answer);
  if (!x) return std::nullopt;
  Term val = ao::r(*x);
  add_object({name, so::zahl(), val, concatlist({name, " = ", term_string(so::zahl())})},
             {.program_window = true, .picked = true});
  return val;
}

}  // namespace

std::optional<Term> findnumber(const Term& t) {
  double x;
  if (so::match_z(t, x)) return ao::r(x);
  std::string name;
  if (so::match_n(t, name)) {
    if (auto v = obj_value(name, at::r)) return v;
    if (!quick_mode()) {
      nachricht(1302, 3040, "", {so::n(name)});
      return std::nullopt;
    }
    return ask_number(name);
  }
  return transform(t);
}

std::optional<Term> findpoint(const Term& t) { return find_kind(t, is_point); }
std::optional<Term> findline(const Term& t) { return find_kind(t, is_line); }
std::optional<Term> findhalfline(const Term& t) { return find_kind(t, is_ray); }
std::optional<Term> findcircle(const Term& t) { return find_kind(t, is_circle); }
std::optional<Term> findfig(const Term& t) { return find_kind(t, is_fig); }

std::optional<Term> findbasepoint(const Term& t) {
  std::string name;
  if (so::match_n(t, name))
    if (const fact::obj* o = find_obj(name, [](const fact::obj& x) { return x.def == so::punkt() && x.val.is(at::p); }))
      return o->val;
  nachricht(8007, 0, "error", {});
  const fact::w_handle* w = facts().window.w_handle.find([](const fact::w_handle& f) { return f.name == winname::drawing; });
  if (!w) return std::nullopt;
  // Button code 1 ends a running picking dialogue.
  win_SendEvent(w->win, ev::mousedown(0, 0, mod_none, 1));
  return ao::nil();
}

std::optional<std::vector<double>> transfpoly(const std::vector<Term>& points) {
  std::vector<double> out;
  for (const Term& t : points) {
    auto v = findpoint(t);
    double x, y;
    if (!v || !ao::match_p(*v, x, y)) return std::nullopt;
    out.push_back(x);
    out.push_back(y);
  }
  return out;
}

// ---- the evaluator ------------------------------------------------------------

namespace {

// The number and the point of an argument; a named object's value is read
// where it is stored.
std::optional<double> number(const Term& t) {
  double x;
  if (const Term* v = stored_value(t, is_number)) {
    if (!ao::match_r(*v, x)) return std::nullopt;
    return x;
  }
  auto v = findnumber(t);
  if (!v || !ao::match_r(*v, x)) return std::nullopt;
  return x;
}

struct P2 {
  double x = 0, y = 0;
};

std::optional<P2> point(const Term& t) {
  P2 p;
  if (const Term* v = stored_value(t, is_point)) {
    if (!ao::match_p(*v, p.x, p.y)) return std::nullopt;
    return p;
  }
  auto v = findpoint(t);
  if (!v || !ao::match_p(*v, p.x, p.y)) return std::nullopt;
  return p;
}

std::optional<Term> real_value(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  return ao::r(x);
}

double dist(P2 a, P2 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

// g(A, B) and h(A, B): through A in the direction of B.
std::optional<Term> two_point_figure(const Term& a, const Term& b, bool ray) {
  if (a == b) return std::nullopt;
  auto pa = point(a);
  if (!pa) return std::nullopt;
  auto pb = point(b);
  if (!pb) return std::nullopt;
  double dx = pb->x - pa->x, dy = pb->y - pa->y;
  if (dx == 0 && dy == 0) return std::nullopt;
  return ray ? ao::h(pa->x, pa->y, dx, dy) : ao::g(pa->x, pa->y, dx, dy);
}

// ortho (turn) and par (keep) share their two rules: the line through P
// parallel or perpendicular to the line L, else to the ray L. P is evaluated
// once for both rules, and so is L when it is no name (then both lookups are
// the same evaluation): evaluating them again gave the same values, at a cost
// that doubled with every level of nesting.
std::optional<Term> through_point(const Term& p, const Term& l, bool turn, bool first_rule_final) {
  auto make = [&](const Term& pp, double vx, double vy) -> std::optional<Term> {
    double x, y;
    if (!ao::match_p(pp, x, y)) return std::nullopt;
    return turn ? ao::g(x, y, vy, -vx) : ao::g(x, y, vx, vy);
  };
  double x0, y0, vx, vy;
  auto pp = findpoint(p);
  if (!pp) return std::nullopt;
  // A drawn ray named as L is taken as its line at once: the line lookup
  // would refuse the name before the ray's rule is tried.
  if (const Term* ray = so::is_n(l) ? stored_value(l, is_ray) : nullptr) {
    if (!ao::match_h(*ray, x0, y0, vx, vy)) return std::nullopt;
    return make(*pp, vx, vy);
  }
  auto lv = findline(l);
  if (lv) {
    if (ao::match_g(*lv, x0, y0, vx, vy) || ao::match_h(*lv, x0, y0, vx, vy))
      if (auto r = make(*pp, vx, vy)) return r;
    if (first_rule_final) return std::nullopt;
  }
  auto hv = so::is_n(l) ? findhalfline(l) : lv;
  if (!hv || !ao::match_h(*hv, x0, y0, vx, vy)) return std::nullopt;
  return make(*pp, vx, vy);
}

// ---- the compound constructions, from the values of their arguments ----------
//
// Each is the value of its expansion into the simple constructions (mp(A, B)
// is pt(h(A, B), quot(l(A, B), z(2.0))), and so on), computed step by step in
// the same order, with the same tests and messages, but with each argument
// evaluated once: the expansion evaluates an argument up to four times, so
// that the time doubled with every level of nesting.

// A ray or line value: base point and direction.
struct Ray {
  double x = 0, y = 0, dx = 0, dy = 0;
};

// The two point arguments A and B, in this order; none as soon as one fails.
std::optional<std::pair<P2, P2>> two_points(const Term& a, const Term& b) {
  auto pa = point(a);
  if (!pa) return std::nullopt;
  auto pb = point(b);
  if (!pb) return std::nullopt;
  return std::pair{*pa, *pb};
}

// h(A, B) of two point values.
std::optional<Ray> ray_towards(P2 a, P2 b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  if (dx == 0 && dy == 0) return std::nullopt;
  return Ray{a.x, a.y, dx, dy};
}

// l(A, B) of two point values: their distance in units of length.
std::optional<double> length(P2 a, P2 b) {
  double x = dist(a, b) / get_streckf();
  if (!std::isfinite(x)) return std::nullopt;
  return x;
}

// pt(H, X): the point X units of length along the ray H.
std::optional<P2> point_along(const Ray& h, double x) {
  double len = std::sqrt(h.dx * h.dx + h.dy * h.dy);
  if (!(len > 1e-6)) return std::nullopt;
  double s = get_streckf();
  P2 p{h.x + h.dx * s * x / len, h.y + h.dy * s * x / len};
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
  return p;
}

// The direction of hg(H, W): H's direction turned by W degrees.
std::optional<std::pair<double, double>> turned(const Ray& h, double w) {
  double a = w * transf::pi / 180, c = std::cos(a), s = std::sin(a);
  if (!std::isfinite(c) || !std::isfinite(s)) return std::nullopt;
  return std::pair{c * h.dx + s * h.dy, -s * h.dx + c * h.dy};
}

// k(M, P) of two point values.
std::optional<Term> circle_through(P2 m, P2 p) {
  double d = dist(m, p);
  if (d == 0 || !std::isfinite(d)) return std::nullopt;
  return ao::k(m.x, m.y, d);
}

// schnp(F1, F2) taken as a point.
std::optional<P2> crossing_point(const Term& f1, const Term& f2) {
  auto v = existschnp(f1, f2);
  P2 p;
  if (!v || !ao::match_p(*v, p.x, p.y)) return std::nullopt;
  return p;
}

// mp(A, B) = pt(h(A, B), quot(l(A, B), z(2.0))) of two point values; a
// distance beyond the reals is the quotient's arithmetic error.
std::optional<P2> midpoint(P2 a, P2 b) {
  auto h = ray_towards(a, b);
  if (!h) return std::nullopt;
  auto len = length(a, b);
  if (!len) {
    nachricht(1306, 0, "ari_error", {});
    return std::nullopt;
  }
  return point_along(*h, *len / 2.0);
}

// ms(A, B) = g(schnp(k(A, B), k(B, A)), schnp(k(B, A), k(A, B))) of two point
// values: through the two crossings of the circles about A and B.
std::optional<Term> bisector(P2 a, P2 b) {
  auto ca = circle_through(a, b);
  if (!ca) return std::nullopt;
  auto cb = circle_through(b, a);
  if (!cb) return std::nullopt;
  auto p = crossing_point(*ca, *cb);
  if (!p) return std::nullopt;
  auto q = crossing_point(*cb, *ca);
  if (!q) return std::nullopt;
  double dx = q->x - p->x, dy = q->y - p->y;
  if (dx == 0 && dy == 0) return std::nullopt;
  return ao::g(p->x, p->y, dx, dy);
}

std::optional<Term> as_point(const std::optional<P2>& p) {
  if (!p) return std::nullopt;
  return ao::p(p->x, p->y);
}

// mp(A, B).
std::optional<Term> mp_value(const Term& a, const Term& b) {
  if (a == b) return std::nullopt;
  auto ab = two_points(a, b);
  if (!ab) return std::nullopt;
  return as_point(midpoint(ab->first, ab->second));
}

// ps(Z, P) = pt(h(P, Z), prod(z(2.0), l(P, Z))): P reflected in Z.
std::optional<Term> ps_value(const Term& z, const Term& p) {
  if (p == z) return std::nullopt;
  auto pz = two_points(p, z);
  if (!pz) return std::nullopt;
  auto [pp, centre] = *pz;
  auto h = ray_towards(pp, centre);
  if (!h) return std::nullopt;
  auto len = length(pp, centre);
  if (!len) return std::nullopt;
  double twice = 2.0 * *len;
  if (!std::isfinite(twice)) return std::nullopt;
  return as_point(point_along(*h, twice));
}

// ms(A, B).
std::optional<Term> ms_value(const Term& a, const Term& b) {
  if (a == b || b.is(at::z)) return std::nullopt;
  auto ab = two_points(a, b);
  if (!ab) return std::nullopt;
  return bisector(ab->first, ab->second);
}

// thales(A, B) = k(mp(A, B), A).
std::optional<Term> thales_value(const Term& a, const Term& b) {
  if (a.is(at::z) || a == b) return std::nullopt;
  auto ab = two_points(a, b);
  if (!ab) return std::nullopt;
  auto m = midpoint(ab->first, ab->second);
  if (!m) return std::nullopt;
  return circle_through(*m, ab->first);
}

// paral(A, B, X) = ortho(Q, g(Q, A)) with Q = pt(hg(h(A, B), z(90.0)), X): the
// parallel to AB at the distance X, on the left of A -> B for X > 0.
std::optional<Term> paral_value(const Term& a, const Term& b, const Term& x) {
  if (a == b) return std::nullopt;
  auto ab = two_points(a, b);
  if (!ab) return std::nullopt;
  P2 pa = ab->first;
  auto h = ray_towards(pa, ab->second);
  if (!h) return std::nullopt;
  auto dir = turned(*h, 90.0);
  if (!dir) return std::nullopt;
  auto dist_x = number(x);
  if (!dist_x) return std::nullopt;
  auto q = point_along(Ray{pa.x, pa.y, dir->first, dir->second}, *dist_x);
  if (!q) return std::nullopt;
  double dx = pa.x - q->x, dy = pa.y - q->y;
  if (dx == 0 && dy == 0) return std::nullopt;
  return ao::g(q->x, q->y, dy, -dx);
}

// fasskr(A, B, W) = k(schnp(hg(h(A, B), dif(z(90.0), W)), ms(A, B)), A): the
// arc over AB of the angle W.
std::optional<Term> fasskr_value(const Term& a, const Term& b, const Term& w) {
  if (a.is(at::z) || a == b) return std::nullopt;
  auto ab = two_points(a, b);
  if (!ab) return std::nullopt;
  auto [pa, pb] = *ab;
  auto h = ray_towards(pa, pb);
  if (!h) return std::nullopt;
  auto angle = number(w);
  if (!angle) return std::nullopt;
  double turn = 90.0 - *angle;
  if (!std::isfinite(turn)) return std::nullopt;
  auto dir = turned(*h, turn);
  if (!dir) return std::nullopt;
  auto line = bisector(pa, pb);
  if (!line) return std::nullopt;
  auto centre = crossing_point(ao::h(pa.x, pa.y, dir->first, dir->second), *line);
  if (!centre) return std::nullopt;
  return circle_through(*centre, pa);
}

// The simple constructions, one function each, so that a nested definition
// costs the stack only the frame of the construction at each level.

std::optional<Term> typed_number() {
  auto answer = anfrage(1302, "", 0, {}, "");
  if (!answer || *answer == "esc") return std::nullopt;
  auto x = read_real(*answer);
  if (!x) return std::nullopt;
  return ao::r(*x);
}

std::optional<Term> literal_value(const Term& def) {
  double x;
  if (!so::match_z(def, x)) return std::nullopt;
  return ao::r(x);
}

std::optional<Term> neg_value(const Term& a) {
  auto x = number(a);
  if (!x) return std::nullopt;
  return real_value(0 - *x);
}

std::optional<Term> sum_dif_prod_value(Atom f, const Term& a, const Term& b) {
  auto x = number(a);
  if (!x) return std::nullopt;
  auto y = number(b);
  if (!y) return std::nullopt;
  return real_value(f == at::sum ? *x + *y : f == at::dif ? *x - *y : *x * *y);
}

std::optional<Term> quot_value(const Term& a, const Term& b) {
  auto x = number(a);
  std::optional<double> y;
  if (x) y = number(b);
  if (x && y && *y != 0) {
    double q = *x / *y;
    if (std::isfinite(q)) return ao::r(q);
  }
  nachricht(1306, 0, "ari_error", {});
  return std::nullopt;
}

std::optional<Term> sqrt_value(const Term& a) {
  auto x = number(a);
  if (!x || !(*x > 0)) return std::nullopt;
  return real_value(std::sqrt(*x));
}

std::optional<Term> l_value(const Term& a, const Term& b) {
  auto ab = two_points(a, b);
  if (!ab) return std::nullopt;
  return real_value(dist(ab->first, ab->second) / get_streckf());
}

std::optional<Term> w_value(const Term& a, const Term& s, const Term& c) {
  auto ps = point(s);
  if (!ps) return std::nullopt;
  auto pa = point(a);
  if (!pa) return std::nullopt;
  auto pc = point(c);
  if (!pc) return std::nullopt;
  double ux = pa->x - ps->x, uy = pa->y - ps->y, tx = pc->x - ps->x, ty = pc->y - ps->y;
  if (nullvektor(ux, uy) || nullvektor(tx, ty)) return std::nullopt;
  auto w = vektorwinkel(ao::v(ux, uy), ao::v(tx, ty));
  if (!w) return std::nullopt;
  return ao::r(*w);
}

std::optional<Term> w2_value(const Term& a, const Term& b) {
  auto ha = findhalfline(a);
  if (!ha) return std::nullopt;
  auto hb = findhalfline(b);
  if (!hb) return std::nullopt;
  double x, y, ux, uy, wx, wy;
  if (!ao::match_h(*ha, x, y, ux, uy) || !ao::match_h(*hb, x, y, wx, wy)) return std::nullopt;
  if (nullvektor(ux, uy) || nullvektor(wx, wy)) return std::nullopt;
  auto w = vektorwinkel(ao::v(ux, uy), ao::v(wx, wy));
  if (!w) return std::nullopt;
  return ao::r(*w);
}

std::optional<Term> norm_value(const Term& a, const Term& b, const Term& x) {
  auto va = findbasepoint(a);
  P2 pa, pb;
  if (!va || !ao::match_p(*va, pa.x, pa.y)) return std::nullopt;
  auto vb = findbasepoint(b);
  if (!vb || !ao::match_p(*vb, pb.x, pb.y)) return std::nullopt;
  auto len = number(x);
  if (!len || !(*len > 0)) return std::nullopt;
  double d = dist(pa, pb);
  double factor = d / *len;
  // Two points at one place would make every later length a division by zero.
  if (!(d > 0) || !std::isfinite(factor) || !(factor > 0)) return std::nullopt;
  // Set anew only when it changes: a drag's pass keeps the values of what
  // hangs on an unchanged factor.
  const fact::streckfaktor* now = facts().picture.streckfaktor.get();
  if (!now || std::memcmp(&now->f, &factor, sizeof factor) != 0) facts().picture.streckfaktor.set({factor});
  return ao::polya({pa.x, pa.y, pb.x, pb.y});
}

std::optional<Term> schnp_value(const Term& a, const Term& b) {
  auto fa = findfig(a);
  if (!fa) return std::nullopt;
  auto fb = findfig(b);
  if (!fb) return std::nullopt;
  return existschnp(*fa, *fb);
}

// The ray and the number of pt(H, X) and hg(H, W), in this order.
struct RayAndNumber {
  Term value;  // the ray's value
  Ray ray;
  double x = 0;
};
std::optional<RayAndNumber> ray_and_number(const Term& h, const Term& x) {
  auto v = findhalfline(h);
  if (!v) return std::nullopt;
  RayAndNumber out{*v, {}, 0};
  if (!ao::match_h(*v, out.ray.x, out.ray.y, out.ray.dx, out.ray.dy)) return std::nullopt;
  auto n = number(x);
  if (!n) return std::nullopt;
  out.x = *n;
  return out;
}

std::optional<Term> pt_value(const Term& h, const Term& x) {
  auto rx = ray_and_number(h, x);
  if (!rx) return std::nullopt;
  return as_point(point_along(rx->ray, rx->x));
}

std::optional<Term> krmp_value(const Term& k) {
  auto c = findcircle(k);
  if (!c || !c->is(at::k, 2) || !(*c)[0].is(at::p)) return std::nullopt;
  double mx, my, r;
  if (!ao::match_k(*c, mx, my, r)) return std::nullopt;
  return (*c)[0];
}

std::optional<Term> anfp_value(const Term& h) {
  auto v = findhalfline(h);
  if (!v || !v->is(at::h, 2)) return std::nullopt;
  return (*v)[0];
}

std::optional<Term> kr_value(const Term& m, const Term& r) {
  auto pm = point(m);
  if (!pm) return std::nullopt;
  auto x = number(r);
  if (!x) return std::nullopt;
  double rr = *x * get_streckf();
  if (!(rr > 0) || !std::isfinite(rr)) return std::nullopt;
  return ao::k(pm->x, pm->y, rr);
}

std::optional<Term> k_value(const Term& m, const Term& p) {
  if (p.is(at::z)) return std::nullopt;
  auto mp = two_points(m, p);
  if (!mp) return std::nullopt;
  return circle_through(mp->first, mp->second);
}

std::optional<Term> hg_value(const Term& h, const Term& w) {
  auto rw = ray_and_number(h, w);
  if (!rw) return std::nullopt;
  auto dir = turned(rw->ray, rw->x);
  if (!dir) return std::nullopt;
  return ao::h(rw->value[0], ao::v(dir->first, dir->second));
}

std::optional<Term> s_value(const Term& a, const Term& b) {
  if (a == b) return std::nullopt;
  auto ab = two_points(a, b);
  if (!ab) return std::nullopt;
  return ao::polya({ab->first.x, ab->first.y, ab->second.x, ab->second.y});
}

std::optional<Term> poly_value(const Term& points) {
  auto c = transfpoly(points.items());
  if (!c) return std::nullopt;
  return ao::polya(*c);
}

std::optional<Term> evaluate(const Term& def) {
  if (!def.is_compound()) return std::nullopt;
  const Atom f = def.functor();
  const std::size_t n = def.arity();
  if (f == at::zahl && n == 0) return typed_number();
  if (f == at::z && n == 1) return literal_value(def);
  if (n == 1) {
    const Term& a = def[0];
    if (f == at::neg) return neg_value(a);
    if (f == at::sqrt) return sqrt_value(a);
    if (f == at::krmp) return krmp_value(a);
    if (f == at::anfp) return anfp_value(a);
    if (f == at::poly && a.is_list()) return poly_value(a);
    return std::nullopt;
  }
  if (n == 2) {
    const Term &a = def[0], &b = def[1];
    if (f == at::sum || f == at::dif || f == at::prod) return sum_dif_prod_value(f, a, b);
    if (f == at::quot) return quot_value(a, b);
    if (f == at::l) return l_value(a, b);
    if (f == at::w2) return w2_value(a, b);
    if (f == at::schnp) return schnp_value(a, b);
    if (f == at::pt) return pt_value(a, b);
    if (f == at::g) return two_point_figure(a, b, false);
    if (f == at::h) return two_point_figure(a, b, true);
    if (f == at::ortho) return through_point(a, b, true, true);
    if (f == at::par) return through_point(a, b, false, false);
    if (f == at::kr) return kr_value(a, b);
    if (f == at::k) return k_value(a, b);
    if (f == at::hg) return hg_value(a, b);
    if (f == at::s) return s_value(a, b);
    if (f == at::mp) return mp_value(a, b);
    if (f == at::ms) return ms_value(a, b);
    if (f == at::ps) return ps_value(a, b);
    if (f == at::thales) return thales_value(a, b);
    return std::nullopt;
  }
  if (n == 3) {
    const Term &a = def[0], &b = def[1], &c = def[2];
    if (f == at::w) return w_value(a, b, c);
    if (f == at::norm) return norm_value(a, b, c);
    if (f == at::paral) return paral_value(a, b, c);
    if (f == at::fasskr) return fasskr_value(a, b, c);
  }
  return std::nullopt;
}

// How many evaluations are under way, one inside the other.
int nesting = 0;
struct Nested {
  Nested() { ++nesting; }
  ~Nested() { --nesting; }
  Nested(const Nested&) = delete;
  Nested& operator=(const Nested&) = delete;
};

}  // namespace

std::optional<Term> transform(const Term& def) {
  // A definition nested deeper than a file can hold has no value (one made by
  // substituting procedures into each other, say); the bound keeps the stack
  // safe for every definition that a file can hold.
  if (nesting >= kMaxTermDepth) return std::nullopt;
  Nested level;
  return evaluate(def);
}
