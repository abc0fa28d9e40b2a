#include "construct/picking.h"

#include <cmath>
#include <map>
#include <utility>

#include "common/facts.h"
#include "common/numtext.h"
#include "construct/conhooks.h"
#include "construct/keyinput.h"
#include "construct/procedur.h"
#include "kernel/drawmod.h"
#include "kernel/hooks.h"
#include "kernel/intersec.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/objtable.h"
#include "kernel/termtext.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/draw.h"
#include "platform/edit.h"
#include "platform/window.h"
#include "shell/commands.h"
#include "workspace/drawing.h"
#include "workspace/ownhandler.h"
#include "workspace/files.h"


// Of workspace/vary.h, whose del_point would clash with the dialogue's own.
void recompute_under_scale();
namespace pick {

Dialogue& dialogue() {
  static Dialogue d;
  return d;
}

namespace {

Dialogue& st() { return dialogue(); }

struct WantWord {
  Want want;
  const char* word;
};
constexpr WantWord kWords[] = {
    {Want::point, "punkt"},           {Want::line, "gerade"},
    {Want::ray, "halbgerade"},        {Want::circle, "kreis"},
    {Want::point_on, "punktauf"},     {Want::figure, "figur"},
    {Want::number, "zahl"},           {Want::capital_name, "gross"},
    {Want::small_name, "klein"},      {Want::second_line, "gerade2"},
    {Want::second_ray, "halbgerade2"}, {Want::second_circle, "kreis2"},
    {Want::polygon, "polygon"},       {Want::end, "nil"},
};

}  // namespace

Want want_of(std::string_view word) {
  for (const WantWord& w : kWords)
    if (word == w.word) return w.want;
  return Want::other;
}

std::string_view word_of(Want want) {
  for (const WantWord& w : kWords)
    if (want == w.want) return w.word;
  return "";
}

std::vector<Want> wants_of(const std::vector<std::string>& words) {
  std::vector<Want> out;
  out.reserve(words.size());
  for (const std::string& w : words) out.push_back(want_of(w));
  return out;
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

// ---- the handler swap ------------------------------------------------------------

namespace {

void install_on(Win w) {
  // What the window has is kept, unless it is this dialogue's handler already.
  EventHandler current = win_GetHandler(w);
  auto* fp = current.target<bool (*)(Win, const Event&)>();
  if (!(fp && *fp == &menu_handler)) st().borrowed[w] = current;
  win_SetHandler(w, menu_handler);
}

// Gives the windows back what they had. A typed dialogue also gives the
// window of the drawing context its own handler back, and tells whether that
// window was there to take it.
bool reset_handler(Road road) {
  win_ReleaseMouse();
  auto held = std::move(st().borrowed);
  st().borrowed.clear();
  for (auto& [w, h] : held)
    if (win_IsValid(w)) win_SetHandler(w, h);
  if (road == Road::pointing) return true;
  auto n = draw_context();
  if (!n || (*n != winname::drawing && *n != winname::task_figure)) return false;
  auto w = w_handle_of(*n);
  if (!w) return false;
  if (EventHandler own = own_handler(*n)) win_SetHandler(*w, own);
  return true;
}

std::optional<std::string> name_of_window(Win w) {
  for (const fact::w_handle& h : facts().window.w_handle)
    if (h.win == w) return h.name;
  return std::nullopt;
}

// Whether the click P in the drawing window W lies on the program window,
// which is then no pick.
bool on_program_window(Win w, Pnt p) {
  if (draw_context() != std::string(winname::drawing)) return false;
  auto prog = w_handle_of(winname::program);
  auto z = w_handle_of(winname::drawing);
  if (!prog || !z || w != *z) return false;
  // The program window inside the drawing window: both in its coordinates.
  if (win_GetParent(*prog) == w) return rect_PntInside(win_GetOuterRect(*prog), p);
  // Both outer rectangles are in the task window's coordinates; the click is
  // in the drawing window's client coordinates, whose origin lies inside its
  // frame: half the width difference from the left and bottom edges.
  Rct outer = win_GetOuterRect(w), client = win_GetClientRect(w);
  int frame = ((outer.right - outer.left) - (client.right - client.left)) / 2;
  Pnt q{p.x + outer.left + frame, p.y + outer.bottom - frame - (client.bottom - client.top)};
  return rect_PntInside(win_GetOuterRect(*prog), q);
}

// A click on the measuring strip (the top 25 units, kept free in either
// drawing window) or on the program window is not a pick.
bool pick_area(Win w, Pnt p) {
  if (!rect_PntInside(win_GetClientRect(w), p) || p.y < 25) return false;
  return !on_program_window(w, p);
}

}  // namespace

bool set_handler() {
  if (st().road == Road::pointing) {
    auto z = w_handle_of(winname::drawing);
    auto a = w_handle_of(winname::task_figure);
    if (z && a) {
      install_on(*z);
      install_on(*a);
      return true;
    }
  }
  if (auto ctx = draw_context())
    if (auto w = w_handle_of(*ctx)) {
      win_CaptureMouse(*w);
      install_on(*w);
      return true;
    }
  return false;
}

bool menu_handler(Win w, const Event& e) {
  const Road road = st().road;
  if (e.type == e_update) {
    bildausgabe();
    return true;
  }
  if (e.type == e_mousedown && e.button == mouse_left) {
    if (road == Road::pointing) {
      // A click in the other drawing window makes it the drawing context;
      // with a modifier key held that is all it does.
      if (auto name = name_of_window(w)) changewin(*name);
      if (e.mod != mod_none) return false;
    }
    auto next = st().next();
    if (!pick_area(w, e.pnt) || !next) return false;
    return exeplan(*next, ao::p(e.pnt.x, e.pnt.y));
  }
  if (e.type == e_mousedown && e.button == mouse_right) {
    if (road == Road::pointing && st().wants_exactly({Want::point, Want::polygon}) && st().picked &&
        !st().picked->terms.empty())
      return close_polygon();
    // Any other right click abandons the dialogue; the program window gets
    // the focus (the typed road's way out gives it already).
    resetall();
    if (road == Road::typed) return true;
    if (auto prog = w_handle_of(winname::program)) {
      win_SetFocus(*prog);
      return true;
    }
    return false;
  }
  // F1 during a command abandons it and shows the command's help.
  if (road == Road::pointing && e.type == e_char && e.key == k_f1) {
    resetall();
    if (const auto* op = facts().session.last_op.get()) call_helpMp(op->id);
    return true;
  }
  return false;
}

// ---- moving on and the ways out -----------------------------------------------------------

bool newtasklist() {
  Dialogue& d = st();
  if (d.wants.empty()) return false;
  if (d.road == Road::typed) {
    if (d.targets.empty()) return false;
    d.targets.erase(d.targets.begin());
  }
  d.wants.erase(d.wants.begin());
  return true;
}

namespace {
// Set while a dialogue ends with its step built.
bool g_built = false;
}  // namespace

void resetall() {
  const Road road = st().road;
  // A typed dialogue that ends without its step takes the skip mark of that
  // step with it (the construction help marks its own unit step so that the
  // judgement passes it over): the student's next real step is judged.
  if (road == Road::typed && !g_built && construct_hooks().typed_step_abandoned) construct_hooks().typed_step_abandoned();
  const bool ok = reset_handler(road);
  if (ok) clear_helpline();
  st().clear();
  if (road == Road::pointing) {
    // The procedure or macro a command loaded is dropped again.
    forget_procedures();
    forget_macros();
    return;
  }
  // A typed dialogue brings the program window in line with the steps: an
  // abandoned line does not stay in it.
  auto prog = w_handle_of(winname::program);
  if (prog) win_SetFocus(*prog);
  if (!ok || !prog || !program_window_in_line(*prog)) prog_update();
}

namespace {
// The way out of a dialogue whose step was built.
void built_resetall() {
  g_built = true;
  resetall();
  g_built = false;
}
}  // namespace

void finish_step() {
  const std::optional<StepObject> made = std::exchange(st().made, std::nullopt);
  shell::set_task_changed();
  built_resetall();
  // The objects in front of a new unit of length were worked out under the
  // scale of before.
  if (made && made->def.is(at::norm, 3)) recompute_under_scale();
  call_pruefe_kschritt(made ? made : last_object());
}

bool changewin(const std::string& name) {
  if (draw_context() == name) return true;
  if (name == winname::drawing) return change_DrawWin(winname::task_figure, winname::drawing);
  if (name == winname::task_figure) return change_DrawWin(winname::drawing, winname::task_figure);
  return false;
}

// ---- shared by both roads ---------------------------------------------------------------

namespace {

// The value of a free line, ray or circle from its two clicks; none when the
// clicks cannot make it (on one spot).
std::optional<Term> two_click_value(Want second, const Term& p1, const Term& p2) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!ao::match_p(p1, x1, y1) || !ao::match_p(p2, x2, y2)) return std::nullopt;
  if (second == Want::second_line || second == Want::second_ray) {
    if (nullvektor(x1 - x2, y1 - y2)) return std::nullopt;
    return second == Want::second_line ? ao::g(p1, ao::v(x1 - x2, y1 - y2)) : ao::h(p1, ao::v(x2 - x1, y2 - y1));
  }
  if (second != Want::second_circle) return std::nullopt;
  double r = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  if (!(r > 0)) return std::nullopt;
  return ao::k(p1, r);
}

}  // namespace

std::optional<TwoClicks> second_click_value(Want second, const Term& click) {
  if (!st().first_click) return std::nullopt;
  const Term p1 = *st().first_click;
  auto value = two_click_value(second, p1, click);
  if (!value) return std::nullopt;
  return TwoClicks{p1, *value};
}

void take_first_click(const Term& click, Want second) {
  ausgabe("", so::punkt(), click);
  st().first_click = click;
  if (!st().wants.empty()) st().wants.front() = second;
}

void add_made(const NewObject& object, const ObjectEntry& entry) {
  add_object(object, entry);
  st().made = StepObject{object.name, object.def};
}

bool del_point(const Term& point) {
  auto ctx = draw_context();
  if (!ctx) return false;
  auto w = w_handle_of(*ctx);
  if (!w) return false;
  const Pen old = win_GetPen(*w);
  win_SetPen(*w, Pen{old.width, old.style, wincol_of(winname::drawing).value_or(0xC0C0C0)});
  plot(*w, "", point);
  win_SetPen(*w, old);
  return true;
}

// ---- the typed road: each wanted object gets the name the line gave it -------------------

namespace {

const fact::obj* object_named(const std::string& name) {
  return facts().picture.obj.find([&](const fact::obj& o) { return o.name == name; });
}

// The typed road records each object's step as it makes it: the task counts
// as changed at once, also when the dialogue is abandoned later.
void add_typed(const NewObject& object) {
  add_made(object);
  shell::set_task_changed();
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

// The value of a figure that a typed point is to lie on.
std::optional<Term> figure_value(const Term& def) {
  std::string n;
  if (so::match_n(def, n))
    if (const fact::obj* o = object_named(n)) return o->val;
  if (const fact::obj* o = facts().picture.obj.find([&](const fact::obj& x) { return x.def == def; })) return o->val;
  return transform(def);
}

// The word of a free kind in the language file; refused before anything is
// stored when it is missing.
std::optional<std::string> kind_word(Want want) {
  std::string w;
  if (construction_word(word_of(want), w) && !w.empty()) return w;
  return std::nullopt;
}

bool refuse_taken(const std::string& name) {
  nachricht(1104, 0, "error", {so::n(name)});
  return false;
}

// The entry is there already: drop the heads and go on.
bool skip() { return newtasklist() && nexttask(); }

// A new free point, line, ray or circle is asked for by clicks.
bool ask_for_clicks(Want want, const std::string& name, int instruction) {
  if (!kind_word(want)) return false;
  anweisung(instruction, {so::n(name)});
  return set_handler();
}

bool typed_number(const std::string& name) {
  std::string title = transl("enter_number");
  std::optional<std::string> answer = anfrage(1202, title, 1202, {so::n(name)}, "");
  if (!answer) return false;
  RealText r = parse_real_text(*answer);
  if (r.status != RealText::Ok || !std::isfinite(r.value)) return false;
  add_typed({name, so::zahl(), ao::r(r.value), name + " = " + term_string(so::zahl())});
  return skip();
}

// The head WANT with the name NAME: skipped when the construction has it,
// asked for otherwise.
bool typed_runtask(Want want, const std::string& name) {
  const fact::obj* o = object_named(name);
  auto is = [&](Atom f) { return o->val.is(f); };
  switch (want) {
    case Want::number:
      if (o) return is(at::r) ? skip() : refuse_taken(name);
      return typed_number(name);
    case Want::figure: return o ? skip() : false;
    case Want::point:
      if (o) return is(at::p) ? skip() : refuse_taken(name);
      return ask_for_clicks(want, name, 1202);
    case Want::line:
      if (o) return is(at::g) || is(at::h) ? skip() : refuse_taken(name);
      return ask_for_clicks(want, name, 1204);
    case Want::ray:
      if (o) return is(at::h) ? skip() : refuse_taken(name);
      return ask_for_clicks(want, name, 1206);
    case Want::circle:
      if (o) return is(at::k) ? skip() : refuse_taken(name);
      return ask_for_clicks(want, name, 1208);
    case Want::point_on:
      if (!st().waiting) return false;
      anweisung(1214, {st().waiting->def});
      return set_handler();
    default: return false;
  }
}

// The free object of kind KEY with VALUE, made from its clicks, under the
// name the line gave it.
bool make_free(Want key, const Term& value) {
  auto word = kind_word(key);
  if (!word || st().targets.empty()) return false;
  const std::string n = st().targets.front();
  const Term def = Term::atom(Atom::intern(std::string(word_of(key))));
  add_typed({n, def, value, n + " = " + *word});
  return newtasklist() && nexttask();
}

Want second_of(Want w) {
  return w == Want::line ? Want::second_line : w == Want::ray ? Want::second_ray : Want::second_circle;
}
Want first_of(Want second) {
  return second == Want::second_line ? Want::line : second == Want::second_ray ? Want::ray : Want::circle;
}

bool typed_click(Want want, const Term& click) {
  double x = 0, y = 0;
  if (!ao::match_p(click, x, y)) return false;
  switch (want) {
    case Want::point_on: {
      if (!st().waiting) return false;
      auto [n, f] = *st().waiting;
      auto fv = figure_value(f);
      if (!fv) return false;
      auto p = getPointOnFig(click, *fv);
      if (!p || !incident(*p, click, 15)) return false;
      Term def = so::punktauf(f);
      add_made({n, def, *p, n + " = " + term_string(def)});
      finish_step();
      return true;
    }
    case Want::point: return make_free(Want::point, click);
    case Want::line:
    case Want::ray:
    case Want::circle:
      take_first_click(click, second_of(want));
      anweisung(1210);
      return true;
    case Want::second_line:
    case Want::second_ray:
    case Want::second_circle: {
      // A click on the first one's spot cannot finish it; the first click stays.
      auto two = second_click_value(want, click);
      if (!two || !kind_word(first_of(want)) || st().targets.empty()) return false;
      st().first_click.reset();
      if (!del_point(two->first)) return false;
      return make_free(first_of(want), two->value);
    }
    default: return false;
  }
}

// The typed step itself, once nothing is missing. It records the typed line
// when it is the line's own object; a unit of length records its definition,
// also when it has no value. Any other object without a value or without its
// line is no step.
bool typed_build(const std::string& name, const Term& def) {
  std::optional<Term> value;
  if (!has_nonfinite_number(def)) value = transform(def);
  const bool own_line = value && st().line && st().line->name == name;
  const bool unit = def.is(at::norm, 3);
  if (own_line)
    add_made({name, def, *value, st().line->line, st().line->names});
  else if (value)
    add_made({name, def, *value, unit ? std::optional(term_string(def)) : std::nullopt});
  else if (unit)
    add_step(term_string(def), name, {name});
  if (own_line || unit) {
    finish_step();
    return true;
  }
  if (def.is(at::schnp, 2)) nachricht(1304, 0, "error", {def.arg(0), def.arg(1)});
  return false;
}

bool typed_next() {
  Dialogue& d = st();
  auto next = d.next();
  if (next && (*next == Want::small_name || *next == Want::capital_name)) return newtasklist() && nexttask();
  if (next && !d.targets.empty()) return typed_runtask(*next, d.targets.front());
  if (d.waiting) {
    auto [n, def] = *d.waiting;
    return typed_build(n, def);
  }
  if (d.macro) {
    auto [args, names] = *d.macro;
    if (!evalMac("key", args, names)) return false;
    if (auto w = w_handle_of(winname::program)) {
      end_typed_line(*w);
      win_SetFocus(*w);
    }
    built_resetall();
    call_pruefe_makro();
    return true;
  }
  finish_step();
  return true;
}

}  // namespace

// ---- starting ---------------------------------------------------------------------------

namespace {
// The number of the dialogue's run: each start is a run of its own.
std::uint64_t g_run = 0;
}  // namespace

std::uint64_t run_holding(Win w) { return st().borrowed.contains(w) ? g_run : 0; }

void abandon_waiting() {
  if (!st().empty() && construct_hooks().typed_step_abandoned) construct_hooks().typed_step_abandoned();
}

bool start_pointing(const std::vector<Want>& wants, const std::optional<Template>& templ) {
  abandon_waiting();
  ++g_run;
  st().road = Road::pointing;
  st().templ = templ;
  if (!set_handler()) return false;
  st().wants = wants;
  return nexttask();
}

bool start_typed(TypedStart s) {
  Dialogue& d = st();
  abandon_waiting();
  ++g_run;
  // A typed line takes the dialogue over from a command that waits.
  if (d.road != Road::typed) d.clear();
  d.road = Road::typed;
  d.wants = std::move(s.wants);
  d.targets = std::move(s.targets);
  if (s.waiting) d.waiting = std::move(s.waiting);
  if (s.macro) d.macro = std::move(s.macro);
  if (s.line) d.line = std::move(s.line);
  return nexttask();
}

void end_typed_line(Win w) {
  if (edit_GetLine(w, edit_GetLineOfPos(w, edit_GetPos(w))).empty()) return;
  edit_LineEnd(w);
  edit_PasteStr(w, edit_GetPos(w), "\n");
}

// ---- the roads' own steps ---------------------------------------------------------------

bool exeplan(Want want, const Term& click) {
  return st().road == Road::typed ? typed_click(want, click) : pointing_click(want, click);
}

bool nexttask() { return st().road == Road::typed ? typed_next() : pointing_next(); }

}  // namespace pick
