#include "workspace/editor.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/factio.h"
#include "common/numtext.h"
#include "helpc/names.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/msgboxes.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/window.h"
#include "shell/folders.h"
#include "shell/langfile.h"
#include "shell/modemenus.h"
#include "workspace/files.h"
#include "workspace/drawing.h"
#include "workspace/tables.h"
#include "workspace/wshooks.h"

namespace fs = std::filesystem;

namespace {

std::optional<Win> registered(const char* name) {
  const fact::w_handle* h = facts().window.w_handle.find([&](const fact::w_handle& f) { return f.name == name; });
  if (!h) return std::nullopt;
  return h->win;
}

void unregister(const char* name) {
  facts().window.w_handle.remove_all([&](const fact::w_handle& f) { return f.name == name; });
}

void register_window(const char* name, Win w) {
  unregister(name);
  facts().window.w_handle.add({name, w});
}

// Destroys every window registered as NAME, forgetting each before it goes.
void destroy_registered(const char* name) {
  while (auto w = registered(name)) {
    facts().window.w_handle.remove_first([&](const fact::w_handle& f) { return f.name == name; });
    win_Destroy(*w);
  }
}

// Registers the new editor W as NAME, lets it show, puts the caret at the end
// of its text when AT_END and gives it the focus.
void show_editor(const char* name, Win w, bool at_end) {
  register_window(name, w);
  vpi_Sleep(1);
  if (at_end) edit_FileEnd(w);
  win_SetFocus(w);
}

bool whole_number(const std::string& s) {
  std::size_t pos = 0;
  std::int64_t v = 0;
  return !s.empty() && scan_int(s, pos, INT64_MIN, INT64_MAX, v) == 0 && pos == s.size();
}

const Font& editor_font() {
  static const Font f{ff_system, fs_bold, 12, "System"};
  return f;
}

void focus_quietly(Win w) {
  try {
    win_SetFocus(w);
  } catch (...) {
  }
}

}  // namespace

// ---- program text ---------------------------------------------------------------

std::optional<std::string> eval_kschr(const fact::kschr& step) {
  if (step.key == step.line) return step.line;
  if (step.names == std::vector<std::string>{"nil"}) return step.line;
  if (step.names.size() == 1) {
    const std::string& n = step.names[0];
    const fact::obj* o = facts().picture.obj.find([&](const fact::obj& x) { return x.name == n; });
    if (o) {
      std::string def = term_string(o->def);
      if (whole_number(n)) return def;
      return n + " = " + def;
    }
  }
  return step.line;
}

std::vector<std::string> get_program() {
  std::vector<std::string> lines;
  for (const auto& k : facts().picture.kschr.all())
    if (auto l = eval_kschr(k)) lines.push_back(*l);
  return lines;
}

std::string prog_text(const std::vector<std::string>& lines) { return concatReturn(lines); }

// ---- program window ---------------------------------------------------------------

// The program window opens wide enough for its longest line, as far as the
// drawing window allows; never narrower than its usual size.
Win prog_editor_create(Win parent, int read_only, const std::string& title, const std::string& text) {
  Win w = edit_Create(w_child, Rct{0, 48, 153, 183}, title, parent,
                      wsf_titlebar | wsf_sizeborder | wsf_close | wsf_clipchildren | wsf_clipsiblings, editor_font(),
                      read_only != 0, true, text, 1, win_prog_eh);
  if (!w) return w;
  Rct outer = win_GetOuterRect(w);
  const Rct client = win_GetClientRect(w);
  const int frame = (outer.right - outer.left) - (client.right - client.left);
  const int room = win_GetClientRect(parent).right - outer.left;
  const int wanted = std::min(edit_WidthOfLines(w) + frame, room);
  if (wanted > outer.right - outer.left) {
    outer.right = outer.left + wanted;
    win_Move(w, outer);
  }
  return w;
}

bool program() {
  if (registered(winname::program)) {
    destroy_registered(winname::program);
    call_reset_keyinput();
    return true;
  }
  const std::string text = prog_text(get_program());
  auto parent = registered(winname::drawing);
  if (!parent) return false;
  const fact::checkbstate* ro =
      facts().config.checkbstate.find([](const fact::checkbstate& f) { return f.name == "program_readonly"; });
  if (!ro) return false;
  Win w = prog_editor_create(*parent, ro->state, transl(winname::program), text);
  if (!w) return false;
  show_editor(winname::program, w, false);
  return true;
}

namespace {
struct KeptProgram {
  std::string text;                  // the window's text
  std::vector<std::string> program;  // the program's lines when it was kept
  ProgramKeeper keeper;
};
std::optional<KeptProgram> g_kept_program;

bool drawing_is_context() {
  const fact::draw_window* dw = facts().session.draw_window.get();
  return dw && dw->win == winname::drawing;
}
}  // namespace

bool keep_program_text(ProgramKeeper keeper) {
  auto w = registered(winname::program);
  if (w && drawing_is_context()) {
    g_kept_program = KeptProgram{edit_GetText(*w), get_program(), keeper};
    destroy_registered(winname::program);
    call_reset_keyinput();
    return true;
  }
  if (g_kept_program && keeper == ProgramKeeper::demonstration) g_kept_program->keeper = keeper;
  return g_kept_program && g_kept_program->keeper == keeper;
}

bool give_back_program_text(ProgramKeeper keeper) {
  if (!g_kept_program || g_kept_program->keeper != keeper) return false;
  if (!drawing_is_context()) {
    // Another context has the focus: the text waits for the drawing's return.
    g_kept_program->keeper = ProgramKeeper::context;
    return false;
  }
  const KeptProgram kept = std::move(*g_kept_program);
  g_kept_program.reset();
  auto parent = registered(winname::drawing);
  const fact::checkbstate* ro =
      facts().config.checkbstate.find([](const fact::checkbstate& f) { return f.name == "program_readonly"; });
  if (!parent || !ro) return false;
  destroy_registered(winname::program);
  const std::vector<std::string> now = get_program();
  const std::string text = now == kept.program ? kept.text : prog_text(now);
  Win w = prog_editor_create(*parent, ro->state, transl(winname::program), text);
  if (!w) return false;
  show_editor(winname::program, w, true);
  return true;
}

bool set_prog(int read_only, const std::vector<std::string>& lines) {
  destroy_registered(winname::program);
  const std::string text = prog_text(lines);
  auto parent = registered(winname::drawing);
  if (!parent) return false;
  Win w = prog_editor_create(*parent, read_only, transl(winname::program), text);
  if (!w) return false;
  show_editor(winname::program, w, true);
  return true;
}

bool del_prog() {
  destroy_registered(winname::program);
  Win task = ui_window(winname::task);
  if (!task) return false;
  win_Update(task);
  return true;
}

void prog_clear() {
  // The user's clipboard is left alone: the old text is deleted, not cut.
  auto w = registered(winname::program);
  if (!w || edit_GetText(*w).empty()) return;
  edit_SetText(*w, "");
  focus_quietly(*w);
}

void prog_update() {
  auto w = registered(winname::program);
  if (!w) return;
  prog_clear();
  edit_PasteStr(*w, 1, prog_text(get_program()));
  focus_quietly(*w);
}

void prog_addLine(const std::string& line) {
  const fact::draw_window* dw = facts().session.draw_window.get();
  if (!dw || dw->win != winname::drawing) return;
  auto w = registered(winname::program);
  if (!w) return;
  const std::string text = edit_GetText(*w);
  // A typed line that did not run stays in the window without its line end:
  // the new step goes on a line of its own, not onto it.
  const bool open_line = !text.empty() && text.back() != '\n';
  edit_PasteStr(*w, static_cast<int>(text.size()) + 1, (open_line ? "\n" : "") + line + "\n");
}

// ---- the editor pop-up menu ----------------------------------------------------------

namespace {
const std::vector<std::string>& popup_keys() {
  static const std::vector<std::string> keys{"undo", "redo", "cut", "copy", "paste",
                                             "delete", "search", "search_again", "replace", "setfont"};
  return keys;
}
}  // namespace

bool set_menu_popup(Win w, int first_id) {
  shell::setPopupMenu(w, 200, 200, first_id, popup_keys());
  return true;
}

bool exe_menu_popup(Win w, int id) {
  try {
    switch (id) {
      case 100: edit_Undo(w); return true;
      case 101: edit_Redo(w); return true;
      case 102: edit_Cut(w); return true;
      case 103: edit_Copy(w); return true;
      case 104: edit_Paste(w); return true;
      case 105: edit_Delete(w); return true;
      case 106: edit_SearchDlg(w); return true;
      case 107: edit_SearchAgain(w); return true;
      case 108: edit_ReplaceDlg(w); return true;
      case 109: edit_SetFontDlg(w); return true;
      default: return false;
    }
  } catch (const std::exception&) {
    if (id == 100 || id == 101) return false;
    throw;
  }
}

namespace {
// The editor pop-up menu of both editors: opened by a plain right click,
// its commands arriving as menu events 100 to 109.
bool popup_event(Win w, const Event& e) {
  if (e.type == e_mousedown) return e.button == mouse_right && e.mod == mod_none && set_menu_popup(w);
  return e.id >= 100 && e.id <= 109 && exe_menu_popup(w, e.id);
}
}  // namespace

bool win_prog_eh(Win w, const Event& e) {
  switch (e.type) {
    case e_getfocus: edit_CaretShow(w, true); return true;
    case e_losefocus: edit_CaretShow(w, false); return true;
    case e_mousedown:
    case e_menu: return popup_event(w, e);
    case e_char: {
      if (e.key == k_enter && e.mod == mod_none) return call_get_Prog_Text(w);
      if (e.key == k_enter && e.mod == mod_shift) {
        const fact::sys* s = facts().config.sys.get();
        if (s && s->mode == modename::construction_tutor) return true;
        edit_Enter(w);
        return true;
      }
      if (e.key == k_f1 && e.mod == mod_none) {
        const fact::filetype* ft = facts().config.filetype.get();
        if (facts().picture.aufg.get() && ft && ft->ext == ".KON") return call_k_hilfe();
        return runChar(k_f1);
      }
      if (e.key == k_f2 && e.mod == mod_none) return runChar(k_f2);
      return false;
    }
    case e_closerequest:
      win_Destroy(w);
      unregister(winname::program);
      call_reset_keyinput();
      return true;
    case e_destroy: unregister(winname::program); return true;
    default: return false;
  }
}

// ---- notebook ---------------------------------------------------------------------

namespace {
// The notebook that shows only the beginning of a note too long to be laid
// out: its text is never taken back, so the note stays whole.
Win g_shortened_note = 0;
}  // namespace

namespace {
// The drawing context whose note the notebook shows and keeps: in the expert
// mode with a task loaded the task figure's, which the task is saved from and
// its ways out compare, whichever context is current; otherwise the current
// one ("" where there is only one).
std::string note_context() {
  const fact::draw_window* dw = facts().session.draw_window.get();
  const std::string current = dw ? dw->win : std::string();
  const fact::sys* sys = facts().config.sys.get();
  if (!sys || sys->mode != modename::expert || current == winname::task_figure) return current;
  const fact::datei* d = file_facts().datei.get();
  const std::string ext = d ? helpc::upper_az(d->ext) : std::string();
  if (ext != ".KON" && ext != ".BEW") return current;
  const fs::path parked = exchange_file(winname::task_figure);
  std::error_code ec;
  return !parked.empty() && fs::exists(parked, ec) ? std::string(winname::task_figure) : current;
}

bool note_is_parked(const std::string& context) {
  const fact::draw_window* dw = facts().session.draw_window.get();
  return !context.empty() && dw && dw->win != context;
}

// TEXT as the note of a picture: an empty text on a picture without a note
// adds none.
void set_note(PictureFacts& picture, const std::string& text) {
  if (text.empty() && !picture.note.get()) return;
  picture.note.set({text});
}
}  // namespace

std::string notebook_getText() {
  const std::string context = note_context();
  if (note_is_parked(context)) {
    PictureFacts parked;
    if (consult_section(parked, exchange_file(context)).ok()) {
      const fact::note* n = parked.note.get();
      return n ? n->text : std::string();
    }
  }
  const fact::note* n = facts().picture.note.get();
  return n ? n->text : std::string();
}

bool store_note(const std::string& text) {
  const std::string context = note_context();
  if (!note_is_parked(context)) {
    set_note(facts().picture, text);
    return true;
  }
  // The task figure is parked while the drawing window is the context: its
  // note is changed in its exchange file, which the task's save reads back.
  const fs::path file = exchange_file(context);
  PictureFacts parked;
  if (!consult_section(parked, file).ok()) return false;
  set_note(parked, text);
  ExactReals exact;
  return save_section(parked, file).ok();
}

std::optional<std::string> note_to_save() {
  const fact::note* n = facts().picture.note.get();
  std::optional<std::string> held = n ? std::optional<std::string>(n->text) : std::nullopt;
  auto w = registered(winname::notebook);
  if (!w || *w == g_shortened_note || facts().session.drule.get() || note_is_parked(note_context())) return held;
  std::string text = edit_GetText(*w);
  if (text.empty() && !held) return std::nullopt;  // as set_note stores it
  return text;
}

void save_task_note() {
  auto w = registered(winname::notebook);
  if (!w || *w == g_shortened_note || facts().session.drule.get()) return;
  store_note(edit_GetText(*w));
}


Win editorcreate(Win parent, Rct rect, int read_only, const std::string& title, const std::string& text) {
  std::string shown = text;
  const bool shorten = text.size() > kMaxShownNote;
  if (shorten) {
    std::size_t cut = kMaxShownNote;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // a whole character
    shown = text.substr(0, cut) + "\n\n" +
            message_text("n", 1247, {so::n(int_to_text(static_cast<std::int64_t>(text.size())))}).value_or("");
  }
  Win w = edit_CreateWrap(w_child, rect, title, parent,
                          wsf_titlebar | wsf_sizeborder | wsf_close | wsf_clipchildren | wsf_clipsiblings,
                          editor_font(), read_only != 0 || shorten, true, shown, 1, win_notebook_eh);
  g_shortened_note = shorten ? w : 0;
  return w;
}

bool save_note() {
  auto w = registered(winname::notebook);
  if (w && *w == g_shortened_note) return true;
  const fact::drule* dr = facts().session.drule.get();
  if (w && dr &&
      facts().config.checkbstate.any(
          [](const fact::checkbstate& c) { return c.name == "helpfiles_readonly" && c.state == 0; })) {
    auto& rules = facts().language.rule;
    const fact::rule* r = rules.find([&](const fact::rule& f) { return f.b == dr->rule; });
    if (r) {
      fact::rule changed = *r;
      changed.e = edit_GetText(*w);
      rules.remove_all([&](const fact::rule& f) {
        return f.a == changed.a && f.b == changed.b && f.c == changed.c && f.d == changed.d;
      });
      rules.add(changed);
      const fact::lboxedit* lang =
          facts().config.lboxedit.find([](const fact::lboxedit& l) { return l.name == "lang"; });
      if (!lang) return false;
      const auto file = shell::language_file(lang->value);
      if (!file) return false;
      // The error box names the file; the notebook, still open, keeps the edit.
      if (FileResult saved = save_section(facts().language, *file); !saved) file_unwritable(*file, saved);
      return true;
    }
  }
  if (!w) return true;
  // A rule's explanation is the demonstration's picture's, never the task's.
  if (dr) {
    facts().picture.note.set({edit_GetText(*w)});
    return true;
  }
  return store_note(edit_GetText(*w));
}

void save_edited_rule_text() {
  const fact::drule* dr = facts().session.drule.get();
  auto w = registered(winname::notebook);
  if (!dr || !w || *w == g_shortened_note) return;
  const fact::rule* r = facts().language.rule.find([&](const fact::rule& f) { return f.b == dr->rule; });
  if (!r || r->e == edit_GetText(*w)) return;
  save_note();
}

void destroy_note() {
  auto w = registered(winname::notebook);
  if (!w) return;
  unregister(winname::notebook);
  win_Destroy(*w);
}

bool notebook() {
  save_note();
  if (registered(winname::notebook)) {
    destroy_registered(winname::notebook);
    return true;
  }
  const std::string text = notebook_getText();
  auto parent = registered(winname::drawing);
  if (!parent) return false;
  Win w = editorcreate(*parent, Rct{0, 210, 153, 385}, 0, "Titel", text);
  if (!w) return false;
  show_editor(winname::notebook, w, true);
  return true;
}

void load_note(Rct rect, int read_only, const std::string& title, const std::string& text) {
  destroy_note();
  if (text.empty()) return;
  auto parent = registered(winname::drawing);
  if (!parent) return;
  Win w = editorcreate(*parent, rect, read_only, title, text);
  if (w) register_window(winname::notebook, w);
}

namespace {
struct HeldNotebook {
  Rct rect;
  std::string title, text;
};
std::optional<HeldNotebook>& held_notebook() {
  static std::optional<HeldNotebook> held;
  return held;
}
}  // namespace

void hold_notebook() {
  auto w = registered(winname::notebook);
  if (!w) return;
  save_edited_rule_text();
  held_notebook().reset();
  // A shortened note shows only its beginning: the note itself is kept.
  if (!facts().session.drule.get())
    held_notebook() = HeldNotebook{win_GetOuterRect(*w), win_GetText(*w),
                                   *w == g_shortened_note ? notebook_getText() : edit_GetText(*w)};
  destroy_note();
}

void show_held_notebook(Win parent) {
  if (!held_notebook()) return;
  const HeldNotebook held = std::move(*held_notebook());
  held_notebook().reset();
  destroy_note();
  Win w = editorcreate(parent, held.rect, 0, held.title, held.text);
  if (w) register_window(winname::notebook, w);
}

bool win_notebook_eh(Win w, const Event& e) {
  switch (e.type) {
    case e_closerequest:
      if (facts().session.drule.get()) {
        shortbeep();
        return true;
      }
      // The text is stored while the editor can still give it; a destroyed
      // editor's text cannot be read any more.
      save_note();
      unregister(winname::notebook);
      win_Destroy(w);
      return true;
    case e_char: return runChar(e.key);
    case e_destroy:
      // Gone with the drawing window: the text is kept while the editor still
      // holds it (a notebook closed by the program is forgotten first). The
      // window goes whatever happens, so a rule text that cannot be written is
      // reported here.
      try {
        save_note();
      } catch (const std::exception& x) {
        unregister(winname::notebook);
        dlg_Error(x.what());
        return true;
      }
      unregister(winname::notebook);
      return true;
    case e_mousedown:
    case e_menu: return popup_event(w, e);
    default: return false;
  }
}
