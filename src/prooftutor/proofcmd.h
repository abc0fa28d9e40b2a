// The proof window's commands of the expert mode: demonstrate the proof of
// the task's goal (2044), deduce and list every relation (2045), list the
// consequences of the construction with their explanations (2043) and check
// the task's listed givens against them, show the proof as text (2051),
// delete the proof (2052).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/term.h"

namespace proof {

// The demonstration (menu 2044) waits PAUSE ticks of 10 ms before each node above level 0.
bool prf_demo(int pause = 100);
bool deduce_all();
bool correctness();
bool proof_box();
bool del_proof();

// The proof graph as the tasks ask about it: a removed given takes its nodes
// with it; the student's proof is done (0), has a goal reached without its
// value (1) or a node still open (2).
void drop_nodes_of(const Term& relation);
std::optional<int> proof_completeness();

// ---- consequences of the construction ---------------------------------------------------

// The relations the construction of the drawing window guarantees itself,
// in the order of their lines, with one explanation each; false when the
// construction has no object.
bool findconsequ(std::vector<Term>& relations, std::vector<std::string>& texts);
// LIST without every element identical (the prover's identity) to one of REMOVE.
std::vector<Term> difmenge3(const std::vector<Term>& list, const std::vector<Term>& remove);
// The explanation of one consequence from the construction's protocol; none
// only when a midpoint's or reflection's record names no object.
std::optional<std::string> pr_con(const Term& relation);
std::optional<std::vector<std::string>> prove_consequ(const std::vector<Term>& relations);

// ---- checking the listed givens ------------------------------------------------------------

// Splits RELATIONS by whether an identical relation was deduced.
void find_provables(const std::vector<Term>& relations, const std::vector<Term>& deduced, std::vector<Term>& provable,
                    std::vector<Term>& unproved);
// Reports the unproved relations, offering the deduced ones, until the user says No.
void print_not_proved(const std::vector<Term>& unproved);
// One answer of that report (1 yes, 2 no): true when the dialogue ends.
bool reactanswer(int answer);
// The check of the listed givens that the construction does not guarantee:
// asks, writes the configuration to KESTRUN.PRO, deduces, reports.
bool prove_rels();

// Registers the commands and installs the proof window's hooks.
void proof_install();

}  // namespace proof
