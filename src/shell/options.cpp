/*
 * Runs the options dialog and puts its results into effect. input_output builds the controls, and
 * dlg_setup_eh fills them from the config facts on creation. On OK the handler copies the controls
 * into a Chosen, destroys the dialog and lets apply write the facts. Control ids tie the layout,
 * the tables and the handler together, so they must agree. A changed language takes a longer path
 * through set_lboxedit, which loads the new texts, asks whether the present work may be dropped
 * and then restarts. setup_install connects the settings commands to their ids.
 */
#include "shell/helpsvc.h"
#include "shell/options.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "common/factio.h"
#include "common/numtext.h"
#include "kernel/dialogs.h"
#include "kernel/drawmod.h"
#include "kernel/language.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/drawtools.h"
#include "shell/folders.h"
#include "shell/langfile.h"
#include "shell/mode.h"
#include "shell/commands.h"
#include "shell/setup.h"
#include "shell/ui.h"

namespace shell {
namespace fs = std::filesystem;

namespace {

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
bool same_code(const std::string& a, const std::string& b) { return upper(a) == upper(b); }

// Gives 0 when no task window is registered; both callers test for that before using the handle.
Win task_window() { return w_handle_of(winname::task).value_or(0); }

// The check boxes in the order the create step fills them (before the
// radio buttons, then after them) and the order OK stores them.
struct CheckBox {
  // The control id, as given in the layout of input_output.
  int id;
  // The name under which the state is kept in the checkbstate facts; it can differ from the
  // caption key, as with "constrmenu" and "constrmenu_on".
  const char* name;
};
constexpr CheckBox kFillFirst[] = {{219, "constrmenu"}, {212, "quickmodus"}, {218, "lower_letters"},
                                   {217, "capital_letters"}};
constexpr CheckBox kFillThen[] = {{228, "comma"}, {213, "program_readonly"}, {214, "tutorial_readonly"},
                                  {215, "helpfiles_readonly"}};
constexpr CheckBox kStoreOrder[] = {{219, "constrmenu"},       {212, "quickmodus"},       {218, "lower_letters"},
                                    {217, "capital_letters"},  {228, "comma"},            {213, "program_readonly"},
                                    {214, "tutorial_readonly"}, {215, "helpfiles_readonly"}};
// The position gives the stored choice, counted from 1: 500 ("nothing") is 1, 501 ("measures") is
// 2, 502 ("names") is 3.
constexpr int kRadios[] = {500, 501, 502};

// Eleven entries, 0 to 10.
std::vector<std::string> decimals_items() {
  std::vector<std::string> v;
  for (int i = 0; i <= 10; ++i) v.push_back(int_to_text(i));
  return v;
}

// False when no state is stored under NAME, which makes fill stop there.
bool init_checkb(Win dlg, int id, const std::string& name) {
  auto state = checkb(name);
  if (!state) return false;
  win_Check(win_GetCtlHandle(dlg, id), *state != 0);
  return true;
}

// A choice outside 1..3 counts as missing. Each button is set explicitly, so choice 2 checks 501
// and unchecks 500 and 502.
bool init_radiobutton(Win dlg) {
  const auto* f = facts().config.radiobutton.find([](const fact::radiobutton& r) { return r.group == "magnitudes"; });
  if (!f || f->choice < 1 || f->choice > 3) return false;
  for (int i = 0; i < 3; ++i) win_Check(win_GetCtlHandle(dlg, kRadios[i]), i + 1 == f->choice);
  return true;
}

// The inverse of init_radiobutton: 502 checked gives 3. Nothing when no button is checked, and
// apply then stores nothing at all.
std::optional<int> check_radiobuttons(Win dlg) {
  for (int i = 0; i < 3; ++i)
    if (win_IsChecked(win_GetCtlHandle(dlg, kRadios[i]))) return i + 1;
  return std::nullopt;
}

// Position of VALUE among ITEMS; the language codes are folder names and
// compare without regard to letter case.
std::optional<int> getlboxeditpos(const std::string& name, const std::string& value,
                                  const std::vector<std::string>& items) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == value || (name == "lang" && same_code(items[i], value))) return static_cast<int>(i);
  return std::nullopt;
}

// The language box shows each language by its name, the lexicon text
// "lang_<code>"; a code without one shows as it is.
std::string language_name(const std::string& code) {
  // transl answering with the key itself is taken to mean that the lexicon has no such text.
  const std::string key = "lang_" + upper(code);
  const std::string name = transl(key);
  return name == key ? code : name;
}
// The inverse of language_name, found by naming each listed code again. If two codes share a name,
// the first one listed wins; a text that matches none is returned unchanged.
std::string language_code(const std::string& shown) {
  for (const std::string& code : findlang())
    if (language_name(code) == shown) return code;
  return shown;
}

bool init_lboxedit(Win dlg, int id, const std::string& name, const std::vector<std::string>& items) {
  Win box = win_GetCtlHandle(dlg, id);
  lbox_AddList(box, items);
  // The entries are read back from the box because the language box has ctl_sort: the selection
  // needs the box's own positions, not those of ITEMS.
  std::vector<std::string> entries;
  for (int i = 0; i < lbox_CountAll(box); ++i) entries.push_back(lbox_GetItem(box, i));
  auto value = lboxedit(name);
  if (!value) return false;
  // The fact holds a code but the box shows names, so the value is turned into its name before the
  // search. A code whose folder is gone stays a code, and if no entry matches it nothing is
  // selected.
  if (name == "lang") {
    for (const std::string& code : findlang())
      if (same_code(code, *value)) value = language_name(code);
  }
  auto pos = getlboxeditpos(name, *value, entries);
  if (!pos) return false;
  lbox_SetSel(box, *pos, true);
  return true;
}

// The entry picked in a list box; nothing when none is, or when a text was
// typed into its edit field instead.
std::optional<std::string> picked(Win dlg, int id) {
  Win box = win_GetCtlHandle(dlg, id);
  int i = lbox_GetSelIndex(box);
  if (i < 0) return std::nullopt;
  std::string item = lbox_GetItem(box, i);
  if (win_GetText(box) != item) return std::nullopt;
  return item;
}

// Stops at the first setting that has no usable fact and leaves the later controls untouched.
// Without a "quickmodus" state, for example, 217 and 218, the radio buttons, the second group of
// boxes and both lists stay unfilled, though the dialog still opens.
void fill(Win dlg) {
  std::vector<std::string> names;
  for (const std::string& code : findlang()) names.push_back(language_name(code));
  std::sort(names.begin(), names.end());  // the language box lists them sorted
  for (const auto& c : kFillFirst)
    if (!init_checkb(dlg, c.id, c.name)) return;
  if (!init_radiobutton(dlg)) return;
  for (const auto& c : kFillThen)
    if (!init_checkb(dlg, c.id, c.name)) return;
  if (!init_lboxedit(dlg, 220, "decimals", decimals_items())) return;
  init_lboxedit(dlg, 224, "lang", names);
}

// What the controls held when OK was pressed.
struct Chosen {
  std::optional<int> magnitudes;
  std::vector<std::pair<std::string, int>> checks;
  std::optional<std::string> decimals, lang;
};

// Must run while the dialog exists, since every control is looked up through DLG.
Chosen read_controls(Win dlg) {
  Chosen c;
  c.magnitudes = check_radiobuttons(dlg);
  for (const auto& b : kStoreOrder) c.checks.emplace_back(b.name, win_IsChecked(win_GetCtlHandle(dlg, b.id)) ? 1 : 0);
  c.decimals = picked(dlg, 220);
  c.lang = picked(dlg, 224);
  // From here on the language is a code again, the form that the facts and set_lboxedit work with.
  if (c.lang) c.lang = language_code(*c.lang);
  return c;
}

// False when nothing was picked or no fact NAME exists, which ends apply early. The decimals are
// replaced here at once; the language fact is left to set_lboxedit, because the switch may still
// be refused.
bool get_lboxedit(const std::string& name, const std::optional<std::string>& chosen) {
  if (!chosen) return false;
  auto& t = facts().config.lboxedit;
  auto old = t.find([&](const fact::lboxedit& f) { return f.name == name; });
  if (!old) return false;
  // Copied because the fact it comes from is removed further on, while the old value is still
  // needed for comparison.
  std::string old_value = old->value;
  if (name == "lang") return set_lboxedit(name, old_value, *chosen);  // stores only what it switches to
  t.remove_first([&](const fact::lboxedit& f) { return f.name == name; });
  t.add({name, *chosen});
  return set_lboxedit(name, old_value, *chosen);
}

// Removing all before adding leaves exactly one "lang" fact.
void store_lang(const std::string& code) {
  auto& t = facts().config.lboxedit;
  t.remove_all([](const fact::lboxedit& f) { return f.name == "lang"; });
  t.add({"lang", code});
}

// The labels, check boxes and decimals are stored before the language, so they are already in the
// facts when a language switch restarts the program.
void apply(const Chosen& c) {
  if (!c.magnitudes) return;
  auto& rb = facts().config.radiobutton;
  rb.remove_all([](const fact::radiobutton& r) { return r.group == "magnitudes"; });
  rb.add({"magnitudes", static_cast<std::int16_t>(*c.magnitudes)});
  auto& cb = facts().config.checkbstate;
  for (const auto& check : c.checks) {
    const auto& name = check.first;
    const auto state = check.second;
    cb.remove_all([&](const fact::checkbstate& f) { return f.name == name; });
    cb.add({name, state});
    // Called for each box, whether its state changed or not, and after the fact has been replaced.
    set_Checkb(name, state);
  }
  // A missing pick ends the work here: without a picked decimals entry neither the language nor
  // the redraw is reached, but the radio button and check boxes stay stored.
  if (!get_lboxedit("decimals", c.decimals)) return;
  if (!get_lboxedit("lang", c.lang)) return;
  bildausgabe();
}

// input_output takes the translations by position, such as t[15] for "constrmenu_on". Add new keys
// at the end, or renumber the indices there.
const std::vector<std::string> kKeys = {"in_output", "ok", "cancel", "help", "quickmodus", "program_readonly",
                                        "tutorial_readonly", "helpfiles_readonly", "capital_letters",
                                        "lower_letters", "magnitudes", "nothing", "measures", "names", "comma",
                                        "constrmenu_on", "decimals", "lang", "editors", "modi"};

}  // namespace

// A folder "LangXy" gives "XY". An entry whose type cannot be read is skipped, while an error in
// the listing itself ends the loop and returns what was found so far, possibly nothing.
std::vector<std::string> findlang() {
  std::vector<std::string> codes;
  std::error_code ec;
  for (fs::directory_iterator it(program_folder(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (!it->is_directory(e2)) continue;
    std::string name = upper(it->path().filename().string());
    if (name.rfind("LANG", 0) == 0) codes.push_back(name.substr(4));
  }
  return codes;
}

// The choice box appears only when CODE is not listed, for instance when its folder has gone since
// the dialog was filled.
std::optional<std::string> evalhelplg(const std::string& code, const std::vector<std::string>& codes) {
  for (const auto& c : codes)
    if (same_code(c, code)) return c;
  auto answer = wahlbox(1, 1, 1, 10, 30, 90, transl("lang_help"), "", codes);
  // A cancelled choice keeps the language as it is: "esc" is no code.
  if (!answer || answer->size() != 1 || answer->front() == "esc") return std::nullopt;
  return answer->front();
}

// True means that the setting was dealt with, not that it changed: refusals and load failures also
// give true, so apply still goes on to bildausgabe.
bool set_lboxedit(const std::string& name, const std::string& old_value, const std::string& new_value) {
  if (name != "lang") return true;  // decimals: read wherever a number is shown
  // The same language needs no loading and no restart.
  if (new_value == old_value) {
    store_lang(new_value);
    return true;
  }
  auto code = evalhelplg(new_value, findlang());
  if (!code) return true;
  // Reached when the codes differ only in letter case, or when the user picked the present
  // language in the choice box. The listed form is stored, again without a restart.
  if (same_code(*code, old_value)) {
    store_lang(*code);
    return true;
  }
  // The new texts are read aside and switched to only once they loaded whole;
  // otherwise the code and the texts stay as they were.
  auto file = language_file(*code);
  // The path text for messages; when no file was found it is put together from the program folder
  // and the code.
  std::string shown = file ? file->string() : program_folder_text() + "LANG" + *code + "/TARVEK.MES";
  std::error_code ec;
  if (!file || !fs::is_regular_file(*file, ec)) {
    ui::note(shown, "File not found");
    return true;
  }
  LanguageFacts scratch;
  if (!read_language(scratch, *file, shown)) return true;
  // The restart in the new language forgets the construction.
  if (!may_forget_construction() || !close_tutorial() || !way_out_certain()) return true;
  // Nothing can refuse the switch any more, so code and texts change together. Storing the code
  // earlier would leave it at odds with the loaded texts after a refusal.
  store_lang(*code);
  facts().language = std::move(scratch);
  Win task = task_window();
  // Looked up after the new texts have been moved in.
  if (task) ui::menu_settext(task, 101, transl("rearrange"));
  resetTarvek();
  startTarvek();
  return true;
}

bool dlg_setup_eh(Win dlg, const Event& e) {
  if (e.type == e_create) {
    fill(dlg);
    return true;
  }
  if (e.type != e_control) return false;
  switch (e.id) {
    case 1: {
      // The controls are read before the dialog goes, and the result is applied after it: apply
      // may open a choice box or restart the program, which should not happen under a modal
      // dialog.
      Chosen c = read_controls(dlg);
      win_Destroy(dlg);
      apply(c);
      return true;
    }
    case 2:
      win_Destroy(dlg);
      return true;
    case 3:  // the dialog's help page; the dialog stays open
      helpMp(1068);
      return true;
    // Claimed without any action; like the other boxes, its state is read on OK.
    case 212:
      return true;
    default:
      return false;
  }
}

// The task window is the dialog's parent, hence the early failure without one.
bool input_output() {
  std::vector<std::string> t = translate(kKeys);
  Win task = task_window();
  if (!task) return false;
  // The controls inside each frame keep below its title and clear of its edges.
  DlgDef dlg{w_modal, Rct{50, 40, 236, 206}, t[0], wsf_titlebar | wsf_close};
  const unsigned box = ctl_group | ctl_tabstop;
  // The ids must match the check box tables, kRadios, the list boxes 220 and 224, and the cases of
  // dlg_setup_eh. Only the language box is sorted.
  std::vector<CtlDef> ctls = {
      {wc_pushbutton, {8, 148, 48, 160}, t[1], 1, ctl_default | box},
      {wc_pushbutton, {58, 148, 98, 160}, t[2], 2, box},
      {wc_pushbutton, {108, 148, 148, 160}, t[3], 3, box},
      {wc_checkbox, {88, 15, 176, 24}, t[5], 213, box},
      {wc_checkbox, {88, 30, 176, 39}, t[6], 214, box},
      {wc_checkbox, {88, 45, 176, 54}, t[7], 215, box},
      {wc_checkbox, {9, 15, 74, 24}, t[15], 219, box},
      {wc_checkbox, {9, 26, 74, 35}, t[4], 212, box},
      {wc_checkbox, {9, 37, 74, 46}, t[8], 217, box},
      {wc_checkbox, {9, 48, 74, 57}, t[9], 218, box},
      {wc_text, {9, 62, 74, 71}, t[10], 503, ctl_centeralign},
      {wc_radiobutton, {9, 72, 74, 81}, t[11], 500, ctl_tabstop},
      {wc_radiobutton, {9, 83, 74, 92}, t[12], 501, ctl_tabstop},
      {wc_radiobutton, {9, 94, 74, 103}, t[13], 502, ctl_tabstop},
      {wc_checkbox, {9, 127, 110, 136}, t[14], 228, box},
      {wc_lboxedit, {130, 125, 160, 155}, "", 220, box | ctl_vscroll},
      {wc_lboxedit, {88, 80, 176, 110}, "", 224, box | ctl_vscroll | ctl_sort},
      {wc_groupbox, {83, 3, 181, 62}, t[18], 211, 0},
      {wc_groupbox, {5, 3, 78, 110}, t[19], 216, 0},
      {wc_groupbox, {5, 114, 181, 143}, t[16], 223, 0},
      {wc_groupbox, {83, 66, 181, 110}, t[17], 225, 0},
  };
  win_CreateDynDialog(task, dlg, ctls, dlg_setup_eh, 0);
  return true;
}

// A single id gets its own function; the tables give several ids one function, which receives the
// window name paired with the id.
void setup_install() {
  add_command(1066, setSysPntShape);
  add_command(1068, input_output);
  add_command(1122, setPenColor);
  add_command(1123, setPenStyle);
  add_command(1124, setPatColor);
  add_command(1125, setPatStyle);
  add_command(1126, resetdrawtools);
  add_command(1128, setPntShape);
  // The colours of the windows (1061..) and of their texts (1062..).
  add_commands({{10611, winname::drawing}, {10612, winname::measure}, {10613, winname::help_line}, {10614, winname::toolbar}, {10615, winname::proof},
                {10616, winname::sequence}, {10617, winname::task_figure}, {10618, winname::givens}},
               wincolor);
  add_commands({{10621, winname::drawing}, {10622, winname::help_line}}, textcolor);
  // The pens of the given and the constructed objects, the brush of the system.
  add_command(10631, setPenBasColor);
  add_command(10632, setPenBasStyle);
  add_command(10641, setPenConColor);
  add_command(10642, setPenConStyle);
  add_command(10651, setSysPatColor);
  add_command(10652, setSysPatStyle);
}

}  // namespace shell
