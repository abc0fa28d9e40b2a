// The relation notation, the relation dialog and the entry of a relation by
// pointing at the points of the task figure.

#include <algorithm>

#include "common/error.h"
#include "common/numtext.h"
#include "construct/parser.h"
#include "kernel/drawmod.h"
#include "kernel/intersec.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/msgboxes.h"
#include "kernel/winutil.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/commands.h"
#include "shell/setup.h"
#include "tasks/givencheck.h"
#include "tasks/newtask.h"
#include "tasks/taskhooks.h"

namespace tasks {

// ---- relation notation ------------------------------------------------------------------

namespace {

using Tokens = std::vector<std::string>;

// A group of exactly N capital letters A to Z: the points in written order.
std::optional<std::vector<Term>> str_list(const std::string& token, std::size_t n) {
  // The exact length is what tells the forms apart: "AB" can only name a segment or line, "ABC"
  // only an angle or triangle. Small letters, digits and other characters make the whole group
  // fail.
  if (token.size() != n) return std::nullopt;
  std::vector<Term> out;
  for (char c : token) {
    if (c < 'A' || c > 'Z') return std::nullopt;
    out.push_back(so::n(std::string(1, c)));
  }
  return out;
}

// The leading digit is required, so a sign or a leading point is refused before any conversion. A
// text that starts with a digit but cannot be converted gives none instead of an error.
std::optional<double> number_token(const std::string& t) {
  if (t.empty() || t[0] < '0' || t[0] > '9') return std::nullopt;
  try {
    return text_to_real(t);
  } catch (const NumberedError&) {
    return std::nullopt;
  }
}

// Only the first character is tested. Since point groups need capitals, a value name can never be
// mistaken for a group of points.
bool number_name(const std::string& t) { return !t.empty() && t[0] >= 'a' && t[0] <= 'z'; }

// The value of forms 8 to 11: a number or a number name.
std::optional<Term> simple_value(const std::string& t, bool want_number) {
  if (want_number) {
    if (auto x = number_token(t)) return so::z(*x);
    return std::nullopt;
  }
  if (number_name(t)) return so::n(t);
  return std::nullopt;
}

}  // namespace

// Tokens without a comma pass through unchanged. "AB = 3,5" arrives as AB, =, 3, the comma and 5,
// and leaves as AB, =, 3.5. Only the first comma with a neighbour on both sides is joined; a
// further one stays a token of its own. A comma that is only at the start or the end gives none.
std::optional<Tokens> comma_point(Tokens t) {
  if (std::find(t.begin(), t.end(), ",") == t.end()) return t;
  if (checkb_off("comma")) return std::nullopt;
  for (std::size_t i = 1; i + 1 < t.size(); ++i) {
    if (t[i] != ",") continue;
    t[i - 1] = t[i - 1] + "." + t[i + 1];
    // The left neighbour now holds the whole number, so the comma and the right neighbour are both
    // removed.
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    return t;
  }
  return std::nullopt;
}

// Tries the numbered forms in order; the token count and the lengths of the letter groups decide.
// "AB = CD" meets form 2, "AB = 5" fails there because 5 is no pair of letters and reaches form 8,
// and "AB = x" ends as form 9. A form that does not fit falls through to the next, so a new form
// must not match what a later one is meant to take.
std::optional<Term> getterm2(const Tokens& t) {
  const std::size_t n = t.size();
  // 1
  if (n == 1 && t[0] == "nil") return so::nil();
  // 2
  if (n == 3 && t[1] == "=")
    if (auto a = str_list(t[0], 2), b = str_list(t[2], 2); a && b)
      return so::kgr(so::s((*a)[0], (*a)[1]), so::s((*b)[0], (*b)[1]));
  // 3
  if (n == 5 && t[0] == "<" && t[2] == "=" && t[3] == "<")
    if (auto a = str_list(t[1], 3), b = str_list(t[4], 3); a && b)
      return so::kgr(so::w((*a)[0], (*a)[1], (*a)[2]), so::w((*b)[0], (*b)[1], (*b)[2]));
  // 4
  if (n == 3 && t[1] == "=")
    if (auto a = str_list(t[0], 3), b = str_list(t[2], 3); a && b)
      return so::kgr(so::dr((*a)[0], (*a)[1], (*a)[2]), so::dr((*b)[0], (*b)[1], (*b)[2]));
  // 5, 6
  if (n == 3 && (t[1] == "par" || t[1] == "orth"))
    if (auto a = str_list(t[0], 2), b = str_list(t[2], 2); a && b) {
      Term g1 = so::g((*a)[0], (*a)[1]), g2 = so::g((*b)[0], (*b)[1]);
      return t[1] == "par" ? so::par_rel(g1, g2) : so::ortho_rel(g1, g2);
    }
  // 7
  if (n == 1 && t[0].size() == 7 && t[0].compare(0, 3, "pgr") == 0)
    if (auto a = str_list(t[0].substr(3), 4)) return so::parallelogramm((*a)[0], (*a)[1], (*a)[2], (*a)[3]);
  // 8, 9
  if (n == 3 && t[1] == "=")
    if (auto a = str_list(t[0], 2))
      for (bool number : {true, false})
        if (auto v = simple_value(t[2], number)) return so::equ(so::s((*a)[0], (*a)[1]), *v);
  // The shared start of forms 10 to 12. A single number or small-letter name after the "=" is
  // taken as it stands; anything else, such as "<ABC = a + 10", goes to the expression parser and
  // yields the angle C, B, A.
  if (n >= 3 && t[0] == "<" && t[2] == "=")
    if (auto a = str_list(t[1], 3)) {
      // 10, 11
      if (n == 4)
        for (bool number : {true, false})
          if (auto v = simple_value(t[3], number)) return so::equ(so::w((*a)[0], (*a)[1], (*a)[2]), *v);
      // 12: the angle with its outer points reversed
      if (n > 3)
        if (auto v = parse(Tokens(t.begin() + 3, t.end()))) return so::equ(so::w((*a)[2], (*a)[1], (*a)[0]), *v);
    }
  // 13
  if (n == 1)
    if (auto a = str_list(t[0], 2)) return so::s((*a)[0], (*a)[1]);
  // 14
  if (n == 2 && t[0] == "<")
    if (auto a = str_list(t[1], 3)) return so::w((*a)[0], (*a)[1], (*a)[2]);
  return std::nullopt;
}

// The comma is joined before the forms are tried, since they count tokens: "AB = 3,5" must have
// three of them, not five. Failure at any stage, or an empty text, gives none.
std::optional<Term> string_Rel(const std::string& text) {
  auto tokens = tokl(text);
  if (!tokens || tokens->empty()) return std::nullopt;
  auto joined = comma_point(*tokens);
  if (!joined) return std::nullopt;
  return getterm2(*joined);
}

// ---- relation dialog -----------------------------------------------------------------------

namespace {

// The action that the finished relation is meant for. It outlives the dialog, because pointing
// starts only after the dialog has closed; run_relation and cancel_dialog take it out.
std::optional<std::string>& art() {
  static std::optional<std::string> a;
  return a;
}

// A template chosen in the dialog, started once the dialog has closed.
std::optional<std::string>& chosen_template() {
  static std::optional<std::string> t;
  return t;
}

bool mode_is(const char* m) { return shell::mode() == m; }

// A selected template wins over typed text. It is only noted here, as pointing needs the modal
// dialog out of the way; get_relation picks it up afterwards. Typed text is carried out at once,
// and false means that it is no relation or was refused.
bool find_rel(const std::string& text, const std::vector<std::string>& selection) {
  if (selection.empty()) {
    auto r = string_Rel(text);
    return r && run_relation(*r, text);
  }
  chosen_template() = selection.front();
  return true;
}

void cancel_dialog(Win dlg) {
  win_Destroy(dlg);
  // The action is taken out before exit_relation runs, so an entry begun from there keeps the
  // action it stores.
  auto action = art();
  art().reset();
  if (action) exit_relation(*action);
}

bool dlg_relation_eh(Win dlg, const Event& e) {
  Win edit = win_GetCtlHandle(dlg, id_rel_text), list = win_GetCtlHandle(dlg, id_rel_templates);
  switch (e.type) {
    case e_create:
      lbox_AddList(list, menu_structure());
      win_SetFocus(edit);
      return true;
    case e_closerequest: cancel_dialog(dlg); return true;
    case e_control:
      if (e.id == 1 && e.notify == cn_activated) {
        const std::vector<std::string> sel = lbox_GetSel(list).items;
        // On success the dialog closes; otherwise it stays open with the whole text selected,
        // ready to be typed over.
        if (find_rel(win_GetText(edit), sel)) {
          win_Destroy(dlg);
        } else {
          win_SetFocus(edit);
          win_SelectText(edit, 0, -1);
        }
        return true;
      }
      if (e.id == 2 && e.notify == cn_activated) {
        cancel_dialog(dlg);
        return true;
      }
      if (e.id == id_rel_templates && e.notify == cn_dblclick) {
        // The selection is read before the dialog, and the list with it, is destroyed.
        const std::vector<std::string> sel = lbox_GetSel(list).items;
        win_Destroy(dlg);
        find_rel("", sel);
        return true;
      }
      if (e.id == id_rel_text && e.notify == cn_getfocus) {
        // Going back to the text field drops the chosen template; otherwise find_rel would prefer
        // it to what is typed next.
        const int i = lbox_GetSelIndex(list);
        if (i >= 0) lbox_SetSel(list, i, false);
        return true;
      }
      return false;
    default: return false;
  }
}

}  // namespace

std::optional<std::string> relation_action() { return art(); }

// These texts are also what translmp recognises, so a changed template has to be changed there
// too. The expert mode has no triangle template and writes the angle with "<" in the last entry.
std::vector<std::string> menu_structure() {
  const std::string number = transl("number");
  if (mode_is(modename::expert))
    return {"UV = XY", "<UVW = <XYZ", "UV par XY", "UV orth XY", "pgrUVXY", "UV = " + number, "<UVW = " + number};
  return {"UV = XY",    "<UVW = <XYZ", "UVW = XYZ",     "UV par XY",
          "UV orth XY", "pgrUVXY",     "UV = " + number, "UVW = " + number};
}

bool get_relation(int x, int y, const std::string& action) {
  art() = action;
  auto task = w_handle_of(winname::task);
  if (!task || !win_IsValid(*task)) return false;
  // A template left from an earlier dialog must not start pointing after this one.
  chosen_template().reset();
  DlgDef def;
  def.type = w_modal;
  def.rect = Rct{x, y, x + 68, y + 107};
  def.title = transl("enter_rel");
  def.flags = wsf_titlebar | wsf_close;
  const std::vector<CtlDef> ctls = {
      {wc_pushbutton, Rct{3, 4, 28, 18}, "OK", 1, ctl_default | ctl_tabstop | ctl_group},
      {wc_pushbutton, Rct{30, 4, 62, 17}, transl("cancel"), 2, ctl_tabstop | ctl_group},
      {wc_edit, Rct{3, 21, 63, 33}, "", id_rel_text, ctl_autohscroll | ctl_group},
      {wc_lbox, Rct{3, 37, 63, 101}, "", id_rel_templates, ctl_group},
  };
  win_CreateDynDialog(*task, def, ctls, dlg_relation_eh);
  // A chosen template is pointed at in the task figure once the dialog is gone.
  auto t = chosen_template();
  // Emptied before runmp is called, so the choice is used once.
  chosen_template().reset();
  if (!t) return true;
  // With an empty picture there is nothing to point at: a note appears and the call still counts
  // as done.
  if (facts().picture.obj.empty()) {
    nachricht(6191, 0, "");
    return true;
  }
  return runmp(*t);
}

bool run_relation(const Term& relation, const std::string& text) {
  // Taking the action out first means that a relation is delivered once; without a stored action
  // nothing is done. The branches that refuse a relation put it back.
  auto action = art();
  art().reset();
  if (!action) return false;
  if (*action == "printgiven") {
    // Refused: the dialog stays open for another relation, or its Cancel.
    if (!given_admissible(relation, text)) {
      art() = action;
      return false;
    }
    // Reached only for an admitted given, so a refused one leaves the task unmarked.
    shell::set_task_changed();
    printGiven(relation, text);
    return true;
  }
  const bool goal = *action == "exeplan_goal";
  if (!goal && *action != "exeplan_pred") return false;
  if (goal ? taskhook::run_exeplan_goal(relation) : taskhook::run_exeplan_pred(relation)) return true;
  // Refused: the dialog stays open, and its OK and Cancel still reach the tutor.
  if (!art()) art() = action;
  return false;
}

// Cancelling a given needs no further step, while the two plan actions are reported to the tutor.
// An unknown action gives false.
bool exit_relation(const std::string& action) {
  if (action == "printgiven") return true;
  if (action == "exeplan_goal") return taskhook::exit_exeplan_goal();
  if (action == "exeplan_pred") return taskhook::exit_exeplan_pred();
  return false;
}

// ---- entering a relation by pointing ------------------------------------------------------------

namespace {

// The state of one pointing. The front of tasklist says what the next click must deliver and its
// last entry is the key of the relation; both members are empty while no pointing runs.
struct Picking {
  std::optional<std::vector<std::string>> tasklist;
  std::optional<std::vector<Term>> namelist;  // latest first
};
Picking& picking() {
  static Picking p;
  return p;
}

bool is_kind_word(const std::string& w) { return getanw(w).has_value(); }

// Builds the relation for KEY from the picked points, turned back into picking order. Picks A, B,
// C, D are stored as D, C, B, A, and for "sk" they give AB congruent to CD. The number of points
// must fit the key exactly, otherwise there is no relation.
std::optional<Term> getterm(const std::string& key, const std::vector<Term>& latest_first) {
  std::vector<Term> p(latest_first.rbegin(), latest_first.rend());
  auto need = [&](std::size_t n) { return p.size() == n; };
  if (key == "sk" && need(4)) return so::kgr(so::s(p[0], p[1]), so::s(p[2], p[3]));
  if (key == "wk" && need(6)) return so::kgr(so::w(p[0], p[1], p[2]), so::w(p[3], p[4], p[5]));
  if (key == "dk" && need(6)) return so::kgr(so::dr(p[0], p[1], p[2]), so::dr(p[3], p[4], p[5]));
  if (key == "par_rel" && need(4)) return so::par_rel(so::g(p[0], p[1]), so::g(p[2], p[3]));
  if (key == "ortho_rel" && need(4)) return so::ortho_rel(so::g(p[0], p[1]), so::g(p[2], p[3]));
  if (key == "pgr" && need(4)) return so::parallelogramm(p[0], p[1], p[2], p[3]);
  // The two measures also need a value, asked for only now that the points are known. Cancelling
  // the question or entering something that cannot be parsed gives none.
  if ((key == "s1" && need(2)) || (key == "w1" && need(3))) {
    auto answer = anfrage(1102, transl("enter_number"), 1102, {}, "");
    if (!answer) return std::nullopt;
    auto value = str_value(*answer);
    if (!value) return std::nullopt;
    Term magnitude = key == "s1" ? so::s(p[0], p[1]) : so::w(p[0], p[1], p[2]);
    return so::equ(magnitude, *value);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::string>> pick_list() { return picking().tasklist; }
std::vector<Term> picked_names() { return picking().namelist.value_or(std::vector<Term>{}); }

// The fixed templates are compared whole and first, because "UV = XY" also contains the token UV
// and would otherwise count as a length. The entries with the translated word for "number" are
// told apart by their letter group alone, so "<UVW = ..." and "UVW = ..." both give "w1".
std::optional<std::string> translmp(const std::string& t) {
  if (t == "UV = XY") return "sk";
  if (t == "<UVW = <XYZ") return "wk";
  if (t == "UVW = XYZ") return "dk";
  if (t == "UV orth XY") return "ortho_rel";
  if (t == "UV par XY") return "par_rel";
  if (t == "pgrUVXY") return "pgr";
  auto tokens = tokl(t);
  if (!tokens) return std::nullopt;
  auto has = [&](const char* s) { return std::find(tokens->begin(), tokens->end(), s) != tokens->end(); };
  if (has("UV")) return "s1";
  if (has("UVW")) return "w1";
  return std::nullopt;
}

// Each list holds one entry per point and then the key. A kind word stands for the first point of
// its figure, since nexttask turns it into "punkt" after showing its instruction. So "sk" asks for
// 4 points, "wk" for 6 and "w1" for 3, the counts getterm insists on.
std::optional<std::vector<std::string>> gettasklist(const std::string& key) {
  using V = std::vector<std::string>;
  if (key == "sk") return V{"strecke", "punkt", "strecke", "punkt", key};
  if (key == "wk" ) return V{"winkel", "punkt", "punkt", "winkel", "punkt", "punkt", key};
  if (key == "dk") return V{"dreieck", "punkt", "punkt", "dreieck", "punkt", "punkt", key};
  if (key == "par_rel" || key == "ortho_rel") return V{"gerade", "punkt", "gerade", "punkt", key};
  if (key == "pgr") return V{"viereck", "punkt", "punkt", "punkt", key};
  if (key == "s1") return V{"strecke", "punkt", key};
  if (key == "w1") return V{"winkel", "punkt", "punkt", key};
  return std::nullopt;
}

// Gives the number of the instruction for a kind word. is_kind_word relies on this table, so a new
// kind word in gettasklist needs an entry here, or nexttask stops at it.
std::optional<int> getanw(const std::string& kind) {
  if (kind == "strecke") return 2102;
  if (kind == "winkel") return 2104;
  if (kind == "gerade") return 2106;
  if (kind == "dreieck") return 2108;
  if (kind == "viereck") return 2110;
  return std::nullopt;
}

std::optional<Term> str_value(const std::string& text) {
  auto tokens = tokl(text);
  if (!tokens) return std::nullopt;
  return parse(*tokens);
}

// Ends the pointing and gives the figure its normal handler and the mouse back. The state is
// cleared even when the window has gone, in which case the result is false.
bool resetall() {
  picking() = Picking{};
  auto w = w_handle_of(winname::task_figure);
  if (!w || !win_IsValid(*w)) return false;
  win_SetHandler(*w, win_aufgabe_eh);
  win_ReleaseMouse();
  return true;
}

// Moves the task figure into pointing: enabled, with menu_handler in place of its own handler and
// the mouse captured. If any step fails, resetall undoes the handler and the capture, so no
// half-started pointing remains.
bool runmp(const std::string& template_text) {
  auto start = [&]() -> bool {
    auto key = translmp(template_text);
    if (!key) return false;
    picking().namelist = std::vector<Term>{};
    auto w = w_handle_of(winname::task_figure);
    if (!w || !win_IsValid(*w)) return false;
    // Outside the expert mode the figure was created disabled and would get no clicks.
    win_EnableWindow(*w, true);
    win_SetHandler(*w, menu_handler);
    if (!captureMouse(winname::task_figure)) return false;
    auto words = gettasklist(*key);
    if (!words) return false;
    picking().tasklist = *words;
    return nexttask();
  };
  if (!start()) return resetall();
  return true;
}

// Advances to the next thing needed. For "s1" the list starts as strecke, punkt, s1: the
// instruction for strecke is shown and the word becomes "punkt". The first click removes it, the
// second removes the other "punkt", and with only "s1" left the relation is built. False means
// that no list is running or the relation could not be finished.
bool nexttask() {
  auto& p = picking();
  if (!p.tasklist || p.tasklist->empty()) return false;
  auto& list = *p.tasklist;
  if (list.front() == "punkt") return true;
  // The size test keeps the closing key from being taken for a kind word.
  if (list.size() >= 2 && is_kind_word(list.front())) {
    anweisung(*getanw(list.front()));
    list.front() = "punkt";
    return true;
  }
  if (list.size() == 1) {
    const std::string key = list.front();
    auto relation = getterm(key, p.namelist.value_or(std::vector<Term>{}));
    if (!relation) return false;  // blocked until a right click
    // A given of no form the texts know is refused with its own box.
    std::vector<std::string> held;
    const std::string text = rel_string(*relation, held);
    // Read before run_relation, which takes the action out.
    const bool given = art() == std::optional<std::string>("printgiven");
    if (!given) show_rel_notes(held);
    // The normal handler and the free mouse must be back before the relation is carried out, since
    // that may show boxes or start another entry. This also destroys the pick list, so p and list
    // must not be used from here on; key, relation and text are copies.
    resetall();
    if (run_relation(*relation, text)) return true;
    if (given) art().reset();  // the pointing is over; no dialog waits
    return false;
  }
  return false;
}

// Stands in for win_aufgabe_eh while points are picked: it repaints, takes a left click as a pick
// and a right click as the end. Other events are reported as unhandled, so the figure cannot be
// edited meanwhile.
bool menu_handler(Win, const Event& e) {
  if (e.type == e_update) {
    bildausgabe();
    return true;
  }
  if (e.type != e_mousedown) return false;
  if (e.button == mouse_left) {
    clear_helpline();
    const Term click = ao::p(e.pnt.x, e.pnt.y);
    // Only objects whose value is a point with two coordinates can be picked; lines and circles
    // under the click are passed over.
    const fact::obj* hit = facts().picture.obj.find(
        [&](const fact::obj& o) { return o.val.is(at::p, 2) && incident(click, o.val, 15); });
    auto& p = picking();
    if (hit && p.tasklist && !p.tasklist->empty() && p.tasklist->front() == "punkt") {
      if (!p.namelist) p.namelist = std::vector<Term>{};
      // New names go to the front, the order getterm expects to reverse.
      p.namelist->insert(p.namelist->begin(), so::n(hit->name));
      p.tasklist->erase(p.tasklist->begin());
      // The result is ignored because the click was used in either case.
      nexttask();
      return true;
    }
    // A click beside every point, or one made when no point is awaited, gives a tone and a
    // message. The picks made so far stay.
    ui_tone(1000, 500);
    anweisung(2112);
    return true;
  }
  if (e.button == mouse_right) {
    resetall();
    // The pointing has already ended here, so the tutor's function finds the figure with its
    // normal handler.
    if (auto action = art()) exit_relation(*action);
    if (mode_is(modename::proof_tutor))
      anweisung(2100);
    else
      clear_helpline();
    return true;
  }
  return false;
}

}  // namespace tasks
