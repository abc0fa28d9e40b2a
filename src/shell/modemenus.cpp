/*
 * Builds menus as terms: the fixed bar of each mode from nested tables, and the construction menus
 * from the keys that the zul_ops hook supplies. Texts are translated while a menu is built, so a
 * changed language shows only once it is built again. setMenu fills the dynamic menus through
 * setDynmenu and getdynmenu, which keep two records: konmenupct pairs keys with command ids, and
 * the session's dynmenu facts hold the finished terms. get_menuitem reads those facts back by id,
 * and menu_entries turns a menu term into plain entries.
 */
#include "shell/modemenus.h"

#include "kernel/winnames.h"
#include "shell/shellhooks.h"
#include "shell/setup.h"
#include "shell/text.h"
#include "shell/ui.h"
#include "shell/tables.h"

namespace shell {

// The argument order is fixed: positem and menu_entries read the text at 1 and the sub-entries at
// 5, and positem takes an entry only with 0, 1, 0 between them.
Term menu_txt(int id, const std::string& text, std::vector<Term> sub) {
  return Term::compound(at::txt, {Term::integer(id), Term::string(text), Term::integer(0), Term::integer(1),
                                  Term::integer(0), Term::list(std::move(sub))});
}
Term menu_separator() { return Term::atom(at::separator); }
Term dyn_menu(std::vector<Term> items) { return Term::compound(at::dyn_menu, {Term::list(std::move(items))}); }

namespace {

// One entry of a menu-bar table: an id with its key and sub-entries, or a separator (id 0).
struct E {
  int id;
  const char* key;
  std::vector<E> sub = {};
};
const E S{0, nullptr};

Term build(const E& e) {
  // Tested before the key is used, because a separator's key is null.
  if (e.id == 0) return menu_separator();
  std::vector<Term> sub;
  for (const E& s : e.sub) sub.push_back(build(s));
  // The about entry reads "Info" in every language.
  std::string text = e.id == 1074 ? std::string("Info") : transl(e.key);
  return menu_txt(e.id, text, std::move(sub));
}

E edit_menu(bool arc) {
  E m{102, "edit", {{1027, "delobj"}, {1021, "hideobj"}, {1022, "delhide"}, S, {1029, "hidename"},
                    {1023, "renameobj"}, S, {1122, "setpencol"}, {1123, "setpenstyle"}, {1124, "setpatcolor"},
                    {1125, "setpatstyle"}, {1128, "setpntshape"}}};
  if (arc) m.sub.push_back({1129, "circular_arc"});
  m.sub.push_back({1126, "resetdrawtools"});
  return m;
}

// The parameters are the ids that differ from bar to bar, such as 1073 and 1071 or 2073 and 2071;
// the other entries have the same ids in every bar.
E help_menu(int helpfile, int tutorial) {
  return {107, "help", {{helpfile, "helpfile"}, {tutorial, "tutorial_open"}, S, {1075, "hlp_open"},
                        {1072, "edithelp_open", {{1076, "project_open"}, {1077, "project_new"}}}, S, {1074, "Info"}}};
}

// The entries 10670 to 10675 must match the ids that langedit_install registers, each for one kind
// of text. As in the other bars, the system menu offers the modes other than its own.
std::vector<E> bar_tarvek() {
  return {
      {101, "file", {{1019, "workingdir"}, S, {1012, "open_pict"}, {1013, "savepict"}, {1014, "savepict_as"},
                     {1011, "delpict"}, {1015, "cutpict"}, {1016, "printpict"}, S, {1018, "exitzivexpert"}}},
      edit_menu(false),
      {103, "procedures", {{1032, "defprocedure"}, {1033, "editprocedure"}, {1036, "delprocedure"}, S,
                           {1034, "defmacro"}, {1035, "editmacro"}, {1037, "delmacro"}}},
      {106, "options",
       {{1068, "input_output"},
        {1061, "wincolor", {{10611, winname::drawing}, {10612, winname::measure}, {10615, "prfwin"}, {10616, "lsq_win"},
                            {10617, "planfigur"}, {10618, "relations"}, {10613, winname::help_line}, {10614, winname::toolbar}}},
        {1062, "textcolor", {{10621, winname::drawing}, {10622, winname::help_line}}},
        {1063, "pen1", {{10631, "syspencolor"}, {10632, "syspenstyle"}}},
        {1064, "pen2", {{10641, "syspencolor"}, {10642, "syspenstyle"}}},
        {1065, "sysbrush", {{10651, "syspatcolor"}, {10652, "syspatstyle"}}},
        {1066, "syspntshape"},
        {1067, "editmess", {{10670, "edmenu"}, {10671, "edlexicon"}, {10672, "edmessage"}, {10673, "editstatement"},
                            {10674, "edconrule"}, {10675, "edprfrule"}}},
        {1070, "edit_hlp", {{1078, "open_rtf"}, {1079, "compile_rtf"}}},
        {1060, "savesetup"},
        {1069, "resetsetup"}}},
      help_menu(1073, 1071),
      {108, "system", {{1082, modename::expert}, {1084, modename::construction_tutor}, {1085, modename::proof_tutor}}},
  };
}

std::vector<E> bar_zivexpert() {
  return {
      {201, "file", {{1019, "workingdir"}, S, {2012, "loadtask"}, {2013, "savetask"}, {2014, "savetask_as"}, S,
                     {1012, "open_pict"}, {1013, "savepict"}, {1014, "savepict_as"}, {1015, "cutpict"}, S,
                     {1018, "exitzivexpert"}}},
      edit_menu(true),
      {203, "rules", {{2031, "demo_prfrules"}, {2032, "del_prfrules"}, {2033, "reset_prfrules"}, S,
                      {2036, "demo_konrules"}, {2037, "del_konrules"}, {2038, "reset_konrules"}}},
      {204, "expert", {{2045, "deduce_all"}, {2044, "prf_demo"}, {2042, "constr_demo"}, {2043, "correctness"}}},
      {205, "display_proof", {{2051, "proof_box"}, {2052, "del_proof"}, {2055, "print_proof"}}},
      {206, "lsq", {{2016, "loadlsq"}, {2062, "actualize_lsq"}, {2061, "def_lsq"}}},
      help_menu(2073, 2071),
      {108, "system", {{1081, modename::full}, {1084, modename::construction_tutor}, {1085, modename::proof_tutor}}},
  };
}

std::vector<E> tutor_file_student() {
  return {{301, "file", {{1019, "workingdir"}, {2016, "loadlsq"}, {1015, "cutpict"}, {1018, "exitzivexpert"}}},
          {302, "student", {{2021, "demostud"}, {2023, "printstud"}}}};
}

std::vector<E> bar_zivcon() {
  auto bar = tutor_file_student();
  bar.push_back(help_menu(3073, 3071));
  bar.push_back({304, "system", {{1081, modename::full}, {1082, modename::expert}, {1085, modename::proof_tutor}}});
  return bar;
}

std::vector<E> bar_zivproof() {
  auto bar = tutor_file_student();
  bar.push_back({205, "proof", {{2051, "proof_box"}, {2052, "del_proof"}, {2055, "print_proof"}}});
  bar.push_back(help_menu(4073, 4071));
  bar.push_back({402, "system", {{1081, modename::full}, {1082, modename::expert}, {1084, modename::construction_tutor}}});
  return bar;
}

}  // namespace

std::optional<Term> menubar(const std::string& m) {
  std::vector<E> bar;
  if (m == modename::full) bar = bar_tarvek();
  else if (m == modename::expert) bar = bar_zivexpert();
  else if (m == modename::construction_tutor) bar = bar_zivcon();
  else if (m == modename::proof_tutor) bar = bar_zivproof();
  else return std::nullopt;
  std::vector<Term> items;
  for (const E& e : bar) items.push_back(build(e));
  return dyn_menu(std::move(items));
}

std::optional<Term> menubar() {
  auto m = mode();
  if (!m) return std::nullopt;
  return menubar(*m);
}

// ---- dynamic menus ----

std::vector<Term> getdynmenu(int first_id, const std::vector<std::string>& keys) {
  std::vector<Term> items;
  int id = first_id;
  for (const std::string& k : keys) {
    if (k == "separator") {
      items.push_back(menu_separator());
    } else {
      // Popup menus come through here too, so their pairs stay in the table until setMenu clears
      // it.
      shell::conmenu_facts().konmenupct.add({k, id});
      items.push_back(menu_txt(id, transl(k)));
    }
    // A separator uses up an id as well, so that an entry's id tells its place: from 101 the keys
    // "a", "separator", "b" give 101 for the first and 103 for the last. get_menuitem counts on
    // this.
    ++id;
  }
  return items;
}

void setDynmenu(int id, std::vector<std::string> keys) {
  auto& dm = facts().session.dynmenu;
  // A menu holds at most 99 entries, so that its ids stay in its own range.
  if (keys.size() > kMaxMenuEntries) keys.resize(kMaxMenuEntries);
  // No keys means no menu: the fact goes, and get_menuitem then finds nothing for these ids.
  if (keys.empty()) {
    dm.remove_all([&](const fact::dynmenu& f) { return f.id == id; });
    return;
  }
  std::vector<std::string> texts;
  for (const auto& k : keys) texts.push_back(transl(k));
  auto items = getdynmenu(id + 1, keys);
  dm.remove_all([&](const fact::dynmenu& f) { return f.id == id; });
  dm.add({id, texts, dyn_menu(std::move(items))});
}

void setMenu() {
  // Cleared first because the loop below numbers the entries anew; pairs of the former menus would
  // otherwise remain beside the new ones.
  shell::conmenu_facts().konmenupct.clear();
  // Without the construction input there is nothing to offer.
  if (!hooks().zul_ops) return;
  for (int id : kDynMenus) {
    auto keys = hooks().zul_ops(id);
    // A missing list ends the whole run: menus set before it keep their new entries, later ones
    // stay as they were. An empty list only removes its own menu, and the loop goes on.
    if (!keys) {
      ui::beep(400, 1000);
      return;
    }
    setDynmenu(id, *keys);
  }
}

std::optional<std::string> positem(int p, const std::vector<Term>& items) {
  // Places count from 1, so the 0 that get_menuitem passes for an id like 200 gives nothing. Nor
  // does a separator or an entry with sub-entries give a text.
  if (p < 1 || static_cast<std::size_t>(p) > items.size()) return std::nullopt;
  const Term& t = items[p - 1];
  if (!t.is(at::txt, 6)) return std::nullopt;
  if (t[2].as_int() != 0 || t[3].as_int() != 1 || t[4].as_int() != 0 || !t[5].items().empty()) return std::nullopt;
  return t[1].as_string();
}

std::optional<std::string> get_menuitem(int id) {
  if (id < 100 || id >= 1000) return std::nullopt;
  // Id 203 gives place 3 in menu 200. The result is the text as translated when the menu was
  // built, not its key.
  int p = id % 100;
  int base = id - p;
  const auto* f = facts().session.dynmenu.find([&](const fact::dynmenu& d) { return d.id == base; });
  if (!f || !f->menu.is(at::dyn_menu, 1)) return std::nullopt;
  return positem(p, f->menu[0].items());
}

void setPopupMenu(Win win, int x, int y, int first_id, const std::vector<std::string>& keys) {
  // Here the first entry gets first_id itself, where setDynmenu starts one above its id. Nothing
  // is stored in the dynmenu facts, so get_menuitem does not see a popup.
  ui::menu_popup(win, dyn_menu(getdynmenu(first_id, keys)), x, y);
}

void consult_error() { ui::note("", transl("file_not_loaded")); }

std::vector<MenuEntry> menu_entries(const Term& menu) {
  std::vector<MenuEntry> out;
  const Term* list = &menu;
  // A whole menu comes wrapped in dyn_menu, while the recursion below passes a bare list of
  // sub-entries; both are read. Anything else gives no entries.
  if (menu.is(at::dyn_menu, 1)) list = &menu[0];
  if (!list->is_list()) return out;
  for (const Term& t : list->items()) {
    MenuEntry e;
    if (t.is(at::txt, 6)) {
      e.id = static_cast<int>(t[0].as_int());
      e.text = t[1].as_string();
      e.sub = menu_entries(t[5]);
    } else {
      e.separator = true;
    }
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace shell
