// The operations of the subsystems above the shell that the shell calls: the
// commands of the menus and buttons, the windows of the modes and a few
// services. Each subsystem installs its operations here at start-up (the
// program's main calls each subsystem's installer before the shell starts);
// an operation nobody has installed is unavailable, and calling it fails, so
// the command's id does nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"

namespace shell {

using Op = std::function<bool()>;
using OpS = std::function<bool(const std::string&)>;
using OpWin = std::function<bool(Win parent)>;

struct Ops {
  // Context help, settings and colours (the shell's help and setup commands).
  std::function<bool(int id)> helpMp;
  OpS helpfile_open, wincolor, textcolor, editmess;
  OpS show_helpfile;  // shows a help file at its contents
  Op input_output, resetdrawtools, setPenColor, setPenStyle, setPatColor, setPatStyle, setPntShape;
  Op setSysPntShape, setPenBasColor, setPenBasStyle, setPenConColor, setPenConStyle, setSysPatColor,
      setSysPatStyle;
  std::function<bool(const std::string& name, int state)> set_Checkb;
  // Loading a user macro or procedure file into its section (context help).
  OpS consultMac, consultProz;

  // Construction workspace.
  std::function<bool(const std::string& from, const std::string& to)> change_DrawWin;
  Op cutpict, delall, delhide, dellast, delObj, delpict, delProcedure, delMacro, editProcedure, editMacro;
  Op exittarvek, hideName, hideObj, loadpict, newpict, notebook, print_proof, printpict, program, renameObj;
  Op run_prog, saveCfg, savepict, savepict_as, setlocus, workingDir;
  Op save_unsaved;  // false: the user kept the construction (see may_forget_construction)
  OpWin win_zeichnung_Create;

  // Construction input.
  OpS runFig, runMac, demowin;
  std::function<std::optional<std::vector<std::string>>(int menu_id)> zul_ops;
  Op defProcedure, defMacro, del_konrules, del_prfrules, demo_konrules, demo_prfrules;
  Op load_procedures, load_macros, reset_konrules, reset_prfrules;

  // Tasks, learning sequences and student records.
  Op def_lsq, actualize_lsq, demostud, printstud, exit_tutor, loadlsq, loadLsqTask, loadtask, newtask;
  Op reset_lsqmod, savetask, savetask_as;
  OpWin win_aufgabe_Create, win_konfiguration_Create;

  // Construction tutor.
  Op constr_Demo;

  // Proof tutor and proof window.
  Op prf_help;  // the graded help of the current proof step
  Op correctness, deduce_all, del_laststep, del_proof, prf_demo, prf_step, proof_box;
  OpWin win_graph_Create;

  // Tutorial authoring.
  Op comp_rtf, hlp_open, open_rtf, project_new, project_open, quit_tutor;
};

// The one registry.
Ops& ops();

// Runs OP when it is installed; false when it is not or when it fails.
inline bool call(const Op& op) { return op && op(); }
inline bool call(const OpS& op, const std::string& a) { return op && op(a); }
inline bool call(const OpWin& op, Win w) { return op && op(w); }

}  // namespace shell
