// The question dialog, the choice list and the string list.
//
// Dialogs are built from control descriptions in dialog units; a modal dialog
// hands its outcome back through a private fact of its module. The cancel
// answers are "esc" (question) and ["esc"] (choice list).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Options of the answer field of the question dialog.
enum class EditStyle {
  single_line,  // scrolls horizontally; Enter presses OK
  multi_line,   // several lines, vertical scroll bar, Enter starts a new line
};

// The modal question dialog owned by the task window, at (X, Y) with size
// (W, H) in dialog units: the prompt, an answer field holding DEFAULT
// (selected), and the buttons OK, cancel and help (hidden for help number 0).
// Gives the typed text after OK or Enter, "esc" after cancel, Esc or the close
// box; fails after the help button, once the help has been opened.
std::optional<std::string> get_string(std::string_view title, int x, int y, int w, int h, int help_nr,
                                      EditStyle style, std::string_view prompt, std::string_view default_text);

// The modal choice list. TRANSLATE 1 shows the entries translated and gives
// the keys back; SINGLE 1 one entry, 0 several; SORTED 1 sorted. PRESELECTION
// is the entry selected at the start (unsorted single lists only). Gives the
// chosen entries in list order, ["esc"] on cancel; fails for a flag other than
// 0 and 1 or a preselection that is no entry of an unsorted list.
std::optional<std::vector<std::string>> wahlbox(int translate, int single, int sorted, int x, int y, int w,
                                                std::string_view title, std::string_view preselection,
                                                const std::vector<std::string>& entries);
// The modeless string list titled with the translation of TITLE_KEY; returns
// at once. Its print button prints the latest list; OK closes it, and for the
// title key "consequences" starts the prover.
void dialog_stringlist(int x, int y, int w, int h, std::string_view title_key, const std::vector<std::string>& strings);
// Prints the strings one a line, page after page; fails when the print setup
// is cancelled.
bool print_list(const std::vector<std::string>& strings);
// Shows the strings for reading in a choice list; fails only without a task window.
bool printStrlist(std::string_view title, const std::vector<std::string>& list);
