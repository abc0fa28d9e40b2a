/*
 * Presents a developed plan and acts on what the user chooses. demoplan puts the listing into the
 * fact planboxlist, the modal dialog fills its list from it, and the dialog's handler overwrites
 * it with the answer that demoplan reads afterwards. On "run" the plan replaces the drawing
 * window's construction: may_replace_drawing first gives back the drawing kept by park_drawing and
 * offers to save it, and only then does run_plan delete the objects. settaskframe works apart from
 * the dialog and derives the task's operations and counts from the same list of objects.
 */
#include "conexpert/kplanshow.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "common/numtext.h"
#include "conexpert/kidentity.h"
#include "conexpert/kplan.h"
#include "kernel/drawmod.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/msgboxes.h"
#include "kernel/objtable.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/dialog.h"
#include "workspace/drawing.h"
#include "workspace/files.h"
#include "workspace/tables.h"
#include "conexpert/tables.h"
#include "tasks/tables.h"

namespace contutor {

namespace {

// The controls of the plan dialog.
constexpr int kRun = 1, kCancel = 2, kMore = 193, kList = 192;
// Instruction: the operations of a plan and the task's total count.
constexpr int kFrameInstruction = 2212;
// Note: the demonstration needs the drawing window.
constexpr int kNeedsDrawingWindow = 2331;

// The first non-empty chain recorded for exactly this definition.
const Chain* recorded_chain(const Term& def) {
  // The result points into the fact table, so it holds only as long as that fact stays unchanged;
  // plan_oplist copies the names at once.
  const auto* f = contutor::locus_facts().ort_kompl.find(
      [&](const fact::ort_kompl& o) { return o.locus_ == def && !o.names.empty(); });
  return f ? &f->names : nullptr;
}

// The number of the task's givens that equate a magnitude with a named object.
int named_givens() {
  int n = 0;
  for (const auto& g : tasks::taskgiven_facts().given) {
    Term x, y;
    // Only the right side is tested: a given whose right side is a number or a compound term does
    // not count.
    if (so::match_equ(g.rel, x, y) && so::is_n(y)) ++n;
  }
  return n;
}

void frame_beep() { ui_tone(1000, 500); }

bool is_number_name(const std::string& s) {
  // At most nine digits are accepted, so the value fits into an int.
  return !s.empty() && s.size() < 10 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The drawing construction's pseudo names go on after the numeric names of
// the plan's objects, so the segments the replay adds get names of their own.
void pseudonames_past(const Developed& plan) {
  auto& counter = facts().picture.pseudoname;
  // The counter is only ever raised. At 3, with plan objects named 5 and 7, it becomes 7; with no
  // numeric name above 3 it stays at 3.
  int top = counter.get() ? counter.get()->n : 0;
  for (const auto& o : plan) {
    if (!is_number_name(o.name)) continue;
    std::size_t pos = 0;
    std::int64_t v = 0;
    if (scan_int(o.name, pos, 0, 999999999, v) == 0 && pos == o.name.size()) top = std::max(top, static_cast<int>(v));
  }
  if (top > 0) counter.set({top});
}

bool planbox_eh(Win dlg, const Event& e) {
  auto answer = [&](const char* a) {
    // The answer takes the place of the listing in the same fact. It has to be stored before the
    // dialog is destroyed, because demoplan reads the fact as soon as the modal call returns.
    planner_facts().planboxlist.set(kfact::planboxlist{{std::string(a)}});
    win_Destroy(dlg);
    return true;
  };
  switch (e.type) {
    case e_create:
      if (Win list = win_GetCtlHandle(dlg, kList)) {
        win_SetFocus(list);
        // The lines are read at creation, while the fact still holds the listing and no answer.
        if (const auto* lines = planner_facts().planboxlist.get()) lbox_AddList(list, lines->lines);
      }
      return true;
    case e_control:
      if (e.id == kRun) return answer("run");
      if (e.id == kMore) return answer("more");
      if (e.id == kCancel) return answer("esc");
      return false;
    case e_closerequest: return answer("esc");
    default: return false;
  }
}

// The user's drawing while a demonstration runs.
struct ParkedDrawing {
  PictureFacts picture;
  std::vector<fact::datei> files;
  std::string title;
  bool changed = false;
};

// Empty while no drawing is parked, which give_back_drawing and may_replace_drawing both test.
std::optional<ParkedDrawing>& parked_drawing() {
  static std::optional<ParkedDrawing> p;
  return p;
}

// "run": the plan becomes the drawing window's construction and is replayed.
PlanAnswer run_plan(const Developed& plan) {
  if (!may_replace_drawing()) {
    // may_replace_drawing can leave the drawing context loaded when the user chose to save and
    // nothing was saved, so the task figure is made current again. The demonstration then ends as
    // if cancelled, with the drawing kept.
    switch_context(winname::drawing, winname::task_figure);
    clear_helpline();
    return PlanAnswer::done;
  }
  if (!switch_context(winname::task_figure, winname::drawing)) return PlanAnswer::end;
  if (Win z = ui_window(winname::drawing)) {
    win_BringToTop(z);
    win_Update(z);
  }
  // Nothing is deleted until the question about unsaved work is settled and the drawing context is
  // loaded; earlier, this would empty the construction of another context.
  delall();
  // The task's numbers are not drawn here: their values stand for their names.
  for (const auto& o : plan) add_object({o.name, task_numbers_as_values(o.def), o.val}, {.draw = false});
  // This has to come before run_prog, which would otherwise hand out pseudo names that the plan's
  // objects already bear.
  pseudonames_past(plan);
  return run_prog() ? PlanAnswer::done : PlanAnswer::end;
}

}  // namespace

// ---- Listing ----------------------------------------------------------------------

std::optional<std::vector<std::string>> plan_slist(const Developed& plan) {
  std::vector<std::string> lines;
  for (const auto& o : plan) {
    if (!o.val.is(at::nil, 0)) return std::nullopt;
    // Listed as it is run and as it is typed: the task's numbers by their values.
    const Term def = task_numbers_as_values(o.def, true);
    if (def.is(at::norm, 3))
      lines.push_back(term_string(def));
    else
      lines.push_back(o.name + " = " + term_string(def));
  }
  return lines;
}

// ---- Task frame ------------------------------------------------------------------

std::optional<std::string> measurement(const Term& def) {
  Term ray, size, a, b;
  if (so::match_hg(def, ray, size)) {
    auto is_angle = [](const Term& t) { return t.is(at::w, 3); };
    Term inner;
    double f = 0;
    if (is_angle(size)) return "w";
    if (so::match_neg(size, inner) && is_angle(inner)) return "w";
    // The factor must stand first in the product and be exactly 2 or 0.5: hg(r, 0.5 * w(A, B, C))
    // gives "w", while a factor of 3 gives none.
    if (so::match_prod(size, a, b) && so::match_z(a, f) && (f == 2.0 || f == 0.5) && is_angle(b)) return "w";
    return std::nullopt;
  }
  if (so::match_kr(def, a, size) && size.is(at::l, 2)) return "l";
  return std::nullopt;
}

// The degrees counted here are not those of the planner: two free points and a unit step make 4,
// where the planner's step counts 3. settaskframe only asks whether the sum is 0.
std::optional<PlanOps> plan_oplist(const Developed& plan) {
  PlanOps out;
  for (const auto& o : plan) {
    if (o.def == so::punkt()) {
      out.ops.push_back("punkt");
      out.degrees += 2;
      continue;
    }
    if (o.def.is(at::punktauf, 1)) {
      out.ops.push_back("punktauf");
      out.degrees += 1;
      continue;
    }
    auto category = katRegel(o.def);
    if (!category) return std::nullopt;
    out.ops.push_back(*category);
    // A recorded chain takes precedence: its rules stand for the step, and the measurement is
    // added as a second operation only when there is no such chain.
    if (const Chain* chain = recorded_chain(o.def)) {
      out.chains.insert(out.chains.end(), chain->begin(), chain->end());
    } else if (auto m = measurement(o.def)) {
      out.ops.push_back(*m);
    }
  }
  return out;
}

std::vector<std::string> ifnorm(std::vector<std::string> ops) {
  // The three words must stand at the very start and in this order; a free point anywhere else
  // stays an operation.
  if (ops.size() >= 3 && ops[0] == "punkt" && ops[1] == "punkt" && ops[2] == "norm") ops.erase(ops.begin(), ops.begin() + 3);
  return ops;
}

std::optional<std::vector<std::string>> transf_ops(const std::vector<std::string>& ops) {
  std::vector<std::string> words;
  for (const auto& op : ops) {
    std::string w;
    if (!construction_word(op, w)) return std::nullopt;
    words.push_back(w);
  }
  return words;
}

std::vector<std::string> find_deactiv_rules() {
  const auto* d = facts().session.deactiv_rules.get();
  return d ? d->rules : std::vector<std::string>{};
}

bool settaskframe(const Developed& plan) {
  const int givens = named_givens();
  // All that can fail comes before the first output, so a refused plan leaves the help line and
  // the old frame untouched.
  auto listed = plan_oplist(plan);
  if (!listed || listed->degrees == 0) {
    frame_beep();
    return false;
  }
  const std::set<std::string> rules(listed->chains.begin(), listed->chains.end());
  const std::vector<std::string> used = ifnorm(listed->ops);
  const std::vector<std::string> ops = list_set(used);
  auto words = transf_ops(ops);
  if (!words) {
    frame_beep();
    return false;
  }
  // Steps count every use, the frame's word list comes from list_set, and rules count once each.
  // Five operations left by ifnorm, the rules r1, r2, r1 and one named given make steps 5 and
  // extra 2 + 1 = 3, and the help line shows 8.
  const int steps = static_cast<int>(used.size());
  const int extra = static_cast<int>(rules.size()) + givens;
  anweisung(kFrameInstruction, {so::n(concatlist(kommata(*words))), so::z(static_cast<double>(steps + extra))});
  auto& fr = facts().picture.taskfr;
  // Clearing first keeps a single frame in the table.
  fr.clear();
  fr.add({"aufg", ops, find_deactiv_rules(), steps, extra});
  return true;
}

// ---- Plan dialog ---------------------------------------------------------------

int get_depth(int n) { return n > 12 ? 104 : 8 * n + 24; }

void dlg_planbox_create(Win parent, const std::string& title, int height) {
  DlgDef d;
  // Being modal, the dialog keeps the call below from returning until it has gone; demoplan
  // depends on that to find the answer.
  d.type = w_modal;
  d.rect = Rct{0, 0, 80, height};
  d.title = title;
  d.flags = wsf_titlebar | wsf_close | wsf_centred;
  const std::vector<CtlDef> ctls{
      {wc_pushbutton, Rct{1, 4, 20, 16}, transl("run"), kRun, ctl_default},
      {wc_pushbutton, Rct{21, 4, 52, 16}, transl("cancel"), kCancel, 0},
      {wc_pushbutton, Rct{53, 4, 80, 16}, transl("more"), kMore, 0},
      {wc_lbox, Rct{0, 20, 80, height}, "", kList, ctl_vscroll | ctl_nointegralheight},
  };
  win_CreateDynDialog(parent, d, ctls, planbox_eh);
}

void park_drawing() {
  // The drawing is copied, so the loaded construction stays as it is. A drawing parked earlier is
  // replaced by this one.
  ParkedDrawing p{facts().picture, file_facts().datei.all(), {}, construction_changed()};
  if (Win z = ui_window(winname::drawing)) p.title = win_GetText(z);
  parked_drawing() = std::move(p);
}

bool give_back_drawing(const std::string& loaded_after) {
  auto& parked = parked_drawing();
  if (!parked) return true;
  // The context is switched first because the picture facts set below belong to whichever context
  // is loaded. If that fails, the parked drawing has not been touched yet and can be given back
  // later.
  if (!switch_context(winname::task_figure, winname::drawing)) return false;
  ParkedDrawing p = std::move(*parked);
  // The slot is emptied before the drawing is loaded, so a later call finds nothing parked and
  // does not overwrite newer work with this copy.
  parked.reset();
  facts().picture = std::move(p.picture);
  set_current_files(p.files);
  // What it was last saved as came back with the context.
  if (p.changed) mark_construction_moved();
  else mark_construction_saved();
  bildausgabe();
  if (Win z = ui_window(winname::drawing)) win_SetText(z, p.title);
  switch_context(winname::drawing, loaded_after);
  return true;
}

bool may_replace_drawing() {
  // This has to be worked out before the drawing is given back, since that empties the slot. With
  // nothing parked, an empty drawing or no unsaved changes, no question follows.
  const bool asked = parked_drawing() && !parked_drawing()->picture.obj.empty() && parked_drawing()->changed;
  if (!give_back_drawing(winname::drawing)) return false;
  if (!asked) return true;
  // Named by its picture file; a task's file is no name of the drawing.
  const fact::datei* d = file_facts().datei.find([](const fact::datei& f) { return f.ext == ".PCT"; });
  const std::string shown = d ? std::filesystem::path(d->file).filename().string() : transl("noname");
  const auto answer = auswahl(1063, "", {so::n(shown)}, {"yes", "no", ""});
  // Only the first choice, "yes", makes the outcome depend on savepict. Any other answer, or none,
  // lets the plan replace the drawing unsaved.
  return !(answer && *answer == 0) || savepict();
}

bool switch_context(const std::string& from, const std::string& to) {
  change_DrawWin(from, to);
  const auto* dw = facts().session.draw_window.get();
  // change_DrawWin is judged by its effect: the window recorded as current must now be TO.
  return dw && dw->win == to;
}

bool drawing_window_needed() {
  Win z = ui_window(winname::drawing);
  if (z && win_IsValid(z)) return true;
  nachricht(kNeedsDrawingWindow, 0, "hint");
  return false;
}

PlanAnswer demoplan(const std::string& degrees, const Developed& plan, const std::vector<std::string>& lines) {
  if (!drawing_window_needed()) return PlanAnswer::end;
  setCursor(winname::drawing, crs_arrow);
  Win task = ui_window(winname::task);
  if (!task) return PlanAnswer::end;
  auto& box = planner_facts().planboxlist;
  box.set(kfact::planboxlist{lines});
  dlg_planbox_create(task, transl("df") + " = " + degrees, get_depth(static_cast<int>(lines.size())));
  // The answer is copied out before the fact is cleared, so that no old answer is left for the
  // next plan.
  const std::vector<std::string> answer = box.get() ? box.get()->lines : std::vector<std::string>{};
  box.clear();
  // "run" is handled before the switch back to the task figure, because run_plan does its own
  // switching and a successful replay leaves the drawing window's construction loaded.
  if (!answer.empty() && answer.front() == "run") return run_plan(plan);
  // Closing the dialog may hand the focus to the drawing window, which makes
  // its construction the loaded one; the demonstration goes on with the task
  // figure.
  if (!switch_context(winname::drawing, winname::task_figure)) return PlanAnswer::end;
  if (answer.empty()) return PlanAnswer::next;
  if (answer.front() == "esc") {
    clear_helpline();
    return PlanAnswer::done;
  }
  if (answer.front() == "more") {
    taskwin_update();
    return PlanAnswer::next;
  }
  // Reached when the fact still holds the listing because no button and no close request replaced
  // it.
  return PlanAnswer::next;
}

}  // namespace contutor
