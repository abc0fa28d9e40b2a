/*
 * Brings the program up in a fixed order and turns a failed step or a standard exception into exit
 * code 1; only the exception gets an error dialog here.
 */
#include "shell/startup.h"

#include <exception>

#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/folders.h"
#include "shell/langfile.h"
#include "shell/modemenus.h"
#include "shell/setup.h"
#include "shell/taskwin.h"

namespace shell {

bool inittarvek() {
  std::string dir = setwkdir();
  // Must come before loadcfg, because settings_file builds its path from this fact.
  facts().window.workpath.set({dir});
  facts().picture.streckfaktor.set({26.0});
  loadcfg(true);
  return loadmess();
}

int tarvek_main() {
  try {
    vpi_SetAttrVal(10002, 1);
    vpi_SetAttrVal(10006, 1);
    vpi_SetAttrVal(10004, 1);
    if (!inittarvek()) return 1;
    auto menu = menubar();
    if (!menu) return 1;
    vpi_Init(wsf_sizeborder | wsf_titlebar | wsf_close | wsf_maximized | wsf_maximize | wsf_minimize |
                 wsf_clipsiblings,
             task_win_eh, *menu, "tarvek", "TARVEK");
    return 0;
  } catch (const std::exception& e) {
    dlg_Error(e.what());
    return 1;
  }
}

}  // namespace shell
