#include "shell/ops.h"
#include "workspace/files.h"

void install_file_commands() {
  auto& o = shell::ops();
  o.newpict = newpict;
  o.loadpict = loadpict;
  o.savepict = savepict;
  o.savepict_as = savepict_as;
  o.delpict = delpict;
  o.cutpict = cutpict;
  o.printpict = printpict;
  o.print_proof = print_proof;
  o.workingDir = workingDir;
  o.save_unsaved = save_unsaved;
  o.editProcedure = editProcedure;
  o.editMacro = editMacro;
  o.delProcedure = delProcedure;
  o.delMacro = delMacro;
}
