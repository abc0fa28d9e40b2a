/*
 * Runs the proof graph window and the modal list of deduced relations, turning mouse, key and menu
 * events into calls on the proof tutor. demo_deduct leaves the relations' texts and terms in
 * proofwin(); the dialog's e_create moves them into the list box and into a map keyed by dialog
 * handle. run_lboxsel later takes a selected line back to its term, generates the proof and
 * redraws the graph. Both windows enter themselves in the w_handle facts on creation and leave
 * them on destruction, and demo_deduct looks there before it opens the dialog.
 */
#include "prooftutor/proofwin.h"

#include <map>

#include "construct/conmenus.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "prooftutor/proof.h"
#include "prooftutor/proofgraph.h"
#include "shell/setup.h"
#include "tasks/newtask.h"
#include "workspace/drawing.h"
#include "prooftutor/tables.h"
#include "shell/shellhooks.h"

namespace proof {

namespace {

// Control id shared by demo_deduct, which creates the list box, and by the handler and
// run_lboxsel, which find it again.
constexpr int kRelationList = 191;
constexpr int kButtonStrip = 35;  // pixels above the relation list

// The relations each open relations dialog lists, line for line.
std::map<Win, std::vector<Term>>& listed_relations() {
  // An entry lives from the dialog's e_create to its e_destroy.
  static std::map<Win, std::vector<Term>> listed;
  return listed;
}

// Old entries under NAME go first, so a name stands for one window at most; W = 0 just unregisters
// it.
void register_as(const std::string& name, Win w) {
  auto& h = facts().window.w_handle;
  h.remove_all([&](const fact::w_handle& f) { return f.name == name; });
  if (w) h.add({name, w});
}

// With no mode set the optional is empty and compares unequal, so the answer is false.
bool proof_tutor_mode() { return shell::mode() == std::optional<std::string>(modename::proof_tutor); }

// The first derived node (neither a given nor underived) under P.
const fact::knoten* derived_node_at(Pnt p) {
  return proof::proofgraph_facts().knoten.find([&](const fact::knoten& k) {
    return k.rule != "vor" && !k.rule.empty() && match(k.x, k.y, p.x, p.y);
  });
}

bool offer_deletion(const Pnt p) {
  const fact::knoten* hit = node_at(p);
  if (!hit) return false;
  // Copied, so that neither the question dialog nor delnode depends on the pointer still being
  // valid.
  const fact::knoten k = *hit;
  const auto answer = auswahl(4025, "", {k.rel}, {"ok", "cancel", ""});
  if (answer != 0) return false;
  return delnode(k.rule, k.rel, k.premises, k.x, k.y);
}

}  // namespace

ProofHooks& proof_hooks() {
  static ProofHooks h;
  return h;
}

bool win_graph_Create(Win parent) {
  Rct rect;
  if (!window_RCT(rect)) return true;
  const Win w = win_Create(w_toplevel, rect, transl("prfwin"), parent,
                           wsf_titlebar | wsf_close | wsf_maximize | wsf_sizeborder | wsf_clipsiblings |
                               wsf_clipchildren,
                           win_graph_eh);
  // Small texts standing on the window's colour, so a node's relation and its rule below it keep apart.
  if (w) {
    win_SetBackMode(w, bk_transparent);
    win_SetFont(w, font_Create(ff_system, fs_none, 8));
  }
  // Replaces the entry of an earlier proof window, so one rectangle is kept under this name.
  auto& rects = facts().window.w_rect;
  rects.remove_all([](const fact::w_rect& r) { return r.name == winname::proof; });
  rects.add({winname::proof, w, rect});
  // Beside an open tutorial page, the tutorial editor places the windows.
  if (shell::call(shell::hooks().tutorial_open)) shell::call(shell::hooks().moveWin);
  return true;
}

bool win_graph_eh(Win w, const Event& e) {
  switch (e.type) {
    case e_create: register_as(winname::proof, w); return true;
    // The request is taken with a beep and nothing is destroyed, so the window stays open.
    case e_closerequest: shortbeep(); return true;
    case e_destroy:
      facts().window.w_handle.remove_all([&](const fact::w_handle& f) { return f.name == winname::proof; });
      return true;
    case e_update: graphneu(); return true;
    case e_char:
      if (e.key == k_esc) {
        facts().session.escape.set({});
        return true;
      }
      return runChar(e.key);
    case e_mousedbl: {
      if (e.button != mouse_left) return false;
      const fact::knoten* k = derived_node_at(e.pnt);
      if (!k) return true;
      // Copied out before other facts are set and the demonstration runs, since k points into the
      // node facts.
      const std::string rule = k->rule;
      facts().session.last_actwin.set({winname::proof});
      return conops::demorule(rule);
    }
    case e_mousedown:
      // A right press elsewhere, or in another mode, falls through to the next line and is
      // reported as not handled.
      if (e.button == mouse_right && proof_tutor_mode() && node_at(e.pnt)) return offer_deletion(e.pnt);
      return e.button == mouse_left && mouseevent(w, "down", e.pnt);
    case e_mouseup: return e.button == mouse_left && mouseevent(w, "up", e.pnt);
    case e_mousemove: return mouseevent(w, "move", e.pnt, e.button != mouse_none);
    case e_size: proof_graph(0); return true;
    case e_menu:
      // Only this command is dealt with here; other menu events go on to the parent and count as
      // handled.
      if (e.id == 101) {
        window_rearrang();
        return true;
      }
      win_SendEvent(win_GetParent(w), e);
      return true;
    default: return false;
  }
}

// ---- the relations dialog ------------------------------------------------------------------

Term reduzgr(const Term& relation) {
  // For example, equ(s(A, B), 4) gives s(A, B), while a kgr relation comes back unchanged.
  Term a, b;
  return so::match_equ(relation, a, b) ? a : relation;
}

bool run_lboxsel(Win dlg) {
  const LboxSel sel = lbox_GetSel(win_GetCtlHandle(dlg, kRelationList));
  if (sel.indices.empty()) return false;
  const auto it = listed_relations().find(dlg);
  if (it == listed_relations().end()) return false;
  // The line number doubles as the index into the stored terms, so the list box must keep the
  // order in which it was filled. With three relations, 0 to 2 pass and 3 is refused.
  const int index = sel.indices.front();
  if (index < 0 || static_cast<std::size_t>(index) >= it->second.size()) return false;
  gen_proof(reduzgr(it->second[static_cast<std::size_t>(index)]));
  setPrfTaskf();
  proof_graph(0);
  return true;
}

bool dlg_relationen_eh(Win dlg, const Event& e) {
  switch (e.type) {
    case e_control:
      // Taken even when nothing is proved: an untaken "proof" would close the dialog.
      if (e.id == 1 || (e.id == kRelationList && e.notify == cn_dblclick)) {
        run_lboxsel(dlg);
        return true;
      }
      if (e.id == 2) {
        register_as(winname::relations, 0);
        win_Destroy(dlg);
        return true;
      }
      return false;
    case e_size:
      // The list fills everything below the buttons: a size of 300 by 200 gives it Rct{0, 35, 300,
      // 200}, 165 high.
      win_Move(win_GetCtlHandle(dlg, kRelationList), Rct{0, kButtonStrip, e.width, e.height});
      return true;
    case e_create: {
      register_as(winname::relations, dlg);
      auto& texts = proofwin().relations;
      // Without texts left by demo_deduct there is nothing to list, and creation reports false.
      if (!texts) return false;
      lbox_AddList(win_GetCtlHandle(dlg, kRelationList), *texts);
      // The texts are used up here, so each filling by demo_deduct serves one dialog.
      texts.reset();
      listed_relations()[dlg] = std::move(proofwin().relation_terms);
      // A moved-from vector has no specified content, so it is emptied explicitly.
      proofwin().relation_terms.clear();
      return true;
    }
    case e_closerequest:
      register_as(winname::relations, 0);
      win_Destroy(dlg);
      return true;
    case e_destroy:
      // Whatever destroys it, no registration of a closed dialog stays behind.
      facts().window.w_handle.remove_all(
          [&](const fact::w_handle& f) { return f.name == winname::relations && f.win == dlg; });
      listed_relations().erase(dlg);
      return true;
    default: return false;
  }
}

bool demo_deduct(const std::vector<Term>& relations) {
  // Texts and terms are set together from one list, and before the dialog is created, because its
  // e_create reads both.
  proofwin().relations = relList_strList(relations);
  proofwin().relation_terms = relations;
  const auto graph = w_handle_of(winname::proof);
  if (!graph) return false;
  // Raised before the task window is looked up, so the graph comes to the top even when no dialog
  // follows.
  win_BringToTop(*graph);
  const auto task = w_handle_of(winname::task);
  if (!task) return false;
  DlgDef d;
  d.type = w_modal;
  d.rect = Rct{0, 0, 80, 82};
  d.title = transl("relations");
  d.flags = wsf_titlebar | wsf_close | wsf_sizeborder;
  // The ids 1, 2 and kRelationList are the ones dlg_relationen_eh tests; change them in both
  // places.
  const std::vector<CtlDef> ctls{
      {wc_pushbutton, Rct{2, 2, 34, 14}, transl("proof"), 1, ctl_default | ctl_group | ctl_tabstop},
      {wc_pushbutton, Rct{37, 2, 69, 14}, transl("cancel"), 2, ctl_group | ctl_tabstop},
      {wc_lbox, Rct{0, 18, 80, 82}, "", kRelationList, ctl_vscroll | ctl_nointegralheight | ctl_group | ctl_tabstop},
  };
  win_CreateDynDialog(*task, d, ctls, dlg_relationen_eh);
  return true;
}

}  // namespace proof
