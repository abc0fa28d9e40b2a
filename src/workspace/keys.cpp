// The keyboard commands of the construction workspace: one ordered table of
// rules, the first whose key and condition match does the work.

#include "kernel/drawmod.h"
#include "kernel/measure.h"
#include "kernel/winutil.h"
#include "kernel/mapping.h"
#include "kernel/message.h"
#include "kernel/msgboxes.h"
#include "kernel/winnames.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "kernel/hooks.h"
#include "shell/commands.h"
#include "workspace/loci.h"
#include "workspace/drawing.h"
#include "workspace/objcmd.h"
#include "workspace/vary.h"
#include "workspace/wshooks.h"

namespace {
// Without a sys fact no mode matches, and F1 and F2 then return false.
bool mode_is(const char* m) {
  const fact::sys* s = facts().config.sys.get();
  return s && s->mode == m;
}
bool task_loaded() { return facts().picture.aufg.get() != nullptr; }
void set_escape() { facts().session.escape.set({}); }
void long_beep() { ui_tone(1000, 500); }

// Callers must have checked that vardif is set, since v is used untested. With a step of 0.5, Up
// passes 0.5 and Down -0.5.
bool step_number(double change) {
  const fact::vardif* v = facts().session.vardif.get();
  vary3("z", v->name, 0.0, 0.0, change);
  removeloci();
  return repeatlocus();
}
}  // namespace

// The order of the tests is the priority. Up, for example, goes to the number being varied, then
// to a selected mark, then to movename, and last to oben. False means that the key found no use or
// that the command it ran returned false.
bool runChar(int key) {
  if (key != k_esc) shell::forget_stale_escape();
  auto& ses = facts().session;
  switch (key) {
    case k_tab: return repeat_last();
    case 11:
      if (!ses.enter_infomod.on()) {
        ses.enter_infomod.set({});
        dlg_Note("enter_infomod", "on");
      } else {
        ses.enter_infomod.clear();
        dlg_Note("enter_infomod", "out");
      }
      return true;
    default: break;
  }
  // Left and Right are not taken here, so they still reach the marks and names while a number is
  // being varied.
  if (key == k_up && ses.vardif.get()) return step_number(ses.vardif.get()->step);
  if (key == k_down && ses.vardif.get()) return step_number(0.0 - ses.vardif.get()->step);
  // The test relies on the numeric order of the key constants from k_up to k_left. Once a mark is
  // selected, the result of changearctext is final, even when false.
  if (key >= k_up && key <= k_left) {
    if (auto mark = first_selected_mark()) return changearctext(*mark, key);
  }
  if (key == k_pgup || key == k_pgdn) {
    if (auto mark = first_selected_mark()) return changerad(*mark, key);
  }
  // A false from movename lets the key go on to the plain arrow cases below.
  if (key >= k_up && key <= k_left && movename(key)) return true;
  switch (key) {
    case k_f1:
      // The two tutor modes come up again below for their general help, so the tests with a loaded
      // task must stay first.
      if (mode_is(modename::construction_tutor) && task_loaded()) return call_k_hilfe();
      if (mode_is(modename::proof_tutor) && task_loaded()) return nachricht(3110, 3050, "hint");
      // Otherwise the mode's help at its contents, as its Help menu's first entry opens it.
      if (mode_is(modename::full)) return shell::run_command(1073);
      if (mode_is(modename::expert)) return shell::run_command(2073);
      if (mode_is(modename::construction_tutor)) return shell::run_command(3073);
      if (mode_is(modename::proof_tutor)) return shell::run_command(4073);
      return false;
    case k_f2:
      if (mode_is(modename::full)) return shell::run_command(1013);
      if (mode_is(modename::construction_tutor)) return shell::run_command(2013);
      return false;
    case k_f3: return shell::run_command(1068);
    case k_f6:
      // Flips the same switch as key 11, but without a note.
      if (!ses.enter_infomod.on())
        ses.enter_infomod.set({});
      else
        ses.enter_infomod.clear();
      return true;
    case k_right: return rechts();
    case k_left: return links();
    case k_up: return oben();
    case k_down: return unten();
    case k_pgup: return pgup();
    case k_pgdn: return pgdn();
    case k_end: return ctrlpgup();
    case k_home: return ctrlpgdn();
    // Each press deals with one thing: the demonstration, else the running locus, else the number
    // being varied. The escape flag is set when none of these is active, or for a locus in dm_not
    // mode.
    case k_esc: {
      if (ses.drule.get()) {
        bool ok = call_reset_demorul();
        if (ok) clear_helpline();
        return ok;
      }
      if (loci_facts().locus_running.on()) {
        Win w = ui_window(winname::drawing);
        // In dm_not mode the loci are left alone and just the flag is set; in another mode, or
        // without a drawing window, resetloci is called at once.
        if (w && win_GetDrawMode(w) == dm_not) {
          set_escape();
          return true;
        }
        long_beep();
        resetloci();
        return true;
      }
      if (ses.vardif.get()) {
        // Cleared before zahlausgabe, which therefore runs with no number being varied; Up and
        // Down are free for marks and names again.
        ses.vardif.clear();
        zahlausgabe();
        return true;
      }
      set_escape();
      return true;
    }
    default: return false;
  }
}
