// links: workspace qt
// Arbitrary bytes as a picture file, read through the program's own load;
// then every object is evaluated, the first free points are dragged in the
// drawing window through its handler, and the figure is redrawn, on Qt's
// offscreen platform. Every box or question that comes up is closed. The
// work is bounded by the input: the reader bounds the nesting, the evaluator
// takes each argument once, and at most 64 objects and 3 drags are done.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/facts.h"
#include "kernel/drawmod.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "platform/events.h"
#include "platform/testhooks.h"
#include "platform/window.h"
#include "offscreen.h"
#include "workspace/files.h"
#include "workspace/drawing.h"

namespace {

Win drawing = 0;
std::vector<fact::w_handle> windows;  // the drawing window and its measuring strip
std::string file;

void stage() {
  auto& f = facts();
  clear_all_facts();
  f.config.pen_basobj.set({Pen{2, 0, 0x0000FF}});
  f.config.pen_conobj.set({Pen{2, 0, 0xFF0000}});
  f.config.brush_sys.set({Brush{1, 0}});
  f.config.point_shape.set({"square"});
  f.config.wincol.add({winname::drawing, 0xC0C0C0});
  f.config.textcol.add({winname::drawing, 0});
  f.config.lboxedit.add({"decimals", "1"});
  f.config.sys.set({"tarvek"});
  f.session.draw_window.set({winname::drawing});
  for (const auto& w : windows) f.window.w_handle.add(w);
}

}  // namespace

FUZZ_FONTCONFIG_IS_NO_LEAK

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_offscreen_app(argc, argv);
  drawing = win_Create(w_toplevel, Rct{0, 0, 640, 480}, winname::drawing, 0, 0, win_zeichnung_eh);
  for (const auto& w : facts().window.w_handle) windows.push_back(w);
  // Boxes are closed, questions cancelled, a damaged file is kept.
  test_SetModalHook([](Win dlg) { test_Close(dlg); });
  test_SetUnansweredReporter([](const std::string&) {});
  file = (std::filesystem::temp_directory_path() / ("fuzz-picture-" + std::to_string(::getpid()) + ".PCT")).string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  stage();
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  consultBild(file);
  auto& obj = facts().picture.obj;
  for (std::size_t i = 0; i < obj.size() && i < 64; ++i) (void)transform(obj[i].def);
  int drags = 0;
  for (std::size_t i = 0; i < obj.size() && drags < 3; ++i) {
    double x, y;
    if (!(obj[i].def == so::punkt()) || !ao::match_p(obj[i].val, x, y)) continue;
    if (!(x > -1000 && x < 2000 && y > -1000 && y < 2000)) continue;
    int px = static_cast<int>(x), py = static_cast<int>(y);
    win_zeichnung_eh(drawing, ev::mousedown(px, py));
    win_zeichnung_eh(drawing, ev::mousemove(px + 1, py));
    win_zeichnung_eh(drawing, ev::mousemove(px + 17, py + 11));
    win_zeichnung_eh(drawing, ev::mouseup(px + 17, py + 11));
    ++drags;
  }
  bildausgabe();
  test_ClearModalHooks();
  test_SetModalHook([](Win dlg) { test_Close(dlg); });
  return 0;
}
