/*
 * Gathers the install calls of the subsystems into one plain sequence without conditions or
 * results, which run() in main.cpp makes before it enters the shell. The mode-reset hook is
 * registered first, then the installs follow one by one.
 */
#include "app/subsystems.h"

#include "authoring/edithlp.h"
#include "construct/keyinput.h"
#include "conexpert/kdemo.h"
#include "construct/conmenus.h"
#include "contutor/konhelp.h"
#include "contutor/kontutor.h"
#include "prooftutor/proofcmd.h"
#include "prooftutor/prftutor.h"
#include "shell/helpsvc.h"
#include "shell/langedit.h"
#include "shell/options.h"
#include "shell/platformtexts.h"
#include "tasks/install.h"
#include "tasks/lsqdata.h"
#include "workspace/files.h"
#include "workspace/drawing.h"
#include "prover/tables.h"
#include "shell/commands.h"

void install_program() {
  // The prover links no shell: its configurations are forgotten with the mode here.
  shell::on_mode_reset(prover::clear_configuration);
  install_file_commands();
  workspace_install();
  keyinput_install();
  conops::ops_install();
  tasks_install();
  contutor::kontutor::install();
  contutor::konhelp::install();
  tasks::lsq_install();
  contutor::contutor_install();
  proof::proof_install();
  prftutor::prftutor_install();
  shell::help_install();
  shell::langedit_install();
  shell::platform_texts_install();
  shell::setup_install();
  // Registers commands 1075, 1078 and 1079 and calls tutor_install itself, so that one needs no
  // line here.
  authoring::authoring_install();
}
