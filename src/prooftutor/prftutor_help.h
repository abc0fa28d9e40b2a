// The graded help of a proof step and the queries of the proof graph it
// rests on: the solved relations, the one-level deduction from them, the goal
// and premise choices, the value that can be found now, the rule of a goal.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/facts.h"

namespace prftutor {

// The solved relations in three passes over the nodes (identities, nodes
// without premises, nodes whose premises are all solved); an identity node
// comes twice.
std::vector<Term> gelkn_all();
// One given line for each relation, with the value of its first node.
void assertvor(const std::vector<Term>& relations);
// The deduction table anew: the solved relations as givens, one level deduced.
void deduz0();
// The first magnitude node with a rule whose value can be computed now.
std::optional<Term> unberechnet();
// The rule and premises of GOAL: a node's with a rule first, then a rule
// application of the step.
std::optional<std::pair<std::string, std::vector<Term>>> get_rkon(const Term& goal);

bool existknoten(const Term& relation);
// A line's candidate: its first trivial congruence without a node, else its statement.
Term identvor(const Term& statement, const std::vector<Term>& premises);
// The candidates of the level-1 lines in table order, repeats kept.
std::vector<Term> istziel();
// The open node a candidate names alone, else every candidate.
std::vector<Term> menpunkte_z();
// Takes GOAL as the step's goal: an open node at once, else placed by the next click.
bool h_inputgoal(const Term& goal);
// The texts of the rule applications: the one whose premises are solved
// alone; none (after 6329, the step abandoned) when there is none at all.
std::optional<std::vector<std::string>> menpunkte_v();
std::vector<std::string> findtasklist(const std::vector<Term>& premises);
// Places PREMISES one after another and goes on with the value.
bool h_inputpred(const std::vector<Term>& premises);

bool new_helplevel();
void reset_helplevel();
// The help at STEP and LEVEL; false when none applies.
bool help(int level, const std::string& step);

void prftutor_help_install();

}  // namespace prftutor
