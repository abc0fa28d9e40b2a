// The start of a program replay.

#include "kernel/measure.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "workspace/loci.h"
#include "workspace/drawing.h"
#include "workspace/vary.h"

bool run_prog() {
  if (facts().picture.obj.empty()) {
    nachricht(1025, 1041, "");
    return true;
  }
  const fact::draw_window* dw = facts().session.draw_window.get();
  if (!dw) return false;
  // Trace points of loci are no part of the construction to be replayed.
  removeloci();
  clearWin(dw->win);
  clearWin(winname::measure);
  resetGroessen();
  vary_work().stop_ausgabe.clear();
  std::vector<std::string> names;
  for (const auto& o : facts().picture.obj) names.push_back(o.name);
  vary_steps().objectlist.set({names});
  return nextobj();
}
