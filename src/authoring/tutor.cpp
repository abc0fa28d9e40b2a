// The tutorial editor's window places, its pages and projects.
#include "authoring/tutor.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "authoring/edithlp.h"
#include "authoring/hyper.h"
#include "common/facts.h"
#include "helpc/names.h"
#include "kernel/dialogs.h"
#include "kernel/message.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/dialog.h"
#include "platform/helpwin.h"
#include "platform/hyperedit.h"
#include "platform/window.h"
#include "shell/commands.h"
#include "shell/folders.h"
#include "shell/setup.h"
#include "shell/shellhooks.h"
#include "shell/text.h"
#include "shell/ui.h"
#include "authoring/tables.h"

namespace authoring {

namespace {

std::optional<std::string> g_lastfile;
bool g_stop_change_toolbar = false;

bool full_mode() { return shell::mode().value_or(modename::full) == modename::full; }

void note(const std::string& key) { shell::ui::note("", shell::transl(key)); }

// A rectangle of at least 40 by 40 from its left top corner.
Rct least(Rct r) {
  r.right = std::max(r.right, r.left + 40);
  r.bottom = std::max(r.bottom, r.top + 40);
  return r;
}

fs::path real(const std::string& key) { return helpc::resolve_nocase(key); }

fs::path folder_of(const std::string& key) { return fs::path(key).parent_path(); }

void unregister(const std::string& name, Win w) {
  facts().window.w_handle.remove_all([&](const fact::w_handle& h) { return h.name == name && h.win == w; });
}

}  // namespace

// ---- window places ---------------------------------------------------------

Rct get_edrct(Rct c) {
  const int w = c.right - c.left;
  return least({w * 2 / 3, c.top + 24, c.right - 5, c.bottom - 56});
}

Rct beside_editor_rect(Rct c, bool full) {
  const int w = c.right - c.left;
  return least({full ? c.left + 5 : w / 4 + 5, c.top + 24, w * 2 / 3 - 8, c.bottom - 56});
}

Rct after_editor_rect(Rct c) {
  const int w = c.right - c.left;
  return least({w / 4 + 3, c.top + 24, c.right - 5, c.bottom - 57});
}

void movewin2(const std::string& name, Rct rect) {
  std::optional<Win> w = w_handle_of(name);
  if (!w) return;
  facts().window.w_rect.remove_all([&](const fact::w_rect& r) { return r.name == name && r.win == *w; });
  facts().window.w_rect.add({name, *w, rect});
  win_SetState(*w, wsf_restore);  // a maximized window takes no rectangle
  win_Move(*w, rect);
}

bool moveWin() {
  std::optional<Win> task = w_handle_of(winname::task);
  if (!task) return false;
  const bool full = full_mode();
  const Rct r = beside_editor_rect(win_GetClientRect(*task), full);
  if (full) {
    movewin2(winname::drawing, r);
  } else {
    for (const char* name : {winname::drawing, winname::proof, winname::sequence}) movewin2(name, r);
  }
  return true;
}

void reset_win() {
  std::optional<Win> task = w_handle_of(winname::task);
  if (!task) return;
  const Rct c = win_GetClientRect(*task);
  if (full_mode()) {
    std::optional<Win> z = w_handle_of(winname::drawing);
    if (w_handle_of(winname::tutorial_editor) || !z) return;
    win_SetState(*z, wsf_max);
    facts().window.w_rect.remove_all([](const fact::w_rect& r) { return r.name == winname::drawing; });
    facts().window.w_rect.add({winname::drawing, *z, c});
    return;
  }
  for (const char* name : {winname::drawing, winname::proof, winname::sequence}) movewin2(name, after_editor_rect(c));
}

// ---- pages -----------------------------------------------------------------

std::optional<std::string> textfile() {
  const auto* f = authoring::textfile_facts().textfile.find([](const auto&) { return true; });
  return f ? std::optional<std::string>(f->file) : std::nullopt;
}

std::optional<std::string> lastfile() { return g_lastfile; }

bool take_stop_change_toolbar() { return std::exchange(g_stop_change_toolbar, false); }

namespace {

void set_lastfile() {
  g_lastfile = textfile();
}

// Destroys the editor window W after its registration went: its focus loss
// comes first, as the window cannot report it once it is gone.
void destroy_editor(Win w) {
  win_SendEvent(w, ev::focus(false));
  win_Destroy(w);
}

Win editor_create(Win task, const std::string& key) {
  std::optional<std::string> text = get_file_data(real(key));
  if (!text) return 0;
  const Rct rect = get_edrct(win_GetClientRect(task));
  Font font;
  font.family = ff_fixed;
  font.face = "Courier New";
  font.size = 9;
  const bool read_only = shell::checkb("tutorial_readonly").value_or(0) == 1;
  Win w = hyper_Create(rect, fs::path(key).filename().string(), task,
                       wsf_titlebar | wsf_close | wsf_maximize | wsf_sizeborder | wsf_clipchildren |
                           wsf_clipsiblings | wsf_topmost,
                       font, read_only, true, *text, tut_win_eh);
  if (!w) return 0;
  // Beside a maximized drawing window it would open maximized too.
  win_SetState(w, wsf_restore);
  win_Move(w, rect);
  shell::ui::menu_set(w, editmenu());
  facts().window.w_handle.remove_all([](const fact::w_handle& h) { return h.name == winname::tutorial_editor; });
  facts().window.w_handle.add({winname::tutorial_editor, w});
  facts().window.w_rect.remove_all([](const fact::w_rect& r) { return r.name == winname::tutorial_editor; });
  facts().window.w_rect.add({winname::tutorial_editor, w, rect});
  return w;
}

}  // namespace

bool set_title() {
  std::optional<std::string> open = textfile();
  std::optional<Win> ed = w_handle_of(winname::tutorial_editor);
  if (!open || !ed) return false;
  std::optional<std::string> topic = filename_topic(real(*open));
  if (!topic) return false;
  win_SetText(*ed, helpc::cp1252_to_utf8(*topic));
  return true;
}

bool tutfile_open(const std::string& file) {
  while (std::optional<Win> old = w_handle_of(winname::tutorial_editor)) {
    unregister(winname::tutorial_editor, *old);
    g_stop_change_toolbar = true;
    destroy_editor(*old);
  }
  const std::string key = helpc::upper_az(file);
  std::optional<Win> task = w_handle_of(winname::task);
  if (!task) return false;
  set_lastfile();
  authoring::textfile_facts().textfile.clear();
  authoring::textfile_facts().textfile.add({key});
  if (!editor_create(*task, key)) return false;
  return set_title();
}

namespace {

bool save_page(const std::string& unsaved_note) {
  std::optional<std::string> open = textfile();
  std::optional<Win> ed = w_handle_of(winname::tutorial_editor);
  if (!open || !ed) return false;
  if (!write_text_file(real(*open), hyper_GetText(*ed))) {
    note(unsaved_note);
    return false;
  }
  return true;
}

}  // namespace

bool checktut(const std::string& unsaved_note) {
  std::optional<Win> ed = w_handle_of(winname::tutorial_editor);
  if (!ed || shell::checkb("tutorial_readonly").value_or(0) != 0) return true;
  std::optional<std::string> open = textfile();
  if (!open) return true;
  // A page whose file has gone, or no longer reads, cannot be shown to be
  // unchanged: it is offered for saving, which writes its file anew.
  std::optional<std::string> old = read_page(real(*open));
  if (old && *old == hyper_GetText(*ed)) return true;
  // Left without an answer, the question keeps the page and its editor, and
  // the command that asked stops, as after a save that failed.
  std::optional<int> answer = auswahl_or_leave(1062, fs::path(*open).filename().string(), {}, {"yes", "no", ""});
  taskwin_update();
  if (!answer) return false;
  if (*answer == 0) return save_page(unsaved_note);
  return true;
}

bool file_save() { return save_page("page_not_saved"); }

namespace {

std::optional<std::string> choose_topic(const std::string& title_key, int single) {
  std::optional<std::string> open = textfile();
  if (!open) return std::nullopt;
  std::vector<std::string> topics;
  for (const std::string& t : find_topics(real(*open).parent_path())) topics.push_back(helpc::cp1252_to_utf8(t));
  std::optional<std::vector<std::string>> chosen =
      wahlbox(0, single, 1, 100, 100, 200, shell::transl(title_key), "", topics);
  if (!chosen || chosen->size() != 1) return std::nullopt;
  return chosen->front();
}

// The page bytes of a topic shown in a list.
std::string from_shown(const std::string& utf8) {
  for (const auto& t : find_topics(real(*textfile()).parent_path()))
    if (helpc::cp1252_to_utf8(t) == utf8) return t;
  return utf8;
}

}  // namespace

bool openpage() {
  std::optional<std::string> entry = choose_topic("openpage", 1);
  if (!entry) return false;
  std::optional<fs::path> file = topic_filename(real(*textfile()).parent_path(), from_shown(*entry));
  if (!file) return false;
  if (!checktut()) return false;
  return tutfile_open(file->string());
}

bool delpage() {
  std::optional<std::string> open = textfile();
  if (!open) return false;
  const fs::path folder = real(*open).parent_path();
  std::vector<std::string> topics;
  for (const std::string& t : find_topics(folder)) topics.push_back(helpc::cp1252_to_utf8(t));
  std::optional<std::vector<std::string>> chosen =
      wahlbox(0, 0, 1, 100, 100, 200, shell::transl("delpage"), "", topics);
  if (!chosen) return false;
  std::vector<std::string> bytes;
  for (const std::string& c : *chosen) bytes.push_back(from_shown(c));
  return rempages(folder, bytes);
}

bool rempages(const fs::path& folder, const std::vector<std::string>& topics) {
  for (const std::string& topic : topics) {
    std::optional<fs::path> file = topic_filename(folder, topic);
    if (!file) continue;
    const Term shown = so::n(helpc::cp1252_to_utf8(topic));
    if (helpc::upper_az(file->filename().string()) == "@START.TXT") {
      nachricht(9102, 0, "hint", {shown});
      continue;
    }
    std::optional<int> answer = auswahl(1010, "", {shown}, {"yes", "no", ""});
    if (!answer || *answer != 0) continue;
    if (!startpage()) return false;
    // A page that is gone already is passed over; one that cannot be removed
    // ends the command with the reason, the page and those after it kept.
    std::error_code ec;
    if (!fs::remove(*file, ec) && ec) {
      const std::string path = helpc::cp1252_to_utf8(file->string());
      throw std::runtime_error(message_text("n", 9105, {shown, so::n(path)}).value_or(path));
    }
  }
  return true;
}

bool startpage() {
  std::optional<std::string> open = textfile();
  if (!open) return true;
  const std::string start = (folder_of(*open) / "@START.TXT").string();
  if (start == *open) return true;
  if (!file_save()) return false;
  return tutfile_open(start);
}

bool back() {
  std::optional<std::string> open = textfile();
  if (!g_lastfile || !open || *g_lastfile == *open) {
    shortbeep();
    return true;
  }
  if (!file_save()) return false;
  return tutfile_open(*g_lastfile);
}

bool open_hlp() {
  std::optional<std::string> open = textfile();
  if (!open) return false;
  const fs::path page = real(*open);
  if (helpc::upper_az(page.parent_path().filename().string()) != "TEXT") return false;
  const fs::path project = page.parent_path().parent_path();
  vpi_ShowHelp(helpc::place_nocase(project.parent_path(), project.filename().string() + ".HLP").string());
  return true;
}

// ---- projects --------------------------------------------------------------

namespace {

// The characters of a UTF-8 text; none for a text that is no UTF-8.
std::optional<std::size_t> characters(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (!len || i + len > s.size()) return std::nullopt;
    i += len;
  }
  return n;
}

bool has_control(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// Asks question NR until ACCEPT takes the answer; "esc" when the question is
// cancelled or cannot be shown.
std::string ask_until(int nr, const std::string& initial, const std::function<bool(const std::string&)>& accept) {
  for (;;) {
    std::optional<std::string> answer = anfrage(nr, "", 0, {}, initial);
    if (!answer) return "esc";
    if (accept(*answer)) return *answer;
  }
}

std::string title_of_project(const std::string& name) { return "RED-Izever - " + name; }

Term shown_path(const fs::path& file) { return so::n(helpc::cp1252_to_utf8(file.string())); }

// True when the start page FILE of a project can be opened in the editor;
// otherwise it says why. Asked before the open page is given up. Its folder is
// listed as the editor's title will list it: a page there that cannot be read
// throws the error that names it.
bool start_page_opens(const fs::path& file) {
  if (filename_topic(file)) return true;
  nachricht(9103, 0, "errormess", {shown_path(file)});
  return false;
}

// The page of the editor before a project's start page replaces it, given
// back when the start page does not open after all.
class PageBefore {
 public:
  // Says that FAILED did not open, reopens the page before (or closes the
  // editor, when none was open) and gives false.
  bool give_back(const fs::path& failed) const {
    nachricht(9107, 0, "errormess", {shown_path(failed)});
    if (!page_ || !tutfile_open(*page_)) {
      quit_tutor();
      authoring::textfile_facts().clear();
    }
    g_lastfile = last_;
    return false;
  }

 private:
  std::optional<std::string> page_ = textfile();
  std::optional<std::string> last_ = g_lastfile;
};

void set_task_title(const std::string& text) {
  if (std::optional<Win> task = w_handle_of(winname::task)) win_SetText(*task, text);
}

}  // namespace

// The bytes of a page for a text typed as UTF-8: each character its
// Windows-1252 byte, "?" where there is none.
std::string utf8_to_cp1252(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + len > utf8.size()) len = 1;
    char32_t cp = len == 1 ? c : (c & (0xFF >> (len + 1)));
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += len;
    char byte = '?';
    for (int b = 0; b < 256; ++b)
      if (helpc::cp1252_char(static_cast<unsigned char>(b)) == cp) {
        byte = static_cast<char>(b);
        break;
      }
    out.push_back(byte);
  }
  return out;
}

bool good_project_name(const std::string& name) {
  std::optional<std::size_t> n = characters(name);
  if (!n || *n < 1 || *n > 8) return false;
  return helpc::is_bare_name(name) && name.find(':') == std::string::npos && !has_control(name);
}

bool good_page_name(const std::string& name) {
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos && !has_control(name);
}

bool project_new() {
  std::optional<fs::path> projects = get_tutpath();
  if (!projects) return false;
  std::optional<std::string> title = anfrage(1001, "", 0, {}, "");
  if (!title || *title == "esc") return false;
  const std::string name = ask_until(1002, *title, [&](const std::string& a) {
    if (a == "esc") return true;
    if (!good_project_name(a)) return false;
    // Found as the project will be opened: without regard to case.
    if (helpc::find_nocase(*projects, a).empty()) return true;
    std::optional<int> answer = auswahl(1008, "", {so::n(a)}, {"yes", "no", ""});
    return answer && *answer == 0;
  });
  if (name == "esc") return false;
  // The new start page replaces the open page: a change to it is offered for
  // saving before anything is made, and a save that fails makes nothing.
  if (!checktut()) return false;
  if (!make_dir(name, *projects)) return false;
  const fs::path project = *projects / name;
  if (!shell::make_current(project.string())) return false;
  std::error_code ec;
  if (!fs::create_directory(project / "Text", ec)) {
    note("text_not_made");
    return false;
  }
  if (!fs::create_directory(project / "Res", ec)) {
    note("res_not_made");
    return false;
  }
  const std::string contents = utf8_to_cp1252(shell::transl("contents"));
  const fs::path start = project / "Text" / "@START.TXT";
  if (!write_text_file(start, contents + "\n" + contents + "\n\n"))
    throw std::runtime_error("The start page " + start.string() + " cannot be written.");
  if (!shell::make_current((project / "Text").string())) return false;
  if (!start_page_opens(start)) return false;
  const PageBefore before;
  if (!tutfile_open(start.string())) return before.give_back(start);
  set_task_title(title_of_project(*title));
  moveWin();
  authoring::helpwin_facts().clear();
  authoring::helpwin_facts().helpposition.add({*title, "1", "676", "115", "344", "865"});
  authoring::helpwin_facts().helpcolor.add({"255", "255", "255"});
  save_tutcfg(project / (name + ".CFG"));
  return compile_hlp();
}

bool project_open() {
  std::optional<std::string> file = choose_hlp();
  if (!file) return false;
  taskwin_update();
  const fs::path hlp(*file);
  const fs::path project = helpc::resolve_nocase(hlp.parent_path() / hlp.stem());
  if (!exist_startfile(project)) return false;
  const fs::path start = helpc::resolve_nocase(project / "TEXT" / "@START.TXT");
  if (!start_page_opens(start)) return false;
  if (!checktut()) return false;
  const PageBefore before;
  if (!tutfile_open(start.string())) return before.give_back(start);
  moveWin();
  std::optional<std::string> name = get_projname();
  authoring::helpwin_facts().clear();
  if (!name) return before.give_back(start);
  set_task_title(title_of_project(*name));
  return true;
}

void tutor_install() {
  shell::add_command(1076, project_open);
  shell::add_command(1077, project_new);
  shell::hooks().quit_tutor = quit_tutor;
  shell::hooks().moveWin = [] { return !textfile() || moveWin(); };
  shell::hooks().tutorial_open = [] { return !textfile_facts().textfile.empty(); };
  shell::hooks().tutorial_bar = [](int id) {
    static const int ids[] = {180, 181, 190, 191, 192, 193, 194, 196, 197, 198, 199};
    if (!w_handle_of(winname::tutorial_bar) || std::find(std::begin(ids), std::end(ids), id) == std::end(ids)) return false;
    if (std::optional<Win> ed = w_handle_of(winname::tutorial_editor)) win_SendEvent(*ed, ev::menu(id, 0));
    return true;
  };
}

}  // namespace authoring
