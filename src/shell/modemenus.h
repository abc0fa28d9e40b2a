// The menu bars of the four modes, the seven dynamic construction menus of
// the drop-down buttons, and the pop-up menus built the same way.
//
// A menu is the term dyn_menu(Items); an item is txt(Id, Text, Key, Enabled,
// State, SubItems) or separator.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "common/term.h"

namespace shell {

// Menu items.
Term menu_txt(int id, const std::string& text, std::vector<Term> sub = {});
Term menu_separator();
Term dyn_menu(std::vector<Term> items);

// The menu bar of MODE (default: the mode in the settings); nothing for a mode
// other than the four.
std::optional<Term> menubar();
std::optional<Term> menubar(const std::string& mode);

// The base ids of the dynamic menus in the order setMenu builds them.
inline constexpr int kDynMenus[] = {800, 900, 300, 400, 500, 600, 700};
// The longest list a dynamic menu takes: its ids stay inside Base+1 .. Base+99.
inline constexpr std::size_t kMaxMenuEntries = 99;

// Rebuilds all seven dynamic menus from the admitted operations. Beeps when
// one cannot be built; always succeeds.
void setMenu();
// Builds the dynamic menu with base id ID from KEYS and stores its dynmenu
// fact; an empty KEYS only removes the fact.
void setDynmenu(int id, std::vector<std::string> keys);
// The items of a menu built from KEYS with ids from FIRST_ID; records a
// konmenupct fact for each plain entry.
std::vector<Term> getdynmenu(int first_id, const std::vector<std::string>& keys);
// The shown text of the dynamic entry ID.
std::optional<std::string> get_menuitem(int id);
// The text of the P-th item (1-based) of ITEMS, a plain entry.
std::optional<std::string> positem(int p, const std::vector<Term>& items);
// Builds a menu from KEYS with ids from FIRST_ID and pops it up in WIN at (X, Y).
void setPopupMenu(Win win, int x, int y, int first_id, const std::vector<std::string>& keys);
// The note of a task file that cannot be loaded.
void consult_error();

// The entries of a menu term, for walking it: (id, text, sub-items) or a separator (id 0).
struct MenuEntry {
  int id = 0;
  std::string text;
  std::vector<MenuEntry> sub;
  bool separator = false;
};
std::vector<MenuEntry> menu_entries(const Term& menu);

}  // namespace shell
