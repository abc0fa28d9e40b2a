// The drawing-tool and colour commands of the settings menu, the pending
// change they record for the colour, pattern and pen picker, and how a
// confirmed change is applied to the settings or the selected objects.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace shell {

// ---- the pending change ---------------------------------------------------
// What is to change (Target: "wincolor", "textcolor", "sysbrush", "penbas",
// "pencon", "pen", "brush") and which row of the picker chooses it (Kind:
// "color", "patstyle", "penstyle").
struct PendingTask {
  std::string target, kind;
};
// The value being chosen: the command stores the current value, the picker
// replaces the part its row chooses.
struct DrawDates {
  std::string window;
  std::int16_t width = 0;
  int style = 0, pattern = 0, colour = 0;
  friend bool operator==(const DrawDates&, const DrawDates&) = default;
};
std::optional<PendingTask> pending_task();
std::optional<DrawDates> pending_dates();
// Replaces the value being chosen (at most one is held).
void set_pending_dates(const DrawDates& d);
// Removes the task and the value.
void clear_pending();

// ---- applying it ------------------------------------------------------------
// Applies the pending change and clears it; redraws what shows it.
bool runplan();
// Shows a changed window or text colour of the window named WIN.
bool col_execute(const std::string& win);
// Brings the proof-graph window (a proof task loaded) or the drawing window to
// the top, with the drawing window's construction current.
bool bringtotop();

// The colour the object or angle mark NAME is drawn with now.
std::optional<int> getoldcol(const std::string& name);
// The point shape to preselect for the selected points.
std::optional<std::string> getoldshape();
// Lets the user choose a point shape; OLD when the choice is cancelled.
std::string getpntshape(const std::string& old);

// ---- the commands -----------------------------------------------------------
bool wincolor(const std::string& win);
bool textcolor(const std::string& win);
bool setPenBasColor();
bool setPenBasStyle();
bool setPenConColor();
bool setPenConStyle();
bool setSysPatColor();
bool setSysPatStyle();
bool setPenColor();
bool setPenStyle();
bool setPatColor();
bool setPatStyle();
bool setSysPntShape();
bool setPntShape();
bool resetdrawtools();

// Makes the option check box NAME with state VALUE take effect at once
// (quick mode and the construction menus; the others do nothing here).
bool set_Checkb(const std::string& name, int value);

}  // namespace shell
