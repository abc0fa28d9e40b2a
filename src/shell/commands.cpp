/*
 * Holds the tables through which the shell reaches the other subsystems: commands by id, window
 * openers and mode starts by name, and the list of mode resets. Each table is a function-local
 * static, created at its first use, so installers may register in any order. Commands, openers and
 * mode starts are copied before they run, because running one may change the table it came from.
 */
#include "shell/commands.h"

#include <algorithm>
#include <exception>
#include <map>
#include <vector>

#include "common/facts.h"
#include "kernel/winnames.h"
#include "shell/about.h"
#include "shell/dispatch.h"
#include "shell/mode.h"
#include "shell/modemenus.h"
#include "shell/shellhooks.h"

ShellHooks& shell::hooks() {
  static ShellHooks h;
  return h;
}

namespace shell {
namespace {

// The shell's own commands.
void add_shell_commands(std::map<int, Command>& r) {
  // The help topic of the shell's own commands is their own id.
  auto add = [&r](int id, std::function<bool()> run) { r[id] = Command{std::move(run), no_flags, id}; };
  add(1069, [] { return resetSetup(); });
  add(1074, [] { return version(); });
  add(1081, [] { return change_mode(modename::full); });
  add(1082, [] { return change_mode(modename::expert); });
  add(1084, [] { return change_mode(modename::construction_tutor); });
  add(1085, [] { return change_mode(modename::proof_tutor); });
  // The angle measurement of the edit menu is the construction word "w".
  add(1129, [] { return call(hooks().runFig, "w"); });
}

std::map<int, Command>& commands() {
  // The first access fills in the shell's own commands, so a subsystem that registers one of their
  // ids afterwards replaces it.
  static std::map<int, Command> r = [] {
    std::map<int, Command> m;
    add_shell_commands(m);
    return m;
  }();
  return r;
}

struct Registries {
  std::map<std::string, std::function<bool(Win)>> windows;
  std::map<std::string, std::function<void()>> mode_starts;
};

Registries& registries() {
  static Registries r;
  return r;
}

}  // namespace

void add_command(int id, std::function<bool()> run, unsigned flags, int help_id) {
  commands()[id] = Command{std::move(run), flags, help_id != 0 ? help_id : id};
}

void add_commands(std::initializer_list<std::pair<int, const char*>> rows,
                  const std::function<bool(const std::string&)>& run) {
  for (const auto& row : rows) {
    // Each command keeps its own copy of the text and of RUN, so neither has to outlive this call.
    const std::string text = row.second;
    add_command(row.first, [run, text] { return run(text); });
  }
}

void remove_command(int id) { commands().erase(id); }

// The pointer leads into the registry: it dangles once the id is removed, and shows the new
// command once the id is registered again.
const Command* find_command(int id) {
  auto& c = commands();
  auto it = c.find(id);
  return it == c.end() ? nullptr : &it->second;
}

// Only a command flagged reports_load_error has its exceptions caught; from the others they pass
// to the caller. A failed run never marks the task changed.
bool run_command(int id) {
  const Command* c = find_command(id);
  if (!c || !c->run) return false;
  // The command may replace itself: run a copy.
  const Command cmd = *c;
  bool ok = false;
  if (cmd.flags & reports_load_error) {
    try {
      ok = cmd.run();
    } catch (const std::exception&) {
      consult_error();
      return false;
    }
  } else {
    ok = cmd.run();
  }
  if (!ok) return false;
  if (cmd.flags & marks_task_changed) set_task_changed();
  return true;
}

void forget_stale_escape() { facts().session.escape.clear(); }

void set_task_changed() {
  facts().session.task_changed.lower();
  facts().session.task_changed.raise();
}

namespace {
std::vector<void (*)()>& mode_resets() {
  static std::vector<void (*)()> r;
  return r;
}
}  // namespace

void on_mode_reset(void (*clear)()) {
  auto& r = mode_resets();
  // Functions are told apart by address, so an installer that runs twice adds its reset once.
  if (std::find(r.begin(), r.end(), clear) == r.end()) r.push_back(clear);
}

void run_mode_resets() {
  for (auto* clear : mode_resets()) clear();
}

void add_window(const std::string& name, std::function<bool(Win parent)> create) {
  registries().windows[name] = std::move(create);
}

bool open_window(const std::string& name, Win parent) {
  const auto& w = registries().windows;
  auto it = w.find(name);
  if (it == w.end() || !it->second) return false;
  // The opening may register windows itself: run a copy.
  const auto create = it->second;
  return create(parent);
}

void on_mode_start(const std::string& mode, std::function<void()> part) {
  registries().mode_starts[mode] = std::move(part);
}

void run_mode_start(const std::string& mode) {
  const auto& m = registries().mode_starts;
  auto it = m.find(mode);
  if (it == m.end() || !it->second) return;
  const auto part = it->second;
  part();
}

// The list of mode resets stays as it is; the check for duplicates in on_mode_reset keeps it from
// growing when the installers run again.
void reset_commands() {
  commands().clear();
  add_shell_commands(commands());
  registries() = {};
}

}  // namespace shell
