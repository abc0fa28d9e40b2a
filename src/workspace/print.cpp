// Printing the picture on one page, and printing the proof window.
#include <cmath>
#include <stdexcept>

#include "kernel/anglemark.h"
#include "kernel/drawmod.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/numtext.h"
#include "kernel/tools.h"
#include "kernel/ui.h"
#include "platform/draw.h"
#include "platform/pict.h"
#include "platform/print.h"
#include "platform/window.h"
#include "workspace/fileutil.h"
#include "workspace/files.h"
#include "workspace/print.h"
#include "workspace/region.h"

namespace {

// Where the figure goes on the page, in screen pixels of the drawing window.
constexpr int kShiftX = 70, kShiftY = 150;

bool is_number(const Term& val) {
  double x;
  return ao::match_r(val, x);
}

bool hidden(const std::string& name) {
  return facts().picture.hidden.any([&](const fact::hidden& h) { return h.name == name; });
}

// The extents form a ratio: window_ext logical units cover viewport_ext device units, separately
// on each axis.
struct PageMapping {
  Pnt window_ext, viewport_ext;
};

// ORIGIN is the logical point placed at device (0,0), so a negative origin moves the drawing right
// and down: with (-70,-150), the point (0,0) prints where (70,150) prints under a zero origin.
void set_origin(Win job, const PageMapping& m, Pnt origin) {
  win_SetMapScale(job, origin, m.window_ext, Pnt{0, 0}, m.viewport_ext);
}

int round_int(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

std::vector<std::string> groessenstr() {
  std::vector<std::string> out;
  for (const auto& o : facts().picture.obj) {
    double v;
    if (!ao::match_r(o.val, v) || hidden(o.name)) continue;
    auto text = grround(v, 1);
    // If grround yields no text, the entry still appears as the name and equals sign alone.
    out.push_back(concatlist({o.name, "=", text ? *text : std::string()}));
  }
  return out;
}

void printgrlist(Win job, int x, int y, const std::vector<std::string>& texts) {
  for (const auto& t : texts) {
    draw_Text(job, x, y, t);
    // The width is measured with the job's current font, so that font must be set beforehand. A
    // text 30 units wide at x = 70 puts the next one at 108.
    x += win_GetTextExtent(job, t).width + 8;
  }
}

void druckeliste(Win job, int x, int y, const std::vector<std::string>& lines) {
  for (const auto& l : lines) {
    draw_Text(job, x, y, l);
    y += 18;
  }
}

// Two passes over one list: objects whose value is no number come first, so what printAngle draws
// for the numbers lands over the figure.
void printobjects(Win job) {
  const auto objects = facts().picture.obj.all();
  for (const auto& o : objects)
    if (!is_number(o.val)) (void)ausgabe4(job, o.name, o.def, o.val);
  for (const auto& o : objects)
    if (is_number(o.val)) printAngle(job, o.name, o.def, o.val);
}

bool prpict(Rct rect) {
  const int wt = win_GetClientRect(ui_window("task")).right;
  Win job = print_StartJob(transl("print_pict"));
  if (!job) throw std::runtime_error("the print job cannot be started");
  const double pv = static_cast<double>(win_GetAttrVal(job, attr_printer_vres));
  const double ph = static_cast<double>(win_GetAttrVal(job, attr_printer_hres));
  const double sv = static_cast<double>(win_GetAttrVal(job, attr_screen_vres));
  const double sh = static_cast<double>(win_GetAttrVal(job, attr_screen_hres));
  // A wider task window puts more units into the same printed length: a screen resolution of 96
  // gives 96 at Wt 640 but 192 at Wt 1280, which halves the printed size.
  const double sx = sv * wt / 640.0, sy = sh * wt / 640.0;
  const PageMapping mapping{Pnt{round_int(sx), round_int(sy)}, Pnt{round_int(pv), round_int(ph)}};
  // The mode comes before the extents, because fixed mapping modes ignore them; anisotropic also
  // lets both axes scale independently.
  win_SetMapMode(job, mm_anisotropic);
  set_origin(job, mapping, Pnt{0, 0});
  print_StartPage(job);
  win_SetFont(job, font_Create(ff_helvetica, fs_none, 12));
  win_SetPen(job, Pen{2, ps_solid, 255});
  win_SetBrush(job, Brush{pat_hollow, 0});
  draw_Text(job, rect.left, 100, get_filename());
  // The figure keeps its stored coordinates; the page mapping moves it.
  set_origin(job, mapping, Pnt{-kShiftX, -kShiftY});
  printobjects(job);
  // RECT already includes the figure's shift, so the texts below need the zero origin again;
  // otherwise they would be shifted twice.
  set_origin(job, mapping, Pnt{0, 0});
  printgrlist(job, rect.left, rect.bottom + 30, groessenstr());
  druckeliste(job, rect.left, rect.bottom + 60, files::get_program());
  print_EndPage(job);
  print_EndJob(job);
  facts().session.draw_window.set(fact::draw_window{"zeichnung"});
  // Without a printer the page went to a PDF file: the user is told where.
  if (const std::string pdf = print_FallbackFile(); !pdf.empty()) (void)nachricht(1214, 1016, "hint", {so::n(pdf)});
  return true;
}

bool printpict() {
  if (facts().picture.obj.empty()) {
    nachricht(1025, 1016, "hint");
    return true;
  }
  Win draw = ui_window("zeichnung");
  if (!draw) return false;
  const Rct c = win_GetClientRect(draw);
  // A client area of 600 by 400 gives left 70, top 150, right 670 and bottom 525, so the numbers
  // print at y = 555 and the program starts at 585.
  return prpict(Rct{kShiftX, kShiftY, c.right + kShiftX, c.bottom - 25 + kShiftY});
}

bool print_proof() {
  Win graph = ui_window("graph");
  if (!graph) return true;
  Pict pict = pict_GetFromWin(graph, win_GetClientRect(graph));
  if (!pict) throw std::runtime_error("the proof window cannot be taken as a picture");
  cb_PutPicture(pict);
  try {
    (void)savepict_tofile(pict, 1);
  } catch (...) {
    // PICT is owned here, so it is destroyed before rethrowing as well as after a normal save.
    pict_Destroy(pict);
    throw;
  }
  pict_Destroy(pict);
  return true;
}
