// Printing the picture on one page, and printing the proof window.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "kernel/anglemark.h"
#include "kernel/drawmod.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/decimaltext.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/msgboxes.h"
#include "platform/draw.h"
#include "platform/pict.h"
#include "platform/print.h"
#include "platform/window.h"
#include "workspace/fileutil.h"
#include "workspace/editor.h"
#include "workspace/files.h"
#include "workspace/loci.h"
#include "workspace/printpage.h"
#include "workspace/region.h"

namespace {

bool is_number(const Term& val) {
  double x;
  return ao::match_r(val, x);
}

bool hidden(const std::string& name) {
  return facts().picture.hidden.any([&](const fact::hidden& h) { return h.name == name; });
}

struct PageMapping {
  Pnt window_ext, viewport_ext;
};

void set_origin(Win job, const PageMapping& m, Pnt origin) {
  win_SetMapScale(job, origin, m.window_ext, Pnt{0, 0}, m.viewport_ext);
}

int round_int(double v) { return static_cast<int>(std::lround(v)); }

// One line of texts that goes on a page below another, at most WIDTH units wide.
void wrap_words(Win job, const std::string& line, int width, std::vector<std::string>& out) {
  if (line.empty() || win_GetTextExtent(job, line).width <= width) {
    out.push_back(line);
    return;
  }
  std::string rest = line;
  while (!rest.empty()) {
    // The longest start of REST that fits, ended before a blank where there is one.
    std::size_t fit = 1;
    while (fit < rest.size() && win_GetTextExtent(job, rest.substr(0, fit + 1)).width <= width) ++fit;
    while (fit < rest.size() && (static_cast<unsigned char>(rest[fit]) & 0xC0) == 0x80) --fit;  // whole UTF-8 letters
    if (fit == 0) fit = 1;
    std::size_t cut = fit;
    if (fit < rest.size()) {
      const std::size_t blank = rest.rfind(' ', fit);
      if (blank != std::string::npos && blank > 0) cut = blank;
    }
    out.push_back(rest.substr(0, cut));
    rest.erase(0, cut);
    while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  }
}

}  // namespace

std::vector<std::string> groessenstr() {
  std::vector<std::string> out;
  for (const auto& o : facts().picture.obj) {
    double v;
    if (!ao::match_r(o.val, v) || hidden(o.name)) continue;
    auto text = grround(v, 1);
    out.push_back(concatlist({o.name, "=", text ? *text : std::string()}));
  }
  return out;
}

std::vector<std::vector<std::string>> grlist_rows(Win job, const std::vector<std::string>& texts, int width) {
  std::vector<std::vector<std::string>> rows;
  int used = 0;
  for (const auto& t : texts) {
    const int w = win_GetTextExtent(job, t).width;
    if (rows.empty() || (used > 0 && used + w > width)) {
      rows.emplace_back();
      used = 0;
    }
    rows.back().push_back(t);
    used += w + 8;
  }
  return rows;
}

void printgrlist(Win job, int x, int y, const std::vector<std::string>& texts) {
  for (const auto& t : texts) {
    draw_Text(job, x, y, t);
    x += win_GetTextExtent(job, t).width + 8;
  }
}

void druckeliste(Win job, int x, int y, const std::vector<std::string>& lines) {
  for (const auto& l : lines) {
    draw_Text(job, x, y, l);
    y += kPrintLineStep;
  }
}

void printobjects(Win job) {
  const auto objects = facts().picture.obj.all();
  for (const auto& o : objects)
    if (!is_number(o.val)) (void)ausgabe4(job, o.name, o.def, o.val);
  for (const auto& o : objects)
    if (is_number(o.val)) printAngle(job, o.name, o.def, o.val);
}

PrintLayout print_layout(Rct area, int page_width, int page_height, TextExtent label) {
  PrintLayout l;
  const int figure_w = std::max(1, area.right - area.left), figure_h = std::max(1, area.bottom - area.top);
  // A label stands right of and below its place: at the right and bottom edges
  // the margin holds the widest and the highest label.
  const int right = std::max(kPrintFrameMargin, label.width + 8), bottom = std::max(kPrintFrameMargin, label.height + 4);
  const int frame_w = figure_w + kPrintFrameMargin + right, frame_h = figure_h + kPrintFrameMargin + bottom;
  // The frame and the first rows below it fit on the page; else the page is scaled down.
  const double need_w = kPrintLeft + frame_w + kPrintRight;
  const double need_h = kPrintFrameTop + frame_h + kPrintBelowFrame + 2 * kPrintLineStep + kPrintBottom;
  l.shrink = std::min({1.0, page_width / need_w, page_height / need_h});
  l.page_width = static_cast<int>(page_width / l.shrink);
  l.page_height = static_cast<int>(page_height / l.shrink);
  l.frame = Rct{kPrintLeft, kPrintFrameTop, kPrintLeft + frame_w, kPrintFrameTop + frame_h};
  l.figure_origin = Pnt{area.left - (kPrintLeft + kPrintFrameMargin), area.top - (kPrintFrameTop + kPrintFrameMargin)};
  l.text_width = l.page_width - kPrintLeft - kPrintRight;
  return l;
}

bool prpict(Rct area) {
  const int wt = win_GetClientRect(ui_window(winname::task)).right;
  Win job = print_StartJob(transl("print_pict"));
  if (!job) throw std::runtime_error("the print job cannot be started");
  const double pv = static_cast<double>(win_GetAttrVal(job, attr_printer_vres));
  const double ph = static_cast<double>(win_GetAttrVal(job, attr_printer_hres));
  const double sv = static_cast<double>(win_GetAttrVal(job, attr_screen_vres));
  const double sh = static_cast<double>(win_GetAttrVal(job, attr_screen_hres));
  // One unit is as wide as 640 / Wt screen pixels: the task window's width
  // prints as wide as 640 pixels are on the screen, unless the frame needs less.
  const double sx = sv * wt / 640.0, sy = sh * wt / 640.0;
  const double device_w = static_cast<double>(win_GetAttrVal(job, attr_printer_width));
  const double device_h = static_cast<double>(win_GetAttrVal(job, attr_printer_height));
  const Font font = font_Create(ff_helvetica, fs_none, 12);
  win_SetFont(job, font);
  TextExtent label;
  for (const auto& o : facts().picture.obj)
    if (!is_number(o.val) && !hidden(o.name)) {
      const TextExtent e = win_GetTextExtent(job, o.name);
      label = TextExtent{std::max(label.width, e.width), std::max(label.height, e.height)};
    }
  const PrintLayout layout = print_layout(area, round_int(device_w * sx / pv), round_int(device_h * sy / ph), label);
  const PageMapping mapping{Pnt{round_int(sx / layout.shrink), round_int(sy / layout.shrink)},
                            Pnt{round_int(pv), round_int(ph)}};
  const auto device = [&](Pnt p) {
    return Pnt{round_int(p.x * pv / mapping.window_ext.x), round_int(p.y * ph / mapping.window_ext.y)};
  };
  win_SetMapMode(job, mm_anisotropic);
  set_origin(job, mapping, Pnt{0, 0});
  print_StartPage(job);
  win_SetFont(job, font);
  win_SetPen(job, Pen{1, ps_solid, 0});
  win_SetBrush(job, Brush{pat_hollow, 0});
  draw_Text(job, kPrintLeft, kPrintNameTop, get_filename());
  draw_Rect(job, layout.frame);
  // The figure keeps its stored coordinates; the page mapping moves it into
  // the frame, and nothing of it is drawn over the frame or outside it.
  const Pnt clip_tl = device(Pnt{layout.frame.left + 1, layout.frame.top + 1});
  const Pnt clip_br = device(Pnt{layout.frame.right - 1, layout.frame.bottom - 1});
  print_SetClip(job, Rct{clip_tl.x, clip_tl.y, clip_br.x, clip_br.y});
  win_SetPen(job, Pen{2, ps_solid, 255});
  set_origin(job, mapping, layout.figure_origin);
  printobjects(job);
  set_origin(job, mapping, Pnt{0, 0});
  print_SetClip(job, Rct{});
  win_SetFont(job, font);
  // Below the frame: the rows of numbers, then the program, on further pages
  // when it is longer than this one.
  int y = layout.frame.bottom + kPrintBelowFrame;
  const auto rows = grlist_rows(job, groessenstr(), layout.text_width);
  for (const auto& row : rows) {
    printgrlist(job, kPrintLeft, y, row);
    y += kPrintLineStep;
  }
  if (!rows.empty()) y += kPrintLineStep;
  std::vector<std::string> lines;
  for (const auto& l : get_program()) wrap_words(job, l, layout.text_width, lines);
  std::size_t next = 0;
  while (next < lines.size()) {
    const int room = (layout.page_height - kPrintBottom - y) / kPrintLineStep;
    const std::size_t count = std::min(lines.size() - next, static_cast<std::size_t>(std::max(room, 1)));
    druckeliste(job, kPrintLeft, y, std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(next),
                                                              lines.begin() + static_cast<std::ptrdiff_t>(next + count)));
    next += count;
    if (next < lines.size()) {
      print_EndPage(job);
      print_StartPage(job);
      win_SetFont(job, font);
      y = kPrintNameTop;
    }
  }
  print_EndPage(job);
  print_EndJob(job);
  facts().session.draw_window.set(fact::draw_window{winname::drawing});
  return true;
}

bool printpict() {
  if (facts().picture.obj.empty()) {
    nachricht(1025, 1016, "hint");
    return true;
  }
  Win draw = ui_window(winname::drawing);
  if (!draw) return false;
  // The printer, or a PDF file named after the picture, is chosen first;
  // cancelled, nothing is printed.
  if (!dlg_PrintSetup(std::filesystem::path(get_filename()).replace_extension(".pdf").string())) return true;
  // The visible part of the drawing window below the measuring strip.
  const Rct c = win_GetClientRect(draw);
  return prpict(Rct{c.left, c.top + 25, c.right, c.bottom});
}

bool print_proof() {
  Win graph = ui_window(winname::proof);
  if (!graph) return true;
  Pict pict = pict_GetFromWin(graph, win_GetClientRect(graph));
  if (!pict) throw std::runtime_error("the proof window cannot be taken as a picture");
  cb_PutPicture(pict);
  try {
    (void)savepict_tofile(pict, 1);
  } catch (...) {
    pict_Destroy(pict);
    throw;
  }
  pict_Destroy(pict);
  return true;
}
