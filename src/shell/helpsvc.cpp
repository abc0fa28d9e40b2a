/*
 * Turns the id of a menu entry, command or dialog into a help file and a keyword, and shows that
 * topic. answer tries the sources in a fixed order: notes of user macros, constructions and
 * procedures, then the menu tables, then the dialog facts, and last a message that names the id.
 * After a topic is shown, the find_key functions let the user replace its keyword while
 * enter_infomod is on. Such a change is made in the language facts first and then written to the
 * language file through save_mess.
 */
#include "shell/helpsvc.h"

#include <array>
#include <filesystem>

#include "common/error.h"
#include "common/factio.h"
#include "common/facts.h"
#include "kernel/hooks.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "platform/dialog.h"
#include "platform/helpwin.h"
#include "shell/folders.h"
#include "shell/langfile.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "shell/setup.h"
#include "shell/tables.h"

namespace fs = std::filesystem;

namespace shell {
namespace {

// Ties a menu id to a help file, named without folder and extension, and to the key under which
// language.menu holds the keyword.
struct Row {
  int id;
  const char* base;
  const char* key;
};

// The array size must equal the number of rows: one row too many does not compile, and one too few
// leaves an entry with id 0 and null texts. Several ids may share a key, as 1021 and 1022 do with
// hideobj.
constexpr std::array<Row, 78> kFixed{{
    {1011, "tarvek", "deleteall"},      {1012, "tarvek", "open_pict"},     {1013, "tarvek", "savepict"},
    {1014, "tarvek", "savepict_as"},    {1015, "tarvek", "cutpict"},       {1016, "tarvek", "printpict"},
    {1019, "tarvek", "workingdir"},     {1021, "tarvek", "hideobj"},       {1022, "tarvek", "hideobj"},
    {1023, "tarvek", "renameobj"},      {1027, "tarvek", "delobj"},        {1029, "tarvek", "hidename"},
    {1032, "tarvek", "defprocedure"},   {1033, "tarvek", "editprocedure"}, {1034, "tarvek", "defmacro"},
    {1035, "tarvek", "editmacro"},      {1036, "tarvek", "delprocedure"},  {1037, "tarvek", "delmacro"},
    {1041, "tarvek", "run_prog"},       {1043, "tarvek", "setlocus"},      {1060, "tarvek", "savesetup"},
    {1061, "tarvek", "win_color"},      {1062, "tarvek", "textcolor"},     {1063, "tarvek", "pen1"},
    {1064, "tarvek", "pen2"},           {1065, "tarvek", "sysbrush"},      {1066, "tarvek", "syspntshape"},
    {1067, "tarvek", "editmess"},       {1068, "tarvek", "input_output"},  {1069, "tarvek", "resetsetup"},
    {1071, "tarvek", "tutorial_open"},  {1073, "tarvek", "helpfile"},      {1075, "tarvek", "hlp_open"},
    {1122, "tarvek", "setpencol"},      {1123, "tarvek", "setpenstyle"},   {1124, "tarvek", "setpatcolor"},
    {1125, "tarvek", "setpatstyle"},    {1126, "tarvek", "resetdrawtools"}, {1128, "tarvek", "setpntshape"},
    {2071, "tarvek", "tutorial_open"},  {2073, "tarvek", "helpfile"},      {3001, "tarvek", "repeat_last"},
    {3002, "tarvek", "del_program"},    {3003, "tarvek", "program"},       {3004, "tarvek", "notes"},
    {3071, "tarvek", "tutorial_open"},  {3073, "tarvek", "helpfile"},      {4071, "tarvek", "tutorial_open"},
    {4073, "tarvek", "helpfile"},
    {1076, "edhelp", "project_open"},   {1077, "edhelp", "project_new"},   {1078, "edhelp", "open_rtf"},
    {1079, "edhelp", "compile_rtf"},
    {1129, "zivexp", "circular_arc"},   {2011, "zivexp", "deleteall"},     {2012, "zivexp", "loadtask"},
    {2013, "zivexp", "savetask"},       {2014, "zivexp", "savetask_as"},   {2031, "zivexp", "demo_prfrules"},
    {2032, "zivexp", "del_prfrules"},   {2033, "zivexp", "reset_prfrules"}, {2036, "zivexp", "demo_konrules"},
    {2037, "zivexp", "del_konrules"},   {2038, "zivexp", "reset_konrules"}, {2042, "zivexp", "constr_demo"},
    {2043, "zivexp", "correctness"},    {2044, "zivexp", "prf_demo"},      {2045, "zivexp", "deduce_all"},
    {2051, "zivexp", "proof_box"},      {2052, "zivexp", "del_proof"},     {2055, "zivexp", "print_proof"},
    {2061, "zivexp", "def_lsq"},        {2062, "zivexp", "actualize_lsq"},
    {2021, "zivcon", "demostud"},       {2023, "zivcon", "printstud"},     {3005, "zivcon", "exit_task"},
    {3007, "zivcon", "adm_ops"},
    {3006, "zivprf", "prf_step"},
}};

// Columns: tarvek, zivexpert, zivcon, zivproof; "" = no row.
struct ModeRow {
  int id;
  const char* key;
  std::array<const char*, 4> base;
};
// The position in base is the result of mode_column, so both must keep the same order. For 3009,
// column 3 gives zivprf and the other columns tarvek; for 1081, column 0 is empty and there is no
// topic.
constexpr std::array<ModeRow, 8> kByMode{{
    {1018, "exitzivexpert", {"tarvek", "zivexp", "zivcon", "zivprf"}},
    {1080, "rearrange", {"tarvek", "zivexp", "zivcon", "zivprf"}},
    {1081, "tarvek", {"", "zivexp", "zivcon", "zivprf"}},
    {1082, "zivexpert", {"tarvek", "", "zivcon", "zivprf"}},
    {1084, "zivcon", {"tarvek", "zivexp", "", "zivprf"}},
    {1085, "zivproof", {"tarvek", "zivexp", "zivcon", ""}},
    {2016, "loadlsq", {"", "zivexp", "zivcon", "zivprf"}},
    {3009, "del_laststep", {"tarvek", "tarvek", "tarvek", "zivprf"}},
}};

// Maps the key of a construction command to the help file that describes it. A key that is absent
// here is not treated as a construction, which lets answer go on to the procedure notes.
constexpr std::array<std::pair<const char*, const char*>, 29> kCon{{
    {"thales", "zivexp"}, {"paral", "zivexp"},    {"mp", "zivexp"},     {"ps", "zivexp"},
    {"ms", "zivexp"},     {"fasskr", "zivexp"},   {"punkt", "tarvek"},  {"punktauf", "tarvek"},
    {"schnp", "tarvek"},  {"pt", "tarvek"},       {"anfp", "tarvek"},   {"krmp", "tarvek"},
    {"gerade", "tarvek"}, {"g", "tarvek"},        {"ortho", "tarvek"},  {"par", "tarvek"},
    {"halbgerade", "tarvek"}, {"h", "tarvek"},    {"hg", "tarvek"},     {"kreis", "tarvek"},
    {"k", "tarvek"},      {"kr", "tarvek"},       {"norm", "tarvek"},   {"s", "tarvek"},
    {"poly", "tarvek"},   {"zahl", "tarvek"},     {"l", "tarvek"},      {"w", "tarvek"},
    {"w2", "tarvek"},
}};

// Gives the column of kByMode for the current mode, or -1 when no mode is set or it is none of the
// four. The result must be tested before it is used as an index.
int mode_column() {
  const auto* s = facts().config.sys.get();
  if (!s) return -1;
  if (s->mode == modename::full) return 0;
  if (s->mode == modename::expert) return 1;
  if (s->mode == modename::construction_tutor) return 2;
  if (s->mode == modename::proof_tutor) return 3;
  return -1;
}

std::string decimal(int v) { return std::to_string(v); }

bool in_tarvek() { return mode_column() == 0; }

// Alternative 2 and 4: the note of a user macro or procedure. Nothing when no
// menu entry has ID (the next alternative is tried); otherwise the answer.
std::optional<bool> user_note(int id, bool macro) {
  const auto* entry = shell::conmenu_facts().konmenupct.find([&](const fact::konmenupct& k) { return k.id == id; });
  if (!entry) return std::nullopt;
  auto tokens = tokl(entry->key);
  // From here on the id is known to belong to a menu entry, so a failure is the answer false and
  // not an empty result; the caller stops instead of trying other sources.
  if (!tokens || tokens->empty()) return false;
  // The first token of the key is the name of the macro or procedure and also its file name: the
  // name "mirror" leads to mirror.MAC or mirror.PRZ in the working folder.
  const std::string& name = tokens->front();
  std::string dir = facts().window.workpath.get() ? facts().window.workpath.get()->dir : std::string();
  fs::path file = fs::path(dir) / (name + (macro ? ".MAC" : ".PRZ"));
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  const auto& note_of = macro ? hooks().macro_note : hooks().procedure_note;
  const std::optional<std::string> note = note_of ? note_of(file.string(), name) : std::nullopt;
  if (!note) return false;
  dlg_Note(transl(macro ? "user_defined_mac" : "user_defined_proc"), *note);
  return true;
}

bool file_exists(const std::string& file) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(file), ec);
}

// Alternative 3: a construction command.
std::optional<bool> construction(int id) {
  std::string base, key;
  bool found = false;
  // Several entries may carry the same id; the first one whose key idk knows is taken.
  for (const auto& k : shell::conmenu_facts().konmenupct)
    if (k.id == id)
      if (auto b = idk(k.key)) {
        base = *b;
        key = k.key;
        found = true;
        break;
      }
  if (!found) return std::nullopt;
  for (const auto& r : facts().language.rule.all()) {
    if (r.a != "con" || r.b != key) continue;
    auto file = find_helpfile(base);
    // find_helpfile gives a path even when the file is missing, having told the user so, and
    // therefore the file is tested again before it is shown.
    if (file && file_exists(*file)) {
      vpi_ShowHelpKeyWord(*file, r.f);
      // The search ends here at once, which matters because find_key_con may change the rule table
      // this loop runs over.
      return find_key_con(key, r.f);
    }
  }
  return false;
}

std::optional<bool> answer(int id) {
  if (id == 3100) return call(hooks().prf_help);
  // The optional is tested for holding a value, not for being true, so an answer of false also
  // ends the search. Without a menu entry for the id, the steps below go on.
  if (id > 700 && id < 800)
    if (auto r = user_note(id, true)) return r;
  if (id > 300 && id < 1000) {
    if (auto r = construction(id)) return r;
    if (in_tarvek())
      if (auto r = user_note(id, false)) return r;
  }
  // Longer ids lose their last digit until they are 10000 or less: 10215 is answered as 1021, and
  // 102150 takes two rounds to get there.
  if (id > 10000) return answer(id / 10);
  // A topic whose key has no menu fact, or whose help file is missing, falls through to the dialog
  // facts.
  if (auto topic = idh(id))
    for (const auto& m : facts().language.menu.all()) {
      if (m.key != topic->menu_key) continue;
      auto file = find_helpfile(topic->base);
      if (file && file_exists(*file)) {
        vpi_ShowHelpKeyWord(*file, m.help_key);
        return find_key(m.key, m.help_key);
      }
    }
  for (const auto& d : facts().language.dialog.all()) {
    if (d.nr != id) continue;
    auto file = find_helpfile(d.help_file);
    if (file && file_exists(*file)) {
      vpi_ShowHelpKeyWord(*file, d.keyword);
      return find_key_dialog(id, d.keyword);
    }
  }
  // Nothing was found for the id. The message counts as the answer, so the result is true.
  nachricht(1008, 0, "hint", {so::n(decimal(id))});
  return true;
}

// The question 9110 with the keyword; nothing when cancelled.
std::optional<std::string> ask_keyword(const std::string& text, const std::string& help_key) {
  auto a = anfrage(9110, "", 0, {so::n(text)}, help_key);
  // The text "esc" stands for cancelling, so it cannot be chosen as a keyword.
  if (!a || *a == "esc") return std::nullopt;
  return a;
}

// Writes the language file of the current language. A keyword that is not
// written (the replace question declined) is given up by the caller, so that
// no later save writes what the user did not keep.
bool save_current() {
  // Without a current language there is no file to write, which the callers treat like a declined
  // question.
  auto code = lboxedit("lang");
  return code && save_mess(*code);
}

}  // namespace

std::optional<HelpTopic> idh(int id) {
  for (const Row& r : kFixed)
    if (r.id == id) return HelpTopic{r.base, r.key};
  for (const ModeRow& r : kByMode)
    if (r.id == id) {
      int c = mode_column();
      // The column is tested before the index, and an empty base means that this mode has no such
      // topic.
      if (c < 0 || *r.base[static_cast<std::size_t>(c)] == '\0') return std::nullopt;
      return HelpTopic{r.base[static_cast<std::size_t>(c)], r.key};
    }
  return std::nullopt;
}

std::optional<std::string> idk(const std::string& con_key) {
  for (const auto& [k, b] : kCon)
    if (con_key == k) return std::string(b);
  return std::nullopt;
}

// Only tells the user about a missing file; the result is true either way, so it cannot serve as a
// test for existence.
bool exist_hlp(const std::string& file) {
  if (!file_exists(file)) nachricht(1007, 0, "hint", {so::n(fs::path(file).filename().string())});
  return true;
}

// Builds the path from the language code: code "49" and base "tarvek" lead to LANG49/tarvek.HLP in
// the program folder, with both names matched regardless of case. A part that is not found is put
// in as spelled here, so the message can still name the file. The result is empty only when no
// language is set.
std::optional<std::string> find_helpfile(const std::string& base) {
  auto code = lboxedit("lang");
  if (!code) return std::nullopt;
  fs::path home = program_folder();
  std::string folder_name = "LANG" + *code;
  fs::path folder = find_nocase(home, folder_name);
  if (folder.empty()) folder = home / folder_name;
  std::string name = base + ".HLP";
  fs::path file = find_nocase(folder, name);
  if (file.empty()) file = folder / name;
  exist_hlp(file.string());
  return file.string();
}

bool helpfile_open(const std::string& base) {
  auto file = find_helpfile(base);
  if (!file) return false;
  vpi_ShowHelp(*file);
  return true;
}

bool helpMp(int id) { return answer(id).value_or(false); }

// Outside the info mode this does nothing and succeeds. In it, the user is asked for a new keyword
// for the menu fact just shown, and the fact is replaced and saved. Cancelling, or finding no
// matching fact, closes the help window and also counts as success.
bool find_key(const std::string& menu_key, const std::string& help_key) {
  if (!facts().session.enter_infomod.on()) return true;
  auto& menus = facts().language.menu;
  const auto* m = menus.find([&](const fact::menu& f) { return f.key == menu_key && f.help_key == help_key; });
  if (m) {
    // A copy is needed because m points into the table and the fact is removed below. help_key may
    // refer into the same table, so it must not be read after the removal.
    fact::menu old = *m;
    if (auto a = ask_keyword(old.text, help_key)) {
      // The whole table is copied before the change, so that a declined save can put it back as it
      // was.
      const auto before = menus;
      menus.remove_first([&](const fact::menu& f) {
        return f.key == old.key && f.text == old.text && f.help_key == old.help_key;
      });
      menus.add({old.key, old.text, *a});
      if (save_current()) return true;
      menus = before;  // not written: nothing of it stays
      return false;
    }
  }
  vpi_HelpClose();
  return true;
}

// Works like find_key for the rule facts with a equal to "con": b is the construction key, d the
// text shown in the question and f the keyword.
bool find_key_con(const std::string& con_key, const std::string& help_key) {
  if (!facts().session.enter_infomod.on()) return true;
  auto& rules = facts().language.rule;
  const auto* r = rules.find([&](const fact::rule& f) { return f.a == "con" && f.b == con_key && f.f == help_key; });
  if (r) {
    fact::rule old = *r;
    if (auto a = ask_keyword(old.d, help_key)) {
      const auto before = rules;
      rules.remove_first([&](const fact::rule& f) {
        return f.a == old.a && f.b == old.b && f.d == old.d && f.f == old.f;
      });
      // Only f is replaced; the other five fields are carried over, including c and e, which the
      // removal does not compare.
      rules.add({old.a, old.b, old.c, old.d, old.e, *a});
      if (save_current()) return true;
      rules = before;  // not written: nothing of it stays
      return false;
    }
  }
  vpi_HelpClose();
  return true;
}

// Works like find_key for the dialog facts. The question shows the dialog number, since the fact
// holds only the number, the help file and the keyword.
bool find_key_dialog(int id, const std::string& help_key) {
  if (!facts().session.enter_infomod.on()) return true;
  auto& dialogs = facts().language.dialog;
  const auto* d = dialogs.find([&](const fact::dialog& f) { return f.nr == id && f.keyword == help_key; });
  if (d) {
    fact::dialog old = *d;
    if (auto a = ask_keyword(decimal(id), help_key)) {
      const auto before = dialogs;
      dialogs.remove_first([&](const fact::dialog& f) { return f.nr == old.nr && f.keyword == old.keyword; });
      dialogs.add({old.nr, old.help_file, *a});
      if (save_current()) return true;
      dialogs = before;  // not written: nothing of it stays
      return false;
    }
  }
  vpi_HelpClose();
  return true;
}

// False means that nothing was written: the code has no language file, or the user did not agree
// to replace an existing one. A failed write is not reported this way but thrown as a
// NumberedError.
bool save_mess(const std::string& code) {
  auto file = language_file(code);
  if (!file) return false;
  std::error_code ec;
  if (fs::exists(*file, ec)) {
    // The result is the position of the chosen answer, so 0 is "yes"; "no" and a cancelled
    // question both leave the file as it is. A file that does not exist yet is written without
    // asking.
    auto a = auswahl(1008, "", {so::n(file->filename().string())}, {"yes", "no", ""});
    if (!a || *a != 0) return false;
  }
  FileResult r = factio::write_file_replacing(*file, language_bytes(facts().language, *file));
  if (!r) throw NumberedError(r.error, "The file " + file->string() + " cannot be written.");
  return true;
}

// Must run before the kernel asks for help, since it is what connects the kernel's helpMp hook to
// the search above. It also registers the help menu commands, each with the base name that
// helpfile_open receives: 2073 opens ZIVEXP.HLP of the current language.
void help_install() {
  kernel_hooks().helpMp = [](int id) { return helpMp(id); };
  // The help files of the help menus: the tutorial (..71) and the help (..73) of each mode.
  add_commands({{1071, "TARVEKTT"}, {1073, "TARVEK"}, {2071, "ZIVEXPTT"}, {2073, "ZIVEXP"}, {3071, "ZIVCONTT"},
                {3073, "ZIVCON"}, {4071, "ZIVPRFTT"}, {4073, "ZIVPRF"}},
               helpfile_open);
}

}  // namespace shell
