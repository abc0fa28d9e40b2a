#include "construct/procedur.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "common/facts.h"
#include "common/factio.h"
#include "shell/commands.h"
#include "construct/keyinput.h"
#include "construct/conmenus.h"
#include "construct/names.h"
#include "kernel/drawmod.h"
#include "kernel/objtable.h"
#include "kernel/subst.h"
#include "kernel/tools.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "kernel/message.h"
#include "kernel/language.h"
#include "kernel/winutil.h"
#include "platform/edit.h"
#include "shell/about.h"
#include "shell/modemenus.h"
#include "workspace/files.h"
#include "workspace/tables.h"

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

namespace {

// The file of the working folder that holds the definition NAME: NAME + EXT
// when it holds it. A definition that the menus offer (REGISTERED) may come
// from a file of another name: then the first file with that extension, in
// name order, that holds it; the files are read aside for the search, and a
// damaged one holds nothing, as it offers nothing. Without any, the file
// NAME + EXT when there is one.
template <class Section, class T>
std::optional<std::filesystem::path> defining_file(const std::string& name, const std::string& ext, bool registered,
                                                   FactTable<T> Section::*table) {
  auto holds = [&](const std::filesystem::path& f) {
    Section s;
    return consult_section(s, f).ok() && (s.*table).any([&](const T& r) { return same_ignoring_case(r.name, name); });
  };
  std::optional<std::filesystem::path> own = file_in_folder(working_folder(), name + ext);
  if (!registered || (own && holds(*own))) return own;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(working_folder(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (lower(it->path().extension().string()) == lower(ext) && it->is_regular_file(e2) && it->path() != own)
      files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& f : files)
    if (holds(f)) return f;
  return own;
}

}  // namespace

bool loadProcedure(const std::string& name) {
  if (procedure_facts().proz8.any([&](const fact::proz8& r) { return same_ignoring_case(r.name, name); })) return true;
  release_procedure();
  // A name holding a folder separator or a dot never names a file of the working folder.
  if (name.empty() || name.find_first_of("/\\.") != std::string::npos) return false;
  const bool offered =
      facts().session.is_procedure.any([&](const fact::is_procedure& p) { return same_ignoring_case(p.name, name); });
  std::optional<std::filesystem::path> file = defining_file(name, ".PRZ", offered, &ProcedureFacts::proz8);
  if (!file) return false;
  return consultProz(file->string());
}

bool basic_obj(const Term& def) {
  return def.is(at::punkt, 0) || def.is(at::gerade, 0) || def.is(at::halbgerade, 0) || def.is(at::kreis, 0) ||
         def.is(at::zahl, 0);
}

bool loadMacro(const std::string& name) {
  if (macro_facts().macro9.any([&](const fact::macro9& r) { return same_ignoring_case(r.name, name); })) return true;
  release_macro();
  if (name.empty() || name.find_first_of("/\\.") != std::string::npos) return false;
  const bool offered =
      facts().session.is_macro.any([&](const fact::is_macro& m) { return same_ignoring_case(m.name, name); });
  std::optional<std::filesystem::path> file = defining_file(name, ".MAC", offered, &MacroFacts::macro9);
  if (!file) return false;
  return consultMac(file->string());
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
  if (macro_facts().macro9.empty()) return false;
  const fact::macro9 m = macro_facts().macro9[0];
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
      add_object({call_names[i], defs[i], so::nil()}, {.draw = false});
    } else {
      std::optional<Term> value = transform(defs[i]);
      if (!value) {
        // A call that cannot be carried out leaves no object of its own
        // behind: they would stand without a program step.
        if (!made.empty()) {
          facts().picture.obj.remove_all([&](const fact::obj& o) { return on(o.name, made); });
          bildausgabe();
        }
        return false;
      }
      add_object({call_names[i], defs[i], *value});
    }
    made.push_back(call_names[i]);
  }
  std::string call = m.name + "(" + concatlist(kommata(arg_names)) + ")";
  add_step(call, call, made, source == "menu");
  shell::set_task_changed();
  return true;
}

// ---- Defining procedures and macros ----------------------------------------------

namespace {

using Records = std::vector<fact_obj_record>;

Records objects() {
  Records out;
  for (const auto& o : facts().picture.obj) out.push_back({o.name, o.def, o.val});
  return out;
}

std::vector<Term> as_objekt(const Records& r) {
  std::vector<Term> out;
  for (const auto& o : r) out.push_back(Term::compound(at::obj, {Term::string(o.name), o.def, o.val}));
  return out;
}

std::vector<Term> as_kschr() {
  std::vector<Term> out;
  for (const auto& k : facts().picture.kschr)
    out.push_back(Term::compound(at::kschr, {Term::string(k.line), Term::string(k.key), Term::list(terms_of(k.names))}));
  return out;
}

std::string get_note() {
  auto w = w_handle_of(winname::notebook);
  return w ? edit_GetText(*w) : std::string();
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The save dialogue in the working folder: the lower-case base name and the
// upper-case file; none when the user gives no name.
std::optional<std::pair<std::string, std::string>> procedname(const std::string& ext) {
  std::string dir = working_folder().string();
  if (!setpath(dir)) return std::nullopt;
  std::string mask = "*" + ext;
  auto file = shell::getFilenameSave(mask, {mask, mask}, transl("sel_filename"), dir);
  if (!file || file->empty()) return std::nullopt;
  std::filesystem::path p(*file);
  // Written only under its own kind's extension: a macro saved as .PRZ would
  // be read as a damaged procedure, and one as .TXT never read at all.
  if (upper(p.extension().string()) != ext) p.replace_extension(ext);
  std::string up = (p.parent_path() / upper(p.filename().string())).string();
  // The dialog has asked about the name as typed; only a file that the
  // upper-case name alone meets is asked about here.
  if (up != *file && !shell::checkfilename(up)) return std::nullopt;
  return std::make_pair(lower(std::filesystem::path(up).stem().string()), up);
}

// The old registration of the procedure or macro of FILE goes.
void checkprocedname(const std::string& file, const std::string& ext) {
  conops::rem_Mp(lower(std::filesystem::path(file).stem().string()), ext);
}

std::string menu_text(const std::string& name, const std::vector<std::string>& params) {
  return name + "(" + concatlist(kommata(params)) + ")";
}

bool has_def(const Records& r, Atom f) {
  for (const auto& o : r)
    if (o.def.is(f)) return true;
  return false;
}

}  // namespace

std::optional<Term> compile(const std::vector<fact_obj_record>& body) {
  if (body.empty()) return std::nullopt;
  Records rest = body;
  while (rest.size() > 1) {
    fact_obj_record first = rest.front();
    rest.erase(rest.begin());
    for (auto& o : rest) {
      o.def = substterm(o.def, {first.name}, {first.def});
      o.val = ao::r(0);
    }
  }
  return rest.front().def;
}

bool defProcedure() {
  Records objs = objects();
  if (objs.empty()) return nachricht(1025, 1032, "hint"), true;
  if (has_def(objs, at::norm)) return nachricht(1406, 1032, "errormess"), true;
  if (has_def(objs, at::punktauf)) return nachricht(1408, 1032, "errormess"), true;
  std::vector<Term> kinds;
  std::vector<std::string> params;
  Records body;
  for (const auto& o : objs) {
    if (o.val.is(at::polya)) continue;
    if (basic_obj(o.def)) {
      kinds.push_back(o.def);
      params.push_back(o.name);
    } else {
      body.push_back(o);
    }
  }
  // Everything that would stop the definition is said before the dialogue.
  if (params.empty()) return nachricht(1414, 1032, "errormess"), true;
  std::optional<Term> compiled = compile(body);
  if (!compiled) return nachricht(1416, 1032, "errormess"), true;
  std::optional<Term> kind = conops::objtype(*compiled);
  if (!kind) return nachricht(1418, 1032, "errormess", {so::n(body.back().name)}), true;
  auto chosen = procedname(".PRZ");
  if (!chosen) return true;
  auto [name, file] = *chosen;
  std::string header = name + "(" + concatlist([&] {
                         std::vector<std::string> p;
                         for (std::size_t i = 0; i < params.size(); ++i) {
                           if (i) p.push_back(",");
                           p.push_back(params[i]);
                         }
                         return p;
                       }()) + ")";
  fact::proz8 rec{name, kinds, params, *compiled, header, as_objekt(objs), as_kschr(), get_note()};
  // The section as it will be written: the new record, then the older records.
  ProcedureFacts out;
  out.proz8.add(rec);
  for (const auto& old : procedure_facts().proz) out.proz.add(old);
  if (FileResult r = save_section(out, file); !r.ok()) file_unwritable(file, r);
  // Only now that the file is written does the old registration go.
  checkprocedname(file, ".PRZ");
  hold_procedure(rec);
  std::string text = menu_text(name, params);
  if (auto reg = conops::assert_procedure(name, params, *compiled)) conops::add_procedure(reg->first, reg->second);
  nachricht(1010, 0, "", {so::n(text), so::n(std::filesystem::path(file).filename().string())});
  return true;
}

bool defMacro() {
  Records objs = objects();
  if (objs.empty()) return nachricht(1025, 1034, "hint"), true;
  if (has_def(objs, at::norm)) return nachricht(1410, 1034, "errormess"), true;
  if (has_def(objs, at::punktauf)) return nachricht(1412, 1034, "errormess"), true;
  // The macro's own copy of the construction: polygons under fresh pseudo
  // names (with every reference to them), the free objects in front. The
  // construction itself is not changed.
  for (auto& o : objs) {
    if (!o.def.is(at::poly)) continue;
    std::string fresh = genpsna();
    for (auto& x : objs) x.def = substterm(x.def, {o.name}, {so::n(fresh)});
    o.name = fresh;
  }
  std::vector<std::string> goals;
  for (const auto& o : objs) {
    bool hidden = facts().picture.hidden.any([&](const fact::hidden& h) { return h.name == o.name; });
    if (!hidden && !is_pseudo_name(o.name) && !basic_obj(o.def)) goals.push_back(o.name);
  }
  Records body;
  for (const auto& o : objs)
    if (basic_obj(o.def)) body.push_back(o);
  for (const auto& o : objs)
    if (!basic_obj(o.def)) body.push_back(o);
  std::vector<std::string> args;
  for (const auto& o : body)
    if (basic_obj(o.def)) args.push_back(o.name);
  if (args.empty()) return nachricht(1414, 1034, "errormess"), true;
  args.insert(args.end(), goals.begin(), goals.end());
  // The compilation: kinds of the arguments, the new objects and their definitions.
  std::vector<Term> kinds, new_defs;
  std::vector<std::string> new_names;
  Records rest = body;
  while (!rest.empty()) {
    fact_obj_record o = rest.front();
    rest.erase(rest.begin());
    if (is_pseudo_name(o.name)) {
      new_names.push_back(o.name);
      new_defs.push_back(o.def);
    } else if (basic_obj(o.def)) {
      kinds.push_back(o.def);
    } else if (on(o.name, args)) {
      kinds.push_back(grkl(o.def));
      new_names.push_back(o.name);
      new_defs.push_back(o.def);
    } else {
      for (auto& x : rest) {
        x.def = substterm(x.def, {o.name}, {o.def});
        x.val = ao::r(0);
      }
    }
  }
  auto chosen = procedname(".MAC");
  if (!chosen) return true;
  auto [name, file] = *chosen;
  std::string header = menu_text(name, args);
  fact::macro9 rec{name, kinds, args, new_names, new_defs, header, as_objekt(body), as_kschr(), get_note()};
  MacroFacts out;
  out.macro9.add(rec);
  for (const auto& old : macro_facts().macro) out.macro.add(old);
  if (FileResult r = save_section(out, file); !r.ok()) file_unwritable(file, r);
  checkprocedname(file, ".MAC");
  hold_macro(rec);
  nachricht(1012, 0, "", {so::n(header), so::n(std::filesystem::path(file).filename().string())});
  facts().session.is_macro.add(fact::is_macro{name, header});
  conops::add_macro(header);
  return true;
}
