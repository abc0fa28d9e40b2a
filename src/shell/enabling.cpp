/*
 * Enables or greys the entries of a menu bar according to the state at that moment. initmenu walks
 * the fixed table and hands each pair to checklist, which asks condition by name and passes the
 * answer on to the menu. Some conditions switch the drawing context through a hook, so the order
 * of the table matters: a pair tests the picture that an earlier pair left loaded. At the end
 * initmenu asks for the context that was current when it began.
 */
#include "shell/enabling.h"

#include <algorithm>
#include <system_error>

#include "kernel/winnames.h"
#include "shell/folders.h"
#include "shell/shellhooks.h"
#include "shell/setup.h"
#include "shell/ui.h"

namespace shell {
namespace fs = std::filesystem;

// deduce_all stands before prf_demo and constr_demo because those two read the picture without
// switching and so test the task figure it has loaded; correctness then goes back to the drawing.
// Moving a pair can change which picture a later one tests.
const std::vector<std::pair<std::string, std::vector<int>>>& enabling_table() {
  static const std::vector<std::pair<std::string, std::vector<int>>> t = {
      {"savepict", {1013, 1014}},   {"program", {1016, 1032, 1034}}, {"treat_obj", {1021, 1027}},
      {"treat_name", {1023, 1029}}, {"setpen", {1122, 1123}},        {"setbrush", {1124, 1125}},
      {"pointshape", {1128}},       {"delhide", {1022}},             {"tutorial_edit", {1076}},
      {"compiler_exist", {1077}},   {"resetdrawtools", {1126}},      {"savetask", {2013, 2014}},
      {"demo_ops", {2031, 2036}},   {"deduce_all", {2045}},          {"prf_demo", {2044}},
      {"constr_demo", {2042}},      {"correctness", {2043}},         {"proof", {2051, 2052, 2055}},
  };
  return t;
}

namespace {

void switch_context(const std::string& from, const std::string& to) {
  if (hooks().change_DrawWin) hooks().change_DrawWin(from, to);
}

bool starts_le(const std::string& n) { return n.rfind("Le_", 0) == 0; }

const fact::obj* obj_named(const std::string& name) {
  return facts().picture.obj.find([&](const fact::obj& o) { return o.name == name; });
}
bool angle_named(const std::string& name) {
  return facts().picture.angle.any([&](const fact::angle& a) { return a.key == name; });
}

template <class P>
bool some_selected(P&& pred) {
  for (const auto& s : facts().session.selected)
    if (pred(s.name)) return true;
  return false;
}

bool has_obj() { return !facts().picture.obj.empty(); }
bool has_given() { return call(hooks().has_givens); }


}  // namespace

bool condition(const std::string& name) {
  // The branches that switch the context read facts().picture again after the switch instead of
  // using this reference.
  auto& pic = facts().picture;
  if (name == "savepict") {
    // With a drule in the session the check box alone decides, even when the picture has no
    // object.
    if (!facts().session.drule.empty()) return checkb("helpfiles_readonly") == 0;
    return has_obj();
  }
  if (name == "program") return has_obj();
  // Objects and angles are kept in separate tables, so both are searched. One fitting name is
  // enough: with the objects Le_1 and A selected, A enables the entries.
  if (name == "treat_obj")
    return some_selected([](const std::string& n) { return obj_named(n) && !starts_le(n); }) ||
           some_selected(angle_named);
  if (name == "treat_name") return !facts().session.selected.empty();
  // Only the name is looked at, so a selected angle counts as well as an object.
  if (name == "setpen") return some_selected([](const std::string& n) { return !starts_le(n); });
  if (name == "setbrush")
    return some_selected([](const std::string& n) {
      auto* o = obj_named(n);
      return o && o->val.is(at::polya);
    });
  if (name == "pointshape")
    return some_selected([](const std::string& n) {
      auto* o = obj_named(n);
      return o && o->val.is(at::p);
    });
  if (name == "delhide") return !pic.hidden.empty();
  if (name == "tutorial_edit") return checkb("tutorial_readonly") == 0;
  if (name == "compiler_exist") return !help_compiler().empty() && checkb("tutorial_readonly") == 0;
  if (name == "resetdrawtools") {
    auto has = [&](auto& table) {
      return some_selected([&](const std::string& n) { return table.any([&](const auto& f) { return f.name == n; }); });
    };
    return has(pic.objpen) || has(pic.objbrush) || has(pic.objpntshape) || some_selected(angle_named);
  }
  if (name == "savetask") {
    switch_context(winname::drawing, winname::task_figure);
    return !facts().picture.taskfr.empty();
  }
  if (name == "demo_ops") return true;
  if (name == "deduce_all") {
    switch_context(winname::drawing, winname::task_figure);
    return (has_obj() && has_given()) || !facts().picture.aufg.empty();
  }
  if (name == "prf_demo")
    return mode() == modename::expert && has_obj() && has_given() && call(hooks().has_goal);
  if (name == "constr_demo") return has_given() && !pic.zeile.empty();
  if (name == "correctness") {
    switch_context(winname::task_figure, winname::drawing);
    return has_obj();
  }
  if (name == "proof")
    return call(hooks().proof_has_steps);
  // Two conditions that no entry uses.
  if (name == "circular_arc") {
    auto* d = facts().session.draw_window.get();
    return d && d->win == winname::task_figure;
  }
  if (name == "drawarc") {
    std::vector<std::string> pts;
    for (const auto& s : facts().session.selected) {
      auto* o = obj_named(s.name);
      // A point selected twice counts once: the selection A, B, A gives two points and fails.
      if (o && o->val.is(at::p) && std::find(pts.begin(), pts.end(), s.name) == pts.end()) pts.push_back(s.name);
    }
    return pts.size() >= 3;
  }
  return false;
}

bool checklist(Win win, int help, const std::string& cond, const std::vector<int>& ids) {
  if (ids.empty()) return true;
  if (help != 0 && help != 1) return false;
  // With help 0 the condition is not evaluated at all, so no context is switched on that path.
  for (int id : ids) ui::menu_enable(win, id, help == 0 || condition(cond));
  return true;
}

bool initmenu(Win win, int help) {
  const auto* d = facts().session.draw_window.get();
  if (!d) return false;
  // The name is copied because the switches below may replace the fact that d points to.
  std::string saved = d->win;
  for (const auto& [cond, ids] : enabling_table()) checklist(win, help, cond, ids);
  switch_context(winname::drawing, saved);
  return true;
}

}  // namespace shell
