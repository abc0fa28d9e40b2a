// Test hooks of the windowing layer: drive the real handlers and read what the
// user would see. Used by the test suites (offscreen) and by the scenario check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog.h"

// ---- modal dialogs and boxes -------------------------------------------
// A hook is called with each modal dialog or box once it is shown, inside its
// modal loop; it reads and fills the controls and presses a button. Queued hooks
// answer one dialog each, in order; the standing hook answers the rest. A
// modal dialog that no hook closes is closed as by its close box and reported
// (test_UnansweredDialogs, and the reporter), so a test fails instead of hanging.
using ModalHook = std::function<void(Win dlg)>;
void test_PushModalHook(ModalHook hook);
void test_SetModalHook(ModalHook hook);   // empty function: none
void test_ClearModalHooks();
std::vector<std::string> test_UnansweredDialogs();  // titles, cleared by test_ClearModalHooks
// Installs the reporter and returns the one it replaces.
std::function<void(const std::string&)> test_SetUnansweredReporter(std::function<void(const std::string& title)> reporter);
// The titles of all modal dialogs shown so far (cleared by test_ClearModalHooks).
std::vector<std::string> test_ShownDialogs();

struct TestCtl {
  Win win = 0;
  int id = 0;
  int kind = 0;
  std::string text;
  bool visible = false, enabled = false, checked = false, is_default = false;
};
std::vector<TestCtl> test_Controls(Win dlg);
// The control whose text is text (buttons, static texts); 0 if none.
Win test_FindCtl(Win dlg, const std::string& text);
// The texts of a dialog's static texts, in creation order.
std::vector<std::string> test_Texts(Win dlg);
// The icon a message box shows (mesbox_icon...), -1 for none.
int test_BoxIcon(Win dlg);
// How a dialog's controls are laid out, in pixels of its client area.
struct TestCtlLayout {
  Win win = 0;
  int id = 0, kind = 0;
  Rct rect;                         // the control (a combo box closed)
  Rct text_room;                    // where it shows its text; a list: its entries; a group box: its title
  std::vector<std::string> texts;   // its text, or the entries of a list or combo box
  Rct inside;                       // a group box: the room inside its frame, below its title
  int rows = 0, row_height = 0;     // a list: the rows its height promises, and one row's height
  bool wraps = false;               // a static text that breaks its lines between words
  int line_height = 0;              // of its font
};
std::vector<TestCtlLayout> test_DialogLayout(Win dlg);
// The width of TEXT in the font of the control.
int test_TextWidth(Win ctl, const std::string& text);
// Presses a push button (clicks it, as the user would) or toggles a check box.
void test_Press(Win ctl);
void test_PressId(Win dlg, int id);
void test_PressText(Win dlg, const std::string& text);
// Types a key at the window with the focus inside win (Esc, Enter, F1, letters).
void test_Key(Win w, int key, int mod = 0);
// Types text into the focused edit field of win (or win itself when it is one).
void test_Type(Win w, const std::string& text);
// The close box.
void test_Close(Win w);
// A real mouse press / release / double click / move at a client point.
void test_Mouse(Win w, int type, Pnt p, int mod = 0, int button = mouse_left);
// The screen position of a client point (for driving the real window from outside).
Pnt test_ScreenPos(Win w, Pnt p);
// Double click on a list box entry.
void test_DblClickItem(Win lb, int index);

// ---- common dialogs (file, colour, font, print set-up) ------------------
// While a hook is set, these dialogs ask it instead of showing a window.
struct CommonRequest {
  enum Kind { file_open, file_save, colour, font, print_setup, folder } kind = file_open;
  std::string title;
  std::vector<FileFilter> filters;
  int filter = 0;  // file: the filter selected when the dialog opens
  std::string start_folder, proposed_name;
};
struct CommonAnswer {
  std::string text;    // file, folder: the typed name (relative names are taken in the start folder)
  int filter = 0;      // file: the chosen filter
  int colour = 0;      // colour
  Font font;           // font
};
using CommonHook = std::function<std::optional<CommonAnswer>(const CommonRequest&)>;  // nullopt = cancel
void test_SetCommonDialogHook(CommonHook hook);
// Offscreen and without a hook, a file or folder dialog is reported and
// cancelled; on: the real dialog is shown (a test finds it as the active modal widget).
void test_ShowFileDialogs(bool on);

// ---- what the user sees -------------------------------------------------
struct Image {
  int width = 0, height = 0;
  std::vector<int> pixels;  // 0x00BBGGRR, row by row
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
Image test_GrabImage(Win w);       // the backing image of a drawing window
Image test_GrabWindow(Win w);      // the window with its frame and controls, as shown
int test_Pixel(Win w, int x, int y);  // -1 outside
// On: every drawing call opens a painter of its own on the backing image,
// gives it all of the window's tools and ends it (the reference for the
// shared painter of a run of calls, which is the default).
void test_SetPainterPerCall(bool on);
// How many drawings of stored pixels the shared painter's runs left out since
// the last ask, because later ones set all their pixels again: a shape or
// text drawn again at its place, a text inside the box of a later text.
struct TestLeftOut {
  std::size_t again = 0, in_box = 0;
};
TestLeftOut test_LeftOut();
// The text of a toolbar text field (the help line: 179, the status field 178).
std::string test_ToolbarText(Win parent, int id);

// Every open window (tests detach their handlers before the window outlives them).
std::vector<Win> test_AllWindows();

// ---- tones --------------------------------------------------------------
struct Tone {
  int freq = 0, duration_ms = 0;
  friend bool operator==(const Tone&, const Tone&) = default;
};
std::vector<Tone> test_Tones();
void test_ClearTones();
