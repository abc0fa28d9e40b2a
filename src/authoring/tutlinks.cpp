// Links between pages and into other help files, new pages made from the
// start page, following a link, character formats and bitmaps.
#include <system_error>

#include "authoring/edithlp.h"
#include "authoring/hyper.h"
#include "authoring/tutor.h"
#include "common/factio.h"
#include "helpc/names.h"
#include "kernel/message.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/dialog.h"
#include "platform/helpwin.h"
#include "platform/hyperedit.h"
#include "shell/text.h"
#include "shell/ui.h"

namespace authoring {

namespace {

constexpr char kOpen = 0x0B, kSep = 0x0E, kClose = 0x0F;

// Needs an open page, as the optional is dereferenced unchecked: link() makes sure through
// selected_text(), disp() tests textfile() itself.
fs::path page_folder() { return helpc::resolve_nocase(*textfile()).parent_path(); }

// The file name is compared in upper case, so any spelling of the start page counts; with no page
// open the result is false.
bool on_start_page() {
  std::optional<std::string> open = textfile();
  return open && helpc::upper_az(fs::path(*open).filename().string()) == "@START.TXT";
}

Term shown(const std::string& bytes) { return so::n(helpc::cp1252_to_utf8(bytes)); }

// TEXT with the bytes from START up to END - 1 (positions from 1) replaced
// by FIELD; the caret then stands at START.
void editpastestr(Win w, int start, int end, const std::string& field) {
  std::string text = hyper_GetText(w);
  // Editor positions count from 1 and the end is exclusive, while string offsets count from 0. In
  // "abcdef", start 3 and end 5 give offsets 2 and 4, so "cd" is replaced. Clamping keeps both
  // offsets inside the text and the second never below the first.
  const auto from = static_cast<std::size_t>(std::clamp(start - 1, 0, static_cast<int>(text.size())));
  const auto to = static_cast<std::size_t>(std::clamp(end - 1, static_cast<int>(from), static_cast<int>(text.size())));
  text.replace(from, to - from, field);
  hyper_SetText(w, text);
  hyper_SetPos(w, start);
}

// The selection as page bytes, with the editor's own positions: "cd" in "abcdef" has start 3 and
// end 5. The positions hold only as long as the editor's text is unchanged.
struct Selected {
  std::string text;
  int start = 0, end = 0;
};

std::optional<Selected> selected_text() {
  std::optional<Win> ed = w_handle_of(winname::tutorial_editor);
  if (!textfile() || !ed) return std::nullopt;
  const EditSel s = hyper_GetSelection(*ed);
  if (s.from == s.to) return std::nullopt;
  const std::string text = hyper_GetText(*ed);
  return Selected{text.substr(static_cast<std::size_t>(s.from - 1), static_cast<std::size_t>(s.to - s.from)), s.from,
                  s.to};
}

// Unlike selected_text(), this does not ask for an open page. link() and form() use it to answer
// an empty selection with a beep instead of a failure.
bool has_selection() {
  std::optional<Win> ed = w_handle_of(winname::tutorial_editor);
  if (!ed) return false;
  const EditSel s = hyper_GetSelection(*ed);
  return s.from != s.to;
}

}  // namespace

std::string link_field(int kind, const std::string& text, const std::string& name, const std::string& help) {
  const std::string shown_part = kind == 2 ? "FN: " + text : text;
  std::string hidden;
  if (help.empty()) hidden = kind == 1 ? "{\\v " + name + "> main}" : "{\\v " + name + " FN}";
  else hidden = kind == 1 ? "{\\v " + name + "> main @ " + help + "}" : "{\\v " + name + " @ " + help + " FN}";
  return std::string(1, kOpen) + shown_part + kSep + hidden + kClose;
}

// The dialog is modal and its handler writes into the local answer by reference. Only OK with a
// radio button checked fills it; otherwise the caller gets nullopt.
std::optional<LinkTarget> listedit(Win owner, const std::string& text, const std::vector<std::string>& topics) {
  std::optional<LinkTarget> answer;
  const unsigned tab = ctl_group | ctl_tabstop;
  // The handler finds the controls by these numbers: 316 is the editable list, 317 jump, 318 popup
  // and 1 the OK button.
  const std::vector<CtlDef> ctls = {
      {wc_pushbutton, {165, 5, 205, 17}, "OK", 1, tab | ctl_default},
      {wc_pushbutton, {165, 20, 205, 32}, shell::transl("cancel"), 2, tab},
      {wc_pushbutton, {165, 35, 205, 47}, shell::transl("help"), 3, tab | ctl_hidden},
      {wc_lboxedit, {5, 6, 160, 70}, "", 316, tab | ctl_sort | ctl_vscroll},
      {wc_radiobutton, {165, 50, 205, 60}, shell::transl("jump"), 317, ctl_tabstop | ctl_checked},
      {wc_radiobutton, {165, 62, 205, 72}, shell::transl("popup"), 318, ctl_tabstop},
  };
  std::vector<std::string> shown_topics;
  for (const std::string& t : topics) shown_topics.push_back(helpc::cp1252_to_utf8(t));
  const std::string initial = helpc::cp1252_to_utf8(text);
  win_CreateDynDialog(
      owner, DlgDef{w_modal, {5, 40, 215, 115}, shell::transl("title")}, ctls,
      [&](Win dlg, const Event& e) {
        if (e.type == e_create) {
          Win field = win_GetCtlHandle(dlg, 316);
          lbox_AddList(field, shown_topics);
          win_SetText(field, initial);
          // Selecting the proposed text lets the first key typed replace it.
          win_SelectText(field, 0, 100);
          win_Check(win_GetCtlHandle(dlg, 317), true);
          return true;
        }
        if (e.type == e_control && e.id == 1) {
          const int kind = win_IsChecked(win_GetCtlHandle(dlg, 317))   ? 1
                           : win_IsChecked(win_GetCtlHandle(dlg, 318)) ? 2
                                                                       : 0;
          // The field holds UTF-8, but topics and pages are Windows-1252, so the text is converted
          // back before it is compared or inserted. It has to be read before the dialog is
          // destroyed.
          if (kind) answer = LinkTarget{utf8_to_cp1252(win_GetText(win_GetCtlHandle(dlg, 316))), kind};
          win_Destroy(dlg);
          return true;
        }
        return false;
      });
  return answer;
}

// Links carry the name after subst_komma(), so two different topics that become equal there could
// not be told apart by a link. Such a target is refused with a message, even when a topic with
// exactly its spelling exists too.
bool test_topic(const std::vector<std::string>& topics, const std::string& target) {
  const std::string name = subst_komma(target);
  for (const std::string& t : topics) {
    if (t == target || subst_komma(t) != name) continue;
    nachricht(9120, 0, "error", {shown(target), shown(t)});
    return false;
  }
  return true;
}

// True means that the target has a page, found in the list or written just now. New pages are made
// only from the start page; elsewhere an unknown target ends with a hint.
bool on_topics(const fs::path& folder, const std::string& target, const std::vector<std::string>& topics) {
  if (std::find(topics.begin(), topics.end(), target) != topics.end()) return true;
  if (!on_start_page()) {
    nachricht(9106, 0, "hint", {shown(target)});
    return false;
  }
  for (;;) {
    std::optional<std::string> answer = anfrage(1003, "", 0, {}, helpc::cp1252_to_utf8(target));
    if (!answer) return false;  // the question cannot be shown
    // A page of that name in any spelling is the page that a link will reach
    // and the editor will open: it is the one asked about and replaced.
    const std::string file_name = utf8_to_cp1252(*answer) + ".TXT";
    const fs::path file = good_page_name(*answer) ? helpc::place_nocase(folder, file_name) : folder / file_name;
    std::error_code ec;
    // The status of the entry itself is asked, so a symbolic link whose target is gone also counts
    // as an existing file.
    if (good_page_name(*answer) && fs::exists(fs::symlink_status(file, ec))) {
      std::optional<int> replace = auswahl(1008, "", {so::n(helpc::cp1252_to_utf8(file.string()))}, {"yes", "no", ""});
      // Anything but "yes" leads back to the question for a file name, so another name can be
      // given.
      if (!replace || *replace != 0) continue;
    }
    if (*answer == "esc") return false;
    // The topic is written on the first two lines, followed by an empty one, the same layout
    // project_new() gives a start page. A bad name stops the condition before anything is written.
    if (!good_page_name(*answer) || !write_text_file(file, target + "\n" + target + "\n\n")) {
      shell::ui::note("", shell::transl("bad_file_name"));
      return false;
    }
    return true;
  }
}

// Without a selection it beeps and still returns true; false stands for a link that was cancelled,
// refused or could not be made.
bool link() {
  if (!has_selection()) {
    shortbeep();
    return true;
  }
  std::optional<Selected> sel = selected_text();
  std::optional<Win> task = w_handle_of(winname::task);
  if (!sel || !task) return false;
  const fs::path folder = page_folder();
  const std::vector<std::string> topics = find_topics(folder);
  std::string target;
  int kind = 1;
  if (on_start_page()) {
    // On the start page the selected text is itself the target and the link stays a jump; no
    // dialog is shown.
    target = sel->text;
    if (!on_topics(folder, target, topics)) return false;
  } else {
    std::optional<LinkTarget> t = listedit(*task, sel->text, topics);
    // The clash test comes first, so that a refused name never gets as far as on_topics().
    if (!t || !test_topic(topics, t->text) || !on_topics(folder, t->text, topics)) return false;
    target = t->text;
    kind = t->kind;
  }
  // The handle is looked up anew because dialogs have run since the selection was read.
  std::optional<Win> ed = w_handle_of(winname::tutorial_editor);
  if (!ed) return false;
  // The name is stored after subst_komma(), the form in which disp() compares it with the topics.
  editpastestr(*ed, sel->start, sel->end, link_field(kind, sel->text, subst_komma(target)));
  return true;
}

bool link_extern() {
  std::optional<std::string> file = dlg_GetFileName(false, shell::transl("sel_filename"),
                                                    {{shell::transl("hlp_file"), "*.HLP"}}, 0, "", "*.hlp");
  if (!file) return false;
  // The help file is shown before the topic is asked for, and also when nothing turns out to be
  // selected.
  vpi_ShowHelp(*file);
  // Only the file name goes into the link, in upper case: a choice of "dir/saw.hlp" is stored as
  // "SAW.HLP".
  const std::string help = helpc::upper_az(fs::path(*file).filename().string());
  std::optional<Selected> sel = selected_text();
  std::optional<Win> task = w_handle_of(winname::task);
  if (!sel || !task) return false;
  // The list is empty because no topics are read from the other help file; the selected text is
  // proposed and can be overtyped.
  std::optional<LinkTarget> t = listedit(*task, sel->text, {});
  if (!t || t->text == "esc") return false;
  std::optional<Win> ed = w_handle_of(winname::tutorial_editor);
  if (!ed) return false;
  editpastestr(*ed, sel->start, sel->end, link_field(t->kind, sel->text, subst_komma(t->text), help));
  return true;
}

namespace {

// Opens the first page whose topic, after subst_komma(), equals the target; false when there is
// none.
bool disp(const std::string& target) {
  std::optional<std::string> open = textfile();
  if (!open) return false;
  for (const PageEntry& p : find_topic(page_folder())) {
    if (subst_komma(p.topic) != target) continue;
    // Opening a page destroys the current editor, so its text is saved first, and a failed save
    // keeps the page open.
    if (!file_save()) return false;
    return tutfile_open(p.file.string());
  }
  return false;
}

// Gives the text without the first occurrence of the marker, or nullopt when it is absent, so the
// result also tells which kind of link was found.
std::optional<std::string> cut(const std::string& text, const std::string& marker) {
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return std::nullopt;
  return text.substr(0, at) + text.substr(at + marker.size());
}

}  // namespace

// Takes the hidden part of a link as link_field() wrote it. A target in another help file only
// brings up a hint naming that file; a jump or popup within the project opens its page in the
// editor.
bool display_link(const std::string& hidden) {
  const std::size_t at = hidden.find('@');
  if (at != std::string::npos) {
    const std::string after = hidden.substr(at + 1);
    std::string file;
    // The popup ending is tested first, since it also ends with the brace that marks a jump.
    if (after.ends_with(" FN}")) file = after.substr(0, after.size() - 4);
    else if (after.ends_with("}")) file = after.substr(0, after.size() - 1);
    else return false;
    nachricht(9104, 0, "hint", {shown(file)});
    return true;
  }
  if (!hidden.starts_with("{\\v ") || !hidden.ends_with("}")) return false;
  // Five characters go: the four of the prefix and the closing brace. "{\v Saw> main}" leaves
  // "Saw> main", which cut() turns into "Saw". The two tests above guarantee at least five
  // characters, so the length cannot wrap around.
  const std::string text = hidden.substr(4, hidden.size() - 5);
  if (std::optional<std::string> t = cut(text, " FN")) return disp(*t);
  if (std::optional<std::string> t = cut(text, "> main")) return disp(*t);
  return false;
}

// ---- formats and bitmaps -----------------------------------------------------

bool form(const std::string& open, const std::string& close) {
  std::optional<Win> ed = w_handle_of(winname::tutorial_editor);
  if (!ed || !has_selection()) {
    shortbeep();
    return true;
  }
  const EditSel s = hyper_GetSelection(*ed);
  std::string text = hyper_GetText(*ed);
  // The closing part goes in first, as inserting the opening part would shift the end position.
  // With "cd" selected in "abcdef" the offsets are 4 and then 2.
  text.insert(static_cast<std::size_t>(s.to - 1), close);
  text.insert(static_cast<std::size_t>(s.from - 1), open);
  hyper_SetText(*ed, text);
  hyper_SetPos(*ed, s.from);
  return true;
}

bool copy_bitmap(const fs::path& res, const fs::path& source_folder, const std::string& name) {
  std::error_code ec;
  const fs::path from = source_folder / name;
  const fs::path to = helpc::place_nocase(helpc::resolve_nocase(res), name);
  // A bitmap chosen from the project's own folder is already in place, and copying a file onto
  // itself would fail.
  if (fs::exists(to, ec) && fs::equivalent(from, to, ec)) return true;
  if (ec) return false;
  // A write-protected bitmap of that name stays, whoever copies.
  if (factio::write_protected(to)) return false;
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool bitmap() {
  std::optional<Win> ed = w_handle_of(winname::tutorial_editor);
  std::optional<Project> p = get_projpath();
  if (!ed || !p) return false;
  const fs::path res = helpc::resolve_nocase(p->folder / "RES");
  std::optional<std::string> file = dlg_GetFileName(false, shell::transl("sel_bitmap"),
                                                    {{shell::transl("bitmap"), "*.bmp"}}, 0, res.string(), "*.bmp");
  if (!file || file->empty()) return false;
  fs::path chosen(*file);
  // A relative answer is taken from the project's bitmap folder, not from the current directory.
  if (chosen.is_relative()) chosen = res / chosen;
  const std::string name = chosen.filename().string();
  const int pos = hyper_GetPos(*ed);
  std::string text = hyper_GetText(*ed);
  // With the caret at 4 in "abcdef", "SAW.BMP" gives "abc{bmc SAW.BMP}def"; the caret then stays
  // in front of the reference.
  text.insert(static_cast<std::size_t>(std::clamp(pos - 1, 0, static_cast<int>(text.size()))),
              "{bmc " + utf8_to_cp1252(name) + "}");
  hyper_SetText(*ed, text);
  hyper_SetPos(*ed, pos);
  // The page text is already changed here, so the result tells only whether the bitmap is in the
  // project's folder.
  return copy_bitmap(res, chosen.parent_path(), name);
}

}  // namespace authoring
