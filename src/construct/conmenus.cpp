#include "construct/conmenus.h"

#include "workspace/wshooks.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "common/factio.h"
#include "construct/conhooks.h"
#include "construct/keyinput.h"
#include "construct/pointing.h"
#include "kernel/dialogs.h"
#include "kernel/drawmod.h"
#include "kernel/hooks.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/folders.h"
#include "shell/modemenus.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "workspace/editor.h"
#include "workspace/files.h"
#include "workspace/drawing.h"
#include "construct/tables.h"
#include "prover/tables.h"
#include "workspace/tables.h"

namespace fs = std::filesystem;

namespace conops {

namespace {

const std::string& mode() {
  static const std::string none;
  const auto* s = facts().config.sys.get();
  return s ? s->mode : none;
}

bool reads_as_int(const std::string& s) {
  if (s.empty()) return false;
  std::size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

Strings kon_list() {
  const auto* k = conops::conrules_facts().kon_regeln.get();
  return k ? k->ops : Strings{};
}

// The menu of 700 and the menus of the operation kinds, by their entry lists.
Strings dynmenu_texts(int id) {
  const auto* d = facts().session.dynmenu.find([&](const fact::dynmenu& m) { return m.id == id; });
  return d ? d->keys : Strings{};
}
bool has_dynmenu(int id) {
  return facts().session.dynmenu.any([&](const fact::dynmenu& m) { return m.id == id; });
}

}  // namespace

// ---- admitted operations of the construction menus ------------------------------

std::optional<Strings> max_ops(int menu_id) {
  switch (menu_id) {
    case 800: return Strings{"punkt", "punktauf", "schnp", "pt", "anfp", "krmp", "mp", "ps"};
    case 900: return Strings{"gerade", "g", "ortho", "par", "paral", "ms"};
    case 400: return Strings{"kreis", "k", "kr", "thales", "fasskr"};
    case 300: return Strings{"halbgerade", "h", "hg"};
    case 500: return Strings{"zahl", "l", "w", "w2"};
    case 600: return Strings{"norm", "s", "poly"};
    default: return std::nullopt;
  }
}

const Strings& full_ops() {
  static const Strings ops{"punkt", "punktauf", "schnp", "pt", "anfp", "krmp", "gerade", "g",
                           "ortho", "par", "halbgerade", "h", "hg", "kreis", "k", "kr",
                           "zahl", "l", "w", "w2", "norm", "s", "poly"};
  return ops;
}

namespace {
const std::vector<std::pair<Term, int>>& type_table() {
  static const std::vector<std::pair<Term, int>> t{{so::punkt(), 800}, {so::gerade(), 900}, {so::halbgerade(), 300},
                                                   {so::kreis(), 400}, {so::zahl(), 500},   {so::nil(), 600}};
  return t;
}
}  // namespace

std::optional<int> type_pos(const Term& kind) {
  for (const auto& [k, id] : type_table())
    if (k == kind) return id;
  return std::nullopt;
}

std::optional<Term> type_pos_kind(int menu_id) {
  for (const auto& [k, id] : type_table())
    if (id == menu_id) return k;
  return std::nullopt;
}

std::optional<Term> objtype(const Term& term) {
  if (term.is(at::poly) || term.is(at::s)) return so::nil();
  if (term.is(at::schnp) || term.is(at::pt)) return so::punkt();
  if (term.is(at::g) || term.is(at::ortho) || term.is(at::par)) return so::gerade();
  if (term.is(at::h) || term.is(at::hg)) return so::halbgerade();
  if (term.is(at::k) || term.is(at::kr)) return so::kreis();
  for (Atom a : {at::l, at::w2, at::w, at::sum, at::dif, at::quot, at::prod})
    if (term.is(a)) return so::zahl();
  return std::nullopt;
}

Strings append_proz(const Strings& ops, const Strings& procs) {
  if (procs.empty()) return ops;
  Strings out = ops;
  out.push_back("separator");
  out.insert(out.end(), procs.begin(), procs.end());
  return out;
}

std::optional<Strings> zul_ops(int menu_id) {
  const std::string& m = mode();
  if (menu_id == 700 && (m == modename::expert || m == modename::construction_tutor)) return Strings{};
  if (m == modename::expert || m == modename::construction_tutor) {
    const auto* k = conops::conrules_facts().kon_regeln.get();
    auto words = max_ops(menu_id);
    if (!k || !words) return std::nullopt;
    Strings out;
    for (const std::string& w : *words)
      for (const std::string& op : k->ops)
        if (op == w) out.push_back(w);
    return out;
  }
  if (menu_id == 700) {
    Strings texts;
    for (const auto& f : facts().session.is_macro) texts.push_back(f.menu_text);
    return ordne(texts);
  }
  auto kind = type_pos_kind(menu_id);
  if (!kind) return std::nullopt;
  Strings procs;
  for (const auto& f : facts().session.is_procedure)
    if (f.kind_ == *kind) procs.push_back(f.menu_text);
  const Strings own = *max_ops(menu_id);
  Strings ops;
  for (const std::string& w : full_ops())
    if (on(w, own)) ops.push_back(w);
  Strings items = append_proz(ops, ordne(procs));
  // A menu holds at most 99 entries (its command ids stay in its hundred).
  if (items.size() > shell::kMaxMenuEntries) items.resize(shell::kMaxMenuEntries);
  return items;
}

// ---- procedures and macros in the menus --------------------------------------------

std::string menu_text(const std::string& name, const Strings& params) {
  Strings parts{name, "("};
  for (const std::string& s : kommata(params)) parts.push_back(s);
  parts.push_back(")");
  return concatlist(parts);
}

namespace {
// The files of the working folder whose extension is EXT (any letter case),
// in name order.
std::vector<fs::path> definition_files(const std::string& ext) {
  std::vector<fs::path> out;
  const auto* wp = facts().window.workpath.get();
  if (!wp) return out;
  std::error_code ec;
  shell::make_current(wp->dir);
  for (const auto& e : fs::directory_iterator(fs::path(wp->dir), ec)) {
    if (!e.is_regular_file(ec)) continue;
    std::string x = e.path().extension().string();
    std::transform(x.begin(), x.end(), x.begin(), [](unsigned char c) { return std::toupper(c); });
    if (x == ext) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

// Each definition file is read whole through the guarded reader: a damaged one
// has been offered for deletion (an unreadable one named) and offers nothing,
// not even the definitions of its lines before the damage.
void load_procedures() {
  if (mode() != modename::full) {
    forget_procedures();
    return;
  }
  const auto files = definition_files(".PRZ");
  facts().session.is_procedure.clear();
  for (const fs::path& f : files) {
    forget_procedures();
    if (!consultProz(f.string())) continue;
    for (const fact::proz8& p : procedure_facts().proz8.all()) assert_procedure(p.name, p.param_names, p.result);
  }
  forget_procedures();
}

void load_macros() {
  if (mode() != modename::full) {
    forget_macros();
    return;
  }
  const auto files = definition_files(".MAC");
  facts().session.is_macro.clear();
  for (const fs::path& f : files) {
    forget_macros();
    if (!consultMac(f.string())) continue;
    for (const fact::macro9& m : macro_facts().macro9.all())
      facts().session.is_macro.add({m.name, menu_text(m.name, m.param_names)});
  }
  forget_macros();
}

std::optional<std::pair<std::string, Term>> assert_procedure(const std::string& name, const Strings& params,
                                                             const Term& compiled) {
  const std::string text = menu_text(name, params);
  auto kind = objtype(compiled);
  if (!kind) return std::nullopt;
  facts().session.is_procedure.remove_all([&](const fact::is_procedure& f) { return f.name == name; });
  facts().session.is_procedure.add({name, text, *kind});
  return std::make_pair(text, *kind);
}

bool add_procedure(const std::string& text, const Term& kind) {
  auto id = type_pos(kind);
  if (!id || !has_dynmenu(*id)) return false;
  Strings texts = dynmenu_texts(*id);
  texts.push_back(text);
  shell::setDynmenu(*id, texts);
  return true;
}

void add_macro(const std::string& text) {
  Strings texts = dynmenu_texts(700);
  texts.push_back(text);
  shell::setDynmenu(700, texts);
}

void rem_Mp(const std::string& name, const std::string& ext) {
  if (ext == ".PRZ") {
    while (auto f = facts().session.is_procedure.remove_first(
               [&](const fact::is_procedure& p) { return p.name == name; })) {
      auto id = type_pos(f->kind_);
      if (!id || !has_dynmenu(*id)) continue;
      shell::setDynmenu(*id, remove(f->menu_text, dynmenu_texts(*id)));
      return;
    }
  } else if (ext == ".MAC") {
    while (auto f = facts().session.is_macro.remove_first([&](const fact::is_macro& m) { return m.name == name; })) {
      if (!has_dynmenu(700)) continue;
      shell::setDynmenu(700, remove(f->menu_text, dynmenu_texts(700)));
      return;
    }
  }
}

// ---- admitted construction operations and proof rules ---------------------------------

std::optional<Strings> maxregeln(const std::string& file_type) {
  if (file_type == ".KON")
    return Strings{"zahl", "s", "poly", "l", "w", "norm", "punkt", "punktauf", "schnp", "mp", "ps",
                   "ortho", "par", "paral", "ms", "k", "kr", "pt", "thales", "fasskr", "h", "hg"};
  if (file_type == ".BEW")
    return Strings{"par_pgr", "par_ww",  "par_stw", "par_orth", "orth_par", "orth_wk",  "orth_w",   "pgr_par",
                   "pgr_sk",  "pgr_skp", "pgr_skd", "dk_sss",   "dk_sws",   "dk_wsw",   "dk_ssw",   "sk_dk",
                   "sk_wk",   "sk_sz",   "sk_pgr",  "sk_pgrmp", "sk_sgl",   "sk_sk",    "wk_dk",    "wk_sk",
                   "wk_orth", "wk_ww",   "wk_stw",  "wk_sw",    "wk_nw",    "wk_dr",    "wk_wz",    "wk_pgr",
                   "wk_wgl",  "wk_wk",   "s_sk",    "s_mp",     "s_sz",     "s_schwp",  "s_abst",   "w_wk",
                   "w_wh",    "w_pgr",   "w_orth",  "w_sw",     "w_nw",     "w_dr",     "w_glschd", "w_gw",
                   "w_wz",    "w_glsdr"};
  return std::nullopt;
}

void reset_prfrules() {
  facts().session.deactiv_rules.clear();
  prover::admit_proof_rules(*maxregeln(".BEW"));
}

void reset_konrules() {
  facts().session.deactiv_rules.clear();
  Strings l = *maxregeln(".KON");
  l.erase(l.begin());
  admit_construction_rules(l);
  shell::setMenu();
}

namespace {
// The current files at the moment DEMOPCT was written; given back with it.
std::optional<std::vector<fact::datei>>& demopct_files() {
  static std::optional<std::vector<fact::datei>> f;
  return f;
}
// The drawing context whose construction DEMOPCT holds.
std::string& demopct_context() {
  static std::string c;
  return c;
}

// The drawing window's own construction as the demonstration found it, while
// DEMOPCT holds the task figure: the drawing's exchange file is no place for
// it then, since a repaint of the task figure parks the rule figure there.
std::optional<PictureFacts>& demo_drawing() {
  static std::optional<PictureFacts> d;
  return d;
}

// Where this copy of the program parks the user's picture: DEMOPCT in the
// working folder, under a name of its own ("DEMOPCT-4711") while another copy
// holds that folder, as the exchange files are named, so no copy gives back
// or overwrites the picture of another.
fs::path demopct_file() {
  const std::string dir = shell::workpath();
  if (dir.empty()) return shell::scratch_file("DEMOPCT");
  const fs::path folder(dir);
  return folder / shell::exchange_name(folder, "DEMOPCT");
}

void select_level(const Strings& entries) {
  const auto& new_rules = construct_hooks().level_new_rules;
  const std::optional<std::size_t> added = new_rules ? new_rules() : std::nullopt;
  auto win = w_handle_of(winname::demonstration);
  if (!added || !win) return;
  const int index = static_cast<int>(entries.size()) - static_cast<int>(*added);
  win_BringToTop(*win);
  if (Win lb = win_GetCtlHandle(*win, kDemoList)) lbox_SetSel(lb, index, true);
}
}  // namespace

bool park_construction() {
  // During a demonstration the loaded picture is a rule figure: DEMOPCT keeps
  // the user's construction it holds.
  if (facts().session.drule.get()) return true;
  // The open notebook's text is the figure's (or the loaded task's) note: the
  // demonstration closes the notebook without storing it.
  save_task_note();
  const fs::path demo = demopct_file();
  if (!save_section(facts().picture, demo)) {
    nachricht(1248, 0, "errormess", {so::n(demo.string())});
    return false;
  }
  demopct_files() = file_facts().datei.all();
  demopct_context() = draw_context().value_or(winname::drawing);
  return true;
}

void save_demopct() {
  if (!park_construction()) throw std::runtime_error("DEMOPCT cannot be written");
}

void demo_prfrules() {
  demowin_close();
  if (!park_construction()) return;
  demowin("prf_rules");
  Strings l;
  if (const auto* b = prover::prfrules_facts().bew_regeln.get()) l = remove(std::string("s_abst"), remove(std::string("s_schwp"), b->rules));
  if (auto w = w_handle_of(winname::demonstration)) win_BringToTop(*w);
  demowin_addlist("adm_ops", l);
  select_level(l);
}

void demo_konrules() {
  if (mode() == modename::construction_tutor && w_handle_of(winname::demonstration)) {
    demowin_close();
    return;
  }
  demowin_close();
  if (w_handle_of(winname::demonstration)) return;
  if (!park_construction()) return;
  demowin("con_rules");
  const Strings l = kon_list();
  if (!conops::conrules_facts().kon_regeln.get() || l.size() < 2) return;
  const Strings r(l.begin() + 2, l.end());
  if (auto w = w_handle_of(winname::demonstration)) win_BringToTop(*w);
  demowin_addlist("adm_ops", r);
  select_level(r);
}

bool del_prfrules() {
  demowin_close();
  const auto* b = prover::prfrules_facts().bew_regeln.get();
  if (!b) return false;
  const Strings l = b->rules;
  auto chosen = wahlbox(1, 0, 1, 0, 0, 73, transl("del_prfrules"), "", l);
  if (!chosen) return false;
  facts().session.deactiv_rules.set({*chosen});
  prover::admit_proof_rules(difmenge(l, *chosen));
  return true;
}

bool del_konrules() {
  demowin_close();
  const auto* k = conops::conrules_facts().kon_regeln.get();
  if (!k) return false;
  const Strings l = k->ops;
  auto chosen = wahlbox(1, 0, 1, 0, 10, 73, transl("del_konrules"), "", l);
  if (!chosen) return false;
  facts().session.deactiv_rules.set({*chosen});
  admit_construction_rules(difmenge(l, *chosen));
  shell::setMenu();
  return true;
}

std::optional<std::string> selRule(const Term&) {
  const auto all = maxregeln(".BEW");
  const auto* b = prover::prfrules_facts().bew_regeln.get();
  if (!all || !b) return std::string();
  const Strings l = schnitt(*all, b->rules);
  if (l.empty()) return std::nullopt;
  auto chosen = wahlbox(1, 1, 1, 50, 50, 105, transl("demo_prfrules"), l.front(), l);
  if (!chosen || chosen->empty()) return std::nullopt;
  return chosen->front();
}

// ---- the rule demonstration ------------------------------------------------------------

std::string rule_figure_file(const std::string& rule) {
  const fs::path dir = shell::program_folder() / "rules";
  const std::string name = fs::path(rule).replace_extension(".PCT").string();
  fs::path found = shell::find_nocase(dir, name);
  fs::path full = found.empty() ? dir / name : found;
  return full.lexically_normal().string();
}

std::string getline(const std::string& name, const Term& def) {
  const std::string text = term_string(def);
  return reads_as_int(name) ? text : concatlist({name, " = ", text});
}

Strings isprogline() {
  Strings out;
  for (const fact::obj& o : facts().picture.obj) out.push_back(getline(o.name, o.def));
  return out;
}

namespace {
bool setprog(const std::string& rule, int flag) {
  if (!on(rule, kon_list())) return true;
  set_prog(flag, isprogline());
  return true;
}

enum class Start { shown, refused, no_note };

bool plain_rule_name(const std::string& rule) {
  return !rule.empty() && std::all_of(rule.begin(), rule.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// The user's construction is parked in both exchange files once, when the
// demonstration begins: a rule shown after another leaves them as they are.
void park_both_contexts() {
  if (facts().session.drule.get()) return;
  change_DrawWin(winname::drawing, winname::task_figure);
  change_DrawWin(winname::task_figure, winname::drawing);
  demo_drawing().reset();
  if (draw_context() == std::string(winname::drawing)) demo_drawing() = facts().picture;
}

Start start_demo(const std::string& rule) {
  facts().picture.clear();
  // A rule name becomes a file name: only letters, digits and "_" make one.
  if (!plain_rule_name(rule)) return Start::refused;
  const std::string file = rule_figure_file(rule);
  std::error_code ec;
  if (file.size() > 255 || !fs::is_regular_file(file, ec)) return Start::refused;
  facts().picture.clear();
  if (!consultBild(file)) return Start::refused;
  set_current_files({{".PCT", file}});
  bildausgabe();
  const fact::rule* entry = facts().language.rule.find([&](const fact::rule& r) { return r.b == rule; });
  if (!entry) return Start::refused;
  const fact::rule e = *entry;
  auto z = w_handle_of(winname::drawing);
  if (!z) return Start::refused;
  win_BringToTop(*z);
  win_SetText(*z, e.c);
  const Rct c = win_GetClientRect(*z);
  const Rct note{c.left, (2 * (c.bottom - c.top)) / 3, c.right, c.bottom};
  const auto* ro = facts().config.checkbstate.find([](const fact::checkbstate& s) { return s.name == "helpfiles_readonly"; });
  if (!ro) return Start::refused;
  const int flag = ro->state;
  // Committed from here on.
  setprog(rule, flag);
  load_note(note, flag, e.d, e.e);
  if (e.e.empty()) return Start::no_note;
  if (auto nb = w_handle_of(winname::notebook)) win_SetFocus(*nb);
  return Start::shown;
}
}  // namespace

bool demorule(const std::string& rule) {
  save_edited_rule_text();
  // The drawing's program window, a half-typed line too, comes back at the end.
  if (!facts().session.drule.get()) keep_program_text(ProgramKeeper::demonstration);
  // The rules window may have been open long before the rule is chosen (the
  // proof tutor keeps it open): the picture given back is the one shown now.
  if (!park_construction()) return false;
  park_both_contexts();
  facts().session.drule.set({rule});
  switch (start_demo(rule)) {
    case Start::shown: return true;
    case Start::no_note: return false;
    case Start::refused: break;
  }
  nachricht(5125, 0, "hint", {so::n(rule)});
  return true;
}

namespace {
void give_back_files() {
  set_current_files(demopct_files().value_or(std::vector<fact::datei>{}));
}

// DEMOPCT was taken while the task figure was the drawing context: the
// drawing window's own construction waits as the demonstration found it, and
// the rule figure must not take its place in its exchange file. The drawing window gets its
// construction back, and the task figure gets DEMOPCT.
bool give_back_task_figure(const fs::path& demo) {
  facts().picture.clear();
  const fs::path own = exchange_file(winname::drawing);
  std::error_code ec;
  if (demo_drawing()) facts().picture = *std::exchange(demo_drawing(), std::nullopt);
  else if (!own.empty() && fs::is_regular_file(own, ec)) consultBild(own.string());
  bildausgabe();
  setWinTitle(winname::drawing, "drawing");
  change_DrawWin(winname::drawing, winname::task_figure);
  facts().session.draw_window.set({winname::task_figure});
  facts().picture.clear();
  give_back_files();
  if (!fs::is_regular_file(demo, ec)) return true;
  const bool read = consultBild(demo.string());
  if (!read) {
    forget_current_files();
    return true;
  }
  bildausgabe();
  if (auto lsq = w_handle_of(winname::sequence)) win_BringToTop(*lsq);
  return true;
}

bool give_back_picture() {
  const fs::path demo = demopct_file();
  if (demopct_context() == winname::task_figure && mode() != modename::full && w_handle_of(winname::task_figure) &&
      draw_context() == std::string(winname::drawing))
    return give_back_task_figure(demo);
  change_DrawWin(winname::drawing, winname::task_figure);
  // The task figure, loaded from its exchange file, stays parked there as it
  // was: changed or saved.
  if (draw_context() == std::string(winname::task_figure)) ::park_construction(winname::task_figure);
  facts().session.draw_window.set({winname::drawing});
  facts().picture.clear();
  std::error_code ec;
  if (!fs::is_regular_file(demo, ec)) {
    // The rule figure must not stay the current picture file.
    forget_current_files();
    return true;
  }
  const bool read = consultBild(demo.string());
  // The current files of the moment the picture was parked; without them no
  // current file, so a save asks for a name.
  if (read) set_current_files(demopct_files().value_or(std::vector<fact::datei>{}));
  else forget_current_files();
  if (!read) return true;
  bildausgabe();
  setWinTitle(winname::drawing, "drawing");
  if (auto lsq = w_handle_of(winname::sequence)) win_BringToTop(*lsq);
  return true;
}

bool reset_pict() {
  if (mode() != modename::proof_tutor) demowin_close();
  if (!construct_hooks().proof_graph_shown || !construct_hooks().proof_graph_shown()) return give_back_picture();
  // Beside the proof graph the student's drawing comes back as everywhere
  // else; then the proof window comes up.
  if (!setWinTitle(winname::drawing, "drawing")) return false;
  const bool given = give_back_picture();
  call_graph_toTop();
  return given;
}
}  // namespace

bool reset_demorul() {
  save_edited_rule_text();
  destroy_note();
  if (w_handle_of(winname::program)) (void)del_prog();
  if (!reset_pict()) return false;
  clear_helpline();
  facts().session.drule.clear();
  give_back_program_text(ProgramKeeper::demonstration);
  return true;
}

// ---- the demonstration window --------------------------------------------------------

namespace {
void register_demowin(Win w) {
  facts().window.w_handle.remove_all([](const fact::w_handle& h) { return h.name == winname::demonstration; });
  facts().window.w_handle.add({winname::demonstration, w});
}
void unregister_demowin() {
  facts().window.w_handle.remove_all([](const fact::w_handle& h) { return h.name == winname::demonstration; });
}
Win demo_list(Win w) { return win_GetCtlHandle(w, kDemoList); }
}  // namespace

bool win_demowin_eh(Win w, const Event& e) {
  switch (e.type) {
    case e_create:
      register_demowin(w);
      win_CreateControl(w, CtlDef{wc_lbox, Rct{3, 5, 234, 222}, "", kDemoList, ctl_vscroll | ctl_pixels});
      return true;
    case e_control: {
      if (e.id != kDemoList || e.notify != cn_dblclick) return false;
      Win lb = demo_list(w);
      const int index = lbox_GetSelIndex(lb);
      if (index < 0) return false;
      const std::string key = transl_key(lbox_GetItem(lb, index));
      if (!demowin_run(key)) return false;
      if (win_IsValid(lb)) lbox_SetSel(lb, index, true);
      return true;
    }
    case e_closerequest:
      unregister_demowin();
      win_Destroy(w);
      return true;
    case e_size:
      if (Win lb = demo_list(w)) win_Move(lb, win_GetClientRect(w));
      return true;
    case e_menu:
      win_SendEvent(win_GetParent(w), e);
      return true;
    default:
      return false;
  }
}

void demowin(const std::string& title_key) {
  if (w_handle_of(winname::demonstration)) return;
  auto task = w_handle_of(winname::task);
  if (!task) return;
  const Rct c = win_GetClientRect(*task);
  const Rct r{c.left + 5, c.top + 21, (c.right - c.left) / 4 - 1, (c.bottom - c.top) / 2 - 14};
  const unsigned flags = mode() == modename::expert ? (wsf_titlebar | wsf_close) : wsf_titlebar;
  Win w = win_Create(w_toplevel, r, transl(title_key), *task, flags, win_demowin_eh);
  if (Win lb = demo_list(w)) win_Move(lb, win_GetClientRect(w));
}

void demowin_clear() {
  if (auto w = w_handle_of(winname::demonstration))
    if (Win lb = demo_list(*w)) lbox_Clear(lb);
}

void demowin_close() {
  if (auto w = w_handle_of(winname::demonstration)) {
    unregister_demowin();
    win_Destroy(*w);
  }
}

bool demowin_addlist(const std::string& title_key, const Strings& keys) {
  auto w = w_handle_of(winname::demonstration);
  if (!w) return false;
  win_SetText(*w, transl(title_key));
  Win lb = demo_list(*w);
  lbox_Clear(lb);
  for (const std::string& t : translate(keys)) lbox_Add(lb, t);
  return true;
}

bool demowin_run(const std::string& key) { return demorule(key); }

// ---- installation --------------------------------------------------------------------

void ops_install() {
  pick::pointing_install();
  workspace_hooks().reset_demorul = reset_demorul;
  workspace_hooks().rem_Mp = [](const std::string& name, const std::string& ext) { conops::rem_Mp(name, ext); };

  auto& o = shell::hooks();
  o.runFig = [](const std::string& c) { return pick::runFig(c); };
  o.runMac = [](const std::string& n) { return pick::runMac(n); };
  o.zul_ops = [](int id) { return zul_ops(id); };
  o.demowin = [](const std::string& k) { demowin(k); };
  // What each mode starts with: the user's procedures and macros in the full
  // mode, the rule sections in the others.
  shell::on_mode_start(modename::full, [] {
    load_procedures();
    load_macros();
  });
  shell::on_mode_start(modename::expert, [] {
    reset_prfrules();
    reset_konrules();
  });
  shell::on_mode_start(modename::proof_tutor, [] { reset_prfrules(); });
  shell::on_mode_start(modename::construction_tutor, [] { reset_konrules(); });

  using shell::add_command;
  auto demo_kon = [] { demo_konrules(); return true; };
  add_command(2031, [] { demo_prfrules(); return true; });
  add_command(2032, [] { return del_prfrules(); }, shell::marks_task_changed);
  add_command(2033, [] { reset_prfrules(); return true; }, shell::marks_task_changed);
  add_command(2036, demo_kon);
  add_command(2037, [] { return del_konrules(); });
  add_command(2038, [] { reset_konrules(); return true; });
  add_command(3007, demo_kon);  // the rule button of the construction tutor
}

}  // namespace conops
