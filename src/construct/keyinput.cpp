#include "construct/keyinput.h"

#include "workspace/wshooks.h"

#include <cmath>

#include "common/numtext.h"
#include "construct/conhooks.h"
#include "construct/names.h"
#include "construct/parser.h"
#include "construct/procedur.h"
#include "kernel/drawmod.h"
#include "kernel/hooks.h"
#include "kernel/intersec.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/objtable.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
#include "kernel/transf.h"
#include "kernel/winutil.h"
#include "platform/draw.h"
#include "platform/edit.h"
#include "platform/window.h"
#include "shell/commands.h"
#include "workspace/ownhandler.h"

namespace {

TypedPickState g_state;
bool g_stop = false;
// The handler the window of the drawing context had before the picking
// dialogue took it, for a window whose module registered none.
EventHandler g_saved_handler;

std::optional<Win> window_of(std::string_view name) { return w_handle_of(name); }

std::optional<std::string> draw_window_name() {
  const auto* d = facts().session.draw_window.get();
  if (!d) return std::nullopt;
  return d->win;
}

std::optional<Win> draw_win() {
  auto n = draw_window_name();
  if (!n) return std::nullopt;
  return window_of(*n);
}

const fact::obj* object_named(const std::string& name) {
  return facts().picture.obj.find([&](const fact::obj& o) { return o.name == name; });
}

void task_changed() { shell::set_task_changed(); }

bool judge_step() {
  call_pruefe_kschritt();
  return true;
}

void add_step(const std::string& line, const std::string& key, std::vector<std::string> names) {
  facts().picture.kschr.add(fact::kschr{line, key, std::move(names)});
  task_changed();
}

void clear_procedures() { facts().procedure.proz8.remove_all([](const fact::proz8&) { return true; }); }

std::optional<Term> parse_fresh(const std::vector<std::string>& tokens) {
  clear_procedures();
  return parse(tokens);
}

// Characters of the editor (UTF-16 units) in the first BYTES bytes of TEXT.
int editor_units(const std::string& text, std::size_t bytes) {
  int units = 0;
  for (std::size_t i = 0; i < bytes && i < text.size(); ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) == 0x80) continue;  // continuation byte
    units += (b >= 0xF0) ? 2 : 1;
  }
  return units;
}

void mark_line(const std::string& line) {
  if (auto w = window_of("prog")) set_selection(*w, edit_GetText(*w), line);
}

bool is_zivcon() {
  const auto* s = facts().config.sys.get();
  return s && s->mode == "zivcon";
}

// Whether a definition holds a number that is no finite value.
bool has_nonfinite_number(const Term& t) {
  double x = 0;
  if (so::match_z(t, x)) return !std::isfinite(x);
  if (t.is_compound() || t.is_list())
    for (const Term& a : t.items())
      if (has_nonfinite_number(a)) return true;
  return false;
}

// The value kind of a stored value: "p", "g", "h", "k", "r", or "" for others.
bool value_is(const fact::obj& o, Atom f) { return o.val.is(f); }

}  // namespace

TypedPickState& typed_state() { return g_state; }

bool stop() { return g_stop; }


// ---- Program lines -------------------------------------------------------------

bool leerwort(const std::string& line) {
  // An empty line, or one of blanks only; a line that begins with blanks and
  // holds more is a line like any other.
  return line.find_first_not_of(" \t\r") == std::string::npos;
}

std::vector<std::string> string_prog(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t lf = text.find('\n', start);
    std::string piece = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    if (!piece.empty() && piece.back() == '\r') piece.pop_back();
    if (!leerwort(piece)) lines.push_back(piece);
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  return lines;
}

bool get_Prog_Text(Win window) {
  std::string text = edit_GetText(window);
  auto d = draw_win();
  if (!d) return false;
  win_SetFocus(*d);
  return pruefe(string_prog(text));
}

bool zerlege(const std::vector<std::string>& tokens, std::string& name, std::vector<std::string>& rest) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i] != "=") continue;
    name.clear();
    for (std::size_t j = 0; j < i; ++j) name += tokens[j];
    rest.assign(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1, tokens.end());
    return true;
  }
  return false;
}

bool pseudoobj(const Term& def) { return def.is(at::norm) || def.is(at::s) || def.is(at::poly); }

Term grkl(const Term& def) {
  for (Atom f : {at::punkt, at::schnp, at::pt, at::punktauf, at::krmp, at::anfp, at::mp, at::ps})
    if (def.is(f)) return so::gross();
  return so::klein();
}

bool erlaubt1(const std::string& name, const std::vector<std::string>& term_tokens) {
  for (std::size_t i = 0; i < term_tokens.size(); ++i) {
    if (term_tokens[i] != "(") continue;
    for (std::size_t j = i + 1; j < term_tokens.size(); ++j)
      if (term_tokens[j] == name) {
        nachricht(1111, 0, "error", {so::n(name)});
        return false;
      }
  }
  return true;
}

bool erlaubt2(const Term& term, const std::string& name) {
  std::string x;
  if (so::match_n(term, x) && object_named(x)) {
    nachricht(1109, 0, "error", {so::n(x)});
    return false;
  }
  Term kind = grkl(term);
  if (name == "esc") {
    // The cancel answer of the name questions is no name of an object.
    nachricht(kind == so::gross() ? 1105 : 1106, 0, "", {so::n(name)});
    return false;
  }
  return erlaubt_new_name(kind, name);
}

bool set_selection(Win window, const std::string& text, const std::string& line) {
  std::size_t pos = (text + "end").find(line + "end");
  if (pos == std::string::npos) pos = text.find(line);
  if (pos == std::string::npos) return false;
  int from = editor_units(text, pos) + 1;
  int to = from + editor_units(line, line.size());
  edit_SetSelection(window, from, to);
  win_SetFocus(window);
  return true;
}

// The line end after a typed line that ran, written by the program: Undo in
// the window does not take it, or the line before it, out again. A line whose
// dialogue has already rewritten the window (a number question, then the
// object at once) is ended there: the caret stands on the empty line below.
static void end_typed_line(Win w) {
  if (edit_GetLine(w, edit_GetLineOfPos(w, edit_GetPos(w))).empty()) return;
  edit_LineEnd(w);
  edit_PasteStr(w, edit_GetPos(w), "\n");
}

// The typed macro call of LINE, committed once its macro is found.
static std::optional<bool> macro_call(const std::vector<std::string>& tokens) {
  if (tokens.empty()) return std::nullopt;
  const std::string& word = tokens.front();
  if (!loadMacro(word)) return std::nullopt;
  const auto* rec = facts().macro.macro9.find([&](const fact::macro9& m) { return m.name == word; });
  if (!rec) return false;
  std::vector<Term> kinds = rec->param_kinds;
  std::size_t params = rec->param_names.size();
  std::vector<std::string> rest(tokens.begin() + 1, tokens.end());
  auto args = arglisteM(rest);
  if (!args || args->size() != params) return false;
  auto kind_words = convert(kinds);
  auto arg_names = convert(*args);
  if (!kind_words || !arg_names) return false;
  g_state.arguments = std::make_pair(*args, *arg_names);
  g_state.tasklist = *kind_words;
  g_state.namelist = *arg_names;
  return nexttask();
}

bool run_keyb(const std::string& line) {
  g_state.clear();
  std::optional<std::vector<std::string>> toks = tokl(line);
  std::vector<std::string> tokens = toks ? *toks : std::vector<std::string>{};
  if (toks) {
    // 1. A second unit of length.
    if (auto t = parse_fresh(tokens); t && t->is(at::norm, 3) &&
                                      facts().picture.obj.any([](const fact::obj& o) { return o.def.is(at::norm, 3); })) {
      nachricht(8006, 0, "error");
      mark_line(line);
      return true;
    }
    // 2. An intersection that exists already.
    std::string name;
    std::vector<std::string> term_tokens;
    if (facts().picture.obj.any([](const fact::obj& o) { return o.def.is(at::schnp, 2); }) &&
        zerlege(tokens, name, term_tokens)) {
      for (const fact::obj& o : facts().picture.obj.all()) {
        if (!o.def.is(at::schnp, 2)) continue;
        auto t = parse_fresh(term_tokens);
        if (t && t->is(at::schnp, 2) && t->arg(0) == o.def.arg(0) && t->arg(1) == o.def.arg(1)) {
          nachricht(1108, 0, "error", {o.def.arg(0), o.def.arg(1)});
          mark_line(line);
          return true;
        }
      }
    }
    // 3. A named line.
    if (zerlege(tokens, name, term_tokens) && erlaubt1(name, term_tokens)) {
      if (auto t = parse_fresh(term_tokens); t && erlaubt2(*t, name)) {
        assert_name_zeile(term_tokens.empty() ? std::string() : term_tokens.front(), name, line);
        if (run_Sobj(name, *t)) {
          if (auto w = window_of("prog")) end_typed_line(*w);
          return true;
        }
      }
    }
    // 4. An unnamed segment, polygon or unit of length.
    if (auto t = parse_fresh(tokens); t && pseudoobj(*t)) {
      std::string ps = genpsna();
      g_state.name_zeile = NameZeile{ps, line, {ps}};
      if (run_Sobj(ps, *t)) {
        if (auto w = window_of("prog")) end_typed_line(*w);
        return true;
      }
    }
    // 5. A macro call.
    if (std::optional<bool> m = macro_call(tokens)) return *m;
  }
  // 6. Any other line.
  mark_line(line);
  return true;
}

bool idprog(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto ta = tokl(a[i]), tb = tokl(b[i]);
    if (!ta || !tb || *ta != *tb) return false;
  }
  return true;
}

namespace {

void clear_picture() { facts().picture.clear(); }

// The faulty line of a rebuild: the construction emptied, the line marked.
void faulty_line(const std::string& line) {
  clear_helpline();
  clear_picture();
  mark_line(line);
  g_stop = true;
}

// A macro call line of the rebuild; none when LINE names no macro.
std::optional<bool> rebuild_macro(const std::vector<std::string>& tokens) {
  if (tokens.empty() || !loadMacro(tokens.front())) return std::nullopt;
  const auto* rec = facts().macro.macro9.find([&](const fact::macro9& m) { return m.name == tokens.front(); });
  if (!rec) return false;
  std::size_t params = rec->param_names.size();
  std::vector<std::string> rest(tokens.begin() + 1, tokens.end());
  auto args = arglisteM(rest);
  if (!args || args->size() != params) return false;
  auto words = convert(*args);
  if (!words) return false;
  return evalMac("edit", *args, *words);
}

bool set_obj(const std::string& line) {
  std::optional<std::vector<std::string>> toks = tokl(line);
  if (toks) {
    std::string name;
    std::vector<std::string> term_tokens;
    if (zerlege(*toks, name, term_tokens) && erlaubt1(name, term_tokens)) {
      if (auto def = parse_fresh(term_tokens); def && erlaubt2(*def, name)) {
        add_step(name + " = " + term_string(*def), name, {name});
        facts().picture.obj.add(fact::obj{name, *def, so::nil()});
        return true;
      }
    }
    if (auto def = parse_fresh(*toks); def && pseudoobj(*def)) {
      std::string ps = genpsna();
      add_step(term_string(*def), ps, {ps});
      facts().picture.obj.add(fact::obj{ps, *def, so::nil()});
      return true;
    }
    // A macro call that cannot run is a faulty line like any other.
    if (std::optional<bool> m = rebuild_macro(*toks); m && *m) return true;
  }
  faulty_line(line);
  return true;
}

}  // namespace

bool pruefe(const std::vector<std::string>& lines) {
  if (lines.size() == 1) return run_keyb(lines.front());
  std::vector<std::string> stored;
  for (const auto& k : facts().picture.kschr) stored.push_back(k.line);
  if (idprog(lines, stored)) return true;
  if (!lines.empty()) {
    std::vector<std::string> front(lines.begin(), lines.end() - 1);
    if (idprog(front, stored)) return run_keyb(lines.back());
  }
  if (is_zivcon()) {
    nachricht(1205, 0, "");
    return true;
  }
  nachricht(1206, 0, "");
  taskwin_update();
  clear_picture();
  if (auto d = draw_window_name()) clearWin(*d);
  g_stop = false;
  for (const std::string& line : lines) {
    if (g_stop) break;
    set_obj(line);
  }
  task_changed();
  if (g_stop) {
    g_stop = false;  // the faulty line is marked; no replay
    return true;
  }
  // The window shows the stored lines from now on, so that the next new last
  // line compares with exactly these.
  prog_update();
  shell::run_command(1041);  // the replay of the program
  return true;
}

// ---- Starting a typed object ---------------------------------------------------------

namespace {

bool setbasisobj(const std::string& name, const std::string& kind) {
  g_state.tasklist = std::vector<std::string>{kind};
  g_state.namelist = std::vector<std::string>{name};
  return nexttask();
}

bool head(const std::optional<std::vector<std::string>>& l, std::string& out) {
  if (!l || l->empty()) return false;
  out = l->front();
  return true;
}

}  // namespace

bool run_Sobj(const std::string& name, const Term& def) {
  if (auto z = window_of("zeichnung")) cursor_Set(*z, 1);
  for (const char* k : {"punkt", "gerade", "halbgerade", "kreis", "zahl"})
    if (def.is(Atom::intern(k), 0)) return setbasisobj(name, k);
  Term f;
  if (so::match_punktauf(def, f)) {
    g_state.tasklist = std::vector<std::string>{"punktauf"};
    g_state.currentobj = std::make_pair(name, f);
    g_state.namelist = std::vector<std::string>{name};
    return nexttask();
  }
  return setbasis(name, def) && nexttask();
}

bool nexttask() {
  std::string kind, name;
  if (head(g_state.tasklist, kind) && (kind == "klein" || kind == "gross")) return newtasklist() && nexttask();
  if (head(g_state.tasklist, kind) && head(g_state.namelist, name)) return runtask(kind, name);
  if (g_state.currentobj) {
    auto [n, d] = *g_state.currentobj;
    return runobj(n, d);
  }
  if (g_state.arguments) {
    auto [args, names] = *g_state.arguments;
    if (!evalMac("key", args, names)) return false;
    if (auto w = window_of("prog")) {
      end_typed_line(*w);
      win_SetFocus(*w);
    }
    resetall();
    return true;
  }
  resetall();
  return judge_step();
}

std::optional<std::string> conv(const Term& kind) {
  std::string s;
  if (so::match_n(kind, s)) return s;
  for (const char* k : {"punkt", "gerade", "halbgerade", "kreis", "zahl", "figur", "gross", "klein"})
    if (kind.is(Atom::intern(k), 0)) return std::string(k);
  return std::nullopt;
}

std::optional<std::vector<std::string>> convert(const std::vector<Term>& terms) {
  std::vector<std::string> out;
  for (const Term& t : terms) {
    auto w = conv(t);
    if (!w) return std::nullopt;
    out.push_back(*w);
  }
  return out;
}

std::optional<Term> getFigAobj(const Term& def) {
  std::string n;
  if (so::match_n(def, n))
    if (const fact::obj* o = object_named(n)) return o->val;
  if (const fact::obj* o = facts().picture.obj.find([&](const fact::obj& x) { return x.def == def; })) return o->val;
  return transform(def);
}

void reset_keyinput() { g_state.clear(); }

// ---- Kinds of the names of a term ------------------------------------------------------

namespace {

bool typevar1(const std::string& kind, const Term& arg, KindsNames& out) {
  double x;
  if (so::match_z(arg, x)) return true;
  std::string n;
  if (so::match_n(arg, n)) {
    out.kinds.push_back(kind);
    out.names.push_back(n);
    return true;
  }
  auto inner = type_var(arg);
  if (!inner) return false;
  out.kinds.insert(out.kinds.end(), inner->kinds.begin(), inner->kinds.end());
  out.names.insert(out.names.end(), inner->names.begin(), inner->names.end());
  return true;
}

struct Row {
  Atom f;
  std::vector<const char*> kinds;
  std::vector<std::pair<int, int>> differ;
};

const std::vector<Row>& rows() {
  static const std::vector<Row> r = {
      {at::g, {"punkt", "punkt"}, {{0, 1}}},
      {at::ortho, {"punkt", "gerade"}, {}},
      {at::par, {"punkt", "gerade"}, {}},
      {at::ms, {"punkt", "punkt"}, {}},
      {at::paral, {"punkt", "punkt", "zahl"}, {}},
      {at::h, {"punkt", "punkt"}, {{0, 1}}},
      {at::hg, {"halbgerade", "zahl"}, {{0, 1}}},
      {at::k, {"punkt", "punkt"}, {{0, 1}}},
      {at::kr, {"punkt", "zahl"}, {{0, 1}}},
      {at::thales, {"punkt", "punkt"}, {{0, 1}}},
      {at::fasskr, {"punkt", "punkt", "zahl"}, {{0, 1}}},
      {at::schnp, {"figur", "figur"}, {}},
      {at::pt, {"halbgerade", "zahl"}, {{0, 1}}},
      {at::mp, {"punkt", "punkt"}, {{0, 1}}},
      {at::ps, {"punkt", "punkt"}, {{0, 1}}},
      {at::anfp, {"halbgerade"}, {}},
      {at::krmp, {"kreis"}, {}},
      {at::l, {"punkt", "punkt"}, {{0, 1}}},
      {at::w2, {"halbgerade", "halbgerade"}, {{0, 1}}},
      {at::w, {"punkt", "punkt", "punkt"}, {{0, 1}, {1, 2}, {2, 0}}},
      {at::sum, {"zahl", "zahl"}, {}},
      {at::dif, {"zahl", "zahl"}, {}},
      {at::prod, {"zahl", "zahl"}, {}},
      {at::quot, {"zahl", "zahl"}, {}},
      {at::sqrt, {"zahl"}, {}},
      {at::neg, {"zahl"}, {}},
      {at::s, {"punkt", "punkt"}, {{0, 1}}},
      {at::norm, {"punkt", "punkt", "zahl"}, {{0, 1}}},
  };
  return r;
}

}  // namespace

std::optional<KindsNames> type_var(const Term& term) {
  KindsNames out;
  double x;
  if (so::match_z(term, x)) return out;
  std::vector<Term> vertices;
  if (so::match_poly(term, vertices)) {
    for (const Term& v : vertices) {
      std::string n;
      if (!so::match_n(v, n)) return std::nullopt;
      out.kinds.push_back("punkt");
      out.names.push_back(n);
    }
    return out;
  }
  for (const Row& r : rows()) {
    if (!term.is(r.f, r.kinds.size())) continue;
    for (auto [a, b] : r.differ)
      if (term.arg(static_cast<std::size_t>(a)) == term.arg(static_cast<std::size_t>(b))) return std::nullopt;
    for (std::size_t i = 0; i < r.kinds.size(); ++i)
      if (!typevar1(r.kinds[i], term.arg(i), out)) return std::nullopt;
    return out;
  }
  return std::nullopt;
}

std::optional<KindsNames> redlist(const KindsNames& in) {
  if (in.kinds.size() != in.names.size()) return std::nullopt;
  KindsNames out;
  for (std::size_t i = 0; i < in.names.size(); ++i) {
    bool later = false;
    for (std::size_t j = i + 1; j < in.names.size(); ++j)
      if (in.names[j] == in.names[i]) later = true;
    if (later) continue;
    out.kinds.push_back(in.kinds[i]);
    out.names.push_back(in.names[i]);
  }
  return out;
}

// ---- The picking dialogue ---------------------------------------------------------------

bool setbasis(const std::string& name, const Term& def) {
  if (!facts().session.quickmodus.on() && !def.is(at::norm, 3)) {
    g_state.tasklist = std::vector<std::string>{};
    g_state.namelist = std::vector<std::string>{};
    g_state.currentobj = std::make_pair(name, def);
    return true;
  }
  auto kn = type_var(def);
  if (!kn) return false;
  auto red = redlist(*kn);
  if (!red) return false;
  g_state.tasklist = red->kinds;
  g_state.namelist = red->names;
  g_state.currentobj = std::make_pair(name, def);
  return true;
}

namespace {

bool set_handler() {
  auto w = draw_win();
  if (!w) return false;
  win_CaptureMouse(*w);
  EventHandler current = win_GetHandler(*w);
  auto* fp = current.target<bool (*)(Win, const Event&)>();
  if (!(fp && *fp == &typed::keyboard_handler)) g_saved_handler = current;
  win_SetHandler(*w, &typed::keyboard_handler);
  return true;
}

bool reset_handler() {
  win_ReleaseMouse();
  auto n = draw_window_name();
  if (!n || (*n != "zeichnung" && *n != "aufgabe")) return false;
  auto w = window_of(*n);
  if (!w) return false;
  EventHandler own = own_handler(*n);
  if (!own) own = g_saved_handler;
  if (own) win_SetHandler(*w, own);
  g_saved_handler = {};
  return true;
}

// The skip of an entry: drop the heads and go on.
bool skip() { return newtasklist() && nexttask(); }

// The word of a free kind in the language file; refused before anything is
// stored when it is missing.
std::optional<std::string> kind_word(const std::string& key) {
  std::string w;
  if (construction_word(key, w) && !w.empty()) return w;
  return std::nullopt;
}

bool refuse_taken(const std::string& name) {
  nachricht(1104, 0, "error", {so::n(name)});
  return false;
}

// A new free point, line, ray or circle is asked for by clicks.
bool ask_for_clicks(const std::string& kind, const std::string& name, int instruction) {
  if (!kind_word(kind)) return false;
  if (kind != "punkt") {
    std::vector<std::string> t = *g_state.tasklist;
    t.erase(t.begin());
    t.insert(t.begin(), {"first", kind + "2"});
    g_state.tasklist = t;
  }
  anweisung(instruction, {so::n(name)});
  return set_handler();
}

}  // namespace

bool runtask(const std::string& kind, const std::string& name) {
  const fact::obj* o = object_named(name);
  if (kind == "zahl") {
    if (o && value_is(*o, at::r)) return skip();
    if (o) return refuse_taken(name);
    std::string title = transl("enter_number");
    std::optional<std::string> answer = anfrage(1202, title, 1202, {so::n(name)}, "");
    if (!answer) return false;
    RealText r = parse_real_text(*answer);
    if (r.status != RealText::Ok || !std::isfinite(r.value)) return false;
    facts().picture.obj.add(fact::obj{name, so::zahl(), ao::r(r.value)});
    ausgabe(name, so::zahl(), ao::r(r.value));
    add_step(name + " = " + term_string(so::zahl()), name, {name});
    return skip();
  }
  if (kind == "figur") return o ? skip() : false;
  if (kind == "punkt") {
    if (o) return value_is(*o, at::p) ? skip() : refuse_taken(name);
    return ask_for_clicks("punkt", name, 1202);
  }
  if (kind == "gerade") {
    if (o) return value_is(*o, at::g) || value_is(*o, at::h) ? skip() : refuse_taken(name);
    return ask_for_clicks("gerade", name, 1204);
  }
  if (kind == "halbgerade") {
    if (o) return value_is(*o, at::h) ? skip() : refuse_taken(name);
    return ask_for_clicks("halbgerade", name, 1206);
  }
  if (kind == "kreis") {
    if (o) return value_is(*o, at::k) ? skip() : refuse_taken(name);
    return ask_for_clicks("kreis", name, 1208);
  }
  if (kind == "punktauf") {
    if (!g_state.currentobj) return false;
    anweisung(1214, {g_state.currentobj->second});
    return set_handler();
  }
  return false;
}

bool notpntinsideprog(Pnt p) {
  auto d = draw_window_name();
  auto prog = window_of("prog");
  if (!d || *d != "zeichnung" || !prog) return true;
  auto z = window_of("zeichnung");
  if (!z) return true;
  // The program window inside the drawing window: both in its coordinates.
  if (win_GetParent(*prog) == *z) return !rect_PntInside(win_GetOuterRect(*prog), p);
  // Both outer rectangles are in the task window's coordinates; the click is
  // in the drawing window's client coordinates, whose origin lies inside its
  // frame: half the width difference from the left and bottom edges.
  Rct outer = win_GetOuterRect(*z), client = win_GetClientRect(*z);
  int frame = ((outer.right - outer.left) - (client.right - client.left)) / 2;
  Pnt q{p.x + outer.left + frame, p.y + outer.bottom - frame - (client.bottom - client.top)};
  return !rect_PntInside(win_GetOuterRect(*prog), q);
}

bool typed::keyboard_handler(Win w, const Event& e) {
  if (e.type == e_update) {
    bildausgabe();
    return true;
  }
  if (e.type == e_mousedown && e.button == mouse_left) {
    Rct c = win_GetClientRect(w);
    c.top += 25;
    std::string kind;
    if (!rect_PntInside(c, e.pnt) || !notpntinsideprog(e.pnt) || !head(g_state.tasklist, kind)) return false;
    return exeplan(kind, ao::p(e.pnt.x, e.pnt.y));
  }
  if (e.type == e_mousedown && e.button == mouse_right) {
    resetall();
    return true;
  }
  return false;
}

void resetall() {
  g_state.clear();
  bool ok = reset_handler();
  if (ok) clear_helpline();
  auto prog = window_of("prog");
  if (prog) win_SetFocus(*prog);
  // The window's lines are compared with the stored steps line by line, not
  // only counted: an abandoned typed line must not stay beside the steps the
  // dialogue made, or the next Enter would take the text for an edit.
  std::vector<std::string> stored;
  for (const auto& k : facts().picture.kschr) stored.push_back(k.line);
  ok = ok && prog && idprog(string_prog(edit_GetText(*prog)), stored);
  if (!ok) prog_update();
}

// ---- Taking picks and building ----------------------------------------------------------

bool newtasklist() {
  if (!g_state.tasklist || g_state.tasklist->empty() || !g_state.namelist || g_state.namelist->empty()) return false;
  g_state.tasklist->erase(g_state.tasklist->begin());
  g_state.namelist->erase(g_state.namelist->begin());
  return true;
}

namespace {

bool del_point(const Term& value) {
  auto w = draw_win();
  if (!w) return false;
  DrawTools kept = win_GetDrawTools(*w);
  Pen grey = kept.pen;
  grey.colour = 0xC0C0C0;
  win_SetPen(*w, grey);
  plot(*w, "", value);
  win_SetPen(*w, kept.pen);
  return true;
}

}  // namespace

bool exeplan(const std::string& kind, const Term& click) {
  double x = 0, y = 0;
  if (!ao::match_p(click, x, y)) return false;
  if (kind == "punktauf") {
    if (!g_state.currentobj) return false;
    auto [n, f] = *g_state.currentobj;
    auto fv = getFigAobj(f);
    if (!fv) return false;
    auto p = getPointOnFig(click, *fv);
    if (!p || !incident(*p, click, 15)) return false;
    Term def = so::punktauf(f);
    facts().picture.obj.add(fact::obj{n, def, *p});
    ausgabe(n, def, *p);
    add_step(n + " = " + term_string(def), n, {n});
    resetall();
    judge_step();
    return true;
  }
  std::string n;
  if (kind == "punkt") {
    auto word = kind_word("punkt");
    if (!word || !head(g_state.namelist, n)) return false;
    facts().picture.obj.add(fact::obj{n, so::punkt(), click});
    ausgabe(n, so::punkt(), click);
    add_step(n + " = " + *word, n, {n});
    return newtasklist() && nexttask();
  }
  if (kind == "first") {
    ausgabe("", so::punkt(), click);
    g_state.hpoint = click;
    g_state.tasklist->erase(g_state.tasklist->begin());
    anweisung(1210);
    return true;
  }
  if (kind == "gerade2" || kind == "halbgerade2" || kind == "kreis2") {
    if (!g_state.hpoint) return false;
    Term p1 = *g_state.hpoint;
    g_state.hpoint.reset();
    double x1 = 0, y1 = 0;
    ao::match_p(p1, x1, y1);
    std::string key = kind.substr(0, kind.size() - 1);
    Term value;
    if (kind != "kreis2" && nullvektor(x1 - x, y1 - y)) {
      // A line or ray needs two distinct clicks; the first click stays.
      g_state.hpoint = p1;
      return false;
    }
    if (kind == "gerade2") {
      value = ao::g(p1, ao::v(x1 - x, y1 - y));
    } else if (kind == "halbgerade2") {
      value = ao::h(p1, ao::v(x - x1, y - y1));
    } else {
      double r = std::sqrt((x1 - x) * (x1 - x) + (y1 - y) * (y1 - y));
      if (r == 0) {
        g_state.hpoint = p1;  // the first click stays, so that another second click completes the circle
        return false;
      }
      value = ao::k(p1, r);
    }
    auto word = kind_word(key);
    if (!word || !head(g_state.namelist, n)) return false;
    if (!del_point(p1)) return false;
    Term def = Term::atom(Atom::intern(key));
    facts().picture.obj.add(fact::obj{n, def, value});
    ausgabe(n, def, value);
    add_step(n + " = " + *word, n, {n});
    return newtasklist() && nexttask();
  }
  return false;
}

bool runobj(const std::string& name, const Term& def) {
  if (!has_nonfinite_number(def)) {
    if (auto value = transform(def)) {
      facts().picture.obj.add(fact::obj{name, def, *value});
      ausgabe(name, def, *value);
      if (g_state.name_zeile && g_state.name_zeile->name == name) {
        NameZeile nz = *g_state.name_zeile;
        add_step(nz.line, name, nz.names);
        resetall();
        judge_step();
        return true;
      }
    }
  }
  if (def.is(at::norm, 3)) {
    add_step(term_string(def), name, {name});
    resetall();
    judge_step();
    return true;
  }
  if (def.is(at::schnp, 2)) nachricht(1304, 0, "error", {def.arg(0), def.arg(1)});
  return false;
}

void assert_name_zeile(const std::string& first_word, const std::string& name, const std::string& line) {
  bool procedure = facts().procedure.proz8.any([&](const fact::proz8& p) { return p.name == first_word; });
  g_state.name_zeile = NameZeile{name, line, {procedure ? std::string("nil") : name}};
}

void keyinput_install() {
  parser_install();
  shell::add_command(1032, defProcedure);
  shell::add_command(1034, defMacro);
  workspace_hooks().get_Prog_Text = get_Prog_Text;
  workspace_hooks().reset_keyinput = reset_keyinput;
}
