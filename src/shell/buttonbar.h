// The button bar at the top of the task window and the help line at its
// bottom.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"

namespace shell {

// One control of the button bar: a button, or a separator (id 0).
struct TbButton {
  int id = 0;
  bool toggle = false;    // checkb: stays down until pressed again
  int up = 0, down = 0;   // bitmap ids of the released and pressed faces
  int grey = 135;         // bitmap id of the greyed face
  std::string text;       // "tooltip;status text", or the status text alone
  bool separator() const { return id == 0; }
};

// The ids of the construction drop-down buttons and their menus.
inline constexpr int kDropDownButtons[] = {185, 186, 187, 188, 189, 160, 161};
int dropdown_menu_of(int button);  // 0 for another button

// The texts of the load and save buttons in the current mode.
std::vector<std::string> translmp();
// The full list: a separator, then the 25 buttons.
std::vector<TbButton> full_toolbar();
// The mode's selection from FULL; nothing for another length or mode.
std::optional<std::vector<TbButton>> gettbmenu(const std::vector<TbButton>& full);
// The controls of the current mode's button bar.
std::optional<std::vector<TbButton>> toolbarMenu();

// Builds the button bar of the current mode on WIN and registers it as
// "toolbar"; false, building nothing, for an unknown mode or without the
// bar's colour setting.
bool tb_project_toolbar_Create(Win win);
// Builds the help line (status field 178, text field 179) on WIN.
bool tb_help_line_Create(Win win);
// Sets the construction drop-down buttons to the constrmenu setting (after a
// rebuild of the bar).
void apply_constrmenu_buttons(Win win);

}  // namespace shell
