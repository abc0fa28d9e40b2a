// The tutorial editor: a page of a tutorial project in the hypertext editor
// beside the mode's windows, its menu, its toolbar, its events and closing;
// the pages of a project (open, save, delete, go to the start page, back);
// new projects and opening one (1077, 1076); links, formats and bitmaps.
//
// The open page is the fact textfile, its path in capitals; files are reached
// through the real paths found without regard to case. Pages are
// Windows-1252 bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "platform/events.h"

namespace authoring {

namespace fs = std::filesystem;

// ---- window places ---------------------------------------------------------
// The editor's rectangle, the places of the mode's windows beside it and
// after it closed, from the task window's client rectangle. Each keeps a
// least size, so that a tiny task window gives no inverted rectangle.
Rct get_edrct(Rct client);
Rct beside_editor_rect(Rct client, bool full_mode);
Rct after_editor_rect(Rct client);
void movewin2(const std::string& name, Rct rect);
bool moveWin();
void reset_win();

// ---- pages -----------------------------------------------------------------
std::optional<std::string> textfile();
std::optional<std::string> lastfile();
bool tutfile_open(const std::string& file);
// Asks whether to save the open page when it differs from its file and saves
// it on "yes"; false when that save failed, after the note UNSAVED_NOTE
// (a lexicon key) said so, and when the question was left without an answer
// (its close box, Esc): the page stays as it is in the editor.
bool checktut(const std::string& unsaved_note = "page_not_saved");
bool file_save();
bool openpage();
bool delpage();
bool rempages(const fs::path& folder, const std::vector<std::string>& topics);
bool startpage();
bool back();
bool open_hlp();
bool set_title();

// ---- projects --------------------------------------------------------------
// A plain folder name of 1 to 8 characters (question 1002).
bool good_project_name(const std::string& name);
// A page's file name (question 1003): no "/", "\" or control character.
bool good_page_name(const std::string& name);
bool project_new();
bool project_open();

// ---- the editor window -----------------------------------------------------
Term editmenu();
bool tut_win_eh(Win w, const Event& e);
bool toolbar_tutorials(Win task);
void initmenu(Win w, int state);
bool callhelp(const std::string& key);
bool helped();
// Closes the editor, offering to save a changed page first. False when the
// author chose to save and the page could not be written: the editor then
// stays open with the page as it is, and nothing else changes.
bool quit_tutor();
// The pop-up menu's ids (its ten editing commands): first and last.
// True, and cleared, when the editor's next focus loss is to swap nothing (a
// page replaced the editor).
bool take_stop_change_toolbar();
inline constexpr int kPopupFirst = 8100, kPopupLast = 8109;

// ---- links, formats, bitmaps -------------------------------------------------
bool link();
bool link_extern();
bool display_link(const std::string& hidden);
bool test_topic(const std::vector<std::string>& topics, const std::string& target);
bool on_topics(const fs::path& folder, const std::string& target, const std::vector<std::string>& topics);
// The link target dialog: the confirmed text and the kind (1 jump, 2 pop-up);
// none when cancelled or closed.
struct LinkTarget {
  std::string text;
  int kind = 1;
};
std::optional<LinkTarget> listedit(Win owner, const std::string& text, const std::vector<std::string>& topics);
std::string link_field(int kind, const std::string& text, const std::string& name, const std::string& help = {});
bool form(const std::string& open, const std::string& close);
bool bitmap();
bool copy_bitmap(const fs::path& res, const fs::path& source_folder, const std::string& name);

// The Windows-1252 bytes of a UTF-8 text, "?" for a character without one.
std::string utf8_to_cp1252(const std::string& utf8);

// Registers 1076, 1077 and the hooks of the shell.
void tutor_install();

}  // namespace authoring
