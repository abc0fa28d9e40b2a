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
  h.save_unsaved = [] { return save_unsaved(); };
  h.macro_note = [](const std::string& file, const std::string& name) -> std::optional<std::string> {
    if (!consultMac(file)) return std::nullopt;
    const auto* m = macro_facts().macro9.find([&](const fact::macro9& f) { return f.name == name; });
    return m ? std::optional<std::string>(m->note) : std::nullopt;
  };
  h.procedure_note = [](const std::string& file, const std::string& name) -> std::optional<std::string> {
    if (!consultProz(file)) return std::nullopt;
    const auto* p = procedure_facts().proz8.find([&](const fact::proz8& f) { return f.name == name; });
    return p ? std::optional<std::string>(p->note) : std::nullopt;
  };
  // The files of the forgotten construction are no longer the current ones:
  // a save in the next mode asks for a name instead of writing over them.
  shell::on_mode_reset([] { file_facts().clear(); });
  // The reset deletes the exchange files of both drawing contexts.
  shell::on_mode_reset(forget_parked_constructions);
  // The construction is gone: the next one is new work, even where it is the
  // one last saved again.
  shell::on_mode_reset(mark_construction_saved);
}
