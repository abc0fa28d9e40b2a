/*
 * Deduces relations, either from the task's givens or from the construction in the drawing window,
 * and presents them as a graph, a list or a check of the givens. The commands pass little to one
 * another directly: a configuration is built, a deduction runs on it, and ist_relations then reads
 * the outcome, so the order of these calls matters. findconsequ is the shared first stage of the
 * consequence list and of the check in prove_rels. proof_install ties the commands to menu numbers
 * and hands the graph's functions to other modules as hooks.
 */
#include "prooftutor/proofcmd.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "common/factio.h"
#include "construct/conhooks.h"
#include "kernel/dialogs.h"
#include "kernel/hooks.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "prooftutor/proof.h"
#include "prooftutor/proofgraph.h"
#include "prooftutor/proofwin.h"
#include "prover/deduce.h"
#include "prover/driver.h"
#include "prover/figtests.h"
#include "prover/identity.h"
#include "prover/konfig_build.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "tasks/taskhooks.h"
#include "tasks/wayout.h"
#include "workspace/drawing.h"
#include "workspace/files.h"
#include "workspace/ownhandler.h"
#include "prooftutor/tables.h"
#include "prover/tables.h"
#include "tasks/tables.h"

namespace proof {

namespace {

// The full deduction from the task's givens in the current construction.
bool deduce_from_givens() {
  // Each step needs the one before it, so a failure stops the run before v_expert starts.
  if (!set_givens()) return false;
  if (!prover::konfig()) return false;
  prover::v_expert(Term(), 20);
  return true;
}

std::vector<Term> given_relations() {
  std::vector<Term> out;
  for (const auto& g : tasks::taskgiven_facts().given) out.push_back(g.rel);
  return out;
}

}  // namespace

namespace {
bool demonstrate_proof(int pause);
}  // namespace

bool prf_demo(int pause) {
  // A demonstration alone is no change of the task: the deduction lines and
  // the relation table it leaves are saved with the task, but not asked about.
  const bool task_unchanged = !tasks::task_changed();
  // The return and the exception both restore the saved mark, so a demonstration that breaks off
  // halfway does not turn an unchanged task into a changed one. A task that was already changed
  // keeps its state either way.
  try {
    const bool shown = demonstrate_proof(pause);
    if (task_unchanged) tasks::mark_task_saved();
    return shown;
  } catch (...) {
    if (task_unchanged) tasks::mark_task_saved();
    throw;
  }
}

namespace {
// Two paths lead to the graph. With relations stored and task_changed off, get_proof works from
// what is there; otherwise the deduction runs afresh and gen_proof starts from the goal's
// relation.
bool demonstrate_proof(int pause) {
  auto& f = facts();
  if (const auto graph = w_handle_of(winname::proof)) {
    win_BringToTop(*graph);
    // A missing goal is reported here while the proof window is open, and the command counts as
    // handled. Without that window, the fresh deduction path meets the missing goal further down
    // and returns false.
    if (tasks::taskgiven_facts().goalobj.empty()) {
      nachricht(6110, 2044, "hint", {});
      return true;
    }
  }
  change_DrawWin(winname::drawing, winname::task_figure);
  if (!f.picture.rel.empty() && !facts().session.task_changed.on()) {
    // del_proof empties the lines and nodes and lays out the start graph again; it does not itself
    // clear picture.rel, which was tested just above.
    del_proof();
    if (!get_proof()) return false;
  } else {
    facts().session.task_changed.clear();
    f.picture.zeile.clear();
    if (!deduce_from_givens()) return false;
    set_rel();
    const auto* goal = tasks::taskgiven_facts().goalobj.get();
    if (!goal) return false;
    gen_proof(goal->rel);
  }
  setPrfTaskf();
  proof_graph(pause);
  return true;
}
}  // namespace

bool deduce_all() {
  auto& f = facts();
  change_DrawWin(winname::drawing, winname::task_figure);
  // Earlier results go before the deduction starts, so a run that fails does not leave the old
  // graph or lines standing as if they were its own.
  f.picture.taskfr.clear();
  f.picture.taskdegree.clear();
  proof::proofgraph_facts().knoten.clear();
  f.picture.zeile.clear();
  if (!deduce_from_givens()) return false;
  clear_helpline();
  return demo_deduct(ist_relations());
}

bool correctness() {
  // The graph is given up before the drawing window is looked for, so it is gone even when the
  // command then returns false.
  proof::proofgraph_facts().knoten.clear();
  clearWin(winname::proof);
  const auto drawing = w_handle_of(winname::drawing);
  if (!drawing) return false;
  win_BringToTop(*drawing);
  std::vector<Term> relations;
  std::vector<std::string> texts;
  if (!findconsequ(relations, texts)) return false;
  dialog_stringlist(100, 100, 200, 100, "consequences", texts);
  return true;
}

bool proof_box() {
  dialog_stringlist(150, 50, 200, 100, "proof", find_proof());
  return true;
}

bool del_proof() {
  // Nodes and layout state must be empty before set_StartGraph, which adds the goal and the givens
  // to whatever the table holds. Its result is ignored: without a goal or a proof window no start
  // graph appears, yet the deletion counts as done.
  proof::proofgraph_facts().knoten.clear();
  proofwin().clear();
  facts().picture.zeile.clear();
  if (proof_hooks().reset_tutor) proof_hooks().reset_tutor();
  set_StartGraph();
  return true;
}

// ---- consequences of the construction ---------------------------------------------------

bool findconsequ(std::vector<Term>& relations, std::vector<std::string>& texts) {
  // The window names stand in the opposite order to the demonstration's call, since the
  // consequences are those of the drawing, not of the task figure.
  if (!change_DrawWin(winname::task_figure, winname::drawing)) return false;
  facts().picture.zeile.clear();
  if (!prover::konfig()) return false;
  prover::folgere(true);
  clear_helpline();
  // The caller's relations are overwritten before the explanations exist. If prove_consequ then
  // gives none, relations is already new while texts is still untouched.
  relations = ist_relations();
  auto t = prove_consequ(relations);
  if (!t) return false;
  texts = std::move(*t);
  return true;
}

// Order and repeats in the list survive: a, b, a without b gives a, a. Elements are compared by
// prover::id, not by ==.
std::vector<Term> difmenge3(const std::vector<Term>& list, const std::vector<Term>& remove) {
  std::vector<Term> rest;
  for (const Term& h : list)
    if (std::none_of(remove.begin(), remove.end(), [&](const Term& x) { return prover::id(h, x); })) rest.push_back(h);
  return rest;
}

// Looks for the best record in a fixed order: a norm, then mp, then ps, then any record of the
// relation. A relation without a record is returned as its bare text.
std::optional<std::string> pr_con(const Term& relation) {
  const auto& protocol = prover::configuration_facts().prot_rel;
  auto first = [&](auto&& kind) {
    // Records are matched by ==, so one that holds the relation in another form is not found.
    // Among records of the same kind the first in the table wins.
    return protocol.find([&](const fact::prot_rel& p) { return p.rel == relation && kind(p.def); });
  };
  const std::string rs = rel_string(relation);
  if (const auto* p = first([](const Term& d) { return d.is(at::norm); })) return rs + " <== " + term_string(p->def);
  // The whole protocol is searched for mp before ps is tried, so an mp record wins even when a ps
  // record stands earlier.
  for (Atom kind : {at::mp, at::ps})
    if (const auto* p = first([&](const Term& d) { return d.is(kind); })) {
      std::string name;
      if (!so::match_n(p->object, name)) return std::nullopt;
      return rs + " <== " + name + " = " + term_string(p->def);
    }
  if (const auto* p = first([](const Term&) { return true; }))
    return rs + " <== " + term_string(p->object) + " " + transl("is_point_of") + " " + term_string(p->def);
  return rs;
}

// The text at index i explains the relation at index i. One missing explanation discards the whole
// list, whereas an empty input gives an empty list, not none.
std::optional<std::vector<std::string>> prove_consequ(const std::vector<Term>& relations) {
  std::vector<std::string> texts;
  for (const Term& r : relations) {
    auto t = pr_con(r);
    if (!t) return std::nullopt;
    texts.push_back(std::move(*t));
  }
  return texts;
}

// ---- checking the listed givens ------------------------------------------------------------

void find_provables(const std::vector<Term>& relations, const std::vector<Term>& deduced, std::vector<Term>& provable,
                    std::vector<Term>& unproved) {
  // Results are appended to both vectors, whose earlier content stays.
  for (const Term& r : relations) {
    const bool found = std::any_of(deduced.begin(), deduced.end(), [&](const Term& e) { return prover::id(r, e); });
    (found ? provable : unproved).push_back(r);
  }
}

// Picking a relation from the list returns false, as does an unknown answer, and print_not_proved
// then asks again.
bool reactanswer(int answer) {
  if (answer == 2) return true;
  if (answer != 1) return false;
  const auto chosen =
      wahlbox(1, 0, 1, 100, 100, 80, transl("deduced"), "", relList_strList(ist_relations()));
  // A list that cannot be shown ends the dialogue as its cancel would.
  return !chosen || *chosen == std::vector<std::string>{"esc"};
}

void print_not_proved(const std::vector<Term>& unproved) {
  if (unproved.empty()) return;
  const std::string message = concatReturn(relList_strList(unproved)) + "\n\n" + transl("demo_deduced") + "?";
  const std::string title = transl("noproof");
  for (;;) {
    const int button = dlg_MessageBox(title, message, mesbox_iconinfo, mesbox_buttonsyesno, mesbox_defaultsecond,
                                      mesbox_suspendapplication);
    // Button 0 is Yes and becomes answer 1; any other button value becomes 2 and ends the loop.
    if (reactanswer(button == 0 ? 1 : 2)) return;
  }
}

namespace {

// T with every name of a number that the task figure holds and the loaded
// construction lacks written as that number's value: a construction made
// from the task's plan is built with the values of the task's numbers.
Term with_number_values(const Term& t, const PictureFacts& figure, int depth = 0) {
  std::string name;
  if (so::match_n(t, name)) {
    // The loaded construction is asked first, so a name it knows stays a name even if the figure
    // has a number of that name. Otherwise, with a = 3 in the figure, f(a) becomes f(3).
    if (facts().picture.obj.find_named(name, [](const fact::obj&) { return true; })) return t;
    const fact::obj* o = figure.obj.find([&](const fact::obj& x) { return x.name == name; });
    double v = 0;
    if (!o || o->def != so::zahl() || !ao::match_r(o->val, v)) return t;
    return so::z(v);
  }
  // Below the depth limit a subterm is returned as it stands, which bounds the recursion.
  if (!t.is_compound() || t.arity() == 0 || depth > kMaxTermDepth) return t;
  std::vector<Term> args;
  for (const Term& x : t.items()) args.push_back(with_number_values(x, figure, depth + 1));
  return Term::compound(t.functor(), std::move(args));
}

// The task's givens, each with the form in which the loaded construction
// states it: the task figure's numbers by their values while the figure is
// parked.
std::vector<std::pair<Term, Term>> givens_as_measured() {
  std::optional<PictureFacts> figure;
  const auto* dw = facts().session.draw_window.get();
  // While the task figure is the window in work, no parked copy is read and both halves of each
  // pair are equal. The same holds when no parked file is found.
  if (!dw || dw->win != winname::task_figure) {
    const std::filesystem::path parked = exchange_file(winname::task_figure);
    std::error_code ec;
    // With the error code passed in, a failing file check counts as no file and does not throw.
    if (!parked.empty() && std::filesystem::exists(parked, ec)) figure = parked_picture(parked);
  }
  std::vector<std::pair<Term, Term>> out;
  for (const Term& g : given_relations()) out.emplace_back(g, figure ? with_number_values(g, *figure) : g);
  return out;
}

bool identified(const Term& r, const std::vector<Term>& among) {
  return std::any_of(among.begin(), among.end(), [&](const Term& e) { return prover::id(r, e); });
}

}  // namespace

bool prove_rels() {
  std::vector<Term> consequences;
  std::vector<std::string> texts;
  // Each given to prove as the teacher wrote it, and as the construction states it.
  std::vector<std::pair<Term, Term>> open;
  if (findconsequ(consequences, texts))
    for (auto& g : givens_as_measured())
      if (!identified(g.second, consequences)) open.push_back(std::move(g));
  std::vector<Term> to_prove;
  for (const auto& g : open) to_prove.push_back(g.first);
  if (to_prove.empty()) {
    nachricht(8216, 0, "hint", {});
    return true;
  }
  const int answer = dlg_Ask(transl("proofgoals"), concatReturn(relList_strList(to_prove)),
                             {transl("proof"), transl("cancel"), ""});
  if (answer != 0) return true;
  taskwin_update();
  if (!prover::konfig()) return false;
  // The file is written before v_expert runs, so it holds the configuration without this run's
  // deductions. A failed write throws, and the deduction does not start.
  if (!save_section(prover::configuration_facts(), "KESTRUN.PRO"))
    throw std::runtime_error("The configuration cannot be written to KESTRUN.PRO");
  prover::v_expert(Term(), 20);
  clear_helpline();
  std::vector<Term> provable, unproved;
  const std::vector<Term> deduced = ist_relations();
  // The proved ones are shown as the deduction states them, the others as written.
  for (const auto& g : open) {
    // The comparison uses the measured form, because the deduction works on the construction's
    // values.
    if (identified(g.second, deduced)) provable.push_back(g.second);
    else unproved.push_back(g.first);
  }
  print_not_proved(unproved);
  if (provable.empty()) return true;
  return demo_deduct(provable);
}

void drop_nodes_of(const Term& relation) {
  // Nodes are compared by ==; one that states the relation in another form stays.
  proofgraph_facts().knoten.remove_all([&](const fact::knoten& k) { return k.rel == relation; });
}

std::optional<int> proof_completeness() {
  const auto& k = proofgraph_facts().knoten;
  auto goal_form = [](const Term& rel) { return rel.is(at::s, 2) || rel.is(at::w, 3); };
  // This test comes first, so a goal without a value yields 1 even if open nodes remain.
  if (k.any([&](const fact::knoten& n) { return !n.rule.empty() && n.value.is(at::nil, 0) && goal_form(n.rel); }))
    return 1;
  // A single nil premise marks a node as open. Relations that prover::ident accepts need no proof
  // and do not count; an empty table ends at 0.
  if (k.any([](const fact::knoten& n) {
        return n.premises.size() == 1 && n.premises.front().is(at::nil, 0) && !prover::ident(n.rel);
      }))
    return 2;
  return 0;
}

void proof_install() {
  task_hooks().clear_proof_graph = [] { proofgraph_facts().clear(); };
  task_hooks().drop_given_nodes = drop_nodes_of;
  task_hooks().proof_completeness = proof_completeness;
  shell::hooks().proof_has_steps = [] {
    // Givens carry the rule "vor" and open nodes none, so neither counts as a step.
    return proofgraph_facts().knoten.any([](const fact::knoten& k) { return !k.rule.empty() && k.rule != "vor"; });
  };
  construct_hooks().proof_graph_shown = [] { return !proofgraph_facts().knoten.empty(); };
  shell::on_mode_reset([] { proofgraph_facts().clear(); });
  shell::add_window(winname::proof, win_graph_Create);
  // The picking dialogues of the workspace give the proof window back its own handler.
  register_own_handler(winname::proof, win_graph_eh);
  shell::hooks().del_laststep = del_laststep;
  task_hooks().set_StartGraph = set_StartGraph;
  construct_hooks().graph_toTop = [] { graph_toTop(); };
  kernel_hooks().prove_rels = prove_rels;
  shell::add_command(2043, correctness);
  // In a tutor the demonstration's graph would stand where the student's proof is read.
  shell::add_command(2044, [] {
    const fact::sys* s = facts().config.sys.get();
    if (s && (s->mode == modename::construction_tutor || s->mode == modename::proof_tutor)) {
      shortbeep();
      return true;
    }
    return prf_demo();
  });
  shell::add_command(2045, deduce_all);
  shell::add_command(2051, proof_box);
  shell::add_command(2052, del_proof);
}

}  // namespace proof
