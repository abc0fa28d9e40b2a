#include "kernel/labels.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "kernel/decimaltext.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/draw.h"

namespace {

// A redraw looks facts up by name in the order of their table, some left
// out between: while no two facts of the table share a name, the fact after
// the one found last (or one of the two after that, or the first) is looked
// at before the name is looked up. Each kind of look-up keeps its own place
// NEXT; AT is given the place of the fact found there.
template <class T, class P>
const T* find_along(const FactTable<T>& t, std::size_t& next, const std::string& name, P&& pred,
                    std::optional<std::size_t>* at = nullptr) {
  if (t.names_unique())
    for (std::size_t i : {next, next + 1, next + 2, std::size_t{0}})
      if (i < t.size() && t[i].name == name) {
        next = i + 1;
        if (!pred(t[i])) return nullptr;  // the one fact of its name
        if (at) *at = i;
        return &t[i];
      }
  return t.find_named(name, pred);
}

// The first place of a label by its name, and where it stands in the table
// when that is known.
struct OldPlace {
  const fact::tpos* found = nullptr;
  std::optional<std::size_t> at;
  const fact::tpos* operator->() const { return found; }
  explicit operator bool() const { return found != nullptr; }
};

// A redraw places the labels in the order of the one before, which is the
// order of their places in the table.
OldPlace old_tpos(const std::string& name) {
  static std::size_t next = 0;
  OldPlace p;
  p.found = find_along(facts().picture.tpos, next, name, [](const fact::tpos&) { return true; }, &p.at);
  return p;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The label's place replaces its old one OLD (the first of its name) where
// that stands, so that placing every label of a large picture takes no
// search; a place that did not change is left as it is.
void store_tpos(const OldPlace& old, const std::string& name, double a, double b, double c, double d) {
  if (old && same_bits(old->a, a) && same_bits(old->b, b) && same_bits(old->c, c) && same_bits(old->d, d)) return;
  auto& t = facts().picture.tpos;
  if (old.at) {
    t.change_at(*old.at, [&](fact::tpos& f) {
      f.a = a;
      f.b = b;
      f.c = c;
      f.d = d;
    });
    return;
  }
  if (!t.replace_first_named({name, a, b, c, d})) t.add({name, a, b, c, d});
}

bool whole_number(const std::string& s) {
  std::size_t i = 0, n = s.size();
  while (i < n && s[i] == ' ') ++i;
  if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
  std::size_t digits = i;
  while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
  if (i == digits) return false;
  while (i < n && s[i] == ' ') ++i;
  return i == n;
}

std::optional<std::string> value_text(double v) { return grround(v, 1); }

bool free_number(const std::string& name, double& w) {
  const fact::obj* o = find_obj(name, [](const fact::obj& x) { return x.def == so::zahl() && x.val.is(at::r); });
  return o && ao::match_r(o->val, w);
}

// The value of the first object named NAME whose value is of kind F, looked
// up along the table from NEXT.
const Term* value_of(const std::string& name, Atom f, std::size_t& next) {
  const fact::obj* o = find_along(facts().picture.obj, next, name, [f](const fact::obj& x) { return x.val.is(f); });
  return o ? &o->val : nullptr;
}

// The value of the labelled line, ray or circle NAME.
const Term* frame_value(const std::string& name, Atom f) {
  static std::size_t next = 0;
  return value_of(name, f, next);
}

bool point_of(const std::string& name, double& x, double& y) {
  static std::size_t next = 0;
  const Term* v = value_of(name, at::p, next);
  return v && ao::match_p(*v, x, y);
}

// A length l(n(A), n(B)) named NAME; with NEED_VALUE its value must be a number.
const fact::obj* length_obj(const std::string& name, bool need_value) {
  static std::size_t next = 0;
  return find_along(facts().picture.obj, next, name, [&](const fact::obj& o) {
    return o.def.is(at::l, 2) && so::is_n(o.def[0]) && so::is_n(o.def[1]) && (!need_value || o.val.is(at::r));
  });
}

const fact::obj* unit_step(const std::string& name) {
  return find_obj(name, [](const fact::obj& o) {
    std::vector<double> c;
    return o.def.is(at::norm, 3) && ao::match_polya(o.val, c) && c.size() == 4;
  });
}

}  // namespace

bool varymod() {
  auto w = w_handle_of(winname::drawing);
  return w && win_GetDrawMode(*w) == dm_not;
}

std::optional<LabelFrame> get_obj(const std::string& kind, const std::string& name) {
  LabelFrame f;
  if (kind == "gerade") {
    const Term* v = frame_value(name, at::g);
    if (v && ao::match_g(*v, f.x0, f.y0, f.dx, f.dy)) {
      f.text = name;
      return f;
    }
    return std::nullopt;
  }
  if (kind == "halbgerade") {
    const Term* v = frame_value(name, at::h);
    if (v && ao::match_h(*v, f.x0, f.y0, f.dx, f.dy)) {
      f.text = name;
      return f;
    }
    return std::nullopt;
  }
  if (kind != "laenge") return std::nullopt;
  const int m = magnitudes();

  // A length of two named points: its value (magnitudes 2) or its name.
  if (m == 2)
    if (const fact::obj* o = length_obj(name, true)) {
      double l;
      ao::match_r(o->val, l);
      double xa, ya, xb, yb;
      if (point_of(so::name_of(o->def[0]), xa, ya) && point_of(so::name_of(o->def[1]), xb, yb))
        if (auto t = value_text(l)) return LabelFrame{xa, ya, xb - xa, yb - ya, *t};
    }
  if (const fact::obj* o = length_obj(name, false)) {
    double xa, ya, xb, yb;
    if (point_of(so::name_of(o->def[0]), xa, ya) && point_of(so::name_of(o->def[1]), xb, yb))
      return LabelFrame{xa, ya, xb - xa, yb - ya, name};
  }
  if (const fact::obj* o = unit_step(name)) {
    std::vector<double> c;
    ao::match_polya(o->val, c);
    LabelFrame u{c[0], c[1], c[2] - c[0], c[3] - c[1], {}};
    const Term& x = o->def[2];
    double z;
    std::string num;
    if (so::match_z(x, z)) {
      auto t = value_text(z);
      if (!t) return std::nullopt;
      u.text = *t;
      return u;
    }
    if (so::match_n(x, num)) {
      if (m == 2) {
        double w;
        if (!free_number(num, w)) return std::nullopt;  // found the unit step, but no text
        auto t = value_text(w);
        if (!t) return std::nullopt;
        u.text = *t;
        return u;
      }
      u.text = num;
      return u;
    }
  }
  // The length laid off on a ray by the point P, keyed "Le_" + P.
  if (name.rfind("Le_", 0) == 0) {
    std::string p = name.substr(3);
    const fact::obj* o = find_obj(p, [](const fact::obj& x) { return x.def.is(at::pt, 2) && so::is_n(x.def[0]) && x.val.is(at::p); });
    if (!o) return std::nullopt;
    double xp, yp, xh, yh, dx, dy;
    ao::match_p(o->val, xp, yp);
    auto h = obj_value(so::name_of(o->def[0]), at::h);
    if (!h || !ao::match_h(*h, xh, yh, dx, dy)) return std::nullopt;
    LabelFrame l{xh, yh, xp - xh, yp - yh, {}};
    const Term& x = o->def[1];
    double z;
    std::string num;
    if (so::match_z(x, z)) {
      auto t = value_text(z);
      if (!t) return std::nullopt;
      l.text = *t;
      return l;
    }
    if (so::match_n(x, num)) {
      double w;
      if (m == 2 && free_number(num, w)) {
        if (auto t = value_text(w)) {
          l.text = *t;
          return l;
        }
      }
      l.text = num;
      return l;
    }
  }
  return std::nullopt;
}

std::optional<LabelPlace> findtextpos(const std::string& name, const std::string& kind, double x, double y) {
  const OldPlace old = old_tpos(name);
  if (kind == "punkt") {
    if (old) {
      double mx = old->c, my = old->d;
      LabelPlace p{x + mx / 2, y - my / 2, name};
      store_tpos(old, name, 0, 0, mx, my);
      return p;
    }
    store_tpos(old, name, x, y, 0, 0);
    return LabelPlace{x, y, name};
  }
  if (kind == "kreis") {
    const Term* v = frame_value(name, at::k);
    double mx, my, r;
    if (!v || !ao::match_k(*v, mx, my, r)) return std::nullopt;
    LabelPlace p{x, y, name};
    if (!(r != 0) || !std::isfinite(r)) return p;  // no frame: the default place, the fact kept
    if (old) {
      p.x = r * old->a + mx + old->c;
      p.y = r * old->b + my - old->d;
    }
    store_tpos(old, name, (p.x - mx) / r, (p.y - my) / r, 0, 0);
    return p;
  }
  auto f = get_obj(kind, name);
  if (!f) return std::nullopt;
  LabelPlace p{x, y, f->text};
  double vv = f->dx * f->dx + f->dy * f->dy;
  if (!(vv > 0) || !std::isfinite(vv)) return p;  // a frame without direction: the default place, the fact kept
  if (old) {
    p.x = f->x0 + old->a * f->dx + old->b * f->dy + old->c;
    p.y = f->y0 + old->a * f->dy - old->b * f->dx - old->d;
  }
  double rx = ((p.x - f->x0) * f->dx + (p.y - f->y0) * f->dy) / vv;
  double ry = ((p.x - f->x0) * f->dy - (p.y - f->y0) * f->dx) / vv;
  store_tpos(old, name, rx, ry, 0, 0);
  return p;
}

bool printname(Win w, const std::string& name, const std::string& kind, const std::string& letter_case, double x,
               double y) {
  if (varymod()) return true;
  if (facts().picture.namehidden.has_named(name)) return true;
  if (kind == "punkt" && whole_number(name)) return true;
  if (kind == "punkt" && checkb_off("capital_letters")) return true;
  if ((kind == "gerade" || kind == "halbgerade" || kind == "kreis") && letter_case == "klein" &&
      checkb_off("lower_letters"))
    return true;
  if (kind == "laenge" && magnitudes() == 1) return true;
  if (name.empty()) return true;
  auto colour = textcol_of(winname::drawing);
  if (!colour) return true;
  win_SetForeColor(w, *colour);
  auto place = findtextpos(name, kind, x, y);
  if (!place) return false;
  auto ix = round_coord(place->x), iy = round_coord(place->y);
  if (!ix || !iy) return false;
  draw_Text(w, *ix, *iy, place->text);
  return true;
}
