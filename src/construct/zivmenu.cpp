/*
 * Runs the construction dialogue: a command word becomes a list of argument kinds, and clicks or
 * typed numbers fill its front entry until the object can be computed, stored, drawn and written
 * to the program. runFig and runMac start a command and set_handler points the drawing windows at
 * menu_handler, which passes left clicks to exeplan. The chosen pick rule adds an argument, drops
 * the front kind and calls nexttask, which prompts again or completes the step. One PickState
 * carries the remaining kinds, template, arguments, first click and reserved names between events.
 * A command normally ends in exit_pace or resetall, which give the windows their own handlers
 * back.
 */
#include "construct/zivmenu.h"

#include <cmath>
#include <limits>
#include <map>

#include "common/facts.h"
#include "common/numtext.h"
#include "construct/conhooks.h"
#include "construct/names.h"
#include "construct/procedur.h"
#include "kernel/drawmod.h"
#include "kernel/hooks.h"
#include "kernel/intersec.h"
#include "kernel/message.h"
#include "kernel/objtable.h"
#include "kernel/parsedin.h"
#include "kernel/segcross.h"
#include "kernel/subst.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
#include "kernel/transf.h"
#include "kernel/winutil.h"
#include "platform/draw.h"
#include "platform/toolbar.h"
#include "platform/window.h"
#include "shell/commands.h"
#include "workspace/drawing.h"

namespace pick {

using Strings = std::vector<std::string>;

PickState& pick_state() {
  static PickState s;
  return s;
}

namespace {

PickState& st() { return pick_state(); }

// Empty when no configuration record exists; the static string keeps the returned reference valid
// in that case.
const std::string& mode() {
  static const std::string none;
  const auto* s = facts().config.sys.get();
  return s ? s->mode : none;
}

bool quick() { return facts().session.quickmodus.on(); }

// True only when the whole text is one 64-bit integer: "12" passes, "12a" stops before its end and
// fails, and so does an empty text.
bool reads_as_int(const std::string& s) {
  if (s.empty()) return false;
  std::size_t pos = 0;
  std::int64_t v = 0;
  return scan_int(s, pos, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), v) == 0 && pos == s.size();
}

// Compares the whole remaining list, so {"gerade", "nil"} matches only the free line command
// before its object is made, not a line wanted as an argument. False when no command runs.
bool tasklist_is(const Strings& l) { return st().tasklist && *st().tasklist == l; }

// Empty both without a list and with a used-up one; menu_handler ignores left clicks in either
// case.
std::string head() { return st().tasklist && !st().tasklist->empty() ? st().tasklist->front() : std::string(); }

// The first word of the pick list replaced by WORD.
void set_head(const std::string& word) {
  // Replaces the front entry instead of dropping it, so the two clicks of a free object still use
  // up one entry.
  if (st().tasklist && !st().tasklist->empty()) st().tasklist->front() = word;
}

// The first object of the table whose value passes TEST and that the click hits.
const fact::obj* hit(const Term& click, bool (*test)(const Term&)) {
  // Table order decides between overlapping objects: the earliest one hit is taken.
  for (const fact::obj& o : facts().picture.obj)
    if (test(o.val) && incident(click, o.val, 15)) return &o;
  return nullptr;
}

bool is_p(const Term& v) { return v.is(at::p, 2); }
bool is_g(const Term& v) { return v.is(at::g, 2); }
bool is_h(const Term& v) { return v.is(at::h, 2); }
bool is_k(const Term& v) { return v.is(at::k, 2); }

bool xy(const Term& p, double& x, double& y) { return ao::match_p(p, x, y); }

// Stores a new object with its program step Name = <display text of DEF>.
void store_object(const std::string& name, const Term& def, const Term& val) {
  // Fills the object table only; drawing and the program line are separate calls the callers must
  // make.
  facts().picture.obj.add({name, def, val});
}
// Records the step and returns its text, so that the caller can show the same line in the program
// window.
std::string store_step(const std::string& name, const Term& def) {
  std::string line = concatlist({name, " = ", term_string(def)});
  facts().picture.kschr.add({line, name, {name}});
  return line;
}

// Takes an existing object as the argument.
bool take(const std::string& name) {
  // Stores nothing new: the object enters the later definition by its name.
  add_list(so::n(name), name);
  newtasklist();
  return nexttask();
}

// The first click of a free line, ray or circle.
bool first_click(const Term& click, const std::string& second_word) {
  // The click is drawn without a name as a preview. It is no object; second_click erases it once
  // the figure is certain.
  ausgabe("", so::punkt(), click);
  st().hpoint = click;
  set_head(second_word);
  return nexttask();
}

// The second click of a free line (LINE), ray or circle: the object is made
// and taken. A click that cannot complete it (on the first click's position,
// or with no name left) keeps the first click and is refused.
bool second_click(const Term& click, const Term& kind_word) {
  // Without a remembered first click there is nothing to complete.
  if (!st().hpoint) return false;
  const Term p1 = *st().hpoint;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!xy(p1, x1, y1) || !xy(click, x2, y2)) return false;
  Term val;
  if (kind_word == so::gerade() || kind_word == so::halbgerade()) {
    if (nullvektor(x1 - x2, y1 - y2)) return false;
    // A ray's direction must lead from the first click to the second, while a line may point
    // either way. Clicks at (10,40) and (30,90) give the ray direction (20,50) and the line
    // direction (-20,-50).
    val = kind_word == so::gerade() ? ao::g(p1, ao::v(x1 - x2, y1 - y2)) : ao::h(p1, ao::v(x2 - x1, y2 - y1));
  } else {
    double r = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    // Clicks at (0,0) and (30,40) give radius 50. The negated test refuses a NaN as well as zero.
    if (!(r > 0)) return false;
    val = ao::k(p1, r);
  }
  // The name comes before any change of state, so that a refusal here leaves the first click ready
  // for another try.
  auto name = klein();
  if (!name) return false;
  st().hpoint.reset();
  add_list(so::n(*name), *name);
  del_point(p1);
  store_object(*name, kind_word, val);
  ausgabe(*name, kind_word, val);
  call_prog_addLine(store_step(*name, kind_word));
  newtasklist();
  return nexttask();
}

// A point clicked where a line or ray is asked for: the line or ray through
// that point and a second one, when the template can be rewritten.
bool point_for_line(const Term& click) {
  // With ortho(U,V) and U already picked, clicking point A turns the template into ortho(U,g(A,B))
  // and the front kind from "gerade" to "punkt". That one remaining entry now stands for B, so
  // newtasklist is not called here.
  if (!st().current) return false;
  auto rewritten = replace(st().current->first, st().current->second);
  if (!rewritten) return false;
  const fact::obj* o = hit(click, is_p);
  if (!o) return false;
  const std::string name = o->name;
  add_list(so::n(name), name);
  set_head("punkt");
  st().current = *rewritten;
  return nexttask();
}

// Makes a point (a point on a figure, a crossing) at P and ends the step.
bool made_point(const Term& def, const Term& p) {
  // The point is shown before gross runs, because gross may ask the user for the name; without a
  // name the preview is erased again.
  ausgabe("", so::punkt(), p);
  auto name = gross();
  if (!name) {
    del_point(p);
    return false;
  }
  store_object(*name, def, p);
  call_prog_addLine(store_step(*name, def));
  ausgabe(*name, def, p);
  // The crossing or point on a figure is the whole command, so it ends here without going through
  // nexttask.
  exit_pace();
  return true;
}

// The crossings of two figure values, in the order of their pair first.
std::vector<Term> crossings(const Term& v1, const Term& v2) {
  // The order of the arguments selects the crossing existschnp returns, so both orders are tried.
  // If both give the same point it is listed once.
  std::vector<Term> out;
  if (auto a = existschnp(v1, v2)) out.push_back(*a);
  if (auto b = existschnp(v2, v1))
    if (out.empty() || !(out.front() == *b)) out.push_back(*b);
  return out;
}

// An existing point under the click always wins. A new one is made in quick mode, or when neither
// a polygon nor a template other than norm is being filled, as in the free point command or a
// procedure call.
bool rule_punkt(const Term& click) {
  if (const fact::obj* o = hit(click, is_p)) return take(o->name);
  if (!quick() && tasklist_is({"punkt", "polygon"})) return nachricht_quickmodus();
  if (!quick() && st().current && !st().current->first.is(at::norm)) return nachricht_quickmodus();
  ausgabe("", so::punkt(), click);
  auto name = gross();
  if (!name) {
    // Leaves no mark on the drawing for a point that was never stored.
    del_point(click);
    return false;
  }
  store_object(*name, so::punkt(), click);
  ausgabe(*name, so::punkt(), click);
  std::string line = store_step(*name, so::punkt());
  add_list(so::n(*name), *name);
  call_prog_addLine(line);
  newtasklist();
  return nexttask();
}

bool rule_gerade(const Term& click) {
  // Tried first, because a point lying on a line would otherwise pick the line itself.
  if (point_for_line(click)) return true;
  if (const fact::obj* o = hit(click, is_g)) return take(o->name);
  // A ray may stand in for a line, but only after no line was hit.
  if (const fact::obj* o = hit(click, [](const Term& v) { return ger_halbger(v); })) return take(o->name);
  // Outside quick mode a new line is made only by the free line command; as an argument an
  // existing one must be clicked.
  if (!quick() && !tasklist_is({"gerade", "nil"})) return nachricht_quickmodus();
  return first_click(click, "gerade2");
}

// Unlike rule_gerade, this takes rays only, since a full line has no starting point.
bool rule_halbgerade(const Term& click) {
  if (point_for_line(click)) return true;
  if (const fact::obj* o = hit(click, is_h)) return take(o->name);
  if (!quick() && !tasklist_is({"halbgerade", "nil"})) return nachricht_quickmodus();
  return first_click(click, "halbgerade2");
}

// Circles have no point shortcut: replace knows no template with a circle, so only an existing
// circle or a new one can answer.
bool rule_kreis(const Term& click) {
  if (const fact::obj* o = hit(click, is_k)) return take(o->name);
  if (!quick() && !tasklist_is({"kreis", "nil"})) return nachricht_quickmodus();
  return first_click(click, "kreis2");
}

bool rule_punktauf(const Term& click) {
  for (const FigCand& f : is_figure()) {
    // Two tests: the click must meet the figure, and the point computed on the figure must in turn
    // lie close to the click. The first candidate in is_figure's order that passes both is used.
    if (!incident(click, f.value, 0)) continue;
    auto p = getPointOnFig(click, f.value);
    if (!p || !incident(click, *p, 15)) continue;
    return made_point(so::punktauf(f.term), *p);
  }
  // A miss restarts the command from a clean state, which installs the handlers and shows the
  // prompt again.
  resetall();
  return runfig1({"punktauf"});
}

// One click where two figures cross settles both arguments and makes the point at once. Only when
// no crossing is near does the click pick a single figure, and the list then asks for the other.
bool rule_figur(const Term& click) {
  const std::vector<FigCand> figs = is_figure();
  for (const FigCand& f1 : figs) {
    if (!incident(click, f1.value, 0)) continue;
    for (const FigCand& f2 : figs) {
      // The same object can appear several times among the candidates, for instance once for each
      // side of a polygon; equal names are skipped so that it is not crossed with itself.
      if (f2.name == f1.name || !incident(click, f2.value, 0)) continue;
      const std::vector<Term> points = crossings(f1.value, f2.value);
      for (std::size_t i = 0; i < points.size(); ++i) {
        if (!incident(click, points[i], 15)) continue;
        // Stored in the order whose first crossing is the one taken, so a
        // recomputation keeps the point at this crossing.
        Term def = i == 0 ? so::schnp(f1.term, f2.term) : so::schnp(f2.term, f1.term);
        return made_point(def, points[i]);
      }
    }
  }
  for (const FigCand& f : figs)
    if (incident(click, f.value, 15)) return take(f.name);
  return false;
}

}  // namespace

// ---- the command table ------------------------------------------------------------

namespace {
// Placeholders are ordinary name terms; substterm replaces them by the picked arguments, matched
// by position in the placeholder list.
Term U() { return so::n("U"); }
Term V() { return so::n("V"); }
Term S() { return so::n("S"); }
Term D() { return so::n("D"); }
Term W() { return so::n("W"); }
}  // namespace

// Each row has as many placeholders as kinds, in the order of picking, because add_list collects
// arguments in that order. replace recognises ortho, par, hg and pt by exactly these templates and
// the list U, V, so a change here must be made there too.
const std::vector<CommandRow>& construction_rows() {
  static const std::vector<CommandRow> rows = [] {
    const Strings pp{"punkt", "punkt"}, uv{"U", "V"};
    return std::vector<CommandRow>{
        {"s", pp, so::s(U(), V()), uv},
        {"norm", {"punkt", "punkt", "zahl"}, so::norm(U(), V(), D()), {"U", "V", "D"}},
        {"g", pp, so::g(U(), V()), uv},
        {"ortho", {"punkt", "gerade"}, so::ortho(U(), V()), uv},
        {"par", {"punkt", "gerade"}, so::par(U(), V()), uv},
        {"h", pp, so::h(U(), V()), uv},
        {"hg", {"halbgerade", "zahl"}, so::hg(U(), V()), uv},
        {"k", pp, so::k(U(), V()), uv},
        {"kr", {"punkt", "zahl"}, so::kr(U(), V()), uv},
        {"schnp", {"figur", "figur"}, so::schnp(U(), V()), uv},
        {"pt", {"halbgerade", "zahl"}, so::pt(U(), V()), uv},
        {"anfp", {"halbgerade"}, so::anfp(U()), {"U"}},
        {"krmp", {"kreis"}, so::krmp(U()), {"U"}},
        {"l", pp, so::l(U(), V()), uv},
        {"w", {"punkt", "punkt", "punkt"}, so::w(U(), S(), V()), {"U", "S", "V"}},
        {"w2", {"halbgerade", "halbgerade"}, so::w2(U(), V()), uv},
        {"mp", pp, so::mp(U(), V()), uv},
        {"ps", pp, so::ps(U(), V()), uv},
        {"paral", {"punkt", "punkt", "zahl"}, so::paral(U(), V(), W()), {"U", "V", "W"}},
        {"thales", pp, so::thales(U(), V()), uv},
        {"fasskr", {"punkt", "punkt", "zahl"}, so::fasskr(U(), V(), W()), {"U", "V", "W"}},
        {"ms", pp, so::ms(U(), V()), uv},
    };
  }();
  return rows;
}

// Turns kind terms into the words exeplan and nexttask work with. A name term passes as its own
// text, a known kind gives its functor's name, and one unknown kind makes the whole list fail.
std::optional<Strings> convert(const std::vector<Term>& kinds) {
  Strings out;
  for (const Term& k : kinds) {
    std::string word;
    if (so::match_n(k, word)) {
      out.push_back(word);
      continue;
    }
    bool found = false;
    for (const Term& w : {so::punkt(), so::gerade(), so::halbgerade(), so::kreis(), so::zahl(), so::figur(),
                          so::gross(), so::klein()})
      if (k == w) {
        out.emplace_back(w.functor().name());
        found = true;
      }
    if (!found) return std::nullopt;
  }
  return out;
}

namespace {
// Only the first token of the command counts as the procedure's name.
bool run_procedure(const std::string& command) {
  std::string name;
  if (auto toks = tokl(command); toks && !toks->empty()) name = toks->front();
  if (name.empty() || !loadProcedure(name)) return false;
  const fact::proz8* p = facts().procedure.proz8.find([&](const fact::proz8& f) { return f.name == name; });
  if (!p) return false;
  const std::vector<Term> kinds = p->param_kinds;
  if (!set_handler()) return false;
  auto words = convert(kinds);
  if (!words) return false;
  // Neither a template nor a closing "nil" is set, so when the list runs out nexttask finds the
  // loaded procedure and completes the call with it.
  st().tasklist = *words;
  return nexttask();
}
}  // namespace

// Clears the arguments of an unfinished command first. Built-in words come before user procedures,
// which are tried for unknown words or when a free command or punktauf does not start.
bool runFig(const std::string& command) {
  st().clear();
  if (command == "poly") {
    if (!set_handler()) return false;
    // "polygon" is never picked: once a corner is taken it stands alone in the list, and nexttask
    // then asks for another corner.
    st().tasklist = Strings{"punkt", "polygon"};
    return nexttask();
  }
  // The closing "nil" tells nexttask that the pick itself has already stored the object and
  // nothing is left to compute.
  for (const char* free : {"zahl", "punkt", "gerade", "halbgerade", "kreis"})
    if (command == free) return runfig1({command, "nil"}) || run_procedure(command);
  if (command == "punktauf") return runfig1({"punktauf"}) || run_procedure(command);
  // A construction holds at most one norm made by this command. The result is true because the
  // command has been dealt with by the message.
  if (command == "norm" && facts().picture.obj.any([](const fact::obj& o) { return o.def.is(at::norm); })) {
    nachricht(8006, 0, "error");
    return true;
  }
  for (const CommandRow& row : construction_rows())
    if (row.word == command) return runfig2(*row.templ, row.kinds, row.placeholders);
  return run_procedure(command);
}

// The loaded macro must stay in memory until the last argument is picked, since evalMac works on
// it. The state is cleared only after loading succeeded.
bool runMac(const std::string& name) {
  std::string word;
  if (auto toks = tokl(name); toks && !toks->empty()) word = toks->front();
  if (word.empty() || !loadMacro(word)) return false;
  const fact::macro9* m = facts().macro.macro9.find([&](const fact::macro9& f) { return f.name == word; });
  if (!m) return false;
  const std::vector<Term> kinds = m->param_kinds;
  st().clear();
  auto words = convert(kinds);
  if (!words) return false;
  st().tasklist = *words;
  if (!set_handler()) return false;
  return nexttask();
}

// Sets no template, so callers must have cleared an earlier one; nexttask would otherwise complete
// that.
bool runfig1(const Strings& kinds) {
  if (!set_handler()) return false;
  st().tasklist = kinds;
  return nexttask();
}

bool runfig2(const Term& templ, const Strings& kinds, const Strings& placeholders) {
  // Set before nexttask runs, because the prompts and the number question look at the template.
  st().current = std::make_pair(templ, placeholders);
  if (!set_handler()) return false;
  st().tasklist = kinds;
  return nexttask();
}

// Keeps two parallel lists: the terms go into the definition, the names into the program line of a
// procedure or macro call. They must stay equally long and in picking order.
void add_list(const Term& object, const std::string& name) {
  auto& nl = st().namelist;
  if (!nl) nl.emplace();
  nl->first.push_back(object);
  nl->second.push_back(name);
}

// ---- the dialogue ---------------------------------------------------------------

namespace {
// The own handlers of the windows that carry menu_handler, to give back.
std::map<Win, EventHandler>& saved_handlers() {
  static std::map<Win, EventHandler> m;
  return m;
}
void install_on(Win w) {
  // A command can start while menu_handler is still installed. Saving again would record
  // menu_handler as the window's own handler, and reset_handler could no longer restore the real
  // one.
  auto& saved = saved_handlers();
  if (!saved.count(w)) saved[w] = win_GetHandler(w);
  win_SetHandler(w, menu_handler);
}

// A click on the measuring strip (the top 25 units, kept free in either
// drawing window) or on the program window is not a pick.
bool pick_area(Win w, Pnt p) {
  if (!rect_PntInside(win_GetClientRect(w), p) || p.y < 25) return false;
  if (draw_context() == std::string("zeichnung"))
    if (auto prog = w_handle_of("prog"); prog && win_GetParent(*prog) == w)
      if (rect_PntInside(win_GetOuterRect(*prog), p)) return false;
  return true;
}

// None for a window without an entry; menu_handler then leaves the current drawing window as it
// is.
std::optional<std::string> name_of_window(Win w) {
  for (const fact::w_handle& h : facts().window.w_handle)
    if (h.win == w) return h.name;
  return std::nullopt;
}

// Needs at least one corner in the name list, which menu_handler checks before calling. If the
// value cannot be computed nothing is stored and the dialogue stays open.
bool close_polygon() {
  const auto& nl = *st().namelist;
  const std::string name = genpsna();
  const Term def = so::poly(nl.first);
  auto val = transform(def);
  if (!val) return false;
  store_object(name, def, *val);
  ausgabe(name, def, *val);
  const std::string text = term_string(def);
  // The step is written as the bare polygon term, without the "name =" that store_step would put
  // in front.
  facts().picture.kschr.add({text, name, {name}});
  call_prog_addLine(text);
  exit_pace();
  return true;
}
}  // namespace

// With both drawing windows open, clicks are accepted in either and the mouse stays free. With
// only one, the mouse is captured as well, until reset_handler releases it.
bool set_handler() {
  auto z = w_handle_of("zeichnung");
  auto a = w_handle_of("aufgabe");
  if (z && a) {
    install_on(*z);
    install_on(*a);
    return true;
  }
  if (auto ctx = draw_context())
    if (auto w = w_handle_of(*ctx)) {
      win_CaptureMouse(*w);
      install_on(*w);
      return true;
    }
  return false;
}

void reset_handler() {
  win_ReleaseMouse();
  auto saved = std::move(saved_handlers());
  // A moved-from map has unspecified contents, so it is emptied explicitly; the next install_on
  // must find no old entries.
  saved_handlers().clear();
  // A window may have been closed during the dialogue, so its validity is checked before its
  // handler is restored.
  for (auto& [w, h] : saved)
    if (win_IsValid(w)) win_SetHandler(w, h);
}

bool menu_handler(Win w, const Event& e) {
  if (e.type == e_update) {
    bildausgabe();
    return true;
  }
  if (e.type == e_mousedown && e.button == mouse_left) {
    // Switching the drawing window comes before the modifier test, so a click with a modifier key
    // still changes the window although it picks nothing.
    if (auto name = name_of_window(w)) changewin(*name);
    if (e.mod != mod_none) return false;
    if (!pick_area(w, e.pnt) || head().empty()) return false;
    return exeplan(head(), ao::p(e.pnt.x, e.pnt.y));
  }
  if (e.type == e_mousedown && e.button == mouse_right) {
    // The right button closes a polygon that has a corner; in every other situation it cancels the
    // command.
    if (tasklist_is({"punkt", "polygon"}) && st().namelist && !st().namelist->first.empty()) return close_polygon();
    resetall();
    if (auto prog = w_handle_of("prog")) {
      win_SetFocus(*prog);
      return true;
    }
    return false;
  }
  if (e.type == e_char && e.key == k_f1) {
    resetall();
    if (const auto* op = facts().session.last_op.get()) call_helpMp(op->id);
    return true;
  }
  return false;
}

// Drops the kind just answered. False when there is none, which ask_number uses to stop.
bool newtasklist() {
  auto& t = st().tasklist;
  if (!t || t->empty()) return false;
  t->erase(t->begin());
  return true;
}

// Also empties the procedure and macro sections. A procedure left in memory would be completed by
// nexttask in place of a later macro call.
void resetall() {
  reset_handler();
  clear_helpline();
  st().clear();
  facts().procedure.clear();
  facts().macro.clear();
}

// Succeeds at once when the window is already current; names other than the two drawing windows
// are refused.
bool changewin(const std::string& name) {
  if (draw_context() == name) return true;
  if (name == "zeichnung") return change_DrawWin("aufgabe", "zeichnung");
  if (name == "aufgabe") return change_DrawWin("zeichnung", "aufgabe");
  return false;
}

// Objects and steps must be stored before this call, because the step check runs at its end, after
// the dialogue state has been cleared.
void exit_pace() {
  shell::set_task_changed();
  resetall();
  call_pruefe_kschritt();
}

// ---- the pick rules ---------------------------------------------------------------

bool exeplan(const std::string& kind, const Term& click) {
  // The words ending in 2 are put into the list by first_click. Kinds that are not clicked, such
  // as "zahl", fall through to false.
  if (kind == "punkt") return rule_punkt(click);
  if (kind == "gerade") return rule_gerade(click);
  if (kind == "gerade2") return second_click(click, so::gerade());
  if (kind == "halbgerade") return rule_halbgerade(click);
  if (kind == "halbgerade2") return second_click(click, so::halbgerade());
  if (kind == "kreis") return rule_kreis(click);
  if (kind == "kreis2") return second_click(click, so::kreis());
  if (kind == "punktauf") return rule_punktauf(click);
  if (kind == "figur") return rule_figur(click);
  return false;
}

// ---- completing a step ---------------------------------------------------------------

namespace {
// A cancel leaves the list unchanged. eval_real also answers true after giving up with resetall;
// newtasklist then finds no entry and the chain stops here.
bool ask_number(int msg, int help) {
  Term answer = parsed_anfrage(msg, help, {});
  std::string s;
  if (so::match_n(answer, s) && s == "esc") return false;
  if (!eval_real(answer)) return false;
  if (!newtasklist()) return false;
  return nexttask();
}

bool complete_construction() {
  // Copies, because exit_pace clears the state they come from. With the template mp(U,V) and A and
  // B picked, the definition becomes mp(A,B), and getname asks for a capital name.
  const auto [templ, placeholders] = *st().current;
  const auto [objects, names] = *st().namelist;
  const Term def = substterm(templ, placeholders, objects);
  auto name = getname(def);
  if (!name) return false;
  // Name and value are both obtained before anything is stored, so a failure of either leaves the
  // construction unchanged.
  auto val = transform(def);
  if (!val) return false;
  store_object(*name, def, *val);
  ausgabe(*name, def, *val);
  const std::string line = gettext(*name, term_string(def));
  facts().picture.kschr.add({line, *name, {*name}});
  call_prog_addLine(line);
  exit_pace();
  return true;
}

bool complete_procedure() {
  if (!st().namelist) return false;
  // A copy, since resetall empties the section. nexttask calls this only when the section holds a
  // record.
  const fact::proz8 proc = facts().procedure.proz8[0];
  const auto [objects, names] = *st().namelist;
  const Term def = substterm(proc.result, proc.param_names, objects);
  auto name = gen_grkl(proc.result);
  if (!name) return false;
  auto val = transform(def);
  if (!val) return false;
  store_object(*name, def, *val);
  ausgabe(*name, def, *val);
  // The program line shows the call with its argument names, while the object table keeps the
  // expanded definition.
  Strings call{proc.name, "("};
  for (const std::string& s : kommata(names)) call.push_back(s);
  call.push_back(")");
  const std::string line = concatlist({*name, " = ", concatlist(call)});
  facts().picture.kschr.add({line, *name, {"nil"}});
  call_prog_addLine(line);
  resetall();
  return true;
}
}  // namespace

// Decides what follows from the front of the list. Names and numbers are obtained here without a
// click, other kinds get a prompt and wait for the mouse, and an empty list completes the command.
bool nexttask() {
  auto& t = st().tasklist;
  if (tasklist_is({"polygon"})) {
    // Taking a corner leaves {"polygon"}; restoring both entries makes the request for corners
    // repeat without limit.
    t = Strings{"punkt", "polygon"};
    drawnote("punkt");  // the next corner, or the right button closes the polygon
    return true;
  }
  const std::string first = head();
  if (first == "nil") {
    exit_pace();
    return true;
  }
  // A name for an object still to be made. It is reserved in the state because the object table
  // does not hold it yet, and a second such argument would otherwise get the same name.
  if (first == "klein" || first == "gross") {
    auto name = first == "klein" ? klein() : gross();
    if (!name) return false;
    (first == "klein" ? st().kl : st().gr).push_back(*name);
    add_list(so::n(*name), *name);
    newtasklist();
    return nexttask();
  }
  if (first == "zahl") {
    if (st().current && st().current->first.is(at::norm)) return ask_number(1101, 1101);
    if (tasklist_is({"zahl"})) return ask_number(1102, 1102);
    return ask_number(1102, 4000);
  }
  if (!first.empty()) {
    drawnote(first);
    return true;
  }
  // The order matters: a template comes before a loaded procedure, and the macro call is tried
  // only when neither is present.
  if (st().current && st().namelist) return complete_construction();
  if (!facts().procedure.proz8.empty()) return complete_procedure();
  if (st().namelist) {
    const auto [objects, names] = *st().namelist;
    if (evalMac("menu", objects, names)) {
      resetall();
      return true;
    }
  }
  resetall();
  return true;
}

// Norm and segments get a name from genpsna, kinds that yield points a capital, and everything
// else a small letter.
std::optional<std::string> getname(const Term& def) {
  if (def.is(at::norm) || def.is(at::s)) return genpsna();
  for (Atom a : {at::punkt, at::schnp, at::pt, at::punktauf, at::anfp, at::krmp, at::mp, at::ps})
    if (def.is(a)) return gross();
  return klein();
}

// An object whose name is a number is written without it: name "3" gives the bare text, name "c"
// gives "c = " and the text.
std::string gettext(const std::string& name, const std::string& text) {
  return reads_as_int(name) ? text : concatlist({name, " = ", text});
}

// Lets two points stand for a line or ray argument. The new placeholders follow the picking order:
// ortho has U before the pair A, B, while hg has A, B before its number V. The rewritten list
// differs from U, V, so a template is rewritten only once.
std::optional<std::pair<Term, Strings>> replace(const Term& templ, const Strings& placeholders) {
  if (placeholders != Strings{"U", "V"}) return std::nullopt;
  const Term A = so::n("A"), B = so::n("B");
  if (templ == so::ortho(U(), V())) return std::make_pair(so::ortho(U(), so::g(A, B)), Strings{"U", "A", "B"});
  if (templ == so::par(U(), V())) return std::make_pair(so::par(U(), so::g(A, B)), Strings{"U", "A", "B"});
  if (templ == so::hg(U(), V())) return std::make_pair(so::hg(so::h(A, B), V()), Strings{"A", "B", "V"});
  if (templ == so::pt(U(), V())) return std::make_pair(so::pt(so::h(A, B), V()), Strings{"A", "B", "V"});
  return std::nullopt;
}

bool ger_halbger(const Term& val) { return val.is(at::g) || val.is(at::h); }

// ---- number arguments ------------------------------------------------------------

std::optional<double> is_real(const Term& answer, const std::string& name) {
  std::string s;
  double x = 0;
  Term a;
  // A cancel returns a number only to end the asking loop; eval_real tests for "esc" again and
  // discards the 0.
  if (so::match_n(answer, s) && s == "esc") return 0.0;
  if (so::match_z(answer, x)) return x;
  // A negative answer arrives as a negation around a positive number: the negation of 5 gives 0 -
  // 5 = -5.
  if (so::match_neg(answer, a) && so::match_z(a, x)) return 0 - x;
  nachricht(1103, 0, "error", {so::n(name)});
  return std::nullopt;
}

namespace {
void make_number(const std::string& name, const Term& def, const Term& val) {
  add_list(so::n(name), name);
  store_object(name, def, val);
  call_prog_addLine(store_step(name, def));
  ausgabe(name, def, val);
}
}  // namespace

// The cases are tried in order: a name already in use for a free number, an existing number
// object, a plain number, a new name whose value is then asked for, and last an expression. Only
// the answer is handled here; ask_number advances the list.
bool eval_real(const Term& answer) {
  std::string name;
  const bool is_name = so::match_n(answer, name);
  const bool free_number = tasklist_is({"zahl", "nil"});
  if (is_name && free_number && find_obj(name)) {
    nachricht(1109, 0, "error", {answer});
    return true;
  }
  // An existing number object is passed on by name, so the definition refers to it and not to its
  // present value.
  if (is_name && obj_value(name, at::r)) {
    add_list(answer, name);
    return true;
  }
  double x = 0;
  if (free_number && so::match_z(answer, x)) {
    auto n = klein();
    if (!n) return false;
    make_number(*n, answer, ao::r(x));
    return true;
  }
  if (is_name && parse_real_text(name).status == RealText::NotReal) {
    std::optional<double> v;
    Term reply;
    do {
      reply = parsed_anfrage(1104, 4000, {answer});
      v = is_real(reply, name);
    } while (!v);
    std::string r;
    if (so::match_n(reply, r) && r == "esc") return false;
    make_number(name, so::zahl(), ao::r(*v));
    return true;
  }
  // A free number given as an expression keeps the expression as its definition, provided it
  // computes to a number.
  if (free_number) {
    auto val = transform(answer);
    if (!val || !val->is(at::r)) return false;
    auto n = klein();
    if (!n) return false;
    make_number(*n, answer, *val);
    return true;
  }
  if (st().namelist) {
    // Kernel code can reach add_list through the hook set in zivmenu_install, so the argument list
    // is put back after the computation, before the answer itself is added.
    const auto before = *st().namelist;
    auto val = transform(answer);
    st().namelist = before;
    if (val && val->is(at::r)) {
      add_list(answer, term_string(answer));
      return true;
    }
  }
  resetall();
  return true;
}

// ---- figure candidates ---------------------------------------------------------------

std::optional<std::pair<std::vector<Term>, std::vector<Term>>> pntlist_ger(const std::vector<Term>& vertices,
                                                                           const std::vector<double>& coords) {
  // Cuts a vertex row into sides that share end points, moving on by one vertex and two numbers. A
  // closed triangle has 4 vertices and 8 numbers and gives 3 sides. Empty input or counts that do
  // not fit together give none.
  std::vector<Term> sides, values;
  std::size_t i = 0, c = 0;
  for (;;) {
    const std::size_t left = vertices.size() - i, nums = coords.size() - c;
    if (left == 1 && nums == 2) return std::make_pair(sides, values);
    if (left < 2 || nums < 4) return std::nullopt;
    sides.push_back(so::s(vertices[i], vertices[i + 1]));
    values.push_back(ao::polya({coords[c], coords[c + 1], coords[c + 2], coords[c + 3]}));
    ++i;
    c += 2;
  }
}

// The order of the result is the order of preference for punktauf and figur: rays, lines, circles,
// then segment values, the norm and polygon sides.
std::vector<FigCand> is_figure() {
  std::vector<FigCand> out;
  const auto& objs = facts().picture.obj;
  for (Atom kind : {at::h, at::g, at::k})
    for (const fact::obj& o : objs)
      if (o.val.is(kind)) out.push_back({o.name, so::n(o.name), o.val});
  for (const fact::obj& o : objs)
    if (o.val.is(at::polya) && !reads_as_int(o.name)) out.push_back({o.name, so::n(o.name), o.val});
  // Listed again by definition, which also covers those with a number for a name, left out by the
  // loop before.
  for (const fact::obj& o : objs)
    if (o.val.is(at::polya)) out.push_back({o.name, o.def, o.val});
  for (const fact::obj& o : objs) {
    // The norm counts as the full line through its two points, so a click beyond its ends can hit
    // it. Values (10,20,110,20) give a line through (10,20) with direction (-100,0).
    Term a, b, x;
    std::vector<double> c;
    if (so::match_norm(o.def, a, b, x) && ao::match_polya(o.val, c) && c.size() == 4)
      out.push_back({o.name, so::g(a, b), ao::g(c[0], c[1], c[0] - c[2], c[1] - c[3])});
  }
  for (const fact::obj& o : objs) {
    std::vector<Term> vs;
    std::vector<double> c;
    if (!so::match_poly(o.def, vs) || vs.empty() || !ao::match_polya(o.val, c) || c.size() < 2) continue;
    // The first corner is repeated at the end so that the closing side is produced too. The size
    // test before guarantees the two coordinates read here.
    vs.push_back(vs.front());
    c.push_back(c[0]);
    c.push_back(c[1]);
    if (auto sides = pntlist_ger(vs, c))
      for (std::size_t i = 0; i < sides->first.size(); ++i)
        out.push_back({o.name, sides->first[i], sides->second[i]});
  }
  return out;
}

// Paints the point over in the drawing window's colour and restores the pen. The object table is
// not touched, so this suits previews only.
bool del_point(const Term& point) {
  auto ctx = draw_context();
  if (!ctx) return false;
  auto w = w_handle_of(*ctx);
  auto colour = wincol_of("zeichnung");
  if (!w || !colour) return false;
  const Pen old = win_GetPen(*w);
  win_SetPen(*w, Pen{old.width, old.style, *colour});
  plot(*w, "", point);
  win_SetPen(*w, old);
  return true;
}

// Always false, so a pick rule can return it directly as its refusal; in "zivcon" mode the click
// is refused without a message.
bool nachricht_quickmodus() {
  if (mode() == "zivcon") return false;
  nachricht(1102, 3014, "hint");
  return false;
}

// ---- names -------------------------------------------------------------------------

std::vector<std::string> name_series(bool capital) {
  // The letters come first alone and then with each digit: A to Z, A1 to Z1, up to Z9, 260 names
  // in all. gross and klein take the first free one.
  std::vector<std::string> out;
  const char base = capital ? 'A' : 'a';
  for (int d = 0; d <= 9; ++d)
    for (int l = 0; l < 26; ++l) {
      std::string s(1, static_cast<char>(base + l));
      if (d > 0) s.push_back(static_cast<char>('0' + d));
      out.push_back(s);
    }
  return out;
}

bool naming_toggle_down() {
  auto task = w_handle_of("task");
  if (!task) return false;
  auto v = toolbar_GetValue(*task, 170);
  // State 0 is the one that counts as down; without the task window or with a text value the
  // answer is no.
  return v && !v->is_text && v->state == 0;
}

namespace {
bool taken(const std::string& name) {
  return facts().picture.obj.any([&](const fact::obj& o) { return o.name == name; });
}
// A letter that a level 0 "vor" line without premises has as its value is already in use, although
// no object bears it; klein passes over it.
bool given_value(const std::string& name) {
  const Term v = so::n(name);
  return facts().picture.zeile.any([&](const fact::zeile& z) {
    return z.level == 0 && z.rule == "vor" && z.premises.empty() && z.aux == so::nil() && z.value == v;
  });
}
// The shared name check, and a name already reserved by this command for
// another argument is no new name either.
bool name_accepted(const std::string& answer, const Term& letter_case) {
  if (!erlaubt_new_name(letter_case, answer)) return false;
  // "esc" is a cancel and no name, so it is exempt from the test against reserved names.
  if (answer != "esc" && (on(answer, st().gr) || on(answer, st().kl))) {
    nachricht(1104, 0, "", {so::n(answer)});
    return false;
  }
  return true;
}
// Asks question MSG until the answer is accepted; "esc" for a cancel (also
// when the question's text is missing, so the loop ends).
std::string ask_name(int msg, const Term& letter_case) {
  for (;;) {
    AskFailure why{};
    auto answer = anfrage(msg, "", 0, {}, "", &why);
    if (!answer) {
      // Other failures ask again; a missing question text would fail each time and never let the
      // loop end.
      if (why == AskFailure::missing) return "esc";
      continue;
    }
    if (name_accepted(*answer, letter_case)) return *answer;
  }
}
}  // namespace

std::optional<std::string> readname(int msg_nr, const Term& letter_case) {
  std::string a = ask_name(msg_nr, letter_case);
  if (a == "esc") return std::nullopt;
  return a;
}

std::optional<std::string> gross() {
  // In this mode the user must name each point and a cancel refuses it. With the toggle below, a
  // cancel falls back to the automatic names.
  if (mode() == "zivcon") {
    std::string a = ask_name(1106, so::gross());
    if (a == "esc") return std::nullopt;
    return a;
  }
  if (naming_toggle_down())
    if (auto n = readname(1106, so::gross())) return n;
  // With A and B in the table and C reserved by this command, the result is D. None when the whole
  // series is used up.
  for (const std::string& s : name_series(true))
    if (!taken(s) && !on(s, st().gr)) return s;
  return std::nullopt;
}

std::optional<std::string> klein() {
  if (naming_toggle_down())
    if (auto n = readname(1107, so::klein())) return n;
  for (const std::string& s : name_series(false))
    if (!taken(s) && !given_value(s) && !on(s, st().kl)) return s;
  return std::nullopt;
}

// Chooses by the procedure's result term. Unlike getname it never uses genpsna, so segments get a
// small letter here.
std::optional<std::string> gen_grkl(const Term& def) {
  for (Atom a : {at::punkt, at::punktauf, at::schnp, at::pt, at::anfp, at::krmp, at::mp, at::ps})
    if (def.is(a)) return gross();
  return klein();
}

// ---- prompts ------------------------------------------------------------------------

void drawnote(const std::string& kind) {
  // The prompt depends on whether the kind is the free command itself, an argument in quick mode,
  // where a new object may be made, or an argument that must already exist.
  const bool q = quick();
  auto free_cmd = [&](const char* k) { return tasklist_is({k, "nil"}); };
  int nr = 0;
  if (kind == "punkt") {
    // A polygon with a corner: the right button closes it.
    if (tasklist_is({"punkt", "polygon"}) && st().namelist && !st().namelist->first.empty()) nr = q ? 1281 : 1280;
    else if (free_cmd("punkt")) nr = 1102;
    else if (!q && st().current && st().current->first.is(at::norm)) nr = 1102;
    else nr = q ? 1104 : 1103;
  } else if (kind == "gerade") {
    nr = free_cmd("gerade") ? 1105 : q ? 1107 : 1106;
  } else if (kind == "halbgerade") {
    nr = free_cmd("halbgerade") ? 1108 : q ? 1110 : 1109;
  } else if (kind == "kreis") {
    nr = free_cmd("kreis") ? 1111 : q ? 1113 : 1112;
  } else if (kind == "punktauf") {
    nr = 1115;
  } else if (kind == "figur") {
    nr = 1117;
  }
  // A kind without a prompt leaves the number at 0 and shows nothing.
  if (nr) anweisung(nr);
}

// Gives the kernel access to the argument list through a hook, so it need not call this module
// directly.
void zivmenu_install() {
  kernel_hooks().add_list = [](const Term& t, const std::string& name) { add_list(t, name); };
}

}  // namespace pick
