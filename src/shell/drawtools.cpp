/*
 * Changes colours, pens, brushes and point shapes, both in the settings and on the selected
 * objects. Most commands work in two halves: picker_command records what is to change together
 * with its present values and opens the picker, and runplan later writes the pending values to
 * their target, redraws and clears them. The two halves share only the one pending task and its
 * dates. Point shapes, the reset and set_Checkb bypass this state and act at once.
 */
#include "shell/drawtools.h"

#include <functional>
#include <vector>

#include "common/facts.h"
#include "kernel/dialogs.h"
#include "kernel/drawmod.h"
#include "kernel/language.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/window.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "shell/picker.h"
#include "shell/setup.h"
#include "shell/buttonbar.h"
#include "shell/ui.h"

namespace shell {

namespace {

// The module's own section: the pending change, not saved.
namespace own {
using std::string;
// The target names what changes: wincolor, textcolor, sysbrush, penbas, pencon, pen or brush. The
// kind is color, penstyle or patstyle and matters to runplan only for pen and brush, where it
// decides which part of the old value is kept.
struct task {
  TARVEK_KIND(task, fact::One, ty::str(), ty::str())
  string target, kind_;
  TARVEK_FIELDS(target, kind_)
};
// What the window field holds depends on the target: the window's name for the two window colours,
// the polygon's name for a brush command, and nothing for the pens and the system brush. runplan
// tests it for emptiness, so a new command must fill it accordingly.
struct drawdates {
  TARVEK_KIND(drawdates, fact::One, ty::str(), ty::i16(), ty::i32(), ty::i32(), ty::i32())
  string window;
  std::int16_t width = 0;
  int style = 0, pattern = 0, colour = 0;
  TARVEK_FIELDS(window, width, style, pattern, colour)
};
}  // namespace own

struct SetupFacts {
  FactTable<own::task> task;
  FactTable<own::drawdates> drawdates;
};
SetupFacts& own_facts() {
  static SetupFacts f;
  return f;
}

// An unregistered window gives 0, which the callers test before they use the handle.
Win registered(const std::string& name) { return w_handle_of(name).value_or(0); }

bool redraw() {
  bildausgabe();
  return true;
}

bool is_point(const std::string& name) {
  return facts().picture.obj.any([&](const fact::obj& o) { return o.name == name && o.val.is(at::p, 2); });
}
// A polygon's value: the vertices of a polya (one of exactly four reals is a segment).
bool is_polygon(const std::string& name) {
  return facts().picture.obj.any([&](const fact::obj& o) {
    std::vector<double> coords;
    return o.name == name && ao::match_polya(o.val, coords) && coords.size() != 4;
  });
}

void set_task(const std::string& target, const std::string& kind) {
  own_facts().task.clear();
  own_facts().task.add({target, kind});
}

// The steps every picker command runs (the polygon test of the fill commands
// comes before): record the task, find the current value, record it, bring the
// drawing window to the top when asked, open the picker over the task window.
bool picker_command(const std::string& target, const std::string& kind,
                    const std::function<std::optional<DrawDates>()>& current, bool top, const std::string& title) {
  // Clearing comes first, so that a command that stops early cannot leave the dates of an earlier
  // one behind for runplan.
  clear_pending();
  set_task(target, kind);
  auto value = current();
  if (!value) return false;
  // The dates must be in place before the picker opens, since they hold the values it starts from.
  set_pending_dates(*value);
  if (top) {
    Win z = registered(winname::drawing);
    if (!z) return false;
    win_BringToTop(z);
  }
  Win task = registered(winname::task);
  if (!task) return false;
  return win_setup_create(task, transl(title)) != 0;
}

std::optional<std::string> first_selected() {
  const auto& sel = facts().session.selected;
  if (sel.empty()) return std::nullopt;
  return sel[0].name;
}

// Pattern 0 fills the field that a pen does not use; the empty window name is what runplan
// requires for penbas and pencon.
std::optional<DrawDates> pen_dates(const std::optional<Pen>& p) {
  if (!p) return std::nullopt;
  return DrawDates{"", static_cast<std::int16_t>(p->width), p->style, 0, p->colour};
}

std::optional<Pen> setting_pen(bool base) {
  const auto& c = facts().config;
  if (base) {
    if (const auto* f = c.pen_basobj.get()) return f->pen;
  } else if (const auto* f = c.pen_conobj.get()) {
    return f->pen;
  }
  return std::nullopt;
}

std::optional<DrawDates> sysbrush_dates() {
  const auto* b = facts().config.brush_sys.get();
  if (!b) return std::nullopt;
  return DrawDates{"", 0, 0, b->brush.pattern, b->brush.colour};
}

// The first selected object whose value is a polygon.
std::optional<std::string> selected_polygon() {
  for (const auto& s : facts().session.selected)
    if (is_polygon(s.name)) return s.name;
  return std::nullopt;
}

// The first selected polygon only supplies the starting values and lets the command go ahead. When
// the change is applied, apply_to_selection goes through the whole selection, not just this
// polygon.
bool brush_command(const std::string& kind, const std::string& title) {
  auto n = selected_polygon();
  if (!n) return false;
  return picker_command("brush", kind, [&]() -> std::optional<DrawDates> {
    auto b = getoldbrush(*n);
    if (!b) return std::nullopt;
    return DrawDates{*n, 0, 0, b->pattern, b->colour};
  }, false, title);
}

void remove_selected(const std::string& name) {
  facts().session.selected.remove_first([&](const fact::selected& s) { return s.name == name; });
}

bool selected_name(const std::string& name) {
  return facts().session.selected.any([&](const fact::selected& s) { return s.name == name; });
}

// Removing before adding keeps one pen for each name, whether or not the object had its own
// before.
void replace_objpen(const std::string& name, Pen pen) {
  auto& t = facts().picture.objpen;
  t.remove_all([&](const fact::objpen& f) { return f.name == name; });
  t.add({name, pen});
}

void replace_objbrush(const std::string& name, Brush brush) {
  auto& t = facts().picture.objbrush;
  t.remove_all([&](const fact::objbrush& f) { return f.name == name; });
  t.add({name, brush});
}

// Alternatives 6 to 10 of runplan: the change of the selected objects.
void apply_to_selection(const std::string& target, const std::string& kind, const DrawDates& d) {
  // Each object keeps the part of its value that the kind does not name. With an old pen of width
  // 2, style 1 and colour 0, a color change to 255 gives width 2, style 1, colour 255; a penstyle
  // change to width 4, style 0 gives width 4, style 0, colour 0.
  auto& sel = facts().session.selected;
  if (target == "pen" && kind == "color") {
    // Angle marks first: their colour lives in their angle fact. A fact
    // appended by this pass is met again but its key is no longer selected.
    for (const fact::angle& a : facts().picture.angle.all()) {
      if (!selected_name(a.key)) continue;
      // Deselecting here also keeps the angle out of the loop below, which would otherwise look
      // for a pen under its key.
      remove_selected(a.key);
      fact::angle changed = a;
      changed.colour = d.colour;
      facts().picture.angle.remove_all([&](const fact::angle& f) { return f.key == a.key; });
      facts().picture.angle.add(changed);
    }
  }
  for (const fact::selected& s : sel.all()) {
    if (target == "pen") {
      auto old = getoldpen(s.name);
      // Deselected before the test, so an object without a pen leaves the selection as well,
      // though nothing is written for it.
      remove_selected(s.name);
      if (!old) continue;
      if (kind == "color")
        replace_objpen(s.name, Pen{old->width, old->style, d.colour});
      else if (kind == "penstyle")
        replace_objpen(s.name, Pen{d.width, d.style, old->colour});
    } else {
      auto old = getoldbrush(s.name);
      remove_selected(s.name);
      if (!old) continue;
      if (kind == "color")
        replace_objbrush(s.name, Brush{old->pattern, d.colour});
      else if (kind == "patstyle")
        replace_objbrush(s.name, Brush{d.pattern, old->colour});
    }
  }
}

// Without a hook the change of context counts as done, so bringtotop goes on with the facts as
// they are.
bool change_context(const std::string& from, const std::string& to) {
  const auto& f = hooks().change_DrawWin;
  return !f || f(from, to);
}

// These words are both the entries offered in the list and the values stored as shapes.
const char* const kShapes[] = {"circle", "cross", "square", "pixel"};

}  // namespace

// ---- the pending change ------------------------------------------------------

std::optional<PendingTask> pending_task() {
  const auto* t = own_facts().task.get();
  if (!t) return std::nullopt;
  return PendingTask{t->target, t->kind_};
}

std::optional<DrawDates> pending_dates() {
  const auto* d = own_facts().drawdates.get();
  if (!d) return std::nullopt;
  return DrawDates{d->window, d->width, d->style, d->pattern, d->colour};
}

void set_pending_dates(const DrawDates& d) {
  own_facts().drawdates.clear();
  own_facts().drawdates.add({d.window, d.width, d.style, d.pattern, d.colour});
}

void clear_pending() {
  own_facts().task.clear();
  own_facts().drawdates.clear();
}

// ---- applying it ---------------------------------------------------------------

bool runplan() {
  // Both are copies, so clearing the pending change further down does not touch the values in use
  // here.
  auto task = pending_task();
  auto d = pending_dates();
  auto& c = facts().config;
  if (task) {
    const std::string& target = task->target;
    if (target == "wincolor" || target == "textcolor") {
      // Without dates there is no window name to store the colour under; nothing is written and
      // the task stays pending.
      if (!d) return false;
      if (target == "wincolor") {
        c.wincol.remove_all([&](const fact::wincol& f) { return f.win == d->window; });
        c.wincol.add({d->window, d->colour});
      } else {
        c.textcol.remove_all([&](const fact::textcol& f) { return f.win == d->window; });
        c.textcol.add({d->window, d->colour});
      }
      // The colour must be stored by now, because rebuilding a bar reads it from the settings.
      col_execute(d->window);
      clear_pending();
      return true;
    }
    if (target == "sysbrush" && d && d->window.empty()) {
      c.brush_sys.clear();
      c.brush_sys.add({Brush{d->pattern, d->colour}});
      redraw();
      clear_pending();
      return true;
    }
    if (target == "penbas" || target == "pencon") {
      // A window name here means that the dates do not belong to a pen setting, so they are
      // refused.
      if (!d || !d->window.empty()) return false;
      Pen pen{d->width, d->style, d->colour};
      if (target == "penbas") {
        c.pen_basobj.clear();
        c.pen_basobj.add({pen});
      } else {
        c.pen_conobj.clear();
        c.pen_conobj.add({pen});
      }
      redraw();
      clear_pending();
      return true;
    }
    if ((target == "pen" || target == "brush") && d) apply_to_selection(target, task->kind, *d);
  }
  // Reached after a change of the selection, and also with no task or with one that no branch
  // took. The picture is redrawn in each case, and the result is that of bringtotop.
  clear_pending();
  redraw();
  return bringtotop();
}

// Makes a stored window colour visible. The drawing is redrawn and the two bars are rebuilt; for
// other windows nothing is done here.
bool col_execute(const std::string& win) {
  if (win == winname::drawing) return redraw();
  if (win == winname::toolbar || win == winname::help_line) {
    Win task = registered(winname::task);
    // No task window means no bar to rebuild, which is no failure: the colour is stored, and the
    // next creation reads it.
    if (!task) return true;
    // The removal is given the task window and not a single bar, so both bars are created again
    // even if only one changed colour. The new button bar gets its drop-down buttons set from the
    // constrmenu setting during creation.
    ui::toolbar_remove(task);
    tb_project_toolbar_Create(task);
    tb_help_line_Create(task);
  }
  return true;
}

// Raises the proof window when the task has goals and that window is open, otherwise the drawing
// window. The goals are looked up in the context of the task figure, so the context is switched
// there and back around the lookup.
bool bringtotop() {
  if (!change_context(winname::drawing, winname::task_figure)) return false;
  const auto* a = facts().picture.aufg.get();
  // The answer is kept as a bool because the pointer belongs to the context that the next call
  // leaves.
  bool proof_task = a && !a->goals.empty();
  if (!change_context(winname::task_figure, winname::drawing)) return false;
  if (proof_task) {
    if (Win g = registered(winname::proof)) {
      win_BringToTop(g);
      return true;
    }
  }
  Win z = registered(winname::drawing);
  if (!z) return false;
  win_BringToTop(z);
  return true;
}

// Angles are asked first because their colour lives in their own fact, the same order in which
// apply_to_selection writes.
std::optional<int> getoldcol(const std::string& name) {
  if (const auto* a = facts().picture.angle.find([&](const fact::angle& f) { return f.key == name; }))
    return a->colour;
  if (auto p = getoldpen(name)) return p->colour;
  return std::nullopt;
}

// Takes the first selected object that has a shape of its own, which need not be the first
// selected. With A and B selected and only B stored as "cross", the answer is "cross"; if none has
// a shape, the point setting decides.
std::optional<std::string> getoldshape() {
  const auto& shapes = facts().picture.objpntshape;
  for (const auto& s : facts().session.selected)
    if (const auto* f = shapes.find([&](const fact::objpntshape& x) { return x.name == s.name; })) return f->shape;
  if (const auto* p = facts().config.point_shape.get()) return p->shape;
  return std::nullopt;
}

std::string getpntshape(const std::string& old) {
  std::vector<std::string> entries(std::begin(kShapes), std::end(kShapes));
  // A stored shape the list does not offer is simply not preselected.
  std::string pre;
  for (const auto& e : entries)
    if (e == old) pre = old;
  auto answer = wahlbox(1, 1, 0, 10, 30, 80, transl("pnt_shape"), pre, entries);
  // Esc, an empty answer and no answer all return the old shape, so callers can store the result
  // without asking whether the user chose.
  if (answer && !answer->empty() && answer->front() != "esc") return answer->front();
  return old;
}

// ---- the commands --------------------------------------------------------------

bool wincolor(const std::string& win) {
  // The window name travels in the dates, because the pending task itself says only that some
  // window's colour changes.
  return picker_command("wincolor", "color", [&]() -> std::optional<DrawDates> {
    auto c = ::shell::wincol(win);
    if (!c) return std::nullopt;
    return DrawDates{win, 0, 0, 0, *c};
  }, true, "Farben");
}

bool textcolor(const std::string& win) {
  return picker_command("textcolor", "color", [&]() -> std::optional<DrawDates> {
    auto c = ::shell::textcol(win);
    if (!c) return std::nullopt;
    return DrawDates{win, 0, 0, 0, *c};
  }, true, "Farben");
}

bool setPenBasColor() {
  // The whole pen goes into the dates although only the colour is to change: runplan writes back
  // width, style and colour together, so anything missing here would overwrite the setting.
  return picker_command("penbas", "color", [] { return pen_dates(setting_pen(true)); }, true, "BasisFarben");
}
bool setPenBasStyle() {
  return picker_command("penbas", "penstyle", [] { return pen_dates(setting_pen(true)); }, true, "BasisStyle");
}
bool setPenConColor() {
  return picker_command("pencon", "color", [] { return pen_dates(setting_pen(false)); }, true, "KonFarben");
}
bool setPenConStyle() {
  return picker_command("pencon", "penstyle", [] { return pen_dates(setting_pen(false)); }, true, "KonFarben");
}
// Pattern and colour are loaded together for both system brush commands, since runplan replaces
// the whole brush.
bool setSysPatColor() { return picker_command("sysbrush", "color", sysbrush_dates, true, "SysPatColor"); }
bool setSysPatStyle() { return picker_command("sysbrush", "patstyle", sysbrush_dates, true, "SysPatstyle"); }

// Only the colour is loaded, as each object keeps its own width and style when the change is
// applied. Going through getoldcol lets the command start from an angle mark too.
bool setPenColor() {
  return picker_command("pen", "color", []() -> std::optional<DrawDates> {
    auto n = first_selected();
    if (!n) return std::nullopt;
    auto c = getoldcol(*n);
    if (!c) return std::nullopt;
    return DrawDates{"", 0, 0, 0, *c};
  }, false, "Farben");
}

bool setPenStyle() {
  return picker_command("pen", "penstyle", []() -> std::optional<DrawDates> {
    auto n = first_selected();
    if (!n) return std::nullopt;
    auto p = getoldpen(*n);
    if (!p) return std::nullopt;
    // Colour 0: the pen row is drawn in black.
    return DrawDates{"", static_cast<std::int16_t>(p->width), p->style, 0, 0};
  }, false, "Linien");
}

bool setPatColor() { return brush_command("color", "Farben"); }
bool setPatStyle() { return brush_command("patstyle", "Pattern"); }

bool setSysPntShape() {
  // The setting is out of the table while the dialog is open. It comes back in any case, since
  // getpntshape returns the old shape when nothing is chosen.
  auto old = facts().config.point_shape.remove_first();
  if (!old) return false;
  std::string shape = getpntshape(old->shape);
  facts().config.point_shape.add({shape});
  return redraw();
}

bool setPntShape() {
  auto old = getoldshape();
  if (!old) return false;
  std::string shape = getpntshape(*old);
  auto& shapes = facts().picture.objpntshape;
  for (const fact::selected& s : facts().session.selected.all()) {
    remove_selected(s.name);
    // Other objects in the selection are deselected but get no shape.
    if (!is_point(s.name)) continue;
    shapes.remove_all([&](const fact::objpntshape& f) { return f.name == s.name; });
    shapes.add({s.name, shape});
  }
  return redraw();
}

// Takes away the objects' own drawing facts instead of writing default values into them; for a
// point, getoldshape then falls back to the setting.
bool resetdrawtools() {
  auto& p = facts().picture;
  for (const fact::selected& s : facts().session.selected.all()) {
    const std::string& n = s.name;
    p.objpen.remove_all([&](const fact::objpen& f) { return f.name == n; });
    p.objbrush.remove_all([&](const fact::objbrush& f) { return f.name == n; });
    p.objpntshape.remove_all([&](const fact::objpntshape& f) { return f.name == n; });
    p.angle.remove_all([&](const fact::angle& f) { return f.key == n; });
  }
  facts().session.selected.clear();
  return redraw();
}

// Carries out a changed check box without storing the setting itself. Names it does not handle,
// and values of quickmodus other than 0 and 1, succeed without effect.
bool set_Checkb(const std::string& name, int value) {
  if (name == "quickmodus" && (value == 0 || value == 1)) {
    facts().session.quickmodus.lower();
    if (value == 1) facts().session.quickmodus.raise();
    return true;
  }
  if (name != "constrmenu") return true;
  // Without the construction buttons the typed commands need the program window.
  if (value == 0 && !registered(winname::program)) run_command(3003);
  Win task = registered(winname::task);
  if (!task) return false;
  // The value goes into the enabled half of the pair, as in apply_constrmenu_buttons, which does
  // the same from the stored setting after a rebuild.
  for (int id : kDropDownButtons) ui::toolbar_set(task, id, {value, 1});
  return true;
}

}  // namespace shell
