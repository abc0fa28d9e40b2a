// The toolbar package: bars along the edges of a window with push buttons
// (which post e_menu(Id, 0) to the window), toggle buttons (which send
// e_control(Id) with notify cn_toolbar; their state is read with
// toolbar_GetValue), drop-down buttons (push buttons drawn with an arrow) and
// text fields. A button's text is "tooltip;status": the part before the first
// ';' is its tooltip (none without ';'), the rest (or the whole text) its status
// text, shown in the first context text field of the window's bars while the
// mouse is over the button.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/events.h"

enum : int { tb_pushb = 1, tb_checkb = 2, tb_dropdown = 3, tb_textfield = 4, tb_separatorctl = 5 };
enum : int { tb_top = 1, tb_bottom = 2 };
enum : int { tb_context = 1, tb_static = 2 };

struct TbCtrl {
  int kind = tb_pushb;
  int id = 0;
  int up_face = 0, down_face = 0, grey_face = 0;  // bitmap resource ids
  std::string text;
  int enabled = 1;
  int state = 1;  // 1 released, 0 pressed (toggles stay pressed)
  // text fields
  int text_style = tb_context;
  int width = 100;  // pixels
  int font_style = 0, font_family = 0, font_size = 10;
  int colour = 0;   // text colour
};

TbCtrl tb_ctrl(int id, int kind, int up, int down, int grey, const std::string& text, int enabled = 1, int state = 1);
TbCtrl tb_text(int id, int text_style, int width, int font_style, int font_family, int font_size, int colour,
               const std::string& text);
TbCtrl tb_separator();

// A control's value: ctrl_value(Enabled, State) of a button, text_value(Text) of a text field.
struct TbValue {
  bool is_text = false;
  int enabled = 1;
  int state = 1;
  std::string text;
  friend bool operator==(const TbValue&, const TbValue&) = default;
};
inline TbValue ctrl_value(int enabled, int state) { return TbValue{false, enabled, state, {}}; }
inline TbValue text_value(std::string t) { return TbValue{true, 1, 1, std::move(t)}; }

// Creates a bar on the window (style tb_top or tb_bottom, background colour
// 0x00BBGGRR) and returns its window.
Win toolbar_create(int style, int colour, Win parent, const std::vector<TbCtrl>& ctrls);
// Destroys every bar of the window and lays it out again.
void toolbar_remove(Win parent);
// Lays the window's bars out again for its size.
void toolbar_resize(Win parent);
// Finds the control by id among the window's bars; a missing control is ignored.
void toolbar_SetValue(Win parent, int id, const TbValue& v);
std::optional<TbValue> toolbar_GetValue(Win parent, int id);
// Where button ID lies, in the client coordinates of PARENT; none without it.
std::optional<Rct> toolbar_GetButtonRect(Win parent, int id);
// A button face in memory: WIDTH by HEIGHT pixels 0x00BBGGRR, row by row.
struct TbFace {
  int width = 0, height = 0;
  std::vector<int> pixels;
};
// Where the bitmap faces come from: a function from a resource id to its face
// (an empty face for an id without one). No face goes through a file.
void toolbar_SetFaceSource(std::function<TbFace(int id)> source);

// Test hooks: press a button as the user does; the mouse entering / leaving it;
// its tooltip.
bool test_ToolbarPress(Win parent, int id);
void test_ToolbarHover(Win parent, int id, bool inside);
std::string test_ToolbarTooltip(Win parent, int id);
// The face a button shows released, as pixels 0x00BBGGRR (empty without one).
TbFace test_ToolbarFace(Win parent, int id);
