// The program window ("prog"), which shows the construction program and takes
// typed command lines, and the notebook window ("notebook") with the note of
// the figure; both are text editors inside the drawing window and share the
// editor pop-up menu.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "platform/events.h"

// ---- program text --------------------------------------------------------------
// The display line of one step; none when the object's definition has no text.
std::optional<std::string> eval_kschr(const fact::kschr& step);
// The display lines of the whole program, in table order.
std::vector<std::string> get_program();
// Each line followed by a line feed.
std::string prog_text(const std::vector<std::string>& lines);

// ---- program window ---------------------------------------------------------------
bool program();  // toggle
bool set_prog(int read_only, const std::vector<std::string>& lines);
bool del_prog();
void prog_clear();
void prog_update();
void prog_addLine(const std::string& line);
bool win_prog_eh(Win w, const Event& e);
Win prog_editor_create(Win parent, int read_only, const std::string& title, const std::string& text);
// The text of the drawing's program window while the window is away: another
// drawing context has the focus, or a rule demonstration shows its own
// program. Whoever kept it gives it back.
enum class ProgramKeeper { context, demonstration };
// An open program window of the drawing closes, its text (a half-typed line
// too) kept for KEEPER. A demonstration takes over a text kept for the
// context. True when a text is kept.
bool keep_program_text(ProgramKeeper keeper);
// The program window of the drawing opens again with the text KEEPER kept,
// while the drawing is the drawing context; the program's lines in place of
// it when the program changed since. While another context has the focus,
// the text waits for the drawing's return. False when KEEPER kept nothing or
// the window did not open.
bool give_back_program_text(ProgramKeeper keeper);

// ---- the editor pop-up menu ----------------------------------------------------------
// The ten entries get the ids FIRST_ID to FIRST_ID + 9.
bool set_menu_popup(Win w, int first_id = 100);
bool exe_menu_popup(Win w, int id);

// ---- notebook ---------------------------------------------------------------------
bool notebook();  // toggle
void load_note(Rct rect, int read_only, const std::string& title, const std::string& text);
void destroy_note();
// Takes the notebook's text: the figure's note, or during a rule demonstration
// with editable help texts the rule's explanation, written to the language
// file. A language file that cannot be written ends the command in the error
// box that names it (file_unwritable), the notebook left as it was.
bool save_note();
// Before a rule demonstration's notebook goes: an explanation edited there
// (and editable) is saved as save_note saves it. A language file that cannot
// be written ends in its error box with the notebook and the demonstration
// left as they are; the edit is then kept in memory, so ending again goes.
void save_edited_rule_text();
// The note the notebook keeps set to TEXT: in the expert mode with a task
// loaded the task figure's, parked or not; otherwise the current picture's.
bool store_note(const std::string& text);
// The open notebook's text stored as the note, before the task is saved or
// compared (not a shortened note's, nor a rule's explanation).
void save_task_note();
std::string notebook_getText();
// The note that a save of the loaded construction would write: the open
// notebook's text where the notebook keeps this construction's note (not a
// shortened note, a rule's explanation or a parked task figure's note),
// otherwise the note the construction holds; none for no note.
std::optional<std::string> note_to_save();
bool win_notebook_eh(Win w, const Event& e);
// The notebook over a reset of the mode: hold_notebook closes the open
// notebook without storing its text and keeps the text, place and title (not
// a rule's explanation shown during its demonstration); show_held_notebook
// opens what it kept in the new drawing window PARENT, editable, its text
// reaching a construction only when the user closes or saves it.
void hold_notebook();
void show_held_notebook(Win parent);
// The notebook window showing TEXT. A note longer than kMaxShownNote bytes
// (no real note is) would take minutes to lay out: the window shows its
// beginning and says so, read-only, and its text is never taken back into the
// picture, so the note stays whole.
inline constexpr std::size_t kMaxShownNote = 64 * 1024;
Win editorcreate(Win parent, Rct rect, int read_only, const std::string& title, const std::string& text);
