/*
 * Moves a recorded driver, either a point along a figure or a free number, through a row of
 * positions while the recomputation leaves traces, and refuses runs that would not end or would
 * last too long. setlocus records the driver's names from the selection and opens the dialog,
 * whose OK enters at vary_ok: texts are converted, checked and stored, then repeatlocus starts the
 * run. repeatlocus picks varpoint3, varpoint2 or varnumber by the number of names and the kind of
 * object, and these set up the stepping loops. The names must be recorded before values are
 * checked, since the checks look up the driver through them.
 */
#include "workspace/loci.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/error.h"
#include "common/numtext.h"
#include "kernel/drawmod.h"
#include "kernel/measure.h"
#include "kernel/winutil.h"
#include "kernel/message.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/msgboxes.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "workspace/vary.h"

// The one set of locus facts for the whole program, built at the first call; the reference stays
// valid until the program ends.
LociFacts& loci_facts() {
  static LociFacts f;
  return f;
}

namespace {

auto& pic() { return facts().picture; }
auto& ses() { return facts().session; }
auto& lf() { return loci_facts(); }

const fact::obj* object_named(const std::string& name) {
  return pic().obj.find([&](const fact::obj& o) { return o.name == name; });
}

// Pause after each step in units of 10 ms, read afresh from the session; 0 when no locus_data fact
// is stored.
int delay_units() {
  const fact::locus_data* d = ses().locus_data.get();
  return d ? d->b : 0;
}

// Ends a run however it ends: the normal draw mode again when the run had set
// the inverting one, then the end of `terminated`.
struct RunGuard {
  bool active = true;
  ~RunGuard() {
    if (!active) return;
    // The runs put dm_copypen back themselves at their normal end, so this test finds dm_not only
    // when a run was left early, for instance by an exception.
    if (Win w = ui_window(winname::drawing); w && win_GetDrawMode(w) == dm_not) win_SetDrawMode(w, dm_copypen);
    terminated();
  }
};

// The stepping loops' own bound: the run was counted before it started (a
// step or two more for the rounding of the accumulated positions).
constexpr int kPassGuard = kMaxRunSteps + 2;

// The nearest 16-bit integer, halves away from zero; none outside the range.
std::optional<int> round_i16(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  double r = std::round(v);
  // The test is made on the rounded value: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768
  // and gives none.
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<int>(r);
}

}  // namespace

// ---- the locus definition -------------------------------------------------------

void setlocus() {
  // While the dialog is open its OK works on the recorded names, so a new definition is turned
  // away until it closes.
  if (ui_window("vary")) {
    shortbeep();
    return;
  }
  if (!ses().locus_data.get()) ses().locus_data.add({0, 0, 0});
  const auto chosen = ses().selected.all();
  // Goes through the selection in its order and gives the first object that passes the test.
  // Selected names without an object, such as the key of an angle mark, are passed over.
  auto first_with = [&](auto test) -> const fact::obj* {
    for (const auto& s : chosen)
      if (const fact::obj* o = object_named(s.name); o && test(*o)) return o;
    return nullptr;
  };
  // A free number wins over points and figures selected with it. Kind 2 opens the dialog with
  // start and stop fields as well as the step.
  if (const fact::obj* n = first_with([](const fact::obj& o) { return o.def.is(at::zahl, 0); })) {
    std::string name = n->name;
    ses().selected.clear();
    lf().namelist.set({{name}});
    getvardates(2);
    return;
  }
  // A point bound to a figure needs one name only, because its figure can be found again from its
  // definition when the run starts.
  if (const fact::obj* p = first_with([](const fact::obj& o) { return o.def.is(at::punktauf, 1); })) {
    std::string name = p->name;
    ses().selected.clear();
    lf().namelist.set({{name}});
    bildausgabe();
    getvardates(1);
    return;
  }
  // A free point needs a figure beside it. The figure's name is stored first and the point's
  // second; varpoint2 and driver_figure rely on that order.
  const fact::obj* p = first_with([](const fact::obj& o) { return o.def.is(at::punkt, 0); });
  const fact::obj* f = first_with([](const fact::obj& o) { return fig(o.val); });
  if (p && f) {
    std::vector<std::string> names{f->name, p->name};
    ses().selected.clear();
    lf().namelist.set({names});
    bildausgabe();
    getvardates(1);
    return;
  }
  // The messages tell three cases apart: a selection that does not fit, no selection although the
  // picture has objects, and an empty picture.
  if (!chosen.empty())
    nachricht(1208, 1043, "error");
  else if (!pic().obj.empty())
    nachricht(1210, 1043, "hint");
  else
    nachricht(1025, 1043, "hint");
}

void removeloci() {
  // The locuspoint flag is set by each run that starts; while it is off there are no traces to
  // look for.
  if (!ses().locuspoint.on()) return;
  ses().locuspoint.clear();
  for (const auto& o : pic().obj.all()) {
    // A trace is known by being a free point whose name is a numeral. Renaming cannot turn another
    // object into one, since readable_name refuses a name that starts with a digit.
    if (!o.def.is(at::punkt, 0) || !is_numeral_name(o.name)) continue;
    pic().obj.remove_first([&](const fact::obj& x) { return x.name == o.name && x.def == o.def; });
    // The name counter is dropped together with the point that carries its number: with the
    // counter at 12, removing point 12 clears it.
    const fact::pseudoname* counter = pic().pseudoname.get();
    if (counter && int_to_text(counter->n) == o.name) pic().pseudoname.clear();
  }
}

// Forgets names, values and traces, but leaves locus_data alone, so the delay and the quick-draw
// choice are there again for the next definition. The redraw comes after the removal so that the
// traces vanish from the window.
void resetloci() {
  lf().clear();
  ses().vardif.clear();
  removeloci();
  bildausgabe();
  clear_helpline();
}

// Without this the stored names would point to an object that no longer exists under them. With
// the list k, P a renaming of P to Q leaves k, Q; the stored step values are not touched.
void rename_locus_driver(const std::string& old_name, const std::string& new_name) {
  const wsfact::namelist* nl = lf().namelist.get();
  if (!nl) return;
  lf().namelist.set({subst4(old_name, new_name, nl->names)});
}

// Gives true when no driver is recorded, as there is nothing to repeat. Otherwise the result is
// that of the run, or false when the run is too long or cannot be set up.
bool repeatlocus() {
  const wsfact::namelist* nl = lf().namelist.get();
  if (!nl) return true;
  // A copy, so that the names outlive any change to the stored list during the run.
  const std::vector<std::string> names = nl->names;
  // A drag may have made the stored run too long for the figure as it stands:
  // the picture is drawn again without the traces the drag took away.
  if (const wsfact::vary_values* vv = lf().vary_values.get();
      vv && !run_fits(vv->start, vv->stop, vv->step, delay_units())) {
    removeloci();
    bildausgabe();
    return false;
  }
  // From here on each return passes through terminated(), which releases the mouse and clears
  // locus_running.
  RunGuard guard;
  if (Win w = ui_window(winname::drawing)) {
    win_SetFocus(w);
    win_CaptureMouse(w);
    lf().locus_running.set({});
    // The traces of the run before go first, otherwise the old and the new locus would stand in
    // the picture together.
    if (ses().locuspoint.on()) {
      ses().vardif.clear();
      removeloci();
      bildausgabe();
    }
  }
  // Must be set before the stepping starts: removeloci does nothing while the flag is off, so the
  // new traces could not be deleted again.
  auto replace_locuspoint = [] { ses().locuspoint.set({}); };
  if (names.size() == 1) {
    const fact::obj* p = object_named(names[0]);
    if (p && p->def.is(at::punktauf, 1)) {
      anweisung(1022);
      auto figure = figname(p->def[0]);
      if (!figure) return false;
      replace_locuspoint();
      return varpoint3(names[0], *figure);
    }
    // A number takes start, stop and step from the stored values; without them there is no run and
    // the result is false.
    const wsfact::vary_values* vv = lf().vary_values.get();
    if (vv) {
      anweisung(1022);
      replace_locuspoint();
      clearWin(winname::drawing);
      return varnumber(names[0], vv->start, vv->stop, vv->step);
    }
    return false;
  }
  if (names.size() == 2) {
    anweisung(1022);
    replace_locuspoint();
    return varpoint2();
  }
  return false;
}

// ---- the runs ----------------------------------------------------------------------

bool fig(const Term& v) { return v.is(at::g) || v.is(at::h) || v.is(at::k) || v.is(at::polya); }

// A term that is a name gives that name without a look at the object table. Any other term is
// compared with the definitions, and the first object defined by the same term gives the name.
std::optional<std::string> figname(const Term& figure) {
  std::string n;
  if (so::match_n(figure, n)) return n;
  const fact::obj* o = pic().obj.find([&](const fact::obj& x) { return x.def == figure; });
  if (!o) return std::nullopt;
  return o->name;
}

void min_max(int a, int b, int& min, int& max) {
  if (a < b) {
    min = a;
    max = b;
  } else {
    min = b;
    max = a;
  }
}

// On a line or segment a negative step still leaves the rectangle, only on the other side. On a
// circle it turns the angle away from the end that var_circle tests for, so the loop would not
// finish.
bool step_ends(double step, bool circle) {
  if (!std::isfinite(step) || step == 0.0) return false;
  return !(circle && step < 0.0);
}

// var_num stops once the value is above stop. From 1 to 5 by -1 that never happens, while from 5
// to 1 by -1 it holds at once and the run has no steps.
bool number_step_ends(double start, double stop, double step) {
  if (!std::isfinite(start) || !std::isfinite(stop) || !std::isfinite(step) || step == 0.0) return false;
  return !(step < 0.0 && start <= stop);
}

void terminated() {
  win_ReleaseMouse();
  lf().locus_running.clear();
  // A vardif fact left by the run decides whether an instruction is shown or the help line is
  // emptied.
  if (ses().vardif.get())
    anweisung(1270);
  else
    clear_helpline();
}

// The position is tested before it is drawn and both borders count as inside. From x = 0 to xmax =
// 100 with direction (1, 0) and step 10 it traces 0, 10, ... 100, which makes 11 points.
void var_line(const std::string& point, double step, double dir_x, double dir_y, double x, double y, int xmin,
              int ymin, int xmax, int ymax) {
  for (int pass = 0; pass < kPassGuard; ++pass) {
    if (ses().escape.consume()) return;
    if (x > xmax || x < xmin || y > ymax || y < ymin) return;
    ausgabe(point, so::locus(), ao::p(x, y));
    vary3("p", point, x, y, 0.0);
    vpi_Sleep(delay_units());
    x = x + step * dir_x;
    y = y + step * dir_y;
  }
}

void var_circle(const std::string& point, double start_angle, double angle, double angle_step, double cx, double cy,
                double r) {
  for (int pass = 0; pass < kPassGuard; ++pass) {
    if (ses().escape.consume()) return;
    // 6.28 lies just under a full turn, so the last point does not run past the first. With an
    // angle step of 0.1 the loop traces 63 points, at 0 to 6.2 from the start.
    if (angle > start_angle + 6.28) return;
    double x = cx + r * std::cos(angle), y = cy + r * std::sin(angle);
    ausgabe(point, so::locus(), ao::p(x, y));
    vary3("p", point, x, y, 0.0);
    vpi_Sleep(delay_units());
    angle = angle + angle_step;
  }
}

bool varpoint3(const std::string& point, const std::string& figure) {
  // 1-3: everything is looked up and checked before anything changes.
  const fact::obj* po = pic().obj.find([&](const fact::obj& o) { return o.name == point && o.val.is(at::p, 2); });
  const fact::obj* fo = object_named(figure);
  if (!po || !fo) return false;
  const double px = po->val[0].as_real(), py = po->val[1].as_real();
  // A copy of the figure's value, because the run recomputes the picture and may replace the table
  // rows that po and fo point to.
  const Term fval = fo->val;
  const wsfact::vary_values* vv = lf().vary_values.get();
  if (!vv) return false;
  const double step = vv->step;
  enum Kind { segment, line, ray, circle } kind;
  std::vector<double> c;
  double x0 = 0, y0 = 0, vx = 0, vy = 0, mx = 0, my = 0, r = 0;
  // A polya with more than four coordinates passes fig() but matches none of these cases, so it
  // gives false.
  if (ao::match_polya(fval, c) && c.size() == 4)
    kind = segment;
  else if (ao::match_g(fval, x0, y0, vx, vy))
    kind = line;
  else if (ao::match_h(fval, x0, y0, vx, vy))
    kind = ray;
  else if (ao::match_k(fval, mx, my, r))
    kind = circle;
  else
    return false;
  // Tested again although vary_ok did so, since a repeated run uses stored values and the figure
  // may have changed in the meantime.
  if (!step_ends(step, kind == circle)) return false;
  double dir_x = 0, dir_y = 0, start_angle = 0;
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  if (kind == circle) {
    if (px - mx == 0.0 && py - my == 0.0) return false;  // a point at the centre has no angle
    start_angle = atang(px - mx, py - my);
  } else {
    // The direction is brought to length 1 so that the step is a true distance. A segment from (0,
    // 0) to (30, 40) has length 50 and direction (0.6, 0.8), so step 10 moves the point by (6, 8).
    double dx = kind == segment ? c[2] - c[0] : vx, dy = kind == segment ? c[3] - c[1] : vy;
    double len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0.0) || !std::isfinite(len)) return false;  // no direction
    dir_x = dx / len;
    dir_y = dy / len;
    if (kind == segment) {
      auto ax = round_i16(c[0]), ay = round_i16(c[1]), bx = round_i16(c[2]), by = round_i16(c[3]);
      if (!ax || !ay || !bx || !by) return false;
      min_max(*ax, *bx, xmin, xmax);
      min_max(*ay, *by, ymin, ymax);
    }
  }
  // 4: committed from here on.
  Win w = ui_window(winname::drawing);
  if (!w) return false;
  if (kind == line || kind == ray) {
    Rct rc = win_GetClientRect(w);
    xmax = rc.right;
    // run_steps counts with the same rectangle, bottom - 25 included; a change here has to be made
    // there too.
    ymax = rc.bottom - 25;
  }
  win_SetDrawMode(w, dm_not);
  switch (kind) {
    case segment: var_line(point, step, dir_x, dir_y, c[0], c[1], xmin, ymin, xmax, ymax); break;
    case line:
      // A line is run from its base point in both directions, so the base point is passed twice;
      // run_steps counts it twice as well.
      var_line(point, step, dir_x, dir_y, x0, y0, xmin, ymin, xmax, ymax);
      var_line(point, 0 - step, dir_x, dir_y, x0, y0, xmin, ymin, xmax, ymax);
      break;
    case ray: var_line(point, step, dir_x, dir_y, x0, y0, xmin, ymin, xmax, ymax); break;
    case circle: var_circle(point, start_angle, start_angle, step / 100.0, mx, my, r); break;
  }
  // Puts the point back where it was before the run. The normal draw mode must return before
  // bildausgabe, or the whole picture would be drawn inverting.
  vary3("p", point, px, py, 0.0);
  win_SetDrawMode(w, dm_copypen);
  bildausgabe();
  return true;
}

bool varpoint2() {
  const wsfact::namelist* nl = lf().namelist.get();
  bool ran = false;
  if (nl && nl->names.size() == 2) {
    const std::string f = nl->names[0], p = nl->names[1];
    const fact::obj* fo = object_named(f);
    ran = fo && fig(fo->val) && varpoint3(p, f);
  }
  if (ran) return true;
  nachricht(1029, 0, "errormess");
  // Looked up again, as the row found above may have been replaced during the failed attempt. Only
  // the point's name is kept then, and the result is still true.
  nl = lf().namelist.get();
  if (!nl || nl->names.size() != 2) return false;
  std::string p = nl->names[1];
  lf().namelist.set({{p}});
  return true;
}

void var_num(const std::string& name, double current, double stop, double step, int delay) {
  for (int pass = 0; pass < kPassGuard; ++pass) {
    if (ses().escape.consume()) return;
    if (current > stop) return;
    // vary3 is given the step, not the value: the number moves on by that amount in each pass,
    // while current only counts along to find the end.
    vary3("z", name, 0.0, 0.0, step);
    current = current + step;
    vpi_Sleep(delay);
  }
}

bool varnumber(const std::string& name, double start, double stop, double step) {
  const int delay = delay_units();
  auto is_free_number = [&](const fact::obj& o) { return o.name == name && o.def.is(at::zahl, 0) && o.val.is(at::r, 1); };
  if (!pic().obj.any(is_free_number)) return false;
  if (!number_step_ends(start, stop, step)) return false;
  Win w = ui_window(winname::drawing);  // looked up before the number changes
  if (!w) return false;
  // The test at the top has found such a number, so old holds a value and can be read below.
  auto old = pic().obj.remove_first(is_free_number);
  // One step below start, because the first pass adds the step before anything is shown: from 0 by
  // 1 the number begins at -1 and the first pass makes it 0.
  pic().obj.add_front({name, so::zahl(), ao::r(start - step)});
  win_SetDrawMode(w, dm_not);
  var_num(name, start, stop, step, delay);
  // Searched by name and definition only, as the value has changed during the run. The number goes
  // back in at the front of the table, and the vary3 call with step 0 recomputes what depends on
  // it.
  pic().obj.remove_first([&](const fact::obj& o) { return o.name == name && o.def.is(at::zahl, 0); });
  pic().obj.add_front({name, so::zahl(), old->val});
  vary3("z", name, 0.0, 0.0, 0.0);
  win_SetDrawMode(w, dm_copypen);
  bildausgabe();
  return true;
}

// ---- the variation dialog's values ------------------------------------------------

void get_locus_data(int& quick_draw, int& delay_index) {
  const fact::locus_data* d = ses().locus_data.get();
  quick_draw = d ? d->flag : 0;
  delay_index = d ? d->a : 0;
}

namespace {
std::optional<double> plain_real(const std::string& text) {
  try {
    return text_to_real(text);
  } catch (const NumberedError&) {
    return std::nullopt;
  }
}

bool comma_on() {
  return facts().config.checkbstate.any([](const fact::checkbstate& c) { return c.name == "comma" && c.state == 1; });
}
}  // namespace

// The text is first read as it stands. Only if that fails and the comma setting is on are its
// tokens joined with points for commas, so that 2,5 is read as 2.5.
std::optional<double> read_real(const std::string& text) {
  if (auto v = plain_real(text)) return v;
  if (!comma_on()) return std::nullopt;
  auto tokens = tokl(text);
  if (!tokens || tokens->empty()) return std::nullopt;
  std::string joined;
  for (const auto& t : *tokens) joined += t == "," ? "." : t;
  return plain_real(joined);
}

// Besides a number the user may type the name of an object with a number as its value. A text that
// reads as a number is not looked up.
std::optional<double> conv_vary(const std::string& text) {
  if (auto v = read_real(text)) return v;
  const fact::obj* o = object_named(text);
  double x = 0;
  if (o && ao::match_r(o->val, x)) return x;
  return std::nullopt;
}

bool convert_varyvalues(const std::string& start, const std::string& stop, const std::string& step, double& v1,
                        double& v2, double& v3) {
  // Each conversion waits for the one before, so one message covers all three fields and the
  // caller's values stay unchanged on failure.
  auto a = conv_vary(start);
  auto b = a ? conv_vary(stop) : std::nullopt;
  auto c = b ? conv_vary(step) : std::nullopt;
  if (!c) {
    nachricht(1212, 0, "error");
    return false;
  }
  v1 = *a;
  v2 = *b;
  v3 = *c;
  return true;
}

namespace {
// The object the recorded driver's point runs along.
const fact::obj* driver_figure() {
  // With two names the first is the figure; with one name a bound point leads to it through its
  // definition. A number has no figure and gives null.
  const wsfact::namelist* nl = lf().namelist.get();
  if (!nl || nl->names.empty()) return nullptr;
  std::optional<std::string> figure;
  if (nl->names.size() == 2) {
    figure = nl->names[0];
  } else if (const fact::obj* p = object_named(nl->names[0]); p && p->def.is(at::punktauf, 1)) {
    figure = figname(p->def[0]);
  }
  return figure ? object_named(*figure) : nullptr;
}

// Whether the recorded driver runs along a circle.
bool driver_on_circle() {
  const fact::obj* f = driver_figure();
  return f && f->val.is(at::k);
}

bool driver_is_number() {
  const wsfact::namelist* nl = lf().namelist.get();
  if (!nl || nl->names.size() != 1) return false;
  const fact::obj* n = object_named(nl->names[0]);
  return n && n->def.is(at::zahl, 0);
}

// The number of passes a stepping loop makes from (X, Y) along the unit
// direction (DX, DY) by STEP > 0 before it leaves the rectangle.
double line_passes(double x, double y, double dx, double dy, double step, int xmin, int ymin, int xmax,
                   int ymax) {
  if (x > xmax || x < xmin || y > ymax || y < ymin) return 0;
  double reach = std::numeric_limits<double>::infinity();
  // Distance along one axis to the side the run heads for; the nearer of the two ends it. From x =
  // 0 with dx = 1, xmax = 100 and step 10 the reach is 100, which makes 11 passes. A direction of
  // 0 sets no limit.
  auto limit = [&](double from, double d, int lo, int hi) {
    if (d > 0) reach = std::min(reach, (hi - from) / d);
    if (d < 0) reach = std::min(reach, (lo - from) / d);
  };
  limit(x, dx, xmin, xmax);
  limit(y, dy, ymin, ymax);
  return std::floor(reach / step) + 1;
}
}  // namespace

std::optional<double> run_steps(double start, double stop, double step) {
  if (!std::isfinite(step) || step == 0.0) return std::nullopt;
  if (driver_is_number()) {
    if (!number_step_ends(start, stop, step)) return std::nullopt;
    // Both ends count: from 0 to 10 by 1 makes 11 steps.
    return start > stop ? 0.0 : std::floor((stop - start) / step) + 1;
  }
  const fact::obj* f = driver_figure();
  if (!f) return std::nullopt;
  std::vector<double> c;
  double x0 = 0, y0 = 0, vx = 0, vy = 0, mx = 0, my = 0, r = 0;
  if (ao::match_polya(f->val, c) && c.size() == 4) {
    if (step < 0) return 1.0;  // the next position lies outside the segment
    return std::floor(std::hypot(c[2] - c[0], c[3] - c[1]) / step) + 1;
  }
  // varpoint3 turns the angle by step / 100 up to 6.28, hence 628 / step: a step of 10 gives 63
  // passes.
  if (ao::match_k(f->val, mx, my, r)) return step < 0 ? std::nullopt : std::optional(std::floor(628.0 / step) + 1);
  const bool line = ao::match_g(f->val, x0, y0, vx, vy);
  if (!line && !ao::match_h(f->val, x0, y0, vx, vy)) return std::nullopt;
  const double len = std::hypot(vx, vy);
  Win w = ui_window(winname::drawing);
  if (!(len > 0.0) || !std::isfinite(len) || !w) return std::nullopt;
  Rct rc = win_GetClientRect(w);
  // line_passes needs a positive step, so a negative one is turned into the opposite direction.
  const double sign = step < 0 ? -1.0 : 1.0, dx = sign * vx / len, dy = sign * vy / len;
  double passes = line_passes(x0, y0, dx, dy, std::fabs(step), 0, 0, rc.right, rc.bottom - 25);
  if (line) passes += line_passes(x0, y0, -dx, -dy, std::fabs(step), 0, 0, rc.right, rc.bottom - 25);
  return passes;
}

bool run_fits(double start, double stop, double step, int delay) {
  auto steps = run_steps(start, stop, step);
  // A run that cannot be counted is let through, as the run itself refuses it. With a delay of 20
  // units 300 steps make 6000 and pass, 301 steps make 6020 and do not.
  if (!steps || (*steps <= kMaxRunSteps && *steps * std::max(delay, 0) <= kMaxRunPauseUnits)) return true;
  nachricht(1214, 0, "error", {so::n(int_to_text(kMaxRunSteps))});
  return false;
}

bool vary_ok(const std::string& start, const std::string& stop, const std::string& step, int quick_draw,
             int delay_index, const std::string& delay_text) {
  double v1 = 0, v2 = 0, v3 = 0;
  if (!convert_varyvalues(start, stop, step, v1, v2, v3)) return false;
  // A run that would never reach its end, or would last too long, is refused
  // here, before anything is stored.
  const bool ends = driver_is_number() ? number_step_ends(v1, v2, v3) : step_ends(v3, driver_on_circle());
  if (!ends) {
    nachricht(1213, 0, "error");
    return false;
  }
  std::size_t pos = 0;
  std::int64_t delay = 0;
  // The delay counts as read only if an entry is chosen and its whole text is a number from 0 to
  // 1000000.
  const bool delay_read =
      delay_index >= 0 && scan_int(delay_text, pos, 0, 1000000, delay) == 0 && pos == delay_text.size();
  if (!run_fits(v1, v2, v3, delay_read ? static_cast<int>(delay) : delay_units())) return false;
  // The values are stored even when no delay could be read, but then no run starts.
  lf().vary_values.set({v1, v2, v3});
  if (!delay_read) return false;
  // Must come before repeatlocus, because the loops take their pause from this fact.
  ses().locus_data.set({quick_draw, delay_index, static_cast<int>(delay)});
  return repeatlocus();
}

bool vary_cancel() {
  facts().window.w_handle.remove_all([](const fact::w_handle& h) { return h.name == "vary"; });
  // A run under way still needs the definition, so it is kept and the dialog is told to stay.
  if (lf().locus_running.on()) return false;
  resetloci();
  return true;
}
