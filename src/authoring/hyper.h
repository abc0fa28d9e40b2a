// The compile of a tutorial project: its pages become one RTF file, the help
// project is written from the project's help-window settings, and our help
// compiler runs in the background; its end puts the help file in place.
//
// Pages and the RTF made from them are Windows-1252 bytes, kept as they are.
// Page titles, the page list and the open page (textfile) are keyed by the
// upper-cased path (letters a to z); files are read and made through the
// real paths that helpc's lookups give.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace authoring {

namespace fs = std::filesystem;

// ---- context names and characters -------------------------------------
// The context name of a text: letters and digits kept, the German letters
// written out (ä ae, ß ss, ...), every other byte "_".
std::string subst_komma(std::string_view text);
// The RTF escape of a byte above 0x80; none for 0x80 to 0x90, 0x93 to 0x9F, 0xFE, 0xFF.
std::optional<std::string> rtf_code(unsigned char c);
// Every escape of the table in TEXT by "_", and by its character.
std::string subst_str(std::string_view text);
std::string subst_char(std::string_view text);

// ---- pages ----------------------------------------------------------------
// A page file read whole, every CR dropped; none when it cannot be read.
std::optional<std::string> read_page(const fs::path& file);
struct PageEntry {
  fs::path file;      // the real path
  std::string key;    // the path upper-cased
  std::string topic;  // the first line
};
// The pages (*.TXT with a line end) of FOLDER, sorted by name without regard
// to case. A page that cannot be read is not left out: it throws the error
// that names it and says why, which ends the command that lists the pages (a
// page removed since the folder was listed is passed over). The three
// lookups below list the pages so.
std::vector<PageEntry> find_topic(const fs::path& folder);
std::vector<std::string> find_topics(const fs::path& folder);
std::optional<fs::path> topic_filename(const fs::path& folder, const std::string& topic);
std::optional<std::string> filename_topic(const fs::path& file);

// The page titles of the project and the page list of a compile, from the
// start page's links: what set_topicfiles builds. False without a start page.
bool set_topicfiles(const fs::path& project);
const std::vector<PageEntry>& topic_table();
const std::vector<std::string>& page_list();  // keys, the start page first
void clear_page_tables();

// ---- RTF --------------------------------------------------------------------
// The escaping pass of one line, and the format pass of a body line.
std::string scan_line2(std::string_view line);
std::string subst_fonttype(std::string text);
// The head of a page as its header line: "Kreis\nalpha\n" gives "Kreis;alpha;".
std::string subst_linefeed(std::string_view head);
// Writes the project's RTF file from its pages after the header in @Hlp, with
// the project check while it is on; false when the file cannot be made (after
// message 9501), or after the list of findings.
bool gen_rtf(const fs::path& project, const fs::path& rtf_file);
// The RTF text of one line of a page (line 1 the header line).
std::string translate_line(int no, const std::string& text);

// ---- the project check -----------------------------------------------------
// On while button 201 of the task window's bars is down or missing.
bool check_on();
// The findings recorded so far, in order (emptied at each compile's start and when shown).
std::vector<std::string> findings();

// ---- settings, help project, compiler run -------------------------------
// The settings file beside FILE: its folder, its base name, ".CFG" (an
// existing file of that name in any case).
fs::path get_cfgfile(const fs::path& file);
// The help-window settings from CFG_FILE, or the defaults (title: its base name).
void loadTutCfg(const fs::path& cfg_file);
// The open project's settings, or the defaults with the project's name; false without an open page.
bool set_cfg();
bool save_tutcfg(const fs::path& cfg_file);
// Corrects position and size to the screen and stores the settings.
void assert_helpposition(const std::string& name, const std::string& on_top, const std::string& x,
                         const std::string& y, const std::string& w, const std::string& h);
// The settings dialog; false when cancelled.
bool compsetup();
// Message 1016 and true when the help compiler is missing.
bool no_compiler();
bool write_hpj(const fs::path& rtf_file);
// Where the help file compiled from RTF_FILE goes: beside its folder.
fs::path hlp_target(const fs::path& rtf_file);
bool run_hc(const fs::path& return_folder, const fs::path& rtf_file);
// True while a compile waits for the compiler.
bool compile_running();

// ---- the compile commands ------------------------------------------------
bool compile_hlp();
bool compile_rtf(const std::string& rtf_file);
bool comp_setup();


}  // namespace authoring
