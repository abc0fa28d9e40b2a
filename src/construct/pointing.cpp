#include "construct/pointing.h"

#include <cmath>
#include <optional>
#include <utility>

#include "common/facts.h"
#include "common/numtext.h"
#include "construct/commandtable.h"
#include "construct/conhooks.h"
#include "construct/naming.h"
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
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "workspace/tables.h"

namespace pick {

using Strings = std::vector<std::string>;

namespace {

Dialogue& st() { return dialogue(); }

const std::string& mode() {
  static const std::string none;
  const auto* s = facts().config.sys.get();
  return s ? s->mode : none;
}

bool quick() { return facts().session.quickmodus.on(); }

bool tasklist_is(const std::vector<Want>& l) { return st().wants_exactly(l); }

// The head of the wants replaced by WANT.
void set_head(Want want) {
  if (!st().wants.empty()) st().wants.front() = want;
}

// The first object of the table whose value passes TEST and that the click hits.
const fact::obj* hit(const Term& click, bool (*test)(const Term&)) {
  for (const fact::obj& o : facts().picture.obj)
    if (test(o.val) && incident(click, o.val, 15)) return &o;
  return nullptr;
}

bool is_p(const Term& v) { return v.is(at::p, 2); }
bool is_g(const Term& v) { return v.is(at::g, 2); }
bool is_h(const Term& v) { return v.is(at::h, 2); }
bool is_k(const Term& v) { return v.is(at::k, 2); }

// The program line of a new object: Name = <display text of DEF>.
std::string step_line(const std::string& name, const Term& def) {
  return concatlist({name, " = ", term_string(def)});
}

// A new object made by a click or an answer, with its program line, that the
// construction takes as its next argument.
void make_argument(const std::string& name, const Term& def, const Term& val) {
  add_made({name, def, val, step_line(name, def)}, {.program_window = true});
  add_list(so::n(name), name);
}

// Takes an existing object as the argument.
bool take(const std::string& name) {
  add_list(so::n(name), name);
  newtasklist();
  return nexttask();
}

// The first click of a free line, ray or circle.
bool first_click(const Term& click, Want second) {
  take_first_click(click, second);
  return nexttask();
}

// The second click of a free line, ray or circle (SECOND), whose definition
// is KIND_WORD: the object is made and taken. A click that cannot complete it
// (on the first click's position, or with no name left) keeps the first
// click and is refused.
bool second_click(const Term& click, Want second, const Term& kind_word) {
  auto two = second_click_value(second, click);
  if (!two) return false;
  const Term p1 = two->first, val = two->value;
  auto name = klein();
  if (!name) return false;
  st().first_click.reset();
  del_point(p1);
  make_argument(*name, kind_word, val);
  newtasklist();
  return nexttask();
}

// A point clicked where a line or ray is asked for: the line or ray through
// that point and a second one, when the template can be rewritten.
bool point_for_line(const Term& click) {
  if (!st().templ) return false;
  auto rewritten = replace(st().templ->term, st().templ->placeholders);
  if (!rewritten) return false;
  const fact::obj* o = hit(click, is_p);
  if (!o) return false;
  const std::string name = o->name;
  add_list(so::n(name), name);
  set_head(Want::point);
  st().templ = *rewritten;
  return nexttask();
}

// Makes a point (a point on a figure, a crossing) at P and ends the step.
bool made_point(const Term& def, const Term& p) {
  ausgabe("", so::punkt(), p);
  auto name = gross();
  if (!name) {
    del_point(p);
    return false;
  }
  add_made({*name, def, p, step_line(*name, def)}, {.program_window = true});
  finish_step();
  return true;
}

// The crossings of two figure values, in the order of their pair first.
std::vector<Term> crossings(const Term& v1, const Term& v2) {
  std::vector<Term> out;
  if (auto a = existschnp(v1, v2)) out.push_back(*a);
  if (auto b = existschnp(v2, v1))
    if (out.empty() || !(out.front() == *b)) out.push_back(*b);
  return out;
}

bool rule_punkt(const Term& click) {
  if (const fact::obj* o = hit(click, is_p)) return take(o->name);
  if (!quick() && tasklist_is({Want::point, Want::polygon})) return nachricht_quickmodus();
  if (!quick() && st().templ && !st().templ->term.is(at::norm)) return nachricht_quickmodus();
  ausgabe("", so::punkt(), click);
  auto name = gross();
  if (!name) {
    del_point(click);
    return false;
  }
  make_argument(*name, so::punkt(), click);
  newtasklist();
  return nexttask();
}

bool rule_gerade(const Term& click) {
  if (point_for_line(click)) return true;
  if (const fact::obj* o = hit(click, is_g)) return take(o->name);
  if (const fact::obj* o = hit(click, [](const Term& v) { return ger_halbger(v); })) return take(o->name);
  if (!quick() && !tasklist_is({Want::line, Want::end})) return nachricht_quickmodus();
  return first_click(click, Want::second_line);
}

bool rule_halbgerade(const Term& click) {
  if (point_for_line(click)) return true;
  if (const fact::obj* o = hit(click, is_h)) return take(o->name);
  if (!quick() && !tasklist_is({Want::ray, Want::end})) return nachricht_quickmodus();
  return first_click(click, Want::second_ray);
}

bool rule_kreis(const Term& click) {
  if (const fact::obj* o = hit(click, is_k)) return take(o->name);
  if (!quick() && !tasklist_is({Want::circle, Want::end})) return nachricht_quickmodus();
  return first_click(click, Want::second_circle);
}

bool rule_punktauf(const Term& click) {
  for (const FigCand& f : is_figure()) {
    if (!incident(click, f.value, 0)) continue;
    auto p = getPointOnFig(click, f.value);
    if (!p || !incident(click, *p, 15)) continue;
    return made_point(so::punktauf(f.term), *p);
  }
  resetall();
  return runfig1({Want::point_on});
}

// The click lies on the figure where it is drawn: a unit of length, offered
// as its line, only on its segment.
bool on_drawn(const Term& click, const FigCand& f, int dur) {
  return incident(click, f.shown.is(at::polya) ? f.shown : f.value, dur);
}

// A crossing on the drawn part of F: on a unit of length, on its segment.
bool crossing_drawn(const Term& p, const FigCand& f) {
  std::vector<double> c;
  if (!f.shown.is(at::polya) || !ao::match_polya(f.shown, c) || c.size() != 4) return true;
  double x = 0, y = 0;
  if (!ao::match_p(p, x, y)) return false;
  const double dx = c[2] - c[0], dy = c[3] - c[1], len2 = dx * dx + dy * dy;
  if (!(len2 > 0)) return false;
  const double t = ((x - c[0]) * dx + (y - c[1]) * dy) / len2;
  return t >= -1e-9 && t <= 1 + 1e-9;
}

// The second click of a cut, with the figure FIRST picked before: the first
// figure under the click, drawn there, that crosses FIRST is taken, and the
// cut completes as FIRST & it. False where no such figure is under the click.
bool second_figure(const Term& click, const std::vector<FigCand>& figs, const std::string& first) {
  for (const FigCand& f2 : figs) {
    if (f2.name == first || !on_drawn(click, f2, 0)) continue;
    for (const FigCand& f1 : figs)
      if (f1.name == first && !crossings(f1.value, f2.value).empty()) return take(f2.name);
  }
  return false;
}

bool rule_figur(const Term& click) {
  const std::vector<FigCand> figs = is_figure();
  // One figure picked: the second click completes the cut with it, never
  // with a crossing of two others.
  if (st().picked && !st().picked->names.empty()) {
    const std::string first = st().picked->names.back();
    if (second_figure(click, figs, first)) return true;
    for (const FigCand& f : figs)
      if (f.name != first && on_drawn(click, f, 15)) return take(f.name);
    return false;
  }
  for (const FigCand& f1 : figs) {
    if (!on_drawn(click, f1, 0)) continue;
    for (const FigCand& f2 : figs) {
      if (f2.name == f1.name || !on_drawn(click, f2, 0)) continue;
      const std::vector<Term> points = crossings(f1.value, f2.value);
      for (std::size_t i = 0; i < points.size(); ++i) {
        if (!incident(click, points[i], 15) || !crossing_drawn(points[i], f1) || !crossing_drawn(points[i], f2))
          continue;
        // Stored in the order whose first crossing is the one taken, so a
        // recomputation keeps the point at this crossing.
        Term def = i == 0 ? so::schnp(f1.term, f2.term) : so::schnp(f2.term, f1.term);
        return made_point(def, points[i]);
      }
    }
  }
  for (const FigCand& f : figs)
    if (on_drawn(click, f, 15)) return take(f.name);
  return false;
}

}  // namespace

// ---- the command start ------------------------------------------------------------

namespace {
bool run_procedure(const std::string& command) {
  std::string name;
  if (auto toks = tokl(command); toks && !toks->empty()) name = toks->front();
  if (name.empty() || !loadProcedure(name)) return false;
  const fact::proz8* p = procedure_facts().proz8.find([&](const fact::proz8& f) { return f.name == name; });
  if (!p) return false;
  auto words = convert(p->param_kinds);
  if (!words) return false;
  return start_pointing(wants_of(*words));
}
}  // namespace

bool runFig(const std::string& command) {
  abandon_waiting();
  st().clear();
  if (command == "poly") return start_pointing({Want::point, Want::polygon});
  for (const char* free : {"zahl", "punkt", "gerade", "halbgerade", "kreis"})
    if (command == free) return runfig1({want_of(free), Want::end}) || run_procedure(command);
  if (command == "punktauf") return runfig1({Want::point_on}) || run_procedure(command);
  if (command == "norm" && facts().picture.obj.any([](const fact::obj& o) { return o.def.is(at::norm); })) {
    nachricht(8006, 0, "error");
    return true;
  }
  for (const CommandRow& row : construction_rows())
    if (row.word == command) return runfig2(row.templ, row.wants);
  return run_procedure(command);
}

bool runMac(const std::string& name) {
  std::string word;
  if (auto toks = tokl(name); toks && !toks->empty()) word = toks->front();
  if (word.empty() || !loadMacro(word)) return false;
  const fact::macro9* m = macro_facts().macro9.find([&](const fact::macro9& f) { return f.name == word; });
  if (!m) return false;
  abandon_waiting();
  st().clear();
  auto words = convert(m->param_kinds);
  if (!words) return false;
  return start_pointing(wants_of(*words));
}

bool runfig1(const std::vector<Want>& wants) { return start_pointing(wants); }

bool runfig2(const Template& templ, const std::vector<Want>& wants) { return start_pointing(wants, templ); }

void add_list(const Term& object, const std::string& name) {
  auto& picked = st().picked;
  if (!picked) picked.emplace();
  picked->terms.push_back(object);
  picked->names.push_back(name);
}

// ---- the polygon ----------------------------------------------------------------

bool close_polygon() {
  const Picked& picked = *st().picked;
  const std::string name = genpsna();
  const Term def = so::poly(picked.terms);
  auto val = transform(def);
  if (!val) return false;
  add_made({name, def, *val, term_string(def)}, {.program_window = true});
  finish_step();
  return true;
}

// ---- the pick rules ---------------------------------------------------------------

bool pointing_click(Want want, const Term& click) {
  switch (want) {
    case Want::point: return rule_punkt(click);
    case Want::line: return rule_gerade(click);
    case Want::second_line: return second_click(click, want, so::gerade());
    case Want::ray: return rule_halbgerade(click);
    case Want::second_ray: return second_click(click, want, so::halbgerade());
    case Want::circle: return rule_kreis(click);
    case Want::second_circle: return second_click(click, want, so::kreis());
    case Want::point_on: return rule_punktauf(click);
    case Want::figure: return rule_figur(click);
    default: return false;
  }
}

// ---- completing a step ---------------------------------------------------------------

namespace {
bool ask_number(int msg, int help) {
  Term answer = parsed_anfrage(msg, help, {});
  std::string s;
  if (so::match_n(answer, s) && s == "esc") return false;
  if (!eval_real(answer)) return false;
  if (!newtasklist()) return false;
  return nexttask();
}

bool complete_construction() {
  const Template templ = *st().templ;
  const Picked picked = *st().picked;
  const Term def = substterm(templ.term, templ.placeholders, picked.terms);
  auto name = getname(def);
  if (!name) return false;
  auto val = transform(def);
  if (!val) return false;
  add_made({*name, def, *val, gettext(*name, term_string(def))}, {.program_window = true});
  finish_step();
  return true;
}

bool complete_procedure() {
  if (!st().picked) return false;
  const fact::proz8 proc = procedure_facts().proz8[0];
  const Picked picked = *st().picked;
  const Term def = substterm(proc.result, proc.param_names, picked.terms);
  auto name = gen_grkl(proc.result);
  if (!name) return false;
  auto val = transform(def);
  if (!val) return false;
  Strings call{proc.name, "("};
  for (const std::string& s : kommata(picked.names)) call.push_back(s);
  call.push_back(")");
  add_made({*name, def, *val, concatlist({*name, " = ", concatlist(call)}), {"nil"}}, {.program_window = true});
  resetall();
  return true;
}
}  // namespace

bool pointing_next() {
  if (tasklist_is({Want::polygon})) {
    st().wants = {Want::point, Want::polygon};
    drawnote(Want::point);  // the next corner, or the right button closes the polygon
    return true;
  }
  const std::optional<Want> first = st().next();
  if (first == Want::end) {
    finish_step();
    return true;
  }
  if (first == Want::small_name || first == Want::capital_name) {
    const bool small = first == Want::small_name;
    auto name = small ? klein() : gross();
    if (!name) return false;
    (small ? st().kl : st().gr).push_back(*name);
    add_list(so::n(*name), *name);
    newtasklist();
    return nexttask();
  }
  if (first == Want::number) {
    if (st().templ && st().templ->term.is(at::norm)) return ask_number(1101, 1101);
    if (tasklist_is({Want::number})) return ask_number(1102, 1102);
    return ask_number(1102, 4000);
  }
  if (first) {
    drawnote(*first);
    return true;
  }
  if (st().templ && st().picked) return complete_construction();
  if (!procedure_facts().proz8.empty()) return complete_procedure();
  if (st().picked) {
    const Picked picked = *st().picked;
    if (evalMac("menu", picked.terms, picked.names)) {
      resetall();
      call_pruefe_makro();
      return true;
    }
  }
  resetall();
  return true;
}

bool ger_halbger(const Term& val) { return val.is(at::g) || val.is(at::h); }

// ---- number arguments ------------------------------------------------------------

std::optional<double> is_real(const Term& answer, const std::string& name) {
  std::string s;
  double x = 0;
  Term a;
  if (so::match_n(answer, s) && s == "esc") return 0.0;
  if (so::match_z(answer, x)) return x;
  if (so::match_neg(answer, a) && so::match_z(a, x)) return 0 - x;
  nachricht(1103, 0, "error", {so::n(name)});
  return std::nullopt;
}

namespace {
// NAME is the value of a given of the task: a number of the task figure that
// the givens name (the check of a new name's, erlaubt).
bool names_a_given(const std::string& name) {
  const Term value = so::n(name);
  return facts().picture.zeile.any([&](const fact::zeile& z) {
    return z.level == 0 && z.rule == "vor" && z.premises.empty() && z.aux == so::nil() && z.value == value;
  });
}
}  // namespace

bool eval_real(const Term& answer) {
  std::string name;
  const bool is_name = so::match_n(answer, name);
  const bool free_number = tasklist_is({Want::number, Want::end});
  if (is_name && free_number && find_obj(name)) {
    nachricht(1109, 0, "error", {answer});
    return true;
  }
  if (is_name && obj_value(name, at::r)) {
    add_list(answer, name);
    return true;
  }
  double x = 0;
  if (free_number && so::match_z(answer, x)) {
    auto n = klein();
    if (!n) return false;
    make_argument(*n, answer, ao::r(x));
    return true;
  }
  if (is_name && parse_real_text(name).status == RealText::NotReal) {
    // A number that the givens name is the task's own: the question makes
    // no object of that name, as a typed line does not.
    if (names_a_given(name)) {
      nachricht(1110, 0, "", {answer});
      return false;
    }
    std::optional<double> v;
    Term reply;
    do {
      reply = parsed_anfrage(1104, 4000, {answer});
      v = is_real(reply, name);
    } while (!v);
    std::string r;
    if (so::match_n(reply, r) && r == "esc") return false;
    make_argument(name, so::zahl(), ao::r(*v));
    return true;
  }
  if (free_number) {
    auto val = transform(answer);
    if (!val || !val->is(at::r)) return false;
    auto n = klein();
    if (!n) return false;
    make_argument(*n, answer, *val);
    return true;
  }
  if (st().picked) {
    const Picked before = *st().picked;
    auto val = transform(answer);
    st().picked = before;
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

std::vector<FigCand> is_figure() {
  std::vector<FigCand> out;
  const auto& objs = facts().picture.obj;
  for (Atom kind : {at::h, at::g, at::k})
    for (const fact::obj& o : objs)
      if (o.val.is(kind)) out.push_back({o.name, so::n(o.name), o.val});
  for (const fact::obj& o : objs)
    if (o.val.is(at::polya) && !reads_as_int(o.name)) out.push_back({o.name, so::n(o.name), o.val});
  for (const fact::obj& o : objs)
    if (o.val.is(at::polya)) out.push_back({o.name, o.def, o.val});
  for (const fact::obj& o : objs) {
    Term a, b, x;
    std::vector<double> c;
    if (so::match_norm(o.def, a, b, x) && ao::match_polya(o.val, c) && c.size() == 4)
      out.push_back({o.name, so::g(a, b), ao::g(c[0], c[1], c[0] - c[2], c[1] - c[3]), o.val});
  }
  for (const fact::obj& o : objs) {
    std::vector<Term> vs;
    std::vector<double> c;
    if (!so::match_poly(o.def, vs) || vs.empty() || !ao::match_polya(o.val, c) || c.size() < 2) continue;
    vs.push_back(vs.front());
    c.push_back(c[0]);
    c.push_back(c[1]);
    if (auto sides = pntlist_ger(vs, c))
      for (std::size_t i = 0; i < sides->first.size(); ++i)
        out.push_back({o.name, sides->first[i], sides->second[i]});
  }
  return out;
}

bool nachricht_quickmodus() {
  if (mode() == modename::construction_tutor) return false;
  nachricht(1102, 3014, "hint");
  return false;
}

// ---- prompts ------------------------------------------------------------------------

void drawnote(Want want) {
  const bool q = quick();
  auto free_cmd = [&](Want w) { return tasklist_is({w, Want::end}); };
  int nr = 0;
  switch (want) {
    case Want::point:
      // A polygon with a corner: the right button closes it.
      if (tasklist_is({Want::point, Want::polygon}) && st().picked && !st().picked->terms.empty()) nr = q ? 1281 : 1280;
      else if (free_cmd(Want::point)) nr = 1102;
      else if (!q && st().templ && st().templ->term.is(at::norm)) nr = 1102;
      else nr = q ? 1104 : 1103;
      break;
    case Want::line: nr = free_cmd(want) ? 1105 : q ? 1107 : 1106; break;
    case Want::ray: nr = free_cmd(want) ? 1108 : q ? 1110 : 1109; break;
    case Want::circle: nr = free_cmd(want) ? 1111 : q ? 1113 : 1112; break;
    case Want::point_on: nr = 1115; break;
    case Want::figure: nr = 1117; break;
    default: break;
  }
  if (nr) anweisung(nr);
}

void pointing_install() {
  // A number asked for during an evaluation joins the picked arguments and is
  // the object the step made so far.
  kernel_hooks().add_list = [](const Term& t, const std::string& name) {
    add_list(t, name);
    if (const fact::obj* o = find_obj(name)) st().made = StepObject{o->name, o->def};
  };
}

}  // namespace pick
