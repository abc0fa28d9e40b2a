// Opening procedure and macro files for editing, and deleting them.
#include <filesystem>
#include <system_error>

#include "common/factio.h"
#include "kernel/dialogs.h"
#include "kernel/drawmod.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/objtable.h"
#include "kernel/tools.h"
#include "platform/dialog.h"
#include "shell/folders.h"
#include "kernel/winutil.h"
#include "workspace/vary.h"
#include "workspace/fileutil.h"
#include "workspace/files.h"
#include "workspace/editor.h"
#include "workspace/loci.h"
#include "workspace/wshooks.h"
#include "workspace/tables.h"

namespace fs = std::filesystem;

namespace {

struct Body {
  std::vector<Term> objects, lines;
  std::string note;
};

// The edit command; READ fills the section of the file, FIRST gives the body
// of its first definition.
template <class Section, class First>
bool edit_definition(const std::string& mask, const std::string& type_name, Section& section,
                     bool (*reader)(const std::string&), bool all_current_files, First first) {
  // The file must exist and read whole before the picture is given up.
  const auto chosen = choose_existing_file(transl("sel_filename"), type_name, mask);
  if (!chosen) return false;
  const std::string& file = *chosen;
  {
    Section scratch;
    FileResult r = consult_section(scratch, fs::path(file));
    if (!r) {
      if (r.damaged()) filedamaged(file);
      else file_unreadable(file, r);
      return false;
    }
    if (!first(scratch)) return false;
  }
  if (!aske_save_old()) return false;
  facts().picture.clear();
  section.clear();
  if (all_current_files) file_facts().datei.clear();
  else file_facts().datei.remove_all([](const fact::datei& d) { return d.ext == ".PCT"; });
  const std::string base = fs::path(file).stem().string();
  if (!reader(file)) return false;
  auto body = first(section);
  if (!body) return false;
  assertObj(body->objects);
  assertProg(body->lines);
  mark_construction_saved();
  bildausgabe();
  del_prog();
  program();
  set_filename(base);
  load_note(Rct{0, 210, 153, 385}, 0, "", body->note);
  return true;
}

std::string lower_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Removes the definition NAME (letter case ignored) from the files of WORKDIR
// with extension EXT that hold it, whatever their names: a file that holds
// nothing else is deleted, one that holds further definitions is written
// again without it. A file that does not read whole and holds more than NAME
// is left as it is.
template <class Section, class T>
void remove_definition(const std::string& workdir, const std::string& ext, const std::string& name,
                       FactTable<T> Section::*table) {
  const std::string want = lower_ascii(name);
  auto holds = [&](const T& d) { return lower_ascii(d.name) == want; };
  for (const std::string& entry : files_with_ext(workdir, ext)) {
    const fs::path file = fs::path(workdir) / entry;
    Section s;
    const bool whole = consult_section(s, file).ok();
    FactTable<T>& defs = s.*table;
    if (!defs.any(holds)) continue;
    if (defs.remove_all(holds) && defs.empty()) {
      std::error_code ec;
      if (fs::exists(file, ec)) fs::remove(file);  // any other failure is the event's error
      continue;
    }
    if (!whole) continue;
    if (FileResult r = save_section(s, file); !r) file_unwritable(file, r);
  }
}

template <class Section, class T>
void deldef(const std::string& workdir, const std::string& ext, const std::string& menu_text,
            FactTable<T> Section::*table) {
  auto tokens = tokl(menu_text);
  if (!tokens || tokens->empty()) return;
  const std::string name = tokens->front();
  auto answer = auswahl(1010, "", {so::n(menu_text)}, {"yes", "no", ""});
  if (!answer || *answer != 0) return;
  remove_definition(workdir, ext, name, table);
  call_rem_Mp(name, ext);
}

template <class Section, class T>
bool delete_definitions(const std::vector<std::string>& texts, int none_msg, const std::string& title,
                        const std::string& ext, FactTable<T> Section::*table) {
  if (texts.empty()) {
    nachricht(none_msg, 0, "hint");
    return true;
  }
  auto chosen = wahlbox(0, 0, 1, 100, 100, 100, title, "", texts);
  if (!chosen || chosen->empty() || (chosen->size() == 1 && chosen->front() == "esc")) return true;
  const std::string workdir = workpath_text();
  for (const std::string& t : *chosen) deldef(workdir, ext, t, table);
  return true;
}

}  // namespace

bool editProcedure() {
  return edit_definition("*.PRZ", "*.PRZ", procedure_facts(), &consultProz, true,
                         [](const ProcedureFacts& s) -> std::optional<Body> {
                           if (s.proz8.empty()) return std::nullopt;
                           const auto& p = s.proz8[0];
                           return Body{p.body, p.lines, p.note};
                         });
}

bool editMacro() {
  return edit_definition("*.MAC", "Makros", macro_facts(), &consultMac, false,
                         [](const MacroFacts& s) -> std::optional<Body> {
                           if (s.macro9.empty()) return std::nullopt;
                           const auto& m = s.macro9[0];
                           return Body{m.body, m.lines, m.note};
                         });
}

bool delProcedure() {
  std::vector<std::string> texts;
  for (const auto& p : facts().session.is_procedure) texts.push_back(p.menu_text);
  return delete_definitions(texts, 1401, "del_procedure", ".PRZ", &ProcedureFacts::proz8);
}

bool delMacro() {
  std::vector<std::string> texts;
  for (const auto& m : facts().session.is_macro) texts.push_back(m.menu_text);
  return delete_definitions(texts, 1400, "del_macro", ".MAC", &MacroFacts::macro9);
}
