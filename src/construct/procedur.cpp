#include "construct/procedur.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "common/facts.h"
#include "common/factio.h"
#include "construct/keyinput.h"
#include "construct/names.h"
#include "kernel/drawmod.h"
#include "kernel/hooks.h"
#include "kernel/objtable.h"
#include "kernel/subst.h"
#include "kernel/tools.h"
#include "kernel/transf.h"

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool same_ignoring_case(const std::string& a, const std::string& b) { return lower(a) == lower(b); }

}  // namespace

std::filesystem::path working_folder() {
  const auto* w = facts().window.workpath.get();
  return w ? std::filesystem::path(w->dir) : std::filesystem::path();
}

std::optional<std::filesystem::path> file_in_folder(const std::filesystem::path& folder, const std::string& name) {
  if (folder.empty() || name.empty()) return std::nullopt;
  std::error_code ec;
  std::filesystem::path exact = folder / name;
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  std::string want = lower(name);
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (lower(it->path().filename().string()) == want && it->is_regular_file(ec)) return it->path();
  }
  return std::nullopt;
}

bool loadProcedure(const std::string& name) {
  auto& sec = facts().procedure;
  if (sec.proz8.any([&](const fact::proz8& r) { return same_ignoring_case(r.name, name); })) return true;
  sec.proz8.remove_all([](const fact::proz8&) { return true; });
  // A name holding a folder separator or a dot never names a file of the working folder.
  if (name.empty() || name.find_first_of("/\\.") != std::string::npos) return false;
  std::optional<std::filesystem::path> file = file_in_folder(working_folder(), name + ".PRZ");
  if (!file) return false;
  return consult_section(sec, *file).ok();
}

bool basic_obj(const Term& def) {
  return def.is(at::punkt, 0) || def.is(at::gerade, 0) || def.is(at::halbgerade, 0) || def.is(at::kreis, 0) ||
         def.is(at::zahl, 0);
}

bool loadMacro(const std::string& name) {
  auto& sec = facts().macro;
  if (sec.macro9.any([&](const fact::macro9& r) { return same_ignoring_case(r.name, name); })) return true;
  sec.macro9.remove_all([](const fact::macro9&) { return true; });
  if (name.empty() || name.find_first_of("/\\.") != std::string::npos) return false;
  std::optional<std::filesystem::path> file = file_in_folder(working_folder(), name + ".MAC");
  if (!file) return false;
  return consult_section(sec, *file).ok();
}

namespace {

bool is_pseudo_name(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

bool evalMac(const std::string& source, const std::vector<Term>& args, const std::vector<std::string>& arg_names) {
  if (facts().macro.macro9.empty()) return false;
  const fact::macro9 m = facts().macro.macro9[0];
  // The names of this call.
  std::vector<std::string> call_names;
  for (const std::string& nn : m.goal_names) {
    if (is_pseudo_name(nn)) {
      call_names.push_back(genpsna());
      continue;
    }
    std::optional<std::string> found;
    for (std::size_t i = 0; i < m.param_names.size() && i < args.size(); ++i) {
      std::string a;
      if (m.param_names[i] == nn && so::match_n(args[i], a)) {
        found = a;
        break;
      }
    }
    if (!found) return false;
    call_names.push_back(*found);
  }
  std::vector<Term> defs = substTermliste(m.goal_kinds, m.param_names, args);
  if (defs.size() != call_names.size()) return false;
  // No second object of one name: every new name is free, suits its object and
  // reads back, before anything is stored.
  for (std::size_t i = 0; i < call_names.size(); ++i) {
    if (is_pseudo_name(call_names[i])) continue;
    for (std::size_t j = 0; j < i; ++j)
      if (call_names[j] == call_names[i]) return false;
    if (!erlaubt_new_name(grkl(defs[i]), call_names[i]) || call_names[i] == "esc") return false;
  }
  std::vector<std::string> made;
  for (std::size_t i = 0; i < call_names.size(); ++i) {
    if (source == "edit") {
      facts().picture.obj.add(fact::obj{call_names[i], defs[i], so::nil()});
    } else {
      std::optional<Term> value = transform(defs[i]);
      if (!value) return false;
      facts().picture.obj.add(fact::obj{call_names[i], defs[i], *value});
      ausgabe(call_names[i], defs[i], *value);
    }
    made.push_back(call_names[i]);
  }
  std::string call = m.name + "(" + concatlist(kommata(arg_names)) + ")";
  facts().picture.kschr.add(fact::kschr{call, call, made});
  if (auto& h = typed_hooks().set_task_changed)
    h();
  else
    facts().taskgiven.task_changed.raise();
  if (source == "menu") call_prog_addLine(call);
  return true;
}
