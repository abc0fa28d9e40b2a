// A student who proves a proof task in the proof tutor through the real
// handlers: for the first open node, the first rule application the expert
// finds for it; its premises clicked where they stand, typed at an empty
// place otherwise; the right button; the rule chosen. The dialogs are
// answered by one standing hook (the rule choice takes the next queued rule,
// a dialog with an input field the next queued text, every other box OK; an
// answer "<cancel>" presses Cancel). Shared by the tutor's tests and its
// benchmark.
#pragma once

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "kernel/language.h"
#include "kernel/termtext.h"
#include "platform/dialog.h"
#include "platform/testhooks.h"
#include "platform/window.h"
#include "prooftutor/prftutor.h"
#include "prooftutor/proofgraph.h"
#include "prooftutor/rexpert.h"
#include "prover/figtests.h"
#include "prover/identity.h"
#include "prooftutor/tables.h"
#include "tasks/tables.h"

namespace replay {

struct Answers {
  std::deque<std::string> rules, typed;
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> shown;

  static std::string pop(std::deque<std::string>& q) {
    if (q.empty()) return "<cancel>";
    std::string s = q.front();
    q.pop_front();
    return s;
  }
  void answer(Win dlg) {
    const std::string title = win_GetText(dlg);
    titles.push_back(title);
    shown.push_back(test_Texts(dlg));
    Win list = 0, edit = 0;
    for (const TestCtl& c : test_Controls(dlg)) {
      if (c.kind == wc_lbox && !list) list = c.win;
      if (c.kind == wc_edit && !edit) edit = c.win;
    }
    auto cancel = [&] { test_PressText(dlg, test_FindCtl(dlg, "Cancel") ? "Cancel" : transl("cancel")); };
    if (title == transl("demo_prfrules")) {
      const std::string rule = pop(rules);
      if (rule == "<cancel>") return cancel();
      for (int i = 0; list && i < lbox_CountAll(list); ++i)
        if (lbox_GetItem(list, i) == transl(rule)) lbox_SetSel(list, i, true);
      return test_PressText(dlg, "OK");
    }
    if (edit) {
      const std::string text = pop(typed);
      if (text == "<cancel>") return cancel();
      test_Type(dlg, text);
      return test_PressText(dlg, "OK");
    }
    test_PressText(dlg, "OK");
  }
  void install() {
    test_SetModalHook([this](Win dlg) { answer(dlg); });
  }
};

// What the relation dialog reads back as R; none for a form it has no text for.
inline std::optional<std::string> relation_text(const Term& r) {
  auto names = [](std::initializer_list<Term> pts) -> std::optional<std::string> {
    std::string out;
    for (const Term& p : pts) {
      std::string n;
      if (!so::match_n(p, n) || n.size() != 1) return std::nullopt;
      out += n;
    }
    return out;
  };
  Term x, y, a, b, c, d, e, f;
  if (so::match_kgr(r, x, y)) {
    if (so::match_s(x, a, b) && so::match_s(y, c, d)) {
      auto l = names({a, b}), rr = names({c, d});
      if (l && rr) return *l + " = " + *rr;
    }
    if (so::match_w(x, a, b, c) && so::match_w(y, d, e, f)) {
      auto l = names({a, b, c}), rr = names({d, e, f});
      if (l && rr) return "<" + *l + " = <" + *rr;
    }
    if (so::match_dr(x, a, b, c) && so::match_dr(y, d, e, f)) {
      auto l = names({a, b, c}), rr = names({d, e, f});
      if (l && rr) return *l + " = " + *rr;
    }
    return std::nullopt;
  }
  for (const char* word : {"par", "orth"}) {
    const bool is = word[0] == 'p' ? so::match_par_rel(r, x, y) : so::match_ortho_rel(r, x, y);
    if (is && so::match_g(x, a, b) && so::match_g(y, c, d)) {
      auto l = names({a, b}), rr = names({c, d});
      if (l && rr) return *l + " " + word + " " + *rr;
    }
  }
  if (so::match_parallelogramm(r, a, b, c, d))
    if (auto p = names({a, b, c, d})) return "pgr" + *p;
  return std::nullopt;
}

// A place in the proof window where no node is hit.
inline std::optional<Pnt> empty_spot(Win graph) {
  const Rct r = win_GetClientRect(graph);
  for (int y = 30; y < r.bottom; y += 13)
    for (int x = 30; x < r.right; x += 17)
      if (!proof::node_at(Pnt{x, y})) return Pnt{x, y};
  return std::nullopt;
}

// Some node of the proof graph rests on itself: a way down its premises,
// each to every node identical to it, comes back to a node identical to it.
inline bool some_node_rests_on_itself() {
  const auto& all = proof::proofgraph_facts().knoten.all();
  const auto below = [&](std::size_t i) {
    std::vector<std::size_t> out;
    for (const Term& p : all[i].premises)
      for (std::size_t j = 0; j < all.size(); ++j)
        if (!p.is(at::nil, 0) && prover::id(p, all[j].rel)) out.push_back(j);
    return out;
  };
  for (std::size_t start = 0; start < all.size(); ++start) {
    std::vector<bool> seen(all.size(), false);
    std::vector<std::size_t> todo = below(start);
    while (!todo.empty()) {
      const std::size_t i = todo.back();
      todo.pop_back();
      if (prover::id(all[i].rel, all[start].rel)) return true;
      if (seen[i]) continue;
      seen[i] = true;
      for (std::size_t j : below(i)) todo.push_back(j);
    }
  }
  return false;
}

inline void click(Win graph, Pnt p) { win_SendEvent(graph, ev::mousedown(p.x, p.y)); }

// Proves the loaded task step by step in the proof-tutor mode, with at most
// MAX_STEPS steps. MS gets the time of each step's premise check (the right
// button, with everything it runs up to the step's end); AFTER_STEP, when
// given, runs after each step. Gives an error text, or nothing when the
// proof is complete.
inline std::optional<std::string> prove(Win task, Win graph, Answers& answers, std::vector<double>& ms,
                                        int max_steps = 40, const std::function<void()>& after_step = {}) {
  using Clock = std::chrono::steady_clock;
  auto& nodes = proof::proofgraph_facts().knoten;
  for (int step = 0; step < max_steps; ++step) {
    if (!prftutor::ungeloest() && !prftutor::unber()) return std::nullopt;
    const fact::knoten* open = nodes.find([](const fact::knoten& k) {
      return k.premises == std::vector<Term>{so::nil()} && !prover::ident(k.rel) && k.x > 0;
    });
    if (!open) return "no open node to click";
    const fact::knoten goal = *open;
    std::optional<Term> chosen;
    std::string rule;
    prooftutor::rexpert::konnektor(goal.rel, [&](const Term& kon) {
      std::string r;
      Term g;
      std::vector<Term> premises;
      if (!so::match_kon(kon, r, g, premises) || prftutor::zirkel(goal.rel, premises)) return false;
      chosen = kon;
      rule = r;
      return true;
    });
    if (!chosen) return "no rule application for " + term_string(goal.rel);
    std::string r;
    Term g;
    std::vector<Term> premises;
    so::match_kon(*chosen, r, g, premises);
    win_SendEvent(task, ev::menu(166));
    click(graph, Pnt{goal.x + 5, goal.y + 5});
    std::vector<Term> entered;
    for (const Term& p : premises) {
      // A premise named twice is entered once: a second click would take it out again.
      if (std::any_of(entered.begin(), entered.end(), [&](const Term& e) { return prover::id(p, e); })) continue;
      entered.push_back(p);
      const fact::knoten* k = nodes.find([&](const fact::knoten& n) { return n.x > 0 && prover::id(p, n.rel); });
      if (k) {
        click(graph, Pnt{k->x + 5, k->y + 5});
        continue;
      }
      const auto text = relation_text(p);
      const auto spot = empty_spot(graph);
      if (!text || !spot) return "cannot type the premise " + term_string(p);
      answers.typed.push_back(*text);
      click(graph, *spot);
    }
    answers.rules.push_back(rule);
    const auto t0 = Clock::now();
    win_SendEvent(graph, ev::mousedown(5, 5, 0, mouse_right));
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (prftutor::tutor().token != 0) return "the step did not end: " + term_string(goal.rel);
    const auto& rec = tasks::tutorstep_facts().b_student;
    if (rec.empty() || rec[rec.size() - 1].kind_ != rule) return "no record of the step " + term_string(goal.rel);
    if (after_step) after_step();
  }
  return "more than the steps allowed";
}

}  // namespace replay
