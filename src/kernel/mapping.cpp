/*
 * Moves, stretches and turns the figure by applying a map term to the stored object values.
 * Points, direction vectors and radii each have their own rule, and mapobj puts these together for
 * a whole value. For the figure, mapped_table first builds a complete mapped copy, and only when
 * that succeeds is the object table replaced, so a value that cannot be mapped leaves the table as
 * it was. mapfigure stops there, while map1 also clears and redraws the current window; the key
 * commands at the end go through map1.
 */
#include "kernel/mapping.h"

#include <cmath>

#include "common/facts.h"
#include "kernel/drawmod.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"

double radiant(double degrees) { return degrees * 3.1415927 / 180; }

// A stretching scales the distance from its centre: with centre (320, 240) and factor 1.5, (420,
// 240) goes to (470, 240). As y grows downwards, a positive angle turns clockwise on the screen:
// 90 degrees takes a point 100 to the right of the centre to 100 below it.
std::optional<Term> mapp(const Term& map, const Term& point) {
  double x = 0, y = 0;
  if (!ao::match_p(point, x, y)) return std::nullopt;
  double dx = 0, dy = 0, cx = 0, cy = 0, f = 0;
  if (ao::match_tr(map, dx, dy)) return ao::p(x + dx, y + dy);
  if (ao::match_str(map, cx, cy, f)) return ao::p((x - cx) * f + cx, (y - cy) * f + cy);
  if (ao::match_rot(map, cx, cy, f)) {
    const double a = radiant(f), c = std::cos(a), s = std::sin(a);
    return ao::p(cx + c * (x - cx) - s * (y - cy), cy + s * (x - cx) + c * (y - cy));
  }
  return std::nullopt;
}

// A vector has no place, so only a rotation changes it, and the centre plays no part. Under a
// stretching a line keeps its vector while its base point moves.
std::optional<Term> mapv(const Term& map, const Term& vector) {
  double wx = 0, wy = 0;
  if (!ao::match_v(vector, wx, wy)) return std::nullopt;
  double a = 0, b = 0, c = 0;
  if (ao::match_tr(map, a, b) || ao::match_str(map, a, b, c)) return vector;
  if (ao::match_rot(map, a, b, c)) {
    const double r = radiant(c), co = std::cos(r), si = std::sin(r);
    return ao::v(co * wx - si * wy, si * wx + co * wy);
  }
  return std::nullopt;
}

std::optional<Term> mapr(const Term& map, const Term& radius) {
  double r = 0;
  if (!ao::match_r(radius, r)) return std::nullopt;
  double a = 0, b = 0, f = 0;
  if (ao::match_str(map, a, b, f)) return ao::r(r * f);
  if (ao::match_tr(map, a, b) || ao::match_rot(map, a, b, f)) return radius;
  return std::nullopt;
}

std::optional<std::vector<double>> mappliste2(const Term& map, const std::vector<double>& coords) {
  // Coordinates are read in x, y pairs, so an odd count fails; an empty list gives an empty list.
  if (coords.size() % 2 != 0) return std::nullopt;
  std::vector<double> out;
  out.reserve(coords.size());
  for (std::size_t i = 0; i < coords.size(); i += 2) {
    auto p = mapp(map, ao::p(coords[i], coords[i + 1]));
    if (!p) return std::nullopt;
    out.push_back((*p)[0].as_real());
    out.push_back((*p)[1].as_real());
  }
  return out;
}

// A plain number r(...) has no case here and fails, which is why mapobject and mapped_table let
// numbers through before calling.
std::optional<Term> mapobj(const Term& map, const Term& val) {
  if (val.is(at::p, 2)) return mapp(map, val);
  if ((val.is(at::g, 2) || val.is(at::h, 2))) {
    auto p = mapp(map, val[0]);
    auto v = mapv(map, val[1]);
    if (!p || !v) return std::nullopt;
    return Term::compound(val.functor(), {*p, *v});
  }
  if (val.is(at::k, 2) && val[1].is_real()) {
    auto m = mapp(map, val[0]);
    auto r = mapr(map, ao::r(val[1].as_real()));
    if (!m || !r) return std::nullopt;
    return ao::k(*m, (*r)[0].as_real());
  }
  std::vector<double> coords;
  if (ao::match_polya(val, coords)) {
    auto mapped = mappliste2(map, coords);
    if (!mapped) return std::nullopt;
    return ao::polya(*mapped);
  }
  return std::nullopt;
}

std::optional<Term> mapobject(const Term& map, const Term& record) {
  if (!record.is(at::obj, 3)) return std::nullopt;
  // Numbers stay as they are even under a stretching; the name and definition are kept in every
  // case.
  if (record[2].is(at::r, 1)) return record;
  auto val = mapobj(map, record[2]);
  if (!val) return std::nullopt;
  return Term::compound(at::obj, {record[0], record[1], *val});
}

std::vector<Term> isobj() {
  std::vector<Term> out;
  for (const fact::obj& o : facts().picture.obj) out.push_back(Term::compound(at::obj, {Term::string(o.name), o.def, o.val}));
  return out;
}

std::optional<std::vector<Term>> mapobjlist(const Term& map, const std::vector<Term>& records) {
  std::vector<Term> out;
  out.reserve(records.size());
  for (const Term& r : records) {
    auto m = mapobject(map, r);
    if (!m) return std::nullopt;
    out.push_back(*m);
  }
  return out;
}

namespace {

// The mapped table, or none when some value cannot be mapped. Nothing changes.
std::optional<std::vector<fact::obj>> mapped_table(const Term& map) {
  std::vector<fact::obj> out;
  for (const fact::obj& o : facts().picture.obj) {
    if (o.val.is(at::r, 1)) {
      out.push_back(o);
      continue;
    }
    auto val = mapobj(map, o.val);
    if (!val) return std::nullopt;
    out.push_back(fact::obj{o.name, o.def, *val});
  }
  return out;
}

// Adds in the order of the list, which mapped_table takes from the old table, so the first object
// of a name stays the first.
void store_table(std::vector<fact::obj> objects) {
  auto& table = facts().picture.obj;
  table.clear();
  for (auto& o : objects) table.add(std::move(o));
}

// Points into the session's window fact; null when there is no current window.
const std::string* drawing_context() {
  const auto* dw = facts().session.draw_window.get();
  return dw ? &dw->win : nullptr;
}

bool redraw_mapped(const std::string& win, const Term& map) {
  // Mapping comes before clearing, so a failure leaves the window as well as the table untouched.
  // The new values are stored before bildausgabe runs.
  auto mapped = mapped_table(map);
  if (!mapped) return false;
  clearWin(win);
  store_table(std::move(*mapped));
  bildausgabe();
  return true;
}

bool turn(double degrees) {
  const std::string* win = drawing_context();
  if (!win) return false;
  auto centre = midpoint(*win);
  if (!centre) return false;
  return map1(ao::rot(centre->first, centre->second, degrees));
}

bool zoom(double k) {
  const std::string* win = drawing_context();
  if (!win) return false;
  // The centre is that of the drawing window, whichever window is current. midpoint has a value
  // for this name, so it is used without a check.
  auto centre = midpoint(winname::drawing);
  const Term map = ao::str(centre->first, centre->second, k);
  // Refuse before anything changes: the scale factor goes with the figure.
  if (!mapped_table(map)) return false;
  // altstrf empties the table, so the add leaves exactly one factor: with none stored, zooming by
  // 1.5 gives 26 * 1.5 = 39.
  const double old = altstrf();
  facts().picture.streckfaktor.add(fact::streckfaktor{old * k});
  return map1(map);
}

}  // namespace

bool mapfigure(const Term& map) {
  auto mapped = mapped_table(map);
  if (!mapped) return false;
  store_table(std::move(*mapped));
  return true;
}

bool map1(const Term& map) {
  const std::string* win = drawing_context();
  if (!win) return false;
  // A copy, so that the name does not depend on the session fact during the redraw.
  const std::string name = *win;
  return redraw_mapped(name, map);
}

std::optional<std::pair<int, int>> midpoint(std::string_view win_name) {
  if (win_name == winname::drawing || win_name == winname::task_figure) return std::pair{320, 240};
  return std::nullopt;
}

// Takes the factor out rather than just reading it: the table is empty afterwards, and a caller
// that wants a factor kept must add one. Without a stored factor the result is 26.
double altstrf() {
  auto& table = facts().picture.streckfaktor;
  const double f = table.empty() ? 26.0 : table[0].f;
  table.clear();
  return f;
}

bool rechts() { return map1(ao::tr(20, 0)); }
bool links() { return map1(ao::tr(-20, 0)); }
// y grows downwards, so a negative shift moves the figure up.
bool oben() { return map1(ao::tr(0, -16)); }
bool unten() { return map1(ao::tr(0, 16)); }
bool pgup() { return turn(15.0); }
bool pgdn() { return turn(-15.0); }
bool ctrlpgup() { return zoom(1.5); }
// Only nearly undoes ctrlpgup: a factor of 26 goes to 39 and back to 26.0013.
bool ctrlpgdn() { return zoom(0.6667); }

// Changes the stored values without a redraw, and needs no current window.
bool translation(int dx, int dy) { return mapfigure(ao::tr(dx, dy)); }
