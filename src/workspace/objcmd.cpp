/*
 * Carries out the user's commands on the objects of the picture: selecting, deleting, hiding,
 * renaming, and adjusting labels and angle marks. A click is tested against the shapes that
 * get_obj lists by priority, and a hit switches the name in the session's selection, from which
 * the commands then take their names. Objects, program lines and the tables for pens, labels and
 * hidden names are tied together by name alone, so deletion and renaming have to reach them all.
 * Deleting also follows the definitions to the objects that depend on the deleted one. The
 * low-level steps only change tables; the commands above them redraw once at the end.
 */
#include "workspace/objcmd.h"

#include <cmath>

#include "kernel/drawmod.h"
#include "kernel/measure.h"
#include "kernel/objtable.h"
#include "kernel/winutil.h"
#include "kernel/hooks.h"
#include "kernel/intersec.h"
#include "kernel/message.h"
#include "kernel/pens.h"
#include "kernel/subst.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "platform/window.h"
#include "workspace/editor.h"
#include "workspace/files.h"
#include "workspace/loci.h"

namespace {

auto& pic() { return facts().picture; }
auto& sel() { return facts().session.selected; }

const fact::obj* object_named(const std::string& name) {
  return pic().obj.find([&](const fact::obj& o) { return o.name == name; });
}

bool has_hidden(const std::string& name) {
  return pic().hidden.any([&](const fact::hidden& h) { return h.name == name; });
}

bool is_point_value(const Term& v) { return v.is(at::p, 2); }

// The point value of the object a term names, when it is n(Name) of a point.
std::optional<Term> named_point(const Term& ref) {
  std::string n;
  if (!so::match_n(ref, n)) return std::nullopt;
  const fact::obj* o = pic().obj.find([&](const fact::obj& x) { return x.name == n && is_point_value(x.val); });
  if (!o) return std::nullopt;
  return o->val;
}

// Both terms must be point values, since their two coordinates are read without a test.
Term segment_shape(const Term& a, const Term& b) {
  return ao::polya({a[0].as_real(), a[1].as_real(), b[0].as_real(), b[1].as_real()});
}

// Left <= x <= right and top - 25 <= y <= bottom.
bool in_test_rect(Win win, Pnt c) {
  Rct r = win_GetClientRect(win);
  return c.x >= r.left && c.x <= r.right && c.y >= r.top - 25 && c.y <= r.bottom;
}

Term click_point(Pnt c) { return ao::p(static_cast<double>(c.x), static_cast<double>(c.y)); }

}  // namespace

// ---- selection ----------------------------------------------------------------

void assert_sel(const std::string& name) {
  // Works as a switch: a name already selected is taken out. Callers therefore ask is_selected
  // afterwards to learn which way it went.
  if (is_selected(name)) {
    sel().remove_all([&](const fact::selected& s) { return s.name == name; });
    bildausgabe();
    return;
  }
  const fact::obj* o = object_named(name);
  Term p, q;
  if (o && so::match_l(o->def, p, q)) {
    // A selected length brings its segment along. The segment may have been defined from either
    // end, so for a length between A and B both s(A, B) and s(B, A) are tried.
    Term forward = so::s(p, q), backward = so::s(q, p);
    const fact::obj* seg = pic().obj.find([&](const fact::obj& x) { return x.def == forward; });
    if (!seg) seg = pic().obj.find([&](const fact::obj& x) { return x.def == backward; });
    if (seg) {
      std::string seg_name = seg->name;
      sel().add({name});
      sel().add({seg_name});
      return;
    }
  }
  sel().add({name});
}

// The order of the groups is the order of preference under a click, since selectObj takes the
// first shape that is hit. Points come before segments, so the end of a segment can still be
// picked. The last group repeats names from the earlier ones, which does no harm as the search has
// then already passed them.
std::vector<std::pair<std::string, Term>> get_obj() {
  std::vector<std::pair<std::string, Term>> out;
  const auto objs = pic().obj.all();
  // 1: points
  for (const auto& o : objs)
    if (is_point_value(o.val)) out.emplace_back(o.name, o.val);
  // 2: lengths between two named points
  for (const auto& o : objs) {
    Term a, b;
    // A length has a number as its value and no place in the picture, so it is listed with the
    // segment between its two points as the shape to hit.
    if (!so::match_l(o.def, a, b) || !so::is_n(a) || !so::is_n(b) || !o.val.is(at::r, 1)) continue;
    auto pa = named_point(a), pb = named_point(b);
    if (pa && pb) out.emplace_back(o.name, segment_shape(*pa, *pb));
  }
  // 3: length labels of points laid off on a ray
  for (const auto& t : pic().tpos) {
    // The label key is Le_ plus the point's name: Le_P belongs to P. The shape to hit is the
    // stretch from that point to the base point of its ray.
    if (t.name.rfind("Le_", 0) != 0) continue;
    std::string p = t.name.substr(3);
    const fact::obj* po = pic().obj.find([&](const fact::obj& x) { return x.name == p && x.def.is(at::pt, 2); });
    if (!po || !is_point_value(po->val)) continue;
    std::string ray;
    if (!so::match_n(po->def[0], ray)) continue;
    const fact::obj* ro = object_named(ray);
    double x0, y0, dx, dy;
    if (!ro || !ao::match_h(ro->val, x0, y0, dx, dy)) continue;
    out.emplace_back(t.name, ao::polya({po->val[0].as_real(), po->val[1].as_real(), x0, y0}));
  }
  // 4: numbers
  for (const auto& o : objs)
    if (o.val.is(at::r, 1)) out.emplace_back(o.name, o.val);
  // 5: segments
  for (const auto& o : objs) {
    std::vector<double> c;
    if (ao::match_polya(o.val, c) && c.size() == 4) out.emplace_back(o.name, o.val);
  }
  // 6: rays
  for (const auto& o : objs)
    if (o.val.is(at::h)) out.emplace_back(o.name, o.val);
  // 7: everything
  for (const auto& o : objs) out.emplace_back(o.name, o.val);
  return out;
}

bool selectObj(Win win, Pnt click) {
  for (const auto& a : pic().angle.all()) {
    double dx = static_cast<double>(a.c) - click.x, dy = static_cast<double>(a.d) - click.y;
    // Angle marks are tried before all other shapes and react within half their radius: a mark of
    // radius 30 is hit at distances below 15 from its centre.
    if (std::sqrt(dx * dx + dy * dy) < static_cast<double>(a.radius) / 2.0) {
      assert_sel(a.key);
      bildausgabe();
      return true;
    }
  }
  if (!in_test_rect(win, click)) return false;
  const Term pt = click_point(click);
  for (const auto& [name, shape] : get_obj()) {
    if (has_hidden(name)) continue;
    if (!incident(pt, shape, 0)) continue;
    assert_sel(name);
    // False means that the click took the name out of the selection; assert_sel has then already
    // redrawn the picture. Only a newly selected shape is plotted here.
    if (!is_selected(name)) return false;
    plot(win, name, shape);
    return true;
  }
  return false;
}

bool selectPoly(Win win, Pnt click) {
  if (!in_test_rect(win, click)) return false;
  const Term pt = click_point(click);
  for (const auto& o : pic().obj.all()) {
    std::vector<double> c;
    // Four coordinates make a segment, which is left to selectObj; other polya values are picked
    // here.
    if (!ao::match_polya(o.val, c) || c.size() == 4 || has_hidden(o.name)) continue;
    if (!incident(pt, o.val, 0)) continue;
    assert_sel(o.name);
    if (!is_selected(o.name)) return false;
    plot(win, o.name, o.val);
    return true;
  }
  return false;
}

// ---- deletion and hiding ------------------------------------------------------

bool incl(const std::string& name, const Term& def) {
  // Searches a definition for a reference to the name, down through lists and nested terms: a
  // segment s(A, B) includes A and B. It looks at this one definition only and does not follow the
  // names it finds.
  std::string n;
  if (so::match_n(def, n)) return n == name;
  // A z term counts as naming no object, so the search does not go into its arguments.
  if (def.is(at::z)) return false;
  if (def.is(at::poly, 1)) {
    const Term& list = def[0];
    if (list.is_list())
      for (const Term& p : list.items())
        if (so::match_n(p, n) && n == name) return true;
    return false;
  }
  if (def.is_list()) {
    for (const Term& t : def.items())
      if (incl(name, t)) return true;
    return false;
  }
  if (!def.is_compound()) return false;
  for (const Term& a : def.items())
    if (incl(name, a)) return true;
  return false;
}

// One level only: the objects whose own definition refers to the name. nachfolger builds the full
// chain from it.
std::vector<std::string> dirnachf(const std::string& name) {
  std::vector<std::string> out;
  for (const auto& o : pic().obj)
    if (incl(name, o.def)) out.push_back(o.name);
  return out;
}

std::vector<std::string> nachfolger(const std::string& name) {
  // A marking walk: the set of names equals that of the path enumeration, and
  // a name reached along several paths is listed once, at its last place.
  std::vector<std::string> order{name};
  std::vector<std::string> todo{name};
  std::vector<std::string> seen{name};
  while (!todo.empty()) {
    std::string x = todo.back();
    todo.pop_back();
    for (const auto& y : dirnachf(x)) {
      if (on(y, seen)) continue;
      seen.push_back(y);
      order.push_back(y);
      todo.push_back(y);
    }
  }
  return order;
}

void refresh_after_delete() {
  clearWin(winname::measure);
  resetGroessen();
  bildausgabe();
  prog_update();
}

// Clears the name out of the object table and the tables keyed by it, without drawing, so that
// delliste can run through many names before one refresh. Objects that depend on the name stay;
// delobj1 is the way to remove them too.
void deleteobject(const std::string& name) {
  auto& p = pic();
  p.obj.remove_all([&](const fact::obj& f) { return f.name == name; });
  p.kschr.remove_all([&](const fact::kschr& f) { return f.key == name; });
  p.hidden.remove_all([&](const fact::hidden& f) { return f.name == name; });
  p.angle.remove_all([&](const fact::angle& f) { return f.key == name; });
  p.namehidden.remove_all([&](const fact::namehidden& f) { return f.name == name; });
  p.objpen.remove_all([&](const fact::objpen& f) { return f.name == name; });
  p.objbrush.remove_all([&](const fact::objbrush& f) { return f.name == name; });
  p.objpntshape.remove_all([&](const fact::objpntshape& f) { return f.name == name; });
  p.tpos.remove_all([&](const fact::tpos& f) { return f.name == name; });
}

void delliste(const std::vector<std::string>& names) {
  for (const auto& n : names) deleteobject(n);
}

void delobjects(const std::vector<std::string>& names) {
  delliste(names);
  refresh_after_delete();
}

void delobj1(const std::string& name) { delobjects(list_set(nachfolger(name))); }

void delObj() {
  const auto chosen = sel().all();
  for (const auto& s : chosen) {
    // A selected angle mark stands for the object it belongs to: angle_w leads to w, and 6 is the
    // length of the prefix. The object goes with all its dependants.
    if (s.name.rfind("angle_", 0) != 0) continue;
    if (!pic().angle.any([&](const fact::angle& a) { return a.key == s.name; })) continue;
    delobj1(s.name.substr(6));
  }
  // Names that the first loop or an earlier turn has already deleted come up again here; removing
  // them finds no rows and changes nothing.
  for (const auto& s : chosen) delobj1(s.name);
  sel().clear();
}

bool del(const std::string& key) {
  const std::vector<std::string> nil_names{"nil"};
  // A step whose only name is nil made no named object of its own, so the key itself is what gets
  // deleted.
  if (pic().kschr.any([&](const fact::kschr& k) { return k.key == key && k.names == nil_names; })) {
    pic().kschr.remove_first([&](const fact::kschr& k) { return k.key == key && k.names == nil_names; });
    deleteobject(key);
    refresh_after_delete();
    return true;
  }
  const fact::kschr* line = pic().kschr.find([&](const fact::kschr& k) { return k.key == key; });
  if (!line) return false;
  // A copy is needed: deleteobject also removes program lines whose key is the deleted name, so
  // the row behind the pointer may be gone before it is compared below.
  const fact::kschr step = *line;
  delliste(step.names);
  pic().kschr.remove_all([&](const fact::kschr& k) { return k == step; });
  refresh_after_delete();
  return true;
}

// The objects stay in the table and other definitions can still refer to them. The search through
// the shapes skips hidden names, so a hidden object is not picked by a click until delhide empties
// the table.
void hideObj() {
  for (const auto& s : sel().all()) pic().hidden.add({s.name});
  sel().clear();
  bildausgabe();
}

// A switch: the same command hides a label and shows it again.
void hidename1(const std::string& name) {
  auto same = [&](const fact::namehidden& f) { return f.name == name; };
  if (pic().namehidden.any(same))
    pic().namehidden.remove_all(same);
  else
    pic().namehidden.add({name});
}

void hideName() {
  for (const auto& s : sel().all()) hidename1(s.name);
  sel().clear();
  bildausgabe();
}

void delhide() {
  if (pic().hidden.empty()) {
    nachricht(1020, 1022, "hint");
    return;
  }
  pic().hidden.clear();
  clearWin(winname::measure);
  resetGroessen();
  bildausgabe();
}

// ---- renaming -----------------------------------------------------------------

bool readable_name(const std::string& name) {
  // A numeral, a sign or a blank never starts a name; the rest is the command
  // language's judgement: the name's tokens must read back as that name.
  if (name.empty()) return false;
  // The cast keeps bytes from 0x80 up positive, so a name may begin with a letter outside ASCII.
  // Among the ASCII characters only letters pass.
  const auto c = static_cast<unsigned char>(name[0]);
  if (c < 0x80 && !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  auto tokens = tokl(name);
  if (!tokens || tokens->size() != 1) return false;
  // One token is not enough: a word that the command language reads as something other than a name
  // fails here.
  auto parsed = call_parse(*tokens);
  std::string n;
  return parsed && so::match_n(*parsed, n) && n == name;
}

// The renamed object keeps its definition and changes only its name; in all other definitions the
// references are replaced, so s(A, B) becomes s(C, B) when A is renamed to C. The table is
// refilled in the old order.
void substname_obj(const std::string& old_name, const std::string& new_name) {
  auto rows = pic().obj.all();
  for (auto& o : rows) {
    if (o.name == old_name)
      o.name = new_name;
    else
      o.def = substterm(o.def, {old_name}, {so::n(new_name)});
  }
  pic().obj.clear();
  for (auto& o : rows) pic().obj.add(std::move(o));
}

fact::kschr kschrneu(const std::string& old_name, const std::string& new_name, const fact::kschr& line) {
  std::string text = line.line;
  // Replaced token by token, so that renaming A does not touch AB. A line that cannot be split
  // into tokens keeps its text.
  if (auto tokens = tokl(line.line)) text = concatlist(subst4(old_name, new_name, *tokens));
  fact::kschr out = line;
  out.line = text;
  // The line that made just the renamed object takes the new name both as key and as its only
  // name; del needs the two to agree with the object table.
  if (line.names == std::vector<std::string>{old_name}) {
    out.key = new_name;
    out.names = {new_name};
  } else if (line.names == std::vector<std::string>{line.key}) {
    // another object's step: key and names stay
  } else if (line.key == line.line) {
    // Here the key is the text of the line, so it has to change with the text.
    out.key = text;
    out.names = subst4(old_name, new_name, line.names);
  } else if (line.key == old_name) {
    out.key = new_name;
  }
  return out;
}

void substname_kschr(const std::string& old_name, const std::string& new_name) {
  auto rows = pic().kschr.all();
  pic().kschr.clear();
  for (const auto& k : rows) pic().kschr.add(kschrneu(old_name, new_name, k));
}

void substname_arc(const std::string& old_name, const std::string& new_name) {
  const std::string old_key = "angle_" + old_name;
  // The key of a mark is angle_ plus the object's name. An object without a mark is left alone; a
  // renamed mark goes back through add, like a new one.
  auto mark = pic().angle.remove_first([&](const fact::angle& a) { return a.key == old_key; });
  if (!mark) return;
  mark->key = "angle_" + new_name;
  pic().angle.add(*mark);
}

namespace {
template <class Table, class Key>
void rekey(Table& table, Key key_of, const std::string& from, const std::string& to) {
  // key_of gives a reference, so the same function serves to compare the key and to overwrite it.
  // A table in which no key matches is not rebuilt.
  auto rows = table.all();
  bool changed = false;
  for (auto& r : rows)
    if (key_of(r) == from) {
      key_of(r) = to;
      changed = true;
    }
  if (!changed) return;
  table.clear();
  for (auto& r : rows) table.add(std::move(r));
}
}  // namespace

void substname_keyed(const std::string& old_name, const std::string& new_name) {
  auto& p = pic();
  // One object can own three keys: renaming P to Q also moves angle_P to angle_Q and Le_P to Le_Q.
  // If one were left out, a pen or a hidden state would stay with a name that no longer exists.
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {old_name, new_name}, {"angle_" + old_name, "angle_" + new_name}, {"Le_" + old_name, "Le_" + new_name}}) {
    rekey(p.hidden, [](fact::hidden& f) -> std::string& { return f.name; }, from, to);
    rekey(p.namehidden, [](fact::namehidden& f) -> std::string& { return f.name; }, from, to);
    rekey(p.objpen, [](fact::objpen& f) -> std::string& { return f.name; }, from, to);
    rekey(p.objbrush, [](fact::objbrush& f) -> std::string& { return f.name; }, from, to);
    rekey(p.objpntshape, [](fact::objpntshape& f) -> std::string& { return f.name; }, from, to);
    rekey(p.tpos, [](fact::tpos& f) -> std::string& { return f.name; }, from, to);
  }
  rename_locus_driver(old_name, new_name);
}

RenameAnswer renobj(const std::string& s, const std::string& a) {
  // The text esc stands for a cancelled question: the name leaves the selection and nothing is
  // renamed.
  if (a == "esc") {
    sel().remove_all([&](const fact::selected& f) { return f.name == s; });
    bildausgabe();
    return RenameAnswer::done;
  }
  if (a.empty()) return RenameAnswer::again;
  // The selection may hold a name without an object, such as the key of an angle mark. The checks
  // on the new name and the change of the keyed tables are for objects only.
  const bool renames_object = object_named(s) != nullptr;
  // The object's own name counts as taken too, so answering A for A brings the message and the
  // question again.
  if (renames_object && object_named(a)) {
    nachricht(1104, 0, "", {so::n(a)});
    return RenameAnswer::again;
  }
  if (renames_object && !readable_name(a)) {
    nachricht(1112, 0, "error", {so::n(a)});
    return RenameAnswer::again;
  }
  // The name its own program line would be refused at a rebuild: a point's
  // name begins with a capital letter, every other with a small one.
  if (const fact::obj* o = object_named(s); o && !erlaubt(letter_case_of(o->def), a)) return RenameAnswer::again;
  // All refusals lie above, so the tables change together or not at all.
  substname_obj(s, a);
  substname_kschr(s, a);
  substname_arc(s, a);
  if (renames_object) substname_keyed(s, a);
  bildausgabe();
  prog_update();
  return RenameAnswer::done;
}

void renameobj1(const std::string& s) {
  // Each refusal by renobj leads back to the question. The loop ends with an accepted name, with
  // esc, or when the question cannot be shown.
  for (;;) {
    AskFailure why{};
    auto answer = anfrage(1016, "", 0, {so::n(s)}, "", &why);
    if (!answer) {
      if (why == AskFailure::missing) {
        // The question cannot be shown: the name stays, as on a cancel.
        renobj(s, "esc");
        return;
      }
      continue;  // its help button: the help shows, the question comes again
    }
    if (renobj(s, *answer) == RenameAnswer::done) return;
  }
}

void renameObj() {
  for (const auto& s : sel().all()) renameobj1(s.name);
  sel().clear();
}

// ---- angle marks and labels ---------------------------------------------------

std::optional<std::string> first_selected_mark() {
  // Takes the first in the order of selection and passes over selected names that are no angle
  // mark.
  for (const auto& s : sel())
    if (pic().angle.any([&](const fact::angle& a) { return a.key == s.name; })) return s.name;
  return std::nullopt;
}

bool changerad(const std::string& angle_name, int key) {
  // The key is tested before the mark is taken out of its table; a return after that would lose
  // the mark.
  if (key != k_pgup && key != k_pgdn) return false;
  auto mark = pic().angle.remove_first([&](const fact::angle& a) { return a.key == angle_name; });
  if (!mark) return false;
  // The area that reacts to a click follows, as selectObj measures against half the radius.
  mark->radius += key == k_pgup ? 2 : -2;
  pic().angle.add(*mark);
  bildausgabe();
  return true;
}

bool changearctext(const std::string& angle_name, int key) {
  // Relies on the four arrow codes lying side by side from k_up to k_left. After this test the
  // default branch below can only mean the down key.
  if (key < k_up || key > k_left) return false;
  auto mark = pic().angle.remove_first([&](const fact::angle& a) { return a.key == angle_name; });
  if (!mark) return false;
  switch (key) {
    case k_right: mark->a += 1; break;
    case k_left: mark->a -= 1; break;
    case k_up: mark->b -= 1; break;
    default: mark->b += 1; break;
  }
  pic().angle.add(*mark);
  bildausgabe();
  return true;
}

// Shift of a label for an arrow key; for any other key dx and dy stay as they were. Up is positive
// here, while changearctext lowers its value for up, so the two cannot share their signs.
bool newpos(int key, double& dx, double& dy) {
  switch (key) {
    case k_left: dx = -3.0; dy = 0.0; return true;
    case k_right: dx = 3.0; dy = 0.0; return true;
    case k_up: dx = 0.0; dy = 3.0; return true;
    case k_down: dx = 0.0; dy = -3.0; return true;
    default: return false;
  }
}

bool addtextpos(const std::string& name, int key) {
  double dx = 0, dy = 0;
  // Both conditions are settled before the label is taken out, so the removal below finds a row
  // and the label is put back in each case.
  if (!pic().tpos.any([&](const fact::tpos& t) { return t.name == name; }) || !newpos(key, dx, dy)) return false;
  auto t = pic().tpos.remove_first([&](const fact::tpos& f) { return f.name == name; });
  t->c += dx;
  t->d += dy;
  pic().tpos.add(*t);
  return true;
}

bool movename(int key) {
  // One key press moves one label: the first selected name that has a text position. The others
  // stay, and with no such name the result is false.
  for (const auto& s : sel().all())
    if (addtextpos(s.name, key)) {
      mark_construction_moved();  // the label's new place is unsaved work
      bildausgabe();
      return true;
    }
  return false;
}
