/*
 * Writes number texts side by side by advancing one shared x position, and records each text with
 * its place so that it can be repainted later in other colours. printgroesse picks the colour and
 * goes through write_text, which adds a groesse fact; setSelect and resetSelect need that fact and
 * fail without it. resetGroessen drops the position, the facts and the window contents together,
 * since each describes the others. printDist does not touch the strip: it puts labels at the
 * midpoints of lengths in the window it is given.
 */
#include "kernel/measure.h"

#include <optional>

#include "kernel/labels.h"
#include "kernel/pens.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/draw.h"

namespace {

// Where the next strip text starts; none means 0.
std::optional<int> marke;

constexpr int kStripBaseline = 15;

const fact::groesse* first_groesse(const std::string& name) {
  return facts().session.groesse.find([&](const fact::groesse& g) { return g.name == name; });
}

// The gap of 8 belongs to the recorded extent: a text 40 wide written at 0 is stored as 0 to 48,
// and the next one starts at 48.
void write_text(Win strip, const std::string& name, const std::string& text, int colour) {
  int x = get_pos();
  printmode(strip, colour, 0xFFFFFF, bk_opaque);
  draw_Text(strip, x, kStripBaseline, text);
  int width = win_GetTextExtent(strip, text).width;
  set_pos(x + width + 8);
  facts().session.groesse.add({name, text, x, x + width + 8});
}

bool point_value(const std::string& name, double& x, double& y) {
  const fact::obj* o = facts().picture.obj.find_named(name, [](const fact::obj& f) { return f.val.is(at::p); });
  return o && ao::match_p(o->val, x, y);
}

// Draws nothing when even one of the four coordinates cannot be rounded.
void thick_line(Win w, double x1, double y1, double x2, double y2) {
  auto a = round_coord(x1), b = round_coord(y1), c = round_coord(x2), d = round_coord(y2);
  if (!a || !b || !c || !d) return;
  win_SetPen(w, kSelectPen);
  draw_Line(w, {*a, *b}, {*c, *d});
}

}  // namespace

int get_pos() { return marke.value_or(0); }
void set_pos(int x) { marke = x; }

void printmode(Win w, int fore, int back, int mode) {
  win_SetForeColor(w, fore);
  win_SetBackColor(w, back);
  win_SetBackMode(w, mode);
}

bool basiszahl(const std::string& name) {
  return find_obj(name, [](const fact::obj& o) { return o.def == so::zahl(); }) != nullptr;
}

void resetGroessen() {
  marke.reset();
  facts().session.groesse.clear();
  clearWin(winname::measure);
}

// The task figure and hidden objects write nothing yet count as success, so a caller sees no
// failure for them.
bool printgroesse(const std::string& name, const std::string& text) {
  if (draw_context() == winname::task_figure) return true;
  if (facts().picture.hidden.find_named(name, [](const fact::hidden&) { return true; })) return true;
  auto strip = w_handle_of(winname::measure);
  if (basiszahl(name)) {
    if (!strip) return true;
    write_text(*strip, name, text, basobj_colour().value_or(0));
    // Must follow write_text, because setSelect finds the text through the fact just added.
    if (facts().session.vardif.any([&](const fact::vardif& v) { return v.name == name; })) setSelect(*strip, name);
    return true;
  }
  if (!strip) return false;
  write_text(*strip, name, text, conobj_colour().value_or(0));
  return true;
}

// Being selected takes precedence over being a free number; an object that is neither is left as
// drawn and the call fails.
bool setSelect(Win strip, const std::string& name) {
  const fact::groesse* g = first_groesse(name);
  if (!g) return false;
  fact::groesse copy = *g;
  if (is_selected(name)) {
    printmode(strip, 0xFFFFFF, 0x000000, bk_opaque);
  } else if (basiszahl(name)) {
    printmode(strip, 0xFFFFFF, basobj_colour().value_or(0), bk_opaque);
  } else {
    return false;
  }
  // Same x and baseline as the first writing, with an opaque background, so the new text covers
  // the old one.
  draw_Text(strip, copy.x, kStripBaseline, copy.text);
  return true;
}

bool resetSelect(Win strip, const std::string& name) {
  const fact::groesse* g = first_groesse(name);
  if (!g) return false;
  fact::groesse copy = *g;
  int colour = basiszahl(name) ? basobj_colour().value_or(0) : conobj_colour().value_or(0);
  printmode(strip, colour, 0xFFFFFF, bk_opaque);
  draw_Text(strip, copy.x, kStripBaseline, copy.text);
  return true;
}

void printDist(Win w, const std::string& name, const Term& def, const Term& val) {
  Term a, b;
  std::string na, nb;
  double xa, ya, xb, yb;
  if (val.is(at::r)) {
    if (const fact::obj* o = facts().picture.obj.find_named(name, [](const fact::obj& x) {
          return x.def.is(at::l, 2) && so::is_n(x.def[0]) && so::is_n(x.def[1]);
        })) {
      so::match_l(o->def, a, b);
      na = so::name_of(a);
      nb = so::name_of(b);
      if (point_value(na, xa, ya) && point_value(nb, xb, yb)) {
        printname(w, name, "laenge", "klein", (xa + xb) / 2, (ya + yb) / 2);
        if (is_selected(name)) thick_line(w, xa, ya, xb, yb);
        return;
      }
    }
  }
  // Four coordinates are read as two end points: 0, 0, 10, 4 puts the label at 5, 2.
  std::vector<double> c;
  if (def.is(at::norm, 3) && ao::match_polya(val, c) && c.size() == 4) {
    printname(w, name, "laenge", "klein", (c[0] + c[2]) / 2, (c[1] + c[3]) / 2);
    return;
  }
  double x, y, hx, hy, dx, dy;
  if (def.is(at::pt, 2) && so::is_n(def[0]) && ao::match_p(val, x, y)) {
    auto h = obj_value(so::name_of(def[0]), at::h);
    if (h && ao::match_h(*h, hx, hy, dx, dy)) {
      // The prefixed key is both the printed name and the selection key, so for an object P the
      // thick line depends on "Le_P" being selected, not P.
      std::string key = "Le_" + name;
      printname(w, key, "laenge", "klein", (hx + x) / 2, (hy + y) / 2);
      if (is_selected(key)) thick_line(w, hx, hy, x, y);
    }
  }
}
