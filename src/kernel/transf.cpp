#include "kernel/transf.h"

#include <cmath>

#include "common/numtext.h"
#include "kernel/drawmod.h"
#include "kernel/hooks.h"
#include "kernel/message.h"
#include "kernel/segcross.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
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

// The common rule of the figure lookups.
std::optional<Term> find_kind(const Term& t, const std::function<bool(const Term&)>& test) {
  std::string name;
  bool named = so::match_n(t, name);
  if (named)
    if (const fact::obj* o = find_obj(name, [&](const fact::obj& x) { return test(x.val); })) return o->val;
  if (auto v = transform(t)) return v;
  if (named && !quick_mode()) nachricht(1302, 3014, "", {so::n(name)});
  return std::nullopt;
}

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
  call_add_list(so::n(name), name);
  facts().picture.obj.add({name, so::zahl(), val});
  std::string line = concatlist({name, " = ", term_string(so::zahl())});
  facts().picture.kschr.add({line, name, {name}});
  call_prog_addLine(line);
  ausgabe(name, so::zahl(), val);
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

std::optional<Term> findpoint(const Term& t) {
  return find_kind(t, [](const Term& v) { return v.is(at::p); });
}
std::optional<Term> findline(const Term& t) {
  return find_kind(t, [](const Term& v) { return v.is(at::g); });
}
std::optional<Term> findhalfline(const Term& t) {
  return find_kind(t, [](const Term& v) { return v.is(at::h); });
}
std::optional<Term> findcircle(const Term& t) {
  return find_kind(t, [](const Term& v) { return v.is(at::k); });
}
std::optional<Term> findfig(const Term& t) { return find_kind(t, is_fig); }

std::optional<Term> findbasepoint(const Term& t) {
  std::string name;
  if (so::match_n(t, name))
    if (const fact::obj* o = find_obj(name, [](const fact::obj& x) { return x.def == so::punkt() && x.val.is(at::p); }))
      return o->val;
  nachricht(8007, 0, "error", {});
  const fact::w_handle* w = facts().window.w_handle.find([](const fact::w_handle& f) { return f.name == "zeichnung"; });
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

std::optional<double> number(const Term& t) {
  auto v = findnumber(t);
  double x;
  if (!v || !ao::match_r(*v, x)) return std::nullopt;
  return x;
}

struct P2 {
  double x = 0, y = 0;
};

std::optional<P2> point(const Term& t) {
  auto v = findpoint(t);
  P2 p;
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

// ortho (turn) and par (keep) share their two rules.
std::optional<Term> through_point(const Term& p, const Term& l, bool turn, bool first_rule_final) {
  auto make = [&](const Term& pp, double vx, double vy) -> std::optional<Term> {
    double x, y;
    if (!ao::match_p(pp, x, y)) return std::nullopt;
    return turn ? ao::g(x, y, vy, -vx) : ao::g(x, y, vx, vy);
  };
  double x0, y0, vx, vy;
  auto pp = findpoint(p);
  std::optional<Term> lv;
  if (pp) lv = findline(l);
  if (pp && lv) {
    if (ao::match_g(*lv, x0, y0, vx, vy))
      if (auto r = make(*pp, vx, vy)) return r;
    if (first_rule_final) return std::nullopt;
  }
  pp = findpoint(p);
  if (!pp) return std::nullopt;
  auto hv = findhalfline(l);
  if (!hv || !ao::match_h(*hv, x0, y0, vx, vy)) return std::nullopt;
  return make(*pp, vx, vy);
}

Term ms_term(const Term& a, const Term& b) {
  return so::g(so::schnp(so::k(a, b), so::k(b, a)), so::schnp(so::k(b, a), so::k(a, b)));
}

}  // namespace

std::optional<Term> transform(const Term& def) {
  if (!def.is_compound()) return std::nullopt;
  const Atom f = def.functor();
  const std::size_t n = def.arity();
  auto arg = [&](std::size_t i) -> const Term& { return def[i]; };

  if (f == at::zahl && n == 0) {
    auto answer = anfrage(1302, "", 0, {}, "");
    if (!answer || *answer == "esc") return std::nullopt;
    auto x = read_real(*answer);
    if (!x) return std::nullopt;
    return ao::r(*x);
  }
  if (f == at::z && n == 1) {
    double x;
    if (!so::match_z(def, x)) return std::nullopt;
    return ao::r(x);
  }
  if (f == at::neg && n == 1) {
    auto a = number(arg(0));
    if (!a) return std::nullopt;
    return real_value(0 - *a);
  }
  if ((f == at::sum || f == at::dif || f == at::prod) && n == 2) {
    auto a = number(arg(0));
    if (!a) return std::nullopt;
    auto b = number(arg(1));
    if (!b) return std::nullopt;
    return real_value(f == at::sum ? *a + *b : f == at::dif ? *a - *b : *a * *b);
  }
  if (f == at::quot && n == 2) {
    auto a = number(arg(0));
    std::optional<double> b;
    if (a) b = number(arg(1));
    if (a && b && *b != 0) {
      double q = *a / *b;
      if (std::isfinite(q)) return ao::r(q);
    }
    nachricht(1306, 0, "ari_error", {});
    return std::nullopt;
  }
  if (f == at::sqrt && n == 1) {
    auto a = number(arg(0));
    if (!a || !(*a > 0)) return std::nullopt;
    return real_value(std::sqrt(*a));
  }
  if (f == at::l && n == 2) {
    auto a = point(arg(0));
    if (!a) return std::nullopt;
    auto b = point(arg(1));
    if (!b) return std::nullopt;
    return real_value(dist(*a, *b) / get_streckf());
  }
  if (f == at::w && n == 3) {
    auto b = point(arg(1));
    if (!b) return std::nullopt;
    auto a = point(arg(0));
    if (!a) return std::nullopt;
    auto c = point(arg(2));
    if (!c) return std::nullopt;
    double ux = a->x - b->x, uy = a->y - b->y, tx = c->x - b->x, ty = c->y - b->y;
    if (nullvektor(ux, uy) || nullvektor(tx, ty)) return std::nullopt;
    auto w = vektorwinkel(ao::v(ux, uy), ao::v(tx, ty));
    if (!w) return std::nullopt;
    return ao::r(*w);
  }
  if (f == at::w2 && n == 2) {
    auto a = findhalfline(arg(0));
    if (!a) return std::nullopt;
    auto b = findhalfline(arg(1));
    if (!b) return std::nullopt;
    double x, y, ux, uy, wx, wy;
    if (!ao::match_h(*a, x, y, ux, uy) || !ao::match_h(*b, x, y, wx, wy)) return std::nullopt;
    if (nullvektor(ux, uy) || nullvektor(wx, wy)) return std::nullopt;
    auto w = vektorwinkel(ao::v(ux, uy), ao::v(wx, wy));
    if (!w) return std::nullopt;
    return ao::r(*w);
  }
  if (f == at::norm && n == 3) {
    auto a = findbasepoint(arg(0));
    P2 pa, pb;
    if (!a || !ao::match_p(*a, pa.x, pa.y)) return std::nullopt;
    auto b = findbasepoint(arg(1));
    if (!b || !ao::match_p(*b, pb.x, pb.y)) return std::nullopt;
    auto x = number(arg(2));
    if (!x || !(*x > 0)) return std::nullopt;
    double d = dist(pa, pb);
    double factor = d / *x;
    // Two points at one place would make every later length a division by zero.
    if (!(d > 0) || !std::isfinite(factor) || !(factor > 0)) return std::nullopt;
    facts().picture.streckfaktor.set({factor});
    return ao::polya({pa.x, pa.y, pb.x, pb.y});
  }
  if (f == at::schnp && n == 2) {
    auto a = findfig(arg(0));
    if (!a) return std::nullopt;
    auto b = findfig(arg(1));
    if (!b) return std::nullopt;
    return existschnp(*a, *b);
  }
  if (f == at::pt && n == 2) {
    auto h = findhalfline(arg(0));
    if (!h) return std::nullopt;
    double x0, y0, vx, vy;
    if (!ao::match_h(*h, x0, y0, vx, vy)) return std::nullopt;
    auto x = number(arg(1));
    if (!x) return std::nullopt;
    double len = std::sqrt(vx * vx + vy * vy);
    if (!(len > 1e-6)) return std::nullopt;
    double s = get_streckf();
    double X = x0 + vx * s * *x / len, Y = y0 + vy * s * *x / len;
    if (!std::isfinite(X) || !std::isfinite(Y)) return std::nullopt;
    return ao::p(X, Y);
  }
  if (f == at::krmp && n == 1) {
    auto c = findcircle(arg(0));
    if (!c || !c->is(at::k, 2) || !(*c)[0].is(at::p)) return std::nullopt;
    double mx, my, r;
    if (!ao::match_k(*c, mx, my, r)) return std::nullopt;
    return (*c)[0];
  }
  if (f == at::anfp && n == 1) {
    auto h = findhalfline(arg(0));
    if (!h || !h->is(at::h, 2)) return std::nullopt;
    return (*h)[0];
  }
  if (f == at::g && n == 2) return two_point_figure(arg(0), arg(1), false);
  if (f == at::h && n == 2) return two_point_figure(arg(0), arg(1), true);
  if (f == at::ortho && n == 2) return through_point(arg(0), arg(1), true, true);
  if (f == at::par && n == 2) return through_point(arg(0), arg(1), false, false);
  if (f == at::kr && n == 2) {
    auto m = point(arg(0));
    if (!m) return std::nullopt;
    auto r = number(arg(1));
    if (!r) return std::nullopt;
    double rr = *r * get_streckf();
    if (!(rr > 0) || !std::isfinite(rr)) return std::nullopt;
    return ao::k(m->x, m->y, rr);
  }
  if (f == at::k && n == 2) {
    if (arg(1).is(at::z)) return std::nullopt;
    auto m = point(arg(0));
    if (!m) return std::nullopt;
    auto p = point(arg(1));
    if (!p) return std::nullopt;
    double d = dist(*m, *p);
    if (d == 0 || !std::isfinite(d)) return std::nullopt;
    return ao::k(m->x, m->y, d);
  }
  if (f == at::hg && n == 2) {
    auto h = findhalfline(arg(0));
    if (!h) return std::nullopt;
    double x0, y0, vx, vy;
    if (!ao::match_h(*h, x0, y0, vx, vy)) return std::nullopt;
    auto w = number(arg(1));
    if (!w) return std::nullopt;
    double a = *w * transf::pi / 180, c = std::cos(a), s = std::sin(a);
    if (!std::isfinite(c) || !std::isfinite(s)) return std::nullopt;
    return ao::h((*h)[0], ao::v(c * vx + s * vy, -s * vx + c * vy));
  }
  if (f == at::s && n == 2) {
    if (arg(0) == arg(1)) return std::nullopt;
    auto a = point(arg(0));
    if (!a) return std::nullopt;
    auto b = point(arg(1));
    if (!b) return std::nullopt;
    return ao::polya({a->x, a->y, b->x, b->y});
  }
  if (f == at::mp && n == 2)
    return transform(so::pt(so::h(arg(0), arg(1)), so::quot(so::l(arg(0), arg(1)), so::z(2.0))));
  if (f == at::ms && n == 2) return transform(ms_term(arg(0), arg(1)));
  if (f == at::ps && n == 2)
    return transform(so::pt(so::h(arg(1), arg(0)), so::prod(so::z(2.0), so::l(arg(1), arg(0)))));
  if (f == at::paral && n == 3) {
    Term q = so::pt(so::hg(so::h(arg(0), arg(1)), so::z(90.0)), arg(2));
    return transform(so::ortho(q, so::g(q, arg(0))));
  }
  if (f == at::thales && n == 2)
    return transform(so::k(so::pt(so::h(arg(0), arg(1)), so::quot(so::l(arg(0), arg(1)), so::z(2.0))), arg(0)));
  if (f == at::fasskr && n == 3) {
    Term centre = so::schnp(so::hg(so::h(arg(0), arg(1)), so::dif(so::z(90.0), arg(2))), ms_term(arg(0), arg(1)));
    return transform(so::k(centre, arg(0)));
  }
  if (f == at::poly && n == 1 && arg(0).is_list()) {
    auto c = transfpoly(arg(0).items());
    if (!c) return std::nullopt;
    return ao::polya(*c);
  }
  return std::nullopt;
}
