// Menus: the task window's menu bar from a tree of entries with ids, enabling,
// checking and renaming entries by id, and pop-up menus.
//
// A menu term is dyn_menu([Item, ...]) with the items txt(Id, Text, Key,
// Enabled, State, SubItems) and separator; no_menu is no menu. Choosing an
// entry of the menu bar sends e_menu(Id, 0) to the active document window,
// whose default processing passes it on to the task window; before a menu of
// the bar opens the task window receives e_initmenu.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/term.h"
#include "platform/events.h"

struct MenuItem {
  int id = 0;
  std::string text;
  int key = 0;
  bool enabled = true;
  bool checked = false;
  bool separator = false;
  std::vector<MenuItem> sub;
};

// The items of a dyn_menu term (or of a plain list of items); empty for no_menu.
std::vector<MenuItem> menu_FromTerm(const Term& menu);

void menu_Set(Win w, const Term& menu);
void menu_Set(Win w, const std::vector<MenuItem>& items);
// By id anywhere in the bar, its drop-downs and sub-menus; an unknown id is ignored.
void menu_Enable(Win w, int id, bool on);
void menu_Check(Win w, int id, bool on);
void menu_SetText(Win w, int id, const std::string& text);
// Shows the menu at the point (w's client coordinates) and returns at once;
// the chosen id arrives at w as e_menu(Id, 0).
enum : int { align_left = 0, align_center = 1, align_right = 2 };
void menu_PopUp(Win w, const Term& menu, Pnt at, int align = align_left);
void menu_PopUp(Win w, const std::vector<MenuItem>& items, Pnt at, int align = align_left);

// Test hooks.
struct MenuState {
  bool exists = false, enabled = false, checked = false;
  std::string text;
};
MenuState test_MenuEntry(Win w, int id);
// Opens the top-level menu at position index of the bar as the user does (e_initmenu first).
void test_OpenMenu(Win w, int index);
// Chooses the entry as the user does; false when it does not exist or is greyed.
bool test_ChooseMenu(Win w, int id);
// The open pop-up menu's items (empty when none is open) and choosing one.
std::vector<MenuItem> test_PopupItems();
// The screen position of the open pop-up menu's top left corner.
Pnt test_PopupPos();
bool test_ChoosePopup(int id);
