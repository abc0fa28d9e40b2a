#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "workspace/files.h"

void install_file_commands() {
  using shell::add_command;
  add_command(1011, delpict);
  add_command(1012, loadpict);
  add_command(1013, savepict);
  add_command(1014, savepict_as);
  add_command(1015, cutpict);
  add_command(1016, printpict);
  add_command(1019, workingDir);
  add_command(1033, editProcedure);
  add_command(1035, editMacro);
  add_command(1036, delProcedure);
  add_command(1037, delMacro);
  add_command(2055, print_proof);
  auto& h = shell::hooks();
  h.newpict = newpict;
  h.save_unsaved = save_unsaved;
  h.consultMac = [](const std::string& file) { return consultMac(file); };
  h.consultProz = [](const std::string& file) { return consultProz(file); };
}
