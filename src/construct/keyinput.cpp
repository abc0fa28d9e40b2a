#include "construct/keyinput.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>

#include "workspace/wshooks.h"


#include "construct/conhooks.h"
#include "construct/names.h"
#include "construct/parser.h"
#include "construct/procedur.h"
#include "kernel/decimaltext.h"
#include "kernel/message.h"
#include "kernel/boxcount.h"
#include "kernel/objtable.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/edit.h"
#include "platform/window.h"
#include "shell/commands.h"
#include "workspace/editor.h"
#include "workspace/files.h"
#include "workspace/ownhandler.h"
#include "workspace/tables.h"

namespace {

bool g_stop = false;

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

// The names of the typed line LINE, whose term begins with FIRST_WORD: a
// procedure call records no name of its own.
pick::TypedLine typed_line(const std::string& first_word, const std::string& name, const std::string& line) {
  bool procedure = procedure_facts().proz8.any([&](const fact::proz8& p) { return p.name == first_word; });
  return pick::TypedLine{name, line, {procedure ? std::string("nil") : name}};
}

std::optional<Term> parse_fresh(const std::vector<std::string>& tokens) {
  release_procedure();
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

// Instruction NR about LINE in the help line, where there is one.
void say_of_line(int nr, const std::string& line) {
  if (window_of(winname::task)) anweisung(nr, {so::n(line)});
}

void mark_line(const std::string& line) {
  if (auto w = window_of(winname::program)) set_selection(*w, edit_GetText(*w), line);
}

bool is_zivcon() {
  const auto* s = facts().config.sys.get();
  return s && s->mode == modename::construction_tutor;
}

}  // namespace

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
  // The window's text is the drawing's program, never another context's.
  if (draw_window_name() != std::string(winname::drawing)) {
    keep_program_text(ProgramKeeper::context);
    return true;
  }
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

Term grkl(const Term& def) { return letter_case_of(def); }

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

// The line end after a typed line that ran is written by the program
// (pick::end_typed_line): Undo in the window does not take it, or the line
// before it, out again.
using pick::end_typed_line;

// The typed macro call of LINE, committed once its macro is found.
static std::optional<bool> macro_call(const std::vector<std::string>& tokens) {
  if (tokens.empty()) return std::nullopt;
  const std::string& word = tokens.front();
  if (!loadMacro(word)) return std::nullopt;
  const auto* rec = macro_facts().macro9.find([&](const fact::macro9& m) { return m.name == word; });
  if (!rec) return false;
  std::vector<Term> kinds = rec->param_kinds;
  std::size_t params = rec->param_names.size();
  std::vector<std::string> rest(tokens.begin() + 1, tokens.end());
  auto args = arglisteM(rest);
  if (!args || args->size() != params) return false;
  auto kind_words = convert(kinds);
  auto arg_names = convert(*args);
  if (!kind_words || !arg_names) return false;
  return pick::start_typed({pick::wants_of(*kind_words), *arg_names, std::nullopt,
                           pick::TypedMacro{*args, *arg_names}, std::nullopt});
}

// The first word of TOKENS used as an operation, "word(...)", that is no
// construction word of the current language, no procedure and no macro:
// what a student typed in another language's words, or mistyped.
std::optional<std::string> unknown_word(const std::vector<std::string>& tokens) {
  const auto& rules = facts().language.rule;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    const std::string& w = tokens[i];
    if (tokens[i + 1] != "(" || w.empty() || !(std::isalpha(static_cast<unsigned char>(w[0])) || w[0] == '_')) continue;
    if (w == "sqrt" || rules.any([&](const fact::rule& r) { return r.a == "con" && r.c == w; })) continue;
    if (loadProcedure(w) || loadMacro(w)) continue;
    return w;
  }
  return std::nullopt;
}

namespace {

// The lines refused as the last typed line that stay in the window, marked
// for the user to mend: a line typed below them is a new last line. The most
// recent ones only.
std::vector<std::string> g_refused;
constexpr std::size_t kRefusedKept = 64;

bool was_refused(const std::string& line) { return std::find(g_refused.begin(), g_refused.end(), line) != g_refused.end(); }

// A refused typed line: ended, so that the next line typed goes on a line of
// its own, and marked; where no box said why it makes nothing, the help line
// says so. BOXES: the boxes shown before the line was read.
void refuse_line(const std::string& line, std::uint64_t boxes) {
  if (boxes_shown() == boxes) say_of_line(1121, line);
  if (auto w = window_of(winname::program)) {
    const std::string text = edit_GetText(*w);
    if (!text.empty() && text.back() != '\n') edit_PasteStr(*w, editor_units(text, text.size()) + 1, "\n");
  }
  mark_line(line);
  if (!was_refused(line)) g_refused.push_back(line);
  if (g_refused.size() > kRefusedKept) g_refused.erase(g_refused.begin());
}

// The procedure or macro that the first call of a user definition in TOKENS
// calls: its name and header, the number of its parameters and the number of
// arguments the call gives (none when its bracket is not closed).
struct DefinitionCall {
  std::string name, header;
  std::size_t params = 0;
  std::optional<std::size_t> args;
  std::vector<Term> kinds;                     // of the parameters
  std::vector<std::vector<std::string>> given;  // the tokens of each argument
};

// The kind word of an object's value, empty when it has none of them.
const char* kind_of_value(const Term& val) {
  if (val.is(at::p)) return "punkt";
  if (val.is(at::g)) return "gerade";
  if (val.is(at::h)) return "halbgerade";
  if (val.is(at::k)) return "kreis";
  if (val.is_real() || val.is(at::r)) return "zahl";
  return "";
}

// Whether an argument of CALL that names an object is of another kind than
// its parameter (a circle where the header has a point).
bool kinds_differ(const DefinitionCall& call) {
  for (std::size_t i = 0; i < call.given.size() && i < call.kinds.size(); ++i) {
    if (call.given[i].size() != 1 || !call.kinds[i].is_compound() || call.kinds[i].arity() != 0) continue;
    const std::string want = std::string(call.kinds[i].functor().name());
    if (want != "punkt" && want != "gerade" && want != "halbgerade" && want != "kreis" && want != "zahl") continue;
    const fact::obj* o = object_named(call.given[i].front());
    if (o && *kind_of_value(o->val) && want != kind_of_value(o->val)) return true;
  }
  return false;
}
std::optional<DefinitionCall> definition_call(const std::vector<std::string>& tokens) {
  const auto& rules = facts().language.rule;
  // A line "name = ..." calls a procedure, a line of its own a macro.
  const bool named = std::find(tokens.begin(), tokens.end(), "=") != tokens.end();
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    const std::string& w = tokens[i];
    if (tokens[i + 1] != "(" || w.empty() || !(std::isalpha(static_cast<unsigned char>(w[0])) || w[0] == '_')) continue;
    if (w == "sqrt" || rules.any([&](const fact::rule& r) { return r.a == "con" && r.c == w; })) continue;
    DefinitionCall call;
    call.name = w;
    if ((named || !loadMacro(w)) && loadProcedure(w)) {
      const auto* p = procedure_facts().proz8.find([&](const fact::proz8& r) { return r.name == w; });
      if (!p) continue;
      call.header = p->header;
      call.params = p->param_names.size();
      call.kinds = p->param_kinds;
      release_procedure();
    } else if (loadMacro(w)) {
      const auto* m = macro_facts().macro9.find([&](const fact::macro9& r) { return r.name == w; });
      if (!m) continue;
      call.header = m->header;
      call.params = m->param_names.size();
      call.kinds = m->param_kinds;
    } else {
      continue;
    }
    std::size_t depth = 0;
    std::vector<std::vector<std::string>> given(1);
    for (std::size_t j = i + 1; j < tokens.size(); ++j) {
      const std::string& t = tokens[j];
      if (t == "(") {
        if (++depth == 1) continue;
      } else if (t == ")") {
        if (--depth == 0) {
          if (given.size() == 1 && given.front().empty()) given.clear();
          call.args = given.size();
          call.given = std::move(given);
          break;
        }
      } else if (t == "," && depth == 1) {
        given.emplace_back();
        continue;
      }
      given.back().push_back(t);
    }
    return call;
  }
  return std::nullopt;
}

void call_refused(const DefinitionCall& call) {
  nachricht(1114, 0, "error", {so::n(call.name), so::n(call.header)});
}

// A number of T that no construction can use: its size in the drawing lies
// beyond the range of its coordinates. Bounded by the nesting of T.
std::optional<double> unusable_number(const Term& t, int depth = 0) {
  double x = 0;
  if (so::match_z(t, x)) {
    if (!std::isfinite(x) || std::fabs(x) * get_streckf() > 1e9) return x;
    return std::nullopt;
  }
  if (depth > 64 || !(t.is_compound() || t.is_list())) return std::nullopt;
  for (const Term& a : t.items())
    if (auto u = unusable_number(a, depth + 1)) return u;
  return std::nullopt;
}

// A unit of length typed with a length of zero or less.
bool unit_of_no_length(const Term& t) {
  double x = 0;
  return t.is(at::norm, 3) && so::match_z(t.arg(2), x) && !(x > 0);
}

}  // namespace

bool run_keyb(const std::string& line) {
  // A typed dialogue that still waits is forgotten; a command from the menu
  // waits on unless the line starts a dialogue of its own.
  reset_keyinput();
  const std::uint64_t boxes = boxes_shown();
  std::optional<std::vector<std::string>> toks = tokl(line);
  std::vector<std::string> tokens = toks ? *toks : std::vector<std::string>{};
  bool refused = false;  // the named line's checks have said why
  if (toks) {
    // 1. A second unit of length.
    if (auto t = parse_fresh(tokens); t && t->is(at::norm, 3) &&
                                      facts().picture.obj.any([](const fact::obj& o) { return o.def.is(at::norm, 3); })) {
      nachricht(8006, 0, "error");
      refuse_line(line, boxes);
      return true;
    }
    // A number too large for any construction.
    {
      std::string n;
      std::vector<std::string> term_part;
      const bool named = zerlege(tokens, n, term_part);
      if (auto t = parse_fresh(named ? term_part : tokens))
        if (auto x = unusable_number(*t)) {
          nachricht(1116, 0, "error", {so::z(*x)});
          refuse_line(line, boxes);
          return true;
        }
    }
    // A unit of no length.
    if (auto t = parse_fresh(tokens); t && unit_of_no_length(*t)) {
      nachricht(1115, 0, "error");
      refuse_line(line, boxes);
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
          refuse_line(line, boxes);
          return true;
        }
      }
    }
    // 3. A named line.
    if (zerlege(tokens, name, term_tokens)) {
      std::optional<Term> t;
      if (!erlaubt1(name, term_tokens) || ((t = parse_fresh(term_tokens)) && !erlaubt2(*t, name))) {
        refused = true;
      } else if (t && run_Sobj(name, *t, typed_line(term_tokens.empty() ? std::string() : term_tokens.front(), name, line))) {
        if (auto w = window_of(winname::program)) end_typed_line(*w);
        return true;
      }
    }
    // 4. An unnamed segment, polygon or unit of length.
    if (auto t = parse_fresh(tokens); t && pseudoobj(*t)) {
      std::string ps = genpsna();
      if (run_Sobj(ps, *t, pick::TypedLine{ps, line, {ps}})) {
        if (auto w = window_of(winname::program)) end_typed_line(*w);
        return true;
      }
    }
    // 5. A macro call.
    if (std::optional<bool> m = macro_call(tokens); m && *m) return true;
  }
  // 6. Any other line; one with a word the command language does not know
  // says so, as does the call of a procedure or macro that does not fit its
  // header: another number of arguments, or (said by nothing else) arguments
  // of other kinds.
  if (!refused) {
    if (auto call = definition_call(tokens);
        call && call->args && (*call->args != call->params || kinds_differ(*call))) {
      call_refused(*call);
    } else if (auto word = unknown_word(tokens)) {
      nachricht(1113, 0, "error", {so::n(*word)});
    }
  }
  refuse_line(line, boxes);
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

// Whether the program window's line of TOKENS stands for STEP unchanged: it
// reads as the line typed for the step or as the step's line as the window
// shows it when it is filled from the steps (a number with a decimal comma
// is not the number as typed). Right after a typed step the window holds the
// typed line, once it is filled again the shown one; and the window keeps its
// text when the decimal comma is switched, so the line shown with the comma
// of before stands for the step as well.
using Tokens = std::vector<std::string>;

// The forms of STEP's line: as typed, as shown now and as shown with the
// other decimal comma.
std::vector<Tokens> step_forms(const fact::kschr& step) {
  std::vector<Tokens> out;
  if (auto typed = tokl(step.line)) out.push_back(std::move(*typed));
  const auto add_shown = [&] {
    const std::optional<std::string> shown = eval_kschr(step);
    if (!shown || *shown == step.line) return;
    if (auto t = tokl(*shown)) out.push_back(std::move(*t));
  };
  add_shown();
  const DecimalCommaAs other(!term_text_comma());
  add_shown();
  return out;
}

bool is_form(const Tokens& tokens, const std::vector<Tokens>& forms) {
  return std::find(forms.begin(), forms.end(), tokens) != forms.end();
}

bool line_of_step(const Tokens& tokens, const fact::kschr& step) { return is_form(tokens, step_forms(step)); }

// What F gives with the decimal comma COMMA in force, or under the setting of
// now.
template <class F>
auto with_comma(std::optional<bool> comma, F&& f) {
  std::optional<DecimalCommaAs> as;
  if (comma) as.emplace(*comma);
  return f();
}

// Whether LINES, the window's lines from the first on, are the program's
// steps, one line for each, in table order.
bool lines_of_program(std::span<const std::string> lines) {
  const auto& steps = facts().picture.kschr;
  if (lines.size() != steps.size()) return false;
  std::size_t i = 0;
  for (const fact::kschr& step : steps) {
    std::optional<std::vector<std::string>> tokens = tokl(lines[i++]);
    if (!tokens || !line_of_step(*tokens, step)) return false;
  }
  return true;
}

// Whether LINES are the program's steps in table order with refused typed
// lines between and after them, which stay in the window as typed.
bool program_besides_refused(std::span<const std::string> lines) {
  const auto& steps = facts().picture.kschr;
  std::size_t next = 0;
  for (const std::string& line : lines) {
    std::optional<std::vector<std::string>> tokens = tokl(line);
    if (next < steps.size() && tokens && line_of_step(*tokens, steps[next])) {
      ++next;
      continue;
    }
    if (!was_refused(line)) return false;
  }
  return next == steps.size();
}

void clear_picture() { facts().picture.clear(); }

// The faulty line of a rebuild: the line marked, the help line saying so; the
// construction is given back as it was by the rebuild.
void faulty_line(const std::string& line) {
  say_of_line(1120, line);
  mark_line(line);
  g_stop = true;
}

// Whether a setting kept under KEY belongs to an object of the table: its
// name, or its name behind the prefix of an angle mark or a locus.
bool key_remains(const std::string& key) {
  const auto& table = facts().picture.obj;
  if (table.has_named(key)) return true;
  for (std::string_view prefix : {"angle_", "Le_"})
    if (key.starts_with(prefix) && table.has_named(key.substr(prefix.size()))) return true;
  return false;
}

template <class T, class Key>
void keep_keyed(FactTable<T>& to, const FactTable<T>& from, Key key_of) {
  to.clear();
  for (const T& f : from)
    if (key_remains(key_of(f))) to.add(f);
}

// What a rebuilt program keeps of the picture OLD it replaces: the settings of
// every name that remains, the note, the task's facts and the scale.
void keep_settings(const PictureFacts& old) {
  PictureFacts& p = facts().picture;
  p.streckfaktor = old.streckfaktor;
  keep_keyed(p.angle, old.angle, [](const fact::angle& f) { return f.key; });
  keep_keyed(p.hidden, old.hidden, [](const fact::hidden& f) { return f.name; });
  keep_keyed(p.namehidden, old.namehidden, [](const fact::namehidden& f) { return f.name; });
  keep_keyed(p.objpen, old.objpen, [](const fact::objpen& f) { return f.name; });
  keep_keyed(p.objbrush, old.objbrush, [](const fact::objbrush& f) { return f.name; });
  keep_keyed(p.objpntshape, old.objpntshape, [](const fact::objpntshape& f) { return f.name; });
  keep_keyed(p.tpos, old.tpos, [](const fact::tpos& f) { return f.name; });
  p.note = old.note;
  p.aufg = old.aufg;
  p.taskdegree = old.taskdegree;
  p.taskframe = old.taskframe;
  p.taskfr = old.taskfr;
  p.zeile = old.zeile;
  p.rel = old.rel;
}

// A macro call line of the rebuild; none when LINE names no macro.
std::optional<bool> rebuild_macro(const std::vector<std::string>& tokens) {
  if (tokens.empty() || !loadMacro(tokens.front())) return std::nullopt;
  const auto* rec = macro_facts().macro9.find([&](const fact::macro9& m) { return m.name == tokens.front(); });
  if (!rec) return false;
  std::size_t params = rec->param_names.size();
  std::vector<std::string> rest(tokens.begin() + 1, tokens.end());
  auto args = arglisteM(rest);
  if (!args || args->size() != params) return false;
  auto words = convert(*args);
  if (!words) return false;
  return evalMac("edit", *args, *words);
}

// The definition of the program line of TOKENS, read without a message:
// the term after "name =", or the whole line for an unnamed segment, polygon
// or unit of length.
std::optional<Term> definition_of(const std::vector<std::string>& tokens) {
  std::string name;
  std::vector<std::string> term_tokens;
  if (zerlege(tokens, name, term_tokens)) return parse_fresh(term_tokens);
  std::optional<Term> def = parse_fresh(tokens);
  if (def && pseudoobj(*def)) return def;
  return std::nullopt;
}

// The decimal comma under which LINE is read in a rebuild, none for the
// setting of now. A line that stands for a step unchanged was typed or shown
// under some setting, and the window keeps its text when the setting is
// switched: it reads under the setting that gives it its step's definition
// (or, for a step of no object, under the other setting when the setting of
// now does not read it at all), so that an untouched line means what it
// meant.
// FORMS holds the forms of each step's line, in table order.
std::optional<bool> comma_of_line(const std::string& line, const std::vector<std::vector<Tokens>>& forms) {
  const std::optional<Tokens> tokens = tokl(line);
  if (!tokens) return std::nullopt;
  const auto reads_as = [&](std::optional<bool> comma) {
    return with_comma(comma, [&] { return definition_of(*tokens); });
  };
  // The object a line "name = ..." makes (a procedure call's step records no
  // name of its own).
  std::string name;
  Tokens term_tokens;
  const fact::obj* named = zerlege(*tokens, name, term_tokens) ? object_named(name) : nullptr;
  const auto& steps = facts().picture.kschr;
  for (std::size_t i = 0; i < steps.size() && i < forms.size(); ++i) {
    const fact::kschr& step = steps[i];
    if (!is_form(*tokens, forms[i])) continue;
    const fact::obj* o = step.names.size() == 1 && step.names.front() != "nil" ? object_named(step.names.front()) : named;
    const auto fits = [&](const std::optional<Term>& def) { return o ? def == o->def : def.has_value(); };
    if (fits(reads_as(std::nullopt))) return std::nullopt;
    for (bool comma : {true, false})
      if (fits(reads_as(comma))) return comma;
  }
  return std::nullopt;
}

// The term of the line's TERM_TOKENS (or of the whole line) read under the
// decimal comma COMMA, or under the setting of now.
std::optional<Term> parse_as(const Tokens& tokens, std::optional<bool> comma) {
  return with_comma(comma, [&] { return parse_fresh(tokens); });
}

bool set_obj(const std::string& line, std::optional<bool> comma) {
  std::optional<std::vector<std::string>> toks = tokl(line);
  if (toks) {
    std::string name;
    std::vector<std::string> term_tokens;
    if (zerlege(*toks, name, term_tokens) && erlaubt1(name, term_tokens)) {
      if (auto def = parse_as(term_tokens, comma); def && !unit_of_no_length(*def) && erlaubt2(*def, name)) {
        add_object({name, *def, so::nil(), name + " = " + term_string(*def)}, {.draw = false});
        return true;
      }
    }
    if (auto def = parse_as(*toks, comma); def && pseudoobj(*def) && !unit_of_no_length(*def)) {
      std::string ps = genpsna();
      add_object({ps, *def, so::nil(), term_string(*def)}, {.draw = false});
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
  if (lines_of_program(lines)) return true;
  if (!lines.empty() && lines_of_program(std::span(lines).first(lines.size() - 1))) return run_keyb(lines.back());
  if (!lines.empty() && program_besides_refused(std::span(lines).first(lines.size() - 1))) return run_keyb(lines.back());
  if (is_zivcon()) {
    nachricht(1205, 0, "");
    return true;
  }
  // How each line reads is settled while the steps it may stand for are there.
  std::vector<std::vector<Tokens>> forms;
  for (const fact::kschr& step : facts().picture.kschr) forms.push_back(step_forms(step));
  std::vector<std::optional<bool>> commas;
  for (const std::string& line : lines) commas.push_back(comma_of_line(line, forms));
  // The lines are read into a picture of their own first: a faulty line gives
  // the construction back as it was, with every value, setting and step.
  const PictureFacts before = facts().picture;
  const bool was_changed = facts().session.task_changed.on();
  clear_picture();
  g_stop = false;
  for (std::size_t i = 0; i < lines.size() && !g_stop; ++i) set_obj(lines[i], commas[i]);
  if (g_stop) {
    g_stop = false;  // the faulty line is marked; no replay
    facts().picture = before;
    if (was_changed) facts().session.task_changed.raise();
    else facts().session.task_changed.clear();
    return true;
  }
  keep_settings(before);
  shell::set_task_changed();
  nachricht(1206, 0, "");
  taskwin_update();
  if (auto d = draw_window_name()) clearWin(*d);
  // The window shows the stored lines from now on, so that the next new last
  // line compares with exactly these.
  prog_update();
  shell::run_command(1041);  // the replay of the program
  return true;
}

// ---- Starting a typed object ---------------------------------------------------------

bool run_Sobj(const std::string& name, const Term& def, const std::optional<pick::TypedLine>& line) {
  using pick::Want;
  if (auto z = window_of(winname::drawing)) cursor_Set(*z, 1);
  for (const char* k : {"punkt", "gerade", "halbgerade", "kreis", "zahl"})
    if (def.is(Atom::intern(k), 0)) return pick::start_typed({{pick::want_of(k)}, {name}, std::nullopt, std::nullopt, line});
  Term f;
  if (so::match_punktauf(def, f))
    return pick::start_typed({{Want::point_on}, {name}, pick::TypedStep{name, f}, std::nullopt, line});
  // Outside quick mode (and but for a unit of length) the step is built at
  // once; otherwise every name it uses is asked for, existing or not.
  if (!facts().session.quickmodus.on() && !def.is(at::norm, 3))
    return pick::start_typed({{}, {}, pick::TypedStep{name, def}, std::nullopt, line});
  auto kn = type_var(def);
  if (!kn) return false;
  auto red = redlist(*kn);
  if (!red) return false;
  return pick::start_typed({pick::wants_of(red->kinds), red->names, pick::TypedStep{name, def}, std::nullopt, line});
}

void reset_keyinput() {
  if (pick::dialogue().road != pick::Road::typed) return;
  pick::abandon_waiting();
  pick::dialogue().clear();
}

bool program_window_in_line(Win program_window) {
  // The window's lines are compared with the stored steps line by line, not
  // only counted: an abandoned typed line must not stay beside the steps the
  // dialogue made, or the next Enter would take the text for an edit.
  return lines_of_program(string_prog(edit_GetText(program_window)));
}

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

void keyinput_install() {
  parser_install();
  shell::add_command(1032, defProcedure);
  shell::add_command(1034, defMacro);
  workspace_hooks().get_Prog_Text = get_Prog_Text;
  workspace_hooks().reset_keyinput = reset_keyinput;
  register_dialogue(&pick::menu_handler, pick::run_holding);
}
