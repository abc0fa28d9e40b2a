// Menu enabling: before a menu of the task window drops down, a fixed table
// of menu ids is enabled or greyed, each id by a named condition of the state.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/facts.h"

namespace shell {

// The enabling table in the order it is applied: (condition, ids).
const std::vector<std::pair<std::string, std::vector<int>>>& enabling_table();

// Does the state named NAME hold? False for a name outside the conditions.
// savetask, deduce_all and correctness switch the loaded drawing context first.
bool condition(const std::string& name);

// Applies one pair: HELP 0 enables every id, 1 tests the condition anew for
// each id; any other value fails.
bool checklist(Win win, int help, const std::string& cond, const std::vector<int>& ids);

// Applies the whole table to WIN's menu bar (HELP is the help button's state:
// 0 while help mode is on). Fails, changing nothing, before the first mode start.
bool initmenu(Win win, int help);

}  // namespace shell
