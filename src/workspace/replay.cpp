// The program replay: the step driver, the steps of base objects, numbers and
// constructed objects, and the clicks that place base objects anew.
#include <cmath>

#include "common/error.h"
#include "common/numtext.h"
#include "kernel/drawmod.h"
#include "kernel/intersec.h"
#include "kernel/message.h"
#include "kernel/tools.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "kernel/msgboxes.h"
#include "kernel/winutil.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "workspace/files.h"
#include "workspace/ownhandler.h"
#include "workspace/vary.h"

namespace {

// The instruction shown when Esc ends a waiting replay.
constexpr int kReplayEnded = 1211;
// The command id of the construction expert's demonstration.
constexpr int kDemoCommand = 2042;

PictureFacts& pic() { return facts().picture; }

std::string draw_window_name() {
  const auto* dw = facts().session.draw_window.get();
  return dw ? dw->win : std::string();
}

// Without a sys fact no mode matches, so the expert-only checks are skipped.
bool is_mode(std::string_view mode) {
  const auto* s = facts().config.sys.get();
  return s && s->mode == mode;
}

// The pointer leads into the object table and is null for an unknown name. Copy the definition and
// value out before a step that stores or removes objects, as construction_step and runobj do.
const fact::obj* first_obj(const std::string& name) {
  return pic().obj.find([&](const fact::obj& o) { return o.name == name; });
}

// A text read as a real: the plain reading, else the tokens joined again
// (comma tokens as points when the decimal comma is on) must give one number.
std::optional<double> read_number(std::string_view text) {
  auto plain = [](std::string_view t) -> std::optional<double> {
    try {
      return text_to_real(t);
    } catch (const NumberedError&) {
      return std::nullopt;
    }
  };
  if (auto x = plain(text)) return x;
  auto tokens = tokl(text);
  if (!tokens) return std::nullopt;
  const auto* comma = facts().config.checkbstate.find([](const fact::checkbstate& c) { return c.name == "comma"; });
  // With the decimal comma on, the tokens 3 , 5 are joined to "3.5" and split again, which leaves
  // one token to read. With it off they stay three tokens and the text is refused.
  if (comma && comma->state != 0) {
    for (auto& t : *tokens)
      if (t == ",") t = ".";
    tokens = tokl(concatlist(*tokens));
    if (!tokens) return std::nullopt;
  }
  if (tokens->size() != 1) return std::nullopt;
  return plain((*tokens)[0]);
}

}  // namespace

void remove_trace_points() {
  for (const auto& o : pic().obj.all())
    if (o.def.is(at::punkt, 0) && is_numeral_name(o.name))
      pic().obj.remove_all([&](const fact::obj& f) { return f.name == o.name; });
}

namespace {

// What a base object needs from the user: the instruction to show and one task per click, in
// order. Objects of two clicks start with "firstpoint", which only remembers the place.
struct BaseStep {
  Atom def;
  int instruction;
  std::vector<std::string> tasks;
};
const BaseStep* base_step(const Term& def) {
  static const BaseStep steps[] = {
      {at::punktauf, 1283, {"punktauf"}},
      {at::punkt, 1282, {"punkt"}},
      {at::gerade, 1284, {"firstpoint", "gerade"}},
      {at::halbgerade, 1285, {"firstpoint", "halbgerade"}},
      {at::kreis, 1286, {"firstpoint", "kreis"}},
  };
  // The number of arguments counts too: punktauf carries the figure it lies on, the others stand
  // bare. Null tells runobj that the object is a number or a constructed one.
  for (const auto& s : steps)
    if (def.is(s.def) && (def.arity() == (s.def == at::punktauf ? 1u : 0u))) return &s;
  return nullptr;
}

void show_instruction(const std::string& name, const Term& def, const BaseStep& step) {
  std::vector<Term> objects{so::n(name)};
  if (step.def == at::punktauf) objects.push_back(def[0]);
  anweisung(step.instruction, objects);
}

// Stores and draws a replayed constructed object and goes on.
bool store_and_go_on(const std::string& s, const Term& def, const Term& val) {
  assertobj3(s, def, val);
  if (!ausgabe3(s, def, val)) return false;
  return nextobj();
}

// Alternatives 10 and 11: the first or the second operand is a circle about a
// named centre, and the new point lies on the other side than the recorded one.
bool orientation_swap(const std::string& s, const Term& d) {
  Term a, b;
  std::string na, nb;
  if (!so::match_schnp(d, a, b) || !so::match_n(a, na) || !so::match_n(b, nb)) return false;
  const fact::obj* oa = first_obj(na);
  const fact::obj* ob = first_obj(nb);
  if (!oa || !ob) return false;
  auto side_changed = [&](const Term& circle_def, const Term& other_def) {
    auto m = circle_mp(circle_def);
    if (!m) return false;
    auto p = pairtotripel(other_def, *m);
    return p && contra_tripel(d, s, *m, *p);
  };
  // Either operand may be the circle, so both orders are tried; an operand without a centre makes
  // its order fail.
  return side_changed(oa->def, ob->def) || side_changed(ob->def, oa->def);
}

// Alternative 12: the computed point falls onto another point of the table.
bool coincides(const std::string& s, const Term& d) {
  auto v1 = transform(d);
  double x1, y1;
  if (!v1 || !ao::match_p(*v1, x1, y1)) return false;
  return pic().obj.any([&](const fact::obj& o) {
    double x2, y2;
    // The tolerance holds for x and y separately: (100, 100) and (102, 102) coincide, (100, 100)
    // and (100, 103) do not.
    return o.name != s && ao::match_p(o.val, x2, y2) && std::fabs(x1 - x2) < 3.0 && std::fabs(y1 - y2) < 3.0;
  });
}

// The old fact goes only after the reversed operands have given a value, so a failed transform
// leaves the table as it was. It is matched by name and definition, because the definition itself
// changes here.
bool swap_and_store(const std::string& s, const Term& d) {
  const Term d2 = so::schnp(d[1], d[0]);
  auto v = transform(d2);
  if (!v) return false;
  pic().obj.remove_all([&](const fact::obj& o) { return o.name == s && o.def == d; });
  return store_and_go_on(s, d2, *v);
}

bool construction_step(const std::string& s) {
  const fact::obj* o = first_obj(s);
  if (o) {
    const Term d = o->def;
    const Term v0 = o->val;
    // The swap checks come before the plain computation, since they decide which operand order is
    // stored. They apply to intersections in expert mode only.
    if (is_mode(modename::expert) && d.is(at::schnp, 2)) {
      if (orientation_swap(s, d)) return swap_and_store(s, d);
      if (coincides(s, d)) return swap_and_store(s, d);
    }
    if (auto v = transform(d)) return store_and_go_on(s, d, *v);
    // An intersection that has no value at present does not stop the replay: it keeps its recorded
    // value, is not drawn here, and the next object follows.
    if (d.is(at::schnp, 2)) {
      assertobj3(s, d, v0);
      vary_work().stop_ausgabe.lower();
      vary_work().stop_ausgabe.raise();
      return nextobj();
    }
  }
  // Refusal: the replay ends here.
  nachricht(1202, 0, "error", {so::n(s)});
  clearWin(winname::measure);
  clearWin(winname::drawing);
  clear_helpline();
  return true;
}

// Asks until a number can be read. A cancelled or unreadable answer leads to the yes/no box: "no"
// asks for the number again, any other outcome drops the remaining names and starts a new picture.
bool number_step(const std::string& name) {
  for (;;) {
    if (auto answer = anfrage(1104, "", 0, {so::n(name)}, ""))
      if (auto x = read_number(*answer)) {
        const Term val = ao::r(*x);
        assertobj3(name, so::zahl(), val);
        if (!ausgabe3(name, so::zahl(), val)) return false;
        return nextobj();
      }
    auto choice = auswahl(1006, "", {}, {"yes", "no", ""});
    if (choice && *choice == 1) {
      remove_trace_points();
      continue;
    }
    vary_steps().objectlist.clear();
    return newpict();
  }
}

// A refusal happens before anything is stored, so the step can be asked for again. After
// failed_after the object is already in the table and must not be asked for twice; this result
// also covers the ordinary end of a replay, where nextobj answers false.
enum class Click { done, refused, failed_after };

Click run_task(const std::string& task, const Term& click) {
  auto& w = vary_work();
  // The reset must come before nextobj: the next base object sets its own name, tasks and handler,
  // and a later reset would wipe them out.
  auto finish = [&]() { return reset_handler() && nextobj() ? Click::done : Click::failed_after; };
  const std::string n = w.name.get() ? w.name.get()->n : std::string();
  if (task == "punktauf") {
    if (!w.name.get()) return Click::refused;
    const fact::obj* o = pic().obj.find([&](const fact::obj& f) { return f.name == n && f.def.is(at::punktauf, 1); });
    if (!o) return Click::refused;
    const Term def = o->def;
    auto fv = fig_value(def[0]);
    if (!fv) return Click::refused;
    // The click itself is not stored: the point goes where getPointOnFig puts it on the figure's
    // current value.
    auto p = getPointOnFig(click, *fv);
    if (!p) return Click::refused;
    assertobj3(n, def, *p);
    if (!ausgabe(n, so::punkt(), *p)) return Click::failed_after;
    return finish();
  }
  if (task == "punkt") {
    if (!w.name.get()) return Click::refused;
    assertobj3(n, so::punkt(), click);
    if (!ausgabe(n, so::punkt(), click)) return Click::failed_after;
    return finish();
  }
  if (task == "firstpoint") {
    (void)ausgabe("", so::punkt(), click);
    // Kept for the second click, whose task is still waiting in the list.
    w.hpoint.set(vf::hpoint{click});
    anweisung(1287);
    return Click::done;
  }
  const bool line = task == "gerade", ray = task == "halbgerade", circle = task == "kreis";
  if (!line && !ray && !circle) return Click::refused;
  auto first = w.hpoint.remove_first();
  if (!first) return Click::refused;
  const Term p1 = first->point;
  double x1, y1, x2, y2;
  if (!ao::match_p(p1, x1, y1) || !ao::match_p(click, x2, y2)) return Click::refused;
  Term def, val;
  // With clicks at (10, 10) and (40, 50) the line gets the vector (-30, -40), the ray (30, 40) and
  // the circle the radius 50. The sign does not matter for a line, but a ray must point from the
  // first click towards the second.
  if (line) {
    def = so::gerade();
    val = ao::g(p1, ao::v(x1 - x2, y1 - y2));
  } else if (ray) {
    def = so::halbgerade();
    val = ao::h(p1, ao::v(x2 - x1, y2 - y1));
  } else {
    const double dx = x1 - x2, dy = y1 - y2;
    const double r = std::sqrt(dx * dx + dy * dy);
    // Clicks from the handler have whole pixel coordinates, so the radius is exactly 0 when both
    // hit the same pixel.
    if (r == 0) {
      w.hpoint.set(vf::hpoint{p1});  // kept, so the refusal can take back its mark
      return Click::refused;
    }
    def = so::kreis();
    val = ao::k(p1, r);
  }
  if (!w.name.get()) return Click::refused;
  (void)del_point(p1);
  // The first click's mark has been painted over by now; doing that after the drawing could leave
  // a grey gap in the new object.
  assertobj3(n, def, val);
  if (!ausgabe(n, def, val)) return Click::failed_after;
  return finish();
}

// A click that could not place its object: the object's step is asked for
// again from its first click, with its instruction.
void ask_again(const std::vector<std::string>& tasks_before) {
  auto& w = vary_work();
  if (const auto* hp = w.hpoint.get()) {
    (void)del_point(hp->point);
    w.hpoint.clear();
  }
  const std::string n = w.name.get() ? w.name.get()->n : std::string();
  const fact::obj* o = first_obj(n);
  const BaseStep* step = o ? base_step(o->def) : nullptr;
  if (step) {
    // The whole list is set again, not just the refused task: a circle refused at "kreis" waits
    // for "firstpoint" once more, because its first point has just been dropped.
    w.tasklist.set(vf::tasklist{step->tasks});
    show_instruction(n, o->def, *step);
  } else {
    w.tasklist.set(vf::tasklist{tasks_before});
  }
  shortbeep();
}

}  // namespace

bool replay_waiting() {
  const auto* tl = vary_work().tasklist.get();
  return tl && !tl->tasks.empty();
}

// Takes the next name off the list and runs it. Constructed objects come back here through their
// own step, so one call runs on until a base object waits for clicks. True means that the replay
// waits, was refused with a message or passed to the demonstration; false is also the normal end.
bool nextobj() {
  vary_work().name.clear();
  vary_work().tasklist.clear();
  auto& ol = vary_steps().objectlist;
  if (const auto* f = ol.get(); f && !f->names.empty()) {
    std::vector<std::string> names = f->names;
    const std::string first = names.front();
    names.erase(names.begin());
    // The shortened list is stored before the object runs, since runobj may reach nextobj again
    // and would otherwise meet the same name. From A, B, C it leaves B, C while A runs.
    ol.set(vf::objectlist{std::move(names)});
    if (runobj(first)) return true;
  }
  ol.clear();
  clear_helpline();
  // What the replay worked out in front of a unit of length had the scale of before.
  recompute_if_unit();
  const auto* lo = facts().session.last_op.get();
  if (lo && lo->id == kDemoCommand) {
    drawsegments();
    return true;
  }
  return false;
}

// Base objects only prepare the wait here and are placed later by the clicks; numbers and
// constructed objects are finished within the call. An unknown name falls through to
// construction_step, which reports it.
bool runobj(const std::string& name) {
  remove_trace_points();
  const fact::obj* o = first_obj(name);
  if (o) {
    const Term def = o->def;
    if (const BaseStep* step = base_step(def)) {
      show_instruction(name, def, *step);
      vary_work().name.set(vf::name{name});
      vary_work().tasklist.set(vf::tasklist{step->tasks});
      return set_handler();
    }
    if (def.is(at::zahl, 0)) return number_step(name);
  }
  return construction_step(name);
}

bool set_handler() {
  const std::string dw = draw_window_name();
  if (dw.empty()) return false;
  Win win = ui_window(dw);
  if (!win) return false;
  win_SetHandler(win, replay::keyboard_handler);
  return true;
}

// The working facts are cleared even when the window or its own handler cannot be found and the
// answer is false.
bool reset_handler() {
  vary_work().clear();
  const std::string dw = draw_window_name();
  Win win = dw.empty() ? 0 : ui_window(dw);
  if (!win) return false;
  EventHandler own = own_handler(dw);
  if (!own) return false;
  win_SetHandler(win, own);
  return true;
}

bool replay::keyboard_handler(Win, const Event& e) {
  if ((e.type == e_char || e.type == e_keydown) && e.key == k_esc) {
    // The mark is erased first, because reset_handler clears the point it is drawn from. The list
    // of names is held apart from those working facts and needs its own clearing.
    if (const auto* hp = vary_work().hpoint.get()) (void)del_point(hp->point);
    vary_steps().objectlist.clear();
    (void)reset_handler();
    anweisung(kReplayEnded);
    return true;
  }
  if (e.type != e_mousedown || e.button != mouse_left) return false;
  const auto* tl = vary_work().tasklist.get();
  if (!tl || tl->tasks.empty()) return false;
  const std::vector<std::string> tasks = tl->tasks;
  // The task is taken off before it runs: finishing an object may already set the list for the
  // next one, which a later removal would cut short.
  vary_work().tasklist.set(vf::tasklist{std::vector<std::string>(tasks.begin() + 1, tasks.end())});
  const Term click = ao::p(e.pnt.x, e.pnt.y);
  switch (run_task(tasks.front(), click)) {
    case Click::done:
      return true;
    case Click::refused:
      ask_again(tasks);
      return true;
    case Click::failed_after:
      return false;
  }
  return false;
}

// Unlike the handler, this does not ask again after a refusal; both kinds of failure give false.
bool exetask(const std::string& task, const Term& click) { return run_task(task, click) == Click::done; }

// Paints the mark over in grey with no label and puts the old pen back. Only the drawing changes,
// no fact is removed.
bool del_point(const Term& p) {
  const std::string dw = draw_window_name();
  Win win = dw.empty() ? 0 : ui_window(dw);
  if (!win) return false;
  const Pen kept = win_GetPen(win);
  win_SetPen(win, Pen{kept.width, kept.style, 0xC0C0C0});
  (void)plot(win, "", p);
  win_SetPen(win, kept);
  return true;
}
