// The proof window "graph" of the expert and proof-tutor modes, and the
// relations dialog from which the proof of any deduced relation is drawn.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "platform/events.h"

namespace proof {

// What the proof window asks of the proof tutor: its start state (del_proof).
// A hook nobody installed does nothing. (The arrangement of the windows beside
// an open tutorial page is the shell's hook moveWin.)
struct ProofHooks {
  std::function<bool()> reset_tutor;
};
ProofHooks& proof_hooks();

// Creates the proof window at the drawing window's rectangle; always true.
bool win_graph_Create(Win parent);
// Its event handler.
bool win_graph_eh(Win w, const Event& e);

// Lists RELATIONS in the relations dialog over the task window and returns
// when it is closed; false, opening nothing, without the proof window or the
// task window. Each line keeps its relation, so the proof button proves the
// relation itself, whatever names its points have.
bool demo_deduct(const std::vector<Term>& relations);
// The relations dialog's handler and the proof of its selected entry.
bool dlg_relationen_eh(Win dlg, const Event& e);
bool run_lboxsel(Win dlg);
// The goal of a listed relation: A of an equation equ(A, B), else the relation.
Term reduzgr(const Term& relation);

}  // namespace proof
